// The base of every node of a parsed expression tree. Function classes registered from outside the
// engine derive from Expr::FunctionNode, not from this class directly.
#pragma once

#include "expr/Expression.h"

namespace Expr {

class Parser;

class Node
{
public:
    // NullPointerException "Node::Node" for a null expression.
    explicit Node(Expression* expression);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The abort test, then this node's value. Every child is evaluated through here.
    double Evaluate()
    {
        m_expression->TestAbort(false);
        return DoEvaluate();
    }

    // Builds the children from the tokens first..last (inclusive); selector is the index of the token
    // that chose this node kind.
    virtual void Parse(Parser& parser, int first, int last, int selector) = 0;

protected:
    virtual double DoEvaluate() = 0;
    Expression* GetExpression() const { return m_expression; }

private:
    Expression* m_expression;
};

} // namespace Expr
