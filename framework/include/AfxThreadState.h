// Per-thread state of the window half of the framework: the current-message record (the message
// the window procedure is processing, saved and restored around nested sends), the window being
// created under the creation hook, the message pump's record, tool-tip state, and the handle maps
// that turn Win32 handles into framework objects. Windows, dialogs and modal loops run on any
// thread (the connection worker shows modal message boxes on its own), so none of this is shared.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <unordered_map>

#include "framework/include/AfxDefs.h"
#include "framework/include/AfxPoint.h"

class CWnd;
class CDC;
class CGdiObject;
class CMenu;
class CImageList;
class CWinThread;
class CToolTipCtrl;

// Maps handles to framework objects. Permanent entries are objects that own or were attached to
// their handle; temporary entries are made on demand by FromHandle for handles nobody attached and
// are deleted, without touching the handle, at the idle sweep (AfxUnlockTempMaps).
template <class TObject, class THandle> class CHandleMap
{
public:
    typedef TObject*(PASCAL* PFNCREATETEMP)(THandle hHandle);
    typedef void(PASCAL* PFNRELEASETEMP)(TObject* pObject);

    CHandleMap(PFNCREATETEMP pfnCreate, PFNRELEASETEMP pfnRelease)
        : m_pfnCreate(pfnCreate), m_pfnRelease(pfnRelease)
    {
    }
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;
    ~CHandleMap() { DeleteTemp(); }

    // The permanent object, else a temporary one (made now when there is none). Null for null.
    TObject* FromHandle(THandle hHandle)
    {
        if (hHandle == NULL)
            return NULL;
        if (TObject* pObject = LookupPermanent(hHandle))
            return pObject;
        if (TObject* pObject = LookupTemporary(hHandle))
            return pObject;
        TObject* pTemp = m_pfnCreate(hHandle);
        m_temporaryMap[hHandle] = pTemp;
        return pTemp;
    }
    TObject* LookupPermanent(THandle hHandle) const
    {
        auto it = m_permanentMap.find(hHandle);
        return it == m_permanentMap.end() ? NULL : it->second;
    }
    TObject* LookupTemporary(THandle hHandle) const
    {
        auto it = m_temporaryMap.find(hHandle);
        return it == m_temporaryMap.end() ? NULL : it->second;
    }
    void SetPermanent(THandle hHandle, TObject* pObject) { m_permanentMap[hHandle] = pObject; }
    // Forgets the handle in both maps; a temporary object for it is freed first.
    void RemoveHandle(THandle hHandle)
    {
        auto it = m_temporaryMap.find(hHandle);
        if (it != m_temporaryMap.end()) {
            TObject* pTemp = it->second;
            m_temporaryMap.erase(it);
            m_pfnRelease(pTemp);
            delete pTemp;
        }
        m_permanentMap.erase(hHandle);
    }
    void DeleteTemp()
    {
        std::unordered_map<THandle, TObject*> temps;
        temps.swap(m_temporaryMap);
        for (auto& entry : temps) {
            m_pfnRelease(entry.second);
            delete entry.second;
        }
    }
    INT_PTR GetTemporaryCount() const { return INT_PTR(m_temporaryMap.size()); }
    template <class Visit> void ForEachPermanent(Visit visit) const
    {
        for (const auto& entry : m_permanentMap)
            visit(entry.first, entry.second);
    }

private:
    std::unordered_map<THandle, TObject*> m_permanentMap;
    std::unordered_map<THandle, TObject*> m_temporaryMap;
    PFNCREATETEMP m_pfnCreate;
    PFNRELEASETEMP m_pfnRelease;
};

struct _AFX_THREAD_STATE
{
    _AFX_THREAD_STATE();
    ~_AFX_THREAD_STATE();

    // The message the innermost framework window procedure of this thread is processing.
    MSG m_lastSentMsg;
    // The message the pump took from the queue last.
    MSG m_msgCur;
    // Repeated mouse moves to the same point are not idle messages.
    CPoint m_ptCursorLast;
    UINT m_nMsgLast;

    // The window object that the next window created on this thread becomes (the creation hook).
    CWnd* m_pWndInit;
    HHOOK m_hHookOldCbtFilter;

    int m_nWaitCursorCount;
    HCURSOR m_hcurWaitCursorRestore;

    // Tool tips of windows with WF_TOOLTIPS: one tool-tip control per thread.
    CToolTipCtrl* m_pToolTip;
    CWnd* m_pLastHit;
    INT_PTR m_nLastHit;
    TOOLINFO m_lastInfo;
    INT_PTR m_nLastStatus;

    // The window styles the property-sheet callback gives the sheet being created on this thread.
    DWORD m_dwPropStyle;
    DWORD m_dwPropExStyle;

    // AfxRegisterWndClass's answer lives here until the next call on this thread.
    TCHAR m_szTempClassName[96];

    // AfxOleInit initialised OLE on this thread: the state uninitialises it when the thread ends.
    BOOL m_bNeedTerm;
};

struct AFX_MODULE_THREAD_STATE
{
    AFX_MODULE_THREAD_STATE();
    ~AFX_MODULE_THREAD_STATE();

    CWinThread* m_pCurrentWinThread;
    // Temporary objects are swept only while no one holds the lock.
    int m_nTempMapLock;
    CHandleMap<CWnd, HWND>* m_pmapHWND;
    CHandleMap<CMenu, HMENU>* m_pmapHMENU;
    CHandleMap<CDC, HDC>* m_pmapHDC;
    CHandleMap<CGdiObject, HGDIOBJ>* m_pmapHGDIOBJ;
    CHandleMap<CImageList, HIMAGELIST>* m_pmapHIMAGELIST;
};

_AFX_THREAD_STATE* AFXAPI AfxGetThreadState();
AFX_MODULE_THREAD_STATE* AFXAPI AfxGetModuleThreadState();

// The handle maps of the calling thread; with bCreate FALSE null until first made.
CHandleMap<CWnd, HWND>* PASCAL afxMapHWND(BOOL bCreate = FALSE);
CHandleMap<CMenu, HMENU>* PASCAL afxMapHMENU(BOOL bCreate = FALSE);
CHandleMap<CDC, HDC>* PASCAL afxMapHDC(BOOL bCreate = FALSE);
CHandleMap<CGdiObject, HGDIOBJ>* PASCAL afxMapHGDIOBJ(BOOL bCreate = FALSE);
CHandleMap<CImageList, HIMAGELIST>* PASCAL afxMapHIMAGELIST(BOOL bCreate = FALSE);

// Holding the lock keeps temporary objects alive; releasing the last lock deletes them.
void AFXAPI AfxLockTempMaps();
BOOL AFXAPI AfxUnlockTempMaps(BOOL bDeleteTemps = TRUE);

// The message the calling thread's framework window procedure is processing now.
const MSG* AFXAPI AfxGetCurrentMessage();
