// Compound and mixed values in the property grid windows: row updates and row refreshes.
#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/property/control/VzPropertyGridCtrl.h"
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"
#include "toolkit/grid/property/compound/VzPropertyValueCompound.h"
#include "toolkit/grid/property/compound/VzPropertyValueMixedCompound.h"

namespace {

// Finds the cell shown in this window's row, which is separate from the item's own value cell.
// Callers must expect null and keep both cells in step themselves.
CVzGridCell* RowValueCell(CVzPropertyGridWnd* pGridWnd, CVzPropertyItem* pItem)
{
    return pGridWnd->GetRowCell(pGridWnd->FindNodeOfItem(pItem), CVzPropertyGridWnd::kValueColumn);
}

// A template, so that the compound and the mixed compound can share the loop over the windows;
// each supplies its own RefreshInGrid. Without a control nothing happens.
template <class Value>
void RefreshEveryGrid(Value& value, CVzPropertyGridCtrl* pCtrl, bool bReset, bool bWithParts)
{
    if (!pCtrl)
        return;
    CTypedPtrArray<CPtrArray, CVzPropertyGridWnd*> arrWindows;
    pCtrl->GetGridWindows(arrWindows);
    for (INT_PTR i = 0; i < arrWindows.GetSize(); ++i)
        value.RefreshInGrid(arrWindows[i], bReset, bWithParts);
}

} // namespace

// ---- Compound ----

void CVzPropertyValueCompound::RefreshInGrid(CVzPropertyGridWnd* pGridWnd, bool bReset, bool bWithParts)
{
    if (!pGridWnd)
        return;
    if (bWithParts) {
        for (INT_PTR i = 0; i < m_arrParts.GetSize(); ++i) {
            CVzPropertyValue* pPart = m_arrParts[i];
            CVzGridCell* pDefault = pPart->GetDefaultCell();
            // Nested compounds are handled before the row check below, so their parts are
            // refreshed even if the nested compound has no row in this window.
            if (pPart->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound)))
                static_cast<CVzPropertyValueCompound*>(pPart)->RefreshInGrid(pGridWnd, bReset, bWithParts);
            if (!pGridWnd->FindNodeOfItem(pPart))
                continue;
            CVzGridCell* pValue = pPart->GetValueCell();
            // On a reset the default is first copied into the item's value cell, and the row cell
            // is then filled from that. The other order would show the old value.
            if (bReset && pDefault && pValue) {
                pValue->Assign(*pDefault);
                pValue->ModifyStyleEx(kCellEdited, 0);
            }
            CVzGridCell* pRowCell = RowValueCell(pGridWnd, pPart);
            if (pRowCell && pValue) {
                pRowCell->Assign(*pValue);
                pRowCell->ModifyStyleEx(kCellEdited, 0);
            }
        }
    }
    // Parts without a row in this window were skipped above; ResetToDefault goes over every part
    // and so reaches them too.
    if (bReset) {
        ResetToDefault();
        return;
    }
    // The text is joined once, after the parts have been refreshed, and written to both the row's
    // cell and the item's own cell. Either may be absent.
    const CString strText = GetValueText();
    if (CVzGridCell* pRowCell = RowValueCell(pGridWnd, this))
        pRowCell->SetText(strText, false);
    if (CVzGridCell* pCell = GetValueCell())
        pCell->SetText(strText, false);
}

void CVzPropertyValueCompound::RefreshInAllGrids(CVzPropertyGridCtrl* pCtrl, bool bReset, bool bWithParts)
{
    RefreshEveryGrid(*this, pCtrl, bReset, bWithParts);
}

// ---- Mixed ----

bool CVzPropertyValueMixed::UpdateGridRow(CVzPropertyGridWnd* pGridWnd, CVzTreeGridCellNode* pNode,
                                          CVzGridCell* pNameCell, CVzGridCell* pValueCell)
{
    // The base fills the row first, then the first member writes to the same cells and its result
    // replaces the base's. Without members the base's work and result stand.
    bool bResult = CVzPropertyValue::UpdateGridRow(pGridWnd, pNode, pNameCell, pValueCell);
    if (!m_arrMembers.IsEmpty())
        bResult = m_arrMembers[0]->UpdateGridRow(pGridWnd, pNode, pNameCell, pValueCell);
    // This must follow the member's update, which writes one member's value into the cell. The
    // text is hidden when the members disagree, since no single value speaks for all of them;
    // passing false shows it again once they agree.
    if (pValueCell)
        CVzPropertyItem::stat_SetCellTextHidden(pValueCell, AreChildValuesMixed());
    return bResult;
}

// ---- Mixed compound ----

void CVzPropertyValueMixedCompound::RefreshInGrid(CVzPropertyGridWnd* pGridWnd, bool bReset, bool bWithParts)
{
    if (!pGridWnd)
        return;
    // The reset runs before the part is copied, so the row below receives the restored value.
    if (bReset)
        ResetToDefault();
    if (bWithParts && !m_arrParts.IsEmpty()) {
        // Only the first part is refreshed here; the control refreshes every part's row afterwards.
        CVzPropertyValueMixed* pPart = m_arrParts[0];
        CVzGridCell* pDefault = pPart->GetDefaultCell();
        // A nested mixed compound refreshes its own first part before its own row is looked up, so
        // it needs no row for that.
        if (pPart->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound)))
            static_cast<CVzPropertyValueMixedCompound*>(pPart)->RefreshInGrid(pGridWnd, bReset, bWithParts);
        if (pGridWnd->FindNodeOfItem(pPart)) {
            CVzGridCell* pValue = pPart->GetValueCell();
            if (bReset && pDefault && pValue) {
                pValue->Assign(*pDefault);
                pValue->ModifyStyleEx(kCellEdited, 0);
            }
            CVzGridCell* pRowCell = RowValueCell(pGridWnd, pPart);
            if (pRowCell && pValue) {
                pRowCell->Assign(*pValue);
                pRowCell->ModifyStyleEx(kCellEdited, 0);
                // Assign has just copied a single member's cell over the row cell, so the hidden
                // state has to be set after it. For members with 1 and 2 the row shows neither
                // value.
                CVzPropertyItem::stat_SetCellTextHidden(pRowCell, pPart->AreChildValuesMixed());
            }
        }
    }
    if (bReset)
        return;
    // Joined after the part's refresh, then given to the row's cell and to the cell GetValueCell
    // answers.
    const CString strText = GetValueText();
    if (CVzGridCell* pRowCell = RowValueCell(pGridWnd, this))
        pRowCell->SetText(strText, false);
    if (CVzGridCell* pCell = GetValueCell())
        pCell->SetText(strText, false);
}

void CVzPropertyValueMixedCompound::RefreshInAllGrids(CVzPropertyGridCtrl* pCtrl, bool bReset,
                                                      bool bWithParts)
{
    RefreshEveryGrid(*this, pCtrl, bReset, bWithParts);
}
