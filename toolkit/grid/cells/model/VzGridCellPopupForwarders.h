// CVzGridCell::PopupListEventForwarders: the callbacks the cells hand to their pop-ups. A drop-down
// list's callbacks get the cell's event record (its first member the cell) as cookie; the date
// picker's and the filter menu's text fields get the cell itself. Each forwards to one operation of
// the cell and answers its answer; nothing else happens in them.
#pragma once

#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/pickers/VzPopupListBoxMenuWnd.h"
#include "toolkit/pickers/calendar/VzPopupDatePickerMenuWnd.h"

struct CVzGridCell::PopupListEventForwarders
{
    // A cell's drop-down list, and the header filter's value list.
    CVzPopupListBoxMenuWnd::SizeHook pfnListSize;
    CVzPopupInplaceListBox::ListHook pfnListInit;
    // Events 0 to 3 go to OnListNotify, OnListSelEnd, OnListKey and OnListMouse; others answer false.
    CVzPopupInplaceListBox::SelectionHook pfnListSelection;
    CVzPopupInplaceListBox::ListHook pfnListItemEvent;
    CVzPopupInplaceListBox::DrawHook pfnListDrawItem;
    CVzPopupInplaceListBox::MeasureHook pfnListMeasureItem;
    // The date-time cell's drop-down calendar.
    CVzPopupInplaceDatePicker::InitContentHook pfnDatePickerInit;
    CVzPopupDatePickerMenuWnd::SelectionHook pfnDatePickerSelection;
    // The header filter menu's condition fields.
    CVzPopupMenuWnd::MENUITEMDATA::MessageProc pfnFilterEditMessage;
    CVzPopupMenuWnd::MENUITEMDATA::ValidateProc pfnFilterEditChanged;
    CVzPopupMenuWnd::MENUITEMDATA::CommitProc pfnFilterEditCommit;
};
