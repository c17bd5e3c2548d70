// The flat look with blended colours; the theme a window gets when none was installed.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

class CVzPaintManagerXP : public CVzPaintManager
{
    DECLARE_SERIAL(CVzPaintManagerXP)
public:
    CVzPaintManagerXP();

    UINT GetThemeNameStringId() const override;
    // Tabs: the XP colours of an item, the strip behind the items and the MDI tab border.
    void PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz, bool bSelected,
                      bool bCenteredText, bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText,
                      const RECT& rcItem, int cxText, int cyText, CFont* pFont, LPCWSTR sText, CVzCmdIcon* pIcon,
                      CObject* pHelperSrc, LPARAM lParam, COLORREF clrText, COLORREF clrBk,
                      COLORREF clrBorderLight, COLORREF clrBorderDark, COLORREF clrBorderDarkest,
                      bool bOnGlass) override;
    void PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                            const RECT& rcTabNearBorderArea, int nOrientation, bool bGroupedMode,
                            CObject* pHelperSrc, LPARAM lParam = 0) override;
    void PaintTabNcBorder(CDC& dc, const RECT& rcWindow, CObject* pHelperSrc, LPARAM lParam = 0) override;
    int GetSeparatorItemHeight() const override;
    bool IsThemedColorScheme() const override;
    COLORREF GetMenuBackgroundColor(CObject* pSource = nullptr, LPARAM lParam = 0) const override;
    void InitColorMap() override;
    CSize GetPushedContentOffset() const override;
    void PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data) override;
    void PaintSeparator(CDC& dc, const RECT& rect, bool bVerticalLine, bool bTransparent, CObject* pSource,
                        LPARAM lParam = 0) override;
    void PaintControlBarBorders(CDC& dc, PAINTCONTROLBARBORDERSDATA& data) override;
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override;
    bool PaintSpinButton(CDC& dc, const RECT& rect, bool bUpOrLeft, bool bHorz, bool bEnabled, bool bFlat,
                         bool bFlatBorder, bool bPressed, bool bHover, bool bHotTrack, CObject* pSource,
                         LPARAM lParam = 0) override;
    void PaintToolBarTextField(CDC& dc, PAINTTOOLBARTEXTFIELDDATA& data) override;
    void PaintPushButtonText(CDC& dc, const RECT& rcText, PAINTPUSHBUTTONDATA& data) override;
    void PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data) override;
    void PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data) override;
    void PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data) override;
    void PaintComboFrame(CDC& dc, PAINTCOMBOFRAMEDATA& data) override;
    bool CreateDisabledIconImage(CVzCmdIcon* pIcon) override;
    void PaintPaneBorder(CDC& dc, const RECT& rect, CObject* pHelperSrc = nullptr, LPARAM lParam = 0) override;
    void PaintIcon(CDC& dc, bool bHorz, CVzCmdIcon* pIcon, const RECT& rcArea, bool bPushed, bool bEnabled,
                   bool bHover, int nAlign, bool bRTL, RECT* prcIcon, RECT* prcText,
                   const RECT* prcIconMargins = nullptr, COLORREF clrCustomAccent = COLORREF(-1)) override;
    void PaintSysCmdGlyph(CDC& dc, UINT nSysCmdId, const RECT& rect, bool bHover, bool bPushed, bool bEnabled,
                          COLORREF clrForceGlyph = COLORREF(-1)) override;
    void PaintUndoRedoCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, CObject* pSource,
                              LPARAM lParam = 0) override;

    void PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data) override;
    void PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data) override;
    void PaintMenuItemInplaceEdit(CDC& dc, PAINTMENUITEMDATA& data) override;
    void PaintMenuSeparator(CDC& dc, const RECT& rect, int nIconAreaWidth, bool bAlternativeBackground,
                            bool bNoIconColumn, CObject* pSource, LPARAM lParam = 0) override;
    RECT GetMenuBorderMetrics(RECT& rcBorders, CObject* pMenu, LPARAM lParam = 0) const override;
    void PaintMenuBorder(CDC& dc, const RECT& rect, CObject* pMenu, LPARAM lParam = 0) override;
    bool IsMenuCombinedWithButton(CObject* pOpener) override;
    void PaintMenuExpandButton(CDC& dc, const RECT& rect, bool bPushed, bool bHover, CObject* pSource,
                               LPARAM lParam = 0) override;
    void PaintMenuScrollButton(CDC& dc, bool bHover, bool bPushed, bool bTop, const RECT& rect, CObject* pSource,
                               LPARAM lParam = 0) override;
    void PaintMenuTearOffBar(CDC& dc, const RECT& rcBar, bool bHover, bool bPushed, CObject* pSource,
                             LPARAM lParam = 0) override;
    void PaintMenuCombinedArea(CDC& dc, const RECT& rcButton, const RECT& rcMenu, int nSide, CObject* pMenu,
                               LPARAM lParam = 0) override;
    bool QueryContentExpandButtonStyle() const override;
    // Menu-item hooks: each answers true when it painted its part (the XP theme paints none).
    virtual void PaintMenuIconColumnEdge(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rcIconColumn,
                                         const RECT& rcRest);
    virtual bool PaintMenuItemSkinnedBackground(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rcItem);
    virtual bool PaintMenuItemSelection(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rcItem);
    virtual bool PaintMenuItemCheckArea(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rect, bool bMarkArea);

    // Colour ids of the menu's icon column gradient (first, middle, last) for ordinary items and for
    // items on the alternative background; -1 paints the column solid.
    int m_arrIdMenuIconColumn[3] = {kNoColorId, kNoColorId, kNoColorId};
    int m_arrIdMenuIconColumnAlternative[3] = {kNoColorId, kNoColorId, kNoColorId};
    void PaintHeaderBackground(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0) override;
    void PaintHeaderItem(CDC& dc, const RECT& rcItem, const RECT& rcContent, const RECT& rcIcon,
                         const RECT& rcText, const RECT& rcSortArrow, const RECT& rcButton,
                         const RECT& rcButtonIcon, bool bSortArrow, bool bAscending, int nItem, int nCount,
                         CVzCmdIcon* pIcon, CVzCmdIcon* pButtonIcon, bool bHot, bool bPressed,
                         bool bButtonStates, LPCWSTR lpszText, CObject* pSource, LPARAM lParam) override;
    void AdjustToolBarRect(CObject* pBar, RECT& rect) const override;
    void PaintContentExpandButton(CDC& dc, const RECT& rcButton, bool bHorz, bool bBarIsCompletelyVisible,
                                  bool bEnabled, bool bPushed, bool bHover, CObject* pHelperSrc, LPARAM lParam,
                                  bool bTransparentBackground) override;

    // Shortcut bars, navigation panes and task panes: flat colours and one-pixel frames.
    bool PaintShortcutBarBackground(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam = 0) override;
    void PaintShortcutBarItem(CDC& dc, PAINTSHORTCUTBARITEMDATA& data) override;
    void PaintNavigationPaneBorder(CDC& dc, const RECT& rect) override;
    void PaintNavigationPaneItem(CDC& dc, const RECT& rect, LPCWSTR lpszText, CVzCmdIcon* pIcon, bool bLarge,
                                 bool bHover, bool bPressed, bool bSelected) override;
    void PaintTaskGroupBorder(CDC& dc, const RECT& rect, CObject* pSource) override;
    bool PaintTaskGroupCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHover, bool bPressed,
                               bool bSpecial, bool bHasExpandButton, bool bExpanded, CObject* pSource) override;
    RECT GetTaskGroupCaptionTextMargins(RECT& rcMargins) const override;
    int GetTaskGroupCaptionHeight() const override;
    // Ribbon frame (ops/ribbon/VzPaintManagerRibbonFrame.cpp).
    RECT GetRibbonPopupPageMargins(RECT& rcMargins, const CVzRibbonPage* pPage,
                                   LPARAM lParam = 0) const override;

    // XP style flags.
    static constexpr BYTE kXpShadowHotIcons = 0x01, kXpGripperFlag = 0x02, kXpExpandButtonFlag = 0x04;
    // "No colour id": the part is painted without a gradient.
    static constexpr int kNoColorId = -1;

    BYTE m_nXpStyleFlags = kXpShadowHotIcons | kXpGripperFlag;
    // Glyphs of the toolbar expand button: arrow, chevron, and both for vertical bars.
    const GLYPHDATA* m_pGlyphExpandArrow;
    const GLYPHDATA* m_pGlyphExpandChevron;
    const GLYPHDATA* m_pGlyphExpandArrowVertical;
    const GLYPHDATA* m_pGlyphExpandChevronVertical;
    // Start and end colour ids of the three menu gradients: the icon column's ends (the column takes its
    // three ids above), the check gradient of check-box frames and mark areas, and that of selected items.
    int m_nIdMenuGradient1Start = kNoColorId, m_nIdMenuGradient1End = kNoColorId;
    int m_nIdMenuGradient2Start = kNoColorId, m_nIdMenuGradient2End = kNoColorId;
    int m_nIdMenuGradient3Start = kNoColorId, m_nIdMenuGradient3End = kNoColorId;
    // Push-button gradients: hovered, pushed, hovered and pushed.
    int m_nIdPushButtonHoverStart = kNoColorId, m_nIdPushButtonHoverEnd = kNoColorId;
    int m_nIdPushButtonPushedStart = kNoColorId, m_nIdPushButtonPushedEnd = kNoColorId;
    int m_nIdPushButtonHoverPushedStart = kNoColorId, m_nIdPushButtonHoverPushedEnd = kNoColorId;
    COLORREF m_clrArrowEnabled = COLORREF(-1), m_clrArrowDisabled = COLORREF(-1);

protected:
    // The fill, background, drop-down background and frame colours and gradient of one push button.
    struct PushButtonColors
    {
        COLORREF fill, background, dropDownBackground, frame;
        int gradientStartId = kNoColorId, gradientEndId = kNoColorId;
    };
    PushButtonColors ChoosePushButtonColors(const PAINTPUSHBUTTONDATA& data) const;
    // Studio 2008 draws the buttons of a menu bar as rounded highlights and keeps its body gradients
    // to screens of more than 8 bits per pixel; the XP look paints any gradient its theme gives.
    enum class PushButtonLook { Xp, Studio2008 };
    void PaintPushButtonXp(CDC& dc, PAINTPUSHBUTTONDATA& data, PushButtonLook look);
    void ResetPushButtonGradientIds();
    // The one-colour frame of a spin button in the XP and Office looks.
    void PaintSpinButtonFrameXp(CDC& dc, const RECT& rect, bool bFlat, bool bFlatBorder, bool bPressed, bool bHover);
    void SetPushButtonGradientIds(int nFirstId);
    // XP's bar frame with the colour of the floating rings given.
    void PaintXpBarFrame(CDC& dc, const PAINTGRIPPERDATA& data, COLORREF shadow);

private:
    void MapHighContrastColors();
    void MapBlendedColors();
};
