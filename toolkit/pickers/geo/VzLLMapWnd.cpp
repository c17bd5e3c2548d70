// CVzLLMapWnd sections: construction and the window class; settings overrides; projection; messages;
// mouse tracking and the value from a point. Painting, images and time zones, markers and tips live in
// the VzLLMapWnd*.cpp files beside this one.
#include "toolkit/pickers/geo/VzLLMapWnd.h"

#include "toolkit/grid/scroll/VzGlobalWindowClass.h"
#include "toolkit/pickers/geo/VzLLPopupMapMenuWnd.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/controls/VzPaintMessages.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"

#include "framework/include/AfxWindowsX.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVzLLMapWnd, CWnd)

namespace {

// Without CS_DBLCLKS the second press of a quick pair would come as a plain WM_LBUTTONDOWN;
// WindowProc treats both alike. CS_GLOBALCLASS makes the class usable from every module of the
// process.
constexpr UINT kClassStyle = CS_GLOBALCLASS | CS_DBLCLKS;

COleDateTime CurrentUtcTime()
{
    SYSTEMTIME now = {};
    ::GetSystemTime(&now);
    return COleDateTime(now);
}

// The angle of dValue, split into parts, without its fraction of a second; dValue itself when it has none.
double WithoutFraction(double dValue, VzLL::AngleParts parts,
                       double (*pfnMake)(const VzLL::AngleParts&, bool, bool))
{
    // A value already on a full second comes back untouched, without a trip through split and make
    // that might round it.
    if (parts.dFraction == 0.0)
        return dValue;
    parts.dFraction = 0.0;
    return pfnMake(parts, false, false);
}

} // namespace

// The clock is a replaceable function pointer that starts out with the system's UTC time.
CVzLLMapWnd::UtcClock CVzLLMapWnd::g_pfnUtcNow = CurrentUtcTime;

// ---- Construction and the window class ----

CVzLLMapWnd::CVzLLMapWnd()
{
    // The result is not used here, as a constructor cannot return it; Create registers again and
    // fails if that does.
    RegisterMapClass();
    RegisterBridge(true);
}

CVzLLMapWnd::~CVzLLMapWnd()
{
    UnregisterBridge();
    FreeImages();
}

// The static flag is shared by every map of the process, so the repeated calls from constructors
// and Create work on one registration state.
bool CVzLLMapWnd::RegisterMapClass()
{
    static bool s_bRegistered = false;
    return VzRegisterGlobalWindowClass(kWindowClassName, s_bRegistered, kClassStyle);
}

BOOL CVzLLMapWnd::Create(CWnd* pParent, const RECT& rect, UINT nId, DWORD dwStyle, CCreateContext* pContext)
{
    if (!RegisterMapClass())
        return FALSE;
    // Has to be set before the window is made: MFC calls PreSubclassWindow during creation, and
    // the flag tells it to leave the initialisation to Create.
    m_bCreatedByCreate = true;
    if (!CWnd::Create(kWindowClassName, nullptr, dwStyle, rect, pParent, nId, pContext)) {
        m_bCreatedByCreate = false;
        return FALSE;
    }
    // A failed InitMap is reported as a memory exception, not as FALSE, both here and in
    // PreSubclassWindow.
    if (!InitMap())
        AfxThrowMemoryException();
    m_bInitialized = true;
    Invalidate();
    return TRUE;
}

void CVzLLMapWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // Create initialises after the window exists; a subclassed window is initialised here.
    if (m_bCreatedByCreate)
        return;
    if (!InitMap())
        AfxThrowMemoryException();
    m_bInitialized = true;
}

bool CVzLLMapWnd::InitMap()
{
    return true;
}

// Puts the object back to its state before creation, so that one that stays alive can be given a
// window again. Deleting itself must remain the last step, since no member may be touched
// afterwards.
void CVzLLMapWnd::PostNcDestroy()
{
    m_bInitialized = false;
    m_bCreatedByCreate = false;
    m_nTrackingState = kTrackNone;
    m_ptHover = m_ptDrag = kNoPoint;
    if (m_bAutoDelete)
        delete this;
}

// Does nothing until the map is initialised, so the setters can run before there is a window.
// bUpdate paints at once; otherwise the repaint waits for the next WM_PAINT.
void CVzLLMapWnd::InvalidateMap(bool bUpdate)
{
    if (!m_bInitialized || !m_hWnd || !::IsWindow(m_hWnd))
        return;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    if (bUpdate)
        ::UpdateWindow(m_hWnd);
}

// ---- Settings overrides ----

void CVzLLMapWnd::SetTextMode(int nMode)
{
    CVzLLBaseControlProperties::SetTextMode(nMode);
    InvalidateMap(false);
}

void CVzLLMapWnd::SetLongitudeRange(double dMinimum, double dMaximum)
{
    CVzLLBaseControlProperties::SetLongitudeRange(dMinimum, dMaximum);
    InvalidateMap(false);
}

void CVzLLMapWnd::SetLatitudeRange(double dMinimum, double dMaximum)
{
    CVzLLBaseControlProperties::SetLatitudeRange(dMinimum, dMaximum);
    InvalidateMap(false);
}

// The map is invalidated whatever the settings answer, and that answer is returned. SetLatitude
// and SetFromText follow the same pattern.
bool CVzLLMapWnd::SetLongitude(double dValue, bool bUpdate)
{
    const bool bResult = CVzLLBaseControlProperties::SetLongitude(dValue, bUpdate);
    InvalidateMap(bUpdate);
    return bResult;
}

bool CVzLLMapWnd::SetLatitude(double dValue, bool bUpdate)
{
    const bool bResult = CVzLLBaseControlProperties::SetLatitude(dValue, bUpdate);
    InvalidateMap(bUpdate);
    return bResult;
}

bool CVzLLMapWnd::SetFromText(LPCTSTR pszText, bool bUpdate)
{
    const bool bResult = CVzLLBaseControlProperties::SetFromText(pszText, bUpdate);
    InvalidateMap(bUpdate);
    return bResult;
}

// A notification window that no longer exists is passed over in favour of the parent; without a
// window of its own the map has no target and returns null.
HWND CVzLLMapWnd::GetNotificationTarget() const
{
    if (m_hWndNotification && ::IsWindow(m_hWndNotification))
        return m_hWndNotification;
    return m_hWnd ? ::GetParent(m_hWnd) : nullptr;
}

// ---- Projection ----

RECT CVzLLMapWnd::GetClient() const
{
    // Stays all zero without a window, which the projection methods have to cope with.
    RECT rc = {};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &rc);
    return rc;
}

// The client width spans the full range from -kLongitudeLimit to +kLongitudeLimit: at 720 pixels,
// x = 180 gives minus half the limit. The width counts as at least 1, so an empty client area
// causes no division by zero.
double CVzLLMapWnd::XToLongitude(int x) const
{
    const RECT rc = GetClient();
    const int nWidth = std::max<int>(rc.right - rc.left, 1);
    return -VzLL::kLongitudeLimit + double(x) * 2 * VzLL::kLongitudeLimit / nWidth;
}

// Screen y grows downwards while latitude grows northwards, hence the subtraction: y = 0 is the
// north limit and y = height the south limit.
double CVzLLMapWnd::YToLatitude(int y) const
{
    const RECT rc = GetClient();
    const int nHeight = std::max<int>(rc.bottom - rc.top, 1);
    return VzLL::kLatitudeLimit - double(y) * 2 * VzLL::kLatitudeLimit / nHeight;
}

int CVzLLMapWnd::LongitudeToX(double dLongitude) const
{
    const RECT rc = GetClient();
    const double dSpan = 2 * VzLL::kLongitudeLimit;
    // Only values beyond the limits are normalised, so the limits themselves keep their own edges
    // and are not folded onto each other.
    if (dLongitude < -VzLL::kLongitudeLimit || dLongitude > VzLL::kLongitudeLimit)
        dLongitude = VzLL::NormalizeLongitudeSeconds(dLongitude, false);
    // At a width of 720, half the limit east is three quarters of the span and gives x = 540. The
    // cast drops the part of a pixel, so going to a point and back may lose some seconds.
    return int(double(rc.right - rc.left) * std::clamp(dLongitude + VzLL::kLongitudeLimit, 0.0, dSpan) /
               dSpan);
}

int CVzLLMapWnd::LatitudeToY(double dLatitude) const
{
    const RECT rc = GetClient();
    const double dSpan = 2 * VzLL::kLatitudeLimit;
    if (dLatitude < -VzLL::kLatitudeLimit || dLatitude > VzLL::kLatitudeLimit)
        dLatitude = VzLL::NormalizeLatitudeSeconds(dLatitude, false);
    // Measured from the top: at a height of 360, half the limit north leaves a quarter of the span
    // above it, so y = 90.
    return int(double(rc.bottom - rc.top) *
               (dSpan - std::clamp(dLatitude + VzLL::kLatitudeLimit, 0.0, dSpan)) / dSpan);
}

void CVzLLMapWnd::PointToLatLong(POINT pt, double& dLongitude, double& dLatitude) const
{
    dLongitude = XToLongitude(pt.x);
    dLatitude = YToLatitude(pt.y);
}

POINT CVzLLMapWnd::LatLongToPoint(double dLongitude, double dLatitude) const
{
    return {LongitudeToX(dLongitude), LatitudeToY(dLatitude)};
}

// Right and bottom are the last pixels inside, not the edges past them: a client 360 wide gives
// 359. ClampIntoBounds relies on this, as it compares inclusively.
RECT CVzLLMapWnd::GetPixelBounds() const
{
    RECT rc = GetClient();
    rc.right -= 1;
    rc.bottom -= 1;
    return rc;
}

namespace {

// An axis outside the bounds becomes kNoCoordinate and is not moved to the nearest edge; the other
// axis is kept, so a point can be valid in one direction only.
POINT ClampIntoBounds(POINT pt, const RECT& rcBounds)
{
    POINT ptResult = pt;
    if (pt.x < rcBounds.left || pt.x > rcBounds.right)
        ptResult.x = CVzLLMapWnd::kNoCoordinate;
    if (pt.y < rcBounds.top || pt.y > rcBounds.bottom)
        ptResult.y = CVzLLMapWnd::kNoCoordinate;
    return ptResult;
}

} // namespace

// Without a window the projection gives 0, 0 and the bounds end at -1, so both axes come out as
// kNoCoordinate.
POINT CVzLLMapWnd::GetValuePoint() const
{
    return ClampIntoBounds(LatLongToPoint(GetLongitude(), GetLatitude()), GetPixelBounds());
}

POINT CVzLLMapWnd::GetHoverPoint() const
{
    return ClampIntoBounds(m_ptHover, GetPixelBounds());
}

POINT CVzLLMapWnd::GetDragPoint() const
{
    return ClampIntoBounds(m_ptDrag, GetPixelBounds());
}

// ---- Messages ----

LRESULT CVzLLMapWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PRINT:
    case WM_PRINTCLIENT:
        // The caller's device context is painted directly, without the memory bitmap WM_PAINT
        // uses.
        if (wParam)
            PaintMap(*CDC::FromHandle(HDC(wParam)));
        return 1;
    case WM_PAINT:
        AnswerPaintMessage(m_hWnd, message, wParam, [this](CDC& dc) {
            const RECT rcClient = GetClient();
            CVzMemoryDC memoryDC(&dc, &rcClient);
            PaintMap(memoryDC);
            if (CVzPaintManager* pTheme = GetBridgePaintManager())
                pTheme->OnPaintSessionComplete(this);
        });
        return 0;
    // Reported as erased, so Windows does not fill the background before the buffered picture is
    // copied over it.
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
        // The macros keep the sign: with the mouse captured, points left of or above the client
        // area are negative, and LOWORD would turn them into large positive numbers.
        OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnLButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEACTIVATE:
        // Inside its drop-down the map takes the clicks but never the activation, as every hosted control.
        if (DYNAMIC_DOWNCAST(CVzLLPopupMapMenuWnd, GetParent()))
            return MA_NOACTIVATE;
        break;
    case WM_CANCELMODE:
        CancelTracking(true);
        break;
    case WM_ACTIVATEAPP:
        if (!wParam)
            CancelTracking(true);
        break;
    case WM_CAPTURECHANGED:
        // lParam names the window that gains the capture; tracking ends only if that is another
        // window or none.
        if (HWND(lParam) != m_hWnd)
            CancelTracking(true);
        break;
    case WM_SETFOCUS: {
        POINT ptCursor = {};
        if (::GetCursorPos(&ptCursor))
            SetCursorForPoint(ptCursor.x, ptCursor.y, true);
        break;
    }
    case WM_DESTROY:
        // No immediate repaint is asked for, as the window is going away.
        CancelTracking(false);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- Mouse tracking ----

void CVzLLMapWnd::CancelTracking(bool bUpdate)
{
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns, and that handler calls this method
    // again; the flag ends the inner call.
    if (m_bCancelling)
        return;
    m_bCancelling = true;
    const int nOldState = m_nTrackingState;
    m_nTrackingState = kTrackNone;
    if (m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_ptHover = m_ptDrag = kNoPoint;
    // The tip window may be serving another control, so it is hidden only while this map owns it.
    if (CVzPopupMenuTipWnd* pTip = GetTipWindow(); pTip && pTip->GetOwnerWnd() == m_hWnd)
        pTip->Hide();
    // Nothing tracked means no marks to remove, so the repaint is left out. The old state was
    // saved above because the member is already reset.
    if (nOldState != kTrackNone)
        InvalidateMap(bUpdate);
    m_bCancelling = false;
}

void CVzLLMapWnd::SetCursorForPoint(int x, int y, bool bScreen)
{
    POINT ptScreen = {x, y};
    if (!bScreen && m_hWnd)
        ::ClientToScreen(m_hWnd, &ptScreen);
    // While tracking, the cross-hair lines stand in for the cursor.
    const bool bHide = (m_nTrackingState == kTrackHover || m_nTrackingState == kTrackDrag) && m_hWnd &&
                       ::WindowFromPoint(ptScreen) == m_hWnd;
    ::SetCursor(bHide ? nullptr : ::LoadCursor(nullptr, IDC_ARROW));
}

bool CVzLLMapWnd::ShowPointTips(int x, int y)
{
    // The position tip goes first; the time zone is asked only when no position tip was shown.
    return ShowPositionTip(x, y) || ShowTimeZoneTip(x, y);
}

void CVzLLMapWnd::OnMouseMove(POINT pt)
{
    POINT ptScreen = pt;
    ClientToScreen(&ptScreen);
    const bool bOverMap = ::WindowFromPoint(ptScreen) == m_hWnd;
    const WORD nOptions = GetOptions();
    if ((m_nTrackingState == kTrackNone || m_nTrackingState == kTrackHover) && bOverMap) {
        // The first move over the map takes the capture, since without it moves outside would not
        // arrive here and the hover could not be ended.
        if (m_nTrackingState == kTrackNone) {
            m_nTrackingState = kTrackHover;
            SetCapture();
        }
        bool bTipShown = false;
        // m_ptHover holds the point HitMarker returned, which need not be the mouse point itself.
        // Its bTipShown result keeps the general tips from replacing a tip shown there.
        if (pt.x != m_ptHover.x || pt.y != m_ptHover.y) {
            m_ptHover = HitMarker(pt.x, pt.y, true, bTipShown);
            InvalidateMap(false);
        }
        if (!bTipShown)
            ShowPointTips(pt.x, pt.y);
    } else if (m_nTrackingState == kTrackHover) {
        // The capture delivered a move from outside the map, so the hover ends and the next move
        // over it starts a new one.
        CancelTracking(true);
    } else if (m_nTrackingState == kTrackDrag) {
        bool bTipShown = false;
        if (nOptions & kOptDragTracksValue) {
            // SetValueFromPoint writes an adjusted point back, so it works on a copy and the tips
            // still use the real mouse point.
            POINT ptValue = pt;
            SetValueFromPoint(ptValue, true, &bTipShown);
        } else if (pt.x != m_ptDrag.x || pt.y != m_ptDrag.y) {
            // Without kOptDragTracksValue only the marks follow the mouse; the value can then
            // change on press or release, as the options say.
            m_ptDrag = m_ptHover = pt;
            InvalidateMap(false);
        }
        if (!bTipShown)
            ShowPointTips(pt.x, pt.y);
    }
    SetCursorForPoint(ptScreen.x, ptScreen.y, true);
}

void CVzLLMapWnd::OnLButtonDown(POINT pt)
{
    const WORD nOptions = GetOptions();
    bool bTipShown = false;
    // A press starts a drag from any state, hover included. The point found here is used for the
    // value, the drag mark, the cursor and the tips.
    POINT ptHit = HitMarker(pt.x, pt.y, false, bTipShown);
    if (nOptions & (kOptDragTracksValue | kOptSetValueOnPress))
        SetValueFromPoint(ptHit, true, &bTipShown);
    // With kOptDragTracksValue the point is already stored, because SetValueFromPoint sets
    // m_ptDrag itself.
    if (!(nOptions & kOptDragTracksValue))
        m_ptDrag = ptHit;
    m_nTrackingState = kTrackDrag;
    if (::GetCapture() != m_hWnd)
        SetCapture();
    InvalidateMap(true);
    SetCursorForPoint(ptHit.x, ptHit.y, false);
    if (!bTipShown)
        ShowPointTips(ptHit.x, ptHit.y);
}

void CVzLLMapWnd::OnLButtonUp(POINT pt)
{
    // A release counts only if the drag is still on; once the capture was lost or the mode
    // cancelled, it changes no value.
    if (m_nTrackingState != kTrackDrag)
        return;
    // Comes before the value is set because it resets both points to kNoPoint, which would wipe
    // out those SetValueFromPoint stores.
    CancelTracking(false);
    if (!(GetOptions() & kOptSetValueOnRelease))
        return;
    bool bTipShown = false;
    SetValueFromPoint(pt, true, &bTipShown);
    SetCursorForPoint(pt.x, pt.y, false);
    if (!bTipShown)
        ShowPointTips(pt.x, pt.y);
}

// ---- The value from a point ----

double CVzLLMapWnd::CutLongitude(double dValue)
{
    return WithoutFraction(dValue, VzLL::SplitLongitudeSeconds(dValue), VzLL::MakeLongitudeSeconds);
}

double CVzLLMapWnd::CutLatitude(double dValue)
{
    return WithoutFraction(dValue, VzLL::SplitLatitudeSeconds(dValue), VzLL::MakeLatitudeSeconds);
}

// Changes the caller's point: first to the one HitMarker returns, then into the client area.
// pbHandled may be null.
void CVzLLMapWnd::SetValueFromPoint(POINT& pt, bool bUpdate, bool* pbHandled)
{
    bool bHandled = false;
    pt = HitMarker(pt.x, pt.y, false, bHandled);
    if (pbHandled)
        *pbHandled = bHandled;
    const RECT rc = GetClient();
    // During a drag the mouse may be outside: x = -15 becomes 0, the west limit. The right and
    // bottom edges are included, because only x = width projects to the full east limit.
    pt.x = std::clamp<LONG>(pt.x, rc.left, rc.right);
    pt.y = std::clamp<LONG>(pt.y, rc.top, rc.bottom);
    double dLongitude = 0.0, dLatitude = 0.0;
    PointToLatLong(pt, dLongitude, dLatitude);
    // The coordinates go through separate setters, longitude first, so one may be taken and the
    // other refused. Both are cut to whole seconds before they are stored.
    SetLongitude(CutLongitude(dLongitude), bUpdate);
    SetLatitude(CutLatitude(dLatitude), bUpdate);
    // The marks take the point itself, not the stored value projected back, so they stay with the
    // mouse even when a setter refuses.
    m_ptHover = m_ptDrag = pt;
    InvalidateMap(bUpdate);
}
