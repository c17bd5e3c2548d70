// A one-argument built-in whose routine's failure raises MathException with the function's name
// ("sqrt", the trigonometric and hyperbolic functions, "log", "ln", "exp").
#pragma once

#include "expr/src/MathCall.h"
#include "expr/include/expr/Exceptions.h"
#include "expr/include/expr/FunctionNode.h"

namespace Expr {

template <double (*Routine)(double)> class MathFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override
    {
        double result;
        if (!MathCall::Unary(Routine, EvaluateArgument(0), result))
            throw MathException(GetName());
        return result;
    }
};

} // namespace Expr
