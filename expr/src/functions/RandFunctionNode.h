// "rand"(&seed): the next pseudo-random number in 0..1, stepping the seed.
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

class RandFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override;
};

} // namespace Expr
