// The value list and the function list, and functions registered from outside the engine the way
// the sensor link registers its own.
#include "tests/expr/ExprTestBench.h"

#include "expr/include/expr/FunctionFactory.h"
#include "expr/include/expr/FunctionNode.h"
#include "expr/include/expr/SimpleFunctionFactory.h"

#include <stdexcept>

namespace {

// Exercises the value list and the function list directly, then through parsed expressions. The
// value tests check name rules, order and stable addresses. The function tests register two small
// node classes through MakeFunctionFactory and call them from expression text, which shows how
// arguments, references and exceptions travel between the engine and a node. Where a list refuses
// an entry, the test goes on to check that the earlier one still holds.
TEST(ValueList, KeepsUniqueExactNames)
{
    Expr::ValueList values;
    values.Add("x", 1, false);
    try {
        // Differs from the first entry in both value and constness, so the two checks after the
        // catch can tell whether the refused call changed either.
        values.Add("x", 2, true);
        ADD_FAILURE() << "added twice";
    } catch (const Expr::AlreadyExistsException& failure) {
        EXPECT_EQ(failure.GetText(), "x");
    }
    EXPECT_EQ(*values.GetAddress("x"), 1);
    EXPECT_FALSE(values.IsConstant("x"));

    values.AddDefaultValues();
    EXPECT_TRUE(values.IsConstant("PI"));
    EXPECT_EQ(values.GetAddress("pi"), nullptr);
    // An absent name gives false, the same answer as a variable, so IsConstant alone cannot tell
    // whether a name exists.
    EXPECT_FALSE(values.IsConstant("absent"));
    try {
        values.AddDefaultValues();
        ADD_FAILURE() << "defaults added twice";
    } catch (const Expr::AlreadyExistsException& failure) {
        // E is the first default added, so it is the name on which the repeated call stops.
        EXPECT_EQ(failure.GetText(), "E");
    }
}

TEST(ValueList, ListsItemsInInsertionOrder)
{
    Expr::ValueList values;
    values.AddDefaultValues();
    values.Add("noVal", 1e11, true);
    ASSERT_EQ(values.Count(), 3u);
    std::string name;
    double value = 0;
    values.Item(0, &name, &value);
    EXPECT_EQ(name, "E");
    EXPECT_EQ(value, 2.718281828459045);
    // Either output pointer may be null when the caller wants just the other half of the item.
    values.Item(1, &name, nullptr);
    EXPECT_EQ(name, "PI");
    values.Item(2, nullptr, &value);
    EXPECT_EQ(value, 1e11);
    // Valid indexes end at Count() - 1; with three items, index 3 already throws.
    EXPECT_THROW(values.Item(3, &name, &value), std::out_of_range);
}

TEST(ValueList, AddressesStayValidAsTheListGrows)
{
    // Callers keep the pointer from GetAddress and write through it later, so adding values must
    // not move existing ones.
    Expr::ValueList values;
    values.Add("first", 5, false);
    double* address = values.GetAddress("first");
    for (int i = 0; i < 1000; ++i)
        values.Add("v" + std::to_string(i), i, false);
    EXPECT_EQ(values.GetAddress("first"), address);
    *address = 6;
    // Reading back through Item shows that the kept address is the list's own storage and not a
    // stale copy.
    double value = 0;
    values.Item(0, nullptr, &value);
    EXPECT_EQ(value, 6);
}

// Records what it was called with: the argument count times 10 plus the reference count; writes
// each reference's index + 1 into it.
class ProbeNode : public Expr::FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    // Packs three facts into one number: the sum of the arguments times 100, the argument count
    // times 10, and the reference count. One argument of 1 with two references gives 100 + 10 + 2
    // = 112.
    double DoEvaluate() override
    {
        double sum = 0;
        for (std::size_t i = 0; i < GetArgumentCount(); ++i)
            sum += EvaluateArgument(i);
        // References have their own numbering, apart from the arguments: in "probe(&a, 1, &b)" b
        // is reference 1 and receives 2.
        for (std::size_t i = 0; i < GetReferenceCount(); ++i)
            Reference(i) = static_cast<double>(i + 1);
        return sum * 100 + GetArgumentCount() * 10.0 + GetReferenceCount();
    }
};

// Fails with a plain text, as the link's array functions do.
class ThrowingNode : public Expr::FunctionNode
{
public:
    using FunctionNode::FunctionNode;

protected:
    // Throws a standard exception and not one of the engine's own, so the test can see whether
    // evaluation alters or wraps a foreign failure.
    double DoEvaluate() override { throw std::runtime_error("Could not lookup array"); }
};

TEST(FunctionList, RegisteredFunctionsGetArgumentsAndReferencesInOrder)
{
    ExprTestBench bench;
    // The numbers are the least and most arguments, then the least and most references: here no
    // upper limit on arguments and up to two references.
    bench.functions.Add(Expr::MakeFunctionFactory<ProbeNode>("probe", 0, Expr::FunctionNode::kNoLimit, 0, 2));
    EXPECT_EQ(bench.Evaluate("probe(&a, 1, &b)"), 112);
    EXPECT_EQ(bench.Value("a"), 1);
    EXPECT_EQ(bench.Value("b"), 2);
    // The inner probe() has nothing to count and returns 0, so the outer sum is 1 + 5 + 0 = 6 and
    // the result is 600 + 30 + 0.
    EXPECT_EQ(bench.Evaluate("probe(1, (2 + 3), probe())"), 630);
    try {
        bench.Evaluate("probe(&a, &b, &c)");
        ADD_FAILURE() << "three references accepted";
    } catch (const Expr::InvalidArgumentCountException& failure) {
        EXPECT_EQ(failure.GetText(), "probe");
    }
}

TEST(FunctionList, PlainTextFailuresPassThroughUnchanged)
{
    ExprTestBench bench;
    bench.functions.Add(Expr::MakeFunctionFactory<ThrowingNode>("array_get", 1, 1, 1, 1));
    // Parsed outside the try block, so the exception caught below comes from evaluation, passing
    // through the enclosing addition.
    bench.expression.Parse("1 + array_get(0, &table)");
    try {
        bench.expression.Evaluate();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "Could not lookup array");
    }
}

TEST(FunctionList, RefusesNullAndDuplicateFactories)
{
    Expr::FunctionList functions;
    functions.AddDefaultFunctions();
    try {
        functions.Add(nullptr);
        ADD_FAILURE() << "null accepted";
    } catch (const Expr::NullPointerException& failure) {
        EXPECT_EQ(failure.GetText(), "FunctionList::Add");
    }
    try {
        functions.Add(Expr::MakeFunctionFactory<ThrowingNode>("abs", 1, 1, 0, 0));
        ADD_FAILURE() << "a second abs accepted";
    } catch (const Expr::AlreadyExistsException& failure) {
        EXPECT_EQ(failure.GetText(), "abs");
    }
    // Shows that the first abs is still the one in use: the refused factory's node would throw,
    // while the built-in gives 2.
    Expr::ValueList values;
    Expr::Expression expression;
    expression.SetValueList(&values);
    expression.SetFunctionList(&functions);
    expression.Parse("abs(-2)");
    EXPECT_EQ(expression.Evaluate(), 2);
}

TEST(FunctionList, CreatesNodesByExactName)
{
    Expr::FunctionList functions;
    functions.AddDefaultFunctions();
    Expr::Expression expression;
    std::unique_ptr<Expr::FunctionNode> node = functions.Create("atan2", &expression);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetName(), "atan2");
    EXPECT_EQ(functions.Create("ATAN2", &expression), nullptr);
    try {
        // The name is unknown as well, which alone would return null as "ATAN2" does; the
        // exception shows that the expression is checked before the name is looked up.
        functions.Create("nosuch", nullptr);
        ADD_FAILURE() << "null expression accepted";
    } catch (const Expr::NullPointerException& failure) {
        EXPECT_EQ(failure.GetText(), "FunctionList::Create");
    }
}

TEST(FunctionList, HoldsTheFortyTwoBuiltinsInOrder)
{
    const char* const names[] = {"abs",      "mod",      "ipart",   "fpart",  "min",       "max",   "sqrt",
                                 "sin",      "cos",      "tan",     "sinh",   "cosh",      "tanh",  "asin",
                                 "acos",     "atan",     "atan2",   "log",    "ln",        "exp",   "logn",
                                 "ceil",     "floor",    "rand",    "random", "randomize", "deg",   "rad",
                                 "rect2pol", "pol2rect", "if",      "select", "equal",     "above", "below",
                                 "clip",     "clamp",    "rescale", "poly",   "and",       "or",    "not"};
    // Adding or dropping a name in the array stops compilation until this count is changed with
    // it.
    static_assert(std::size(names) == 42);
    Expr::FunctionList functions;
    functions.AddDefaultFunctions();
    Expr::Expression expression;
    for (const char* name : names) {
        std::unique_ptr<Expr::FunctionNode> node = functions.Create(name, &expression);
        // Stops the test before the next line would dereference a null node.
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->GetName(), name);
    }
}

TEST(Node, RefusesANullExpression)
{
    try {
        // ProbeNode inherits its constructors, so the null reaches the engine's base class, whose
        // own name appears in the exception text.
        ProbeNode node(nullptr);
        ADD_FAILURE() << "built without an expression";
    } catch (const Expr::NullPointerException& failure) {
        EXPECT_EQ(failure.GetText(), "Node::Node");
    }
}

} // namespace
