// The look of the system's own visual styles: parts are drawn through the visual-styles binding of the
// holder, and the classic look is kept where visual styles are off.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

// Derives straight from CVzPaintManager, not from CVzPaintManagerXP as the Office 2003 family
// does, so a change made in CVzPaintManagerXP does not reach this theme. Anything not overridden
// here keeps the CVzPaintManager behaviour. The constructor only sets flag bits; several general
// queries ask g_PaintManagerHolder on each call instead of caching, so their answers follow the
// current theming and composition state.
class CVzPaintManagerNativeXP : public CVzPaintManager
{
    // Pairs with the IMPLEMENT_SERIAL line in the .cpp, which sets schema 1 together with
    // VERSIONABLE_SCHEMA. With that flag MFC does not reject an archive merely because its stored
    // schema number differs; Serialize code has to look at the number itself. MFC creates the
    // object through the default constructor, so one without arguments must remain.
    DECLARE_SERIAL(CVzPaintManagerNativeXP)
public:
    // Runs after the base constructor and only ORs bits in, so whatever the base has set survives.
    // The mask 0x0E is 2 + 4 + 8: a background flag value of 0x01 would become 0x0F. Unlike the
    // Office 2003 theme, this one also sets kShortcutBarParentBackground.
    CVzPaintManagerNativeXP();

    // Returns the string resource id 29756, not the text, so the caller loads the name. The ids
    // 29752 to 29754 belong to the Office 2003 and Studio 2005 themes; a new theme needs an id of
    // its own.
    UINT GetThemeNameStringId() const override;
    // Tabs: the system's tab item turned to every strip.
    void PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz, bool bSelected,
                      bool bCenteredText, bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText,
                      const RECT& rcItem, int cxText, int cyText, CFont* pFont, LPCWSTR sText, CVzCmdIcon* pIcon,
                      CObject* pHelperSrc, LPARAM lParam, COLORREF clrText, COLORREF clrBk,
                      COLORREF clrBorderLight, COLORREF clrBorderDark, COLORREF clrBorderDarkest,
                      bool bOnGlass) override;
    // C++ takes a default argument from the static type of the pointer used for the call, not from
    // the object. Keep each default in this class equal to the one in the base declaration, or the
    // same call would pass different values through a base pointer and a derived one.
    bool IsTabItemHoverTracked(CObject* pTabWnd, LPARAM lParam = 0) override;
    // There is no return value, so size is the only way the result gets back to the caller.
    void AdjustTabItemSize(CObject* pTabWnd, LPARAM nItem, CDC& dc, SIZE& size) override;
    void PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                            const RECT& rcTabNearBorderArea, int nOrientation, bool bGroupedMode,
                            CObject* pHelperSrc, LPARAM lParam = 0) override;
    void PaintTabNcBorder(CDC& dc, const RECT& rcWindow, CObject* pHelperSrc, LPARAM lParam = 0) override;
    // All three results come back through the int references and nothing reports a failure, so a
    // caller cannot tell from this call whether a value was left unset.
    void QueryTabItemLayoutMetrics(CObject* pTabWnd, int& nFirstItemOffset, int& nStripExtra,
                                   int& nEdgeMargin) override;
    bool QueryTabStripPageGap(int& nGap, int nOrientation, CObject* pTabWnd) override;
    bool IsThemedColorScheme() const override;
    // The defaults make a call without arguments legal, so an implementation must cope with a null
    // pSource.
    COLORREF GetMenuBackgroundColor(CObject* pSource = nullptr, LPARAM lParam = 0) const override;
    // Neither this class's constructor nor the Office 2003 one calls it. A call made from a base
    // constructor would not reach this override either, because virtual dispatch stops at the
    // class under construction, so the map has to be filled after the object is complete.
    void InitColorMap() override;
    // Returns (0, 0) while the holder reports themed controls, and otherwise the base class's
    // offset. The test is made on every call, so switching visual styles off changes the answer
    // without recreating the theme.
    CSize GetPushedContentOffset() const override;
    void PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data) override;
    void PaintSeparator(CDC& dc, const RECT& rect, bool bVerticalLine, bool bTransparent, CObject* pSource,
                        LPARAM lParam = 0) override;
    void PaintControlBarBorders(CDC& dc, PAINTCONTROLBARBORDERSDATA& data) override;
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override;
    void PaintPushButtonText(CDC& dc, const RECT& rcText, PAINTPUSHBUTTONDATA& data) override;
    // rcText and rcFocus are non-const references while rcIcon is const, so placing the icon may
    // also change the caller's text and focus rectangles. Code that still needs the earlier values
    // must copy them first.
    void PaintPushButtonIcon(CDC& dc, const RECT& rcIcon, RECT& rcText, RECT& rcFocus,
                             PAINTPUSHBUTTONDATA& data) override;
    void PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data) override;
    void PaintComboFrame(CDC& dc, PAINTCOMBOFRAMEDATA& data) override;
    void PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data) override;
    void PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data) override;
    int GetDropDownButtonExtent(CObject* pSource = nullptr, LPARAM lParam = 0) const override;
    int GetDropDownArrowExtent(CObject* pSource = nullptr, LPARAM lParam = 0) const override;
    // The margins have two ways out, the return value and rcMargins. Passing a rectangle that is
    // still in use elsewhere is therefore risky even when only the return value is read.
    RECT GetControlContentMargins(RECT& rcMargins, CObject* pSource = nullptr, LPARAM lParam = 0) const override;
    void PaintResizingGripper(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0) override;
    bool PaintStatusBarBackground(CDC& dc, const RECT& rect, CObject* pStatusBar, LPARAM lParam = 0) override;
    bool PaintStatusBarPane(CDC& dc, int nPane, const RECT& rcPane, CObject* pStatusBar,
                            LPARAM lParam = 0) override;
    bool PaintStatusBarSeparator(CDC& dc, int nPane, const RECT& rcPane, int nRightEdge, CObject* pStatusBar,
                                 LPARAM lParam = 0) override;
    bool PaintProgressBar(CDC& dc, ProgressBarPaintData& data) override;
    // A task group's caption with rounded corners and the expand button from the Luna shell style's
    // bitmaps, else from the built-in images tinted to the caption's colour.
    bool PaintTaskGroupCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHover, bool bPressed,
                               bool bSpecial, bool bHasExpandButton, bool bExpanded, CObject* pSource) override;
    RECT GetSpinButtonNcMargins(RECT& rcMargins, bool bAlignRight, bool bAlignLeft,
                                bool bBuddyHasScrollBars) const override;
    bool PaintSpinButton(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz, bool bEnabled, bool bFlat,
                         bool bFlatBorder, bool bPressed, bool bHover, bool bHotTrack, CObject* pSource,
                         LPARAM lParam = 0) override;
    bool PaintSliderChannel(CDC& dc, const RECT& rect, bool bHorz, bool bEnabled, CObject* pSource,
                            LPARAM lParam = 0) override;
    bool PaintSliderThumb(CDC& dc, const RECT& rect, bool bHorz, bool bTicksTopLeft, bool bTicksBottomRight,
                          bool bEnabled, bool bPressed, bool bFocused, bool bHover, CObject* pSource,
                          LPARAM lParam = 0) override;
    void PaintHeaderBackground(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0) override;
    void PaintHeaderItem(CDC& dc, const RECT& rcItem, const RECT& rcContent, const RECT& rcIcon,
                         const RECT& rcText, const RECT& rcSortArrow, const RECT& rcButton,
                         const RECT& rcButtonIcon, bool bSortArrow, bool bAscending, int nItem, int nCount,
                         CVzCmdIcon* pIcon, CVzCmdIcon* pButtonIcon, bool bHot, bool bPressed,
                         bool bButtonStates, LPCWSTR lpszText, CObject* pSource, LPARAM lParam) override;
    // Answers true for every object: the result of IsTransparentBackgroundFor is dropped. A
    // derived theme that needs a false answer must override this method, since overriding the
    // inner query alone changes nothing here.
    bool QueryBackgroundTransparency(CObject* pSource, LPARAM lParam) const override;
    bool GetMiniFrameNcMetrics(int& nBorderWidth, int& nBorderHeight, int& nCaptionHeight, CWnd* pMiniFrame,
                               CObject* pBar, LPARAM lParam = 0) override;
    void PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data) override;
    void PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data) override;
    // A menu item's in-place field: a styled edit or combo frame round it.
    void PaintMenuItemInplaceEdit(CDC& dc, PAINTMENUITEMDATA& data) override;
    void PaintMenuSeparator(CDC& dc, const RECT& rect, int nIconAreaWidth, bool bAlternativeBackground,
                            bool bNoIconColumn, CObject* pSource, LPARAM lParam = 0) override;
    RECT GetMenuBorderMetrics(RECT& rcBorders, CObject* pMenu, LPARAM lParam = 0) const override;
    void PaintMenuBorder(CDC& dc, const RECT& rect, CObject* pMenu, LPARAM lParam = 0) override;
    void PaintMenuExpandButton(CDC& dc, const RECT& rect, bool bPushed, bool bHover, CObject* pSource,
                               LPARAM lParam = 0) override;
    void PaintMenuTearOffBar(CDC& dc, const RECT& rcBar, bool bHover, bool bPushed, CObject* pSource,
                             LPARAM lParam = 0) override;
    // Menu parts through the visual style's "MENU" class; each answers false when the style cannot draw
    // the part and the caller paints it the ordinary way.
    virtual bool PaintMenuItemThemed(HWND hWnd, CDC& dc, PAINTMENUITEMDATA& data);
    // This and the other three themed menu methods carry no override keyword. A derived class
    // should write it on its own versions, or a changed parameter list would silently declare a
    // new function that is never reached through this one.
    virtual bool PaintMenuSysCmdGlyphThemed(HWND hWnd, CDC& dc, UINT nCmdId, const RECT& rect, bool bSelected,
                                            bool bIgnored, bool bEnabled, COLORREF color);
    virtual bool PaintMenuItemIconThemed(HWND hWnd, CDC& dc, PAINTMENUITEMDATA& data);
    // Takes the arguments of PaintMenuSeparator in the same order with a window handle in front,
    // so they can be handed on unchanged. Keep the two lists in step. Here lParam has no default
    // and must be passed.
    virtual bool PaintMenuSeparatorThemed(HWND hWnd, CDC& dc, const RECT& rect, int nIconAreaWidth,
                                          bool bAlternativeBackground, bool bNoIconColumn, CObject* pSource,
                                          LPARAM lParam);
    void PaintContentExpandButton(CDC& dc, const RECT& rcButton, bool bHorz, bool bBarIsCompletelyVisible,
                                  bool bEnabled, bool bPushed, bool bHover, CObject* pHelperSrc, LPARAM lParam,
                                  bool bTransparentBackground) override;
    bool GetChevronButtonSize(SIZE& size, const SIZE& sizeComputed, CDC& dc, bool bHorz, CObject* pButton,
                              LPARAM lParam = 0) override;
    bool CalcBarNcButtonRect(RECT& rcButton, const RECT& rcCaption, CObject* pBar, const RECT* prcNeighbour,
                             CObject* pButton, LPARAM lParam = 0) override;
    bool PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam = 0) override;
    bool PaintControlBarClientArea(CDC& dc, const RECT& rect, CObject* pBar, LPARAM lParam = 0) override;
    bool PaintDockBarClientArea(CDC& dc, const RECT& rect, CObject* pDockBar, LPARAM lParam = 0) override;
    // Chooses between two standard sets: a CVzButton or CVzSpinWnd, or a class derived from
    // either, gets kSevenSteps while the Windows 2000 flag is set and composition is on. The same
    // button with composition off gets kNoAnimation, as does a null pObject, which is tested
    // before IsKindOf is called on it. nKind, pClient and lParam play no part in the choice.
    CVzAnimationParameters* GetAnimationParameters(int nKind, CObject* pObject, CVzAnimationClient* pClient,
                                                     LPARAM lParam) override;
    bool PaintGridSortArrow(CDC& dc, const RECT& rect, bool bTurned, bool bAscending, const COLORREF* pColors,
                            CObject* pSource, LPARAM lParam = 0) override;
    RECT GetDurationMargins(RECT& rcMargins, CObject* pSource, LPARAM lParam = 0) const override;
    RECT GetDurationButtonMargins(RECT& rcMargins, CObject* pSource, LPARAM lParam = 0) const override;
    int GetDurationSpinButtonWidth(CObject* pSource, LPARAM lParam = 0) const override;
    int GetDurationDropDownButtonWidth(CObject* pSource, LPARAM lParam = 0) const override;
    bool PaintDurationSpinButton(CDC& dc, const RECT& rect, bool bUp, bool bEnabled, bool bPressed, bool bHot,
                                 CObject* pSource, LPARAM lParam = 0) override;
    bool PaintDurationDropDownButton(CDC& dc, const RECT& rect, bool bEnabled, bool bPressed, bool bHot,
                                     CObject* pSource, LPARAM lParam = 0) override;
    bool PaintReportHeaderCell(CDC& dc, const RECT& rect, CObject* pSource, DWORD dwStateFlags) override;
    bool PaintReportSortArrow(CDC& dc, const RECT& rect, bool bAscending, CObject* pColumn,
                              LPARAM lParam = 0) override;
    // Not const, unlike GetMenuBackgroundColor, so it cannot be called through a const theme
    // pointer or from a const method of this class.
    COLORREF GetReportColumnTextColor(CObject* pColumn, DWORD dwStateFlags) override;
    // Ribbon page body (ops/ribbon/VzPaintManagerNativeXPRibbonPage.cpp).
    int GetRibbonPageBodyHeight(const CVzRibbonButtonGroup* pGroup, LPARAM lParam = 0) const override;
    RECT GetRibbonPageMargins(RECT& rcMargins, const CVzRibbonPage* pPage, LPARAM lParam = 0) const override;
    void PaintRibbonPageBackground(CDC& dc, const RECT& rect, CVzRibbonPage* pPage,
                                   LPARAM lParam = 0) override;
    // Ribbon frame (ops/ribbon/VzPaintManagerRibbonFrame.cpp).
    int PaintRibbonTabItem(CDC& dc, const RECT& rcTabRow, bool bSelected, const RECT& rcTab, CFont* pFont,
                           const CString& strText, CVzCmdIcon* pIcon, CVzBarButton* pTab, LPARAM lParam = 0,
                           COLORREF clrText = COLORREF(-1), COLORREF clrBack = COLORREF(-1),
                           COLORREF clrLight = COLORREF(-1), COLORREF clrDark = COLORREF(-1),
                           COLORREF clrDarkest = COLORREF(-1)) override;
    void PaintRibbonQuickAccessBelowBackground(CDC& dc, const RECT& rect, CVzRibbonPage* pPage,
                                               LPARAM lParam = 0) override;
};
