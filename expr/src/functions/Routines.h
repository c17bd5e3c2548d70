// The plain routines behind the built-in functions, named so that the function node templates can
// take them as arguments (the standard library's own functions may not be addressed).
#pragma once

#include <cmath>

namespace Expr {

class Routines
{
public:
    static constexpr double kPi = 3.141592653589793;

    static double Abs(double a) { return std::fabs(a); }
    static double IntegralPart(double a) { return std::trunc(a); }
    static double FractionalPart(double a) { return a - std::trunc(a); }
    static double Ceil(double a) { return std::ceil(a); }
    static double Floor(double a) { return std::floor(a); }
    // Multiplied first, then divided, as the database's expressions were written against.
    static double Degrees(double a) { return a * 180.0 / kPi; }
    static double Radians(double a) { return a * kPi / 180.0; }
    static double Not(double a) { return a == 0.0 ? 1.0 : 0.0; }

    static double Sqrt(double a) { return std::sqrt(a); }
    static double Sin(double a) { return std::sin(a); }
    static double Cos(double a) { return std::cos(a); }
    static double Tan(double a) { return std::tan(a); }
    static double Sinh(double a) { return std::sinh(a); }
    static double Cosh(double a) { return std::cosh(a); }
    static double Tanh(double a) { return std::tanh(a); }
    static double Asin(double a) { return std::asin(a); }
    static double Acos(double a) { return std::acos(a); }
    static double Atan(double a) { return std::atan(a); }
    static double Log10(double a) { return std::log10(a); }
    static double Ln(double a) { return std::log(a); }
    static double Exp(double a) { return std::exp(a); }
    static double Fmod(double a, double b) { return std::fmod(a, b); }
    static double Atan2(double a, double b) { return std::atan2(a, b); }
    static double Pow(double a, double b) { return std::pow(a, b); }

    // A NaN is never equal, above or below anything.
    static bool Equal(double a, double b) { return a == b; }
    static bool Above(double a, double b) { return a > b; }
    static bool Below(double a, double b) { return a < b; }
};

} // namespace Expr
