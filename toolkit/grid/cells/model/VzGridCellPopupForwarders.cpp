// The table of callbacks through which the cells' pop-ups reach their cells.
#include "toolkit/grid/cells/model/VzGridCellPopupForwarders.h"

#include "toolkit/grid/cells/dates/VzGridCellDateTime.h"
#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"

namespace {

// The list hooks get the address of a GridCellEventInfo as cookie. In TrackDropDown that record is
// a local variable, so the reference is valid only while the modal tracking runs and must not be
// kept.
GridCellEventInfo& Record(LPVOID pCookie)
{
    return *static_cast<GridCellEventInfo*>(pCookie);
}

// Writes the adjusted size into the caller's own variable and hands back its address, so the
// result lives exactly as long as that variable.
SIZE* ListSize(SIZE& size, CVzPopupInplaceListBox& list, LPVOID pCookie)
{
    GridCellEventInfo& info = Record(pCookie);
    size = info.pCell->AdjustListSize(list, info);
    return &size;
}

bool ListInit(CVzPopupInplaceListBox& list, LPVOID pCookie)
{
    GridCellEventInfo& info = Record(pCookie);
    return info.pCell->OnListInit(list, info);
}

bool ListSelection(CVzPopupInplaceListBox& list, LPVOID pCookie, int nEvent)
{
    GridCellEventInfo& info = Record(pCookie);
    // The event constant decides, not the name of the operation: a cancel arrives at OnListKey,
    // and a list destroyed during tracking at OnListMouse.
    switch (nEvent) {
    case CVzPopupInplaceListBox::kSelChange:
        return info.pCell->OnListNotify(list, info);
    case CVzPopupInplaceListBox::kSelEndOK:
        return info.pCell->OnListSelEnd(list, info);
    case CVzPopupInplaceListBox::kSelEndCancel:
        return info.pCell->OnListKey(list, info);
    case CVzPopupInplaceListBox::kDestroyedWhileTracked:
        return info.pCell->OnListMouse(list, info);
    default:
        return false;
    }
}

bool ListItemEvent(CVzPopupInplaceListBox& list, LPVOID pCookie)
{
    GridCellEventInfo& info = Record(pCookie);
    return info.pCell->OnListItemEvent(list, info);
}

bool ListDrawItem(CVzPopupInplaceListBox& list, LPVOID pCookie, LPDRAWITEMSTRUCT pDraw)
{
    GridCellEventInfo& info = Record(pCookie);
    // PaintListItem gives no answer that is used here, so the item is reported as drawn in every
    // case.
    info.pCell->PaintListItem(list, info, pDraw);
    return true;
}

bool ListMeasureItem(CVzPopupInplaceListBox& list, LPVOID pCookie, LPMEASUREITEMSTRUCT pMeasure)
{
    GridCellEventInfo& info = Record(pCookie);
    info.pCell->MeasureListItem(list, info, pMeasure);
    return true;
}

bool DatePickerInit(CVzPopupInplaceDatePicker& picker, LPVOID pCookie)
{
    // The cast from a void pointer is unchecked. Whoever binds this hook must have passed a
    // CVzGridCellDateTime pointer, not an event record as for the list hooks.
    return static_cast<CVzGridCellDateTime*>(pCookie)->OnDatePickerInit(picker);
}

bool DatePickerSelection(const CVzDatePickerWnd::SELECTION_NOTIFICATION* pSelection, LPVOID pCookie)
{
    // A null selection answers false before the cookie is touched.
    return pSelection && static_cast<CVzGridCellDateTime*>(pCookie)->OnDatePickerSelection(*pSelection);
}

bool FilterEditMessage(LRESULT* pResult, UINT message, WPARAM wParam, LPARAM lParam, CEdit* pEdit,
                       LPVOID pCookie)
{
    // Here the cookie must be the header filter cell itself, as in the two edit callbacks below.
    return static_cast<CVzGridCellHeaderFilter*>(pCookie)->OnFilterEditHook(pResult, message, wParam, lParam,
                                                                            pEdit);
}

bool FilterEditChanged(CEdit* pEdit, LPVOID pCookie, LPCTSTR pszOld, LPCTSTR pszNew)
{
    return static_cast<CVzGridCellHeaderFilter*>(pCookie)->OnConditionEditChanged(pEdit, pszOld, pszNew);
}

// Every keystroke has stored the text through the change callback already: the field's final text is
// handed over with the flag set, which the cell takes as nothing more to store.
void FilterEditCommit(CEdit* pEdit, LPVOID pCookie, LPCTSTR pszText)
{
    static_cast<CVzGridCellHeaderFilter*>(pCookie)->SetConditionText(pEdit, pszText, true);
}

} // namespace

// Filled by position, so the order must follow the members of the struct. ListInit and
// ListItemEvent have the same signature: swapping them would still compile and send each event to
// the wrong operation.
const CVzGridCell::PopupListEventForwarders CVzGridCell::stat_PopupListEventForwarders = {
    ListSize,       ListInit,         ListSelection,       ListItemEvent,
    ListDrawItem,   ListMeasureItem,  DatePickerInit,      DatePickerSelection,
    FilterEditMessage, FilterEditChanged, FilterEditCommit,
};
