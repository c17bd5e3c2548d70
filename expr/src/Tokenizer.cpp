/*
 * Cuts the text in a single forward pass, choosing a branch by the current byte. Numbers and names
 * are measured first by a scan function that returns an exclusive end, and the token then stores
 * the inclusive one. ParseNumberText turns the measured digits into a value, but also accepts
 * blanks and a sign that the pass never gives it. Signs in an expression become tokens of their
 * own, left for the parser to interpret.
 */
#include "expr/src/Tokenizer.h"

#include "expr/include/expr/Exceptions.h"

#include <cstddef>
#include <cstdint>

namespace Expr {

namespace {

// Taking unsigned char keeps bytes from 0x80 up positive, so they match none of the ranges in
// these helpers.
bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(unsigned char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool StartsName(unsigned char c)
{
    return c == '_' || IsLetter(c);
}

// The argument must have passed IsHexDigit, since whatever is neither a digit nor "a" to "f" is
// treated as upper case; "b" gives 98 - 97 + 10 = 11.
int HexDigitValue(unsigned char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

std::int32_t SingleCharacterKind(unsigned char c)
{
    switch (c) {
    case '(':
        return Token::kOpen;
    case ')':
        return Token::kClose;
    case '=':
        return Token::kAssign;
    case '+':
        return Token::kPlus;
    case '-':
        return Token::kMinus;
    case '*':
        return Token::kMultiply;
    case '/':
        return Token::kDivide;
    case '^':
        return Token::kPower;
    case '&':
        return Token::kReference;
    case ',':
        return Token::kComma;
    case ';':
        return Token::kSemicolon;
    default:
        // Token kinds start at 1, which leaves 0 free to mean no single-character token.
        return 0;
    }
}

// End (exclusive) of the number starting at begin.
std::size_t ScanNumber(const std::string& text, std::size_t begin)
{
    std::size_t pos = begin;
    if (text[pos] == '0' && pos + 1 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        pos += 2;
        while (pos < text.size() && IsHexDigit(text[pos]))
            ++pos;
        return pos;
    }
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    // At most one dot is taken, so "1.2.3" becomes the numbers 1.2 and .3.
    if (pos < text.size() && text[pos] == '.')
        ++pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

// End (exclusive) of the name starting at begin. A dot belongs to the name only when a letter or "_"
// follows it, so "a.1" is a name and a number.
std::size_t ScanName(const std::string& text, std::size_t begin)
{
    std::size_t pos = begin;
    while (pos < text.size()) {
        unsigned char c = text[pos];
        if (StartsName(c) || IsDigit(c))
            ++pos;
        else if (c == '.' && pos + 1 < text.size() && StartsName(text[pos + 1]))
            ++pos;
        else
            break;
    }
    return pos;
}

} // namespace

std::vector<Token> Tokenizer::Tokenize(const std::string& text)
{
    if (text.empty())
        throw EmptyExpressionException();
    std::vector<Token> tokens;
    bool inComment = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char c = text[pos];
        const auto start = static_cast<std::int32_t>(pos);
        // Line ends are tested before the comment state; otherwise a comment would swallow the
        // rest of the text.
        if (c == '\n' || c == '\r') {
            inComment = false;
            ++pos;
        } else if (c == '#' || inComment) {
            // Inside a comment this branch takes every byte up to the line end, including ones
            // that would otherwise be refused as unknown.
            inComment = true;
            ++pos;
        } else if (std::int32_t kind = SingleCharacterKind(c); kind != 0) {
            tokens.push_back(Token{kind, {}, 0.0, start, start});
            ++pos;
        } else if (c == '.' || IsDigit(c)) {
            // The scan consumes at least the digit or dot it starts on, so the loop advances and
            // end - 1 is never before start. For "12" at offset 3 it returns 5, and the token
            // spans 3 to 4.
            std::size_t end = ScanNumber(text, pos);
            double value = ParseNumberText(std::string_view(text).substr(pos, end - pos));
            tokens.push_back(Token{Token::kNumber, {}, value, start, static_cast<std::int32_t>(end - 1)});
            pos = end;
        } else if (StartsName(c)) {
            std::size_t end = ScanName(text, pos);
            tokens.push_back(Token{Token::kName, text.substr(pos, end - pos), 0.0, start,
                                   static_cast<std::int32_t>(end - 1)});
            pos = end;
        } else if (c == ' ' || c == '\t') {
            ++pos;
        } else {
            throw UnknownTokenException({}, start, start);
        }
    }
    // Can be empty when the text held only blanks, line ends or comments.
    return tokens;
}

double Tokenizer::ParseNumberText(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() &&
           (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    double value = 0.0;
    // A sign has been skipped by now, so "-0x1F" is read as hexadecimal too: 1 * 16 + 15 = 31,
    // negated at the end.
    if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        for (pos += 2; pos < text.size() && IsHexDigit(text[pos]); ++pos)
            value = value * 16.0 + HexDigitValue(text[pos]);
    } else {
        for (; pos < text.size() && IsDigit(text[pos]); ++pos)
            value = value * 10.0 + (text[pos] - '0');
        if (pos < text.size() && text[pos] == '.') {
            // Fraction digits extend the same integer while divisor counts their places: "12.34"
            // grows to 1234 with divisor 100. Dividing once at the end avoids adding up a rounding
            // error for each digit.
            double divisor = 1.0;
            for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos) {
                value = value * 10.0 + (text[pos] - '0');
                divisor *= 10.0;
            }
            value /= divisor;
        }
    }
    return negative ? -value : value;
}

} // namespace Expr
