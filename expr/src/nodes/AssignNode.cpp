#include "expr/src/nodes/AssignNode.h"

#include "expr/src/Parser.h"
#include "expr/include/expr/Exceptions.h"
#include "expr/include/expr/ValueList.h"

namespace Expr {

// The "=" must directly follow a single name and have something behind it; the target is resolved
// (and created) before the right side is parsed.
void AssignNode::Parse(Parser& parser, int first, int last, int selector)
{
    if (selector != first + 1 || selector >= last || parser.GetToken(first).kind != Token::kName)
        throw SyntaxException({}, parser.StartOf(first), parser.EndOf(last));
    const std::string& name = parser.GetToken(first).text;
    if (parser.RequireValueList(first).IsConstant(name))
        throw ConstantAssignException(name, parser.StartOf(first), parser.EndOf(selector));
    m_target = parser.AddressOf(first);
    m_right = parser.ParseRegion(selector + 1, last);
    SetOperation(Operation::kAssign, {m_right.get()}, m_target);
}

} // namespace Expr
