// CVzShellDialogFile: collapsing to the name and type rows, expanding back, the optional two-step
// animation and the size limits while collapsed.
#include "toolkit/shell/dialogs/VzShellDialogFile.h"

#include "toolkit/paint/VzPaintManager.h"

namespace {
// Children are moved with SWP_NOREDRAW and SWP_NOCOPYBITS, so nothing repaints them on the way;
// one redraw with these flags then paints frame, background and children at once.
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME;
// The first animation step is shown at least this long.
constexpr ULONGLONG kAnimationStepMs = 100;

// Dialog client coordinates let the tops of different children be compared and subtracted wherever
// the dialog stands on the screen.
CRect ChildRect(CWnd& dialog, CWnd& child)
{
    CRect rect;
    child.GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
}
} // namespace

// Hides or shows the windows in m_arrHiddenWindows and shifts the given ones by dy, negative for
// up. The hidden set comes from the member, so it must be filled before this runs on collapse and
// cleared only after it on expand.
void CVzShellDialogFile::MoveChildren(const std::vector<HWND>& windows, int dy, bool bCollapsing)
{
    HDWP hBatch = ::BeginDeferWindowPos(static_cast<int>(windows.size() + m_arrHiddenWindows.size()));
    const auto place = [&hBatch](HWND hWnd, int x, int y, UINT nFlags) {
        if (hBatch != NULL)
            hBatch = ::DeferWindowPos(hBatch, hWnd, NULL, x, y, 0, 0, nFlags);
        else
            ::SetWindowPos(hWnd, NULL, x, y, 0, 0, nFlags);
    };
    constexpr UINT kCommon = SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER;
    for (HWND hWnd : m_arrHiddenWindows) {
        if (CanRelayoutControl(bCollapsing, true, hWnd))
            place(hWnd, 0, 0, kCommon | SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED |
                                  (bCollapsing ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
    }
    for (HWND hWnd : windows) {
        if (!CanRelayoutControl(bCollapsing, false, hWnd))
            continue;
        CRect rect;
        ::GetWindowRect(hWnd, &rect);
        ScreenToClient(&rect);
        place(hWnd, rect.left, rect.top + dy, kCommon | SWP_NOSIZE);
    }
    if (hBatch != NULL)
        ::EndDeferWindowPos(hBatch);
}

// Everything above the Collapse button is hidden, the rows below move up by the distance between the
// Back and OK buttons, and the window loses that much height.
void CVzShellDialogFile::OnCollapse()
{
    if (IsCollapsed() || m_hWnd == NULL)
        return;
    const CRect rcCollapse = ChildRect(*this, m_btnCollapse);
    // With Back at top 10 and OK at 310 the distance is 300: OK lands at 10 and a window 700 high
    // becomes 400.
    const int nDistance = ChildRect(*this, m_wndOk).top - ChildRect(*this, m_btnBack).top;
    CRect rcOld;
    GetWindowRect(&rcOld);
    CRect rcNew = rcOld;
    rcNew.bottom -= nDistance;
    // Read before anything is hidden. Focus on either of the swapped buttons, outside the dialog
    // or on an invisible window is not worth keeping.
    HWND hWndFocus = ::GetFocus();
    if (hWndFocus == m_btnCollapse.m_hWnd || hWndFocus == m_btnExpand.m_hWnd || !::IsChild(m_hWnd, hWndFocus) ||
        !(::GetWindowLongW(hWndFocus, GWL_STYLE) & WS_VISIBLE))
        hWndFocus = NULL;

    std::vector<HWND> hidden, moved;
    for (HWND hWnd = ::GetWindow(m_hWnd, GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        // Expanding shows every recorded window, so a tree switched off by option must not be
        // recorded.
        if (hWnd == m_wndTree.m_hWnd && !m_bShowFolderTree)
            continue;
        CRect rect;
        ::GetWindowRect(hWnd, &rect);
        ScreenToClient(&rect);
        (rect.bottom < rcCollapse.top ? hidden : moved).push_back(hWnd);
    }
    // Leaves before any state changes, because an empty hidden list means "not collapsed".
    if (hidden.empty())
        return;
    // The focus stays on a row that moves; else it goes to the name edit.
    HWND hWndTarget = NULL;
    for (HWND hWnd : moved) {
        if (hWndFocus == hWnd) {
            hWndTarget = hWnd;
            break;
        }
    }
    // The children are shifted by hand, so the resize below must not let the anchors place them as
    // well.
    m_bAnchorsSuspended = true;
    // From here IsCollapsed() is true and the size limits use m_nCollapsedHeight, so both are set
    // before the window is resized.
    m_arrHiddenWindows = hidden;
    m_arrMovedWindows = moved;
    m_nCollapseDistance = nDistance;
    m_nCollapsedHeight = rcNew.Height();
    MoveChildren(m_arrMovedWindows, -nDistance, true);
    if (!AnimateResize(true, rcOld, rcNew))
        SetWindowPos(nullptr, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_bAnchorsSuspended = false;
    // The anchors are set up again only now, with children and window in their new places.
    SetupAnchors();
    SwapCollapseButtons(m_btnCollapse, m_btnExpand);
    if (hWndTarget != NULL)
        ::SetFocus(hWndTarget);
    else if (m_wndName.IsWindowVisible() || m_wndOk.IsWindowVisible())
        GotoDlgCtrl(&m_wndName);
    RedrawWindow(nullptr, nullptr, kRedrawAll);
}

void CVzShellDialogFile::OnExpand()
{
    if (!IsCollapsed() || m_hWnd == NULL)
        return;
    CRect rcOld;
    GetWindowRect(&rcOld);
    // Starts from the present rectangle, not a saved one, so a move or a new width made while
    // collapsed survives.
    CRect rcNew = rcOld;
    rcNew.bottom += m_nCollapseDistance;
    m_bAnchorsSuspended = true;
    MoveChildren(m_arrMovedWindows, m_nCollapseDistance, false);
    // Cleared after the children are back but before the resize, since the collapsed height limit
    // would otherwise still apply to the growing window.
    m_arrHiddenWindows.clear();
    m_arrMovedWindows.clear();
    m_nCollapseDistance = m_nCollapsedHeight = 0;
    if (!AnimateResize(false, rcOld, rcNew))
        SetWindowPos(nullptr, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_bAnchorsSuspended = false;
    SetupAnchors();
    SwapCollapseButtons(m_btnExpand, m_btnCollapse);
    if (m_wndName.IsWindowVisible() || m_wndOk.IsWindowVisible())
        GotoDlgCtrl(&m_wndName);
    RedrawWindow(nullptr, nullptr, kRedrawAll);
}

void CVzShellDialogFile::SwapCollapseButtons(CWnd& wndHide, CWnd& wndShow)
{
    // Asked first, because hiding or disabling the button can take the focus from it.
    const bool bHadFocus = ::GetFocus() == wndHide.m_hWnd;
    wndShow.EnableWindow(TRUE);
    wndShow.ShowWindow(SW_SHOWNOACTIVATE);
    wndHide.ShowWindow(SW_HIDE);
    wndHide.EnableWindow(FALSE);
    if (bHadFocus)
        wndShow.SetFocus();
}

// An override can return false to leave a window alone. It is asked again on expanding, and a
// window refused only on collapse would then be shifted down without having gone up.
bool CVzShellDialogFile::CanRelayoutControl(bool, bool, HWND)
{
    return true;
}

// True means the window already has its new size; on false the caller sets it.
bool CVzShellDialogFile::AnimateResize(bool, const CRect& rcOld, const CRect& rcNew)
{
    if (!m_bAnimateCollapse)
        return false;
    m_bAnimating = true;
    const ULONGLONG nStart = ::GetTickCount64();
    for (int nStep = 1; nStep <= 2; ++nStep) {
        // Growing from bottom 400 to 700 gives 550, then exactly 700.
        const CRect rcStep(rcOld.left + ::MulDiv(rcNew.left - rcOld.left, nStep, 2),
                           rcOld.top + ::MulDiv(rcNew.top - rcOld.top, nStep, 2),
                           rcOld.right + ::MulDiv(rcNew.right - rcOld.right, nStep, 2),
                           rcOld.bottom + ::MulDiv(rcNew.bottom - rcOld.bottom, nStep, 2));
        MoveWindow(&rcStep, TRUE);
        RedrawWindow(nullptr, nullptr, kRedrawAll);
        CVzPaintManager::stat_PassPaintMessagesAll();
        const ULONGLONG nElapsed = ::GetTickCount64() - nStart;
        // If the first step took 30 ms, this waits another 70; the second step has no wait.
        if (nStep == 1 && nElapsed < kAnimationStepMs)
            ::Sleep(static_cast<DWORD>(kAnimationStepMs - nElapsed));
    }
    m_bAnimating = false;
    CRect rcClient;
    GetClientRect(&rcClient);
    ArrangeAnchoredControls(rcClient.Width(), rcClient.Height());
    return true;
}

void CVzShellDialogFile::ArrangeAnchoredControls(int cx, int cy)
{
    if (m_bAnimating || m_bAnchorsSuspended)
        return;
    CVzNCW<CVzResizableDialog>::ArrangeAnchoredControls(cx, cy);
}

// While collapsed the height is fixed; while animating any size is allowed.
void CVzShellDialogFile::LimitCollapsedSize(MINMAXINFO& info) const
{
    // Equal minimum and maximum heights pin the height, while the width limits stay as the base
    // class left them.
    if (IsCollapsed() && m_nCollapsedHeight > 0) {
        info.ptMaxSize.y = m_nCollapsedHeight;
        info.ptMinTrackSize.y = m_nCollapsedHeight;
        info.ptMaxTrackSize.y = m_nCollapsedHeight;
    }
    if (m_bAnimating)
        info.ptMinTrackSize = {0, 0};
}

bool CVzShellDialogFile::FillMinMaxInfo(MINMAXINFO* pInfo)
{
    // The base class answers first, so that the collapsed limits overwrite its values and not the
    // reverse.
    const bool bAnswered = CVzNCW<CVzResizableDialog>::FillMinMaxInfo(pInfo);
    LimitCollapsedSize(*pInfo);
    return bAnswered;
}

bool CVzShellDialogFile::GetMinMaxInfo(MINMAXINFO& info)
{
    const bool bAnswered = CVzNCW<CVzResizableDialog>::GetMinMaxInfo(info);
    LimitCollapsedSize(info);
    return bAnswered;
}
