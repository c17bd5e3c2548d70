/*
 * Registers a window class on demand, with the caller's flag cutting later calls short and a class
 * that already exists counted as success.
 */
#include "toolkit/bars/controlbar/VzBarWindowClass.h"

bool VzBarWindowClass::Register(LPCTSTR lpszClassName, UINT nClassStyle, bool& bRegistered)
{
    if (bRegistered)
        return true;
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASS wc = {};
    if (!::GetClassInfo(hInstance, lpszClassName, &wc)) {
        wc.style = nClassStyle;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hInstance = hInstance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = lpszClassName;
        if (!AfxRegisterClass(&wc))
            return false;
    }
    // Reached only on success, so a refused registration is tried again on the next call.
    bRegistered = true;
    return true;
}
