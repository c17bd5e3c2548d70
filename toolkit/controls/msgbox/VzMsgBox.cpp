// CVzMsgBox. Sections: construction, buttons and strings, remembered answers, modal run, commands and
// keys, countdown, clipboard and help. Creating and laying out the controls is in VzMsgBoxLayout.cpp.
#include "toolkit/controls/msgbox/VzMsgBox.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {

struct ToolkitString
{
    UINT nStringId;
    LPCTSTR lpszText;
};

// The built-in texts of the toolkit strings the box loads, used when no resource supplies them.
constexpr ToolkitString kBuiltInStrings[] = {
    {30742, _T("&OK")},
    {30743, _T("&Cancel")},
    {30744, _T("&Abort")},
    {30745, _T("&Retry")},
    {30746, _T("&Ignore")},
    {30747, _T("Ignore &all")},
    {30748, _T("&Yes")},
    {30749, _T("Yes to &all")},
    {30750, _T("&No")},
    {30751, _T("No to a&ll")},
    {30752, _T("&Continue")},
    {30753, _T("&Skip")},
    {30754, _T("Skip &all")},
    {30755, _T("&Help")},
    {30756, _T("Don't display this &message again.")},
    {30757, _T("Don't ask this &question again.")},
    {30758, _T("C&opy")},
};

struct ButtonString
{
    int nId;
    UINT nStringId;
};

// Caption string of each button id; IDRETRY and IDTRYAGAIN share one. An id that
// InitButtonsAndIcon adds without an entry here would be looked up as string 0, which has no
// built-in text.
constexpr ButtonString kButtonStrings[] = {
    {IDOK, 30742},
    {IDCANCEL, 30743},
    {IDABORT, 30744},
    {IDRETRY, 30745},
    {IDIGNORE, 30746},
    {IDYES, 30748},
    {IDNO, 30750},
    {IDHELP, 30755},
    {IDTRYAGAIN, 30745},
    {IDCONTINUE, 30752},
    {CVzMsgBox::kIdYesToAll, 30749},
    {CVzMsgBox::kIdNoToAll, 30751},
    {CVzMsgBox::kIdSkip, 30753},
    {CVzMsgBox::kIdSkipAll, 30754},
    {CVzMsgBox::kIdIgnoreAll, 30747},
    {CVzMsgBox::kIdCopy, 30758},
};

UINT StringIdOfButton(int nId)
{
    for (const ButtonString& entry : kButtonStrings)
        if (entry.nId == nId)
            return entry.nStringId;
    return 0;
}

// The template's fixed parts: size in dialog units, point size and face.
constexpr short kTemplateWidth = 225;
constexpr short kTemplateHeight = 152;
constexpr WORD kTemplatePointSize = 8;
constexpr wchar_t kTemplateFace[] = L"MS Sans Serif";
// DS_SETFONT makes the dialog manager read a point size and a face name after the title, so this
// bit and the tail that BuildTemplate writes must stay together.
constexpr DWORD kTemplateStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION |
                                 WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK;

} // namespace

IMPLEMENT_DYNCREATE(CVzMsgBox, CVzResizableDialog)

// ---- Construction ----

CVzMsgBox::CVzMsgBox(HWND hWndParent, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nStyle, UINT nHelpId,
                     LPCTSTR lpszUniqueId, UINT nStyleEx)
{
    Construct(hWndParent, lpszText, lpszCaption, nStyle, nHelpId, lpszUniqueId, nStyleEx);
}

CVzMsgBox::CVzMsgBox(HWND hWndParent, LPCTSTR lpszUniqueId)
{
    // Style 0 is MB_OK, so a box made this way takes the default exclamation icon and gets a
    // single OK button from InitButtonsAndIcon.
    Construct(hWndParent, NULL, NULL, 0, 0, lpszUniqueId, 0);
}

CVzMsgBox::~CVzMsgBox()
{
    RemoveAllButtons();
}

void CVzMsgBox::Construct(HWND hWndParent, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nStyle, UINT nHelpId,
                          LPCTSTR lpszUniqueId, UINT nStyleEx)
{
    m_hWndParent = hWndParent;
    m_strText = lpszText != NULL ? lpszText : _T("");
    m_strCaption = lpszCaption != NULL ? lpszCaption : _T("");
    // A null or empty caption falls back to the application name, and stays empty when there is
    // none.
    if (m_strCaption.IsEmpty() && AfxGetAppName() != NULL)
        m_strCaption = AfxGetAppName();
    m_strUniqueId = lpszUniqueId != NULL ? lpszUniqueId : _T("");
    m_nStyle = nStyle;
    m_nStyleEx = nStyleEx;
    m_nHelpId = nHelpId;
    m_bSubclassChildren = true;
    // Has to come after the style assignments, since it reads both style words and may add icon
    // bits to m_nStyle.
    ApplyDefaultIcon();
}

void CVzMsgBox::ApplyDefaultIcon()
{
    const UINT nKind = m_nStyle & kStyleKindMask;
    const bool bKindWithIcon =
        nKind == MB_OK || nKind == MB_OKCANCEL || nKind == MB_YESNOCANCEL || nKind == MB_YESNO;
    // An icon bit from the caller, an image already set or kExNoDefaultIcon each prevent the
    // default. MB_YESNO alone (0x04) becomes 0x34; MB_RETRYCANCEL and the other kinds stay without
    // an icon.
    if (m_iconImage.IsEmpty() && !(m_nStyleEx & kExNoDefaultIcon) && !(m_nStyle & kStyleIconMask) &&
        bKindWithIcon)
        m_nStyle |= MB_ICONEXCLAMATION;
}

int CVzMsgBox::GetTimeout(bool* pbLock) const
{
    if (pbLock != NULL)
        *pbLock = m_bLock;
    return m_nTimeout;
}

void CVzMsgBox::SetTimeout(int nSeconds, bool bLock)
{
    // Only stores the values and starts no timer. The field is also the running counter that
    // TimeoutTick lowers, so a call during the countdown replaces the seconds left.
    m_nTimeout = nSeconds;
    m_bLock = bLock;
}

CWnd& CVzMsgBox::GetTextWindow()
{
    // The edit control counts once its window exists; until then, and in boxes that never create
    // it, the label is the answer.
    return m_wndTextEdit.GetSafeHwnd() != NULL ? static_cast<CWnd&>(m_wndTextEdit) : m_wndTextLabel;
}

// ---- Buttons and strings ----

void CVzMsgBox::AddButton(int nId, LPCTSTR lpszCaption, bool bMakeDefault, bool bMakeEscape)
{
    // The array holds plain pointers and owns them; RemoveAllButtons, which the destructor also
    // calls, deletes them. When several calls pass a make-default or make-escape flag, the last
    // one wins.
    auto* pButton = new msgbox_button_info_t;
    pButton->m_nId = nId;
    pButton->m_strCaption = lpszCaption != NULL ? lpszCaption : _T("");
    m_arrButtons.Add(pButton);
    if (bMakeDefault)
        m_nDefaultId = nId;
    if (bMakeEscape)
        m_nEscapeId = nId;
}

void CVzMsgBox::AddButtonById(int nId, UINT nStringId, bool bMakeDefault, bool bMakeEscape)
{
    AddButton(nId, stat_LoadToolkitString(nStringId), bMakeDefault, bMakeEscape);
}

void CVzMsgBox::RemoveAllButtons()
{
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i)
        delete m_arrButtons[i];
    m_arrButtons.RemoveAll();
}

CString CVzMsgBox::stat_LoadToolkitString(UINT nStringId)
{
    CString strText;
    // Resources come first so that translated texts win over the English table. An id found in
    // neither place gives an empty string.
    if (g_ResourceManager->LoadString(strText, nStringId))
        return strText;
    for (const ToolkitString& entry : kBuiltInStrings)
        if (entry.nStringId == nStringId)
            return entry.lpszText;
    return CString();
}

bool CVzMsgBox::IsButtonId(int nId) const
{
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i)
        if (m_arrButtons[i]->m_nId == nId)
            return true;
    return false;
}

CString CVzMsgBox::ButtonCaption(int nId) const
{
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i)
        if (m_arrButtons[i]->m_nId == nId)
            return m_arrButtons[i]->m_strCaption;
    return CString();
}

CString CVzMsgBox::CountdownCaption(const CString& strCaption, int nSeconds)
{
    CString strText;
    strText.Format(_T("%s = %d"), static_cast<LPCTSTR>(strCaption), nSeconds);
    return strText;
}

// Turns the style bits into buttons, default id, escape id and icon. It appends without clearing,
// so buttons added earlier through AddButton stay in front and count in the default index below.
void CVzMsgBox::InitButtonsAndIcon()
{
    const UINT nKind = m_nStyle & kStyleKindMask;
    const bool bYesToAll = (m_nStyle & kStyleYesToAll) != 0, bNoToAll = (m_nStyle & kStyleNoToAll) != 0;
    // kExCopyButtonFirst only moves the Copy button; without kExCopyButton it has no effect.
    const bool bCopy = (m_nStyleEx & kExCopyButton) != 0,
               bCopyFirst = bCopy && (m_nStyleEx & kExCopyButtonFirst);
    if (bCopyFirst)
        AddButtonById(kIdCopy, StringIdOfButton(kIdCopy), false, false);
    const auto add = [this](int nId, bool bDefault, bool bEscape) {
        AddButtonById(nId, StringIdOfButton(nId), bDefault, bEscape);
    };
    // MB_ABORTRETRYIGNORE, MB_YESNO and kind 7 set no escape id. While that id is -1, Escape and
    // the close button do nothing, so the user has to pick an answer. A lone OK button is both
    // default and escape, so Escape there returns IDOK.
    switch (nKind) {
    case MB_OKCANCEL:
        add(IDOK, true, false);
        add(IDCANCEL, false, true);
        break;
    case MB_ABORTRETRYIGNORE:
        add(IDABORT, true, false);
        add(IDRETRY, false, false);
        add(IDIGNORE, false, false);
        break;
    case MB_YESNOCANCEL:
    case MB_YESNO:
        add(IDYES, true, false);
        if (bYesToAll)
            add(kIdYesToAll, false, false);
        add(IDNO, false, false);
        if (bNoToAll)
            add(kIdNoToAll, false, false);
        if (nKind == MB_YESNOCANCEL)
            add(IDCANCEL, false, true);
        break;
    case MB_RETRYCANCEL:
        add(IDRETRY, true, false);
        add(IDCANCEL, false, true);
        break;
    case MB_CANCELTRYCONTINUE:
        add(IDCANCEL, true, true);
        add(IDTRYAGAIN, false, false);
        add(IDCONTINUE, false, false);
        break;
    case 7:
        add(IDCONTINUE, true, false);
        add(IDABORT, false, false);
        break;
    case 8:
        add(kIdSkip, true, false);
        add(kIdSkipAll, false, false);
        add(IDCANCEL, false, true);
        break;
    case 9:
        add(IDIGNORE, true, false);
        add(kIdIgnoreAll, false, false);
        add(IDCANCEL, false, true);
        break;
    default:
        add(IDOK, true, true);
        break;
    }
    if (m_nStyle & MB_HELP)
        add(IDHELP, false, false);
    if (bCopy && !bCopyFirst)
        add(kIdCopy, false, false);

    // Style bits override the default chosen above. The index follows the order of adding: with
    // MB_YESNO, MB_DEFBUTTON2 gives index 1 and so No, but with kStyleYesToAll the same index is
    // Yes to all, and a leading Copy button shifts every index by one. An index past the last
    // button is ignored.
    const int nIndex = DefaultButtonIndexFromStyle();
    if (nIndex >= 0 && nIndex < m_arrButtons.GetSize())
        m_nDefaultId = m_arrButtons[nIndex]->m_nId;

    // An image the caller has put in through GetIconImage takes precedence over the icon bits.
    if (m_iconImage.IsEmpty()) {
        LPCTSTR lpszIcon = NULL;
        switch (m_nStyle & kStyleIconMask) {
        case MB_ICONHAND:
            lpszIcon = IDI_HAND;
            break;
        case MB_ICONQUESTION:
            lpszIcon = IDI_QUESTION;
            break;
        case MB_ICONEXCLAMATION:
            lpszIcon = IDI_EXCLAMATION;
            break;
        case MB_ICONASTERISK:
            lpszIcon = IDI_ASTERISK;
            break;
        default:
            break;
        }
        // System icons are shared: the image takes a copy and the handle is not destroyed.
        if (HICON hIcon = lpszIcon != NULL ? ::LoadIcon(NULL, lpszIcon) : NULL)
            m_iconImage.AssignFromHIcon(hIcon);
    }
}

int CVzMsgBox::DefaultButtonIndexFromStyle() const
{
    // No bits answer -1, which keeps the default set along with the buttons. MB_DEFBUTTON3 (0x200)
    // gives 0x200 >> 8 = 2, and values above 0x500 fall back to the first button.
    const UINT nBits = m_nStyle & kStyleDefaultMask;
    if (nBits == 0)
        return -1;
    if (nBits >= MB_DEFBUTTON2 && nBits <= 0x500)
        return int(nBits >> 8);
    return 0;
}

// ---- Remembered answers ----

int CVzMsgBox::stat_TextChecksum(const CString& strText)
{
    // Unsigned arithmetic wraps by definition; the stored keys read the result as signed.
    uint32_t nSum = 0;
    // "AB" gives 0 * 65 + 1 * 66 = 66. The result is part of the stored profile key, so a changed
    // formula would no longer find the answers users have already saved.
    for (int i = 0; i < strText.GetLength(); ++i)
        nSum += uint32_t(i) * uint32_t(WORD(strText[i]));
    return static_cast<int>(nSum);
}

CString CVzMsgBox::BuildRememberKey() const
{
    CString strKey;
    // Without a unique id and help id, the text "AB" gives "msgbox-not-unique-helpid-0-chksum-66".
    // Since the text takes part, a reworded message normally gets a new key and is asked again.
    strKey.Format(_T("msgbox-%s-helpid-%d-chksum-%d"),
                  m_strUniqueId.IsEmpty() ? _T("not-unique") : static_cast<LPCTSTR>(m_strUniqueId),
                  int(m_nHelpId), stat_TextChecksum(m_strText));
    return strKey;
}

void CVzMsgBox::EndWithButton(int nId)
{
    // Help and Copy are actions, not answers: remembered, they would end every later box with an id
    // no caller handles.
    const bool bAnswer = nId != IDHELP && nId != kIdCopy;
    // The countdown ends the box through here too, so a checked box also stores the default answer
    // when time runs out.
    if (bAnswer && IsRememberStyle() && ::GetDlgItem(m_hWnd, kIdCheckBox) != NULL &&
        ::IsDlgButtonChecked(m_hWnd, kIdCheckBox) == BST_CHECKED) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->WriteProfileInt(kProfileSection, BuildRememberKey(), nId);
    }
    EndDialog(nId);
}

// ---- Modal run ----

HGLOBAL CVzMsgBox::BuildTemplate() const
{
    // DLGTEMPLATE, then the empty menu, the default class, the empty title, the point size and the face.
    constexpr SIZE_T nSize = sizeof(DLGTEMPLATE) + 3 * sizeof(WORD) + sizeof(WORD) + sizeof(kTemplateFace);
    // 18 bytes of DLGTEMPLATE, 6 for the three empty words, 2 for the point size and 28 for the 14
    // characters of the face with its terminator. Another face changes the sum.
    static_assert(nSize == 54, "the in-memory template has a fixed size");
    HGLOBAL hTemplate = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nSize);
    if (hTemplate == NULL)
        return NULL;
    auto* pBytes = static_cast<BYTE*>(::GlobalLock(hTemplate));
    if (pBytes == NULL) {
        ::GlobalFree(hTemplate);
        return NULL;
    }
    auto* pTemplate = reinterpret_cast<DLGTEMPLATE*>(pBytes);
    // Fields not set here keep the zero from GMEM_ZEROINIT. That includes the item count, so the
    // template brings no controls and they must be created once the dialog exists.
    pTemplate->style = kTemplateStyle;
    pTemplate->dwExtendedStyle = g_ResourceManager->IsRightToLeftLanguage() == 1 ? WS_EX_LAYOUTRTL : 0;
    pTemplate->cx = kTemplateWidth;
    pTemplate->cy = kTemplateHeight;
    auto* pWords = reinterpret_cast<WORD*>(pBytes + sizeof(DLGTEMPLATE));
    pWords[3] = kTemplatePointSize; // after the zero menu, class and title words
    // The face starts at byte 26, after the header's 18 bytes and four words, and fills the block
    // exactly to its end.
    memcpy(pWords + 4, kTemplateFace, sizeof(kTemplateFace));
    ::GlobalUnlock(hTemplate);
    return hTemplate;
}

INT_PTR CVzMsgBox::DoModal()
{
    if (IsRememberStyle()) {
        if (CWinApp* pApp = AfxGetApp()) {
            // -1 stands for nothing stored. Any other value is returned as the answer without a
            // window being shown, so callers can't tell it from a click.
            const int nRemembered = int(pApp->GetProfileInt(kProfileSection, BuildRememberKey(), -1));
            if (nRemembered != -1)
                return nRemembered;
        }
    }
    HGLOBAL hTemplate = BuildTemplate();
    if (hTemplate == NULL)
        return m_nEscapeId;
    // Without a live parent the framework picks this thread's main or active window as the owner.
    CWnd* pOwner = ::IsWindow(m_hWndParent) ? CWnd::FromHandle(m_hWndParent) : NULL;
    // Stays the result when the dialog can't be set up; it is -1 unless an escape id has been set
    // by then.
    INT_PTR nResult = m_nEscapeId;
    if (InitModalIndirect(hTemplate, pOwner)) {
        try {
            nResult = CVzNCW<CVzResizableDialog>::DoModal();
        } catch (CMemoryException* pException) {
            // Framework exceptions caught by pointer have to be released with Delete. Running out
            // of memory then counts as the escape answer instead of reaching the caller.
            pException->Delete();
            nResult = m_nEscapeId;
        }
    }
    // The dialog keeps the handle given to InitModalIndirect; clearing it before the memory is
    // freed leaves no stale handle in the object, and the next run builds a new template.
    m_hDialogTemplate = NULL;
    ::GlobalFree(hTemplate);
    return nResult;
}

// ---- Commands and keys ----

BOOL CVzMsgBox::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A null pHandlerInfo means the command is really being carried out; with a pointer the
    // framework only asks whether a handler exists, and the check must not be flipped for that.
    if (nID == UINT(kIdCheckBox) && nCode == CN_COMMAND && pHandlerInfo == NULL &&
        IsClickMadeByEnter(kIdCheckBox)) {
        // Enter is not the check box's: put its check back and end the box with the default id.
        CheckDlgButton(kIdCheckBox,
                       IsDlgButtonChecked(kIdCheckBox) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        if (m_nDefaultId != -1)
            EndWithButton(m_nDefaultId);
        return TRUE;
    }
    // Ordinary check box clicks and the ids of static controls go to the framework; as commands of
    // the box they would end it.
    const bool bRouted = nID == UINT(kIdCheckBox) || nID == 0xFFFF || nID == UINT(-1);
    if (nCode != CN_COMMAND || bRouted)
        return CVzNCW<CVzResizableDialog>::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // Answers the framework's query by claiming the command, without running anything.
    if (pHandlerInfo != NULL)
        return TRUE;
    // A click on Help or Copy runs its action and leaves the box open. Any other id ends the box
    // and becomes its result, whether or not a button has that id.
    if (nID == IDHELP && !IsClickMadeByEnter(IDHELP))
        ShowHelp();
    else if (nID == UINT(kIdCopy) && !IsClickMadeByEnter(kIdCopy))
        CopyTextToClipboard();
    else
        EndWithButton(int(nID));
    return TRUE;
}

bool CVzMsgBox::IsClickMadeByEnter(int nId) const
{
    // The themed buttons and the check box turn Enter into their own click before the box sees the key,
    // so the key is recognised as the message being dispatched.
    const MSG& msg = AfxGetThreadState()->m_msgCur;
    // After a mouse click the current message is a mouse message, and after Space its key differs,
    // so both count as ordinary clicks. The parent and id tests tie the key to this very control.
    return msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN && msg.hwnd != NULL &&
           ::GetParent(msg.hwnd) == m_hWnd && ::GetDlgCtrlID(msg.hwnd) == nId;
}

BOOL CVzMsgBox::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CVzNCW<CVzResizableDialog>::PreTranslateMessage(pMsg);
    // While a locked countdown runs, every key press is swallowed here, Tab and Escape included.
    // Alt+F4 arrives as a system key and passes the test above, but WindowProc refuses the
    // WM_CLOSE it leads to.
    if (IsLockedCountdown())
        return TRUE;
    const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0, bShift = ::GetKeyState(VK_SHIFT) < 0,
               bAlt = ::GetKeyState(VK_MENU) < 0;
    switch (pMsg->wParam) {
    case VK_ESCAPE:
    case VK_CANCEL:
        // The key is consumed even without an escape id; otherwise the dialog manager would turn
        // Escape into an IDCANCEL command, and OnCmdMsg would end the box with it.
        if (m_nEscapeId != -1)
            EndWithButton(m_nEscapeId);
        return TRUE;
    case VK_RETURN: {
        const HWND hWndFocus = ::GetFocus();
        if (hWndFocus == NULL)
            break;
        const int nFocusId = ::IsChild(m_hWnd, hWndFocus) ? ::GetDlgCtrlID(hWndFocus) : 0;
        // A focused button replaces the default before the box ends. Focus on the message text
        // matches no button, so the default id already set is used.
        if (IsButtonId(nFocusId))
            m_nDefaultId = nFocusId;
        if (m_nDefaultId != -1)
            EndWithButton(m_nDefaultId);
        return TRUE;
    }
    case 'C':
    case VK_INSERT:
        // Only plain Ctrl+C and Ctrl+Insert count. The whole message is copied, not a selection in
        // the edit control, and with kExNoCopyKeys the key is still consumed, so that control
        // never sees it.
        if (!bCtrl || bShift || bAlt)
            break;
        if (!(m_nStyleEx & kExNoCopyKeys))
            CopyTextToClipboard();
        return TRUE;
    case VK_F1:
        if (m_nStyleEx & kExHelpKey)
            ShowHelp();
        return TRUE;
    default:
        break;
    }
    return CVzNCW<CVzResizableDialog>::PreTranslateMessage(pMsg);
}

LRESULT CVzMsgBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Returning 0 keeps WM_CLOSE from the default dialog handling, which would send IDCANCEL
        // and so end even a box without an escape id or one still locked.
        if (!IsLockedCountdown() && m_nEscapeId != -1)
            EndWithButton(m_nEscapeId);
        return 0;
    case WM_TIMER:
        if (wParam != kTimeoutTimerId)
            break;
        OnTimer(wParam);
        return 0;
    default:
        break;
    }
    return CVzNCW<CVzResizableDialog>::WindowProc(message, wParam, lParam);
}

// ---- Countdown ----

bool CVzMsgBox::TimeoutTick()
{
    // With 3 seconds set, the calls leave 2, 1 and 0, and the third returns true. A counter
    // already at 0 stays there.
    if (m_nTimeout == 0)
        return true;
    --m_nTimeout;
    return m_nTimeout == 0;
}

void CVzMsgBox::OnTimer(UINT_PTR)
{
    // At zero a locked box only has its controls enabled and stays open, while an unlocked one
    // ends with the default id. TimeoutTick has lowered the counter by then, so IsLockedCountdown
    // no longer blocks keys and closing.
    if (TimeoutTick()) {
        KillTimer(m_nTimerId != 0 ? m_nTimerId : kTimeoutTimerId);
        m_nTimerId = 0;
        if (m_bLock)
            EnableButtons(true);
        else
            EndWithButton(m_nDefaultId);
    }
    if (HWND hWndDefault = ::GetDlgItem(m_hWnd, m_nDefaultId)) {
        // Built from the stored caption, not from the window's text, so the suffix doesn't pile
        // up: "&OK = 2", then "&OK = 1", then "&OK" again. EndDialog doesn't destroy the window at
        // once, so this may still run after the box was ended.
        const CString strCaption = ButtonCaption(m_nDefaultId);
        ::SetWindowText(hWndDefault, m_nTimeout > 0 ? CountdownCaption(strCaption, m_nTimeout) : strCaption);
    }
}

void CVzMsgBox::EnableButtons(bool bEnable)
{
    // Buttons are looked up by id, and those without a window are skipped.
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); ++i)
        if (HWND hWnd = ::GetDlgItem(m_hWnd, m_arrButtons[i]->m_nId))
            ::EnableWindow(hWnd, bEnable);
    if (HWND hWnd = ::GetDlgItem(m_hWnd, kIdCheckBox))
        ::EnableWindow(hWnd, bEnable);
}

// ---- Clipboard and help ----

bool CVzMsgBox::CopyTextToClipboard()
{
    if (!::OpenClipboard(m_hWnd))
        return false;
    bool bPlaced = false;
    // Emptying the clipboard makes this window its owner, which placing data requires. If a later
    // step fails, the previous contents are gone all the same.
    if (::EmptyClipboard()) {
        // Includes the terminating null that CF_UNICODETEXT requires: a two-character text takes 3
        // * 2 = 6 bytes.
        const SIZE_T nBytes = SIZE_T(m_strText.GetLength() + 1) * sizeof(WCHAR);
        if (HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nBytes)) {
            if (void* pText = ::GlobalLock(hText)) {
                memcpy(pText, static_cast<LPCWSTR>(m_strText), nBytes);
                ::GlobalUnlock(hText);
                bPlaced = ::SetClipboardData(CF_UNICODETEXT, hText) != NULL;
            }
            // The clipboard owns the memory only once it was placed there.
            if (!bPlaced)
                ::GlobalFree(hText);
        }
    }
    ::CloseClipboard();
    return bPlaced;
}

// Reached from a click on Help and from F1 when kExHelpKey is set. The routing result is dropped,
// so the box stays open even if nothing handles the command.
void CVzMsgBox::ShowHelp()
{
    // The framework's help command, routed past the box's own handling (which would end the box with
    // it) to the dialog, its parent and the application.
    CVzNCW<CVzResizableDialog>::OnCmdMsg(ID_HELP, CN_COMMAND, NULL, NULL);
}
