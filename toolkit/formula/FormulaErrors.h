// The formula engine's error codes: every evaluation step answers one of them, 0 for success. The
// formula cell shows a failed formula with the code and GetFormulaErrorText's message.
#pragma once

#include "framework/include/afx.h"

enum FormulaError : int
{
    kFormulaOk = 0,
    kFormulaSyntax = 1,
    kFormulaNoMemory = 2,
    kFormulaDivisionByZero = 3,
    kFormulaDivisionByNegative = 4,
    kFormulaInvalidType = 5,
    kFormulaFunctionAsName = 6,
    kFormulaFactorial = 7,
    kFormulaCannotCompute = 8,
    kFormulaOutOfRange = 9,
    kFormulaDependency = 10,
    kFormulaUnknownName = 11,
    kFormulaRangeResult = 12,
    kFormulaConversion = 20,
    kFormulaRealConversion = 21,
    kFormulaRealConversionLeft = 22,
    kFormulaRealConversionRight = 23,
    kFormulaBoolConversion = 24,
    kFormulaIntConversion = 25,
    kFormulaStringConversion = 26,
    kFormulaDateConversion = 27,
    kFormulaStringLeft = 30,
    kFormulaStringRight = 31,
    kFormulaEmptyString = 32,
    kFormulaUnknownFunction = 100,
    kFormulaNotImplemented = 101,
    kFormulaArgCount = 102,
    kFormulaEmptyArgument = 103,
    kFormulaRangeArgument = 104,
};

// The user's message for a code; codes outside the table give "Unknown error (N).".
CString GetFormulaErrorText(int nCode);
