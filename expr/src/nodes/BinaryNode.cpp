/*
 * Splits a token region at its operator, parses each side into an owned child node and then lets
 * the derived class register its operation.
 */
#include "expr/src/nodes/BinaryNode.h"

#include "expr/src/Parser.h"
#include "expr/include/expr/Exceptions.h"

namespace Expr {

void BinaryNode::Parse(Parser& parser, int first, int last, int selector)
{
    // Region bounds are inclusive, so in a region 0..2 only an operator at 1 passes.
    if (selector <= first || selector >= last)
        throw SyntaxException({}, parser.StartOf(first), parser.EndOf(last));
    m_left = parser.ParseRegion(first, selector - 1);
    m_right = parser.ParseRegion(selector + 1, last);
    OnOperandsParsed(*m_left, *m_right);
}

} // namespace Expr
