// CVzEditBase's keys: clipboard shortcuts that behave alike in every edit, and the entry of any
// character by holding Alt and typing its decimal code.
#include "toolkit/controls/edits/VzEditBase.h"

namespace {

bool IsKeyDown(UINT message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

bool IsHeldNow(int nVirtKey)
{
    return ::GetAsyncKeyState(nVirtKey) < 0;
}

// The keypad's navigation keys with Num Lock off, in the order of the digits they carry.
constexpr UINT kKeypadNavigation[10] = {VK_INSERT, VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,
                                        VK_CLEAR,  VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
constexpr UINT kLargestCharacterCode = 0xFFFF;
constexpr LPARAM kExtendedKeyBit = LPARAM(1) << 24;

} // namespace

UINT CVzEditBase::AccumulateAltCode(UINT nCode, UINT nDigit)
{
    if (nCode > kLargestCharacterCode)
        return nCode;
    return nCode * 10 + nDigit;
}

int CVzEditBase::AltEntryDigit(UINT nVirtKey, bool bNumLockOn)
{
    if (nVirtKey >= '0' && nVirtKey <= '9')
        return int(nVirtKey - '0');
    if (nVirtKey >= VK_NUMPAD0 && nVirtKey <= VK_NUMPAD9)
        return int(nVirtKey - VK_NUMPAD0);
    if (!bNumLockOn) {
        for (int nDigit = 0; nDigit < 10; ++nDigit) {
            if (kKeypadNavigation[nDigit] == nVirtKey)
                return nDigit;
        }
    }
    return -1;
}

bool CVzEditBase::HandleClipboardKey(UINT message, WPARAM wParam)
{
    if (IsHeldNow(VK_MENU))
        return false;
    const bool bControl = IsHeldNow(VK_CONTROL);
    const bool bShift = IsHeldNow(VK_SHIFT);
    const bool bDown = IsKeyDown(message);
    const bool bReadOnly = IsReadOnly();
    UINT nAction = 0;
    if (bControl && !bShift) {
        if (wParam == VK_INSERT || wParam == 'C')
            nAction = WM_COPY;
        else if (wParam == 'V')
            nAction = WM_PASTE;
        else if (wParam == 'X')
            nAction = bReadOnly ? WM_COPY : WM_CUT;
    } else if (bShift && !bControl) {
        if (wParam == VK_INSERT)
            nAction = WM_PASTE;
        else if (wParam == VK_DELETE)
            nAction = bReadOnly ? WM_COPY : WM_CUT;
    }
    if (nAction == 0)
        return false;
    if (nAction == WM_PASTE) {
        // A writable edit pastes through its own key handling; a read-only one swallows the key.
        return bReadOnly;
    }
    if (bDown)
        SendMessage(nAction);
    return true;
}

void CVzEditBase::SendOwnDeleteKey()
{
    const HWND hWnd = m_hWnd;
    m_bOwnDeleteKeyNext = true;
    SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    // A window procedure above this one may have taken the key without passing it on; the mark must
    // not stay for the next key the user presses. The Delete rules may also have ended the window.
    if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this)
        m_bOwnDeleteKeyNext = false;
}

bool CVzEditBase::HandleAltEntryKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((m_nOptions & kOptAltNumEntry) == 0) {
        CancelAltEntry();
        return false;
    }
    const bool bInProgress = (m_nOptions & kOptAltNumInProgress) != 0;
    if (wParam == VK_MENU) {
        if (IsKeyDown(message)) {
            if (IsReadOnly()) {
                CancelAltEntry();
                return false;
            }
            m_nOptions |= kOptAltNumInProgress;
            g_hWndAltNumEntry = m_hWnd;
            m_nAltCode = 0;
            return true;
        }
        if (!bInProgress)
            return false;
        EndAltEntry();
        return true;
    }
    const int nDigit = AltEntryDigit(UINT(wParam), (::GetKeyState(VK_NUMLOCK) & 1) != 0);
    if (nDigit < 0) {
        CancelAltEntry();
        return false;
    }
    if (!bInProgress)
        return false;
    if (::GetKeyState(VK_MENU) >= 0) {
        CancelAltEntry();
        return false;
    }
    // The separate navigation block sends the same keys with the extended flag; it never counts.
    if (IsKeyDown(message) && (lParam & kExtendedKeyBit) == 0)
        m_nAltCode = AccumulateAltCode(m_nAltCode, UINT(nDigit));
    return true;
}

void CVzEditBase::CancelAltEntry()
{
    m_nOptions &= ~kOptAltNumInProgress;
    if (g_hWndAltNumEntry != NULL && g_hWndAltNumEntry == m_hWnd)
        g_hWndAltNumEntry = NULL;
    m_nAltCode = 0;
}

void CVzEditBase::EndAltEntry()
{
    const UINT nCode = m_nAltCode;
    CancelAltEntry();
    // A code past the last character stands for none: it is dropped rather than cut to 16 bits.
    if (nCode == 0 || nCode > kLargestCharacterCode)
        return;
    MSG msg;
    while (::PeekMessage(&msg, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
    SendMessage(WM_CHAR, WPARAM(nCode), 1);
}
