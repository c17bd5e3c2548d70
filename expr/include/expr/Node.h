// The base of every node of a parsed expression tree. Function classes registered from outside the
// engine derive from Expr::FunctionNode, not from this class directly.
#pragma once

#include "expr/include/expr/Expression.h"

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
    // A sub-tree of the engine's own kinds (numbers, variables, operators, assignments, statements,
    // "if", the comparisons, "min" and "max") runs as a flat program without a virtual call per
    // node, when the abort countdown cannot run out within it: the program counts what it reached,
    // in one go at its end or failure, and with no consultation in between nothing can tell that
    // from counting node by node. Otherwise, and for every other node, the node counts itself and
    // evaluates its children one by one.
    double Evaluate()
    {
        if (m_mostNodes > 0 && m_expression->CountdownCovers(m_mostNodes)) {
            if (m_operation == Operation::kConstant) {
                m_expression->CountNodes(m_mostNodes);
                return m_constant;
            }
            if (m_operation == Operation::kVariable) {
                m_expression->CountNodes(1);
                return *m_variable;
            }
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
        kAssign,
        kStatements,
        kIf,
        kEqual,
        kAbove,
        kBelow,
        kMax,
        kMin,
    };

    virtual double DoEvaluate() = 0;
    Expression* GetExpression() const { return m_expression; }

    // A number written in the text, or a constant sub-tree of that many nodes folded at parse time.
    void SetConstant(double value, std::int32_t nodes);
    // A value-list item, read at every evaluation.
    void SetVariable(const double* address);
    // A node of a program kind over its operands, parsed already, in the order it evaluates them:
    // part of a program when every operand is. An assignment gives its target. Arithmetic on
    // constants is folded, unless it fails on them.
    void SetOperation(Operation operation, std::vector<Node*> operands, double* target = nullptr);

private:
    enum class StepCode : std::uint8_t;
    struct Step
    {
        // Where the step's code starts, set once the program is laid out: each step jumps straight to
        // the next one's.
        const void* address;
        union {
            double constant;
            const double* variable;
            double* target;
        };
        // A pair's second operand.
        union {
            double secondConstant;
            const double* secondVariable;
        };
        // The nodes the tree's own order reaches from the program's first step to the end of this one,
        // every "if" taken into its first branch; the jumps correct it for the branches they pass.
        std::int32_t counted;
        // A jump's target, and the nodes counted on the steps it passes over.
        std::uint32_t jump;
        std::int32_t skipped;
        StepCode code;
    };
    class ProgramBuilder;

    // Arithmetic on constants; false when it fails on them, so the failure stays where the text put
    // it: at evaluation.
    static bool Fold(Operation operation, const std::vector<Node*>& operands, double& result);
    // Built on the first run, so only the roots of such sub-trees hold a program.
    double RunProgram();
    // Counts the nodes reached up to the failing step, then raises its exception.
    [[noreturn]] void Fail(const Step& step, std::int32_t passed);

    Expression* m_expression;
    Operation m_operation = Operation::kGeneral;
    // The most nodes one evaluation of this sub-tree can reach; 0 for a node outside programs.
    std::int32_t m_mostNodes = 0;
    union {
        double m_constant;
        const double* m_variable;
        double* m_target;
    };
    std::vector<const Node*> m_operands;
    std::vector<Step> m_program;
    std::vector<double> m_stack;
};

} // namespace Expr
