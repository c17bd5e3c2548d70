/*
 * Builds the table of built-in functions, with one factory for each name that ties a node class to
 * the argument and reference counts it accepts. FunctionList::AddDefaultFunctions moves the
 * factories into its own list, where Create later looks them up by name. Related functions share a
 * node template and differ in the Routines type given to it, while the others have a node class of
 * their own. Limits of this kind are tested by FunctionNode::CheckCounts once a call's arguments
 * have been read.
 */
#include "expr/src/BuiltinFunctions.h"

#include "expr/include/expr/SimpleFunctionFactory.h"
#include "expr/src/functions/AndFunctionNode.h"
#include "expr/src/functions/BinaryMathFunctionNode.h"
#include "expr/src/functions/ClampFunctionNode.h"
#include "expr/src/functions/ClipFunctionNode.h"
#include "expr/src/functions/CompareFunctionNode.h"
#include "expr/src/functions/ExtremumFunctionNode.h"
#include "expr/src/functions/IfFunctionNode.h"
#include "expr/src/functions/LognFunctionNode.h"
#include "expr/src/functions/MathFunctionNode.h"
#include "expr/src/functions/OrFunctionNode.h"
#include "expr/src/functions/PlainFunctionNode.h"
#include "expr/src/functions/Pol2RectFunctionNode.h"
#include "expr/src/functions/PolyFunctionNode.h"
#include "expr/src/functions/RandFunctionNode.h"
#include "expr/src/functions/RandomFunctionNode.h"
#include "expr/src/functions/RandomizeFunctionNode.h"
#include "expr/src/functions/Rect2PolFunctionNode.h"
#include "expr/src/functions/RescaleFunctionNode.h"
#include "expr/src/functions/Routines.h"
#include "expr/src/functions/SelectFunctionNode.h"

namespace Expr {

namespace {
// CheckCounts skips a bound that equals this value, so as a maximum it leaves the number of
// arguments open.
constexpr std::int32_t kAny = FunctionNode::kNoLimit;
} // namespace

// Every call builds a fresh set owned by the caller, so two function lists never share a factory.
std::vector<std::unique_ptr<FunctionFactory>> BuiltinFunctions::CreateFactories()
{
    // The pointers can only be moved, which rules out a braced initializer list, as that would
    // copy them.
    std::vector<std::unique_ptr<FunctionFactory>> factories;
    // name, arguments min and max, references min and max
    factories.push_back(MakeFunctionFactory<PlainFunctionNode<Routines::Abs>>("abs", 1, 1, 0, 0));
    // Equal minimum and maximum demand an exact count: mod(7, 3) passes, mod(7) does not.
    factories.push_back(MakeFunctionFactory<BinaryMathFunctionNode<Routines::Fmod>>("mod", 2, 2, 0, 0));
    factories.push_back(MakeFunctionFactory<PlainFunctionNode<Routines::IntegralPart>>("ipart", 1, 1, 0, 0));
    factories.push_back(
        MakeFunctionFactory<PlainFunctionNode<Routines::FractionalPart>>("fpart", 1, 1, 0, 0));
    // "min" and "max" differ only in the comparison that lets a later argument replace the running
    // value: min(3, 1, 2) goes from 3 to 1 and stays there.
    factories.push_back(MakeFunctionFactory<ExtremumFunctionNode<Routines::Below>>("min", 2, kAny, 0, 0));
    factories.push_back(MakeFunctionFactory<ExtremumFunctionNode<Routines::Above>>("max", 2, kAny, 0, 0));
    factories.push_back(MakeFunctionFactory<MathFunctionNode<Routines::Sqrt>>("sqrt", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<MathFunctionNode<Routines::Sin>>("sin", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<MathFunctionNode<Routines::Cos>>("cos", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<MathFunctionNode<Routines::Tan>>("tan", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<MathFunctionNode<Routines::Sinh>>("sinh", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<MathFunctionNode<Routines::Cosh>>("cosh", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<MathFunctionNode<Routines::Tanh>>("tanh", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<MathFunctionNode<Routines::Asin>>("asin", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<MathFunctionNode<Routines::Acos>>("acos", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<MathFunctionNode<Routines::Atan>>("atan", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<BinaryMathFunctionNode<Routines::Atan2>>("atan2", 2, 2, 0, 0));
    // Bound to the base 10 routine, unlike C's log, which is the natural logarithm and is called
    // "ln" here.
    factories.push_back(MakeFunctionFactory<MathFunctionNode<Routines::Log10>>("log", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<MathFunctionNode<Routines::Ln>>("ln", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<MathFunctionNode<Routines::Exp>>("exp", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<LognFunctionNode>("logn", 2, 2, 0, 0));
    factories.push_back(MakeFunctionFactory<PlainFunctionNode<Routines::Ceil>>("ceil", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<PlainFunctionNode<Routines::Floor>>("floor", 1, 1, 0, 0));
    // The one required operand is a reference, so the call is written rand(&x) and a bare rand()
    // fails the count check.
    factories.push_back(MakeFunctionFactory<RandFunctionNode>("rand", 0, 0, 1, 1));
    // Arguments and references are counted apart and may be mixed: random(&s, 1, 6) and random(1,
    // &s, 6) both give the arguments 1 and 6 and the reference s.
    factories.push_back(MakeFunctionFactory<RandomFunctionNode>("random", 2, 2, 1, 1));
    factories.push_back(MakeFunctionFactory<RandomizeFunctionNode>("randomize", 0, 0, 1, 1));
    factories.push_back(MakeFunctionFactory<PlainFunctionNode<Routines::Degrees>>("deg", 1, 1, 0, 0));
    factories.push_back(MakeFunctionFactory<PlainFunctionNode<Routines::Radians>>("rad", 1, 1, 0, 0));
    // Four operands in all, two of each kind; swapping the two references with each other changes
    // the call, moving them among the arguments does not.
    factories.push_back(MakeFunctionFactory<Rect2PolFunctionNode>("rect2pol", 2, 2, 2, 2));
    factories.push_back(MakeFunctionFactory<Pol2RectFunctionNode>("pol2rect", 2, 2, 2, 2));
    // Both branches are mandatory, so there is no two-argument form without an "else" value.
    factories.push_back(MakeFunctionFactory<IfFunctionNode>("if", 3, 3, 0, 0));
    // The only entry with a bounded range: three or four arguments pass, two or five fail.
    factories.push_back(MakeFunctionFactory<SelectFunctionNode>("select", 3, 4, 0, 0));
    factories.push_back(MakeFunctionFactory<CompareFunctionNode<Routines::Equal>>("equal", 2, 2, 0, 0));
    // The same Routines types drive "max" and "min", so a change to Above or Below affects those
    // as well.
    factories.push_back(MakeFunctionFactory<CompareFunctionNode<Routines::Above>>("above", 2, 2, 0, 0));
    factories.push_back(MakeFunctionFactory<CompareFunctionNode<Routines::Below>>("below", 2, 2, 0, 0));
    // "clip" and "clamp" take the same counts but have separate node classes, so they are not
    // aliases.
    factories.push_back(MakeFunctionFactory<ClipFunctionNode>("clip", 3, 3, 0, 0));
    factories.push_back(MakeFunctionFactory<ClampFunctionNode>("clamp", 3, 3, 0, 0));
    factories.push_back(MakeFunctionFactory<RescaleFunctionNode>("rescale", 5, 5, 0, 0));
    factories.push_back(MakeFunctionFactory<PolyFunctionNode>("poly", 2, kAny, 0, 0));
    // Exactly two operands, so a longer chain has to be nested, as in and(a, and(b, c)).
    factories.push_back(MakeFunctionFactory<AndFunctionNode>("and", 2, 2, 0, 0));
    factories.push_back(MakeFunctionFactory<OrFunctionNode>("or", 2, 2, 0, 0));
    factories.push_back(MakeFunctionFactory<PlainFunctionNode<Routines::Not>>("not", 1, 1, 0, 0));
    // Names must stay distinct, because AddDefaultFunctions does not check them and Create stops
    // at the first match.
    return factories;
}

} // namespace Expr
