// "poly"(x, c1, ..., ck): c1 x^(k-1) + ... + ck. Each coefficient is evaluated as its term is added;
// a failed power raises MathException "poly" once all terms ran.
#pragma once

#include "expr/include/expr/FunctionNode.h"

namespace Expr {

class PolyFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override;
};

} // namespace Expr
