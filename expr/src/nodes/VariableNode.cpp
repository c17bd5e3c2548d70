/*
 * Resolves the name to an address once, at parse time, so evaluation needs no lookup.
 */
#include "expr/src/nodes/VariableNode.h"

#include "expr/src/Parser.h"

namespace Expr {

void VariableNode::Parse(Parser& parser, int first, int last, int selector)
{
    m_address = parser.AddressOf(first);
    SetVariable(m_address);
}

} // namespace Expr
