// Expression text to value: precedence, numbers, names, statements and every built-in function.
#include "tests/expr/ExprTestBench.h"

#include <cmath>

namespace {

struct ValueCase
{
    const char* text;
    double expected;
};

const double kPi = 3.141592653589793;

const ValueCase kValueCases[] = {
    // Precedence and associativity.
    {"1 + 2 * 3", 7},
    {"(1 + 2) * 3", 9},
    {"2 - 3 - 4", -5},
    {"8 / 4 / 2", 1},
    {"2 ^ 3 ^ 2", 64},
    {"-2 ^ 2", -4},
    {"2 ^ -2", 0.25},
    {"+-2", -2},
    {"--2", 2},
    {"2 - -3", 5},
    {"-2 * 3", -6},
    {"2 * -3 + 1", -5},
    {"((((7))))", 7},
    {"-(2 + 3) * 2", -10},
    // Numbers.
    {"0x1F", 31},
    {"0XfF", 255},
    {"0x", 0},
    {".5", 0.5},
    {"5.", 5},
    {".", 0},
    {"1.25", 1.25},
    {"007", 7},
    {"0.1 + 0.2", 0.1 + 0.2},
    // Blanks and comments.
    {"\t1 +\r\n2 ", 3},
    {"1 # comment", 1},
    {"x = 1 # comment\n + 2", 3},
    // Names and statements.
    {"PI", kPi},
    {"E", 2.718281828459045},
    {"x = 5; x * 2", 10},
    {"x = 5;", 5},
    {"a = b = 3", 3},
    {"meter.value + 1", 1},
    {"nosuch + 1", 1},
    {"_a1 = 2; _a1 * _a1", 4},
    // Arithmetic beyond the double range is not checked.
    {"0x100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000000 * 16",
     INFINITY},
    // Built-in functions.
    {"abs(-3)", 3},
    {"mod(7, 3)", 1},
    {"mod(-7, 3)", -1},
    {"ipart(-2.5)", -2},
    {"fpart(-2.5)", -0.5},
    {"min(3, 1, 2)", 1},
    {"max(3, 1, 2)", 3},
    {"sqrt(0)", 0},
    {"sqrt(16)", 4},
    {"sin(0) + cos(0) + tan(0)", 1},
    {"sinh(0) + cosh(0) + tanh(0)", 1},
    {"asin(1)", kPi / 2},
    {"acos(1) + atan(0)", 0},
    {"atan2(0, -1)", kPi},
    {"log(1000)", 3},
    {"ln(E)", 1},
    {"exp(0)", 1},
    {"logn(8, 2)", 3},
    {"ceil(1.2) + floor(-1.2)", 0},
    {"deg(PI)", 180},
    {"rad(180)", kPi},
    {"deg(rad(90))", 90},
    {"if(1, 10, 20)", 10},
    {"if(0, 10, 20)", 20},
    {"select(-1, 10, 20)", 10},
    {"select(0, 10, 20)", 20},
    {"select(5, 10, 20)", 20},
    {"select(5, 10, 20, 30)", 30},
    {"select(0, 10, 20, 30)", 20},
    {"equal(1, 1)", 1},
    {"equal(1, 2)", 0},
    {"above(2, 1)", 1},
    {"below(2, 1)", 0},
    {"clip(5, 0, 3)", 3},
    {"clip(-1, 0, 3)", 0},
    {"clip(2, 0, 3)", 2},
    {"clamp(370, 0, 360)", 10},
    {"clamp(-10, 0, 360)", 350},
    {"clamp(5, 3, 3)", 3},
    {"clamp(5, 10, 20)", 15},
    {"rescale(5, 0, 10, 0, 100)", 50},
    {"rescale(5, 2, 2, 7, 9)", 7},
    {"poly(2, 1, 0, 0)", 4},
    {"poly(2, 7)", 7},
    {"poly(3, 2, 3, 4)", 31},
    {"and(2, 3)", 1},
    {"and(2, 0)", 0},
    {"or(0, 0)", 0},
    {"or(0, 0.5)", 1},
    {"not(0)", 1},
    {"not(0.5)", 0},
    {"max(1, abs(-4)) * if(above(x, -1), 2, 3)", 8},
    // Each operand form of the comparisons and extremes: a number, a variable, a sub-expression.
    {"min(3, x, -2)", -2},
    {"max(x - 1, y, 0.5)", 0.5},
    {"max(x, y + 2) - min(y * 3, x + 1)", 2},
    {"equal(x, y) + equal(x + 1, 1) * 10 + equal(2, y) * 100", 11},
    {"above(x + 1, 0) + above(x, y) * 10 + above(1, x * 2) * 100", 101},
    {"below(x, 1) + below(y, x) * 10 + below(-1, x / 2) * 100", 101},
    // Two leaves in one step, pushed or combined with the value so far, in every shape; a leaf after
    // a statement replaces the statement's value.
    {"x = 3; y = 5; 1 + (x + y) - (x - 2) * (7 - y) * (x * y)", -21},
    {"x = 3; y = 5; x - (y - 1) + (2 - x) * (y * 4) - (x + 0.5)", -24.5},
    {"x = 3; y = 5; y * (x + 1) * (x - y) + (2 * y) - (0.5 - y)", -25.5},
    {"x = 3; y = 5; equal(x, 3) + above(2, y) * 10 + below(x, y) * 100 + max(y, x) * 1000 + min(1, y) * "
     "10000",
     15101},
    {"x = 3; y = 5; x; y * 2; min(x, 1)", 1},
    {"x = 2; 7; x * x", 4},
    {"x = 3; y = 5; if(below(x, y), x * y, x - y) + if(equal(x, y), 1, y + 1)", 21},
    // A number first and a sub-expression second, where the order matters and where it does not.
    {"x = 3; y = 5; max(4, x + 0.5) + min(4, y * 2) * 10 + (10 - x * y) * 100 + below(1, x - y) * 1000 + "
     "above(1, x - y) * 10000",
     9544},
    {"x = 3; y = 5; (2 + x * y) * (3 * (x - y)) + equal(15, x * y)", -101},
    // A variable divided by a number, alone, after a statement and combined with the value so far.
    {"x = 3; y = 5; x / 4 + (y + 1) * (y / 2) - x / 0.5 + (x - y / 8) * 2", 14.5},
    {"x = 3; y / 2", 0},
    {"x = 3; 1; x / 2 * 8", 12},
    // Conditions that compare two leaves, in every shape.
    {"x = 3; y = 5; if(equal(x, 3), 1, 2) + if(above(y, x), 10, 20) + if(below(4, x), 100, 200)", 211},
};

TEST(ExpressionEvaluation, GivesTheValueOfEachText)
{
    for (const ValueCase& row : kValueCases) {
        ExprTestBench bench;
        SCOPED_TRACE(row.text);
        try {
            EXPECT_DOUBLE_EQ(bench.Evaluate(row.text), row.expected);
        } catch (const Expr::Exception& failure) {
            ADD_FAILURE() << "exception type " << failure.GetType() << " text '" << failure.GetText() << "'";
        }
    }
}

TEST(ExpressionEvaluation, NodeByNodeGivesTheSameValues)
{
    // With the abort countdown one node from running out no sub-tree can run as a flat program:
    // nodes are evaluated one by one until the countdown is reloaded.
    for (const ValueCase& row : kValueCases) {
        ExprTestBench bench;
        SCOPED_TRACE(row.text);
        bench.expression.Parse("7");
        for (int i = 1; i < Expr::Expression::kAbortInterval; ++i)
            bench.expression.Evaluate();
        try {
            EXPECT_DOUBLE_EQ(bench.Evaluate(row.text), row.expected);
        } catch (const Expr::Exception& failure) {
            ADD_FAILURE() << "exception type " << failure.GetType() << " text '" << failure.GetText() << "'";
        }
    }
}

TEST(ExpressionEvaluation, NaNIsTrueAndNeverEqual)
{
    ExprTestBench bench;
    bench.values.Add("nan", NAN, false);
    EXPECT_EQ(bench.Evaluate("if(nan, 1, 2)"), 1);
    EXPECT_EQ(bench.Evaluate("select(nan, 1, 2, 3)"), 3);
    EXPECT_EQ(bench.Evaluate("equal(nan, nan)"), 0);
    // A NaN neither replaces the running value nor is replaced.
    EXPECT_TRUE(std::isnan(bench.Evaluate("max(nan, 1)")));
    EXPECT_EQ(bench.Evaluate("max(1, nan + 0)"), 1);
    EXPECT_EQ(bench.Evaluate("if(equal(nan, nan), 1, 2)"), 2);
    EXPECT_EQ(bench.Evaluate("if(below(nan, 1), 1, 2) + above(1, nan + 0) * 10"), 2);
    EXPECT_EQ(bench.Evaluate("max(1, nan)"), 1);
    EXPECT_TRUE(std::isnan(bench.Evaluate("min(nan + 0, x + 2)")));
    EXPECT_EQ(bench.Evaluate("not(nan)"), 0);
    EXPECT_TRUE(std::isnan(bench.Evaluate("nan * 0 + sqrt(nan)")));
}

TEST(ExpressionEvaluation, AssignmentsPersistAcrossEvaluations)
{
    ExprTestBench bench;
    bench.expression.Parse("x = x + 1");
    EXPECT_EQ(bench.expression.Evaluate(), 1);
    EXPECT_EQ(bench.expression.Evaluate(), 2);
    EXPECT_EQ(bench.expression.Evaluate(), 3);

    bench.expression.Parse("x = 1; x = x + 1; x");
    EXPECT_EQ(bench.expression.Evaluate(), 2);
    EXPECT_EQ(bench.expression.Evaluate(), 2);
    EXPECT_EQ(bench.Value("x"), 2);

    EXPECT_EQ(bench.Evaluate("a = b = 3"), 3);
    EXPECT_EQ(bench.Value("a"), 3);
    EXPECT_EQ(bench.Value("b"), 3);
}

TEST(ExpressionEvaluation, SeesTheOwnersChangesWithoutParsingAgain)
{
    ExprTestBench bench;
    bench.expression.Parse("x * 10 + y");
    bench.Value("x") = 4;
    bench.Value("y") = 2;
    EXPECT_EQ(bench.expression.Evaluate(), 42);
    bench.Value("x") = -1;
    EXPECT_EQ(bench.expression.Evaluate(), -8);

    // Only numbers written in the text are folded: a constant of the list is read each time.
    bench.expression.Parse("PI * 2 + 3 * 4");
    bench.Value("PI") = 3;
    EXPECT_EQ(bench.expression.Evaluate(), 18);
    bench.Value("PI") = 0.5;
    EXPECT_EQ(bench.expression.Evaluate(), 13);
}

TEST(ExpressionEvaluation, ParsingCreatesUnknownNamesAsZeroVariables)
{
    ExprTestBench bench;
    EXPECT_EQ(bench.Evaluate("nosuch + 1"), 1);
    ASSERT_NE(bench.values.GetAddress("nosuch"), nullptr);
    EXPECT_FALSE(bench.values.IsConstant("nosuch"));
    EXPECT_EQ(bench.Value("nosuch"), 0);

    // A failed parse keeps the names it created before the failure, but not those behind it.
    EXPECT_TRUE(bench.Failure("before + (2 3) + after"));
    EXPECT_NE(bench.values.GetAddress("before"), nullptr);
    EXPECT_EQ(bench.values.GetAddress("after"), nullptr);
    EXPECT_TRUE(bench.Failure("1e5"));
    EXPECT_EQ(bench.values.GetAddress("e5"), nullptr);
}

TEST(ExpressionEvaluation, SkipsBranchesAndOperandsItDoesNotNeed)
{
    ExprTestBench bench;
    bench.Value("x") = 7;
    EXPECT_EQ(bench.Evaluate("if(0, x = 1, x = 2)"), 2);
    EXPECT_EQ(bench.Value("x"), 2);

    bench.Value("y") = 9;
    EXPECT_EQ(bench.Evaluate("and(0, y = 5)"), 0);
    EXPECT_EQ(bench.Evaluate("or(1, y = 5)"), 1);
    EXPECT_EQ(bench.Evaluate("select(0, y = 5, 1, y = 6)"), 1);
    EXPECT_EQ(bench.Value("y"), 9);

    // The divisor runs first: with y at 0 the left side never runs.
    bench.Value("y") = 0;
    EXPECT_EQ(bench.Failure("(y = 2) / y")->GetType(), Expr::DivideByZeroException::kType);
    EXPECT_EQ(bench.Value("y"), 0);
    bench.Value("y") = 4;
    EXPECT_EQ(bench.Evaluate("y / (y = 2)"), 1);

    // A base of 1 fails before the value is evaluated.
    bench.Value("x") = 7;
    EXPECT_EQ(bench.Failure("logn(x = 5, 1)")->GetText(), "logn");
    EXPECT_EQ(bench.Value("x"), 7);
}

TEST(ExpressionEvaluation, CoordinateFunctionsWriteTheirReferences)
{
    ExprTestBench bench;
    EXPECT_DOUBLE_EQ(bench.Evaluate("rect2pol(0, -1, &r, &t)"), 1);
    EXPECT_DOUBLE_EQ(bench.Value("r"), 1);
    EXPECT_DOUBLE_EQ(bench.Value("t"), 3 * kPi / 2);

    EXPECT_DOUBLE_EQ(bench.Evaluate("pol2rect(2, 0, &px, &py)"), 2);
    EXPECT_DOUBLE_EQ(bench.Value("px"), 2);
    EXPECT_DOUBLE_EQ(bench.Value("py"), 0);

    // A failing routine writes nothing.
    bench.values.Add("infinite", INFINITY, false);
    bench.Value("px") = 11;
    bench.Value("py") = 12;
    EXPECT_EQ(bench.Failure("pol2rect(1, infinite, &px, &py)")->GetText(), "pol2rect");
    EXPECT_EQ(bench.Value("px"), 11);
    EXPECT_EQ(bench.Value("py"), 12);
}

TEST(ExpressionEvaluation, ArgumentsAndReferencesMayInterleave)
{
    ExprTestBench bench;
    bench.Value("y") = 5;
    EXPECT_EQ(bench.Evaluate("random(&seed, 10, y)"), 10 + 38.0 / 32767 * -5);
    EXPECT_EQ(bench.Value("seed"), 2531011);
}

} // namespace
