/*
 * Turns a formula error code into the message shown to the user. A constant table pairs codes with
 * texts; one lookup function scans it and falls back to a text that carries the number, so the
 * caller gets a non-empty message for any int.
 */
#include "toolkit/formula/FormulaErrors.h"

namespace {

struct ErrorText
{
    int nCode;
    LPCWSTR pszText;
};

// Each entry carries its own code because the codes have gaps, so a position here can't stand in
// for the code: kFormulaConversion is 20 but sits at index 13. A code added to the enum without an
// entry here is reported as unknown.
constexpr ErrorText kErrorTexts[] = {
    {kFormulaOk, L"No error."},
    {kFormulaSyntax, L"Syntax error."},
    {kFormulaNoMemory, L"Not enough memory."},
    {kFormulaDivisionByZero, L"Division by zero."},
    {kFormulaDivisionByNegative, L"Division by negative."},
    {kFormulaInvalidType, L"Invalid type for operation."},
    {kFormulaFunctionAsName, L"Function name cannot be used as identifier."},
    {kFormulaFactorial, L"Factorial cannot be computed."},
    {kFormulaCannotCompute, L"Cannot compute function result."},
    {kFormulaOutOfRange, L"Parameter is out of range."},
    {kFormulaDependency, L"Dependency computation error."},
    {kFormulaUnknownName, L"Unknown identifier or variable name."},
    {kFormulaRangeResult, L"Expression result is the reference to the range of cells."},
    {kFormulaConversion, L"Type conversion error."},
    {kFormulaRealConversion, L"Floating point type conversion error."},
    {kFormulaRealConversionLeft, L"Floating point type conversion error for the left part of expression."},
    {kFormulaRealConversionRight, L"Floating point type conversion error for the right part of expression."},
    {kFormulaBoolConversion, L"Boolean type conversion error."},
    {kFormulaIntConversion, L"Numeric type (fixed point) conversion error."},
    {kFormulaStringConversion, L"String type conversion error."},
    {kFormulaDateConversion, L"Date/time type conversion error."},
    {kFormulaStringLeft, L"String value is required in the left part of expression."},
    {kFormulaStringRight, L"String value is required in the right part of expression."},
    {kFormulaEmptyString, L"Non empty string value is required."},
    {kFormulaUnknownFunction, L"Unknown function."},
    {kFormulaNotImplemented, L"Function is not implemented."},
    {kFormulaArgCount, L"Invalid parameter count."},
    {kFormulaEmptyArgument, L"Function cannot accept empty/unknown values in parameters."},
    {kFormulaRangeArgument, L"Function cannot accept cell ranges in parameters."},
};

} // namespace

CString GetFormulaErrorText(int nCode)
{
    for (const ErrorText& entry : kErrorTexts) {
        // The first match wins, so a second entry with the same code would never be shown.
        if (entry.nCode == nCode)
            return CString(entry.pszText);
    }
    CString strText;
    // Code 13, for one, falls in a gap and gives "Unknown error (13).".
    strText.Format(L"Unknown error (%d).", nCode);
    return strText;
}
