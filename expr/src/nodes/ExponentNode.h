// left ^ right through the maths library's pow; a math error raises MathException "^".
#pragma once

#include "expr/src/nodes/BinaryNode.h"

namespace Expr {

class ExponentNode final : public BinaryNode
{
public:
    using BinaryNode::BinaryNode;

protected:
    void OnOperandsParsed(Node& left, Node& right) override
    {
        SetOperation(Operation::kPower, {&left, &right});
    }
    double DoEvaluate() override;
};

} // namespace Expr
