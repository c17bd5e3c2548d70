// Static monitor queries of pop-up menus, tips and bars: the monitor record of a point, rectangle or
// window, with a single-screen answer when the monitor functions fail, and keeping a rectangle on it.
#include "toolkit/paint/VzPaintRecords.h"

namespace {

// Both queries have a fallback, so the record is always filled: the primary screen's size at the
// origin when the desktop rectangle fails, and the monitor rectangle when the work area fails.
void FillSingleScreen(CVzPaintManager::MONITORINFODATA& info)
{
    if (!::GetWindowRect(::GetDesktopWindow(), &info.m_rcMonitor))
        info.m_rcMonitor = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    // Comes after the monitor rectangle, which its fallback copies.
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.m_rcWorkArea, 0))
        info.m_rcWorkArea = info.m_rcMonitor;
    info.m_bPrimaryMonitor = 1;
}

void FillFromMonitor(CVzPaintManager::MONITORINFODATA& info, HMONITOR hMonitor)
{
    MONITORINFO monitor = {};
    // GetMonitorInfoW rejects a record whose size is not set, and every query would then end in
    // the single-screen answer.
    monitor.cbSize = sizeof(monitor);
    if (!hMonitor || !::GetMonitorInfoW(hMonitor, &monitor)) {
        FillSingleScreen(info);
        return;
    }
    info.m_rcMonitor = monitor.rcMonitor;
    info.m_rcWorkArea = monitor.rcWork;
    info.m_bPrimaryMonitor = (monitor.dwFlags & MONITORINFOF_PRIMARY) != 0;
}

} // namespace

void CVzPaintManager::stat_QueryMonitorInfoForPoint(MONITORINFODATA& info, POINT pt)
{
    // The nearest-monitor flag gives a point beyond all screens a monitor too, so the fallback is
    // left for real failures.
    FillFromMonitor(info, ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST));
}

void CVzPaintManager::stat_QueryMonitorInfoForRect(MONITORINFODATA& info, const RECT& rect)
{
    FillFromMonitor(info, ::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST));
}

void CVzPaintManager::stat_QueryMonitorInfoForHwnd(MONITORINFODATA& info, HWND hWnd)
{
    RECT rect = {};
    if (hWnd && ::IsWindow(hWnd)) {
        // A minimized window's own rectangle lies off the screens, so its restored position picks
        // the monitor.
        if (::IsIconic(hWnd)) {
            WINDOWPLACEMENT placement = {};
            placement.length = sizeof(placement);
            if (::GetWindowPlacement(hWnd, &placement))
                rect = placement.rcNormalPosition;
            else if (!::GetWindowRect(::GetDesktopWindow(), &rect))
                rect = {};
        } else if (!::GetWindowRect(hWnd, &rect))
            rect = {};
    }
    // A null, dead or failing window arrives here with an empty rectangle at the origin, which is
    // where the primary monitor starts.
    stat_QueryMonitorInfoForRect(info, rect);
}

void CVzPaintManager::stat_QueryMonitorInfoForWnd(MONITORINFODATA& info, const CWnd* pWnd)
{
    stat_QueryMonitorInfoForHwnd(info, pWnd ? pWnd->GetSafeHwnd() : nullptr);
}

// Moves the rectangle without ever resizing it. The first four tests act only when it lies wholly
// outside: with an area of 0 to 1920, a span of 2000 to 2100 moves by -180 to 1820 to 1920, while
// 1900 to 2000 stays unless bKeepInside is set.
RECT CVzPaintManager::stat_AlignRectToMonitor(const RECT& rect, bool bWorkArea, bool bKeepInside)
{
    MONITORINFODATA info;
    stat_QueryMonitorInfoForRect(info, rect);
    const RECT& area = bWorkArea ? info.m_rcWorkArea : info.m_rcMonitor;
    RECT result = rect;
    // Each test sees the result of the one before.
    if (result.left >= area.right)
        ::OffsetRect(&result, area.right - result.right, 0);
    if (result.top >= area.bottom)
        ::OffsetRect(&result, 0, area.bottom - result.bottom);
    if (result.right <= area.left)
        ::OffsetRect(&result, area.left - result.left, 0);
    if (result.bottom <= area.top)
        ::OffsetRect(&result, 0, area.top - result.top);
    if (bKeepInside) {
        // Left and top come last, so a rectangle larger than the area aligns with them.
        if (result.right > area.right)
            ::OffsetRect(&result, area.right - result.right, 0);
        if (result.bottom > area.bottom)
            ::OffsetRect(&result, 0, area.bottom - result.bottom);
        // A span 2200 wide in an area of 0 to 1920 was just moved to start at -280; this brings it
        // back to 0 and lets the right side overhang.
        if (result.left < area.left)
            ::OffsetRect(&result, area.left - result.left, 0);
        if (result.top < area.top)
            ::OffsetRect(&result, 0, area.top - result.top);
    }
    return result;
}
