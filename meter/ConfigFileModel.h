// ConfigFileModel: the content of a configuration file (".QJC"). Restrictions name the "verify"
// values of the meter the file was saved from; blocks, one per function object, hold named values,
// each carrying the display-value writes and raw variable writes that restore it. Export fills a
// model from the meter (CollectConfigFromMeter) and saves it; import loads one and applies it
// (ApplyConfigToMeter). The model is a plain value: copies are deep.
#pragma once

#include "framework/include/afx.h"

#include <cstdint>
#include <vector>

struct ConfigRestriction
{
    CString m_name;
    // The value as it was shown when saved.
    CString m_valueText;
    double m_value = 0.0;
};

// One ComWriteValue to make when applying.
struct ConfigDevVal
{
    CString m_name;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};

// One ComWriteVariableInt to make when applying.
struct ConfigDevData
{
    CString m_name;
    int32_t m_data = 0;
};

struct ConfigValue
{
    // Appends the display value's write with its current value as x and the current values of the
    // y and z values (empty names give 0); nothing unless the value is present and settable and
    // the y and z values are present.
    void AddDevVal(const CString& name, const CString& yName, const CString& zName);
    // Appends the raw write of a writable scalar integer variable with its current integer.
    void AddDevData(const CString& name);

    std::vector<ConfigDevVal> m_devVals;
    std::vector<ConfigDevData> m_devData;
    CString m_name;
    CString m_description;
    BYTE m_selected = 0;
};

struct ConfigBlock
{
    CString m_name;
    // The kind number of the function object that made the block.
    int32_t m_id = 0;
    std::vector<ConfigValue> m_values;
};

class ConfigFileModel
{
public:
    // Empties both lists.
    void Clear();
    // Removes unselected values and the blocks they leave empty; restrictions stay.
    void DropUnselected();

    // Writes the model as a ".QJC" file; the empty text on success, else the error text.
    CString Save(const CString& path) const;
    // Replaces the model with a file's content; the empty text on success, else the error text
    // (and the model holds what was read before the check that failed).
    CString Load(const CString& path);

    std::vector<ConfigBlock> m_blocks;
    std::vector<ConfigRestriction> m_restrictions;
};
