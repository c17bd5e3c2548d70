// CVzPropertyGridWnd: rows from items (filling, inserting in order, finding, removing), the refresh
// of compound rows, and check boxes in name cells.
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"

#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/grid/property/cells/VzPropertyGridCellArea.h"
#include "toolkit/grid/property/control/VzPropertyGridCtrl.h"
#include "toolkit/grid/property/windows/VzPropertyGridWndSorted.h"
#include "toolkit/grid/property/model/VzPropertyStore.h"
#include "toolkit/grid/property/compound/VzPropertyValueCompound.h"
#include "toolkit/grid/property/compound/VzPropertyValueMixedCompound.h"

namespace {

// Covers both compound kinds, whose rows have part rows below them; null gives false.
bool IsCompound(const CVzPropertyItem* pItem)
{
    return pItem && (pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound)) ||
                     pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound)));
}

bool IsValue(const CVzPropertyItem* pItem)
{
    return pItem && pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValue));
}

// The children a row walk visits: the mixed parts of a mixed compound, else the item's children.
int RowChildCount(CVzPropertyItem* pItem)
{
    if (pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound)))
        return static_cast<CVzPropertyValueMixedCompound*>(pItem)->GetPartCount();
    return pItem->GetChildCount();
}

// Must take the same branch as RowChildCount, since its index runs over parts in one case and
// children in the other.
CVzPropertyItem* RowChildAt(CVzPropertyItem* pItem, int nIndex)
{
    if (pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound)))
        return static_cast<CVzPropertyValueMixedCompound*>(pItem)->GetPartAt(nIndex);
    return pItem->GetChildAt(nIndex);
}

} // namespace

// ---- Filling ----

void CVzPropertyGridWnd::RebuildRows()
{
    if (GetSafeHwnd()) {
        // Ends captures and other modal states in this window and its direct children before the
        // rows they refer to disappear.
        SendMessage(WM_CANCELMODE);
        for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            ::SendMessage(hChild, WM_CANCELMODE, 0, 0);
    }
    CVzGridCell* pDropDown = CVzGridCell::stat_GetDropDownCell();
    // An open drop-down menu is closed when its cell belongs to this grid's data and this window
    // is the active one, because removing the rows takes the cell away.
    if (pDropDown && pDropDown->GetDataProvider() == GetDataProvider() && m_pCtrl &&
        m_pCtrl->GetActiveGridWnd() == this)
        CVzPopupMenuWnd::stat_CloseOpenMenus();
    // Null clears the whole tree and both maps. Redrawing is put off until the new rows are in
    // place.
    RemoveItemRow(nullptr, false);
    CVzPropertyStore* pStore = GetPropertyStore();
    if (pStore && pStore->HasContent())
        FillRows(pStore, nullptr);
    if (GetSafeHwnd()) {
        UpdateScrollBars();
        Invalidate();
    }
}

// Inserts the item's row and then, recursively, those of its children. The store gets no row, so
// its children stand at the top level; pParent must have its row already, because the new row is
// hung under the node found for it.
void CVzPropertyGridWnd::FillRows(CVzPropertyItem* pItem, CVzPropertyItem* pParent)
{
    if (!pItem || !pItem->HasContent())
        return;
    CVzTreeGridCellNode* pNode = nullptr;
    if (!pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyStore))) {
        CVzTreeGridCellNode* pParentNode = !pParent || pParent->IsKindOf(RUNTIME_CLASS(CVzPropertyStore))
                                               ? nullptr
                                               : FindNodeOfItem(pParent);
        const bool bSortValues = (m_nViewFlags & kViewSortValues) != 0;
        const bool bSortCategories = (m_nViewFlags & kViewSortCategories) != 0;
        bool bSorted = false;
        // Parts of such a compound keep the item's order whatever the sort flags say, as they
        // follow the order in the composed text.
        if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound)))
            bSorted = false;
        else if (bSortValues && bSortCategories)
            bSorted = true;
        else if (IsValue(pItem))
            bSorted = bSortValues;
        else if (pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyCategory)))
            bSorted = bSortCategories;
        pNode = bSorted ? InsertItemRowSorted(pItem, pParentNode, false)
                        : InsertItemRow(pItem, -1, pParentNode, false);
        // Without a row for the compound its parts would find no parent node and end up at the top
        // level.
        if (IsCompound(pItem) && !pNode)
            return;
        // A plain value is a leaf; categories and compounds go on to their children.
        if (IsValue(pItem) && !IsCompound(pItem))
            return;
    }
    for (int i = 0; i < RowChildCount(pItem); ++i) {
        CVzPropertyItem* pChild = RowChildAt(pItem, i);
        if (pChild && pChild->HasContent())
            FillRows(pChild, pItem);
    }
    // The row had no children when it took the item's expanded state; it takes it again now.
    if (pNode && GetChildCount(pNode) > 0)
        CVzTreeGridWnd::ExpandNode(pNode, pItem->GetFlagBit0() ? 2 : 1, false);
}

// Sets up a flat list in name order: names get a fixed indent in place of the tree indent, and
// values are sorted from the start.
CVzPropertyGridWndSorted::CVzPropertyGridWndSorted(CVzPropertyGridCtrl* pCtrl) : CVzPropertyGridWnd(pCtrl)
{
    m_nFixedNameIndent = kSortedNameIndent;
    m_nViewFlags |= kViewSortValues;
}

// Unlike the base version, gives categories no rows. It walks through them and puts their values
// at the top level, while the parts of a compound stay below it.
void CVzPropertyGridWndSorted::FillRows(CVzPropertyItem* pItem, CVzPropertyItem* pParent)
{
    if (!pItem || !pItem->HasContent())
        return;
    if (IsValue(pItem)) {
        CVzTreeGridCellNode* pNode;
        // Parts are inserted in the compound's order, before the sort flag is looked at.
        if (IsCompound(pParent))
            pNode = InsertItemRow(pItem, -1, FindNodeOfItem(pParent), false);
        else if (m_nViewFlags & kViewSortValues)
            pNode = InsertItemRowSorted(pItem, nullptr, false);
        else
            pNode = InsertItemRow(pItem, -1, nullptr, false);
        if (pNode && IsCompound(pItem)) {
            for (int i = 0; i < RowChildCount(pItem); ++i) {
                CVzPropertyItem* pPart = RowChildAt(pItem, i);
                if (pPart && pPart->HasContent())
                    FillRows(pPart, pItem);
            }
            // Expanded after the parts are in, since a row without children has no state to take.
            CVzTreeGridWnd::ExpandNode(pNode, pItem->GetFlagBit0() ? 2 : 1, false);
        }
        return;
    }
    // A category or the store adds no row. Being no compound, it also gives its values no parent
    // node when they ask for one.
    for (int i = 0; i < pItem->GetChildCount(); ++i) {
        CVzPropertyItem* pChild = pItem->GetChildAt(i);
        if (pChild && pChild->HasContent())
            FillRows(pChild, pItem);
    }
}

IMPLEMENT_DYNCREATE(CVzPropertyGridWndSorted, CVzPropertyGridWnd)

// ---- Inserting ----

CVzTreeGridCellNode* CVzPropertyGridWnd::InsertItemRow(CVzPropertyItem* pItem, int nPosition,
                                                       CVzTreeGridCellNode* pParent, bool bRedraw)
{
    if (!pItem || !pItem->HasContent())
        return nullptr;
    // A null parent means the top level, that is, directly below the hidden root.
    CVzTreeGridCellNode* pNode = InsertNodes(pParent ? pParent : GetRootNode(), nPosition, 1, false);
    if (!pNode)
        return nullptr;
    // A negative height from the item means it has no wish of its own.
    int nHeight = pItem->GetRowHeightFor(this);
    if (nHeight < 0)
        nHeight = GetDefaultRowHeight();
    pNode->SetExtent(nHeight, 0);
    // Value rows start level with their category; the tree indent remains for the other rows.
    if (IsValue(pItem))
        pNode->SetIndent(0);
    // The two maps mirror each other and must change together. They are filled before
    // UpdateGridRow, so the row can already be found in both directions by then.
    m_mapNodeToItem.SetAt(pNode, pItem);
    m_mapItemToNode.SetAt(pItem, pNode);

    CVzGridCell* pNameCell = GetNodeCell(pNode, kNameColumn, 0, RUNTIME_CLASS(CVzPropertyGridCellArea), true);
    if (pNameCell) {
        pNameCell->SetText(pItem->GetName(), false);
        // A freshly filled row has not been edited by the user, so the mark is taken off here and
        // on the value cell below.
        pNameCell->ModifyStyleEx(CVzPropertyItem::kCellEdited, 0);
    }
    CVzGridCell* pRowValue = nullptr;
    if (CVzGridCell* pValueCell = pItem->GetValueCell()) {
        // The row gets a cell of the same class as the item's and a copy of its content. Edits
        // thus happen in the row's cell and reach the item only through ApplyEditedValue.
        pRowValue = GetNodeCell(pNode, kValueColumn, 0, pValueCell->GetRuntimeClass(), true);
        if (pRowValue)
            pRowValue->Assign(*pValueCell);
    } else {
        // Items without a value cell, such as categories, still get a cell in the value column.
        pRowValue = GetNodeCell(pNode, kValueColumn, 0, RUNTIME_CLASS(CVzPropertyGridCellArea), true);
    }
    if (pRowValue)
        pRowValue->ModifyStyleEx(CVzPropertyItem::kCellEdited, 0);
    // The value cell is passed on only if the item has one of its own; the filler cell above is
    // withheld.
    pItem->UpdateGridRow(this, pNode, pNameCell, pItem->GetValueCell() ? pRowValue : nullptr);
    if (bRedraw && GetSafeHwnd()) {
        UpdateScrollBars();
        Invalidate();
    }
    return pNode;
}

// Finds the place by a linear scan, which relies on the siblings being in order already.
CVzTreeGridCellNode* CVzPropertyGridWnd::InsertItemRowSorted(CVzPropertyItem* pItem,
                                                             CVzTreeGridCellNode* pParent, bool bRedraw)
{
    if (!pItem)
        return nullptr;
    CVzTreeGridCellNode* pParentNode = pParent ? pParent : GetRootNode();
    const CString strName = pItem->GetName();
    int nPosition = 0;
    const int nCount = pParentNode ? pParentNode->GetChildCount() : 0;
    for (; nPosition < nCount; ++nPosition) {
        CString strOther;
        // A sibling without a name cell counts as an empty name, which sorts before the others and
        // is passed over.
        if (CVzGridCell* pName = GetRowCell(pParentNode->GetChildAt(nPosition), kNameColumn))
            pName->GetText(strOther);
        // Ordinal order of the code units; equal names go after the ones already there.
        if (wcscmp(strOther, strName) > 0)
            break;
    }
    return InsertItemRow(pItem, nPosition, pParent, bRedraw);
}

// ---- Finding and removing ----

CVzTreeGridCellNode* CVzPropertyGridWnd::FindNodeOfItem(const CVzPropertyItem* pItem) const
{
    CVzTreeGridCellNode* pNode = nullptr;
    return pItem && m_mapItemToNode.Lookup(pItem, pNode) ? pNode : nullptr;
}

// Climbs from the node until a mapped one is found and gives null at the root. The result may
// therefore belong to an ancestor; callers that need the node's own item compare FindNodeOfItem
// with the node.
CVzPropertyItem* CVzPropertyGridWnd::FindItemOfNode(CVzTreeGridCellNode* pNode)
{
    for (; pNode && pNode->GetParent(); pNode = pNode->GetParent()) {
        CVzPropertyItem* pItem = nullptr;
        if (m_mapNodeToItem.Lookup(pNode, pItem))
            return pItem;
    }
    return nullptr;
}

CVzPropertyItem* CVzPropertyGridWnd::GetFocusedItem()
{
    return FindItemOfNode(GetFocusedNode());
}

CVzGridCell* CVzPropertyGridWnd::GetRowCell(CVzTreeGridCellNode* pNode, int nColumn)
{
    return pNode ? GetNodeCell(pNode, nColumn, 0) : nullptr;
}

// Works in two ways: a node with a parent goes together with the rows below it, while null or the
// root clears the whole grid.
void CVzPropertyGridWnd::RemoveItemRow(CVzTreeGridCellNode* pNode, bool bRedraw)
{
    if (pNode && pNode->GetParent()) {
        CVzPropertyItem* pItem = nullptr;
        // Looked up directly, not through FindItemOfNode, so a node without its own entry does not
        // lead to removal.
        if (!m_mapNodeToItem.Lookup(pNode, pItem))
            return;
        // The rows below go with the node: their map entries must not outlive them.
        for (CVzTreeGridCellNode* pWalk = pNode; pWalk;
             pWalk = CVzTreeGridCellNode::stat_NextInWalk(pWalk, false, false, true)) {
            // The walk does not stop by itself at the end of the branch; the first node that is
            // not a descendant ends it.
            if (pWalk != pNode && !pNode->IsAncestorOf(pWalk))
                break;
            CVzPropertyItem* pWalkItem = nullptr;
            if (m_mapNodeToItem.Lookup(pWalk, pWalkItem)) {
                m_mapItemToNode.RemoveKey(pWalkItem);
                m_mapNodeToItem.RemoveKey(pWalk);
            }
        }
        // Comes after the walk, which still needs the nodes alive.
        RemoveNode(pNode, false, bRedraw);
        return;
    }
    // Updates are locked until the maps are empty as well, so nothing is drawn while they still
    // point to removed nodes.
    LockUpdate(true);
    if (CVzTreeGridCellNode* pRoot = GetRootNode())
        RemoveNode(pRoot, true, false);
    m_mapNodeToItem.RemoveAll();
    m_mapItemToNode.RemoveAll();
    LockUpdate(false);
    if (bRedraw && GetSafeHwnd()) {
        UpdateScrollBars();
        Invalidate();
    }
}

void CVzPropertyGridWnd::RemoveItemRowOfItem(CVzPropertyItem* pItem, bool bRedraw)
{
    // A null item means the whole grid, as a null node does in RemoveItemRow; an item without a
    // row here is ignored.
    if (!pItem) {
        RemoveItemRow(nullptr, bRedraw);
        return;
    }
    if (CVzTreeGridCellNode* pNode = FindNodeOfItem(pItem))
        RemoveItemRow(pNode, bRedraw);
}

void CVzPropertyGridWnd::InvalidateRow(CVzTreeGridCellNode* pNode)
{
    if (!GetSafeHwnd() || !(GetStyle() & WS_VISIBLE))
        return;
    // A row that is not shown, for example under a collapsed parent, has a negative index and
    // needs no repainting.
    const int nRow = GetNodeRowIndex(pNode);
    CRect rcCell;
    if (nRow < 0 || !GetCellRects(kValueColumn, nRow, 0, 0, &rcCell))
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // The value cell supplies top and bottom; the sides are widened to the client area so that the
    // name is repainted too.
    rcCell.left = rcClient.left;
    rcCell.right = rcClient.right;
    InvalidateRect(&rcCell, TRUE);
}

// ---- Compound rows ----

CVzGridCell* CVzPropertyGridWnd::CopyValueCellToRow(CVzPropertyItem* pItem)
{
    // Returns the row's cell so that callers can adjust it further, or null when the item has no
    // value cell or no row here.
    CVzGridCell* pCell = pItem->GetValueCell();
    CVzTreeGridCellNode* pNode = FindNodeOfItem(pItem);
    CVzGridCell* pRowCell = GetRowCell(pNode, kValueColumn);
    if (!pCell || !pRowCell)
        return nullptr;
    pRowCell->Assign(*pCell);
    // The row now shows the item's own content again, so it no longer counts as edited.
    pRowCell->ModifyStyleEx(CVzPropertyItem::kCellEdited, 0);
    InvalidateRow(pNode);
    return pRowCell;
}

void CVzPropertyGridWnd::ShowMixedValueTextInRow(CVzPropertyItem* pItem)
{
    CVzTreeGridCellNode* pNode = FindNodeOfItem(pItem);
    CVzGridCell* pRowCell = GetRowCell(pNode, kValueColumn);
    if (!pRowCell)
        return;
    // The row is given the composed text instead of a copy of a cell; the text is then hidden if
    // the values behind it differ.
    pRowCell->SetText(pItem->GetValueText(), false);
    pRowCell->ModifyStyleEx(CVzPropertyItem::kCellEdited, 0);
    CVzPropertyItem::stat_SetCellTextHidden(pRowCell, pItem->AreChildValuesMixed());
    InvalidateRow(pNode);
}

// Renews the rows of a compound from the inside out: parts first, then the compound's own cell and
// row.
void CVzPropertyGridWnd::RefreshCompoundParts(CVzPropertyValue* pValue)
{
    if (!pValue)
        return;
    for (int i = 0; i < pValue->GetChildCount(); ++i) {
        CVzPropertyItem* pChild = pValue->GetChildAt(i);
        if (!IsValue(pChild))
            continue;
        if (pChild->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound))) {
            // The recursive call also renews the nested compound's own row, so the plain copy
            // below is skipped for it.
            RefreshCompoundParts(static_cast<CVzPropertyValue*>(pChild));
            continue;
        }
        CopyValueCellToRow(pChild);
    }
    CVzGridCell* pOwnCell = pValue->GetValueCell();
    if (!pOwnCell)
        return;
    // The item's cell gets the composed text before it is copied; otherwise the row would be given
    // the old one.
    pOwnCell->SetText(pValue->GetValueText(), false);
    CopyValueCellToRow(pValue);
}

void CVzPropertyGridWnd::RefreshMixedCompoundParts(CVzPropertyValue* pValue)
{
    if (!pValue || !pValue->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound)))
        return;
    auto* pMixed = static_cast<CVzPropertyValueMixedCompound*>(pValue);
    for (int i = 0; i < pMixed->GetPartCount(); ++i) {
        CVzPropertyValueMixed* pPart = pMixed->GetPartAt(i);
        if (pPart->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound))) {
            // The nested call ends with ShowMixedValueTextInRow for that part, so it needs no copy
            // here.
            RefreshMixedCompoundParts(pPart);
            continue;
        }
        // Copying brings along the look of the source cell, so hiding is decided again for each
        // part afterwards.
        if (CVzGridCell* pRowCell = CopyValueCellToRow(pPart))
            CVzPropertyItem::stat_SetCellTextHidden(pRowCell, pPart->AreChildValuesMixed());
    }
    ShowMixedValueTextInRow(pMixed);
}

void CVzPropertyGridWnd::RefreshCompoundAncestors(CVzPropertyItem* pItem)
{
    // Stops at the first ancestor that is not a compound. The ancestors' cells are only copied, so
    // their texts must have been brought up to date before.
    for (CVzPropertyItem* pAncestor = pItem ? pItem->GetParent() : nullptr;
         pAncestor && pAncestor->IsKindOf(RUNTIME_CLASS(CVzPropertyValueCompound));
         pAncestor = pAncestor->GetParent())
        CopyValueCellToRow(pAncestor);
}

void CVzPropertyGridWnd::RefreshMixedCompoundAncestors(CVzPropertyItem* pItem)
{
    // The same climb for mixed compounds, but each text is composed afresh by
    // ShowMixedValueTextInRow.
    for (CVzPropertyItem* pAncestor = pItem ? pItem->GetParent() : nullptr;
         pAncestor && pAncestor->IsKindOf(RUNTIME_CLASS(CVzPropertyValueMixedCompound));
         pAncestor = pAncestor->GetParent())
        ShowMixedValueTextInRow(pAncestor);
}

void CVzPropertyGridWnd::RefreshCompoundRows(CVzPropertyItem* pItem)
{
    // The parts are renewed only for a value; the ancestors follow in either case, after the
    // parts.
    if (IsValue(pItem))
        RefreshCompoundParts(static_cast<CVzPropertyValue*>(pItem));
    RefreshCompoundAncestors(pItem);
}

void CVzPropertyGridWnd::RefreshMixedCompoundRows(CVzPropertyItem* pItem)
{
    if (IsValue(pItem))
        RefreshMixedCompoundParts(static_cast<CVzPropertyValue*>(pItem));
    RefreshMixedCompoundAncestors(pItem);
}

// ---- Check boxes ----

bool CVzPropertyGridWnd::RefreshCheckBoxes(CVzPropertyItem* pItem, bool bRecursive)
{
    if (!pItem)
        return false;
    if (CVzTreeGridCellNode* pNode = FindNodeOfItem(pItem)) {
        if (CVzGridCell* pName = GetRowCell(pNode, kNameColumn)) {
            // The check kind is removed first, so a box disappears when its view flag has been
            // turned off.
            pName->ModifyStyle(0, kVzCellStyleCheckKindMask);
            const bool bChecked = pItem->GetFlagBit1WithParents(false);
            const bool bCategory = pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyCategory));
            // Categories and values have separate view flags, so boxes can be shown on one kind
            // alone.
            const bool bShowCheck = bCategory ? (m_nViewFlags & kViewCategoryChecks) != 0
                                              : IsValue(pItem) && (m_nViewFlags & kViewValueChecks) != 0;
            if (bShowCheck) {
                const DWORD dwChecked = kVzCellStyleChecked;
                // The first argument adds bits and the second removes them: a checked item gains
                // the checked bit, an unchecked one loses it.
                pName->ModifyStyle(kVzCellStyleCheckBox | (bChecked ? dwChecked : 0),
                                   bChecked ? 0 : dwChecked);
                CVzGridCell* pValue = IsValue(pItem) ? GetRowCell(pNode, kValueColumn) : nullptr;
                const DWORD dwLocked = kVzCellStyleReadOnly | kVzCellStyleNoEditor;
                // The box governs editing: an unchecked value becomes read-only without an editor,
                // and checking it takes both bits off again.
                if (pValue)
                    pValue->ModifyStyle(bChecked ? 0 : dwLocked, bChecked ? dwLocked : 0);
            }
        }
    }
    if (bRecursive) {
        for (int i = 0; i < RowChildCount(pItem); ++i)
            RefreshCheckBoxes(RowChildAt(pItem, i), true);
    }
    return true;
}
