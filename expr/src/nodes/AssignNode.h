// name = right side: stores the right side's value in the named variable and yields it.
#pragma once

#include "expr/include/expr/Node.h"

#include <memory>

namespace Expr {

class AssignNode final : public Node
{
public:
    using Node::Node;
    void Parse(Parser& parser, int first, int last, int selector) override;

protected:
    double DoEvaluate() override { return *m_target = m_right->Evaluate(); }

private:
    double* m_target = nullptr;
    std::unique_ptr<Node> m_right;
};

} // namespace Expr
