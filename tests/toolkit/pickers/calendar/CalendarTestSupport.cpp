/*
 * Supplies the calendar tests with fixed inputs and recorded outputs. Two scoped objects swap the
 * calendar's static clock and pause hooks for their own functions and put the former ones back
 * when destroyed. A hidden window copies each selection notification it receives into a list that
 * tests read afterwards. The remaining helpers turn a date into the point to click and into text
 * to compare, with one day comparison that also covers dates that are not valid.
 */
#include "tests/toolkit/pickers/calendar/CalendarTestSupport.h"

#include <cstdio>

namespace CalendarTest {

COleDateTime FixedNow()
{
    return COleDateTime(2025, 3, 14, 10, 30, 0);
}

COleDateTime Day(int nYear, int nMonth, int nDay)
{
    COleDateTime date;
    date.SetDate(nYear, nMonth, nDay);
    return date;
}

COleDateTime NullDay()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::null);
    return date;
}

CFixedClock::CFixedClock() : m_pfnOld(CVzDatePickerWnd::g_pfnClock)
{
    CVzDatePickerWnd::g_pfnClock = FixedNow;
}

CFixedClock::~CFixedClock()
{
    CVzDatePickerWnd::g_pfnClock = m_pfnOld;
}

namespace {
// The pause hook is a plain function with no context argument, so the running recorder is reached
// through this pointer. One recorder can be active at a time.
std::vector<DWORD>* g_pRecordedPauses = nullptr;

void RecordPause(DWORD nMilliseconds)
{
    if (g_pRecordedPauses)
        g_pRecordedPauses->push_back(nMilliseconds);
}
} // namespace

CRecordedPauses::CRecordedPauses() : m_pfnOld(CVzDatePickerWnd::g_pfnPause)
{
    g_pRecordedPauses = &m_pauses;
    CVzDatePickerWnd::g_pfnPause = RecordPause;
}

CRecordedPauses::~CRecordedPauses()
{
    // The hook is taken out before the pointer is cleared, the reverse of the constructor's order.
    CVzDatePickerWnd::g_pfnPause = m_pfnOld;
    g_pRecordedPauses = nullptr;
}

bool CRecorderWnd::CreateRecorder()
{
    return CreateEx(0, _T("STATIC"), _T(""), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) != FALSE;
}

int CRecorderWnd::CountFinal() const
{
    int n = 0;
    for (const Notification& item : m_notifications)
        n += item.bFinal ? 1 : 0;
    return n;
}

LRESULT CRecorderWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzDatePickerWnd::g_nMsgSelectionNotification) {
        const auto* pData = reinterpret_cast<const CVzDatePickerWnd::SELECTION_NOTIFICATION*>(wParam);
        // The values are copied because wParam points at the sender's structure, while tests read
        // the list after the send has returned.
        m_notifications.push_back({pData->m_dtBegin, pData->m_dtEnd, pData->m_bFinal, pData->m_bAllowClose,
                                   DWORD(lParam)});
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

const CVzDatePickerWnd::MONTH_INFO::DATE_INFO* FindCell(const CVzDatePickerWnd::MONTH_INFO& month,
                                                        const COleDateTime& date)
{
    for (const auto& cell : month.m_cells)
        if (cell.m_date.GetStatus() == COleDateTime::valid && SameDay(cell.m_date, date))
            return &cell;
    return nullptr;
}

POINT CellCenter(const CVzDatePickerWnd& picker, const COleDateTime& date)
{
    for (int i = 0; i < picker.GetMonthCount(); ++i) {
        const CVzDatePickerWnd::MONTH_INFO& month = *picker.GetMonth(i);
        // Blocks of other months are skipped because a date can also appear there as an outside
        // day. If no block matches, the result is {-1, -1}.
        if (month.m_nMonth != date.GetMonth() || month.m_nYear != date.GetYear())
            continue;
        if (const auto* pCell = FindCell(month, date))
            return RectCenter(pCell->m_rcCell);
    }
    return {-1, -1};
}

POINT RectCenter(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool SameDay(const COleDateTime& a, const COleDateTime& b)
{
    if (a.GetStatus() != b.GetStatus())
        return false;
    // Equal statuses other than valid count as the same day. For valid dates the time of day is
    // ignored.
    return a.GetStatus() != COleDateTime::valid ||
           (a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay());
}

std::string Text(const COleDateTime& date)
{
    if (date.GetStatus() == COleDateTime::null)
        return "null";
    if (date.GetStatus() != COleDateTime::valid)
        return "invalid";
    char szText[16] = {};
    // The year is padded to four digits, so year 100 gives "0100-01-01".
    std::snprintf(szText, sizeof(szText), "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    return szText;
}

} // namespace CalendarTest
