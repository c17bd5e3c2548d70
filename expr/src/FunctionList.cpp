/*
 * Owns the function factories and turns a function name into a new node. Factories come in singly
 * through Add, which refuses null and duplicate names, or in bulk through AddDefaultFunctions.
 * Create searches them in order and returns null for an unknown name, leaving the error to its
 * caller.
 */
#include "expr/include/expr/FunctionList.h"

#include "expr/src/BuiltinFunctions.h"
#include "expr/include/expr/Exceptions.h"
#include "expr/include/expr/FunctionFactory.h"
#include "expr/include/expr/FunctionNode.h"

namespace Expr {

FunctionList::FunctionList() = default;
FunctionList::~FunctionList() = default;

void FunctionList::Add(std::unique_ptr<FunctionFactory> factory)
{
    if (factory == nullptr)
        throw NullPointerException("FunctionList::Add");
    const std::string name = factory->GetName();
    for (const auto& registered : m_factories) {
        if (registered->GetName() == name)
            throw AlreadyExistsException(name);
    }
    m_factories.push_back(std::move(factory));
}

// Directly, without Add's checks: the built-in names are distinct by construction.
void FunctionList::AddDefaultFunctions()
{
    for (auto& factory : BuiltinFunctions::CreateFactories())
        m_factories.push_back(std::move(factory));
}

std::unique_ptr<FunctionNode> FunctionList::Create(const std::string& name, Expression* expression) const
{
    if (expression == nullptr)
        throw NullPointerException("FunctionList::Create");
    for (const auto& factory : m_factories) {
        // The comparison is exact, so upper and lower case differ.
        if (factory->GetName() == name) {
            std::unique_ptr<FunctionNode> node = factory->DoCreate(expression);
            // FunctionNode::GetName reads the name through this pointer, so the list must outlive
            // the nodes it creates.
            if (node != nullptr)
                node->SetFactory(factory.get());
            return node;
        }
    }
    return nullptr;
}

} // namespace Expr
