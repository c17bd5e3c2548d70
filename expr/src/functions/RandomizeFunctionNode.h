// "randomize"(&seed): stores a seed drawn from the time, the process clock and a call counter;
// yields 0.
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

class RandomizeFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override;
};

} // namespace Expr
