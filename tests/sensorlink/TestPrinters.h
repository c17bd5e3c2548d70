// Readable failure messages for the link's text type.
#pragma once

#include "sensorlink/LinkUtil.h"

#include <ostream>

inline void PrintTo(const CString& text, std::ostream* stream)
{
    *stream << '"' << TextToAnsi(text) << '"';
}
