// The message a refused write shows: which field was refused and what it accepts. The function
// objects compose it from the link's refusal and the names their pages give the write's arguments.
#pragma once

#include "sensorlink/WriteRefusal.h"

#include "framework/include/afx.h"

// The fields that supply a write's x, y and z; an argument without a name takes x's. The unit is the
// field's, shown where the meter's value names none.
struct WriteLabels
{
    CString x;
    CString y;
    CString z;
    CString unit;
};

// Empty for a write that was not refused for its value (no meter, a failing set expression).
CString RefusalText(const CWriteRefusal& refusal, const WriteLabels& labels);
