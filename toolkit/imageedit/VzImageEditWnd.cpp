// CVzImageEditWnd. Sections: construction and window class, attaching and destruction, styles, colours
// and zoom, the history, coordinate mapping, window messages. Painting and cursors are in
// VzImageEditWndPaint.cpp, the selection and clipboard in VzImageEditSelection.cpp and
// VzImageEditHandles.cpp, the tools in VzImageEditTools.cpp and their pixel rules in VzImageEditShapes.cpp.
#include "toolkit/imageedit/VzImageEditWnd.h"

#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"

#include <algorithm>
#include "framework/include/AfxWindowsX.h"

// Holds the edited picture as a list of states, newest first, and maps between client and image
// coordinates. m_nCurrentState is the index shown: undo moves to a higher index and redo to a
// lower one. An edit calls PushState, changes the copy that GetState then returns, and repaints.
// WindowProc hands mouse messages to the tool code and routes interruptions such as lost capture
// or focus to EndOperation. The list keeps at least one state until the destructor runs, and
// m_nZoom must not be 0, because the mapping divides by it.
IMPLEMENT_DYNCREATE(CVzImageEditWnd, CVzScrollWnd)

const TCHAR CVzImageEditWnd::kWindowClassName[] = _T("VaraZER-ImageEditWindow");

namespace {

bool ModifierKeysDown()
{
    return ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_MENU) < 0;
}

} // namespace

// ---- Construction and window class ----

CVzImageEditWnd::CVzImageEditWnd()
{
    m_dwScrollPaintFlags |= kPaintBuffered;
    m_dwScrollPaintFlags &= ~kBufferWholeClient;
    m_states.push_back(new IMAGEEDITDATA);
    // Registered this early because a dialog template creates the control by its class name and
    // does not go through PreCreateWindow.
    RegisterWindowClass();
}

CVzImageEditWnd::~CVzImageEditWnd()
{
    for (IMAGEEDITDATA* pState : m_states)
        delete pState;
    m_states.clear();
}

// A class already registered for this module is accepted as it stands. The flag is set only after
// success, so a failed registration is tried again at the next call.
bool CVzImageEditWnd::RegisterWindowClass()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return true;
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASS wc = {};
    if (!::GetClassInfo(hInstance, kWindowClassName, &wc)) {
        wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hInstance = hInstance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_CROSS);
        wc.lpszClassName = kWindowClassName;
        if (!::RegisterClass(&wc))
            return false;
    }
    s_bRegistered = true;
    return true;
}

BOOL CVzImageEditWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!RegisterWindowClass() || !CVzScrollWnd::PreCreateWindow(cs))
        return FALSE;
    // Set after the base class has run, so the base cannot put another class name in its place.
    cs.lpszClass = kWindowClassName;
    return TRUE;
}

// ---- Attaching and destruction ----

// A dialog template gives the edit style in the low word of the control's style.
void CVzImageEditWnd::PreSubclassWindow()
{
    CVzScrollWnd::PreSubclassWindow();
    // The flag lets this run once per window, and PostNcDestroy sets it again for the next one. A
    // style of 0x50010003 gives edit style 0x0003 and leaves 0x50010000, so WS_TABSTOP in the high
    // word is still there for the test below.
    if ((m_nCreationFlags & kStyleFromWindow) != 0) {
        const DWORD dwStyle = GetStyle();
        m_dwEditStyle = LOWORD(dwStyle);
        ::SetWindowLong(m_hWnd, GWL_STYLE, LONG(dwStyle & 0xFFFF0000));
        m_nCreationFlags &= ~kStyleFromWindow;
    }
    if ((m_dwEditStyle & kStyleFocusOnClick) == 0 && (GetStyle() & WS_TABSTOP) != 0)
        ModifyEditStyle(0, kStyleFocusOnClick, false);
    // In a mirrored window client x runs from the right, while the coordinate mapping counts from
    // the left.
    if ((GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING)) != 0)
        ModifyStyleEx(WS_EX_LAYOUTRTL | WS_EX_RTLREADING, 0, SWP_FRAMECHANGED);
    if (!InitScrollBars())
        AfxThrowMemoryException();
}

bool CVzImageEditWnd::InitScrollBars()
{
    m_wndHorzBar.m_eOrientation = CVzScrollBar::PaintData::kSideBottom;
    m_wndVertBar.m_eOrientation = CVzScrollBar::PaintData::kSideRight;
    if (m_wndVertBar.m_hWnd == nullptr &&
        !m_wndVertBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, CRect(0, 0, 0, 0), this, kIdVertBar))
        return false;
    if (m_wndHorzBar.m_hWnd == nullptr &&
        !m_wndHorzBar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ | SBS_BOTTOMALIGN, CRect(0, 0, 0, 0), this,
                             kIdHorzBar))
        return false;
    SyncSiblingBars();
    CRect rcLayout;
    CalcClientLayout(rcLayout, true, nullptr);
    return true;
}

CScrollBar* CVzImageEditWnd::GetScrollBarCtrl(int nBar) const
{
    if (m_hWnd == nullptr)
        return nullptr;
    const CVzScrollBar& bar = nBar == SB_HORZ ? m_wndHorzBar : m_wndVertBar;
    // The line above yields the vertical bar for anything but SB_HORZ, so nBar is checked before
    // the bar is handed out.
    if ((nBar == SB_HORZ || nBar == SB_VERT) && bar.m_hWnd != nullptr)
        return const_cast<CVzScrollBar*>(&bar);
    return nullptr;
}

// The selection is dropped from the one state left, not from the state shown: after an undo that is
// an older one, and the newest would keep its selection into the next window.
void CVzImageEditWnd::PostNcDestroy()
{
    DeleteStatesFrom(1);
    m_states[0]->Empty();
    m_nTool = m_nPreviousTool = kToolSelect;
    m_nOperationTool = kToolNone;
    m_nZoom = 1;
    m_nTrackedPoints = 0;
    m_trackedPoints.clear();
    m_nCurrentState = 0;
    CommitSelection();
    m_nCreationFlags |= kStyleFromWindow;
    m_nHandle = kHandleNone;
    CVzScrollWnd::PostNcDestroy();
}

// ---- Styles, colours and zoom ----

DWORD CVzImageEditWnd::ModifyEditStyle(DWORD dwRemove, DWORD dwAdd, bool bRedraw)
{
    const DWORD dwOld = m_dwEditStyle;
    // Bits are removed before others are added, so a bit in both masks ends up set: 0x5 with 0x4
    // removed and 0x2 added becomes 0x3.
    m_dwEditStyle = dwAdd | (dwOld & ~dwRemove);
    if (bRedraw)
        RefreshAll();
    return dwOld;
}

COLORREF CVzImageEditWnd::SetForegroundColor(COLORREF colour)
{
    const COLORREF clrOld = m_clrForeground;
    if (colour != clrOld)
        OnColorChanged(true, clrOld, colour);
    return clrOld;
}

COLORREF CVzImageEditWnd::SetBackgroundColor(COLORREF colour)
{
    const COLORREF clrOld = m_clrBackground;
    if (colour != clrOld)
        OnColorChanged(false, clrOld, colour);
    return clrOld;
}

// Stores the colour for the setters, which call it only on a change. An existing selection takes
// the new background as its transparent colour and is repainted.
void CVzImageEditWnd::OnColorChanged(bool bForeground, COLORREF, COLORREF clrNew)
{
    if (bForeground) {
        m_clrForeground = clrNew;
        return;
    }
    m_clrBackground = clrNew;
    if (HasSelection()) {
        m_clrSelTransparent = clrNew;
        RefreshAll();
    }
}

void CVzImageEditWnd::SetZoom(int nZoom, bool bRedraw)
{
    nZoom = std::clamp(nZoom, kZoomMin, kZoomMax);
    if (nZoom == m_nZoom)
        return;
    m_nZoom = nZoom;
    if (bRedraw)
        RefreshAll();
}

void CVzImageEditWnd::RefreshAll()
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return;
    Invalidate(TRUE);
    // The scroll bars are brought up to date before UpdateWindow, so the paint uses the new scroll
    // position.
    UpdateScrollBars();
    UpdateWindow();
}

void CVzImageEditWnd::FocusOnClick()
{
    if ((m_dwEditStyle & kStyleFocusOnClick) == 0 || m_hWnd == nullptr)
        return;
    const HWND hFocus = ::GetFocus();
    if (hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus))
        SetFocus();
}

int CVzImageEditWnd::SetTool(int nTool)
{
    // Runs before the tools are compared, because EndOperation can turn the picker back into the
    // tool before it. Choosing the picker twice therefore still leaves the drawing tool in
    // m_nPreviousTool, to which a pick returns.
    if (m_hWnd != nullptr)
        SendMessage(WM_CANCELMODE);
    if (nTool == m_nTool)
        return m_nTool;
    if (nTool != kToolZoom && HasSelection()) {
        CommitSelection();
        if (m_hWnd != nullptr)
            Invalidate();
    }
    m_nPreviousTool = m_nTool;
    m_nTool = (nTool < 0 || nTool > kToolLast) ? kToolSelect : nTool;
    UpdateCursor();
    return m_nPreviousTool;
}

// ---- Image ----

CVzImageEditWnd::IMAGEEDITDATA& CVzImageEditWnd::GetState()
{
    // The returned reference belongs to the state shown at the time of the call, so fetch it again
    // after PushState, which makes a new state current.
    if (m_nCurrentState < 0 || m_nCurrentState >= int(m_states.size()))
        AfxThrowInvalidArgException();
    return *m_states[size_t(m_nCurrentState)];
}

const CVzImageEditWnd::IMAGEEDITDATA& CVzImageEditWnd::GetState() const
{
    return const_cast<CVzImageEditWnd*>(this)->GetState();
}

// Older states have higher indices, so the undo neighbour is at index + 1. The oldest state has
// none, and the result is null.
CVzImageEditWnd::IMAGEEDITDATA* CVzImageEditWnd::GetPreviousState()
{
    const size_t nIndex = size_t(m_nCurrentState) + 1;
    return nIndex < m_states.size() ? m_states[nIndex] : nullptr;
}

CSize CVzImageEditWnd::GetImageSize() const
{
    const IMAGEEDITDATA& state = GetState();
    return CSize(state.m_nWidth, state.m_nHeight);
}

HBITMAP CVzImageEditWnd::GetBitmap() const
{
    return static_cast<HBITMAP>(GetState().m_image.GetSafeHandle());
}

void CVzImageEditWnd::SetBitmap(HBITMAP hBitmap, bool bRedraw)
{
    if (hBitmap == nullptr)
        return;
    ClearImage(false);
    GetState().AttachImage(hBitmap);
    if (bRedraw)
        RefreshAll();
}

bool CVzImageEditWnd::LoadBitmapResource(LPCTSTR lpszResource, bool bRedraw)
{
    CVzBitmap image;
    if (!image.LoadBmpResource(lpszResource, RT_BITMAP, nullptr, false, false))
        return false;
    // SetBitmap is reached only with a finished bitmap, so a failed load leaves the picture and
    // its history as they were.
    const HBITMAP hBitmap = image.CreateDibSection(false);
    if (hBitmap == nullptr)
        return false;
    SetBitmap(hBitmap, bRedraw);
    return true;
}

void CVzImageEditWnd::ClearImage(bool bRedraw)
{
    CommitSelection();
    ClearHistory();
    GetState().Empty();
    if (bRedraw)
        RefreshAll();
}

void CVzImageEditWnd::SetTransparentColor(COLORREF colour)
{
    IMAGEEDITDATA& state = GetState();
    if (state.m_clrTransparent == colour)
        return;
    // Without an image there is no picture to undo, so the colour is set with no history step.
    if (state.IsEmpty()) {
        state.m_clrTransparent = colour;
        return;
    }
    PushState(kActionTransparency);
    // The local reference still means the state from before the push, so the new colour goes in
    // through GetState.
    GetState().m_clrTransparent = colour;
    StepHistory(0);
    RefreshAll();
}

// A canvas that cannot be made is reported as a failure and leaves no undo step behind.
bool CVzImageEditWnd::ResizeImage(int nWidth, int nHeight, CBrush* pBrush, bool bRedraw)
{
    if (GetImageSize() == CSize(nWidth, nHeight))
        return true;
    PushState(kActionResizeImage);
    if (!GetState().ResizeCanvas(nWidth, nHeight, pBrush)) {
        // Removes just the pushed copy, so index 0 is the state from before the push again.
        DeleteStatesFrom(0);
        return false;
    }
    StepHistory(0);
    if (bRedraw)
        RefreshAll();
    return true;
}

// ---- History ----

// Deletes the state at nIndex alone (0 after a failed push), or every state from nIndex on (1 and more).
void CVzImageEditWnd::DeleteStatesFrom(int nIndex)
{
    if (nIndex == 0) {
        if (m_states.size() > 1) {
            delete m_states.front();
            m_states.erase(m_states.begin());
        }
        m_nCurrentState = 0;
        return;
    }
    while (int(m_states.size()) > nIndex) {
        delete m_states.back();
        m_states.pop_back();
    }
    // Keeps the index inside the shorter list: with 4 states, index 3 and nIndex 2, two states
    // stay and the index becomes 1.
    m_nCurrentState = std::min(m_nCurrentState, int(m_states.size()) - 1);
}

void CVzImageEditWnd::PushState(int nAction)
{
    // A new edit gives up the redo states. With C, B, A in the list and B shown, C is deleted and
    // a copy of B goes in front of B and A. If the list is still at its limit, the oldest state
    // makes room.
    while (m_nCurrentState > 0) {
        delete m_states.front();
        m_states.erase(m_states.begin());
        --m_nCurrentState;
    }
    if (int(m_states.size()) == m_nStateLimit && m_nStateLimit > 1) {
        delete m_states.back();
        m_states.pop_back();
    }
    auto* pState = new IMAGEEDITDATA;
    pState->Assign(*m_states.front(), false);
    pState->m_nAction = nAction;
    m_states.insert(m_states.begin(), pState);
    if (m_nStateLimit == 1) {
        delete m_states[1];
        m_states.erase(m_states.begin() + 1);
    }
    pState->m_rcVacated.SetRectEmpty();
}

int CVzImageEditWnd::StepHistory(int nSteps)
{
    // Edits pass 0 after changing the pixels; that leaves the running operation and the history as
    // they are.
    if (nSteps == 0)
        return 0;
    // A running operation is ended first, so the counts below are taken from the history it
    // leaves. The call can also come from EndOperation itself, whose flag then stops the nested
    // one.
    if (m_hWnd != nullptr)
        SendMessage(WM_CANCELMODE);
    int nCount = 0;
    if (nSteps > 0) {
        nCount = std::min(nSteps, GetUndoCount());
        m_nCurrentState += nCount;
    } else {
        nCount = std::min(-nSteps, GetRedoCount());
        m_nCurrentState -= nCount;
    }
    if (nCount != 0 && m_hWnd != nullptr) {
        UpdateScrollBars();
        RedrawContent();
    }
    return nCount;
}

void CVzImageEditWnd::SetHistoryLimit(int nUndoSteps)
{
    // The shown state takes a place of its own, so 5 undo steps need 6 states. The least is 2,
    // which keeps one undo step even for a request of 0.
    m_nStateLimit = std::max(nUndoSteps, 1) + 1;
    DeleteStatesFrom(m_nStateLimit);
}

// Keeps the state being shown, which need not be the newest: dropping the redo states with the undo
// states keeps the picture the user sees.
void CVzImageEditWnd::ClearHistory()
{
    IMAGEEDITDATA* pShown = &GetState();
    for (IMAGEEDITDATA* pState : m_states) {
        if (pState != pShown)
            delete pState;
    }
    m_states.assign(1, pShown);
    m_nCurrentState = 0;
}

int CVzImageEditWnd::GetStateAction(int nIndex) const
{
    if (nIndex == -1)
        nIndex = m_nCurrentState;
    if (nIndex < 0 || nIndex >= int(m_states.size()))
        return kActionNone;
    return m_states[size_t(nIndex)]->m_nAction;
}

// ---- Coordinate mapping ----

CPoint CVzImageEditWnd::GetCenteringOffset()
{
    CPoint ptOffset(0, 0);
    if ((m_dwEditStyle & kStyleCentered) == 0 || m_hWnd == nullptr)
        return ptOffset;
    CRect rcLayout;
    GetClientLayoutRect(rcLayout);
    CSize sizeTotal;
    GetScrollTotalSize(sizeTotal);
    // Only a picture smaller than the layout area is centred: a total of 100 in a width of 300 is
    // moved 100 to the right. A larger one gets offset 0 and is scrolled.
    if (sizeTotal.cx < rcLayout.Width())
        ptOffset.x = (rcLayout.Width() - sizeTotal.cx) / 2;
    if (sizeTotal.cy < rcLayout.Height())
        ptOffset.y = (rcLayout.Height() - sizeTotal.cy) / 2;
    return ptOffset;
}

CSize CVzImageEditWnd::GetMarginSize() const
{
    CSize sizeMargin(0, 0);
    if ((m_dwEditStyle & kStyleMargin) != 0)
        GetFrameMargin(sizeMargin);
    return sizeMargin;
}

void CVzImageEditWnd::ClientToImage(CPoint& ptOut, int x, int y, bool bClamp)
{
    // Reverses ImageToClient, apart from the rounding. At zoom 4, margin 3, scroll 8 and no
    // centring, client x 21 gives (21 + 8 - 3) / 4 = 6. Column 6 goes back to 6 * 4 + 3 - 8 = 19,
    // the left edge of that zoomed pixel.
    const CPoint ptOffset = GetCenteringOffset();
    const CSize sizeMargin = GetMarginSize();
    CPoint ptScroll(0, 0);
    if (m_hWnd != nullptr)
        GetScrollPosPoint(ptScroll);
    // Division toward zero: up to a zoom's width left of or above the image still maps to column or row 0.
    ptOut.x = (x + ptScroll.x - sizeMargin.cx - ptOffset.x) / m_nZoom;
    ptOut.y = (y + ptScroll.y - sizeMargin.cy - ptOffset.y) / m_nZoom;
    if (bClamp) {
        const CSize sizeImage = GetImageSize();
        // The inner max holds the upper limit at 0 for an empty image, as clamp needs it not to
        // lie below the lower limit.
        ptOut.x = std::clamp(ptOut.x, 0L, std::max(0L, LONG(sizeImage.cx) - 1));
        ptOut.y = std::clamp(ptOut.y, 0L, std::max(0L, LONG(sizeImage.cy) - 1));
    }
}

void CVzImageEditWnd::ImageToClient(CPoint& ptOut, int x, int y, bool bClamp)
{
    if (bClamp) {
        const CSize sizeImage = GetImageSize();
        x = std::clamp(x, 0, std::max(0, int(sizeImage.cx) - 1));
        y = std::clamp(y, 0, std::max(0, int(sizeImage.cy) - 1));
    }
    const CPoint ptOffset = GetCenteringOffset();
    const CSize sizeMargin = GetMarginSize();
    CPoint ptScroll(0, 0);
    if (m_hWnd != nullptr)
        GetScrollPosPoint(ptScroll);
    ptOut.x = x * m_nZoom + sizeMargin.cx + ptOffset.x - ptScroll.x;
    ptOut.y = y * m_nZoom + sizeMargin.cy + ptOffset.y - ptScroll.y;
}

void CVzImageEditWnd::ClientSizeToImage(CSize& size, int cx, int cy) const
{
    size = CSize(cx / m_nZoom, cy / m_nZoom);
}

void CVzImageEditWnd::ImageSizeToClient(CSize& size, int cx, int cy) const
{
    size = CSize(cx * m_nZoom, cy * m_nZoom);
}

void CVzImageEditWnd::ClientRectToImage(CRect& rcOut, const RECT& rect, bool bClamp)
{
    CPoint ptTopLeft, ptBottomRight;
    ClientToImage(ptTopLeft, rect.left, rect.top, bClamp);
    ClientToImage(ptBottomRight, rect.right, rect.bottom, bClamp);
    rcOut.SetRect(ptTopLeft, ptBottomRight);
}

// A right edge one past the last pixel maps to the first client pixel past the rectangle. Pass
// false for bClamp then, since clamping would pull an edge at the image width back to the last
// column.
void CVzImageEditWnd::ImageRectToClient(CRect& rcOut, const RECT& rect, bool bClamp)
{
    CPoint ptTopLeft, ptBottomRight;
    ImageToClient(ptTopLeft, rect.left, rect.top, bClamp);
    ImageToClient(ptBottomRight, rect.right, rect.bottom, bClamp);
    rcOut.SetRect(ptTopLeft, ptBottomRight);
}

// ---- Scroll window ----

void CVzImageEditWnd::GetScrollTotalSize(CSize& size) const
{
    const CSize sizeImage = GetImageSize();
    size = CSize(sizeImage.cx * m_nZoom, sizeImage.cy * m_nZoom);
    if ((m_dwEditStyle & kStyleMargin) != 0) {
        CSize sizeMargin;
        GetFrameMargin(sizeMargin);
        // The margin lies on both sides, while the mapping only has to add the one on the left or
        // top.
        size += CSize(2 * sizeMargin.cx, 2 * sizeMargin.cy);
    }
}

void CVzImageEditWnd::GetScrollPageSize(CSize& size, int) const
{
    CRect rcLayout;
    const_cast<CVzImageEditWnd*>(this)->GetClientLayoutRect(rcLayout);
    const CSize sizeImage = GetImageSize();
    // A direction in which the picture fits gets page size 0. Otherwise the page is rounded down
    // to whole zoomed pixels: 203 at zoom 4 becomes 200.
    size = CSize(sizeImage.cx * m_nZoom < rcLayout.Width() ? 0 : rcLayout.Width(),
                 sizeImage.cy * m_nZoom < rcLayout.Height() ? 0 : rcLayout.Height());
    size.cx -= size.cx % m_nZoom;
    size.cy -= size.cy % m_nZoom;
}

void CVzImageEditWnd::GetScrollLineSize(CSize& size, int) const
{
    // A line step is m_nZoom image pixels, so at zoom 4 it is 4 of them, or 16 client pixels.
    size = CSize(m_nZoom * m_nZoom, m_nZoom * m_nZoom);
}

bool CVzImageEditWnd::DoMouseWheel(UINT nFlags, short zDelta, int x, int y)
{
    if ((m_dwEditStyle & kStyleNoWheel) != 0 || IsTracking())
        return true;
    CWnd::CancelToolTips();
    // The toolkit's shared tip would stay behind over a picture that moves.
    CVzPopupMenuWnd::GetSite().GetTipWnd()->Hide();
    if ((nFlags & MK_CONTROL) == 0)
        return CVzScrollWnd::DoMouseWheel(nFlags, zDelta, x, y);
    // A negative delta, the wheel turned toward the user, raises the zoom by one level.
    const int nZoom = std::clamp(m_nZoom + (zDelta < 0 ? 1 : -1), kZoomMin, kZoomMax);
    if (nZoom != m_nZoom)
        SetZoom(nZoom, true);
    return true;
}

BOOL CVzImageEditWnd::PreTranslateMessage(MSG* pMsg)
{
    // A window that routes its keys here (a dialog) gives them Escape and Delete wherever its focus is.
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_ESCAPE && OnEscapeKey())
            return TRUE;
        if (pMsg->wParam == VK_DELETE && !ModifierKeysDown() && OnDeleteKey())
            return TRUE;
    }
    return CVzScrollWnd::PreTranslateMessage(pMsg);
}

bool CVzImageEditWnd::OnEscapeKey()
{
    // The operation is cancelled in any case, but the key counts as handled only if there was a
    // selection to commit. Otherwise Escape goes on to the base class, where a dialog may use it.
    EndOperation(true);
    if (!HasSelection())
        return false;
    CommitSelection();
    RefreshAll();
    return true;
}

bool CVzImageEditWnd::OnDeleteKey()
{
    bool bChanged = false;
    DeleteSelection(true, true, &bChanged);
    return bChanged;
}

// ---- Window messages ----

LRESULT CVzImageEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Read as signed values, because captured moves left of or above the window have negative
    // coordinates.
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    const UINT nFlags = UINT(wParam);
    const bool bOperation = m_nOperationTool != kToolNone || m_nHandle != kHandleNone || IsTracking();
    switch (message) {
    // The class takes double-clicks; the second press of a quick pair is a press like the first, or
    // every other dot of fast clicking would be lost.
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        // Done here as well, since OnToolMouseButton returns early for a press outside the image.
        FocusOnClick();
        OnToolMouseButton(true, nFlags, x, y);
        return 0;
    case WM_LBUTTONUP:
        // On release wParam no longer names the button that went up. It is added back, or
        // OnToolMouseButton would take the message for one without a button and not finish the
        // drag.
        OnToolMouseButton(false, nFlags | MK_LBUTTON, x, y);
        return 0;
    case WM_MBUTTONUP:
        OnToolMouseButton(false, nFlags | MK_MBUTTON, x, y);
        return 0;
    case WM_RBUTTONUP:
        OnToolMouseButton(false, nFlags | MK_RBUTTON, x, y);
        return 0;
    case WM_MOUSEMOVE:
        OnToolMouseMove(nFlags, x, y);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && OnEscapeKey())
            return 0;
        if (wParam == VK_DELETE && !ModifierKeysDown() && OnDeleteKey())
            return 0;
        break;
    case WM_CANCELMODE: {
        const LRESULT lResult = CVzScrollWnd::WindowProc(message, wParam, lParam);
        EndOperation(true);
        return lResult;
    }
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture, so the operation goes on if that is this
        // window.
        if (reinterpret_cast<HWND>(lParam) != m_hWnd)
            EndOperation(false);
        break;
    case WM_CONTEXTMENU:
        EndOperation(false);
        break;
    case WM_KILLFOCUS: {
        const LRESULT lResult = CVzScrollWnd::WindowProc(message, wParam, lParam);
        EndOperation(false);
        return lResult;
    }
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
        // Ending without an operation would still have effects, such as taking the picker away, so
        // a plain resize skips it.
        if (bOperation)
            EndOperation(false);
        break;
    case WM_SETCURSOR:
        // TRUE keeps the base class from replacing the cursor; outside the client area it is left
        // to the base class.
        if (LOWORD(lParam) == HTCLIENT && UpdateCursor())
            return TRUE;
        break;
    case WM_TIMER:
        if (wParam == kAirbrushTimerId) {
            OnAirbrushTimer();
            return 0;
        }
        break;
    default:
        break;
    }
    return CVzScrollWnd::WindowProc(message, wParam, lParam);
}
