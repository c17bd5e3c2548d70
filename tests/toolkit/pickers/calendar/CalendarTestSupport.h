// What the calendar tests share: a fixed "today", a window that keeps the selection notifications it
// gets, a calendar whose first weekday the test sets, and day cells looked up by date.
#pragma once

#include "framework/include/afxwin.h"

#include <string>
#include <vector>

#include "toolkit/pickers/calendar/VzDatePickerWnd.h"

namespace CalendarTest {

// 14 March 2025, 10:30: the clock every calendar test runs with.
COleDateTime FixedNow();
COleDateTime Day(int nYear, int nMonth, int nDay);
COleDateTime NullDay();

// Installs the fixed clock for the lifetime of the object.
class CFixedClock
{
public:
    CFixedClock();
    ~CFixedClock();

private:
    CVzDatePickerWnd::ClockProc m_pfnOld;
};

// Records the pauses the calendar asks for instead of sleeping, for the lifetime of the object.
class CRecordedPauses
{
public:
    CRecordedPauses();
    ~CRecordedPauses();
    std::vector<DWORD> m_pauses;

private:
    CVzDatePickerWnd::PauseProc m_pfnOld;
};

struct Notification
{
    COleDateTime dtBegin, dtEnd;
    bool bFinal = false, bAllowClose = false;
    DWORD nCookie = 0;
};

// A hidden window that records every selection notification sent to it.
class CRecorderWnd : public CWnd
{
public:
    bool CreateRecorder();
    std::vector<Notification> m_notifications;
    int CountFinal() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The calendar with the locale's first weekday replaced (0 Monday to 6 Sunday).
class CTestPicker : public CVzDatePickerWnd
{
public:
    int m_nFirstDayOfWeek = 0;
    int GetFirstDayOfWeek() const override { return m_nFirstDayOfWeek; }
};

// The cell showing the date in the block, or null.
const CVzDatePickerWnd::MONTH_INFO::DATE_INFO* FindCell(const CVzDatePickerWnd::MONTH_INFO& month,
                                                        const COleDateTime& date);
// The centre of the cell showing the date in the first block that shows it as its own month's day.
POINT CellCenter(const CVzDatePickerWnd& picker, const COleDateTime& date);
POINT RectCenter(const RECT& rect);
// Same status and, when valid, the same day.
bool SameDay(const COleDateTime& a, const COleDateTime& b);
// "2025-03-14", "null" or "invalid", for failure messages.
std::string Text(const COleDateTime& date);

} // namespace CalendarTest
