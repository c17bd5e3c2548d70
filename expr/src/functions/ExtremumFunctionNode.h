// "min" and "max": every argument is evaluated; the running value starts with the first and is
// replaced by each later argument for which Replaces(argument, running value) holds.
#pragma once

#include "expr/include/expr/FunctionNode.h"
#include "expr/src/functions/Routines.h"

namespace Expr {

template <bool (*Replaces)(double, double)> class ExtremumFunctionNode final : public FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    void OnArgumentsParsed() override
    {
        SetOperation(Replaces == Routines::Above ? Operation::kMax : Operation::kMin, ArgumentNodes());
    }
    double DoEvaluate() override
    {
        double running = EvaluateArgument(0);
        for (std::size_t i = 1; i < GetArgumentCount(); ++i) {
            const double candidate = EvaluateArgument(i);
            if (Replaces(candidate, running))
                running = candidate;
        }
        return running;
    }
};

} // namespace Expr
