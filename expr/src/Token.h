// One token of an expression text, as the tokenizer cuts it and the parser reads it.
#pragma once

#include <cstdint>
#include <string>

namespace Expr {

struct Token
{
    // The numbering matters: kinds kAssign to kPower are the operators after which "+" and "-" are
    // signs rather than binary operators.
    enum Kind : std::int32_t
    {
        kOpen = 1,
        kClose = 2,
        kAssign = 3,
        kPlus = 4,
        kMinus = 5,
        kMultiply = 6,
        kDivide = 7,
        kPower = 8,
        kReference = 9,
        kComma = 10,
        kSemicolon = 11,
        kName = 12,
        kNumber = 13,
    };

    std::int32_t kind;
    // The name, for a name token; empty otherwise.
    std::string text;
    // The number, for a number token.
    double value;
    // Byte offsets of the first and the last (inclusive) character.
    std::int32_t start;
    std::int32_t end;
};

} // namespace Expr
