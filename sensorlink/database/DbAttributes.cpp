// Attribute reading of the device database; see DbAttributes.h.
#include "database/DbAttributes.h"

#include "LinkError.h"
#include "LinkUtil.h"
#include "database/TiXmlVisitorDownCase.h"

#include <cstdio>

CString GetTextAttribute(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text ? AnsiToText(text) : CString();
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
