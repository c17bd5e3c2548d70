// The ribbon page's document-window buttons: a maximised MDI child's minimize, restore and close buttons
// at the right end of the tab row. The right buttons' node tree makes the button (hidden); the page
// shows it and binds it to the child whenever the menu bar's MDI watch asks for an update.
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"

namespace {

constexpr UINT kReframeFlags =
    SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

} // namespace

CVzBarMdiRightButton* CVzRibbonPage::GetMdiRightButton() const
{
    const INT_PTR nCount = m_arrRight.GetSize();
    CVzBarButton* pLast = nCount > 0 ? m_arrRight[nCount - 1] : nullptr;
    return pLast && pLast->IsKindOf(RUNTIME_CLASS(CVzBarMdiRightButton))
               ? static_cast<CVzBarMdiRightButton*>(pLast)
               : nullptr;
}

int CVzRibbonPage::RebuildMenuBar(bool bRecalcFrame)
{
    UpdateMdiButtons(bRecalcFrame);
    return 1;
}

bool CVzRibbonPage::SyncMdiDocButtons(bool bRecalcFrame)
{
    if (!IsMdiDocButtonsAllowed()) {
        if (bRecalcFrame)
            RequestFrameRecalc();
        return true;
    }
    if (stat_GetDraggingBar())
        return false;
    bool bMaximized = false;
    HWND hWndChild = GetActiveMdiChild(&bMaximized);
    CVzBarMdiRightButton* pButton = GetMdiRightButton();
    if (pButton) {
        const bool bShow = hWndChild && bMaximized;
        pButton->ModifyStyle(bShow ? 0 : CVzBarButton::kStyleHidden, bShow ? CVzBarButton::kStyleHidden : 0);
        pButton->SetVisible(bShow);
        pButton->SetMdiActiveWnd(hWndChild);
    }
    if (bRecalcFrame) {
        RequestFrameRecalc();
        return false;
    }
    return pButton != nullptr;
}

void CVzRibbonPage::UpdateMdiButtons(bool bForce)
{
    if (!IsMdiFrame() || !m_hWnd)
        return;
    bool bRepaint = bForce;
    if (IsOleInPlaceActive()) {
        SyncMdiChildHook();
    } else {
        bRepaint = SyncMdiDocButtons(false) || bRepaint;
        SyncMdiChildHook();
    }
    if (!bRepaint)
        return;
    Invalidate();
    RequestFrameRecalc();
    UpdateWindow();
    // A floating bar's frame takes the bar's new size only when it is framed again.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)))
        pFrame->SetWindowPos(nullptr, 0, 0, 0, 0, kReframeFlags);
}
