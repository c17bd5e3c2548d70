// The menu bar's buttons for a maximized MDI child, whose caption is hidden then: the document button
// (first on the bar) shows the child's icon and opens its system menu, the right button (last on the
// bar) shows the child's caption buttons side by side and sends the child their system commands. The
// menu bar creates, places and removes both itself (CVzMenuControlBar::SyncMdiDocButtons).
#pragma once

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/core/commands/VzCmdIcon.h"

class CVzBarMdiDocButton : public CVzBarButton
{
    DECLARE_DYNCREATE(CVzBarMdiDocButton)
public:
    // Option: a double click closes the child and the system menu opens without the button drawn into it.
    static constexpr BYTE kOptDblClickCloses = 0x01;
    // Room round the icon.
    static constexpr int kIconMargin = 3;
    static constexpr int kIconSize = 16;

    explicit CVzBarMdiDocButton(CVzToolControlBar* pBar = nullptr, UINT nCmdId = 0, DWORD dwStyle = 0);

    // The remembered child while it is a window, else the MDI client's active child; null when none.
    HWND GetMdiActiveWnd() const;
    // Remembers the child (the icon is fetched again when it changed); answers the previous one.
    HWND SetMdiActiveWnd(HWND hWnd);
    BYTE m_nDocOptions = kOptDblClickCloses;

    // The window's icon: the toolkit's icon query, the small and the big window icon, then the class's.
    static void stat_QueryWindowIcon(HWND hWnd, CVzCmdIcon& icon);

    // These buttons are never disabled.
    DWORD GetStyle() const override { return CVzBarButton::GetStyle() & ~kStyleDisabled; }
    void SetStyle(DWORD dwStyle) override { CVzBarButton::SetStyle(dwStyle & ~kStyleDisabled); }
    void ModifyStyle(DWORD dwAdd, DWORD dwRemove = 0) override
    {
        CVzBarButton::ModifyStyle(dwAdd & ~kStyleDisabled, dwRemove | kStyleDisabled);
    }
    bool IsDisabled() const override { return false; }
    CSize CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz) override;
    CVzCmdIcon* GetIcon() const override;
    CWnd* GetCmdTargetWnd() const override;
    int OnTrackPopup(CPoint point, bool bSelectFirst, bool bNoAnimation) override;
    bool OnDblClick(CPoint point) override;
    // A sub-menu with the child's system menu, then a separator; false without a child or system menu.
    bool PutToPopupMenu(CVzPopupMenuWnd* pPopup) override;
    void OnUpdateCmdUI(CWnd* pTarget, BOOL bDisableIfNoHandler, int nIndex) override {}
    // The child's controls are no commands to drag, and their size is their own, not the theme's.
    bool CanStartCommandDrag() const override { return false; }
    // The MDI buttons draw as tool-bar buttons on any bar, a ribbon page's too.
    bool IsOnRibbonPage() const override { return false; }
    CSize MeasureWithPaintManager(CDC& dc, int /*nVisualSize*/ = -1) override
    {
        return CalculateLayout(dc, CSize(0, 0), IsHorizontalLayout());
    }

protected:
    mutable CVzCmdIcon m_icon;
    mutable HWND m_hWndMdiChild = nullptr;
};

class CVzBarMdiRightButton : public CVzBarMdiDocButton
{
    DECLARE_DYNCREATE(CVzBarMdiRightButton)
public:
    using CVzBarMdiDocButton::CVzBarMdiDocButton;

    CSize CalculateLayout(CDC& dc, CSize sizeDefault, bool bHorz) override;
    CVzCmdIcon* GetIcon() const override { return nullptr; }
    void Paint(CDC& dc) override;
    int OnTrackPopup(CPoint, bool, bool) override { return -1; }
    void OnClick(CPoint point, bool bDown) override;
    bool OnDblClick(CPoint) override { return false; }
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) override;
    // The tip's string id of the caption button under the point.
    int OnHelpHitTest(CPoint point) override { return int(OnToolHitTest(point, nullptr)); }
    // The caption buttons' commands, for the child, after a separator.
    bool PutToPopupMenu(CVzPopupMenuWnd* pPopup) override;
    bool IsNavigable() const override { return false; }
    bool IsAbleToTrackMenu() const override { return false; }

    // String ids of the caption buttons' tips.
    static constexpr UINT kTipHelp = 0xE145, kTipRestore = 61202, kTipMinimize = 61186, kTipMaximize = 61187,
                          kTipClose = 61190;
};
