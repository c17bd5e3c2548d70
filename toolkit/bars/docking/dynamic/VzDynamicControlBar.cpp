// CVzDynamicControlBar, in sections: the site and the child window; the states; the window procedure;
// the caption; tearing a document tab out; the state record.
#include "toolkit/bars/docking/dynamic/VzDynamicControlBar.h"

#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/bars/docking/dynamic/VzDynamicBarNcAreaButtons.h"
#include "toolkit/bars/docking/dynamic/VzDynamicBarSite.h"

// Keeps a bar's presentation state, its hidden flag and the place of its child window in step with
// one another. Menu commands and a torn-out document tab go through SetBarState, which moves the
// child into or out of the document area, docks, floats or auto-hides the bar, and records the
// result last. Visibility changes made elsewhere arrive as window messages and reach only the
// hidden flag. Loading a state record sets the fields directly and then attaches or detaches the
// child to match.
IMPLEMENT_SERIAL(CVzDynamicControlBar, CVzControlBar, VERSIONABLE_SCHEMA | 1)

bool CVzDynamicControlBar::g_bDocumentFirst = true;

// The process-wide default is copied here, so a later change to it reaches only bars constructed
// afterwards. With the default set the flags are 0x04 | 0x02 = 0x06.
CVzDynamicControlBar::CVzDynamicControlBar()
    : m_nDynamicFlags(BYTE(kTearOutDocumentTab | (g_bDocumentFirst ? kDocumentFirst : 0)))
{
}

// The object must therefore come from new, and no pointer to it may be used once its window is
// gone.
void CVzDynamicControlBar::PostNcDestroy()
{
    // A dynamic bar always goes with its window.
    delete this;
}

// ---- Site and child ----

CVzDynamicBarSite* CVzDynamicControlBar::GetBarSite()
{
    // Only a successful search is cached; while no site is found, the next call searches again.
    if (!m_pBarSite)
        m_pBarSite = CVzDynamicBarSite::stat_FindBarSiteForWnd(this);
    return m_pBarSite;
}

HWND CVzDynamicControlBar::GetChildWindow()
{
    // A destroyed child leaves a stale handle, which is dropped before a new search. A live handle
    // is kept even when the child has another parent: in the document area GW_CHILD would not find
    // it, and this handle is the way back.
    if (m_hWndChild && !::IsWindow(m_hWndChild))
        m_hWndChild = nullptr;
    if (!m_hWndChild && m_hWnd)
        m_hWndChild = ::GetWindow(m_hWnd, GW_CHILD);
    return m_hWndChild;
}

CMDIChildWnd* CVzDynamicControlBar::CreateMdiChildObject()
{
    CVzDynamicBarSite* pSite = GetBarSite();
    return pSite ? pSite->OnCreateMdiChild(this) : nullptr;
}

// ---- States ----

int CVzDynamicControlBar::GetBarState(bool* pbVisible) const
{
    if (!pbVisible)
        return m_nBarState;
    *pbVisible = !IsHiddenInState();
    // The hidden flag does not answer for an auto-hidden bar. It counts as visible only while a
    // visible slider shows it and its own window holds no child.
    if (m_nBarState == kStateAutoHidden) {
        const CVzDynAutoHideSlider* pSlider = CVzDynAutoHideSlider::stat_FindSliderShowing(this);
        *pbVisible = m_hWnd && !::GetWindow(m_hWnd, GW_CHILD) && IsAutoHidden() && pSlider &&
                     pSlider->IsWindowVisible();
    }
    return m_nBarState;
}

void CVzDynamicControlBar::SetHiddenInState(bool bHidden)
{
    m_nHiddenFlags = bHidden ? (m_nHiddenFlags | kHiddenBit) : (m_nHiddenFlags & ~kHiddenBit);
}

void CVzDynamicControlBar::RecordStateOutOfAutoHide()
{
    // A document's bar window is hidden while its child shows in the document area.
    if (m_nBarState == kStateDocument)
        return;
    m_nBarState = kStateDocked;
    SetHiddenInState(!IsVisible());
}

void CVzDynamicControlBar::MatchVisibility(bool bShow)
{
    // IsVisible gives a BOOL, so it is reduced to true or false before comparing. The toggle below
    // knows no target, so calling it on a bar already as wanted would reverse it.
    if ((IsVisible() != FALSE) == bShow)
        return;
    ToggleVisibility(true);
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->RecalcLayout();
}

bool CVzDynamicControlBar::SetBarState(int nState, bool bShow)
{
    // Stored before the checks, so a refused request is remembered too.
    m_nRequestedState = nState;
    m_bRequestedShow = bShow;
    CVzDynamicBarSite* pSite = GetBarSite();
    if (!pSite || !m_hWnd || nState < kStateFloating || nState > kStateAutoHidden)
        return false;
    // Auto-hidden and not shown becomes docked and hidden: a request of (3, false) is carried out
    // and recorded as state 1 with the hidden bit set.
    const int nEffective = (nState == kStateAutoHidden && !bShow) ? kStateDocked : nState;
    switch (nEffective) {
    case kStateFloating:
        m_nBarOptions |= kOptInBarsMenu;
        // The rest of an auto-hidden tab group comes back into its row with it.
        if (IsAutoHidden())
            AutoHideModeSet(false, 0, true, false);
        DetachFromDocument();
        if (!IsFloating())
            FloatAtLastPosition(CBRS_ALIGN_TOP);
        MatchVisibility(bShow);
        break;
    case kStateDocked:
        m_nBarOptions |= kOptInBarsMenu;
        DetachFromDocument();
        if (IsAutoHidden()) {
            // Shown, the whole tab group comes back; hidden, the group stays out of sight with it.
            AutoHideModeSet(false, 0, true, !bShow);
            if (bShow && !IsVisible())
                ToggleVisibility(true);
        } else {
            MatchVisibility(bShow);
        }
        break;
    case kStateDocument:
        // This refusal comes before the options, visibility and state are touched, so the bar
        // stays as it was.
        if (!GetChildWindow() || pSite->GetDocumentMode() == CVzDynamicBarSite::kModeNone)
            return false;
        m_nBarOptions &= ~kOptInBarsMenu;
        if (IsAutoHidden())
            AutoHideModeSet(false, 0, true, true);
        MatchVisibility(false);
        // Set ahead of the attach, so messages and tab queries arriving during it already see a
        // document, and FollowVisibility does not take the invisible bar window for a hidden
        // document.
        m_nBarState = kStateDocument;
        if (bShow)
            AttachAsDocument();
        else
            DetachFromDocument();
        break;
    default:
        m_nBarOptions |= kOptInBarsMenu;
        if (IsAutoHidden())
            break;
        DetachFromDocument();
        // A bar that floats, or sits in a frame other than its dock site, is first docked at the
        // left so that it has a row to auto-hide from.
        if (IsFloating() || GetParentFrame() != m_pDockSite)
            DockControlBarInnerOuter(kDockBarLeft, false, m_pDockSite, false);
        AutoHideModeSet(true, 0, true, true);
        break;
    }
    m_nBarState = nEffective;
    // Written after the switch because showing or hiding the window there can run
    // FollowVisibility, which may have changed the flag.
    SetHiddenInState(!bShow);
    if (nEffective == kStateAutoHidden && bShow) {
        // The whole tab group is auto-hidden together.
        if (auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, GetParentTabbedBar())) {
            CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
            for (int i = 0; pTabWnd && i < pTabWnd->GetItemCount(); ++i)
                if (auto* pOther = DYNAMIC_DOWNCAST(CVzDynamicControlBar, pTabWnd->GetBarAt(i)))
                    pOther->m_nBarState = kStateAutoHidden;
        }
    }
    return true;
}

// ---- Window procedure ----

void CVzDynamicControlBar::FollowVisibility()
{
    // Being visible clears the flag in every state. Being invisible sets it only when floating or
    // docked, since the window of a document or auto-hidden bar can be out of sight while its
    // content shows.
    if (IsVisible())
        SetHiddenInState(false);
    else if (m_nBarState == kStateFloating || m_nBarState == kStateDocked)
        SetHiddenInState(true);
}

LRESULT CVzDynamicControlBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_DESTROY:
        if (m_pBarSite)
            m_pBarSite->RemoveBar(this, true, false);
        break;
    case WM_SIZE:
    case WM_SHOWWINDOW:
    case WM_WINDOWPOSCHANGED: {
        // The base handles the message first so that IsVisible is current below; returning its
        // result here keeps it from handling the message twice.
        const LRESULT lResult = CVzControlBar::WindowProc(nMsg, wParam, lParam);
        if (!stat_LookupFrameFlag(m_pDockSite))
            FollowVisibility();
        return lResult;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kCmdFloating:
            SetBarState(kStateFloating, true);
            return 0;
        case kCmdDockable:
            SetBarState(kStateDocked, true);
            return 0;
        // Both commands ask for the same state; the site's document mode decides between a tab
        // page and an MDI window.
        case kCmdTabbedDocument:
        case kCmdMdiDocument:
            SetBarState(kStateDocument, true);
            return 0;
        case kCmdAutoHide:
            SetBarState(kStateAutoHidden, true);
            return 0;
        case kCmdHide:
            // The state is kept so the bar can return to it, except that an auto-hidden bar
            // becomes docked and hidden.
            SetBarState(m_nBarState, false);
            return 0;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return CVzControlBar::WindowProc(nMsg, wParam, lParam);
}

void CVzDynamicControlBar::OnStateNotify(bool bFlag)
{
    bool bVisible = false;
    // GetBarState runs first and fills bVisible before it is read.
    if (!bFlag && GetBarState(&bVisible) == kStateDocument && bVisible)
        AttachAsDocument();
}

// ---- Caption, buttons and theme ----

void CVzDynamicControlBar::GetWindowTextForCaption(int nMode, CString& strText) const
{
    // The bar's own caption wins, and a document made from the bar takes its title from here too.
    if (!m_strCaption.IsEmpty())
        strText = m_strCaption;
    else
        CVzControlBar::GetWindowTextForCaption(nMode, strText);
}

void CVzDynamicControlBar::NcButtons_CreateDefault()
{
    // Buttons already present are left alone, so a repeated call adds no duplicates.
    if (m_arrNcButtons.GetSize() != 0)
        return;
    m_arrNcButtons.Add(new CVzDynamicBarNcAreaButtonClose(this));
    m_arrNcButtons.Add(new CVzDynamicBarNcAreaButtonAutoHide(this));
    m_arrNcButtons.Add(new CVzDynamicBarNcAreaButtonMenu(this));
}

bool CVzDynamicControlBar::CanDockBesideBar(CVzControlBar* pOther) const
{
    // Only a dockable bar takes part in splitting places.
    auto* pDynamic = DYNAMIC_DOWNCAST(CVzDynamicControlBar, pOther);
    // A bar of another class gives a null cast and is accepted; a dynamic one must be docked as
    // well.
    return m_nBarState == kStateDocked && (!pDynamic || pDynamic->m_nBarState == kStateDocked);
}

bool CVzDynamicControlBar::CanDockTo(CVzControlBar* pOther) const
{
    auto* pDynamic = DYNAMIC_DOWNCAST(CVzDynamicControlBar, pOther);
    return m_nBarState == kStateDocked && (!pDynamic || pDynamic->m_nBarState == kStateDocked) &&
           CVzControlBar::CanDockTo(pOther);
}

void CVzDynamicControlBar::TrackDragPosition(CPoint ptScreen, bool bCtrl)
{
    CVzControlBar::TrackDragPosition(ptScreen, bCtrl || m_nBarState == kStateFloating);
}

void CVzDynamicControlBar::RedrawFlashingCaption()
{
    CVzControlBar::RedrawFlashingCaption();
    if (m_nBarState != kStateDocument || !m_hWndChild || !::IsWindow(m_hWndChild))
        return;
    // While the child is still in the bar, its parent is m_hWnd and there is no other holder to
    // redraw.
    if (const HWND hWndHolder = ::GetParent(m_hWndChild); hWndHolder && hWndHolder != m_hWnd) {
        ::InvalidateRect(hWndHolder, nullptr, TRUE);
        ::UpdateWindow(hWndHolder);
    }
}

void CVzDynamicControlBar::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    m_icon.DropGeneratedStateImages();
    CVzControlBar::OnPaintManagerChanged(pTheme);
}

// ---- Tearing a document tab out ----

bool CVzDynamicControlBar::StartDragFromDocumentTab(int, int)
{
    // False is returned when tearing out is off or the cursor cannot be read; the other exits
    // return true, even when no drag takes place.
    if (!(m_nDynamicFlags & kTearOutDocumentTab))
        return false;
    if (!IsDragAllowed())
        return true;
    CPoint ptCursor;
    if (!::GetCursorPos(&ptCursor))
        return false;
    // This brings the child home without showing the bar in its old row. The state stays docked
    // while the bar floats, so the drag can still dock it; in the floating state TrackDragPosition
    // would act as if Ctrl were held.
    if (!SetBarState(kStateDocked, false))
        return true;
    CFrameWnd* pFrame = GetDockingFrame();
    // Shown at once: shown with a delay, the bar is still hidden when it floats, so its floating frame
    // stays hidden and the user drags nothing.
    if (pFrame)
        pFrame->ShowControlBar(this, TRUE, FALSE);
    // With the cursor at (400, 300) the bar floats at (385, 255).
    FloatControlBar(ptCursor.x - kTearOutOffsetX, ptCursor.y - kTearOutOffsetY, CBRS_ALIGN_TOP);
    if (pFrame)
        pFrame->RecalcLayout();
    FitChildWindow();
    if (!m_hWnd)
        return true;
    CRect rcWindow;
    GetWindowRect(rcWindow);
    // The grab offset is measured from where the window really landed, not assumed from the
    // tear-out constants.
    RunDragLoop(ptCursor, ptCursor - rcWindow.TopLeft(), 1, 1);
    return true;
}

// ---- State record ----

void CVzDynamicControlBar::SerializeState(CArchive& ar)
{
    // Four DWORDs, which loading must read in this same order.
    if (ar.IsStoring()) {
        ar << DWORD(m_nBarState) << DWORD(m_nHiddenFlags) << DWORD(m_nDocumentMenuId)
           << DWORD(m_bDocumentAccelerators);
        return;
    }
    DWORD dwState = 0, dwHidden = 0, dwMenuId = 0, dwAccelerators = 0;
    // Read into locals, so an archive that ends early throws before a member has changed.
    ar >> dwState >> dwHidden >> dwMenuId >> dwAccelerators;
    // A stored state outside the four is a damaged record: the bar stays as it is.
    if (dwState > DWORD(kStateAutoHidden))
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_nBarState = int(dwState);
    m_nHiddenFlags = int(dwHidden);
    m_nDocumentMenuId = int(dwMenuId);
    m_bDocumentAccelerators = int(dwAccelerators);
    // The menu option is not stored but derived from the state, by the same rule as in
    // SetBarState.
    if (m_nBarState != kStateDocument)
        m_nBarOptions |= kOptInBarsMenu;
    else
        m_nBarOptions &= ~kOptInBarsMenu;
    if (IsHiddenInState() && m_hWnd)
        DelayShow(FALSE);
    // Comes last because attaching may create an MDI window that uses the menu and accelerator
    // fields loaded above.
    if (m_nBarState == kStateDocument)
        AttachAsDocument();
    else
        DetachFromDocument();
}

bool CVzDynamicControlBar::QueryTabColors(bool& bUse, COLORREF& clrText, COLORREF& clrBk) const
{
    clrText = m_clrTabText;
    clrBk = m_clrTabBk;
    // One colour is enough to set bUse, so the other may still be -1 and must be checked by
    // itself.
    bUse = clrText != COLORREF(-1) || clrBk != COLORREF(-1);
    return true;
}

void CVzDynamicControlBar::SetTabColors(COLORREF clrText, COLORREF clrBk)
{
    m_clrTabText = clrText;
    m_clrTabBk = clrBk;
}
