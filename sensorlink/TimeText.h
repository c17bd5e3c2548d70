// Times from the sensor: seconds since 2000-01-01 00:00:00 local time, and their text form.
// Used by the logger settings, the sensor-log records and the configuration files.
#pragma once

#include "framework/include/afx.h"

#include <cstdint>
#include <ctime>

// The current time in seconds since 2000-01-01 00:00:00 local time (daylight saving decided by
// the system).
int32_t SecondsSince2000();
// The same for a given moment, so callers and tests can supply their own clock.
int32_t SecondsSince2000(__time64_t now);

// The moment as local time in the form "%Y-%m-%d %H:%M:%S"; empty when it cannot be formatted.
CString FormatTime2000(int32_t seconds);
