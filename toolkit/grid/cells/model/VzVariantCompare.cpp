/*
 * Orders two VARIANT values for sorting. Both sides are first followed through references to
 * VARIANTs; values of one type are then mostly compared directly, while arrays, mixed types and
 * what the direct cases leave open go to VarCmp. VarCmp is taken from the automation library
 * already in the process, and its address is shared by later comparisons. VzCompareVariants
 * reduces the result to a sign, with nulls and failures counted as equal.
 */
#include "toolkit/grid/cells/model/VzVariantCompare.h"

namespace {

using VarCmpFunction = HRESULT(STDAPICALLTYPE*)(LPVARIANT, LPVARIANT, LCID, ULONG);

// VarCmp of the automation library the process has loaded, looked up once.
VarCmpFunction LoadedVarCmp()
{
    // The static is initialised by the first call and keeps its result, a null included: a library
    // loaded after that call is not noticed.
    static const VarCmpFunction s_pVarCmp = [] {
        const HMODULE hModule = ::GetModuleHandleW(L"OLEAUT32.DLL");
        return hModule ? reinterpret_cast<VarCmpFunction>(::GetProcAddress(hModule, "VarCmp")) : nullptr;
    }();
    return s_pVarCmp;
}

// The VARIANT a chain of VARIANT references ends at; a null reference ends it where it is.
const VARIANT& Innermost(const VARIANT& value)
{
    const VARIANT* pValue = &value;
    // A null inner reference stops the walk on the referring VARIANT itself, so the result is a
    // valid object in either case.
    while (pValue->vt == (VT_VARIANT | VT_BYREF) && pValue->pvarVal)
        pValue = pValue->pvarVal;
    return *pValue;
}

// The value field of a VARIANT, read through its reference when it has one; null for a null reference.
const void* ValueField(const VARIANT& value)
{
    // The value fields of a VARIANT share one union and so one address, which lets bVal's address
    // stand for a field of another type.
    return (value.vt & VT_BYREF) ? value.byref : static_cast<const void*>(&value.bVal);
}

template <class T> T Read(const VARIANT& value)
{
    const void* pField = ValueField(value);
    // A null reference reads as the type's zero: a VT_I4 reference to nothing compares equal to 0.
    return pField ? *static_cast<const T*>(pField) : T();
}

template <class T> HRESULT Order(T left, T right)
{
    return left == right ? VARCMP_EQ : left > right ? VARCMP_GT : VARCMP_LT;
}

HRESULT ByVarCmp(const VARIANT& left, const VARIANT& right, LCID lcid, ULONG dwFlags, bool bNullAsEqual)
{
    const VarCmpFunction pVarCmp = LoadedVarCmp();
    if (!pVarCmp)
        return bNullAsEqual ? VARCMP_EQ : VARCMP_NULL;
    const HRESULT hr = pVarCmp(const_cast<VARIANT*>(&left), const_cast<VARIANT*>(&right), lcid, dwFlags);
    // With bNullAsEqual only a clear less or greater passes; VARCMP_NULL and error codes become
    // VARCMP_EQ. Without it the caller gets them unchanged.
    if (bNullAsEqual && hr != VARCMP_LT && hr != VARCMP_GT)
        return VARCMP_EQ;
    return hr;
}

// A text's place before any text: 0 null, 1 empty, 2 with characters.
int TextRank(BSTR bstrText)
{
    return !bstrText ? 0 : ::SysStringByteLen(bstrText) == 0 ? 1 : 2;
}

// The same object, asked for its identity; false when either cannot tell.
bool SameObject(IUnknown* pLeft, IUnknown* pRight)
{
    IUnknown* pLeftIdentity = nullptr;
    IUnknown* pRightIdentity = nullptr;
    // COM guarantees one IUnknown pointer per object, while its other interface pointers may
    // differ. Both results start as null, so a query that failed or was skipped leaves nothing to
    // release.
    const bool bAnswered = SUCCEEDED(pLeft->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pLeftIdentity))) &&
                           SUCCEEDED(pRight->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pRightIdentity)));
    const bool bSame = bAnswered && pLeftIdentity == pRightIdentity;
    if (pLeftIdentity)
        pLeftIdentity->Release();
    if (pRightIdentity)
        pRightIdentity->Release();
    return bSame;
}

} // namespace

HRESULT VzVariantCompareEx(const VARIANT& leftChain, const VARIANT& rightChain, LCID lcid, ULONG dwFlags,
                           bool bNullAsEqual)
{
    const VARIANT& left = Innermost(leftChain);
    const VARIANT& right = Innermost(rightChain);
    // The reference flag is masked out, so a VT_I4 and a reference to a VT_I4 count as the same
    // type.
    const VARTYPE vt = VARTYPE(left.vt & ~VT_BYREF);
    if ((left.vt & VT_ARRAY) || (right.vt & VT_ARRAY) || vt != VARTYPE(right.vt & ~VT_BYREF))
        return ByVarCmp(left, right, lcid, dwFlags, bNullAsEqual);
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
        // Two VT_NULL values are equal here even without bNullAsEqual; VARCMP_NULL can come only
        // from ByVarCmp.
        return VARCMP_EQ;
    case VT_BOOL:
        // VARIANT_TRUE is -1 and would sort below false as a number; the test against 0 turns it
        // into true, which is greater.
        return Order(Read<VARIANT_BOOL>(left) != 0, Read<VARIANT_BOOL>(right) != 0);
    case VT_I1:
        return Order(Read<CHAR>(left), Read<CHAR>(right));
    case VT_I2:
        return Order(Read<SHORT>(left), Read<SHORT>(right));
    case VT_I4:
    case VT_INT:
    case VT_ERROR:
        return Order(Read<LONG>(left), Read<LONG>(right));
    case VT_UI1:
        return Order(Read<BYTE>(left), Read<BYTE>(right));
    case VT_UI2:
        return Order(Read<USHORT>(left), Read<USHORT>(right));
    case VT_UI4:
    case VT_UINT:
        return Order(Read<ULONG>(left), Read<ULONG>(right));
    case VT_R4:
        return Order(Read<FLOAT>(left), Read<FLOAT>(right));
    case VT_R8:
        return Order(Read<DOUBLE>(left), Read<DOUBLE>(right));
    case VT_BSTR: {
        const int nLeftRank = TextRank(Read<BSTR>(left)), nRightRank = TextRank(Read<BSTR>(right));
        // Ranks decide as soon as one text has no characters: null against "abc" is 0 against 2,
        // so less. Two texts with characters go on to VarCmp, which applies the locale and flags.
        if (nLeftRank < 2 || nRightRank < 2)
            return Order(nLeftRank, nRightRank);
        break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        IUnknown* pLeft = Read<IUnknown*>(left);
        IUnknown* pRight = Read<IUnknown*>(right);
        // Identity only settles equality. Different objects and null pointers are left to VarCmp.
        if (pLeft && pRight && SameObject(pLeft, pRight))
            return VARCMP_EQ;
        break;
    }
    default:
        break;
    }
    return ByVarCmp(left, right, lcid, dwFlags, bNullAsEqual);
}

int VzCompareVariants(const VARIANT& left, const VARIANT& right, LCID lcid, ULONG dwFlags)
{
    switch (VzVariantCompareEx(left, right, lcid, dwFlags, true)) {
    case VARCMP_LT:
        return -1;
    case VARCMP_GT:
        return 1;
    default:
        return 0;
    }
}
