/*
 * Asks a control's parent window, through a record passed by address, whether it takes over
 * opening an item; the send is synchronous, so the record may live on the stack.
 */
#include "toolkit/shell/messages/ShellItemExecuteData.h"

#include "toolkit/shell/base/VzShellBase.h"

bool ShellItemExecuteData::Send()
{
    if (hWndSender == NULL || !::IsWindow(hWndSender))
        return false;
    HWND hWndParent = ::GetParent(hWndSender);
    if (hWndParent == NULL || !::IsWindow(hWndParent))
        return false;
    // Cleared so that a reused record cannot report an earlier answer.
    bHandled = 0;
    ::SendMessageW(hWndParent, CVzShellBase::g_nMsgShellItemExecute, 0, reinterpret_cast<LPARAM>(this));
    return (bHandled & 1) != 0;
}

bool SendShellItemExecute(HWND hWndSender, LPARAM nItem, LPARAM nParameter, DWORD dwReserved)
{
    ShellItemExecuteData data;
    data.hWndSender = hWndSender;
    data.nItem = nItem;
    data.nParameter = nParameter;
    data.dwReserved = dwReserved;
    return data.Send();
}
