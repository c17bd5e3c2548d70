// The customize dialog's sheet.
#include "toolkit/bars/customize/VzCustomizeForm.h"

#include "toolkit/bars/customize/VzCustomizeDialogIds.h"
#include "toolkit/bars/customize/VzCustomizePageToolbars.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/customize/VzCustomizeTexts.h"
#include "toolkit/bars/customize/VzCustomizeToolbarsListBox.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

// Runs the customize dialog as a modeless sheet with a single Close button. WindowProc sends the
// Cancel button and the system menu's close to CloseForm, which ends the site's customize mode and
// posts WM_CLOSE; that destroys the window, and PostNcDestroy then deletes the object. The pages
// are kept in m_listPages beside the sheet's own array, which lets the destructor free them and
// RefreshToolbarsPage find the tool-bars page.
IMPLEMENT_DYNCREATE(CVzCustomizeForm, CVzResPS)

CVzCustomizeForm::CVzCustomizeForm() : CVzResPS(IDS_VZ_CUSTOMIZE_CAPTION)
{
    if (m_strCaption.IsEmpty())
        m_strCaption = _T("Customize");
    m_psh.dwFlags |= kSheetFlags;
}

CVzCustomizeForm::~CVzCustomizeForm()
{
    while (!m_listPages.IsEmpty())
        delete m_listPages.RemoveHead();
}

// The page must come from new and be added only once, since the destructor deletes each list
// entry.
void CVzCustomizeForm::AddPageTracked(CPropertyPage* pPage)
{
    if (!pPage)
        return;
    AddPage(pPage);
    m_listPages.AddTail(pPage);
}

void CVzCustomizeForm::RefreshToolbarsPage()
{
    for (POSITION pos = m_listPages.GetHeadPosition(); pos;) {
        CPropertyPage* pPage = m_listPages.GetNext(pos);
        if (!pPage->IsKindOf(RUNTIME_CLASS(CVzCustomizePageToolbars)))
            continue;
        // A page has no window until it is first shown, and then there is no list to refresh.
        if (pPage->m_hWnd)
            pPage->GetDlgItem(IDC_VZ_CUSTOMIZE_BAR_LIST)->PostMessage(CVzCustomizeToolbarsListBox::kMsgSyncChecks);
        return;
    }
}

BOOL CVzCustomizeForm::OnInitDialog()
{
    CVzResPS::OnInitDialog();
    if (CWnd* pOk = GetDlgItem(IDOK)) {
        // The default-button style moves from the hidden OK to the Close button below.
        pOk->ModifyStyle(BS_DEFPUSHBUTTON, 0);
        pOk->ShowWindow(SW_HIDE);
    }
    CWnd* pClose = GetDlgItem(IDCANCEL);
    if (!pClose)
        return TRUE;
    pClose->ShowWindow(SW_SHOW);
    pClose->ModifyStyle(0, BS_DEFPUSHBUTTON);
    pClose->EnableWindow(TRUE);
    CRect rcSheet, rcClose;
    GetWindowRect(rcSheet);
    pClose->GetWindowRect(rcClose);
    // Adds a strip for the button before its place is worked out: a button 24 high makes the sheet
    // 36 taller. With the new bottom edge at 500 the button then spans 466 to 490.
    rcSheet.bottom += rcClose.Height() * 3 / 2;
    SetWindowPos(nullptr, 0, 0, rcSheet.Width(), rcSheet.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    CRect rcPlace(rcSheet.right - kCloseButtonMargin - rcClose.Width(),
                  rcSheet.bottom - kCloseButtonMargin - rcClose.Height(), rcSheet.right - kCloseButtonMargin,
                  rcSheet.bottom - kCloseButtonMargin);
    // The rectangle was worked out in screen coordinates, but MoveWindow places a child in its
    // parent's client coordinates.
    ScreenToClient(rcPlace);
    pClose->MoveWindow(rcPlace);
    pClose->SetWindowText(VzCustomizeLoadText(IDS_VZ_CUSTOMIZE_CLOSE, _T("Close")));
    return TRUE;
}

void CVzCustomizeForm::CloseForm()
{
    if (!CanClose())
        return;
    // Done while the window still exists, as the site is found through its handle.
    if (CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd))
        pSite->CancelCustomizeMode();
    // Posted, so the current message is finished before the window goes and the object deletes
    // itself.
    PostMessage(WM_CLOSE);
}

void CVzCustomizeForm::OnButtonContextMenuTick()
{
    CVzCustomizeSite* pSite = CVzCustomizeSite::stat_FindForWindow(m_hWnd);
    if (!pSite || !pSite->IsFormKeptInFront() || !IsWindowVisible() || !IsWindowEnabled())
        return;
    const HWND hWndForeground = ::GetForegroundWindow();
    // Windows of other threads, and so of other applications, keep the activation.
    if (!hWndForeground || hWndForeground == m_hWnd ||
        ::GetWindowThreadProcessId(hWndForeground, nullptr) != ::GetCurrentThreadId())
        return;
    const HWND hWndRoot = ::GetAncestor(hWndForeground, GA_ROOT);
    // Only windows with a permanent CWnd object can be recognized as menus here.
    if (CWnd* pRoot = CWnd::FromHandlePermanent(hWndRoot);
        pRoot && pRoot->IsKindOf(RUNTIME_CLASS(CVzPopupMenuWnd)))
        return;
    SetForegroundWindow();
}

LRESULT CVzCustomizeForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == CVzCustomizeSite::kTimerButtonContextMenu) {
        OnButtonContextMenuTick();
        return 0;
    }
    // The system uses the low four bits of a WM_SYSCOMMAND code itself, so they are masked off:
    // 0xF063 still counts as SC_CLOSE, 0xF060.
    if ((message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) ||
        (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)) {
        CloseForm();
        return 0;
    }
    if (message == WM_CLOSE) {
        // CanClose is not asked here; CloseForm asks it before posting the message.
        DestroyWindow();
        return 0;
    }
    if (message == CVzCustomizeSite::g_nMsgSyncContent) {
        for (CWnd* pChild = GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT))
            pChild->SendMessage(message, wParam, lParam);
        return 1;
    }
    return CVzResPS::WindowProc(message, wParam, lParam);
}

void CVzCustomizeForm::PostNcDestroy()
{
    CVzResPS::PostNcDestroy();
    // Must stay last, as no member may be touched after the delete.
    if (m_bAutoDelete)
        delete this;
}
