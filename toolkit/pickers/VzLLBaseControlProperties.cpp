// CVzLLBaseControlProperties sections: ranges and values with their checks and notifications, text,
// archive.
#include "toolkit/pickers/VzLLBaseControlProperties.h"

#include "framework/include/AfxArchive.h"

// Holds a coordinate position with its settings and guards each change made through the setters. A
// setter first hands old and new values to OnValueChanging, which asks the chained settings, then
// the notification window, then tests the ranges; after consent it stores the value, and
// OnValueChanged reports it along the same route. Text input ends in the same setters, while
// Assign and loading write the members directly. Registering the message by its string gives the
// same number to each module that registers that string in the session.
const UINT CVzLLBaseControlProperties::g_nMsgChangingNotification =
    ::RegisterWindowMessage(_T("CVzLLBaseControlProperties::g_nMsgChangingNotification"));

namespace {

// The packed word of the archive: the two alphas in the low bytes, the options above them.
constexpr int kOptionsShift = 16, kBaseAlphaShift = 8;

} // namespace

// ---- Ranges and values ----

void CVzLLBaseControlProperties::Assign(const CVzLLBaseControlProperties& other)
{
    if (&other == this)
        return;
    m_referenceTime = other.m_referenceTime;
    m_nOptions = other.m_nOptions;
    m_style = other.m_style;
    m_strFiller = other.m_strFiller;
    m_nTextMode = other.m_nTextMode;
    m_dLongitude = other.m_dLongitude;
    m_dLongitudeMin = other.m_dLongitudeMin;
    m_dLongitudeMax = other.m_dLongitudeMax;
    m_dLatitude = other.m_dLatitude;
    m_dLatitudeMin = other.m_dLatitudeMin;
    m_dLatitudeMax = other.m_dLatitudeMax;
    m_lCookie = other.m_lCookie;
    m_nZoneHighlightAlpha = other.m_nZoneHighlightAlpha;
    m_nZoneBaseAlpha = other.m_nZoneBaseAlpha;
}

void CVzLLBaseControlProperties::GetLongitudeRange(double& dMinimum, double& dMaximum) const
{
    dMinimum = m_dLongitudeMin;
    dMaximum = m_dLongitudeMax;
}

// A position already outside the new range stays as it is. The changing check tests both
// coordinates, so such a longitude then refuses a change of latitude too, until it is brought back
// into range.
void CVzLLBaseControlProperties::SetLongitudeRange(double dMinimum, double dMaximum)
{
    m_dLongitudeMin = dMinimum;
    m_dLongitudeMax = dMaximum;
}

void CVzLLBaseControlProperties::GetLatitudeRange(double& dMinimum, double& dMaximum) const
{
    dMinimum = m_dLatitudeMin;
    dMaximum = m_dLatitudeMax;
}

void CVzLLBaseControlProperties::SetLatitudeRange(double dMinimum, double dMaximum)
{
    m_dLatitudeMin = dMinimum;
    m_dLatitudeMax = dMaximum;
}

bool CVzLLBaseControlProperties::SetLongitude(double dValue, bool)
{
    const double dOld = m_dLongitude;
    // The latitude goes in as both old and new value, which shows receivers that only the
    // longitude moves.
    if (!OnValueChanging(dOld, dValue, m_dLatitude, m_dLatitude, this))
        return false;
    m_dLongitude = dValue;
    // The value is stored before this call, so a receiver that reads the settings back finds the
    // new position.
    return OnValueChanged(dOld, dValue, m_dLatitude, m_dLatitude, this);
}

bool CVzLLBaseControlProperties::SetLatitude(double dValue, bool)
{
    const double dOld = m_dLatitude;
    if (!OnValueChanging(m_dLongitude, m_dLongitude, dOld, dValue, this))
        return false;
    m_dLatitude = dValue;
    return OnValueChanged(m_dLongitude, m_dLongitude, dOld, dValue, this);
}

bool CVzLLBaseControlProperties::Notify(int nChanged, double dOldLongitude, double dNewLongitude,
                                        double dOldLatitude, double dNewLatitude)
{
    const HWND hWndTarget = GetNotificationTarget();
    if (!hWndTarget)
        return true;
    // The structure lives on this stack frame and SendMessage waits for the answer, so a receiver
    // must copy whatever it needs later. A window that leaves the message to DefWindowProc answers
    // 0, which counts as consent.
    CHANGING_NOTIFICATION notification = {nChanged,     this,         m_lCookie,   dOldLongitude,
                                          dNewLongitude, dOldLatitude, dNewLatitude};
    return LRESULT(::SendMessage(hWndTarget, g_nMsgChangingNotification, WPARAM(&notification), m_lCookie)) >= 0;
}

// Equal seconds on both axes mean no change, and the setter then returns false without a message.
// The chained settings run their own check first, so both objects must accept. A chain must not
// lead back to itself, or the calls would not end.
bool CVzLLBaseControlProperties::OnValueChanging(double dOldLongitude, double dNewLongitude, double dOldLatitude,
                                                 double dNewLatitude, CVzLLBaseControlProperties* pSource)
{
    if (VzLL::CompareLongitudeSeconds(dOldLongitude, dNewLongitude) == 0 &&
        VzLL::CompareLatitudeSeconds(dOldLatitude, dNewLatitude) == 0)
        return false;
    if (m_pChained &&
        !m_pChained->OnValueChanging(dOldLongitude, dNewLongitude, dOldLatitude, dNewLatitude, pSource))
        return false;
    // The receiver is asked before the range test, so it sees values that are then refused too.
    if (!Notify(0, dOldLongitude, dNewLongitude, dOldLatitude, dNewLatitude))
        return false;
    // The two ForCheck getters are virtual, so a derived class can test against limits other than
    // those it reports.
    double dMin = 0.0, dMax = 0.0;
    GetLongitudeRangeForCheck(dMin, dMax);
    // The range holds the value as given: 95 degrees north is refused, not wrapped into range.
    if (dNewLongitude < dMin || dNewLongitude > dMax)
        return false;
    GetLatitudeRangeForCheck(dMin, dMax);
    return dNewLatitude >= dMin && dNewLatitude <= dMax;
}

bool CVzLLBaseControlProperties::OnValueChanged(double dOldLongitude, double dNewLongitude, double dOldLatitude,
                                                double dNewLatitude, CVzLLBaseControlProperties* pSource)
{
    if (VzLL::CompareLongitudeSeconds(dOldLongitude, dNewLongitude) == 0 &&
        VzLL::CompareLatitudeSeconds(dOldLatitude, dNewLatitude) == 0)
        return false;
    // The chained settings' answer is not used here; the result comes from this object's own
    // receiver.
    if (m_pChained)
        m_pChained->OnValueChanged(dOldLongitude, dNewLongitude, dOldLatitude, dNewLatitude, pSource);
    return Notify(1, dOldLongitude, dNewLongitude, dOldLatitude, dNewLatitude);
}

// ---- Text ----

void CVzLLBaseControlProperties::GetText(CString& strText) const
{
    strText = VzLL::FormatLatLong(m_dLongitude, m_dLatitude, m_nTextMode, m_style, m_strFiller);
}

bool CVzLLBaseControlProperties::ParseText(LPCTSTR pszText, double& dLongitude, double& dLatitude) const
{
    // Both outputs are preset with the current position, so a coordinate the parser leaves
    // untouched keeps its value.
    dLongitude = m_dLongitude;
    dLatitude = m_dLatitude;
    return VzLL::ParseLatLong(m_nTextMode, pszText, m_style, dLongitude, dLatitude);
}

bool CVzLLBaseControlProperties::SetFromText(LPCTSTR pszText, bool bUpdate)
{
    double dLongitude = 0.0, dLatitude = 0.0;
    if (!ParseText(pszText, dLongitude, dLatitude))
        return false;
    // These are two separate changes, each with its own notifications, and the latitude is checked
    // with the new longitude already in place if that was accepted. A latitude outside its range
    // is refused without undoing the longitude.
    SetLongitude(dLongitude, bUpdate);
    SetLatitude(dLatitude, bUpdate);
    return true;
}

// ---- Archive ----

void CVzLLBaseControlProperties::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The leading zero is read back and dropped, but it must stay: loading finds each value by
        // order and width alone.
        ar << DWORD(0) << DWORD(m_nTextMode);
        // Each character takes a full DWORD whatever the width of TCHAR. The order must match the
        // pointer array in the loading half.
        for (TCHAR ch : {m_style.chNorth, m_style.chSouth, m_style.chEast, m_style.chWest, m_style.chSeparator,
                         m_style.chDecimal})
            ar << DWORD(WORD(ch));
        ar << DWORD(m_style.nDigits);
        ar << m_strFiller;
        // The cookie is cut to 32 bits and widened with its sign, so -1 is written as a 64-bit -1
        // and loads as -1.
        ar << LONGLONG(LONG(m_lCookie));
        // The status travels with the day number because an invalid time has a meaning of its own
        // here.
        ar << DWORD(m_referenceTime.GetStatus()) << double(m_referenceTime.m_dt);
        // With the defaults, 192 is 0xC0, 20 is 0x14 and the options are 0x0019, which packs to
        // 0x001914C0.
        ar << (DWORD(m_nZoneHighlightAlpha) | (DWORD(m_nZoneBaseAlpha) << kBaseAlphaShift) |
               (DWORD(m_nOptions) << kOptionsShift));
        ar << m_dLongitude << m_dLongitudeMin << m_dLongitudeMax << m_dLatitude << m_dLatitudeMin
           << m_dLatitudeMax;
        return;
    }
    DWORD dwIgnored = 0, dwMode = 0, dwDigits = 0, dwStatus = 0, dwPacked = 0;
    ar >> dwIgnored >> dwMode;
    TCHAR* letters[] = {&m_style.chNorth, &m_style.chSouth,     &m_style.chEast,
                        &m_style.chWest,  &m_style.chSeparator, &m_style.chDecimal};
    for (TCHAR* pch : letters) {
        DWORD dw = 0;
        ar >> dw;
        *pch = TCHAR(dw);
    }
    ar >> dwDigits;
    m_nTextMode = int(dwMode);
    m_style.nDigits = int(dwDigits);
    ar >> m_strFiller;
    LONGLONG nCookie = 0;
    ar >> nCookie;
    m_lCookie = LPARAM(LONG(nCookie));
    double dDate = 0.0;
    ar >> dwStatus >> dDate;
    m_referenceTime.m_dt = dDate;
    m_referenceTime.SetStatus(COleDateTime::DateTimeStatus(LONG(dwStatus)));
    ar >> dwPacked;
    // The narrowing casts drop the fields above: 0x001914C0 gives 0xC0 here, 0x14 after the shift
    // by 8 and 0x0019 after the shift by 16.
    m_nZoneHighlightAlpha = BYTE(dwPacked);
    m_nZoneBaseAlpha = BYTE(dwPacked >> kBaseAlphaShift);
    m_nOptions = WORD(dwPacked >> kOptionsShift);
    ar >> m_dLongitude >> m_dLongitudeMin >> m_dLongitudeMax >> m_dLatitude >> m_dLatitudeMin >> m_dLatitudeMax;
}
