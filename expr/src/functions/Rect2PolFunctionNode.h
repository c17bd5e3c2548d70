// "rect2pol"(x, y, &radius, &angle): the polar form of a point, the angle in 0..2 pi; yields the
// radius. Nothing is written when a routine fails.
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

class Rect2PolFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override;
};

} // namespace Expr
