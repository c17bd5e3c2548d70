/*
 * Prepares a freshly created pop-up calendar, but only after the base has handled WM_CREATE and
 * not answered -1, which would make Windows destroy the window.
 */
#include "toolkit/pickers/calendar/VzPopupInplaceDatePicker.h"

IMPLEMENT_DYNCREATE(CVzPopupInplaceDatePicker, CVzDatePickerWnd)

const UINT CVzPopupInplaceDatePicker::g_nMsgPopupDatePickerInitContent =
    ::RegisterWindowMessage(_T("CVzPopupInplaceDatePicker::g_nMsgPopupDatePickerInitContent"));

LRESULT CVzPopupInplaceDatePicker::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    if (message != WM_CREATE)
        return CVzDatePickerWnd::WindowProc(message, wParam, lParam);
    const LRESULT result = CVzDatePickerWnd::WindowProc(message, wParam, lParam);
    if (result == -1)
        return result;
    // The message is sent only when the hook is unset or returns false; SendMessage waits, so the
    // target has finished before WM_CREATE ends.
    if (!m_pInitContentHook || !m_pInitContentHook(*this, m_pInitContentCookie))
        if (m_hWndCommandTarget && ::IsWindow(m_hWndCommandTarget))
            ::SendMessage(m_hWndCommandTarget, g_nMsgPopupDatePickerInitContent, reinterpret_cast<WPARAM>(this),
                          m_lNotifyParam);
    return result;
}
