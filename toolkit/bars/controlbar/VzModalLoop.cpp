#include "toolkit/bars/controlbar/VzModalLoop.h"

void VzModalLoop::WaitForMessage()
{
    ::MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}
