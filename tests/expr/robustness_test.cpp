// Hostile texts end in an exception or a value, never in a crash: deep nesting, long texts, long
// names.
#include "tests/expr/ExprTestBench.h"

#include "expr/src/Parser.h"

#include "expr/include/expr/SimpleFunctionFactory.h"

#include <algorithm>
#include <cstdint>

namespace {

std::string Repeated(const std::string& piece, int count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

constexpr int kDeep = 20000;

TEST(Robustness, PathologicalNestingEndsInASyntaxError)
{
    const std::string texts[] = {
        Repeated("(", kDeep) + "1" + Repeated(")", kDeep),
        Repeated("-", kDeep) + "1",
        Repeated("+", kDeep) + "1",
        Repeated("1 + ", kDeep) + "1",
        Repeated("2 ^ ", kDeep) + "1",
        Repeated("a = ", kDeep) + "1",
        Repeated("abs(", kDeep) + "1" + Repeated(")", kDeep),
        Repeated("if(1, ", kDeep) + "1" + Repeated(", 0)", kDeep),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 12));
        ExprTestBench bench;
        std::optional<Expr::Exception> failure = bench.Failure(text);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->GetType(), Expr::SyntaxException::kType);
    }
}

TEST(Robustness, WideFlatTextsParse)
{
    ExprTestBench bench;
    EXPECT_EQ(bench.Evaluate("max(0" + Repeated(", 1", kDeep) + ")"), 1);
    EXPECT_EQ(bench.Evaluate(Repeated("x = x + 1;", kDeep)), kDeep);
    EXPECT_EQ(bench.Evaluate(Repeated(" ", kDeep) + "2" + Repeated("#", kDeep)), 2);
}

TEST(Robustness, LongNamesAreOrdinaryNames)
{
    ExprTestBench bench;
    const std::string name = Repeated("n", 1000000);
    EXPECT_EQ(bench.Evaluate(name + " = 3; " + name + " * 2"), 6);
    EXPECT_EQ(bench.Value(name), 3);
    std::optional<Expr::Exception> failure = bench.Failure(name + "(1)");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->GetType(), Expr::NotFoundException::kType);
    EXPECT_EQ(failure->GetText(), name);
    EXPECT_EQ(failure->GetEnd(), 999999);
}

// Records how deep below the test the stack reached while its node was built and evaluated.
std::uintptr_t g_lowestParseAddress = UINTPTR_MAX;
std::uintptr_t g_lowestEvaluateAddress = UINTPTR_MAX;

class StackProbeNode : public Expr::FunctionNode
{
public:
    explicit StackProbeNode(Expr::Expression* expression) : FunctionNode(expression)
    {
        volatile char marker = 0;
        g_lowestParseAddress = std::min(g_lowestParseAddress, reinterpret_cast<std::uintptr_t>(&marker));
    }

protected:
    double DoEvaluate() override
    {
        volatile char marker = 0;
        g_lowestEvaluateAddress =
            std::min(g_lowestEvaluateAddress, reinterpret_cast<std::uintptr_t>(&marker));
        return GetArgumentCount() == 0 ? 1 : EvaluateArgument(0);
    }
};

// The deepest text the parser accepts must parse and evaluate well within a worker thread's default
// 1 MB stack. Each piece below nests six levels: assignment, sum, negation, parentheses, product and
// call; parentheses around them make up the rest.
TEST(Robustness, TheDeepestAcceptedNestingNeedsLittleStack)
{
    constexpr std::uintptr_t kStackBudget = 256 * 1024;
    const int pieces = (Expr::Parser::kMaxNestingDepth - 1) / 6;
    const int padding = Expr::Parser::kMaxNestingDepth - 1 - 6 * pieces;
    const std::string text = Repeated("(", padding) + Repeated("a = 1 + -(2 * probe(", pieces) + "probe()" +
                             Repeated("))", pieces) + Repeated(")", padding);

    ExprTestBench bench;
    bench.functions.Add(Expr::MakeFunctionFactory<StackProbeNode>("probe", 0, 1, 0, 0));
    volatile char top = 0;
    const auto topAddress = reinterpret_cast<std::uintptr_t>(&top);
    g_lowestParseAddress = g_lowestEvaluateAddress = UINTPTR_MAX;
    EXPECT_NO_THROW(bench.Evaluate(text));
    EXPECT_LT(topAddress - g_lowestParseAddress, kStackBudget);
    EXPECT_LT(topAddress - g_lowestEvaluateAddress, kStackBudget);

    EXPECT_THROW(bench.Evaluate("(" + text + ")"), Expr::SyntaxException);
}

} // namespace
