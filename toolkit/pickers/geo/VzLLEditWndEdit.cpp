// CVzLLEditWnd: typed digits, steps, Home and End, and the keys of the position editor. Each edit
// changes one component of one coordinate and writes the coordinate through the settings' setter,
// which may refuse it.
#include "toolkit/pickers/geo/VzLLEditWnd.h"

#include <algorithm>

namespace {

// The largest degree is valid only with every smaller component at 0. MoveToLimit keeps to that
// itself, while typing leaves it to the setter's range check.
constexpr LONGLONG kMaxLongitudeDegrees = 180, kMaxLatitudeDegrees = 90, kMaxMinuteOrSecond = 59;
// Components of a group, by the kind's offset from its letter.
constexpr int kLetter = 0, kDegrees = 1, kMinutes = 2, kSeconds = 3, kFraction = 4;

bool IsKeyDown(int nVirtKey)
{
    // GetKeyState sets the top bit of its SHORT while the key is down, which makes the result
    // negative; the toggle bit alone does not.
    return ::GetKeyState(nVirtKey) < 0;
}

// Kind 8 gives 8 - 6 = 2, the minutes. Any kind that is not a longitude is counted from the
// latitude letter, so only kinds of the two groups may come in.
int ComponentOf(int nKind)
{
    return CVzLLEditWnd::stat_IsLongitudeKind(nKind) ? nKind - CVzLLEditWnd::kKindLongitudeLetter
                                                     : nKind - CVzLLEditWnd::kKindLatitudeLetter;
}

} // namespace

bool CVzLLEditWnd::WriteCoordinate(int nKind, double dValue)
{
    // These are the editor's own overrides, so each write also refreshes the row. The result is
    // the setter's answer.
    return stat_IsLongitudeKind(nKind) ? SetLongitude(dValue, true) : SetLatitude(dValue, true);
}

// ---- Typed digits ----

void CVzLLEditWnd::OnDigitTyped(int nDigit)
{
    ITEM_INFO* pItem = m_pSelectedItem;
    if (IsReadOnly() || !pItem || pItem->IsLabel())
        return;
    const int nKind = pItem->m_nKind;
    const bool bLongitude = stat_IsLongitudeKind(nKind);
    LONGLONG nValue = nDigit;
    // m_pTypingItem marks the part the last digit went to; only there is a digit appended,
    // elsewhere it starts a new number. The product is taken in 64 bits because a nine-digit
    // fraction times ten does not fit an int.
    if (pItem == m_pTypingItem)
        nValue = LONGLONG(pItem->m_nValue) * 10 + nDigit;
    // The other components come from the stored coordinate, so a digit changes just the part it is
    // typed into.
    Components components = SplitCoordinate(bLongitude);
    switch (ComponentOf(nKind)) {
    case kDegrees:
        // A number past the limit starts again with the new digit: in a longitude 1, 2, 8 build
        // 128, and a further 5 would make 1285, so 5 remains.
        if (nValue > (bLongitude ? kMaxLongitudeDegrees : kMaxLatitudeDegrees))
            nValue = nDigit;
        components.nDegrees = nValue;
        break;
    case kMinutes:
    case kSeconds:
        // After 5 a 9 gives 59; after 6 a 3 would give 63, so the part becomes 3.
        if (nValue > kMaxMinuteOrSecond)
            nValue = nDigit;
        (ComponentOf(nKind) == kMinutes ? components.nMinutes : components.nSeconds) = nValue;
        break;
    // The fraction fills from the right: with three digits, typing 5, 7, 9 shows 005, 057, 579.
    case kFraction:
        // A digit past the fraction's width starts it again from 0.
        if (nValue >= GetFractionUnit())
            nValue = 0;
        components.nFraction = nValue;
        break;
    default:
        break;
    }
    // Kept in the part so that the next digit can be appended to it. A letter has no number and is
    // neither changed nor written.
    if (ComponentOf(nKind) != kLetter)
        pItem->m_nValue = int(nValue);
    m_pTypingItem = pItem;
    if (ComponentOf(nKind) != kLetter)
        WriteCoordinate(nKind, JoinComponents(components));
    RecalcAndRedraw(true, true);
}

// ---- Steps ----

void CVzLLEditWnd::StepItem(int nDelta)
{
    // A step is added to the whole coordinate, not to the part, so it carries: one minute up from
    // 10°59' east is 39540 + 60 = 39600 seconds, 11°00'. West values are negative, so a step up
    // makes their degrees smaller.
    ITEM_INFO* pItem = m_pSelectedItem;
    if (!pItem || pItem->IsLabel())
        return;
    const int nKind = pItem->m_nKind;
    const bool bLongitude = stat_IsLongitudeKind(nKind);
    const double dValue = bLongitude ? GetLongitude() : GetLatitude();
    double dStep = 0.0;
    switch (ComponentOf(nKind)) {
    case kLetter:
        // The other hemisphere; 0 stays 0.
        WriteCoordinate(nKind, dValue == 0.0 ? dValue : -dValue);
        RecalcAndRedraw(true, true);
        return;
    case kDegrees:
        dStep = VzLL::kSecondsPerDegree;
        break;
    case kMinutes:
        dStep = 60.0;
        break;
    case kSeconds:
        dStep = 1.0;
        break;
    case kFraction:
        // One unit of the last shown digit, 0.001 second with three digits.
        dStep = 1.0 / double(GetFractionUnit());
        break;
    default:
        return;
    }
    if (bLongitude) {
        // Past the limit the longitude is normalised and goes on from the other side of the map.
        WriteCoordinate(nKind, VzLL::NormalizeLongitudeSeconds(dValue + nDelta * dStep, false));
    } else {
        // Up moves a latitude south; it stops at the poles instead of wrapping.
        WriteCoordinate(nKind,
                        std::clamp(dValue - nDelta * dStep, -VzLL::kLatitudeLimit, VzLL::kLatitudeLimit));
    }
    RecalcAndRedraw(true, true);
}

// ---- Home and End ----

void CVzLLEditWnd::MoveToLimit(bool bEnd)
{
    // Needs a selected part, which HandleKeyDown checks before the call.
    const int nKind = m_pSelectedItem->m_nKind;
    const bool bLongitude = stat_IsLongitudeKind(nKind);
    const LONGLONG nMaxDegrees = bLongitude ? kMaxLongitudeDegrees : kMaxLatitudeDegrees;
    Components components = SplitCoordinate(bLongitude);
    const int nComponent = ComponentOf(nKind);
    if (nComponent == kLetter) {
        // East or north for Home, west or south for End; a coordinate of 0 has no side to change.
        const double dValue = bLongitude ? GetLongitude() : GetLatitude();
        const double dMagnitude = dValue < 0 ? -dValue : dValue;
        WriteCoordinate(nKind, bEnd ? -dMagnitude : dMagnitude);
        return;
    }
    if (nComponent == kDegrees) {
        // Home keeps the smaller components, turning 12°34' into 0°34'; End must clear them, since
        // 180°34' would lie out of range.
        components.nDegrees = bEnd ? nMaxDegrees : 0;
        if (bEnd)
            components.nMinutes = components.nSeconds = components.nFraction = 0;
    } else if (components.nDegrees == nMaxDegrees) {
        // At the limit degree no smaller component may be anything but 0.
        components.nMinutes = components.nSeconds = components.nFraction = 0;
    } else if (nComponent == kMinutes) {
        components.nMinutes = bEnd ? kMaxMinuteOrSecond : 0;
    } else if (nComponent == kSeconds) {
        components.nSeconds = bEnd ? kMaxMinuteOrSecond : 0;
    } else {
        // The largest fraction is one unit short of a full second: 999 with three digits, 0 with
        // none.
        components.nFraction = bEnd ? GetFractionUnit() - 1 : 0;
    }
    WriteCoordinate(nKind, JoinComponents(components));
}

// ---- Keys ----

bool CVzLLEditWnd::HandleKeyDown(UINT nChar)
{
    const bool bCtrl = IsKeyDown(VK_CONTROL), bShift = IsKeyDown(VK_SHIFT);
    const bool bEditable = !IsReadOnly();
    if (nChar == VK_RETURN || nChar == VK_ESCAPE) {
        // The base's answer is dropped: Return and Escape count as handled here in any case.
        CVzDurationWnd::HandleKeyDown(nChar);
    } else if (nChar == VK_HOME || nChar == VK_END) {
        if (bEditable && m_pSelectedItem)
            MoveToLimit(nChar == VK_END);
    } else if (nChar == VK_LEFT || nChar == VK_RIGHT) {
        if (!m_pSelectedItem)
            SelectFirstPart();
        else if (nChar == VK_LEFT)
            SelectPrevPart(m_pSelectedItem);
        else
            SelectNextPart(m_pSelectedItem);
    } else if (nChar == VK_UP || nChar == VK_DOWN) {
        if (bEditable && m_pSelectedItem)
            StepItem(nChar == VK_UP ? 1 : -1);
    } else if ((nChar == 'C' && bCtrl) || (nChar == VK_INSERT && bCtrl)) {
        // The whole position, whichever part is selected.
        if (m_pSelectedItem) {
            // Copying does not ask for bEditable, so it also works in a read-only editor; pasting
            // does.
            CString strText;
            GetText(strText);
            WriteClipboardText(strText);
        }
    } else if ((nChar == 'V' && bCtrl) || (nChar == VK_INSERT && bShift)) {
        CString strText;
        if (bEditable && m_pSelectedItem && ReadClipboardText(strText))
            SetFromText(strText, true);
    } else if ((nChar >= '0' && nChar <= '9') || (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9)) {
        // The numeric pad's codes lie above those of the digit row, so one comparison tells them
        // apart: VK_NUMPAD7 and '7' both give 7.
        if (bEditable)
            OnDigitTyped(int(nChar >= VK_NUMPAD0 ? nChar - VK_NUMPAD0 : nChar - '0'));
    } else {
        // Keys not treated here skip the refresh below and take the base's answer.
        return CVzDurationWnd::HandleKeyDown(nChar);
    }
    RecalcAndRedraw(true, true);
    return true;
}
