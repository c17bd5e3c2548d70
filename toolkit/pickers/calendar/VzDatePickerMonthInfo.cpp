// CVzDatePickerWnd::MONTH_INFO: one shown month's grid of 42 days, its layout and hit test, and the
// painting of its header, weekday row and cells through the picker's paint operations.
#include "toolkit/pickers/calendar/VzDatePickerWnd.h"

#include "toolkit/pickers/calendar/VzCalendarDays.h"

using namespace VzCalendarDays;

namespace {

// The locale's first day (0 Monday to 6 Sunday) in the date type's weekday numbering (1 Sunday).
int FirstWeekday(int nFirstDayOfWeek)
{
    // Sunday (6) becomes 1, Monday (0) becomes 2 and Saturday (5) becomes 7. A value outside 0 to
    // 6 counts as Monday.
    if (nFirstDayOfWeek == 6)
        return 1;
    if (nFirstDayOfWeek >= 0 && nFirstDayOfWeek <= 5)
        return nFirstDayOfWeek + 2;
    return 2;
}

} // namespace

// Fills the 42 cells with consecutive days and then lays them out. The picker's grid size and
// metrics must be settled before, because both steps read them.
CVzDatePickerWnd::MONTH_INFO::MONTH_INFO(CVzDatePickerWnd* pPicker, int nRow, int nColumn, int nMonth, int nYear,
                                         const RECT& rcBlock)
    : m_nMonth(nMonth), m_nYear(nYear), m_pPicker(pPicker), m_nRow(nRow), m_nColumn(nColumn), m_rcBlock(rcBlock)
{
    SIZE current = {1, 1};
    pPicker->DimensionGet(nullptr, nullptr, &current);
    const bool bFirstBlock = IsFirstBlock();
    const bool bLastBlock = nRow == current.cy - 1 && nColumn == current.cx - 1;
    const bool bHideInner = (pPicker->GetPickerStyle() & DPS_HIDE_INNER_OUTSIDE_DAYS) != 0;

    // The day line runs past the years the date type holds, so the grid's weekdays are right even at
    // the edges of the range; the days beyond it stay empty.
    const long long nDayOne = DayNumber(nYear, nMonth, 1);
    // Days of the previous month before day 1. 1 May 2024 is a Wednesday (4); with Monday (2) as
    // first day that is (4 − 2 + 7) % 7 = 2, so the grid starts on 29 April. The added 7 keeps the
    // result from going negative when day 1 is a Sunday (1).
    int nLead = (DayOfWeek(nDayOne) - FirstWeekday(pPicker->GetFirstDayOfWeek()) + 7) % 7;
    // The first row always shows at least one day of the previous month.
    if (nLead == 0)
        nLead = 7;
    for (int i = 0; i < kCellCount; ++i) {
        DATE_INFO& cell = m_cells[i];
        cell.m_pPicker = pPicker;
        cell.m_pMonth = this;
        const long long nDay = nDayOne - nLead + i;
        int y = 0, m = 0, d = 0;
        FromDayNumber(nDay, y, m, d);
        const bool bOwnMonth = y == nYear && m == nMonth;
        // With inner outside days hidden, only the outer ends of the whole grid keep foreign days:
        // the leading ones in the first block and the trailing ones in the last.
        const bool bKeep = bOwnMonth || !bHideInner || (bLastBlock && nDay > nDayOne) ||
                           (bFirstBlock && nDay < nDayOne);
        if (bKeep && y >= kFirstYear && y <= kLastYear) {
            cell.m_date = MakeDate(y, m, d);
        } else {
            // A default-constructed date counts as valid, so the null status has to be set. It
            // keeps the cell from being painted and makes a hit on it report no date.
            cell.m_date = COleDateTime();
            cell.m_date.SetStatus(COleDateTime::null);
        }
    }
    RecalcLayout();
}

void CVzDatePickerWnd::MONTH_INFO::RecalcLayout()
{
    const SIZE scroll = m_pPicker->GetScrollButtonSize();
    const SIZE cell = m_pPicker->GetDayCellSize();
    const int nMargin = m_pPicker->GetMonthMargin();
    m_rcHeader = m_rcBlock;
    m_rcHeader.bottom = m_rcHeader.top + m_pPicker->GetMonthHeaderHeight();
    m_rcHeaderInner = m_rcHeader;
    ::InflateRect(&m_rcHeaderInner, -1, -1);
    const RECT& in = m_rcHeaderInner;
    m_rcScrollPrevious = {in.left, in.top, in.left + scroll.cx, in.top + scroll.cy};
    // The button's left edge is also the caption's right edge, so the two meet without
    // overlapping.
    m_rcScrollNext = {in.right - scroll.cx + 4, in.top, in.right, in.top + scroll.cy};
    m_rcCaption = {in.left + scroll.cx, in.top, in.right - scroll.cx + 4, in.bottom};
    m_rcDays = {m_rcBlock.left + nMargin, m_rcHeader.bottom, m_rcBlock.right - nMargin - 2, m_rcBlock.bottom};
    // Copied while m_rcDays still includes the weekday row; only afterwards does its top move down
    // below that row.
    m_rcDaysOfWeek = m_rcDays;
    m_rcDaysOfWeek.bottom = m_rcDaysOfWeek.top + m_pPicker->GetDaysOfWeekHeight();
    m_rcDays.top += m_pPicker->GetDaysOfWeekHeight();
    for (int i = 0; i < kCellCount; ++i) {
        // Cell 16 is week 2, day 2: with cells of 17 × 15 it starts 34 right of and 30 below the
        // corner of m_rcDays.
        const int nWeek = i / 7, nDay = i % 7;
        m_cells[i].m_rcCell = {m_rcDays.left + nDay * cell.cx, m_rcDays.top + nWeek * cell.cy,
                               m_rcDays.left + (nDay + 1) * cell.cx, m_rcDays.top + (nWeek + 1) * cell.cy};
    }
}

const CVzDatePickerWnd::MONTH_INFO::DATE_INFO* CVzDatePickerWnd::MONTH_INFO::CellFromPoint(POINT pt) const
{
    for (const DATE_INFO& cell : m_cells)
        if (::PtInRect(&cell.m_rcCell, pt))
            return &cell;
    return nullptr;
}

int CVzDatePickerWnd::MONTH_INFO::HitTest(POINT pt, COleDateTime* pDate) const
{
    // The date starts as null and stays so for the scroll buttons and for a miss.
    if (pDate) {
        *pDate = COleDateTime();
        pDate->SetStatus(COleDateTime::null);
    }
    if (!::PtInRect(&m_rcBlock, pt))
        return kHitNothing;
    SIZE current = {1, 1};
    m_pPicker->DimensionGet(nullptr, nullptr, &current);
    // The scroll buttons work only in the grid's two upper corner blocks. In other blocks the same
    // areas count as no hit.
    if (IsFirstBlock() && ::PtInRect(&m_rcScrollPrevious, pt))
        return kHitPrevious;
    if (m_nRow == 0 && m_nColumn == current.cx - 1 && ::PtInRect(&m_rcScrollNext, pt))
        return kHitNext;
    const COleDateTime dayOne = MakeDate(m_nYear, m_nMonth, 1);
    if (::PtInRect(&m_rcCaption, pt) || ::PtInRect(&m_rcDaysOfWeek, pt)) {
        if (pDate)
            *pDate = dayOne;
        return ::PtInRect(&m_rcCaption, pt) ? kHitCaption : kHitDaysOfWeek;
    }
    if (::PtInRect(&m_rcDays, pt)) {
        if (pDate) {
            // A hidden day gives its null date, while a point in the days area beside the cells
            // gives day 1 of the month.
            const DATE_INFO* pCell = CellFromPoint(pt);
            *pDate = pCell ? pCell->m_date : dayOne;
        }
        return kHitDays;
    }
    return kHitNothing;
}

void CVzDatePickerWnd::MONTH_INFO::Paint(CDC& dc) const
{
    m_pPicker->PaintMonthHeader(dc, *this);
    m_pPicker->PaintDaysOfWeek(dc, *this);
    for (const DATE_INFO& cell : m_cells)
        cell.Paint(dc);
}

void CVzDatePickerWnd::MONTH_INFO::DATE_INFO::Paint(CDC& dc) const
{
    // Hidden days have no valid date and leave their cell blank; cells outside the clip region are
    // skipped.
    if (m_date.GetStatus() != COleDateTime::valid || !dc.RectVisible(&m_rcCell))
        return;
    m_pPicker->PaintDayCell(dc, *m_pMonth, m_rcCell, m_date);
}
