// Reading the attributes of device database elements: texts, numbers, flags and the number and
// product-code lists of the product_codes section. Names are lower case (the loader lower-cased
// them); values keep their case.
#pragma once

#include "framework/include/afx.h"
#include <tinyxml.h>

#include <string>

// A flag counts by its presence alone.
inline bool HasDbAttribute(const TiXmlElement& element, const char* name)
{
    return element.Attribute(name) != nullptr;
}

// The attribute's 8-bit text converted to wide text; empty when absent.
CString GetTextAttribute(const TiXmlElement& element, const char* name);

// The attribute read as a number (decimal, or hexadecimal after "0x"); throws CLinkError
// "attribute missing" when it is absent.
int GetIntAttribute(const TiXmlElement& element, const char* name);

// The attribute read as a number into value when present; false (value untouched) when absent.
bool ReadIntAttribute(const TiXmlElement& element, const char* name, int& value);

// True when ",0x%02x," of number occurs in "," + list + "," after lower-casing: the map and part
// lists are written "0x0a,0x1B" without blanks.
bool IsNumberInDbList(const std::string& list, int number);

// True when the product code equals one of the "|"-separated items exactly.
bool IsProductCodeInDbList(const CString& productCode, const std::string& list);
