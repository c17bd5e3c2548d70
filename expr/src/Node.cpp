// Node. Sections: construction, parse-time set-up, programs.
#include "expr/include/expr/Node.h"

#include "expr/src/MathCall.h"
#include "expr/include/expr/Exceptions.h"

#include <algorithm>

namespace Expr {

// The operations a step can apply to two leaves (numbers or variables) at once, pushing the result.
#define ZEM8_PAIR_OPERATIONS(X) X(Add) X(Subtract) X(Multiply) X(Equal) X(Above) X(Below) X(Max) X(Min)
// The arithmetic that combines the value so far with a pair's result in the same step: outer, then inner.
#define ZEM8_NESTED_PAIRS(X)                                                                                 \
    X(Add, Add) X(Add, Subtract) X(Add, Multiply)                                                            \
    X(Subtract, Add) X(Subtract, Subtract) X(Subtract, Multiply)                                             \
    X(Multiply, Add) X(Multiply, Subtract) X(Multiply, Multiply)

// Push a number or a variable; combine the top of the stack with a number, a variable or the value
// below it (each binary operation has its three codes in that order); the steps of division,
// assignment, statements, "if" and the functions; then the pairs. A "set" code is its push code
// following a pop: it replaces the top instead of pushing over it.
enum class Node::StepCode : std::uint8_t
{
    kPushConstant,
    kPushVariable,
    kSetConstant,
    kSetVariable,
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
    kPowerConstant,
    kPowerVariable,
    kPowerTop,
    // A divisor on the top fails when it is zero, before the dividend runs; the dividend then
    // comes on top of it.
    kCheckDivisor,
    kDivideBelow,
    // By a constant other than zero, which cannot fail.
    kDivideConstant,
    kStore,
    kPop,
    kJumpIfZero,
    kJump,
    // Comparisons give 1 or 0; "max" and "min" keep the running value unless the next one replaces
    // it.
    kEqualConstant,
    kEqualVariable,
    kEqualTop,
    kAboveConstant,
    kAboveVariable,
    kAboveTop,
    kBelowConstant,
    kBelowVariable,
    kBelowTop,
    kMaxConstant,
    kMaxVariable,
    kMaxTop,
    kMinConstant,
    kMinVariable,
    kMinTop,
    // A number first and a sub-expression second, where the order matters: the number minus the
    // value, "max" and "min" with the number as the running value.
    kSubtractFromConstant,
    kMaxOfConstant,
    kMinOfConstant,
    // An "if" whose condition compares two leaves: jumps to its second branch unless the comparison
    // holds.
    kJumpUnlessEqualVV,
    kJumpUnlessEqualVC,
    kJumpUnlessEqualCV,
    kJumpUnlessAboveVV,
    kJumpUnlessAboveVC,
    kJumpUnlessAboveCV,
    kJumpUnlessBelowVV,
    kJumpUnlessBelowVC,
    kJumpUnlessBelowCV,
    // A variable divided by a number other than zero, which cannot fail: pushed, set, or combined
    // with the value so far by addition, subtraction or multiplication.
    kPushDivideVC,
    kSetDivideVC,
    kAddDivideVC,
    kSubtractDivideVC,
    kMultiplyDivideVC,
    kEnd,
    // Variable and variable, variable and number, number and variable; pushed, then set.
#define ZEM8_PAIR_CODES(operation)                                                                           \
    kPush##operation##VV, kPush##operation##VC, kPush##operation##CV, kSet##operation##VV,                   \
        kSet##operation##VC, kSet##operation##CV,
    ZEM8_PAIR_OPERATIONS(ZEM8_PAIR_CODES)
#undef ZEM8_PAIR_CODES
#define ZEM8_NESTED_CODES(outer, inner) k##outer##inner##VV, k##outer##inner##VC, k##outer##inner##CV,
    ZEM8_NESTED_PAIRS(ZEM8_NESTED_CODES)
#undef ZEM8_NESTED_CODES
    kCount,
};

namespace {

// How a pair code follows its operation's first code.
constexpr int kPairShapes = 3;
// The arithmetic operations that nest pairs, in the order of their codes.
constexpr int kNestingOperations = 3;

} // namespace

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
    m_mostNodes = nodes;
}

void Node::SetVariable(const double* address)
{
    m_operation = Operation::kVariable;
    m_variable = address;
    m_mostNodes = 1;
}

void Node::SetOperation(Operation operation, std::vector<Node*> operands, double* target)
{
    std::int32_t nodes = 1;
    for (const Node* operand : operands) {
        if (operand->m_mostNodes == 0)
            return;
        nodes += operand->m_mostNodes;
    }
    // Only one branch of an "if" runs.
    if (operation == Operation::kIf)
        nodes -= std::min(operands[1]->m_mostNodes, operands[2]->m_mostNodes);
    double folded;
    if (Fold(operation, operands, folded)) {
        SetConstant(folded, nodes);
        return;
    }
    m_operation = operation;
    m_mostNodes = nodes;
    m_target = target;
    m_operands.assign(operands.begin(), operands.end());
}

bool Node::Fold(Operation operation, const std::vector<Node*>& operands, double& result)
{
    for (const Node* operand : operands) {
        if (operand->m_operation != Operation::kConstant)
            return false;
    }
    const double first = operands[0]->m_constant;
    const double second = operands.size() > 1 ? operands[1]->m_constant : 0.0;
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

// Lays a sub-tree out as steps in the order the nodes evaluate, each step carrying the nodes reached
// from the start to its end, so a failing step and the end know how many the tree's own order counted.
class Node::ProgramBuilder
{
public:
    std::vector<Step> steps;
    std::size_t maxDepth = 0;

    void Append(const Node& node)
    {
        switch (node.m_operation) {
        case Operation::kConstant:
            Reach(node.m_mostNodes);
            Push(StepCode::kPushConstant).constant = node.m_constant;
            return;
        case Operation::kVariable:
            Reach(1);
            Push(StepCode::kPushVariable).variable = node.m_variable;
            return;
        case Operation::kNegate:
            Reach(1);
            Append(*node.m_operands[0]);
            Emit(StepCode::kNegate);
            return;
        case Operation::kAdd:
            return AppendCombined(node, StepCode::kAddConstant, StepCode::kPushAddVV);
        case Operation::kSubtract:
            return AppendCombined(node, StepCode::kSubtractConstant, StepCode::kPushSubtractVV);
        case Operation::kMultiply:
            return AppendCombined(node, StepCode::kMultiplyConstant, StepCode::kPushMultiplyVV);
        case Operation::kPower:
            return AppendCombined(node, StepCode::kPowerConstant, StepCode::kCount);
        case Operation::kDivide:
            return AppendDivide(node);
        case Operation::kAssign:
            Reach(1);
            Append(*node.m_operands[0]);
            Emit(StepCode::kStore).target = node.m_target;
            return;
        case Operation::kStatements:
            return AppendStatements(node);
        case Operation::kIf:
            return AppendIf(node);
        case Operation::kEqual:
            return AppendCombined(node, StepCode::kEqualConstant, StepCode::kPushEqualVV);
        case Operation::kAbove:
            return AppendCombined(node, StepCode::kAboveConstant, StepCode::kPushAboveVV);
        case Operation::kBelow:
            return AppendCombined(node, StepCode::kBelowConstant, StepCode::kPushBelowVV);
        case Operation::kMax:
            return AppendCombined(node, StepCode::kMaxConstant, StepCode::kPushMaxVV);
        case Operation::kMin:
            return AppendCombined(node, StepCode::kMinConstant, StepCode::kPushMinVV);
        case Operation::kGeneral:
            return;
        }
    }

    // The end, and each jump told the nodes counted on the steps it passes over.
    void End()
    {
        Emit(StepCode::kEnd);
        for (Step& step : steps) {
            if (IsJump(step.code))
                step.skipped = steps[step.jump - 1].counted - step.counted;
        }
    }

private:
    static bool IsJump(StepCode code)
    {
        return code == StepCode::kJumpIfZero || code == StepCode::kJump ||
               (code >= StepCode::kJumpUnlessEqualVV && code <= StepCode::kJumpUnlessBelowCV);
    }

    static bool IsLeaf(const Node& node)
    {
        return node.m_operation == Operation::kConstant || node.m_operation == Operation::kVariable;
    }

    // The first operand, then each later one combined with the value so far (an operator's right
    // operand, a function's next argument): a number or a variable goes straight into the step, and
    // two leaves first make one step of their own where the operation has pair codes.
    void AppendCombined(const Node& node, StepCode withConstant, StepCode pairCode)
    {
        Reach(1);
        const Node& first = *node.m_operands[0];
        std::size_t next = 1;
        const StepCode constantFirst = ConstantFirstCode(withConstant);
        if (pairCode != StepCode::kCount && IsPair(node)) {
            AppendPair(first, *node.m_operands[1], pairCode, true);
            next = 2;
        } else if (constantFirst != StepCode::kCount && first.m_operation == Operation::kConstant &&
                   !IsLeaf(*node.m_operands[1])) {
            // The number is reached first, so a failure in the sub-expression counts it.
            Reach(first.m_mostNodes);
            Append(*node.m_operands[1]);
            Emit(constantFirst).constant = first.m_constant;
            next = 2;
        } else {
            Append(first);
        }
        const auto code = [withConstant](int operand) {
            return static_cast<StepCode>(static_cast<int>(withConstant) + operand);
        };
        for (std::size_t i = next; i < node.m_operands.size(); ++i) {
            const Node& operand = *node.m_operands[i];
            if (operand.m_operation == Operation::kConstant) {
                Reach(operand.m_mostNodes);
                Emit(code(0)).constant = operand.m_constant;
            } else if (operand.m_operation == Operation::kVariable) {
                Reach(1);
                Emit(code(1)).variable = operand.m_variable;
            } else if (const int outer = ArithmeticIndex(withConstant), inner = ArithmeticIndex(operand);
                       outer >= 0 && inner >= 0 && IsPair(operand)) {
                Reach(1);
                AppendPair(*operand.m_operands[0], *operand.m_operands[1],
                           static_cast<StepCode>(static_cast<int>(StepCode::kAddAddVV) +
                                                 (outer * kNestingOperations + inner) * kPairShapes),
                           false);
            } else if (outer >= 0 && IsSafeDivision(operand)) {
                Reach(1);
                AppendDivision(
                    operand, static_cast<StepCode>(static_cast<int>(StepCode::kAddDivideVC) + outer), false);
            } else {
                Append(operand);
                Pop(code(2));
            }
        }
    }

    // A variable divided by a number other than zero.
    static bool IsSafeDivision(const Node& node)
    {
        return node.m_operation == Operation::kDivide &&
               node.m_operands[0]->m_operation == Operation::kVariable &&
               node.m_operands[1]->m_operation == Operation::kConstant &&
               node.m_operands[1]->m_constant != 0.0;
    }

    // Its operands in one step, once its own node was reached.
    void AppendDivision(const Node& node, StepCode code, bool push)
    {
        const Node& divisor = *node.m_operands[1];
        Reach(divisor.m_mostNodes);
        Reach(1);
        Step& step = push ? Push(code) : Emit(code);
        step.variable = node.m_operands[0]->m_variable;
        step.secondConstant = divisor.m_constant;
    }

    // Two leaves, not both numbers.
    static bool IsPair(const Node& node)
    {
        return node.m_operands.size() == 2 && IsLeaf(*node.m_operands[0]) && IsLeaf(*node.m_operands[1]) &&
               !(node.m_operands[0]->m_operation == Operation::kConstant &&
                 node.m_operands[1]->m_operation == Operation::kConstant);
    }

    // The step that combines a number given first with the value of a sub-expression; kCount for
    // none. Addition, multiplication and equality do not depend on the order, and "the number above
    // the value" is "the value below the number", NaN included.
    static StepCode ConstantFirstCode(StepCode withConstant)
    {
        switch (withConstant) {
        case StepCode::kAddConstant:
        case StepCode::kMultiplyConstant:
        case StepCode::kEqualConstant:
            return withConstant;
        case StepCode::kSubtractConstant:
            return StepCode::kSubtractFromConstant;
        case StepCode::kAboveConstant:
            return StepCode::kBelowConstant;
        case StepCode::kBelowConstant:
            return StepCode::kAboveConstant;
        case StepCode::kMaxConstant:
            return StepCode::kMaxOfConstant;
        case StepCode::kMinConstant:
            return StepCode::kMinOfConstant;
        default:
            return StepCode::kCount;
        }
    }

    // Addition, subtraction and multiplication: 0, 1 and 2; -1 for any other.
    static int ArithmeticIndex(StepCode withConstant)
    {
        switch (withConstant) {
        case StepCode::kAddConstant:
            return 0;
        case StepCode::kSubtractConstant:
            return 1;
        case StepCode::kMultiplyConstant:
            return 2;
        default:
            return -1;
        }
    }
    static int ArithmeticIndex(const Node& node)
    {
        switch (node.m_operation) {
        case Operation::kAdd:
            return 0;
        case Operation::kSubtract:
            return 1;
        case Operation::kMultiply:
            return 2;
        default:
            return -1;
        }
    }

    // The first jump code of a comparison; kCount for other conditions.
    static StepCode JumpUnlessCode(const Node& condition)
    {
        switch (condition.m_operation) {
        case Operation::kEqual:
            return StepCode::kJumpUnlessEqualVV;
        case Operation::kAbove:
            return StepCode::kJumpUnlessAboveVV;
        case Operation::kBelow:
            return StepCode::kJumpUnlessBelowVV;
        default:
            return StepCode::kCount;
        }
    }

    // Two leaves, not both numbers: pushed, or combined with the value so far or compared.
    Step& AppendPair(const Node& first, const Node& second, StepCode pairCode, bool push)
    {
        const bool firstIsConstant = first.m_operation == Operation::kConstant;
        const bool secondIsConstant = second.m_operation == Operation::kConstant;
        Reach(firstIsConstant ? first.m_mostNodes : 1);
        Reach(secondIsConstant ? second.m_mostNodes : 1);
        const int shape = firstIsConstant ? 2 : secondIsConstant ? 1 : 0;
        const StepCode code = static_cast<StepCode>(static_cast<int>(pairCode) + shape);
        Step& step = push ? Push(code) : Emit(code);
        if (firstIsConstant)
            step.constant = first.m_constant;
        else
            step.variable = first.m_variable;
        if (secondIsConstant)
            step.secondConstant = second.m_constant;
        else
            step.secondVariable = second.m_variable;
        return step;
    }

    // The divisor runs first and a zero one fails before the dividend runs.
    void AppendDivide(const Node& node)
    {
        Reach(1);
        if (IsSafeDivision(node)) {
            AppendDivision(node, StepCode::kPushDivideVC, true);
            return;
        }
        const Node& divisor = *node.m_operands[1];
        if (divisor.m_operation == Operation::kConstant && divisor.m_constant != 0.0) {
            Reach(divisor.m_mostNodes);
            Append(*node.m_operands[0]);
            Emit(StepCode::kDivideConstant).constant = divisor.m_constant;
            return;
        }
        Append(divisor);
        Emit(StepCode::kCheckDivisor);
        Append(*node.m_operands[0]);
        Pop(StepCode::kDivideBelow);
    }

    void AppendStatements(const Node& node)
    {
        Reach(1);
        for (std::size_t i = 0; i < node.m_operands.size(); ++i) {
            if (i > 0)
                Pop(StepCode::kPop);
            Append(*node.m_operands[i]);
        }
    }

    // The condition, then one branch: the other is jumped over.
    void AppendIf(const Node& node)
    {
        Reach(1);
        const Node& condition = *node.m_operands[0];
        const StepCode comparison = JumpUnlessCode(condition);
        std::size_t toElse;
        if (comparison != StepCode::kCount && IsPair(condition)) {
            Reach(1);
            toElse = Index(AppendPair(*condition.m_operands[0], *condition.m_operands[1], comparison, false));
        } else {
            Append(condition);
            toElse = Pop(StepCode::kJumpIfZero);
        }
        const std::size_t depth = m_depth;
        Append(*node.m_operands[1]);
        const std::size_t toEnd = Index(Emit(StepCode::kJump));
        steps[toElse].jump = StepCount();
        m_depth = depth;
        Append(*node.m_operands[2]);
        steps[toEnd].jump = StepCount();
    }

    void Reach(std::int32_t nodes) { m_reached += nodes; }

    Step& Emit(StepCode code)
    {
        m_counted += m_reached;
        m_reached = 0;
        steps.push_back(Step{nullptr, {0.0}, {0.0}, m_counted, 0, 0, code});
        return steps.back();
    }

    // A push right after a plain pop (between statements) replaces the top instead; no jump lands
    // between them, as every jump lands after a step that leaves a value.
    Step& Push(StepCode code)
    {
        if (!steps.empty() && steps.back().code == StepCode::kPop) {
            steps.pop_back();
            ++m_depth;
            return Emit(SetCode(code));
        }
        maxDepth = std::max(maxDepth, ++m_depth);
        return Emit(code);
    }

    static StepCode SetCode(StepCode pushCode)
    {
        if (pushCode == StepCode::kPushConstant)
            return StepCode::kSetConstant;
        if (pushCode == StepCode::kPushVariable)
            return StepCode::kSetVariable;
        if (pushCode == StepCode::kPushDivideVC)
            return StepCode::kSetDivideVC;
        return static_cast<StepCode>(static_cast<int>(pushCode) + kPairShapes);
    }

    // A step that takes the top off the stack; its index.
    std::size_t Pop(StepCode code)
    {
        --m_depth;
        return Index(Emit(code));
    }

    std::uint32_t StepCount() const { return static_cast<std::uint32_t>(steps.size()); }

    std::size_t Index(const Step& step) const { return static_cast<std::size_t>(&step - steps.data()); }

    std::int32_t m_reached = 0;
    std::int32_t m_counted = 0;
    std::size_t m_depth = 0;
};

namespace {

// "max" (above) and "min" (below): the running value, or the candidate that replaces it, as
// Routines::Above and Routines::Below decide (a NaN never replaces nor is replaced).
inline double Replaced(double running, double candidate, bool above)
{
    return (above ? candidate > running : candidate < running) ? candidate : running;
}

// The pair operations.
inline double AddOf(double first, double second)
{
    return first + second;
}
inline double SubtractOf(double first, double second)
{
    return first - second;
}
inline double MultiplyOf(double first, double second)
{
    return first * second;
}
inline double EqualOf(double first, double second)
{
    return first == second ? 1.0 : 0.0;
}
inline double AboveOf(double first, double second)
{
    return first > second ? 1.0 : 0.0;
}
inline double BelowOf(double first, double second)
{
    return first < second ? 1.0 : 0.0;
}
inline double MaxOf(double first, double second)
{
    return Replaced(first, second, true);
}
inline double MinOf(double first, double second)
{
    return Replaced(first, second, false);
}

} // namespace

double Node::RunProgram()
{
    // Each step jumps straight to the next one's code (GCC's labels as values): a dispatch of its
    // own after every kind of step predicts far better than one shared switch.
    static const void* const kCode[] = {
        &&pushConstant,
        &&pushVariable,
        &&setConstant,
        &&setVariable,
        &&negate,
        &&addConstant,
        &&addVariable,
        &&addTop,
        &&subtractConstant,
        &&subtractVariable,
        &&subtractTop,
        &&multiplyConstant,
        &&multiplyVariable,
        &&multiplyTop,
        &&powerConstant,
        &&powerVariable,
        &&powerTop,
        &&checkDivisor,
        &&divideBelow,
        &&divideConstant,
        &&store,
        &&pop,
        &&jumpIfZero,
        &&jump,
        &&equalConstant,
        &&equalVariable,
        &&equalTop,
        &&aboveConstant,
        &&aboveVariable,
        &&aboveTop,
        &&belowConstant,
        &&belowVariable,
        &&belowTop,
        &&maxConstant,
        &&maxVariable,
        &&maxTop,
        &&minConstant,
        &&minVariable,
        &&minTop,
        &&subtractFromConstant,
        &&maxOfConstant,
        &&minOfConstant,
        &&jumpUnlessEqualVV,
        &&jumpUnlessEqualVC,
        &&jumpUnlessEqualCV,
        &&jumpUnlessAboveVV,
        &&jumpUnlessAboveVC,
        &&jumpUnlessAboveCV,
        &&jumpUnlessBelowVV,
        &&jumpUnlessBelowVC,
        &&jumpUnlessBelowCV,
        &&pushDivideVC,
        &&setDivideVC,
        &&addDivideVC,
        &&subtractDivideVC,
        &&multiplyDivideVC,
        &&end,
#define ZEM8_PAIR_ADDRESSES(operation)                                                                       \
    &&push##operation##VV, &&push##operation##VC, &&push##operation##CV, &&set##operation##VV,               \
        &&set##operation##VC, &&set##operation##CV,
        ZEM8_PAIR_OPERATIONS(ZEM8_PAIR_ADDRESSES)
#undef ZEM8_PAIR_ADDRESSES
#define ZEM8_NESTED_ADDRESSES(outer, inner) &&outer##inner##VV, &&outer##inner##VC, &&outer##inner##CV,
        ZEM8_NESTED_PAIRS(ZEM8_NESTED_ADDRESSES)
#undef ZEM8_NESTED_ADDRESSES
    };
    static_assert(sizeof(kCode) / sizeof(kCode[0]) == static_cast<std::size_t>(StepCode::kCount));
    if (m_program.empty()) {
        ProgramBuilder builder;
        builder.Append(*this);
        builder.End();
        for (Step& step : builder.steps)
            step.address = kCode[static_cast<std::size_t>(step.code)];
        m_program = std::move(builder.steps);
        // The first push stores the register's meaningless start value in slot 1, above slot 0.
        m_stack.resize(builder.maxDepth + 1);
    }
    // The top of the stack stays in a register; top points at the value below it. What the steps
    // count is corrected only by the jumps, for the steps they pass over.
    double value = 0.0;
    double* top = m_stack.data();
    std::int32_t passed = 0;
    const Step* const begin = m_program.data();
    const Step* step = begin;
#define ZEM8_NEXT_STEP() goto* step->address
#define ZEM8_STEP_DONE()                                                                                     \
    do {                                                                                                     \
        ++step;                                                                                              \
        ZEM8_NEXT_STEP();                                                                                    \
    } while (false)
    ZEM8_NEXT_STEP();
pushConstant:
    *++top = value;
    value = step->constant;
    ZEM8_STEP_DONE();
pushVariable:
    *++top = value;
    value = *step->variable;
    ZEM8_STEP_DONE();
setConstant:
    value = step->constant;
    ZEM8_STEP_DONE();
setVariable:
    value = *step->variable;
    ZEM8_STEP_DONE();
negate:
    value = -value;
    ZEM8_STEP_DONE();
addConstant:
    value += step->constant;
    ZEM8_STEP_DONE();
addVariable:
    value += *step->variable;
    ZEM8_STEP_DONE();
addTop:
    value = *top-- + value;
    ZEM8_STEP_DONE();
subtractConstant:
    value -= step->constant;
    ZEM8_STEP_DONE();
subtractVariable:
    value -= *step->variable;
    ZEM8_STEP_DONE();
subtractTop:
    value = *top-- - value;
    ZEM8_STEP_DONE();
multiplyConstant:
    value *= step->constant;
    ZEM8_STEP_DONE();
multiplyVariable:
    value *= *step->variable;
    ZEM8_STEP_DONE();
multiplyTop:
    value = *top-- * value;
    ZEM8_STEP_DONE();
powerConstant:
    if (!MathCall::Power(value, step->constant, value))
        Fail(*step, passed);
    ZEM8_STEP_DONE();
powerVariable:
    if (!MathCall::Power(value, *step->variable, value))
        Fail(*step, passed);
    ZEM8_STEP_DONE();
powerTop:
    if (!MathCall::Power(*top--, value, value))
        Fail(*step, passed);
    ZEM8_STEP_DONE();
checkDivisor:
    if (value == 0.0)
        Fail(*step, passed);
    ZEM8_STEP_DONE();
divideBelow:
    // The dividend on top of its divisor.
    value = value / *top--;
    ZEM8_STEP_DONE();
divideConstant:
    value /= step->constant;
    ZEM8_STEP_DONE();
store:
    *step->target = value;
    ZEM8_STEP_DONE();
pop:
    value = *top--;
    ZEM8_STEP_DONE();
jumpIfZero : {
    const double condition = value;
    value = *top--;
    if (condition == 0.0) {
        passed += step->skipped;
        step = begin + step->jump;
        ZEM8_NEXT_STEP();
    }
    ZEM8_STEP_DONE();
}
jump:
    passed += step->skipped;
    step = begin + step->jump;
    ZEM8_NEXT_STEP();
equalConstant:
    value = value == step->constant ? 1.0 : 0.0;
    ZEM8_STEP_DONE();
equalVariable:
    value = value == *step->variable ? 1.0 : 0.0;
    ZEM8_STEP_DONE();
equalTop:
    value = *top-- == value ? 1.0 : 0.0;
    ZEM8_STEP_DONE();
aboveConstant:
    value = value > step->constant ? 1.0 : 0.0;
    ZEM8_STEP_DONE();
aboveVariable:
    value = value > *step->variable ? 1.0 : 0.0;
    ZEM8_STEP_DONE();
aboveTop:
    value = *top-- > value ? 1.0 : 0.0;
    ZEM8_STEP_DONE();
belowConstant:
    value = value < step->constant ? 1.0 : 0.0;
    ZEM8_STEP_DONE();
belowVariable:
    value = value < *step->variable ? 1.0 : 0.0;
    ZEM8_STEP_DONE();
belowTop:
    value = *top-- < value ? 1.0 : 0.0;
    ZEM8_STEP_DONE();
maxConstant:
    value = Replaced(value, step->constant, true);
    ZEM8_STEP_DONE();
maxVariable:
    value = Replaced(value, *step->variable, true);
    ZEM8_STEP_DONE();
maxTop:
    value = Replaced(*top--, value, true);
    ZEM8_STEP_DONE();
minConstant:
    value = Replaced(value, step->constant, false);
    ZEM8_STEP_DONE();
minVariable:
    value = Replaced(value, *step->variable, false);
    ZEM8_STEP_DONE();
minTop:
    value = Replaced(*top--, value, false);
    ZEM8_STEP_DONE();
subtractFromConstant:
    value = step->constant - value;
    ZEM8_STEP_DONE();
maxOfConstant:
    value = Replaced(step->constant, value, true);
    ZEM8_STEP_DONE();
minOfConstant:
    value = Replaced(step->constant, value, false);
    ZEM8_STEP_DONE();
#define ZEM8_JUMP_UNLESS(comparison, first, second)                                                         \
    if (comparison##Of(first, second) == 0.0) {                                                              \
        passed += step->skipped;                                                                             \
        step = begin + step->jump;                                                                           \
        ZEM8_NEXT_STEP();                                                                                    \
    }                                                                                                        \
    ZEM8_STEP_DONE();
#define ZEM8_JUMP_UNLESS_STEPS(comparison)                                                                   \
    jumpUnless##comparison##VV : ZEM8_JUMP_UNLESS(comparison, *step->variable, *step->secondVariable)        \
    jumpUnless##comparison##VC : ZEM8_JUMP_UNLESS(comparison, *step->variable, step->secondConstant)         \
    jumpUnless##comparison##CV : ZEM8_JUMP_UNLESS(comparison, step->constant, *step->secondVariable)
    ZEM8_JUMP_UNLESS_STEPS(Equal)
    ZEM8_JUMP_UNLESS_STEPS(Above)
    ZEM8_JUMP_UNLESS_STEPS(Below)
#undef ZEM8_JUMP_UNLESS_STEPS
#undef ZEM8_JUMP_UNLESS
pushDivideVC:
    *++top = value;
    value = *step->variable / step->secondConstant;
    ZEM8_STEP_DONE();
setDivideVC:
    value = *step->variable / step->secondConstant;
    ZEM8_STEP_DONE();
addDivideVC:
    value += *step->variable / step->secondConstant;
    ZEM8_STEP_DONE();
subtractDivideVC:
    value -= *step->variable / step->secondConstant;
    ZEM8_STEP_DONE();
multiplyDivideVC:
    value *= *step->variable / step->secondConstant;
    ZEM8_STEP_DONE();
#define ZEM8_PAIR_STEPS(operation)                                                                           \
    push##operation##VV : *++top = value;                                                                    \
    value = operation##Of(*step->variable, *step->secondVariable);                                           \
    ZEM8_STEP_DONE();                                                                                        \
    push##operation##VC : *++top = value;                                                                    \
    value = operation##Of(*step->variable, step->secondConstant);                                            \
    ZEM8_STEP_DONE();                                                                                        \
    push##operation##CV : *++top = value;                                                                    \
    value = operation##Of(step->constant, *step->secondVariable);                                            \
    ZEM8_STEP_DONE();                                                                                        \
    set##operation##VV : value = operation##Of(*step->variable, *step->secondVariable);                      \
    ZEM8_STEP_DONE();                                                                                        \
    set##operation##VC : value = operation##Of(*step->variable, step->secondConstant);                       \
    ZEM8_STEP_DONE();                                                                                        \
    set##operation##CV : value = operation##Of(step->constant, *step->secondVariable);                       \
    ZEM8_STEP_DONE();
    ZEM8_PAIR_OPERATIONS(ZEM8_PAIR_STEPS)
#undef ZEM8_PAIR_STEPS
#define ZEM8_NESTED_STEPS(outer, inner)                                                                      \
    outer##inner##VV : value = outer##Of(value, inner##Of(*step->variable, *step->secondVariable));          \
    ZEM8_STEP_DONE();                                                                                        \
    outer##inner##VC : value = outer##Of(value, inner##Of(*step->variable, step->secondConstant));           \
    ZEM8_STEP_DONE();                                                                                        \
    outer##inner##CV : value = outer##Of(value, inner##Of(step->constant, *step->secondVariable));           \
    ZEM8_STEP_DONE();
    ZEM8_NESTED_PAIRS(ZEM8_NESTED_STEPS)
#undef ZEM8_NESTED_STEPS
end:
#undef ZEM8_STEP_DONE
#undef ZEM8_NEXT_STEP
    m_expression->CountNodes(step->counted - passed);
    return value;
}

void Node::Fail(const Step& step, std::int32_t passed)
{
    m_expression->CountNodes(step.counted - passed);
    if (step.code == StepCode::kCheckDivisor)
        throw DivideByZeroException();
    throw MathException("^");
}

#undef ZEM8_PAIR_OPERATIONS
#undef ZEM8_NESTED_PAIRS

} // namespace Expr
