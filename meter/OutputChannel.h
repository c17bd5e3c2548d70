// OutputChannel: one output channel of an ordinary meter as OutputCtrl's last refresh left it.
#pragma once

#include "framework/include/afx.h"

#include <cstdint>
#include <vector>

struct OutputChannel
{
    OutputChannel(int32_t number, const CString& description) : m_description(description), m_number(number)
    {
    }

    CString m_description;
    // Zero-based; the channel's value names carry number + 1.
    int32_t m_number = 0;
    BYTE m_overrideAvailable = 0;
    BYTE m_overrideOn = 0;
    CString m_overrideText;
    BYTE m_rangeAvailable = 0;
    BYTE m_minMaxAvailable = 0;
    BYTE m_lowHighAvailable = 0;
    // The range flags (two bits) and the flags the channel allows.
    int32_t m_flags = 0;
    int32_t m_allowedFlags = 0;
    CString m_minText;
    CString m_maxText;
    // The low and high points of the current source.
    CString m_lowText;
    CString m_highText;
    CString m_lowHighUnit;
    double m_min = 0.0;
    double m_max = 0.0;
    double m_low = 0.0;
    double m_high = 0.0;
    int32_t m_modeMask = 0;
    int32_t m_mode = 0;
    BYTE m_sourceSettable = 0;
    // An index into the source names; 0 when the meter's source is not among them.
    int32_t m_source = 0;
    std::vector<CString> m_sourceNames;
    BYTE m_errorIndicationAvailable = 0;
    BYTE m_errorIndicationOn = 0;
    // -1 to 100; -1 when the meter gives no level.
    int32_t m_levelPercent = 0;
    // The value's presence, limits and unit change only with a full refresh.
    BYTE m_valuePresent = 0;
    double m_value = 0.0;
    double m_valueMin = 0.0;
    double m_valueMax = 0.0;
    CString m_valueUnit;
};
