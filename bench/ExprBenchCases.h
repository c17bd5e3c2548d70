// The expressions the expression benchmarks time, shared by bench_expr.cpp (the product's build) and
// native/compare_expr.cpp (a native build beside muparser): the get and set forms the sample
// database uses most, and arithmetic without calls, with their bindings.
#pragma once

#include "expr/include/expr/Expression.h"
#include "expr/include/expr/FunctionList.h"
#include "expr/include/expr/ValueList.h"

namespace exprbench {

struct Case
{
    const char* name;
    // Our notation, and the same in muparser's.
    const char* text;
    const char* muparserText;
};

inline constexpr Case kCases[] = {
    {"get",
     "if(equal(CO2_Raw, noVal), noVal, max(0, (CO2_Raw * 256 + CO2_RawLo) * Gain / 32768 + Offset * 0.1))",
     "CO2_Raw == noVal ? noVal : max(0, (CO2_Raw * 256 + CO2_RawLo) * Gain / 32768 + Offset * 0.1)"},
    {"set",
     "Out1Low = CO2_Raw * Gain; Out1High = CO2_RawLo * Gain; Out1Spec = if(equal(CO2_Raw, noVal), 32767, "
     "CO2_Raw)",
     "Out1Low = CO2_Raw * Gain, Out1High = CO2_RawLo * Gain, Out1Spec = (CO2_Raw == noVal ? 32767 : "
     "CO2_Raw)"},
    {"arithmetic",
     "((CO2_Raw + CO2_RawLo) * (Gain - Offset) / (CO2_Raw + 1) - CO2_Raw * CO2_RawLo + Gain * Offset - "
     "(Offset - CO2_Raw) * 0.5 + CO2_RawLo / 4) * 2 - 3 * 4 + (CO2_Raw - CO2_RawLo) * (Gain + Offset)",
     "((CO2_Raw + CO2_RawLo) * (Gain - Offset) / (CO2_Raw + 1) - CO2_Raw * CO2_RawLo + Gain * Offset - "
     "(Offset - CO2_Raw) * 0.5 + CO2_RawLo / 4) * 2 - 3 * 4 + (CO2_Raw - CO2_RawLo) * (Gain + Offset)"},
};

// The values every case reads besides CO2_Raw and CO2_RawLo, which the loops rewrite.
constexpr double kNoValue = 1e11;
constexpr double kGain = 32768;
constexpr double kOffset = -25;

// One case's expression parsed against its values and the built-in functions, as the memory map
// binds them; raw and rawLow are the variables the loops rewrite.
struct BoundExpression
{
    explicit BoundExpression(const Case& benchCase)
    {
        values.AddDefaultValues();
        values.Add("noVal", kNoValue, true);
        values.Add("Gain", kGain, false);
        values.Add("Offset", kOffset, false);
        functions.AddDefaultFunctions();
        expression.SetValueList(&values);
        expression.SetFunctionList(&functions);
        expression.Parse(benchCase.text);
        raw = values.GetAddress("CO2_Raw");
        rawLow = values.GetAddress("CO2_RawLo");
    }

    Expr::ValueList values;
    Expr::FunctionList functions;
    Expr::Expression expression;
    double* raw = nullptr;
    double* rawLow = nullptr;
};

} // namespace exprbench
