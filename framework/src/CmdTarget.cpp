// CCmdTarget: the root message map, command routing through the map chain, handler dispatch for the
// command-level signatures, and the wait cursor.
#include "framework/include/afxwin.h"

// Finds and calls handlers for commands and control notifications, and keeps a nested wait cursor.
// OnCmdMsg walks the message maps from the object's own class towards the root map and hands the
// first match to DispatchCmdMsg, which either reports the handler or calls it through the
// signature in nSig. The wait cursor's count and saved cursor live in the thread state, so each
// BeginWaitCursor needs its EndWaitCursor on the same thread.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {{0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}};
    // The NULL base getter ends the chain walk in OnCmdMsg, and the lone AfxSig_end entry ends the
    // scan of this map.
    static const AFX_MSGMAP messageMap = {NULL, &_messageEntries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                                   UINT nID)
{
    for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
        // An entry marked 0xC000 carries in nSig the address of a variable with the message
        // number, not a signature, because a registered number is known only at run time. A
        // variable still at zero matches nothing, and code and ID are not compared.
        if (lpEntry->nMessage == 0xC000) {
            if (*reinterpret_cast<const UINT*>(lpEntry->nSig) == nMsg && nMsg != 0)
                return lpEntry;
            continue;
        }
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID &&
            nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return NULL;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg = 0;
    // The update code is matched whole. Other codes may carry a message in the high word:
    // 0x004E0005 splits into WM_NOTIFY (0x004E) and code 5. A notification code of -2 is compared
    // as 65534, so its map entry must hold the low 16 bits only.
    if (UINT(nCode) != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(nCode);
        nCode = LOWORD(nCode);
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;

    // The first match settles the result: if its handler returns FALSE, neither later entries nor
    // base maps are tried, and the caller gets that FALSE.
    for (const AFX_MSGMAP* pMessageMap = GetMessageMap(); pMessageMap != NULL;
         pMessageMap = pMessageMap->pfnGetBaseMap != NULL ? pMessageMap->pfnGetBaseMap() : NULL) {
        const AFX_MSGMAP_ENTRY* lpEntry = pMessageMap->lpEntries;
        for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
            if (lpEntry->nMessage == nMsg && lpEntry->nCode == UINT(nCode) && nID >= lpEntry->nID &&
                nID <= lpEntry->nLastID)
                return DispatchCmdMsg(this, nID, nCode, lpEntry->pfn, pExtra, lpEntry->nSig, pHandlerInfo);
        }
    }
    return FALSE;
}

BOOL PASCAL CCmdTarget::DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra,
                                       UINT_PTR nSig, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // With pHandlerInfo set this is only a query: the handler is recorded but not run, and pExtra
    // is not used. CCmdUI::DoUpdate relies on this to ask whether a command has a handler.
    if (pHandlerInfo != NULL) {
        pHandlerInfo->pTarget = pTarget;
        pHandlerInfo->pmf = pfn;
        return TRUE;
    }
    AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
    switch (nSig) {
    case AfxSigCmd_v:
        (pTarget->*pfn)();
        return TRUE;
    case AfxSigCmd_b:
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)()>(pfn))();
    case AfxSigCmd_RANGE:
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(UINT)>(pfn))(nID);
        return TRUE;
    case AfxSigCmd_EX:
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)(UINT)>(pfn))(nID);
    case AfxSigCmdUI: {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        ENSURE(pCmdUI != NULL);
        const BOOL bContinue = pCmdUI->m_bContinueRouting;
        // The flag is cleared so that a handler can set it to decline the update, which makes the
        // result FALSE. The earlier value is put back afterwards, so the handler's choice reaches
        // the caller only through the return value.
        pCmdUI->m_bContinueRouting = FALSE;
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(CCmdUI*)>(pfn))(pCmdUI);
        const BOOL bHandled = !pCmdUI->m_bContinueRouting;
        pCmdUI->m_bContinueRouting = bContinue;
        return bHandled;
    }
    case AfxSigNotify_v:
        ENSURE(pNotify != NULL);
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR,
                                                                                  pNotify->pResult);
        return TRUE;
    case AfxSigNotify_b:
        ENSURE(pNotify != NULL);
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR,
                                                                                         pNotify->pResult);
    case AfxSigNotify_RANGE:
        ENSURE(pNotify != NULL);
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR,
                                                                                        pNotify->pResult);
        return TRUE;
    case AfxSigNotify_EX:
        ENSURE(pNotify != NULL);
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(
            nID, pNotify->pNMHDR, pNotify->pResult);
    default:
        // A window-message signature in a command entry is a fault of the table.
        AfxThrowNotSupportedException();
    }
}

void CCmdTarget::BeginWaitCursor()
{
    AfxGetThreadState()->m_nWaitCursorCount++;
    RestoreWaitCursor();
}

void CCmdTarget::EndWaitCursor()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    // The test keeps an unmatched call from driving the count below zero. With two nested begins
    // the count goes 2, 1, 0, and the saved cursor returns only at 0.
    if (pState->m_nWaitCursorCount > 0)
        pState->m_nWaitCursorCount--;
    if (pState->m_nWaitCursorCount == 0 && pState->m_hcurWaitCursorRestore != NULL) {
        ::SetCursor(pState->m_hcurWaitCursorRestore);
        pState->m_hcurWaitCursorRestore = NULL;
    }
}

void CCmdTarget::RestoreWaitCursor()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    HCURSOR hcurPrevious = ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
    // Only the first call saves the cursor. A nested call gets the wait cursor itself back from
    // SetCursor, and saving that would lose the one to restore.
    if (pState->m_hcurWaitCursorRestore == NULL)
        pState->m_hcurWaitCursorRestore = hcurPrevious;
}
