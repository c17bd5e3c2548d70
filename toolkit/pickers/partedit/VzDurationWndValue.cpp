// CVzDurationWnd as the duration editor: the value, its row of days, hours, minutes and seconds, the part
// texts, and the rules for typed digits, steps and pasted numbers. The editor works in whole seconds.
#include "toolkit/pickers/partedit/VzDurationWnd.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <algorithm>
#include <climits>

namespace {

// Keeps a duration in whole seconds and shows it as a row of parts. UpdateItemsFromValue splits
// the total into the numbers of the visible parts. Digits, steps and pasted numbers go the other
// way: the selected part's old share is taken out of the total, the new one put in, and the result
// goes through ApplyTotalSeconds to SetDuration, which can still be refused by OnValueChanging.
// The part numbers must therefore match the value whenever an edit arrives.
constexpr UINT kDaysLabelStringId = 30465;
constexpr LPCTSTR kDaysLabelFallback = _T(" Days ");
constexpr LONGLONG kSecondsPerDay = 86400, kSecondsPerHour = 3600, kSecondsPerMinute = 60;
constexpr int kMaxHour = 23, kMaxMinuteOrSecond = 59;
// Outside this many days a span is invalid.
constexpr double kMaxSpanDays = 3615897.0;
// Half a second in days: the total is the span rounded to the nearest second.
constexpr double kHalfSecondDays = 5.787037037037037e-6;

// A carry can outgrow int: 30000 days shown as seconds alone make 2592000000, which is held at
// 2147483647.
int Saturated(LONGLONG nValue)
{
    return int(std::clamp<LONGLONG>(nValue, INT_MIN, INT_MAX));
}

} // namespace

// ---- Value ----

LONGLONG CVzDurationWnd::stat_TotalSeconds(const COleDateTimeSpan& span)
{
    const double dblDays = span.m_span;
    // The cast cuts toward zero, so the half second is added away from zero on either side: 1.5
    // days gives 129600.5 and then 129600.
    return LONGLONG((dblDays + (dblDays < 0 ? -kHalfSecondDays : kHalfSecondDays)) * double(kSecondsPerDay));
}

LONGLONG CVzDurationWnd::stat_UnitSeconds(int nKind)
{
    switch (nKind) {
    case kKindDays:
        return kSecondsPerDay;
    case kKindHours:
        return kSecondsPerHour;
    case kKindMinutes:
        return kSecondsPerMinute;
    case kKindSeconds:
        return 1;
    default:
        // Zero marks a kind that holds no time; the editing methods leave the value alone when
        // they get it.
        return 0;
    }
}

void CVzDurationWnd::SetDuration(const COleDateTimeSpan& span)
{
    if (span.m_span < 0)
        return;
    // The old value is copied first because OnValueChanged needs it after the member has been
    // overwritten.
    const COleDateTimeSpan spanOld = m_spanValue;
    if (!OnValueChanging(spanOld, span))
        return;
    m_spanValue.m_span = span.m_span;
    m_spanValue.m_status = span.m_status;
    OnValueChanged(spanOld, m_spanValue);
    RecalcAndRedraw(true, true);
}

void CVzDurationWnd::SetDurationSeconds(int nSeconds)
{
    COleDateTimeSpan span;
    span.m_span = nSeconds / double(kSecondsPerDay);
    span.m_status = (span.m_span < -kMaxSpanDays || span.m_span > kMaxSpanDays) ? COleDateTimeSpan::invalid
                                                                                : COleDateTimeSpan::valid;
    SetDuration(span);
}

void CVzDurationWnd::ApplyTotalSeconds(LONGLONG nTotal)
{
    // A total out of range is dropped, not clamped, so the edit has no effect. The cast below
    // relies on m_nUpperLimit fitting an int.
    if (nTotal < 0 || nTotal > m_nUpperLimit)
        return;
    SetDurationSeconds(int(nTotal));
}

// ---- Row and part texts ----

void CVzDurationWnd::BuildItems()
{
    CString strDays;
    if (!g_ResourceManager->LoadString(strDays, kDaysLabelStringId))
        strDays = kDaysLabelFallback;
    const CString strTime = GetTimeSeparator();
    AddDayItem(nullptr, strDays);
    AddHourItem(nullptr, strTime);
    AddMinuteItem(nullptr, strTime);
    AddSecondItem();
}

void CVzDurationWnd::UpdateItemsFromValue()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        m_arrItems[i]->m_nValue = 0;
    const LONGLONG nTotal = stat_TotalSeconds(m_spanValue);
    // Larger units whose part is hidden carry into the next visible smaller part.
    LONGLONG nCarry = nTotal / kSecondsPerDay;
    const LONGLONG nUnits[] = {nTotal / kSecondsPerHour % 24, nTotal / kSecondsPerMinute % 60, nTotal % 60};
    const int nKinds[] = {kKindDays, kKindHours, kKindMinutes, kKindSeconds};
    const LONGLONG nFactors[] = {24, 60, 60};
    for (int nIndex = 0; nIndex < 4; ++nIndex) {
        // With days hidden, 93600 seconds (1 day 2 hours) carry 1 * 24 + 2 = 26 into the hours. A
        // visible part resets the carry, so the next part starts from its own unit only.
        if (nIndex > 0)
            nCarry = nCarry * nFactors[nIndex - 1] + nUnits[nIndex - 1];
        ITEM_INFO* pItem = FindItem(nKinds[nIndex]);
        if (pItem && pItem->m_bVisible) {
            pItem->m_nValue = Saturated(nCarry);
            nCarry = 0;
        }
    }
}

CString CVzDurationWnd::GetItemText(const ITEM_INFO* pItem) const
{
    CString strText;
    if (!pItem)
        return strText;
    if (pItem->IsLabel())
        return pItem->m_strText;
    strText.Format(pItem->m_nKind == kKindDays ? _T("%d") : _T("%02d"), pItem->m_nValue);
    return strText;
}

// ---- Typing, stepping and pasting ----

bool CVzDurationWnd::IsInDurationRange(const ITEM_INFO* pItem, LONGLONG nValue) const
{
    // The first visible part also holds the hidden larger units, so it may pass 23 or 59; only the
    // limit on the total bounds it.
    if (pItem->m_nKind == kKindDays || IsFirstVisibleItem(pItem))
        return true;
    return nValue <= (pItem->m_nKind == kKindHours ? kMaxHour : kMaxMinuteOrSecond);
}

void CVzDurationWnd::OnDigitTyped(int nDigit)
{
    ITEM_INFO* pItem = m_pSelectedItem;
    if (IsReadOnly() || !pItem)
        return;
    const LONGLONG nUnit = stat_UnitSeconds(pItem->m_nKind);
    if (nUnit == 0)
        return;
    // 64 bits: digits typed into an unbounded part must not wrap round to a small number.
    LONGLONG nValue = nDigit;
    if (pItem == m_pTypingItem)
        nValue = LONGLONG(unsigned(pItem->m_nValue)) * 10 + nDigit;
    // A number that grows too large starts again from the last digit: in minutes behind visible
    // hours, 4 then 7 gives 47, and a further 5 gives 5, not 475.
    if (!IsInDurationRange(pItem, nValue))
        nValue = nDigit;
    // Only the selected part's share is exchanged: at 1:05:00, minutes going from 5 to 53 give
    // 3900 - 300 + 3180 = 6780, which is 1:53:00.
    const LONGLONG nTotal = stat_TotalSeconds(m_spanValue) - pItem->m_nValue * nUnit + nValue * nUnit;
    m_pTypingItem = pItem;
    ApplyTotalSeconds(nTotal);
}

void CVzDurationWnd::StepItem(int nDelta)
{
    ITEM_INFO* pItem = m_pSelectedItem;
    if (!pItem)
        return;
    const LONGLONG nUnit = stat_UnitSeconds(pItem->m_nKind);
    if (nUnit == 0)
        return;
    const LONGLONG nTotal = stat_TotalSeconds(m_spanValue);
    // Continuous stepping moves the total, so minute 59 plus one carries into the hour. A step
    // below zero is dropped by ApplyTotalSeconds.
    if (m_nOptions & kOptContinuousStepping) {
        ApplyTotalSeconds(nTotal + nDelta * nUnit);
        return;
    }
    LONGLONG nValue = LONGLONG(pItem->m_nValue) + nDelta;
    if (pItem->m_nKind == kKindDays) {
        nValue = std::max<LONGLONG>(nValue, 0);
    } else {
        const LONGLONG nMax = pItem->m_nKind == kKindHours ? kMaxHour : kMaxMinuteOrSecond;
        // Otherwise the part wraps by itself and the larger units stay: 59 minutes plus one is 0.
        // Overshoot is not kept, so 55 plus 10 also gives 0.
        if (nValue > nMax && !IsFirstVisibleItem(pItem))
            nValue = 0;
        else if (nValue < 0)
            nValue = nMax;
    }
    ApplyTotalSeconds(nTotal - pItem->m_nValue * nUnit + nValue * nUnit);
}

void CVzDurationWnd::PasteNumber(int nNumber)
{
    ITEM_INFO* pItem = m_pSelectedItem;
    // Unlike a typed digit, a pasted number out of range is refused outright, and so is zero.
    if (!pItem || nNumber <= 0 || !IsInDurationRange(pItem, nNumber))
        return;
    const LONGLONG nUnit = stat_UnitSeconds(pItem->m_nKind);
    if (nUnit == 0)
        return;
    ApplyTotalSeconds(stat_TotalSeconds(m_spanValue) - pItem->m_nValue * nUnit + nNumber * nUnit);
}
