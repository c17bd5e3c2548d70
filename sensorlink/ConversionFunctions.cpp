// The conversion formulas of the sensor's temperature compensation and analogue outputs: tcf,
// AAsD_get, AAsD_set. The operations run in the order written, so results match the sensor's own
// arithmetic; a zero divisor gives an infinity or NaN, never an exception.
#include "sensorlink/SensorFunctionNodes.h"

#include "sensorlink/LinkUtil.h"

#include <array>

namespace {

constexpr double kTcfFullScale = 61440.0;
constexpr double kTcfLowLimit = 2048.0;
constexpr double kTcfHighLimit = 9984.0;
constexpr double kTcfResultMin = -32767.0;
constexpr double kTcfResultMax = 32766.0;
constexpr double kAAsDOffsetMax = 32766.0;
constexpr double kAAsDSpanTotal = 32767.0;

// The four-argument form's end: t below 2048 gives 2048 - p4, above 9984 is cut to 9984.
double LimitCompensated(double t, double p4)
{
    if (t < kTcfLowLimit)
        return kTcfLowLimit - p4;
    return (t > kTcfHighLimit ? kTcfHighLimit : t) - p4;
}

double LimitResult(double value)
{
    if (value < kTcfResultMin)
        return kTcfResultMin;
    return value > kTcfResultMax ? kTcfResultMax : value;
}

// The second-order factor of the seven- and nine-argument forms.
double SecondOrderFactor(double quadratic, double linear, double p5)
{
    return ((quadratic * p5 * 0.0001220703125 + linear) * p5 * 0.00390625 * 0.0000152587890625) + 1;
}

// Comparisons written so that NaN passes through unchanged, as the sensor's code does.
double AtLeastOne(double value)
{
    return value < 1.0 ? 1.0 : value;
}

double Clamp(double value, double low, double high)
{
    if (value < low)
        return low;
    return value > high ? high : value;
}

} // namespace

FunctionTcfFactory::FunctionTcfFactory()
    : SimpleFunctionFactory("tcf", 2, 9, 0, 0, &MakeSensorFunctionNode<FunctionTcfNode>)
{
}

// The formula is chosen by the argument count; see the cases.
double FunctionTcfNode::DoEvaluate()
{
    const size_t count = GetArgumentCount();
    // The three-argument form never looks at its third argument; five and eight have no formula.
    if (count == 5 || count == 8)
        return 0.0;
    const size_t used = count == 3 ? 2 : count;
    std::array<double, 10> p{};
    for (size_t i = 0; i < used; ++i)
        p[i + 1] = RoundToInt(EvaluateArgument(i));

    switch (count) {
    case 2:
        return kTcfFullScale - (kTcfFullScale - p[1]) * 2048 / p[2];
    case 3:
        return kTcfFullScale - p[2] * (kTcfFullScale - p[1]) * 0.00048828125;
    case 4: {
        const double t = (kTcfFullScale - (kTcfFullScale - p[1]) * 2048 / p[2]) * 2048 / p[3];
        return LimitCompensated(t, p[4]);
    }
    case 6: {
        const double k = p[6] * p[5] * 0.0000152587890625 + 1;
        const double t = (kTcfFullScale - (kTcfFullScale - p[1]) * 2048 / (k * p[2])) * 2048 / p[3];
        return LimitCompensated(t, p[4]);
    }
    case 7: {
        const double k = SecondOrderFactor(p[7], p[6], p[5]);
        return LimitResult((kTcfFullScale - (4096 / p[2]) * (kTcfFullScale - p[1]) / k) * 8192 / (k * p[3]) -
                           p[4]);
    }
    default: {
        const double k1 = SecondOrderFactor(p[7], p[6], p[5]);
        const double k2 = SecondOrderFactor(p[9], p[8], p[5]);
        return LimitResult(
            (kTcfFullScale - (4096 / (k2 * p[2])) * (kTcfFullScale - p[1]) / k1) * 8192 / (k1 * p[3]) - p[4]);
    }
    }
}

FunctionAAsDGetFactory::FunctionAAsDGetFactory()
    : SimpleFunctionFactory("AAsD_get", 6, 6, 0, 0, &MakeSensorFunctionNode<FunctionAAsDGetNode>)
{
}

// AAsD_get(state, low, high, divisor, offset, span): the output code for the low or the high
// value; span + offset when low lies above high.
double FunctionAAsDGetNode::DoEvaluate()
{
    const int32_t state = RoundToInt(EvaluateArgument(0));
    const double low = EvaluateArgument(1);
    const double high = EvaluateArgument(2);
    const double divisor = AtLeastOne(EvaluateArgument(3));
    const double offset = EvaluateArgument(4);
    const double span = AtLeastOne(EvaluateArgument(5));
    if (low > high)
        return span + offset;
    const double k = 1 / ((span + offset) - offset);
    const double o = -(k * offset);
    const double value = state == 0 ? low : high;
    return (value / divisor - o) / k;
}

FunctionAAsDSetFactory::FunctionAAsDSetFactory()
    : SimpleFunctionFactory("AAsD_set", 5, 5, 2, 2, &MakeSensorFunctionNode<FunctionAAsDSetNode>)
{
}

// AAsD_set(low, high, divisor, lowCode, highCode, &offset, &span): the offset and span with which
// AAsD_get maps low / divisor to lowCode and high / divisor to highCode.
double FunctionAAsDSetNode::DoEvaluate()
{
    const double low = EvaluateArgument(0);
    const double high = EvaluateArgument(1);
    const double divisor = AtLeastOne(EvaluateArgument(2));
    const double lowCode = EvaluateArgument(3);
    double highCode = EvaluateArgument(4);
    double& offset = Reference(0);
    double& span = Reference(1);
    if (low > high) {
        offset = Clamp(lowCode - 1, 0, kAAsDOffsetMax);
        span = 1;
        return 0.0;
    }
    const double h = low / divisor;
    const double f = high / divisor;
    if (h > 0 && highCode > f * lowCode / h)
        highCode = f * lowCode / h;
    if (lowCode + 1 >= highCode)
        highCode = lowCode + 1;
    const double slope = (f - h) / (highCode - lowCode);
    const double intercept = h - slope * lowCode;
    const double lo = (0 - intercept) / slope;
    const double hi = (1 - intercept) / slope;
    offset = Clamp(lo, 0, kAAsDOffsetMax);
    double newSpan = hi - lo;
    if (newSpan < 1)
        newSpan = 1;
    if (newSpan > kAAsDSpanTotal - offset)
        newSpan = kAAsDSpanTotal - offset;
    span = newSpan;
    return 0.0;
}
