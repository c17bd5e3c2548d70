#include "expr/src/functions/RandomGenerator.h"

#include <atomic>
#include <ctime>
#include <limits>

namespace Expr {

namespace {
constexpr std::uint32_t kMultiplier = 214013;
constexpr std::uint32_t kIncrement = 2531011;
constexpr std::uint32_t kRawMask = 0x7FFF;
constexpr double kRawMaximum = 32767.0;
constexpr std::uint32_t kSeedOffset = 1024;
constexpr std::int64_t kSeedModulus = 2176971487;

// Counts "randomize" calls of every expression, so two in the same clock tick still differ.
std::atomic<std::uint32_t> g_randomizeCounter{1};
} // namespace

std::int32_t RandomGenerator::SeedToInt(double seed)
{
    // The range test also fails for NaN.
    if (!(seed > -2147483649.0 && seed < 2147483648.0))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(seed);
}

double RandomGenerator::Step(double& seed)
{
    const std::uint32_t state = static_cast<std::uint32_t>(SeedToInt(seed)) * kMultiplier + kIncrement;
    seed = static_cast<std::int32_t>(state);
    return ((state >> 16) & kRawMask) / kRawMaximum;
}

double RandomGenerator::NewSeed()
{
    const std::uint32_t counter = g_randomizeCounter.fetch_add(1);
    return SeedFrom(static_cast<std::int64_t>(std::time(nullptr)), static_cast<std::int32_t>(std::clock()),
                    counter);
}

double RandomGenerator::SeedFrom(std::int64_t time, std::int32_t clockTicks, std::uint32_t counter)
{
    const std::uint32_t sum = counter + static_cast<std::uint32_t>(clockTicks) + kSeedOffset;
    // 64-bit signed multiplication that wraps, computed unsigned to stay defined.
    const auto product =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(sum) * static_cast<std::uint64_t>(time));
    return static_cast<double>(product % kSeedModulus);
}

} // namespace Expr
