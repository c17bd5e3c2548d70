// "or"(a, b): 1 when either is true; b is not evaluated when a is true.
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

class OrFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override;
};

} // namespace Expr
