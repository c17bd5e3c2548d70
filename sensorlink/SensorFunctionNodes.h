// The factory and node classes of the sensor expression functions (see SensorFunctions.h). Each
// node evaluates its value arguments once, in call order, unless its definition says otherwise.
#pragma once

#include "expr/include/expr/FunctionNode.h"
#include "expr/include/expr/SimpleFunctionFactory.h"

#include <cstdint>
#include <memory>

// Declares one function: its node with DoEvaluate and its factory bound to name and limits.
#define ZEM8_SENSOR_FUNCTION(NodeClass, FactoryClass)                                                        \
    class NodeClass : public Expr::FunctionNode                                                              \
    {                                                                                                        \
    public:                                                                                                  \
        using Expr::FunctionNode::FunctionNode;                                                              \
                                                                                                             \
    protected:                                                                                               \
        double DoEvaluate() override;                                                                        \
    };                                                                                                       \
    class FactoryClass : public Expr::SimpleFunctionFactory                                                  \
    {                                                                                                        \
    public:                                                                                                  \
        FactoryClass();                                                                                      \
    };

ZEM8_SENSOR_FUNCTION(FunctionAndOrNode, FunctionAndOrFactory)
ZEM8_SENSOR_FUNCTION(FunctionXOrNode, FunctionXOrFactory)
ZEM8_SENSOR_FUNCTION(FunctionShiftNode, FunctionShiftFactory)
ZEM8_SENSOR_FUNCTION(FunctionArrayAddNode, FunctionArrayAddFactory)
ZEM8_SENSOR_FUNCTION(FunctionArrayGetNode, FunctionArrayGetFactory)
ZEM8_SENSOR_FUNCTION(FunctionIpolNode, FunctionIpolFactory)
ZEM8_SENSOR_FUNCTION(FunctionIpolRevNode, FunctionIpolRevFactory)
ZEM8_SENSOR_FUNCTION(FunctionTcfNode, FunctionTcfFactory)
ZEM8_SENSOR_FUNCTION(FunctionAAsDGetNode, FunctionAAsDGetFactory)
ZEM8_SENSOR_FUNCTION(FunctionAAsDSetNode, FunctionAAsDSetFactory)
ZEM8_SENSOR_FUNCTION(FunctionSwapNode, FunctionSwapFactory)
ZEM8_SENSOR_FUNCTION(FunctionEndianconvNode, FunctionEndianconvFactory)
ZEM8_SENSOR_FUNCTION(FunctionSwitchNode, FunctionSwitchFactory)

#undef ZEM8_SENSOR_FUNCTION

// The node maker a factory hands to SimpleFunctionFactory.
template <class NodeClass>
std::unique_ptr<Expr::FunctionNode> MakeSensorFunctionNode(Expr::Expression* expression)
{
    return std::make_unique<NodeClass>(expression);
}

// A 32-bit pattern as the unsigned number the functions return.
inline double UnsignedResult(int32_t pattern)
{
    return static_cast<double>(static_cast<uint32_t>(pattern));
}
