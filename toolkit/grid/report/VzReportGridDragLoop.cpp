/*
 * Sorts the queued messages of a drag loop into steps while they are still in the queue. A loop
 * calls PeekNext to look, Classify to choose the step, and Remove when the message is to go.
 * EndsWithDrop then parts the ending messages into drops and plain cancels. No state is kept here,
 * so the caller passes in its window and drag phase.
 */
#include "toolkit/grid/report/VzReportGridDragLoop.h"

#include "toolkit/bars/controlbar/VzModalLoop.h"

namespace VzReportGridDragLoop {

namespace {

bool IsKey(UINT m)
{
    return m >= WM_KEYFIRST && m <= WM_KEYLAST;
}

} // namespace

bool PeekNext(MSG& msg)
{
    // The wait runs the thread's idle work first when the toolkit's loops are set to.
    while (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
        VzModalLoop::WaitForMessage();
    return msg.message != WM_QUIT;
}

void Remove(const MSG& msg)
{
    MSG removed;
    ::PeekMessage(&removed, msg.hwnd, msg.message, msg.message, PM_REMOVE);
}

Step Classify(const MSG& msg, HWND hWnd, bool bDragging, bool& bRemove)
{
    const UINT m = msg.message;
    const bool bMine = msg.hwnd == hWnd;
    bRemove = false;
    if (m == WM_MOUSEMOVE && bMine)
        return Step::kTrack;
    // A release stays queued in the press phase, or when it belongs to another window.
    if (m == WM_LBUTTONUP) {
        bRemove = bDragging && bMine;
        return Step::kRelease;
    }
    if ((m == WM_KEYDOWN || m == WM_KEYUP) && (msg.wParam == VK_SHIFT || msg.wParam == VK_CONTROL))
        return Step::kIgnore;
    if ((m == WM_MOUSEWHEEL || m == WM_MOUSEHWHEEL) && bMine)
        return Step::kIgnore;
    if (IsKey(m))
        return bDragging ? Step::kCancel : Step::kPump;
    // Moves and wheel turns get this far when they belong to another window, as the tests above
    // returned for the loop's own. A command ends the drag with a high word of 0 (menu) or 1
    // (accelerator).
    const bool bEnds = m == WM_MOUSEMOVE || m == WM_RBUTTONUP || m == WM_MBUTTONUP || m == WM_LBUTTONDOWN ||
                       m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDBLCLK ||
                       m == WM_MBUTTONDBLCLK || m == WM_MOUSEWHEEL || m == WM_MOUSEHWHEEL ||
                       (m == WM_KILLFOCUS && bMine) || m == WM_SYSCOLORCHANGE || m == WM_SETTINGCHANGE ||
                       m == WM_ACTIVATEAPP || m == WM_CONTEXTMENU || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK) ||
                       m == WM_SYSCOMMAND || (m == WM_COMMAND && HIWORD(msg.wParam) <= 1) || m == WM_CANCELMODE ||
                       (m == WM_CAPTURECHANGED && HWND(msg.lParam) != hWnd);
    if (!bEnds)
        return Step::kPump;
    // A right or middle release over the window is taken; every other ending message stays queued.
    bRemove = (m == WM_RBUTTONUP || m == WM_MBUTTONUP) && bMine;
    return Step::kCancel;
}

bool EndsWithDrop(const MSG& msg, bool bDragging)
{
    return bDragging && !IsKey(msg.message);
}

} // namespace VzReportGridDragLoop
