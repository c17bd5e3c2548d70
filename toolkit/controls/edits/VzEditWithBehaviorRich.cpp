// CVzEditWithBehavior in a rich-edit window: detection and set-up when the window is attached, the
// protected default format that makes every change come back as EN_PROTECTED, colouring helpers for
// the behaviours, and the clipboard keys that keep formatted content out.
#include "toolkit/controls/edits/VzEditWithBehavior.h"

#include "toolkit/controls/edits/VzNotImplRichEditOleCallBack.h"
#include "toolkit/paint/VzPaintManager.h"

namespace {

constexpr int kClassNameLength = 260;
// Change, selection and protected-change notifications.
constexpr LPARAM kRichEventMask = ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED;
// The options kept: word selection and horizontal scrolling, and read-only, which the window style
// mirrors; clearing it would make a read-only edit writable.
constexpr LPARAM kRichOptions = ECO_AUTOWORDSELECTION | ECO_AUTOHSCROLL | ECO_READONLY;
// Size, colour, face, character set and the effects, of which only protection is on.
constexpr DWORD kDefaultFormatMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC |
                                     CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED;
// Character format heights are given in twips, 1440 to the inch.
constexpr int kTwipsPerInch = 1440;

bool IsKeyHeld(int nVirtKey)
{
    // The high bit means the key is down at this moment; the other bits are masked off.
    return (::GetAsyncKeyState(nVirtKey) & 0x8000) != 0;
}

} // namespace

// ---- detection and set-up ----

void CVzEditWithBehavior::PreSubclassWindow()
{
    // The object may have served another window before, so both the cutting bit and the rich
    // option are reset before the new window is examined. ModifyOptions takes the bits to remove
    // first and those to add second, the reverse of ModifyFlags.
    m_nBehaviorState &= ~kStateCutting;
    ModifyOptions(kOptRichEdit, 0);
    CVzEdit::PreSubclassWindow();
    TCHAR szClass[kClassNameLength + 1] = {};
    ::GetClassName(m_hWnd, szClass, kClassNameLength);
    CString strClass(szClass);
    strClass.MakeLower();
    // The class name alone decides, in any letter case: RICHEDIT50W matches, and so does any other
    // class with "rich" in its name.
    if (strClass.Find(_T("rich")) < 0)
        return;
    ModifyOptions(0, kOptRichEdit);
    SetUpRichEdit();
}

// Runs when the window is attached and again after WM_CREATE, so each step here has to bear being
// repeated.
void CVzEditWithBehavior::SetUpRichEdit()
{
    const BYTE nOldState = m_nBehaviorState;
    // Marks the format changes below as the edit's own for callers of IsColorizing. The last line
    // restores only this bit, so a caller that already held it still does, and other bits keep
    // their present value.
    m_nBehaviorState |= kStateColorizing;
    SendMessage(EM_SETEVENTMASK, 0, kRichEventMask);
    // The AND operation can only switch options off; it turns on none that the window lacked.
    SendMessage(EM_SETOPTIONS, ECOOP_AND, kRichOptions);
    SendMessage(EM_SETOLECALLBACK, 0,
                reinterpret_cast<LPARAM>(
                    static_cast<IRichEditOleCallback*>(&CVzNotImplRichEditOleCallBack::stat_Get())));
    ApplyRichDefaultFormat();
    m_nBehaviorState = BYTE((m_nBehaviorState & ~kStateColorizing) | (nOldState & kStateColorizing));
}

// The font comes from the window, else from its parent, else from the theme. A font handle that
// GetObject cannot read also leads to the theme font.
CHARFORMATW CVzEditWithBehavior::MakeRichDefaultFormat() const
{
    CHARFORMATW format = {};
    format.cbSize = sizeof(format);
    format.dwMask = kDefaultFormatMask;
    format.dwEffects = CFE_PROTECTED;
    format.bCharSet = DEFAULT_CHARSET;
    format.crTextColor = RichTextColor();
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
    if (hFont == NULL && ::GetParent(m_hWnd) != NULL)
        hFont = reinterpret_cast<HFONT>(::SendMessage(::GetParent(m_hWnd), WM_GETFONT, 0, 0));
    LOGFONT lf = {};
    if (hFont == NULL || ::GetObject(hFont, sizeof(lf), &lf) == 0) {
        CVzPaintManager* pTheme = const_cast<CVzEditWithBehavior*>(this)->GetBridgePaintManager();
        if (pTheme != NULL)
            pTheme->fontNormal.GetLogFont(&lf);
    }
    lstrcpyn(format.szFaceName, lf.lfFaceName, LF_FACESIZE);
    // Used only if no screen device context can be had.
    int nLogPixelsY = 96;
    if (HDC hScreen = ::GetDC(NULL)) {
        nLogPixelsY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
        ::ReleaseDC(NULL, hScreen);
    }
    // lfHeight is negative when it gives the character height, hence the absolute value: -12 at 96
    // dots per inch is -180, stored as 180 twips, or 9 points.
    format.yHeight = std::abs(::MulDiv(lf.lfHeight, kTwipsPerInch, nLogPixelsY));
    return format;
}

// A colour set on the edit itself wins over the state colours. Disabled is tested before
// read-only, so an edit that is both gets the disabled colour, and each state falls back to a
// system colour.
COLORREF CVzEditWithBehavior::RichTextColor() const
{
    COLORREF clr = GetTextColor();
    if (clr != COLORREF(-1))
        return clr;
    if (!IsWindowEnabled())
        return m_clrTextDisabled != COLORREF(-1) ? m_clrTextDisabled : ::GetSysColor(COLOR_GRAYTEXT);
    if (IsReadOnly())
        return m_clrTextReadOnly != COLORREF(-1) ? m_clrTextReadOnly : ::GetSysColor(COLOR_BTNSHADOW);
    return m_clrTextNormal != COLORREF(-1) ? m_clrTextNormal : ::GetSysColor(COLOR_WINDOWTEXT);
}

// Same order as RichTextColor, but the system fallback comes last and is shared: disabled and
// read-only edits both get the button face colour.
COLORREF CVzEditWithBehavior::RichBackgroundColor() const
{
    COLORREF clr = GetBackgroundColor();
    if (clr != COLORREF(-1))
        return clr;
    if (!IsWindowEnabled())
        clr = m_clrBackDisabled;
    else if (IsReadOnly())
        clr = m_clrBackReadOnly;
    else
        clr = m_clrBackNormal;
    if (clr != COLORREF(-1))
        return clr;
    return ::GetSysColor(IsWindowEnabled() && !IsReadOnly() ? COLOR_WINDOW : COLOR_BTNFACE);
}

void CVzEditWithBehavior::ApplyRichDefaultFormat()
{
    SendMessage(EM_SETBKGNDCOLOR, 0, LPARAM(RichBackgroundColor()));
    // Hidden while everything is selected, so that the user does not see the selection jump.
    SendMessage(EM_HIDESELECTION, TRUE, 0);
    CHARRANGE saved = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved));
    // SCF_SELECTION reaches only selected text, so all of it is selected first. The default format
    // alone would not change the characters already there.
    SetSelCharRangeStartEnd(0, -1);
    CHARFORMATW format = MakeRichDefaultFormat();
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    CHARFORMATW color = {};
    color.cbSize = sizeof(color);
    color.dwMask = CFM_COLOR;
    color.crTextColor = format.crTextColor;
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&color));
    SetSelCharRange(saved);
    SendMessage(EM_HIDESELECTION, FALSE, 0);
}

// Leaves the range selected, so the caller has to save and restore the user's selection. An empty
// range such as 3 to 3 is refused, because formatting a bare caret would change the format of the
// text typed next.
void CVzEditWithBehavior::ColorizeRange(LONG nStart, LONG nEnd, COLORREF clrText)
{
    if (nStart >= nEnd || clrText == COLORREF(-1))
        return;
    SetSelCharRangeStartEnd(nStart, nEnd);
    CHARFORMATW color = {};
    color.cbSize = sizeof(color);
    color.dwMask = CFM_COLOR;
    color.crTextColor = clrText;
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&color));
}

// ---- protected changes and keys ----

LRESULT CVzEditWithBehavior::OnProtectedChange(const ENPROTECTED& info)
{
    // Colouring sends EM_SETCHARFORMAT, and on protected text that comes back here as well.
    // Recolouring for it would start an endless round.
    if (info.msg != EM_SETCHARFORMAT)
        TextColorize();
    return 0;
}

BOOL CVzEditWithBehavior::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    // The message is tested first, since lParam points to a notification header only for
    // WM_NOTIFY.
    if (message == WM_NOTIFY && pHeader != NULL && pHeader->hwndFrom == m_hWnd &&
        pHeader->code == EN_PROTECTED && IsRichEdit()) {
        const LRESULT lResult = OnProtectedChange(*reinterpret_cast<const ENPROTECTED*>(lParam));
        if (pResult != NULL)
            *pResult = lResult;
        // TRUE tells MFC that the edit has dealt with its own notification, so the parent's
        // handlers are not asked.
        return TRUE;
    }
    return CVzEdit::OnChildNotify(message, wParam, lParam, pResult);
}

// Key-up messages of a taken combination also answer true, but only key-down sends the action, so
// it runs once per press.
bool CVzEditWithBehavior::HandleRichClipboardKey(UINT message, WPARAM wParam)
{
    // Combinations with Alt are left to the control. This includes AltGr, which Windows reports as
    // Ctrl with Alt and which types characters on many keyboards.
    if (IsKeyHeld(VK_MENU))
        return false;
    const bool bCtrl = IsKeyHeld(VK_CONTROL), bShift = IsKeyHeld(VK_SHIFT);
    UINT nAction = 0;
    if (bCtrl && !bShift) {
        if (wParam == VK_INSERT || wParam == 'C')
            nAction = WM_COPY;
        else if (wParam == 'V')
            nAction = WM_PASTE;
        else if (wParam == 'X')
            nAction = WM_CUT;
    } else if (bShift && !bCtrl) {
        if (wParam == VK_INSERT)
            nAction = WM_PASTE;
        else if (wParam == VK_DELETE)
            nAction = WM_CUT;
    }
    if (nAction == 0)
        return false;
    if (message == WM_KEYDOWN) {
        // In a read-only edit a cut becomes a copy, and a paste sends nothing yet still counts as
        // taken, so the control never sees the key.
        if (nAction == WM_CUT && IsReadOnly())
            nAction = WM_COPY;
        if (nAction != WM_PASTE || !IsReadOnly())
            SendMessage(nAction);
    }
    return true;
}

// The Delete key that OnCut sends has to get through: with Shift still held it would look like
// Shift+Delete and start another cut. IsOwnDeleteKeyNext is therefore asked before the clipboard
// keys are examined.
LRESULT CVzEditWithBehavior::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A rich edit would paste formatted content by itself: every paste goes through WM_PASTE instead.
    if (IsRichEdit() &&
        (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
         message == WM_SYSKEYUP) &&
        !IsOwnDeleteKeyNext(message, wParam) && HandleRichClipboardKey(message, wParam))
        return 0;
    const LRESULT lResult = CVzEdit::WindowProc(message, wParam, lParam);
    // A window attached while it was being created has set its editor up only now, over the set-up.
    if (message == WM_CREATE && lResult != -1 && IsRichEdit())
        SetUpRichEdit();
    return lResult;
}
