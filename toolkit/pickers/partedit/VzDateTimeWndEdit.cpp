// CVzDateTimeWnd: typed digits, the two-digit year, steps, Home and End, the designator keys and paste.
// Each edit gathers the value's fields, changes the selected part's one and applies them together, so
// that an impossible date is dropped as a whole. A null or invalid value has no fields to edit: the
// edits leave it alone until a value is set or chosen from the calendar.
#include "toolkit/pickers/partedit/VzDateTimeWnd.h"

#include <algorithm>

namespace {

// Turns keyboard input, steps and pasted text into changes of the selected part. The edits copy
// the value's fields, alter one, keep the day within its month and hand the set back to the
// general part, where range and refusal are dealt with. Typing differs: the part's number can run
// ahead of the value while a number is incomplete, and m_pTypingItem remembers which part the next
// digit extends. Leaving the year part completes a two-digit year. Hours are held on the 24-hour
// clock throughout, whatever the row shows.
constexpr int kMaxHour = 23, kMaxMinuteOrSecond = 59, kNoonHour = 12;
// Two-digit years below this are of the 2000s, the others of the 1900s.
constexpr int kTwoDigitYearPivot = 30;

bool IsKeyDown(int nVirtKey)
{
    // The high bit of the result means the key is down, which makes the signed value negative.
    return ::GetKeyState(nVirtKey) < 0;
}

// The virtual key of a designator's first character: letters' keys are their upper-case forms, so a
// lower-case designator such as "am" must not be taken for a numeric-pad key (0x61 is VK_NUMPAD1).
UINT DesignatorKey(const CString& strDesignator)
{
    if (strDesignator.IsEmpty())
        return 0;
    // CharUpper works on a terminated string in place, so the character gets a small buffer of its
    // own.
    TCHAR szFirst[2] = {strDesignator[0], 0};
    ::CharUpper(szFirst);
    const UINT nKey = UINT(szFirst[0]);
    // Zero matches no typed key, so designators that are empty or begin with something other than
    // A to Z have no shortcut.
    return (nKey >= 'A' && nKey <= 'Z') ? nKey : 0;
}

} // namespace

// ---- Typed digits ----

void CVzDateTimeWnd::OnDigitTyped(int nDigit)
{
    ITEM_INFO* pItem = m_pSelectedItem;
    if (IsReadOnly() || !pItem || m_dtValue.GetStatus() != COleDateTime::valid)
        return;
    long long nValue = nDigit;
    // A digit extends the number only while the same part is being typed into: 1 followed by 2
    // gives 12. In any other part it starts a new number.
    if (pItem == m_pTypingItem)
        nValue = (long long)pItem->m_nValue * 10 + nDigit;
    int nLowestYear = 0, nHighestYear = 0;
    GetRangeYears(nLowestYear, nHighestYear);
    Fields fields = stat_FieldsOf(m_dtValue);
    switch (pItem->m_nKind) {
    case kKindYear:
        // A number grown too large starts again from the new digit: with 9999 as the highest year,
        // 2024 followed by 5 gives 5.
        if (nValue > nHighestYear)
            nValue = nDigit;
        pItem->m_nValue = int(nValue);
        // A year below the range is shown in the part but does not reach the value. This lets 2,
        // 20 and so on be typed on the way to a full year.
        if (nValue >= nLowestYear && nValue <= nHighestYear) {
            fields.nYear = int(nValue);
            // Keeps the date possible when the day does not exist in the new year, as with 29
            // February.
            fields.nDay = std::min(fields.nDay, stat_GetDaysInMonth(fields.nYear, fields.nMonth));
        }
        break;
    case kKindMonth:
        if (nValue > 12)
            nValue = nDigit;
        pItem->m_nValue = int(nValue);
        // A zero is kept as the possible start of 05. It makes the date impossible, so the check
        // further down leaves the value alone until the next digit.
        fields.nMonth = int(nValue);
        if (nValue > 0)
            fields.nDay = std::min(fields.nDay, stat_GetDaysInMonth(fields.nYear, fields.nMonth));
        break;
    case kKindDay: {
        const int nDays = stat_GetDaysInMonth(fields.nYear, fields.nMonth);
        // In a 30-day month, 3 followed by 1 makes 31, which is too large, so the day becomes 1.
        if (nValue > nDays)
            nValue = std::min(nDigit, nDays);
        pItem->m_nValue = int(nValue);
        if (nValue > 0)
            fields.nDay = int(nValue);
        break;
    }
    case kKindHour:
        if (nValue > kMaxHour)
            nValue = nDigit;
        pItem->m_nValue = int(nValue > kNoonHour ? nValue - kNoonHour : nValue);
        // On the 12-hour clock an afternoon value stays in the afternoon: at 15:00, typing 1 gives
        // 13:00 and a second 1 makes 11, hence 23:00.
        if (!Is24HourFormat() && fields.nHour >= kNoonHour && nValue < kNoonHour)
            fields.nHour = int(nValue) + kNoonHour;
        else
            fields.nHour = int(nValue);
        break;
    case kKindMinute:
    case kKindSecond:
        if (nValue > kMaxMinuteOrSecond)
            nValue = nDigit;
        pItem->m_nValue = int(nValue);
        (pItem->m_nKind == kKindMinute ? fields.nMinute : fields.nSecond) = int(nValue);
        break;
    default:
        break;
    }
    // Cleared even if the date is not applied below, because a marked part would show blanks
    // instead of the typed digits.
    ClearMark(pItem->m_nKind);
    m_pTypingItem = pItem;
    COleDateTime dtCheck;
    // The value is changed only if the fields form a real date. The redraw is left to the last
    // line, which is needed in either case to show the typed number.
    if (dtCheck.SetDateTime(fields.nYear, fields.nMonth, fields.nDay, fields.nHour, fields.nMinute,
                            fields.nSecond) == 0)
        ApplyFields(fields, false);
    RecalcAndRedraw(true, true);
}

void CVzDateTimeWnd::OnItemInputComplete()
{
    const ITEM_INFO* pItem = m_pTypingItem;
    if (!pItem || pItem->m_nKind != kKindYear || m_dtValue.GetStatus() != COleDateTime::valid)
        return;
    const int nTyped = pItem->m_nValue;
    // Three- and four-digit years are taken as typed; only 0 to 99 need a century.
    if (nTyped < 0 || nTyped >= 100)
        return;
    Fields fields = stat_FieldsOf(m_dtValue);
    // 24 becomes 2024 and 29 becomes 2029, while 30 becomes 1930 and 85 becomes 1985.
    const int nYear = nTyped < kTwoDigitYearPivot ? 2000 + nTyped : 1900 + nTyped;
    if (nYear == fields.nYear)
        return;
    fields.nYear = nYear;
    // 29 February typed into a common year keeps the typed year and moves to the 28th.
    fields.nDay = std::min(fields.nDay, stat_GetDaysInMonth(fields.nYear, fields.nMonth));
    SetDateTimeParts(fields.nYear, fields.nMonth, fields.nDay, fields.nHour, fields.nMinute, fields.nSecond,
                     false, true);
}

// ---- Steps ----

void CVzDateTimeWnd::StepItem(int nDelta)
{
    ITEM_INFO* pItem = m_pSelectedItem;
    if (!pItem || m_dtValue.GetStatus() != COleDateTime::valid)
        return;
    // Without this option a part wraps within itself: minute 59 steps to 0 and the hour stays.
    // With it, the same step also moves the hour on.
    const bool bContinuous = (m_nOptions & kOptContinuousStepping) != 0;
    int nLowestYear = 0, nHighestYear = 0;
    GetRangeYears(nLowestYear, nHighestYear);
    Fields fields = stat_FieldsOf(m_dtValue);
    // Continuous steps of the day and the time carry into the larger units: the value simply moves.
    auto moveBy = [&](double dblDays) {
        COleDateTime dtMoved = m_dtValue + COleDateTimeSpan(dblDays);
        fields = stat_FieldsOf(dtMoved);
    };
    switch (pItem->m_nKind) {
    case kKindYear:
        fields.nYear += nDelta;
        // Years wrap at the range in both stepping modes: with 2000 to 2030 allowed, a step up
        // from 2030 gives 2000.
        if (fields.nYear > nHighestYear)
            fields.nYear = nLowestYear;
        else if (fields.nYear < nLowestYear)
            fields.nYear = nHighestYear;
        fields.nDay = std::min(fields.nDay, stat_GetDaysInMonth(fields.nYear, fields.nMonth));
        break;
    case kKindMonth:
        fields.nMonth += nDelta;
        // Passing December lands on January, and the year follows only in continuous mode. The day
        // is then cut to fit: 31 January 2023 steps to 28 February.
        if (fields.nMonth > 12) {
            fields.nMonth = 1;
            fields.nYear += bContinuous ? 1 : 0;
        } else if (fields.nMonth < 1) {
            fields.nMonth = 12;
            fields.nYear -= bContinuous ? 1 : 0;
        }
        fields.nDay = std::min(fields.nDay, stat_GetDaysInMonth(fields.nYear, fields.nMonth));
        break;
    case kKindDay:
        if (bContinuous) {
            ClearMark(pItem->m_nKind);
            // Works on the whole value instead of its fields, so 31 December steps to 1 January of
            // the next year and the range's ends stop the movement.
            SetDateTimeClamped(m_dtValue + COleDateTimeSpan(double(nDelta)), false, true);
            RecalcAndRedraw(true, true);
            return;
        } else {
            const int nDays = stat_GetDaysInMonth(fields.nYear, fields.nMonth);
            fields.nDay += nDelta;
            if (fields.nDay > nDays)
                fields.nDay = 1;
            else if (fields.nDay < 1)
                fields.nDay = nDays;
        }
        break;
    case kKindHour:
        if (bContinuous) {
            moveBy(nDelta / 24.0);
        } else {
            fields.nHour += nDelta;
            // Wraps at midnight without touching the date: 23 goes to 0, and below 0 comes 23.
            fields.nHour = fields.nHour > kMaxHour ? 0 : fields.nHour < 0 ? kMaxHour : fields.nHour;
        }
        break;
    case kKindMinute:
    case kKindSecond: {
        if (bContinuous) {
            moveBy(nDelta / (pItem->m_nKind == kKindMinute ? 1440.0 : 86400.0));
            break;
        }
        // A reference, so one piece of code steps and wraps whichever of the two fields is
        // selected.
        int& nField = pItem->m_nKind == kKindMinute ? fields.nMinute : fields.nSecond;
        nField += nDelta;
        nField = nField > kMaxMinuteOrSecond ? 0 : nField < 0 ? kMaxMinuteOrSecond : nField;
        break;
    }
    case kKindDesignator:
        if (Is24HourFormat())
            return;
        // There are only two states, so a step in either direction switches between them: 9
        // becomes 21 and 21 becomes 9.
        fields.nHour += fields.nHour < kNoonHour ? kNoonHour : -kNoonHour;
        break;
    default:
        return;
    }
    // Setting the value may end early, when it is refused or already at a bound, so the mark is
    // cleared beforehand and the row redrawn afterwards regardless.
    ClearMark(pItem->m_nKind);
    SetDateTimeParts(fields.nYear, fields.nMonth, fields.nDay, fields.nHour, fields.nMinute, fields.nSecond,
                     false, true);
    RecalcAndRedraw(true, true);
}

// ---- Keys ----

bool CVzDateTimeWnd::HandleKeyDown(UINT nChar)
{
    const bool bCtrl = IsKeyDown(VK_CONTROL), bShift = IsKeyDown(VK_SHIFT);
    const bool bEditable = !IsReadOnly();
    // The order of the branches matters: clipboard combinations are tested before the designator
    // letters, and a key claimed by one branch does not reach the base.
    const bool bTwelveHour = !Is24HourFormat();
    bool bHandled = true;
    if (nChar == VK_RETURN) {
        PressDefaultButton();
    } else if (nChar == VK_ESCAPE) {
        PressCancelButton();
    } else if ((nChar == VK_HOME || nChar == VK_END) && bEditable && m_pSelectedItem) {
        MoveToLimit(nChar == VK_END);
    } else if (((nChar == 'C' && bCtrl) || (nChar == VK_INSERT && bCtrl)) && m_pSelectedItem) {
        // Copying is allowed in a read-only editor. Trimming turns the blanks of a marked part
        // into an empty text.
        CString strText = GetItemText(m_pSelectedItem);
        strText.Trim();
        WriteClipboardText(strText);
    } else if (((nChar == 'V' && bCtrl) || (nChar == VK_INSERT && bShift)) && bEditable && m_pSelectedItem) {
        CString strText;
        if (ReadClipboardText(strText))
            PasteText(strText);
    } else if (nChar == 'V' && !bCtrl) {
        // V is a paste key only with Ctrl.
    } else if (bTwelveHour && bEditable && nChar == DesignatorKey(GetAmDesignator())) {
        // Moves an afternoon hour to the morning, 15 to 3, whichever part is selected. If both
        // designators begin with the same letter, this branch takes the key.
        Fields fields = stat_FieldsOf(m_dtValue);
        if (m_dtValue.GetStatus() == COleDateTime::valid && fields.nHour > kNoonHour) {
            fields.nHour -= kNoonHour;
            ApplyFields(fields, true);
        }
    } else if (bTwelveHour && bEditable && nChar == DesignatorKey(GetPmDesignator())) {
        Fields fields = stat_FieldsOf(m_dtValue);
        if (m_dtValue.GetStatus() == COleDateTime::valid && fields.nHour < kNoonHour) {
            fields.nHour += kNoonHour;
            ApplyFields(fields, true);
        }
    } else {
        bHandled = false;
    }
    if (!bHandled)
        return CVzDurationWnd::HandleKeyDown(nChar);
    // Needed even where the value was not changed, since an edit may have done no more than clear
    // a mark.
    RecalcAndRedraw(true, true);
    return true;
}

void CVzDateTimeWnd::ApplyPartEdit(Fields fields, int nKind)
{
    // Changing the month from March to April on the 31st moves the day to the 30th; without this
    // the date would be impossible and the edit dropped.
    fields.nDay = std::min(fields.nDay, stat_GetDaysInMonth(fields.nYear, fields.nMonth));
    ClearMark(nKind);
    ApplyFields(fields, true);
}

// The caller must make sure that a part is selected, because the selection is used without a
// check.
void CVzDateTimeWnd::MoveToLimit(bool bHighest)
{
    if (m_dtValue.GetStatus() != COleDateTime::valid)
        return;
    int nLowestYear = 0, nHighestYear = 0;
    GetRangeYears(nLowestYear, nHighestYear);
    Fields fields = stat_FieldsOf(m_dtValue);
    const int nKind = m_pSelectedItem->m_nKind;
    switch (nKind) {
    case kKindYear:
        // The year alone may leave the date outside the range, and SetDateTimeClamped then moves
        // it to the bound: with 10 June 2020 as the lowest date, Home on a March date gives 10
        // June 2020.
        fields.nYear = bHighest ? nHighestYear : nLowestYear;
        break;
    case kKindMonth:
        fields.nMonth = bHighest ? 12 : 1;
        break;
    case kKindDay:
        // The last day depends on the month and year shown: 29 in February 2024, 28 in February
        // 2023.
        fields.nDay = bHighest ? stat_GetDaysInMonth(fields.nYear, fields.nMonth) : 1;
        break;
    case kKindHour:
        fields.nHour = bHighest ? kMaxHour : 0;
        break;
    case kKindMinute:
        fields.nMinute = bHighest ? kMaxMinuteOrSecond : 0;
        break;
    case kKindSecond:
        fields.nSecond = bHighest ? kMaxMinuteOrSecond : 0;
        break;
    case kKindDesignator:
        if (Is24HourFormat())
            return;
        // Home selects the morning and End the afternoon, keeping the hour on the dial: End turns
        // 9 into 21, and a second End changes nothing.
        if (!bHighest && fields.nHour > kNoonHour)
            fields.nHour -= kNoonHour;
        else if (bHighest && fields.nHour < kNoonHour)
            fields.nHour += kNoonHour;
        break;
    default:
        return;
    }
    ApplyPartEdit(fields, nKind);
}

void CVzDateTimeWnd::PasteText(const CString& strText)
{
    if (m_dtValue.GetStatus() != COleDateTime::valid)
        return;
    // Numbers outside a part's limits are pulled to the nearest one instead of being rejected: 45
    // pasted into the month gives 12, and 75 into the minute gives 59.
    const int nNumber = stat_ParseLeadingInteger(strText);
    int nLowestYear = 0, nHighestYear = 0;
    GetRangeYears(nLowestYear, nHighestYear);
    Fields fields = stat_FieldsOf(m_dtValue);
    const int nKind = m_pSelectedItem->m_nKind;
    switch (nKind) {
    case kKindYear:
        fields.nYear = std::clamp(nNumber, nLowestYear, nHighestYear);
        break;
    case kKindMonth:
        fields.nMonth = std::clamp(nNumber, 1, 12);
        break;
    case kKindDay:
        // std::clamp needs an upper limit no lower than the lower one, while the month's length
        // can come back as 0; the inner maximum keeps the call valid.
        fields.nDay = std::clamp(nNumber, 1, std::max(1, stat_GetDaysInMonth(fields.nYear, fields.nMonth)));
        break;
    case kKindHour:
        fields.nHour = std::clamp(nNumber, 0, kMaxHour);
        break;
    case kKindMinute:
        fields.nMinute = std::clamp(nNumber, 0, kMaxMinuteOrSecond);
        break;
    case kKindSecond:
        fields.nSecond = std::clamp(nNumber, 0, kMaxMinuteOrSecond);
        break;
    case kKindDesignator: {
        if (Is24HourFormat())
            return;
        // The comparison ignores case and surrounding blanks. Text that matches neither designator
        // leaves the hour as it is.
        CString strDesignator = strText;
        strDesignator.Trim();
        if (strDesignator.CompareNoCase(GetAmDesignator()) == 0 && fields.nHour > kNoonHour)
            fields.nHour -= kNoonHour;
        else if (strDesignator.CompareNoCase(GetPmDesignator()) == 0 && fields.nHour < kNoonHour)
            fields.nHour += kNoonHour;
        break;
    }
    default:
        return;
    }
    ApplyPartEdit(fields, nKind);
}
