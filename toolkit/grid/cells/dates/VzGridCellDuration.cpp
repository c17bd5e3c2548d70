/*
 * Keeps a span as a number of days with a status and shows it as days, hours, minutes and seconds.
 * Edits, typed text and steps all meet in SetValue, which turns negative spans into zero, asks
 * OnValueChanging and then announces the change. Serialize, Empty and Assign write the members
 * directly and so skip those hooks. For text and variants the days are first rounded to whole
 * seconds, so both show the same amount.
 */
#include "toolkit/grid/cells/dates/VzGridCellDuration.h"

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxOleDateTime.h"
#include "toolkit/grid/cells/text/VzCheckState.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/grid/cells/model/VzGridCellOwnEditor.h"
#include "toolkit/grid/editors/VzGridInplaceDuration.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CVzGridCellDuration, CVzGridCellEx, VERSIONABLE_SCHEMA | 1)

namespace {

// The unit after the day count: the string table's text, else this one.
constexpr UINT kDaysStringId = 30465;
const LPCTSTR kDaysText = _T(" Days");
constexpr LONGLONG kSecondsPerHour = 3600;
constexpr LONGLONG kSecondsPerMinute = 60;

// GetText builds its text from the smallest part leftwards; the join is added only when something
// already stands to the right, so a hidden part leaves no stray separator.
void JoinInFront(CString& strText, const CString& strPart, LPCTSTR pszJoin)
{
    strText = strText.IsEmpty() ? strPart : strPart + pszJoin + strText;
}

} // namespace

CVzGridCellDuration::CVzGridCellDuration(CVzGridDataProvider* pDataProvider) : CVzGridCellEx(pDataProvider)
{
    ModifyStyle(kVzStyleDropDownButton, 0);
}

// The order of the fields is the archive layout. The flag travels as one byte, and a status beyond
// the known ones, such as 3, is read as invalid.
void CVzGridCellDuration::Serialize(CArchive& ar)
{
    CVzGridCellEx::Serialize(ar);
    DWORD dwStatus = m_status;
    BYTE flag = m_bOptionFlag ? 1 : 0;
    VzSerializeValue(ar, dwStatus);
    VzSerializeValue(ar, m_dDays);
    VzSerializeValue(ar, flag);
    VzSerializeValue(ar, m_nLimit);
    m_status = dwStatus <= kVzDateNull ? (VzDateStatus)dwStatus : kVzDateInvalid;
    m_bOptionFlag = flag != 0;
}

// Without this the cell would still count as empty, and GetText would show nothing for the new
// value.
bool CVzGridCellDuration::OnValueChanged(double, VzDateStatus, double, VzDateStatus)
{
    ModifyStyleEx(0, kVzCellStyleExEmpty);
    return true;
}

bool CVzGridCellDuration::SetValue(double dDays, VzDateStatus status)
{
    // A negative span becomes a valid zero whatever status came with it: -2 marked invalid is
    // stored as 0 and valid. This happens before the hooks, so they see the corrected pair.
    if (dDays < 0) {
        dDays = 0.0;
        status = kVzDateValid;
    }
    const double dOld = m_dDays;
    const VzDateStatus oldStatus = m_status;
    if (!OnValueChanging(dOld, oldStatus, dDays, status))
        return false;
    m_dDays = dDays;
    m_status = status;
    return OnValueChanged(dOld, oldStatus, dDays, status);
}

bool CVzGridCellDuration::CanStep(bool bUp) const
{
    if (IsDisabled() || IsValueHidden() || IsEmpty() || m_status != kVzDateValid)
        return false;
    const double dNext = m_dDays + (bUp ? 1.0 : -1.0);
    // A span of 0.5 can go up to 1.5 but not down to -0.5, and one at kVzLargestSpanDays cannot go
    // up.
    return VzIsSpanInRange(dNext) && (bUp || dNext >= 0);
}

bool CVzGridCellDuration::Step(bool bUp)
{
    if (m_status != kVzDateValid)
        return false;
    const double dNext = m_dDays + (bUp ? 1.0 : -1.0);
    if (!VzIsSpanInRange(dNext))
        return false;
    return SetValue(dNext, kVzDateValid);
}

void CVzGridCellDuration::Empty()
{
    // The status stays valid, unlike in the date-time cell; it is the empty style that keeps the
    // zero from being shown.
    m_dDays = 0.0;
    m_status = kVzDateValid;
    CVzGridCellEx::Empty();
}

void CVzGridCellDuration::Assign(const CVzGridCell& other)
{
    CVzGridCellEx::Assign(other);
    if (&other == this)
        return;
    // Another cell type has no span to copy, so every member returns to a default and nothing of
    // the old value remains.
    if (!other.IsKindOf(RUNTIME_CLASS(CVzGridCellDuration))) {
        m_dDays = 0.0;
        m_status = kVzDateValid;
        m_bOptionFlag = false;
        m_nLimit = kDefaultLimit;
        return;
    }
    const CVzGridCellDuration& source = static_cast<const CVzGridCellDuration&>(other);
    m_dDays = source.m_dDays;
    m_status = source.m_status;
    m_bOptionFlag = source.m_bOptionFlag;
    m_nLimit = source.m_nLimit;
}

int CVzGridCellDuration::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    if (other.IsKindOf(RUNTIME_CLASS(CVzGridCellDuration))) {
        const CVzGridCellDuration& right = static_cast<const CVzGridCellDuration&>(other);
        // Spans are compared only when both are valid and differ; otherwise the base class decides
        // the order.
        if (m_status == kVzDateValid && right.m_status == kVzDateValid && m_dDays != right.m_dDays)
            return m_dDays < right.m_dDays ? -1 : 1;
    }
    return CVzGridCellEx::Compare(other, dwStyleMask, dwExStyleMask);
}

void CVzGridCellDuration::GetVariant(VARIANT& value) const
{
    // The variant carries seconds, not days: 1.5 days is given as 129600.0.
    VzSetStatusVariant(value, m_status, VT_R8, (double)VzSpanSeconds(m_dDays));
}

void CVzGridCellDuration::GetText(CString& strText) const
{
    strText.Empty();
    if (IsDisabled() || IsValueHidden() || IsEmpty() || m_status != kVzDateValid)
        return;
    // Each visible part takes its share and passes the rest on, so a hidden part's amount falls to
    // the next smaller one. With the built-in unit 1.5 days reads "1 Days 12:00:00", and with the
    // days hidden 36:00:00. What is left below the smallest visible part is dropped, not rounded.
    LONGLONG nSeconds = VzSpanSeconds(m_dDays);
    CString strDays;
    if (IsPartVisible(kDays)) {
        CString strUnit;
        if (!g_ResourceManager->LoadString(strUnit, kDaysStringId))
            strUnit = kDaysText;
        strDays.Format(_T("%lld%s"), nSeconds / (LONGLONG)kVzSecondsPerDay, LPCTSTR(strUnit));
        nSeconds %= (LONGLONG)kVzSecondsPerDay;
    }
    CString strHours;
    if (IsPartVisible(kHours)) {
        strHours.Format(_T("%02lld"), nSeconds / kSecondsPerHour);
        nSeconds %= kSecondsPerHour;
    }
    CString strMinutes;
    if (IsPartVisible(kMinutes)) {
        strMinutes.Format(_T("%02lld"), nSeconds / kSecondsPerMinute);
        nSeconds %= kSecondsPerMinute;
    }
    if (IsPartVisible(kSeconds))
        strText.Format(_T("%02lld"), nSeconds);
    if (!strMinutes.IsEmpty())
        JoinInFront(strText, strMinutes, _T(":"));
    if (!strHours.IsEmpty())
        JoinInFront(strText, strHours, _T(":"));
    if (!strDays.IsEmpty())
        JoinInFront(strText, strDays, _T(" "));
}

void CVzGridCellDuration::SetText(LPCTSTR pszText, bool)
{
    // A decimal point, whatever the locale; reading stops at the first character that is no number.
    const double dDays = pszText ? wcstod(pszText, nullptr) : 0.0;
    // A null text, or one that starts with no number, gives a valid zero. A number beyond the
    // range, such as 4000000, is still stored but marked invalid, so GetText shows nothing for it.
    SetValue(dDays, VzIsSpanInRange(dDays) ? kVzDateValid : kVzDateInvalid);
}

// ---- Editing ----

HWND CVzGridCellDuration::CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent,
                                            const CRect& rcEditor, int nPrevColumn, int nPrevRow)
{
    return VzCreateOwnCellEditor<CVzGridInplaceDuration>(this, place, hWndParent, rcEditor, nPrevColumn,
                                                         nPrevRow, true);
}

void CVzGridCellDuration::OnDurationEditComplete(const GridCellPlace& place, HWND hWndEditor,
                                                 const COleDateTimeSpan& span, bool bApply)
{
    // The cast relies on VzDateStatus having the same numbers as the COleDateTimeSpan statuses:
    // valid 0, invalid 1, null 2. The value is stored before the grid's hook, which also hears of
    // a cancelled edit.
    if (bApply)
        SetValue(double(span), VzDateStatus(span.GetStatus()));
    if (place.pGrid)
        place.pGrid->OnDurationEditCompleteHook(this, place, hWndEditor, span, bApply);
}
