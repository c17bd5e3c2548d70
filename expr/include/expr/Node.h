// The base of every node of a parsed expression tree. Function classes registered from outside the
// engine derive from Expr::FunctionNode, not from this class directly.
#pragma once

#include "expr/Expression.h"

#include <cstdint>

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

    // The abort test, then this node's value. Every child is evaluated through here. A sub-tree that
    // can neither fail nor write is counted for the abort test on entry, all its nodes at once, and
    // evaluated without a virtual call per node: nothing in it could tell the difference.
    double Evaluate()
    {
        if (m_countedNodes > 0) {
            m_expression->CountEvaluations(m_countedNodes);
            return EvaluateCounted();
        }
        m_expression->TestAbort(false);
        return DoEvaluate();
    }

    // Builds the children from the tokens first..last (inclusive); selector is the index of the token
    // that chose this node kind.
    virtual void Parse(Parser& parser, int first, int last, int selector) = 0;

protected:
    // The node kinds evaluated without a virtual call.
    enum class Operation : std::uint8_t
    {
        kGeneral,
        kConstant,
        kVariable,
        kAdd,
        kSubtract,
        kMultiply,
        kNegate,
    };

    virtual double DoEvaluate() = 0;
    Expression* GetExpression() const { return m_expression; }

    // A number written in the text, or a constant sub-tree of that many nodes folded at parse time.
    void SetConstant(double value, std::int32_t nodes);
    // A value-list item, read at every evaluation.
    void SetVariable(const double* address);
    // An arithmetic operation (add, subtract, multiply; negate without second) over parsed operands:
    // evaluated without virtual calls when the operands are, folded when they are constants.
    void SetOperation(Operation operation, Node& first, Node* second);
    // Both operands' values when both are constants.
    static bool ConstantOperands(const Node& first, const Node& second, double& firstValue,
                                 double& secondValue);
    // Folds this node, whose operands are both constants, to value.
    void SetFolded(double value, const Node& first, const Node& second);

private:
    double EvaluateCounted() const
    {
        switch (m_operation) {
        case Operation::kConstant:
            return m_constant;
        case Operation::kVariable:
            return *m_variable;
        case Operation::kAdd: {
            const double left = m_first->EvaluateCounted();
            return left + m_second->EvaluateCounted();
        }
        case Operation::kSubtract: {
            const double left = m_first->EvaluateCounted();
            return left - m_second->EvaluateCounted();
        }
        case Operation::kMultiply: {
            const double left = m_first->EvaluateCounted();
            return left * m_second->EvaluateCounted();
        }
        case Operation::kNegate:
            return -m_first->EvaluateCounted();
        case Operation::kGeneral:
            break;
        }
        return 0.0;
    }

    Expression* m_expression;
    Operation m_operation = Operation::kGeneral;
    // The nodes one evaluation of this sub-tree counts for the abort test; 0 for a general node,
    // which counts itself and leaves its children to count theirs.
    std::int32_t m_countedNodes = 0;
    union {
        double m_constant;
        const double* m_variable;
    };
    const Node* m_first = nullptr;
    const Node* m_second = nullptr;
};

} // namespace Expr
