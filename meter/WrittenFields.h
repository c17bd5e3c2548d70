// The fields the user wrote, by the name of the value or variable the link wrote: a write the link
// dropped with its connection is reported by the field the user knows. The function objects and the
// configuration apply note every write the link took; the meter functions turn the link's dropped names
// into fields.
#pragma once

#include "framework/include/afx.h"

#include <map>
#include <vector>

class CWrittenFields
{
public:
    void Note(const CString& name, const CString& field);
    // The field of each name, each once; a name never noted stands for itself.
    std::vector<CString> FieldsOf(const std::vector<CString>& names) const;

private:
    std::map<CString, CString> m_fields;
};

CWrittenFields& WrittenFields();
