// "if"(a, b, c): b when a is true (non-zero, NaN included), else c; only the chosen branch runs.
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

class IfFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    void OnArgumentsParsed() override { SetOperation(Operation::kIf, ArgumentNodes()); }
    double DoEvaluate() override;
};

} // namespace Expr
