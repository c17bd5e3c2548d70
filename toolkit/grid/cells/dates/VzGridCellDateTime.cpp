// CVzGridCellDateTime sections: value, archive, copy and order, text, editing.
#include "toolkit/grid/cells/dates/VzGridCellDateTime.h"

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxOleDateTime.h"
#include "toolkit/grid/cells/text/VzCheckState.h"
#include "toolkit/grid/cells/model/VzGridCellOwnEditor.h"
#include "toolkit/grid/editors/VzGridInplaceDateTime.h"
#include "toolkit/grid/cells/numbers/VzNumberText.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include <cwctype>

// Registers the runtime class that Assign and Compare test with IsKindOf before they cast the
// other cell.
IMPLEMENT_SERIAL(CVzGridCellDateTime, CVzGridCellEx, VERSIONABLE_SCHEMA | 1)

namespace {

// Size in characters of the buffers TimeText and DateText format into, terminator included.
constexpr int kPictureMax = 64;

} // namespace

// ---- Value ----

CVzGridCellDateTime::CVzGridCellDateTime(CVzGridDataProvider* pDataProvider) : CVzGridCellEx(pDataProvider)
{
    // The first argument is the style to add and the second the style to remove, the reverse of
    // CWnd::ModifyStyle.
    ModifyStyle(kVzStyleDropDownButton, 0);
    SetNow();
}

// Writes the members directly, so neither OnValueChanging nor OnValueChanged runs. The null status
// keeps this time from being shown as a value; it is only a starting point.
void CVzGridCellDateTime::SetNow()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (!SystemTimeToVariantTime(&now, &m_date))
        m_date = 0;
    m_status = kVzDateNull;
}

// While the empty style is set, GetText gives no text and CanStep refuses, so a stored value would
// stay invisible without this. An override that still wants the value shown has to call this one.
bool CVzGridCellDateTime::OnValueChanged(DATE, VzDateStatus, DATE, VzDateStatus)
{
    ModifyStyleEx(0, kVzCellStyleExEmpty);
    return true;
}

// The old pair is copied before anything is stored, so both hooks see the same before and after.
// False can mean two things: OnValueChanging refused and nothing was stored, or the value was
// stored and OnValueChanged answered false.
bool CVzGridCellDateTime::SetValue(DATE date, VzDateStatus status)
{
    const DATE oldDate = m_date;
    const VzDateStatus oldStatus = m_status;
    if (!OnValueChanging(oldDate, oldStatus, date, status))
        return false;
    m_date = date;
    m_status = status;
    return OnValueChanged(oldDate, oldStatus, date, status);
}

bool CVzGridCellDateTime::CanStep() const
{
    return !IsDisabled() && !IsValueHidden() && !IsEmpty() && m_status == kVzDateValid;
}

// Checks the status alone; the disabled, hidden and empty states are left to CanStep. The time of
// day survives the step, also across day zero: 0.25 stepped down gives -1.25, which is 06:00 on
// the day before.
bool CVzGridCellDateTime::Step(bool bUp)
{
    if (m_status != kVzDateValid)
        return false;
    return SetValue(VzStepDate(m_date, bUp), kVzDateValid);
}

// SetNow bypasses SetValue on purpose of the order here: OnValueChanged would take the empty style
// off again.
void CVzGridCellDateTime::Empty()
{
    SetNow();
    CVzGridCellEx::Empty();
}

// ---- Archive ----

void CVzGridCellDateTime::Serialize(CArchive& ar)
{
    // The base part comes first, then status, date, mode and clock. This order and the field types
    // are the archive layout, so changing either makes existing archives unreadable. The status
    // travels as a DWORD so that it can be checked before it becomes an enum value.
    CVzGridCellEx::Serialize(ar);
    DWORD dwStatus = m_status;
    VzSerializeValue(ar, dwStatus);
    VzSerializeValue(ar, m_date);
    VzSerializeValue(ar, m_nMode);
    VzSerializeValue(ar, m_nClock);
    // A status from the file outside the three known ones is taken as invalid.
    m_status = dwStatus <= kVzDateNull ? (VzDateStatus)dwStatus : kVzDateInvalid;
}

// ---- Copy and order ----

void CVzGridCellDateTime::Assign(const CVzGridCell& other)
{
    CVzGridCellEx::Assign(other);
    if (&other == this)
        return;
    // A cell of another type has no date to give, so this one returns to its starting state: now
    // with a null status, date and time shown, the locale's clock.
    if (!other.IsKindOf(RUNTIME_CLASS(CVzGridCellDateTime))) {
        SetNow();
        m_nMode = kDateAndTime;
        m_nClock = kLocaleClock;
        return;
    }
    const CVzGridCellDateTime& source = static_cast<const CVzGridCellDateTime&>(other);
    m_date = source.m_date;
    m_status = source.m_status;
    m_nMode = source.m_nMode;
    m_nClock = source.m_nClock;
}

// Invalid and null values count alike here: both sort before a valid date. The base class decides
// when neither side is valid, when the dates are equal, or when the other cell is of another type.
int CVzGridCellDateTime::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    if (other.IsKindOf(RUNTIME_CLASS(CVzGridCellDateTime))) {
        const CVzGridCellDateTime& right = static_cast<const CVzGridCellDateTime&>(other);
        const bool bValid = m_status == kVzDateValid;
        const bool bOtherValid = right.m_status == kVzDateValid;
        if (bValid != bOtherValid)
            return bValid ? 1 : -1;
        if (bValid && m_date != right.m_date)
            return m_date < right.m_date ? -1 : 1;
    }
    return CVzGridCellEx::Compare(other, dwStyleMask, dwExStyleMask);
}

void CVzGridCellDateTime::GetVariant(VARIANT& value) const
{
    VzSetStatusVariant(value, m_status, VT_DATE, m_date);
}

// ---- Text ----

void CVzGridCellDateTime::RemoveFormatPart(CString& strPicture, TCHAR letter, LPCTSTR pszSeparator)
{
    // Find matches the letter's case, while the loop below extends the run over either case. Only
    // the first run is removed, and a picture without the letter stays as it is.
    const int nStart = strPicture.IsEmpty() ? -1 : strPicture.Find(letter);
    if (nStart < 0)
        return;
    int nEnd = nStart;
    while (nEnd < strPicture.GetLength() && std::towlower(strPicture[nEnd]) == std::towlower(letter))
        ++nEnd;
    strPicture.Delete(nStart, nEnd - nStart);
    const CString strSeparator(pszSeparator);
    if (strSeparator.IsEmpty())
        return;
    // The separator before the removed run, else the one after it.
    const CString strBefore = strPicture.Left(nStart);
    int nLastBefore = -1;
    for (int nAt = strBefore.Find(strSeparator); nAt >= 0; nAt = strBefore.Find(strSeparator, nAt + 1))
        nLastBefore = nAt;
    // With ":" as separator, taking s out of HH:mm:ss first leaves HH:mm: and then HH:mm. Taking H
    // out leaves :mm:ss with no separator before the gap, so the one after it goes and mm:ss
    // remains.
    if (nLastBefore >= 0) {
        strPicture.Delete(nLastBefore, nStart - nLastBefore);
        return;
    }
    const int nAfter = strPicture.Find(strSeparator, nStart);
    if (nAfter >= 0)
        strPicture.Delete(nStart, nAfter + strSeparator.GetLength() - nStart);
}

CString CVzGridCellDateTime::TimeText(const SYSTEMTIME& time) const
{
    CString strPicture = VzLocaleText(LOCALE_STIMEFORMAT);
    const CString strSeparator = VzLocaleText(LOCALE_STIME);
    // The cell's own clock setting wins; any value other than the two fixed clocks asks the
    // locale, where LOCALE_ITIME "0" means a 12-hour clock.
    const bool bTwentyFour = m_nClock == kTwentyFourHours ||
                             (m_nClock != kTwelveHours && VzLocaleText(LOCALE_ITIME) != _T("0"));
    // In a Windows time picture h counts to 12 and H to 24, so the case of the letter is what
    // switches the clock.
    if (bTwentyFour)
        strPicture.Replace(_T('h'), _T('H'));
    else
        strPicture.Replace(_T('H'), _T('h'));
    if (!IsPartVisible(kHour)) {
        RemoveFormatPart(strPicture, _T('h'), strSeparator);
        RemoveFormatPart(strPicture, _T('H'), strSeparator);
    }
    if (!IsPartVisible(kMinute))
        RemoveFormatPart(strPicture, _T('m'), strSeparator);
    if (!IsPartVisible(kSecond))
        RemoveFormatPart(strPicture, _T('s'), strSeparator);
    // The AM/PM mark has no use on a 24-hour clock. It is set off by a space, not the time
    // separator: H:mm:ss tt becomes H:mm:ss.
    if (!IsPartVisible(kDesignator) || bTwentyFour)
        RemoveFormatPart(strPicture, _T('t'), _T(" "));
    TCHAR szText[kPictureMax] = {};
    if (g_ResourceManager->GetTimeFormat(0, &time, strPicture, szText, kPictureMax))
        return szText;
    // The fallback formats m_date itself in the user's default time form, not the picture edited
    // above. The BSTR belongs to this method and is freed once its text is copied.
    BSTR bstrText = nullptr;
    if (FAILED(VarBstrFromDate(m_date, LANG_USER_DEFAULT, VAR_TIMEVALUEONLY, &bstrText)))
        return CString();
    CString strText(bstrText);
    SysFreeString(bstrText);
    return strText;
}

CString CVzGridCellDateTime::DateText(const SYSTEMTIME& time) const
{
    CString strPicture = VzLocaleText(LOCALE_SSHORTDATE);
    const CString strSeparator = VzLocaleText(LOCALE_SDATE);
    static const struct
    {
        Part part;
        TCHAR letter;
    } kDateParts[] = {{kYear, _T('y')}, {kMonth, _T('M')}, {kDay, _T('d')}};
    // M must stay upper case here, since a lower-case m would not be found in a date picture.
    for (const auto& datePart : kDateParts) {
        if (!IsPartVisible(datePart.part))
            RemoveFormatPart(strPicture, datePart.letter, strSeparator);
    }
    TCHAR szText[kPictureMax] = {};
    if (g_ResourceManager->GetDateFormat(0, &time, strPicture, szText, kPictureMax))
        return szText;
    // The picture is already trimmed at this point, so hidden parts stay hidden in the fallback
    // too.
    return VzFormatDateByHand(strPicture, time);
}

void CVzGridCellDateTime::GetText(CString& strText) const
{
    strText.Empty();
    if (IsDisabled() || IsValueHidden() || IsEmpty() || m_status != kVzDateValid)
        return;
    // One conversion serves both halves of the text; a date it cannot convert leaves the text
    // empty.
    SYSTEMTIME time;
    if (!VariantTimeToSystemTime(m_date, &time))
        return;
    switch (m_nMode) {
    case kTimeOnly:
        strText = TimeText(time);
        break;
    case kDateOnly:
        strText = DateText(time);
        break;
    // An unknown mode, which an archive can bring in unchecked, is shown as date and time.
    default:
        strText = DateText(time) + _T(" ") + TimeText(time);
        break;
    }
}

void CVzGridCellDateTime::SetText(LPCTSTR pszText, bool)
{
    // Null is read as an empty text. A text with only a time, such as 10:30, gives 0.4375, that
    // time on day zero.
    DATE date = 0;
    if (SUCCEEDED(VarDateFromStr(const_cast<LPOLESTR>(pszText ? pszText : L""), LOCALE_USER_DEFAULT, 0, &date)))
        SetValue(date, kVzDateValid);
}

// ---- Editing ----

HWND CVzGridCellDateTime::CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent,
                                            const CRect& rcEditor, int nPrevColumn, int nPrevRow)
{
    return VzCreateOwnCellEditor<CVzGridInplaceDateTime>(this, place, hWndParent, rcEditor, nPrevColumn,
                                                         nPrevRow, true);
}

// The value is stored before the grid's hook runs, so the hook finds the cell up to date. The hook
// also runs for a cancelled edit, and SetValue's refusal is not passed on to it.
void CVzGridCellDateTime::OnDateTimeEditComplete(const GridCellPlace& place, HWND hWndEditor,
                                                 const COleDateTime& value, bool bApply)
{
    if (bApply) {
        const COleDateTime::DateTimeStatus status = value.GetStatus();
        SetValue(DATE(value), status == COleDateTime::valid  ? kVzDateValid
                              : status == COleDateTime::null ? kVzDateNull
                                                             : kVzDateInvalid);
    }
    if (place.pGrid)
        place.pGrid->OnDateTimeEditCompleteHook(this, place, hWndEditor, value, bApply);
}
