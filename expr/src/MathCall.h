// Calls one maths-library routine and tells whether it failed; the caller raises MathException with
// its own name.
//
// errno alone is not enough: the runtime we link under mingw sets it for sqrt(-1), log(0), acos(2)
// or exp(1000), but not for pow(10, 400), pow(0, -1), fmod(5, 0), cosh(1000) or sinh(1000). So a
// call also fails when it turns arguments that are not NaN into NaN (a domain error) or finite
// arguments into an infinity (an overflow or a pole).
//
// errno is cleared right before the routine, after the arguments were evaluated, so an error left
// behind by an argument's own unchecked work is not blamed on this call.
#pragma once

#include <cerrno>
#include <cmath>

namespace Expr {

class MathCall
{
public:
    using UnaryRoutine = double (*)(double);
    using BinaryRoutine = double (*)(double, double);

    // routine(a) into result; false when the call failed.
    static bool Unary(UnaryRoutine routine, double a, double& result)
    {
        errno = 0;
        result = routine(a);
        if (errno != 0)
            return false;
        if (std::isnan(result))
            return std::isnan(a);
        return !std::isinf(result) || !std::isfinite(a);
    }

    static bool Binary(BinaryRoutine routine, double a, double b, double& result)
    {
        errno = 0;
        result = routine(a, b);
        if (errno != 0)
            return false;
        if (std::isnan(result))
            return std::isnan(a) || std::isnan(b);
        return !std::isinf(result) || !std::isfinite(a) || !std::isfinite(b);
    }

    // base ^ exponent, as the "^" operator computes it.
    static bool Power(double base, double exponent, double& result)
    {
        return Binary([](double x, double y) { return std::pow(x, y); }, base, exponent, result);
    }
};

} // namespace Expr
