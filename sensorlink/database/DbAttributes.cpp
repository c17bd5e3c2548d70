// Attribute reading of the device database; see DbAttributes.h.
#include "sensorlink/database/DbAttributes.h"

#include "sensorlink/LinkError.h"
#include "sensorlink/LinkUtil.h"
#include "sensorlink/database/TiXmlVisitorDownCase.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The parser turns a character reference such as "&#176;" into UTF-8, while a byte written straight
// into the file is in the ANSI code page: a text that is valid UTF-8 is read as such, any other as ANSI.
CString DbTextToText(const char* text)
{
    const int length = static_cast<int>(std::strlen(text));
    const int needed = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, length, nullptr, 0);
    if (needed <= 0)
        return AnsiToText(text);
    std::wstring wide(static_cast<size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, length, wide.data(), needed);
    return CString(wide.c_str());
}

} // namespace

CString GetTextAttribute(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text ? DbTextToText(text) : CString();
}

int GetIntAttribute(const TiXmlElement& element, const char* name)
{
    int value = 0;
    if (!ReadIntAttribute(element, name, value))
        throw CLinkError("attribute missing");
    return value;
}

bool ReadIntAttribute(const TiXmlElement& element, const char* name, int& value)
{
    const char* text = element.Attribute(name);
    if (!text)
        return false;
    value = ParseInteger(AnsiToText(text));
    return true;
}

bool IsNumberInDbList(const std::string& list, int number)
{
    char item[24];
    std::snprintf(item, sizeof(item), ",0x%02x,", static_cast<unsigned>(number));
    return DownCaseDbName("," + list + ",").find(item) != std::string::npos;
}

bool IsProductCodeInDbList(const CString& productCode, const std::string& list)
{
    return IsInTokenList(productCode, AnsiToText(list), L'|');
}
