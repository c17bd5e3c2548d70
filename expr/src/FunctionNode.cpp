/*
 * Reads the bracketed part of a function call into argument nodes and variable addresses, then
 * checks how many of each there are. Parse splits the tokens, hands each argument back to the
 * parser as a region of its own, and sends references to AddReference. The limits from
 * SetArgumentCount and the factory behind GetName must be in place before Parse, since CheckCounts
 * uses both.
 */
#include "expr/include/expr/FunctionNode.h"

#include "expr/src/Parser.h"
#include "expr/include/expr/Exceptions.h"
#include "expr/include/expr/FunctionFactory.h"
#include "expr/include/expr/ValueList.h"

namespace Expr {

FunctionNode::FunctionNode(Expression* expression) : Node(expression) {}

FunctionNode::~FunctionNode() = default;

void FunctionNode::SetArgumentCount(std::int32_t minArguments, std::int32_t maxArguments,
                                    std::int32_t minReferences, std::int32_t maxReferences)
{
    m_minArguments = minArguments;
    m_maxArguments = maxArguments;
    m_minReferences = minReferences;
    m_maxReferences = maxReferences;
}

std::string FunctionNode::GetName() const
{
    return m_factory != nullptr ? m_factory->GetName() : std::string();
}

// first is the name, selector the "(" and last the matching ")". Arguments end at a "," or the
// closing ")" at depth 0; an argument starting with "&" is a reference. Arguments and references keep
// their own orders and may be interleaved.
void FunctionNode::Parse(Parser& parser, int first, int last, int selector)
{
    const int opening = selector;
    // Skipped for empty brackets, as in f(), which would otherwise be taken for a missing argument
    // below.
    if (opening + 1 < last) {
        int depth = 0;
        int argumentStart = opening + 1;
        // In f(a, g(b, c)) the comma between b and c is met at depth 1 and ignored, so g(b, c)
        // stays one argument. The last ")" does not lower the depth, and so ends the final
        // argument at depth 0.
        for (int i = opening + 1; i <= last; ++i) {
            const std::int32_t kind = parser.GetToken(i).kind;
            if (kind == Token::kOpen) {
                ++depth;
            } else if (kind == Token::kClose && i != last) {
                --depth;
            } else if (depth == 0 && (kind == Token::kComma || i == last)) {
                // Nothing lies between two separators, as in f(,a) or f(a,).
                if (argumentStart == i)
                    throw SyntaxException({}, parser.StartOf(i), parser.EndOf(i));
                if (parser.GetToken(argumentStart).kind == Token::kReference)
                    AddReference(parser, argumentStart, i);
                else
                    m_arguments.push_back(parser.ParseRegion(argumentStart, i - 1));
                argumentStart = i + 1;
            }
        }
    }
    // Counted only after everything was parsed, so an error inside an argument is reported ahead
    // of a wrong count.
    CheckCounts(parser, opening, last);
    // Runs only once the counts have passed, so an override can index operands within the limits
    // that were set.
    OnArgumentsParsed();
}

// The pointers do not own their nodes and hold only as long as this node keeps its arguments.
std::vector<Node*> FunctionNode::ArgumentNodes() const
{
    std::vector<Node*> nodes;
    for (const auto& argument : m_arguments)
        nodes.push_back(argument.get());
    return nodes;
}

// "&" and exactly one name, which must not be a constant; end is the "," or ")" behind it.
void FunctionNode::AddReference(Parser& parser, int ampersand, int end)
{
    const int nameIndex = ampersand + 1;
    // With "&" at token 4 and the end at 6, the name must be token 5. For "&x+1" the end is 8, and
    // 5 is not 7. A lone "&" fails the first test too, before the token's kind is read.
    if (nameIndex != end - 1 || parser.GetToken(nameIndex).kind != Token::kName)
        throw SyntaxException({}, parser.StartOf(ampersand), parser.EndOf(end));
    const std::string& name = parser.GetToken(nameIndex).text;
    // A reference hands out the variable's address, through which a constant could be changed.
    if (parser.RequireValueList(nameIndex).IsConstant(name))
        throw ConstantReferenceException(name, parser.StartOf(nameIndex), parser.EndOf(nameIndex));
    m_references.push_back(parser.AddressOf(nameIndex));
}

void FunctionNode::CheckCounts(Parser& parser, int opening, int closing) const
{
    const auto arguments = static_cast<std::int32_t>(m_arguments.size());
    const auto references = static_cast<std::int32_t>(m_references.size());
    // Each of the four bounds can be switched off on its own with kNoLimit.
    const bool tooFewArguments = m_minArguments != kNoLimit && arguments < m_minArguments;
    const bool tooManyArguments = m_maxArguments != kNoLimit && arguments > m_maxArguments;
    const bool tooFewReferences = m_minReferences != kNoLimit && references < m_minReferences;
    const bool tooManyReferences = m_maxReferences != kNoLimit && references > m_maxReferences;
    if (tooFewArguments || tooManyArguments || tooFewReferences || tooManyReferences)
        throw InvalidArgumentCountException(GetName(), parser.StartOf(opening), parser.EndOf(closing));
}

} // namespace Expr
