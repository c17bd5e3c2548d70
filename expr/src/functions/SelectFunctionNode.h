// "select"(a, b, c [, d]): b for a below 0, c for a equal to 0, otherwise (above 0 or NaN) d when
// given, else c; only the chosen branch runs.
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

class SelectFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override;
};

} // namespace Expr
