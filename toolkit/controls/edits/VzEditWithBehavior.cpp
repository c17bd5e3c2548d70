// CVzEditWithBehavior's edit side: text access, the valid-text checks after paste and set-text, cut
// and clear through the behaviour's Delete rules, and routing to the behaviour. The behaviour base's
// defaults follow. The rich-edit set-up is in VzEditWithBehaviorRich.cpp.
#include "toolkit/controls/edits/VzEditWithBehavior.h"

IMPLEMENT_DYNAMIC(CVzEditWithBehavior, CVzEdit)

BEGIN_MESSAGE_MAP(CVzEditWithBehavior, CVzEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, OnPaste)
ON_MESSAGE(WM_CUT, OnCut)
ON_MESSAGE(WM_CLEAR, OnClear)
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

// ---- text ----

void CVzEditWithBehavior::TextSet(LPCTSTR lpszText)
{
    // NULL counts as empty text in a plain edit. The rich path has to ask for its colouring
    // itself.
    if (!IsRichEdit()) {
        SetWindowText(lpszText != NULL ? lpszText : _T(""));
        return;
    }
    SetTextByStreamIn(lpszText);
    TextColorize();
}

// The result is emptied first, so a caller gets an empty string, not its old contents, when there
// is no window.
void CVzEditWithBehavior::TextGet(CString& strText) const
{
    strText.Empty();
    if (GetSafeHwnd() == NULL)
        return;
    if (IsRichEdit())
        strText = GetTextByStreamOut();
    else
        GetWindowText(strText);
}

void CVzEditWithBehavior::TextGetTrimmed(CString& strText) const
{
    TextGet(strText);
    strText.Trim();
}

// By default the current text is its own valid form, so the comparisons after paste and set-text
// find nothing to correct. An override supplies the behaviour's form.
void CVzEditWithBehavior::GetBehaviorValidText(CString& strText)
{
    TextGet(strText);
}

// In a plain edit this sends WM_SETTEXT, and OnSetText then checks the text again.
// GetBehaviorValidText must therefore return an already valid text unchanged, or the two would
// call each other without end.
void CVzEditWithBehavior::ApplyValidText(const CString& strValid)
{
    if (IsRichEdit()) {
        SetTextByStreamIn(strValid);
        TextColorize();
    } else {
        SetWindowText(strValid);
    }
}

// Runs when a behaviour's flags change, by way of Reapply. Equal text is not written back, which
// leaves the caret where it is.
void CVzEditWithBehavior::ReapplyBehavior()
{
    if (GetSafeHwnd() == NULL)
        return;
    CString strValid, strText;
    GetBehaviorValidText(strValid);
    TextGet(strText);
    if (strValid != strText)
        ApplyValidText(strValid);
}

// ---- messages ----

void CVzEditWithBehavior::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pRoutedBehavior != nullptr)
        m_pRoutedBehavior->OnChar(nChar, nRepCnt, nFlags);
    else
        Default();
}

void CVzEditWithBehavior::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pRoutedBehavior != nullptr)
        m_pRoutedBehavior->OnKeyDown(nChar, nRepCnt, nFlags);
    else
        Default();
}

void CVzEditWithBehavior::OnKillFocus(CWnd* pNewWnd)
{
    if (m_pRoutedBehavior != nullptr)
        m_pRoutedBehavior->OnKillFocus(pNewWnd);
    else
        Default();
}

// A behaviour that keeps the base OnPaste ends up in PasteDefault too. That method must not go
// back through OnPaste, or the two would loop.
LRESULT CVzEditWithBehavior::OnPaste(WPARAM wParam, LPARAM lParam)
{
    if (m_pRoutedBehavior != nullptr)
        return m_pRoutedBehavior->OnPaste(wParam, lParam);
    return PasteDefault();
}

LRESULT CVzEditWithBehavior::PasteDefault()
{
    if ((GetStyle() & ES_READONLY) != 0)
        return 0;
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    // Goes straight to the control's original window procedure; sending WM_PASTE would arrive in
    // OnPaste again.
    DefWindowProc(WM_PASTE, 0, 0);
    CString strValid, strText;
    GetBehaviorValidText(strValid);
    TextGet(strText);
    if (strValid != strText) {
        ApplyValidText(strValid);
        // Replacing the text loses the selection, so the one from before the paste is set again.
        // When the pasted text was valid as it stood, the control's own caret position is left
        // alone.
        SetSel(nStart, nEnd);
        SendMessage(EM_SCROLLCARET);
    }
    return 0;
}

LRESULT CVzEditWithBehavior::OnCut(WPARAM, LPARAM)
{
    // A further WM_CUT that arrives while the Delete key is being handled is dropped.
    if ((m_nBehaviorState & kStateCutting) != 0)
        return 0;
    m_nBehaviorState |= kStateCutting;
    // Kept in a local so that the check after the Delete key needs no member of an object that may
    // be gone.
    const HWND hWnd = m_hWnd;
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    // Without a selection a Delete key would remove the character after the caret, so nothing is
    // sent. The copy must come first, while the text is still there.
    if (nStart != nEnd) {
        SendMessage(WM_COPY);
        SendOwnDeleteKey();
    }
    // The Delete rules may have ended the window; the guard then belongs to nobody.
    if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this)
        m_nBehaviorState &= ~kStateCutting;
    return 0;
}

LRESULT CVzEditWithBehavior::OnClear(WPARAM, LPARAM)
{
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    if (nStart != nEnd)
        SendOwnDeleteKey();
    return 0;
}

LRESULT CVzEditWithBehavior::OnSetText(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = DefWindowProc(WM_SETTEXT, wParam, lParam);
    CString strValid, strText;
    GetBehaviorValidText(strValid);
    TextGet(strText);
    // ApplyValidText colours a rich edit itself, so the other branch colours only text that was
    // accepted as it came.
    if (strValid != strText)
        ApplyValidText(strValid);
    else if (IsRichEdit())
        TextColorize();
    if (IsWindowVisible())
        Invalidate();
    return lResult;
}

void CVzEditWithBehavior::PostNcDestroy()
{
    // OnCut leaves the bit set when its window ended; an object attached again would then ignore
    // every cut. It is cleared before the base call, where MFC objects commonly delete themselves.
    m_nBehaviorState &= ~kStateCutting;
    CVzEdit::PostNcDestroy();
}

// ---- behaviour defaults ----

void CVzEditWithBehavior::CBehaviorBase::OnKeyDown(UINT, UINT, UINT)
{
    DefaultProcessing();
}

void CVzEditWithBehavior::CBehaviorBase::OnKillFocus(CWnd*)
{
    if (HasWindow())
        DefaultProcessing();
}

LRESULT CVzEditWithBehavior::CBehaviorBase::OnPaste(WPARAM, LPARAM)
{
    if (!HasWindow() || (m_pOwner->GetStyle() & ES_READONLY) != 0)
        return 0;
    return m_pOwner->PasteDefault();
}

// Default passes on the message being handled now, with its original parameters, so this is of use
// only from within a message handler.
LRESULT CVzEditWithBehavior::CBehaviorBase::DefaultProcessing()
{
    return HasWindow() ? m_pOwner->Default() : 0;
}

void CVzEditWithBehavior::CBehaviorBase::Reapply()
{
    if (HasWindow())
        m_pOwner->ReapplyBehavior();
}

bool CVzEditWithBehavior::CBehaviorBase::IsCharAcceptable(WCHAR ch)
{
    return HasWindow() ? m_pOwner->IsCharAcceptable(ch) : true;
}

// Adding wins over removing: flags 5, add 2, remove 3 gives 2 | 4 = 6, with bit 2 set although it
// is in both arguments.
bool CVzEditWithBehavior::CBehaviorBase::ModifyFlags(DWORD dwAdd, DWORD dwRemove)
{
    const DWORD dwNew = dwAdd | (m_dwFlags & ~dwRemove);
    if (dwNew == m_dwFlags)
        return false;
    // Stored before Reapply, so that the valid text is worked out under the new flags.
    m_dwFlags = dwNew;
    Reapply();
    return true;
}

void CVzEditWithBehavior::CBehaviorBase::DefaultAndColorize()
{
    DefaultProcessing();
    if (m_pOwner != nullptr)
        m_pOwner->TextColorize();
}
