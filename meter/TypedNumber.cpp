#include "meter/TypedNumber.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <deque>
#include <utility>

namespace {

// A refusal follows the typing of its field at once; a few cover a page that reads several fields.
constexpr size_t kTypedTextsKept = 8;

std::deque<std::pair<double, CString>>& TypedTexts()
{
    thread_local std::deque<std::pair<double, CString>> texts;
    return texts;
}

bool SameNumber(double one, double other)
{
    // Bit for bit: -0 and 0 read back differently.
    return std::memcmp(&one, &other, sizeof one) == 0;
}

} // namespace

bool ParseTypedNumber(const CString& text, double& value)
{
    CString number = text;
    number.Replace(L",", L".");
    const wchar_t* start = number.GetString();
    wchar_t* end = nullptr;
    // The C library's reading in the "C" locale: "." is the decimal point, as the pages promise.
    const double parsed = std::wcstod(start, &end);
    if (end == start)
        return false;
    // wcstod would also take "inf", "nan" and hexadecimal numbers, which nobody types as a value.
    for (const wchar_t* p = start; p != end; ++p) {
        if (std::iswalpha(*p) && *p != L'e' && *p != L'E')
            return false;
    }
    // Too large for a double: the refusal would show it as infinity.
    if (!std::isfinite(parsed))
        return false;
    // Whatever follows the number would otherwise be dropped silently: "0abc" is no 0.
    for (const wchar_t* p = end; *p; ++p) {
        if (!std::iswspace(*p))
            return false;
    }
    value = parsed;
    NoteTypedText(value, text);
    return true;
}

bool ReadTypedNumber(const CString& field, const CString& text, double& value, CString& refusal)
{
    if (ParseTypedNumber(text, value))
        return true;
    CString shown = text;
    shown.Trim();
    if (shown.IsEmpty())
        refusal.Format(L"%s needs a number; the field is empty.", field.GetString());
    else
        refusal.Format(L"%s needs a number; \"%s\" is none.", field.GetString(), shown.GetString());
    return false;
}

void NoteTypedText(double value, const CString& text)
{
    CString typed = text;
    typed.Trim();
    auto& texts = TypedTexts();
    texts.emplace_front(value, typed);
    if (texts.size() > kTypedTextsKept)
        texts.pop_back();
}

CString TypedTextOf(double value)
{
    for (const auto& [number, text] : TypedTexts()) {
        if (SameNumber(number, value))
            return text;
    }
    return CString();
}
