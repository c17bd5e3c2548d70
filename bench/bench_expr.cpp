// Evaluation speed of typical device-database expressions: each parsed once and evaluated many times
// against a value list whose variables the memory map rewrites between evaluations. Printed in
// nanoseconds per evaluation for a get expression, a set expression and a long arithmetic one.
// bench/native/ holds the same measurement as a native build beside other evaluators.
#include "bench/ExprBenchCases.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int kWarmUpEvaluations = 100000;
constexpr int kTimedEvaluations = 5000000;

double Measure(const exprbench::Case& benchCase)
{
    exprbench::BoundExpression bound(benchCase);
    Expr::Expression& expression = bound.expression;

    double checksum = 0;
    auto evaluate = [&](int count) {
        for (int i = 0; i < count; ++i) {
            *bound.raw = i & 0xFF;
            *bound.rawLow = (i >> 8) & 0xFF;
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
    for (const exprbench::Case& benchCase : exprbench::kCases)
        Measure(benchCase);
    for (const exprbench::Case& benchCase : exprbench::kCases)
        std::printf("%-10s %s\n", benchCase.name, benchCase.text);
    return 0;
}
