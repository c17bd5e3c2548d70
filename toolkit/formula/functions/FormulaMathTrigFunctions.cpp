// The mathematical and trigonometric built-ins. They share three families by argument count: the
// arguments are converted to floating point and a kernel computes the result.
#include "toolkit/formula/functions/FormulaFunctionTexts.h"

#include "toolkit/formula/FormulaErrors.h"
#include "toolkit/formula/VzFormulaItem.h"
#include "toolkit/formula/VzFormulaValue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Computes numeric formula calls in two layers: CNumericKernelFunction::OnEvaluate deals with the
// formula items, and the built-ins supply Compute kernels that see nothing but an array of
// doubles. Arguments are evaluated left to right and the first failure ends the call, so a kernel
// runs only on a complete array of converted numbers. The macros declare a class and open its
// kernel, and CreateMathTrigFunctions hands out one new object of each class. The kernels keep no
// state in their objects; RAND and RANDBETWEEN draw on the runtime generator that the rest of the
// program may also use.
constexpr double kPi = 3.141592653589793;
// 170! is the largest factorial that a double can hold; 171! would overflow to infinity.
constexpr int kMaxFactorial = 170;

// A uniform integer from the runtime's generator over the whole 30 bits two draws give.
long long DrawWide()
{
    // The first draw is widened before the shift and fills the upper 15 bits, the second the lower
    // 15: draws of 1 and 5 give 32768 + 5 = 32773. This counts on rand() staying within 0 to
    // 32767, as in the Windows C runtime; wider draws would overlap in the OR. The sequence
    // follows from srand(), so the same seed brings the same numbers again.
    return ((long long)std::rand() << 15) | std::rand();
}

} // namespace

// ---- Families ----

// Numeric functions of a fixed argument count: arguments become VT_R8 (21 on the call), the kernel's
// code is blamed on the call.
template <int nArgs> class CNumericKernelFunction : public CVzFormulaFunction
{
protected:
    // Reads nArgs numbers from pArgs and fills dResult. With a return code other than kFormulaOk
    // the caller drops dResult, so a kernel may leave it unset when it fails.
    virtual int Compute(const double* pArgs, double& dResult) const = 0;

    // Works on local values and writes value as the very last step, so a call that fails leaves
    // value as it came in.
    int OnEvaluate(FORMULA_EVALUATE_ARGS) override
    {
        // C++ has no arrays of length 0, so the family without arguments still gets one element,
        // which its loop never fills.
        double args[nArgs > 0 ? nArgs : 1] = {};
        for (int i = 0; i < nArgs; ++i) {
            CVzFormulaValue argument;
            CVzFormulaItem* pArgument = pCall->GetChild(i);
            const int nCode = pArgument->Evaluate(pContext, argument, pData, ppFailing);
            // An argument that cannot be evaluated is blamed itself, while one that evaluates but
            // is no number is blamed on the whole call further down.
            if (nCode != kFormulaOk) {
                BlameFormulaItem(ppFailing, pArgument);
                return nCode;
            }
            // A date goes in as its date-line number: a time alone lies on 1 January 1900, day 2.
            if (!argument.ChangeType(VT_R8)) {
                BlameFormulaItem(ppFailing, pCall);
                return kFormulaRealConversion;
            }
            args[i] = argument.GetDouble();
        }
        double dResult = 0.0;
        const int nCode = Compute(args, dResult);
        if (nCode != kFormulaOk) {
            BlameFormulaItem(ppFailing, pCall);
            return nCode;
        }
        value.SetDouble(dResult);
        return kFormulaOk;
    }
};

// The family classes are nested in CVzFormulaFunctionSet and end in their argument count because
// MATH pastes that number onto the name to find the base class. A function of three arguments
// would need another such class first.
class CVzFormulaFunctionSet::FF_MathTrig__impl0 : public CNumericKernelFunction<0>
{
};
class CVzFormulaFunctionSet::FF_MathTrig__impl1 : public CNumericKernelFunction<1>
{
};
class CVzFormulaFunctionSet::FF_MathTrig__impl2 : public CNumericKernelFunction<2>
{
};

#define FORMULA_COMPUTE_MEMBER int Compute(const double* pArgs, double& dResult) const override;
// Passes nArgs as both the minimum and the maximum count. It must be a literal 0, 1 or 2, since ##
// pastes the token as written. The texts come in through __VA_ARGS__ because braces do not stop
// the preprocessor from splitting them at their commas.
#define MATH(NAME, nArgs, ...)                                                                               \
    FORMULA_BUILTIN(MathTrig, NAME, CVzFormulaFunctionSet::FF_MathTrig__impl##nArgs, nArgs, nArgs,           \
                    kCategoryMathTrig, FORMULA_COMPUTE_MEMBER, __VA_ARGS__)
// Opens the kernel's definition, to be followed by its body. pArgs may go unused because kernels
// without arguments, such as PI, have nothing to read.
#define MATH_COMPUTE(NAME)                                                                                   \
    int CVzFormulaFunctionSet::FF_MathTrig_##NAME::Compute([[maybe_unused]] const double* pArgs,             \
                                                           double& dResult) const
// A kernel of one argument x without error codes.
#define MATH1(NAME, description, name, hint, expression)                                                     \
    MATH(NAME, 1, {description, {name}, {hint}});                                                            \
    MATH_COMPUTE(NAME)                                                                                       \
    {                                                                                                        \
        const double x = pArgs[0];                                                                           \
        dResult = (expression);                                                                              \
        return kFormulaOk;                                                                                   \
    }

// ---- Constants and random numbers ----

// PI is written with parentheses only: the bare name is left to cell references.
FORMULA_BUILTIN(MathTrig, PI, CVzFormulaFunctionSet::FF_MathTrig__impl0, 0, 0, kCategoryMathTrig,
                FORMULA_COMPUTE_MEMBER FORMULA_NO_NAME_FORM,
                {L"Returns value of Pi, 3.1415926535897932384626433832795, accurate to 31 digits.", {}, {}});
MATH_COMPUTE(PI)
{
    dResult = kPi;
    return kFormulaOk;
}

MATH(RAND, 0, {L"Returns a random number greater than or equal to 0 and less than 1.", {}, {}});
MATH_COMPUTE(RAND)
{
    // The highest draw is 2^30 - 1, so dividing by 2^30 can give 0 but never reaches 1. Both
    // numbers fit a double exactly.
    dResult = (double)DrawWide() / (double)(1LL << 30);
    return kFormulaOk;
}

MATH(RANDBETWEEN, 2,
     {L"Returns a random integer between the numbers you specify.",
      {L"bottom", L"top"},
      {L"Number parameter.", L"Number parameter."}});
MATH_COMPUTE(RANDBETWEEN)
{
    // The bounds may come in either order: RANDBETWEEN(6, 1) works like RANDBETWEEN(1, 6).
    const double dBottom = std::fmin(pArgs[0], pArgs[1]), dTop = std::fmax(pArgs[0], pArgs[1]);
    // Only whole numbers inside the bounds may come out: 1.2 and 3.7 give dLow 2 and dHigh 3.
    const double dLow = std::ceil(dBottom);
    const double dHigh = std::floor(dTop);
    // The + 1.0 makes the upper bound reachable: for 2 to 3 the remainder is taken by 2, so 0 or 1
    // is added to 2. Where dHigh is not above dLow there is nothing to draw; bounds 1.2 and 1.8
    // give dLow 2, which the clamp below brings back to 1.8.
    dResult = dHigh <= dLow ? dLow : dLow + std::fmod((double)DrawWide(), dHigh - dLow + 1.0);
    // Bounds with no whole number between them give a bound, never a number outside them.
    dResult = std::clamp(dResult, dBottom, dTop);
    return kFormulaOk;
}

// ---- One-argument kernels ----

MATH1(ABS, L"Returns the absolute value of a number.", L"number", L"Number parameter.", std::fabs(x))
MATH1(SIN, L"Returns the sine of an angle.", L"number", L"Number parameter.", std::sin(x))
MATH1(COS, L"Returns the cosine of an angle.", L"number", L"Number parameter.", std::cos(x))
MATH1(TAN, L"Returns the tangent of an angle.", L"number", L"Number parameter.", std::tan(x))
MATH1(ASIN, L"Returns the arcsine of a number in radians.", L"number", L"Number parameter.", std::asin(x))
MATH1(ACOS, L"Returns the arccosine of a number in radians.", L"number", L"Number parameter.", std::acos(x))
MATH1(ATAN, L"Returns the arctangent of a number in radians.", L"number", L"Number parameter.", std::atan(x))
MATH1(SINH, L"Returns the hyperbolic sine of a number.", L"number", L"Number parameter.", std::sinh(x))
MATH1(COSH, L"Returns the hyperbolic cosine of a number.", L"number", L"Number parameter.", std::cosh(x))
MATH1(TANH, L"Returns the hyperbolic tangent of a number.", L"number", L"Number parameter.", std::tanh(x))
MATH1(SQRT, L"Returns the square root of a number.", L"number", L"Number parameter.", std::sqrt(x))
MATH1(SQRTPI, L"Returns the square root of (number * Pi).", L"number", L"Number parameter.",
      std::sqrt(x* kPi))
MATH1(SIGN, L"Returns the sign of a number: 1 if positive, zero if zero, -1 if negative.", L"number",
      L"Number parameter.",
      x > 0   ? 1.0
      : x < 0 ? -1.0
              : 0.0)
MATH1(DEGREES, L"Converts radians to degrees.", L"angle", L"Angle parameter.", x * 180.0 / kPi)
MATH1(RADIANS, L"Converts degrees to radians.", L"angle", L"Angle parameter.", x* kPi / 180.0)
// Defined as a power of the rounded constant; far from 0 its last digits differ from exp().
MATH1(EXP, L"Returns e raised to the power of a given number.", L"number", L"Number parameter.",
      std::pow(2.718281828459045, x))
MATH1(LN, L"Returns the natural logarithm of a number.", L"number", L"Number parameter.", std::log(x))
MATH(LOG, 1,
     {L"Returns the base-10 logarithm of a number.",
      {L"number", L"base"},
      {L"Number parameter.", L"Base number parameter."}});
MATH_COMPUTE(LOG)
{
    dResult = std::log10(pArgs[0]);
    return kFormulaOk;
}
MATH1(LOG10, L"Returns the base-10 logarithm of a number.", L"number", L"Number parameter.", std::log10(x))

MATH(FACT, 1, {L"Returns the factorial of a number.", {L"number"}, {L"Number parameter."}});
MATH_COMPUTE(FACT)
{
    const double x = pArgs[0];
    // Rounds to the nearest whole number first: 4.5 becomes 5 and gives 120, 4.4 becomes 4 and
    // gives 24. For a negative x fmod is negative or zero, so the floor applies and -0.3 becomes
    // -1, which is then refused.
    const double n = std::fmod(x, 1.0) >= 0.5 ? std::ceil(x) : std::floor(x);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused as well. The limit also keeps the cast to int below in range.
    if (!(n >= 0 && n <= kMaxFactorial))
        return kFormulaFactorial;
    dResult = 1.0;
    // For 0 and 1 the loop does not run and the result stays 1.
    for (int i = 2; i <= (int)n; ++i)
        dResult *= i;
    return kFormulaOk;
}

MATH(POWER, 2,
     {L"Returns the result of a number raised to a power.",
      {L"number", L"power"},
      {L"Number parameter.", L"Number parameter."}});
MATH_COMPUTE(POWER)
{
    dResult = std::pow(pArgs[0], pArgs[1]);
    return kFormulaOk;
}

MATH(EVEN, 1,
     {L"Rounds a number up to the nearest even integer, away from zero.",
      {L"number"},
      {L"Number parameter."}});
MATH_COMPUTE(EVEN)
{
    // Rounding is done on the magnitude and the sign put back at the end, which is what moves
    // negative numbers away from zero: -1 becomes 1, then 2, then -2. An even whole number stays
    // as it is, and so does 0.
    double a = std::ceil(std::fabs(pArgs[0]));
    if (std::fmod(a, 2.0) != 0.0)
        a += 1.0;
    dResult = pArgs[0] < 0 ? -a : a;
    return kFormulaOk;
}

MATH1(INT, L"Rounds a number down to the nearest integer.", L"number", L"Number parameter.", std::floor(x))

MATH(ODD, 1,
     {L"Rounds a number up to the nearest odd integer, away from zero.",
      {L"number"},
      {L"Number parameter."}});
MATH_COMPUTE(ODD)
{
    // Same steps as EVEN with the test turned round: -2 becomes 2, then 3, then -3. Zero counts as
    // even and is not negative, so it gives 1.
    double a = std::ceil(std::fabs(pArgs[0]));
    if (std::fmod(a, 2.0) == 0.0)
        a += 1.0;
    dResult = pArgs[0] < 0 ? -a : a;
    return kFormulaOk;
}

// ---- Division and rounding ----

MATH(MOD, 2,
     {L"Returns the remainder after a number is divided by a divisor.",
      {L"number", L"divisor"},
      {L"Number parameter.", L"Number parameter."}});
MATH_COMPUTE(MOD)
{
    const double x = pArgs[0];
    const double y = pArgs[1];
    // Checked first because both formulas below need a divisor other than 0. By them MOD(-7, 3) is
    // -7 - 3 * -3 = 2, while MOD(7, -3) is 1.
    if (y == 0.0)
        return kFormulaDivisionByZero;
    // A number from 0 up keeps its own sign (fmod); below 0 the remainder takes the divisor's sign.
    dResult = x >= 0.0 ? std::fmod(x, y) : x - y * std::floor(x / y);
    return kFormulaOk;
}

namespace {

double DigitsScale(double dDigits)
{
    // Drops the fraction of the digit count toward zero, so 2.9 digits act as 2. Negative counts
    // give a scale below 1 and round before the decimal point: -2 gives 0.01, and ROUND(1234, -2)
    // goes through 12.34 and 12 to 1200.
    return std::pow(10.0, dDigits - std::fmod(dDigits, 1.0));
}

} // namespace

#define ROUNDING(NAME, description)                                                                          \
    MATH(NAME, 2, {description, {L"number", L"num_digits"}, {L"Number parameter.", L"Number parameter."}})

ROUNDING(TRUNC,
         L"Truncates a numer to an iteger by removing the decimal, or fractional, part of the number.");
MATH_COMPUTE(TRUNC)
{
    const double c = DigitsScale(pArgs[1]);
    const double v = c * pArgs[0];
    // fmod keeps the sign of v, so taking it away cuts toward zero for both signs: with one digit,
    // -1.25 becomes -12.5, then -12, then -1.2.
    dResult = (v - std::fmod(v, 1.0)) / c;
    return kFormulaOk;
}

ROUNDING(ROUND, L"Rounds a number to a specified number of digits.");
MATH_COMPUTE(ROUND)
{
    const double c = DigitsScale(pArgs[1]);
    // Halves round away from zero, for negative numbers too.
    dResult = std::round(c * pArgs[0]) / c;
    return kFormulaOk;
}

ROUNDING(ROUNDDOWN, L"Rounds a number down, toward minus infinity.");
MATH_COMPUTE(ROUNDDOWN)
{
    const double c = DigitsScale(pArgs[1]);
    // Differs from TRUNC below zero: -1.25 with one digit goes from -12.5 to -13 and gives -1.3.
    dResult = std::floor(c * pArgs[0]) / c;
    return kFormulaOk;
}

ROUNDING(ROUNDUP, L"Rounds a number up, toward plus infinity.");
MATH_COMPUTE(ROUNDUP)
{
    const double c = DigitsScale(pArgs[1]);
    // The mirror image of ROUNDDOWN: with one digit 1.25 gives 1.3 and -1.25 gives -1.2.
    dResult = std::ceil(c * pArgs[0]) / c;
    return kFormulaOk;
}

MATH(CEILING, 2,
     {L"Rounds a number up to the nearest multiple of significance.",
      {L"number", L"significance"},
      {L"Number parameter.", L"Number parameter."}});
MATH_COMPUTE(CEILING)
{
    const double x = pArgs[0];
    const double y = pArgs[1];
    // Either operand below zero is refused, so the remainder further down is never negative.
    if (x < 0 || y < 0)
        return kFormulaDivisionByNegative;
    // Has to come before fmod, which gives NaN for a divisor of 0.
    if (y == 0) {
        dResult = 0.0;
        return kFormulaOk;
    }
    // r is the multiple at or below x. A number already on a multiple stays there, otherwise one
    // step is added: CEILING(7, 2) has r = 6 and gives 8, CEILING(6, 2) gives 6.
    const double r = x - std::fmod(x, y);
    dResult = r == x ? r : r + y;
    return kFormulaOk;
}

MATH(FLOOR, 2,
     {L"Rounds a number down to the nearest multiple of significance.",
      {L"number", L"significance"},
      {L"Number parameter.", L"Number parameter."}});
MATH_COMPUTE(FLOOR)
{
    const double x = pArgs[0];
    const double y = pArgs[1];
    if (x < 0 || y < 0)
        return kFormulaDivisionByNegative;
    // Taking off the remainder leaves the multiple at or below x: FLOOR(7, 2) is 7 - 1 = 6. As in
    // CEILING, a significance of 0 gives 0 without reaching fmod.
    dResult = y == 0 ? 0.0 : x - std::fmod(x, y);
    return kFormulaOk;
}

// The caller owns the objects. A class declared above is not handed out until it is added to this
// list too.
std::vector<std::unique_ptr<CVzFormulaFunction>> CreateMathTrigFunctions()
{
    using Set = CVzFormulaFunctionSet;
    std::vector<std::unique_ptr<CVzFormulaFunction>> functions;
    functions.emplace_back(new Set::FF_MathTrig_PI);
    functions.emplace_back(new Set::FF_MathTrig_RAND);
    functions.emplace_back(new Set::FF_MathTrig_RANDBETWEEN);
    functions.emplace_back(new Set::FF_MathTrig_ABS);
    functions.emplace_back(new Set::FF_MathTrig_SIN);
    functions.emplace_back(new Set::FF_MathTrig_COS);
    functions.emplace_back(new Set::FF_MathTrig_TAN);
    functions.emplace_back(new Set::FF_MathTrig_ASIN);
    functions.emplace_back(new Set::FF_MathTrig_ACOS);
    functions.emplace_back(new Set::FF_MathTrig_ATAN);
    functions.emplace_back(new Set::FF_MathTrig_SINH);
    functions.emplace_back(new Set::FF_MathTrig_COSH);
    functions.emplace_back(new Set::FF_MathTrig_TANH);
    functions.emplace_back(new Set::FF_MathTrig_SQRT);
    functions.emplace_back(new Set::FF_MathTrig_SQRTPI);
    functions.emplace_back(new Set::FF_MathTrig_SIGN);
    functions.emplace_back(new Set::FF_MathTrig_DEGREES);
    functions.emplace_back(new Set::FF_MathTrig_RADIANS);
    functions.emplace_back(new Set::FF_MathTrig_EXP);
    functions.emplace_back(new Set::FF_MathTrig_LN);
    functions.emplace_back(new Set::FF_MathTrig_LOG);
    functions.emplace_back(new Set::FF_MathTrig_LOG10);
    functions.emplace_back(new Set::FF_MathTrig_FACT);
    functions.emplace_back(new Set::FF_MathTrig_POWER);
    functions.emplace_back(new Set::FF_MathTrig_EVEN);
    functions.emplace_back(new Set::FF_MathTrig_INT);
    functions.emplace_back(new Set::FF_MathTrig_ODD);
    functions.emplace_back(new Set::FF_MathTrig_MOD);
    functions.emplace_back(new Set::FF_MathTrig_TRUNC);
    functions.emplace_back(new Set::FF_MathTrig_ROUND);
    functions.emplace_back(new Set::FF_MathTrig_ROUNDDOWN);
    functions.emplace_back(new Set::FF_MathTrig_ROUNDUP);
    functions.emplace_back(new Set::FF_MathTrig_CEILING);
    functions.emplace_back(new Set::FF_MathTrig_FLOOR);
    return functions;
}
