// The parent of a test grid standing in for its dialog, for the editors whose Tab moves the dialog's
// focus.
#pragma once

#include <windows.h>

// The parent of the grid stands in for its dialog: it records WM_NEXTDLGCTL and moves the focus away
// from the editor as a dialog would.
struct DialogStandIn
{
    static inline WNDPROC s_pfnOld = nullptr;
    static inline int s_nNextControl = -1;
    static inline HWND s_hWndFocusTarget = nullptr;

    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NEXTDLGCTL) {
            s_nNextControl = int(wParam);
            ::SetFocus(s_hWndFocusTarget);
            return 0;
        }
        return ::CallWindowProcW(s_pfnOld, hWnd, message, wParam, lParam);
    }
    DialogStandIn(HWND hWndParent, HWND hWndFocusTarget) : m_hWnd(hWndParent)
    {
        s_nNextControl = -1;
        s_hWndFocusTarget = hWndFocusTarget;
        s_pfnOld = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWndParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~DialogStandIn() { ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_pfnOld)); }
    HWND m_hWnd;
};
