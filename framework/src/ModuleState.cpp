// The module state and the helpers around its handles: string-resource lookup and full paths.
#include "framework/include/afx.h"

#include "framework/src/StringResource.h"

AFX_MODULE_STATE::AFX_MODULE_STATE()
    : m_hCurrentInstanceHandle(::GetModuleHandleW(NULL)), m_hCurrentResourceHandle(m_hCurrentInstanceHandle),
      m_lpszCurrentAppName(NULL), m_pCurrentWinApp(NULL), m_pClassList(NULL), m_classListLock(SRWLOCK_INIT)
{
}

AFX_MODULE_STATE* AFXAPI AfxGetModuleState()
{
    // Built on first use, so classes registering during static initialisation find it ready.
    static AFX_MODULE_STATE moduleState;
    return &moduleState;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance)
{
    AfxGetModuleState()->m_hCurrentInstanceHandle = hInstance;
}

HINSTANCE AFXAPI AfxFindStringResourceHandle(UINT nID)
{
    // A module whose table lacks the string (or holds it empty) passes the search on.
    const wchar_t* pch = NULL;
    int nLength = 0;
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (AfxFindStringInModule(pState->m_hCurrentResourceHandle, nID, &pch, &nLength))
        return pState->m_hCurrentResourceHandle;
    if (AfxFindStringInModule(pState->m_hCurrentInstanceHandle, nID, &pch, &nLength))
        return pState->m_hCurrentInstanceHandle;
    return NULL;
}

// Path normalisation stops at GetFullPathName: no case correction for non-case-preserving volumes.
BOOL AFXAPI AfxFullPath(LPTSTR lpszPathOut, LPCTSTR lpszFileIn)
{
    LPTSTR lpszFilePart = NULL;
    DWORD dwLength = ::GetFullPathNameW(lpszFileIn, _MAX_PATH, lpszPathOut, &lpszFilePart);
    if (dwLength == 0 || dwLength >= _MAX_PATH) {
        lstrcpynW(lpszPathOut, lpszFileIn, _MAX_PATH);
        return FALSE;
    }
    return TRUE;
}
