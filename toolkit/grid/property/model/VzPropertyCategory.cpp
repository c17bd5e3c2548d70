// CVzPropertyCategory, in sections: construction, children, flags, combining and pruning, modified
// state.
#include "toolkit/grid/property/model/VzPropertyCategory.h"

#include "toolkit/grid/property/compound/VzPropertyValueCompound.h"
#include "toolkit/grid/property/compound/VzPropertyValueMixedCompound.h"

// The category node keeps its children in one array and owns them: insertion sets the parent
// pointer, and removal deletes the item. When stores are combined, CombineWith walks a source's
// children, CombinedItemFor finds or makes the counterpart by name, and nested categories repeat
// the same walk. PruneCombined runs after the last source has been merged and drops the entries
// left without children. Expanded and checked states set on a combined category are also passed on
// to the source categories behind its mixed values.
IMPLEMENT_SERIAL(CVzPropertyCategory, CVzPropertyItem, VERSIONABLE_SCHEMA | 1)

// ---- Construction ----

CVzPropertyCategory::CVzPropertyCategory(LPCTSTR pszName) : CVzPropertyItem(pszName) {}

CVzPropertyCategory::~CVzPropertyCategory()
{
    // The base destructor deletes no children, so they must go here while the array still exists.
    // Start 0 with count -1 means the whole array, and an empty one is accepted.
    RemoveItems(0, -1);
}

// ---- Children ----

bool CVzPropertyCategory::HasContent()
{
    // A category holding nothing but empty categories has no content itself, because the question
    // is passed down the tree.
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); ++i) {
        if (m_arrChildren[i]->HasContent())
            return true;
    }
    return false;
}

CVzPropertyItem* CVzPropertyCategory::GetChildAt(int nIndex)
{
    return nIndex < 0 || nIndex >= m_arrChildren.GetSize() ? nullptr : m_arrChildren[nIndex];
}

bool CVzPropertyCategory::InsertItem(CVzPropertyItem* pItem, int nIndex)
{
    // An item in two containers would be deleted twice; one inserted below itself would make a cycle.
    if (!pItem || pItem->GetParent() || IsSelfOrAncestor(pItem))
        return false;
    // The new parent pointer makes any later insert of the same item fail until DisposeChild has
    // cleared it.
    pItem->SetParent(this);
    m_arrChildren.InsertAt(InsertionIndex(m_arrChildren.GetSize(), nIndex), pItem);
    return true;
}

bool CVzPropertyCategory::RemoveItems(int nFirst, int nCount)
{
    return RemoveFromArray(m_arrChildren, nFirst, nCount);
}

// ---- Flags ----

void CVzPropertyCategory::SetFlagBit0(bool bSet)
{
    CVzPropertyItem::SetFlagBit0(bSet);
    PropagateToSourceParents(true, false, bSet);
}

void CVzPropertyCategory::SetFlagBit1Deep(bool bDeep, bool bSet)
{
    // The base sets this category and walks its own subtree first. Source categories follow just
    // for a deep change, while the expanded state above is passed on every time.
    CVzPropertyItem::SetFlagBit1Deep(bDeep, bSet);
    if (bDeep)
        PropagateToSourceParents(false, true, bSet);
}

void CVzPropertyCategory::PropagateToSourceParents(bool bExpanded, bool bDeep, bool bSet)
{
    // Skipping this category matters: calling its own setter again from here would recurse without
    // end. A source category met more than once simply gets the same value again.
    auto apply = [&](CVzPropertyItem* pParent) {
        if (!pParent || pParent == this)
            return;
        if (bExpanded)
            pParent->SetFlagBit0(bSet);
        else
            pParent->SetFlagBit1Deep(bDeep, bSet);
    };
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); ++i) {
        CVzPropertyItem* pChild = m_arrChildren[i];
        if (pChild->GetParent() != this) {
            apply(pChild->GetParent());
        } else if (pChild->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixed))) {
            // The mixed value is a child of this category, but its members still point to the
            // parents that hold them in their own stores, and those parents receive the flag.
            for (int j = 0; j < pChild->GetChildCount(); ++j) {
                if (CVzPropertyItem* pMember = pChild->GetChildAt(j))
                    apply(pMember->GetParent());
            }
        }
    }
}

// ---- Combining and pruning ----

void CVzPropertyCategory::CombineWith(CVzPropertyItem* pSource)
{
    if (!pSource || !pSource->IsKindOf(RUNTIME_CLASS(CVzPropertyCategory)))
        return;
    for (int i = 0; i < pSource->GetChildCount(); ++i) {
        CVzPropertyItem* pSourceChild = pSource->GetChildAt(i);
        // Matching goes by name alone, so a nameless child has no counterpart and is left out.
        if (!pSourceChild || pSourceChild->GetName().IsEmpty())
            continue;
        CVzPropertyItem* pCombined = CombinedItemFor(pSourceChild);
        if (!pCombined)
            continue;
        pCombined->CombineWith(pSourceChild);
        // One collapsed source is enough: expanded, collapsed, expanded ends as collapsed, since
        // new items start expanded and nothing here expands them again. For a category the setter
        // also collapses the source categories it reaches.
        if (!pSourceChild->GetFlagBit0())
            pCombined->SetFlagBit0(false);
    }
}

CVzPropertyItem* CVzPropertyCategory::CombinedItemFor(CVzPropertyItem* pSourceChild)
{
    const CString strName = pSourceChild->GetName();
    const bool bCategory = pSourceChild->IsKindOf(RUNTIME_CLASS(CVzPropertyCategory));
    int nPosition = -1;
    // The class filter keeps a category and a value of the same name apart, so each gets its own
    // combined entry. Position -1 starts the search at the first child.
    CVzPropertyItem* pFound = FindChildByName(strName, nPosition,
                                              bCategory ? RUNTIME_CLASS(CVzPropertyCategory)
                                                        : RUNTIME_CLASS(CVzPropertyValueMixed));
    if (pFound)
        return pFound;
    CVzPropertyItem* pNew;
    if (bCategory)
        pNew = new CVzPropertyCategory(strName);
    else if (pSourceChild->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound)))
        pNew = new CVzPropertyValueMixedCompound(strName);
    else
        pNew = new CVzPropertyValueMixed(strName);
    // The description comes from the first source that has the property; later sources find this
    // item and leave its text alone.
    pNew->SetDescription(pSourceChild->GetDescription());
    InsertItem(pNew, -1);
    return pNew;
}

void CVzPropertyCategory::PruneCombined(int nMemberCount)
{
    for (int i = 0; i < GetChildCount();) {
        CVzPropertyItem* pChild = m_arrChildren[i];
        // The child is pruned before it is counted, so a category emptied by this call is removed
        // in the same pass. An item without children is removed too, even a plain value, so this
        // belongs on a combined tree. After a removal the index stays: with A, B, C and B dropped
        // at 1, C moves to 1 and is looked at next.
        pChild->PruneCombined(nMemberCount);
        if (pChild->GetChildCount() == 0)
            RemoveItems(i, 1);
        else
            ++i;
    }
}

// ---- Modified state ----

bool CVzPropertyCategory::IsModified()
{
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); ++i) {
        if (m_arrChildren[i]->IsModified())
            return true;
    }
    return false;
}

bool CVzPropertyCategory::ResetToDefault()
{
    // The test must come before the reset, which wipes out the difference it looks for. The answer
    // therefore tells whether there was anything to reset, not how the children's own resets went.
    if (!IsModified())
        return false;
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); ++i)
        m_arrChildren[i]->ResetToDefault();
    return true;
}
