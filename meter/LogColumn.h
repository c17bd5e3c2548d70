// LogColumn: one field of a sensor-log data record, as the meter's column layout describes it.
#pragma once

#include "sensorlink/MeasData.h"

#include "framework/include/afx.h"

#include <cstdint>

struct LogColumn
{
    // Empties the name, the layout, the offset and the description.
    void Reset();
    // The field's size in bytes (bits 31..16 of the layout).
    uint32_t GetSize() const { return m_layout >> 16; }

    // The shown name of the description value.
    CString m_name;
    // The value of "Log_Data%d_AddrSize".
    uint32_t m_layout = 0;
    // The field's byte position in the record; 0 for the timestamp column means there is none.
    int32_t m_offset = 0;
    // "Log_DFact_%08X": its value is the factor, its format and unit present the field.
    CMeasData m_description;
    // The length of the field's export header cell.
    int32_t m_width = 0;
};
