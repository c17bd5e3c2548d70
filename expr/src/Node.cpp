#include "expr/Node.h"

#include "expr/Exceptions.h"

namespace Expr {

Node::Node(Expression* expression) : m_expression(expression)
{
    if (expression == nullptr)
        throw NullPointerException("Node::Node");
}

Node::~Node() = default;

} // namespace Expr
