// "clip"(a, low, high): a limited to low..high; all three are evaluated.
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

class ClipFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override;
};

} // namespace Expr
