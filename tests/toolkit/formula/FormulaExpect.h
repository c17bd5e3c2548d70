// One formula's expected outcome: an error code, or a value of a VARIANT type with its number or text.
#pragma once

#include "tests/toolkit/formula/FormulaTestSheet.h"

#include <gtest/gtest.h>

#include <cmath>

// Evaluates one formula on a test sheet and compares error code, then value type, then content
// with an expected row. A row that expects an error is done after the code, so its other fields
// can stay at their defaults.
struct FormulaCase
{
    LPCWSTR pszFormula;
    int nCode;
    VARTYPE vt = VT_EMPTY;
    double dNumber = 0.0;
    LPCWSTR pszText = nullptr;
};

inline void ExpectFormula(FormulaTestSheet& sheet, const FormulaCase& c)
{
    CVzFormulaValue value;
    const int nCode = sheet.Evaluate(c.pszFormula, value);
    ASSERT_EQ(nCode, c.nCode) << c.pszFormula;
    if (c.nCode != kFormulaOk)
        return;
    ASSERT_EQ(value.m_nKind, CVzFormulaValue::kScalar) << c.pszFormula;
    ASSERT_EQ(value.GetType(), c.vt) << c.pszFormula;
    switch (c.vt) {
    case VT_BSTR:
        EXPECT_STREQ(value.GetString(), c.pszText) << c.pszFormula;
        break;
    case VT_BOOL:
        // Truth is given in dNumber: 0.0 stands for false, any other number for true.
        EXPECT_EQ(value.GetBool(), c.dNumber != 0.0) << c.pszFormula;
        break;
    case VT_I4:
        EXPECT_EQ(value.GetLong(), (long)c.dNumber) << c.pszFormula;
        break;
    default:
        // The tolerance is relative above 1 and absolute below it: expecting 2000 allows 2e-6,
        // expecting 0.5 allows 1e-9.
        EXPECT_NEAR(value.GetDouble(), c.dNumber, 1e-9 * std::fmax(1.0, std::fabs(c.dNumber)))
            << c.pszFormula;
        break;
    }
}
