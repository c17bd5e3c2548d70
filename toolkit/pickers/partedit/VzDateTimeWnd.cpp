// CVzDateTimeWnd, the general part. Sections: construction, value and range, mode and format, the row and
// its texts, messages. Typing, steps and keys live in VzDateTimeWndEdit.cpp, the drop-down calendar in
// VzDateTimeWndDropDown.cpp.
#include "toolkit/pickers/partedit/VzDateTimeWnd.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <cmath>

// Holds the value as one COleDateTime and derives the row of parts from it. New values pass
// through SetDateTimeClamped, which limits them to the range, lets the notification window refuse,
// stores them, refreshes the parts and announces the result; SetDateTimeParts and ApplyFields are
// routes into it. The parts' numbers are a working copy that typing may leave ahead of the value,
// and UpdateItemsFromDateTime brings them back in line. A separate set of bits marks parts that
// show blanks, whatever the value holds.
IMPLEMENT_DYNCREATE(CVzDateTimeWnd, CVzDurationWnd)

const UINT CVzDateTimeWnd::g_nMsgChangingNotification =
    ::RegisterWindowMessage(_T("CVzDateTimeWnd::g_nMsgChangingNotification"));

namespace {

// Two values closer than half a second are the same.
constexpr double kHalfSecondDays = 5.787037037037037e-6;
// The date order is read with room for this many characters.
constexpr int kDateOrderChars = 50;
// Years below the lowest and the last year are measured 28 years inwards, where the calendar repeats:
// the first of the month after December 9999 is no valid date.
constexpr int kCalendarCycleYears = 28;

// Two null values count as equal, but two invalid ones do not, and neither do a null and a valid
// one. The tolerance absorbs the rounding of dates kept as fractions of a day.
bool IsSameValue(const COleDateTime& a, const COleDateTime& b)
{
    if (a.GetStatus() == COleDateTime::null && b.GetStatus() == COleDateTime::null)
        return true;
    return a.GetStatus() == COleDateTime::valid && b.GetStatus() == COleDateTime::valid &&
           std::fabs(double(a.m_dt) - double(b.m_dt)) < kHalfSecondDays;
}

} // namespace

// ---- Construction ----

CVzDateTimeWnd::CVzDateTimeWnd() : m_dtValue(COleDateTime::GetCurrentTime())
{
    // The current time stays stored beneath the null status, so giving the value a valid status
    // without setting a date yields the moment of construction. Null bounds make GetRange answer
    // with the defaults.
    m_dtValue.SetStatus(COleDateTime::null);
    m_dtLowest.SetStatus(COleDateTime::null);
    m_dtHighest.SetStatus(COleDateTime::null);
    m_nOptions |= kOptSpinButtons | kOptDropDownButton;
}

CVzDateTimeWnd::~CVzDateTimeWnd() = default;

bool CVzDateTimeWnd::OnInitialize()
{
    // The base goes first because UpdateItemsFromDateTime has no effect until all seven parts
    // exist.
    if (!CVzDurationWnd::OnInitialize())
        return false;
    UpdateItemsFromDateTime(true);
    return true;
}

bool CVzDateTimeWnd::HasDropDownButton() const
{
    return (m_nOptions & kOptDropDownButton) != 0;
}

DWORD CVzDateTimeWnd::GetPickerStyle() const
{
    return m_dwPickerStyle;
}

// ---- Value and range ----

COleDateTime CVzDateTimeWnd::GetDateTime() const
{
    // Only marks on the date parts make the value incomplete; a marked hour, minute, second or
    // designator still lets the stored value out.
    if (HasMark(kKindYear) || HasMark(kKindMonth) || HasMark(kKindDay)) {
        COleDateTime dtNone(0.0);
        dtNone.SetStatus(COleDateTime::invalid);
        return dtNone;
    }
    return m_dtValue;
}

void CVzDateTimeWnd::GetRange(COleDateTime* pdtLowest, COleDateTime* pdtHighest) const
{
    // Either pointer may be null when the caller wants one bound only. Each bound falls back to
    // its default on its own, so a range may be open at one end.
    if (pdtLowest)
        *pdtLowest = m_dtLowest.GetStatus() == COleDateTime::valid ? m_dtLowest
                                                                   : COleDateTime(kLowestYear, 1, 1, 0, 0, 0);
    if (pdtHighest)
        *pdtHighest = m_dtHighest.GetStatus() == COleDateTime::valid
                          ? m_dtHighest
                          : COleDateTime(kHighestYear, 12, 31, 0, 0, 0);
}

void CVzDateTimeWnd::GetRangeYears(int& nLowest, int& nHighest) const
{
    // Only the years of the bounds are given. A date in the lowest year can still lie before the
    // lowest date, which SetDateTimeClamped catches later.
    COleDateTime dtLowest, dtHighest;
    GetRange(&dtLowest, &dtHighest);
    nLowest = dtLowest.GetYear();
    nHighest = dtHighest.GetYear();
}

void CVzDateTimeWnd::SetRange(const COleDateTime& dtLowest, const COleDateTime& dtHighest)
{
    // The present value is not clamped again here; new bounds first act on the next value that is
    // set.
    m_dtLowest = dtLowest;
    m_dtHighest = dtHighest;
}

void CVzDateTimeWnd::SetDateTimeClamped(const COleDateTime& dateTime, bool bClearMarks, bool bRedraw)
{
    COleDateTime dtClamped = dateTime;
    // Only a valid date can be compared with the bounds; a null or invalid one passes unchanged,
    // which is how the value can be emptied.
    if (dateTime.GetStatus() == COleDateTime::valid) {
        COleDateTime dtLowest, dtHighest;
        GetRange(&dtLowest, &dtHighest);
        bool bClamped = false;
        if (dateTime < dtLowest) {
            dtClamped = dtLowest;
            bClamped = true;
        } else if (dateTime > dtHighest) {
            dtClamped = dtHighest;
            bClamped = true;
        }
        // Pushing against a bound already reached ends here: with the highest date at 31 December
        // 2024 and the value on it, a request for 1 January 2025 clamps to the same date. Nothing
        // is announced, and the marks stay as they are.
        if (bClamped && IsSameValue(dtClamped, m_dtValue))
            return;
    }
    // The old value is copied before the store, since both notifications need it. A refusal leaves
    // value, marks and parts untouched.
    const COleDateTime dtOld = m_dtValue;
    if (!OnDateTimeChanging(dtOld, dateTime))
        return;
    m_dtValue = dtClamped;
    if (bClearMarks)
        m_nNoValueMarks = 0;
    UpdateItemsFromDateTime(bRedraw);
    // Comes last, so that a receiver asking for the value finds the new one. Its answer is
    // ignored, as the change has already happened.
    OnDateTimeChanged(dtOld, m_dtValue);
}

void CVzDateTimeWnd::SetDateTimeParts(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond,
                                      bool bClearMarks, bool bRedraw)
{
    COleDateTime dateTime;
    // SetDateTime returns the resulting status, and zero means valid. An impossible date ends here
    // before any notification is sent.
    if (dateTime.SetDateTime(nYear, nMonth, nDay, nHour, nMinute, nSecond) != 0)
        return;
    SetDateTimeClamped(dateTime, bClearMarks, bRedraw);
}

int CVzDateTimeWnd::stat_GetDaysInMonth(int nYear, int nMonth)
{
    // Year 100 itself is measured as it is: 128, 28 years on, is a leap year and 100 is not.
    if (nYear < kLowestYear)
        nYear += kCalendarCycleYears;
    else if (nYear > kHighestYear - 1)
        nYear -= kCalendarCycleYears;
    // The length is the distance between the first days of two months. For December 9999 the year
    // becomes 9971, and the distance from 1 December 9971 to 1 January 9972 gives 31.
    COleDateTime dtFirst, dtNext;
    if (dtFirst.SetDate(nYear, nMonth, 1) != 0)
        return 0;
    if (nMonth == 12)
        dtNext.SetDate(nYear + 1, 1, 1);
    else
        dtNext.SetDate(nYear, nMonth + 1, 1);
    if (dtNext.GetStatus() != COleDateTime::valid)
        return 0;
    // Dates are floating-point day counts, so the difference is rounded rather than cut off.
    return int(std::lround(double(dtNext.m_dt) - double(dtFirst.m_dt)));
}

CVzDateTimeWnd::Fields CVzDateTimeWnd::stat_FieldsOf(const COleDateTime& dateTime)
{
    return {dateTime.GetYear(), dateTime.GetMonth(),  dateTime.GetDay(),
            dateTime.GetHour(), dateTime.GetMinute(), dateTime.GetSecond()};
}

void CVzDateTimeWnd::ApplyFields(const Fields& fields, bool bRedraw)
{
    // Unchanged fields raise no notification, for example when Home is pressed on a month that is
    // already January. The structure is six ints without padding, which makes the byte comparison
    // sound; a member of another type could break that.
    const Fields current = stat_FieldsOf(m_dtValue);
    if (memcmp(&fields, &current, sizeof(Fields)) == 0)
        return;
    // The marks are kept, because an edit concerns one part and its caller clears that part's mark
    // alone.
    SetDateTimeParts(fields.nYear, fields.nMonth, fields.nDay, fields.nHour, fields.nMinute, fields.nSecond,
                     false, bRedraw);
}

bool CVzDateTimeWnd::OnDateTimeChanging(const COleDateTime& dtOld, const COleDateTime& dtNew)
{
    // A negative answer refuses the change; zero or more lets it go on. The flag after the message
    // id tells this call, made before the store, from the one made after it.
    return SendChangingNotification(g_nMsgChangingNotification, false, dtOld.m_dt, dtOld.m_status, dtNew.m_dt,
                                    dtNew.m_status) >= 0;
}

bool CVzDateTimeWnd::OnDateTimeChanged(const COleDateTime& dtOld, const COleDateTime& dtNew)
{
    return SendChangingNotification(g_nMsgChangingNotification, true, dtOld.m_dt, dtOld.m_status, dtNew.m_dt,
                                    dtNew.m_status) >= 0;
}

void CVzDateTimeWnd::SetStatus(int nStatus)
{
    // The status is kept both in the value and in the base, so both are set. This bypasses
    // SetDateTimeClamped: no range check is made here and OnDateTimeChanging is not asked.
    m_dtValue.SetStatus(COleDateTime::DateTimeStatus(nStatus));
    CVzDurationWnd::SetStatus(nStatus);
}

int CVzDateTimeWnd::GetStatus() const
{
    return m_dtValue.GetStatus();
}

void CVzDateTimeWnd::SetNoValueMarks(BYTE nMarks, bool bRedraw)
{
    m_nNoValueMarks = nMarks;
    RecalcAndRedraw(true, bRedraw);
}

bool CVzDateTimeWnd::HasMark(int nKind) const
{
    // Kinds start at 1 and bits at 0, so the day, kind 3, is bit 2, or 0x04. The range check keeps
    // other kinds, such as labels, from giving a wrong shift.
    return nKind >= kKindYear && nKind <= kKindDesignator && (m_nNoValueMarks & (1 << (nKind - 1))) != 0;
}

void CVzDateTimeWnd::ClearMark(int nKind)
{
    if (nKind >= kKindYear && nKind <= kKindDesignator)
        m_nNoValueMarks &= BYTE(~(1 << (nKind - 1)));
}

// ---- Mode and format ----

void CVzDateTimeWnd::SetMode(int nMode)
{
    m_nMode = nMode;
    // Expressed as exclusions, so the combined mode shows both groups. Hiding a part does not
    // alter the value: a date-only editor still carries its time.
    const bool bDate = nMode != kModeTimeOnly, bTime = nMode != kModeDateOnly;
    for (int nKind : {kKindYear, kKindMonth, kKindDay})
        if (ITEM_INFO* pItem = FindItem(nKind))
            pItem->m_bVisible = bDate ? 1 : 0;
    // Parts not yet built are skipped. The designator is shown here by mode alone;
    // UpdateItemsFromValue also hides it in 24-hour format.
    for (int nKind : {kKindHour, kKindMinute, kKindSecond, kKindDesignator})
        if (ITEM_INFO* pItem = FindItem(nKind))
            pItem->m_bVisible = bTime ? 1 : 0;
    RecalcAndRedraw(true, true);
}

void CVzDateTimeWnd::SetFormatFlags(int nTimeFormat)
{
    m_nTimeFormat = nTimeFormat;
    UpdateItemsFromDateTime(true);
}

bool CVzDateTimeWnd::Is24HourFormat() const
{
    // An explicit format wins. Otherwise the user's locale decides, where "0" stands for the
    // 12-hour clock and any other text counts as 24-hour.
    if (m_nTimeFormat == kFormat12Hour)
        return false;
    if (m_nTimeFormat == kFormat24Hour)
        return true;
    return ReadLocaleText(LOCALE_ITIME) != _T("0");
}

// ---- The row and its texts ----

CVzDurationWnd::ITEM_INFO* CVzDateTimeWnd::AddYearItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindYear, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzDateTimeWnd::AddMonthItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindMonth, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzDateTimeWnd::AddDesignatorItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindDesignator, lpszLeading, lpszTrailing);
}

void CVzDateTimeWnd::BuildItems()
{
    const CString strTime = GetTimeSeparator(), strDate = GetDateSeparator();
    // "1" places the designator before the hour, otherwise it follows the seconds.
    const bool bMarkFirst = GetTimeMarkPosition() == _T("1");
    CString strOrder = ReadLocaleText(LOCALE_IDATE, kDateOrderChars);
    // Guarantees a first character for the switch below; an unreadable setting gives month, day,
    // year.
    if (strOrder.IsEmpty())
        strOrder = _T("0");
    switch (strOrder[0]) {
    case _T('1'):
        AddDayItem();
        AddMonthItem(strDate);
        AddYearItem(strDate);
        break;
    case _T('2'):
        AddYearItem();
        AddMonthItem(strDate);
        AddDayItem(strDate);
        break;
    default:
        AddMonthItem();
        AddDayItem(strDate);
        AddYearItem(strDate);
        break;
    }
    if (bMarkFirst)
        AddDesignatorItem(_T(" "));
    AddHourItem(_T(" "));
    AddMinuteItem(strTime);
    AddSecondItem(strTime);
    if (!bMarkFirst)
        AddDesignatorItem(_T(" "));
}

void CVzDateTimeWnd::UpdateItemsFromDateTime(bool bRedraw)
{
    // Looks up all seven parts before writing to any, so an incomplete row is left alone instead
    // of half updated. Hidden parts still count as present.
    ITEM_INFO* pItems[kKindDesignator + 1] = {};
    for (int nKind = kKindYear; nKind <= kKindDesignator; ++nKind)
        if (!(pItems[nKind] = FindItem(nKind)))
            return;
    const Fields fields = stat_FieldsOf(m_dtValue);
    pItems[kKindYear]->m_nValue = fields.nYear;
    pItems[kKindMonth]->m_nValue = fields.nMonth;
    pItems[kKindDay]->m_nValue = fields.nDay;
    int nHour = fields.nHour;
    // The 12-hour clock has no zero: hour 0 shows as 12, 12 stays 12 and 15 becomes 3. Only the
    // part's number changes, while the value keeps the 24-hour form.
    if (!Is24HourFormat()) {
        if (nHour == 0)
            nHour = 12;
        else if (nHour > 12)
            nHour -= 12;
    }
    pItems[kKindHour]->m_nValue = nHour;
    pItems[kKindMinute]->m_nValue = fields.nMinute;
    pItems[kKindSecond]->m_nValue = fields.nSecond;
    m_nStatus = m_dtValue.GetStatus();
    RecalcAndRedraw(true, bRedraw);
}

void CVzDateTimeWnd::UpdateItemsFromValue()
{
    if (ITEM_INFO* pDesignator = FindItem(kKindDesignator))
        pDesignator->m_bVisible = (!Is24HourFormat() && m_nMode != kModeDateOnly) ? 1 : 0;
}

CString CVzDateTimeWnd::GetItemText(const ITEM_INFO* pItem) const
{
    CString strText;
    if (!pItem)
        return strText;
    auto leadingZero = [](const CString& strSetting) {
        return strSetting == _T("1") ? _T("%02d") : _T("%d");
    };
    switch (pItem->m_nKind) {
    case kKindLabel:
        return pItem->m_strText;
    case kKindYear:
        // With two century digits off, 2024 shows as "24" and 2005 as "05". The part's number
        // stays the full year.
        if (GetCenturyDigits() == _T("0"))
            strText.Format(_T("%02d"), pItem->m_nValue % 100);
        else
            strText.Format(_T("%04d"), pItem->m_nValue);
        break;
    case kKindMonth:
        strText.Format(leadingZero(GetMonthLeadingZero()), pItem->m_nValue);
        break;
    case kKindDay:
        strText.Format(leadingZero(GetDayLeadingZero()), pItem->m_nValue);
        break;
    case kKindHour:
        strText.Format(leadingZero(GetHourLeadingZero()), pItem->m_nValue);
        break;
    case kKindMinute:
    case kKindSecond:
        strText.Format(_T("%02d"), pItem->m_nValue);
        break;
    case kKindDesignator:
        // Read from the value, not from the part, because the part's number is never filled in by
        // UpdateItemsFromDateTime. In 24-hour format the text stays empty.
        if (!Is24HourFormat())
            strText = m_dtValue.GetHour() > 11 ? GetPmDesignator() : GetAmDesignator();
        break;
    default:
        break;
    }
    // The normal text is formatted first because its length sets the number of blanks.
    if (HasMark(pItem->m_nKind))
        strText = CString(_T(' '), strText.GetLength());
    return strText;
}

void CVzDateTimeWnd::OnItemSelected()
{
    // Moving to another part discards a number that was typed but never reached the value, such as
    // a month of 0.
    UpdateItemsFromDateTime(true);
}

// ---- Messages ----

LRESULT CVzDateTimeWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KILLFOCUS) {
        // The base handles the loss of focus first; the refresh afterwards makes the row show the
        // stored value again.
        const LRESULT result = CVzDurationWnd::WindowProc(message, wParam, lParam);
        UpdateItemsFromDateTime(true);
        return result;
    }
    // The calendar's requests are taken before the base sees them, and their result is returned
    // directly.
    if (LRESULT result = 0; HandlePickerMessage(message, wParam, result))
        return result;
    return CVzDurationWnd::WindowProc(message, wParam, lParam);
}
