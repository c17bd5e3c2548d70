// VARIANT values for cell tests.
#pragma once

#include <windows.h>

#include <oleauto.h>

// A value of any fixed-size type by the bits of its value field.
inline VARIANT VariantOf(VARTYPE vt, LONGLONG nBits)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = vt;
    value.llVal = nBits;
    return value;
}

inline VARIANT DoubleVariant(double dValue)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_R8;
    value.dblVal = dValue;
    return value;
}

inline VARIANT LongVariant(LONG nValue)
{
    return VariantOf(VT_I4, (ULONG)nValue);
}
