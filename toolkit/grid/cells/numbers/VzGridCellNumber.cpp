/*
 * Puts a cell's own number format over the one its base class supplies. The getters pass the
 * cell's setting and the base answer to VzNumberSettings::Choose, so a setting that is not made
 * falls back to the base. All of them read the one m_settings member, which Serialize stores and
 * Assign copies.
 */
#include "toolkit/grid/cells/numbers/VzGridCellNumber.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/numbers/VzNumberText.h"

IMPLEMENT_SERIAL(CVzGridCellNumber, CVzGridCellNumberBase, VERSIONABLE_SCHEMA | 1)

CVzGridCellNumber::CVzGridCellNumber(CVzGridDataProvider* pDataProvider) : CVzGridCellNumberBase(pDataProvider) {}

// The order of the values is the archive format: reading and writing share these calls, so moving
// one makes existing archives unreadable.
void CVzGridCellNumber::Serialize(CArchive& ar)
{
    CVzGridCellNumberBase::Serialize(ar);
    // The two flags travel as separate bytes. On loading, the flags are rebuilt whole from them,
    // and a byte other than 1 counts as off.
    BYTE fixed = IsFixedDigits() ? 1 : 0;
    BYTE automatic = (m_settings.flags & VzNumberSettings::kAutoDigits) ? 1 : 0;
    VzSerializeValue(ar, fixed);
    VzSerializeValue(ar, automatic);
    VzSerializeValue(ar, m_settings.nDigits);
    VzSerializeValue(ar, m_settings.nLeadingZero);
    VzSerializeValue(ar, m_settings.nNegativeOrder);
    VzSerializeValue(ar, m_settings.strGrouping);
    VzSerializeValue(ar, m_settings.strDecimalSeparator);
    VzSerializeValue(ar, m_settings.strThousandSeparator);
    if (ar.IsLoading())
        m_settings.flags = (BYTE)((fixed == 1 ? VzNumberSettings::kFixedDigits : 0) |
                                  (automatic == 1 ? VzNumberSettings::kAutoDigits : 0));
}

// A source that is not a number cell resets the settings, so no old format stays behind.
void CVzGridCellNumber::Assign(const CVzGridCell& other)
{
    CVzGridCellNumberBase::Assign(other);
    if (&other == this)
        return;
    // By the class itself: the up-down cells are numbers whose run-time class names the variant cell.
    if (const auto* pNumber = dynamic_cast<const CVzGridCellNumber*>(&other))
        m_settings = pNumber->m_settings;
    else
        m_settings.Clear();
}

int CVzGridCellNumber::SetNumDigits(int nDigits)
{
    // An answer of -1 does not tell a refused count from a previous count of -1.
    if (nDigits < -1 || nDigits > kVzMaxNumberDigits)
        return -1;
    const int nPrevious = m_settings.nDigits;
    m_settings.nDigits = nDigits;
    return nPrevious;
}

int CVzGridCellNumber::GetNumDigits(const VARIANT* pValue) const
{
    // An own count, 0 included, wins outright; the automatic digits flag matters only without one.
    if (HasOwnDigits())
        return m_settings.nDigits;
    return AutoDigits(pValue, CVzGridCellNumberBase::GetNumDigits(pValue), m_settings.flags);
}

int CVzGridCellNumber::GetLeadingZero() const
{
    return VzNumberSettings::Choose(m_settings.nLeadingZero, CVzGridCellNumberBase::GetLeadingZero());
}

void CVzGridCellNumber::GetGrouping(CString& strGrouping) const
{
    // The base fills the string first, so it already holds the fallback when Choose runs.
    CVzGridCellNumberBase::GetGrouping(strGrouping);
    VzNumberSettings::Choose(m_settings.strGrouping, strGrouping);
}

void CVzGridCellNumber::GetDecimalSeparator(CString& strSeparator) const
{
    CVzGridCellNumberBase::GetDecimalSeparator(strSeparator);
    VzNumberSettings::Choose(m_settings.strDecimalSeparator, strSeparator);
}

void CVzGridCellNumber::GetThousandSeparator(CString& strSeparator) const
{
    CVzGridCellNumberBase::GetThousandSeparator(strSeparator);
    VzNumberSettings::Choose(m_settings.strThousandSeparator, strSeparator);
}

int CVzGridCellNumber::GetNegativeOrder() const
{
    return VzNumberSettings::Choose(m_settings.nNegativeOrder, CVzGridCellNumberBase::GetNegativeOrder());
}
