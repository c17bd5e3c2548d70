// The records of a file menu's two bottom buttons (menus with file-menu style and track flag 0x400000
// or 0x800000): through the query the menu asks its owner for a button's width and has the owner paint
// it; through the invocation it tells the owner that a button was clicked. Both go to the command
// target first, then to the notification window; a receiver sets the answer bit.
#pragma once

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

struct CVzRibbonFileButtonQueryData
{
    // Flag bits: the button is hovered, pushed; the receiver answered.
    static constexpr BYTE kHovered = 0x01, kPushed = 0x02, kAnswered = 0x04;

    CVzPopupMenuWnd* m_pMenu;
    // The button code: CVzPopupMenuWnd::TPMX_FILE_BUTTON_1 or TPMX_FILE_BUTTON_2.
    DWORD m_dwCode;
    // Null to measure, else the DC to paint into.
    CDC* m_pDC;
    RECT m_rcButton = {};
    // The measured width.
    int m_nWidth = 0;
    BYTE m_nFlags = 0;
    CVzCmdIcon m_icon;
    CString m_strText;

    CVzRibbonFileButtonQueryData(CVzPopupMenuWnd* pMenu, DWORD dwCode, CDC* pDC)
        : m_pMenu(pMenu), m_dwCode(dwCode), m_pDC(pDC)
    {
    }
    bool IsHovered() const { return (m_nFlags & kHovered) != 0; }
    bool IsPushed() const { return (m_nFlags & kPushed) != 0; }
    // True when a receiver answered.
    bool Notify();
};

struct CVzRibbonFileButtonInvocationData
{
    static constexpr BYTE kHandled = 0x01;

    DWORD m_dwCode;
    HWND m_hWndCmdTarget;
    HWND m_hWndNotification;
    BYTE m_nFlags = 0;

    CVzRibbonFileButtonInvocationData(DWORD dwCode, HWND hWndCmdTarget, HWND hWndNotification)
        : m_dwCode(dwCode), m_hWndCmdTarget(hWndCmdTarget), m_hWndNotification(hWndNotification)
    {
    }
    // True when a receiver handled the click.
    bool Notify();
};
