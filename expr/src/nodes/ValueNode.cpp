/*
 * Takes the number from the region's first token and registers it as a constant.
 */
#include "expr/src/nodes/ValueNode.h"

#include "expr/src/Parser.h"

namespace Expr {

void ValueNode::Parse(Parser& parser, int first, int last, int selector)
{
    m_value = parser.GetToken(first).value;
    SetConstant(m_value, 1);
}

} // namespace Expr
