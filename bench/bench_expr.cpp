// Evaluation speed of typical device-database expressions: each parsed once and evaluated many times
// against a value list whose variables the memory map rewrites between evaluations. Printed in
// nanoseconds per evaluation for a get expression, a set expression and a long arithmetic one.
// bench/native/ holds the same measurement as a native build beside other evaluators.
#include "expr/Expression.h"
#include "expr/FunctionList.h"
#include "expr/ValueList.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int kWarmUpEvaluations = 100000;
constexpr int kTimedEvaluations = 5000000;

struct Case
{
    const char* name;
    const char* text;
};

// The get and set forms the sample database uses most, and arithmetic without calls.
constexpr Case kCases[] = {
    {"get", "if(equal(CO2_Raw, noVal), noVal, "
            "max(0, (CO2_Raw * 256 + CO2_RawLo) * Gain / 32768 + Offset * 0.1))"},
    {"set", "Out1Low = CO2_Raw * Gain; Out1High = CO2_RawLo * Gain; Out1Spec = if(equal(CO2_Raw, noVal), "
            "32767, CO2_Raw)"},
    {"arithmetic", "((CO2_Raw + CO2_RawLo) * (Gain - Offset) / (CO2_Raw + 1) - CO2_Raw * CO2_RawLo + "
                   "Gain * Offset - (Offset - CO2_Raw) * 0.5 + CO2_RawLo / 4) * 2 - 3 * 4 + "
                   "(CO2_Raw - CO2_RawLo) * (Gain + Offset)"},
};

double Measure(const Case& benchCase)
{
    Expr::ValueList values;
    values.AddDefaultValues();
    values.Add("noVal", 1e11, true);
    values.Add("Gain", 32768, false);
    values.Add("Offset", -25, false);
    Expr::FunctionList functions;
    functions.AddDefaultFunctions();

    Expr::Expression expression;
    expression.SetValueList(&values);
    expression.SetFunctionList(&functions);
    expression.Parse(benchCase.text);
    double* raw = values.GetAddress("CO2_Raw");
    double* rawLow = values.GetAddress("CO2_RawLo");

    double checksum = 0;
    auto evaluate = [&](int count) {
        for (int i = 0; i < count; ++i) {
            *raw = i & 0xFF;
            *rawLow = (i >> 8) & 0xFF;
            checksum += expression.Evaluate();
        }
    };
    evaluate(kWarmUpEvaluations);
    const auto start = std::chrono::steady_clock::now();
    evaluate(kTimedEvaluations);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double nanoseconds = elapsed.count() * 1e9 / kTimedEvaluations;
    std::printf("%-10s %7.1f ns per evaluation  (checksum %.6g)\n", benchCase.name, nanoseconds, checksum);
    return nanoseconds;
}

} // namespace

int main()
{
    std::printf("%d evaluations each\n", kTimedEvaluations);
    for (const Case& benchCase : kCases)
        Measure(benchCase);
    for (const Case& benchCase : kCases)
        std::printf("%-10s %s\n", benchCase.name, benchCase.text);
    return 0;
}
