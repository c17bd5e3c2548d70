// The 42 functions every expression can call, in their registration order.
#pragma once

#include "expr/include/expr/FunctionFactory.h"

#include <memory>
#include <vector>

namespace Expr {

class BuiltinFunctions
{
public:
    static std::vector<std::unique_ptr<FunctionFactory>> CreateFactories();
};

} // namespace Expr
