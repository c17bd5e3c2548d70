// CBehaviorMasked's typing and deleting: a character lands in the editable position at the caret
// (literals before it are written again), Backspace and Delete step over literals, and a filled group
// selects the next one.
#include "toolkit/controls/edits/VzBehaviorMasked.h"

#include <algorithm>

namespace {

// Turns keystrokes into changes of a masked text. OnChar filters the character and picks a handler
// by what the mask has at the caret: an editable position, the same literal, or a different
// literal. The handlers change the text, place the caret and, depending on the options, normalise
// and move to the next group. Backspace finds the position to clear and sends the edit a Delete
// key, leaving a state bit that tells Delete where the caret belongs afterwards.
constexpr BYTE kStateBackspace = 0x01;

} // namespace

// ---- typing ----

void CVzEditWithBehavior::CBehaviorMasked::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_strMask.IsEmpty()) {
        DefaultAndColorize();
        return;
    }
    const WCHAR ch = WCHAR(nChar);
    // Backspace is handled as a key press in OnKeyDown, so its character message is swallowed
    // here.
    if ((m_pOwner->GetStyle() & ES_READONLY) != 0 || ch == VK_BACK)
        return;
    int nStart = 0, nEnd = 0;
    m_pOwner->GetSel(nStart, nEnd);
    const CString strText = Text();
    const int nFirstPrompt = strText.Find(m_chPrompt);
    const bool bHasPrompt = ArePromptsShown() && nFirstPrompt >= 0;
    // Insert mode with a full text and no prompt to use up has no room: the character is dropped
    // and the text is only normalised.
    if (GetFlag0() && strText.GetLength() == m_strMask.GetLength() && !bHasPrompt && nStart == nEnd) {
        Normalize(true);
        return;
    }
    // Control characters, such as the one Ctrl+C produces, go to the edit's default handling if
    // they are acceptable.
    if (!iswprint(ch) && !::IsCharAlphaNumericW(ch)) {
        if (IsCharAcceptable(ch))
            DefaultAndColorize();
        return;
    }
    if (nStart >= m_strMask.GetLength())
        return;
    if (IsEditable(nStart))
        TypeAtEditable(ch, nStart, nEnd, strText, nFirstPrompt);
    else if (ch == m_strMask[nStart])
        TypeOwnLiteral(ch, nStart, nEnd, strText, nFirstPrompt);
    else
        TypeAcrossLiterals(ch, nRepCnt, nFlags, nStart, nEnd);
}

void CVzEditWithBehavior::CBehaviorMasked::TypeAtEditable(WCHAR ch, int nStart, int nEnd,
                                                          const CString& strText, int nFirstPrompt)
{
    // OnChar has already found this position editable, so the rule lookup cannot return -1.
    const CharRule& rule = m_rules[m_rules.FindRule(m_strMask[nStart])];
    if (!rule.Check(ch) || !IsCharAcceptable(ch))
        return;
    const bool bOnPrompt = ArePromptsShown() && nStart < strText.GetLength() && strText[nStart] == m_chPrompt;
    // Widening the selection by one makes the new character replace the one at the caret. This
    // happens in overwrite mode and whenever the caret stands on a prompt.
    if ((!GetFlag0() || bOnPrompt) && nStart == nEnd && nStart < strText.GetLength())
        nEnd = nStart + 1;
    Select(nStart, nEnd);
    ReplaceSelection(CString(rule.Convert(ch)));
    // Must come before AppendTrailingLiterals, which acts only if the caret stands where the
    // trailing literals begin.
    Select(nStart + 1, nStart + 1);
    const bool bAppended = AppendTrailingLiterals();
    // When a prompt before the caret made room, the characters between moved one to the left, so
    // the caret stays: typing 9 at 3 in "12_4" gives "1294" with the caret still at 3.
    if (GetFlag0() && nFirstPrompt >= 0 && nFirstPrompt < nStart && !bOnPrompt &&
        Text().Find(m_chPrompt, nStart + 1) < 0)
        Select(nStart, nStart);
    if (GetFlag0() || ArePromptsShown())
        Normalize(true);
    if (!bAppended)
        SelectNextGroup(nStart);
}

// The typed character is the mask's own literal at nStart, so no rule is asked and nothing is
// converted.
void CVzEditWithBehavior::CBehaviorMasked::TypeOwnLiteral(WCHAR ch, int nStart, int nEnd,
                                                          const CString& strText, int nFirstPrompt)
{
    if (!IsCharAcceptable(ch))
        return;
    const bool bOnPrompt = ArePromptsShown() && nStart < strText.GetLength() && strText[nStart] == m_chPrompt;
    if ((!GetFlag0() || bOnPrompt) && nEnd != strText.GetLength())
        nEnd = nStart + 1;
    Select(nStart, nEnd);
    ReplaceSelection(CString(ch));
    Select(nStart + 1, nStart + 1);
    if (GetFlag0() && nFirstPrompt >= 0 && nFirstPrompt < nStart && !bOnPrompt &&
        Text().Find(m_chPrompt, nStart + 1) < 0)
        Select(nStart, nStart);
    if (GetFlag0() || ArePromptsShown())
        Normalize(true);
    SelectNextGroup(nStart);
}

void CVzEditWithBehavior::CBehaviorMasked::TypeAcrossLiterals(WCHAR ch, UINT nRepCnt, UINT nFlags, int nStart,
                                                              int nEnd)
{
    int nOffset = 1;
    while (nStart + nOffset < m_strMask.GetLength() && !IsEditable(nStart + nOffset))
        ++nOffset;
    // Only literals follow up to the end of the mask, so the character has nowhere to go.
    if (!IsEditable(nStart + nOffset))
        return;
    const WCHAR chTarget = m_strMask[nStart + nOffset];
    INT_PTR nRule = -1;
    for (INT_PTR i = 0; i < m_rules.GetSize() && nRule < 0; ++i) {
        // Several rules may share a mask character; each is tried until one accepts. This happens
        // before any change, so a refused character leaves the text as it was.
        if (m_rules[i].m_chMask == chTarget && m_rules[i].Check(ch))
            nRule = i;
    }
    if (nRule < 0 || !IsCharAcceptable(ch))
        return;
    if (nStart != nEnd) {
        ReplaceSelection(CString(m_rules[nRule].Convert(ch)));
        Select(nStart + nOffset + 1, nStart + nOffset + 1);
        if (ArePromptsShown())
            Normalize(true);
        return;
    }
    // The literals are written again; the character then lands in the editable position behind them.
    Select(nStart, nStart + nOffset);
    m_pOwner->ReplaceSel(m_strMask.Mid(nStart, nOffset), TRUE);
    // The caret now stands on an editable position, so this second pass ends in TypeAtEditable.
    // Typing 3 at 2 in "12-__" writes the hyphen again and puts the 3 at position 3.
    OnChar(ch, nRepCnt, nFlags);
}

// SetData stops with the last data character, so literals closing the mask are missing after it.
// For mask "(##)" the text "(12" with the caret at 3 becomes "(12)", and the caret stays at 3.
// Answers true only if something was added.
bool CVzEditWithBehavior::CBehaviorMasked::AppendTrailingLiterals()
{
    int nRunStart = m_strMask.GetLength();
    while (nRunStart > 0 && !IsEditable(nRunStart - 1))
        --nRunStart;
    if (nRunStart == m_strMask.GetLength())
        return false;
    int nStart = 0, nEnd = 0;
    m_pOwner->GetSel(nStart, nEnd);
    const CString strText = Text();
    if (nStart != nRunStart || strText.GetLength() != nRunStart)
        return false;
    m_pOwner->TextSet(strText + m_strMask.Mid(nRunStart));
    Select(nStart, nEnd);
    return true;
}

void CVzEditWithBehavior::CBehaviorMasked::SelectNextGroup(int nPosition)
{
    const CString strText = Text();
    // Acts only when nPosition is the last editable position before a literal, so the selection
    // jumps as a group is completed: after position 1 of "##-##", positions 3 to 5 are selected.
    if (!GetFlag2() || strText.IsEmpty() || !IsEditable(nPosition) ||
        nPosition + 1 >= m_strMask.GetLength() || IsEditable(nPosition + 1))
        return;
    int nGroupStart = nPosition + 1;
    while (nGroupStart < strText.GetLength() && !IsEditable(nGroupStart))
        ++nGroupStart;
    if (nGroupStart >= strText.GetLength())
        return;
    int nGroupEnd = nGroupStart;
    while (nGroupEnd < strText.GetLength() && IsEditable(nGroupEnd))
        ++nGroupEnd;
    Select(nGroupStart, nGroupEnd);
    if (!ArePromptsShown())
        return;
    // Whatever the group held is replaced by prompts. ReplaceSel leaves the caret behind the new
    // text, so the group is selected again.
    m_pOwner->ReplaceSel(CString(m_chPrompt, nGroupEnd - nGroupStart), TRUE);
    Select(nGroupStart, nGroupEnd);
}

// ---- deleting ----

void CVzEditWithBehavior::CBehaviorMasked::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if ((nChar != VK_BACK && nChar != VK_DELETE) || m_strMask.IsEmpty()) {
        DefaultProcessing();
        return;
    }
    if ((m_pOwner->GetStyle() & ES_READONLY) != 0)
        return;
    if (nChar == VK_BACK)
        Backspace();
    else
        Delete();
}

void CVzEditWithBehavior::CBehaviorMasked::Backspace()
{
    // Set before the Delete key is sent, since Delete reads it.
    m_nMaskState |= kStateBackspace;
    int nStart = 0, nEnd = 0;
    m_pOwner->GetSel(nStart, nEnd);
    if (nStart != nEnd) {
        m_pOwner->SendOwnDeleteKey();
        return;
    }
    const CString strText = Text();
    const int nLast = m_strMask.GetLength() - 1;
    bool bMoved = false;
    for (int nPosition = nStart - 1; nPosition >= 0 && nPosition <= nLast;) {
        Select(nPosition, nPosition);
        // A literal closing the mask is not removed; the caret just moves in front of it.
        if (nPosition == nLast && nPosition < strText.GetLength() &&
            strText[nPosition] == m_strMask[nPosition])
            return;
        if (IsEditable(nPosition)) {
            // An editable position directly before the caret is cleared. One reached across
            // literals is not: in "12-34" with the caret at 3 the first Backspace only moves to 2,
            // and the next clears the 2.
            if (!bMoved)
                m_pOwner->SendOwnDeleteKey();
            else
                Select(nPosition + 1, nPosition + 1);
            return;
        }
        if (nPosition + 1 == strText.GetLength()) {
            m_pOwner->SendOwnDeleteKey();
            if (bMoved)
                Select(nPosition + 1, nPosition + 1);
            return;
        }
        --nPosition;
        bMoved = true;
        // Only literals lay before the caret, so it goes to the start.
        if (nPosition < 0)
            Select(0, 0);
    }
}

void CVzEditWithBehavior::CBehaviorMasked::Delete()
{
    int nStart = 0, nEnd = 0;
    m_pOwner->GetSel(nStart, nEnd);
    const CString strText = Text();
    const int nLast = m_strMask.GetLength() - 1;
    if (nStart == nEnd) {
        int nPosition = nStart;
        bool bMoved = false;
        for (; nPosition <= nLast; ++nPosition, bMoved = true) {
            if ((nPosition == nLast && nPosition < strText.GetLength() &&
                 strText[nPosition] == m_strMask[nPosition]) ||
                IsEditable(nPosition) || nPosition == strText.GetLength() - 1)
                break;
            m_pOwner->SendMessage(WM_KEYDOWN, VK_RIGHT);
        }
        // Stepping over literals uses up the key press: Delete at 2 in "12-34" moves the caret to
        // 3 and removes nothing.
        if (bMoved)
            return;
        if (ArePromptsShown()) {
            const bool bAfterBackspace = (m_nMaskState & kStateBackspace) != 0;
            if ((!bAfterBackspace && nPosition > nLast) || nPosition >= strText.GetLength())
                return;
            // The character is overwritten by a prompt, so those behind it keep their places.
            // Delete at 0 turns "12-34" into "_2-34" and moves on to 1; after Backspace the caret
            // stays on the prompt.
            Select(nPosition, nPosition + 1);
            m_pOwner->ReplaceSel(CString(m_chPrompt), TRUE);
            if (bAfterBackspace) {
                Select(nPosition, nPosition);
                m_nMaskState &= ~kStateBackspace;
            } else {
                Select(nPosition + 1, nPosition + 1);
            }
            return;
        }
        m_nMaskState &= ~kStateBackspace;
    }
    int nDataStart = 0, nDataEnd = 0;
    GetDataSelection(nDataStart, nDataEnd);
    // The selection covers nothing but literals, so it is only collapsed.
    if (nDataStart == nDataEnd && nStart != nEnd) {
        Select(nStart, nStart);
        return;
    }
    CString strData = GetData();
    if (nDataStart == nDataEnd)
        nDataEnd = nDataStart + 1;
    nDataEnd = std::min(nDataEnd, strData.GetLength());
    if (nDataEnd <= nDataStart)
        return;
    strData.Delete(nDataStart, nDataEnd - nDataStart);
    // Prompts take the place of the deleted data: deleting 1 to 4 in "12-34" gives "1_-_4". With
    // prompts off the rest moves up, so Delete at 1 gives "13-4".
    if (ArePromptsShown())
        strData.Insert(nDataStart, CString(m_chPrompt, nDataEnd - nDataStart));
    SetData(strData);
    // Puts back the closing literals that SetData leaves out.
    if (ArePromptsShown())
        Normalize(false);
    Select(nStart, nStart);
}
