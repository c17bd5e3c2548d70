#include "toolkit/grid/cells/numbers/VzVariantArchive.h"

#include "framework/include/AfxArchive.h"

#include <algorithm>
#include <vector>

namespace {

} // namespace

int VzVariantValueSize(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
        return 0;
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
        return 8;
    case VT_DECIMAL:
        return (int)sizeof(DECIMAL);
    default:
        return -1;
    }
}

namespace {

// Where a fixed-size value lives: VT_DECIMAL fills the whole VARIANT, the others its value field.
const void* ValueBytes(const VARIANT& value)
{
    return value.vt == VT_DECIMAL ? (const void*)&value.decVal : (const void*)&value.llVal;
}

} // namespace

namespace {

// Texts are read in pieces of this many bytes (whole UTF-16 units).
constexpr UINT kTextReadPiece = 65536;

void StoreText(CArchive& ar, BSTR bstrText)
{
    ar << (WORD)VT_BSTR;
    if (!bstrText) {
        ar << (DWORD)0;
        return;
    }
    const UINT nBytes = (SysStringLen(bstrText) + 1) * (UINT)sizeof(WCHAR);
    ar << (DWORD)nBytes;
    ar.Write(bstrText, nBytes);
}

// The count comes from the file: whole characters with a terminator, within what a string holds. The
// units are read piece by piece before the string is made, so that a count beyond the bytes that
// follow ends at the end of the data instead of first making room for up to two gigabytes.
BSTR LoadText(CArchive& ar, DWORD dwBytes)
{
    constexpr DWORD kLargestTextBytes = 0x7FFFFFF0;
    if (dwBytes % sizeof(WCHAR) || dwBytes > kLargestTextBytes)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<WCHAR> units;
    for (DWORD dwDone = 0; dwDone < dwBytes;) {
        const UINT nPiece = (UINT)std::min<DWORD>(dwBytes - dwDone, kTextReadPiece);
        units.resize((dwDone + nPiece) / sizeof(WCHAR));
        if (ar.Read(reinterpret_cast<BYTE*>(units.data()) + dwDone, nPiece) != nPiece)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        dwDone += nPiece;
    }
    // The stored terminator is not trusted to be one.
    BSTR bstrText = SysAllocStringLen(units.data(), (UINT)units.size() - 1);
    if (!bstrText)
        AfxThrowMemoryException();
    return bstrText;
}

} // namespace

void VzStoreVariant(CArchive& ar, const VARIANT& value)
{
    if (value.vt == VT_BSTR) {
        StoreText(ar, value.bstrVal);
        return;
    }
    const int nSize = VzVariantValueSize(value.vt);
    if (nSize < 0) {
        VARIANT text;
        VariantInit(&text);
        if (SUCCEEDED(VariantChangeType(&text, const_cast<VARIANT*>(&value), 0, VT_BSTR)))
            StoreText(ar, text.bstrVal);
        else
            ar << (WORD)VT_EMPTY;
        VariantClear(&text);
        return;
    }
    ar << (WORD)value.vt;
    if (value.vt == VT_DECIMAL) {
        DECIMAL record = value.decVal;
        record.wReserved = 0;
        ar.Write(&record, (UINT)nSize);
    } else {
        ar.Write(ValueBytes(value), (UINT)nSize);
    }
}

void VzLoadVariant(CArchive& ar, VARIANT& value)
{
    VariantClear(&value);
    WORD vt = VT_EMPTY;
    ar >> vt;
    if (vt == VT_BSTR) {
        DWORD dwBytes = 0;
        ar >> dwBytes;
        BSTR bstrText = dwBytes ? LoadText(ar, dwBytes) : nullptr;
        value.vt = VT_BSTR;
        value.bstrVal = bstrText;
        return;
    }
    const int nSize = VzVariantValueSize(vt);
    if (nSize < 0)
        AfxThrowArchiveException(CArchiveException::badSchema);
    VARIANT read;
    VariantInit(&read);
    void* pTarget = vt == VT_DECIMAL ? (void*)&read.decVal : (void*)&read.llVal;
    if (ar.Read(pTarget, (UINT)nSize) != (UINT)nSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    read.vt = vt;
    value = read;
}
