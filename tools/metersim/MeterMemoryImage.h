// The simulated meter's memory as a file, for end-to-end tests that check what the program wrote into
// the meter: the RAM's 64 KiB, then the EEPROM's. The file is replaced whole, so a reader in another
// process sees either the old image or the new one, never half of each.
#pragma once

#include "tools/metersim/MeterMemory.h"

#include "framework/include/afx.h"

#include <windows.h>

// How long a reader may hold the image open before the simulator gives up replacing it. A test reads
// the image while the meter answers the program; the read takes milliseconds, or seconds on a busy
// machine, and the meter must not be lost to it.
constexpr DWORD kImageHoldTimeoutMs = 30000;

// false when the image could not be written, or could not be put in place within holdTimeoutMs
// while a reader held the old one open.
bool WriteMeterMemoryImage(const CMeterMemory& memory, const CString& path,
                           DWORD holdTimeoutMs = kImageHoldTimeoutMs);
