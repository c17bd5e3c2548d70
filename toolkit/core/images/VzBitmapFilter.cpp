// CVzBitmap::Filter: the thirteen reconstruction kernels, their names and default widths.
#include "toolkit/core/images/VzBitmap.h"

#include <cmath>
#include <numbers>

namespace {

// Evaluates the kernels that weight source pixels by their distance from the sampling point. A
// table indexed by filter type supplies the name, the default width and whether that width
// matters; the free functions look it up and answer unknown types with an empty name, zero or
// false. The constructor takes the width from the table, copies the caller's parameters and, for
// Bicubic, derives the polynomial coefficients. KernelValue then works from the stored type, width
// and coefficients alone.
struct FilterTraits
{
    LPCWSTR name;
    double defaultWidth;
    bool adjustableWidth;
};

// Rows are found by position, so their order must follow Filter::Type; a new type needs its row at
// the same index.
constexpr FilterTraits kFilterTraits[CVzBitmap::Filter::TypeCount] = {
    {L"Box", 0.5, true},    {L"Linear", 1, false},      {L"Bilinear", 1, true},  {L"Hermite", 1, false},
    {L"Sinc", 1, false},    {L"Catmull-Rom", 2, false}, {L"B-Spline", 2, false}, {L"Blackman", 0.5, true},
    {L"Lanczos", 3, true},  {L"Quadratic", 1, false},   {L"Gaussian", 3, true},  {L"Hamming", 0.5, true},
    {L"Bicubic", 2, false},
};

bool IsKnownType(int type)
{
    return type >= 0 && type < CVzBitmap::Filter::TypeCount;
}

// The quotient would be 0/0 at the centre, so its limit of 1 is returned there.
double SincValue(double x)
{
    if (x == 0)
        return 1;
    double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

// Mitchell-Netravali b and c, then the coefficients the Bicubic kernel evaluates.
enum BicubicParameter
{
    // These are indexes into m_parameters: a caller's first two values are b and c, and the last
    // one used, 8, stays below kParameterCount.
    kB,
    kC,
    kP2,
    kP3,
    kP4,
    kP5,
    kP6,
    kP7,
    kP8
};

} // namespace

LPCWSTR ResamplingFilterName(int type)
{
    return IsKnownType(type) ? kFilterTraits[type].name : L"";
}
double DefaultFilterWidth(int type)
{
    return IsKnownType(type) ? kFilterTraits[type].defaultWidth : 0;
}
bool FilterHasAdjustableWidth(int type)
{
    return IsKnownType(type) && kFilterTraits[type].adjustableWidth;
}

CVzBitmap::Filter::Filter(int type, const double* parameters, int parameterCount) : m_type(type)
{
    ResetWidth();
    // Surplus parameters are ignored and those not given stay 0.
    for (int i = 0; parameters && i < parameterCount && i < kParameterCount; ++i)
        m_parameters[i] = parameters[i];
    if (type == Bicubic) {
        // Fewer than two parameters sets both b and c to 1/3, even if one was passed.
        if (parameterCount < 2)
            m_parameters[kB] = m_parameters[kC] = 1.0 / 3;
        double b = m_parameters[kB], c = m_parameters[kC];
        // The derived values overwrite anything the caller passed at indexes 2 to 8. For b = c =
        // 1/3, the inner piece is 0.889 - 2a² + 1.167a³ and the outer 1.778 - 3.333a + 2a² -
        // 0.389a³; both give 0.056 at a = 1, so the curve has no jump there.
        m_parameters[kP2] = (6 - 2 * b) / 6;
        m_parameters[kP3] = (-18 + 12 * b + 6 * c) / 6;
        m_parameters[kP4] = (12 - 9 * b - 6 * c) / 6;
        m_parameters[kP5] = (8 * b + 24 * c) / 6;
        m_parameters[kP6] = (-12 * b - 48 * c) / 6;
        m_parameters[kP7] = (6 * b + 30 * c) / 6;
        m_parameters[kP8] = (-b - 6 * c) / 6;
    }
}

double CVzBitmap::Filter::KernelValue(double x) const
{
    const double a = std::fabs(x), w = m_width;
    const double* p = m_parameters;
    // Only the kernels marked adjustable in the table read w. The others have their limits written
    // into their ranges, except Sinc, which has no cutoff and relies on the caller to bound x.
    switch (m_type) {
    case Box:
        return a <= w ? 1 : 0;
    case Linear:
        return x >= -1 && x < 0 ? x + 1 : x >= 0 && x < 1 ? 1 - x : 0;
    case Bilinear:
        // The peak is w, not 1: a width of 2 gives 2 at the centre.
        return a < w ? w - a : 0;
    case Hermite:
        return x >= -1 && x < 1 ? (2 * a - 3) * x * x + 1 : 0;
    case Sinc:
        return SincValue(x);
    case CatmullRom:
        // The pieces give 1 at 0 and 0 at 1 and 2 on either side, so samples at whole distances
        // keep their values. Between 1 and 2 the weights are negative, -0.0625 at 1.5.
        if (x >= -2 && x < -1)
            return 0.5 * (((x + 5) * x + 8) * x + 4);
        if (x >= -1 && x < 1)
            return 0.5 * ((3 * a - 5) * x * x + 2);
        if (x >= 1 && x < 2)
            return 0.5 * (((5 - x) * x - 8) * x + 4);
        return 0;
    case BSpline:
        // The centre weighs 4/6 and each neighbour at distance 1 weighs 1/6, so even an unscaled
        // image is smoothed.
        if (a < 1)
            return ((3 * a - 6) * x * x + 4) / 6;
        return a < 2 ? (2 - a) * (2 - a) * (2 - a) / 6 : 0;
    case Blackman: {
        if (a > w)
            return 0;
        // Scales x so that the window spans -0.5 to 0.5: it is 1 at the centre and falls to 0.42 -
        // 0.5 + 0.08 = 0 at the edges.
        double t = x / (2 * w);
        return 0.42 + 0.5 * std::cos(2 * std::numbers::pi * t) + 0.08 * std::cos(4 * std::numbers::pi * t);
    }
    case Lanczos:
        // The strict comparison also guards the division, since no a is below a width of 0.
        return a < w ? SincValue(a / w) * SincValue(a) : 0;
    case Quadratic:
        if (x >= -1.5 && x < -0.5)
            return 0.5 * (x + 1.5) * (x + 1.5);
        if (x >= -0.5 && x < 0.5)
            return 0.75 - x * x;
        if (x >= 0.5 && x < 1.5)
            return 0.5 * (x - 1.5) * (x - 1.5);
        return 0;
    case Gaussian: {
        static const double kSqrtTwoPi = std::sqrt(2 * std::numbers::pi);
        return a <= w ? std::exp(-x * x / 2) / kSqrtTwoPi : 0;
    }
    case Hamming:
        return a <= w ? (0.54 + 0.46 * std::cos(2 * std::numbers::pi * x)) * SincValue(x) : 0;
    case Bicubic:
        if (a < 1)
            return p[kP2] + p[kP3] * x * x + p[kP4] * a * a * a;
        return a < 2 ? p[kP5] + p[kP6] * a + p[kP7] * x * x + p[kP8] * a * a * a : 0;
    default:
        return 0;
    }
}

int CVzBitmap::Filter::GetType() const
{
    return m_type;
}
// Width and parameters stay as they were; ResetWidth fetches the new type's default width.
void CVzBitmap::Filter::SetType(int type)
{
    m_type = type;
}
double CVzBitmap::Filter::GetWidth() const
{
    return m_width;
}
void CVzBitmap::Filter::SetWidth(double width)
{
    m_width = width;
}
void CVzBitmap::Filter::ResetWidth()
{
    SetWidth(DefaultFilterWidth(m_type));
}
bool CVzBitmap::Filter::HasAdjustableWidth() const
{
    return FilterHasAdjustableWidth(m_type);
}
int CVzBitmap::Filter::GetParameterCount() const
{
    return kParameterCount;
}

double CVzBitmap::Filter::GetParameter(int index) const
{
    return index >= 0 && index < kParameterCount ? m_parameters[index] : 0;
}

// An index out of range is ignored, matching the 0 that GetParameter returns for it.
void CVzBitmap::Filter::SetParameter(int index, double value)
{
    if (index >= 0 && index < kParameterCount)
        m_parameters[index] = value;
}

LPCWSTR CVzBitmap::Filter::GetName() const
{
    return ResamplingFilterName(m_type);
}
