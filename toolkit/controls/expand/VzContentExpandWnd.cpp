// CVzContentExpandWnd, in sections: construction and state; showing and dismissing; the marker and
// window regions; messages (mouse hand-over, painting).
#include "toolkit/controls/expand/VzContentExpandWnd.h"

#include "toolkit/grid/scroll/VzGlobalWindowClass.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/controls/VzPaintMessages.h"
#include "toolkit/controls/expand/VzRedirectOleDropTarget.h"

IMPLEMENT_DYNCREATE(CVzContentExpandWnd, CWnd)

const UINT CVzContentExpandWnd::g_nMsgPaintItemContent =
    ::RegisterWindowMessage(_T("CVzContentExpandWnd::g_nMsgPaintItemContent"));

namespace {

// Double clicks, the screen saved under the pop-up, one class for the process.
constexpr UINT kClassStyle = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
constexpr COLORREF kMarkerColor = RGB(255, 0, 0);
// Content mode grows the window by the corner arrows or the dots round the item.
constexpr int kContentArrowMargin = 12, kContentDotMargin = 2;
// Marker mode: arrows need half an arrow across the line and a whole one beyond each end; dots need
// room for their circles beside the line.
constexpr int kMarkerArrowAcross = 6, kMarkerArrowAlong = 12, kMarkerDotBefore = 1, kMarkerDotAfter = 2;
// Dots 4 pixels wide at steps of 8 leave gaps of 4 between neighbours.
constexpr int kDotDiameter = 4, kDotSpacing = 8;
// The insertion-marker arrow heads of the glyph table (each 11 x 11): pointing down and up for the ends
// of a vertical line, right and left for a horizontal one; the corner arrows pointing at an item from
// its bottom-right, bottom-left, top-left and top-right corners.
constexpr int kGlyphArrowUp = 28, kGlyphArrowDown = 29, kGlyphArrowLeft = 30, kGlyphArrowRight = 31;
constexpr int kGlyphCornerBottomRight = 32, kGlyphCornerBottomLeft = 33, kGlyphCornerTopLeft = 34,
              kGlyphCornerTopRight = 35;
// Halved as an integer this gives 5, which centres an 11-pixel arrow on its line: 5 pixels before
// it, the line's own, 5 after.
constexpr int kArrowExtent = 11;

// Ties a mouse message to the option bit that lets it through to the owner.
struct PassedMessage
{
    UINT message;
    DWORD flag;
};
constexpr PassedMessage kPassedMessages[] = {
    {WM_LBUTTONDOWN, CVzContentExpandWnd::kPassLButtonDown},
    {WM_MBUTTONDOWN, CVzContentExpandWnd::kPassMButtonDown},
    {WM_RBUTTONDOWN, CVzContentExpandWnd::kPassRButtonDown},
    {WM_MOUSEWHEEL, CVzContentExpandWnd::kPassMouseWheel},
    {WM_MOUSEMOVE, CVzContentExpandWnd::kPassMouseMove},
    {WM_LBUTTONUP, CVzContentExpandWnd::kPassLButtonUp},
    {WM_MBUTTONUP, CVzContentExpandWnd::kPassMButtonUp},
    {WM_RBUTTONUP, CVzContentExpandWnd::kPassRButtonUp},
    {WM_LBUTTONDBLCLK, CVzContentExpandWnd::kPassLButtonDblClk},
    {WM_MBUTTONDBLCLK, CVzContentExpandWnd::kPassMButtonDblClk},
    {WM_RBUTTONDBLCLK, CVzContentExpandWnd::kPassRButtonDblClk},
};

// 0 doubles as the answer for a message outside the table, so a table entry must have a non-zero
// flag.
DWORD PassFlagOf(UINT message)
{
    for (const PassedMessage& passed : kPassedMessages)
        if (passed.message == message)
            return passed.flag;
    return 0;
}

// Replaces the region's handle by an empty rectangular region.
void MakeEmpty(CRgn& region)
{
    // The old handle has to go first, because a CRgn may be given a new region only while it holds
    // none.
    region.DeleteObject();
    region.CreateRectRgn(0, 0, 0, 0);
}

} // namespace

// ---- Construction and state ----

CVzContentExpandWnd::CVzContentExpandWnd()
{
    RegisterBridge(true);
}

CVzContentExpandWnd::~CVzContentExpandWnd()
{
    // The window must go while the object is still whole: once the base destructors run, the
    // overrides here would no longer receive its last messages.
    Dismiss();
    UnregisterBridge();
}

// Touches neither the window nor the drop target, so both must be gone before the call. The flags
// return to kIdleFlags, not to 0.
void CVzContentExpandWnd::ResetState()
{
    m_nState = 0;
    m_hFont = nullptr;
    m_rcItem = m_rcContent = RECT{};
    m_hWndOwner = nullptr;
    m_dwFlags = kIdleFlags;
    m_rgnMarker.DeleteObject();
    m_rgnWindow.DeleteObject();
    m_rgnContent.DeleteObject();
    m_brushMarker.DeleteObject();
}

// Reached from Dismiss and from WM_DESTROY, in whichever order they come; the pointer is nulled so
// that a repeated call does nothing.
void CVzContentExpandWnd::DeleteDropTarget()
{
    if (!m_pDropTarget)
        return;
    m_pDropTarget->Revoke();
    delete m_pDropTarget;
    m_pDropTarget = nullptr;
}

bool CVzContentExpandWnd::RegisterWindowClass()
{
    static bool s_bRegistered = false;
    return VzRegisterGlobalWindowClass(kWindowClassName, s_bRegistered, kClassStyle);
}

// ---- Showing and dismissing ----

bool CVzContentExpandWnd::ShowOver(const RECT& rcItem, CWnd* pOwner, DWORD dwFlags,
                                   COleDropTarget* pDropTarget, CWnd* pDropWnd)
{
    // Tested before Dismiss, so a refused call leaves a pop-up that is already showing as it was.
    if (!pOwner || !pOwner->GetSafeHwnd() || !RegisterWindowClass())
        return false;
    // Dismiss also resets the state, so it has to come before the new owner, flags and rectangle
    // are stored.
    Dismiss();
    m_nState |= kStateShown;
    m_hWndOwner = pOwner->GetSafeHwnd();
    m_dwFlags = dwFlags;
    // Kept in screen coordinates from here on, as a WS_POPUP window is positioned in them.
    m_rcItem = rcItem;
    ::MapWindowPoints(m_hWndOwner, HWND_DESKTOP, reinterpret_cast<POINT*>(&m_rcItem), 2);

    RECT rcWindow = {};
    // Must precede CreateEx: it yields the window rectangle, and PreSubclassWindow applies the
    // window region while the window is being created.
    BuildRegions(rcWindow);
    const DWORD dwExStyle = ((dwFlags & kTransparent) ? WS_EX_TRANSPARENT : 0) | WS_EX_TOPMOST;
    // Without a window, Dismiss only clears the state set above, so IsShown answers false again.
    if (!CreateEx(dwExStyle, kWindowClassName, _T(""), WS_POPUP, rcWindow, pOwner, 0)) {
        Dismiss();
        return false;
    }
    ApplyWindowRegion();
    // Made only now because its constructor registers it for this window, which must exist by
    // then.
    if (pDropTarget)
        m_pDropTarget = new CVzRedirectOleDropTarget(this, pDropTarget, pDropWnd);
    // The window was created hidden, so it appears with its shape already set. SWP_NOACTIVATE
    // leaves the activation where it was.
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (!(dwFlags & kNoCapture))
        SetMouseCapture(m_hWnd);
    return true;
}

// May be called at any time, also when nothing is shown. The owner is invalidated and the drop
// target revoked while the handles are still known and valid; ResetState forgets them last.
void CVzContentExpandWnd::Dismiss()
{
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        if ((m_dwFlags & kInvalidateOwner) && ::IsWindow(m_hWndOwner))
            ::InvalidateRect(m_hWndOwner, nullptr, TRUE);
        // Released only when this window holds it, so that a capture taken by another window
        // survives.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        DeleteDropTarget();
        DestroyWindow();
    }
    // Has nothing left to do after the branch above; it covers a drop target that remains when the
    // window is already gone.
    DeleteDropTarget();
    ResetState();
}

// ---- Regions ----

void CVzContentExpandWnd::BuildRegions(RECT& rcWindow)
{
    // CombineRgn needs a valid region to add to, so the marker starts as an empty one that
    // AddGlyphShape and AddDot extend.
    MakeEmpty(m_rgnMarker);
    // Starts at the window's origin; the builders below shift it by what they add to the window's
    // left and top.
    m_rcContent = RECT{0, 0, m_rcItem.right - m_rcItem.left, m_rcItem.bottom - m_rcItem.top};
    rcWindow = m_rcItem;
    if (m_dwFlags & kContentMode)
        BuildContentRegions(rcWindow);
    else
        BuildMarkerRegions(rcWindow);
}

void CVzContentExpandWnd::BuildContentRegions(RECT& rcWindow)
{
    // Arrows decide the margin when dots are set too. A 100 x 20 item with arrows gets a 124 x 44
    // window and the content rectangle {12, 12, 112, 32}; with dots alone, 104 x 24 and {2, 2,
    // 102, 22}.
    int margin = 0;
    if (m_dwFlags & kArrows)
        margin = kContentArrowMargin;
    else if (m_dwFlags & kDots)
        margin = kContentDotMargin;
    ::InflateRect(&rcWindow, margin, margin);
    ::OffsetRect(&m_rcContent, margin, margin);
    const int width = rcWindow.right - rcWindow.left, height = rcWindow.bottom - rcWindow.top;
    if (m_dwFlags & kArrows) {
        AddGlyphShape(kGlyphCornerTopLeft, 0, 0);
        AddGlyphShape(kGlyphCornerTopRight, width - kArrowExtent, 0);
        AddGlyphShape(kGlyphCornerBottomLeft, 0, height - kArrowExtent);
        AddGlyphShape(kGlyphCornerBottomRight, width - kArrowExtent, height - kArrowExtent);
    }
    const RECT& c = m_rcContent;
    const int cx = c.right - c.left, cy = c.bottom - c.top;
    // An item whose outline measures 6 pixels or less gets no dots.
    if ((m_dwFlags & kDots) && 2 * (cx + cy) > 6) {
        // The top row runs from the left and the bottom row from the right, each starting 4 pixels
        // in. With the content from x = 2 to 102, the top centres are 6, 14 .. 94 and the bottom
        // ones 98, 90 .. 10.
        for (int x = c.left + kDotDiameter; x < c.right; x += kDotSpacing)
            AddDot(x, c.top);
        for (int x = c.right - kDotDiameter; x > c.left; x -= kDotSpacing)
            AddDot(x, c.bottom);
        // The remainder of the height is split between both ends: for 20 pixels, 20 % 8 = 4 gives
        // a start of 2, so the dots sit 2, 10 and 18 pixels down.
        for (int y = c.top + (cy % kDotSpacing) / 2; y < c.bottom; y += kDotSpacing) {
            AddDot(c.left, y);
            AddDot(c.right, y);
        }
    }
    m_rgnContent.DeleteObject();
    m_rgnContent.CreateRectRgnIndirect(&m_rcContent);
    m_rgnWindow.DeleteObject();
    // CopyRgn and CombineRgn write into an existing region, so the target needs a handle first.
    m_rgnWindow.CreateRectRgn(0, 0, 0, 0);
    if (m_dwFlags & kOutlineOnly) {
        // Only the markers show: the item area is cut out of the window.
        m_rgnWindow.CopyRgn(&m_rgnMarker);
        m_rgnWindow.CombineRgn(&m_rgnWindow, &m_rgnContent, RGN_DIFF);
        // Puts back the marker parts that lie over the item, such as the inner halves of the dots
        // on its edges.
        m_rgnWindow.CombineRgn(&m_rgnWindow, &m_rgnMarker, RGN_OR);
    } else {
        m_rgnWindow.CombineRgn(&m_rgnContent, &m_rgnMarker, RGN_OR);
    }
}

void CVzContentExpandWnd::BuildMarkerRegions(RECT& rcWindow)
{
    // Only a rectangle of no width counts as a vertical line; every other one is treated as
    // horizontal.
    const bool bVertical = m_rcItem.right == m_rcItem.left;
    if (bVertical)
        m_nState |= kStateVertical;
    const bool bArrows = (m_dwFlags & kArrows) != 0, bDots = (m_dwFlags & kDots) != 0;
    // As in content mode, arrows decide the growth when dots are set too. A vertical line at x =
    // 200 from y = 50 to 150 gets the window {194, 38, 206, 162} and the content rectangle {6, 12,
    // 6, 112}.
    if (bArrows) {
        ::InflateRect(&rcWindow, bVertical ? kMarkerArrowAcross : kMarkerArrowAlong,
                      bVertical ? kMarkerArrowAlong : kMarkerArrowAcross);
    } else if (bDots) {
        if (bVertical) {
            rcWindow.left -= kMarkerDotBefore;
            rcWindow.right += kMarkerDotAfter;
        } else {
            rcWindow.top -= kMarkerDotBefore;
            rcWindow.bottom += kMarkerDotAfter;
        }
    }
    ::OffsetRect(&m_rcContent, m_rcItem.left - rcWindow.left, m_rcItem.top - rcWindow.top);
    const RECT& c = m_rcContent;
    const int width = rcWindow.right - rcWindow.left, height = rcWindow.bottom - rcWindow.top;
    if (bArrows) {
        if (bVertical) {
            // For the line at x = 6 in a window 124 high, both arrows start at x = 1, the upper at
            // y = 0 and the lower at y = 113.
            AddGlyphShape(kGlyphArrowDown, c.left - kArrowExtent / 2, 0);
            AddGlyphShape(kGlyphArrowUp, c.left - kArrowExtent / 2, height - kArrowExtent);
        } else {
            AddGlyphShape(kGlyphArrowRight, 0, c.top - kArrowExtent / 2);
            AddGlyphShape(kGlyphArrowLeft, width - kArrowExtent, c.top - kArrowExtent / 2);
        }
    }
    // Centres lie half a dot in, so that the first circle begins where the line does: a line from
    // 12 to 32 gets centres 14, 22 and 30.
    if (bDots) {
        if (bVertical)
            for (int y = c.top; y < c.bottom; y += kDotSpacing)
                AddDot(c.left, y + kDotDiameter / 2);
        else
            for (int x = c.left; x < c.right; x += kDotSpacing)
                AddDot(x + kDotDiameter / 2, c.top);
    }
    m_rgnContent.DeleteObject();
    m_rgnContent.CreateRectRgnIndirect(&m_rcContent);
    // A marker without arrows and dots has an empty region and shows nothing.
    m_rgnWindow.DeleteObject();
    m_rgnWindow.CreateRectRgn(0, 0, 0, 0);
    m_rgnWindow.CopyRgn(&m_rgnMarker);
}

// The glyph's region is built at the origin and then moved to x, y in the window. CombineRgn
// copies the area, so the local region can go at return; a glyph that gives no region leaves the
// marker unchanged.
void CVzContentExpandWnd::AddGlyphShape(int nGlyph, int x, int y)
{
    CRgn shape;
    if (!CVzPaintManager::stat_GetGlyph(nGlyph).BuildRegion(
            shape, CVzPaintManager::stat_IsGlyphCellTransparent, nullptr))
        return;
    shape.OffsetRgn(x, y);
    m_rgnMarker.CombineRgn(&m_rgnMarker, &shape, RGN_OR);
}

// The bounding box reaches 2 pixels each way from the centre: a dot at (6, 2) has the box {4, 0,
// 8, 4}.
void CVzContentExpandWnd::AddDot(int xCenter, int yCenter)
{
    CRgn dot;
    const int radius = kDotDiameter / 2;
    if (!dot.CreateEllipticRgn(xCenter - radius, yCenter - radius, xCenter + radius, yCenter + radius))
        return;
    m_rgnMarker.CombineRgn(&m_rgnMarker, &dot, RGN_OR);
}

// Runs twice for each showing, from PreSubclassWindow during creation and again from ShowOver; the
// second region replaces the first.
void CVzContentExpandWnd::ApplyWindowRegion()
{
    if (!m_hWnd || !m_rgnWindow.GetSafeHandle())
        return;
    // The window owns the region handed to it: it gets a copy.
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(hRegion, HRGN(m_rgnWindow.GetSafeHandle()), nullptr, RGN_COPY);
    // On success the system owns the handle and it must not be deleted here; only a refused one is
    // still ours.
    if (!::SetWindowRgn(m_hWnd, hRegion, FALSE))
        ::DeleteObject(hRegion);
}

void CVzContentExpandWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    ApplyWindowRegion();
}

// ---- Messages ----

bool CVzContentExpandWnd::PassMouseMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // An unlisted message, one whose bit is not set, or a vanished owner leaves the message to the
    // pop-up's own handling.
    const DWORD dwFlag = PassFlagOf(message);
    if (!dwFlag || !(m_dwFlags & dwFlag) || !::IsWindow(m_hWndOwner))
        return false;
    // The casts keep the sign: with the mouse captured, a point left of the window arrives as
    // 0xFFFB and must be read as -5.
    POINT pt = {short(LOWORD(lParam)), short(HIWORD(lParam))};
    // A wheel message carries screen coordinates and keeps them; the others are moved from the pop-up's
    // client area to the owner's.
    if (message != WM_MOUSEWHEEL)
        ::MapWindowPoints(m_hWnd, m_hWndOwner, &pt, 1);
    // Copied because Dismiss sets the member back to kIdleFlags, and the owner may dismiss the
    // pop-up while it handles the message.
    const DWORD dwFlags = m_dwFlags;
    const LRESULT lOwnerResult = ::SendMessage(m_hWndOwner, message, wParam, MAKELPARAM(pt.x, pt.y));
    if (!(dwFlags & kStayAfterPass))
        Dismiss();
    // Default handling needs a living window, so kDefaultAfterPass counts only together with
    // kStayAfterPass; after a dismissal the message is reported as done.
    if ((dwFlags & kDefaultAfterPass) && m_hWnd && ::IsWindow(m_hWnd))
        return false;
    *pResult = (dwFlags & kReturnOwnerResult) ? lOwnerResult : 0;
    return true;
}

LRESULT CVzContentExpandWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // Comes first, and returns at once, because the window may have been destroyed during the
    // call.
    if (PassMouseMessage(message, wParam, lParam, &lResult))
        return lResult;
    if (AnswerPaintMessage(m_hWnd, message, wParam, [this](CDC& dc) { Paint(dc); }))
        return 0;
    switch (message) {
    // Also reached when something other than Dismiss destroys the window; the target is revoked
    // while the handle is still valid.
    case WM_DESTROY:
        DeleteDropTarget();
        break;
    case WM_MOUSEACTIVATE: {
        // With kDragImageFlags, 0x3EFE05F, the shift gives 3, MA_NOACTIVATE, and a click does not
        // activate the pop-up. Values outside 1 to 4 go to the default handling.
        const DWORD dwCode = (m_dwFlags >> kMouseActivateShift) & kMouseActivateMask;
        if ((m_dwFlags & kMouseActivateCode) && dwCode >= MA_ACTIVATE && dwCode <= MA_NOACTIVATEANDEAT)
            return LRESULT(dwCode);
        break;
    }
    // Leaves the rectangle untouched, so the client area fills the window and client and window
    // coordinates agree; the regions and Paint rely on that.
    case WM_NCCALCSIZE:
        return 0;
    // Makes the mouse messages arrive as client ones, the kind that the table of passed messages
    // lists.
    case WM_NCHITTEST:
        return HTCLIENT;
    // Claims the background as erased, since Paint does all the drawing.
    case WM_ERASEBKGND:
        return 1;
    case WM_GETFONT:
        return LRESULT(m_hFont);
    case WM_SETFONT:
        // Only the handle is kept; the font stays the sender's to delete.
        m_hFont = HFONT(wParam);
        if (LOWORD(lParam))
            Invalidate();
        return 0;
    case WM_PRINT:
        Paint(*CDC::FromHandle(HDC(wParam)));
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Draws from back to front: the screen, the item, then the marker, which therefore lies over the
// item's edges.
void CVzContentExpandWnd::Paint(CDC& dc)
{
    RECT rcClient = {};
    GetClientRect(&rcClient);
    CVzMemoryDC memoryDC(&dc, &rcClient);
    if (m_dwFlags & kStartFromScreen) {
        RECT rcWindow = {};
        GetWindowRect(&rcWindow);
        HDC hScreen = ::GetDC(nullptr);
        memoryDC.BitBlt(0, 0, rcClient.right, rcClient.bottom, CDC::FromHandle(hScreen), rcWindow.left,
                        rcWindow.top, SRCCOPY);
        ::ReleaseDC(nullptr, hScreen);
    }
    if ((m_dwFlags & kContentMode) && !(m_dwFlags & kOutlineOnly) && !::IsRectEmpty(&m_rcContent) &&
        memoryDC.RectVisible(&m_rcContent)) {
        // Lives on the stack, so the owner may use the pointer only while it handles the message.
        PAINTITEMCONTENTDATA data = {&memoryDC, m_rcContent};
        const bool bPainted = ::IsWindow(m_hWndOwner) &&
                              ::SendMessage(m_hWndOwner, g_nMsgPaintItemContent, WPARAM(&data), 0) != 0;
        // An owner that does not handle the message answers 0, and the item area gets a plain face
        // colour instead.
        if (!bPainted) {
            CVzPaintManager* pTheme = GetBridgePaintManager();
            memoryDC.FillSolidRect(&m_rcContent, pTheme ? pTheme->ColorByIndex(COLOR_3DFACE, this)
                                                        : ::GetSysColor(COLOR_3DFACE));
        }
    }
    if (m_rgnMarker.GetSafeHandle()) {
        // Made at the first painting and kept until ResetState deletes it.
        if (!m_brushMarker.GetSafeHandle())
            m_brushMarker.CreateSolidBrush(kMarkerColor);
        memoryDC.FillRgn(&m_rgnMarker, &m_brushMarker);
    }
}
