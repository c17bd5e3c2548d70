// Reads a value-list item (variable or constant) at every evaluation, so a change made by the list's
// owner between evaluations is seen without parsing again.
#pragma once

#include "expr/include/expr/Node.h"

namespace Expr {

class VariableNode final : public Node
{
public:
    using Node::Node;
    void Parse(Parser& parser, int first, int last, int selector) override;

protected:
    double DoEvaluate() override { return *m_address; }

private:
    double* m_address = nullptr;
};

} // namespace Expr
