// The shared shape of the binary operators: a left and a right operand around the selecting operator.
#pragma once

#include "expr/include/expr/Node.h"

#include <memory>

namespace Expr {

class BinaryNode : public Node
{
public:
    using Node::Node;
    // The operator must have tokens on both sides; the left operand is parsed first.
    void Parse(Parser& parser, int first, int last, int selector) final;

protected:
    // Called once both operands are parsed: where a node kind says how it is evaluated or folded.
    virtual void OnOperandsParsed(Node& left, Node& right) = 0;
    Node& Left() { return *m_left; }
    Node& Right() { return *m_right; }

private:
    std::unique_ptr<Node> m_left;
    std::unique_ptr<Node> m_right;
};

} // namespace Expr
