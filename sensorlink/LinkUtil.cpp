// Link utilities. Sections: text conversion, formatting, tokens and parsing, paths and port
// names, numbers and bits, meter-memory integers.
#include "sensorlink/LinkUtil.h"

#include "sensorlink/LinkError.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <limits>

namespace {

// The system message of FormatSystemError is taken into a buffer of this many characters.
constexpr DWORD kSystemMessageChars = 2048;

} // namespace

// ---- Text conversion ----

std::string TextToAnsi(const CString& text)
{
    // The length is passed explicitly, so no terminator is counted and zero characters inside the
    // text survive. An empty text leaves early because WideCharToMultiByte treats a length of 0 as
    // an error.
    const int length = text.GetLength();
    if (length == 0)
        return {};
    const int needed = WideCharToMultiByte(CP_ACP, 0, text.GetString(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::string result(static_cast<size_t>(needed), '\0');
    if (WideCharToMultiByte(CP_ACP, 0, text.GetString(), length, result.data(), needed, nullptr, nullptr) !=
        needed)
        return {};
    return result;
}

CString AnsiToText(const std::string& text)
{
    if (text.empty())
        return CString();
    const int length = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    if (needed <= 0)
        return CString();
    std::wstring result(static_cast<size_t>(needed), L'\0');
    if (MultiByteToWideChar(CP_ACP, 0, text.data(), length, result.data(), needed) != needed)
        return CString();
    // Built from a zero-terminated pointer, so the text ends at the first zero character.
    return CString(result.c_str());
}

// ---- Formatting ----

CString FormatString(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    CString result = FormatStringV(format, arguments);
    va_end(arguments);
    return result;
}

// Measures first and formats into a buffer of the exact size, so long texts are never cut or lost.
CString FormatStringV(const wchar_t* format, va_list arguments)
{
    if (format == nullptr)
        return CString();
    // Measuring uses up a copy because the formatting pass needs the arguments again from the
    // start.
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = _vscwprintf(format, measuring);
    va_end(measuring);
    if (length <= 0)
        return CString();
    // The extra character leaves room for the terminator, which the later resize cuts off.
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    va_list formatting;
    va_copy(formatting, arguments);
    const int written = _vsnwprintf(buffer.data(), buffer.size(), format, formatting);
    va_end(formatting);
    if (written != length)
        return CString();
    buffer.resize(static_cast<size_t>(length));
    return CString(buffer.c_str());
}

CString FormatSystemError(DWORD errorCode)
{
    std::wstring message(kSystemMessageChars, L'\0');
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                  errorCode, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), message.data(),
                                  kSystemMessageChars, nullptr);
    // System messages end in a line break, which would split the one-line error text.
    while (length > 0 && iswspace(message[length - 1]))
        --length;
    // For a code without a system message the length is 0, and the result still shows the number,
    // with empty parentheses.
    message.resize(length);
    return FormatString(L"Error %u (%s)", static_cast<unsigned>(errorCode), message.c_str());
}

// ---- Tokens and parsing ----

int CountTokens(const CString& text, wchar_t separator)
{
    // An empty text has no tokens, but empty tokens between separators count: "a;;b" has three.
    if (text.IsEmpty())
        return 0;
    int separators = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == separator)
            ++separators;
    }
    return separators + 1;
}

// Skips index separators, then cuts up to the next one or the end. For "a;b;c" and index 1 the
// first separator is at 1, start becomes 2, the next is at 3, and Mid(2, 1) gives "b".
CString getToken(const CString& text, int index, wchar_t separator)
{
    int start = 0;
    for (int skipped = 0; skipped < index; ++skipped) {
        const int found = text.Find(separator, start);
        if (found < 0)
            throw CLinkError("getToken: Not enough tokens in string");
        start = found + 1;
    }
    const int end = text.Find(separator, start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

bool IsInTokenList(const CString& text, const CString& list, wchar_t separator)
{
    // An empty list matches nothing, not even an empty text; in "a;;b" an empty text matches the
    // middle token.
    const int count = CountTokens(list, separator);
    for (int i = 0; i < count; ++i) {
        if (getToken(list, i, separator) == text)
            return true;
    }
    return false;
}

int ParseInteger(const CString& text)
{
    const wchar_t* cursor = text.GetString();
    while (iswspace(*cursor))
        ++cursor;
    // The sign is taken off first so that it also works before a hexadecimal prefix: "-0x10" scans
    // 16 and returns -16.
    bool negative = false;
    if (*cursor == L'-') {
        negative = true;
        ++cursor;
    }
    int value = 0;
    if (cursor[0] == L'0' && (cursor[1] == L'x' || cursor[1] == L'X')) {
        unsigned hex = 0;
        if (swscanf(cursor + 2, L"%x", &hex) != 1)
            return 0;
        // The bit pattern is kept, so "0xFFFFFFFF" becomes -1.
        value = static_cast<int>(hex);
    } else if (swscanf(cursor, L"%d", &value) != 1) {
        return 0;
    }
    // Negation in unsigned arithmetic: -INT_MIN wraps instead of overflowing.
    return negative ? static_cast<int>(0u - static_cast<unsigned>(value)) : value;
}

CString BytesToText(const BYTE* bytes, size_t length)
{
    if (bytes == nullptr)
        return CString();
    // The search stops at length, so the bytes need no terminator.
    size_t used = 0;
    while (used < length && bytes[used] != 0)
        ++used;
    return AnsiToText(std::string(reinterpret_cast<const char*>(bytes), used));
}

// ---- Paths and port names ----

CString PathFileName(const CString& path)
{
    const int slash = path.ReverseFind(L'\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

CString PathDirectory(const CString& path)
{
    // The backslash stays with the directory, so directory plus file name gives the path back:
    // "C:\a\b.txt" splits into "C:\a\" and "b.txt".
    const int slash = path.ReverseFind(L'\\');
    return slash < 0 ? CString() : path.Left(slash + 1);
}

CString ComPortDeviceName(int port)
{
    if (port <= 0)
        return CString();
    // Ports from 10 on exist only in the device namespace.
    return port < 10 ? FormatString(L"COM%d", port) : FormatString(L"\\\\.\\COM%d", port);
}

// ---- Numbers and bits ----

int32_t TruncateToInt(double x)
{
    // Beyond the range the conversion is undefined in C++; x86 yields this pattern.
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return std::numeric_limits<int32_t>::min();
    // NaN never gets here: comparisons with it are false, so the negated test above catches it.
    return static_cast<int32_t>(x);
}

int32_t RoundToInt(double x)
{
    return TruncateToInt(x + std::copysign(0.4999, x));
}

int32_t RoundDisplayInt(double x)
{
    // Only fractions from about 0.8 up reach the next integer: 2.9 becomes 3.1 and gives 3, 2.7
    // becomes 2.9 and gives 2. Negative values mirror this.
    return TruncateToInt(x + std::copysign(0.2, x));
}

uint32_t LowestSetBit(uint32_t mask)
{
    // Negation inverts the bits above the lowest set one, so only that bit survives: 12 gives 4,
    // and 0 stays 0.
    return mask & (0u - mask);
}

uint32_t BitIndex(uint32_t mask)
{
    // Zero is answered apart because the builtin is undefined for it. 12 gives 2.
    return mask == 0 ? 32u : static_cast<uint32_t>(__builtin_ctz(mask));
}

uint32_t HighestSetBit(uint32_t mask)
{
    // 12 has 28 leading zeros, and the top bit shifted right by 28 is 8.
    return mask == 0 ? 0u : 0x80000000u >> __builtin_clz(mask);
}

// ---- Meter-memory integers ----

int32_t BytesToInt(const std::vector<BYTE>& bytes, bool isSigned, size_t offset, size_t length)
{
    // Cut before the reach test, so asking for 4 bytes of a 2-byte vector at offset 0 reads both.
    length = std::min(length, bytes.size());
    if (length == 0 || length > 4 || bytes.size() < offset + length)
        return 0;
    uint32_t value = 0;
    for (size_t i = 0; i < length; ++i)
        value = (value << 8) | bytes[offset + i];
    // The sign is the top bit of the first byte. FF FE gives 0xFFFE, is filled to 0xFFFFFFFE and
    // returns -2. Four bytes need no fill, and shifting by 32 would be undefined.
    if (isSigned && length < 4 && (bytes[offset] & 0x80) != 0)
        value |= ~0u << (8 * length);
    return static_cast<int32_t>(value);
}

std::vector<BYTE> IntToBytes(int32_t value, size_t length)
{
    if (length == 0 || length > 4)
        return {};
    std::vector<BYTE> bytes(length);
    uint32_t rest = static_cast<uint32_t>(value);
    // Fills from the last byte back, as the low byte comes off first: 0x1234 in 2 bytes gives 12
    // 34. Higher bytes that do not fit are dropped.
    for (size_t i = length; i-- > 0;) {
        bytes[i] = static_cast<BYTE>(rest & 0xFF);
        rest >>= 8;
    }
    return bytes;
}
