// The abort countdown: DoTestAbort is consulted once every 200001 node evaluations, across
// evaluations and parses.
#include "ExprTestBench.h"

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
