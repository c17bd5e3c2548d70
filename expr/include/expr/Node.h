// The base of every node of a parsed expression tree. Function classes registered from outside the
// engine derive from Expr::FunctionNode, not from this class directly.
#pragma once

#include "expr/Expression.h"

#include <cstddef>
#include <cstdint>
#include <vector>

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
    //
    // A sub-tree of numbers, variables and arithmetic writes nothing, so when the abort countdown
    // will not run out inside it, nothing could tell apart counting all its nodes on entry and
    // counting each as it is reached: it is then counted at once and run as a flat program, without
    // a virtual call per node. Otherwise, and for every other node, the node counts itself and
    // evaluates its children one by one.
    double Evaluate()
    {
        if (m_countedNodes > 0 && m_expression->CountAtOnce(m_countedNodes)) {
            if (m_operation == Operation::kConstant)
                return m_constant;
            if (m_operation == Operation::kVariable)
                return *m_variable;
            return RunProgram();
        }
        m_expression->TestAbort(false);
        return DoEvaluate();
    }

    // Builds the children from the tokens first..last (inclusive); selector is the index of the token
    // that chose this node kind.
    virtual void Parse(Parser& parser, int first, int last, int selector) = 0;

protected:
    // The node kinds a program can hold.
    enum class Operation : std::uint8_t
    {
        kGeneral,
        kConstant,
        kVariable,
        kNegate,
        kAdd,
        kSubtract,
        kMultiply,
        kDivide,
        kPower,
    };

    virtual double DoEvaluate() = 0;
    Expression* GetExpression() const { return m_expression; }

    // A number written in the text, or a constant sub-tree of that many nodes folded at parse time.
    void SetConstant(double value, std::int32_t nodes);
    // A value-list item, read at every evaluation.
    void SetVariable(const double* address);
    // An operation (negate without second) over operands already parsed: part of a program when its
    // operands are. Constant operands are folded, unless the operation fails on them.
    void SetOperation(Operation operation, Node& first, Node* second);

private:
    // Push a number or a variable, or combine the top of the stack with a number, a variable or the
    // value below the top. Each binary operation has its three codes in that order.
    enum class StepCode : std::uint8_t
    {
        kPushConstant,
        kPushVariable,
        kNegate,
        kAddConstant,
        kAddVariable,
        kAddTop,
        kSubtractConstant,
        kSubtractVariable,
        kSubtractTop,
        kMultiplyConstant,
        kMultiplyVariable,
        kMultiplyTop,
        kDivideConstant,
        kDivideVariable,
        kDivideTop,
        kPowerConstant,
        kPowerVariable,
        kPowerTop,
    };
    struct Step
    {
        StepCode code;
        // For a step that can fail: the nodes counted, in the tree's own order, when it fails.
        std::int32_t countedAtFailure;
        union {
            double constant;
            const double* variable;
        };
    };
    class ProgramBuilder;

    // An operation on constants (second unused for negate); false when it fails on them, so the
    // failure stays where the text put it: at evaluation.
    static bool Fold(Operation operation, double first, double second, double& result);
    // Built on the first run, so only the roots of such sub-trees hold a program.
    double RunProgram();
    // The division and power steps, which fail as the "/" and "^" nodes do.
    void Divide(double& dividend, double divisor, const Step& step);
    void Power(double& base, double exponent, const Step& step);
    // Gives back what the program counted beyond the failing step, then raises its exception.
    [[noreturn]] void FailStep(const Step& step);

    Expression* m_expression;
    Operation m_operation = Operation::kGeneral;
    // The nodes this sub-tree counts at once; 0 for a node that never runs as a program.
    std::int32_t m_countedNodes = 0;
    union {
        double m_constant;
        const double* m_variable;
    };
    const Node* m_first = nullptr;
    const Node* m_second = nullptr;
    std::vector<Step> m_program;
    std::vector<double> m_stack;
};

} // namespace Expr
