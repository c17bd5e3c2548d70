// CVzDynamicBarSite, in sections: finding the site of a window; the bars; the documents.
#include "toolkit/bars/docking/dynamic/VzDynamicBarSite.h"

#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/bars/docking/dynamic/VzDynamicControlBar.h"
#include "toolkit/bars/docking/dynamic/VzDynamicMDIChildWnd.h"
#include "toolkit/bars/docking/dynamic/VzDynamicTabbedControlBar.h"
#include "toolkit/bars/tabs/VzTabPageContainerWnd.h"

const UINT CVzDynamicBarSite::g_nMsgFindDynamicBarSite =
    ::RegisterWindowMessage(_T("CVzDynamicBarSite::g_nMsgFindDynamicBarSite"));

CVzDynamicBarSite::CVzDynamicBarSite(CFrameWnd* pFrame, int nDocumentMode)
    : m_pFrame(pFrame), m_nDocumentMode(nDocumentMode)
{
}

// ---- Finding the site ----

namespace {
CVzDynamicBarSite* AskWindow(HWND hWnd)
{
    CVzDynamicBarSite* pSite = nullptr;
    ::SendMessage(hWnd, CVzDynamicBarSite::g_nMsgFindDynamicBarSite, WPARAM(&pSite), 0);
    return pSite;
}
} // namespace

CVzDynamicBarSite* CVzDynamicBarSite::stat_FindBarSite(HWND hWnd)
{
    if (!hWnd || !::IsWindow(hWnd))
        return nullptr;
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd)) {
        CWnd* pReceiver = nullptr;
        if (pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            pReceiver = pWnd;
        else if (auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, pWnd);
                 pBar && pBar->m_pDockSite &&
                 (pBar->IsKindOf(RUNTIME_CLASS(CVzDynamicControlBar)) ||
                  pBar->IsKindOf(RUNTIME_CLASS(CVzDynamicTabbedControlBar))))
            pReceiver = pBar->m_pDockSite;
        else
            pReceiver = pWnd->GetParentFrame();
        if (pReceiver && pReceiver->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)))
            pReceiver = pReceiver->GetParentFrame();
        if (pReceiver && pReceiver->m_hWnd)
            if (CVzDynamicBarSite* pSite = AskWindow(pReceiver->m_hWnd))
                return pSite;
    }
    for (HWND hWalk = hWnd; hWalk; hWalk = ::GetParent(hWalk))
        if (CVzDynamicBarSite* pSite = AskWindow(hWalk))
            return pSite;
    return nullptr;
}

CVzDynamicBarSite* CVzDynamicBarSite::stat_FindBarSiteForWnd(const CWnd* pWnd)
{
    return pWnd && pWnd->m_hWnd ? stat_FindBarSite(pWnd->m_hWnd) : nullptr;
}

bool CVzDynamicBarSite::AnswerFindMessage(UINT nMsg, WPARAM wParam)
{
    if (nMsg != g_nMsgFindDynamicBarSite || !wParam)
        return false;
    *reinterpret_cast<CVzDynamicBarSite**>(wParam) = this;
    return true;
}

// ---- Operations of the host ----

CMDIChildWnd* CVzDynamicBarSite::OnCreateMdiChild(CVzDynamicControlBar*)
{
    return new CVzDynamicMDIChildWnd;
}

int CVzDynamicBarSite::GetDocumentMode()
{
    if (m_nDocumentMode != kModeOnFirstUse)
        return m_nDocumentMode;
    // Decided once: an MDI frame shows documents as MDI windows, any other frame as pages of a container
    // that takes the view's place.
    if (m_pFrame && m_pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
        m_nDocumentMode = kModeMdi;
        return m_nDocumentMode;
    }
    m_nDocumentMode = kModeNone;
    if (!m_pTabPageContainer && m_pFrame && m_pFrame->m_hWnd) {
        auto* pContainer = new CVzTabPageContainerWnd;
        if (pContainer->Create(m_pFrame, CRect(0, 0, 0, 0), AFX_IDW_PANE_FIRST)) {
            m_pTabPageContainer = pContainer;
            m_pFrame->RecalcLayout();
        } else {
            delete pContainer;
        }
    }
    if (m_pTabPageContainer)
        m_nDocumentMode = kModeTabPages;
    return m_nDocumentMode;
}

bool CVzDynamicBarSite::OnDocumentStripButton(int nCode, bool bDown, int nButton, UINT)
{
    // Both buttons act on release of the left button, for the selected document.
    if ((nCode != CVzTabWnd::kHitClose && nCode != CVzTabWnd::kHitHelp) || bDown ||
        nButton != CVzTabWnd::kButtonLeft || !m_pTabPageContainer || !m_pTabPageContainer->m_hWnd)
        return false;
    const int nSelected = m_pTabPageContainer->GetSelectedPageIndex();
    CVzDynamicControlBar* pBar = FindBarByChildWnd(m_pTabPageContainer->GetPageHwnd(nSelected));
    if (!pBar)
        return false;
    // The close button hides the document; its bar keeps the document state.
    if (nCode == CVzTabWnd::kHitClose)
        return pBar->SetBarState(CVzDynamicControlBar::kStateDocument, false);
    // The help button asks the frame for context help, as a document window's caption button does; the
    // strip's tracking ends first so that the help mode gets the mouse.
    if (!m_pFrame || !m_pFrame->m_hWnd)
        return false;
    if (CVzTabWnd* pStrip = m_pTabPageContainer->GetTabWindow(); pStrip && pStrip->m_hWnd)
        pStrip->PostMessage(WM_CANCELMODE);
    m_pFrame->PostMessage(WM_SYSCOMMAND, SC_CONTEXTHELP);
    return true;
}

bool CVzDynamicBarSite::IsDocumentTabDragVetoed(CVzDynamicControlBar* pBar, CVzTabWnd*, int)
{
    // A bar that tears its document tab out becomes a floating bar under the cursor instead of the tab
    // moving along the strip.
    if (!pBar || !(pBar->m_nDynamicFlags & CVzDynamicControlBar::kTearOutDocumentTab))
        return false;
    pBar->StartDragFromDocumentTab();
    return true;
}

// ---- The bars ----

void CVzDynamicBarSite::AddBar(CVzDynamicControlBar* pBar)
{
    if (!pBar || HasBar(pBar))
        return;
    m_mapBars.SetAt(pBar, pBar);
    m_listBars.AddTail(pBar);
    pBar->m_pBarSite = this;
}

bool CVzDynamicBarSite::HasBar(const CVzDynamicControlBar* pBar) const
{
    void* pValue = nullptr;
    return pBar && m_mapBars.Lookup(const_cast<CVzDynamicControlBar*>(pBar), pValue);
}

CVzDynamicControlBar* CVzDynamicBarSite::NextBar(POSITION& pos, bool bSkipKeepId) const
{
    while (pos) {
        CVzDynamicControlBar* pBar = m_listBars.GetNext(pos);
        if (!bSkipKeepId || !(pBar->m_nDynamicFlags & CVzDynamicControlBar::kKeepControlId))
            return pBar;
    }
    return nullptr;
}

CVzDynamicControlBar* CVzDynamicBarSite::FindBarByChildWnd(HWND hWndChild) const
{
    if (!hWndChild)
        return nullptr;
    POSITION pos = m_listBars.GetHeadPosition();
    while (CVzDynamicControlBar* pBar = NextBar(pos))
        if (pBar->GetChildWindow() == hWndChild)
            return pBar;
    return nullptr;
}

void CVzDynamicBarSite::RemoveBar(CVzDynamicControlBar* pBar, bool bDestroy, bool bSkipOptimization)
{
    if (!pBar)
        return;
    const HWND hWndChild = pBar->m_hWndChild;
    if (pBar->m_pDockSite && pBar->m_pDockBar && hWndChild && ::IsWindow(hWndChild) &&
        ::GetParent(hWndChild) != pBar->m_hWnd) {
        // The bar is a document: its document window goes with it.
        const int nMode = GetDocumentMode();
        if (nMode == kModeMdi || nMode == kModeMdiTabbed) {
            if (CWnd* pDocument = CWnd::FromHandlePermanent(::GetParent(hWndChild)))
                pDocument->DestroyWindow();
        } else if (nMode == kModeTabPages && m_pTabPageContainer && m_pTabPageContainer->m_hWnd) {
            const int nPage = m_pTabPageContainer->FindPageByHwnd(hWndChild, -1, true, true);
            if (nPage >= 0)
                m_pTabPageContainer->RemovePages(nPage, 1, true);
        }
    }
    if (!bDestroy && pBar->m_pDockBar) {
        if (m_pFrame && m_pFrame->m_hWnd && HasBar(pBar))
            ReleaseDockedBar(*pBar, bSkipOptimization);
        return;
    }
    if (!HasBar(pBar))
        return;
    Forget(*pBar);
    // From the bar's own WM_DESTROY the framework takes it out of its dock bar and the frame's list;
    // destroying it (or its floating frame) again from inside its destruction would re-enter it, so
    // its floating frame goes once the bar has gone.
    if (bDestroy || !::IsWindow(pBar->m_hWnd)) {
        if (CDockBar* pDockBar = pBar->m_pDockBar; pDockBar && pDockBar->m_bFloating)
            if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, pDockBar->GetParentFrame()))
                pMiniFrame->PostDestroyWhenEmpty();
        return;
    }
    // A bar that was never docked goes with its window; its id is free again.
    if (!(pBar->m_nDynamicFlags & CVzDynamicControlBar::kKeepControlId))
        OnBarIdReleased(UINT(pBar->GetDlgCtrlID()));
    pBar->DestroyWindow();
}

void CVzDynamicBarSite::Forget(CVzDynamicControlBar& bar)
{
    m_mapBars.RemoveKey(&bar);
    if (POSITION pos = m_listBars.Find(&bar))
        m_listBars.RemoveAt(pos);
    RemoveDocument(&bar);
    bar.m_pBarSite = nullptr;
}

void CVzDynamicBarSite::ReleaseDockedBar(CVzDynamicControlBar& bar, bool bSkipOptimization)
{
    // Noted first: a floating frame goes with its last bar as the bar leaves its dock bar, and the bar
    // object with its window.
    CWnd* pParentFrame = bar.IsFloating() ? bar.GetParentFrame() : nullptr;
    const HWND hWndMiniFrame =
        pParentFrame && pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) ? pParentFrame->m_hWnd : nullptr;
    const HWND hWndBar = bar.m_hWnd;
    const UINT nID = UINT(bar.GetDlgCtrlID());
    const bool bReleaseId = !(bar.m_nDynamicFlags & CVzDynamicControlBar::kKeepControlId);
    if (bar.IsAutoHidden()) {
        if (CVzDynAutoHideArea* pArea = CVzDynAutoHideArea::stat_FindAreaOfBar(&bar)) {
            if (CVzDynAutoHideSlider* pSlider = pArea->GetSlider();
                pSlider && pSlider->m_hWnd && pSlider->IsWindowVisible())
                pSlider->SendMessage(WM_CANCELMODE);
            pArea->RemoveBar(&bar, true);
        }
    }
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, bar.GetParentTabbedBar())) {
        if (pTabbed->GetSelectedBar() != &bar)
            pTabbed->GetTabWindow()->SelectBar(&bar);
        pTabbed->RemoveSelectedTab();
    }
    // The frame and the site forget the bar before its dock bar lets it go.
    if (bar.m_pDockSite)
        bar.m_pDockSite->RemoveControlBar(&bar);
    bar.m_pDockSite = nullptr;
    Forget(bar);
    CDockBar* pDockBar = bar.m_pDockBar;
    if (auto* pVzDockBar = DYNAMIC_DOWNCAST(CVzDockBar, pDockBar))
        pVzDockBar->RemoveBarFromRows(&bar, -1, 0, true);
    else
        pDockBar->RemoveControlBar(&bar);
    if (::IsWindow(hWndBar) && CWnd::FromHandlePermanent(hWndBar) == &bar) {
        // The entry, and a row break it leaves doubled, when the removal left them.
        CPtrArray& arrBars = pDockBar->m_arrBars;
        for (INT_PTR nPos = 1; nPos < arrBars.GetSize(); ++nPos) {
            if (arrBars[nPos] != &bar)
                continue;
            arrBars.RemoveAt(nPos);
            if (arrBars[nPos - 1] == nullptr && nPos < arrBars.GetSize() && arrBars[nPos] == nullptr)
                arrBars.RemoveAt(nPos);
            break;
        }
        bar.m_pDockBar = nullptr;
    }
    if (bReleaseId)
        OnBarIdReleased(nID);
    const HWND hWndGoing = hWndMiniFrame ? hWndMiniFrame : hWndBar;
    if (CWnd* pGoing = ::IsWindow(hWndGoing) ? CWnd::FromHandlePermanent(hWndGoing) : nullptr)
        pGoing->DestroyWindow();
    if (!bSkipOptimization)
        CVzDockBar::stat_OptimizeCircles(m_pFrame);
}

// ---- Documents ----

bool CVzDynamicBarSite::IsDocument(const CVzDynamicControlBar* pBar) const
{
    return m_listDocuments.Find(const_cast<CVzDynamicControlBar*>(pBar)) != nullptr;
}

void CVzDynamicBarSite::AddDocument(CVzDynamicControlBar* pBar)
{
    if (!IsDocument(pBar))
        m_listDocuments.AddHead(pBar);
}

void CVzDynamicBarSite::RemoveDocument(CVzDynamicControlBar* pBar)
{
    if (POSITION pos = m_listDocuments.Find(pBar))
        m_listDocuments.RemoveAt(pos);
}

CVzTabPageContainerWnd* CVzDynamicBarSite::GetTabPageContainer()
{
    if (m_nDocumentMode == kModeOnFirstUse)
        GetDocumentMode();
    return m_pTabPageContainer;
}

HWND CVzDynamicBarSite::GetMdiClientWindow()
{
    if (m_nDocumentMode == kModeOnFirstUse)
        GetDocumentMode();
    if (!m_hWndMdiClient || !::IsWindow(m_hWndMdiClient))
        if (auto* pMdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pFrame))
            m_hWndMdiClient = pMdiFrame->m_hWndMDIClient;
    return m_hWndMdiClient;
}

CVzTabWnd* CVzDynamicBarSite::GetDocumentTabWindow()
{
    if (m_nDocumentMode == kModeOnFirstUse)
        GetDocumentMode();
    return m_pDocumentTabWnd;
}

HWND CVzDynamicBarSite::GetActiveMdiChild(bool* pbMaximized, CMDIChildWnd** ppChild)
{
    if (pbMaximized)
        *pbMaximized = false;
    if (ppChild)
        *ppChild = nullptr;
    const HWND hWndClient = GetMdiClientWindow();
    if (!hWndClient)
        return nullptr;
    BOOL bMaximized = FALSE;
    const HWND hWndActive = HWND(::SendMessage(hWndClient, WM_MDIGETACTIVE, 0, LPARAM(&bMaximized)));
    if (!hWndActive)
        return nullptr;
    auto* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWndActive));
    if (pChild && !pChild->IsWindowVisible() && pChild->m_bPseudoInactive)
        bMaximized = FALSE;
    if (pbMaximized)
        *pbMaximized = bMaximized != FALSE;
    if (ppChild)
        *ppChild = pChild;
    return hWndActive;
}
