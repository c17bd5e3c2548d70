// Evaluation speed of a typical device-database get expression: parsed once, evaluated many times
// against a value list whose variables the memory map rewrites between evaluations.
#include "expr/Expression.h"
#include "expr/FunctionList.h"
#include "expr/ValueList.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int kWarmUpEvaluations = 100000;
constexpr int kTimedEvaluations = 5000000;
constexpr const char* kGetExpression = "if(equal(CO2_Raw, noVal), noVal, "
                                       "max(0, (CO2_Raw * 256 + CO2_RawLo) * Gain / 32768 + Offset * 0.1))";

} // namespace

int main()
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
    expression.Parse(kGetExpression);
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

    std::printf("expression: %s\n", kGetExpression);
    std::printf("evaluations: %d in %.3f s\n", kTimedEvaluations, elapsed.count());
    std::printf("evaluations per second: %.0f\n", kTimedEvaluations / elapsed.count());
    std::printf("nanoseconds per evaluation: %.1f\n", elapsed.count() * 1e9 / kTimedEvaluations);
    std::printf("checksum: %.6g\n", checksum);
    return 0;
}
