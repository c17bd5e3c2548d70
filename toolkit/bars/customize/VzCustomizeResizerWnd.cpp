// The rubber frame of a field resize: a top-most hollow window over the field's rectangle whose moving
// edge follows the mouse until the button is released (accepted) or anything else happens (cancelled).
#include "toolkit/bars/customize/VzCustomizeResizerWnd.h"

#include <algorithm>

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/controlbar/VzBarWindowClass.h"
#include "toolkit/core/resources/VzResourceManager.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

// The run-time class written out: the framework's macros paste the class name into identifiers, which a
// nested name cannot be.
CObject* PASCAL CVzCustomizeSite::CResizerWnd::CreateObject()
{
    // The constructor's default argument applies, so an object made through the run-time class
    // resizes horizontally.
    return new CResizerWnd;
}

// The schema number 0xFFFF marks a class that can be created dynamically but not serialized. The
// CWnd entry links it into the chain that IsKindOf walks.
CRuntimeClass CVzCustomizeSite::CResizerWnd::classCResizerWnd = {
    "CVzCustomizeSite::CResizerWnd", sizeof(CResizerWnd), 0xFFFF, &CResizerWnd::CreateObject, RUNTIME_CLASS(CWnd),
    NULL, NULL};

CRuntimeClass* CVzCustomizeSite::CResizerWnd::GetRuntimeClass() const
{
    return &classCResizerWnd;
}

LPCTSTR const CVzCustomizeSite::CResizerWnd::kWindowClassName = _T("VaraZER-CustomizeSite-ResizerWindow");

namespace {
// The toolkit's resize cursors: across (30262) and along (30260).
constexpr UINT kCursorResizeHorizontal = 30262, kCursorResizeVertical = 30260;
// The frame is a little thinner than the theme's customize selection frame, never below this.
constexpr int kMinFrameThickness = 2;

// Half the margin less one, but at least 2: a margin of 10 gives 4, while 4 gives 1 and is raised
// to 2.
int FrameThickness(int nSelectionMargin)
{
    return std::max(kMinFrameThickness, nSelectionMargin / 2 - 1);
}

// Without a paint manager both margins stay 0, which FrameThickness turns into the minimum
// thickness.
SIZE SelectionMargins()
{
    SIZE size = {};
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->GetCustomizeSelectionMargins(size);
    return size;
}
// What WM_NCHITTEST answers over the frame.
constexpr LRESULT kFrameHitTest = 3;

// Tells which messages end the resize as cancelled. The mouse range starts at WM_LBUTTONDOWN and
// so leaves out WM_MOUSEMOVE, which drives the resize; the release of the left button and the
// wheel messages are excluded by name. A press of the right button or any key message cancels.
bool IsCancellingMessage(UINT nMessage)
{
    switch (nMessage) {
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_ACTIVATEAPP:
    case WM_CANCELMODE:
    case WM_CONTEXTMENU:
        return true;
    default:
        break;
    }
    return (nMessage >= WM_NCLBUTTONDOWN && nMessage <= WM_NCMBUTTONDBLCLK) ||
           (nMessage >= WM_KEYFIRST && nMessage <= WM_KEYLAST) ||
           (nMessage >= WM_LBUTTONDOWN && nMessage <= WM_MOUSELAST && nMessage != WM_LBUTTONUP &&
            nMessage != WM_MOUSEWHEEL && nMessage != WM_MOUSEHWHEEL);
}
} // namespace

CVzCustomizeSite::CResizerWnd::CResizerWnd(bool bHorizontal)
    : m_clrFrame(::GetSysColor(COLOR_BTNTEXT)), m_nThicknessAcross(FrameThickness(SelectionMargins().cx)),
      m_nThicknessAlong(FrameThickness(SelectionMargins().cy)), m_bHorizontal(bHorizontal)
{
    {
        // While the helper is in scope, AfxGetResourceHandle is meant to give the toolkit's
        // resources, so the load has to stay inside this block.
        CVzLocalResourceHelper resources;
        m_hCursor = static_cast<HCURSOR>(
            ::LoadImage(AfxGetResourceHandle(),
                        MAKEINTRESOURCE(bHorizontal ? kCursorResizeHorizontal : kCursorResizeVertical),
                        IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    }
    // A cursor from LoadImage without LR_SHARED belongs to the caller and is destroyed in the
    // destructor. The system cursor loaded as a fallback is shared and must not be destroyed.
    m_bOwnCursor = m_hCursor != nullptr;
    if (!m_hCursor)
        m_hCursor = ::LoadCursor(nullptr, bHorizontal ? IDC_SIZEWE : IDC_SIZENS);
    RegisterBridge(true);
}

CVzCustomizeSite::CResizerWnd::~CResizerWnd()
{
    UnregisterBridge();
    // TrackResize normally has destroyed the window already. Any left over goes here, while this
    // class's WindowProc still serves it.
    if (m_hWnd)
        DestroyWindow();
    if (m_bOwnCursor)
        ::DestroyCursor(m_hCursor);
}

// Moves the tracked edge alone; the opposite one stays put. With left 130, right 150, side 0 and
// limits 30 to 200, the extent of 20 becomes 30 and left moves to 120. If the maximum is below the
// minimum, the minimum serves as both, since std::clamp needs ordered limits.
void CVzCustomizeSite::CResizerWnd::ClampExtent()
{
    LONG& nNear = m_bHorizontal ? m_rcFrame.left : m_rcFrame.top;
    LONG& nFar = m_bHorizontal ? m_rcFrame.right : m_rcFrame.bottom;
    const int nExtent = std::clamp<int>(nFar - nNear, m_nMin, std::max(m_nMin, m_nMax));
    if (m_nSide < 1)
        nNear = nFar - nExtent;
    else
        nFar = nNear + nExtent;
}

void CVzCustomizeSite::CResizerWnd::ShowFrame()
{
    const int cx = m_rcFrame.Width(), cy = m_rcFrame.Height();
    HRGN hOuter = ::CreateRectRgn(0, 0, cx, cy);
    // The hole's far corner is kept from passing its near one, as CreateRectRgn would otherwise
    // swap them and cut a hole in the wrong place. At width 3 and thickness 2 the hole runs from 2
    // to 2, is empty, and the frame is solid.
    HRGN hInner = ::CreateRectRgn(m_nThicknessAcross, m_nThicknessAlong,
                                  std::max(m_nThicknessAcross, cx - m_nThicknessAcross),
                                  std::max(m_nThicknessAlong, cy - m_nThicknessAlong));
    if (hOuter && hInner && ::CombineRgn(hOuter, hOuter, hInner, RGN_DIFF) != ERROR) {
        // The window owns the region it is given.
        ::SetWindowRgn(m_hWnd, hOuter, FALSE);
        // Cleared so that the cleanup below does not delete a region the system now owns.
        hOuter = nullptr;
    }
    if (hOuter)
        ::DeleteObject(hOuter);
    if (hInner)
        ::DeleteObject(hInner);
    SetWindowPos(&CWnd::wndTopMost, m_rcFrame.left, m_rcFrame.top, cx, cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVzCustomizeSite::CResizerWnd::RedrawTarget()
{
    if (!m_pTarget || !::IsWindow(m_pTarget->m_hWnd))
        return;
    // A tool bar paints itself straight into its window; another window is invalidated and updated.
    if (auto* pBar = DYNAMIC_DOWNCAST(CVzToolControlBar, m_pTarget)) {
        CClientDC dc(pBar);
        pBar->DoPaint(&dc);
        return;
    }
    m_pTarget->Invalidate(FALSE);
    m_pTarget->UpdateWindow();
}

// The button release is tested first, then cancelling messages. Others, such as paints and timers,
// are dispatched so that windows stay alive during the loop, while mouse moves are used up here.
int CVzCustomizeSite::CResizerWnd::HandleLoopMessage(const MSG& msg, POINT& ptLast)
{
    if (msg.message == WM_LBUTTONUP)
        return 1;
    if (IsCancellingMessage(msg.message))
        return -1;
    if (msg.message != WM_MOUSEMOVE) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        return 0;
    }
    POINT pt;
    // The current cursor position is read instead of the one in the message, so the frame catches
    // up at once when moves lag behind; a later move with no new distance then does nothing.
    if (!::GetCursorPos(&pt))
        return 0;
    const int nDelta = m_bHorizontal ? pt.x - ptLast.x : pt.y - ptLast.y;
    ptLast = pt;
    if (!nDelta)
        return 0;
    const CRect rcBefore = m_rcFrame;
    LONG& nEdge = m_nSide < 1 ? (m_bHorizontal ? m_rcFrame.left : m_rcFrame.top)
                              : (m_bHorizontal ? m_rcFrame.right : m_rcFrame.bottom);
    nEdge += nDelta;
    ClampExtent();
    if (m_rcFrame != rcBefore)
        ShowFrame();
    return 0;
}

bool CVzCustomizeSite::CResizerWnd::TrackResize(CWnd* pParent, RECT& rect, int nSide, int nMin, int nMax)
{
    POINT ptLast;
    // An existing window means a resize is already running, and a second one is refused.
    if (m_hWnd || !pParent || !::IsWindow(pParent->m_hWnd) || !::GetCursorPos(&ptLast))
        return false;
    static bool s_bRegistered = false;
    if (!VzBarWindowClass::Register(kWindowClassName, CS_GLOBALCLASS, s_bRegistered))
        return false;
    m_pTarget = pParent;
    m_nSide = nSide;
    m_nMin = nMin;
    m_nMax = nMax;
    m_rcFrame = rect;
    pParent->ClientToScreen(&m_rcFrame);
    // The starting rectangle may already break the limits, so it is clamped before the frame is
    // first shown.
    ClampExtent();
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kWindowClassName, _T(""), WS_POPUP, m_rcFrame.left,
                  m_rcFrame.top, m_rcFrame.Width(), m_rcFrame.Height(), pParent->m_hWnd, nullptr))
        return false;
    ShowFrame();
    ::SetCursor(m_hCursor);
    // Paints the target right away, before the loop starts to handle messages.
    RedrawTarget();
    SetCapture();
    int nResult = 0;
    while (nResult == 0) {
        // Checked before each message: once another window takes the capture, the button release
        // may never arrive here, so the resize counts as cancelled.
        if (::GetCapture() != m_hWnd) {
            nResult = -1;
            break;
        }
        MSG msg;
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::WaitMessage();
            continue;
        }
        // The quit message is posted again for the outer message loop, which would otherwise never
        // see it.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(int(msg.wParam));
            nResult = -1;
            break;
        }
        nResult = HandleLoopMessage(msg, ptLast);
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The frame goes before the target is redrawn, so the area it covered is painted afresh.
    DestroyWindow();
    RedrawTarget();
    // Messages dispatched in the loop may have destroyed the parent. The caller's rectangle is
    // written on success alone.
    if (nResult != 1 || !::IsWindow(pParent->m_hWnd))
        return false;
    CRect rcResult = m_rcFrame;
    pParent->ScreenToClient(&rcResult);
    rect = rcResult;
    return true;
}

// Answering WM_NCCALCSIZE with 0 makes the client area cover the whole window, so WM_PAINT can
// fill all of it and the window region leaves just the frame visible. Erasing is skipped because
// that fill covers everything.
LRESULT CVzCustomizeSite::CResizerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dcPaint(this);
        CRect rc;
        GetClientRect(rc);
        CVzMemoryDC dc(&dcPaint, &rc);
        dc.FillSolidRect(rc, m_clrFrame);
        return 0;
    }
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        return 0;
    case WM_SETCURSOR:
        ::SetCursor(m_hCursor);
        return 1;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        return kFrameHitTest;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
