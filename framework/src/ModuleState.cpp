// The module state and the helpers around its handles: string-resource lookup and full paths.
#include <afx.h>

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
    // String tables hold sixteen strings per block; block n holds the ids 16 * (n - 1) to 16 * n - 1.
    LPCWSTR lpszBlock = MAKEINTRESOURCEW((nID >> 4) + 1);
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (pState->m_hCurrentResourceHandle != NULL &&
        ::FindResourceW(pState->m_hCurrentResourceHandle, lpszBlock, RT_STRING) != NULL)
        return pState->m_hCurrentResourceHandle;
    if (pState->m_hCurrentInstanceHandle != NULL &&
        ::FindResourceW(pState->m_hCurrentInstanceHandle, lpszBlock, RT_STRING) != NULL)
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
