/*
 * Shows a byte count divided down to a unit, followed by the unit's name. FormatValueText settles
 * the unit, either the cell's fixed one or the first that brings the number under 1024, and hands
 * the quotient to CVzGridCellNumber for formatting. The quotient lives only during that call, so
 * the cell's value stays in bytes. The unit itself is archived and assigned along with the number
 * cell's own state.
 */
#include "toolkit/grid/cells/numbers/VzGridCellObjectSize.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/grid/cells/numbers/VzNumberText.h"

#include <cmath>

IMPLEMENT_SERIAL(CVzGridCellObjectSize, CVzGridCellNumber, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr double kUnitFactor = 1024.0;

// The value divided by 1024 to the power of the unit's step (KB 1 ... EB 6); false when it fails.
bool DivideForUnit(const VARIANT& value, int nUnit, VARIANT& quotient)
{
    VARIANT divisor;
    VariantInit(&divisor);
    divisor.vt = VT_R8;
    // The exponent counts steps from kBytes: kMegabytes is two steps away, so the divisor is
    // 1048576 and 3145728 bytes become 3.
    divisor.dblVal = std::pow(kUnitFactor, nUnit - CVzGridCellObjectSize::kBytes);
    return SUCCEEDED(VarDiv(const_cast<VARIANT*>(&value), &divisor, &quotient));
}

} // namespace

CVzGridCellObjectSize::CVzGridCellObjectSize(CVzGridDataProvider* pDataProvider) : CVzGridCellNumber(pDataProvider)
{
    SetFixedDigits(false);
}

void CVzGridCellObjectSize::Serialize(CArchive& ar)
{
    CVzGridCellNumber::Serialize(ar);
    VzSerializeValue(ar, m_nUnit);
}

void CVzGridCellObjectSize::Assign(const CVzGridCell& other)
{
    CVzGridCellNumber::Assign(other);
    // A source of another kind has no unit to give, so this cell returns to the automatic choice
    // instead of keeping its former unit.
    m_nUnit = other.IsKindOf(RUNTIME_CLASS(CVzGridCellObjectSize))
                  ? static_cast<const CVzGridCellObjectSize&>(other).m_nUnit
                  : kAutomatic;
}

void CVzGridCellObjectSize::GetUnitName(int nUnit, CString& strName)
{
    // The texts a missing string falls back to.
    static const LPCTSTR kUnitTexts[] = {_T("bytes"), _T("KB"), _T("MB"), _T("GB"), _T("TB"), _T("PB"), _T("EB")};
    strName.Empty();
    // This guards the table index below and also catches the -1 that FormatValueText passes when
    // no unit was found.
    if (nUnit < kBytes || nUnit > kExabytes)
        return;
    // String ids follow the order of the enum: kBytes has 30578 and kGigabytes, three steps on,
    // has 30581.
    if (!g_ResourceManager->LoadString(strName, kFirstUnitStringId + UINT(nUnit - kBytes)) ||
        strName.IsEmpty())
        strName = kUnitTexts[nUnit - kBytes];
}

int CVzGridCellObjectSize::GetNumDigits(const VARIANT* pValue) const
{
    if (!HasOwnDigits() && VzIsWholeNumber(pValue ? *pValue : GetValue()))
        return 0;
    return CVzGridCellNumber::GetNumDigits(pValue);
}

void CVzGridCellObjectSize::FormatValueText(CString& strText, const VARIANT* pValue) const
{
    const VARIANT& value = pValue ? *pValue : GetValue();
    VARIANT shown;
    VariantInit(&shown);
    int nShownUnit = -1;
    if (m_nUnit == kBytes) {
        nShownUnit = kBytes;
    } else if (m_nUnit > kBytes && m_nUnit <= kExabytes) {
        if (DivideForUnit(value, m_nUnit, shown))
            nShownUnit = m_nUnit;
    } else {
        // Bytes are never chosen automatically: a small count shows as a part of a KB.
        for (int nUnit = kKilobytes; nUnit <= kExabytes && nShownUnit < 0; ++nUnit) {
            // Releases the quotient of the unit tried before. For 5242880 bytes the KB quotient is
            // 5120, which is too large, and the MB quotient of 5 ends the loop; 512 bytes stop at
            // once as 0.5 KB.
            VariantClear(&shown);
            VARIANT number;
            VariantInit(&number);
            if (DivideForUnit(value, nUnit, shown) &&
                SUCCEEDED(VariantChangeType(&number, &shown, 0, VT_R8)) && number.dblVal < kUnitFactor)
                nShownUnit = nUnit;
        }
    }
    // The unit is still -1 when a division failed or even the largest unit left 1024 or more. The
    // undivided value is then formatted, and its unit name comes out empty.
    const VARIANT& formatted = nShownUnit > kBytes ? shown : value;
    CString strNumber;
    CVzGridCellNumber::FormatValueText(strNumber, &formatted);
    // Must wait until the number is formatted, because the reference above may point to this
    // quotient.
    VariantClear(&shown);
    if (strNumber.IsEmpty())
        return;
    CString strUnit;
    GetUnitName(nShownUnit, strUnit);
    strText.Format(_T("%s %s"), strNumber.GetString(), strUnit.GetString());
    // Cuts the space the pattern leaves behind when the unit has no name.
    strText.TrimRight(_T(' '));
}
