// The per-thread states, their handle maps with the temporary-object sweep, and the current
// message. Each state is made on first use on a thread and freed when the thread ends.
#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"

#include <ole2.h>

#include <memory>

namespace {
// Both states of one thread, made on first use and freed when the thread ends: first the tool-tip
// control (a window, so the handle maps must still be there), then the maps, then the rest.
class CThreadStates
{
public:
    ~CThreadStates()
    {
        if (m_pThreadState != nullptr && m_pThreadState->m_pToolTip != NULL) {
            delete m_pThreadState->m_pToolTip;
            m_pThreadState->m_pToolTip = NULL;
        }
        delete m_pModuleThreadState;
        m_pModuleThreadState = nullptr;
        delete m_pThreadState;
        m_pThreadState = nullptr;
    }
    _AFX_THREAD_STATE* GetThreadState()
    {
        if (m_pThreadState == nullptr)
            m_pThreadState = new _AFX_THREAD_STATE;
        return m_pThreadState;
    }
    AFX_MODULE_THREAD_STATE* GetModuleThreadState()
    {
        if (m_pModuleThreadState == nullptr)
            m_pModuleThreadState = new AFX_MODULE_THREAD_STATE;
        return m_pModuleThreadState;
    }

private:
    _AFX_THREAD_STATE* m_pThreadState = nullptr;
    AFX_MODULE_THREAD_STATE* m_pModuleThreadState = nullptr;
};

// The thread's states are freed by the thread-end callback of a fiber-local slot rather than by a
// thread_local object's destructor: the compiler's emulated thread-local storage frees a thread's
// variables before such destructors run, which then read freed memory. The callback runs first,
// while the thread's variables still stand (so t_pStates still answers nested calls).
thread_local CThreadStates* t_pStates = nullptr;

void NTAPI FreeThreadStates(void* pStates)
{
    delete static_cast<CThreadStates*>(pStates);
    t_pStates = nullptr;
}

CThreadStates& ThisThreadStates()
{
    if (t_pStates == nullptr) {
        static const DWORD s_dwSlot = ::FlsAlloc(&FreeThreadStates);
        auto pStates = std::make_unique<CThreadStates>();
        if (s_dwSlot == FLS_OUT_OF_INDEXES || !::FlsSetValue(s_dwSlot, pStates.get()))
            AfxThrowMemoryException();
        t_pStates = pStates.release();
    }
    return *t_pStates;
}

// A temporary object wraps a handle it does not own; releasing it takes the handle back out so that
// deleting the object leaves the handle alone.
template <class Object, class Handle, Handle Object::*pHandle> Object* PASCAL CreateTempObject(Handle handle)
{
    Object* pObject = new Object;
    pObject->*pHandle = handle;
    return pObject;
}
template <class Object, class Handle, Handle Object::*pHandle> void PASCAL ReleaseTempObject(Object* pObject)
{
    pObject->*pHandle = NULL;
}
// A temporary DC draws and measures through the same handle.
CDC* PASCAL CreateTempDC(HDC hDC)
{
    CDC* pDC = CreateTempObject<CDC, HDC, &CDC::m_hDC>(hDC);
    pDC->m_hAttribDC = hDC;
    return pDC;
}
void PASCAL ReleaseTempDC(CDC* pDC)
{
    ReleaseTempObject<CDC, HDC, &CDC::m_hDC>(pDC);
    pDC->m_hAttribDC = NULL;
}
} // namespace

_AFX_THREAD_STATE::_AFX_THREAD_STATE()
    : m_lastSentMsg(), m_msgCur(), m_ptCursorLast(-1, -1), m_nMsgLast(0), m_pWndInit(NULL),
      m_hHookOldCbtFilter(NULL), m_nWaitCursorCount(0), m_hcurWaitCursorRestore(NULL), m_pToolTip(NULL),
      m_pLastHit(NULL), m_nLastHit(-1), m_lastInfo(), m_nLastStatus(-1), m_dwPropStyle(0), m_dwPropExStyle(0),
      m_szTempClassName(), m_bNeedTerm(FALSE)
{
}

_AFX_THREAD_STATE::~_AFX_THREAD_STATE()
{
    if (m_hHookOldCbtFilter != NULL)
        ::UnhookWindowsHookEx(m_hHookOldCbtFilter);
    if (m_bNeedTerm)
        ::OleUninitialize();
}

AFX_MODULE_THREAD_STATE::AFX_MODULE_THREAD_STATE()
    : m_pCurrentWinThread(NULL), m_nTempMapLock(0), m_pmapHWND(NULL), m_pmapHMENU(NULL), m_pmapHDC(NULL),
      m_pmapHGDIOBJ(NULL), m_pmapHIMAGELIST(NULL)
{
}

AFX_MODULE_THREAD_STATE::~AFX_MODULE_THREAD_STATE()
{
    delete m_pmapHWND;
    delete m_pmapHMENU;
    delete m_pmapHDC;
    delete m_pmapHGDIOBJ;
    delete m_pmapHIMAGELIST;
}

_AFX_THREAD_STATE* AFXAPI AfxGetThreadState()
{
    return ThisThreadStates().GetThreadState();
}

AFX_MODULE_THREAD_STATE* AFXAPI AfxGetModuleThreadState()
{
    return ThisThreadStates().GetModuleThreadState();
}

CHandleMap<CWnd, HWND>* PASCAL afxMapHWND(BOOL bCreate)
{
    AFX_MODULE_THREAD_STATE* pState = AfxGetModuleThreadState();
    if (pState->m_pmapHWND == NULL && bCreate)
        pState->m_pmapHWND = new CHandleMap<CWnd, HWND>(&CreateTempObject<CWnd, HWND, &CWnd::m_hWnd>,
                                                        &ReleaseTempObject<CWnd, HWND, &CWnd::m_hWnd>);
    return pState->m_pmapHWND;
}

CHandleMap<CMenu, HMENU>* PASCAL afxMapHMENU(BOOL bCreate)
{
    AFX_MODULE_THREAD_STATE* pState = AfxGetModuleThreadState();
    if (pState->m_pmapHMENU == NULL && bCreate)
        pState->m_pmapHMENU = new CHandleMap<CMenu, HMENU>(&CreateTempObject<CMenu, HMENU, &CMenu::m_hMenu>,
                                                           &ReleaseTempObject<CMenu, HMENU, &CMenu::m_hMenu>);
    return pState->m_pmapHMENU;
}

CHandleMap<CDC, HDC>* PASCAL afxMapHDC(BOOL bCreate)
{
    AFX_MODULE_THREAD_STATE* pState = AfxGetModuleThreadState();
    if (pState->m_pmapHDC == NULL && bCreate)
        pState->m_pmapHDC = new CHandleMap<CDC, HDC>(&CreateTempDC, &ReleaseTempDC);
    return pState->m_pmapHDC;
}

CHandleMap<CGdiObject, HGDIOBJ>* PASCAL afxMapHGDIOBJ(BOOL bCreate)
{
    AFX_MODULE_THREAD_STATE* pState = AfxGetModuleThreadState();
    if (pState->m_pmapHGDIOBJ == NULL && bCreate)
        pState->m_pmapHGDIOBJ = new CHandleMap<CGdiObject, HGDIOBJ>(
            &CreateTempObject<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject>,
            &ReleaseTempObject<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject>);
    return pState->m_pmapHGDIOBJ;
}

CHandleMap<CImageList, HIMAGELIST>* PASCAL afxMapHIMAGELIST(BOOL bCreate)
{
    AFX_MODULE_THREAD_STATE* pState = AfxGetModuleThreadState();
    if (pState->m_pmapHIMAGELIST == NULL && bCreate)
        pState->m_pmapHIMAGELIST = new CHandleMap<CImageList, HIMAGELIST>(
            &CreateTempObject<CImageList, HIMAGELIST, &CImageList::m_hImageList>,
            &ReleaseTempObject<CImageList, HIMAGELIST, &CImageList::m_hImageList>);
    return pState->m_pmapHIMAGELIST;
}

void AFXAPI AfxLockTempMaps()
{
    AfxGetModuleThreadState()->m_nTempMapLock++;
}

BOOL AFXAPI AfxUnlockTempMaps(BOOL bDeleteTemps)
{
    AFX_MODULE_THREAD_STATE* pState = AfxGetModuleThreadState();
    if (pState->m_nTempMapLock == 0 || --pState->m_nTempMapLock != 0 || !bDeleteTemps)
        return pState->m_nTempMapLock != 0;
    // Windows first: a temporary window's DC or menu may be among the others.
    if (pState->m_pmapHWND != NULL)
        pState->m_pmapHWND->DeleteTemp();
    if (pState->m_pmapHMENU != NULL)
        pState->m_pmapHMENU->DeleteTemp();
    if (pState->m_pmapHDC != NULL)
        pState->m_pmapHDC->DeleteTemp();
    if (pState->m_pmapHGDIOBJ != NULL)
        pState->m_pmapHGDIOBJ->DeleteTemp();
    if (pState->m_pmapHIMAGELIST != NULL)
        pState->m_pmapHIMAGELIST->DeleteTemp();
    return FALSE;
}

const MSG* AFXAPI AfxGetCurrentMessage()
{
    return &AfxGetThreadState()->m_lastSentMsg;
}
