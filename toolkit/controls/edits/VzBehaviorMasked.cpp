// CBehaviorMasked: character rules and their archive, the mask and prompt, the valid text, the data
// view (text without literals) and normalising a text against the mask. Typing and deleting are in
// VzBehaviorMaskedInput.cpp.
#include "toolkit/controls/edits/VzBehaviorMasked.h"

#include <algorithm>

namespace {

// Keeps the text of an edit in step with a mask. A mask position is editable when its character
// has a rule, and a literal otherwise; nearly everything here rests on that test. The text itself
// lives in the owner edit and is read again on each call, so nothing is cached. Edits go through
// the data view: the literals are taken out, the data is changed, and SetData weaves the literals
// back in. Normalize then repairs what that leaves incomplete, such as missing literals and
// prompts.
bool IsDigitRule(WCHAR ch)
{
    return iswdigit(ch) != 0;
}

bool IsLetterRule(WCHAR ch)
{
    return iswalpha(ch) != 0;
}

bool IsLetterOrDigitRule(WCHAR ch)
{
    return iswalnum(ch) != 0;
}

// A stored rule: its character and its colour, 32 bits each.
constexpr DWORD_PTR kStoredRuleBytes = 8;

} // namespace

// ---- rules ----

void CVzEditWithBehavior::CBehaviorMasked::CharRule::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(m_chMask) << DWORD(m_clrColor);
        return;
    }
    DWORD dwChar = 0, dwColor = 0;
    ar >> dwChar >> dwColor;
    m_chMask = WCHAR(dwChar & 0xFFFF);
    m_clrColor = COLORREF(dwColor);
    // A loaded rule has no functions, so until they are assigned again it accepts every character
    // and converts none.
    m_pfnCheck = nullptr;
    m_pfnConvert = nullptr;
}

void CVzEditWithBehavior::CBehaviorMasked::CharRuleArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(GetSize());
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ElementAt(i).Serialize(ar);
        return;
    }
    DWORD dwCount = 0;
    ar >> dwCount;
    // Loading replaces the rules already present, including the defaults added by the constructor.
    RemoveAll();
    // The count is outside input: a count the archive cannot hold is refused, and the rules are added
    // as they are read, so a stream of unknown length ends with its own error instead of room being
    // made for billions of rules first.
    ar.CheckLoadCount(DWORD_PTR(dwCount) * kStoredRuleBytes);
    for (DWORD i = 0; i < dwCount; ++i) {
        CharRule rule;
        rule.Serialize(ar);
        Add(rule);
    }
}

// The first rule with the character wins. The answer -1 is also how the callers recognise a
// literal.
INT_PTR CVzEditWithBehavior::CBehaviorMasked::CharRuleArray::FindRule(WCHAR ch) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i).m_chMask == ch)
            return i;
    }
    return -1;
}

// ---- mask and options ----

CVzEditWithBehavior::CBehaviorMasked::CBehaviorMasked(CVzEditWithBehavior* pOwner, LPCTSTR lpszMask)
    : CBehaviorBase(pOwner), m_strMask(lpszMask != NULL ? lpszMask : _T(""))
{
    m_rules.Add(CharRule(L'#', IsDigitRule));
    m_rules.Add(CharRule(L'@', IsLetterRule));
    m_rules.Add(CharRule(L'$', IsLetterOrDigitRule));
}

void CVzEditWithBehavior::CBehaviorMasked::SetMask(LPCTSTR lpszMask)
{
    if (lpszMask == NULL)
        AfxThrowInvalidArgException();
    // Setting the same mask again leaves the text already typed alone.
    if (m_strMask == lpszMask)
        return;
    m_strMask = lpszMask;
    // Has to follow the assignment, because the prompts are laid out from the new mask.
    ResetTextToPrompts();
    Reapply();
}

void CVzEditWithBehavior::CBehaviorMasked::SetPromptChar(WCHAR chPrompt)
{
    m_chPrompt = chPrompt;
    Reapply();
}

// With the default rules, mask "##-##" becomes "__-__". Without a window or with prompts off the
// text stays as it is.
void CVzEditWithBehavior::CBehaviorMasked::ResetTextToPrompts()
{
    if (!ArePromptsShown() || !HasWindow())
        return;
    CString strText = m_strMask;
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (IsEditable(i))
            strText.SetAt(i, m_chPrompt);
    }
    m_pOwner->TextSet(strText);
}

// Positions outside the mask count as not editable, so callers may ask about one past the end.
bool CVzEditWithBehavior::CBehaviorMasked::IsEditable(int nPosition) const
{
    return nPosition >= 0 && nPosition < m_strMask.GetLength() && m_rules.FindRule(m_strMask[nPosition]) >= 0;
}

CString CVzEditWithBehavior::CBehaviorMasked::Text() const
{
    CString strText;
    m_pOwner->TextGet(strText);
    return strText;
}

// ---- valid text ----

void CVzEditWithBehavior::CBehaviorMasked::GetValidText(CString& strText, bool bApply)
{
    const CString strCurrent = Text();
    if (m_strMask.IsEmpty()) {
        strText = strCurrent;
        return;
    }
    strText.Empty();
    // Stops at the first character that does not fit: for mask "##-##", the text "12-4x" gives
    // "12-4". A prompt fits at any position while prompts are shown.
    for (int i = 0; i < strCurrent.GetLength() && i < m_strMask.GetLength() && m_strMask[i] != 0; ++i) {
        const WCHAR ch = strCurrent[i], chMask = m_strMask[i];
        const INT_PTR nRule = m_rules.FindRule(chMask);
        if (nRule >= 0 && m_rules[nRule].Check(ch))
            strText += m_rules[nRule].Convert(ch);
        else if (nRule < 0 && ch == chMask)
            strText += ch;
        else if (ArePromptsShown() && ch == m_chPrompt)
            strText += ch;
        else
            break;
    }
    if (bApply && strText != strCurrent && HasWindow())
        m_pOwner->TextSet(strText);
}

// ---- data view ----

CString CVzEditWithBehavior::CBehaviorMasked::GetData() const
{
    const CString strText = Text();
    CString strData;
    // A text longer than the mask has no data view and gives an empty string.
    if (strText.GetLength() > m_strMask.GetLength())
        return strData;
    for (int i = 0; i < strText.GetLength(); ++i) {
        // For mask "##-##", the text "12-34" gives "1234". Prompts differ from the mask too, so
        // they stay in the data and hold their places: "1_-__" gives "1___".
        if (strText[i] != m_strMask[i])
            strData += strText[i];
    }
    return strData;
}

void CVzEditWithBehavior::CBehaviorMasked::GetDataSelection(int& nStart, int& nEnd) const
{
    const CString strText = Text();
    m_pOwner->GetSel(nStart, nEnd);
    // Subtracts the literals in front of a text position. In "12-34" a selection from 3 to 5
    // becomes 2 to 4 in the data.
    const auto toData = [&](int nPosition) {
        nPosition = std::min(nPosition, strText.GetLength());
        int nLiterals = 0;
        for (int i = 0; i < nPosition && i < m_strMask.GetLength(); ++i)
            nLiterals += strText[i] == m_strMask[i];
        return nPosition - nLiterals;
    };
    nStart = toData(nStart);
    nEnd = toData(nEnd);
}

void CVzEditWithBehavior::CBehaviorMasked::SetData(const CString& strData)
{
    CString strText;
    // Ends when either the data or the mask is used up: "1234" gives "12-34", "12" gives just "12"
    // without the hyphen, and surplus data is dropped. Characters are not checked against the
    // rules here.
    for (int i = 0, nData = 0; i < m_strMask.GetLength() && nData < strData.GetLength(); ++i)
        strText += IsEditable(i) ? strData[nData++] : m_strMask[i];
    m_pOwner->TextSet(strText);
}

void CVzEditWithBehavior::CBehaviorMasked::ReplaceSelection(const CString& strText)
{
    int nStart = 0, nEnd = 0;
    GetDataSelection(nStart, nEnd);
    CString strData = GetData();
    const bool bTextHasPrompt = Text().Find(m_chPrompt) >= 0;
    bool bHandled = false, bPromptBefore = false;
    const bool bAtPrompt = nStart < strData.GetLength() && strData[nStart] == m_chPrompt;
    // Applies in insert mode when the selection does not start on a prompt; a prompt there is
    // replaced by the plain path below.
    if (GetFlag0() && ArePromptsShown() && !bAtPrompt && bTextHasPrompt) {
        // Inserting keeps the data's length: a prompt makes room.
        bHandled = true;
        if (nStart != nEnd) {
            strData.Delete(nStart, nEnd - nStart);
        } else {
            // The nearest prompt after the caret is used up first: inserting 9 at 1 in "12__"
            // gives "192_".
            int nPrompt = strData.Find(m_chPrompt, nStart);
            if (nPrompt < 0) {
                // With none behind the caret, the last prompt before it goes, which moves the
                // insertion point one to the left: inserting 9 at 3 in "12_4" gives "1294".
                nPrompt = strData.Left(nStart).ReverseFind(m_chPrompt);
                bPromptBefore = nPrompt >= 0;
            }
            if (nPrompt >= 0)
                strData.Delete(nPrompt);
        }
    }
    if (!bHandled && nStart != nEnd)
        strData.Delete(nStart, nEnd - nStart);
    strData.Insert(bPromptBefore ? nStart - 1 : nStart, strText);
    SetData(strData);
}

// ---- normalising ----

void CVzEditWithBehavior::CBehaviorMasked::Normalize(bool bPadTrailingLiterals)
{
    int nStart = 0, nEnd = 0;
    m_pOwner->GetSel(nStart, nEnd);
    const CString strText = Text();
    CString strSource = strText;
    const int nMaskLength = m_strMask.GetLength();
    // An overlong text gives up its first prompt, so that a real character at the end is not cut
    // off instead.
    if (strSource.GetLength() > nMaskLength && ArePromptsShown()) {
        const int nPrompt = strSource.Left(strSource.GetLength() - 1).Find(m_chPrompt);
        if (nPrompt >= 0)
            strSource.Delete(nPrompt);
    }
    CString strResult;
    for (int i = 0, nMask = 0; i < strSource.GetLength() && nMask < nMaskLength;) {
        const WCHAR ch = strSource[i];
        // The literal is written whether or not the source has it, and a source character is used
        // up only if it matches. So "1234" becomes "12-34" under "##-##".
        if (!IsEditable(nMask)) {
            strResult += m_strMask[nMask++];
            i += ch == m_strMask[nMask - 1];
            continue;
        }
        if ((ArePromptsShown() && ch == m_chPrompt) ||
            m_rules[m_rules.FindRule(m_strMask[nMask])].Check(ch)) {
            strResult += ch;
            ++nMask;
        }
        // A character that fails its rule is skipped, and the next one is tried at the same mask
        // position.
        ++i;
    }
    int nCaret = std::min(nStart, nEnd);
    if (bPadTrailingLiterals && strResult.GetLength() < nMaskLength) {
        const int nOldEnd = strResult.GetLength();
        while (strResult.GetLength() < nMaskLength && !IsEditable(strResult.GetLength()))
            strResult += m_strMask[strResult.GetLength()];
        // A caret at the old end moves behind the added literals: "12" with the caret at 2 becomes
        // "12-" with the caret at 3.
        if (std::max(nStart, nEnd) >= nOldEnd)
            nCaret = strResult.GetLength();
    }
    if (ArePromptsShown()) {
        while (strResult.GetLength() < nMaskLength)
            strResult += IsEditable(strResult.GetLength()) ? m_chPrompt : m_strMask[strResult.GetLength()];
    }
    if (strResult == strText)
        return;
    // The hook may alter the result, hence the second comparison before the text is written.
    OnTextNormalized(strResult);
    if (strResult == strText)
        return;
    m_pOwner->TextSet(strResult);
    Select(nCaret, nCaret);
}
