// The module state: the instance and resource handles every resource load goes through, the
// application name, the current application object and the list of serializable classes.
// One module (the executable) per process: the framework is linked statically.
#pragma once

#include <windows.h>

#include "framework/include/AfxDefs.h"

struct CRuntimeClass;
class CWinApp;

struct AFX_MODULE_STATE
{
    AFX_MODULE_STATE();

    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;
    LPCTSTR m_lpszCurrentAppName;
    CWinApp* m_pCurrentWinApp;
    CRuntimeClass* m_pClassList; // head of the classes registered by IMPLEMENT_SERIAL
    SRWLOCK m_classListLock;
};

AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
// Both handles start as the executable's own module.
HINSTANCE AFXAPI AfxGetInstanceHandle();
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance);
// The module whose string table holds nID (not empty): the resource module first, then the
// instance; NULL when neither has it.
HINSTANCE AFXAPI AfxFindStringResourceHandle(UINT nID);

// lpszPathOut receives the full path of lpszFileIn (at most _MAX_PATH characters); on failure it
// receives lpszFileIn unchanged and the answer is FALSE.
BOOL AFXAPI AfxFullPath(LPTSTR lpszPathOut, LPCTSTR lpszFileIn);
