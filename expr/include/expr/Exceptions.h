// The fifteen kinds of expression-engine errors, each a distinct type with its own type code so a
// caller can catch one kind, or catch Expr::Exception and ask GetType().
#pragma once

#include "expr/include/expr/Exception.h"

#include <utility>

namespace Expr {

template <std::int32_t Type> class TypedException : public Exception
{
public:
    static constexpr std::int32_t kType = Type;

    explicit TypedException(std::string text = {}) : Exception(Type, std::move(text)) {}
    TypedException(std::string text, std::int32_t start, std::int32_t end) : Exception(Type, std::move(text))
    {
        SetStart(start);
        SetEnd(end);
    }
};

// Text: the function's name; positions: the name's token.
using NotFoundException = TypedException<2>;
// Text: the name added twice to a value list or function list.
using AlreadyExistsException = TypedException<3>;
// Text: the operation that was given a null pointer.
using NullPointerException = TypedException<4>;
// Text: the function's name, or "^" for the power operator.
using MathException = TypedException<5>;
using DivideByZeroException = TypedException<6>;
// Positions: the name's token.
using NoValueListException = TypedException<7>;
// Positions: the function name's token.
using NoFunctionListException = TypedException<8>;
// Expression::DoTestAbort asked to stop.
using AbortException = TypedException<9>;
using EmptyExpressionException = TypedException<10>;
// Positions: the offending byte.
using UnknownTokenException = TypedException<11>;
// Text: the function's name; positions: the call's "(" to its ")".
using InvalidArgumentCountException = TypedException<12>;
// Text: the constant's name; positions: the name to the "=".
using ConstantAssignException = TypedException<13>;
// Text: the constant's name; positions: the name's token.
using ConstantReferenceException = TypedException<14>;
// Also raised for an expression nested deeper than the parser allows.
using SyntaxException = TypedException<15>;
// Positions: the unpaired ")", or the region's last token for an unclosed "(".
using UnmatchedParenthesisException = TypedException<16>;

} // namespace Expr
