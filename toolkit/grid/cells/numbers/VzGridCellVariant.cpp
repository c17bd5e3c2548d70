// CVzGridCellVariant sections: construction and value storage, archive, copy and order, text, alignment
// and editor.
#include "toolkit/grid/cells/numbers/VzGridCellVariant.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzCellText.h"
#include "toolkit/grid/cells/model/VzVariantCompare.h"
#include "toolkit/grid/cells/numbers/VzVariantArchive.h"

#include <cfloat>
#include <climits>
#include <cstring>

// Keeps one VARIANT per cell and lets its type decide how text is parsed, shown, aligned and
// stepped. The Assign stores release or overwrite the old value and then clear the empty mark, a
// style bit held beside the VARIANT. Typed text is tested by ParseText and stored by SetText,
// which converts it to the type already held. Display runs from GetText through GetVariantText to
// the virtual FormatValueText. VT_DECIMAL is treated apart in many places because its data
// overlays the VARIANT's own type word.
IMPLEMENT_SERIAL(CVzGridCellVariant, CVzGridCellEx, VERSIONABLE_SCHEMA | 1)

namespace {

// VariantClear does not know the decimal layout, which fills the whole VARIANT.
void ClearAny(VARIANT& value)
{
    if (value.vt == VT_DECIMAL)
        VariantInit(&value);
    else
        VariantClear(&value);
}

HRESULT CopyAny(VARIANT& target, const VARIANT& source)
{
    // The target is released before the source is read, so the two must not be the same VARIANT;
    // callers check for that first.
    ClearAny(target);
    if (source.vt == VT_DECIMAL) {
        // A decimal owns no memory, so a plain structure copy is complete.
        target = source;
        return S_OK;
    }
    return VariantCopy(&target, const_cast<VARIANT*>(&source));
}

// The types a blank text converts to as zero.
bool IsNumericTarget(VARTYPE vt)
{
    // Dates, Booleans and decimals are not listed, so a blank text goes to the OLE conversion
    // unchanged for them.
    switch (vt) {
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8:
    case VT_INT: case VT_UINT: case VT_R4: case VT_R8: case VT_CY: case VT_ERROR: case VT_HRESULT:
        return true;
    default:
        return false;
    }
}

// A text value (also by reference) of nothing but blanks; a null text is no text.
bool IsBlankText(const VARIANT& value)
{
    BSTR bstrText = nullptr;
    if (value.vt == VT_BSTR)
        bstrText = value.bstrVal;
    else if (value.vt == (VT_BSTR | VT_BYREF) && value.pbstrVal)
        bstrText = *value.pbstrVal;
    if (!bstrText)
        return false;
    CString strText(bstrText);
    return strText.Trim(_T(" \r\n\t")).IsEmpty();
}

} // namespace

// ---- Construction and value storage ----

CVzGridCellVariant::CVzGridCellVariant(CVzGridDataProvider* pDataProvider) : CVzGridCellEx(pDataProvider)
{
    VariantInit(&m_value);
}

CVzGridCellVariant::CVzGridCellVariant(const VARIANT& value, CVzGridDataProvider* pDataProvider)
    : CVzGridCellVariant(pDataProvider)
{
    // The delegated constructor has already initialised m_value; AssignVariant releases the old
    // value first and would otherwise act on random bytes.
    AssignVariant(value);
}

CVzGridCellVariant::~CVzGridCellVariant()
{
    ClearAny(m_value);
}

// Leaves the empty mark as it was, unlike a successful store.
void CVzGridCellVariant::RecordError(HRESULT hr)
{
    ClearAny(m_value);
    m_value.vt = VT_ERROR;
    m_value.scode = hr;
}

bool CVzGridCellVariant::AssignVariant(const VARIANT& value, bool bRecord)
{
    // Copying onto itself would release the value before reading it. This early exit also leaves
    // the empty mark alone.
    if (&value == &m_value)
        return true;
    const HRESULT hr = CopyAny(m_value, value);
    if (FAILED(hr)) {
        if (bRecord)
            RecordError(hr);
        else
            ClearAny(m_value);
        return false;
    }
    ModifyStyleEx(0, kVzCellStyleExEmpty);
    return true;
}

bool CVzGridCellVariant::AssignString(LPCTSTR pszText)
{
    // A null text is a null string, which orders before an empty one.
    BSTR bstrText = pszText ? SysAllocString(pszText) : nullptr;
    if (pszText && !bstrText) {
        RecordError(E_OUTOFMEMORY);
        return false;
    }
    // The old value is released only after the copy exists, so pszText may point into the cell's
    // own text.
    ClearAny(m_value);
    m_value.vt = VT_BSTR;
    m_value.bstrVal = bstrText;
    ModifyStyleEx(0, kVzCellStyleExEmpty);
    return true;
}

void CVzGridCellVariant::PrepareTypedStore(VARTYPE vt)
{
    // VT_I4 | VT_BYREF becomes VT_I4. A cell holding a reference therefore has a different type,
    // and the reference is dropped rather than written through.
    vt &= ~VARTYPE(VT_BYREF);
    if (m_value.vt != vt) {
        // The type is set after the release, because ClearValue leaves VT_EMPTY or VT_ERROR
        // behind.
        ClearValue(true);
        m_value.vt = vt;
    }
    ModifyStyleEx(0, kVzCellStyleExEmpty);
}

void CVzGridCellVariant::AssignLong(LONG nValue, VARTYPE vt)
{
    PrepareTypedStore(vt);
    m_value.lVal = nValue;
}

// Writes the eight-byte field, which suits VT_R8 and VT_DATE. VT_R4 reads just four of those bytes
// and would not give the value back.
void CVzGridCellVariant::AssignDouble(double dValue, VARTYPE vt)
{
    PrepareTypedStore(vt);
    m_value.dblVal = dValue;
}

void CVzGridCellVariant::AssignBool(bool bValue)
{
    PrepareTypedStore(VT_BOOL);
    m_value.boolVal = bValue ? VARIANT_TRUE : VARIANT_FALSE;
}

LONG CVzGridCellVariant::ExchangeLong(LONG nValue)
{
    const LONG nOld = m_value.vt == VT_I4 ? m_value.lVal : 0;
    AssignLong(nValue, VT_I4);
    return nOld;
}

int CVzGridCellVariant::CompareVariant(const VARIANT& other, LCID lcid, ULONG dwFlags) const
{
    return VzCompareVariants(m_value, other, lcid, dwFlags);
}

// The empty mark is not changed here, unlike in AssignVariant.
bool CVzGridCellVariant::ChangeType(VARTYPE vt, const VARIANT* pSource, bool bRecord)
{
    // Passing the cell's own value counts as passing null, so the blank text rule below applies to
    // it too.
    if (pSource == &m_value)
        pSource = nullptr;
    // A blank text of the cell's own becomes a zero number instead of a conversion error.
    if (!pSource && IsNumericTarget(vt) && IsBlankText(m_value)) {
        // The zero is a VT_I4 whatever the target; the conversion below then gives it the wanted
        // type. Blanks asked to become VT_R8 go through VT_I4 0 to 0.0.
        ClearAny(m_value);
        m_value.vt = VT_I4;
        m_value.lVal = 0;
    }
    const HRESULT hr = VariantChangeType(&m_value, const_cast<VARIANT*>(pSource ? pSource : &m_value), 0, vt);
    if (FAILED(hr)) {
        if (bRecord)
            RecordError(hr);
        return false;
    }
    return true;
}

bool CVzGridCellVariant::ClearValue(bool bRecord)
{
    if (m_value.vt == VT_DECIMAL) {
        VariantInit(&m_value);
        return true;
    }
    // The release can fail, for example on a locked array.
    const HRESULT hr = VariantClear(&m_value);
    if (SUCCEEDED(hr))
        return true;
    // Never a half-released value: empty, or the failure when it is to be recorded.
    VariantInit(&m_value);
    if (bRecord) {
        m_value.vt = VT_ERROR;
        m_value.scode = hr;
    }
    return false;
}

// Unlike Empty, this ends in a store, so a cell that was marked empty shows its zero or empty text
// afterwards.
void CVzGridCellVariant::ResetValue()
{
    const VARTYPE vt = m_value.vt;
    if (vt == VT_BSTR || vt == VT_EMPTY) {
        AssignString(_T(""));
        return;
    }
    VARIANT zero, converted;
    VariantInit(&zero);
    VariantInit(&converted);
    zero.vt = VT_I4;
    zero.lVal = 0;
    // Converting a VT_I4 zero lets OLE supply the right form for the type: 0.0 for VT_R8,
    // VARIANT_FALSE for VT_BOOL. A type that zero does not convert to falls back to an empty text.
    if (SUCCEEDED(VariantChangeType(&converted, &zero, 0, vt)))
        AssignVariant(converted);
    else
        AssignString(_T(""));
    VariantClear(&converted);
}

void CVzGridCellVariant::Empty()
{
    // Numbers, Booleans, dates and errors keep their type with a zero value; a reference keeps
    // pointing where it did and the value it points to becomes zero.
    const bool bByRef = (m_value.vt & VT_BYREF) != 0;
    const VARTYPE vt = m_value.vt & ~VT_BYREF;
    const int nSize = VzVariantValueSize(vt);
    // A size above 0 marks a type whose value can be zeroed in place; the others end in ClearAny
    // below.
    if (bByRef && nSize > 0) {
        if (vt == VT_DECIMAL && m_value.pdecVal) {
            DECIMAL& value = *m_value.pdecVal;
            // The fields are cleared one by one so that wReserved stays untouched. If the DECIMAL
            // lies inside another VARIANT, that word is the VARIANT's type.
            value.signscale = 0;
            value.Hi32 = 0;
            value.Lo64 = 0;
        } else if (m_value.byref) {
            // Clears exactly the size of the referenced type, since the memory belongs to someone
            // else and may be no larger.
            memset(m_value.byref, 0, size_t(nSize));
        }
    } else if (vt == VT_DECIMAL) {
        // The decimal fills the whole VARIANT: every byte but the type word is value.
        memset(&m_value.decVal, 0, sizeof(m_value.decVal));
        // The memset has wiped the type word along with the value, so it is put back.
        m_value.vt = VT_DECIMAL;
    } else if (nSize > 0) {
        // The widest of the plain value fields; clearing its eight bytes also zeroes the shorter
        // fields that share them, such as lVal and boolVal.
        m_value.llVal = 0;
    } else {
        ClearAny(m_value);
    }
    CVzGridCellEx::Empty();
}

// Drops the type as well as the value. The next SetText then stores plain text, and
// CreateInplaceEditor gives no editor until a value exists.
void CVzGridCellVariant::Reset()
{
    CVzGridCellEx::Reset();
    ClearValue();
}

// ---- Archive ----

void CVzGridCellVariant::Serialize(CArchive& ar)
{
    // The base part comes first in both directions; changing the order would make existing
    // archives unreadable.
    CVzGridCellEx::Serialize(ar);
    if (ar.IsStoring())
        VzStoreVariant(ar, m_value);
    else
        VzLoadVariant(ar, m_value);
}

// ---- Copy and order ----

void CVzGridCellVariant::Assign(const CVzGridCell& other)
{
    CVzGridCellEx::Assign(other);
    // CopyAny would release this cell's value before copying from it.
    if (&other == this)
        return;
    if (other.IsKindOf(RUNTIME_CLASS(CVzGridCellVariant))) {
        // CopyAny is used rather than AssignVariant so that the empty mark is not cleared for an
        // empty source.
        const HRESULT hr = CopyAny(m_value, static_cast<const CVzGridCellVariant&>(other).m_value);
        if (FAILED(hr))
            RecordError(hr);
        return;
    }
    // Released up front, so a source that answers no text leaves this cell at VT_EMPTY.
    ClearValue();
    // A text the other cell keeps itself is taken even when empty; a text it only answers, when not.
    if (LPCTSTR pszBuffer = other.GetTextBuffer()) {
        AssignString(pszBuffer);
    } else {
        CString strText;
        other.GetText(strText);
        if (!strText.IsEmpty())
            AssignString(strText);
    }
    // AssignString has cleared the mark, so it is set again for an empty source.
    if (other.IsEmpty())
        ModifyStyleEx(kVzCellStyleExEmpty, 0);
}

int CVzGridCellVariant::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    if (other.IsKindOf(RUNTIME_CLASS(CVzGridCellVariant))) {
        const int nOrder = CompareVariant(static_cast<const CVzGridCellVariant&>(other).m_value);
        // Zero means equal or incomparable; both go on to the base comparison.
        if (nOrder)
            return nOrder;
    }
    return CVzGridCellEx::Compare(other, dwStyleMask, dwExStyleMask);
}

void CVzGridCellVariant::GetVariant(VARIANT& value) const
{
    // The caller must pass an initialised VARIANT, because its old content is released here.
    ClearAny(value);
    if (m_value.vt != VT_EMPTY && FAILED(CopyAny(value, m_value)))
        VariantInit(&value);
}

// ---- Text ----

void CVzGridCellVariant::GetText(CString& strText) const
{
    GetVariantText(strText, nullptr);
}

// An override of FormatValueText still receives null for the cell's own value, because pValue
// itself is passed on.
void CVzGridCellVariant::GetVariantText(CString& strText, const VARIANT* pValue) const
{
    strText.Empty();
    const VARIANT& value = pValue ? *pValue : m_value;
    // These are states of the cell, yet they blank the text of a value passed in as well.
    if (IsDisabled() || IsValueHidden() || IsEmpty() || value.vt == VT_EMPTY)
        return;
    if (value.vt == VT_BSTR)
        strText = value.bstrVal;
    else if (value.vt == (VT_BSTR | VT_BYREF)) {
        if (value.pbstrVal)
            strText = *value.pbstrVal;
    } else
        FormatValueText(strText, pValue);
}

void CVzGridCellVariant::SetText(LPCTSTR pszText, bool bFlag)
{
    // The type already held decides. In a VT_I4 cell "12" is stored as the number 12 and "abc"
    // leaves the old number, while a VT_BSTR cell takes either as text.
    if (bFlag || m_value.vt == VT_EMPTY || m_value.vt == VT_BSTR) {
        AssignString(pszText);
        return;
    }
    // A sign alone is the start of a number: zero until digits follow.
    const bool bSignOnly = pszText && (wcscmp(pszText, L"+") == 0 || wcscmp(pszText, L"-") == 0);
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    // A null text is converted as an empty one. That does not convert to a number, so a number
    // cell keeps its old value; the blank text rule of ChangeType plays no part here.
    text.bstrVal = SysAllocString(bSignOnly ? L"0" : (pszText ? pszText : L""));
    if (!text.bstrVal)
        return;
    VARIANT converted;
    VariantInit(&converted);
    if (SUCCEEDED(VariantChangeType(&converted, &text, 0, m_value.vt))) {
        // AssignVariant stores a copy, so the converted value still has to be released.
        AssignVariant(converted);
        ClearAny(converted);
    }
    VariantClear(&text);
}

bool CVzGridCellVariant::IsTypedTextAcceptable(LPCTSTR pszText) const
{
    if (!pszText || !*pszText)
        return false;
    if (GetStyleEx() & kVzCellStyleExNoValidation)
        return true;
    // A lone "." does not convert to a number yet, but it may begin one such as ".5".
    const bool bFloating = m_value.vt == VT_R4 || m_value.vt == VT_R8 || m_value.vt == VT_CY;
    if (bFloating && wcscmp(pszText, L".") == 0)
        return true;
    return SUCCEEDED(ParseText(pszText));
}

HRESULT CVzGridCellVariant::ParseText(LPCTSTR pszText) const
{
    if (!pszText)
        return E_INVALIDARG;
    // These are the two types for which SetText stores the text unconverted, so there is nothing
    // to reject.
    if (m_value.vt == VT_BSTR || m_value.vt == VT_EMPTY)
        return S_OK;
    // A sign alone is where typing a number starts.
    if (wcscmp(pszText, L"+") == 0 || wcscmp(pszText, L"-") == 0)
        return S_OK;
    return VzConvertTextTo(pszText, m_value.vt);
}

void CVzGridCellVariant::FormatValueText(CString& strText, const VARIANT* pValue) const
{
    VARIANT text;
    VariantInit(&text);
    // The conversion below works in place, so it is given a copy and the source keeps its type.
    if (FAILED(CopyAny(text, pValue ? *pValue : m_value)))
        return;
    if (SUCCEEDED(VariantChangeType(&text, &text, 0, VT_BSTR)))
        strText = text.bstrVal;
    // Releases the new text or, if the conversion failed, the copied value.
    ClearAny(text);
}

// ---- Step limits ----

bool CVzGridCellVariant::CanIncrease(const VARIANT* pValue) const
{
    return CanStep(pValue, true);
}

bool CVzGridCellVariant::CanDecrease(const VARIANT* pValue) const
{
    return CanStep(pValue, false);
}

// Step makes none of these cell checks and knows no limits, so a caller that wants them must ask
// here first.
bool CVzGridCellVariant::CanStep(const VARIANT* pValue, bool bUp) const
{
    if (IsDisabled() || IsValueHidden() || IsEmpty() || (GetStyle() & kVzCellStyleReadOnly))
        return false;
    const VARIANT* pRead = pValue ? pValue : &m_value;
    // One level of reference is followed. A VARIANT that refers to yet another VARIANT ends in the
    // default case and cannot step.
    if (pRead->vt == (VT_BYREF | VT_VARIANT)) {
        pRead = pRead->pvarVal;
        if (!pRead)
            return false;
    }
    if (pRead->vt & VT_ARRAY)
        return false;
    const bool bByRef = (pRead->vt & VT_BYREF) != 0;
    const VARTYPE vt = pRead->vt & ~VT_BYREF;
    if (bByRef && !pRead->byref)
        return false;
    // The value field, or what a reference points to.
    const void* pField = bByRef ? pRead->byref : (const void*)&pRead->llVal;
    switch (vt) {
    case VT_I2: {
        const SHORT n = *(const SHORT*)pField;
        return bUp ? n < SHRT_MAX : n != SHRT_MIN;
    }
    case VT_I4:
    case VT_ERROR:
    case VT_INT: {
        const LONG n = *(const LONG*)pField;
        return bUp ? n < LONG_MAX : n != LONG_MIN;
    }
    case VT_R4: {
        const float f = *(const float*)pField;
        // NaN fails both comparisons and so can step neither way; the same holds for the doubles
        // below.
        return bUp ? f < FLT_MAX : f > -FLT_MAX;
    }
    case VT_R8:
    case VT_DATE: {
        const double d = *(const double*)pField;
        return bUp ? d < DBL_MAX : d > -DBL_MAX;
    }
    case VT_CY: {
        const LONGLONG n = *(const LONGLONG*)pField;
        // Compares the raw 64-bit integer, which holds the amount times 10000.
        return bUp ? n != LLONG_MAX : n != LLONG_MIN;
    }
    case VT_I8: {
        // A 64-bit integer steps down only while it is above 0.
        const LONGLONG n = *(const LONGLONG*)pField;
        return bUp ? n != LLONG_MAX : n > 0;
    }
    case VT_BOOL:
        // A step toggles the value, so there is no end to reach.
        return true;
    case VT_I1: {
        const signed char n = *(const signed char*)pField;
        return bUp ? n < SCHAR_MAX : n != SCHAR_MIN;
    }
    case VT_UI1:
        return bUp ? *(const BYTE*)pField < UCHAR_MAX : *(const BYTE*)pField != 0;
    case VT_UI2:
        return bUp ? *(const USHORT*)pField < USHRT_MAX : *(const USHORT*)pField != 0;
    case VT_UI4:
    case VT_UINT:
        return bUp ? *(const ULONG*)pField < ULONG_MAX : *(const ULONG*)pField != 0;
    case VT_UI8:
        return bUp ? *(const ULONGLONG*)pField != ULLONG_MAX : *(const ULONGLONG*)pField != 0;
    case VT_DECIMAL: {
        // The limits read only the high 32 bits of the 96-bit magnitude.
        const DECIMAL& dec = bByRef ? *(const DECIMAL*)pField : pRead->decVal;
        return bUp ? dec.Hi32 < 0xFFFFFFFF : dec.Hi32 != 0;
    }
    default:
        return false;
    }
}

// ---- Steps ----

bool CVzGridCellVariant::Increase(VARIANT* pValue)
{
    return Step(pValue, true);
}

bool CVzGridCellVariant::Decrease(VARIANT* pValue)
{
    return Step(pValue, false);
}

// Writes through a reference into the caller's variable, and a failing path returns before
// anything has been changed.
bool CVzGridCellVariant::Step(VARIANT* pValue, bool bUp)
{
    VARIANT* pTarget = pValue ? pValue : &m_value;
    if (pTarget->vt == (VT_BYREF | VT_VARIANT)) {
        pTarget = pTarget->pvarVal;
        if (!pTarget)
            return false;
    }
    if (pTarget->vt & VT_ARRAY)
        return false;
    const bool bByRef = (pTarget->vt & VT_BYREF) != 0;
    if (bByRef && !pTarget->byref)
        return false;
    void* pField = bByRef ? pTarget->byref : (void*)&pTarget->llVal;
    const int nDelta = bUp ? 1 : -1;
    // Integers wrap: the step goes through the unsigned form of the value's width.
    switch (pTarget->vt & ~VT_BYREF) {
    // Signed and unsigned types share a case because the bits come out the same: 255 up gives 0
    // for VT_UI1, and -128 down gives 127 for VT_I1.
    case VT_I1:
    case VT_UI1:
        *(BYTE*)pField = (BYTE)(*(BYTE*)pField + nDelta);
        break;
    case VT_I2:
    case VT_UI2:
        *(USHORT*)pField = (USHORT)(*(USHORT*)pField + nDelta);
        break;
    // Unsigned arithmetic makes the wrap well defined, where signed overflow would not be:
    // LONG_MAX up becomes LONG_MIN.
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
        *(ULONG*)pField = *(ULONG*)pField + (ULONG)nDelta;
        break;
    case VT_I8:
    case VT_UI8:
    // A currency moves by one raw unit, which is 0.0001.
    case VT_CY:
        *(ULONGLONG*)pField = *(ULONGLONG*)pField + (ULONGLONG)(LONGLONG)nDelta;
        break;
    // At large magnitudes the step is lost to rounding: 16777216 plus 1 is still 16777216 in a
    // float.
    case VT_R4:
        *(float*)pField += (float)nDelta;
        break;
    // A date counts days, so 1.0 is one day and the time of day is kept.
    case VT_R8:
    case VT_DATE:
        *(double*)pField += nDelta;
        break;
    case VT_BOOL:
        // A true value is VARIANT_TRUE, as every reader of the value expects.
        *(VARIANT_BOOL*)pField = *(VARIANT_BOOL*)pField ? VARIANT_FALSE : VARIANT_TRUE;
        break;
    case VT_DECIMAL: {
        // One whole, by decimal addition, whatever the scale.
        DECIMAL& dec = bByRef ? *(DECIMAL*)pField : pTarget->decVal;
        DECIMAL one = {};
        // With scale 0 this is exactly 1, so 1.25 steps up to 2.25 or down to 0.25.
        one.Lo32 = 1;
        one.sign = bUp ? 0 : DECIMAL_NEG;
        DECIMAL sum;
        // The result goes into a separate variable, so an overflow leaves the old value whole.
        if (FAILED(VarDecAdd(&dec, &one, &sum)))
            return false;
        // An embedded decimal overlays the type word, which the assignment overwrites; it is saved
        // here and restored after. Behind a reference the type lies outside the decimal.
        const VARTYPE vt = pTarget->vt;
        dec = sum;
        if (!bByRef)
            pTarget->vt = vt;
        break;
    }
    default:
        return false;
    }
    // Clears the cell's mark even when the value stepped was passed in.
    ModifyStyleEx(0, kVzCellStyleExEmpty);
    return true;
}

// ---- Alignment and editor ----

namespace {

// The horizontal DrawText alignment of a value's type: numbers right, dates and Booleans centred.
UINT AlignmentOfType(const VARIANT& value)
{
    const VARIANT* pValue = &value;
    if (pValue->vt == (VT_BYREF | VT_VARIANT)) {
        pValue = pValue->pvarVal;
        if (!pValue)
            return 0;
    }
    // An array keeps its VT_ARRAY bit here, matches no case and gets 0, which is DT_LEFT.
    switch (pValue->vt & ~VT_BYREF) {
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY: case VT_ERROR: case VT_DECIMAL:
    case VT_I1: case VT_UI1: case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8: case VT_INT: case VT_UINT:
        return DT_RIGHT;
    case VT_DATE:
    case VT_BOOL:
        return DT_CENTER;
    default:
        return 0;
    }
}

} // namespace

UINT CVzGridCellVariant::GetDrawTextFlags(const GridCellPlace& place, bool bHorz, bool bVert, bool bSingleLine) const
{
    UINT nFlags = CVzGridCellEx::GetDrawTextFlags(place, bHorz, bVert, bSingleLine);
    // The flag is ORed in, so it is added only when the style sets no horizontal alignment; two
    // alignments together would mix DT_CENTER and DT_RIGHT.
    if (bHorz && bVert && !(GetStyle() & kVzCellStyleAlignHorzMask))
        nFlags |= AlignmentOfType(m_value);
    return nFlags;
}

HWND CVzGridCellVariant::CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                                             int nPrevColumn, int nPrevRow)
{
    // With VT_EMPTY there is no type to convert the edited text to.
    if (m_value.vt == VT_EMPTY)
        return nullptr;
    return CVzGridCellEx::CreateInplaceEditor(place, hWndParent, rcEditor, nPrevColumn, nPrevRow);
}
