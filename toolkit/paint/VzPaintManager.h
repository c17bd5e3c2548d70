// The toolkit's drawing contract: one theme object answers every colour, brush, font and metric a
// toolkit window asks for, and paints its parts. The global holder (CVzPaintManagerAutoPtr) owns the
// current theme; windows reach it through GetPaintManager or their bridge.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/controls/pages/VzPageContainerWnd.h"

class CVzCmdIcon;
class CVzCustomizeCmdScreenTip;
class CVzBarButton;
class CVzRibbonButtonGroup;
class CVzRibbonGalleryInplaceScrollBar;
class CVzRibbonGalleryWnd;
class CVzRibbonPage;
class CVzRibbonBar;
class CVzRibbonButtonFile;
struct CVzRibbonFileButtonQueryData;
struct _MARGINS;

class CVzAnimationClient;
class CVzAnimationParameters;

class CVzPaintManager : public CObject
{
    DECLARE_SERIAL(CVzPaintManager)
public:
    class CVzPaintManagerAutoPtr;
    // Paint parameter records (VzPaintRecords.h).
    struct PAINTPUSHBUTTONDATA;
    struct PAINTCHECKRADIOBUTTONDATA;
    struct PAINTINHERITEDBACKGROUNDDATA;
    struct MONITORINFODATA;
    struct PAINTMENUITEMDATA;
    struct PAINTCOMBOFRAMEDATA;
    struct PAINTCONTROLFRAMEDATA;
    struct PAINTCONTROLBARBORDERSDATA;
    struct PAINTDOCKINGCAPTIONBUTTONDATA;
    struct PAINTGRIPPERDATA;
    struct PAINTBARCAPTIONDATA;
    struct PAINTTOOLBARTEXTFIELDDATA;
    struct ProgressBarPaintData;
    // One item of a ribbon gallery (VzPaintRibbonGalleryItemData.h).
    struct PAINTRIBBONGALLERYITEMDATA;
    // One header-control item (VzPaintHeaderItemData.h).
    struct PAINTHEADERITEMDATA;
    // Skin of a scroll bar or zoom slider, built by the skinned themes (VzScrollBarSkinData.h).
    struct SCROLLBARSKINDATA;
    // Layout and skinned painting of one scroll bar (VzPaintScrollBarData.h).
    struct PAINTSCROLLBARDATA;
    // Glyph records (VzPaintManagerGlyph.h) and the built-in glyphs.
    struct GLYPHDATA;
    static constexpr int kGlyphCount = 60;
    static const GLYPHDATA glyphArrowDownSmall, glyphArrowDownSmallTurned90, glyphArrowDownSmallTurned270;
    static const GLYPHDATA glyphBarArrowDown, glyphBarArrowDownTurned90, glyphBarArrowDownTurned270;
    static const GLYPHDATA glyphChevronRight, glyphChevronRightTurned90;
    static const GLYPHDATA glyphChevronRightSmall, glyphChevronRightSmallTurned90;
    static const GLYPHDATA glyphSubmenuArrow, glyphSubmenuArrowSplit;
    static const GLYPHDATA glyphDoubleChevronUp, glyphDoubleChevronDown;

    // Registered request a window sends up its parent chain to have its background painted there.
    static const UINT g_nMsgPaintInheritedBackground;

    // Entries 0 to 49 of the colour and brush tables are the system colours by COLOR_ number.
    static constexpr int kSystemColorCount = 50;
    // Indexes from here on are extended colour ids, mapped per theme through colorIdMap.
    static constexpr int kFirstExtendedColorId = 1000;
    // What an unknown index or id yields: COLOR_3DFACE.
    static constexpr int kFallbackColorIndex = COLOR_3DFACE;
    // Screens of this many bits per pixel or fewer use palettes: no gradients, checker brushes.
    static constexpr int kPaletteScreenMaxBits = 8;

    // The dock-marker objects (ops/docking/VzDockMarker.h).
    class DockMarkerBase;
    class DockMarkerBeta2;
    class DockMarker2008XP;
    class DockMarker2008Vista;
    class DockMarker2010;

    // Grid cell button types and paint flags.
    static constexpr int kGridButtonEllipsis = 0, kGridButtonDropDown = 1, kGridButtonSpinUp = 2,
                         kGridButtonSpinDown = 3, kGridButtonImage1 = 4, kGridButtonImage2 = 5;
    static constexpr DWORD kGridPaintNoEllipsis = 0x10000, kGridPaintNoDropDownArrow = 0x20000;
    // A page of a page container as the page operations get it.
    using PAGE_ITEM_INFO = CVzPageContainerWnd::PAGE_ITEM_INFO;

    // One shortcut-bar item (VzPaintShortcutBarItemData.h).
    struct PAINTSHORTCUTBARITEMDATA;
    // Shortcut-bar option bits: scroll buttons drawn as push buttons, the bar's background taken from
    // its parent's, hovered and pressed items drawn as push buttons.
    static constexpr BYTE kShortcutBarPushScrollButtons = 0x02, kShortcutBarParentBackground = 0x04,
                          kShortcutBarPushItems = 0x08;
    // Edge codes of stat_PaintRectWithEdgeLine: the side of the inner rectangle the line runs along.
    static constexpr int kEdgeTop = 0, kEdgeBottom = 1, kEdgeLeft = 2, kEdgeRight = 3;

    // Tab-strip button codes: scroll toward the start or end, help, close, item list, home, end.
    static constexpr int kTabButtonScrollStart = -4, kTabButtonScrollEnd = -5, kTabButtonHelp = -6,
                         kTabButtonClose = -7, kTabButtonList = -8, kTabButtonHome = -9, kTabButtonEnd = -10;
    // What a tab item's source object tells about the item (VzTabItemContext.h).
    struct TabItemContext;
    // Answers true to keep a child's area in the parent's painting.
    using ChildFilterProc = bool (*)(HDC hDC, HWND hWndParent, HWND hWndChild, LPVOID pCookie);
    // Style flags: captions drawn as push buttons, frames drawn as group boxes, disabled text drawn flat.
    static constexpr BYTE kStyleButtonCaptions = 0x02, kStyleGroupBoxFrames = 0x04, kStyleFlatDisabledText = 0x08;

    // Where a ribbon button's icon and text go.
    struct RibbonButtonPlaces
    {
        CRect rcIcon = CRect(0, 0, 0, 0), rcText = CRect(0, 0, 0, 0);
    };

    CVzPaintManager();
    ~CVzPaintManager() override;
    void Serialize(CArchive& ar) override;

    // The theme's operations, in the order of the interface every theme derives from; the ones other
    // windows ask of the theme follow them.

    // Metrics (DPI).
    virtual bool IsDpiScalingEnabled(int nAxis) const;
    virtual int ScaleForDpi(int nValue, int nAxis) const;
    // Fonts.
    virtual void InitAdditionalFonts();
    // Identity and general queries.
    virtual UINT GetThemeNameStringId() const;
    virtual int GetSeparatorItemHeight() const;
    // Tab windows: the background and the colours of one item.
    virtual void PaintTabWindowBackground(CDC& dc, const RECT& rect, CObject* pTabWnd, LPARAM lParam);
    virtual void GetOneNoteTabItemColors(bool bSelected, bool bHover, bool bEnabled, COLORREF& clrBackground,
                                         COLORREF& clrBorder, COLORREF& clrGradientStart,
                                         COLORREF& clrGradientEnd, COLORREF& clrText);
    virtual void GetTabItemColors(bool bSelected, bool bIgnored, bool bEnabled, COLORREF& clrBorder,
                                  COLORREF& clrLightEdge, COLORREF& clrBackground, COLORREF& clrText);
    // Whether the colours follow the system's visual-style colour scheme.
    virtual bool IsThemedColorScheme() const;
    // The system colour scheme: 1 Luna blue, 2 olive, 3 silver, 4 Royale, 5 themed Vista or later,
    // 6 desktop composition on, 0 none.
    virtual int QueryVisualStyleLevel() const;
    virtual bool IsHighContrast() const;
    virtual void SerializeSyncState(CArchive& ar);
    // The process-wide animation-parameter set an animated state change of the object uses (kind as
    // the client's animation type; no object for the client's own question).
    virtual CVzAnimationParameters* GetAnimationParameters(int nKind, CObject* pObject,
                                                             CVzAnimationClient* pClient, LPARAM lParam);
    virtual void OnThemeRefresh(CObject* pSource, LPARAM lParam);

    // Window frames drawn by the theme, with the mini-frame, bar and tool-bar metrics around them. The
    // base draws no frame: false, 0 and empty borders leave windows to the system's frame; the bar and
    // gripper sizes answer -1 (the caller's own default).
    virtual bool IsNcFrameSupported(CWnd* pWnd, LPARAM lParam = 0);
    // The window's region cut from its frame skin's corners (the caller owns it); null: no region.
    virtual HRGN CreateNcFrameRegion(const RECT& rcWindow, CWnd* pWnd, LPARAM lParam = 0);
    virtual int GetFrameVerticalMetric(bool bActive, CWnd* pWnd, LPARAM lParam = 0);
    virtual void GetNcFrameBorders(RECT& rcBorders, RECT& rcBordersWithCaption, CWnd* pWnd, LPARAM lParam = 0);
    // The whole frame into the caller's off-screen DC, from the rectangles of CalcNcCaptionLayout.
    // Button states: 0 disabled or not shown, 1 normal, 2 hovered, 3 pressed.
    virtual void PaintNcFrame(CDC& dc, CVzCmdIcon* pIcon, LPCWSTR lpszText, UINT nDrawTextFlags,
                              const RECT& rcFrame, const RECT& rcClient, const RECT& rcIcon, const RECT& rcText,
                              const RECT& rcHelp, const RECT& rcMinimize, const RECT& rcMaximize,
                              const RECT& rcClose, bool bActive, bool bEnabled, bool bMaximized, int nHelpState,
                              int nMinimizeState, int nMaximizeState, int nCloseState, CWnd* pWnd,
                              LPARAM lParam = 0);
    // The area of one hit-test code (HTCAPTION, HTSYSMENU, the borders and corners), in window or
    // screen coordinates. A sizable flag passed as false is completed from the track sizes.
    virtual void GetNcHitTestRect(RECT& rc, UINT nHitTest, bool bScreenCoords, bool bHorzSizable,
                                  bool bVertSizable, CVzCmdIcon* pIcon, CWnd* pWnd,
                                  const MINMAXINFO* pMinMaxInfo = nullptr, LPARAM lParam = 0);
    // Icon, text and caption-button rectangles in window coordinates; the two values are the base's.
    virtual void CalcNcCaptionLayout(CVzCmdIcon* pIcon, LPARAM lValue1, LPARAM lValue2, RECT& rcIcon, RECT& rcText,
                                     RECT& rcHelp, RECT& rcMinimize, RECT& rcMaximize, RECT& rcClose,
                                     CWnd* pWnd, const MINMAXINFO* pMinMaxInfo = nullptr, LPARAM lParam = 0);
    virtual bool GetMiniFrameNcMetrics(int& nBorderWidth, int& nBorderHeight, int& nCaptionHeight,
                                       CWnd* pMiniFrame, CObject* pBar, LPARAM lParam = 0);
    // Computes the floating frame's client area itself when it answers true; false (every theme so
    // far): the frame takes the metrics above off its window rectangle.
    virtual bool MiniFrameNcCalcSize(NCCALCSIZE_PARAMS& params, CWnd* pMiniFrame, CObject* pBar,
                                     LPARAM lParam = 0)
    {
        return false;
    }
    // The caption band of a floating frame in window coordinates; false without a frame window.
    virtual bool CalcMiniFrameCaptionRect(RECT& rcCaption, CWnd* pMiniFrame, CObject* pBar, LPARAM lParam = 0);
    // One non-empty part of a control bar's frame; the base paints nothing there.
    virtual void PaintControlBarNcArea(CDC& dc, const RECT& rect, bool bHorz, CObject* pBar, LPARAM lParam = 0);
    // A bar caption button's rectangle when the theme places it (false: the button lays itself out);
    // a neighbour rectangle, when given, is the button to the right of this one.
    virtual bool CalcBarNcButtonRect(RECT& rcButton, const RECT& rcCaption, CObject* pBar,
                                     const RECT* prcNeighbour, CObject* pButton, LPARAM lParam = 0);
    // What the caption gives up around its buttons (answered in rcMargins and returned).
    virtual RECT GetBarNcButtonsMargins(RECT& rcMargins, CObject* pBar, LPARAM lParam = 0);
    // The bar's non-client metrics the bars ask; by default the answers of the ...For queries below.
    virtual int GetControlBarSeparatorWidth(CObject* pBar, LPARAM lParam = 0);
    virtual int GetControlBarSeparatorHeight(CObject* pBar, LPARAM lParam = 0);
    virtual int GetControlBarGripperWidth(CObject* pBar, LPARAM lParam = 0);
    virtual int GetControlBarGripperHeight(CObject* pBar, LPARAM lParam = 0);
    virtual int NcReservedQuery(LPARAM lValue1, LPARAM lValue2, LPARAM lValue3);
    // Tool-bar buttons and bars: the size added to every button (answered in size and returned), the last
    // word on a button's size, the bar's font (null: the theme's own by orientation) and its borders and
    // gripper sizes (false: the bar's own).
    virtual SIZE GetToolbarButtonExtraSize(SIZE& size, CObject* pButton, LPARAM lParam = 0);
    virtual void AdjustToolbarButtonSize(CObject* pButton, SIZE& size, LPARAM lParam = 0);
    virtual HFONT GetToolbarFont(bool bHorz, CObject* pBar, LPARAM lParam = 0);
    virtual bool GetToolbarBorderMetrics(RECT& rcBorders, int& nGripperWidth, int& nGripperHeight, CObject* pBar,
                                         LPARAM lParam = 0);
    // The chevron button's size when the theme sets it (false: the bar's own 11-pixel button).
    virtual bool GetChevronButtonSize(SIZE& size, const SIZE& sizeComputed, CDC& dc, bool bHorz,
                                      CObject* pButton, LPARAM lParam = 0);
    virtual bool IsStatusBarSkinned(CObject* pStatusBar, LPARAM lParam = 0);

    // Status-bar parts: each answers true when the theme painted the part and false when the bar is
    // to paint it itself. The base paints none.
    virtual bool PaintStatusBarBackground(CDC& dc, const RECT& rect, CObject* pStatusBar, LPARAM lParam = 0);
    virtual bool PaintStatusBarPane(CDC& dc, int nPane, const RECT& rcPane, CObject* pStatusBar,
                                    LPARAM lParam = 0);
    // The pane's icon and text; clrText -1 is the theme's colour for the pane's state.
    virtual bool PaintStatusBarPaneContent(CDC& dc, int nPane, const RECT& rcPane, UINT nPaneStyle,
                                           HICON hIcon, LPCWSTR lpszText, UINT nDrawTextFlags,
                                           COLORREF clrText, CObject* pStatusBar, LPARAM lParam = 0);
    // The separator from the pane's right edge to nRightEdge (the next pane's left).
    virtual bool PaintStatusBarSeparator(CDC& dc, int nPane, const RECT& rcPane, int nRightEdge,
                                         CObject* pStatusBar, LPARAM lParam = 0);
    virtual bool QueryThemeFlag(CObject* pSource, LPARAM lValue1, LPARAM lValue2);
    // A dialog template to use instead of the given one, null for none (the base theme).
    virtual LPCDLGTEMPLATE AdjustDialogTemplate(LPCDLGTEMPLATE pTemplate, CWnd* pWnd, bool bWizard,
                                                 LPARAM lReserved);
    // Fonts and the system part of the colour tables.
    virtual HFONT CreateDefaultFont();
    virtual HFONT CreateCaptionFont();
    virtual void InitFontsAndSystemColors();
    // Colours and brushes.
    virtual HBRUSH BrushByIndex(int nIndex) const;
    virtual COLORREF ColorByIndex(int nIndex, CObject* pSource = nullptr, LPARAM lParam = 0) const;
    virtual COLORREF GetMenuBackgroundColor(CObject* pSource = nullptr, LPARAM lParam = 0) const;
    virtual COLORREF GetAccentShadowColor() const;
    // Tool bars: the bar's rectangle shrunk for its border, the extra room it keeps and whether its rows
    // get the theme's gradient.
    virtual void AdjustToolBarRect(CObject* pBar, RECT& rect) const;
    virtual int GetToolBarExtraSpace(CObject* pBar) const;
    virtual bool IsToolBarGradientBackground(CObject* pBar) const;
    virtual void InitColorMap();
    virtual void InitDerivedColorsAndBrushes();
    virtual CSize GetPushedContentOffset() const;
    // Glyphs and built-in images.
    virtual bool LoadTreeExpandButtonIcon(CVzCmdIcon* pIcon, bool bExpanded, bool bLarge);
    virtual void PaintGlyph(CDC& dc, int x, int y, const GLYPHDATA& glyph, const COLORREF* pColors);
    virtual void PaintGlyphCentered(CDC& dc, const RECT& rect, const GLYPHDATA& glyph, const COLORREF* pColors);
    // A tool bar row's background, the content-expand (chevron) button at a bar's end
    // (bBarIsCompletelyVisible: no button is hidden, only the arrow is drawn), a menu's show-all-items,
    // scroll and tear-off buttons, and the show-all button's height.
    virtual void PaintToolBarRowBackground(CDC& dc, CObject* pBar, int nRowIndex, const RECT& rcRow);
    virtual void PaintContentExpandButton(CDC& dc, const RECT& rcButton, bool bHorz, bool bBarIsCompletelyVisible,
                                          bool bEnabled, bool bPushed, bool bHover, CObject* pHelperSrc,
                                          LPARAM lParam, bool bTransparentBackground);
    virtual void PaintMenuExpandButton(CDC& dc, const RECT& rect, bool bPushed, bool bHover, CObject* pSource,
                                       LPARAM lParam = 0);
    virtual void PaintMenuScrollButton(CDC& dc, bool bHover, bool bPushed, bool bTop, const RECT& rect,
                                       CObject* pSource, LPARAM lParam = 0);
    virtual void PaintMenuTearOffBar(CDC& dc, const RECT& rcBar, bool bHover, bool bPushed, CObject* pSource,
                                     LPARAM lParam = 0);
    virtual int GetMenuExpandButtonHeight() const;
    // A raised face's text, face, light-edge and dark-edge colours; each pointer may be null.
    virtual void GetFaceAndEdgeColors(COLORREF* pclrText, COLORREF* pclrFace, COLORREF* pclrLight,
                                      COLORREF* pclrDark, CObject* pHelperSrc = nullptr, LPARAM lParam = 0) const;

    // Tab strips: one item (colours of -1 are the theme's defaults), whether a change of the hovered item
    // needs a repaint, the theme's extra on an item's measured size and its shift of the item's rectangle.
    virtual void PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz, bool bSelected,
                              bool bCenteredText, bool bGroupedMode, bool bInGroupActive,
                              bool bInvertedVerticalText, const RECT& rcItem, int cxText, int cyText, CFont* pFont,
                              LPCWSTR sText, CVzCmdIcon* pIcon, CObject* pHelperSrc, LPARAM lParam,
                              COLORREF clrText, COLORREF clrBk, COLORREF clrBorderLight, COLORREF clrBorderDark,
                              COLORREF clrBorderDarkest, bool bOnGlass);
    virtual bool IsTabItemHoverTracked(CObject* pTabWnd, LPARAM lParam = 0);
    // Around the items (orientation 0 top, 1 bottom, 2 left, 3 right): the client area with the band that
    // joins the items to the page (and a plainer form of it), one strip button by its hit-test code, an MDI
    // tab window's non-client border and its MDI client's non-client area (false: not painted), and the
    // layout margins (the page gap false: the tab window's default).
    virtual void PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                    const RECT& rcTabNearBorderArea, int nOrientation, bool bGroupedMode,
                                    CObject* pHelperSrc, LPARAM lParam = 0);
    virtual void PaintTabClientAreaFlat(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                        const RECT& rcTabNearBorderArea, int nOrientation, bool bGroupedMode,
                                        CObject* pHelperSrc, LPARAM lParam = 0);
    virtual void PaintTabButton(CDC& dc, const RECT& rcButton, int nButtonCode, bool bTopLeft, bool bHorz,
                                bool bEnabled, bool bHover, bool bPushed, bool bGroupedMode, CObject* pHelperSrc,
                                LPARAM lParam, bool bFlat);
    virtual void PaintTabNcBorder(CDC& dc, const RECT& rcWindow, CObject* pHelperSrc, LPARAM lParam = 0);
    virtual bool PaintMdiClientNcArea(CDC& dc, const RECT& rcWindow, const RECT& rcClient,
                                      const RECT& rcWindowOriginal, HWND hWndMdiClient, CObject* pHelperSrc,
                                      LPARAM lParam = 0);
    virtual void QueryTabItemLayoutMetrics(CObject* pTabWnd, int& nFirstItemOffset, int& nStripExtra,
                                           int& nEdgeMargin);
    // nItem is the item's index in its tab window.
    virtual void AdjustTabItemSize(CObject* pTabWnd, LPARAM nItem, CDC& dc, SIZE& size);
    virtual bool QueryTabStripPageGap(int& nGap, int nOrientation, CObject* pTabWnd);
    virtual void AdjustTabItemRect(RECT& rcItem, CObject* pTabWnd);
    // The one-pixel border of a pane.
    virtual void PaintPaneBorder(CDC& dc, const RECT& rect, CObject* pHelperSrc = nullptr, LPARAM lParam = 0);
    // Icon alignment: bits 0-1 horizontal, bits 2-4 vertical.
    static constexpr int kAlignHorzMask = 0x03, kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2;
    static constexpr int kAlignVertMask = 0x1C, kAlignTop = 4, kAlignMiddle = 8, kAlignBottom = 16;
    // Places the icon in the area by the alignment code and margins (left, top, right, bottom), paints it
    // in the control's state and reports where it went and what is left for text (an empty or missing
    // icon: no icon rectangle, the whole area). A custom accent paints a disabled icon in that colour.
    virtual void PaintIcon(CDC& dc, bool bHorz, CVzCmdIcon* pIcon, const RECT& rcArea, bool bPushed,
                           bool bEnabled, bool bHover, int nAlign, bool bRTL, RECT* prcIcon, RECT* prcText,
                           const RECT* prcIconMargins = nullptr, COLORREF clrCustomAccent = COLORREF(-1));
    // A tab item's icon: placed in the area by the alignment code (as PaintIcon's, no margins), clipped
    // to it and painted in the normal or disabled state with the constant alpha; reports where it went
    // (empty for a missing or empty icon).
    virtual void LayoutTabItem(CDC& dc, bool bHorz, CVzCmdIcon* pIcon, const RECT& rcArea, bool bEnabled,
                               int nAlign, RECT* prcIcon, BYTE nConstantAlpha = 255,
                               CObject* pHelperSrc = nullptr, LPARAM lParam = 0);
    // A control bar's caption button: face for the state and the glyph of its kind (kind 1, close, may
    // be changed to the glyph drawn).
    virtual void PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data);
    // The glyph of SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE or SC_CONTEXTHELP; others draw nothing.
    virtual void PaintSysCmdGlyph(CDC& dc, UINT nSysCmdId, const RECT& rect, bool bHover, bool bPushed,
                                  bool bEnabled, COLORREF clrForceGlyph = COLORREF(-1));
    // Push buttons: frame, background and drop-down part, then icon and text through the two content
    // operations; the document-window buttons at a menu bar's right end.
    virtual void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data);
    virtual void PaintPushButtonMdiRight(CDC& dc, PAINTPUSHBUTTONDATA& data);
    virtual void PaintPushButtonText(CDC& dc, const RECT& rcText, PAINTPUSHBUTTONDATA& data);
    // Places the icon (or the command's glyph) in rcIcon, leaves the text area in rcText and sets the
    // focus area.
    virtual void PaintPushButtonIcon(CDC& dc, const RECT& rcIcon, RECT& rcText, RECT& rcFocus,
                                     PAINTPUSHBUTTONDATA& data);
    // Check boxes and radio buttons: the box sizes, the label with the focus rectangle (placing the box),
    // the boxes themselves and the whole controls.
    virtual SIZE GetCheckButtonBoxSize(SIZE& size, CDC& dc, const PAINTCHECKRADIOBUTTONDATA& data);
    virtual SIZE GetRadioButtonBoxSize(SIZE& size, CDC& dc, const PAINTCHECKRADIOBUTTONDATA& data);
    virtual void PaintCheckRadioButtonText(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data, int cxBox, int cyBox,
                                           RECT& rcBox);
    virtual void PaintCheckButtonBox(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data);
    virtual void PaintRadioButtonBox(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data);
    virtual void PaintCheckButton(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data);
    virtual void PaintRadioButton(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data);
    // Customisation drags and a small metric.
    virtual SIZE GetDragMarkerExtent(SIZE& size) const;
    // The gap before or after an item: a bar with caps, upright between items side by side.
    virtual void PaintDragInsertionMarker(CDC& dc, const RECT& rcItem, bool bBefore, bool bHorzLayout);
    virtual void PaintDragSourceFrame(CDC& dc, const RECT& rect);
    virtual int GetFixedExtent() const;
    // A hook for derived themes; every theme here does nothing and answers false.
    virtual bool ExtensionHook(CDC* pDC, UINT nCode, const RECT& rect, CObject* pSource, WPARAM wParam,
                               LPARAM lParam);
    // Pop-up menu items (the source object is the menu): the item with its icon area and in-place field,
    // and the separator.
    virtual void PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data);
    virtual void PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data);
    virtual void PaintMenuItemInplaceEdit(CDC& dc, PAINTMENUITEMDATA& data);
    virtual void PaintMenuSeparator(CDC& dc, const RECT& rect, int nIconAreaWidth, bool bAlternativeBackground,
                                    bool bNoIconColumn, CObject* pSource, LPARAM lParam = 0);
    // The line between groups (vertical across a horizontal row).
    virtual void PaintSeparator(CDC& dc, const RECT& rect, bool bVerticalLine, bool bTransparent,
                                CObject* pSource, LPARAM lParam = 0);
    // A control bar's caption (with its title) or grip strip.
    virtual void PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data);
    // A control bar's frame round its client area (which is excluded from clipping; callers reset the
    // clipping region afterwards).
    virtual void PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data);
    // Control frames: the 2-pixel frame of an edit-like control, a combo box's frame with its drop-down
    // button, that button's width (also the arrow's), the content margins and a text line's height.
    virtual void PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data);
    virtual void PaintComboFrame(CDC& dc, PAINTCOMBOFRAMEDATA& data);
    virtual int GetDropDownButtonExtent(CObject* pSource = nullptr, LPARAM lParam = 0) const;
    virtual int GetDropDownArrowExtent(CObject* pSource = nullptr, LPARAM lParam = 0) const;
    virtual RECT GetControlContentMargins(RECT& rcMargins, CObject* pSource = nullptr, LPARAM lParam = 0) const;
    // The flag chooses between two measurements of the same font: the answer does not depend on it.
    virtual int GetTextLineHeight(bool bFlag) const;
    // The shadow widths of tip windows and menus.
    virtual int GetTipShadowSize() const;
    virtual int GetMenuShadowSize() const;
    // The floor of a menu's icon column (-1: none).
    virtual int GetMenuIconAreaMinWidth() const;
    // The pop-up menu's frame: border thickness and painting, the resizing bar (its height and gripper
    // width; the answer is the menu's track flags), the caption row, the window corners (called on the
    // window DC, then with bSecondPass on the off-screen DC), the joint with the opening button (side 1
    // menu below it, 2 above, 3 left, 4 right) and the chevron style.
    virtual RECT GetMenuBorderMetrics(RECT& rcBorders, CObject* pMenu, LPARAM lParam = 0) const;
    virtual DWORD GetMenuResizeBarMetrics(int& nHeight, int& nGripperWidth, CObject* pMenu, LPARAM lParam = 0) const;
    virtual void PaintMenuResizeBar(CDC& dc, const RECT& rect, CObject* pMenu, LPARAM lParam = 0);
    virtual HFONT GetMenuCaptionFont(CObject* pMenu, LPARAM lParam = 0);
    virtual SIZE MeasureMenuCaption(SIZE& size, CDC& dc, LPCWSTR lpszText, CObject* pMenu, LPARAM lParam = 0);
    virtual void PaintMenuCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, CObject* pMenu, LPARAM lParam = 0);
    virtual void PaintMenuBorder(CDC& dc, const RECT& rect, CObject* pMenu, LPARAM lParam = 0);
    virtual void ClipMenuCorners(CObject* pMenu, CDC& dc, bool bSecondPass, LPARAM lParam = 0);
    virtual bool IsMenuCombinedWithButton(CObject* pOpener);
    virtual bool QueryContentExpandButtonStyle() const;
    virtual void PaintMenuCombinedArea(CDC& dc, const RECT& rcButton, const RECT& rcMenu, int nSide, CObject* pMenu,
                                       LPARAM lParam = 0);
    // A bar's edge lines or a status-bar pane's frame, and the dock-marker and auto-hide tab styles (0: none).
    virtual void PaintControlBarBorders(CDC& dc, PAINTCONTROLBARBORDERSDATA& data);
    virtual int QueryDockMarkerType() const;
    virtual int QueryAutoHideAreaTabStyle() const;
    // Asks the object's window, then its parents, to paint its background into the DC (a bar button
    // asks its bar); true when one did.
    virtual bool PaintInheritedBackground(bool bClientArea, CDC& dc, CObject* pObject, LPARAM lParam = 0);
    // Transparency of window backgrounds.
    virtual bool GetTransparentBackgroundFlag() const;
    virtual bool IsTransparentBackgroundFor(CObject* pSource, LPARAM lParam) const;
    virtual bool QueryBackgroundTransparency(CObject* pSource, LPARAM lParam) const;
    // Backgrounds, each true when it painted: a large host area (plain or the host's gradient), one
    // window's client area or whole window (false: the caller erases by itself), a document-like window,
    // a control bar's and a dock bar's client area.
    virtual bool PaintClientAreaBackground(bool bClientCoords, CDC& dc, const RECT& rcPaint,
                                           const RECT& rcWndScreen, LPARAM lParam = 0);
    virtual bool PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam = 0);
    virtual bool PaintDocumentBackground(CDC& dc, CWnd* pWnd, LPARAM lParam = 0);
    virtual bool PaintControlBarClientArea(CDC& dc, const RECT& rect, CObject* pBar, LPARAM lParam = 0);
    virtual bool PaintDockBarClientArea(CDC& dc, const RECT& rect, CObject* pDockBar, LPARAM lParam = 0);
    // Shortcut bars, navigation panes and task panes (ops/panes): no toolkit window calls these; they
    // are the theme's contract for such windows, answered by every theme. Every painting operation
    // returns at once when its rectangle is not visible.
    virtual bool PaintShortcutBarBackground(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0);
    virtual void PaintShortcutBarScrollButton(CDC& dc, bool bHorzBar, const RECT& rect, bool bUpOrLeft,
                                              bool bHover, bool bPressed, CObject* pSource, LPARAM lParam = 0);
    virtual void PaintShortcutBarItem(CDC& dc, PAINTSHORTCUTBARITEMDATA& data);
    // System changes: each rebuilds the fonts, tables, map and brushes.
    virtual void OnSysColorChange();
    virtual void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    virtual void OnDisplayChange(int nBitsPerPixel, int cx, int cy);
    virtual void OnThemeChanged(WPARAM wParam, LPARAM lParam);
    // Stores or loads the theme's own settings after its run-time class; every theme stores nothing.
    virtual bool SerializeThemeSettings(CArchive& ar, bool bThrowOnError);
    virtual POINT GetToolBarButtonOffset(POINT& pt, bool bHorzBar) const;
    // A text or combo field hosted by a tool bar: frame, drop-down button, background and text.
    virtual void PaintToolBarTextField(CDC& dc, PAINTTOOLBARTEXTFIELDDATA& data);
    // Disabled icons: the tint and alpha change of the Office look (-1 and 0: none), and the rebuild of an
    // icon's disabled image from its normal one (false for no icon or a supplied image).
    virtual COLORREF GetDisabledIconTintColor() const;
    virtual double GetDisabledIconAlphaFactor() const;
    virtual bool CreateDisabledIconImage(CVzCmdIcon* pIcon);
    virtual SIZE GetContentExpandButtonOutset(SIZE& size) const;
    virtual SIZE GetResizingGripperSize(SIZE& size, CWnd* pWnd, LPARAM lParam = 0) const;
    virtual void PaintResizingGripper(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0);
    virtual int GetSmallVerticalMetric() const;
    virtual int GetLargeVerticalMetric() const;
    virtual int GetMediumVerticalMetric() const;
    // Navigation panes: the outer operations paint a part's background and frame, then call the inner
    // ones for its content and text, so that a theme can replace one layer alone. A caption colour of
    // -1 is the theme's default.
    virtual void PaintNavigationPaneBackground(CDC& dc, const RECT& rect, CObject* pSource);
    virtual void PaintNavigationPaneBorder(CDC& dc, const RECT& rect);
    virtual void PaintNavigationPaneItem(CDC& dc, const RECT& rect, LPCWSTR lpszText, CVzCmdIcon* pIcon,
                                         bool bLarge, bool bHover, bool bPressed, bool bSelected);
    virtual void PaintNavigationPaneCaptionText(CDC& dc, const RECT& rect, LPCWSTR lpszText);
    virtual void PaintNavigationPaneCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText);
    virtual void PaintNavigationPaneItemContent(CDC& dc, const RECT& rect, LPCWSTR lpszText, CVzCmdIcon* pIcon,
                                                bool bLarge, bool bHover, bool bPressed, bool bSelected,
                                                bool bContrastText, COLORREF clrCaption);
    virtual void PaintNavigationPaneItemText(CDC& dc, const RECT& rect, LPCWSTR lpszText);
    virtual void PaintNavigationPaneItemCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHover,
                                                bool bPressed, bool bSelected, bool bContrastText,
                                                COLORREF clrCaption);
    virtual void PaintNavigationPaneSectionText(CDC& dc, const RECT& rect, LPCWSTR lpszText);
    virtual void PaintNavigationPaneSectionCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText);
    // bReserved is read by no theme.
    virtual void PaintNavigationPaneSectionHeader(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHot,
                                                  bool bReserved, bool bHasExpandButton, bool bExpanded,
                                                  bool bTopLine);
    // The hover and pressed states are read by no theme: the glyph looks the same in every state.
    virtual void PaintNavigationPaneConfigButton(CDC& dc, const RECT& rect, bool bHover, bool bPressed);
    virtual void PaintNavigationPaneSplitter(CDC& dc, const RECT& rect, bool bGrip);
    virtual void PaintNavigationPaneSplitterGrip(CDC& dc, const RECT& rect, int nOffsetY);
    // A row of nDotCount two-pixel dots, each with its shadow one pixel right and down.
    virtual void PaintGripDots(CDC& dc, const RECT& rect, COLORREF clrDot, COLORREF clrShadow, int nOffsetY,
                               int nDotCount);
    // Task panes: the pane, a group's body and border, its caption bar (background with optional
    // rounded top corners, text, expand button) and the pane's metrics. bPressed is read by no theme.
    virtual void PaintTaskPaneBackground(CDC& dc, const RECT& rect, CObject* pSource);
    virtual void PaintTaskGroupBackground(CDC& dc, const RECT& rect, CObject* pSource);
    virtual void PaintTaskGroupBorder(CDC& dc, const RECT& rect, CObject* pSource);
    // Rounded corners are cut out of the DC's clipping region and stay cut after the call.
    virtual void PaintTaskGroupCaptionBackground(CDC& dc, const RECT& rect, bool bHover, bool bPressed,
                                                 bool bSpecial, bool bRoundTopLeft, bool bRoundTopRight,
                                                 bool bSplitGradient, CObject* pSource);
    virtual bool PaintTaskGroupCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHover, bool bPressed,
                                       bool bSpecial, bool bHasExpandButton, bool bExpanded, CObject* pSource);
    virtual bool PaintTaskGroupCaptionText(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHover,
                                           bool bPressed, bool bSpecial, CObject* pSource);
    virtual RECT GetTaskPaneOuterMargins(RECT& rcMargins) const;
    virtual int GetTaskPaneGroupGap() const;
    virtual int GetTaskGroupCaptionHeight() const;
    virtual RECT GetTaskGroupCaptionTextMargins(RECT& rcMargins) const;
    // A new font the caller owns and deletes.
    virtual HFONT CreateTaskGroupCaptionFont();
    // Date pickers: one of the two buttons, the line above the buttons, the background with the calendar
    // area, the frame and one month's caption background.
    virtual void PaintDatePickerButton(CDC& dc, const RECT& rect, int nButton, LPCWSTR lpszText, bool bFlat,
                                       bool bBorder, bool bPressed, bool bHovered, HFONT hFont, CObject* pSource,
                                       LPARAM lParam = 0);
    virtual void PaintDatePickerSeparator(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0);
    virtual void PaintDatePickerBackground(CDC& dc, const RECT& rcClient, const RECT& rcCalendar,
                                           CObject* pSource, LPARAM lParam = 0);
    virtual void PaintDatePickerBorder(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0);
    virtual void PaintDatePickerCaption(bool bFirstMonth, bool bLastMonth, CDC& dc, int nYear, int nMonth,
                                        const RECT& rcCaption, const RECT& rcCaptionInner, const RECT& rcText,
                                        const RECT& rcScrollPrev, const RECT& rcScrollNext, CObject* pSource,
                                        LPARAM lParam = 0);
    // The caption line under an undo or redo list.
    virtual void PaintUndoRedoCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, CObject* pSource,
                                      LPARAM lParam = 0);
    // Spin and slider parts: the margins that join a spin to its edit, one arrow button (the up or
    // left one first) with its arrow, and a slider's channel, thumb and tick marks (each true when the
    // theme drew the part; false leaves it to the control).
    virtual RECT GetSpinButtonNcMargins(RECT& rcMargins, bool bAlignRight, bool bAlignLeft,
                                        bool bBuddyHasScrollBars) const;
    virtual void PaintSpinButtonArrow(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz, bool bEnabled,
                                      bool bPressed, bool bHover, bool bHotTrack, CObject* pSource,
                                      LPARAM lParam = 0);
    virtual bool PaintSpinButton(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz, bool bEnabled, bool bFlat,
                                 bool bFlatBorder, bool bPressed, bool bHover, bool bHotTrack, CObject* pSource,
                                 LPARAM lParam = 0);
    virtual bool PaintSliderChannel(CDC& dc, const RECT& rect, bool bHorz, bool bEnabled, CObject* pSource,
                                    LPARAM lParam = 0);
    virtual bool PaintSliderThumb(CDC& dc, const RECT& rect, bool bHorz, bool bTicksTopLeft, bool bTicksBottomRight,
                                  bool bEnabled, bool bPressed, bool bFocused, bool bHover, CObject* pSource,
                                  LPARAM lParam = 0);
    virtual bool PaintSliderTicks(CDC& dc, const RECT& rect, bool bHorz, bool bEnabled, CObject* pSource,
                                  LPARAM lParam = 0);
    // Duration and date-time fields: the buttons' widths, the margins round the field and beside its
    // buttons, and the buttons themselves (false when nothing was drawn).
    virtual int GetDurationSpinButtonWidth(CObject* pSource, LPARAM lParam = 0) const;
    virtual int GetDurationDropDownButtonWidth(CObject* pSource, LPARAM lParam = 0) const;
    virtual RECT GetDurationMargins(RECT& rcMargins, CObject* pSource, LPARAM lParam = 0) const;
    virtual RECT GetDurationButtonMargins(RECT& rcMargins, CObject* pSource, LPARAM lParam = 0) const;
    virtual bool PaintDurationSpinButton(CDC& dc, const RECT& rect, bool bUp, bool bEnabled, bool bPressed,
                                         bool bHot, CObject* pSource, LPARAM lParam = 0);
    virtual bool PaintDurationDropDownButton(CDC& dc, const RECT& rect, bool bEnabled, bool bPressed, bool bHot,
                                             CObject* pSource, LPARAM lParam = 0);
    // Dock markers and the drop-place highlight: the marker objects (ops/docking/VzDockMarker.h) that
    // build one marker window per part of a marker group, the markers' alpha and margins, and the
    // translucent highlight, blended into captured screen pixels or given to a layered window.
    virtual DockMarkerBase* CreateDockMarker(int nMarkerStyle);
    virtual bool CreateDockMarkerWindows(HWND hWndTarget, int nMarkerType, const RECT& rcScreen,
                                         CPtrArray& arrWindows, int nMarkerStyle, CWnd* pParentMarker);
    virtual void PaintDockMarkerOverlay(CDC& dc, const RECT& rcClient, int nMarkerType, bool bHover,
                                        CWnd* pSource, LPARAM lParam = 0);
    virtual void GetDockMarkerMargins(RECT& rcMargins) const;
    virtual BYTE GetDockMarkerAlpha(bool bHover, CWnd* pSource, LPARAM lParam = 0) const;
    virtual bool IsDockMarkerTinted(int nMarkerType) const;
    virtual void TintDockMarkerBitmaps(int nMarkerType, CVzBitmap& bmpHover, COLORREF clrHoverKey,
                                       CVzBitmap& bmpNormal, COLORREF clrNormalKey);
    virtual void PaintDockHighlightPixels(COLORREF* pPixels, int cx, int cy, bool bShaped, bool bTabsAtTop,
                                          const RECT& rcBody, const RECT& rcTab, COLORREF clrFill,
                                          COLORREF clrBorder, int nBorderWidth);
    virtual void UpdateDockHighlightLayered(HWND hWnd, int cx, int cy, bool bShaped, bool bTabsAtTop,
                                            const RECT& rcBody, const RECT& rcTab, COLORREF clrFill,
                                            COLORREF clrBorder, int nBorderWidth);
    // Control texts and group boxes: the text colour a control asks first (-1: its own default), the
    // etched or visual-style group-box frame and the group-box caption.
    // The backdrop of a tool-bar button that hosts a control window, before the window paints itself.
    virtual void PaintBarFieldBackdrop(CDC& dc, CObject* pButton, LPARAM lParam = 0);
    virtual COLORREF GetControlTextColor(CDC& dc, bool bEnabled, bool bFocused, bool bHover, bool bPressed,
                                         CObject* pSource, LPARAM lParam = 0);
    // A font of the theme's for a control's text in place of the control's own (hFont in and out);
    // false, keeping the control's font, in every theme.
    virtual bool QueryControlFont(HFONT& hFont, CObject* pSource, LPARAM lParam = 0);
    virtual bool PaintGroupBoxFrame(CDC& dc, const RECT& rect, COLORREF color, CObject* pSource,
                                    LPARAM lParam = 0);
    virtual bool PaintGroupBoxText(CDC& dc, LPCWSTR lpszText, COLORREF color, HFONT hFont, UINT nFormat,
                                   bool bEnabled, const RECT& rect, CObject* pSource, LPARAM lParam = 0);
    // Scroll bars: a zoom slider's button and thumb sizes (false: the bar measures itself from the
    // system), one bar painted from its record, and the skin a bar is drawn with (null: visual styles
    // or classic controls).
    virtual bool GetScrollBarMetrics(int* pnButtonHeight, int* pnButtonWidth, int* pnButtonImageWidth,
                                     int* pnButtonImageHeight, int* pnThumbImageWidth, int* pnThumbImageHeight,
                                     CObject* pSource, LPARAM lParam = 0);
    virtual void PaintScrollBar(CDC& dc, PAINTSCROLLBARDATA& data);
    virtual const SCROLLBARSKINDATA* GetScrollBarSkin(bool bHorizontal, CObject* pSource, LPARAM lParam,
                                                      bool bSkinVariant);
    // Grid cells: the small buttons inside cells (types above), the sort arrow of a header cell (false:
    // the cell draws its own), a cell's or an area's background (false: the grid paints it) and the text
    // colour a cell asks first (-1: the grid's default).
    virtual bool PaintGridCellButton(CDC& dc, const RECT& rect, int nButtonType, bool bPressed, bool bHot,
                                     bool bFocused, bool bEnabled, COLORREF clrFace, COLORREF clrLight,
                                     COLORREF clrShadow, COLORREF clrWindow, COLORREF clrText, DWORD dwPaintFlags,
                                     CObject* pSource, LPARAM lParam = 0);
    virtual bool PaintGridSortArrow(CDC& dc, const RECT& rect, bool bTurned, bool bAscending,
                                    const COLORREF* pColors, CObject* pSource, LPARAM lParam = 0);
    virtual bool PaintGridCellBackground(CDC& dc, const RECT& rect, LONG nColumn, LONG nRow, int nColumnArea,
                                         int nRowArea, DWORD dwAreaCode, DWORD dwStateFlags, CObject* pSource,
                                         LPARAM lParam = 0);
    virtual COLORREF GetGridCellTextColor(CObject* pCell, LONG nColumn, LONG nRow, int nColumnArea, int nRowArea,
                                          DWORD dwAreaCode, DWORD dwStateFlags, bool bEnabled, CObject* pSource,
                                          LPARAM lParam = 0);
    // Report grids: a column header (the source is a column or the grid), its sort arrow, the group area
    // and its items, and two colours; false and -1 leave the part to the report grid's own look.
    virtual bool PaintReportHeaderCell(CDC& dc, const RECT& rect, CObject* pSource, DWORD dwStateFlags);
    virtual bool PaintReportSortArrow(CDC& dc, const RECT& rect, bool bAscending, CObject* pColumn,
                                      LPARAM lParam = 0);
    virtual bool PaintReportGroupAreaBackground(CDC& dc, const RECT& rect, LPCWSTR lpszText, CObject* pSource,
                                                LPARAM lParam = 0);
    virtual COLORREF GetReportColumnTextColor(CObject* pColumn, DWORD dwStateFlags);
    virtual COLORREF GetReportGroupAreaColor(CObject* pSource, LPARAM lParam = 0);
    virtual bool PaintReportGroupAreaItem(CDC& dc, const RECT& rect, CObject* pColumn, LPARAM lParam = 0);
    // ---- Ribbon (ops/ribbon): the glass frame, the page body and its groups, ribbon buttons, the rows
    // around the pages, dialog launchers and galleries ----
    virtual bool IsRibbonOptionsPageThemed() const { return false; }
    virtual void AdjustRibbonGlassMargins(CVzRibbonBar* pBar, _MARGINS& margins, LPARAM lParam = 0);
    virtual bool IsRibbonTabRowOnGlass() const { return false; }
    virtual int GetRibbonMinimizedPageHeight(const CVzRibbonPage*, LPARAM = 0) const { return 0; }
    virtual void PaintRibbonBarBottomBorder(CDC&, CVzRibbonBar*, LPARAM = 0) {}
    virtual int GetRibbonPageBodyHeight(const CVzRibbonButtonGroup* pGroup, LPARAM lParam = 0) const;
    virtual int GetRibbonToolGroupTopOffset(const CVzRibbonButtonGroup*, LPARAM = 0) const { return -1; }
    virtual int GetRibbonToolGroupRowGap(const CVzRibbonButtonGroup*, LPARAM = 0) const { return 1; }
    virtual int GetRibbonGroupSideMargin(const CVzRibbonButtonGroup*, bool, LPARAM = 0) const { return 1; }
    virtual CRect GetRibbonButtonContentPadding(const CVzBarButton* pButton) const;
    virtual CSize GetRibbonButtonIconSize(const CVzBarButton* pButton, int nLayout) const;
    virtual CSize GetRibbonButtonArrowSize() const;
    virtual int GetRibbonButtonIconTextGap(int nLayout) const;
    // A negative layout measures the button at its own visual size.
    virtual CSize MeasureRibbonButton(CDC& dc, int nLayout, CVzBarButton* pButton);
    virtual int GetRibbonGroupCaptionHeight(const CVzRibbonButtonGroup* pGroup, LPARAM lParam = 0) const;
    virtual bool IsRibbonGroupCaptionAtTop(const CVzRibbonButtonGroup*, LPARAM = 0) const { return true; }
    virtual CVzCmdIcon* GetRibbonGroupCollapsedIcon(CVzRibbonButtonGroup* pGroup, LPARAM lParam = 0);
    // Up to two lines (large buttons) with the drop-down arrow after the text.
    virtual void PaintRibbonButtonText(CDC& dc, const CString& strText, const RECT& rect, UINT nFormat, bool bArrow,
                                       CVzBitmap* pArrow, CVzBarButton* pButton);
    virtual void PaintRibbonGroup(CDC& dc, const RECT& rect, CVzRibbonButtonGroup* pGroup, LPARAM lParam = 0);
    virtual bool PaintRibbonQuickAccessGroup(CDC&, const RECT&, CVzRibbonButtonGroup*, LPARAM = 0)
    {
        return false;
    }
    // The margins are stored in rcMargins and returned.
    virtual RECT GetRibbonPageMargins(RECT& rcMargins, const CVzRibbonPage* pPage, LPARAM lParam = 0) const;
    virtual void PaintRibbonPageBackground(CDC& dc, const RECT& rect, CVzRibbonPage* pPage,
                                           LPARAM lParam = 0);
    virtual void PaintRibbonSeparator(CDC& dc, const RECT& rect, CVzBarButton* pButton);
    virtual bool HasRibbonButtonGroupSeparators() const { return false; }
    virtual CRect GetRibbonLargeButtonTextRect(const CVzBarButton* pButton) const;
    virtual void PaintRibbonButton(CDC& dc, PAINTPUSHBUTTONDATA& data);
    virtual RECT GetRibbonPopupPageMargins(RECT& rcMargins, const CVzRibbonPage* pPage,
                                           LPARAM lParam = 0) const;
    virtual bool ShowRibbonGroupCaptionInPopup(const CVzRibbonPage*, LPARAM = 0) const { return false; }
    // The rows around the pages (ops/ribbon/*RibbonFrame*, *RibbonCaption*): the tab row is the bar's
    // caption row; the quick access row sits in the frame's caption or below the ribbon. Classic themes
    // answer with fixed metrics and leave the file button to the bar.
    virtual int GetRibbonQuickAccessLeft(CVzRibbonBar*, LPARAM = 0) { return -1; }
    virtual int GetRibbonQuickAccessBelowHeight(const CVzRibbonPage* pPage, LPARAM lParam = 0) const;
    virtual int GetRibbonQuickAccessBelowInset(const CVzRibbonPage*, LPARAM = 0) const { return 0; }
    virtual void PaintRibbonQuickAccessBelowBackground(CDC&, const RECT&, CVzRibbonPage*, LPARAM = 0) {}
    virtual void AdjustRibbonCaptionButtonRect(CVzBarButton*, RECT&, LPARAM = 0) {}
    virtual int GetRibbonCaptionQuickAccessRightInset(bool, CVzRibbonBar*, LPARAM = 0) const { return 0; }
    // How far the caption's quick access rectangle reaches past its last button (bComposited: the caption
    // is on the glass). The caption's skins end that much short of the width they are given, so the
    // trailing extent is their right inset: the skins always end the same way after the buttons.
    virtual int GetRibbonCaptionQuickAccessTrailingExtent(bool bComposited, CVzRibbonBar* pBar,
                                                          LPARAM lParam = 0) const
    {
        return GetRibbonCaptionQuickAccessRightInset(bComposited, pBar, lParam);
    }
    virtual int GetRibbonTabBottomOverlap(const CVzRibbonPage*, LPARAM = 0) const { return 0; }
    // Colours -1 take the painter's defaults.
    virtual int PaintRibbonTabItem(CDC& dc, const RECT& rcTabRow, bool bSelected, const RECT& rcTab, CFont* pFont,
                                   const CString& strText, CVzCmdIcon* pIcon, CVzBarButton* pTab,
                                   LPARAM lParam = 0, COLORREF clrText = COLORREF(-1),
                                   COLORREF clrBack = COLORREF(-1), COLORREF clrLight = COLORREF(-1),
                                   COLORREF clrDark = COLORREF(-1), COLORREF clrDarkest = COLORREF(-1));
    virtual void PaintRibbonTabRowFrame(CDC&, const RECT&, const RECT&, const RECT&, CVzRibbonPage*, LPARAM = 0) {}
    virtual int GetRibbonCaptionRowHeight(const CVzRibbonPage* pPage, LPARAM lParam = 0) const;
    // Regions the caller owns; null for none.
    virtual HRGN GetRibbonCaptionAreaRegion(HWND, LPARAM = 0) { return nullptr; }
    virtual HRGN GetRibbonCaptionAreaMirrorRegion(HWND, LPARAM = 0) { return nullptr; }
    virtual void PaintRibbonFrameCaption(CDC&, bool, int, bool, const RECT&, const CString&, CVzRibbonBar*,
                                         LPARAM = 0)
    {
    }
    virtual void PaintRibbonFrameCaptionText(CDC&, const CString&, const RECT&, const CString&, HWND, LPARAM = 0) {}
    virtual UINT GetRibbonCaptionTextFormat(HWND, LPARAM = 0) const { return DT_CENTER | DT_VCENTER | DT_SINGLELINE; }
    virtual void AdjustRibbonCaptionRect(RECT&, CVzRibbonBar*, LPARAM = 0) {}
    // Without a DC in the record: the width, also stored there.
    virtual int MeasureOrPaintRibbonFileMenuButton(CVzRibbonFileButtonQueryData& data, LPARAM lParam = 0);
    virtual bool IsRibbonCaptionIntegrated() const { return false; }
    virtual bool HasRibbonQuickAccessSeparator() const { return false; }
    virtual int GetRibbonFileMenuOverlap() const { return 0; }
    // False leaves the file button's place, and its look, to the bar.
    virtual bool LayoutRibbonFileButton(CVzRibbonButtonFile*, LPARAM = 0) { return false; }
    // Where a file button the theme lays out stands: in the frame's caption, or in the tab row below it.
    virtual bool IsRibbonFileButtonInCaption() const { return false; }
    virtual bool PaintRibbonFileButton(CDC&, CVzRibbonButtonFile*, LPARAM = 0) { return false; }
    // The quick access expand button (its size is set on the button) and the dialog launchers.
    virtual bool MeasureRibbonQuickAccessExpandButton(CDC& dc, CVzBarButton* pButton, LPARAM lParam = 0);
    virtual bool PaintRibbonQuickAccessExpandButton(CDC& dc, CVzBarButton* pButton, LPARAM lParam = 0);
    virtual SIZE GetRibbonQuickAccessExpandExtra(SIZE& size, CDC&, CVzBarButton*, LPARAM = 0)
    {
        size = SIZE{0, 0};
        return size;
    }
    virtual bool IsRibbonDialogLauncherVisible(CVzBarButton* pLauncher, LPARAM lParam = 0);
    virtual SIZE GetRibbonDialogLauncherSize(SIZE& size, CDC& dc, CVzBarButton* pLauncher, LPARAM lParam = 0);
    virtual void PaintRibbonDialogLauncher(CDC& dc, CVzBarButton* pLauncher, LPARAM lParam = 0);
    // Galleries (ops/ribbon/gallery): the items, background and in-place scroll buttons.
    // Null: the gallery's own font.
    virtual HFONT GetRibbonGalleryItemFont(CVzRibbonGalleryWnd& gallery,
                                           const PAINTRIBBONGALLERYITEMDATA& item, LPARAM lParam = 0);
    // -1 x -1 (also stored in size): the gallery measures the item itself.
    virtual SIZE MeasureRibbonGalleryItem(SIZE& size, CDC& dc, CVzRibbonGalleryWnd& gallery,
                                          const PAINTRIBBONGALLERYITEMDATA& item, LPARAM lParam = 0);
    // False lets the gallery paint the item.
    virtual bool PaintRibbonGalleryItem(CDC& dc, CVzRibbonGalleryWnd& gallery, const RECT& rcItem,
                                        const PAINTRIBBONGALLERYITEMDATA& item, LPARAM lParam = 0);
    // The active and collapsing areas with their regions (null for none) are the gallery's; no theme
    // reads them.
    virtual bool PaintRibbonGalleryBackground(CDC& dc, const RECT& rcClient, const RECT& rcActive,
                                              CRgn* pRgnActive, const RECT& rcCollapsing,
                                              CRgn* pRgnCollapsing, CVzRibbonGalleryWnd& gallery,
                                              LPARAM lParam = 0);
    virtual void AdjustRibbonGalleryItemsRect(RECT& rect, CVzRibbonGalleryWnd& gallery, LPARAM lParam = 0);
    // The number of buttons painted.
    virtual int PaintRibbonGalleryScrollButtons(CDC& dc, CVzRibbonGalleryInplaceScrollBar& bar,
                                                LPARAM lParam = 0);

    // Tip windows: the corners cut off the window's region, the background (false: the window fills it
    // with the info colours), its font (null: the window's own) and text colour (-1: the window's default).
    virtual void CutTipWindowCorners(HRGN hRgn, const RECT& rcWindow, bool bShadow, int nShadowSize,
                                     CObject* pTipWnd, LPARAM lParam = 0);
    virtual bool PaintTipWindowBackground(CDC& dc, const RECT& rect, bool bFlag, CObject* pTipWnd,
                                          LPARAM lParam = 0);
    virtual CFont* GetTipWindowFont(CObject* pTipWnd, LPARAM lParam = 0);
    virtual COLORREF GetTipWindowTextColor(CObject* pTipWnd, LPARAM lParam = 0);
    // The progress bar; false (the base theme) leaves it to the control's classic look.
    virtual bool PaintProgressBar(CDC& dc, ProgressBarPaintData& data);
    // Screen tips: fonts, margins and colours of their parts, the measured size and the painting.
    virtual CFont* GetScreenTipFont(bool bCaption, bool bMainPart, const CVzCustomizeCmdScreenTip& data,
                                    CObject* pWnd, LPARAM lParam = 0);
    virtual RECT GetScreenTipOuterMargins(RECT& rcMargins, const CVzCustomizeCmdScreenTip& data, CObject* pWnd,
                                          LPARAM lParam = 0);
    virtual RECT GetScreenTipIconMargins(RECT& rcMargins, bool bMainPart, const CVzCustomizeCmdScreenTip& data,
                                         CObject* pWnd, LPARAM lParam = 0);
    virtual RECT GetScreenTipTextMargins(RECT& rcMargins, bool bCaption, bool bMainPart,
                                         const CVzCustomizeCmdScreenTip& data, CObject* pWnd, LPARAM lParam = 0);
    virtual int GetScreenTipSeparatorHeight(const CVzCustomizeCmdScreenTip& data, CObject* pWnd,
                                            LPARAM lParam = 0);
    virtual COLORREF GetScreenTipTextColor(bool bCaption, bool bMainPart, const CVzCustomizeCmdScreenTip& data,
                                           CObject* pWnd, LPARAM lParam = 0);
    virtual SIZE MeasureScreenTip(SIZE& size, CDC& dc, const CVzCustomizeCmdScreenTip& data, CObject* pWnd,
                                  LPARAM lParam = 0);
    virtual void PaintScreenTipBackground(CDC& dc, const RECT& rect, const CVzCustomizeCmdScreenTip& data,
                                          CObject* pWnd, LPARAM lParam = 0);
    virtual void PaintScreenTip(CDC& dc, const RECT& rect, const CVzCustomizeCmdScreenTip& data, CObject* pWnd,
                                LPARAM lParam = 0);
    // Page containers: the background, the track and thumb of the scroll indicator, the frame round an
    // expanded page, a hook after each page, and a page caption's background and content.
    virtual void PaintPageContainerBackground(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0);
    virtual void PaintPageContainerScrollTrack(CDC& dc, const RECT& rect, int nPos, int nRange, CObject* pSource,
                                               LPARAM lParam = 0);
    virtual void PaintPageContainerScrollThumb(CDC& dc, const RECT& rect, int nPos, int nRange, CObject* pSource,
                                               LPARAM lParam = 0);
    virtual void PaintPageFrame(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcOuter, const RECT& rcMiddle,
                                const RECT& rcInner, CObject* pSource, LPARAM lParam = 0);
    virtual void PaintPageOverlay(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcOuter, const RECT& rcMiddle,
                                  const RECT& rcInner, CObject* pSource, LPARAM lParam = 0);
    virtual void PaintPageCaptionBackground(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcCaption,
                                            CObject* pSource, LPARAM lParam = 0);
    virtual void PaintPageCaption(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcCaption, CObject* pSource,
                                  LPARAM lParam = 0);
    // Header controls: the background, the metrics that lay out an item (margins round the content, the
    // gaps round a button's icon, the gaps after an icon and before a sort arrow, the arrow area's width)
    // and one item.
    virtual void PaintHeaderBackground(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0);
    virtual void GetHeaderItemMargins(RECT& rcMargins, int nItem, int nCount, CObject* pSource = nullptr,
                                      LPARAM lParam = 0) const;
    // The content rectangle is the item less its button part; no theme draws it. With bButtonStates hot
    // and pressed apply to the button part, not to the item.
    virtual void PaintHeaderItem(CDC& dc, const RECT& rcItem, const RECT& rcContent, const RECT& rcIcon,
                                 const RECT& rcText, const RECT& rcSortArrow, const RECT& rcButton,
                                 const RECT& rcButtonIcon, bool bSortArrow, bool bAscending, int nItem,
                                 int nCount, CVzCmdIcon* pIcon, CVzCmdIcon* pButtonIcon, bool bHot,
                                 bool bPressed, bool bButtonStates, LPCWSTR lpszText, CObject* pSource,
                                 LPARAM lParam);
    virtual void GetHeaderButtonMargins(int& nLeft, int& nRight, int nItem, int nCount,
                                        CObject* pSource = nullptr, LPARAM lParam = 0) const;
    virtual int GetHeaderSortArrowSpacing(int nItem, int nCount, CObject* pSource = nullptr,
                                          LPARAM lParam = 0) const;
    virtual int GetHeaderIconSpacing(int nItem, int nCount, CObject* pSource = nullptr,
                                     LPARAM lParam = 0) const;
    virtual int GetHeaderExtraSpacing(int nItem, int nCount, CObject* pSource = nullptr,
                                      LPARAM lParam = 0) const;
    virtual int GetHeaderSortArrowWidth(int nItem, int nCount, CObject* pSource = nullptr,
                                        LPARAM lParam = 0) const;

    // What the bars, menus, controls and ribbon ask of the theme besides the operations above.
    // Whether auto-hide strips show the text of every tab, not only each group's active one.
    virtual bool IsAutoHideTabTextShown() const;
    // The one-pixel border a window gets from the themed border wrapper (CVzWRB).
    virtual void PaintThinControlBorder(CDC& dc, const RECT& rect, CWnd* pWnd, LPARAM lParam = 0);
    // A one-pixel three-dimensional frame around the rectangle: colour 1033 above and left, the highlight
    // below and right.
    virtual void PaintFrame3dRect(CDC& dc, const RECT& rect, CWnd* pWnd, LPARAM lParam = 0);
    // A bar's non-client metrics: resizing-separator width and height, gripper width (at the left) and
    // height (at the top); a negative answer leaves the bar its own default.
    virtual int GetSeparatorWidthFor(const CObject* pBar, LPARAM lParam = 0) const;
    virtual int GetSeparatorHeightFor(const CObject* pBar, LPARAM lParam = 0) const;
    virtual int GetGripperWidthFor(const CObject* pBar, LPARAM lParam = 0) const;
    virtual int GetGripperHeightFor(const CObject* pBar, LPARAM lParam = 0) const;
    // Insets the non-client rectangle of a docked fixed-size bar.
    virtual void AdjustFixedBarNcRect(const CObject* pBar, RECT& rcNc) const;
    // Margins of a bar's caption text inside its gripper.
    virtual void GetCaptionTextMargins(int& nLeft, int& nTop, int& nRight, int& nBottom, const CObject* pBar,
                                       LPARAM lParam = 0) const;
    // Lets the theme place a button in a bar's caption at the top; false lets the button place itself.
    virtual bool LayoutNcButtonInCaption(RECT& rcButton, const RECT& rcCaption, const CObject* pButton,
                                         const CObject* pPreviousButton, LPARAM lParam = 0);
    // Called after a bar painted its client or non-client area.
    virtual void NotifyAfterPaint(CObject* pObject, LPARAM lParam = 0);
    // The margins of the customize selection frame around a button; the resizer's frame is as thick.
    virtual SIZE GetCustomizeSelectionMargins(SIZE& size) const;
    // The customize dialog's command list: the colour behind its items (-1: none) and the sunken frame
    // drawn there, four nested frames.
    virtual COLORREF GetControlBkColor(CObject* pSource, LPARAM lParam = 0);
    virtual void PaintSunkenBorder(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0);
    // The text colour of a label-like window of the kind (0 a plain label): the theme's control text
    // colour, -1 for the window's own default.
    virtual COLORREF GetCustomTextColor(CDC& dc, int nKind, bool bEnabled, bool bFocused, bool bHover,
                                        CWnd* pWnd, LPARAM lParam = 0);
    // A column's header background, asked first by the skinnable theme's report grids.
    virtual bool PaintReportColumnBackground(CDC& dc, const RECT& rect, int nColumn, int nRow, DWORD dwPaintFlags,
                                             CObject* pGrid);
    // The smallest tool-button item of a button-layout menu, and the width of a sub-menu item's arrow
    // strip (a field item's sub-menu opens from that strip).
    virtual SIZE GetMenuToolButtonMinSize(SIZE& size, CObject* pMenu, LPARAM lParam = 0) const;
    virtual int GetMenuSubMenuArrowWidth(CObject* pMenu, LPARAM lParam = 0) const;
    // The handle of a menu that can be torn off into a floating bar, and its height.
    virtual int GetMenuTearOffBarHeight() const;
    // Told after a window painted its client area into its off-screen buffer, before the buffer is
    // copied out; lParam is the window's own. No theme does anything in it.
    virtual void OnPaintSessionComplete(CWnd* pWnd, LPARAM lParam = 0) {}
    virtual CSize GetRibbonTextMargin() const;
    // How far right of a small or medium ribbon button's left edge its key tip is centred: over its icon.
    virtual int GetRibbonKeyTipOffset() const;
    // Lets the theme change the icon (null while the item has none) and the text of the file menu's
    // Options or Exit item; true when it did.
    virtual bool QueryRibbonFileMenuItem(UINT, CVzCmdIcon*, CString&, CVzRibbonBar*, LPARAM = 0) { return false; }
    // Adjusts the menu's border metrics for a ribbon pop-up showing the page; the base keeps them.
    virtual void GetRibbonPopupBorders(RECT&, const CVzRibbonPage*, LPARAM = 0) const {}
    // What a themed frame asks of the theme through the ribbon bar in its caption: the two caption
    // extents (the region joined to the frame's window region, and the region where the frame sizes from
    // its top-left corner; the caller deletes them), the frame's notice before it extends its glass
    // (the margins it will extend by), and whether the frame draws its caption icon beside the ribbon.
    virtual HRGN GetRibbonFrameCaptionExtent(CVzRibbonBar* pBar, HWND hWndFrame, LPARAM lParam = 0);
    virtual HRGN GetRibbonFrameCaptionExtent2(CVzRibbonBar* pBar, HWND hWndFrame, LPARAM lParam = 0);
    virtual void OnRibbonFrameNotify(CVzRibbonBar* pBar, _MARGINS& margins, LPARAM lParam = 0);
    virtual bool IsRibbonCaptionIconShown(CVzRibbonBar*, LPARAM = 0) { return false; }
    // The 2010 look: the ribbon's tabs switch without a fade.
    virtual bool IsRibbonOffice2010Style() const { return false; }

    // The parts every theme's header item shares after its frames: icons, sort arrow (glyph and colours
    // given) and text.
    void PaintHeaderItemContent(CDC& dc, const PAINTHEADERITEMDATA& data, int nGlyphUp, int nGlyphDown,
                                const COLORREF* pArrowColors);
    // The base look of a header item: filled parts with two edges, outlined sort arrows.
    void PaintClassicHeaderItem(CDC& dc, const PAINTHEADERITEMDATA& data);

    // Shortcut-bar options (the kShortcutBar bits).
    BYTE m_nShortcutBarFlags = 0;
    // The item captions' colour; -1: the theme's default.
    COLORREF m_clrShortcutBarText = COLORREF(-1);

    // The current theme of the global holder (what GetPaintManager answers).
    static CVzPaintManager* stat_GetPaintManagerThunk();

    // Stores the colour at an existing index, or appends it; answers where it went.
    int InstallColor(COLORREF color, int nIndex = -1);
    int GetColorTableSize() const { return int(colorTable.GetSize()); }

    // The screen's bits per pixel, asked of the system on every call: a display change reaches only one
    // designated window per frame, and every theme must see the new depth at its next paint.
    static int stat_GetScreenBitsPerPixel();
    // Puts a depth in place of the screen's (0: the screen's own again), so that tests reach the paths
    // the themes take on palette and high-colour screens.
    static void stat_SetScreenBitsPerPixelOverride(int nBits);
    // A system DLL's version: major in the high word, minor in the low word; 0 when the DLL is missing,
    // has no DllGetVersion or reports failure.
    static DWORD stat_GetDllVersion(LPCWSTR lpszDllName);
    // The menu (or small-caption) font of the non-client metrics, "Tahoma" preferred when asked and
    // installed; null when the metrics cannot be read. The caller owns the font.
    static HFONT stat_CreateNonClientFont(bool bPreferTahoma, bool bSmallCaption);
    // A 16 x 16 device-compatible pattern. Pixels whose x or y meets its hole mask take the hole colour
    // (-1: the raw colour-1 argument); the others alternate colours 1 and 2 by the x and y masks.
    // Colour 1 of -1 is COLOR_BTNFACE, colour 2 of -1 COLOR_BTNHIGHLIGHT.
    static HBITMAP stat_CreateCheckerBitmap(COLORREF color1, COLORREF color2, int nMaskX = 1, int nMaskY = 1,
                                            int nHoleMaskX = 0, int nHoleMaskY = 0,
                                            COLORREF clrHole = COLORREF(-1));
    static bool stat_FontFamilyExists(LPCWSTR lpszFaceName);
    // The glyph of a code of the built-in table; an unknown code gives the empty glyph 0.
    static const GLYPHDATA& stat_GetGlyph(int nCode);
    // The region cell filter: keeps out exactly the transparent cells (value 0).
    static bool stat_IsGlyphCellTransparent(const GLYPHDATA& glyph, int x, int y, UINT nValue, LPVOID pCookie);
    // Pixel glyphs at (x, y), shaded one pixel down or down-right in the device's nearest inverse colour.
    static void stat_PaintCheckMark(CDC& dc, int x, int y, COLORREF color);
    static void stat_PaintDotSquare(CDC& dc, int x, int y, COLORREF color);
    static void stat_PaintDotRound(CDC& dc, int x, int y, COLORREF color);
    // The toolkit's one two-colour gradient: colour 1 at the left (or bottom), colour 2 at the right (top).
    static void stat_PaintGradientRect(CDC& dc, const RECT& rect, COLORREF color1, COLORREF color2,
                                       bool bVertical, int nSteps);
    // Two gradients meeting at numerator/denominator of the extent, colour 1 at the left or top.
    static void stat_PaintGradientRect3Colors(CDC& dc, const RECT& rect, COLORREF color1, COLORREF color2,
                                              COLORREF color3, bool bVertical, int nNumerator,
                                              int nDenominator, int nSteps);
    // ---- Text measuring ----
    // DrawText's measure (tabs expanded when the text has one) moved to the origin; also stored in rcResult.
    static RECT stat_CalcTextRect(RECT& rcResult, CDC& dc, HFONT hFont, LPCWSTR lpszText, UINT nFormat);
    static int stat_CalcTextWidth(CDC& dc, HFONT hFont, LPCWSTR lpszText);

    // ---- Colour arithmetic ----
    // Per channel (A x weight + B x (255 - weight)) / 255.
    static COLORREF stat_BlendColors(COLORREF colorA, COLORREF colorB, int nWeightOfA);
    static COLORREF stat_AdjustColorHLS(COLORREF color, double hueChange, double lightnessChange,
                                        double saturationChange);
    // Replaces the bitmap by a 32-bit copy with every pixel outside key .. key + tolerance (per channel)
    // adjusted; true at once when nothing changes, false for no bitmap or a failed copy.
    static bool stat_AdjustBitmapHLS(CBitmap* pBitmap, COLORREF clrKey, COLORREF clrTolerance, double hueChange,
                                     double lightnessChange, double saturationChange);
    // A 32-bit copy whose pixels, except the key colour, take the tint's hue and saturation at their own
    // lightness; null on failure. The caller owns it.
    static HBITMAP stat_CloneBitmapAsDib32(HBITMAP hBitmap, COLORREF clrKey, COLORREF clrTint);

    // ---- Dotted lines, outlines and edges ----
    // One pixel at every even coordinate from the first (rounded up to even) while below the second.
    static void stat_PaintDottedLineH(CDC& dc, int x1, int x2, int y, COLORREF color);
    static void stat_PaintDottedLineV(CDC& dc, int x, int y1, int y2, COLORREF color);
    // A one-pixel outline without its corner pixels.
    static void stat_Draw3dRectNoCorners(CDC& dc, int x, int y, int cx, int cy, COLORREF clrTopLeft,
                                         COLORREF clrBottomRight);
    static void stat_Draw3dRectNoCorners(CDC& dc, const RECT& rect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // Fills the outer rectangle; unless bOuterOnly, fills the inner one and draws a one-pixel line along
    // the edge code's side of it (another code: the whole inner rectangle in the line colour).
    static void stat_PaintRectWithEdgeLine(CDC& dc, const RECT& rcOuter, const RECT& rcInner, int nEdge,
                                           bool bOuterOnly, COLORREF clrOuter, COLORREF clrInner,
                                           COLORREF clrLine);
    // The ellipse's outline pixel by pixel, colour A at the upper left shading into colour B at the lower right.
    static void stat_PaintShadedEllipseOutline(HDC hDC, POINT ptCenter, int nRadiusX, int nRadiusY,
                                               COLORREF colorA, COLORREF colorB);

    // ---- Tab-strip and header parts ----
    // The button's glyph centred in the current theme, then (not flat, hovered or pushed) its 3D frame.
    static void stat_PaintTabButtonGlyph(CDC& dc, const RECT& rect, int nButtonCode, bool bHorz, bool bEnabled,
                                         bool bHover, bool bPushed, COLORREF clrGlyph, COLORREF clrTopLeft,
                                         COLORREF clrBottomRight, bool bFlat);
    // The visual-style header background and (bItem) item; false without visual styles or on failure.
    static bool stat_PaintHeaderItemThemed(CDC& dc, const RECT& rect, CWnd* pWnd, bool bItem, bool bHover,
                                           bool bPressed);
    // One classic tab item: shape, icon, horizontal or vertical text and close button. A colour of -1
    // leaves out the shape step that would use it; the item area and the source are not read.
    static void stat_PaintTabItemImpl(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz,
                                      bool bSelected, bool bEnabled, bool bCenteredText, bool bGroupedMode,
                                      bool bInGroupActive, bool bInvertedVerticalText, bool bDrawIcon,
                                      const RECT& rcItem, int cxText, int cyText, CFont* pFont, LPCWSTR sText,
                                      bool bNoPrefix, CVzCmdIcon* pIcon, CVzCmdIcon* pCloseIcon,
                                      int nCloseState, const RECT& rcClose, COLORREF clrText, COLORREF clrBk,
                                      COLORREF clrBorderLight, COLORREF clrBorderDark,
                                      COLORREF clrBorderDarkest, bool bTabWindowItem, CObject* pHelperSrc,
                                      bool bOnGlass);
    // The context of a tab item's source.
    static void ResolveTabItemContext(TabItemContext& context, CObject* pHelperSrc, LPARAM lParam,
                                      COLORREF clrBk);
    // Orientation of a tab strip from its flags: 0 top, 1 bottom, 2 left, 3 right; grouped strips mirror it.
    static int TabOrientation(bool bHorz, bool bTopLeft, bool bGroupedMode);

    // ---- Bitmaps and icons ----
    // The source drawn with one colour left transparent (stretched when the sizes differ; a negative
    // target extent means the source's); false when the buffers cannot be made.
    static bool stat_TransparentBlt(HDC hDC, int x, int y, int cx, int cy, HDC hSrcDC, int xSrc, int ySrc,
                                    int cxSrc, int cySrc, COLORREF clrTransparent);
    // 16 x 16 icons the colour-picking buttons show; the caller owns them, null on failure.
    static HICON stat_CreateColorBoxIcon(COLORREF color);
    static HICON stat_CreateTextColorIcon(COLORREF color, HFONT hFont, WCHAR chLetter);
    static HICON stat_CreateTextColorIconA(COLORREF color, HFONT hFont);
    static HICON stat_CreateColorFrameIcon(COLORREF color);

    // ---- Monitors ----
    static void stat_QueryMonitorInfoForPoint(MONITORINFODATA& info, POINT pt);
    static void stat_QueryMonitorInfoForRect(MONITORINFODATA& info, const RECT& rect);
    // A minimised window counts where it will be restored.
    static void stat_QueryMonitorInfoForHwnd(MONITORINFODATA& info, HWND hWnd);
    static void stat_QueryMonitorInfoForWnd(MONITORINFODATA& info, const CWnd* pWnd);
    // Brings a rectangle lying outside its monitor (or work area) back to touch it and, with bKeepInside,
    // wholly inside (left and top win for a rectangle larger than the area); the size is kept.
    static RECT stat_AlignRectToMonitor(const RECT& rect, bool bWorkArea, bool bKeepInside);
    // ---- Child windows and printing ----
    // Clips every visible child out of the DC, except those the filter keeps.
    static void stat_ExcludeChildAreas(HDC hDC, HWND hWndParent, ChildFilterProc pfnFilter = nullptr,
                                       LPVOID pCookie = nullptr);
    // Keeps the children the parent's background shows through: grippers, tab controls, sliders, statics
    // and the plain button kinds.
    static bool stat_FilterTransparentChildren(HDC hDC, HWND hWndParent, HWND hWndChild, LPVOID pCookie);
    // Sends the print message to every visible child with the viewport moved onto it.
    static void stat_PrintChildWindows(HWND hWnd, UINT nMessage, HDC hDC, UINT nFlags, bool bRecursive);
    // The window printed into a new 32-bit DIB (over a copy of the source DC's rectangle when one is
    // given); null on failure. The caller owns it.
    static HBITMAP stat_PrintWindowToDib(HWND hWnd, UINT nMessage, UINT nFlags, HDC hSrcDC, const RECT& rcSrc);
    // A 32-bit DIB copy of the screen's rectangle; its bits go to ppBits (null first). Null for an empty
    // rectangle or on failure.
    static HBITMAP stat_CaptureScreenRect(const RECT& rect, void** ppBits);

    // Whether the system's visual styles draw the controls: the visual-styles theme's condition for
    // every part, and the classic theme's for the parts it takes from the system.
    static bool AreControlsStyled();
    // The window a source object stands for when it is one, else null.
    static HWND WindowOfSource(const CObject* pSource);

    // Dispatches the pending WM_NCPAINT, WM_ERASEBKGND and WM_PAINT messages asked for, of one window or
    // (null) of every window of the calling thread; answers how many were dispatched.
    static int stat_PassPaintMessages(HWND hWnd, bool bNcPaint = true, bool bEraseBkgnd = true,
                                      bool bPaint = true);
    static int stat_PassPaintMessagesAll(bool bNcPaint = true, bool bEraseBkgnd = true, bool bPaint = true);

    // Members, in the order every theme relies on.
    CArray<COLORREF, COLORREF> colorTable;
    CArray<HBRUSH, HBRUSH> brushTable;
    CMap<int, int, int, int> colorIdMap;
    CPalette palette;
    COLORREF m_clrObsidianFace = COLORREF(-1);
    // A theme's colour for the toolkit splitter's bars, borders and background; -1: none.
    COLORREF m_clrForceSplitterBk = COLORREF(-1);
    CBrush brushLightFace, brushLightFaceSys, brushLightShadow, brushLightShadowSys;
    CBrush brushLighterFace, brushLighterFaceSys, brushLighterShadow, brushLighterShadowSys;
    CBrush brushLightestFace, brushLightestFaceSys, brushDarkShadow, brushDarkShadowSys;
    CFont fontExtra1, fontExtra2, fontExtra3;
    CFont fontNormal, fontNormalVertRight, fontNormalVertLeft;
    CFont fontBold, fontBoldVertRight, fontBoldVertLeft;
    CFont fontCaption, fontCaptionVertRight, fontCaptionVertLeft;
    CFont fontCaptionBold, fontCaptionBoldVertRight, fontCaptionBoldVertLeft;
    CFont fontCaption2, fontCaption2VertRight, fontCaption2VertLeft;
    CFont fontCaption2Bold, fontCaption2BoldVertRight, fontCaption2BoldVertLeft;
    CFont fontMarlett;
    // Read by no operation yet; the XP colour map raises it to 128.
    int m_nColorMapLevel = 32;
    bool m_bPreferTahoma;
    CVzBitmap m_imageGridButton1, m_imageGridButton2;
    // Bit 0: windows paint their background from their parent; bits 1 to 3 for the window backgrounds.
    BYTE m_nBackgroundFlags = 0;
    COLORREF m_clrCachedText = COLORREF(-1);
    int m_nDockingStyle = 3;
    BYTE m_nStyleFlags = 0;

protected:
    // Ribbon steps every theme shares (ops/ribbon).
    virtual CSize MeasureRibbonButtonMinimum(CSize size, int nLayout, int nTextHeight) const;
    // 0 a tool-group or page button, 1 a medium button, 2 a large one.
    int GetRibbonDrawKind(const CVzBarButton* pButton) const;
    RibbonButtonPlaces PlaceRibbonButtonContent(const PAINTPUSHBUTTONDATA& data, int nKind) const;
    // nSmallFormat: the DrawText format of a small or medium button's one line.
    void PaintRibbonButtonContent(CDC& dc, const PAINTPUSHBUTTONDATA& data, const RibbonButtonPlaces& places,
                                  int nKind, COLORREF clrText, CVzBitmap* pArrow, UINT nSmallFormat);
    int GetRibbonTextHeight(CFont& font) const;
    // A ribbon tab as a top tab of the shared tab painter, its text measured in the font.
    void PaintRibbonTabThroughTabPainter(CDC& dc, const RECT& rcTabRow, bool bSelected, const RECT& rcTab,
                                         CFont* pFont, const CString& strText, CVzCmdIcon* pIcon,
                                         CVzBarButton* pTab, LPARAM lParam, COLORREF clrText, COLORREF clrBack,
                                         COLORREF clrLight, COLORREF clrDark, COLORREF clrDarkest, bool bOnGlass);
    static int MeasureRibbonFileMenuButtonText(CFont& font, const CString& strText);
    // A group on a pop-up page that shows that group alone, in a theme that drops captions there.
    bool IsRibbonCaptionDropped(const CVzRibbonButtonGroup* pGroup, LPARAM lParam = 0) const;
    // The base look of one in-place gallery scroll button: a flat push button with a symbol glyph.
    void PaintRibbonGalleryScrollButtonBase(CDC& dc, CVzRibbonGalleryInplaceScrollBar& bar, int nButton,
                                            LPARAM lParam);
    void PaintRibbonCollapsedGroupContent(CDC& dc, const RECT& rect, CVzRibbonButtonGroup* pGroup,
                                          const CString& strText, COLORREF clrText, CVzBitmap* pArrow,
                                          int nTextShift, int nTextBottomGrow, LPARAM lParam);
    // What every system change does: refresh, fonts and system colours, colour map, brushes.
    void RebuildAfterSystemChange();
    // Rebuilds one derived brush: a solid colour on deep screens, else the checker pattern (owned from
    // here on; null when it could not be made).
    static void RebuildBrush(CBrush& brush, COLORREF solid, HBITMAP pattern, bool bPatterned);
    void BuildPalette();
    // Steps shared by every theme's PaintIcon: the icon's place (moved by the pushed offset) and the text
    // area left; false (icon rectangle empty, text the whole area) for a missing or empty icon.
    bool LayoutIcon(bool bHorz, CVzCmdIcon* pIcon, const RECT& rcArea, bool bPushed, int nAlign,
                    const RECT* prcIconMargins, RECT& rcIcon, RECT& rcText) const;
    // The geometry of a push button shared by the versions: the body, the drop-down part (empty without
    // one) sharing nOverlap pixels with it, the arrow glyph, mirroring and the pushed look. Normalises the
    // record's state flags first (no focus, hover or indeterminate state when disabled).
    struct PushButtonLayout
    {
        bool bRightToLeft = false, bPushedLook = false;
        RECT rcBody = {}, rcDropDown = {};
        const GLYPHDATA* pArrow = nullptr;
    };
    PushButtonLayout LayoutPushButton(PAINTPUSHBUTTONDATA& data, int nOverlap) const;
    // The drop-down arrow in the part (moved by the pushed offset in the pushed look); a mirrored part
    // grows by one pixel when its width has the parity given.
    void PaintPushButtonArrow(CDC& dc, const PushButtonLayout& layout, COLORREF color, bool bGrowEvenWidth,
                              POINT ptShift = {});
    // Icon, text and focus rectangle inside the body less the content margins; the focus rectangle as
    // the system draws it, or as four black dotted lines.
    void PaintPushButtonContent(CDC& dc, const RECT& rcBody, PAINTPUSHBUTTONDATA& data, bool bDottedFocus = false);
    // The text colour of a push button's state, -1 where the record gives none.
    static COLORREF PushButtonForcedTextColor(const PAINTPUSHBUTTONDATA& data);
    // Draws the text horizontally or turned, embossed or once, in the colour.
    void DrawPushButtonText(CDC& dc, const RECT& rcText, PAINTPUSHBUTTONDATA& data, COLORREF color,
                            bool bEmboss, bool bApplyPushedOffset);
    // The whole check box or radio button: box size, label, then the box.
    void PaintBoxedButton(CDC& dc, PAINTCHECKRADIOBUTTONDATA& data, bool bRadio);
    // The rings of a control frame from the inside out: the inner ring one pixel inside the frame, then
    // the middle ring (over the inner one when bTight, else at the frame) and the outer ring beyond it.
    void PaintControlFrameRings(CDC& dc, const RECT& rcFrame, bool bTight, COLORREF clrInner,
                                COLORREF clrMiddleTopLeft, COLORREF clrMiddleBottomRight,
                                COLORREF clrOuterTopLeft, COLORREF clrOuterBottomRight);
    // A control frame's inner colour (the control's own background, else the window colour) and outer
    // colour (the dialog round it, else the face).
    COLORREF ControlFrameInnerColor(const CObject* pSource) const;
    COLORREF ControlFrameOuterColor(const CObject* pSource) const;
    // The drop-down button's place in a combo box's rectangle: its end, or its start when mirrored.
    RECT ComboButtonRect(const RECT& rect, bool bRightToLeft, CObject* pSource, LPARAM lParam) const;
    // The face colour darkened a tenth, matched to the device.
    COLORREF DarkenedFace(CDC& dc, int nColorIndex) const;
    // A bar caption's title in the colour and font given (upward in a vertical strip); nothing without text
    // or room.
    static void PaintBarCaptionTitle(CDC& dc, const PAINTBARCAPTIONDATA& data, CFont& font, COLORREF color);
    // The common start of every disabled-icon look: the icon's disabled image emptied and set to a 32-bit
    // copy of its normal image; null (with *pResult the answer) when nothing more is to be done.
    static CVzBitmap* PrepareDisabledIconImage(CVzCmdIcon* pIcon, bool* pResult);
    // The classic caption button with the colours given (glyph colour by state).
    void PaintDockingCaptionButtonClassic(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data);
    // A tool-bar field's text in the field's text rectangle (right-aligned for a right-to-left interface).
    void PaintToolBarTextFieldText(CDC& dc, const PAINTTOOLBARTEXTFIELDDATA& data);
    // A menu item's in-place field text in the text box (nothing for an empty text).
    void PaintMenuItemInplaceEditText(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rcText);
    // The drop-down field's frame and button over FRAME, which then shrinks to the field's text box.
    void PaintMenuItemInplaceDropDown(CDC& dc, const PAINTMENUITEMDATA& data, RECT& frame, int nDropDown,
                                      COLORREF clrWindow, COLORREF clrArrow);
    // The glyph of a system command (null for other commands) and its area, moved when pushed.
    const GLYPHDATA* SysCmdGlyphArea(UINT nSysCmdId, const RECT& rect, bool bPushed, RECT& rcArea) const;
    void LoadGridButtonImage(CVzBitmap& image, UINT nResourceId);
    // A spin button's arrow as a filled triangle, where the symbol font is missing.
    void PaintSpinButtonTriangle(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz, bool bEnabled, bool bPressed,
                                 bool bHotTracked);
    // An undo or redo list's caption text centred in the area in the icon-title font.
    void PaintUndoRedoCaptionText(CDC& dc, const RECT& rcArea, LPCWSTR lpszText);
    // A grid cell button's glyph centred in the area: in the text colour, or embossed when disabled.
    void PaintGridCellButtonGlyph(CDC& dc, const RECT& rcArea, int nButtonType, bool bEnabled, COLORREF clrLight,
                                  COLORREF clrShadow, COLORREF clrText, DWORD dwPaintFlags);
    // An image button's built-in image centred in the button.
    void PaintGridCellButtonImage(CDC& dc, const RECT& rect, int nButtonType);
    // The filled 9 x 5 triangle of a sort direction (turned: left or right).
    static const GLYPHDATA& SortTriangleGlyph(bool bTurned, bool bAscending);
    // The measured parts of a screen tip, shared by measuring and painting.
    struct ScreenTipLayout;
    void LayoutScreenTip(ScreenTipLayout& layout, CDC& dc, const CVzCustomizeCmdScreenTip& data, CObject* pWnd,
                         LPARAM lParam);
};

// The current theme of the global holder, created on first use; null when none can be made.
CVzPaintManager* GetPaintManager();
