/*
 * Defines the factory base class's destructor out of line, in one place.
 */
#include "expr/include/expr/FunctionFactory.h"

namespace Expr {

FunctionFactory::~FunctionFactory() = default;

} // namespace Expr
