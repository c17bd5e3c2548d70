// The pseudo-random generator of "rand", "random" and "randomize": a 32-bit linear congruential
// step whose state is the double behind the caller's seed reference, so a seeded sequence is the same
// on every run and every platform.
#pragma once

#include <cstdint>

namespace Expr {

class RandomGenerator
{
public:
    // Advances seed and returns the raw number, 0 to 1 inclusive, in steps of 1 / 32767.
    static double Step(double& seed);
    // A new seed from the current time, the process's clock ticks and a process-wide call counter.
    static double NewSeed();
    // The seed NewSeed forms from its three inputs: (counter + clockTicks + 1024) as 32 bits
    // unsigned, times the time in 64 bits, modulo 2176971487.
    static double SeedFrom(std::int64_t time, std::int32_t clockTicks, std::uint32_t counter);
    // The seed as the generator reads it: truncated toward zero; NaN and values outside the 32-bit
    // range count as INT32_MIN, as the x86 conversion gives them.
    static std::int32_t SeedToInt(double seed);
};

} // namespace Expr
