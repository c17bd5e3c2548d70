// Makes the nodes of one named function. A FunctionList holds one factory per callable name; the
// parser asks it for a node at every call of that name.
#pragma once

#include <memory>
#include <string>

namespace Expr {

class Expression;
class FunctionNode;

class FunctionFactory
{
public:
    virtual ~FunctionFactory();

    // The name a call must spell exactly.
    virtual std::string GetName() const = 0;
    // A new node of this function for the expression, its argument limits already set.
    virtual std::unique_ptr<FunctionNode> DoCreate(Expression* expression) const = 0;
};

} // namespace Expr
