// CVzPropertyItem: the mixed tests, the search by name, the walk and the collection of a tree.
#include "toolkit/grid/property/model/VzPropertyItem.h"

#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/property/model/VzPropertyCategory.h"
#include "toolkit/grid/property/compound/VzPropertyValueMixed.h"

namespace {

// Compare arguments of the mixed test: the checked style alone besides the values.
constexpr int kMixedCompareCode = 10;
constexpr DWORD kMixedCompareStyleMask = 0x80000;

// The cell a child brings to the mixed test, or null when the child is a category or has none.
CVzGridCell* MixedTestCell(CVzPropertyItem* pChild, bool bValues)
{
    // Null for a category too, so one category among the children is enough for the caller to
    // answer mixed.
    if (!pChild || pChild->IsKindOf(RUNTIME_CLASS(CVzPropertyCategory)))
        return nullptr;
    return bValues ? pChild->GetValueCell() : pChild->GetDefaultCell();
}

// Compares each later child with the first one only, which settles whether all are equal. A
// missing cell counts as a difference.
bool AreChildCellsMixed(CVzPropertyItem& item, bool bValues)
{
    const int nCount = item.GetChildCount();
    if (nCount < 2)
        return false;
    const CVzGridCell* pFirst = MixedTestCell(item.GetChildAt(0), bValues);
    if (!pFirst)
        return true;
    for (int i = 1; i < nCount; ++i) {
        const CVzGridCell* pCell = MixedTestCell(item.GetChildAt(i), bValues);
        if (!pCell || pFirst->CompareEx(kMixedCompareCode, *pCell, kMixedCompareStyleMask, 0, 0) != 0)
            return true;
    }
    return false;
}

} // namespace

bool CVzPropertyItem::AreChildDefaultsMixed()
{
    return AreChildCellsMixed(*this, false);
}

bool CVzPropertyItem::AreChildValuesMixed()
{
    return AreChildCellsMixed(*this, true);
}

// Searches the direct children only, going on after nPosition, so repeated calls step through
// children that share a name. A negative value starts at child 0, while passing 0 skips that
// child. With three children and matches at 0 and 2, calls starting from -1 give 0, then 2, then
// null with nPosition at 3.
CVzPropertyItem* CVzPropertyItem::FindChildByName(LPCTSTR pszName, int& nPosition, CRuntimeClass* pClass)
{
    const int nCount = GetChildCount();
    if (!pszName || !*pszName || nCount == 0)
        return nullptr;
    if (nPosition >= nCount)
        return nullptr;
    const int nStart = nPosition < 0 ? 0 : nPosition + 1;
    for (int i = nStart; i < nCount; ++i) {
        CVzPropertyItem* pChild = GetChildAt(i);
        if (!pChild || (pClass && !pChild->IsKindOf(pClass)))
            continue;
        const CString strName = pChild->GetName();
        if (!strName.IsEmpty() && strName == pszName) {
            nPosition = i;
            return pChild;
        }
    }
    nPosition = nCount;
    return nullptr;
}

// Visits a parent before its children and returns how many items the visitor accepted; its first
// refusal ends the whole walk.
int CVzPropertyItem::EnumItems(CVzPropertyItemVisitor& visitor, LPARAM lParam, bool bIncludeSelf,
                               bool bWalkChildren, bool* pbStopped)
{
    if (pbStopped)
        *pbStopped = false;
    int nAccepted = 0;
    if (bIncludeSelf) {
        if (!visitor.VisitItem(this, lParam)) {
            if (pbStopped)
                *pbStopped = true;
            return 0;
        }
        nAccepted = 1;
    }
    if (!bWalkChildren)
        return nAccepted;
    for (int i = 0; i < GetChildCount(); ++i) {
        CVzPropertyItem* pChild = GetChildAt(i);
        if (!pChild)
            continue;
        if (!visitor.VisitItem(pChild, lParam)) {
            if (pbStopped)
                *pbStopped = true;
            return nAccepted;
        }
        bool bChildStopped = false;
        // The child was visited just above, hence bIncludeSelf is false and 1 is added for it. A
        // child with two accepted children of its own adds 1 + 2 = 3.
        nAccepted += 1 + pChild->EnumItems(visitor, lParam, false, true, &bChildStopped);
        // The count can't show a refusal deeper down, so this flag carries it up through each
        // level.
        if (bChildStopped) {
            if (pbStopped)
                *pbStopped = true;
            return nAccepted;
        }
    }
    return nAccepted;
}

// The list gets bare pointers, parent first when adding at the tail; at the head the order is
// exactly reversed. P with children A and B gives P, A, B or B, A, P.
void CVzPropertyItem::CollectItems(CPtrList& list, bool bAddSelf, bool bAtTail)
{
    if (bAddSelf) {
        if (bAtTail)
            list.AddTail(this);
        else
            list.AddHead(this);
    }
    // A mixed value can be listed itself, but its children are left out.
    if (IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixed)))
        return;
    for (int i = 0; i < GetChildCount(); ++i) {
        if (CVzPropertyItem* pChild = GetChildAt(i))
            pChild->CollectItems(list, true, bAtTail);
    }
}
