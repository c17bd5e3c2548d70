// The Studio 2010 look: a fixed dark-blue palette that ignores the system colours, with tab items,
// captions, tool-bar backgrounds, expand buttons and menu selections drawn from images the theme paints
// itself each time its colour map runs.
#pragma once

#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"

class CVzPaintManagerStudio2010 : public CVzPaintManagerStudio2005
{
    DECLARE_SERIAL(CVzPaintManagerStudio2010)
public:
    // One tab item state in one orientation. Colours hold a COLORREF in the low 24 bits and an alpha in
    // the top byte; kNone (exactly) means no colour for the five skin colours.
    struct TabPartRecord
    {
        static constexpr DWORD kNone = 0x00FFFFFF;

        DWORD clrTop = kNone, clrUpperBottom = kNone, clrLowerTop = kNone, clrLowerBottom = kNone;
        DWORD clrText = kNone, clrBorder = kNone;
        CVzBitmap bmpSkin;
        // Never filled by this theme.
        CVzBitmap bmpSkinExtra;
        RECT rcPadding = {3, 3, 3, 3};
    };
    static constexpr int kTabPartRows = 7;
    static constexpr int kTabOrientations = 4;
    static constexpr int kExpandButtonCount = 6;

    CVzPaintManagerStudio2010();
    bool PaintMenuItemSelection(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rcItem) override;

    UINT GetThemeNameStringId() const override;
    // Tabs: items from the theme's own skins, the band in the selected tab's colour.
    void PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz, bool bSelected,
                      bool bCenteredText, bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText,
                      const RECT& rcItem, int cxText, int cyText, CFont* pFont, LPCWSTR sText, CVzCmdIcon* pIcon,
                      CObject* pHelperSrc, LPARAM lParam, COLORREF clrText, COLORREF clrBk,
                      COLORREF clrBorderLight, COLORREF clrBorderDark, COLORREF clrBorderDarkest,
                      bool bOnGlass) override;
    bool IsTabItemHoverTracked(CObject* pTabWnd, LPARAM lParam = 0) override;
    void AdjustTabItemSize(CObject* pTabWnd, LPARAM nItem, CDC& dc, SIZE& size) override;
    void PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                            const RECT& rcTabNearBorderArea, int nOrientation, bool bGroupedMode,
                            CObject* pHelperSrc, LPARAM lParam = 0) override;
    void PaintTabNcBorder(CDC& dc, const RECT& rcWindow, CObject* pHelperSrc, LPARAM lParam = 0) override;
    bool PaintMdiClientNcArea(CDC& dc, const RECT& rcWindow, const RECT& rcClient, const RECT& rcWindowOriginal,
                              HWND hWndMdiClient, CObject* pHelperSrc, LPARAM lParam = 0) override;
    void QueryTabItemLayoutMetrics(CObject* pTabWnd, int& nFirstItemOffset, int& nStripExtra,
                                   int& nEdgeMargin) override;
    void InitColorMap() override;
    void PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data) override;
    BYTE GetDockMarkerAlpha(bool bHover, CWnd* pSource, LPARAM lParam = 0) const override;
    // The theme's backgrounds come from its images; the gradient request paints nothing.
    void PaintGradientBackground(PAINTGRADIENTBACKGROUNDDATA& data) override;
    bool IsToolBarGradientBackground(CObject* pBar) const override;
    void PaintToolBarRowBackground(CDC& dc, CObject* pBar, int nRowIndex, const RECT& rcRow) override;
    void PaintContentExpandButton(CDC& dc, const RECT& rcButton, bool bHorz, bool bBarIsCompletelyVisible,
                                  bool bEnabled, bool bPushed, bool bHover, CObject* pHelperSrc, LPARAM lParam,
                                  bool bTransparentBackground) override;
    bool PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam = 0) override;
    void PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data) override;
    void PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data) override;
    bool PaintDocumentBackground(CDC& dc, CWnd* pWnd, LPARAM lParam = 0) override;
    bool PaintDockBarClientArea(CDC& dc, const RECT& rect, CObject* pDockBar, LPARAM lParam = 0) override;
    // A bar's client area shows what its window background shows; the Office 2003 look where that paints none.
    bool PaintControlBarClientArea(CDC& dc, const RECT& rect, CObject* pBar, LPARAM lParam = 0) override;

    // The record of a tab state row (0 disabled, 1 normal, 2 grouped, 3 hovered, 4 selected, 5 selected
    // ribbon page, 6 spare) in an orientation (0 top, 1 bottom, 2 left, 3 right).
    const TabPartRecord& GetTabPart(int nRow, int nOrientation) const
    {
        return m_arrTabParts[kTabOrientations * nRow + nOrientation];
    }

    // Colour members, set by the colour map only.
    COLORREF m_clrDocument1 = kNoColor, m_clrDocument2 = kNoColor, m_clrDocument3 = kNoColor;
    COLORREF m_clrDocumentPattern1 = kNoColor, m_clrDocumentPattern2 = kNoColor;
    CVzBitmap m_bmpDocumentPattern;
    COLORREF m_clrFrameBase = kNoColor;
    COLORREF m_clrToolBarPatternEdge = kNoColor, m_clrToolBarPatternInner = kNoColor;
    CVzBitmap m_bmpToolBarPattern;
    COLORREF m_clrToolBar1 = kNoColor, m_clrToolBar2 = kNoColor;
    COLORREF m_clrExpandHover[4] = {kNoColor, kNoColor, kNoColor, kNoColor};
    COLORREF m_clrExpandPushed[4] = {kNoColor, kNoColor, kNoColor, kNoColor};
    COLORREF m_clrExpandGlyph[3] = {kNoColor, kNoColor, kNoColor};
    // Normal, hovered, pushed for horizontal bars, then the same for vertical bars.
    CVzBitmap m_bmpExpandButton[kExpandButtonCount];
    COLORREF m_clrCaptionActive[5] = {kNoColor, kNoColor, kNoColor, kNoColor, kNoColor};
    COLORREF m_clrCaptionInactive[5] = {kNoColor, kNoColor, kNoColor, kNoColor, kNoColor};
    CVzBitmap m_bmpCaptionActive, m_bmpCaptionInactive;
    COLORREF m_clrBarFrame = kNoColor;
    COLORREF m_clrCaptionButtonFrame = kNoColor;
    COLORREF m_clrCaptionButtonFaceHover = kNoColor, m_clrCaptionButtonFacePushed = kNoColor;
    // Disabled; enabled and not hovered (second state flag clear, then set); hovered; hovered and pushed.
    COLORREF m_clrCaptionButtonGlyph[5] = {kNoColor, kNoColor, kNoColor, kNoColor, kNoColor};
    COLORREF m_clrCaptionTextInactive = kNoColor, m_clrCaptionTextActive = kNoColor;
    // Upper gradient top and bottom, lower gradient top and bottom, frame.
    COLORREF m_clrMenuSelection[5] = {kNoColor, kNoColor, kNoColor, kNoColor, kNoColor};
    CVzBitmap m_bmpMenuSelection;
    TabPartRecord m_arrTabParts[kTabPartRows * kTabOrientations];

private:
    // The window whose background a transparent window shows, and how it is painted.
    struct StudioHost
    {
        enum Kind
        {
            Plain,
            Document,
            OuterDockBar,
            ToolBar,
            Panel
        };
        HWND hWnd = nullptr;
        Kind kind = Plain;
        bool bHorizontal = true;
    };
    // Walks up from the window (itself included); false when the parents run out.
    static bool FindStudioHost(HWND hWnd, StudioHost& host);
    // A tool bar hosts as a tool bar, a panel or (floating) a plain window, by its flags and docking.
    static void ClassifyToolBarHost(CVzToolControlBar& bar, StudioHost& host);
    // The document look: two vertical gradients, upper and lower half, under the document pattern.
    void PaintDocumentArea(CDC& dc, const RECT& rect);
    void InstallPalette();
    void SetPaletteMembers();
    void BuildMenuSelectionImage();
    void BuildDocumentPatternImage();
    void BuildCaptionImages();
    void BuildToolBarPatternImage();
    void BuildExpandButtonImages();
    void BuildTabParts();
    static void BuildTabSkin(TabPartRecord& part);
    static void TurnTabPart(const TabPartRecord& base, TabPartRecord& turned, int nOrientation);
};
