// Reading the meter's values by name for the function objects, and the two predicates every
// object applies to a value it read.
#pragma once

#include "sensorlink/MeasData.h"

#include "framework/include/afx.h"

// ComReadValue: true when the value exists; otherwise the record comes back cleared.
bool ReadValueByName(const CString& name, CMeasData& value);
// The text of a memory-map variable while the link is connected, else empty.
CString ReadValueText(const CString& name);

// The value has a get expression or a stored value: a name the link does not know is not present.
bool IsValuePresent(const CMeasData& value);
// Present and settable.
bool IsValueWritable(const CMeasData& value);
// The value text the pages show: the value's format, and no "%f" fallback for a value without one.
CString ValueText(const CMeasData& value);
