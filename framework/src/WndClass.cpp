// Window classes: AfxRegisterWndClass's generated classes and the framework's own classes, which are
// registered on first use.
#include "framework/include/afxwin.h"

#include <atomic>

const TCHAR _afxWnd[] = _T("AfxWnd");
const TCHAR _afxWndControlBar[] = _T("AfxControlBar");
const TCHAR _afxWndFrameOrView[] = _T("AfxFrameOrView");

BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass)
{
    WNDCLASS wndcls;
    if (::GetClassInfo(lpWndClass->hInstance, lpWndClass->lpszClassName, &wndcls))
        return TRUE;
    if (::RegisterClass(lpWndClass) != 0)
        return TRUE;
    // Another thread may have registered it in between.
    return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    LPTSTR lpszName = AfxGetThreadState()->m_szTempClassName;
    HINSTANCE hInst = AfxGetInstanceHandle();
    // The name encodes every attribute, so equal requests share one class.
    _sntprintf(lpszName, 96, _T("Afx:%p:%x:%p:%p:%p"), static_cast<void*>(hInst), nClassStyle,
               static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    lpszName[95] = 0;

    WNDCLASS wndcls = {};
    wndcls.style = nClassStyle;
    wndcls.lpfnWndProc = ::DefWindowProc;
    wndcls.hInstance = hInst;
    wndcls.hIcon = hIcon;
    wndcls.hCursor = hCursor;
    wndcls.hbrBackground = hbrBackground;
    wndcls.lpszClassName = lpszName;
    if (!AfxRegisterClass(&wndcls))
        AfxThrowResourceException();
    return lpszName;
}

namespace {
// The classes registered so far: they stay for the process's life, and a window is made far more often
// than a class is registered (each check would ask the window manager again).
std::atomic<LONG> g_fRegisteredClasses{0};
} // namespace

BOOL AFXAPI AfxDeferRegisterClass(LONG fToRegister)
{
    fToRegister &= ~g_fRegisteredClasses.load();
    if (fToRegister == 0)
        return TRUE;
    WNDCLASS wndcls = {};
    wndcls.lpfnWndProc = ::DefWindowProc;
    wndcls.hInstance = AfxGetInstanceHandle();
    wndcls.hCursor = ::LoadCursor(NULL, IDC_ARROW);

    BOOL bResult = TRUE;
    if (fToRegister & AFX_WND_REG) {
        wndcls.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wndcls.lpszClassName = _afxWnd;
        bResult = bResult && AfxRegisterClass(&wndcls);
    }
    if (fToRegister & AFX_WNDCONTROLBAR_REG) {
        wndcls.style = 0;
        wndcls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wndcls.lpszClassName = _afxWndControlBar;
        bResult = bResult && AfxRegisterClass(&wndcls);
        wndcls.hbrBackground = NULL;
    }
    if (fToRegister & AFX_WNDFRAMEORVIEW_REG) {
        wndcls.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wndcls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wndcls.hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
        wndcls.lpszClassName = _afxWndFrameOrView;
        bResult = bResult && AfxRegisterClass(&wndcls);
    }
    if (fToRegister & AFX_WNDCOMMCTLS_REG) {
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES |
                                                       ICC_COOL_CLASSES | ICC_INTERNET_CLASSES |
                                                       ICC_TAB_CLASSES};
        bResult = bResult && ::InitCommonControlsEx(&init);
    }
    if (bResult)
        g_fRegisteredClasses |= fToRegister;
    return bResult;
}
