// Cuts an expression text into tokens: numbers (decimal, "0x" hexadecimal, no exponent), names
// (letters, digits, "_", and dots between name parts), the operator and punctuation characters, with
// blanks skipped and "#" comments running to the end of the line.
#pragma once

#include "expr/src/Token.h"

#include <string>
#include <string_view>
#include <vector>

namespace Expr {

class Tokenizer
{
public:
    // EmptyExpressionException for an empty text; UnknownTokenException at the first byte that
    // belongs to no token.
    static std::vector<Token> Tokenize(const std::string& text);
    // The value of a number's text: optional blanks and sign, then "0x" and hexadecimal digits, or
    // decimal digits with an optional fraction, accumulated in double precision.
    static double ParseNumberText(std::string_view text);
};

} // namespace Expr
