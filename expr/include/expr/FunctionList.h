// The functions expressions can call, each provided by one owned factory. The link fills one
// process-wide list at start-up (AddDefaultFunctions, then its own functions through Add) before any
// expression is parsed; afterwards it is only read, from any thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Expr {

class Expression;
class FunctionFactory;
class FunctionNode;

class FunctionList
{
public:
    FunctionList();
    ~FunctionList();
    FunctionList(const FunctionList&) = delete;
    FunctionList& operator=(const FunctionList&) = delete;

    // Takes the factory over. NullPointerException "FunctionList::Add" for null;
    // AlreadyExistsException with the name when a factory of that name is registered (the new one
    // is then destroyed).
    void Add(std::unique_ptr<FunctionFactory> factory);
    // Appends the 42 built-in functions. Calls resolve to the first registration of a name, so
    // functions added later cannot shadow them.
    void AddDefaultFunctions();

    // A new node of the named function with its factory link set, or null when no factory has that
    // name. NullPointerException "FunctionList::Create" for a null expression.
    std::unique_ptr<FunctionNode> Create(const std::string& name, Expression* expression) const;

private:
    std::vector<std::unique_ptr<FunctionFactory>> m_factories;
};

} // namespace Expr
