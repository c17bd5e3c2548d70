// Sections: construction and lifecycle, locking and state, geometry, caption, size limits and
// commands, region, painting, lookup.
#include "toolkit/controls/frame/VzNcFrameImpl.h"

#include <shellapi.h>

#include <utility>

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/controls/frame/VzNcFrameWatchMDIMF.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

// Whether the window's region is this one (none for none).
bool HasWindowRegion(HWND hWnd, HRGN hRegion)
{
    // GetWindowRgn copies into a region that already exists, so an empty one is made first and
    // deleted again here. If it cannot be made the answer is false, and ApplyWindowRegion then
    // simply sets the region again.
    HRGN hCurrent = ::CreateRectRgn(0, 0, 0, 0);
    if (hCurrent == nullptr)
        return false;
    const int nKind = ::GetWindowRgn(hWnd, hCurrent);
    // GetWindowRgn returns ERROR for a window without a region, so a null hRegion matches exactly
    // that result. Two real regions are compared by shape, not by handle, because the system keeps
    // its own region object. The caller still owns hRegion afterwards.
    const bool bSame = hRegion == nullptr ? nKind == ERROR : nKind != ERROR && ::EqualRgn(hCurrent, hRegion);
    ::DeleteObject(hCurrent);
    return bSame;
}

// SetWindowPos flags that only make the system recalculate the frame.
constexpr UINT kReframeFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;
// GetCaptionIcon scales an icon of another size to this width and height in pixels.
constexpr int kCaptionIconSize = 16;
// The caption text sits on one line, centred vertically; the layout is asked with the centring alone.
constexpr UINT kCaptionTextFlags = DT_SINGLELINE | DT_VCENTER;
// Used by RecalcCaptionLayout only; PaintNcArea starts from kCaptionTextFlags when it draws.
constexpr UINT kCaptionLayoutTextFlags = DT_VCENTER;
// The bounds the multi-monitor union starts from.
constexpr RECT kVirtualScreenBounds = {-32767, -32767, 32767, 32767};
// The window that hides a frame's intermediate looks while a new theme frames it.
constexpr WCHAR kCoverClass[] = L"Static";
// Size messages a re-framing leaves behind; they are carried out before the cover goes.
constexpr UINT kPendingSizeMessages[] = {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCCALCSIZE, WM_SIZE};

// Judged by the style and not by GetParent, which also returns the owner of an owned popup. Such a
// popup counts as top-level here.
bool IsTopLevel(HWND hWnd)
{
    return (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0;
}

bool IsNormalState(HWND hWnd)
{
    return !::IsZoomed(hWnd) && !::IsIconic(hWnd);
}

// Changes the window's width by a pixel and back so the system lays its frame out again.
void NudgeWidth(HWND hWnd)
{
    // Both calls are needed: a window 800 wide goes to 801 and back to 800, so the system sees two
    // real size changes and the window ends as it was. The zero position is ignored because of
    // SWP_NOMOVE.
    RECT rc = {};
    if (!::GetWindowRect(hWnd, &rc))
        return;
    constexpr UINT kFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    ::SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left + 1, rc.bottom - rc.top, kFlags);
    ::SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top, kFlags);
}

// lParam carries the address of the caller's RECT, which grows with each monitor. It may start all
// zero, because UnionRect ignores an empty rectangle and the first monitor is then taken as it is.
// Returning TRUE keeps the enumeration going.
BOOL CALLBACK UnionMonitorRectsProc(HMONITOR, HDC, LPRECT lprcMonitor, LPARAM lParam)
{
    RECT* pUnion = reinterpret_cast<RECT*>(lParam);
    ::UnionRect(pUnion, pUnion, lprcMonitor);
    return TRUE;
}

} // namespace

// The system gives the same number to everyone who registers the same string, so the sender in
// stat_FindNcFrameImpl and the receiver in PreFilterMessage agree on it without sharing a
// constant.
const UINT CVzNcFrameImpl::g_nMsgFindVzNcFrameImpl =
    ::RegisterWindowMessageW(L"CVzNcFrameImpl::g_nMsgFindVzNcFrameImpl");
// Defined with the frame so that it is registered wherever the themed frame is linked in.
const UINT CVzNcFrameWatchMDIMF::g_nMsgSurface =
    ::RegisterWindowMessageW(L"CVzNcFrameWatchMDIMF::g_nMsgSurface");

// ---- Construction and lifecycle ----

CVzNcFrameImpl::CVzNcFrameImpl() : m_bridge(*this)
{
    m_bridge.RegisterBridge(true);
    m_wndTip.SetShapeKind(CVzPopupMenuTipWnd::kShapeBelowNoIcon);
    m_wndTip.SetShadowSize(0);
}

CVzNcFrameImpl::~CVzNcFrameImpl()
{
    // The flag lies outside the object, so code further up the stack can still read it once the
    // members are gone. It has to stay valid for as long as m_pbDeleted points to it.
    if (m_pbDeleted != nullptr)
        *m_pbDeleted = true;
    HideCaptionButtonTip(true);
    m_bridge.UnregisterBridge();
}

void CVzNcFrameImpl::OnSubclassFrame()
{
    const HWND hWnd = GetFrameHwnd();
    m_savedMinMaxInfo = {};
    // Saved before anything below runs, because IsThemedFrameEnabled puts caption bits back from
    // this copy and ApplyWindowRegion looks in it for WS_BORDER. The live style can lose its
    // caption bits later, the copy does not.
    m_dwSavedStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
    m_dwSavedExStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
    // Clearing the permission keeps IsDwmCaptionMode false for a child window. It must come before
    // the next test, which would otherwise take the child's own size and move loops away too.
    if ((m_dwSavedStyle & WS_CHILD) != 0)
        m_nOptions &= ~kOptionDwmCaptionAllowed;
    // Where the system may draw the caption its own loops must run; composition can come on at any time.
    // The first non-client press of a frame the theme draws takes the own loops back.
    if ((m_nOptions & kOptionDwmCaptionAllowed) != 0)
        m_nOptions &= ~(kOptionOwnSizing | kOptionOwnMoving);
    if ((m_dwSavedStyle & WS_CAPTION) != 0 && IsThemedFrameEnabled())
        ClearRegionApplied();
    // Cached part rectangles go before the re-framing, which sends the frame's size calculation at
    // once and could otherwise meet rectangles from an earlier state.
    EmptyPartCache();
    RecalcFrame();
    UseClientEdgeOnMdiClient();
    m_nOptions &= ~(kOptionSizingRunning | kOptionMovingRunning);
}

// Drops what was tied to the destroyed window, so nothing of it is carried over if the object
// frames another one. The bridge pointer is only forgotten, not deleted: the frame does not own
// it.
void CVzNcFrameImpl::OnPostNcDestroyFrame()
{
    m_savedMinMaxInfo = {};
    m_pBridge = nullptr;
    ClearRegionApplied();
    ForgetCursor();
    m_captionIcon.Empty();
    m_bFirstActivationPassed = false;
    m_nOptions &= ~(kOptionSizingRunning | kOptionMovingRunning);
}

// ---- Locking and state ----

bool CVzNcFrameImpl::IsLocked() const
{
    return m_nLockCount != 0;
}

// Locks nest, and any count other than 0 means locked, so each call with true needs exactly one
// with false. While locked, RecalcFrame does nothing and ApplyWindowRegion acts only in the
// composed caption mode.
void CVzNcFrameImpl::ChangeLockCount(bool bUp)
{
    m_nLockCount += bUp ? 1 : -1;
}

CWnd* CVzNcFrameImpl::GetFrameWnd() const
{
    // The permanent lookup returns null for a window without an MFC object instead of making a
    // temporary one, so callers must be ready for null.
    return CWnd::FromHandlePermanent(GetFrameHwnd());
}

CVzPaintManager* CVzNcFrameImpl::GetPaintManager() const
{
    return const_cast<CVzPmBridgeNC&>(m_bridge).GetBridgePaintManager();
}

// The answer is worked out afresh on each call, so it can change between two calls in one method.
// Although const, it is not a pure query: with an object active in place it also removes the
// window's region and restores its caption style.
bool CVzNcFrameImpl::IsThemedFrameEnabled() const
{
    const HWND hWnd = GetFrameHwnd();
    if ((m_nOptions & kOptionThemed) == 0 || hWnd == nullptr || !::IsWindow(hWnd))
        return false;
    CVzPaintManager* pTheme = GetPaintManager();
    if (pTheme == nullptr || !pTheme->IsNcFrameSupported(GetFrameWnd()))
        return false;
    // An object active in place in the frame brings its own tools into it: the system frames the
    // window meanwhile, without the theme's shape.
    CWnd* pWnd = GetFrameWnd();
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) &&
        CVzControlBar::stat_IsOleInPlaceActive(static_cast<CFrameWnd*>(pWnd))) {
        // Asking for the region's box first means SetWindowRgn is called only when there is a
        // region to remove. This method runs very often, and each SetWindowRgn would send the
        // window position messages again.
        RECT rcRegion = {};
        if (::GetWindowRgnBox(hWnd, &rcRegion) != ERROR)
            ::SetWindowRgn(hWnd, nullptr, FALSE);
        // A hit test may have taken the caption bits off; the system's frame needs its caption.
        const LONG style = ::GetWindowLongW(hWnd, GWL_STYLE);
        // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the masked values are compared
        // rather than tested for nonzero. If both were saved and the live style has neither, 0
        // differs from 0x00C00000 and both are put back. The OR only adds bits.
        const LONG savedCaption = static_cast<LONG>(m_dwSavedStyle) & WS_CAPTION;
        if ((style & WS_CAPTION) != savedCaption)
            ::SetWindowLongW(hWnd, GWL_STYLE, style | savedCaption);
        return false;
    }
    return true;
}

// Composition can be switched while the window lives, so it is asked each time and not remembered.
// Code that needs one answer over several steps should keep it in a local.
bool CVzNcFrameImpl::IsDwmCaptionMode() const
{
    return IsThemedFrameEnabled() && (m_nOptions & kOptionDwmCaptionAllowed) != 0 &&
           g_PaintManagerHolder.m_dwm.IsCompositionEnabled();
}

bool CVzNcFrameImpl::IsPlacementSysCommandMode() const
{
    const HWND hWnd = GetFrameHwnd();
    return IsThemedFrameEnabled() && !g_PaintManagerHolder.m_dwm.IsCompositionEnabled() &&
           (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
}

bool CVzNcFrameImpl::IsFrameActive() const
{
    return GetFrameHwnd() != nullptr && m_bActiveCaption;
}

void CVzNcFrameImpl::EmptyPartCache()
{
    m_partRects.clear();
}

// A false result means nothing was re-framed. A request refused during a lock is not remembered,
// so whoever unlocks has to call again, as ReapplyTheme does after its own lock.
bool CVzNcFrameImpl::RecalcFrame()
{
    const HWND hWnd = GetFrameHwnd();
    if (IsLocked() || hWnd == nullptr || !::IsWindow(hWnd))
        return false;
    return ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, kReframeFlags) != FALSE;
}

bool CVzNcFrameImpl::GetWindowPlacement(WINDOWPLACEMENT& placement) const
{
    const HWND hWnd = GetFrameHwnd();
    // GetWindowPlacement fails unless the structure's length is filled in beforehand, so callers
    // need not set it.
    placement.length = sizeof(placement);
    return hWnd != nullptr && ::GetWindowPlacement(hWnd, &placement) != FALSE;
}

bool CVzNcFrameImpl::SetWindowPlacement(const WINDOWPLACEMENT& placement)
{
    const HWND hWnd = GetFrameHwnd();
    return hWnd != nullptr && ::SetWindowPlacement(hWnd, &placement) != FALSE;
}

bool CVzNcFrameImpl::ApplyWindowPlacementChecked(const WINDOWPLACEMENT* pPlacement)
{
    return pPlacement != nullptr && SetWindowPlacement(*pPlacement);
}

void CVzNcFrameImpl::UpdateCursor(POINT ptCursor, UINT nHitTest, bool bCheckWindow)
{
    const HWND hWnd = GetFrameHwnd();
    POINT ptNow = {};
    // The live position serves only to see that the cursor can be read and, with bCheckWindow,
    // that this window is the one under it. The comparison below uses the caller's ptCursor.
    if (!IsThemedFrameEnabled() || IsDwmCaptionMode() || !::GetCursorPos(&ptNow) ||
        (bCheckWindow && ::WindowFromPoint(ptNow) != hWnd)) {
        // Forgetting the last position makes the next valid call send WM_SETCURSOR again, even for
        // the same point and hit code.
        ForgetCursor();
        return;
    }
    if (ptCursor.x == m_ptLastCursor.x && ptCursor.y == m_ptLastCursor.y && nHitTest == m_nLastCursorHit)
        return;
    // Stored before the message is sent, so a handler that comes back here with the same point and
    // hit code returns at once instead of sending again.
    m_ptLastCursor = ptCursor;
    m_nLastCursorHit = nHitTest;
    ::SendMessageW(hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(nHitTest, 0));
}

void CVzNcFrameImpl::ForgetCursor()
{
    m_nLastCursorHit = 0;
    m_ptLastCursor = {kNoCursor, kNoCursor};
}

// ---- Geometry ----

void CVzNcFrameImpl::GetFramePartRect(RECT& rc, UINT nHitTest)
{
    // The bridge is asked on every call and its answer is not cached, so it may change at any
    // time. Only the theme's rectangles go into m_partRects.
    if (m_pBridge != nullptr && m_pBridge->QueryFramePartRect(rc, nHitTest, 0, nullptr))
        return;
    const auto cached = m_partRects.find(nHitTest);
    if (cached != m_partRects.end()) {
        rc = cached->second;
        return;
    }
    // Without a theme the caller gets an empty rectangle, and that is not cached, so a theme set
    // later is still asked. What the theme does return is kept, even if empty, until
    // EmptyPartCache runs.
    rc = {};
    CVzPaintManager* pTheme = GetPaintManager();
    if (pTheme == nullptr)
        return;
    pTheme->GetNcHitTestRect(rc, nHitTest, false, false, false, &GetCaptionIcon(), GetFrameWnd(),
                             &m_savedMinMaxInfo);
    m_partRects[nHitTest] = rc;
}

// Grows a client rectangle to the window rectangle around it, in place. The result must fit the
// frame really in use, so the system's arithmetic serves the unthemed and composed cases and the
// theme's borders the rest.
void CVzNcFrameImpl::CalcFrameWindowRect(RECT& rc, UINT nAdjustType)
{
    const HWND hWnd = GetFrameHwnd();
    CVzPaintManager* pTheme = GetPaintManager();
    if (!IsThemedFrameEnabled() || IsDwmCaptionMode() || pTheme == nullptr) {
        // A type of 0 leaves the sunken client edge out of the calculation. The FALSE below says
        // the window has no menu, so no menu height is added.
        DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
        if (nAdjustType == 0)
            dwExStyle &= ~WS_EX_CLIENTEDGE;
        ::AdjustWindowRectEx(&rc, static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE)), FALSE, dwExStyle);
        return;
    }
    RECT rcBorders = {}, rcWithCaption = {};
    pTheme->GetNcFrameBorders(rcBorders, rcWithCaption, GetFrameWnd());
    // With borders of 4 on each side and a vertical metric of 26, a client rectangle of {0, 0,
    // 400, 300} becomes {-4, -30, 404, 304}. The caption's height is added at the top only.
    rc.left -= rcBorders.left;
    rc.right += rcBorders.right;
    rc.bottom += rcBorders.bottom;
    rc.top -= rcBorders.top + pTheme->GetFrameVerticalMetric(true, GetFrameWnd());
}

// ---- Caption ----

void CVzNcFrameImpl::GetCaptionButtonRect(RECT& rc, UINT nSysCommand)
{
    // An empty close rectangle stands for a stale layout: ApplyWindowRegion and ReapplyTheme clear
    // the button rectangles, and the first question afterwards lays the caption out again. Code
    // that makes the layout stale must therefore clear m_rcClose too.
    if (::IsRectEmpty(&m_rcClose))
        RecalcCaptionLayout();
    if (m_pBridge != nullptr && m_pBridge->QueryCaptionButtonRect(nSysCommand, rc))
        return;
    const HWND hWnd = GetFrameHwnd();
    switch (nSysCommand) {
    case SC_CLOSE:
        rc = m_rcClose;
        break;
    case SC_MAXIMIZE:
        rc = m_rcMaximize;
        break;
    case SC_RESTORE:
        // Restore has no rectangle of its own. It takes the place of the button that brought the
        // window into its state: minimize for an iconic window, maximize otherwise.
        rc = ::IsIconic(hWnd) ? m_rcMinimize : m_rcMaximize;
        break;
    case SC_MINIMIZE:
        rc = m_rcMinimize;
        break;
    case SC_CONTEXTHELP:
        rc = m_rcHelp;
        break;
    default:
        rc = {};
        break;
    }
}

CVzCmdIcon& CVzNcFrameImpl::GetCaptionIcon()
{
    const HWND hWnd = GetFrameHwnd();
    // An icon once found is kept until m_captionIcon is emptied. If none is found it stays empty,
    // and the next call asks the window again.
    if (!m_captionIcon.IsEmpty() || hWnd == nullptr)
        return m_captionIcon;
    // The window's own icons go before those of its class, and the small one before the large one,
    // which would have to be scaled down. These handles belong to the window or the class and are
    // not destroyed here.
    HICON hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICONSM));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICON));
    if (hIcon != nullptr && m_captionIcon.AssignFromHIcon(hIcon, true)) {
        const SIZE size = m_captionIcon.GetSize();
        if (size.cx != kCaptionIconSize || size.cy != kCaptionIconSize)
            m_captionIcon.ScaleAll({kCaptionIconSize, kCaptionIconSize});
    }
    return m_captionIcon;
}

void CVzNcFrameImpl::RecalcCaptionLayout()
{
    CVzPaintManager* pTheme = GetPaintManager();
    if (pTheme == nullptr)
        return;
    pTheme->CalcNcCaptionLayout(&GetCaptionIcon(), kCaptionLayoutTextFlags, 0, m_rcIcon, m_rcText, m_rcHelp,
                                m_rcMinimize, m_rcMaximize, m_rcClose, GetFrameWnd(), &m_savedMinMaxInfo);
    if (m_pBridge == nullptr)
        return;
    // The maximize and restore commands share one rectangle, so only SC_MAXIMIZE is asked for. The
    // theme's layout has to be complete before this loop, which replaces single rectangles in it.
    const std::pair<UINT, RECT*> buttons[] = {{SC_CONTEXTHELP, &m_rcHelp},
                                              {SC_MINIMIZE, &m_rcMinimize},
                                              {SC_MAXIMIZE, &m_rcMaximize},
                                              {SC_CLOSE, &m_rcClose}};
    for (const auto& [nCommand, pRect] : buttons) {
        // The bridge fills a temporary, so when it declines, the theme's rectangle stays
        // untouched.
        RECT rc = {};
        if (m_pBridge->QueryCaptionButtonRect(nCommand, rc))
            *pRect = rc;
    }
}

CString CVzNcFrameImpl::GetCaptionButtonTip(UINT nSysCommand)
{
    const HWND hWnd = GetFrameHwnd();
    enum
    {
        // The order gives the index into m_strTips, which therefore needs at least five entries.
        kMinimize,
        kMaximize,
        kRestore,
        kClose,
        kHelp
    };
    // Slot and command are chosen together from the window's present state. For a maximized window
    // SC_MAXIMIZE gives slot 2 and SC_RESTORE. Maximize and restore need separate slots because a
    // text, once filled in, is reused and would otherwise be wrong after the state changes.
    int nTip = -1;
    UINT nCommand = nSysCommand;
    switch (nSysCommand) {
    case SC_MINIMIZE:
        nTip = ::IsIconic(hWnd) ? kRestore : kMinimize;
        nCommand = ::IsIconic(hWnd) ? SC_RESTORE : SC_MINIMIZE;
        break;
    case SC_MAXIMIZE:
    case SC_RESTORE:
        nTip = ::IsZoomed(hWnd) ? kRestore : kMaximize;
        nCommand = ::IsZoomed(hWnd) ? SC_RESTORE : SC_MAXIMIZE;
        break;
    case SC_CLOSE:
        nTip = kClose;
        break;
    case SC_CONTEXTHELP:
        nTip = kHelp;
        break;
    default:
        return CString();
    }
    GetCaptionButtonDefaultTip(hWnd, nCommand, m_strTips[nTip]);
    return m_strTips[nTip];
}

void GetCaptionButtonDefaultTip(HWND hWnd, UINT nSysCommand, CString& strText)
{
    // A text already there is kept. This makes the caller's string a cache, and the system menu is
    // read only once for each tip.
    if (!strText.IsEmpty())
        return;
    if (nSysCommand == SC_MINIMIZE && ::IsIconic(hWnd))
        nSysCommand = SC_RESTORE;
    // With FALSE the call returns the window's own menu handle, which must not be destroyed here.
    // A window without a system menu gets the fixed texts below.
    if (HMENU hMenu = ::GetSystemMenu(hWnd, FALSE)) {
        WCHAR szItem[256] = {};
        if (::GetMenuStringW(hMenu, nSysCommand, szItem, _countof(szItem), MF_BYCOMMAND) > 0) {
            CString strItem(szItem);
            // Turns a menu item into plain text. From "&Close\tAlt+F4" the ampersand goes first,
            // which leaves the tab at index 5, and Left(5) gives "Close". An item without a tab is
            // used whole.
            strItem.Remove(L'&');
            const int nTab = strItem.Find(L'\t');
            if (nTab > 0)
                strItem = strItem.Left(nTab);
            strText = strItem;
            return;
        }
    }
    switch (nSysCommand) {
    case SC_MINIMIZE:
        strText = L"Minimize";
        break;
    case SC_MAXIMIZE:
        strText = L"Maximize";
        break;
    case SC_CLOSE:
        strText = L"Close";
        break;
    case SC_RESTORE:
        strText = L"Restore";
        break;
    case SC_CONTEXTHELP:
        strText = L"Help";
        break;
    default:
        break;
    }
}

// ---- Size limits and commands ----

bool CVzNcFrameImpl::GetMinMaxInfo(MINMAXINFO& info)
{
    // False tells the caller that the theme has no say and info is unchanged. True can also come
    // with info unchanged, for a child window or in the composed caption mode, where the limits
    // passed in stand.
    if (!IsThemedFrameEnabled())
        return false;
    const HWND hWnd = GetFrameHwnd();
    if (IsDwmCaptionMode() || (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        return true;
    CVzPaintManager::MONITORINFODATA monitor;
    CVzPaintManager::stat_QueryMonitorInfoForHwnd(monitor, hWnd);
    const RECT& work = monitor.m_rcWorkArea;
    info.ptMaxPosition = {0, 0};
    // The tracking maximum spans all monitors, so a window can be sized across them. Monitors at
    // {0, 0, 1920, 1080} and {-1280, 0, 0, 1024} give a union 3200 wide and 1080 high. If the
    // enumeration fails, the caller's maximum stays. The minimum is not touched here.
    RECT rcUnion = {};
    if (::EnumDisplayMonitors(nullptr, &kVirtualScreenBounds, UnionMonitorRectsProc,
                              reinterpret_cast<LPARAM>(&rcUnion)))
        info.ptMaxTrackSize = {rcUnion.right - rcUnion.left, rcUnion.bottom - rcUnion.top};
    // One pixel short of the work area keeps an auto-hidden task bar reachable below the window.
    info.ptMaxSize = {work.right - work.left, work.bottom - work.top - 1};
    // The bar's edge costs one more pixel, and at the left or top the window also moves by one.
    // For a work area of 1920 by 1080 the size is 1920 by 1079 so far; a bar at the left makes it
    // 1919 by 1079 at x 1, one at the bottom 1920 by 1078.
    switch (AutoHideTaskBarEdge()) {
    case kNoAutoHideTaskBar:
        break;
    case ABE_LEFT:
        info.ptMaxPosition.x += 1;
        info.ptMaxSize.x -= 1;
        break;
    case ABE_TOP:
        info.ptMaxPosition.y += 1;
        info.ptMaxSize.y -= 1;
        break;
    case ABE_RIGHT:
        info.ptMaxSize.x -= 1;
        break;
    default:
        info.ptMaxSize.y -= 1;
        break;
    }
    return true;
}

int CVzNcFrameImpl::AutoHideTaskBarEdge()
{
    // The shell is asked only while the member still holds kTaskBarNotAsked; later calls return
    // the stored edge. GetMinMaxInfo runs often, and each question goes to another process.
    if (m_nAutoHideTaskBarEdge == kTaskBarNotAsked) {
        APPBARDATA appBar = {};
        appBar.cbSize = sizeof(appBar);
        const bool bAutoHide = ::SHAppBarMessage(ABM_GETSTATE, &appBar) == (ABS_AUTOHIDE | ABS_ALWAYSONTOP) &&
                               ::SHAppBarMessage(ABM_GETTASKBARPOS, &appBar) != 0;
        // The edge is filled in by ABM_GETTASKBARPOS, so it is read only when that call was made
        // and succeeded.
        m_nAutoHideTaskBarEdge = bAutoHide ? static_cast<int>(appBar.uEdge) : kNoAutoHideTaskBar;
    }
    return m_nAutoHideTaskBarEdge;
}

bool CVzNcFrameImpl::IsSysCommandEnabled(UINT nSysCommand)
{
    const HWND hWnd = GetFrameHwnd();
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return false;
    const LONG style = ::GetWindowLongW(hWnd, GWL_STYLE);
    // Works on a copy, so asking leaves the saved limits as they are. The minimum must be strictly
    // below the maximum in both directions: a window fixed in width or height can neither be
    // maximized nor, from its normal state, restored.
    auto sizeTest = [&] {
        MINMAXINFO info = m_savedMinMaxInfo;
        GetMinMaxInfo(info);
        return info.ptMinTrackSize.x < info.ptMaxTrackSize.x && info.ptMinTrackSize.y < info.ptMaxTrackSize.y;
    };
    switch (nSysCommand) {
    case SC_CLOSE: {
        // The close button follows the system menu: no WS_SYSMENU, no menu, an item that was
        // removed (state -1) or one that is grayed or disabled each mean that closing is off.
        HMENU hMenu = (style & WS_SYSMENU) != 0 ? ::GetSystemMenu(hWnd, FALSE) : nullptr;
        if (hMenu == nullptr)
            return false;
        const UINT nState = ::GetMenuState(hMenu, SC_CLOSE, MF_BYCOMMAND);
        return nState != static_cast<UINT>(-1) && (nState & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    case SC_MINIMIZE:
        return (style & WS_MINIMIZEBOX) != 0;
    case SC_MAXIMIZE:
        return (style & WS_MAXIMIZEBOX) != 0 && sizeTest();
    case SC_RESTORE: {
        WINDOWPLACEMENT placement = {sizeof(placement)};
        ::GetWindowPlacement(hWnd, &placement);
        // A minimized or maximized window can go back whatever its size limits. For any other
        // state the answer depends on them.
        switch (placement.showCmd) {
        case SW_SHOWMINIMIZED:
        case SW_SHOWMAXIMIZED:
        case SW_SHOWMINNOACTIVE:
        case SW_RESTORE:
            return true;
        default:
            return sizeTest();
        }
    }
    default:
        return true;
    }
}

// ---- Region ----

bool CVzNcFrameImpl::ClearRegionApplied()
{
    // In the composed caption mode the flag is left alone and true is returned; otherwise it is
    // cleared and the result is false.
    const bool bDwm = IsDwmCaptionMode();
    if (!bDwm)
        m_bRegionApplied = false;
    return bDwm;
}

void CVzNcFrameImpl::ApplyWindowRegion(const WINDOWPOS* pPos)
{
    const HWND hWnd = GetFrameHwnd();
    if (hWnd == nullptr)
        return;
    // Tested before the lock, so a composed frame loses its region even while locked.
    if (IsDwmCaptionMode()) {
        ::SetWindowRgn(hWnd, nullptr, TRUE);
        return;
    }
    if (IsLocked())
        return;
    // Set before the early returns below, so a frame without a border, or a change that keeps the
    // size, also counts as dealt with.
    m_bRegionApplied = true;
    ForgetCursor();
    if ((m_dwSavedStyle & WS_BORDER) == 0)
        return;
    RECT rcWindow = {};
    if (pPos != nullptr) {
        // A region depends on the window's size alone, so a mere move keeps the one in place. When
        // the size does change, cx and cy are the coming size, which GetWindowRect might not
        // report yet.
        if ((pPos->flags & SWP_NOSIZE) != 0)
            return;
        rcWindow = {0, 0, pPos->cx, pPos->cy};
    } else {
        ::GetWindowRect(hWnd, &rcWindow);
        ::OffsetRect(&rcWindow, -rcWindow.left, -rcWindow.top);
    }
    // The button positions depend on the size as well. Emptying them makes GetCaptionButtonRect
    // lay the caption out again when next asked.
    m_rcHelp = m_rcClose = m_rcMaximize = m_rcMinimize = {};
    CVzPaintManager* pTheme = GetPaintManager();
    HRGN hRegion = pTheme != nullptr ? pTheme->CreateNcFrameRegion(rcWindow, GetFrameWnd()) : nullptr;
    // The bridge's region is added to the theme's shape and then deleted here, so the bridge must
    // hand over a region it no longer needs. Without a theme region nothing is combined, hRegion
    // stays null and the window becomes a plain rectangle.
    if (HRGN hBridgeRegion = m_pBridge != nullptr ? m_pBridge->GetRegion() : nullptr) {
        if (hRegion != nullptr)
            ::CombineRgn(hRegion, hRegion, hBridgeRegion, RGN_OR);
        ::DeleteObject(hBridgeRegion);
    }
    // The region the window has already is not set again: setting one has the system go through the
    // frame's size and position messages once more.
    if (HasWindowRegion(hWnd, hRegion)) {
        if (hRegion != nullptr)
            ::DeleteObject(hRegion);
        return;
    }
    // SetWindowRgn sends position messages before it returns. The flag is up for just that time,
    // so code reached from them can tell that this method caused them.
    m_bSettingRegion = true;
    // The window owns the region once it is set.
    if (!::SetWindowRgn(hWnd, hRegion, TRUE) && hRegion != nullptr)
        ::DeleteObject(hRegion);
    m_bSettingRegion = false;
}

// ---- Theme changes ----

void CVzNcFrameImpl::ReapplyTheme()
{
    const HWND hWnd = GetFrameHwnd();
    if (m_bReapplying || hWnd == nullptr || !::IsWindow(hWnd))
        return;
    // The steps below send and dispatch messages that can lead back here. The flag turns such a
    // nested call into nothing, and it is lowered only at the very end.
    m_bReapplying = true;
    CVzPaintManager* pTheme = GetPaintManager();
    OnPaintManagerChangeStep(pTheme, 0);
    // Taken before anything changes, because the region and frame steps may alter size and state.
    // For a hidden window the show command becomes SW_HIDE, as putting the placement back would
    // otherwise show it.
    WINDOWPLACEMENT placement = {sizeof(placement)};
    const bool bPlacement = ::GetWindowPlacement(hWnd, &placement) != FALSE;
    const bool bVisible = ::IsWindowVisible(hWnd) != FALSE;
    if (!bVisible)
        placement.showCmd = SW_HIDE;
    PutCaptionBitsBack();
    const HWND hFocus = ::GetFocus();
    // The caption is active if the focus is on the frame or inside it and the frame is enabled.
    // GetFocus sees only this thread's windows, so focus in another thread or program gives an
    // inactive caption.
    m_bActiveCaption =
        ::IsWindowEnabled(hWnd) && hFocus != nullptr && (hFocus == hWnd || ::IsChild(hWnd, hFocus));
    const bool bTopLevel = IsTopLevel(hWnd);
    HWND hCover = nullptr;
    if (bVisible && bTopLevel) {
        RECT rcCover = {};
        ::GetWindowRect(hWnd, &rcCover);
        // The system's frame of a normal window may reach a pixel further than the themed one.
        if (IsNormalState(hWnd))
            rcCover.right += 1;
        // Owned by the frame, so it stays above it; failing to create it only shows the steps.
        hCover = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kCoverClass, L"", WS_POPUP | WS_DISABLED,
                                   rcCover.left, rcCover.top, rcCover.right - rcCover.left,
                                   rcCover.bottom - rcCover.top, hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
        if (hCover != nullptr)
            ::ShowWindow(hCover, SW_SHOWNOACTIVATE);
    }
    // The old theme's parts and region say nothing about the new one.
    EmptyPartCache();
    m_rcHelp = m_rcClose = m_rcMaximize = m_rcMinimize = {};
    // Removing the region sends position messages at once. The lock keeps their handlers from
    // re-framing the window or giving it a new region halfway; both are done in order below.
    ChangeLockCount(true);
    ::SetWindowRgn(hWnd, nullptr, FALSE);
    m_bRegionApplied = false;
    ChangeLockCount(false);
    // Both answers are taken once, after the old region is gone, and hold for the rest of the
    // method, so the branches below agree with each other even if a message changes the state in
    // between.
    const bool bThemed = IsThemedFrameEnabled();
    const bool bBridgeInDwm = IsBridgeInDwmCaption();
    if (bBridgeInDwm)
        ApplyDwmRenderingPolicy();
    else if (bThemed)
        ApplyWindowRegion(nullptr);
    if (IsMdiChild()) {
        // The MDI client lays a child out anew only when it moves.
        RECT rc = {};
        ::GetWindowRect(hWnd, &rc);
        ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
        // One pixel to the right and back gives two real moves and leaves the child where it was.
        // SetWindowPos expects a child's position in its parent's client coordinates, hence the
        // mapping above.
        constexpr UINT kFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
        ::SetWindowPos(hWnd, nullptr, rc.left + 1, rc.top, 0, 0, kFlags);
        ::SetWindowPos(hWnd, nullptr, rc.left, rc.top, 0, 0, kFlags);
    }
    RecalcFrame();
    if (CWnd* pWnd = GetFrameWnd(); pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        static_cast<CFrameWnd*>(pWnd)->RecalcLayout();
    // A frame the theme draws gets its region again and its saved placement back. One the system
    // draws needs no region but must be framed anew, and a visible normal top-level window is also
    // nudged in width.
    if (bThemed && !bBridgeInDwm) {
        // The framing and layout above may have changed the size the region was made for.
        ApplyWindowRegion(nullptr);
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        if (bPlacement)
            ::SetWindowPlacement(hWnd, &placement);
    } else {
        RecalcFrame();
        if (bVisible && bTopLevel && IsNormalState(hWnd))
            NudgeWidth(hWnd);
        // The system's frame takes in the bar's part of the caption only after a second framing.
        if (bBridgeInDwm)
            RecalcFrame();
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    }
    // Goes on until a full round finds none of these messages, since carrying one out can cause
    // another, as WM_WINDOWPOSCHANGED leads to WM_SIZE. The null window takes them for every
    // window of the thread, not just the frame.
    for (bool bPending = true; bPending;) {
        bPending = false;
        MSG msg = {};
        for (const UINT nMessage : kPendingSizeMessages)
            while (::PeekMessageW(&msg, nullptr, nMessage, nMessage, PM_REMOVE)) {
                ::DispatchMessageW(&msg);
                bPending = true;
            }
    }
    if (hCover != nullptr)
        ::DestroyWindow(hCover);
    CVzPaintManager::stat_PassPaintMessagesAll();
    if (::IsWindow(hWnd) && !bThemed && !IsDwmCaptionMode() && ::IsZoomed(hWnd))
        RemaximiseWithoutThemedFrame();
    OnPaintManagerChangeStep(pTheme, 1);
    m_bReapplying = false;
}

void CVzNcFrameImpl::RemaximiseWithoutThemedFrame()
{
    const HWND hWnd = GetFrameHwnd();
    ::SendMessageW(hWnd, WM_SETREDRAW, FALSE, 0);
    CVzPaintManager::MONITORINFODATA monitor;
    CVzPaintManager::stat_QueryMonitorInfoForHwnd(monitor, hWnd);
    const RECT& rcWork = monitor.m_rcWorkArea;
    MINMAXINFO info = {};
    info.ptMaxSize = {rcWork.right - rcWork.left, rcWork.bottom - rcWork.top};
    // The maximum position counts from the monitor's corner, not from the screen's origin. On a
    // monitor starting at x 1920 with a work area starting at 1980, it is 60.
    info.ptMaxPosition = {rcWork.left - monitor.m_rcMonitor.left, rcWork.top - monitor.m_rcMonitor.top};
    info.ptMinTrackSize = {::GetSystemMetrics(SM_CXMINTRACK), ::GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = info.ptMaxSize;
    ::SendMessageW(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    RefitMaximisedToWorkArea();
    ::SendMessageW(hWnd, WM_SETREDRAW, TRUE, 0);
    // Nothing was drawn while redrawing was off.
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void CVzNcFrameImpl::CVzPmBridgeNC::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    // During an installation the work is only posted. The message arrives later in
    // PreFilterMessage, which calls this method again, and by then ReapplyTheme can run directly.
    const HWND hWnd = m_owner.GetFrameHwnd();
    // The bridges heard later must know the new theme before the frame is built from it.
    if (g_PaintManagerHolder.IsInstalling() && hWnd != nullptr)
        ::PostMessageW(hWnd, g_PaintManagerHolder.m_nMsgPaintManagerChanged, 0, 0);
    else
        m_owner.ReapplyTheme();
    if (pTheme != GetBridgePaintManager() || hWnd == nullptr || !::IsWindow(hWnd))
        return;
    m_owner.RecalcFrame();
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void CVzNcFrameImpl::OnDisplayChanged()
{
    const HWND hWnd = GetFrameHwnd();
    if (hWnd == nullptr || !::IsWindow(hWnd) || !IsTopLevel(hWnd))
        return;
    // While a screen saver runs the theme is not reapplied. If the system cannot say whether one
    // runs, the method goes on as if none did.
    BOOL bScreenSaver = FALSE;
    if (::SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &bScreenSaver, 0) && bScreenSaver)
        return;
    ReapplyTheme();
}

// ReapplyTheme calls this with 0 before its first change and with 1 once the new frame stands,
// both times with the theme read at the start.
void CVzNcFrameImpl::OnPaintManagerChangeStep(CVzPaintManager*, int) {}

// ---- Painting ----

int CVzNcFrameImpl::CaptionButtonState(UINT nSysCommand, const RECT& rc)
{
    // Gives 0 for a button that is missing or disabled, 3 for the pressed one, 2 for the hovered
    // one and 1 otherwise. Hovering shows only while nothing is pressed: with close held down,
    // minimize under the mouse stays at 1.
    if (::IsRectEmpty(&rc) || !IsCaptionButtonEnabled(nSysCommand))
        return 0;
    if (m_nPressedButton == nSysCommand)
        return 3;
    return m_nHoveredButton == nSysCommand && m_nPressedButton == 0 ? 2 : 1;
}

void CVzNcFrameImpl::PaintNcArea(CDC& dc, bool bPrinting)
{
    const HWND hWnd = GetFrameHwnd();
    CVzPaintManager* pTheme = GetPaintManager();
    if (pTheme == nullptr || hWnd == nullptr)
        return;
    // Everything is painted in window coordinates. A window at {100, 100, 500, 400} with its
    // client at {104, 130, 496, 396} on screen gives a client of {4, 30, 396, 296} and a window of
    // {0, 0, 400, 300}. The client is shifted first, because shifting the window sets its corner
    // to zero.
    RECT rcWindow = {}, rcClient = {};
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetClientRect(hWnd, &rcClient);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    ::OffsetRect(&rcClient, -rcWindow.left, -rcWindow.top);
    ::OffsetRect(&rcWindow, -rcWindow.left, -rcWindow.top);
    // A bar over the caption has the caption's height in the client area; the theme still paints it.
    const bool bCaptionShared = m_pBridge != nullptr && m_pBridge->IsCaptionShared();
    // Two client rectangles are kept: the whole one is cut out of the painting, while the one
    // given to the theme starts below a shared caption.
    const RECT rcWholeClient = rcClient;
    if (bCaptionShared)
        rcClient.top += GetThemeCaptionHeight();
    // The frame is laid out unmirrored; the theme mirrors right-to-left captions itself.
    const DWORD dwOldLayout = ::SetLayout(dc.GetSafeHdc(), 0);
    if (!bPrinting) {
        // The caption rows the bar lies over are the bar's to paint (the frame's picture of them under its
        // file and quick access buttons): painted here as well, they would cover those buttons.
        dc.ExcludeClipRect(&rcWholeClient);
        if (bCaptionShared) {
            const RECT rcCaption = {rcWindow.left, rcWindow.top, rcWindow.right, rcClient.top};
            InvalidateBridge(&rcCaption, true);
        }
    }
    // Must come before the button states, the icon and the text below, which all read the
    // rectangles it fills in.
    RecalcCaptionLayout();
    CString strText;
    const int nLength = ::GetWindowTextLengthW(hWnd);
    ::GetWindowTextW(hWnd, strText.GetBuffer(nLength + 1), nLength + 1);
    strText.ReleaseBuffer();
    // The maximize button stands for restore while the window is maximized, so its state is asked
    // under the command it would send.
    const UINT nMaximize = ::IsZoomed(hWnd) ? SC_RESTORE : SC_MAXIMIZE;
    CVzCmdIcon& icon = GetCaptionIcon();
    UINT nTextFlags = kCaptionTextFlags;
    // The icon is the caption's system-menu button: a bridge moves it as it moves the other buttons (off
    // the screen where the caption has no room left), and the frame then draws none.
    RECT rcIconMoved = {};
    const bool bIconMoved = m_pBridge != nullptr && m_pBridge->QueryCaptionButtonRect(SC_MOUSEMENU, rcIconMoved);
    if (bIconMoved)
        m_rcIcon = rcIconMoved;
    const bool bFrameDrawsIcon = m_pBridge == nullptr || (!bIconMoved && m_pBridge->QueryIconArea(m_rcIcon));
    const bool bFrameDrawsText = m_pBridge == nullptr || m_pBridge->QueryTextArea(m_rcText, nTextFlags);
    // Asked once for all bands: whether the frame can be maximised asks for its size limits, and those
    // the shell's task bar, another process.
    const bool bEnabled = ::IsWindowEnabled(hWnd) != FALSE;
    const bool bZoomed = ::IsZoomed(hWnd) != FALSE;
    const int nHelpState = CaptionButtonState(SC_CONTEXTHELP, m_rcHelp);
    const int nMinimizeState = CaptionButtonState(SC_MINIMIZE, m_rcMinimize);
    const int nMaximizeState = CaptionButtonState(nMaximize, m_rcMaximize);
    const int nCloseState = CaptionButtonState(SC_CLOSE, m_rcClose);
    // Buffered one band at a time: a buffer of the whole window, filled, painted with the skin's middle
    // stretched under the client and copied back, made the frame's first paint cost tens of
    // milliseconds for pixels the client covers. A printed frame has no client excluded: one buffer.
    const auto paintInto = [&](const RECT& rcBuffer) {
        CVzMemoryDC memoryDC(&dc, &rcBuffer);
        pTheme->PaintNcFrame(memoryDC, icon.IsEmpty() || !bFrameDrawsIcon ? nullptr : &icon,
                             bFrameDrawsText ? strText : CString(), nTextFlags, rcWindow, rcClient, m_rcIcon,
                             m_rcText, m_rcHelp, m_rcMinimize, m_rcMaximize, m_rcClose, m_bActiveCaption,
                             bEnabled, bZoomed, nHelpState, nMinimizeState, nMaximizeState, nCloseState,
                             GetFrameWnd());
        if (m_pBridge != nullptr && !bPrinting)
            m_pBridge->PaintNcPart(memoryDC, rcWindow, rcClient);
        if (m_pBridge != nullptr && !bFrameDrawsText)
            m_pBridge->PaintCaptionText(memoryDC, strText, m_rcText);
    };
    if (bPrinting || ::IsRectEmpty(&rcClient)) {
        paintInto(rcWindow);
    } else {
        // The four bands surround the client without overlapping, top and bottom taking the
        // corners. For a window of {0, 0, 400, 300} and a client of {4, 30, 396, 296} they are {0,
        // 0, 400, 30}, {0, 296, 400, 300}, {0, 30, 4, 296} and {396, 30, 400, 296}. A side without
        // a border gives an empty band and is skipped.
        const RECT bands[] = {{rcWindow.left, rcWindow.top, rcWindow.right, rcClient.top},
                              {rcWindow.left, rcClient.bottom, rcWindow.right, rcWindow.bottom},
                              {rcWindow.left, rcClient.top, rcClient.left, rcClient.bottom},
                              {rcClient.right, rcClient.top, rcWindow.right, rcClient.bottom}};
        for (const RECT& band : bands)
            if (!::IsRectEmpty(&band))
                paintInto(band);
    }
    ::SetLayout(dc.GetSafeHdc(), dwOldLayout);
}

void CVzNcFrameImpl::RepaintFrame()
{
    // A hidden frame shows nothing of it; its first showing paints the frame whole.
    if (const HWND hWnd = GetFrameHwnd(); hWnd != nullptr && ::IsWindowVisible(hWnd))
        ::SendMessageW(hWnd, WM_NCPAINT, 1, 0);
}

// ---- Lookup ----

bool CVzNcFrameImpl::PreFilterMessage(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam)
{
    // True means the message is dealt with and lResult is its answer; false leaves both to the
    // caller.
    if (message == g_PaintManagerHolder.m_nMsgPaintManagerChanged) {
        m_bridge.OnPaintManagerChanged(GetPaintManager());
        lResult = 0;
        return true;
    }
    // One message serves two ends: it writes this object's address where wParam points and takes
    // lParam as the new bridge. A lookup with an lParam of 0 therefore also detaches the bridge
    // set before. The frame keeps the bare pointer, so the bridge must outlive that use.
    if (message == g_nMsgFindVzNcFrameImpl && wParam != 0) {
        *reinterpret_cast<CVzNcFrameImpl**>(wParam) = this;
        m_pBridge = reinterpret_cast<IVzNcFrameImplBridge*>(lParam);
        lResult = 1;
        return true;
    }
    return false;
}

CVzNcFrameImpl* CVzNcFrameImpl::stat_FindNcFrameImpl(HWND hWnd, LPARAM lExtra)
{
    // Climbs from any window to the nearest frame that answers. Child windows are passed over
    // without being asked, and since GetParent returns the owner of a popup, the search goes on
    // from a dialog to the window that owns it.
    for (; hWnd != nullptr && ::IsWindow(hWnd); hWnd = ::GetParent(hWnd)) {
        if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0)
            continue;
        // A window that does not know the message leaves this null, and the climb continues. The
        // pointer's address is valid only in this process, and SendMessage waits, so the local is
        // still there when it is written.
        CVzNcFrameImpl* pFound = nullptr;
        ::SendMessageW(hWnd, g_nMsgFindVzNcFrameImpl, reinterpret_cast<WPARAM>(&pFound), lExtra);
        if (pFound != nullptr)
            return pFound;
    }
    return nullptr;
}
