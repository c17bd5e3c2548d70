#include "expr/Node.h"

#include "expr/Exceptions.h"

namespace Expr {

Node::Node(Expression* expression) : m_expression(expression), m_constant(0.0)
{
    if (expression == nullptr)
        throw NullPointerException("Node::Node");
}

Node::~Node() = default;

void Node::SetConstant(double value, std::int32_t nodes)
{
    m_operation = Operation::kConstant;
    m_constant = value;
    m_countedNodes = nodes;
}

void Node::SetVariable(const double* address)
{
    m_operation = Operation::kVariable;
    m_variable = address;
    m_countedNodes = 1;
}

void Node::SetOperation(Operation operation, Node& first, Node* second)
{
    if (first.m_countedNodes == 0 || (second != nullptr && second->m_countedNodes == 0))
        return;
    m_operation = operation;
    m_first = &first;
    m_second = second;
    m_countedNodes = 1 + first.m_countedNodes + (second != nullptr ? second->m_countedNodes : 0);
    if (first.m_operation == Operation::kConstant &&
        (second == nullptr || second->m_operation == Operation::kConstant))
        SetConstant(EvaluateCounted(), m_countedNodes);
}

bool Node::ConstantOperands(const Node& first, const Node& second, double& firstValue, double& secondValue)
{
    if (first.m_operation != Operation::kConstant || second.m_operation != Operation::kConstant)
        return false;
    firstValue = first.m_constant;
    secondValue = second.m_constant;
    return true;
}

void Node::SetFolded(double value, const Node& first, const Node& second)
{
    SetConstant(value, 1 + first.m_countedNodes + second.m_countedNodes);
}

} // namespace Expr
