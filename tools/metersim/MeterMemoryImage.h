// The simulated meter's memory as a file, for end-to-end tests that check what the program wrote into
// the meter: the RAM's 64 KiB, then the EEPROM's. The file is replaced whole, so a reader in another
// process sees either the old image or the new one, never half of each.
#pragma once

#include "tools/metersim/MeterMemory.h"

#include "framework/include/afx.h"

// false when the image could not be written or put in place.
bool WriteMeterMemoryImage(const CMeterMemory& memory, const CString& path);
