// "pol2rect"(radius, angle, &x, &y): the rectangular form of a point; yields x. Nothing is
// written when a routine fails.
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

class Pol2RectFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override;
};

} // namespace Expr
