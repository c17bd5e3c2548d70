/*
 * Holds the target window for grid actions and waits while it handles each one.
 */
#include "app/meterinfo/MeterInfoTarget.h"

HWND g_hMeterInfoTarget = nullptr;

void SendGridAction(DWORD action)
{
    if (action == kActionNone || g_hMeterInfoTarget == nullptr)
        return;
    ::SendMessageW(g_hMeterInfoTarget, kGridActionMessage, action, kGridActionCheck);
}
