// CVzPPVW_Printable: starting a preview or a print through a host, ending the preview, refreshing it,
// and the window's own scroll bars while the preview covers it.
#include "toolkit/print/VzPPVW_Printable.h"

#include "framework/include/AfxCommandLineInfo.h"
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"
#include "framework/include/afxres.h"
#include "toolkit/controls/msgbox/VzShowMsgBox.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/print/VzPPVW_ContainerWnd.h"
#include "toolkit/print/VzPPVW_HostWnd.h"
#include "toolkit/print/VzPPVW_ToolBar.h"

#include <algorithm>

namespace {
// Sets up and takes down the host and container through which a window is previewed or printed.
// DoPrintPreview builds both objects for either purpose, but gives them windows only for a
// preview; a print runs to its end inside the call and is then cleaned up. EndPrintPreview undoes
// whatever state it finds, so failed starts use it as well. The window's scroll bars are hidden
// during a preview, and two members remember what was changed so that exactly that is restored.
constexpr DWORD kScrollStyles = WS_HSCROLL | WS_VSCROLL;
// A changed scroll bar style shows only once the frame is recalculated; the other flags leave
// size, position, order and activation alone.
constexpr UINT kFrameChangeFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;
} // namespace

// ---- Starting ----

bool CVzPPVW_Printable::DoPrintPreview(bool bPreview, bool bDirect, CRuntimeClass* pHostClass,
                                       CPrintPreviewState* pState)
{
    // An open preview counts as success and stays as it is; a state passed in is not taken over
    // then.
    if (m_pHost && m_pHost->GetSafeHwnd())
        return true;
    if (!CanPrint())
        return false;
    if (bPreview)
        CVzPaintManager::stat_PassPaintMessagesAll();
    CWnd* pWnd = GetPrintableWnd();
    if (!pHostClass)
        pHostClass = RUNTIME_CLASS(CVzPPVW_HostWnd);
    if (!pState)
        pState = new CPrintPreviewState;
    CFrameWnd* pFrame = pWnd->GetParentFrame();
    if (!pFrame)
        pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CCreateContext context;
    context.m_pCurrentFrame = pFrame;

    CObject* pObject = pHostClass->CreateObject();
    m_pHost = dynamic_cast<CVzPPVW_HostWnd*>(pObject);
    // Null when the object could not be created or is of another class. No host has taken the
    // state yet, so it is deleted here.
    if (!m_pHost) {
        delete pObject;
        delete pState;
        return false;
    }
    // From here on the state belongs to the host and goes with it.
    m_pHost->SetPreviewState(pState);
    m_pContainer = new CVzPPVW_ContainerWnd;
    // For a print, both objects stay without windows, which is why EndPrintPreview has to delete
    // them itself.
    if (bPreview) {
        if (!m_pContainer->Create(pWnd, kPaneId)) {
            delete m_pContainer;
            m_pContainer = nullptr;
            delete m_pHost;
            m_pHost = nullptr;
            return false;
        }
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        if (!m_pHost->Create(NULL, _T(""), dwStyle, CRect(0, 0, 0, 0), m_pContainer, kPaneId, &context)) {
            if (pFrame)
                pFrame->OnSetPreviewMode(FALSE, pState);
            // A failed creation has deleted the view object with its state.
            m_pHost = nullptr;
            m_pContainer->DestroyWindow();
            m_pContainer = nullptr;
            return false;
        }
    }
    m_pContainer->SetHost(m_pHost);
    if (bPreview) {
        CRect rcClient;
        pWnd->GetClientRect(&rcClient);
        m_pContainer->SetWindowPos(&CWnd::wndTop, rcClient.left, rcClient.top, rcClient.Width(),
                                   rcClient.Height(), SWP_NOACTIVATE);
    }
    // Reset so that the bits describe this preview alone.
    m_nHiddenBars = 0;
    if (bPreview) {
        HidePrintableScrollBars();
        g_CmdManager->ProfileWndAdd(m_strPpvCommandProfileName, m_pHost->GetSafeHwnd());
    }
    // A direct job for the command line's print-to goes to the printer it names.
    HDC hPrintToDC = NULL;
    const CCommandLineInfo* pCmdInfo = AfxGetApp() ? AfxGetApp()->m_pCmdInfo : nullptr;
    if (bDirect && pCmdInfo && pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo) {
        hPrintToDC = ::CreateDC(pCmdInfo->m_strDriverName, pCmdInfo->m_strPrinterName, pCmdInfo->m_strPortName,
                                NULL);
        if (!hPrintToDC) {
            ShowVzMsgBoxByIds(pWnd->GetSafeHwnd(), AFX_IDP_FAILED_TO_START_PRINT, 0, MB_OK | MB_ICONEXCLAMATION);
            EndPrintPreview();
            return false;
        }
    }
    OnPreviewStarting(bPreview);
    if (!m_pHost->InitPreview(this, hPrintToDC)) {
        // Without a DC the printer could not be opened (removed, off line); a job without pages
        // simply shows nothing.
        CPrintInfo* pInfo = m_pHost->GetPrintInfo();
        // Read before EndPrintPreview, which takes away the host that supplied the print
        // information.
        const bool bNoPrinterDC = !pInfo || pInfo->m_pPD->m_pd.hDC == NULL;
        EndPrintPreview();
        if (bNoPrinterDC)
            ShowVzMsgBoxByIds(pWnd->GetSafeHwnd(), AFX_IDP_FAILED_TO_START_PRINT, 0,
                              MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    if (bDirect)
        m_pHost->GetPrintInfo()->m_bDirect = TRUE;
    if (bPreview)
        CreatePreviewToolBar();
    m_pHost->ShowPage(int(m_pHost->GetPrintInfo()->m_nCurPage), true);
    if (!bPreview) {
        // The window, and this object with it, may be destroyed during the job. The handle is kept
        // in a local so that the test afterwards touches no member.
        const HWND hWnd = pWnd->GetSafeHwnd();
        DoPrint((m_nOptions & kOptDialogFromWindow) != 0);
        if (!::IsWindow(hWnd))
            return false;
        EndPrintPreview();
        return true;
    }
    UpdatePreviewScrollBar();
    m_pContainer->LayoutPreview();
    m_pContainer->SetFocus();
    // Set once everything is in place; until then RefreshPreview refuses to rebuild.
    m_nOptions |= kOptPreviewActive;
    m_pContainer->m_nFlags |= CVzPPVW_ContainerWnd::kRouteToHost;
    // Posted, so the command states are renewed after the current message is finished.
    m_pHost->PostMessage(WM_IDLEUPDATECMDUI);
    return true;
}

void CVzPPVW_Printable::HidePrintableScrollBars()
{
    CWnd* pWnd = GetPrintableWnd();
    const struct
    {
        int nBar;
        BYTE nBit;
    } kBars[] = {{SB_HORZ, kHiddenHorzBar}, {SB_VERT, kHiddenVertBar}};
    for (const auto& bar : kBars) {
        // Scroll bars can be separate controls or styles of the window itself; the loop deals with
        // the controls, the style code below with the rest.
        CScrollBar* pBar = pWnd->GetScrollBarCtrl(bar.nBar);
        if (pBar && pBar->GetSafeHwnd() && pBar->IsWindowVisible()) {
            pBar->ShowWindow(SW_HIDE);
            // Only a bar that was visible is noted, so one that was already hidden is not shown
            // when the preview ends.
            m_nHiddenBars |= bar.nBit;
        }
    }
    // Only the styles actually present are kept: a window with just a vertical bar gets just that
    // one back. The member is set before the frame change because HandlePreviewMessage consults it
    // for WM_NCCALCSIZE.
    m_dwRemovedStyle = pWnd->GetStyle() & kScrollStyles;
    if (m_dwRemovedStyle) {
        pWnd->ModifyStyle(m_dwRemovedStyle, 0);
        pWnd->SetWindowPos(NULL, 0, 0, 0, 0, kFrameChangeFlags);
    }
}

void CVzPPVW_Printable::RestorePrintableScrollBars()
{
    CWnd* pWnd = GetPrintableWnd();
    // With the window gone there is nothing to restore, and the notes are dropped so they cannot
    // affect a later preview.
    if (!pWnd || !pWnd->GetSafeHwnd()) {
        m_nHiddenBars = 0;
        m_dwRemovedStyle = 0;
        return;
    }
    if (m_nHiddenBars & kHiddenHorzBar)
        if (CScrollBar* pBar = pWnd->GetScrollBarCtrl(SB_HORZ))
            pBar->ShowWindow(SW_SHOW);
    if (m_nHiddenBars & kHiddenVertBar)
        if (CScrollBar* pBar = pWnd->GetScrollBarCtrl(SB_VERT))
            pBar->ShowWindow(SW_SHOW);
    m_nHiddenBars = 0;
    if (m_dwRemovedStyle) {
        pWnd->ModifyStyle(0, m_dwRemovedStyle);
        // Cleared before the frame change, so WM_NCCALCSIZE goes back to the window and makes room
        // for its scroll bars.
        m_dwRemovedStyle = 0;
        pWnd->SetWindowPos(NULL, 0, 0, 0, 0, kFrameChangeFlags);
    }
}

// ---- Ending ----

void CVzPPVW_Printable::EndPrintPreview()
{
    m_nOptions &= BYTE(~kOptPreviewActive);
    bool bHostHadFocus = false;
    if (m_pHost) {
        if (m_pHost->GetSafeHwnd()) {
            // The focus is looked up before the host is destroyed, as it moves away with the
            // window.
            const HWND hFocus = ::GetFocus();
            bHostHadFocus = hFocus == m_pHost->GetSafeHwnd() || ::IsChild(m_pHost->GetSafeHwnd(), hFocus);
            m_pHost->DestroyWindow();
        } else {
            delete m_pHost;
        }
        m_pHost = nullptr;
    }
    if (m_pContainer) {
        if (m_pContainer->GetSafeHwnd()) {
            // Routing is switched off first, because the host it leads to is already gone.
            m_pContainer->m_nFlags &= BYTE(~CVzPPVW_ContainerWnd::kRouteToHost);
            m_pContainer->DestroyWindow();
        } else {
            delete m_pContainer;
        }
        m_pContainer = nullptr;
    }
    RestorePrintableScrollBars();
    // The window gets the focus only if the preview held it. By now m_pContainer is null, so
    // HandlePreviewMessage does not pass the focus on.
    if (bHostHadFocus)
        if (CWnd* pWnd = GetPrintableWnd(); pWnd && pWnd->GetSafeHwnd())
            pWnd->SetFocus();
    Clear();
}

bool CVzPPVW_Printable::RefreshPreview()
{
    // Rebuilding needs a preview that has started completely and still has both windows.
    if (!(m_nOptions & kOptPreviewActive) || !m_pHost || !m_pHost->GetSafeHwnd() || !m_pContainer ||
        !m_pContainer->GetSafeHwnd())
        return false;
    return m_pHost->RebuildPreview();
}

void CVzPPVW_Printable::UpdateHostScrollBars()
{
    if (m_pHost && m_pHost->GetSafeHwnd())
        m_pHost->UpdateScrollBars();
}

void CVzPPVW_Printable::UpdatePreviewScrollBar()
{
    // The bar counts pages only in the fit-size mode; in other modes it is left untouched.
    if (!m_pHost || !m_pHost->GetSafeHwnd() || m_pHost->GetViewMode() != CVzPPVW_HostWnd::FitSize)
        return;
    CWnd* pParent = m_pHost->GetParent();
    CScrollBar* pBar = pParent ? pParent->GetScrollBarCtrl(SB_VERT) : nullptr;
    CPrintInfo* pInfo = m_pHost->GetPrintInfo();
    if (!pBar || !pInfo)
        return;
    const int nMin = int(pInfo->GetMinPage());
    // The last position is the one that still fills the screen: pages 1 to 10 shown two at a time
    // scroll to 9. With fewer pages than fit, the maximum stays at the minimum.
    const int nMax = std::max(nMin, int(pInfo->GetMaxPage()) - m_pHost->GetPagesPerScreen() + 1);
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    pBar->GetScrollInfo(&si);
    // Written only when something differs, which spares the bar a needless update.
    if (si.nMin != nMin || si.nMax != nMax || si.nPage != 1 || si.nPos != m_pHost->GetCurrentPage()) {
        SCROLLINFO siNew = {sizeof(siNew), SIF_ALL, nMin, nMax, 1, m_pHost->GetCurrentPage(), 0};
        pBar->SetScrollInfo(&siNew);
    }
}
