#include "sensorlink/ValueFormat.h"

#include "sensorlink/LinkUtil.h"

#include <cwchar>

namespace {

// Four digits keep a value's text within some ten thousand characters; nine would ask printf for
// gigabytes, more than the 32-bit program can hold, and ten overflow its count.
constexpr int kMaxFieldDigits = 4;
constexpr wchar_t kFallbackFormat[] = L"%f";

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Skips at most kMaxFieldDigits digits; false when there are more.
bool SkipFieldDigits(const wchar_t*& cursor)
{
    int digits = 0;
    while (IsDigit(*cursor)) {
        if (++digits > kMaxFieldDigits)
            return false;
        ++cursor;
    }
    return true;
}

// Parses one conversion after its "%"; Invalid for anything printf could misuse.
ValueFormatKind ParseConversion(const wchar_t*& cursor)
{
    while (*cursor != 0 && std::wcschr(L"-+ #0", *cursor) != nullptr)
        ++cursor;
    if (!SkipFieldDigits(cursor))
        return ValueFormatKind::Invalid;
    if (*cursor == L'.') {
        ++cursor;
        if (!SkipFieldDigits(cursor))
            return ValueFormatKind::Invalid;
    }
    // One "h" or "l" fits the int and double passed here; "hh", "ll", "L", "I64" and the like
    // would read beyond the argument.
    const bool hasModifier = *cursor == L'h' || *cursor == L'l';
    const wchar_t modifier = *cursor;
    if (hasModifier)
        ++cursor;
    const wchar_t conversion = *cursor;
    if (conversion == 0)
        return ValueFormatKind::Invalid;
    ++cursor;
    if (std::wcschr(L"diouxX", conversion) != nullptr)
        return ValueFormatKind::Integer;
    if (std::wcschr(L"eEfgG", conversion) != nullptr && (!hasModifier || modifier == L'l'))
        return ValueFormatKind::Real;
    return ValueFormatKind::Invalid;
}

} // namespace

bool IsIntegerFormat(const CString& format)
{
    const wchar_t* cursor = format.GetString();
    while (*cursor != 0) {
        if (*cursor++ != L'%')
            continue;
        if (*cursor == L'%') {
            ++cursor;
            continue;
        }
        while (*cursor != 0 && (IsDigit(*cursor) || std::wcschr(L" #+-.HIL", *cursor) != nullptr))
            ++cursor;
        return *cursor == 0 || std::wcschr(L"efgEG", *cursor) == nullptr;
    }
    return true;
}

ValueFormatKind ClassifyValueFormat(const CString& format)
{
    if (format.IsEmpty())
        return ValueFormatKind::Invalid;
    // A text without a conversion is shown as it is; printf reads no argument for it.
    ValueFormatKind kind = ValueFormatKind::Integer;
    int conversions = 0;
    const wchar_t* cursor = format.GetString();
    while (*cursor != 0) {
        if (*cursor++ != L'%')
            continue;
        if (*cursor == L'%') {
            ++cursor;
            continue;
        }
        kind = ParseConversion(cursor);
        if (kind == ValueFormatKind::Invalid || ++conversions > 1)
            return ValueFormatKind::Invalid;
    }
    return kind;
}

CString FormatValueText(const CString& format, double value)
{
    switch (ClassifyValueFormat(format)) {
    case ValueFormatKind::Integer:
        return FormatString(format.GetString(), static_cast<int>(RoundToInt(value)));
    case ValueFormatKind::Real:
        return FormatString(format.GetString(), value);
    case ValueFormatKind::Invalid:
        break;
    }
    return FormatString(kFallbackFormat, value);
}
