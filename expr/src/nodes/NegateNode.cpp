/*
 * Parses a leading minus, taking everything after it up to the region's end as the operand.
 */
#include "expr/src/nodes/NegateNode.h"

#include "expr/src/Parser.h"
#include "expr/include/expr/Exceptions.h"

namespace Expr {

void NegateNode::Parse(Parser& parser, int first, int last, int selector)
{
    // The operator must be the region's first token but not its last, so a lone "-" is a syntax
    // error.
    if (selector != first || selector >= last)
        throw SyntaxException({}, parser.StartOf(first), parser.EndOf(last));
    m_operand = parser.ParseRegion(selector + 1, last);
    SetOperation(Operation::kNegate, {m_operand.get()});
}

} // namespace Expr
