/*
 * Stores an exception's type number and its text, moved from the by-value parameter.
 */
#include "expr/include/expr/Exception.h"

#include <utility>

namespace Expr {

Exception::Exception(std::int32_t type, std::string text) : m_type(type), m_text(std::move(text)) {}

} // namespace Expr
