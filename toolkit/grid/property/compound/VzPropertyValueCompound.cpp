// CVzPropertyValueCompound, in sections: construction, cells and texts, parts, modified state and
// reset. Parsing texts into the parts is in VzPropertyValueCompoundParse.cpp.
#include "toolkit/grid/property/compound/VzPropertyValueCompound.h"

#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/property/cells/VzPropertyGridCellCompound.h"

IMPLEMENT_SERIAL(CVzPropertyValueCompound, CVzPropertyValue, VERSIONABLE_SCHEMA | 1)

// ---- Construction ----

CVzPropertyValueCompound::CVzPropertyValueCompound(LPCTSTR pszName) : CVzPropertyValue(pszName) {}

CVzPropertyValueCompound::~CVzPropertyValueCompound()
{
    // A count of -1 stands for all parts from the first index on.
    RemoveFromArray(m_arrParts, 0, -1);
}

// ---- Cells and texts ----

CVzGridCell* CVzPropertyValueCompound::GetDefaultCell()
{
    // The base call only looks for an existing cell. When there is none, a compound cell is made
    // and filled at once with the parts' joined text, so it never starts out blank.
    if (CVzGridCell* pCell = CVzPropertyValue::GetDefaultCell())
        return pCell;
    CVzGridCell* pCell = CreateDefaultCell(RUNTIME_CLASS(CVzPropertyGridCellCompound));
    if (pCell)
        pCell->SetText(GetDefaultText(), false);
    return pCell;
}

CVzGridCell* CVzPropertyValueCompound::GetValueCell()
{
    if (CVzGridCell* pCell = CVzPropertyValue::GetValueCell())
        return pCell;
    CVzGridCell* pCell = CreateValueCell(RUNTIME_CLASS(CVzPropertyGridCellCompound));
    if (pCell)
        pCell->SetText(GetValueText(), false);
    return pCell;
}

CVzGridCell* CVzPropertyValueCompound::CreateDefaultCell(CRuntimeClass* pCellClass)
{
    try {
        // SetDefaultCell is asked to take this very cell, not a clone. If it refuses, the cell
        // still belongs to this method and has to be freed here.
        if (CVzGridCell* pCell = CVzGridCell::stat_InstantiateCell(pCellClass, nullptr, false)) {
            if (!SetDefaultCell(pCell, false))
                CVzGridCell::stat_DestroyAndFree(pCell, nullptr);
        }
    } catch (CException* pException) {
        pException->Delete();
    }
    // The base getter is named explicitly: the override would call back into this method whenever
    // no cell could be made. Asking it also returns an earlier default cell after a failure.
    return CVzPropertyValue::GetDefaultCell();
}

void CVzPropertyValueCompound::UpdateDefaultText()
{
    if (CVzGridCell* pCell = GetDefaultCell())
        pCell->SetText(GetDefaultText(), false);
}

void CVzPropertyValueCompound::UpdateValueText()
{
    if (CVzGridCell* pCell = GetValueCell())
        pCell->SetText(GetValueText(), false);
}

void CVzPropertyValueCompound::UpdateParentDefaultTexts()
{
    UpdateParentTexts(false);
}

void CVzPropertyValueCompound::UpdateParentValueTexts()
{
    UpdateParentTexts(true);
}

void CVzPropertyValueCompound::UpdateParentTexts(bool bValues)
{
    // Walks outward from the direct parent and stops at the first ancestor that is not a compound,
    // such as a category. This compound's own cell is left alone; UpdateDefaultText and
    // UpdateValueText serve that one.
    for (CVzPropertyItem* pAncestor = GetParent();
         pAncestor && pAncestor->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound));
         pAncestor = pAncestor->GetParent()) {
        CVzGridCell* pCell = bValues ? pAncestor->GetValueCell() : pAncestor->GetDefaultCell();
        if (!pCell)
            return;
        pCell->SetText(bValues ? pAncestor->GetValueText() : pAncestor->GetDefaultText(), false);
    }
}

// ---- Parts ----

bool CVzPropertyValueCompound::HasContent()
{
    // One part with content is enough; a compound without parts has none.
    for (INT_PTR i = 0; i < m_arrParts.GetSize(); ++i) {
        if (m_arrParts[i]->HasContent())
            return true;
    }
    return false;
}

CVzPropertyItem* CVzPropertyValueCompound::GetChildAt(int nIndex)
{
    return nIndex < 0 || nIndex >= m_arrParts.GetSize() ? nullptr : m_arrParts[nIndex];
}

bool CVzPropertyValueCompound::InsertItem(CVzPropertyItem* pItem, int nIndex)
{
    // Categories, items that already have a parent, and this compound or one of its ancestors are
    // refused; the last would close a loop in the tree and the parent walks would not end.
    if (!pItem || !pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValue)) || pItem->GetParent() ||
        IsSelfOrAncestor(pItem))
        return false;
    pItem->SetParent(this);
    m_arrParts.InsertAt(InsertionIndex(m_arrParts.GetSize(), nIndex), static_cast<CVzPropertyValue*>(pItem));
    // The texts are recomposed after the insertion so that they include the new part.
    UpdateDefaultText();
    UpdateValueText();
    return true;
}

bool CVzPropertyValueCompound::RemoveItems(int nFirst, int nCount)
{
    const bool bRemoved = RemoveFromArray(m_arrParts, nFirst, nCount);
    // The texts are rebuilt whether or not anything was removed.
    UpdateDefaultText();
    UpdateValueText();
    return bRemoved;
}

// ---- Modified state and reset ----

bool CVzPropertyValueCompound::IsModified()
{
    for (INT_PTR i = 0; i < m_arrParts.GetSize(); ++i) {
        if (m_arrParts[i]->IsModified())
            return true;
    }
    return false;
}

bool CVzPropertyValueCompound::ResetToDefault()
{
    // This test must come before the resets, because afterwards the parts no longer show that
    // anything had changed. The result tells the caller whether there was something to reset.
    if (!IsModified())
        return false;
    // The call is virtual, so a part that is itself a compound resets its own parts in turn.
    for (INT_PTR i = 0; i < m_arrParts.GetSize(); ++i)
        m_arrParts[i]->ResetToDefault();
    CVzPropertyValue::ResetToDefault();
    return true;
}
