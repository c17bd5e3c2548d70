// "random"(a, b, &seed): the next pseudo-random number scaled to a..b.
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

class RandomFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override;
};

} // namespace Expr
