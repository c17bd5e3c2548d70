/*
 * Empties a column before a new layout is read into it.
 */
#include "meter/LogColumn.h"

void LogColumn::Reset()
{
    m_name.Empty();
    m_layout = 0;
    m_offset = 0;
    m_description = CMeasData();
}
