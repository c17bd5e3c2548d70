// A leading "-": the operand's negation.
#pragma once

#include "expr/include/expr/Node.h"

#include <memory>

namespace Expr {

// Owns the operand's subtree; Parse must succeed before evaluation, since m_operand is null until
// then.
class NegateNode final : public Node
{
public:
    using Node::Node;
    void Parse(Parser& parser, int first, int last, int selector) override;

protected:
    // Flips the sign instead of subtracting from 0, so an operand of 0 gives -0.
    double DoEvaluate() override { return -m_operand->Evaluate(); }

private:
    std::unique_ptr<Node> m_operand;
};

} // namespace Expr
