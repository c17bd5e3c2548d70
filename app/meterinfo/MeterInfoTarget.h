// The window that carries out what the meter-information rows ask for: the rows and the Start/Stop
// button send it message 0x800B synchronously with the action code. The meter-information view sets it
// to itself while it lives; while it is null nothing is sent.
#pragma once

#include <windows.h>

// The grid action message and its check value.
constexpr UINT kGridActionMessage = 0x800B;
constexpr LPARAM kGridActionCheck = 0x3218;

// The actions: start or stop the PC value log, the graph settings changed, change the network address.
enum GridAction : DWORD
{
    kActionNone = 0,
    kActionLogStartStop = 1,
    kActionGraphSettings = 2,
    kActionNetworkAddress = 3,
};

extern HWND g_hMeterInfoTarget;

// Sends the action to the target window when there is an action and a target.
void SendGridAction(DWORD action);
