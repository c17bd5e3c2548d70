// A number written in the expression.
#pragma once

#include "expr/include/expr/Node.h"

namespace Expr {

class ValueNode final : public Node
{
public:
    using Node::Node;
    void Parse(Parser& parser, int first, int last, int selector) override;

protected:
    double DoEvaluate() override { return m_value; }

private:
    double m_value = 0.0;
};

} // namespace Expr
