/*
 * Creates function nodes through a stored maker and stamps each with the same limits on arguments
 * and references.
 */
#include "expr/include/expr/SimpleFunctionFactory.h"

namespace Expr {

SimpleFunctionFactory::SimpleFunctionFactory(std::string name, std::int32_t minArguments,
                                             std::int32_t maxArguments, std::int32_t minReferences,
                                             std::int32_t maxReferences, NodeMaker makeNode)
    : m_name(std::move(name)), m_minArguments(minArguments), m_maxArguments(maxArguments),
      m_minReferences(minReferences), m_maxReferences(maxReferences), m_makeNode(makeNode)
{
}

std::unique_ptr<FunctionNode> SimpleFunctionFactory::DoCreate(Expression* expression) const
{
    std::unique_ptr<FunctionNode> node = m_makeNode(expression);
    // The maker has to return a node, as it is used at once; the limits are in place before the
    // caller receives it.
    node->SetArgumentCount(m_minArguments, m_maxArguments, m_minReferences, m_maxReferences);
    return node;
}

} // namespace Expr
