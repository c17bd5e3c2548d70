// The order of two VARIANT values, as the grid sorts cells by: same-type values compared directly
// (texts with null before empty before any other, Booleans with true greater, objects by identity),
// everything else by the automation library's VarCmp. The variant and base cells order by it.
#pragma once

#include "framework/include/afx.h"

#include <oleauto.h>

// VARCMP_LT, VARCMP_EQ, VARCMP_GT or VARCMP_NULL. With bNullAsEqual every VarCmp answer other than
// less or greater (null, or a failure) is taken as equal.
HRESULT VzVariantCompareEx(const VARIANT& left, const VARIANT& right, LCID lcid, ULONG dwFlags, bool bNullAsEqual);
// -1, 0 or 1, nulls and failures as equal.
int VzCompareVariants(const VARIANT& left, const VARIANT& right, LCID lcid = LOCALE_USER_DEFAULT, ULONG dwFlags = 0);
