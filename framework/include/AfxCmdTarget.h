// CCmdTarget: the base of every object that receives commands (threads, windows, documents): its
// message map and the routing of commands, notifications and command-update requests through it.
#pragma once

#include "framework/include/afx.h"
#include "framework/include/AfxMsgMap.h"

class CCmdUI;

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes a command (CN_COMMAND or a control notification code), a command-update request
    // (CN_UPDATE_COMMAND_UI with pExtra the CCmdUI) or a notification (MAKELONG(code, WM_NOTIFY)
    // with pExtra the AFX_NOTIFY) to the first matching handler of the message map chain. With
    // pHandlerInfo set the handler is only looked up: the answer says whether one exists.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The hourglass cursor while a long operation runs.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // Kept for code that asks: this layer has no OLE automation, so a command target never has an
    // IDispatch of its own.
    LPDISPATCH GetIDispatch(BOOL bAddRef) { return NULL; }

    // Calls a handler found by OnCmdMsg with the signature of its entry.
    static BOOL PASCAL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra,
                                      UINT_PTR nSig, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
