// Our expression engine beside muparser on the same expressions, bindings, compiler and flags: a
// native build made by compare_expr.sh, never part of the product or its tests. Each expression is
// evaluated against variables rewritten between evaluations, in rounds that alternate the two
// engines, and the best round of each is printed in nanoseconds per evaluation.
#include "bench/ExprBenchCases.h"

#include <muParser.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 7;
constexpr int kEvaluationsPerRound = 2000000;

// The bindings both engines read and write.
struct Bindings
{
    double raw = 0;
    double rawLow = 0;
    double gain = exprbench::kGain;
    double offset = exprbench::kOffset;
    double noValue = exprbench::kNoValue;
    double low = 0;
    double high = 0;
    double spec = 0;
};

// Nanoseconds per evaluation of one round; the checksum keeps the results alive.
double Round(Bindings& bindings, const std::function<double()>& evaluate, double& checksum)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kEvaluationsPerRound; ++i) {
        bindings.raw = i & 0xFF;
        bindings.rawLow = (i >> 8) & 0xFF;
        checksum += evaluate();
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / kEvaluationsPerRound;
}

void Compare(const exprbench::Case& benchCase)
{
    Bindings ourBindings;
    exprbench::BoundExpression ours(benchCase);
    // The memory map writes the list's variables; the loop writes the bindings, copied in here.
    const auto evaluateOurs = [&] {
        *ours.raw = ourBindings.raw;
        *ours.rawLow = ourBindings.rawLow;
        return ours.expression.Evaluate();
    };

    Bindings theirBindings;
    mu::Parser theirs;
    theirs.DefineVar("CO2_Raw", &theirBindings.raw);
    theirs.DefineVar("CO2_RawLo", &theirBindings.rawLow);
    theirs.DefineVar("Gain", &theirBindings.gain);
    theirs.DefineVar("Offset", &theirBindings.offset);
    theirs.DefineVar("noVal", &theirBindings.noValue);
    theirs.DefineVar("Out1Low", &theirBindings.low);
    theirs.DefineVar("Out1High", &theirBindings.high);
    theirs.DefineVar("Out1Spec", &theirBindings.spec);
    theirs.SetExpr(benchCase.muparserText);
    const auto evaluateTheirs = [&] { return theirs.Eval(); };

    double ourBest = 1e300;
    double theirBest = 1e300;
    double ourChecksum = 0;
    double theirChecksum = 0;
    for (int round = 0; round < kRounds; ++round) {
        ourBest = std::min(ourBest, Round(ourBindings, evaluateOurs, ourChecksum));
        theirBest = std::min(theirBest, Round(theirBindings, evaluateTheirs, theirChecksum));
    }
    std::printf("%-10s ours %6.1f ns   muparser %6.1f ns   ratio %.2f   (checksums %.6g, %.6g)\n",
                benchCase.name, ourBest, theirBest, ourBest / theirBest, ourChecksum, theirChecksum);
}

} // namespace

int main()
{
    std::printf("best of %d alternating rounds of %d evaluations\n", kRounds, kEvaluationsPerRound);
    for (const exprbench::Case& benchCase : exprbench::kCases)
        Compare(benchCase);
    return 0;
}
