// A one-argument built-in that never raises a math error ("abs", "ipart", "fpart", "ceil", "floor",
// "deg", "rad", "not").
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

template <double (*Routine)(double)> class PlainFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override { return Routine(EvaluateArgument(0)); }
};

} // namespace Expr
