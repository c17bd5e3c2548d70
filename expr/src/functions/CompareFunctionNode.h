// "equal", "above", "below": 1 when the comparison of a with b holds, else 0.
#pragma once

#include "expr/include/expr/FunctionNode.h"
#include "expr/src/functions/Routines.h"

namespace Expr {

template <bool (*Holds)(double, double)> class CompareFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    void OnArgumentsParsed() override
    {
        // Any routine other than Equal and Above is registered as kBelow, so a new comparison
        // needs its own case here.
        SetOperation(Holds == Routines::Equal   ? Operation::kEqual
                     : Holds == Routines::Above ? Operation::kAbove
                                                : Operation::kBelow,
                     ArgumentNodes());
    }
    double DoEvaluate() override
    {
        // Taken into a local first, because C++ does not fix the order in which a call's arguments
        // are evaluated.
        const double a = EvaluateArgument(0);
        return Holds(a, EvaluateArgument(1)) ? 1.0 : 0.0;
    }
};

} // namespace Expr
