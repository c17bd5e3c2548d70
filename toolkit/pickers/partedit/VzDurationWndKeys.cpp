// CVzDurationWnd: the keys every part-based editor shares, the dialog's default and Cancel buttons for
// Enter and Escape, and the clipboard.
#include "toolkit/pickers/partedit/VzDurationWnd.h"

#include "toolkit/controls/buttons/VzButton.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

// The high bit of the result marks a key as down, which makes the SHORT negative. GetKeyState
// matches the message being handled rather than the keyboard's state at this instant.
bool IsKeyDown(int nVirtKey)
{
    return ::GetKeyState(nVirtKey) < 0;
}

// Keys that move to the next part, as the separators typed in a date or time would.
bool IsNextPartKey(UINT nChar)
{
    // Minus counts as a separator, so a sign typed on the keyboard moves on instead of starting a
    // negative number. VK_OEM_2 is the slash key on a US layout.
    switch (nChar) {
    case VK_RIGHT:
    case VK_DECIMAL:
    case VK_DIVIDE:
    case VK_SUBTRACT:
    case VK_OEM_COMMA:
    case VK_OEM_MINUS:
    case VK_OEM_PERIOD:
    case VK_OEM_2:
        return true;
    default:
        return false;
    }
}

// Accepts popup and overlapped windows alike; a null handle gives false.
bool IsTopLevelDialog(HWND hWnd)
{
    return hWnd && !(::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD);
}

// Ends the parent's modes (a drag, a capture) before a button of it is pressed; the parent when it is a
// top-level dialog whose buttons may be pressed, else null.
HWND CancelParentModes(HWND hWnd)
{
    // WM_CANCELMODE is posted even when the parent turns out to be a child window and null is
    // returned. Callers post their WM_COMMAND later, so the parent handles the cancel first.
    const HWND hParent = ::GetParent(hWnd);
    if (!hParent)
        return nullptr;
    ::PostMessage(hParent, WM_CANCELMODE, 0, 0);
    return IsTopLevelDialog(hParent) ? hParent : nullptr;
}

// IsWindowVisible also looks at the ancestors, so a control on a hidden page does not count.
bool IsUsableControl(HWND hWnd)
{
    return hWnd && ::IsWindowEnabled(hWnd) && ::IsWindowVisible(hWnd);
}

// The first child button that claims to be the dialog's default one, or null.
HWND FindDefaultButton(HWND hDialog)
{
    // Walks the direct children in Z order; buttons nested deeper are not searched.
    for (HWND hChild = ::GetWindow(hDialog, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // A class name too long for the buffer is cut short, which cannot make it equal "BUTTON".
        TCHAR szClass[16] = {};
        if (!::GetClassName(hChild, szClass, int(std::size(szClass))) ||
            ::lstrcmpi(szClass, _T("BUTTON")) != 0)
            continue;
        // FromHandlePermanent creates no temporary wrapper, and the cast gives null for other
        // classes; such buttons are judged by their style alone.
        auto* pButton = dynamic_cast<CVzButton*>(CWnd::FromHandlePermanent(hChild));
        // The low four style bits hold the button type, so they are compared as a number and not
        // tested as a flag.
        const bool bDefault = (pButton && pButton->IsDefault(true)) ||
                              (::GetWindowLong(hChild, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
        if (bDefault)
            return hChild;
    }
    return nullptr;
}

} // namespace

// ---- Keys ----

bool CVzDurationWnd::HandleKeyDown(UINT nChar)
{
    // The keys recognised below return true even when the editor's state forbids the action, so
    // they do not reach the base class.
    const bool bCtrl = IsKeyDown(VK_CONTROL), bShift = IsKeyDown(VK_SHIFT);
    // Navigation and steps need an editable, shown value.
    const bool bNavigable = !IsReadOnly() && GetStatus() == 0;
    switch (nChar) {
    case VK_TAB:
        // With lParam zero, wParam is a direction: 1 moves to the previous control, 0 to the next.
        if (const HWND hParent = ::GetParent(m_hWnd))
            ::SendMessage(hParent, WM_NEXTDLGCTL, bShift ? 1 : 0, 0);
        return true;
    case VK_RETURN:
        PressDefaultButton();
        return true;
    case VK_ESCAPE:
        PressCancelButton();
        return true;
    case VK_HOME:
        if (bNavigable)
            SelectFirstPart();
        return true;
    case VK_END:
        if (bNavigable)
            SelectLastPart();
        return true;
    case VK_LEFT:
        // With nothing selected there is no part to move from, so the first one is taken; the keys
        // that move forward do the same.
        if (bNavigable) {
            if (m_pSelectedItem)
                SelectPrevPart(m_pSelectedItem);
            else
                SelectFirstPart();
        }
        return true;
    case VK_UP:
    case VK_DOWN:
        if (bNavigable)
            StepItem(nChar == VK_UP ? 1 : -1);
        return true;
    case VK_F4:
        // Needs only an editable control, not a status of 0, unlike navigation and steps.
        if (!IsReadOnly())
            OnDropDown();
        return true;
    default:
        break;
    }
    if (IsNextPartKey(nChar)) {
        if (bNavigable) {
            if (m_pSelectedItem)
                SelectNextPart(m_pSelectedItem);
            else
                SelectFirstPart();
        }
        return true;
    }
    // Copies the selected part's text, not the whole value, and works in a read-only editor.
    // Tested before paste, so Insert with both Ctrl and Shift held copies.
    if ((nChar == 'C' && bCtrl) || (nChar == VK_INSERT && bCtrl)) {
        if (m_pSelectedItem)
            WriteClipboardText(GetItemText(m_pSelectedItem));
        return true;
    }
    // Only the number at the start of the text is used: "15 min" pastes 15.
    if ((nChar == 'V' && bCtrl) || (nChar == VK_INSERT && bShift)) {
        CString strText;
        if (!IsReadOnly() && ReadClipboardText(strText))
            PasteNumber(stat_ParseLeadingInteger(strText));
        return true;
    }
    // The top row and the numeric keypad map to the same digits: VK_NUMPAD7 less VK_NUMPAD0 is 7.
    int nDigit = -1;
    if (nChar >= '0' && nChar <= '9')
        nDigit = int(nChar - '0');
    else if (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9)
        nDigit = int(nChar - VK_NUMPAD0);
    if (nDigit >= 0) {
        if (!IsReadOnly())
            OnDigitTyped(nDigit);
        return true;
    }
    // WindowProc hands any key not recognised here to the base class.
    return false;
}

void CVzDurationWnd::PressDefaultButton()
{
    // Null also when the parent is itself a child window; Enter then presses nothing.
    const HWND hParent = CancelParentModes(m_hWnd);
    if (!hParent)
        return;
    int nId = 0;
    if (const HWND hDefault = FindDefaultButton(hParent)) {
        // A default button without an id names no command to send.
        nId = ::GetDlgCtrlID(hDefault);
        if (nId == 0)
            return;
    } else {
        // Without a button that claims to be the default, the dialog is asked for its id; IDOK
        // stands in when it has none or the id names no control.
        const LRESULT defId = ::SendMessage(hParent, DM_GETDEFID, 0, 0);
        nId = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
        if (!::GetDlgItem(hParent, nId))
            nId = IDOK;
    }
    // A disabled, hidden or absent button is not pressed. Posting lets this key handler return
    // before the parent acts, which may include closing the editor.
    if (IsUsableControl(::GetDlgItem(hParent, nId)))
        ::PostMessage(hParent, WM_COMMAND, WPARAM(nId), 0);
}

void CVzDurationWnd::PressCancelButton()
{
    const HWND hParent = CancelParentModes(m_hWnd);
    if (!hParent)
        return;
    const HWND hCancel = ::GetDlgItem(hParent, IDCANCEL);
    // A dialog without a Cancel button still receives IDCANCEL; only one that exists but is
    // disabled or hidden blocks Escape.
    if (!hCancel || IsUsableControl(hCancel))
        ::PostMessage(hParent, WM_COMMAND, IDCANCEL, 0);
}

// ---- Clipboard ----

bool CVzDurationWnd::WriteClipboardText(const CString& strText)
{
    if (!::OpenClipboard(m_hWnd))
        return false;
    bool bDone = false;
    if (::EmptyClipboard()) {
        // Room for the terminator is included: "12" takes three characters, 6 bytes.
        const size_t nBytes = (size_t(strText.GetLength()) + 1) * sizeof(WCHAR);
        // SetClipboardData requires a movable block.
        if (HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE, nBytes)) {
            if (void* pData = ::GlobalLock(hBlock)) {
                memcpy(pData, LPCWSTR(strText), nBytes);
                ::GlobalUnlock(hBlock);
                // On success the system owns the block, so it must not be freed afterwards; on any
                // failure it is still ours.
                bDone = ::SetClipboardData(CF_UNICODETEXT, hBlock) != nullptr;
            }
            if (!bDone)
                ::GlobalFree(hBlock);
        }
    }
    ::CloseClipboard();
    return bDone;
}

bool CVzDurationWnd::ReadClipboardText(CString& strText)
{
    // Cleared first, so the caller never sees old text after a failure.
    strText.Empty();
    if (!::OpenClipboard(m_hWnd))
        return false;
    bool bRead = false;
    if (::IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        // The handle stays the clipboard's property: it is locked and unlocked but never freed.
        if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT))
            if (auto* pText = static_cast<LPCWSTR>(::GlobalLock(hData))) {
                // The block may lack its terminator; read no further than its size.
                const size_t nChars = ::GlobalSize(hData) / sizeof(WCHAR);
                strText = CString(pText, int(wcsnlen(pText, nChars)));
                ::GlobalUnlock(hData);
                bRead = true;
            }
    } else if (::IsClipboardFormatAvailable(CF_TEXT)) {
        if (HANDLE hData = ::GetClipboardData(CF_TEXT))
            if (auto* pText = static_cast<LPCSTR>(::GlobalLock(hData))) {
                // The length leaves out the terminator, so the converted text has none either, and
                // ReleaseBuffer must be given the length. Empty text converts to 0 characters and
                // skips the second call.
                const int nBytes = int(strnlen(pText, ::GlobalSize(hData)));
                const int nChars = ::MultiByteToWideChar(CP_ACP, 0, pText, nBytes, nullptr, 0);
                if (nChars > 0) {
                    ::MultiByteToWideChar(CP_ACP, 0, pText, nBytes, strText.GetBuffer(nChars), nChars);
                    strText.ReleaseBuffer(nChars);
                }
                ::GlobalUnlock(hData);
                bRead = true;
            }
    }
    ::CloseClipboard();
    // Empty text counts as a failure, so HandleKeyDown pastes nothing for it.
    return bRead && !strText.IsEmpty();
}

int CVzDurationWnd::stat_ParseLeadingInteger(LPCTSTR lpszText)
{
    // Leading blanks and one sign are accepted and parsing stops at the first non-digit: " -12x"
    // gives -12, and text without leading digits gives 0.
    if (!lpszText)
        return 0;
    const TCHAR* p = lpszText;
    while (*p == _T(' ') || *p == _T('\t') || *p == _T('\r') || *p == _T('\n'))
        ++p;
    bool bNegative = false;
    if (*p == _T('+') || *p == _T('-'))
        bNegative = *p++ == _T('-');
    LONGLONG nValue = 0;
    // Clamping after each digit keeps the 64-bit value from overflowing. The limit is one above
    // INT_MAX so that "-2147483648" is still reached exactly; without a sign the last line lowers
    // it, so "99999999999" gives 2147483647.
    for (; *p >= _T('0') && *p <= _T('9'); ++p)
        nValue = std::min<LONGLONG>(nValue * 10 + (*p - _T('0')), LONGLONG(INT_MAX) + 1);
    if (bNegative)
        return int(-nValue);
    return int(std::min<LONGLONG>(nValue, INT_MAX));
}
