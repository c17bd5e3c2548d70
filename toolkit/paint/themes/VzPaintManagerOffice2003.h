// The gradient look whose colours come from the system's visual-style colour scheme (or, without one,
// from the system colours); the base of the Studio themes.
#pragma once

#include "toolkit/paint/themes/VzPaintManagerXP.h"

class CVzToolControlBar;

class CVzPaintManagerOffice2003 : public CVzPaintManagerXP
{
    DECLARE_SERIAL(CVzPaintManagerOffice2003)
public:
    // What a gradient background is asked for: colours of -1 leave the choice to the theme.
    struct PAINTGRADIENTBACKGROUNDDATA
    {
        CDC* m_pDC = nullptr;
        RECT m_rcArea = {};
        bool m_bVertical = false;
        CObject* m_pSource = nullptr;
        LPARAM m_lParam = 0;
        COLORREF m_clrFirst = COLORREF(-1), m_clrSecond = COLORREF(-1);
    };

    CVzPaintManagerOffice2003();
    bool QueryContentExpandButtonStyle() const override;
    int GetMenuExpandButtonHeight() const override;
    void PaintMenuExpandButton(CDC& dc, const RECT& rect, bool bPushed, bool bHover, CObject* pSource,
                               LPARAM lParam = 0) override;
    void PaintMenuTearOffBar(CDC& dc, const RECT& rcBar, bool bHover, bool bPushed, CObject* pSource,
                             LPARAM lParam = 0) override;

    UINT GetThemeNameStringId() const override;
    // A tab window's background: a gradient along its strip.
    void PaintTabWindowBackground(CDC& dc, const RECT& rect, CObject* pTabWnd, LPARAM lParam) override;
    // Tabs: an MDI strip continues its frame's background.
    void PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                            const RECT& rcTabNearBorderArea, int nOrientation, bool bGroupedMode,
                            CObject* pHelperSrc, LPARAM lParam = 0) override;
    void GetOneNoteTabItemColors(bool bSelected, bool bHover, bool bEnabled, COLORREF& clrBackground,
                                 COLORREF& clrBorder, COLORREF& clrGradientStart, COLORREF& clrGradientEnd,
                                 COLORREF& clrText) override;
    void GetTabItemColors(bool bSelected, bool bIgnored, bool bEnabled, COLORREF& clrBorder,
                          COLORREF& clrLightEdge, COLORREF& clrBackground, COLORREF& clrText) override;
    bool IsThemedColorScheme() const override;
    COLORREF GetAccentShadowColor() const override;
    void InitColorMap() override;
    bool QueryBackgroundTransparency(CObject* pSource, LPARAM lParam) const override;
    bool PaintClientAreaBackground(bool bClientCoords, CDC& dc, const RECT& rcPaint, const RECT& rcWndScreen,
                                   LPARAM lParam = 0) override;
    bool PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam = 0) override;
    bool PaintControlBarClientArea(CDC& dc, const RECT& rect, CObject* pBar, LPARAM lParam = 0) override;
    bool PaintDockBarClientArea(CDC& dc, const RECT& rect, CObject* pDockBar, LPARAM lParam = 0) override;
    void PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data) override;
    void PaintComboFrame(CDC& dc, PAINTCOMBOFRAMEDATA& data) override;
    bool PaintSpinButton(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz, bool bEnabled, bool bFlat,
                         bool bFlatBorder, bool bPressed, bool bHover, bool bHotTrack, CObject* pSource,
                         LPARAM lParam = 0) override;
    COLORREF GetDisabledIconTintColor() const override;
    // Dock markers: the normal image lightened and both shifted toward the visual style's scheme; the
    // drop-place highlight in the scheme's colour.
    void TintDockMarkerBitmaps(int nMarkerType, CVzBitmap& bmpHover, COLORREF clrHoverKey,
                               CVzBitmap& bmpNormal, COLORREF clrNormalKey) override;
    void PaintDockHighlightPixels(COLORREF* pPixels, int cx, int cy, bool bShaped, bool bTabsAtTop,
                                  const RECT& rcBody, const RECT& rcTab, COLORREF clrFill, COLORREF clrBorder,
                                  int nBorderWidth) override;
    void UpdateDockHighlightLayered(HWND hWnd, int cx, int cy, bool bShaped, bool bTabsAtTop,
                                    const RECT& rcBody, const RECT& rcTab, COLORREF clrFill,
                                    COLORREF clrBorder, int nBorderWidth) override;
    // The highlight's fill for a fill of -1 on a deep screen, by visual-style level; -1 for none.
    COLORREF GetDockHighlightSchemeColor(COLORREF clrFill) const;
    double GetDisabledIconAlphaFactor() const override;
    bool CreateDisabledIconImage(CVzCmdIcon* pIcon) override;
    void PaintSeparator(CDC& dc, const RECT& rect, bool bVerticalLine, bool bTransparent, CObject* pSource,
                        LPARAM lParam = 0) override;
    void PaintControlBarBorders(CDC& dc, PAINTCONTROLBARBORDERSDATA& data) override;
    POINT GetToolBarButtonOffset(POINT& pt, bool bHorzBar) const override;
    SIZE GetContentExpandButtonOutset(SIZE& size) const override;
    void AdjustToolBarRect(CObject* pBar, RECT& rect) const override;
    int GetToolBarExtraSpace(CObject* pBar) const override;
    bool IsToolBarGradientBackground(CObject* pBar) const override;
    void PaintToolBarRowBackground(CDC& dc, CObject* pBar, int nRowIndex, const RECT& rcRow) override;
    void PaintContentExpandButton(CDC& dc, const RECT& rcButton, bool bHorz, bool bBarIsCompletelyVisible,
                                  bool bEnabled, bool bPushed, bool bHover, CObject* pHelperSrc, LPARAM lParam,
                                  bool bTransparentBackground) override;
    void PaintResizingGripper(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0) override;
    bool PaintReportHeaderCell(CDC& dc, const RECT& rect, CObject* pSource, DWORD dwStateFlags) override;
    void PaintDatePickerBorder(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0) override;
    void PaintDatePickerCaption(bool bFirstMonth, bool bLastMonth, CDC& dc, int nYear, int nMonth,
                                const RECT& rcCaption, const RECT& rcCaptionInner, const RECT& rcText,
                                const RECT& rcScrollPrev, const RECT& rcScrollNext, CObject* pSource,
                                LPARAM lParam = 0) override;
    void PaintHeaderBackground(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0) override;
    void PaintBarFieldBackdrop(CDC& dc, CObject* pButton, LPARAM lParam = 0) override;
    void PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data) override;
    void PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data) override;
    void PaintMenuCombinedArea(CDC& dc, const RECT& rcButton, const RECT& rcMenu, int nSide, CObject* pMenu,
                               LPARAM lParam = 0) override;

    // Navigation panes and task panes: gradient captions, items and section headers, rounded captions;
    // in high contrast the XP look.
    void PaintNavigationPaneBorder(CDC& dc, const RECT& rect) override;
    void PaintNavigationPaneCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText) override;
    void PaintNavigationPaneItem(CDC& dc, const RECT& rect, LPCWSTR lpszText, CVzCmdIcon* pIcon, bool bLarge,
                                 bool bHover, bool bPressed, bool bSelected) override;
    void PaintNavigationPaneSectionHeader(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHot, bool bReserved,
                                          bool bHasExpandButton, bool bExpanded, bool bTopLine) override;
    void PaintNavigationPaneSplitter(CDC& dc, const RECT& rect, bool bGrip) override;
    bool PaintTaskGroupCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHover, bool bPressed,
                               bool bSpecial, bool bHasExpandButton, bool bExpanded, CObject* pSource) override;
    HFONT CreateTaskGroupCaptionFont() override;
    RECT GetTaskGroupCaptionTextMargins(RECT& rcMargins) const override;
    RECT GetTaskPaneOuterMargins(RECT& rcMargins) const override;

    // The two accent colours of the system colour scheme; false (nothing written) without themed
    // colours, true with nothing written when both outputs are null.
    virtual bool GetThemeAccentColors(COLORREF* pFirst, COLORREF* pSecond) const;
    // Bars and panes: the given two-colour gradient, else the theme's three-colour or menu gradient.
    virtual void PaintGradientBackground(PAINTGRADIENTBACKGROUNDDATA& data);

    int m_nIdAccentDark = kNoColorId;

protected:
    // The Office combo frame over its parent's background: the field's rectangle (the frame less one pixel
    // outside a menu), the drop-down button's place, the frame colour and whether the frame lies in a menu.
    struct OfficeComboFrame
    {
        bool bMenu = false;
        RECT rcField = {}, rcButton = {};
        COLORREF clrFrame = COLORREF(-1);
    };
    // Whether the frame may paint over its parent's background: no custom colours, a combo box, bar
    // button or menu source, transparency allowed and a device deeper than a palette.
    bool CanPaintOfficeComboFrame(CDC& dc, const PAINTCOMBOFRAMEDATA& data) const;
    // Clips to the frame less the field's inside, paints a combo box's parent background behind and rings
    // the field up to the button in the frame colour. False (clipping restored, nothing drawn) when the
    // parent's background cannot be painted. The caller restores the DC to nSavedDC.
    bool BeginOfficeComboFrame(CDC& dc, const PAINTCOMBOFRAMEDATA& data, OfficeComboFrame& frame, int& nSavedDC);
    // A disabled combo box gets its host's background back outside the field.
    void RepaintDisabledComboSurroundings(CDC& dc, const PAINTCOMBOFRAMEDATA& data);
    // A tool bar's client area: its host's background behind it and, for a docked bar, its own rounded
    // gradient with the separator line along its far edge. Menu bars take the host's background only.
    bool PaintToolBarLook(CDC& dc, const RECT& rect, CVzToolControlBar& bar, bool bMenuBar, LPARAM lParam);
    // Intersects the clipping with a region given in logical coordinates (the DC's viewport may be moved).
    static void IntersectClipLogical(CDC& dc, CRgn& region);
    // A grip strip's share of its tool bar's rounded gradient, with the bar's separator line, and its dots.
    void PaintGripBackground(CDC& dc, const PAINTBARCAPTIONDATA& data, const RECT& client);
    // The dot line: its inset from both ends of the client area, the extra inset at a vertical line's
    // start, and the pixels a horizontal line's count leaves out.
    struct GripDotLine
    {
        int nInset, nVerticalStartExtra, nHorizontalShortfall;
    };
    void PaintGripperDotLine(CDC& dc, const PAINTBARCAPTIONDATA& data, const RECT& client, const GripDotLine& line);
    // The strip that joins a content-expand button to its menu.
    void PaintChevronJoint(CDC& dc, const RECT& rcButton, int nSide, CObject* pMenu, LPARAM lParam);

    // new(colour) of the colour map: appends the colour and maps the id to it.
    void MapColor(int nId, COLORREF color);
    // The table index an id maps to (entry 15 when unmapped).
    int MappedIndex(int nId) const;
    // Pieces of the themed map the Studio maps reuse: each channel of the accent at 857/1000, the accent
    // at 999/995/995 thousandths, the pale accent warmed toward red and green, and ids 3027 to 3038.
    static COLORREF DarkenedAccent(COLORREF accent);
    static COLORREF MutedAccent(COLORREF accent);
    static COLORREF LightenedAccent(COLORREF accent);
    void MapPanelColors(COLORREF accent);

private:
    void MapThemedColors(COLORREF accent, COLORREF second);
    void MapThemedSchemeColors(COLORREF accent);
    void MapThemedTaskPaneColors();
    void MapPlainColors();
};
