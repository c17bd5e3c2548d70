// The archive form of a cell's VARIANT, the common stream form of automation values: WORD type, then
// the value. Fixed-size types write their value bytes (VT_DECIMAL its 16-byte record); VT_BSTR a
// DWORD byte count including the terminator (0 for a null string) and the UTF-16 units with the
// terminator. Other types are written as their text when they have one, else as VT_EMPTY.
#pragma once

#include "framework/include/afx.h"

#include <oleauto.h>

// Bytes of a fixed-size type's value; 0 for VT_EMPTY and VT_NULL, -1 for types not archived.
int VzVariantValueSize(VARTYPE vt);
void VzStoreVariant(CArchive& ar, const VARIANT& value);
// Clears the VARIANT, then reads one; an unknown type raises the archive's bad-schema exception.
void VzLoadVariant(CArchive& ar, VARIANT& value);
