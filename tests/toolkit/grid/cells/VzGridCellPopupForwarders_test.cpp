// The callbacks the cells hand to their pop-ups: each list event reaches the one cell operation of
// its kind through the event record, the calendar reaches the date-time cell, and the filter menu's
// text fields reach the filter cell; nothing else is asked.
#include <gtest/gtest.h>

#include "framework/include/AfxOleDateTime.h"
#include "toolkit/grid/cells/dates/VzGridCellDateTime.h"
#include "toolkit/grid/cells/model/GridCellEventInfo.h"
#include "toolkit/grid/cells/model/VzGridCellPopupForwarders.h"
#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"

#include <string>

namespace {

// The tests call through this table's pointers and not the cell's methods, so an entry wired to
// the wrong operation shows up.
const CVzGridCell::PopupListEventForwarders& Forward()
{
    return CVzGridCell::stat_PopupListEventForwarders;
}

// Notes which list operation ran, with the record it got, and answers true.
class CListNotingCell : public CVzGridCell
{
public:
    // Names are appended, so a repeated or extra call shows as well as a wrong one. The address of
    // the record is kept to prove that the cell gets the caller's own record and not a copy.
    bool Note(const char* pszOperation, GridCellEventInfo& info)
    {
        m_strCalls += pszOperation;
        m_pRecord = &info;
        return true;
    }
    CSize AdjustListSize(CVzPopupInplaceListBox&, GridCellEventInfo& info) override
    {
        Note("size", info);
        return CSize(123, 45);
    }
    bool OnListInit(CVzPopupInplaceListBox&, GridCellEventInfo& info) override { return Note("init", info); }
    bool OnListNotify(CVzPopupInplaceListBox&, GridCellEventInfo& info) override { return Note("notify", info); }
    bool OnListSelEnd(CVzPopupInplaceListBox&, GridCellEventInfo& info) override { return Note("selend", info); }
    bool OnListKey(CVzPopupInplaceListBox&, GridCellEventInfo& info) override { return Note("key", info); }
    bool OnListMouse(CVzPopupInplaceListBox&, GridCellEventInfo& info) override { return Note("mouse", info); }
    bool OnListItemEvent(CVzPopupInplaceListBox&, GridCellEventInfo& info) override { return Note("item", info); }
    // This operation and MeasureListItem return nothing, so the true that the test expects from
    // their forwarders has to come from the forwarders themselves.
    void PaintListItem(CVzPopupInplaceListBox&, GridCellEventInfo& info, LPDRAWITEMSTRUCT) override
    {
        Note("paint", info);
    }
    void MeasureListItem(CVzPopupInplaceListBox&, GridCellEventInfo& info, LPMEASUREITEMSTRUCT) override
    {
        Note("measure", info);
    }

    std::string m_strCalls;
    GridCellEventInfo* m_pRecord = nullptr;
};

// Notes the condition-field calls it gets.
class CFieldNotingFilter : public CVzGridCellHeaderFilter
{
public:
    // The result 77 and the answer true travel separately, one through the pointer and one as the
    // return value, and the test checks both. A question mark is noted if the field is not the
    // expected one.
    bool OnFilterEditHook(LRESULT* pResult, UINT message, WPARAM, LPARAM, CEdit* pField) override
    {
        *pResult = 77;
        m_strCalls += "message" + std::to_string(message) + (pField == m_pField ? "" : "?") + ";";
        return true;
    }
    // It answers false where the message hook answers true, so a forwarder that returned a fixed
    // true would be noticed.
    bool OnConditionEditChanged(CEdit* pField, LPCTSTR pszOld, LPCTSTR pszNew) override
    {
        m_strCalls += "changed " + Narrow(pszOld) + ">" + Narrow(pszNew) + (pField == m_pField ? "" : "?") + ";";
        return false;
    }
    void SetConditionText(CEdit* pField, LPCTSTR pszText, bool bFlag) override
    {
        m_strCalls += "set " + Narrow(pszText) + (bFlag ? " flagged" : "") + (pField == m_pField ? "" : "?") + ";";
    }
    // The std::string copies the characters before the temporary CStringA is destroyed at the end
    // of the statement.
    static std::string Narrow(LPCTSTR psz) { return std::string(CStringA(psz).GetString()); }

    CEdit* m_pField = nullptr;
    std::string m_strCalls;
};

TEST(VzGridCellPopupForwarders, ListEventsReachTheCellOperationOfTheirKind)
{
    CListNotingCell cell;
    const GridCellPlace place;
    // The record names its cell, and its address is the context passed to each list callback,
    // which is how a forwarder finds the cell to call.
    GridCellEventInfo info(&cell, GridCellEventInfo::kEventDropDown, CRect(), place);
    CVzPopupInplaceListBox list;

    struct Selection
    {
        int nEvent;
        const char* pszOperation;
        bool bAnswer;
    };
    // The pairing does not follow from the event names: a cancelled selection reaches OnListKey,
    // and a list destroyed while tracked reaches OnListMouse. The values 4 and -1 must call
    // nothing and answer false.
    const Selection selections[] = {
        {CVzPopupInplaceListBox::kSelChange, "notify", true},
        {CVzPopupInplaceListBox::kSelEndOK, "selend", true},
        {CVzPopupInplaceListBox::kSelEndCancel, "key", true},
        {CVzPopupInplaceListBox::kDestroyedWhileTracked, "mouse", true},
        {4, "", false},
        {-1, "", false},
    };
    for (const Selection& s : selections) {
        SCOPED_TRACE(s.nEvent);
        // Both notes are reset for each row, so a call left over from the row before cannot
        // satisfy the checks.
        cell.m_strCalls.clear();
        cell.m_pRecord = nullptr;
        EXPECT_EQ(Forward().pfnListSelection(list, &info, s.nEvent), s.bAnswer);
        EXPECT_EQ(cell.m_strCalls, s.pszOperation) << "no other kind reaches an operation";
        if (*s.pszOperation) {
            EXPECT_EQ(cell.m_pRecord, &info);
        }
    }

    cell.m_strCalls.clear();
    SIZE size = {};
    // The size callback fills the caller's SIZE and returns its address, so both the pointer and
    // the contents are checked.
    EXPECT_EQ(Forward().pfnListSize(size, list, &info), &size);
    EXPECT_EQ(size.cx, 123);
    EXPECT_EQ(size.cy, 45);
    EXPECT_TRUE(Forward().pfnListInit(list, &info));
    EXPECT_TRUE(Forward().pfnListItemEvent(list, &info));
    DRAWITEMSTRUCT draw = {};
    EXPECT_TRUE(Forward().pfnListDrawItem(list, &info, &draw));
    MEASUREITEMSTRUCT measure = {};
    EXPECT_TRUE(Forward().pfnListMeasureItem(list, &info, &measure));
    // The names run together in call order, which proves that each of the five callbacks reached
    // its operation exactly once.
    EXPECT_EQ(cell.m_strCalls, "sizeinititempaintmeasure");
    EXPECT_EQ(cell.m_pRecord, &info);
}

TEST(VzGridCellPopupForwarders, TheCalendarReachesTheDateTimeCell)
{
    CVzGridCellDateTime cell;
    // The time of day matters here: the picker works in whole days, so 14:30 must be dropped when
    // it opens and put back when a day is picked.
    ASSERT_TRUE(cell.SetValue(DATE(COleDateTime(2024, 1, 1, 14, 30, 0))));
    CVzPopupInplaceDatePicker picker;
    // The calendar callbacks take the cell itself as context, not an event record as the list
    // callbacks do.
    EXPECT_TRUE(Forward().pfnDatePickerInit(picker, &cell));
    COleDateTime begin, end;
    picker.SelectionGet(begin, end);
    EXPECT_EQ(begin, COleDateTime(2024, 1, 1, 0, 0, 0)) << "the picker starts on the cell's day";

    const COleDateTime picked(2024, 3, 5, 0, 0, 0);
    picker.SelectionSet(picked, picked);
    // A null notification must be answered with false, without being read.
    EXPECT_FALSE(Forward().pfnDatePickerSelection(nullptr, &cell));
    const CVzDatePickerWnd::SELECTION_NOTIFICATION selection(picker, true, true);
    EXPECT_TRUE(Forward().pfnDatePickerSelection(&selection, &cell));
    // The day comes from the picker and the time from the old value, giving 5 March at 14:30.
    EXPECT_EQ(COleDateTime(cell.GetDate()), COleDateTime(2024, 3, 5, 14, 30, 0));
}

TEST(VzGridCellPopupForwarders, ConditionFieldsReachTheFilterCell)
{
    CFieldNotingFilter cell;
    CEdit field;
    cell.m_pField = &field;
    LRESULT lResult = 0;
    EXPECT_TRUE(Forward().pfnFilterEditMessage(&lResult, WM_CHAR, 'a', 0, &field, &cell));
    EXPECT_EQ(lResult, 77);
    EXPECT_FALSE(Forward().pfnFilterEditChanged(&field, &cell, _T("ab"), _T("abc")))
        << "the cell's answer is the field's";
    Forward().pfnFilterEditCommit(&field, &cell, _T("abc"));
    // WM_CHAR is 258. The commit reaches SetConditionText with its flag set, and no question mark
    // means that each call got the right field.
    EXPECT_EQ(cell.m_strCalls, "message258;changed ab>abc;set abc flagged;");
}

} // namespace
