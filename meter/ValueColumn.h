// ValueColumn: one value chosen for the PC value log or the graph.
#pragma once

#include "framework/include/afx.h"

#include <cstdint>

struct ValueColumn
{
    CString m_name;
    // The shown name and the unit in square brackets.
    CString m_label;
    int32_t m_colour = 0;
};
