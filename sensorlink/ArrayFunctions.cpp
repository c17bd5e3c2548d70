// The functions over the memory map's array variables: array_add, array_get, ipol, ipolrev. The
// reference names the array's value-list entry; the array itself is found in the map that is
// evaluating the expression.
#include "sensorlink/SensorFunctionNodes.h"

#include "sensorlink/DeviceMmAny.h"
#include "sensorlink/LinkError.h"
#include "sensorlink/LinkUtil.h"

#include <cmath>
#include <string>

namespace {

// ipol tables have 17 points 4096 apart: a curve over 0..65536.
constexpr uint16_t kIpolPoints = 17;
constexpr double kIpolStep = 4096.0;
constexpr double kIpolEnd = 65536.0;
constexpr double kIpolInverseStep = 0.000244140625;
// ipolrev also takes 65 points 1024 apart.
constexpr uint16_t kIpolRevFinePoints = 65;
constexpr double kIpolRevFineStep = 1024.0;
// Neighbours closer than this form a flat segment, answered by its middle.
constexpr double kFlatSegment = 0.01;

// The array variable behind the function's reference, checked as the function's texts say.
CVariable& LookupArray(double& reference, const char* function)
{
    CDeviceMmAny* map = CDeviceMmAny::GetEvaluatingMap();
    CVariable* variable = map == nullptr ? nullptr : map->FindArrayVariable(&reference);
    if (variable == nullptr)
        throw CLinkError(std::string("Could not lookup array while evaluating ") + function + " function");
    if (!variable->IsArray())
        throw CLinkError(std::string("Array referenced from ") + function + " is not of array type");
    return *variable;
}

[[noreturn]] void ThrowIncorrectLength(const char* function)
{
    throw CLinkError(std::string("Array referenced from ") + function + " has incorrect length");
}

} // namespace

FunctionArrayAddFactory::FunctionArrayAddFactory()
    : SimpleFunctionFactory("array_add", 1, 1, 1, 1, &MakeSensorFunctionNode<FunctionArrayAddNode>)
{
}

// Adds a to every element.
double FunctionArrayAddNode::DoEvaluate()
{
    CVariable& array = LookupArray(Reference(0), "array_add");
    const double addend = EvaluateArgument(0);
    for (size_t i = 0; i < array.m_count; ++i)
        array.SetElement(i, array.GetElement(i) + addend);
    return 0.0;
}

FunctionArrayGetFactory::FunctionArrayGetFactory()
    : SimpleFunctionFactory("array_get", 1, 1, 1, 1, &MakeSensorFunctionNode<FunctionArrayGetNode>)
{
}

// Element R(a); a negative index counts from the end; outside the array 0.
double FunctionArrayGetNode::DoEvaluate()
{
    const CVariable& array = LookupArray(Reference(0), "array_get");
    const int32_t index = RoundToInt(EvaluateArgument(0));
    const int32_t count = array.m_count;
    if (index >= 0)
        return index < count ? array.GetElement(static_cast<size_t>(index)) : 0.0;
    return index >= -count ? array.GetElement(static_cast<size_t>(count + index)) : 0.0;
}

FunctionIpolFactory::FunctionIpolFactory()
    : SimpleFunctionFactory("ipol", 1, 1, 1, 1, &MakeSensorFunctionNode<FunctionIpolNode>)
{
}

// The 17 elements are a curve at 0, 4096, ..., 65536; x between them is interpolated linearly.
double FunctionIpolNode::DoEvaluate()
{
    const CVariable& table = LookupArray(Reference(0), "ipol");
    if (table.m_count != kIpolPoints)
        ThrowIncorrectLength("ipol");
    const double x = EvaluateArgument(0);
    if (x <= 0.0)
        return table.GetElement(0);
    if (x >= kIpolEnd)
        return table.GetElement(kIpolPoints - 1);
    // A NaN x lands in the first segment and comes out as NaN.
    const uint32_t segment = std::isnan(x) ? 0u : static_cast<uint32_t>(x) / 4096u;
    const double low = table.GetElement(segment);
    const double high = table.GetElement(segment + 1);
    return (high - low) * ((x - segment * kIpolStep) * kIpolInverseStep) + low;
}

FunctionIpolRevFactory::FunctionIpolRevFactory()
    : SimpleFunctionFactory("ipolrev", 1, 1, 1, 1, &MakeSensorFunctionNode<FunctionIpolRevNode>)
{
}

// The inverse of ipol: the x at which the table's curve reaches y, from the first segment whose
// ends enclose y; 0 when none does.
double FunctionIpolRevNode::DoEvaluate()
{
    const CVariable& table = LookupArray(Reference(0), "ipolrev");
    double step = 0.0;
    if (table.m_count == kIpolPoints)
        step = kIpolStep;
    else if (table.m_count == kIpolRevFinePoints)
        step = kIpolRevFineStep;
    else
        ThrowIncorrectLength("ipolrev");
    const double y = EvaluateArgument(0);
    for (size_t segment = 1; segment < table.m_count; ++segment) {
        const double x0 = (segment - 1) * step;
        const double x1 = segment * step;
        const double previous = table.GetElement(segment - 1);
        const double current = table.GetElement(segment);
        const bool rising = current >= previous && y >= previous && current >= y;
        const bool falling = previous >= current && y >= current && previous >= y;
        if (!rising && !falling)
            continue;
        if (std::fabs(current - previous) < kFlatSegment)
            return (x0 + x1) * 0.5;
        const double slope = (current - previous) / step;
        return (y - (previous - slope * x0)) / slope;
    }
    return 0.0;
}
