// CVzNCSB_Impl<T>. Sections: construction and attaching, parts, scroll information, placement, window
// procedure.
#pragma once

#include "toolkit/paint/VzMemoryDC.h"

#include <iterator>

// ---- Construction and attaching ----

template <class T> CVzNCSB_Impl<T>::~CVzNCSB_Impl()
{
    // Parts left by a window that never saw WM_DESTROY (a detached control) go with the object.
    for (const int nPart : kBarParts)
        if (m_hWndParts[nPart] != NULL && ::IsWindow(m_hWndParts[nPart]) &&
            CWnd::FromHandlePermanent(m_hWndParts[nPart]) == m_pParts[nPart])
            ::DestroyWindow(m_hWndParts[nPart]);
    if (m_hWndParts[kPartContainer] != NULL && ::IsWindow(m_hWndParts[kPartContainer]))
        ::PostMessage(m_hWndParts[kPartContainer], WM_CLOSE, 0, 0);
}

template <class T> bool CVzNCSB_Impl<T>::IsActive() const
{
    return (g_PaintManagerHolder.m_nScalingFlags &
            CVzPaintManager::CVzPaintManagerAutoPtr::kScaleNcScrollBars) != 0;
}

template <class T> void CVzNCSB_Impl<T>::PreSubclassWindow()
{
    m_nNcsbState &= BYTE(~(kStateOff | kStateDestroying));
    T::PreSubclassWindow();
    TCHAR szClass[32] = {};
    ::GetClassName(this->m_hWnd, szClass, int(std::size(szClass)));
    if (lstrcmpi(szClass, _T("LISTBOX")) == 0 || lstrcmpi(szClass, _T("COMBOLBOX")) == 0)
        m_nNcsbOptions |= kOptListBox;
    // Trees of Vista and later keep a position of their own that the bar must set back.
    if (lstrcmpi(szClass, WC_TREEVIEW) == 0 &&
        (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsVistaOrLater))
        m_nResyncOptions |= kResyncHorz | kResyncVert;
    const DWORD dwStyle = this->GetStyle();
    if ((dwStyle & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) != (WS_CLIPSIBLINGS | WS_CLIPCHILDREN))
        this->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    if (!(m_nNcsbOptions & kOptDelayCreation))
        RecalcNcScrollLayout(true);
}

template <class T> void CVzNCSB_Impl<T>::PostNcDestroy()
{
    m_nNcsbState |= kStateOff | kStateStarted;
    ClearParts();
    m_ptLastMouse = {kNoMousePoint, kNoMousePoint};
    T::PostNcDestroy();
}

template <class T> void CVzNCSB_Impl<T>::ClearParts()
{
    for (int nPart = 0; nPart < kPartCount; ++nPart) {
        m_hWndParts[nPart] = NULL;
        m_pParts[nPart] = nullptr;
    }
}

// ---- Parts ----

template <class T> HWND CVzNCSB_Impl<T>::GetNcScrollParent() const
{
    if (IsNcScrollDisabled() || this->m_hWnd == NULL)
        return NULL;
    const HWND hWndParent = ::GetParent(this->m_hWnd);
    if (!(this->GetStyle() & WS_CHILD) || hWndParent == NULL || hWndParent == ::GetDesktopWindow())
        return this->m_hWnd;
    return hWndParent;
}

template <class T> CVzNCSB_ScrollContainer* CVzNCSB_Impl<T>::GetNcScrollPart(int nPart) const
{
    if (nPart < 0 || nPart >= kPartCount || IsNcScrollDisabled() || this->m_hWnd == NULL)
        return nullptr;
    const HWND hWndPart = m_hWndParts[nPart];
    if (hWndPart == NULL || !::IsWindow(hWndPart) || CWnd::FromHandlePermanent(hWndPart) != m_pParts[nPart])
        return nullptr;
    return m_pParts[nPart];
}

template <class T> CVzNCSB_ScrollContainer* CVzNCSB_Impl<T>::CreateNcScrollPart(int nMode, HWND hWndParent)
{
    if (IsNcScrollDisabled() || this->m_hWnd == NULL || hWndParent == NULL)
        return nullptr;
    return CVzNCSB_Part::stat_Create(this->m_hWnd, nMode, CWnd::FromHandle(hWndParent));
}

template <class T> bool CVzNCSB_Impl<T>::CreateNcScrollBars()
{
    // With the paint manager's themed scroll bars off the control keeps its own bars untouched.
    if (!IsActive() || IsNcScrollDisabled() || this->m_hWnd == NULL)
        return false;
    if (GetNcScrollPart(kPartHorzBar) || GetNcScrollPart(kPartVertBar) || GetNcScrollPart(kPartCorner))
        return true;
    HWND hWndParent = GetNcScrollParent();
    if (hWndParent == NULL || (m_nNcsbOptions & kOptCreating))
        return false;
    m_nNcsbOptions |= kOptCreating;
    bool bCreated = true;
    if (IsContainerMode()) {
        if (GetNcScrollPart(kPartContainer) == nullptr) {
            m_pParts[kPartContainer] = CreateNcScrollPart(CVzNCSB_ScrollContainer::kModeWrap, hWndParent);
            m_hWndParts[kPartContainer] = m_pParts[kPartContainer] ? m_pParts[kPartContainer]->m_hWnd : NULL;
        }
        bCreated = m_pParts[kPartContainer] != nullptr;
        if (bCreated)
            hWndParent = m_hWndParts[kPartContainer];
    }
    for (const int nPart : kBarParts) {
        if (!bCreated)
            break;
        const int nMode = nPart == kPartHorzBar   ? CVzNCSB_ScrollContainer::kModeHorzBar
                          : nPart == kPartVertBar ? CVzNCSB_ScrollContainer::kModeVertBar
                                                  : CVzNCSB_ScrollContainer::kModeCorner;
        m_pParts[nPart] = CreateNcScrollPart(nMode, hWndParent);
        m_hWndParts[nPart] = m_pParts[nPart] ? m_pParts[nPart]->m_hWnd : NULL;
        bCreated = m_pParts[nPart] != nullptr;
    }
    if (!bCreated) {
        DestroyNcScrollBars();
        ClearParts();
    }
    m_nNcsbOptions &= BYTE(~kOptCreating);
    return bCreated;
}

template <class T> void CVzNCSB_Impl<T>::DestroyNcScrollBars()
{
    for (const int nPart : kBarParts)
        if (CVzNCSB_ScrollContainer* pPart = GetNcScrollPart(nPart))
            pPart->DestroyWindow();
    CVzNCSB_ScrollContainer* pContainer = GetNcScrollPart(kPartContainer);
    if (pContainer == nullptr)
        return;
    // The container holds the control: a live control goes back to the container's place first, or it
    // would be destroyed with the container. The container closes once the current message is done.
    const HWND hWndOuter = ::GetParent(pContainer->m_hWnd);
    if (!(m_nNcsbState & kStateDestroying) && ::GetParent(this->m_hWnd) == pContainer->m_hWnd &&
        hWndOuter != NULL) {
        CRect rcPlace;
        pContainer->GetWindowRect(&rcPlace);
        ::MapWindowPoints(NULL, hWndOuter, reinterpret_cast<POINT*>(&rcPlace), 2);
        ::SetParent(this->m_hWnd, hWndOuter);
        ::SetWindowPos(this->m_hWnd, pContainer->m_hWnd, rcPlace.left, rcPlace.top, rcPlace.Width(),
                       rcPlace.Height(), SWP_NOACTIVATE);
    }
    pContainer->PostMessage(WM_CLOSE);
}

template <class T> CVzScrollBar* CVzNCSB_Impl<T>::GetToolkitScrollBar(bool bHorizontal) const
{
    CVzNCSB_ScrollContainer* pPart = GetNcScrollPart(bHorizontal ? kPartHorzBar : kPartVertBar);
    CVzScrollBar* pBar = pPart ? pPart->GetHostedScrollBar() : nullptr;
    return pBar != nullptr && ::IsWindow(pBar->m_hWnd) ? pBar : nullptr;
}

// ---- Scroll information ----

template <class T> int CVzNCSB_Impl<T>::GetNcScrollBarExtent(bool bHorizontal) const
{
    return ::GetSystemMetrics(bHorizontal ? SM_CYHSCROLL : SM_CXVSCROLL);
}

template <class T> bool CVzNCSB_Impl<T>::GetControlScrollInfo(bool bHorizontal, SCROLLINFO& info) const
{
    if (IsNcScrollDisabled() || this->m_hWnd == NULL)
        return false;
    const int nBar = bHorizontal ? SB_HORZ : SB_VERT;
    info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    if ((m_nNcsbOptions & kOptScrollInfo) && ::GetScrollInfo(this->m_hWnd, nBar, &info))
        return true;
    ::GetScrollRange(this->m_hWnd, nBar, &info.nMin, &info.nMax);
    info.nPos = ::GetScrollPos(this->m_hWnd, nBar);
    info.nPage = 0;
    return true;
}

template <class T> bool CVzNCSB_Impl<T>::SetControlScrollInfo(bool bHorizontal, SCROLLINFO& info)
{
    if (IsNcScrollDisabled() || this->m_hWnd == NULL)
        return false;
    const int nBar = bHorizontal ? SB_HORZ : SB_VERT;
    info.cbSize = sizeof(info);
    if ((m_nNcsbOptions & kOptScrollInfo) && ::SetScrollInfo(this->m_hWnd, nBar, &info, TRUE))
        return true;
    if (info.fMask & SIF_RANGE)
        ::SetScrollRange(this->m_hWnd, nBar, info.nMin, info.nMax, TRUE);
    if (info.fMask & SIF_POS)
        ::SetScrollPos(this->m_hWnd, nBar, info.nPos, TRUE);
    return true;
}

template <class T> bool CVzNCSB_Impl<T>::GetBarScrollInfo(CVzScrollBar* pBar, SCROLLINFO& info) const
{
    if (pBar == nullptr || pBar->m_hWnd == NULL)
        return false;
    info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    if ((m_nNcsbOptions & kOptScrollInfo) && ::GetScrollInfo(pBar->m_hWnd, SB_CTL, &info))
        return true;
    ::GetScrollRange(pBar->m_hWnd, SB_CTL, &info.nMin, &info.nMax);
    info.nPos = ::GetScrollPos(pBar->m_hWnd, SB_CTL);
    info.nPage = 0;
    return true;
}

template <class T> void CVzNCSB_Impl<T>::ApplyBarPosition(bool bHorizontal, bool bTrack)
{
    if (CVzScrollBar* pBar = GetToolkitScrollBar(bHorizontal))
        ::SetScrollPos(this->m_hWnd, bHorizontal ? SB_HORZ : SB_VERT, pBar->GetScrollPosition(bTrack), TRUE);
}

namespace vz_ncsb_detail {
inline bool SameScrollInfo(const SCROLLINFO& first, const SCROLLINFO& second)
{
    return first.nMin == second.nMin && first.nMax == second.nMax && first.nPage == second.nPage &&
           first.nPos == second.nPos;
}
} // namespace vz_ncsb_detail

template <class T> void CVzNCSB_Impl<T>::SyncControlFromBar(bool bHorizontal)
{
    SCROLLINFO barInfo, controlInfo;
    if (!GetBarScrollInfo(GetToolkitScrollBar(bHorizontal), barInfo) ||
        !GetControlScrollInfo(bHorizontal, controlInfo))
        return;
    if (!vz_ncsb_detail::SameScrollInfo(barInfo, controlInfo)) {
        barInfo.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        SetControlScrollInfo(bHorizontal, barInfo);
    }
}

template <class T> void CVzNCSB_Impl<T>::SyncBarFromControl(bool bHorizontal)
{
    CVzNCSB_ScrollContainer* pPart = GetNcScrollPart(bHorizontal ? kPartHorzBar : kPartVertBar);
    CVzScrollBar* pBar = GetToolkitScrollBar(bHorizontal);
    if (pPart == nullptr || pBar == nullptr)
        return;
    const bool bEnabled = this->IsWindowEnabled() != FALSE;
    pPart->EnableWindow(bEnabled);
    bool bBarEnabled = false;
    if (bEnabled) {
        SCROLLINFO controlInfo, barInfo;
        if (GetControlScrollInfo(bHorizontal, controlInfo) && GetBarScrollInfo(pBar, barInfo)) {
            if (!vz_ncsb_detail::SameScrollInfo(controlInfo, barInfo)) {
                if (m_nNcsbOptions & kOptScrollInfo) {
                    controlInfo.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
                    ::SetScrollInfo(pBar->m_hWnd, SB_CTL, &controlInfo, FALSE);
                } else {
                    ::SetScrollRange(pBar->m_hWnd, SB_CTL, controlInfo.nMin, controlInfo.nMax, FALSE);
                    ::SetScrollPos(pBar->m_hWnd, SB_CTL, controlInfo.nPos, FALSE);
                }
            }
            // A page covering the whole range leaves nothing to scroll.
            bBarEnabled =
                controlInfo.nMax > controlInfo.nMin &&
                (controlInfo.nPage == 0 || int(controlInfo.nPage) < controlInfo.nMax - controlInfo.nMin + 1);
        }
    }
    pBar->EnableWindow(bBarEnabled);
    pBar->Invalidate();
    pBar->UpdateWindow();
}

template <class T> void CVzNCSB_Impl<T>::SyncBars()
{
    SyncBarFromControl(true);
    SyncBarFromControl(false);
    if (CVzNCSB_ScrollContainer* pCorner = GetNcScrollPart(kPartCorner)) {
        pCorner->Invalidate();
        pCorner->UpdateWindow();
    }
}

// ---- Placement ----

template <class T> bool CVzNCSB_Impl<T>::RecalcNcScrollLayout(bool bSync)
{
    if (!IsActive() || IsNcScrollDisabled() || this->m_hWnd == NULL)
        return false;
    if (GetNcScrollParent() == NULL) {
        DestroyNcScrollBars();
        ClearParts();
        return false;
    }
    if (!CreateNcScrollBars())
        return false;

    CRect rcClient;
    this->GetClientRect(&rcClient);
    this->ClientToScreen(&rcClient);
    const DWORD dwStyle = this->GetStyle();
    const bool bShowHorz = (dwStyle & WS_HSCROLL) && (dwStyle & WS_VISIBLE);
    const bool bShowVert = (dwStyle & WS_VSCROLL) && (dwStyle & WS_VISIBLE);
    const int h = (dwStyle & WS_HSCROLL) ? GetNcScrollBarExtent(true) : 0;
    const int w = (dwStyle & WS_VSCROLL) ? GetNcScrollBarExtent(false) : 0;
    const bool bLeft = IsLeftScrollBar();
    // By part kind: container (not placed here), corner, horizontal bar, vertical bar.
    const CRect rects[] = {
        CRect(),
        bLeft ? CRect(rcClient.left - w, rcClient.bottom, rcClient.left, rcClient.bottom + h)
              : CRect(rcClient.right, rcClient.bottom, rcClient.right + w, rcClient.bottom + h),
        CRect(rcClient.left, rcClient.bottom, rcClient.right, rcClient.bottom + h),
        bLeft ? CRect(rcClient.left - w, rcClient.top, rcClient.left, rcClient.bottom)
              : CRect(rcClient.right, rcClient.top, rcClient.right + w, rcClient.bottom),
    };
    const bool shows[] = {false, bShowHorz && bShowVert, bShowHorz, bShowVert};
    const HWND hWndParent = ::GetParent(this->m_hWnd);
    const bool bChild = (dwStyle & WS_CHILD) && hWndParent != NULL && hWndParent != ::GetDesktopWindow();

    bool bMoved = false;
    for (const int nPart : kBarParts) {
        CVzNCSB_ScrollContainer* pPart = GetNcScrollPart(nPart);
        if (pPart == nullptr)
            continue;
        CRect rcCurrent;
        pPart->GetWindowRect(&rcCurrent);
        const bool bVisible = pPart->IsWindowVisible() != FALSE;
        if (bVisible == shows[nPart] && rcCurrent == rects[nPart])
            continue;
        CRect rcTarget = rects[nPart];
        UINT nFlags = SWP_NOOWNERZORDER | SWP_NOCOPYBITS | (shows[nPart] ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
        HWND hWndAfter = HWND_TOP;
        if (bChild) {
            ::MapWindowPoints(NULL, ::GetParent(pPart->m_hWnd), reinterpret_cast<POINT*>(&rcTarget), 2);
        } else {
            hWndAfter = HWND_TOPMOST;
            nFlags |= SWP_NOACTIVATE;
        }
        pPart->SetWindowPos(CWnd::FromHandle(hWndAfter), rcTarget.left, rcTarget.top, rcTarget.Width(),
                            rcTarget.Height(), nFlags);
        bMoved = true;
    }
    if (bSync)
        SyncBars();
    return bMoved;
}

template <class T> bool CVzNCSB_Impl<T>::IsInputMessage(UINT message) const
{
    // Mouse moves and buttons (not the wheel), and the key messages.
    return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) ||
           (message >= WM_KEYDOWN && message <= 0x109);
}

// ---- Window procedure ----

template <class T> bool CVzNCSB_Impl<T>::HasExplicitBorders() const
{
    for (int nSize : m_nBorderSizes)
        if (nSize < 0)
            return false;
    return true;
}

template <class T> void CVzNCSB_Impl<T>::PaintExplicitBorder()
{
    CRect rcWindow, rcClient;
    this->GetWindowRect(&rcWindow);
    this->GetClientRect(&rcClient);
    this->ClientToScreen(&rcClient);
    if (rcWindow == rcClient)
        return;
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    CWindowDC dcWindow(this);
    dcWindow.ExcludeClipRect(&rcClient);
    CVzMemoryDC dc(&dcWindow, &rcWindow);
    if (m_clrNcBorder == COLORREF(-1)) {
        CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        if (pTheme == nullptr || !pTheme->PaintWindowBackground(false, dc, this))
            dc.FillSolidRect(&rcWindow, pTheme != nullptr ? pTheme->ColorByIndex(COLOR_3DDKSHADOW, this)
                                                          : ::GetSysColor(COLOR_3DDKSHADOW));
    } else {
        dc.FillSolidRect(&rcWindow, m_clrNcBorder);
    }
}

template <class T> LRESULT CVzNCSB_Impl<T>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool bPaintMessage = message == WM_PAINT || message == WM_ERASEBKGND || message == WM_NCPAINT;
    if (!IsActive() || (!(m_nNcsbState & kStateStarted) && !bPaintMessage))
        return T::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_NCPAINT:
        m_nNcsbState |= kStateStarted;
        if (!HasExplicitBorders()) {
            RecalcNcScrollLayout(true);
            break;
        }
        PaintExplicitBorder();
        RecalcNcScrollLayout(true);
        return 0;
    case WM_NCCALCSIZE:
        if (HasExplicitBorders()) {
            RECT& rc = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
            rc.left += m_nBorderSizes[0];
            rc.top += m_nBorderSizes[1];
            rc.right -= m_nBorderSizes[2];
            rc.bottom -= m_nBorderSizes[3];
            const DWORD dwStyle = this->GetStyle();
            if (dwStyle & WS_HSCROLL)
                rc.bottom -= GetNcScrollBarExtent(true);
            if ((dwStyle & WS_VSCROLL) && IsLeftScrollBar())
                rc.left += GetNcScrollBarExtent(false);
            else if (dwStyle & WS_VSCROLL)
                rc.right -= GetNcScrollBarExtent(false);
            return 0;
        }
        break;
    case WM_MOUSEMOVE: {
        const POINT pt = {short(LOWORD(lParam)), short(HIWORD(lParam))};
        if ((m_nNcsbOptions & kOptDropRepeatedMoves) && pt.x == m_ptLastMouse.x && pt.y == m_ptLastMouse.y)
            return 0;
        m_ptLastMouse = pt;
        break;
    }
    case WM_DESTROY:
        m_nNcsbState |= kStateDestroying;
        DestroyNcScrollBars();
        ClearParts();
        m_nNcsbState |= kStateOff;
        break;
    case WM_SIZE:
    case WM_ENABLE:
    case WM_SHOWWINDOW:
    case WM_WINDOWPOSCHANGED:
        RecalcNcScrollLayout(true);
        break;
    case WM_PAINT:
    case WM_ERASEBKGND:
        m_nNcsbState |= kStateStarted;
        break;
    default:
        if (IsInputMessage(message) && RecalcNcScrollLayout(true))
            ::RedrawWindow(this->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        break;
    }
    const HWND hWnd = this->m_hWnd;
    const LRESULT lResult = T::WindowProc(message, wParam, lParam);
    if (!::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != this)
        return lResult;
    switch (message) {
    case WM_PAINT:
        SyncBars();
        break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        const bool bHorizontal = message == WM_HSCROLL;
        SyncBars();
        if (m_nNcsbOptions & (bHorizontal ? kOptCopyHorzInfo : kOptCopyVertInfo))
            SyncControlFromBar(bHorizontal);
        else if (m_nResyncOptions & (bHorizontal ? kResyncHorz : kResyncVert))
            ApplyBarPosition(bHorizontal, true);
        break;
    }
    case WM_MOUSEWHEEL:
        if (m_nNcsbOptions & kOptListBox)
            ::RedrawWindow(this->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        break;
    default:
        break;
    }
    return lResult;
}
