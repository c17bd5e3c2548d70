// A two-argument built-in whose routine's failure raises MathException with the function's name
// ("mod", "atan2"); a is evaluated before b.
#pragma once

#include "expr/src/MathCall.h"
#include "expr/include/expr/Exceptions.h"
#include "expr/include/expr/FunctionNode.h"

namespace Expr {

template <double (*Routine)(double, double)> class BinaryMathFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    double DoEvaluate() override
    {
        const double a = EvaluateArgument(0);
        const double b = EvaluateArgument(1);
        double result;
        if (!MathCall::Binary(Routine, a, b, result))
            throw MathException(GetName());
        return result;
    }
};

} // namespace Expr
