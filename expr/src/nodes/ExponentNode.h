// left ^ right through the maths library's pow; a math error raises MathException "^".
#pragma once

#include "nodes/BinaryNode.h"

namespace Expr {

class ExponentNode final : public BinaryNode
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
