// left / right. The divisor is evaluated first and a zero divisor (+0 or -0, not NaN) raises
// DivideByZeroException before the dividend runs, so side effects happen right operand first.
#pragma once

#include "nodes/BinaryNode.h"

namespace Expr {

class DivideNode final : public BinaryNode
{
public:
    using BinaryNode::BinaryNode;

protected:
    // Constant operands are folded when the operation succeeds on them; otherwise it fails at every
    // evaluation, as written.
    void OnOperandsParsed(Node& left, Node& right) override;
    double DoEvaluate() override;
};

} // namespace Expr
