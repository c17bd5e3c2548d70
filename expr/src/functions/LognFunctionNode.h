// "logn"(a, b): the logarithm of a to the base b. The base is taken first; a base of 1 fails at
// once, before a is evaluated.
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

class LognFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override;
};

} // namespace Expr
