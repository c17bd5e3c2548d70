// "clamp"(a, low, high): a wrapped around into the interval low..high, so with 0 and 360, 370 gives
// 10 and -10 gives 350.
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

class ClampFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override;
};

} // namespace Expr
