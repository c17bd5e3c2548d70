// CVzControlBar's window procedure and message map: the work done around the framework's handling
// (closing, erasing, the non-client recalculation mark, change notifications, the posted redraw timer)
// and printing the bar into a device context.
#include "toolkit/bars/controlbar/VzControlBar.h"

#include <algorithm>

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzDockDynBar.h"
#include "toolkit/bars/docking/VzDynControlBar.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {
// The bar's own size, visibility or position change (Part of the bar change codes).
constexpr int kChangeOwnGeometry = 5;
// RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME.
constexpr UINT kFullRedrawFlags = 0x785;
// Class names are read into a buffer of this many characters.
constexpr int kClassNameLength = 512;
// The theme's colour index of a bar's background.
constexpr int kBarBackgroundColor = 1000;
} // namespace

BEGIN_MESSAGE_MAP(CVzControlBar, CControlBar)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdate)
ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_NCHITTEST()
ON_WM_NCLBUTTONDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_NCLBUTTONUP()
ON_WM_NCLBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_CAPTURECHANGED()
ON_WM_CANCELMODE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_TIMER()
ON_WM_CONTEXTMENU()
ON_WM_RBUTTONUP()
ON_WM_NCRBUTTONUP()
ON_WM_SYSCOLORCHANGE()
ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

LRESULT CVzControlBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_CREATE:
        // A resizable bar docks only on the toolkit's dock bars: its frame gets them as the bar appears.
        if (!IsInFixedMode() && !IsFixedMode())
            stat_FrameEnableDocking(GetDockingFrame(), CBRS_ALIGN_ANY, true);
        break;
    case WM_DESTROY:
        RemoveAnimationClients(0, -1, false);
        m_nBarOptions |= kOptClosing;
        LeaveStripsOnDestroy();
        break;
    case WM_SIZE:
    case WM_SHOWWINDOW:
        if (nMsg == WM_SHOWWINDOW) {
            HideBarTip();
            NotifyCustomizeSite();
        }
        m_nBarOptions |= kOptNcRecalcPending;
        OnBarChangeNotify(this, kChangeOwnGeometry, true, true);
        break;
    case WM_SETTEXT: {
        m_nBarOptions |= kOptNcRecalcPending;
        const LRESULT lResult = CControlBar::WindowProc(nMsg, wParam, lParam);
        if (!IsFixedMode() && !IsKindOf(RUNTIME_CLASS(CVzDynControlBar)))
            ShowNewText(reinterpret_cast<LPCTSTR>(lParam));
        return lResult;
    }
    case WM_CLOSE:
        // Hiding and destroying bars is the frame's business: a bar never closes itself.
        m_nBarOptions |= kOptClosing;
        return 0;
    case WM_ERASEBKGND:
        if (!(m_nBarOptions & kOptEraseThroughTheme))
            return 1;
        // The children paint their own areas: erasing under them first would make them flicker.
        CVzPaintManager::stat_ExcludeChildAreas(reinterpret_cast<HDC>(wParam), m_hWnd);
        break;
    case WM_WINDOWPOSCHANGING:
        m_nBarOptions |= kOptNcRecalcPending;
        if (m_pDockBar || IsInFixedMode())
            reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_FRAMECHANGED;
        break;
    case WM_WINDOWPOSCHANGED:
        HideBarTip();
        NotifyCustomizeSite();
        if (m_pDockBar || IsInFixedMode()) {
            // Shown or hidden at once inside a container: its bars share its room out again at the next
            // layout, which otherwise waits for a resize or a delayed show.
            if (auto* pInner = DYNAMIC_DOWNCAST(CVzDockDynBar, m_pDockBar);
                pInner && (reinterpret_cast<WINDOWPOS*>(lParam)->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)))
                pInner->MarkResized();
            if (!IsFixedMode())
                RedistributeRowOnShowHide();
            // The bar that draws the caption places its buttons again and repaints it, a move without
            // redrawing too: a tab group draws its bars'.
            CVzControlBar* pCaptionBar = GetParentTabbedBar() ? GetParentTabbedBar() : this;
            pCaptionBar->m_nBarOptions |= kOptNcRecalcPending;
            if (pCaptionBar->m_hWnd)
                pCaptionBar->PostMessage(WM_NCPAINT);
            m_nBarOptions |= kOptNcRecalcPending;
            if (!(reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_FRAMECHANGED))
                RefreshNcArea();
            OnBarChangeNotify(this, kChangeOwnGeometry, true, true);
        }
        break;
    case WM_NCDESTROY:
        RemoveAnimationClients(0, -1, false);
        if (m_pDockContext) {
            m_pDockBar = nullptr;
            delete m_pDockContext;
            m_pDockContext = nullptr;
        }
        m_nBarOptions |= kOptClosing;
        for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i)
            m_arrNcButtons[i]->Destroy();
        m_arrNcButtons.RemoveAll();
        break;
    case WM_TIMER:
        if (wParam == kRedrawTimerId) {
            ::RedrawWindow(m_hWnd, nullptr, nullptr, kFullRedrawFlags);
            KillTimer(kRedrawTimerId);
            return 0;
        }
        if (OnAnimationTimer(UINT(wParam)))
            return 0;
        break;
    case WM_NCMOUSEMOVE:
        // The caption buttons' tips show in the bar's own tip window, and only for the active window.
        if (POINT ptCursor; !IsActiveWindowRelated() || !GetBarTipWindow() || !::GetCursorPos(&ptCursor))
            return 0;
        ShowNcButtonTip();
        break;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        // Any press activates the frame the bar belongs to; the left ones do it in their handlers.
        ActivateOwnerFrame();
        break;
    case WM_SETCURSOR:
        if (HWND(wParam) == m_hWnd && LOWORD(lParam) != HTCLIENT && SetNcButtonCursor())
            return TRUE;
        break;
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        if (pDC)
            PrintBar(*pDC, nMsg, DWORD(lParam));
        return 1;
    }
    default:
        break;
    }
    return CControlBar::WindowProc(nMsg, wParam, lParam);
}

CVzCustomizeSite* CVzControlBar::GetCustomizeSite() const
{
    return m_hWnd ? CVzCustomizeSite::stat_FindForWindow(m_hWnd) : nullptr;
}

bool CVzControlBar::OnCustomizeSiteNotify(CVzCustomizeSite* pSite)
{
    auto* pToolBar = DYNAMIC_DOWNCAST(CVzToolControlBar, this);
    return pSite && pToolBar && (m_nFlashAndUpdateFlags & kInCustomization) && pSite->RegisterBar(pToolBar);
}

bool CVzControlBar::IsCustomizeMode() const
{
    const CVzCustomizeSite* pSite = GetCustomizeSite();
    return pSite && pSite->IsCustomizeMode();
}

void CVzControlBar::NotifyCustomizeSite()
{
    // The customize form's tool-bars page checks the bars shown: it follows a bar shown or hidden.
    if (CVzCustomizeSite* pSite = GetCustomizeSite())
        pSite->NotifyCustomizeForm(reinterpret_cast<LPARAM>(this));
}

void CVzControlBar::StopAllAnimations()
{
    for (INT_PTR i = 0; i < GetAnimationClientCount(); ++i)
        StopAnimation(GetAnimationClientAt(i));
}

bool CVzControlBar::IsAnyAnimationRunning() const
{
    UINT nTimerId = 0;
    for (INT_PTR i = 0; i < GetAnimationClientCount(); ++i)
        if (LookupAnimationTimer(GetAnimationClientAt(i), nTimerId))
            return true;
    return false;
}

void CVzControlBar::OnSetFocus(CWnd* pOldWnd)
{
    CControlBar::OnSetFocus(pOldWnd);
    // A bar contracted in its row opens up when the user turns to it.
    if (IsMinimizedOnRow())
        MaximizeOnRow();
    if (IsFixedMode())
        return;
    // A resizable bar passes the focus on to the window it shows.
    CWnd* pChild = GetWindow(GW_CHILD);
    if (pChild && QueryFocusChangingEnabled(this, pChild))
        pChild->SetFocus();
}

CWnd* CVzControlBar::stat_FindMdiClient(CWnd* pWnd)
{
    if (!pWnd || !pWnd->m_hWnd)
        return nullptr;
    for (HWND hWnd = ::GetWindow(pWnd->m_hWnd, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        TCHAR szClass[kClassNameLength] = {};
        if (::GetClassName(hWnd, szClass, kClassNameLength) <= 0)
            continue;
        CString strClass(szClass);
        strClass.MakeLower();
        if (strClass.Find(_T("mdiclient")) >= 0)
            return CWnd::FromHandle(hWnd);
    }
    return nullptr;
}

void CVzControlBar::OnBarChangeNotify(CVzControlBar*, int nCode, bool bBegin, bool bEnd)
{
    if (bBegin && !bEnd) {
        if (m_nPendingChangeCode == 0)
            m_nPendingChangeCode = nCode;
    } else if (bEnd && !bBegin && m_nPendingChangeCode == nCode) {
        m_nPendingChangeCode = 0;
    }
}

void CVzControlBar::RefreshNcArea()
{
    if (m_hWnd && IsWindowVisible())
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

// ---- Painting ----

void CVzControlBar::PaintBarBackground(CDC& dc)
{
    CRect rcClient;
    GetClientRect(rcClient);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM || !pPM->PaintControlBarClientArea(dc, rcClient, this, 0))
        dc.FillSolidRect(rcClient,
                         pPM ? pPM->ColorByIndex(kBarBackgroundColor, this) : ::GetSysColor(COLOR_3DFACE));
}

void CVzControlBar::DoPaint(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(rcClient);
    if (rcClient.IsRectEmpty() || !pDC->RectVisible(rcClient))
        return;
    CWnd* pChild = GetWindow(GW_CHILD);
    if ((m_nTrackingModes & kTrackFitChild) && !IsFixedMode() && pChild && pChild->IsWindowVisible()) {
        CRect rcChild;
        pChild->GetWindowRect(rcChild);
        ScreenToClient(rcChild);
        if (rcChild == rcClient)
            return;
    }
    // The children keep their own pixels (also in a bar without WS_CLIPCHILDREN); the background goes
    // to the screen in one copy, so it never shows half painted.
    CVzPaintManager::stat_ExcludeChildAreas(pDC->GetSafeHdc(), m_hWnd);
    CVzMemoryDC dcBuffer(pDC, &rcClient);
    PaintBarBackground(dcBuffer);
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->NotifyAfterPaint(this, 0);
    dcBuffer.FlushToTarget();
}

void CVzControlBar::PrintBar(CDC& dc, UINT nMessage, DWORD dwFlags)
{
    CRect rcWindow;
    GetWindowRect(rcWindow);
    CRect rcClient;
    GetClientRect(rcClient);
    // A floating bar larger than its frame prints what the frame shows of it.
    if (CFrameWnd* pFrame = IsFloating() ? GetParentFrame() : nullptr) {
        CRect rcFrameClient;
        pFrame->GetClientRect(rcFrameClient);
        rcClient.right = std::min(rcClient.right, rcClient.left + rcFrameClient.Width());
        rcClient.bottom = std::min(rcClient.bottom, rcClient.top + rcFrameClient.Height());
    }
    ClientToScreen(rcClient);
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    if (dwFlags & PRF_NONCLIENT) {
        const int nSaved = dc.SaveDC();
        dc.ExcludeClipRect(rcClient);
        PaintNonClientArea(dc);
        dc.RestoreDC(nSaved);
    }
    if (dwFlags & (PRF_CLIENT | PRF_ERASEBKGND)) {
        const CPoint ptOffset = (dwFlags & PRF_NONCLIENT) ? rcClient.TopLeft() : CPoint(0, 0);
        const CPoint ptOldOrigin = dc.OffsetViewportOrg(ptOffset.x, ptOffset.y);
        CDC dcMemory;
        CBitmap bitmap;
        CClientDC dcScreen(nullptr);
        if (dcMemory.CreateCompatibleDC(&dcScreen) &&
            bitmap.CreateCompatibleBitmap(&dcScreen, std::max(rcClient.Width(), 1),
                                          std::max(rcClient.Height(), 1))) {
            CBitmap* pOldBitmap = dcMemory.SelectObject(&bitmap);
            PaintBarBackground(dcMemory);
            DoPaint(&dcMemory);
            dc.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &dcMemory, 0, 0, SRCCOPY);
            dcMemory.SelectObject(pOldBitmap);
        }
        dc.SetViewportOrg(ptOldOrigin);
    }
    // The children print themselves (and theirs); the bar does not descend further.
    if (dwFlags & PRF_CHILDREN)
        CVzPaintManager::stat_PrintChildWindows(m_hWnd, nMessage, dc.GetSafeHdc(), dwFlags, false);
}
