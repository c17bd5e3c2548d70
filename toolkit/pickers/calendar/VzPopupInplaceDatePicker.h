// CVzPopupInplaceDatePicker: the month calendar as the date-picker pop-up menu hosts it. It never
// takes the activation, and when its window is made its owner prepares it through a hook or, without
// one, through a registered message to the menu's command target.
#pragma once

#include "toolkit/pickers/calendar/VzDatePickerWnd.h"

class CVzPopupInplaceDatePicker : public CVzDatePickerWnd
{
    DECLARE_DYNCREATE(CVzPopupInplaceDatePicker)
public:
    // True: the calendar is prepared, no message is sent.
    using InitContentHook = bool (*)(CVzPopupInplaceDatePicker& picker, LPVOID pCookie);

    static const UINT g_nMsgPopupDatePickerInitContent;
    // The control id of every control a pop-up menu hosts.
    static constexpr UINT kControlId = 0x7FFE;

    CVzPopupInplaceDatePicker() = default;
    ~CVzPopupInplaceDatePicker() override = default;

    InitContentHook m_pInitContentHook = nullptr;
    LPVOID m_pInitContentCookie = nullptr;
    LPARAM m_lNotifyParam = 0;
    // Where the init-content message goes: the hosting menu's command target.
    HWND m_hWndCommandTarget = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
