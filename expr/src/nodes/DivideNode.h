// left / right. The divisor is evaluated first and a zero divisor (+0 or -0, not NaN) raises
// DivideByZeroException before the dividend runs, so side effects happen right operand first.
#pragma once

#include "expr/src/nodes/BinaryNode.h"

namespace Expr {

class DivideNode final : public BinaryNode
{
public:
    using BinaryNode::BinaryNode;

protected:
    void OnOperandsParsed(Node& left, Node& right) override
    {
        SetOperation(Operation::kDivide, {&left, &right});
    }
    double DoEvaluate() override;
};

} // namespace Expr
