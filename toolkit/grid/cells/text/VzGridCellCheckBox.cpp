/*
 * Keeps a two- or three-state check in the kind and checked bits of the style word, beside the
 * text of an ordinary text cell. GetCheck decodes these bits and SetCheck writes them; Empty and
 * SetText change the state through SetCheck. The state-text flag decides where text comes from:
 * with it, GetText, SetText and ParseText work with the texts of the states, while Assign and
 * Compare pass over the cell's own text.
 */
#include "toolkit/grid/cells/text/VzGridCellCheckBox.h"

#include "framework/include/AfxArchive.h"

IMPLEMENT_SERIAL(CVzGridCellCheckBox, CVzGridCellString, VERSIONABLE_SCHEMA | 1)

CVzGridCellCheckBox::CVzGridCellCheckBox(CVzGridDataProvider* pDataProvider) : CVzGridCellString(pDataProvider)
{
    ModifyStyle(kVzCheckKindBox, kVzCheckKindMask);
    ModifyStyle(kVzStyleNoEditor, 0);
}

void CVzGridCellCheckBox::Serialize(CArchive& ar)
{
    CVzGridCellString::Serialize(ar);
    // The flags byte and then the three texts follow the base data; this order is the archive
    // format for loading and storing.
    VzSerializeValue(ar, m_flags);
    VzSerializeValue(ar, m_strChecked);
    VzSerializeValue(ar, m_strUnchecked);
    VzSerializeValue(ar, m_strIndeterminate);
}

int CVzGridCellCheckBox::GetCheck() const
{
    // This test must come first: SetCheck sets the checked bit for the indeterminate state too,
    // which would otherwise read as checked.
    if ((GetStyle() & kVzCheckKindMask) == kVzCheckKindMask)
        return kVzIndeterminate;
    return (GetStyle() & kVzCheckChecked) ? kVzChecked : kVzUnchecked;
}

int CVzGridCellCheckBox::SetCheck(int nState)
{
    const int nOld = GetCheck();
    switch (nState) {
    case kVzUnchecked:
        ModifyStyle(0, kVzCheckKindMask | kVzCheckChecked);
        break;
    case kVzChecked:
        ModifyStyle(kVzCheckChecked, kVzCheckKindMask);
        break;
    case kVzIndeterminate:
        // A two-state box keeps its state when asked for the third one, as it does for an unknown
        // number, but the lines after the switch still end the empty state.
        if (IsThreeState())
            ModifyStyle(kVzCheckKindMask | kVzCheckChecked, 0);
        break;
    default:
        break;
    }
    // The unchecked and checked cases cleared the kind bits, so the box bit is put back to keep
    // the cell a check box.
    ModifyStyle(kVzCheckKindBox, 0);
    ModifyStyleEx(0, kVzCellStyleExEmpty);
    return nOld;
}

void CVzGridCellCheckBox::Empty()
{
    // SetCheck clears the empty mark, so the base class must set it afterwards.
    SetCheck(kVzUnchecked);
    CVzGridCellString::Empty();
}

void CVzGridCellCheckBox::Assign(const CVzGridCell& other)
{
    if (&other == this)
        return;
    if (!other.IsKindOf(RUNTIME_CLASS(CVzGridCellCheckBox))) {
        CVzGridCellString::Assign(other);
        // A source of another kind turns both modes off and leaves the state texts empty, not at
        // the defaults of a new cell.
        m_flags = 0;
        m_strChecked.Empty();
        m_strUnchecked.Empty();
        m_strIndeterminate.Empty();
        return;
    }
    const CVzGridCellCheckBox& source = static_cast<const CVzGridCellCheckBox&>(other);
    // The flags are copied before IsStateText is asked below, so the source's mode decides how
    // much is copied.
    m_flags = source.m_flags;
    m_strChecked = source.m_strChecked;
    m_strUnchecked = source.m_strUnchecked;
    m_strIndeterminate = source.m_strIndeterminate;
    // In state-text mode the own text is not used, so only the layers are copied.
    if (IsStateText())
        CVzGridCellEx::Assign(other);
    else
        CVzGridCellString::Assign(other);
}

int CVzGridCellCheckBox::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    return IsStateText() ? CVzGridCellEx::Compare(other, dwStyleMask, dwExStyleMask)
                         : CVzGridCellString::Compare(other, dwStyleMask, dwExStyleMask);
}

CString& CVzGridCellCheckBox::StateTextSlot(int nState)
{
    if (nState == kVzUnchecked)
        return m_strUnchecked;
    // In a two-state box, state 2 and numbers out of range fall through to the checked text. For a
    // three-state box both callers turn such numbers away first.
    if (nState == kVzIndeterminate && IsThreeState())
        return m_strIndeterminate;
    return m_strChecked;
}

CString CVzGridCellCheckBox::GetStateText(int nState) const
{
    if (IsThreeState() && (nState < kVzUnchecked || nState > kVzIndeterminate))
        return CString();
    // The cast only lets the const method share the lookup; the text is copied out and not
    // changed.
    return const_cast<CVzGridCellCheckBox*>(this)->StateTextSlot(nState);
}

void CVzGridCellCheckBox::SetStateText(int nState, LPCTSTR pszText)
{
    if (IsThreeState() && (nState < kVzUnchecked || nState > kVzIndeterminate))
        return;
    StateTextSlot(nState) = pszText ? pszText : _T("");
}

void CVzGridCellCheckBox::GetText(CString& strText) const
{
    if (!IsStateText()) {
        CVzGridCellString::GetText(strText);
        return;
    }
    strText.Empty();
    const int nState = GetCheck();
    // SetThreeState changes only the flag, so a box can lose its third state while its bits still
    // say indeterminate. Such a cell shows no text instead of the checked text.
    if (IsDisabled() || IsValueHidden() || IsEmpty() || (nState == kVzIndeterminate && !IsThreeState()))
        return;
    strText = GetStateText(nState);
}

void CVzGridCellCheckBox::SetText(LPCTSTR pszText, bool bFlag)
{
    if (!IsStateText()) {
        CVzGridCellString::SetText(pszText, bFlag);
        return;
    }
    if (!pszText || !*pszText) {
        SetCheck(IsThreeState() ? kVzIndeterminate : kVzUnchecked);
        return;
    }
    // A text that names no state leaves the state as it is.
    if (FAILED(ParseText(pszText)))
        return;
    // ParseText has already matched the text, so whatever is neither the indeterminate nor the
    // unchecked text must be the checked one. If two states share a text, indeterminate wins over
    // unchecked, and unchecked over checked.
    if (IsThreeState() && VzSameTextNoCase(pszText, m_strIndeterminate))
        SetCheck(kVzIndeterminate);
    else
        SetCheck(VzSameTextNoCase(pszText, m_strUnchecked) ? kVzUnchecked : kVzChecked);
}

void CVzGridCellCheckBox::GetVariant(VARIANT& value) const
{
    VariantClear(&value);
    value.vt = VT_UI4;
    value.ulVal = (ULONG)GetCheck();
}

HRESULT CVzGridCellCheckBox::ParseText(LPCTSTR pszText) const
{
    if (!IsStateText())
        return CVzGridCellString::ParseText(pszText ? pszText : _T(""));
    if (VzSameTextNoCase(pszText, m_strChecked) || VzSameTextNoCase(pszText, m_strUnchecked) ||
        (IsThreeState() && VzSameTextNoCase(pszText, m_strIndeterminate)))
        return S_OK;
    return E_FAIL;
}
