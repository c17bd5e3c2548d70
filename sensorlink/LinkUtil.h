// Small helpers shared by the link, the device-database reader, the meter functions and the
// application: text formatting and parsing, token lists, path pieces, COM-port device names, bit
// helpers, the link's rounding rule and the most-significant-byte-first integers of meter memory.
// Texts are wide; 8-bit texts are converted with the system's ANSI code page.
#pragma once

#include "framework/include/afx.h"

#include <cstdint>
#include <string>
#include <vector>

// The no-value marker of the memory map and the display values.
constexpr double kNoValue = 1e11;

// ---- Text conversion ----
std::string TextToAnsi(const CString& text);
CString AnsiToText(const std::string& text);

// ---- Text formatting and parsing ----

// printf-style formatting into a text of any length; an empty text when formatting fails.
CString FormatString(const wchar_t* format, ...);
CString FormatStringV(const wchar_t* format, va_list arguments);

// "Error %u (%s)" with the system's message for the code.
CString FormatSystemError(DWORD errorCode);

int CountTokens(const CString& text, wchar_t separator);
// Throws CLinkError "getToken: Not enough tokens in string" when the text has fewer than index
// separators.
CString getToken(const CString& text, int index, wchar_t separator);
bool IsInTokenList(const CString& text, const CString& list, wchar_t separator);

// Decimal, or hexadecimal after "0x"/"0X", with an optional leading "-"; 0 when nothing scans.
int ParseInteger(const CString& text);

// The bytes up to the length or the first zero byte, as 8-bit text.
CString BytesToText(const BYTE* bytes, size_t length);

CString PathFileName(const CString& path);
CString PathDirectory(const CString& path);

// "COM3" for 1..9, the device-namespace form "\\.\COM12" from 10 on, empty for 0 or less.
CString ComPortDeviceName(int port);

// ---- Numbers and bits ----

// x + copysign(0.4999, x) truncated toward zero: 2.5 gives 2, 2.5001 gives 3. NaN and values beyond
// the 32-bit range give INT32_MIN, the x86 conversion's "integer indefinite".
int32_t RoundToInt(double x);
// x + copysign(0.2, x) truncated: the integer form of a display value.
int32_t RoundDisplayInt(double x);
// Truncates a double toward zero to 32 bits; NaN and values beyond the range give INT32_MIN.
int32_t TruncateToInt(double x);

uint32_t LowestSetBit(uint32_t mask);
uint32_t BitIndex(uint32_t mask);
uint32_t HighestSetBit(uint32_t mask);

// ---- Most-significant-byte-first integers of meter memory ----

// length bytes from offset as a 32-bit integer, sign-extended when isSigned; 0 for a length of 0
// or above 4 (after cutting it to the vector's size) and when the bytes do not reach.
int32_t BytesToInt(const std::vector<BYTE>& bytes, bool isSigned, size_t offset, size_t length);
// The low length bytes of value, most significant first; empty for 0 or above 4.
std::vector<BYTE> IntToBytes(int32_t value, size_t length);
