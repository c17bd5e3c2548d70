// Enumeration of the PC's COM ports: through the set-up API, loaded at run time, for the port
// names and device descriptions; else by opening each port in turn. The COM-port list uses both.
#pragma once

#include "framework/include/afx.h"

#include <vector>

// Ports and descriptions in the set's order. False when the library or one of its functions is
// missing (last error 120 for a function) or the device set cannot be built.
bool EnumComPortsSetupApi(std::vector<int>& ports, std::vector<CString>& descriptions);
// Ports 1 to 255 that open, or exist but are busy, in ascending order; always true.
bool EnumComPortsProbe(std::vector<int>& ports);

// Non-empty and only decimal digits (and colons when allowed).
bool IsDecimalText(const CString& text, bool allowColons);
// The number of a "PortName" value such as "COM3" (any case); false for "PRN", "COM" or "COMx1".
bool ParseComPortName(const CString& portName, int& port);
