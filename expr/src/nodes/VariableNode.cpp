#include "nodes/VariableNode.h"

#include "Parser.h"

namespace Expr {

void VariableNode::Parse(Parser& parser, int first, int last, int selector)
{
    m_address = parser.AddressOf(first);
    SetVariable(m_address);
}

} // namespace Expr
