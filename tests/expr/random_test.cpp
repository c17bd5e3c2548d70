// The seeded generator of "rand", "random" and "randomize". Expected sequences were computed
// independently in Python from the generator's definition.
#include "tests/expr/ExprTestBench.h"

#include "expr/src/functions/RandomGenerator.h"

#include <cmath>
#include <limits>

namespace {

struct SequenceCase
{
    double seed;
    // Seed and raw number (times 32767) after each of four steps.
    double seeds[4];
    int raws[4];
};

const SequenceCase kSequences[] = {
    {0, {2531011, 505908858, -755606699, 159719620}, {38, 7719, 21238, 2437}},
    {12345, {-1650445800, 1255958651, -456978094, 1449997005}, {7584, 19164, 25795, 22125}},
    {-1, {2316998, 1948984945, -1926353040, 730189939}, {35, 29739, 3374, 11141}},
    // Fractions truncate toward zero; NaN and seeds beyond 32 bits read as INT32_MIN.
    {12345.9, {-1650445800, 1255958651, -456978094, 1449997005}, {7584, 19164, 25795, 22125}},
    {-1.9, {2316998, 1948984945, -1926353040, 730189939}, {35, 29739, 3374, 11141}},
    {NAN, {-2144952637, -1641574790, 1391876949, -1987764028}, {38, 7719, 21238, 2437}},
    {3e9, {-2144952637, -1641574790, 1391876949, -1987764028}, {38, 7719, 21238, 2437}},
    {-2147483649.0, {-2144952637, -1641574790, 1391876949, -1987764028}, {38, 7719, 21238, 2437}},
};

TEST(Random, RandStepsTheSeedThroughTheKnownSequence)
{
    for (const SequenceCase& row : kSequences) {
        SCOPED_TRACE(row.seed);
        ExprTestBench bench;
        bench.values.Add("seed", row.seed, false);
        bench.expression.Parse("rand(&seed)");
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(bench.expression.Evaluate(), row.raws[i] / 32767.0) << "step " << i;
            EXPECT_EQ(bench.Value("seed"), row.seeds[i]) << "step " << i;
        }
    }
}

TEST(Random, RandomScalesTheRawNumber)
{
    ExprTestBench bench;
    bench.expression.Parse("random(10, 20, &seed)");
    EXPECT_DOUBLE_EQ(bench.expression.Evaluate(), 38.0 / 32767 * 10 + 10);
    EXPECT_DOUBLE_EQ(bench.expression.Evaluate(), 7719.0 / 32767 * 10 + 10);
    EXPECT_EQ(bench.Value("seed"), 505908858);
}

TEST(Random, SeedFromTimeClockAndCounter)
{
    EXPECT_EQ(Expr::RandomGenerator::SeedFrom(1700000000, 250, 1), 1413370435);
    // The sum wraps at 32 bits (4000000000 ticks read as a negative clock value).
    EXPECT_EQ(Expr::RandomGenerator::SeedFrom(1765500000, static_cast<std::int32_t>(4000000000u), 7),
              193471558);
    EXPECT_EQ(Expr::RandomGenerator::SeedFrom(-5, 10, 1), -5175);
}

TEST(Random, RandomizeStoresADifferentSeedEachCall)
{
    ExprTestBench bench;
    bench.expression.Parse("randomize(&seed)");
    EXPECT_EQ(bench.expression.Evaluate(), 0);
    const double first = bench.Value("seed");
    EXPECT_EQ(bench.expression.Evaluate(), 0);
    const double second = bench.Value("seed");
    EXPECT_NE(first, second);
    for (double seed : {first, second}) {
        EXPECT_EQ(seed, std::trunc(seed));
        EXPECT_GE(seed, 0);
        EXPECT_LT(seed, 2176971487.0);
    }
}

} // namespace
