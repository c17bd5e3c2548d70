// The themed frame's own move and size loops: they pump the thread's messages themselves so the
// system never runs its loop (which would draw its own frame), and end on any click, key or loss of
// the mouse.
#include "toolkit/controls/frame/VzNcFrameImpl.h"

#include "framework/include/afxpriv.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/core/hooks/VzMoveSizeLoop.h"
#include "toolkit/paint/VzPaintManager.h"

namespace {

// Messages that only repeat what the loop already applies.
bool IsDroppedDuringDrag(UINT message)
{
    switch (message) {
    case WM_SIZE:
    case WM_ERASEBKGND:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_NCHITTEST:
    case WM_NCMOUSEMOVE:
        return true;
    default:
        return false;
    }
}

bool EndsDrag(const MSG& msg, HWND hWnd)
{
    if (msg.message == WM_CAPTURECHANGED)
        return reinterpret_cast<HWND>(msg.lParam) != hWnd;
    return msg.message == WM_ACTIVATEAPP || msg.message == WM_CANCELMODE || msg.message == WM_CONTEXTMENU ||
           (msg.message >= WM_NCLBUTTONDOWN && msg.message <= WM_NCMBUTTONDBLCLK) ||
           (msg.message >= WM_LBUTTONDOWN && msg.message <= WM_MBUTTONDBLCLK) ||
           (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST);
}

// The edges a sizing hit moves, as WMSZ_* (HTLEFT..HTBOTTOMRIGHT map to 1..8 in order).
UINT SizingEdgeOf(UINT nHitTest)
{
    return nHitTest - HTLEFT + WMSZ_LEFT;
}

bool MovesLeft(UINT nHit)
{
    return nHit == HTLEFT || nHit == HTTOPLEFT || nHit == HTBOTTOMLEFT;
}
bool MovesRight(UINT nHit)
{
    return nHit == HTRIGHT || nHit == HTTOPRIGHT || nHit == HTBOTTOMRIGHT;
}
bool MovesTop(UINT nHit)
{
    return nHit == HTTOP || nHit == HTTOPLEFT || nHit == HTTOPRIGHT;
}
bool MovesBottom(UINT nHit)
{
    return nHit == HTBOTTOM || nHit == HTBOTTOMLEFT || nHit == HTBOTTOMRIGHT;
}

// One axis of a sizing drag: the named edge follows the offset while the span stays within the
// tracking limits (a maximum of 0 sets none); the other edge stays.
void FollowEdges(LONG& nLow, LONG& nHigh, LONG nStartLow, LONG nStartHigh, LONG nOffset, bool bMoveLow,
                 bool bMoveHigh, LONG nMinSpan, LONG nMaxSpan)
{
    const auto clampSpan = [&](LONG nSpan) {
        return std::max(nMinSpan, nMaxSpan > 0 ? std::min(nSpan, nMaxSpan) : nSpan);
    };
    if (bMoveLow)
        nLow = nHigh - clampSpan(nHigh - (nStartLow + nOffset));
    if (bMoveHigh)
        nHigh = nLow + clampSpan(nStartHigh + nOffset - nLow);
}

// Raises the thread and process priority for the loop's duration, so the window follows the mouse.
class CDragPriority
{
public:
    CDragPriority()
        : m_nThreadPriority(::GetThreadPriority(::GetCurrentThread())),
          m_dwPriorityClass(::GetPriorityClass(::GetCurrentProcess()))
    {
        ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
        ::SetPriorityClass(::GetCurrentProcess(), HIGH_PRIORITY_CLASS);
    }
    ~CDragPriority()
    {
        ::SetPriorityClass(::GetCurrentProcess(), m_dwPriorityClass);
        ::SetThreadPriority(::GetCurrentThread(), m_nThreadPriority);
    }
    CDragPriority(const CDragPriority&) = delete;
    CDragPriority& operator=(const CDragPriority&) = delete;

private:
    int m_nThreadPriority;
    DWORD m_dwPriorityClass;
};

} // namespace

bool CVzNcFrameImpl::RunDragLoop(UINT nHitTest, POINT ptStart)
{
    const HWND hWnd = GetFrameHwnd();
    // Every message the loop sends or pumps may close the window, which deletes a main frame with it.
    CDeletionWatch watch(*this);
    const auto gone = [&] { return watch.IsDeleted() || !::IsWindow(hWnd); };
    const bool bSizing = nHitTest != HTCAPTION;
    const BYTE nRunningBit = bSizing ? kOptionSizingRunning : kOptionMovingRunning;
    m_nOptions |= nRunningBit;
    // The thread's windows see a move or size loop running until the loop has ended.
    const CVzMoveSizeLoop loop;
    ::SendMessageW(hWnd, WM_ENTERSIZEMOVE, 0, 0);
    bool bApplied = false;
    if (!gone()) {
        ::SetCapture(hWnd);
        RECT rcStart = {};
        ::GetWindowRect(hWnd, &rcStart);
        MINMAXINFO limits = m_savedMinMaxInfo;
        if (bSizing)
            GetMinMaxInfo(limits);
        bool bDragStarted = bSizing;
        bool bEnd = false;
        CDragPriority priority;
        while (!bEnd && !gone()) {
            MSG msg = {};
            while (!bEnd && ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                if (gone() || EndsDrag(msg, hWnd)) {
                    bEnd = true;
                    break;
                }
                if (IsDroppedDuringDrag(msg.message) || msg.message == WM_MOUSEMOVE) {
                    ::PeekMessageW(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
                    if (msg.message != WM_MOUSEMOVE || msg.hwnd != hWnd)
                        continue;
                    POINT pt = {};
                    // Taking the message out runs what other threads send: it may have closed the window.
                    if (gone() || !::GetCursorPos(&pt)) {
                        bEnd = true;
                        break;
                    }
                    ClampToParentWindow(pt);
                    const SIZE offset = {pt.x - ptStart.x, pt.y - ptStart.y};
                    if (!bDragStarted && std::abs(offset.cx) < kDragThreshold &&
                        std::abs(offset.cy) < kDragThreshold)
                        continue;
                    bDragStarted = true;
                    RECT rc = rcStart;
                    if (!bSizing) {
                        ::OffsetRect(&rc, offset.cx, offset.cy);
                    } else {
                        FollowEdges(rc.left, rc.right, rcStart.left, rcStart.right, offset.cx,
                                    MovesLeft(nHitTest), MovesRight(nHitTest), limits.ptMinTrackSize.x,
                                    limits.ptMaxTrackSize.x);
                        FollowEdges(rc.top, rc.bottom, rcStart.top, rcStart.bottom, offset.cy,
                                    MovesTop(nHitTest), MovesBottom(nHitTest), limits.ptMinTrackSize.y,
                                    limits.ptMaxTrackSize.y);
                    }
                    bApplied |= ApplyDragRect(rc, bSizing, bSizing ? SizingEdgeOf(nHitTest) : 0);
                    continue;
                }
                if (!AfxGetThread()->PumpMessage()) {
                    // The application's loop must still see the end, with its exit code.
                    ::PostQuitMessage(static_cast<int>(AfxGetThreadState()->m_msgCur.wParam));
                    bEnd = true;
                }
            }
            if (bEnd || gone())
                break;
            for (LONG nIdle = 0; AfxGetThread()->OnIdle(nIdle); ++nIdle) {
            }
            if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
                ::WaitMessage();
        }
    }
    if (watch.IsDeleted())
        return bApplied;
    m_nOptions &= ~nRunningBit;
    if (::IsWindow(hWnd)) {
        if (::GetCapture() == hWnd)
            ::ReleaseCapture();
        ::SendMessageW(hWnd, WM_EXITSIZEMOVE, 0, 0);
    }
    return bApplied;
}

bool CVzNcFrameImpl::ApplyDragRect(const RECT& rcWindowScreen, bool bSizing, UINT nSizingEdge)
{
    const HWND hWnd = GetFrameHwnd();
    RECT rcCurrent = {};
    ::GetWindowRect(hWnd, &rcCurrent);
    if (::EqualRect(&rcCurrent, &rcWindowScreen))
        return false;
    RECT rc = rcWindowScreen;
    // The window's own handlers run inside: one may close it and delete the frame.
    CDeletionWatch watch(*this);
    if (bSizing) {
        LayoutChildrenForSize(rc);
        ::SendMessageW(hWnd, WM_SIZING, nSizingEdge, reinterpret_cast<LPARAM>(&rc));
    } else {
        // Only a window that answers WM_MOVING has changed the rectangle on purpose.
        RECT rcOffered = rc;
        if (::SendMessageW(hWnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&rcOffered)) != 0)
            rc = rcOffered;
    }
    const HWND hParent = ::GetParent(hWnd);
    if (hParent != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    ::MoveWindow(hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    if (watch.IsDeleted() || !::IsWindow(hWnd))
        return true;
    RepaintFrame();
    CVzPaintManager::stat_PassPaintMessagesAll();
    // Leaves the other threads and processes a share of the processor the loop's priority takes.
    ::Sleep(1);
    return true;
}

void CVzNcFrameImpl::ClampToParentWindow(POINT& ptScreen) const
{
    const HWND hWnd = GetFrameHwnd();
    const HWND hParent = ::GetParent(hWnd);
    RECT rcParent = {};
    if (hParent == nullptr || (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0 ||
        !::GetWindowRect(hParent, &rcParent))
        return;
    // A child dragged by its caption stays reachable inside its parent.
    ptScreen.x = std::clamp(ptScreen.x, rcParent.left, rcParent.right - 1);
    ptScreen.y = std::clamp(ptScreen.y, rcParent.top, rcParent.bottom - 1);
}

void CVzNcFrameImpl::LayoutChildrenForSize(const RECT& rcWindowScreen)
{
    // The client size the new window rectangle will have, laid out as the framework's bars expect.
    RECT rcClient = {0, 0, rcWindowScreen.right - rcWindowScreen.left,
                     rcWindowScreen.bottom - rcWindowScreen.top};
    RECT rcWindowNow = {}, rcClientNow = {};
    ::GetWindowRect(GetFrameHwnd(), &rcWindowNow);
    ::GetClientRect(GetFrameHwnd(), &rcClientNow);
    rcClient.right -= (rcWindowNow.right - rcWindowNow.left) - rcClientNow.right;
    rcClient.bottom -= (rcWindowNow.bottom - rcWindowNow.top) - rcClientNow.bottom;
    if (CWnd* pWnd = GetFrameWnd())
        pWnd->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposDefault, nullptr, &rcClient, TRUE);
}
