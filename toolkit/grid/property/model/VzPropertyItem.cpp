// CVzPropertyItem, in sections: construction, tree content, flags, cells, place in the tree, texts,
// helpers. The search, walk and archive live in VzPropertyItemWalk.cpp and VzPropertyItemArchive.cpp.
#include "toolkit/grid/property/model/VzPropertyItem.h"

#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/property/model/VzPropertyCategory.h"
#include "toolkit/grid/property/model/VzPropertyListSeparator.h"
#include "toolkit/grid/property/model/VzPropertyStore.h"

// This base builds the shared tree rules on a few virtual calls: a container supplies
// GetChildCount and GetChildAt, and the index, sibling, deep flag and text methods work from
// those. Parent pointers lead the other way, to the store at the root and through the ancestors'
// checked flags. The protected helpers at the end give containers one common rule for inserting,
// removing and refusing cycles.
IMPLEMENT_SERIAL(CVzPropertyItem, CObject, VERSIONABLE_SCHEMA | 1)

// ---- Construction ----

CVzPropertyItem::CVzPropertyItem(LPCTSTR pszName) : m_strName(pszName ? pszName : _T("")) {}

// ---- Tree content ----

bool CVzPropertyItem::HasContent()
{
    return true;
}

void CVzPropertyItem::DisposeChild(CVzPropertyItem* pChild)
{
    if (!pChild)
        return;
    // The parent is cleared first, so code run by the deletion sees a detached item. The
    // container's array still holds the pointer, and its entry is taken out by the caller.
    pChild->SetParent(nullptr);
    pChild->Delete();
}

// ---- Flags ----

void CVzPropertyItem::SetFlagBit0(bool bSet)
{
    m_dwFlags = bSet ? (m_dwFlags | kFlagExpanded) : (m_dwFlags & ~kFlagExpanded);
}

void CVzPropertyItem::SetFlagBit1(bool bSet)
{
    m_dwFlags = bSet ? (m_dwFlags | kFlagChecked) : (m_dwFlags & ~kFlagChecked);
}

bool CVzPropertyItem::GetFlagBit1WithParents(bool bWithParents) const
{
    if (!GetFlagBit1())
        return false;
    const CVzPropertyItem* pParent = GetParent();
    // The recursion ends with true at the root. A checked item under a checked parent and an
    // unchecked grandparent gives false with parents, but true without.
    return !bWithParents || !pParent || pParent->GetFlagBit1WithParents(true);
}

void CVzPropertyItem::SetFlagBit1Deep(bool bDeep, bool bSet)
{
    SetFlagBit1(bSet);
    if (!bDeep)
        return;
    for (int i = 0; i < GetChildCount(); ++i) {
        // The call is virtual, so a category further down runs its own override and reaches its
        // source categories as well.
        if (CVzPropertyItem* pChild = GetChildAt(i))
            pChild->SetFlagBit1Deep(true, bSet);
    }
}

// ---- Cells ----

void CVzPropertyItem::ApplyFromCell(CVzGridCell* pCell)
{
    CVzGridCell* pValueCell = GetValueCell();
    // An item without a value cell ignores the edit. Passing the value cell itself also returns
    // early, so it does not get the edited mark here.
    if (!pCell || !pValueCell || pCell == pValueCell)
        return;
    pValueCell->Assign(*pCell);
    pValueCell->ModifyStyleEx(kCellEdited, 0);
}

// ---- Place in the tree ----

CVzPropertyStore* CVzPropertyItem::GetStore()
{
    // An item in a detached branch ends at a root that is no store and gets null; a store asked
    // for itself answers itself.
    CVzPropertyItem* pRoot = this;
    while (pRoot->GetParent())
        pRoot = pRoot->GetParent();
    return pRoot->IsKindOf(RUNTIME_CLASS(CVzPropertyStore)) ? static_cast<CVzPropertyStore*>(pRoot) : nullptr;
}

int CVzPropertyItem::GetChildIndex(const CVzPropertyItem* pChild)
{
    if (!pChild)
        return -1;
    const int nCount = GetChildCount();
    for (int i = 0; i < nCount; ++i) {
        if (GetChildAt(i) == pChild)
            return i;
    }
    return -1;
}

int CVzPropertyItem::GetIndexInParent()
{
    return m_pParent ? m_pParent->GetChildIndex(this) : -1;
}

CVzPropertyItem* CVzPropertyItem::GetNextSibling()
{
    const int nIndex = GetIndexInParent();
    // An index of 0 or more proves that the parent exists. For the last child the index runs one
    // past the end, which GetChildAt has to answer with null, as the category does.
    return nIndex < 0 ? nullptr : m_pParent->GetChildAt(nIndex + 1);
}

CVzPropertyItem* CVzPropertyItem::GetPrevSibling()
{
    const int nIndex = GetIndexInParent();
    return nIndex <= 0 ? nullptr : m_pParent->GetChildAt(nIndex - 1);
}

// ---- Texts ----

CString CVzPropertyItem::GetDefaultText()
{
    return JoinChildTexts(false);
}

CString CVzPropertyItem::GetValueText()
{
    return JoinChildTexts(true);
}

CString CVzPropertyItem::JoinChildTexts(bool bValues)
{
    const CString strSeparator = VzPropertyListSeparator();
    CString strResult;
    const int nCount = GetChildCount();
    for (int i = 0; i < nCount; ++i) {
        CVzPropertyItem* pChild = GetChildAt(i);
        if (!pChild || !pChild->HasContent())
            continue;
        const CString strChild = bValues ? pChild->GetValueText() : pChild->GetDefaultText();
        // The separator depends on the text so far, not on the child's position. With a semicolon
        // as separator, the texts 1, empty, 3 give "1; ; 3", but empty, 2 gives just "2".
        if (!strResult.IsEmpty())
            strResult += strSeparator + _T(" ");
        strResult += strChild;
    }
    return strResult;
}

// ---- Helpers ----

void CVzPropertyItem::stat_SetCellTextHidden(CVzGridCell* pCell, bool bHidden)
{
    if (!pCell)
        return;
    const DWORD dwHidden = kVzCellStyleExValueHidden;
    // The first argument adds style bits and the second removes them, the reverse of the order in
    // CWnd::ModifyStyleEx.
    pCell->ModifyStyleEx(bHidden ? dwHidden : 0, bHidden ? 0 : dwHidden);
}

INT_PTR CVzPropertyItem::InsertionIndex(INT_PTR nCount, int nIndex)
{
    // With 3 items, -1 and 5 both become 3, which appends, while 1 stays 1.
    return nIndex < 0 || nIndex > nCount ? nCount : nIndex;
}

bool CVzPropertyItem::RemoveFromArray(CPtrArray& arrItems, int nFirst, int nCount)
{
    const INT_PTR nSize = arrItems.GetSize();
    // Nothing to remove counts as success, whatever the start index; a bad start fails only when
    // there is something to remove.
    if (nCount == 0 || nSize == 0)
        return true;
    if (nFirst < 0 || nFirst >= nSize)
        return false;
    const INT_PTR nLeft = nSize - nFirst;
    // The count is cut to what is left: 5 entries, start 3, count 10 removes 2.
    const INT_PTR nRemove = nCount < 0 || nCount > nLeft ? nLeft : nCount;
    // The array is shortened after the loop, so the indexes stay valid during it. Until then it
    // holds pointers to deleted items, and nothing run by a child's deletion may read it.
    for (INT_PTR i = nFirst; i < nFirst + nRemove; ++i)
        DisposeChild(static_cast<CVzPropertyItem*>(arrItems.GetAt(i)));
    arrItems.RemoveAt(nFirst, nRemove);
    return true;
}

bool CVzPropertyItem::IsSelfOrAncestor(const CVzPropertyItem* pItem) const
{
    // The walk starts at this item, so inserting an item into itself is caught as well.
    for (const CVzPropertyItem* pWalk = this; pWalk; pWalk = pWalk->GetParent()) {
        if (pWalk == pItem)
            return true;
    }
    return false;
}
