// The usual factory: a name, the call's argument and reference limits, and a node class. The sensor
// link registers its functions with it:
//
//     functions.Add(Expr::MakeFunctionFactory<FunctionShiftNode>("shift", 2, 2, 0, 0));
//
// where FunctionShiftNode derives from Expr::FunctionNode and has a constructor taking the
// expression. Use Expr::FunctionNode::kNoLimit for an open limit.
#pragma once

#include "expr/include/expr/FunctionFactory.h"
#include "expr/include/expr/FunctionNode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Expr {

class SimpleFunctionFactory : public FunctionFactory
{
public:
    using NodeMaker = std::unique_ptr<FunctionNode> (*)(Expression* expression);

    SimpleFunctionFactory(std::string name, std::int32_t minArguments, std::int32_t maxArguments,
                          std::int32_t minReferences, std::int32_t maxReferences, NodeMaker makeNode);

    std::string GetName() const override { return m_name; }
    std::unique_ptr<FunctionNode> DoCreate(Expression* expression) const override;

private:
    std::string m_name;
    std::int32_t m_minArguments;
    std::int32_t m_maxArguments;
    std::int32_t m_minReferences;
    std::int32_t m_maxReferences;
    NodeMaker m_makeNode;
};

template <class NodeClass>
std::unique_ptr<FunctionFactory> MakeFunctionFactory(std::string name, std::int32_t minArguments,
                                                     std::int32_t maxArguments, std::int32_t minReferences,
                                                     std::int32_t maxReferences)
{
    return std::make_unique<SimpleFunctionFactory>(
        std::move(name), minArguments, maxArguments, minReferences, maxReferences,
        [](Expression* expression) -> std::unique_ptr<FunctionNode> {
            return std::make_unique<NodeClass>(expression);
        });
}

} // namespace Expr
