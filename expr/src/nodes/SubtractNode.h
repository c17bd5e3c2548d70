// left - right, the left operand evaluated first.
#pragma once

#include "expr/src/nodes/BinaryNode.h"

namespace Expr {

class SubtractNode final : public BinaryNode
{
public:
    using BinaryNode::BinaryNode;

protected:
    void OnOperandsParsed(Node& left, Node& right) override
    {
        SetOperation(Operation::kSubtract, {&left, &right});
    }
    double DoEvaluate() override
    {
        // The local forces the order, which C++ leaves open for the operands of "-"; it matters
        // when one side assigns a variable that the other reads.
        const double left = Left().Evaluate();
        return left - Right().Evaluate();
    }
};

} // namespace Expr
