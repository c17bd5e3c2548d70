/*
 * Treats the check marks of a combo box's items as the cell's value. GetText derives the text from
 * the checked items and SetText turns such a text back into checks, both with the separator from
 * GetSeparator, so the two must keep agreeing on it. Compare orders two lists by their items and
 * checks.
 */
#include "toolkit/grid/cells/choices/VzGridCellCheckListComboBox.h"

#include "toolkit/grid/cells/model/VzCellText.h"
#include "toolkit/grid/cells/numbers/VzNumberText.h"

IMPLEMENT_SERIAL(CVzGridCellCheckListComboBox, CVzGridCellComboBox, VERSIONABLE_SCHEMA | 1)

namespace {

const LPCTSTR kDefaultSeparator = _T(";");
// The separator is at most this long.
constexpr int kSeparatorMax = 3;

} // namespace

CVzGridCellCheckListComboBox::CVzGridCellCheckListComboBox(CVzGridDataProvider* pDataProvider)
    : CVzGridCellComboBox(pDataProvider)
{
}

CString CVzGridCellCheckListComboBox::GetSeparator() const
{
    const CString strSeparator = VzLocaleText(LOCALE_SLIST).Left(kSeparatorMax);
    return strSeparator.IsEmpty() ? CString(kDefaultSeparator) : strSeparator;
}

void CVzGridCellCheckListComboBox::Empty()
{
    SetAllItemsCheck(0);
    CVzGridCellComboBox::Empty();
}

int CVzGridCellCheckListComboBox::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    if (!other.IsKindOf(RUNTIME_CLASS(CVzGridCellCheckListComboBox)))
        return CVzGridCellComboBox::Compare(other, dwStyleMask, dwExStyleMask);
    const auto& list = static_cast<const CVzGridCellCheckListComboBox&>(other);
    // The shorter list sorts first, whatever its texts; equal counts also make the shared index
    // below valid for both lists.
    if (GetCount() != list.GetCount())
        return GetCount() < list.GetCount() ? -1 : 1;
    for (int nIndex = 0; nIndex < GetCount(); ++nIndex) {
        const ITEM_INFO* pThis = GetItemInfo(nIndex);
        const ITEM_INFO* pOther = list.GetItemInfo(nIndex);
        if (const int nOrder = VzCompareCodeUnits(pThis->strText, pOther->strText))
            return nOrder;
        // Any positive check value counts as checked, so 1 and 2 compare equal; an unchecked item
        // sorts before a checked one.
        const bool bThisChecked = pThis->nCheck > 0;
        if (bThisChecked != (pOther->nCheck > 0))
            return bThisChecked ? 1 : -1;
    }
    return CompareStyles(other, dwStyleMask, dwExStyleMask);
}

void CVzGridCellCheckListComboBox::GetText(CString& strText) const
{
    strText.Empty();
    if (IsDisabled() || IsValueHidden() || IsEmpty())
        return;
    const CString strJoin = GetSeparator() + _T(" ");
    for (int nIndex = 0; nIndex < GetCount(); ++nIndex) {
        const ITEM_INFO* pItem = GetItemInfo(nIndex);
        if (pItem->nCheck <= 0)
            continue;
        if (!strText.IsEmpty())
            strText += strJoin;
        strText += pItem->strText;
    }
}

void CVzGridCellCheckListComboBox::SetText(LPCTSTR pszText, bool)
{
    SetAllItemsCheck(0);
    const CString strText(pszText ? pszText : _T(""));
    const CString strSeparator = GetSeparator();
    int nStart = 0;
    // With ";" the text "X; Z" gives "X" and " Z", trimmed to "Z". The <= admits one last empty
    // piece, as after "X;", which is looked up like the others. The separator is never empty, so
    // nStart moves on in each round and the loop ends.
    while (nStart <= strText.GetLength()) {
        int nEnd = strText.Find(strSeparator, nStart);
        if (nEnd < 0)
            nEnd = strText.GetLength();
        CString strPiece = strText.Mid(nStart, nEnd - nStart);
        strPiece.Trim(_T(' '));
        const int nFound = FindItemText(strPiece, -1, false);
        if (nFound >= 0)
            SetItemCheck(nFound, 1);
        nStart = nEnd + strSeparator.GetLength();
    }
}
