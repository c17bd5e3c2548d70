/*
 * Keeps one process-wide table from written names to field names; a later note for the same name
 * replaces the earlier one.
 */
#include "meter/WrittenFields.h"

#include <algorithm>

void CWrittenFields::Note(const CString& name, const CString& field)
{
    m_fields[name] = field;
}

std::vector<CString> CWrittenFields::FieldsOf(const std::vector<CString>& names) const
{
    std::vector<CString> fields;
    for (const CString& name : names) {
        const auto found = m_fields.find(name);
        const CString& field = found != m_fields.end() ? found->second : name;
        // Two names noted under one field give one entry, at the first one's place.
        if (std::find(fields.begin(), fields.end(), field) == fields.end())
            fields.push_back(field);
    }
    return fields;
}

CWrittenFields& WrittenFields()
{
    static CWrittenFields fields;
    return fields;
}
