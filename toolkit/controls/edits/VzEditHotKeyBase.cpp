// CVzEditHotKeyBase: key capture in PreTranslateMessage (so that dialogs do not take Tab, Enter or
// Escape first), the edit's text kept to the accelerator's name, and the key naming.
#include "toolkit/controls/edits/VzEditHotKeyBase.h"

IMPLEMENT_DYNCREATE(CVzEditHotKeyBase, CVzEditBase)

CString CVzEditHotKeyBase::g_strKeySeparator = _T("+");

namespace {

// The navigation keys from Page Up to Help are named as the separate block's keys.
constexpr WORD kFirstExtendedNamedKey = 0x21;
constexpr WORD kLastExtendedNamedKey = 0x2F;
// Once stat_GetKeyName shifts them left by 16, these are bits 24 and 25 of the key data: the
// extended-key flag and the one that makes GetKeyNameText ignore left and right.
constexpr LPARAM kExtendedNoSideBits = 0x300;

bool IsHeldNow(int nVirtKey)
{
    return ::GetAsyncKeyState(nVirtKey) < 0;
}

bool SameAccel(const ACCEL& a, const ACCEL& b)
{
    return a.fVirt == b.fVirt && a.key == b.key && a.cmd == b.cmd;
}

} // namespace

CVzEditHotKeyBase::CVzEditHotKeyBase() = default;

// ---- policy ----

void CVzEditHotKeyBase::GetEmptyKeyText(CString& strText) const
{
    strText.Empty();
}

// Modifiers without a key do not count as empty, so a half-pressed shortcut shows as its modifier
// names with a trailing separator.
void CVzEditHotKeyBase::GetKeyText(CString& strText) const
{
    if (IsEmpty())
        GetEmptyKeyText(strText);
    else
        strText = stat_FormatAccelText(m_accel);
}

bool CVzEditHotKeyBase::OnAccelChanging(const ACCEL&, const ACCEL&)
{
    return true;
}

bool CVzEditHotKeyBase::IsResetKey(const ACCEL& accel) const
{
    return (accel.key == VK_BACK || accel.key == VK_ESCAPE || accel.key == VK_DELETE) &&
           (accel.fVirt & kModifierFlags) == 0;
}

// Keys that would otherwise type a character, move the caret or edit. Function keys are absent, so
// F5 can stand alone even when a modifier mask is set.
bool CVzEditHotKeyBase::IsKeyNeedingModifier(WORD nKey) const
{
    return (nKey >= '0' && nKey <= '9') || (nKey >= 'A' && nKey <= 'Z') || nKey == VK_SPACE ||
           (nKey >= VK_PRIOR && nKey <= VK_DOWN) || nKey == VK_INSERT || nKey == VK_DELETE ||
           (nKey >= VK_OEM_1 && nKey <= VK_OEM_3) || (nKey >= VK_OEM_4 && nKey <= VK_OEM_7);
}

bool CVzEditHotKeyBase::IsKeyIgnored(WORD nKey) const
{
    return nKey == VK_PAUSE || nKey == VK_PRINT || nKey == VK_NUMLOCK;
}

// ---- accelerator ----

void CVzEditHotKeyBase::SetAccel(const ACCEL& accel)
{
    m_accel = accel;
    RefreshText();
}

// Leaves the shown text as it is: CaptureKey uses this to start a new combination from zero and
// refreshes the text only once the change is accepted.
void CVzEditHotKeyBase::ResetKey()
{
    m_accel.fVirt = 0;
    m_accel.key = 0;
    m_accel.cmd = 0;
}

void CVzEditHotKeyBase::ResetKeyAndText()
{
    ResetKey();
    RefreshText();
}

void CVzEditHotKeyBase::SetTabCaptured(bool bCapture)
{
    m_nHotKeyOptions =
        BYTE(bCapture ? m_nHotKeyOptions | kOptCaptureTab : m_nHotKeyOptions & ~kOptCaptureTab);
}

void CVzEditHotKeyBase::RefreshText()
{
    // Before the window exists only m_accel holds the shortcut; the text needs another call once
    // there is a window.
    if (GetSafeHwnd() == NULL)
        return;
    CString strText;
    GetKeyText(strText);
    // Without redrawing in between, so that the old and new names never flicker.
    SetRedraw(FALSE);
    SetSel(0, -1, TRUE);
    ReplaceSel(strText, FALSE);
    SetSel(-1, -1);
    SetRedraw(TRUE);
    Invalidate(TRUE);
}

// ---- capture ----

BOOL CVzEditHotKeyBase::PreTranslateMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    if (message != WM_KEYDOWN && message != WM_KEYUP && message != WM_SYSKEYDOWN && message != WM_SYSKEYUP)
        return CVzEditBase::PreTranslateMessage(pMsg);
    const WORD nKey = WORD(pMsg->wParam);
    if (IsKeyIgnored(nKey))
        return TRUE;
    if (::GetFocus() != m_hWnd)
        return CVzEditBase::PreTranslateMessage(pMsg);
    if (message == WM_KEYUP || message == WM_SYSKEYUP)
        return TRUE;
    CaptureKey(nKey);
    return TRUE;
}

void CVzEditHotKeyBase::CaptureKey(WORD nKey)
{
    const bool bAlt = IsHeldNow(VK_MENU), bControl = IsHeldNow(VK_CONTROL), bShift = IsHeldNow(VK_SHIFT);
    // With Tab not captured, Tab and Shift+Tab move the dialog's focus; with Ctrl or Alt held the
    // key is dropped and the accelerator stays.
    if (nKey == VK_TAB && !IsTabCaptured()) {
        if (!bAlt && !bControl)
            GetParent()->SendMessage(WM_NEXTDLGCTL, bShift ? 1 : 0, 0);
        return;
    }
    const ACCEL accelOld = m_accel;
    ResetKey();
    // A modifier pressed alone leaves the key at 0. Pressing Ctrl and then K gives FCONTROL with
    // key 0 first, and then FCONTROL | FVIRTKEY with key 'K'.
    if (nKey != VK_SHIFT && nKey != VK_CONTROL && nKey != VK_MENU) {
        m_accel.key = nKey;
        m_accel.fVirt |= FVIRTKEY;
    }
    if (bControl)
        m_accel.fVirt |= FCONTROL;
    if (bAlt)
        m_accel.fVirt |= FALT;
    if (bShift)
        m_accel.fVirt |= FSHIFT;
    if ((m_accel.fVirt & kModifierFlags) == 0 && m_nModifierMask != 0 && IsKeyNeedingModifier(m_accel.key))
        m_accel.fVirt |= m_nModifierMask;
    // Tested after the mask is applied: with a mask of FCONTROL a bare Delete has become
    // Ctrl+Delete and is kept, while Backspace, which needs no modifier, still clears.
    if (IsResetKey(m_accel))
        ResetKey();
    // Auto-repeat of a held key ends here, without further notifications.
    if (SameAccel(accelOld, m_accel))
        return;
    // m_accel already holds the new value during this call; a refusal puts the old one back before
    // the text was touched.
    if (!OnAccelChanging(accelOld, m_accel)) {
        m_accel = accelOld;
        return;
    }
    RefreshText();
    OnAccelChanged();
    if (HasKey())
        OnKeyAssigned();
}

// Keystrokes are captured earlier, in PreTranslateMessage, so key and character messages that
// arrive here are dropped, together with the clipboard and undo commands. RefreshText still gets
// through, because ReplaceSel sends EM_REPLACESEL, which is not in the list.
LRESULT CVzEditHotKeyBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        if (::GetFocus() != m_hWnd)
            SetFocus();
        return 0;
    case EM_UNDO:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
        return 0;
    default:
        if (message >= WM_KEYFIRST && message <= WM_UNICHAR)
            return 0;
        break;
    }
    return CVzEditBase::WindowProc(message, wParam, lParam);
}

// ---- names ----

CString CVzEditHotKeyBase::stat_FormatAccelText(const ACCEL& accel)
{
    const HKL hLayout = ::GetKeyboardLayout(0);
    CString strText;
    if ((accel.fVirt & FCONTROL) != 0)
        strText += stat_GetKeyName(hLayout, VK_CONTROL, g_strKeySeparator, true);
    if ((accel.fVirt & FSHIFT) != 0)
        strText += stat_GetKeyName(hLayout, VK_SHIFT, g_strKeySeparator, true);
    if ((accel.fVirt & FALT) != 0)
        strText += stat_GetKeyName(hLayout, VK_MENU, g_strKeySeparator, true);
    if (accel.key != 0) {
        if ((accel.fVirt & FVIRTKEY) != 0)
            strText += stat_GetKeyName(hLayout, accel.key, NULL, true);
        else
            strText += TCHAR(accel.key);
    }
    return strText;
}

CString CVzEditHotKeyBase::stat_GetKeyName(HKL hKeyboardLayout, WORD nKey, LPCTSTR lpszSeparator,
                                           bool bCapitalize)
{
    const UINT nScanCode = ::MapVirtualKeyExW(nKey, MAPVK_VK_TO_VSC, hKeyboardLayout);
    LPARAM lKeyData = LPARAM(nScanCode);
    // The scan code ends up in bits 16 to 23. Delete (0x2E) with scan code 0x53 becomes 0x353 and,
    // after the shift, 0x3530001; without the extended flag the keypad's key would be named.
    if (nKey >= kFirstExtendedNamedKey && nKey <= kLastExtendedNamedKey)
        lKeyData |= kExtendedNoSideBits;
    WCHAR szName[kKeyNameMax] = {};
    ::GetKeyNameTextW(LONG((lKeyData << 16) | 1), szName, kKeyNameMax);
    CString strName(szName);
    if (strName.IsEmpty())
        return strName;
    if (bCapitalize) {
        strName.MakeLower();
        for (int i = 0; i < strName.GetLength(); ++i) {
            if (i == 0 || iswspace(strName[i - 1]))
                strName.SetAt(i, TCHAR(towupper(strName[i])));
        }
    }
    if (lpszSeparator != NULL)
        strName += lpszSeparator;
    return strName;
}
