// "rescale"(a, b, c, d, e): a mapped linearly from b..c onto d..e; d when b equals c.
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

class RescaleFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override;
};

} // namespace Expr
