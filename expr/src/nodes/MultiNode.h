// Statements separated by ";": evaluated in order, yielding the last one's value.
#pragma once

#include "expr/include/expr/Node.h"

#include <memory>
#include <vector>

namespace Expr {

class MultiNode final : public Node
{
public:
    using Node::Node;
    void Parse(Parser& parser, int first, int last, int selector) override;

protected:
    double DoEvaluate() override;

private:
    std::vector<std::unique_ptr<Node>> m_statements;
};

} // namespace Expr
