// CVzPropertyCategory: a named container of property items that owns its children. Combining merges
// another store's categories into this one, building mixed values for the properties both hold;
// pruning then keeps only what every combined store has.
#pragma once

#include "toolkit/grid/property/model/VzPropertyItem.h"

#include "framework/include/afxtempl.h"

class CVzPropertyCategory : public CVzPropertyItem
{
    DECLARE_SERIAL(CVzPropertyCategory)
public:
    explicit CVzPropertyCategory(LPCTSTR pszName = nullptr);
    // Removes and deletes every child.
    ~CVzPropertyCategory() override;

    bool HasContent() override;
    void CombineWith(CVzPropertyItem* pSource) override;
    void PruneCombined(int nMemberCount) override;
    // Also expands or checks the source categories of the mixed values below.
    void SetFlagBit0(bool bSet) override;
    void SetFlagBit1Deep(bool bDeep, bool bSet) override;
    int GetChildCount() override { return static_cast<int>(m_arrChildren.GetSize()); }
    CVzPropertyItem* GetChildAt(int nIndex) override;
    // Refuses null, an item that already has a parent, and this category or one of its ancestors.
    bool InsertItem(CVzPropertyItem* pItem, int nIndex) override;
    bool RemoveItems(int nFirst, int nCount) override;
    bool IsModified() override;
    bool ResetToDefault() override;

private:
    // The item found or made here for a child of a combined source.
    CVzPropertyItem* CombinedItemFor(CVzPropertyItem* pSourceChild);
    // Sets a flag on the categories that hold this category's children elsewhere.
    void PropagateToSourceParents(bool bExpanded, bool bDeep, bool bSet);

    CTypedPtrArray<CPtrArray, CVzPropertyItem*> m_arrChildren;
};
