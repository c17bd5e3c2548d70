/*
 * Answers at once when the caller's flag is set; otherwise asks the system for the class before
 * registering it, and keeps the outcome in the flag, so a failed registration is tried again.
 */
#include "toolkit/grid/scroll/VzGlobalWindowClass.h"

bool VzRegisterGlobalWindowClass(LPCTSTR lpszClassName, bool& bRegistered, UINT nClassStyle)
{
    if (bRegistered)
        return true;
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASS wc = {};
    if (::GetClassInfo(hInstance, lpszClassName, &wc)) {
        bRegistered = true;
        return true;
    }
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = lpszClassName;
    bRegistered = ::RegisterClass(&wc) != 0;
    return bRegistered;
}
