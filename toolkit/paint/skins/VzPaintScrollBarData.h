// The layout and skinned painting of one scroll bar or zoom slider for one paint or hit test: the
// rectangles of its buttons, thumb, page areas and track, computed from the bar's scroll information
// and metrics, and the painting of those parts from a theme's scroll-bar skin.
#pragma once

#include "toolkit/paint/skins/VzScrollBarSkinData.h"

struct CVzPaintManager::PAINTSCROLLBARDATA
{
    // Part codes of hit tests, of the hot part and of GetPartRect.
    enum PartCode
    {
        PartNone = -1,
        PartFirstButton = 1,
        PartSecondButton = 2,
        PartThumb = 3,
        PartPageBefore = 4,
        PartPageAfter = 5
    };
    // Flags.
    static constexpr BYTE kHorizontal = 0x01, kEnabled = 0x02, kPressed = 0x04, kSkinVariant = 0x08;
    // Bar sides: 0 top and 1 bottom lie horizontally, 2 left and 3 right vertically.
    static constexpr int kSideTop = 0, kSideBottom = 1, kSideLeft = 2, kSideRight = 3;

    // What the bar answers for its layout.
    struct BarMetrics
    {
        RECT rcBar = {};
        int nSide = kSideTop;
        bool bEnabled = true;
        // As read with SIF_ALL; only minimum, maximum, page, position and track position are used.
        SCROLLINFO info = {sizeof(SCROLLINFO)};
        int nButtonExtent = 0;
        int nMinThumbLength = 0;
        // A zoom slider's thumb keeps a fixed length; other bars' thumbs follow the page.
        bool bZoomSlider = false;
        int nZoomThumbLength = 0;
    };

    PAINTSCROLLBARDATA(bool bPressed = false, int nHotPart = PartNone, LPARAM lParam = 0);
    virtual ~PAINTSCROLLBARDATA() = default;

    // Computes every rectangle; an unknown side leaves them empty.
    void Layout(const BarMetrics& metrics);
    // The whole bar: with the theme's skin when it has one, else a zoom slider's round parts, else
    // visual styles, else classic frame controls.
    virtual void Paint(HDC dc, CVzPaintManager& theme);
    // A zoom slider's background comes from the theme (none: the skin's parts alone).
    virtual void PaintSkinned(HDC dc, const SCROLLBARSKINDATA& skin, BYTE constantAlpha = 255,
                              CVzPaintManager* pTheme = nullptr);
    // The first non-empty part containing the point: buttons, thumb, page before, page after.
    virtual int HitTest(POINT point) const;
    virtual int HitTestAndTrack(POINT point);
    virtual RECT GetPartRect(int nPart) const;
    virtual RECT GetTrackedPartRect() const;

    bool IsHorizontal() const { return (m_nFlags & kHorizontal) != 0; }
    bool IsEnabled() const { return (m_nFlags & kEnabled) != 0; }

    BYTE m_nFlags;
    int m_nHotPart;
    RECT m_rcBar = {};
    RECT m_rcPageBefore = {}, m_rcPageAfter = {}, m_rcFirstButton = {}, m_rcSecondButton = {}, m_rcThumb = {},
         m_rcTrack = {};
    // The bar's window, asked for its background and handed to colour queries; may be null.
    CWnd* m_pSource = nullptr;
    LPARAM m_lParam;
    bool m_bZoomSlider = false;
    SCROLLINFO m_info = {};

private:
    // A zoom slider's background: the window's inherited background, else extended colour 1000.
    void PaintZoomBackground(HDC dc, CVzPaintManager& theme) const;
    // The status bar's background and the slider's pane behind a slider on a themed status bar; false
    // when no pane was painted (any other slider, or no pane for its id).
    bool PaintStatusBarBehind(HDC dc, HWND hWnd) const;
    // The groove along the middle of the track and the notch across it, notch moved along by nOffset.
    void PaintZoomGroove(HDC dc, int nOffset, COLORREF clrDark, COLORREF clrLight) const;
    // The round buttons and thumb of a zoom slider without a skin.
    void PaintZoomParts(HDC dc, CVzPaintManager& theme) const;
    // The parts through the "SCROLLBAR" visual-style class; false when it cannot be opened.
    bool PaintThemedParts(HDC dc) const;
    void PaintClassicParts(HDC dc, CVzPaintManager& theme) const;
    // The state a skin part is drawn in, and the rectangle of a skin part.
    int SkinState(int nSkinPart) const;
    RECT SkinPartRect(int nSkinPart, const RECT& inset) const;
};
