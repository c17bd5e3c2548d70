// Expression text to exception: kind, text and positions of every parse and evaluation error.
#include "tests/expr/ExprTestBench.h"

#include <string>

namespace {

// Turns expression texts into expected failures and checks them through the exception's accessors.
// Each table row pairs a text with the type, text, start and end its exception must report, and
// one loop runs the rows through the bench's Failure. The later tests cover what rows cannot
// state: catching by class, expressions without lists, and the state left by a failed parse.
// Positions are zero-based and both ends are inclusive, so the unmatched parenthesis in "1 + 2)"
// is reported as 5 to 5.
struct FailureCase
{
    // Held as a std::string because one row contains a NUL character: its length of 6 is given
    // explicitly, and a plain C string would end after "1 +". It also lets a row be assembled with
    // Repeated.
    std::string text;
    std::int32_t type;
    // The name the error concerns, such as the function, the constant or "^". It is empty for
    // kinds that name nothing, such as syntax errors and division by zero.
    std::string failureText;
    // Start and end are compared separately, and both hold kNone where the exception carries no
    // place in the text, as in the rows that fail during evaluation.
    std::int32_t start;
    std::int32_t end;
};

constexpr std::int32_t kNone = Expr::Exception::kNoPosition;

// Joins count copies of piece; a count of zero or less gives an empty string. The poly row uses it
// to write a 1 followed by 400 zero coefficients, which at 10 means 10 to the power 400, beyond
// the largest double of about 1.8e308.
std::string Repeated(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// What a span covers depends on the kind of error. An unknown function is marked by its name, 0 to
// 5 in "nosuch(1)", while a wrong argument count is marked by the parentheses, 3 to 8 in "abs(1,
// 2)". A refused reference is marked by the name without its ampersand, 6 to 7 in "rand(&PI)".
const FailureCase kFailureCases[] = {
    {"", Expr::EmptyExpressionException::kType, "", kNone, kNone},
    {"  \t\r\n", Expr::EmptyExpressionException::kType, "", kNone, kNone},
    {"# only a comment", Expr::EmptyExpressionException::kType, "", kNone, kNone},
    // Characters no token accepts.
    {"1 ! 2", Expr::UnknownTokenException::kType, "", 2, 2},
    {"x < 2", Expr::UnknownTokenException::kType, "", 2, 2},
    {"$", Expr::UnknownTokenException::kType, "", 0, 0},
    {"x = \"1\"", Expr::UnknownTokenException::kType, "", 4, 4},
    {"ab\x80", Expr::UnknownTokenException::kType, "", 2, 2},
    {std::string("1 +\0 2", 6), Expr::UnknownTokenException::kType, "", 3, 3},
    // Parentheses.
    {")", Expr::UnmatchedParenthesisException::kType, "", 0, 0},
    {"1 + 2)", Expr::UnmatchedParenthesisException::kType, "", 5, 5},
    {"(1 + 23", Expr::UnmatchedParenthesisException::kType, "", 5, 6},
    {"abs(1", Expr::UnmatchedParenthesisException::kType, "", 4, 4},
    {"()", Expr::SyntaxException::kType, "", 0, 1},
    {"(1)(2)", Expr::SyntaxException::kType, "", 0, 2},
    {"(1) 2", Expr::SyntaxException::kType, "", 0, 2},
    {"abs(1) 2", Expr::SyntaxException::kType, "", 3, 5},
    // Operators without operands.
    {"2 +", Expr::SyntaxException::kType, "", 0, 2},
    {"* 3", Expr::SyntaxException::kType, "", 0, 2},
    {"2 ^", Expr::SyntaxException::kType, "", 0, 2},
    {"-", Expr::SyntaxException::kType, "", 0, 0},
    {"+", Expr::SyntaxException::kType, "", kNone, kNone},
    {"=", Expr::SyntaxException::kType, "", 0, 0},
    {"x =", Expr::SyntaxException::kType, "", 0, 2},
    {"2 = 3", Expr::SyntaxException::kType, "", 0, 4},
    {"a = 1 + b = 2", Expr::SyntaxException::kType, "", 4, 12},
    {"x = ,", Expr::SyntaxException::kType, "", 4, 4},
    {"&x", Expr::SyntaxException::kType, "", 0, 1},
    {"2 3", Expr::SyntaxException::kType, "", 0, 2},
    {"1e5", Expr::SyntaxException::kType, "", 0, 2},
    {"a.1", Expr::SyntaxException::kType, "", 0, 2},
    {"1.2.3", Expr::SyntaxException::kType, "", 0, 4},
    // Statements.
    {";", Expr::SyntaxException::kType, "", kNone, kNone},
    {"; x", Expr::SyntaxException::kType, "", 0, 0},
    {"x ; ; y", Expr::SyntaxException::kType, "", 4, 4},
    // Call shapes.
    {"max(1,,2)", Expr::SyntaxException::kType, "", 6, 6},
    {"max(,1)", Expr::SyntaxException::kType, "", 4, 4},
    {"max(1,)", Expr::SyntaxException::kType, "", 6, 6},
    {"rand(&s 1)", Expr::SyntaxException::kType, "", 5, 9},
    {"rand(&s t)", Expr::SyntaxException::kType, "", 5, 9},
    {"rand(&1)", Expr::SyntaxException::kType, "", 5, 7},
    {"rand(&)", Expr::SyntaxException::kType, "", 5, 6},
    {"nosuch(1)", Expr::NotFoundException::kType, "nosuch", 0, 5},
    {"Abs(1)", Expr::NotFoundException::kType, "Abs", 0, 2},
    {"2(3)", Expr::NotFoundException::kType, "", 0, 0},
    {"abs(1, 2)", Expr::InvalidArgumentCountException::kType, "abs", 3, 8},
    {"abs()", Expr::InvalidArgumentCountException::kType, "abs", 3, 4},
    {"min(1)", Expr::InvalidArgumentCountException::kType, "min", 3, 5},
    {"rand(1)", Expr::InvalidArgumentCountException::kType, "rand", 4, 6},
    {"rand()", Expr::InvalidArgumentCountException::kType, "rand", 4, 5},
    {"rect2pol(1, 2, &r)", Expr::InvalidArgumentCountException::kType, "rect2pol", 8, 17},
    {"select(1, 2, 3, 4, 5)", Expr::InvalidArgumentCountException::kType, "select", 6, 20},
    // Constants.
    {"E = 1", Expr::ConstantAssignException::kType, "E", 0, 2},
    {"x = PI = 3", Expr::ConstantAssignException::kType, "PI", 4, 7},
    {"rand(&PI)", Expr::ConstantReferenceException::kType, "PI", 6, 7},
    // Division.
    {"1 / 0", Expr::DivideByZeroException::kType, "", kNone, kNone},
    {"0 / 0", Expr::DivideByZeroException::kType, "", kNone, kNone},
    {"1 / (x - x)", Expr::DivideByZeroException::kType, "", kNone, kNone},
    {"1 / -0", Expr::DivideByZeroException::kType, "", kNone, kNone},
    // Math errors, including those the runtime does not report through errno.
    {"(-8) ^ (1 / 3)", Expr::MathException::kType, "^", kNone, kNone},
    {"10 ^ 400", Expr::MathException::kType, "^", kNone, kNone},
    {"0 ^ -1", Expr::MathException::kType, "^", kNone, kNone},
    {"sqrt(-1)", Expr::MathException::kType, "sqrt", kNone, kNone},
    {"ln(0)", Expr::MathException::kType, "ln", kNone, kNone},
    {"ln(-1)", Expr::MathException::kType, "ln", kNone, kNone},
    {"log(-5)", Expr::MathException::kType, "log", kNone, kNone},
    {"log(0)", Expr::MathException::kType, "log", kNone, kNone},
    {"acos(2)", Expr::MathException::kType, "acos", kNone, kNone},
    {"asin(-1.5)", Expr::MathException::kType, "asin", kNone, kNone},
    {"exp(1000)", Expr::MathException::kType, "exp", kNone, kNone},
    {"cosh(1000)", Expr::MathException::kType, "cosh", kNone, kNone},
    {"sinh(-1000)", Expr::MathException::kType, "sinh", kNone, kNone},
    {"mod(5, 0)", Expr::MathException::kType, "mod", kNone, kNone},
    {"logn(8, 1)", Expr::MathException::kType, "logn", kNone, kNone},
    {"logn(0, 10)", Expr::MathException::kType, "logn", kNone, kNone},
    {"logn(8, -2)", Expr::MathException::kType, "logn", kNone, kNone},
    {"poly(10, 1" + Repeated(", 0", 400) + ")", Expr::MathException::kType, "poly", kNone, kNone},
    // An error inside an argument passes through unchanged.
    {"abs(sqrt(-1))", Expr::MathException::kType, "sqrt", kNone, kNone},
    {"if(1, 1 / 0, 2)", Expr::DivideByZeroException::kType, "", kNone, kNone},
};

TEST(ExpressionFailure, RaisesTheKindTextAndPositionsOfEachText)
{
    for (const FailureCase& row : kFailureCases) {
        // A new bench for each row keeps names created or assigned by one text from reaching the
        // next; x and y start at 0 each time.
        ExprTestBench bench;
        // The cut keeps the trace readable for the poly row, whose text is 1211 characters long.
        // Starting at 0 is valid for the empty text too.
        SCOPED_TRACE(row.text.substr(0, 40));
        // Failure returns a copy of the Expr::Exception base, so the derived class is lost here
        // and the kind has to be compared through GetType.
        std::optional<Expr::Exception> failure = bench.Failure(row.text);
        // Must stay an ASSERT: the lines below dereference the optional, which is undefined when
        // it is empty. A row that raises nothing therefore ends the whole test, whereas a wrong
        // type or position lets the loop go on.
        ASSERT_TRUE(failure.has_value()) << "no exception";
        EXPECT_EQ(failure->GetType(), row.type);
        EXPECT_EQ(failure->GetText(), row.failureText);
        EXPECT_EQ(failure->GetStart(), row.start);
        EXPECT_EQ(failure->GetEnd(), row.end);
    }
}

// Complements the table, which sees only type numbers: here the thrown object itself must match
// the class in a catch clause. The last check shows that a handler for std::exception catches it
// as well.
TEST(ExpressionFailure, KindsAreDistinctTypes)
{
    ExprTestBench bench;
    EXPECT_THROW(bench.Evaluate("1 / 0"), Expr::DivideByZeroException);
    EXPECT_THROW(bench.Evaluate("sqrt(-1)"), Expr::MathException);
    EXPECT_THROW(bench.Evaluate("E = 2"), Expr::ConstantAssignException);
    EXPECT_THROW(bench.Evaluate("1 / 0"), std::exception);
}

TEST(ExpressionFailure, NamesAndCallsNeedTheirLists)
{
    // Built without the bench, whose constructor would attach both lists. The same object serves
    // each row, so parsing must also work again after the failure before it.
    Expr::Expression expression;
    struct Row
    {
        const char* text;
        // Zero marks a row that must parse and evaluate; other rows hold the kind of exception
        // expected.
        std::int32_t type;
        std::int32_t start;
        std::int32_t end;
    };
    const Row rows[] = {
        {"1 + 2", 0, 0, 0},
        {"1 + name", Expr::NoValueListException::kType, 4, 7},
        {"v = 1", Expr::NoValueListException::kType, 0, 0},
        {"abs(1)", Expr::NoFunctionListException::kType, 0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            expression.Parse(row.text);
            // Reached only if Parse returned, so a row that expects an exception fails here
            // because its type is not 0.
            EXPECT_EQ(row.type, 0) << "parsed";
            EXPECT_EQ(expression.Evaluate(), 3);
        } catch (const Expr::Exception& failure) {
            EXPECT_EQ(failure.GetType(), row.type);
            EXPECT_EQ(failure.GetStart(), row.start);
            EXPECT_EQ(failure.GetEnd(), row.end);
        }
    }

    // With functions attached but still no value list, rand can be found and the parse gets as far
    // as its reference. The error then marks the name seed, 6 to 9, leaving out the ampersand at
    // 5.
    Expr::FunctionList functions;
    functions.AddDefaultFunctions();
    expression.SetFunctionList(&functions);
    try {
        expression.Parse("rand(&seed)");
        ADD_FAILURE() << "parsed without a value list";
    } catch (const Expr::NoValueListException& failure) {
        EXPECT_EQ(failure.GetStart(), 6);
        EXPECT_EQ(failure.GetEnd(), 9);
    }
}

// An expression that was never parsed and one whose last parse failed behave alike: Evaluate
// throws EmptyExpressionException.
TEST(ExpressionFailure, AFailedParseLeavesTheExpressionEmpty)
{
    ExprTestBench bench;
    EXPECT_THROW(bench.expression.Evaluate(), Expr::EmptyExpressionException);
    bench.expression.Parse("2 * 21");
    EXPECT_EQ(bench.expression.Evaluate(), 42);
    // The earlier program must not survive this failure; otherwise the next Evaluate would still
    // return 42.
    EXPECT_THROW(bench.expression.Parse("2 *"), Expr::SyntaxException);
    EXPECT_THROW(bench.expression.Evaluate(), Expr::EmptyExpressionException);
    bench.expression.Parse("1");
    EXPECT_EQ(bench.expression.Evaluate(), 1);
}

} // namespace
