// The skinned look shared by the Office 2007 and 2010 themes: instead of lines and gradients its
// operations stretch, tile or cut skin bitmaps from the program's resources. This class holds every
// skin, padding, frame size, state table, metric and colour those operations read, with neutral
// defaults; each variant's constructor loads its skin set and sets its values.
#pragma once

#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/skins/VzScrollBarSkinData.h"

class CVzPaintManagerOffice2007_Impl : public CVzPaintManagerOffice2003
{
    DECLARE_DYNAMIC(CVzPaintManagerOffice2007_Impl)
public:
    int QueryDockMarkerType() const override;
    int QueryAutoHideAreaTabStyle() const override;
    // The Office 2003 separator, stopping 1 (vertical) or 2 (horizontal) pixels short of its ends.
    void PaintSeparator(CDC& dc, const RECT& rect, bool bVerticalLine, bool bTransparent, CObject* pSource,
                        LPARAM lParam = 0) override;
    bool IsAutoHideTabTextShown() const override { return !IsHighContrast(); }
    using SkinData = CVzPaintManager::SCROLLBARSKINDATA;
    // Tab orientations: top, bottom, left, right; the rotated sets hold one image for each.
    static constexpr int kOrientationCount = 4;
    // A skin in the four orientations: the first loaded, and each other one turned from it, frame by
    // frame, when it is first asked for (a window's tabs mostly sit on one side, some sets go unused).
    class RotatedSet
    {
    public:
        CVzBitmapCache& operator[](int nOrientation);
        // Names the skin; a frame of no width is the whole image.
        void Load(UINT nId, unsigned preparation, int nFrames, SIZE frame);

    private:
        CVzBitmapCache m_arrImages[kOrientationCount];
        bool m_arrMade[kOrientationCount] = {};
        UINT m_nId = 0;
        unsigned m_nPreparation = 0;
        int m_nFrames = 0;
        SIZE m_sizeFrame = {};
    };
    // Zoom-slider skins per dock side, scroll-bar skins per orientation and variant.
    enum SliderSide
    {
        SliderTop,
        SliderBottom,
        SliderLeft,
        SliderRight,
        SliderSideCount
    };
    enum ScrollBarSkin
    {
        ScrollBarHorizontal1,
        ScrollBarVertical1,
        ScrollBarHorizontal2,
        ScrollBarVertical2,
        ScrollBarSkinCount
    };

    CVzPaintManagerOffice2007_Impl();

    void InitColorMap() override;
    // The skinned looks carry their own scheme: their accents are the variant's, never the task band's.
    bool IsThemedColorScheme() const override;
    bool GetThemeAccentColors(COLORREF* pFirst, COLORREF* pSecond) const override;
    COLORREF GetAccentShadowColor() const override;

    // Standard control parts drawn from the skins (ops/VzPaintManagerOffice2007Controls.cpp); in high
    // contrast, or where a skin is missing, the look below.
    SIZE GetCheckButtonBoxSize(SIZE& size, CDC& dc, const PAINTCHECKRADIOBUTTONDATA& data) override;
    SIZE GetRadioButtonBoxSize(SIZE& size, CDC& dc, const PAINTCHECKRADIOBUTTONDATA& data) override;
    void PaintCheckButtonBox(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data) override;
    void PaintRadioButtonBox(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data) override;
    bool PaintProgressBar(CDC& dc, ProgressBarPaintData& data) override;
    void PaintResizingGripper(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0) override;
    int GetSmallVerticalMetric() const override;
    int GetLargeVerticalMetric() const override;
    int GetMediumVerticalMetric() const override;
    COLORREF GetDisabledIconTintColor() const override;
    double GetDisabledIconAlphaFactor() const override;
    bool PaintGroupBoxFrame(CDC& dc, const RECT& rect, COLORREF color, CObject* pSource, LPARAM lParam = 0) override;
    void PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data) override;
    // Standard controls, galleries and ribbon buttons fade (ops/VzPaintManagerOffice2007Animation.cpp).
    CVzAnimationParameters* GetAnimationParameters(int nKind, CObject* pObject, CVzAnimationClient* pClient,
                                                     LPARAM lParam) override;

    // Ribbon operations (ops/ribbon/VzPaintManagerOffice2007Ribbon.cpp); in high contrast the classic look.
    CRect GetRibbonButtonContentPadding(const CVzBarButton* pButton) const override;
    void PaintRibbonButtonText(CDC& dc, const CString& strText, const RECT& rect, UINT nFormat, bool bArrow,
                               CVzBitmap* pArrow, CVzBarButton* pButton) override;
    void PaintRibbonSeparator(CDC& dc, const RECT& rect, CVzBarButton* pButton) override;
    void PaintRibbonButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override;
    int GetRibbonPageBodyHeight(const CVzRibbonButtonGroup* pGroup, LPARAM lParam = 0) const override;
    int GetRibbonMinimizedPageHeight(const CVzRibbonPage* pPage, LPARAM lParam = 0) const override;
    bool IsRibbonGroupCaptionAtTop(const CVzRibbonButtonGroup* pGroup, LPARAM lParam = 0) const override;
    bool ShowRibbonGroupCaptionInPopup(const CVzRibbonPage* pPage, LPARAM lParam = 0) const override;
    int GetRibbonGroupSideMargin(const CVzRibbonButtonGroup* pGroup, bool bLeft,
                                 LPARAM lParam = 0) const override;
    int GetRibbonToolGroupTopOffset(const CVzRibbonButtonGroup* pGroup, LPARAM lParam = 0) const override;
    int GetRibbonToolGroupRowGap(const CVzRibbonButtonGroup* pGroup, LPARAM lParam = 0) const override;
    RECT GetRibbonPageMargins(RECT& rcMargins, const CVzRibbonPage* pPage, LPARAM lParam = 0) const override;
    CVzCmdIcon* GetRibbonGroupCollapsedIcon(CVzRibbonButtonGroup* pGroup, LPARAM lParam = 0) override;
    void PaintRibbonPageBackground(CDC& dc, const RECT& rect, CVzRibbonPage* pPage,
                                   LPARAM lParam = 0) override;
    void PaintRibbonGroup(CDC& dc, const RECT& rect, CVzRibbonButtonGroup* pGroup,
                          LPARAM lParam = 0) override;
    // Ribbon galleries (ops/ribbon/VzPaintManagerOffice2007RibbonGallery.cpp).
    HFONT GetRibbonGalleryItemFont(CVzRibbonGalleryWnd& gallery, const PAINTRIBBONGALLERYITEMDATA& item,
                                   LPARAM lParam = 0) override;
    bool PaintRibbonGalleryItem(CDC& dc, CVzRibbonGalleryWnd& gallery, const RECT& rcItem,
                                const PAINTRIBBONGALLERYITEMDATA& item, LPARAM lParam = 0) override;
    bool PaintRibbonGalleryBackground(CDC& dc, const RECT& rcClient, const RECT& rcActive, CRgn* pRgnActive,
                                      const RECT& rcCollapsing, CRgn* pRgnCollapsing,
                                      CVzRibbonGalleryWnd& gallery, LPARAM lParam = 0) override;
    int PaintRibbonGalleryScrollButtons(CDC& dc, CVzRibbonGalleryInplaceScrollBar& bar,
                                        LPARAM lParam = 0) override;
    SIZE MeasureRibbonGalleryItem(SIZE& size, CDC& dc, CVzRibbonGalleryWnd& gallery,
                                  const PAINTRIBBONGALLERYITEMDATA& item, LPARAM lParam = 0) override;
    // Ribbon bar frame (ops/ribbon/VzPaintManagerOffice2007RibbonFrame.cpp, ...RibbonCaption.cpp) and the
    // launchers (...RibbonLaunchers.cpp).
    bool IsRibbonCaptionIntegrated() const override;
    // The frame's icon stands in the caption unless the round file button took its place there.
    bool IsRibbonCaptionIconShown(CVzRibbonBar* pBar, LPARAM lParam = 0) override;
    int GetRibbonFileMenuOverlap() const override;
    int GetRibbonQuickAccessBelowHeight(const CVzRibbonPage* pPage, LPARAM lParam = 0) const override;
    int GetRibbonQuickAccessBelowInset(const CVzRibbonPage* pPage, LPARAM lParam = 0) const override;
    int GetRibbonCaptionQuickAccessRightInset(bool bFlag, CVzRibbonBar* pBar, LPARAM lParam = 0) const override;
    int GetRibbonTabBottomOverlap(const CVzRibbonPage* pPage, LPARAM lParam = 0) const override;
    RECT GetRibbonPopupPageMargins(RECT& rcMargins, const CVzRibbonPage* pPage,
                                   LPARAM lParam = 0) const override;
    int PaintRibbonTabItem(CDC& dc, const RECT& rcTabRow, bool bSelected, const RECT& rcTab, CFont* pFont,
                           const CString& strText, CVzCmdIcon* pIcon, CVzBarButton* pTab, LPARAM lParam = 0,
                           COLORREF clrText = COLORREF(-1), COLORREF clrBack = COLORREF(-1),
                           COLORREF clrLight = COLORREF(-1), COLORREF clrDark = COLORREF(-1),
                           COLORREF clrDarkest = COLORREF(-1)) override;
    void PaintRibbonTabRowFrame(CDC& dc, const RECT& rcClient, const RECT& rcTabRow, const RECT& rcBelow,
                                CVzRibbonPage* pPage, LPARAM lParam = 0) override;
    void PaintRibbonQuickAccessBelowBackground(CDC& dc, const RECT& rect, CVzRibbonPage* pPage,
                                               LPARAM lParam = 0) override;
    void PaintRibbonBarBottomBorder(CDC& dc, CVzRibbonBar* pBar, LPARAM lParam = 0) override;
    void AdjustRibbonCaptionButtonRect(CVzBarButton* pButton, RECT& rect, LPARAM lParam = 0) override;
    void AdjustRibbonCaptionRect(RECT& rect, CVzRibbonBar* pBar, LPARAM lParam = 0) override;
    bool LayoutRibbonFileButton(CVzRibbonButtonFile* pButton, LPARAM lParam = 0) override;
    // The round button, at the caption's start.
    bool IsRibbonFileButtonInCaption() const override { return true; }
    bool PaintRibbonFileButton(CDC& dc, CVzRibbonButtonFile* pButton, LPARAM lParam = 0) override;
    int MeasureOrPaintRibbonFileMenuButton(CVzRibbonFileButtonQueryData& data, LPARAM lParam = 0) override;
    HRGN GetRibbonCaptionAreaRegion(HWND hWnd, LPARAM lParam = 0) override;
    HRGN GetRibbonCaptionAreaMirrorRegion(HWND hWnd, LPARAM lParam = 0) override;
    UINT GetRibbonCaptionTextFormat(HWND hWnd, LPARAM lParam = 0) const override;
    void PaintRibbonFrameCaption(CDC& dc, bool bActive, int nCaptionWidth, bool bGlass, const RECT& rcCaption,
                                 const CString& strCaption, CVzRibbonBar* pBar, LPARAM lParam = 0) override;
    void PaintRibbonFrameCaptionText(CDC& dc, const CString& strCaption, const RECT& rect,
                                     const CString& strEmphasis, HWND hWnd, LPARAM lParam = 0) override;
    bool IsRibbonDialogLauncherVisible(CVzBarButton* pLauncher, LPARAM lParam = 0) override;
    SIZE GetRibbonDialogLauncherSize(SIZE& size, CDC& dc, CVzBarButton* pLauncher,
                                     LPARAM lParam = 0) override;
    void PaintRibbonDialogLauncher(CDC& dc, CVzBarButton* pLauncher, LPARAM lParam = 0) override;
    bool MeasureRibbonQuickAccessExpandButton(CDC& dc, CVzBarButton* pButton, LPARAM lParam = 0) override;
    bool PaintRibbonQuickAccessExpandButton(CDC& dc, CVzBarButton* pButton, LPARAM lParam = 0) override;
    SIZE GetRibbonQuickAccessExpandExtra(SIZE& size, CDC& dc, CVzBarButton* pButton,
                                         LPARAM lParam = 0) override;
    bool PaintSpinButton(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz, bool bEnabled, bool bFlat,
                         bool bFlatBorder, bool bPressed, bool bHover, bool bHotTrack, CObject* pSource,
                         LPARAM lParam = 0) override;
    bool PaintSliderThumb(CDC& dc, const RECT& rect, bool bHorz, bool bTicksTopLeft, bool bTicksBottomRight,
                          bool bEnabled, bool bPressed, bool bFocused, bool bHover, CObject* pSource,
                          LPARAM lParam = 0) override;
    // Backgrounds (ops/backgrounds/VzPaintManagerOffice2007Backgrounds.cpp): the client area cut from the
    // active frame skin where the variant says so, the document's gradient under its skin.
    bool PaintClientAreaBackground(bool bClientCoords, CDC& dc, const RECT& rcPaint, const RECT& rcWndScreen,
                                   LPARAM lParam = 0) override;
    bool PaintDocumentBackground(CDC& dc, CWnd* pWnd, LPARAM lParam = 0) override;
    // The skinned window frame: borders from the active frame skin's padding, the caption band on top.
    bool IsNcFrameSupported(CWnd* pWnd, LPARAM lParam = 0) override;
    int GetFrameVerticalMetric(bool bActive, CWnd* pWnd, LPARAM lParam = 0) override;
    HRGN CreateNcFrameRegion(const RECT& rcWindow, CWnd* pWnd, LPARAM lParam = 0) override;
    void GetNcFrameBorders(RECT& rcBorders, RECT& rcBordersWithCaption, CWnd* pWnd, LPARAM lParam = 0) override;
    // A maximised top-level window without desktop composition: its borders lie outside the screen.
    bool IsNcFrameShifted(CWnd* pWnd) const;
    // One caption button: its state's background (hover, pressed) and its glyph cell.
    void PaintNcCaptionButton(CDC& dc, const RECT& rc, int nState, CVzBitmapCache& glyph, bool bClose,
                              bool bActive);
    void PaintNcFrame(CDC& dc, CVzCmdIcon* pIcon, LPCWSTR lpszText, UINT nDrawTextFlags, const RECT& rcFrame,
                      const RECT& rcClient, const RECT& rcIcon, const RECT& rcText, const RECT& rcHelp,
                      const RECT& rcMinimize, const RECT& rcMaximize, const RECT& rcClose, bool bActive,
                      bool bEnabled, bool bMaximized, int nHelpState, int nMinimizeState, int nMaximizeState,
                      int nCloseState, CWnd* pWnd, LPARAM lParam = 0) override;
    void GetNcHitTestRect(RECT& rc, UINT nHitTest, bool bScreenCoords, bool bHorzSizable, bool bVertSizable,
                          CVzCmdIcon* pIcon, CWnd* pWnd, const MINMAXINFO* pMinMaxInfo = nullptr,
                          LPARAM lParam = 0) override;
    void CalcNcCaptionLayout(CVzCmdIcon* pIcon, LPARAM lValue1, LPARAM lValue2, RECT& rcIcon, RECT& rcText,
                             RECT& rcHelp, RECT& rcMinimize, RECT& rcMaximize, RECT& rcClose, CWnd* pWnd,
                             const MINMAXINFO* pMinMaxInfo = nullptr, LPARAM lParam = 0) override;
    bool IsStatusBarSkinned(CObject* pStatusBar, LPARAM lParam = 0) override;
    bool PaintStatusBarBackground(CDC& dc, const RECT& rect, CObject* pStatusBar, LPARAM lParam = 0) override;
    bool PaintStatusBarPaneContent(CDC& dc, int nPane, const RECT& rcPane, UINT nPaneStyle, HICON hIcon,
                                   LPCWSTR lpszText, UINT nDrawTextFlags, COLORREF clrText,
                                   CObject* pStatusBar, LPARAM lParam = 0) override;
    bool PaintStatusBarSeparator(CDC& dc, int nPane, const RECT& rcPane, int nRightEdge, CObject* pStatusBar,
                                 LPARAM lParam = 0) override;
    // Edit and combo frames: field-coloured rings over the host's background, the drop-down button skin.
    void PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data) override;
    void PaintComboFrame(CDC& dc, PAINTCOMBOFRAMEDATA& data) override;
    int GetDropDownButtonExtent(CObject* pSource = nullptr, LPARAM lParam = 0) const override;
    // Text fields on a ribbon page (ops/frames/VzPaintManagerOffice2007TextField.cpp).
    void PaintToolBarTextField(CDC& dc, PAINTTOOLBARTEXTFIELDDATA& data) override;
    // A group button in the quick-access bar (ops/ribbon/VzPaintManagerOffice2007RibbonQuickAccess.cpp).
    bool PaintRibbonQuickAccessGroup(CDC& dc, const RECT& rect, CVzRibbonButtonGroup* pGroup,
                                     LPARAM lParam = 0) override;
    int GetDropDownArrowExtent(CObject* pSource = nullptr, LPARAM lParam = 0) const override;
    // Floating resizable bars and mini frames ringed in the floating-frame colour; bar captions in the
    // theme's caption colours.
    void PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data) override;
    void PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data) override;
    // Grid cells and report grids.
    bool PaintGridCellButton(CDC& dc, const RECT& rect, int nButtonType, bool bPressed, bool bHot, bool bFocused,
                             bool bEnabled, COLORREF clrFace, COLORREF clrLight, COLORREF clrShadow,
                             COLORREF clrWindow, COLORREF clrText, DWORD dwPaintFlags, CObject* pSource,
                             LPARAM lParam = 0) override;
    bool PaintGridSortArrow(CDC& dc, const RECT& rect, bool bTurned, bool bAscending, const COLORREF* pColors,
                            CObject* pSource, LPARAM lParam = 0) override;
    bool PaintGridCellBackground(CDC& dc, const RECT& rect, LONG nColumn, LONG nRow, int nColumnArea, int nRowArea,
                                 DWORD dwAreaCode, DWORD dwStateFlags, CObject* pSource,
                                 LPARAM lParam = 0) override;
    bool PaintReportHeaderCell(CDC& dc, const RECT& rect, CObject* pSource, DWORD dwStateFlags) override;
    bool PaintReportSortArrow(CDC& dc, const RECT& rect, bool bAscending, CObject* pColumn,
                              LPARAM lParam = 0) override;
    bool PaintReportGroupAreaBackground(CDC& dc, const RECT& rect, LPCWSTR lpszText, CObject* pSource,
                                        LPARAM lParam = 0) override;
    COLORREF GetReportColumnTextColor(CObject* pColumn, DWORD dwStateFlags) override;
    // Menus: skinned items, check areas and icon-column edge; the skinned frame of ribbon-look menus.
    void PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data) override;
    void PaintMenuIconColumnEdge(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rcIconColumn,
                                 const RECT& rcRest) override;
    bool PaintMenuItemSkinnedBackground(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rcItem) override;
    bool PaintMenuItemCheckArea(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rect, bool bMarkArea) override;
    RECT GetMenuBorderMetrics(RECT& rcBorders, CObject* pMenu, LPARAM lParam = 0) const override;
    void PaintMenuBorder(CDC& dc, const RECT& rect, CObject* pMenu, LPARAM lParam = 0) override;
    DWORD GetMenuResizeBarMetrics(int& nHeight, int& nGripperWidth, CObject* pMenu, LPARAM lParam = 0) const override;
    void PaintMenuResizeBar(CDC& dc, const RECT& rect, CObject* pMenu, LPARAM lParam = 0) override;
    void PaintMenuCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, CObject* pMenu, LPARAM lParam = 0) override;
    void ClipMenuCorners(CObject* pMenu, CDC& dc, bool bSecondPass, LPARAM lParam = 0) override;
    bool IsMenuCombinedWithButton(CObject* pOpener) override;
    // Push buttons from the push-button or split skins; the XP look for bar buttons and ordinary menus.
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override;
    void PaintMenuScrollButton(CDC& dc, bool bHover, bool bPushed, bool bTop, const RECT& rect, CObject* pSource,
                               LPARAM lParam = 0) override;
    void PaintHeaderBackground(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0) override;
    // Tabs: item frames and separators from the orientation's skins, the band from the tab-area skin.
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
    void PaintTabClientAreaFlat(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                const RECT& rcTabNearBorderArea, int nOrientation, bool bGroupedMode,
                                CObject* pHelperSrc, LPARAM lParam = 0) override;
    void PaintTabButton(CDC& dc, const RECT& rcButton, int nButtonCode, bool bTopLeft, bool bHorz, bool bEnabled,
                        bool bHover, bool bPushed, bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam,
                        bool bFlat) override;
    void PaintTabNcBorder(CDC& dc, const RECT& rcWindow, CObject* pHelperSrc, LPARAM lParam = 0) override;
    bool QueryTabStripPageGap(int& nGap, int nOrientation, CObject* pTabWnd) override;
    // Tips and screen tips: one frame skin over a vertical gradient, rounded corners.
    void CutTipWindowCorners(HRGN hRgn, const RECT& rcWindow, bool bShadow, int nShadowSize, CObject* pTipWnd,
                             LPARAM lParam = 0) override;
    bool PaintTipWindowBackground(CDC& dc, const RECT& rect, bool bFlag, CObject* pTipWnd,
                                  LPARAM lParam = 0) override;
    COLORREF GetTipWindowTextColor(CObject* pTipWnd, LPARAM lParam = 0) override;
    COLORREF GetScreenTipTextColor(bool bCaption, bool bMainPart, const CVzCustomizeCmdScreenTip& data,
                                   CObject* pWnd, LPARAM lParam = 0) override;
    void PaintScreenTipBackground(CDC& dc, const RECT& rect, const CVzCustomizeCmdScreenTip& data, CObject* pWnd,
                                  LPARAM lParam = 0) override;
    // Zoom sliders measure and paint from the slider skin of their side, other bars from the scroll-bar
    // skin of their orientation and variant; high contrast answers nothing.
    bool GetScrollBarMetrics(int* pnButtonHeight, int* pnButtonWidth, int* pnButtonImageWidth,
                             int* pnButtonImageHeight, int* pnThumbImageWidth, int* pnThumbImageHeight,
                             CObject* pSource, LPARAM lParam = 0) override;
    const SCROLLBARSKINDATA* GetScrollBarSkin(bool bHorizontal, CObject* pSource, LPARAM lParam,
                                              bool bSkinVariant) override;

    // Navigation panes: state skins or gradient pairs for items, the theme's colours and section font;
    // in high contrast the classic look.
    void PaintNavigationPaneCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText) override;
    void PaintNavigationPaneItem(CDC& dc, const RECT& rect, LPCWSTR lpszText, CVzCmdIcon* pIcon, bool bLarge,
                                 bool bHover, bool bPressed, bool bSelected) override;
    void PaintNavigationPaneItemCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHover, bool bPressed,
                                        bool bSelected, bool bContrastText, COLORREF clrCaption) override;
    void PaintNavigationPaneSectionHeader(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHot, bool bReserved,
                                          bool bHasExpandButton, bool bExpanded, bool bTopLine) override;
    void PaintNavigationPaneSectionCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText) override;
    void PaintNavigationPaneConfigButton(CDC& dc, const RECT& rect, bool bHover, bool bPressed) override;
    void PaintNavigationPaneSplitter(CDC& dc, const RECT& rect, bool bGrip) override;
    void PaintNavigationPaneSplitterGrip(CDC& dc, const RECT& rect, int nOffsetY) override;

    // General.
    bool m_bSkinAllMenuItems = false;
    COLORREF m_clrDisabledIconTint = kNoColor;
    double m_dDisabledIconAlphaFactor = -0.5;
    COLORREF m_clrNcFrameKeyActive = RGB(1, 1, 1);
    COLORREF m_clrNcFrameKeyInactive = RGB(255, 0, 255);

    // Window frame and caption.
    CVzBitmapCache m_bmpNcFrameActive, m_bmpNcFrameInactive;
    RECT m_rcNcFramePaddingActive = {}, m_rcNcFramePaddingInactive = {};
    int m_nCaptionHeightActive = 0, m_nCaptionHeightInactive = 0;
    bool m_bClientAreaFromFrameSkin = false;
    COLORREF m_clrCaptionTextActive = kNoColor, m_clrCaptionTextInactive = kNoColor;
    CVzBitmapCache m_bmpCaptionButtonHover, m_bmpCaptionCloseHover;
    CVzBitmapCache m_bmpCaptionButtonPressed, m_bmpCaptionClosePressed;
    RECT m_rcCaptionButtonPadding = {3, 3, 3, 3};
    int m_nCaptionGlyphWidth = 17, m_nCaptionGlyphHeight = 16;
    CVzBitmapCache m_bmpGlyphHelp, m_bmpGlyphClose, m_bmpGlyphMaximize, m_bmpGlyphRestore, m_bmpGlyphMinimize;
    int m_nGlyphRowDisabled = 3, m_nGlyphRowActive = 0, m_nGlyphRowInactive = 4;
    int m_nGlyphRowHover = 1, m_nGlyphRowPressed = 2;

    // Colours of several families.
    COLORREF m_clrThemeAccentFirst = RGB(0, 0, 0), m_clrThemeAccentSecond = RGB(255, 255, 255);
    COLORREF m_clrFloatingFrame = RGB(0, 0, 0), m_clrFloatingCaptionBack = kNoColor;
    COLORREF m_clrBarCaptionTextActive = RGB(0, 0, 0), m_clrBarCaptionTextInactive = RGB(255, 255, 255);
    COLORREF m_clrFloatingCaptionText = RGB(255, 255, 255);
    COLORREF m_arrCaptionButtonGlyphColors[8] = {RGB(160, 160, 160), RGB(160, 160, 160), 0, 0, 0, 0, 0, 0};

    // Document background.
    COLORREF m_clrDocumentTop = kNoColor, m_clrDocumentMiddle = kNoColor, m_clrDocumentBottom = kNoColor;
    CVzBitmapCache m_bmpDocumentBackground;
    bool m_bDocumentSkinTopOnly = false;
    COLORREF m_clrDocumentSolid = kNoColor;

    // Status bar.
    RECT m_rcStatusPadding = {};
    CVzBitmapCache m_bmpStatusBackground, m_bmpStatusBackgroundAlt, m_bmpStatusSeparator;
    COLORREF m_clrStatusText = RGB(128, 128, 128), m_clrStatusTextAlt = RGB(0, 0, 0);

    // Tabs: item frames, selected ribbon-page item frames, the band behind the items, separators.
    RotatedSet m_arrBmpTabItem, m_arrBmpTabItemSelected, m_arrBmpTabArea, m_arrBmpTabSeparator;
    SIZE m_sizeTabItemFrame[kOrientationCount] = {}, m_sizeTabSeparator[kOrientationCount] = {};
    RECT m_rcTabItemPadding[kOrientationCount] = {}, m_rcTabAreaPadding[kOrientationCount] = {};
    RECT m_rcTabSeparatorPadding[kOrientationCount] = {};
    int m_nTabItemShift[kOrientationCount] = {};
    int m_nTabFrameNormal = -1, m_nTabFrameHover = -1, m_nTabFramePressed = -1;
    int m_nTabFrameSelected = -1, m_nTabFrameSelectedHover = -1;
    COLORREF m_clrTabItemText = RGB(0, 0, 0), m_clrTabItemTextSelected = RGB(0, 0, 0);
    COLORREF m_clrTabItemTextGlass = kNoColor, m_clrTabItemTextGlassSelected = kNoColor;

    // Check and radio boxes: twelve and eight cells of 13 x 13.
    CVzBitmapCache m_bmpCheckBox, m_bmpRadioButton;

    // Menu-item skins.
    COLORREF m_clrMenuIconColumnEdgeDark = kNoColor, m_clrMenuIconColumnEdgeLight = kNoColor;
    CVzBitmapCache m_bmpMenuItemLargeLeft, m_bmpMenuItemLargeRight, m_bmpMenuItemLeft, m_bmpMenuItemRight;
    CVzBitmapCache m_bmpMenuSubmenuArrow, m_bmpMenuCheckFrame, m_bmpMenuMarkArea;
    SIZE m_sizeMenuCheckFrameCell = {}, m_sizeMenuMarkAreaCell = {};
    int m_nMenuItemStateHeight = 22, m_nMenuItemLargeStateHeight = 44;
    RECT m_rcMenuItemLargeLeftPadding = {3, 2, 3, 2}, m_rcMenuItemLargeRightPadding = {1, 2, 3, 2};
    RECT m_rcMenuItemLeftPadding = {3, 2, 3, 2}, m_rcMenuItemRightPadding = {1, 2, 3, 2};
    RECT m_arrMenuCheckAreaPadding[4] = {};

    // Navigation pane.
    COLORREF m_arrNavPaneGradient[16];
    COLORREF m_arrNavPaneColor[7];
    CString m_strNavPaneFontFace = L"Arial";
    bool m_bNavPaneFontOption = true;
    COLORREF m_arrNavPaneCaptionColors[5] = {kNoColor, kNoColor, kNoColor, kNoColor, kNoColor};
    CVzBitmap m_arrNavPaneImages[2][5];
    RECT m_arrNavPaneImagePadding[2][5] = {};

    // Drop-down buttons, combo boxes and ribbon fields.
    int m_nDropDownButtonWidth = 15, m_nComboButtonStateHeight = 19;
    RECT m_rcComboButtonPadding = {3, 3, 3, 3};
    CVzBitmapCache m_bmpComboButton;
    COLORREF m_arrRibbonFieldBackColors[2] = {kNoColor, kNoColor};
    // Normal, hovered, pushed, disabled; every variant sets them.
    COLORREF m_arrRibbonFieldFrameColors[4] = {};

    // Scroll bars.
    SkinData m_arrZoomSliderSkins[SliderSideCount];
    SkinData m_arrScrollBarSkins[ScrollBarSkinCount];

    // Header and grid colours; every variant sets them.
    COLORREF m_arrScrollHeaderColors[13] = {};

    // Push buttons: metrics, paddings and skins with their turned copies.
    int m_arrPushButtonMetrics[6] = {22, 22, 22, 22, 22, 9};
    RECT m_arrPushButtonPadding[6] = {{3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3},
                                      {3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}};
    CVzBitmapCache m_bmpPushButton, m_bmpPushButtonVertical, m_bmpSplitBody, m_bmpSplitBodyVertical;
    CVzBitmapCache m_bmpSplitArrow, m_bmpSplitArrowVertical;

    // Ribbon field drop-down button and drop-down arrow.
    SIZE m_sizeRibbonFieldButtonFrame = {15, 20};
    CVzBitmapCache m_bmpRibbonFieldButton;
    RECT m_rcRibbonFieldButtonPadding = {1, 1, 1, 1};
    CVzBitmapCache m_bmpDropDownArrow;

    // ---- Ribbon: skins, paddings, state tables, metrics and colours the ribbon operations read ----
    // The caption formats: DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, and the same centred.
    static constexpr UINT kRibbonCaptionFormat = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    static constexpr UINT kRibbonCaptionFormatCentred = kRibbonCaptionFormat | DT_CENTER;
    static constexpr int kRibbonStateTableSize = 40;
    CVzBitmapCache m_bmpRibbonExtra;
    RECT m_rcRibbonExtraPadding = {};
    COLORREF m_arrRibbonExtraColors[2] = {kNoColor, kNoColor};
    CVzBitmapCache m_bmpRibbonPageBody;
    CVzBitmapCache m_arrBmpRibbonGroup[2];
    CVzBitmapCache m_arrBmpRibbonCollapsedGroup[4];
    CVzBitmapCache m_arrBmpRibbonQatGroup[4];
    CVzBitmapCache m_bmpRibbonCollapsedIconFrame;
    int m_nRibbonCollapsedIconTop = 0;
    int m_nRibbonCaptionStripHeight = 0;
    RECT m_rcRibbonPageBodyPadding = {}, m_rcRibbonGroupPadding = {}, m_rcRibbonCollapsedGroupPadding = {};
    // Bits 0 and 1.
    int m_nRibbonFlags = 0;
    int m_nRibbonMinimizedPageHeight = 0;
    // Above 1, a page in "Segoe UI" has its body drawn one pixel lower.
    int m_nRibbonPageBodyFontTest = 0;
    COLORREF m_arrRibbonPageColors[2] = {kNoColor, kNoColor};
    RECT m_rcRibbonPageMargins = {4, 3, 3, 4};
    CVzBitmapCache m_bmpRibbonSeparatorH, m_bmpRibbonSeparatorV;
    RECT m_rcRibbonSeparatorHPadding = {}, m_rcRibbonSeparatorVPadding = {};
    int m_arrRibbonSeparatorDrawMode[2] = {0, 0};
    COLORREF m_clrRibbonCaptionText = RGB(0xFF, 0xFF, 0xFF), m_clrRibbonCaptionShadow = kNoColor;
    COLORREF m_clrRibbonCollapsedGroupText = RGB(0, 0, 0), m_clrRibbonTextDisabled = RGB(0, 0, 0);
    SIZE m_sizeRibbonCaptionShadowOffset = {0, 0};
    UINT m_arrRibbonCaptionFormat[2] = {kRibbonCaptionFormat, kRibbonCaptionFormat};
    int m_nRibbonCaptionRightInset = -1;
    CVzBitmapCache m_bmpRibbonSmallSkin;
    RECT m_rcRibbonSmallSkinPadding = {};
    int m_arrRibbonValues[3] = {0, 0, 0};
    RECT m_rcRibbonCaptionPadding1 = {}, m_rcRibbonCaptionPadding2 = {};
    CVzBitmapCache m_bmpRibbonCaptionR3a, m_bmpRibbonCaptionR3b;
    CVzBitmapCache m_arrBmpRibbonCaptionArea[4];
    CVzBitmapCache m_bmpRibbonCaptionAreaInactive;
    CVzBitmapCache m_bmpRibbonFrame;
    // Regions the caption-area operations cache from the caption-area skin; empty until then.
    CRgn m_rgnRibbonCaptionArea, m_rgnRibbonCaptionAreaMirror;
    int m_nRibbonFrameValue1 = 45;
    COLORREF m_arrRibbonFrameColors[2] = {RGB(0x50, 0x50, 0x50), RGB(0x80, 0x80, 0x80)};
    int m_nRibbonFrameValue2 = 37;
    bool m_bRibbonFrameOption = true;
    int m_nRibbonFrameValue3 = 0;
    CVzBitmapCache m_bmpRibbonSkinA;
    RECT m_rcRibbonSkinAPadding = {2, 2, 2, 2};
    int m_nRibbonSkinAHeight = 18;
    int m_arrRibbonSkinAFrames[3] = {0, 1, 2};
    int m_arrRibbonSkinAValues[2] = {0, 0};
    CVzBitmapCache m_bmpRibbonSkinB;
    int m_nRibbonSkinBHeight = -1;
    int m_arrRibbonSkinBFrames[4] = {-1, -1, -1, -1};
    RECT m_rcRibbonSkinBPadding = {};
    COLORREF m_arrRibbonSkinBColors[5] = {kNoColor, kNoColor, kNoColor, kNoColor, kNoColor};
    RECT m_rcRibbonSkinBPadding2 = {};
    int m_arrRibbonSkinBValues[5] = {-1, -1, -1, -1, -1};
    CVzBitmapCache m_bmpRibbonSkinC1, m_bmpRibbonSkinC2, m_bmpRibbonSkinC3;
    RECT m_arrRibbonPaddings[5] = {{3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}};
    RECT m_arrRibbonPaddings2[2] = {{0, 3, 0, 3}, {2, 0, 2, 0}};
    // Frame heights of the small, medium, gallery-item, large upper and large lower skins.
    int m_arrRibbonMetrics[5] = {22, 22, 56, 39, 27};
    CVzBitmapCache m_arrBmpRibbonSmallButton[4];
    // A copy of the first medium split skin with its left half mirrored onto its right half.
    CVzBitmapCache m_bmpRibbonMediumMirrored;
    CVzBitmapCache m_arrBmpRibbonMediumSplit[2];
    CVzBitmapCache m_bmpRibbonLargeWhole, m_bmpRibbonLargeUpper, m_bmpRibbonLargeLower;
    CVzBitmapCache m_arrBmpRibbonSplitOverlay[2], m_arrBmpRibbonSplitOverlayV[2];
    int m_arrRibbonStateTables[kRibbonStateTableSize];

    // Menus.
    COLORREF m_clrRibbonFileMenuText = kNoColor;
    CVzBitmapCache m_bmpMenuBorder;
    RECT m_rcMenuBorderPadding = {3, 3, 3, 3}, m_rcMenuMargins = {1, 1, 1, 1};
    RECT m_rcMenuResizeBarPadding = {}, m_rcMenuResizeBarVerticalPadding = {};
    CVzBitmapCache m_bmpMenuResizeBar, m_bmpMenuResizeBarVertical;
    CVzBitmapCache m_bmpMenuResizeGripper, m_bmpMenuResizeGripperVertical;
    COLORREF m_clrMenuCaptionText = RGB(0, 0, 0);
    CVzBitmapCache m_bmpMenuCaption;
    RECT m_rcMenuCaptionPadding = {};

    // Tips.
    CVzBitmapCache m_bmpTipBackground;
    RECT m_rcTipPadding = {3, 3, 3, 3}, m_rcTipMargins = {1, 1, 1, 1};
    // Second and first gradient colour, text colour.
    COLORREF m_arrTipColors[3];
    // The text of ribbon buttons, which screen tips share.
    COLORREF m_clrRibbonButtonText = RGB(0, 0, 0);
    // Enabled and disabled text of a resting button in the tab row's right-hand area, in the black looks.
    COLORREF m_arrRibbonRightAreaText[2] = {kNoColor, kNoColor};
    bool m_bTipSkinned = true;

    // Ribbon file menu and resizing gripper.
    RECT m_rcRibbonFileMenuMargins = {};
    CVzBitmapCache m_bmpRibbonFileMenuBorder, m_bmpResizingGripper;

    // Progress bar: track and bar with their turned copies, source rectangles and paddings.
    CVzBitmapCache m_bmpProgressTrack, m_bmpProgressTrackVertical, m_bmpProgressBar, m_bmpProgressBarVertical;
    RECT m_arrProgressSourceRect[4];
    RECT m_arrProgressPadding[2] = {{1, 1, 10, 1}, {1, 10, 1, 1}};
    RECT m_arrProgressRect[2] = {};
    RECT m_arrProgressMargins[2] = {{2, 2, 2, 2}, {2, 2, 2, 2}};

    // ---- Skin loading, for the variants' constructors ----
    // How a skin is prepared after loading, in this order.
    enum Preparation : unsigned
    {
        Make32 = 1,
        Key = 2,
        PreMultiply = 4,
        UnPreMultiply = 8,
        PreMultipliedFlag = 16,
        GreyCopy = 32
    };
    // Loads a skin; a missing resource leaves it empty and the preparation then does nothing.
    static void LoadSkin(CVzBitmap& image, UINT nId, unsigned preparation = 0,
                         COLORREF key = RGB(255, 0, 255));
    // Prepares an image already in place (the grey copies of another variant's skins).
    static void PrepareSkin(CVzBitmap& image, unsigned preparation, COLORREF key = RGB(255, 0, 255));
    // Element 0 loaded; elements 1 to 3 (bottom, left, right) turned 180, 270 and 90 degrees, frame by frame.
    static void LoadRotatedSet(RotatedSet& set, UINT nId, unsigned preparation, int nFrames, SIZE frame)
    {
        set.Load(nId, preparation, nFrames, frame);
    }
    // A push-button skin's states: normal, hovered, pushed, default, disabled, and the unpressed part of
    // a pressed split button.
    static constexpr int kPushButtonStates = 6;
    // The height of one state of a push-button skin: the metric, unless the skin's states are of another
    // height (the blue push-button skin holds states of 70 pixels against a metric of 22).
    static int PushButtonStateHeight(const CVzBitmap& skin, int nMetric);
    // A copy of the image turned by the angle, frames of the image's width and the given height.
    static void AssignTurned(CVzBitmap& target, const CVzBitmap& source, int nAngle, int nFrames,
                             int nFrameHeight);
    // The four scroll-bar skins of a variant, in the order horizontal, vertical, horizontal, vertical;
    // glyphs first normal, first disabled, second normal, second disabled. Framed strips use frame 0
    // and grippers of three frames.
    struct ScrollBarSkinIds
    {
        bool bFramed;
        UINT nStrips[ScrollBarSkinCount];
        int nFrameHeights[ScrollBarSkinCount];
        UINT nGrippers[ScrollBarSkinCount];
        int nGripperFrameHeight;
        UINT nGlyphs[ScrollBarSkinCount][4];
        UINT nTracks[ScrollBarSkinCount], nPressedPages[ScrollBarSkinCount];
        RECT rcTrackPaddingHorizontal, rcTrackPaddingVertical;
    };
    void LoadScrollBarSkins(const ScrollBarSkinIds& ids);
    // The menu-item skins: large left and right, left and right (each prepared as given), sub-menu
    // arrow, check frame and mark area; with their cell sizes.
    void LoadMenuItemSkins(const UINT (&ids)[7], unsigned itemPreparation);
    // Builds the mirrored medium skin from the first medium split skin just loaded.
    void BuildRibbonMirroredSkin();
    CSize MeasureRibbonButtonMinimum(CSize size, int nLayout, int nTextHeight) const override;
    // The ribbon's look family: 0 the second-release Office 2007 look, 1 the first release, 2 Office 2010.
    int GetRibbonFamily() const;
    // Whether the variant holds the skins of a ribbon button's draw kind.
    bool HasRibbonButtonSkins(int nKind) const;
    // The caption-area skins resampled to the caption band's height (active, and inactive for the last).
    void ResampleRibbonCaptionAreas();
    // The ribbon's third-release variants (and the themes built on them); the Luna-blue variants.
    bool IsRibbonThirdRelease() const;
    bool IsRibbonLunaBlue() const;
    // The gallery's item text colour of the variant.
    COLORREF GetRibbonGalleryTextColor() const;
    // Where the bar's client origin lies in its frame window, whose corner the caption offsets start from.
    static CPoint RibbonFrameToBar(const CVzRibbonBar* pBar);
    // The file button skin's frame for the button's state: at rest, hovered or open, pushed.
    static int RibbonFileButtonFrame(CVzRibbonButtonFile& button);
    bool HasRibbonLauncherSkin() const;
    // The file button skin's frame height: the member, else a third of the skin.
    int GetRibbonFileButtonFrameHeight() const;
    // The file button's text, centred on one line in its bar's button font and the ribbon buttons' text
    // colour, with the drop-down arrow after it when asked.
    void PaintRibbonFileButtonText(CDC& dc, CVzRibbonButtonFile& button, const RECT& rect, bool bArrow);
    // Paints the ribbon's file button again over the border of its file menu when the menu's top edge
    // runs through the button, so that the round button lies on top of the menu.
    void PaintRibbonFileButtonOverMenu(CDC& dc, CObject* pMenu);
    bool HasRibbonExpandSkin() const;
    // The caption's quick access skins (answers the right part's rectangle, empty when none is drawn), the
    // caption text on glass and the quick access separator.
    CRect PaintRibbonCaptionQuickAccessSkins(CDC& dc, bool bActive, int nCaptionWidth, bool bGlass, bool bMaximized,
                                             CVzRibbonBar* pBar);
    void PaintRibbonGlassCaptionText(CDC& dc, bool bActive, int nCaptionWidth, const RECT& rcCaption,
                                     const CString& strCaption, CVzRibbonBar* pBar, bool bMaximized);
    void PaintRibbonCaptionSeparator(CDC& dc, bool bGlass, bool bMaximized, const RECT& rcQuickAccessSkin,
                                     CVzRibbonBar* pBar);

protected:
    // An expanded group's skin in two nine-part pieces: its caption strip over a strip nCaption high at the
    // caption side, the rest over the rest of the rectangle.
    void PaintRibbonGroupSkin(CDC& dc, const RECT& rect, CVzBitmap& skin, int nCaption, bool bCaptionAtTop);
    // The colours a variant's map installs after the shared map: one entry per id, 2005 sharing 2004's,
    // 2011 and 2012 the first and last field frame colour.
    struct ColorEntry
    {
        int id;
        COLORREF color;
    };
    void InstallVariantColors(const ColorEntry* entries, size_t count);
};
