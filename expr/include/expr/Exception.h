// The root of the expression engine's exceptions. Every parse and evaluation error is one of the
// typed kinds in "expr/Exceptions.h"; callers that do not care about the kind catch this class.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace Expr {

class Exception : public std::exception
{
public:
    // Positions are -1 until set.
    static constexpr std::int32_t kNoPosition = -1;

    Exception(std::int32_t type, std::string text);

    // The kind's code, 2 to 16 (see the kinds' kType).
    std::int32_t GetType() const { return m_type; }
    // The name or place the error concerns; empty for most kinds.
    const std::string& GetText() const { return m_text; }
    // Byte offsets into the expression text: the first and the last (inclusive) character of the
    // offending token or token range.
    std::int32_t GetStart() const { return m_start; }
    std::int32_t GetEnd() const { return m_end; }
    void SetStart(std::int32_t start) { m_start = start; }
    void SetEnd(std::int32_t end) { m_end = end; }

private:
    std::int32_t m_type;
    std::string m_text;
    std::int32_t m_start = kNoPosition;
    std::int32_t m_end = kNoPosition;
};

} // namespace Expr
