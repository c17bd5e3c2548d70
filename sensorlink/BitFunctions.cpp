// The bit, byte and choice functions: and_or, xor, shift, swap, endianconv, switch.
#include "sensorlink/SensorFunctionNodes.h"

#include "sensorlink/LinkUtil.h"

#include <utility>

namespace {

constexpr int32_t kNoLimit = Expr::FunctionNode::kNoLimit;

// endianconv modes.
constexpr int32_t kSwapBytesInHalves = 2;
constexpr int32_t kReverseLowThreeBytes = 3;
constexpr int32_t kSwapHalves = 4;

} // namespace

FunctionAndOrFactory::FunctionAndOrFactory()
    : SimpleFunctionFactory("and_or", 3, 3, 0, 0, &MakeSensorFunctionNode<FunctionAndOrNode>)
{
}

// (R(a) AND R(b)) OR R(c), unsigned.
double FunctionAndOrNode::DoEvaluate()
{
    const int32_t a = RoundToInt(EvaluateArgument(0));
    const int32_t b = RoundToInt(EvaluateArgument(1));
    const int32_t c = RoundToInt(EvaluateArgument(2));
    return UnsignedResult((a & b) | c);
}

FunctionXOrFactory::FunctionXOrFactory()
    : SimpleFunctionFactory("xor", 2, 3, 0, 0, &MakeSensorFunctionNode<FunctionXOrNode>)
{
}

// Two arguments: logical exclusive or (NaN counts as non-zero). Three: (R(a) XOR R(b)) AND R(c).
double FunctionXOrNode::DoEvaluate()
{
    if (GetArgumentCount() == 2) {
        const bool a = EvaluateArgument(0) != 0.0;
        const bool b = EvaluateArgument(1) != 0.0;
        return a != b ? 1.0 : 0.0;
    }
    const int32_t a = RoundToInt(EvaluateArgument(0));
    const int32_t b = RoundToInt(EvaluateArgument(1));
    const int32_t c = RoundToInt(EvaluateArgument(2));
    return UnsignedResult((a ^ b) & c);
}

FunctionShiftFactory::FunctionShiftFactory()
    : SimpleFunctionFactory("shift", 2, 2, 0, 0, &MakeSensorFunctionNode<FunctionShiftNode>)
{
}

// R(a) shifted left by R(b) modulo 32, or logically right for a negative count.
double FunctionShiftNode::DoEvaluate()
{
    const uint32_t value = static_cast<uint32_t>(RoundToInt(EvaluateArgument(0)));
    const int32_t count = RoundToInt(EvaluateArgument(1));
    if (count >= 0)
        return UnsignedResult(static_cast<int32_t>(value << (count & 31)));
    const uint32_t rightCount = (0u - static_cast<uint32_t>(count)) & 31;
    return UnsignedResult(static_cast<int32_t>(value >> rightCount));
}

FunctionSwapFactory::FunctionSwapFactory()
    : SimpleFunctionFactory("swap", 0, 0, 2, 2, &MakeSensorFunctionNode<FunctionSwapNode>)
{
}

double FunctionSwapNode::DoEvaluate()
{
    std::swap(Reference(0), Reference(1));
    return 0.0;
}

FunctionEndianconvFactory::FunctionEndianconvFactory()
    : SimpleFunctionFactory("endianconv", 2, 2, 0, 0, &MakeSensorFunctionNode<FunctionEndianconvNode>)
{
}

double FunctionEndianconvNode::DoEvaluate()
{
    const uint32_t u = static_cast<uint32_t>(RoundToInt(EvaluateArgument(0)));
    const int32_t mode = RoundToInt(EvaluateArgument(1));
    uint32_t result = u;
    switch (mode) {
    case kSwapBytesInHalves:
        result = ((u & 0x00FF00FFu) << 8) | ((u >> 8) & 0x00FF00FFu);
        break;
    case kReverseLowThreeBytes:
        result = ((u & 0xFFu) << 16) | (u & 0xFF00u) | ((u >> 16) & 0xFFu);
        break;
    case kSwapHalves:
        result = (u << 16) | (u >> 16);
        break;
    default:
        break;
    }
    return static_cast<double>(result);
}

FunctionSwitchFactory::FunctionSwitchFactory()
    : SimpleFunctionFactory("switch", 4, kNoLimit, 0, 0, &MakeSensorFunctionNode<FunctionSwitchNode>)
{
}

// switch(a, case1, result1, case2, result2, ..., [default]): only the matching result (or the
// default) is evaluated; an odd argument count has no default and gives 0.
double FunctionSwitchNode::DoEvaluate()
{
    const double selector = EvaluateArgument(0);
    const size_t count = GetArgumentCount();
    const size_t pairs = (count - 1) / 2;
    for (size_t pair = 1; pair <= pairs; ++pair) {
        if (EvaluateArgument(2 * pair - 1) == selector)
            return EvaluateArgument(2 * pair);
    }
    return count % 2 == 0 ? EvaluateArgument(count - 1) : 0.0;
}
