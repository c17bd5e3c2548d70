// CVzGridCellCheckListComboBox sections: its drop-down list, whose entries carry check boxes that
// toggle while the list stays open; every toggle, key and mouse event of the list tells the grid.
#include "toolkit/grid/cells/choices/VzGridCellCheckListComboBox.h"

#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/pickers/VzPopupInplaceListBox.h"

#include <algorithm>

namespace {

// Blank pixels between the check box and the entry to its right.
constexpr int kCheckGap = 4;
// Blank pixels between the item's indent and the check box.
constexpr int kCheckInset = 2;

// Reports the cell as changed at the place held in the event info; without a grid it does nothing.
void TellGrid(CVzGridCell* pCell, GridCellEventInfo& info)
{
    if (info.pGrid)
        info.pGrid->OnCellValueChanged(pCell, info.nColumn, info.nRow, info.nColumnType, info.nRowType,
                                         true);
}

} // namespace

bool CVzGridCellCheckListComboBox::OnListInit(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    // The grid's hook comes first here and in the other list handlers; when it returns true, the
    // default handling is skipped.
    if (info.pGrid && info.pGrid->OnListInitHook(this, info, list))
        return true;
    CVzGridCellComboBox::OnListInit(list, info);
    // Clears the selection after the base has set up the list, so none that it made remains; the
    // recorded starting selection is set to match.
    list.SetCurSel(-1);
    info.nSelectionAtStart = -1;
    return true;
}

bool CVzGridCellCheckListComboBox::OnListItemEvent(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    if (info.pGrid && info.pGrid->OnListItemEventHook(this, info, list))
        return true;
    const int nCurrent = list.GetCurSel();
    ITEM_INFO* pItem = GetItemInfo(nCurrent);
    if (list.GetCount() <= 0 || !pItem)
        return true;
    // A value below 1 becomes 1 and any other becomes 0, so a 2 is unchecked too. With no current
    // entry GetItemInfo has given null and the method has already returned.
    SetItemCheck(nCurrent, pItem->nCheck < 1 ? 1 : 0);
    list.Invalidate();
    if (info.pGrid && info.pGrid->GetSafeHwnd()) {
        // The list stays open over the grid, so the cell's text is repainted at once rather than
        // with the next paint message. An empty button rectangle means the whole cell is redrawn.
        info.pGrid->InvalidateRect(info.rcButton.IsRectEmpty() ? info.rcCell : info.rcButton, FALSE);
        info.pGrid->UpdateWindow();
    }
    return true;
}

bool CVzGridCellCheckListComboBox::OnListSelEnd(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    if (info.pGrid && info.pGrid->OnListSelEndHook(this, info, list))
        return false;
    TellGrid(this, info);
    // Dropping the chosen flag keeps the list's current entry from being taken as a single
    // selection; the checks already hold the value. When the hook handles the event, the flag
    // stays as the hook left it.
    info.nOptions &= ~GridCellEventInfo::kChosen;
    return false;
}

bool CVzGridCellCheckListComboBox::OnListKey(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    if (info.pGrid && info.pGrid->OnListKeyHook(this, info, list))
        return false;
    TellGrid(this, info);
    info.nOptions &= ~GridCellEventInfo::kChosen;
    return false;
}

// Unlike the key and end handlers, this one returns true on both paths and leaves the chosen flag
// alone.
bool CVzGridCellCheckListComboBox::OnListMouse(CVzPopupInplaceListBox& list, GridCellEventInfo& info)
{
    if (info.pGrid && info.pGrid->OnListMouseHook(this, info, list))
        return true;
    TellGrid(this, info);
    return true;
}

void CVzGridCellCheckListComboBox::MeasureListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                                                   LPMEASUREITEMSTRUCT pMeasure)
{
    if (info.pGrid && info.pGrid->MeasureListItemHook(this, info, list, pMeasure))
        return;
    // The base measures the entry first, because the check box widens that result and raises its
    // height only where the box is taller: an entry of 16 with a box of 13 stays 16.
    CVzGridCellComboBox::MeasureListItem(list, info, pMeasure);
    if (!(list.GetStyle() & LBS_HASSTRINGS) || !GetItemInfo(int(pMeasure->itemID)))
        return;
    const CSize check = MeasureCheckInDC(info.pGrid, nullptr);
    pMeasure->itemWidth += UINT(check.cx + kCheckGap);
    pMeasure->itemHeight = std::max<UINT>(pMeasure->itemHeight, UINT(check.cy));
}

void CVzGridCellCheckListComboBox::PaintListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                                                 LPDRAWITEMSTRUCT pDraw)
{
    if (info.pGrid && info.pGrid->PaintListItemHook(this, info, list, pDraw))
        return;
    const int nIndex = int(pDraw->itemID);
    const ITEM_INFO* pItem = GetItemInfo(nIndex);
    if (!pItem || !(list.GetStyle() & LBS_HASSTRINGS))
        return;
    // The entry as the base paints it (indent included), moved right past the check box, which stands
    // after the indent.
    const CSize check = MeasureCheckInDC(info.pGrid, nullptr);
    const int nIndent = std::max(0, GetItemIndent(nIndex));
    // A copy is shifted, since the original rectangle is still needed for the strip and the box.
    // With a left edge of 0 and a box 13 wide, the entry starts at 2 + 13 + 4 = 19; the cap at the
    // right edge keeps a narrow item's rectangle from turning inside out.
    DRAWITEMSTRUCT shifted = *pDraw;
    shifted.rcItem.left =
        std::min<LONG>(pDraw->rcItem.right, pDraw->rcItem.left + kCheckInset + check.cx + kCheckGap);
    CDC* pTarget = CDC::FromHandle(pDraw->hDC);
    CRect rcLead(pDraw->rcItem.left, pDraw->rcItem.top, shifted.rcItem.left, pDraw->rcItem.bottom);
    // Below the last entry no other item paints the strip at the left, so it is extended to the
    // bottom of the list's client area.
    if (nIndex == list.GetCount() - 1) {
        CRect rcClient;
        list.GetClientRect(rcClient);
        rcLead.bottom = std::max(rcLead.bottom, rcClient.bottom);
    }
    // The strip is filled before the box is drawn, or it would cover the box.
    pTarget->FillSolidRect(rcLead,
                           info.pGrid ? info.pGrid->GetItemColor(COLOR_WINDOW) : ::GetSysColor(COLOR_WINDOW));
    PaintComboEntry(list, info, &shifted, true);
    const bool bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    const bool bEnabled = list.IsItemEnabled(nIndex);
    // Unchecked and checked give 0 and 1 for a plain entry, 6 and 7 for a selected one, 9 and 10
    // for a disabled one; disabled wins over selected.
    const int nState = (pItem->nCheck >= 1 ? 1 : 0) + (!bEnabled ? 9 : bSelected ? 6 : 0);
    // Centres the box: in an item 20 high, a box of 13 starts 3 below the top.
    const int yTop = pDraw->rcItem.top + (int(pDraw->rcItem.bottom - pDraw->rcItem.top) - check.cy) / 2;
    const CRect rcBox(pDraw->rcItem.left + nIndent + kCheckInset, yTop,
                      pDraw->rcItem.left + nIndent + kCheckInset + check.cx, yTop + check.cy);
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    // The theme's painter takes the grid as its source, so without a grid, or without a theme, the
    // system's flat check box is drawn, which has no look of its own for a selected entry.
    if (pTheme && info.pGrid) {
        CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data;
        data.m_pSource = info.pGrid;
        data.m_nBoxState = nState;
        data.m_bHover = bSelected;
        data.m_bEnabled = bEnabled;
        data.m_rcClient = pDraw->rcItem;
        data.m_rcBox = rcBox;
        pTheme->PaintCheckButtonBox(*pTarget, data);
    } else {
        CRect rc = rcBox;
        pTarget->DrawFrameControl(rc, DFC_BUTTON,
                                  DFCS_BUTTONCHECK | DFCS_FLAT | (pItem->nCheck >= 1 ? DFCS_CHECKED : 0) |
                                      (bEnabled ? 0 : DFCS_INACTIVE));
    }
}
