// CVzBarDateFieldButton: a tool-bar combo field whose drop-down is a one-month calendar (a
// CVzPopupDatePickerMenuWnd) instead of a list. Text, editing, layout, painting and the clipboard menu
// are the text field's. A date picked in the calendar goes to the bar's owner as the calendar's
// selection notification; the field does not change its own text from it.
#pragma once

#include "toolkit/pickers/toolfields/VzBarTextFieldButton.h"
#include "toolkit/pickers/calendar/VzDatePickerWnd.h"

class CVzPopupInplaceDatePicker;

class CVzBarDateFieldButton : public CVzBarTextFieldButton
{
    DECLARE_DYNCREATE(CVzBarDateFieldButton)
public:
    // The calendar's layout: one month, child window clipping its children.
    static constexpr int kCalendarColumns = 1, kCalendarRows = 1;
    static constexpr DWORD kCalendarWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    static constexpr DWORD kCalendarStyle = CVzDatePickerWnd::kDefaultPickerStyle;

    CVzBarDateFieldButton() : CVzBarDateFieldButton(kDefaultFieldWidth) {}
    explicit CVzBarDateFieldButton(int nFieldWidth, CVzToolControlBar* pBar = nullptr, UINT nCmdId = 0,
                                   DWORD dwStyle = 0);

    // Prepares the calendar before it shows; true, so no init-content message goes out.
    virtual bool OnInitDatePicker(CVzPopupInplaceDatePicker& picker);
    // True takes the notification; false lets it go on to the bar's owner.
    virtual bool OnDatePickerSelection(const CVzDatePickerWnd::SELECTION_NOTIFICATION* pNotification);

    CVzPopupMenuWnd* CreateDropDownMenu() override;
    // The calendar sizes itself: no list estimate, margins or list handling, whatever the customize
    // site would answer for a list.
    CSize CalcDropDownSize() override { return CSize(0, 0); }
    CSize GetListItemMargins() const override { return CSize(0, 0); }
    bool OnInitListContent(CVzPopupInplaceListBox&) override { return false; }
    bool OnQueryListSize(SIZE&, CVzPopupInplaceListBox&) override { return false; }
    bool OnListSelChange(CVzPopupInplaceListBox&) override { return false; }
    bool OnListSelEndOK(CVzPopupInplaceListBox&) override { return false; }
    bool OnListSelEndCancel(CVzPopupInplaceListBox&) override { return false; }
    bool OnListClosed(CVzPopupInplaceListBox&) override { return false; }
    bool OnListDrawItem(CVzPopupInplaceListBox&, LPDRAWITEMSTRUCT) override { return false; }
    bool OnListMeasureItem(CVzPopupInplaceListBox&, LPMEASUREITEMSTRUCT) override { return false; }
};
