// Node. Sections: construction, parse-time set-up, programs.
#include "expr/Node.h"

#include "MathCall.h"
#include "expr/Exceptions.h"

#include <algorithm>

namespace Expr {

// ---- Construction ----

Node::Node(Expression* expression) : m_expression(expression), m_constant(0.0)
{
    if (expression == nullptr)
        throw NullPointerException("Node::Node");
}

Node::~Node() = default;

// ---- Parse-time set-up ----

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
    const std::int32_t nodes = 1 + first.m_countedNodes + (second != nullptr ? second->m_countedNodes : 0);
    double folded;
    if (first.m_operation == Operation::kConstant &&
        (second == nullptr || second->m_operation == Operation::kConstant) &&
        Fold(operation, first.m_constant, second != nullptr ? second->m_constant : 0.0, folded)) {
        SetConstant(folded, nodes);
        return;
    }
    m_operation = operation;
    m_first = &first;
    m_second = second;
    m_countedNodes = nodes;
}

bool Node::Fold(Operation operation, double first, double second, double& result)
{
    switch (operation) {
    case Operation::kNegate:
        result = -first;
        return true;
    case Operation::kAdd:
        result = first + second;
        return true;
    case Operation::kSubtract:
        result = first - second;
        return true;
    case Operation::kMultiply:
        result = first * second;
        return true;
    case Operation::kDivide:
        result = first / second;
        return second != 0.0;
    case Operation::kPower:
        return MathCall::Power(first, second, result);
    default:
        return false;
    }
}

// ---- Programs ----

// Lays a sub-tree out as steps in evaluation order, left operand before right, a number or a
// variable as the right operand taken straight into its operation's step.
class Node::ProgramBuilder
{
public:
    std::vector<Step> steps;
    std::size_t maxDepth = 0;

    // before: the nodes the tree's own order counts ahead of this one, for the failing steps.
    void Append(const Node& node, std::int32_t before)
    {
        switch (node.m_operation) {
        case Operation::kConstant:
            Push(StepCode::kPushConstant).constant = node.m_constant;
            return;
        case Operation::kVariable:
            Push(StepCode::kPushVariable).variable = node.m_variable;
            return;
        case Operation::kNegate:
            Append(*node.m_first, before + 1);
            Add(StepCode::kNegate);
            return;
        default:
            AppendBinary(node, before);
            return;
        }
    }

private:
    void AppendBinary(const Node& node, std::int32_t before)
    {
        const Node& first = *node.m_first;
        const Node& second = *node.m_second;
        // A division evaluates its divisor first and fails before the dividend; a power fails
        // after both.
        const bool divide = node.m_operation == Operation::kDivide;
        const std::int32_t firstBefore = before + 1 + (divide ? second.m_countedNodes : 0);
        const std::int32_t secondBefore = before + 1 + (divide ? 0 : first.m_countedNodes);
        const std::int32_t countedAtFailure =
            divide ? before + 1 + second.m_countedNodes : before + node.m_countedNodes;
        Append(first, firstBefore);
        const auto code = [&](int operand) {
            return static_cast<StepCode>(static_cast<int>(FirstCode(node.m_operation)) + operand);
        };
        if (second.m_operation == Operation::kConstant) {
            Add(code(0), countedAtFailure).constant = second.m_constant;
        } else if (second.m_operation == Operation::kVariable) {
            Add(code(1), countedAtFailure).variable = second.m_variable;
        } else {
            Append(second, secondBefore);
            Add(code(2), countedAtFailure);
            --m_depth;
        }
    }

    static StepCode FirstCode(Operation operation)
    {
        switch (operation) {
        case Operation::kAdd:
            return StepCode::kAddConstant;
        case Operation::kSubtract:
            return StepCode::kSubtractConstant;
        case Operation::kMultiply:
            return StepCode::kMultiplyConstant;
        case Operation::kDivide:
            return StepCode::kDivideConstant;
        default:
            return StepCode::kPowerConstant;
        }
    }

    Step& Push(StepCode code)
    {
        maxDepth = std::max(maxDepth, ++m_depth);
        return Add(code);
    }

    Step& Add(StepCode code, std::int32_t countedAtFailure = 0)
    {
        steps.push_back(Step{code, countedAtFailure, {0.0}});
        return steps.back();
    }

    std::size_t m_depth = 0;
};

double Node::RunProgram()
{
    if (m_program.empty()) {
        ProgramBuilder builder;
        builder.Append(*this, 0);
        m_program = std::move(builder.steps);
        // Slot 0 lies below the first push, so the top pointer always points into the stack.
        m_stack.resize(builder.maxDepth + 1);
    }
    double* top = m_stack.data();
    for (const Step& step : m_program) {
        switch (step.code) {
        case StepCode::kPushConstant:
            *++top = step.constant;
            break;
        case StepCode::kPushVariable:
            *++top = *step.variable;
            break;
        case StepCode::kNegate:
            *top = -*top;
            break;
        case StepCode::kAddConstant:
            *top += step.constant;
            break;
        case StepCode::kAddVariable:
            *top += *step.variable;
            break;
        case StepCode::kAddTop:
            --top;
            *top += top[1];
            break;
        case StepCode::kSubtractConstant:
            *top -= step.constant;
            break;
        case StepCode::kSubtractVariable:
            *top -= *step.variable;
            break;
        case StepCode::kSubtractTop:
            --top;
            *top -= top[1];
            break;
        case StepCode::kMultiplyConstant:
            *top *= step.constant;
            break;
        case StepCode::kMultiplyVariable:
            *top *= *step.variable;
            break;
        case StepCode::kMultiplyTop:
            --top;
            *top *= top[1];
            break;
        case StepCode::kDivideConstant:
            Divide(*top, step.constant, step);
            break;
        case StepCode::kDivideVariable:
            Divide(*top, *step.variable, step);
            break;
        case StepCode::kDivideTop:
            --top;
            Divide(*top, top[1], step);
            break;
        case StepCode::kPowerConstant:
            Power(*top, step.constant, step);
            break;
        case StepCode::kPowerVariable:
            Power(*top, *step.variable, step);
            break;
        case StepCode::kPowerTop:
            --top;
            Power(*top, top[1], step);
            break;
        }
    }
    return m_stack[1];
}

void Node::Divide(double& dividend, double divisor, const Step& step)
{
    if (divisor == 0.0)
        FailStep(step);
    dividend /= divisor;
}

void Node::Power(double& base, double exponent, const Step& step)
{
    if (!MathCall::Power(base, exponent, base))
        FailStep(step);
}

void Node::FailStep(const Step& step)
{
    m_expression->Uncount(m_countedNodes - step.countedAtFailure);
    if (step.code >= StepCode::kPowerConstant)
        throw MathException("^");
    throw DivideByZeroException();
}

} // namespace Expr
