// The record the shell list and tree send to their parent with CVzShellBase::g_nMsgShellItemExecute
// before they open an item themselves: a dialog that takes the item over sets the handled bit.
#pragma once

#include "framework/include/afxwin.h"

struct ShellItemExecuteData
{
    HWND hWndSender = NULL;
    // List control: the item index; tree control: the item handle.
    LPARAM nItem = 0;
    LPARAM nParameter = 0;
    DWORD dwReserved = 0;
    BYTE bHandled = 0;

    // False, nothing sent, when the sender or its parent is not a live window; else the handled bit.
    bool Send();
};

bool SendShellItemExecute(HWND hWndSender, LPARAM nItem, LPARAM nParameter, DWORD dwReserved);
