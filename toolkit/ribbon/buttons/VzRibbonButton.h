// Ribbon buttons. CVzRibbonButton is the bar button of a ribbon page: its ribbon node maps the page's
// layout level to a visual size (0 small icon, 1 small icon with text, 2 large icon with text below),
// and it measures and paints through the current theme. The tab of a tab page, the dialog launcher of
// a group caption and the quick access toolbar's expand button are plain bar buttons that the page and
// the theme place.
#pragma once

#include "toolkit/bars/commandbars/VzBarButton.h"

class CVzRibbonNode;
class CVzRibbonPage;

class CVzRibbonButton : public CVzBarButton
{
    DECLARE_DYNCREATE(CVzRibbonButton)
public:
    explicit CVzRibbonButton(CVzToolControlBar* pBar = nullptr, UINT nCmdId = 0, DWORD dwStyle = 0);

    // The page the button sits on, null on another bar.
    CVzRibbonPage* GetPage() const;
    // The page shows and hides the children by their levels, not with their parent.
    void SetVisible(bool bOn) override;

    // ---- Measuring and placing ----
    // The page answers for its buttons' margins and separators.
    CRect GetMargins() const override;
    int GetSeparatorExtent(bool bHorz = true) const override;
    // The theme's measure at the visual size (-1: the current one).
    CSize MeasureWithPaintManager(CDC& dc, int nVisualSize = -1) override;
    // The text's extent in the page's font plus the theme's text margin; 0 x 0 without text.
    virtual CSize MeasureText(CDC& dc) const;

    // ---- Painting ----
    // Paints the button (its parents first, its children after it, as asked).
    void PaintButton(CDC& dc, bool bParents, bool bChildren) override;
    void Paint(CDC& dc) override { PaintButton(dc, false, true); }

    // ---- Bar button overrides ----
    bool IsRibbonStyle() const override { return true; }
    // Empty at visual size 0.
    CString GetText() const override;
    CVzCmdIcon* GetIcon() const override;
    CSize CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz) override;
    CRect GetDropDownRect() const override;
    // A separated drop-down's command part: above the arrow part of a large button, left of it otherwise.
    CRect GetCommandPartRect() const override;
    bool IsDropDownArrowShown() const override;
    bool IsAbleToTrackMenu() const override;

protected:
    // Whether the button is to be painted into the DC now.
    bool IsPaintableNow(CDC& dc) const;
};

// The tab of a tab page in the tab row.
class CVzRibbonButtonTabPage : public CVzRibbonButton
{
    DECLARE_DYNCREATE(CVzRibbonButtonTabPage)
public:
    // The animation types of a tab switch: the old tab's and the new tab's look before the switch,
    // and their fades after it.
    static constexpr int kAnimSwitchFromBefore = 3, kAnimSwitchToBefore = 2, kAnimSwitchFromAfter = 5,
                         kAnimSwitchToAfter = 4;

    explicit CVzRibbonButtonTabPage(CVzToolControlBar* pBar = nullptr, UINT nCmdId = 0, DWORD dwStyle = 0);
    // A tab switch: the look before it (empty when none could be captured), and the fade from that look
    // to the present one. The layout between the two drops the button's own images.
    CVzBitmap CaptureSwitchLook(int nType);
    void FadeFromSwitchLook(const CVzBitmap& before, int nType);
    bool IsSeparator() const override { return false; }
    bool IsDropDownArrowShown() const override { return false; }
    bool IsAbleToTrackMenu() const override { return false; }
    int GetVisualSize() const override { return 1; }
    bool IsRibbonStyle() const override { return false; }
    CString GetText() const override;
    // The command's own icon, as on any bar: the node's ribbon icons are for the groups.
    CVzCmdIcon* GetIcon() const override { return CVzBarButton::GetIcon(); }
    // A plain bar button's measure in the page's font, with room on both sides.
    CSize CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz) override;
    // The page knows while a tab's command is delivered.
    void DeliverCommand() override;
    // The 2010 look switches tabs without a fade.
    CVzAnimationParameters* GetAnimationParameters(int nType) const override;
    void PaintButton(CDC& dc, bool bParents, bool bChildren) override;
    // The point of a press by keyboard, which has none.
    static constexpr POINT kKeyboardPoint = {-1, -1};

    // A press chooses the tab; a release by keyboard on a minimised ribbon drops its page down.
    void OnClick(CPoint point, bool bDown) override;
    // A double click minimises an expanded ribbon; in tab pop-up mode it toggles the ribbon.
    bool OnDblClick(CPoint point) override;
    // On a minimised ribbon in tab pop-up mode the key tip drops the page down and hands the key tips
    // to it; otherwise the tab is chosen.
    bool OnKeyTipInvoke() override;
    void OnUpdateCmdUI(CWnd* pTarget, BOOL bDisableIfNoHandler, int nIndex) override;
    virtual int GetTabSeparatorAlpha() const;
    // Its node is the collection's selected tab page.
    virtual bool IsSelectedTab() const;
};

// The small button at the right of a group caption.
class CVzRibbonButtonDialogLauncher : public CVzRibbonButton
{
    DECLARE_DYNCREATE(CVzRibbonButtonDialogLauncher)
public:
    explicit CVzRibbonButtonDialogLauncher(CVzToolControlBar* pBar = nullptr, UINT nCmdId = 0,
                                           DWORD dwStyle = 0);
    bool IsSeparator() const override { return false; }
    bool IsRibbonStyle() const override { return false; }
    bool IsLauncherKind() const override { return true; }
    CString GetText() const override { return CString(); }
    CVzCmdIcon* GetIcon() const override { return nullptr; }
    bool IsDropDownArrowShown() const override { return false; }
    bool IsAbleToTrackMenu() const override { return false; }
    // Shown only on a ribbon page whose theme shows launchers, and in a group only while the group
    // shows its caption.
    bool IsVisible() const override;
    CSize MeasureWithPaintManager(CDC& dc, int nVisualSize = -1) override;
    CSize CalculateLayout(CDC& dc, CSize, bool) override { return MeasureWithPaintManager(dc); }
    void PaintButton(CDC& dc, bool bParents, bool bChildren) override;
};

// The last button of the quick access toolbar; the ribbon bar measures and paints it.
class CVzRibbonButtonQuickAccessContentExpand : public CVzRibbonButton
{
    DECLARE_DYNCREATE(CVzRibbonButtonQuickAccessContentExpand)
public:
    explicit CVzRibbonButtonQuickAccessContentExpand(CVzToolControlBar* pBar = nullptr, UINT nCmdId = 0,
                                                     DWORD dwStyle = 0);
    bool IsSeparator() const override { return false; }
    bool IsDisabled() const override { return false; }
    bool IsRibbonStyle() const override { return false; }
    bool IsDropDownArrowShown() const override { return true; }
    bool IsAbleToTrackMenu() const override { return true; }
    CString GetText() const override { return CString(); }
    CVzCmdIcon* GetIcon() const override { return nullptr; }
    // The size the ribbon bar's theme gives it; 0 x 0 on any other bar.
    CSize CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz) override;
    void PaintButton(CDC& dc, bool bParents, bool bChildren) override;
    // Drops down the quick access toolbar's menu of its ribbon bar.
    int OnTrackPopup(CPoint point, bool bSelectFirst, bool bNoAnimation) override;
    void OnUpdateCmdUI(CWnd*, BOOL, int) override {}
};
