/*
 * Keeps a double with its range, digit counts, negative rule and editor colours, and shows it as a
 * number or a currency amount. GetKind selects the form: 0 works with VT_R8 and 1 with VT_CY, in
 * formatting, parsing and GetVariant alike. Text comes in through Convert, which SetText and
 * ParseText share, and goes out through GetText. SetValue clamps to the range and clears the empty
 * mark, so the range has to be set before the value, and code that wants the mark kept must
 * restore it afterwards.
 */
#include "toolkit/grid/cells/numbers/VzGridCellSystemNumber.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzCellArchiveSchema.h"
#include "toolkit/grid/cells/numbers/VzSystemNumberText.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>

// The kinds share the base's archive part, so their class records carry its schema.
IMPLEMENT_SERIAL(CVzGridCellSystemNumberCurrencyBase, CVzGridCellEx,
                 VERSIONABLE_SCHEMA | CVzGridCellSystemNumberCurrencyBase::kArchiveSchema)
IMPLEMENT_SERIAL(CVzGridCellSystemNumber, CVzGridCellSystemNumberCurrencyBase,
                 VERSIONABLE_SCHEMA | CVzGridCellSystemNumberCurrencyBase::kArchiveSchema)
IMPLEMENT_SERIAL(CVzGridCellSystemCurrency, CVzGridCellSystemNumberCurrencyBase,
                 VERSIONABLE_SCHEMA | CVzGridCellSystemNumberCurrencyBase::kArchiveSchema)

namespace {

// A CY is a 64-bit integer counting ten-thousandths, so an int64 of 12500 stands for 1.25.
constexpr double kCurrencyScale = 10000.0;

// The VARIANT converted to the type; false when it does not convert.
bool ConvertVariant(VARIANT& source, VARTYPE vt, VARIANT& converted)
{
    // Assign passes an uninitialised VARIANT, and VariantChangeType releases what its target
    // holds, so the target has to be made empty first.
    VariantInit(&converted);
    return SUCCEEDED(VariantChangeType(&converted, &source, 0, vt));
}

} // namespace

CVzGridCellSystemNumberCurrencyBase::CVzGridCellSystemNumberCurrencyBase(CVzGridDataProvider* pDataProvider)
    : CVzGridCellEx(pDataProvider)
{
}

void CVzGridCellSystemNumberCurrencyBase::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        VzLoadedCellSchema(ar, kArchiveSchema);
    CVzGridCellEx::Serialize(ar);
    if (ar.IsStoring()) {
        // The loading branch below must read the same fields in the same order and width: three
        // doubles, two DWORD counts, the colours and the flags.
        ar << m_dValue << m_dMinimum << m_dMaximum << DWORD(m_nWholeDigits) << DWORD(m_nFractionDigits);
        for (COLORREF colour : m_editorColors)
            ar << colour;
        ar << DWORD(m_bNegativeAllowed ? kArchiveNegativeAllowed : 0);
        return;
    }
    double dValue = 0, dMinimum = 0, dMaximum = 0;
    DWORD dwWholeDigits = 0, dwFractionDigits = 0;
    // All fields go into locals first, so an archive exception part way through leaves this
    // class's own members as they were.
    ar >> dValue >> dMinimum >> dMaximum >> dwWholeDigits >> dwFractionDigits;
    COLORREF colours[kEditorPartCount] = {};
    for (COLORREF& colour : colours)
        ar >> colour;
    DWORD dwFlags = 0;
    ar >> dwFlags;
    // The range first, so that the value is clamped into the stored one; the empty mark stays as the
    // cell's style layer loaded it.
    SetRange(dMinimum, dMaximum);
    // Set directly and not through SetValue, which would clear the empty mark.
    m_dValue = Clamped(dValue);
    m_nWholeDigits = int(dwWholeDigits);
    m_nFractionDigits = int(dwFractionDigits);
    std::copy(std::begin(colours), std::end(colours), std::begin(m_editorColors));
    m_bNegativeAllowed = (dwFlags & kArchiveNegativeAllowed) != 0;
}

double CVzGridCellSystemNumberCurrencyBase::Clamped(double dValue) const
{
    double dMinimum = 0, dMaximum = 0;
    GetRange(&dMinimum, &dMaximum);
    // The negated test also catches NaN, which fails each comparison and so becomes the minimum; a
    // plain less-than would let it pass. The maximum is applied last and wins if the range is
    // reversed: with 10 to 5, a 7 first becomes 10 and then 5.
    if (!(dValue >= dMinimum))
        dValue = dMinimum;
    if (dValue > dMaximum)
        dValue = dMaximum;
    return dValue;
}

void CVzGridCellSystemNumberCurrencyBase::SetValue(double dValue)
{
    m_dValue = Clamped(dValue);
    // Storing any number, zero included, ends the empty state. The bits to set come first in this
    // call and the bits to clear second.
    ModifyStyleEx(0, kVzCellStyleExEmpty);
}

bool CVzGridCellSystemNumberCurrencyBase::GetValueCurrency(CY& value) const
{
    return VzCurrencyOfDouble(m_dValue, value);
}

void CVzGridCellSystemNumberCurrencyBase::SetWholeDigits(int nDigits)
{
    // The sign of the argument carries the negative rule: 5 means five whole digits with negative
    // numbers allowed, -5 means five digits without them. Zero counts as allowed.
    const int nMagnitude = std::abs(nDigits);
    const bool bNegativeAllowed = nDigits >= 0;
    if (nMagnitude == m_nWholeDigits && bNegativeAllowed == m_bNegativeAllowed)
        return;
    m_nWholeDigits = nMagnitude;
    m_bNegativeAllowed = bNegativeAllowed;
}

void CVzGridCellSystemNumberCurrencyBase::SetRange(double dMinimum, double dMaximum)
{
    m_dMinimum = dMinimum;
    m_dMaximum = dMaximum;
    // The held value is pulled into the new range at once: 150 becomes 100 when the range is set
    // to 0 to 100. The empty mark is not touched.
    if (m_dValue < m_dMinimum)
        m_dValue = m_dMinimum;
    if (m_dValue > m_dMaximum)
        m_dValue = m_dMaximum;
}

void CVzGridCellSystemNumberCurrencyBase::GetRange(double* pMinimum, double* pMaximum) const
{
    if (pMinimum)
        *pMinimum = m_dMinimum;
    if (pMaximum)
        *pMaximum = m_dMaximum;
}

void CVzGridCellSystemNumberCurrencyBase::Empty()
{
    // Comes before the base's Empty because SetValue clears the empty mark and would undo one set
    // there. Zero is clamped as well, so a range of 5 to 10 leaves 5.
    SetValue(0.0);
    CVzGridCellEx::Empty();
}

void CVzGridCellSystemNumberCurrencyBase::Assign(const CVzGridCell& other)
{
    CVzGridCellEx::Assign(other);
    if (&other == this)
        return;
    if (other.IsKindOf(RUNTIME_CLASS(CVzGridCellSystemNumberCurrencyBase))) {
        const auto& source = static_cast<const CVzGridCellSystemNumberCurrencyBase&>(other);
        double dMinimum = 0, dMaximum = 0;
        source.GetRange(&dMinimum, &dMaximum);
        // The range goes first; otherwise the source's value would be clamped into this cell's
        // former range.
        SetRange(dMinimum, dMaximum);
        // Remembers the mark as the base's Assign left it, since SetValue on the next line clears
        // it.
        const bool bEmpty = IsEmpty();
        SetValue(source.GetValue());
        if (bEmpty)
            ModifyStyleEx(kVzCellStyleExEmpty, 0);
        m_nWholeDigits = source.m_nWholeDigits;
        m_nFractionDigits = source.m_nFractionDigits;
        m_bNegativeAllowed = source.m_bNegativeAllowed;
        std::copy(std::begin(source.m_editorColors), std::end(source.m_editorColors), m_editorColors);
        return;
    }
    VARIANT value;
    VariantInit(&value);
    other.GetVariant(value);
    // Each kind tries its own type first and the other as a fallback, and the first success ends
    // the loop. If neither converts, the value stays as it was.
    const VARTYPE order[2] = {GetKind() == 1 ? (VARTYPE)VT_CY : (VARTYPE)VT_R8,
                              GetKind() == 1 ? (VARTYPE)VT_R8 : (VARTYPE)VT_CY};
    for (VARTYPE vt : order) {
        VARIANT converted;
        if (!ConvertVariant(value, vt, converted))
            continue;
        if (vt == VT_CY)
            SetValueCurrency(converted.cyVal);
        else
            SetValue(converted.dblVal);
        break;
    }
    // Releases what GetVariant handed over, which may be a string. The converted variants hold
    // only numbers and need no release.
    VariantClear(&value);
}

int CVzGridCellSystemNumberCurrencyBase::Compare(const CVzGridCell& other, DWORD dwStyleMask,
                                                 DWORD dwExStyleMask) const
{
    if (other.IsKindOf(RUNTIME_CLASS(CVzGridCellSystemNumberCurrencyBase))) {
        const double dOther = static_cast<const CVzGridCellSystemNumberCurrencyBase&>(other).GetValue();
        // Differing values decide the order by themselves. Equal ones, and cells outside this
        // family, go on to the base's comparison with the style masks.
        if (m_dValue < dOther)
            return -1;
        if (m_dValue > dOther)
            return 1;
    }
    return CVzGridCellEx::Compare(other, dwStyleMask, dwExStyleMask);
}

void CVzGridCellSystemNumberCurrencyBase::GetText(CString& strText) const
{
    strText.Empty();
    if (IsDisabled() || IsValueHidden() || IsEmpty())
        return;
    const LCID lcid = VzSystemNumberLocale();
    // Starts from the locale's format for this kind and then overlays the cell's own digit counts
    // and negative rule. It is read anew on each call, so nothing cached has to be refreshed.
    VzSystemNumberFormat format = VzReadSystemNumberFormat(lcid, GetKind() == 1);
    format.bNegativeAllowed = m_bNegativeAllowed;
    format.nWholeDigits = m_nWholeDigits;
    format.nFractionDigits = m_nFractionDigits;
    strText = VzSystemNumberText(m_dValue, lcid, format);
}

HRESULT CVzGridCellSystemNumberCurrencyBase::Convert(LPCTSTR pszText, double& dValue) const
{
    // Both callers have already dealt with null and empty text, so a null result here means that
    // memory ran out.
    BSTR bstrText = SysAllocString(pszText);
    if (!bstrText)
        return E_OUTOFMEMORY;
    // Remains the answer for a kind other than 0 or 1.
    HRESULT hr = E_FAIL;
    if (GetKind() == 1) {
        CY cy = {};
        hr = VarCyFromStr(bstrText, VzSystemNumberLocale(), 0, &cy);
        // This runs even when the conversion failed, so a caller must check the result before
        // using dValue.
        dValue = cy.int64 / kCurrencyScale;
    } else if (GetKind() == 0) {
        hr = VarR8FromStr(bstrText, VzSystemNumberLocale(), 0, &dValue);
    }
    SysFreeString(bstrText);
    return hr;
}

void CVzGridCellSystemNumberCurrencyBase::SetText(LPCTSTR pszText, bool)
{
    // Empty text stores zero, clamped to the range, and ends the empty state. Text that does not
    // convert leaves both the value and the mark alone.
    if (!pszText || !*pszText) {
        SetValue(0.0);
        return;
    }
    double dValue = 0;
    if (SUCCEEDED(Convert(pszText, dValue)))
        SetValue(dValue);
}

HRESULT CVzGridCellSystemNumberCurrencyBase::ParseText(LPCTSTR pszText) const
{
    // Empty text is accepted because SetText takes it as zero. Numbers outside the range pass as
    // well, since SetValue clamps them.
    if (!pszText || !*pszText)
        return S_OK;
    double dValue = 0;
    return Convert(pszText, dValue);
}

void CVzGridCellSystemNumberCurrencyBase::GetVariant(VARIANT& value) const
{
    // The caller must pass an initialised VARIANT, as Assign does, because VariantClear acts on
    // the type it finds there.
    VariantClear(&value);
    if (GetKind() == 0) {
        value.vt = VT_R8;
        value.dblVal = m_dValue;
    } else if (GetKind() == 1 && GetValueCurrency(value.cyVal)) {
        // The type is set only after GetValueCurrency has succeeded; otherwise the variant stays
        // VT_EMPTY from the clearing above.
        value.vt = VT_CY;
    }
}
