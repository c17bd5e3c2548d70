// "and"(a, b): 1 when both are true; b is not evaluated when a is false.
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

class AndFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override;
};

} // namespace Expr
