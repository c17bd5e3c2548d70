/*
 * Builds the node tree by recursion over ranges of token indices rather than by reading tokens one
 * after another. Parse fills m_tokens once; from then on a region is a pair of inclusive indices
 * into that list. ParseRegion picks the token that decides the region's shape and hands it to a
 * new node, whose own Parse receives the parser so that it can work on the parts. The token list
 * and the depth counter are shared by the whole recursion, so Tokenize has to run before any
 * method that takes an index.
 */
#include "expr/src/Parser.h"

#include "expr/src/Tokenizer.h"
#include "expr/include/expr/Exceptions.h"
#include "expr/include/expr/FunctionList.h"
#include "expr/include/expr/FunctionNode.h"
#include "expr/include/expr/ValueList.h"
#include "expr/src/nodes/AddNode.h"
#include "expr/src/nodes/AssignNode.h"
#include "expr/src/nodes/DivideNode.h"
#include "expr/src/nodes/ExponentNode.h"
#include "expr/src/nodes/MultiNode.h"
#include "expr/src/nodes/MultiplyNode.h"
#include "expr/src/nodes/NegateNode.h"
#include "expr/src/nodes/SubtractNode.h"
#include "expr/src/nodes/ValueNode.h"
#include "expr/src/nodes/VariableNode.h"

namespace Expr {

namespace {

// What one scan of a region finds at parenthesis depth 0; -1 where nothing was found.
struct RegionScan
{
    int opening = -1;
    int closing = -1;
    // The first "=" is kept, so "a=b=3" splits at index 1 and "b=3" is left as the right side.
    int assign = -1;
    // The last one is kept, as for multiplicative and power, so these operators group from the
    // left: "8-3-2" splits at index 3 into "8-3" and "2", giving 3, where the first sign would
    // give 7.
    int additive = -1;
    int multiplicative = -1;
    int power = -1;
    // The first "+" or "-" in unary position; binary ones go to additive.
    int sign = -1;
    bool statements = false;
};

// The range covers kinds 3 to 8. A ")" (2), a name (12) and a number (13) fall outside it, so the
// minus in "(a)-b" is binary while the one in "2*-3" is a sign.
bool MakesFollowingSignUnary(std::int32_t kind)
{
    return kind >= Token::kAssign && kind <= Token::kPower;
}

// The selector is the index of the token that decided the region: an operator, a leading sign or
// the single token itself. MultiNode gets a plain 0 instead. If Parse throws, the unique_ptr frees
// the half-built node.
template <class NodeClass> std::unique_ptr<Node> ParseNode(Parser& parser, int first, int last, int selector)
{
    auto node = std::make_unique<NodeClass>(parser.GetExpression());
    node->Parse(parser, first, last, selector);
    return node;
}

// Counts the parser's recursion so a pathological nesting ends in an exception, not a stack overflow.
class DepthGuard
{
public:
    DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    // A copy would lower the counter a second time for a single increment.
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

} // namespace

Parser::Parser(Expression* expression) : m_expression(expression)
{
    // Tested once here because the other methods dereference m_expression without a check.
    if (expression == nullptr)
        throw NullPointerException("Parser::Parser");
}

std::unique_ptr<Node> Parser::Parse(const std::string& text)
{
    Tokenize(text);
    // The tokenizer itself refuses an empty text; this catches one made up only of blanks and
    // comments, which yields no tokens.
    if (m_tokens.empty())
        throw EmptyExpressionException();
    return ParseRegion(0, static_cast<int>(m_tokens.size()) - 1);
}

void Parser::Tokenize(const std::string& text)
{
    m_tokens = Tokenizer::Tokenize(text);
}

// Scans the region once, then applies the first rule that fits, loosest binding first: statements,
// assignment, binary "+" "-", "*" "/", a leading sign, "^", parentheses, calls, single tokens.
std::unique_ptr<Node> Parser::ParseRegion(int first, int last)
{
    // A missing operand arrives as an empty region: the right side of "1+" is first 2, last 1. The
    // test must precede any token access, since token 2 does not exist, and for the same reason
    // the exception carries no position.
    if (last < first)
        throw SyntaxException();
    DepthGuard guard(m_depth);
    // The guard has already counted this call, so level 256 passes and level 257 throws; unwinding
    // then restores the counter.
    if (m_depth > kMaxNestingDepth)
        throw SyntaxException({}, StartOf(first), EndOf(last));

    RegionScan scan;
    int depth = 0;
    for (int i = first; i <= last; ++i) {
        const std::int32_t kind = m_tokens[i].kind;
        if (kind == Token::kOpen) {
            if (depth++ == 0 && scan.opening < 0)
                scan.opening = i;
        } else if (kind == Token::kClose) {
            // Lowered before the test, so the ")" that matches the recorded opening is seen at
            // depth 0.
            --depth;
            if (depth == 0 && scan.closing < 0)
                scan.closing = i;
            if (depth < 0)
                throw UnmatchedParenthesisException({}, StartOf(i), EndOf(i));
        } else if (depth == 0) {
            switch (kind) {
            case Token::kAssign:
                if (scan.assign < 0)
                    scan.assign = i;
                break;
            case Token::kMultiply:
            case Token::kDivide:
                scan.multiplicative = i;
                break;
            case Token::kPower:
                scan.power = i;
                break;
            case Token::kSemicolon:
                scan.statements = true;
                break;
            case Token::kPlus:
            case Token::kMinus:
                if (i == first || MakesFollowingSignUnary(m_tokens[i - 1].kind)) {
                    if (scan.sign < 0)
                        scan.sign = i;
                } else {
                    scan.additive = i;
                }
                break;
            default:
                break;
            }
        }
    }
    if (depth > 0)
        throw UnmatchedParenthesisException({}, StartOf(last), EndOf(last));

    if (scan.statements)
        return ParseNode<MultiNode>(*this, first, last, 0);
    if (scan.assign >= 0)
        return ParseNode<AssignNode>(*this, first, last, scan.assign);
    if (scan.additive >= 0) {
        if (m_tokens[scan.additive].kind == Token::kPlus)
            return ParseNode<AddNode>(*this, first, last, scan.additive);
        return ParseNode<SubtractNode>(*this, first, last, scan.additive);
    }
    if (scan.multiplicative >= 0) {
        if (m_tokens[scan.multiplicative].kind == Token::kMultiply)
            return ParseNode<MultiplyNode>(*this, first, last, scan.multiplicative);
        return ParseNode<DivideNode>(*this, first, last, scan.multiplicative);
    }
    // Reached only without a binary operator looser than "^", so the sign covers the whole power:
    // "-2^2" negates "2^2" and gives -4. In "2^-1" the sign is at index 2, not first, and the
    // power rule takes the region.
    if (scan.sign == first) {
        if (m_tokens[first].kind == Token::kPlus)
            return ParseRegion(first + 1, last);
        return ParseNode<NegateNode>(*this, first, last, first);
    }
    if (scan.power >= 0)
        return ParseNode<ExponentNode>(*this, first, last, scan.power);
    if (scan.sign >= 0)
        throw SyntaxException({}, StartOf(scan.sign), EndOf(scan.sign));
    // Both ends must belong to the same pair: "(a)(b)" has its first closing at index 2 but ends
    // at 5, so it is refused. The length test refuses "()".
    if (scan.opening == first) {
        if (scan.closing == last && last - first >= 2)
            return ParseRegion(first + 1, last - 1);
        // The scan ended balanced, so a recorded opening guarantees that closing is a valid index.
        throw SyntaxException({}, StartOf(scan.opening), EndOf(scan.closing));
    }
    if (scan.opening == first + 1) {
        if (scan.closing == last)
            return ParseFunctionCall(first, last, scan.opening);
        throw SyntaxException({}, StartOf(scan.opening), EndOf(scan.closing));
    }
    if (first == last)
        return ParseSingleToken(first);
    // Operands with no operator between them, such as "a b", end up here.
    throw SyntaxException({}, StartOf(first), EndOf(last));
}

ValueList& Parser::RequireValueList(int nameIndex) const
{
    ValueList* values = m_expression->GetValueList();
    if (values == nullptr)
        throw NoValueListException({}, StartOf(nameIndex), EndOf(nameIndex));
    return *values;
}

double* Parser::AddressOf(int nameIndex) const
{
    ValueList& values = RequireValueList(nameIndex);
    const std::string& name = m_tokens[nameIndex].text;
    // Although the method is const, the value list reached through m_expression may gain an entry,
    // and the address is then looked up again.
    if (double* address = values.GetAddress(name))
        return address;
    values.Add(name, 0.0, false);
    return values.GetAddress(name);
}

// A name token, "(", the call's arguments, and the matching ")" as the region's last token. A first
// token that is not a name names no function (NotFoundException with an empty text).
std::unique_ptr<Node> Parser::ParseFunctionCall(int first, int last, int opening)
{
    // The list is checked before the name, so "2(3)" raises NoFunctionListException without a list
    // and NotFoundException with one.
    const FunctionList* functions = m_expression->GetFunctionList();
    if (functions == nullptr)
        throw NoFunctionListException({}, StartOf(first), EndOf(first));
    const std::string& name = m_tokens[first].text;
    std::unique_ptr<FunctionNode> node;
    if (m_tokens[first].kind == Token::kName)
        node = functions->Create(name, m_expression);
    if (node == nullptr)
        throw NotFoundException(name, StartOf(first), EndOf(first));
    node->Parse(*this, first, last, opening);
    return node;
}

// A name reads a variable, a number is a value; a lone "," or "&" carries no value and is refused.
std::unique_ptr<Node> Parser::ParseSingleToken(int index)
{
    switch (m_tokens[index].kind) {
    case Token::kName:
        return ParseNode<VariableNode>(*this, index, index, index);
    case Token::kNumber:
        return ParseNode<ValueNode>(*this, index, index, index);
    default:
        throw SyntaxException({}, StartOf(index), EndOf(index));
    }
}

} // namespace Expr
