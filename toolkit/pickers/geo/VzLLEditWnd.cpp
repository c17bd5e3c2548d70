// CVzLLEditWnd sections: construction; the row of parts and the mode change; part values and texts;
// settings overrides; the map drop-down and its notifications. Typing, steps and keys live in
// VzLLEditWndEdit.cpp.
#include "toolkit/pickers/geo/VzLLEditWnd.h"

#include "toolkit/pickers/geo/VzLLPopupMapMenuWnd.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

IMPLEMENT_DYNCREATE(CVzLLEditWnd, CVzDurationWnd)

namespace {

// Each modulus is one more than the largest degree, so the limits themselves survive the split:
// 180 % 181 stays 180, where 180 % 180 would show 0.
constexpr int kLatitudeDegreeWrap = 91, kLongitudeDegreeWrap = 181;
// Nine digits is the most a part can hold: its value is stored as an int, and 999,999,999 fits
// into 32 bits while ten nines do not.
constexpr int kMaxFractionDigits = 9;
// The kinds of a group in order: letter, degrees, minutes, seconds, fraction.
constexpr int kGroupSize = 5;

// Code here finds a part as the first kind plus a component offset, so the five kinds of a group
// must stay consecutive and in the same order: latitude minutes are 6 + 2 = 8.
int FirstKindOf(bool bLongitude)
{
    return bLongitude ? CVzLLEditWnd::kKindLongitudeLetter : CVzLLEditWnd::kKindLatitudeLetter;
}

} // namespace

// ---- Construction ----

CVzLLEditWnd::CVzLLEditWnd()
{
    m_nStatus = 0;
    // The flags are added to the options the base constructor left, not put in their place.
    // HasDropDownButton reads the second one back, so clearing it later makes that method answer
    // false.
    CVzDurationWnd::m_nOptions |= kOptSpinButtons | kOptDropDownButton;
}

bool CVzLLEditWnd::HasDropDownButton() const
{
    return (CVzDurationWnd::m_nOptions & kOptDropDownButton) != 0;
}

bool CVzLLEditWnd::OnInitialize()
{
    if (!CVzDurationWnd::OnInitialize())
        return false;
    // The row is calculated only once the base has initialised; a failure there leaves it alone
    // and is passed on.
    RecalcAndRedraw(true, true);
    return true;
}

// ---- The row of parts ----

CVzDurationWnd::ITEM_INFO* CVzLLEditWnd::AddLongitudeLetterItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    // Every add operation fixes nothing but the kind. The two group builders go through these
    // virtual methods, so a derived editor can change how one part is added without rebuilding the
    // group.
    return AddItem(kKindLongitudeLetter, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzLLEditWnd::AddLongitudeDegreesItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindLongitudeDegrees, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzLLEditWnd::AddLongitudeMinutesItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindLongitudeMinutes, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzLLEditWnd::AddLongitudeSecondsItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindLongitudeSeconds, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzLLEditWnd::AddLongitudeFractionItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindLongitudeFraction, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzLLEditWnd::AddLatitudeLetterItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindLatitudeLetter, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzLLEditWnd::AddLatitudeDegreesItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindLatitudeDegrees, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzLLEditWnd::AddLatitudeMinutesItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindLatitudeMinutes, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzLLEditWnd::AddLatitudeSecondsItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindLatitudeSeconds, lpszLeading, lpszTrailing);
}

CVzDurationWnd::ITEM_INFO* CVzLLEditWnd::AddLatitudeFractionItem(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    return AddItem(kKindLatitudeFraction, lpszLeading, lpszTrailing);
}

// The caller's leading text goes before the letter and its trailing text after the fraction;
// between them each number brings its own separator as leading text. With ':' and '.' as the
// style's characters a group reads like E:012:34:56.789.
void CVzLLEditWnd::BuildLongitudeItems(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    const VzLL::TextStyle& style = GetTextStyle();
    // One-character strings made from the style's characters; a character of 0 gives an empty
    // string and so no visible separator.
    const TCHAR szSeparator[] = {style.chSeparator, 0}, szDecimal[] = {style.chDecimal, 0};
    AddLongitudeLetterItem(lpszLeading, _T(""));
    AddLongitudeDegreesItem(szSeparator, _T(""));
    AddLongitudeMinutesItem(szSeparator, _T(""));
    AddLongitudeSecondsItem(szSeparator, _T(""));
    AddLongitudeFractionItem(szDecimal, lpszTrailing);
}

// Same layout as the longitude group, so RewriteGroupLabels can treat both alike; a change to the
// separators here has to be made in all three places.
void CVzLLEditWnd::BuildLatitudeItems(LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    const VzLL::TextStyle& style = GetTextStyle();
    const TCHAR szSeparator[] = {style.chSeparator, 0}, szDecimal[] = {style.chDecimal, 0};
    AddLatitudeLetterItem(lpszLeading, _T(""));
    AddLatitudeDegreesItem(szSeparator, _T(""));
    AddLatitudeMinutesItem(szSeparator, _T(""));
    AddLatitudeSecondsItem(szSeparator, _T(""));
    AddLatitudeFractionItem(szDecimal, lpszTrailing);
}

// The filler between two coordinates belongs to the first group, as the trailing text of its
// fraction. A mode outside the four cases adds no parts at all.
void CVzLLEditWnd::BuildItems()
{
    switch (GetTextMode()) {
    case VzLL::kLongitudeLatitude:
        BuildLongitudeItems(_T(""), GetFiller());
        BuildLatitudeItems(_T(""), _T(""));
        break;
    case VzLL::kLatitudeLongitude:
        BuildLatitudeItems(_T(""), GetFiller());
        BuildLongitudeItems(_T(""), _T(""));
        break;
    case VzLL::kLongitudeOnly:
        BuildLongitudeItems(_T(""), _T(""));
        break;
    case VzLL::kLatitudeOnly:
        BuildLatitudeItems(_T(""), _T(""));
        break;
    default:
        break;
    }
}

void CVzLLEditWnd::SetLabelTexts(ITEM_INFO* pPart, LPCTSTR lpszLeading, LPCTSTR lpszTrailing)
{
    for (INT_PTR i = 0; i < pPart->m_arrLabels.GetSize(); ++i) {
        ITEM_INFO* pLabel = pPart->m_arrLabels[i];
        pLabel->m_strText = pLabel->m_bLeading ? lpszLeading : lpszTrailing;
    }
}

// Works in two passes over the kinds that exist. The first resets the labels of every part, hidden
// ones included, which removes what an earlier layout left there; the second clears the text
// before the group's first shown part.
void CVzLLEditWnd::RewriteGroupLabels(bool bLongitude, bool bFirstGroup, bool bSecondGroup)
{
    const VzLL::TextStyle& style = GetTextStyle();
    const TCHAR szSeparator[] = {style.chSeparator, 0}, szDecimal[] = {style.chDecimal, 0};
    const int nFirstKind = FirstKindOf(bLongitude);
    // Starting as already placed is what keeps the filler away from a group that is not first.
    bool bFillerPlaced = !bFirstGroup;
    // Runs backwards from the fraction, so the first visible part it meets is the last one shown.
    // With seconds and fraction hidden, the minutes get the filler; placed on the hidden fraction
    // it would follow no shown part.
    for (int nKind = nFirstKind + kGroupSize - 1; nKind >= nFirstKind; --nKind) {
        ITEM_INFO* pPart = FindItem(nKind);
        if (!pPart)
            continue;
        const int nComponent = nKind - nFirstKind;
        LPCTSTR lpszLeading = nComponent == 0                ? _T("")
                              : nComponent == kGroupSize - 1 ? szDecimal
                                                             : szSeparator;
        LPCTSTR lpszTrailing = _T("");
        if (!bFillerPlaced && pPart->m_bVisible) {
            lpszTrailing = GetFiller();
            bFillerPlaced = true;
        }
        SetLabelTexts(pPart, lpszLeading, lpszTrailing);
    }
    if (!bSecondGroup)
        return;
    // With the letter hidden, the degrees lead the group and would otherwise start it with a
    // separator. Only the first visible part is treated, then the loop stops.
    for (int nKind = nFirstKind; nKind < nFirstKind + kGroupSize; ++nKind) {
        ITEM_INFO* pPart = FindItem(nKind);
        if (!pPart || !pPart->m_bVisible)
            continue;
        for (INT_PTR i = 0; i < pPart->m_arrLabels.GetSize(); ++i)
            if (pPart->m_arrLabels[i]->m_bLeading)
                pPart->m_arrLabels[i]->m_strText.Empty();
        break;
    }
}

void CVzLLEditWnd::SetTextMode(int nMode)
{
    // Before the window is initialised the row is built once, for the mode then set.
    if (!(CVzDurationWnd::m_nOptions & kOptInitialized)) {
        CVzLLBaseControlProperties::SetTextMode(nMode);
        return;
    }
    // Indexed by kind, so slot 0 is unused. It has to be filled before RemoveAllItems, which
    // discards the parts that hold the visibility.
    bool bVisible[kKindLatitudeFraction + 1] = {};
    for (int nKind = kKindLongitudeLetter; nKind <= kKindLatitudeFraction; ++nKind)
        bVisible[nKind] = IsItemVisible(nKind);
    // The mode must be stored before BuildItems, which reads it back through GetTextMode.
    CVzLLBaseControlProperties::SetTextMode(nMode);
    RemoveAllItems();
    BuildItems();
    for (int nKind = kKindLongitudeLetter; nKind <= kKindLatitudeFraction; ++nKind)
        if (ITEM_INFO* pPart = FindItem(nKind))
            pPart->m_bVisible = bVisible[nKind] ? 1 : 0;
    // BuildItems places labels as if every part were shown, so they are rewritten once the
    // visibility is back. The group order here has to match the order in BuildItems.
    switch (nMode) {
    case VzLL::kLongitudeLatitude:
        RewriteGroupLabels(true, true, false);
        RewriteGroupLabels(false, false, true);
        break;
    case VzLL::kLatitudeLongitude:
        RewriteGroupLabels(false, true, false);
        RewriteGroupLabels(true, false, true);
        break;
    case VzLL::kLongitudeOnly:
    case VzLL::kLatitudeOnly:
        RewriteGroupLabels(nMode == VzLL::kLongitudeOnly, true, true);
        break;
    default:
        break;
    }
    RecalcAndRedraw(true, true);
}

// ---- Part values and texts ----

int CVzLLEditWnd::GetFractionDigits() const
{
    // The style's digit count is limited to 0 to 9: -2 gives 0 and 12 gives 9. Splitting, joining
    // and formatting depend on this one limit.
    const int nDigits = GetTextStyle().nDigits;
    return nDigits < 0 ? 0 : nDigits > kMaxFractionDigits ? kMaxFractionDigits : nDigits;
}

// The number of fraction units in a second: 3 digits give 1000. With 0 digits it is 1, which
// leaves 0 as the only possible fraction.
LONGLONG CVzLLEditWnd::GetFractionUnit() const
{
    LONGLONG nUnit = 1;
    for (int i = 0; i < GetFractionDigits(); ++i)
        nUnit *= 10;
    return nUnit;
}

// The sign is taken apart from the magnitude, so the parts hold no negative numbers. A coordinate
// of 0 gets -1, in step with the west or south letter GetItemText shows for it.
CVzLLEditWnd::Components CVzLLEditWnd::SplitCoordinate(bool bLongitude) const
{
    // Split from whole units of the last digit, as the position text does: a binary fraction such as
    // 56.789 s must show .789, not .788.
    const double dValue = bLongitude ? GetLongitude() : GetLatitude();
    const LONGLONG nUnit = GetFractionUnit();
    // With three digits, 45296.789 becomes 45296789 units: 45296 whole seconds and fraction 789,
    // then 56 seconds, 34 minutes and 12 degrees. Rounding before the split lets a carry reach the
    // larger parts: 59.9996 becomes 60000 units, shown as 1 minute and 0 seconds, never as 60
    // seconds.
    const LONGLONG nUnits = std::llround(std::fabs(dValue) * double(nUnit));
    const LONGLONG nWhole = nUnits / nUnit;
    Components components;
    components.nSign = dValue > 0 ? 1 : -1;
    components.nFraction = nUnits % nUnit;
    components.nSeconds = nWhole % 60;
    components.nMinutes = nWhole / 60 % 60;
    components.nDegrees = nWhole / 3600 % (bLongitude ? kLongitudeDegreeWrap : kLatitudeDegreeWrap);
    return components;
}

// The inverse of SplitCoordinate: sign -1 with 12, 34, 56 and 789 gives -45296.789 when three
// digits are set. Nothing is checked here, so 180 degrees with 30 minutes is joined as it stands
// and left to the setter's range check.
double CVzLLEditWnd::JoinComponents(const Components& components) const
{
    const double dMagnitude = double(components.nDegrees) * 3600.0 + double(components.nMinutes) * 60.0 +
                              double(components.nSeconds) +
                              double(components.nFraction) / double(GetFractionUnit());
    return components.nSign < 0 ? -dMagnitude : dMagnitude;
}

// Clears every value first, so parts that are hidden or belong to a coordinate the mode leaves out
// hold 0 and not a stale number.
void CVzLLEditWnd::UpdateItemsFromValue()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        m_arrItems[i]->m_nValue = 0;
    const int nMode = GetTextMode();
    // The longitude test is a range, so it relies on the modes that show a longitude lying
    // together from kLongitudeLatitude to kLongitudeOnly. The latitude test names its modes and
    // does not depend on their order.
    const bool bGroups[] = {nMode >= VzLL::kLongitudeLatitude && nMode <= VzLL::kLongitudeOnly,
                            nMode == VzLL::kLongitudeLatitude || nMode == VzLL::kLatitudeLongitude ||
                                nMode == VzLL::kLatitudeOnly};
    for (int nGroup = 0; nGroup < 2; ++nGroup) {
        if (!bGroups[nGroup])
            continue;
        const bool bLongitude = nGroup == 0;
        const Components components = SplitCoordinate(bLongitude);
        // The order of this array must follow the order of the kinds, because the index is added
        // to the group's first kind below.
        const LONGLONG nValues[kGroupSize] = {components.nSign, components.nDegrees, components.nMinutes,
                                              components.nSeconds, components.nFraction};
        for (int nComponent = 0; nComponent < kGroupSize; ++nComponent) {
            ITEM_INFO* pPart = FindItem(FirstKindOf(bLongitude) + nComponent);
            if (pPart && pPart->m_bVisible)
                pPart->m_nValue = int(nValues[nComponent]);
        }
    }
}

// Letters come from the stored coordinate, not from the part's value, and numbers from the part's
// value. A null item gives an empty text.
CString CVzLLEditWnd::GetItemText(const ITEM_INFO* pItem) const
{
    CString strText;
    if (!pItem)
        return strText;
    if (pItem->IsLabel())
        return pItem->m_strText;
    const VzLL::TextStyle& style = GetTextStyle();
    switch (pItem->m_nKind) {
    case kKindLongitudeLetter:
        strText = GetLongitude() > 0 ? style.chEast : style.chWest;
        break;
    case kKindLatitudeLetter:
        strText = GetLatitude() > 0 ? style.chNorth : style.chSouth;
        break;
    case kKindLongitudeDegrees:
        strText.Format(_T("%03d"), pItem->m_nValue);
        break;
    case kKindLongitudeFraction:
    case kKindLatitudeFraction:
        // The width follows the digit count, as leading zeros carry meaning after the decimal
        // sign: 7 units of a thousandth must read 007, since .7 would be a hundred times as much.
        strText.Format(_T("%0*d"), GetFractionDigits(), pItem->m_nValue);
        break;
    default:
        strText.Format(_T("%02d"), pItem->m_nValue);
        break;
    }
    return strText;
}

void CVzLLEditWnd::OnItemSelected()
{
    RecalcAndRedraw(true, true);
}

// ---- Settings overrides ----

void CVzLLEditWnd::SetLongitudeRange(double dMinimum, double dMaximum)
{
    CVzLLBaseControlProperties::SetLongitudeRange(dMinimum, dMaximum);
    RecalcAndRedraw(true, true);
}

void CVzLLEditWnd::SetLatitudeRange(double dMinimum, double dMaximum)
{
    CVzLLBaseControlProperties::SetLatitudeRange(dMinimum, dMaximum);
    RecalcAndRedraw(true, true);
}

// The row is refreshed whether or not the settings took the value, and their answer goes back to
// the caller. SetLatitude and SetFromText work the same way.
bool CVzLLEditWnd::SetLongitude(double dValue, bool bRedraw)
{
    const bool bResult = CVzLLBaseControlProperties::SetLongitude(dValue, bRedraw);
    RecalcAndRedraw(true, bRedraw);
    return bResult;
}

bool CVzLLEditWnd::SetLatitude(double dValue, bool bRedraw)
{
    const bool bResult = CVzLLBaseControlProperties::SetLatitude(dValue, bRedraw);
    RecalcAndRedraw(true, bRedraw);
    return bResult;
}

bool CVzLLEditWnd::SetFromText(LPCTSTR pszText, bool bRedraw)
{
    const bool bResult = CVzLLBaseControlProperties::SetFromText(pszText, bRedraw);
    RecalcAndRedraw(true, bRedraw);
    return bResult;
}

HWND CVzLLEditWnd::GetNotificationTarget() const
{
    // Both bases have this method, so the call names the one to use; without the qualifier it
    // would call itself.
    return CVzDurationWnd::GetNotificationTarget();
}

// ---- The map drop-down ----

bool CVzLLEditWnd::OnDropDown()
{
    CVzLLPopupMapMenuWnd* pMenu =
        CVzLLPopupMapMenuWnd::stat_CreateRootFor(m_hWnd, reinterpret_cast<LPARAM>(m_hWnd));
    if (!pMenu)
        return false;
    // The settings are handed over before tracking starts. Positions from the map arrive as the
    // changing notification in WindowProc, which passes them to OnMapChangingNotification.
    pMenu->SetUpFromSettings(*this, m_hWnd);
    RECT rcWindow = {};
    GetWindowRect(&rcWindow);
    // The anchor is the editor's bottom-right corner moved right by the menu's shadow: a right
    // edge at 500 and a shadow of 4 give 504.
    return pMenu->TrackPopupMenuEx(kDropDownTrackFlags, rcWindow.right + pMenu->GetShadowSize(),
                                   rcWindow.bottom);
}

LRESULT CVzLLEditWnd::OnMapChangingNotification(const CHANGING_NOTIFICATION& notification)
{
    // Only a live control of this process is believed, and never the editor's own settings.
    CVzLLBaseControlProperties* pSource = notification.pSettings;
    if (!pSource || pSource == this)
        return 0;
    const HWND hWndSource = pSource->GetControlWindow();
    if (!hWndSource || !CWnd::FromHandlePermanent(hWndSource))
        return 0;
    // Both setters run without a redraw and one refresh follows, so the row is not painted with
    // the new latitude beside the old longitude. Their answers are ignored: a refused coordinate
    // keeps its old value.
    SetLatitude(notification.dNewLatitude, false);
    SetLongitude(notification.dNewLongitude, false);
    RecalcAndRedraw(true, true);
    return 0;
}

LRESULT CVzLLEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CVzLLBaseControlProperties::g_nMsgChangingNotification) {
        // The notification travels as a pointer in wParam, so a message without one is answered
        // with 0 before the cast is used.
        if (!wParam)
            return 0;
        return OnMapChangingNotification(*reinterpret_cast<const CHANGING_NOTIFICATION*>(wParam));
    }
    if (message == WM_KILLFOCUS) {
        // The base handles the loss of focus first, so the refresh works on the state it leaves;
        // its result is kept for the sender.
        const LRESULT result = CVzDurationWnd::WindowProc(message, wParam, lParam);
        RecalcAndRedraw(true, true);
        return result;
    }
    return CVzDurationWnd::WindowProc(message, wParam, lParam);
}
