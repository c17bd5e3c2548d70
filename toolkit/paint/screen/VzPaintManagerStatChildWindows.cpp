// Static child-window helpers: clipping children out of a parent's painting (with the stock filter
// that keeps the ones the parent's background shows through) and printing the children into a DC.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <iterator>

namespace {

constexpr int kClassNameLength = 260;
// Children through which the parent's background is meant to show, whatever their state.
constexpr LPCWSTR kTransparentClasses[] = {L"VaraZER-SizeGripper", L"SysTabControl32", L"msctls_trackbar32",
                                           L"Static"};
// Button types (style & BS_TYPEMASK) drawn over the parent's background: push, default push, the check
// boxes and radio buttons, three-state, group box and automatic radio; not user, push-box, owner-draw,
// split or command-link buttons.
bool IsPlainButtonType(UINT nType)
{
    return nType <= BS_GROUPBOX || nType == BS_AUTORADIOBUTTON;
}

template <class Visit> void ForEachChild(HWND hWndParent, Visit visit)
{
    for (HWND hChild = ::GetWindow(hWndParent, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        visit(hChild);
}

POINT RectCorner(HWND hWnd, bool bWindow)
{
    RECT rect = {};
    if (bWindow)
        ::GetWindowRect(hWnd, &rect);
    else {
        ::GetClientRect(hWnd, &rect);
        ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    }
    return {rect.left, rect.top};
}

} // namespace

void CVzPaintManager::stat_ExcludeChildAreas(HDC hDC, HWND hWndParent, ChildFilterProc pfnFilter, LPVOID pCookie)
{
    if (!hDC || !::IsWindow(hWndParent))
        return;
    ForEachChild(hWndParent, [&](HWND hChild) {
        if (!::IsWindowVisible(hChild) || !(::GetWindowLongW(hChild, GWL_STYLE) & WS_CHILD))
            return;
        RECT rect;
        if (!::GetWindowRect(hChild, &rect) || !::ScreenToClient(hWndParent, reinterpret_cast<POINT*>(&rect)) ||
            !::ScreenToClient(hWndParent, reinterpret_cast<POINT*>(&rect) + 1))
            return;
        if (pfnFilter && pfnFilter(hDC, hWndParent, hChild, pCookie))
            return;
        ::ExcludeClipRect(hDC, rect.left, rect.top, rect.right, rect.bottom);
    });
}

bool CVzPaintManager::stat_FilterTransparentChildren(HDC hDC, HWND hWndParent, HWND hWndChild, LPVOID pCookie)
{
    WCHAR className[kClassNameLength + 1] = {};
    if (!::GetClassNameW(hWndChild, className, kClassNameLength))
        return false;
    for (LPCWSTR kept : kTransparentClasses)
        if (::lstrcmpiW(className, kept) == 0)
            return true;
    if (::lstrcmpiW(className, L"Button") != 0)
        return false;
    if (g_PaintManagerHolder.m_bTaskBandColorsValid)
        return true;
    return IsPlainButtonType(UINT(::GetWindowLongW(hWndChild, GWL_STYLE)) & BS_TYPEMASK);
}

void CVzPaintManager::stat_PrintChildWindows(HWND hWnd, UINT nMessage, HDC hDC, UINT nFlags, bool bRecursive)
{
    if (!hWnd || !hDC)
        return;
    const bool nonClient = (nFlags & PRF_NONCLIENT) != 0;
    const POINT windowCorner = RectCorner(hWnd, true), clientCorner = RectCorner(hWnd, false);
    // A DC of the whole window has its origin at the window corner: stand on the client corner instead.
    const POINT clientShift = {clientCorner.x - windowCorner.x, clientCorner.y - windowCorner.y};
    const bool shifted = nonClient && (clientShift.x || clientShift.y);
    POINT origin;
    if (shifted)
        ::OffsetViewportOrgEx(hDC, clientShift.x, clientShift.y, &origin);
    ForEachChild(hWnd, [&](HWND hChild) {
        if (!(::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE))
            return;
        const POINT childCorner = RectCorner(hChild, nonClient);
        const POINT offset = {clientCorner.x - childCorner.x, clientCorner.y - childCorner.y};
        if (offset.x || offset.y)
            ::OffsetViewportOrgEx(hDC, -offset.x, -offset.y, &origin);
        ::SendMessageW(hChild, nMessage, WPARAM(hDC), LPARAM(nFlags));
        if (bRecursive)
            stat_PrintChildWindows(hChild, nMessage, hDC, nFlags, bRecursive);
        if (offset.x || offset.y)
            ::OffsetViewportOrgEx(hDC, offset.x, offset.y, &origin);
    });
    if (shifted)
        ::OffsetViewportOrgEx(hDC, -clientShift.x, -clientShift.y, &origin);
}
