// The abort countdown: DoTestAbort is consulted once every 200001 node evaluations, across
// evaluations and parses.
#include "tests/expr/ExprTestBench.h"

#include "expr/include/expr/FunctionList.h"
#include "expr/include/expr/ValueList.h"

namespace {

class CountingExpression : public Expr::Expression
{
public:
    int asked = 0;
    bool abort = false;

protected:
    bool DoTestAbort() override
    {
        ++asked;
        return abort;
    }
};

TEST(AbortCountdown, ConsultsDoTestAbortEvery200001NodeEvaluations)
{
    CountingExpression expression;
    expression.abort = true;
    expression.Parse("7");
    for (int i = 0; i < Expr::Expression::kAbortInterval; ++i)
        ASSERT_EQ(expression.Evaluate(), 7) << "evaluation " << i;
    EXPECT_EQ(expression.asked, 0);
    EXPECT_THROW(expression.Evaluate(), Expr::AbortException);
    EXPECT_EQ(expression.asked, 1);

    // The countdown was reloaded and is not reset by parsing again.
    expression.Parse("1 + 2");
    for (int i = 0; i < Expr::Expression::kAbortInterval / 3; ++i)
        expression.Evaluate();
    EXPECT_EQ(expression.asked, 1);
    expression.Parse("3");
    expression.Evaluate();
    expression.Evaluate();
    EXPECT_EQ(expression.asked, 1);
    EXPECT_THROW(expression.Evaluate(), Expr::AbortException);
    EXPECT_EQ(expression.asked, 2);
}

// Writes x when consulted, so an evaluation shows which of its nodes ran after the consultation.
class WritingExpression : public Expr::Expression
{
public:
    double* x = nullptr;
    int asked = 0;

protected:
    bool DoTestAbort() override
    {
        ++asked;
        *x = 10;
        return false;
    }
};

TEST(AbortCountdown, TheConsultationFallsBetweenTheSameNodesInArithmetic)
{
    // "x + x + x + x" evaluates seven nodes: three additions, then the four x. After six
    // evaluations of "7" the 200001st node is the second x of the 28571st evaluation, so that
    // evaluation reads 1 once and 10 three times.
    Expr::ValueList values;
    values.Add("x", 1, false);
    WritingExpression expression;
    expression.SetValueList(&values);
    expression.x = values.GetAddress("x");
    expression.Parse("7");
    for (int i = 0; i < 6; ++i)
        expression.Evaluate();
    expression.Parse("x + x + x + x");
    for (int i = 0; i < 28570; ++i)
        ASSERT_EQ(expression.Evaluate(), 4) << "evaluation " << i;
    EXPECT_EQ(expression.asked, 0);
    EXPECT_EQ(expression.Evaluate(), 31);
    EXPECT_EQ(expression.asked, 1);
    EXPECT_EQ(expression.Evaluate(), 40);
}

TEST(AbortCountdown, AFailingOperationCountsOnlyTheNodesItReached)
{
    // Each row fails after reaching the given nodes of its text; "7" then runs until the
    // countdown of 200001 node evaluations consults DoTestAbort.
    struct Row
    {
        const char* text;
        int reached;
    };
    const Row rows[] = {
        // +, * with x and 2, then / and its divisor y: the dividend 3 is never reached.
        {"x * 2 + 3 / y", 6},
        // The divisor runs before the dividend, which is not reached either.
        {"(x + 1) / (y * 2) + x", 5},
        // A power fails after both operands: all six nodes.
        {"-(x - 10) ^ 0.5", 6},
        // Failures within arithmetic on the right of a subtraction.
        {"x - x / y", 4},
        // Statements and assignments before the failure all count; the dividend 3 does not.
        {"x = 5; 3 / y", 5},
        // Only the branch taken counts: +, "if", its condition x and the branch y, then / and y.
        {"if(x, y, 9) + 1 / y", 6},
        {"max(1, if(x, y, 9)) / y", 2},
        // +, "above" and its two arguments, then / and its divisor of three nodes.
        {"above(x, 1) + min(x, 7, y) / (y - 0)", 8},
        // The statements node and both statements, then +, the product of two pairs, / and y.
        {"x = 5; y * 2; (x - 1) * (y + 1) + 1 / y", 16},
        // A branch of pairs passed over either way: +, "if", the condition's three nodes, the branch
        // taken, then / and y.
        {"if(below(x, y), x * y, x - y) + (x + y) / y", 10},
        {"if(above(x, y), x * y, (x - y) * (x + y)) + 1 / y", 10},
        // A number first is reached before the sub-expression after it fails: "max", 1, -, 2, / and y.
        {"max(1, 2 - x / y)", 6},
        // Divisions by a number count their three nodes before a later failure: +, / x 4, / and y.
        {"x / 4 + 1 / y", 6},
        {"x = 1; x / 4; y * (x / 2) + x / y", 14},
    };
    for (const Row& row : rows) {
        Expr::ValueList values;
        values.Add("x", 2, false);
        values.Add("y", 0, false);
        Expr::FunctionList functions;
        functions.AddDefaultFunctions();
        CountingExpression expression;
        expression.abort = true;
        expression.SetValueList(&values);
        expression.SetFunctionList(&functions);
        expression.Parse(row.text);
        EXPECT_ANY_THROW(expression.Evaluate()) << row.text;
        expression.Parse("7");
        for (int i = row.reached; i < Expr::Expression::kAbortInterval; ++i)
            ASSERT_EQ(expression.Evaluate(), 7) << row.text;
        EXPECT_EQ(expression.asked, 0) << row.text;
        EXPECT_THROW(expression.Evaluate(), Expr::AbortException) << row.text;
    }
}

TEST(AbortCountdown, ForcedTestConsultsAtOnce)
{
    CountingExpression expression;
    expression.TestAbort(true);
    EXPECT_EQ(expression.asked, 1);
    expression.abort = true;
    EXPECT_THROW(expression.TestAbort(true), Expr::AbortException);
}

TEST(AbortCountdown, TheBaseNeverAborts)
{
    ExprTestBench bench;
    // Nine nodes per evaluation; well over ten million node evaluations in all.
    bench.expression.Parse("x = x + 1 * 2 - max(0, 1)");
    for (int i = 0; i < 1200000; ++i)
        bench.expression.Evaluate();
    EXPECT_EQ(bench.Value("x"), 1200000);
}

} // namespace
