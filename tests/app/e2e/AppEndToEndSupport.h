// What the end-to-end tests of the running program share: where its settings live and the COM port
// the script that starts the test hands it.
#pragma once

#include <cstdlib>
#include <string>

namespace AppEndToEnd {

inline const wchar_t* const kSettingsKey = L"SOFTWARE\\Quorvane\\Zem8";

// The program's end of the pty pair (ZEM8_PTY_PORT); 0 when the test was not started by its script.
inline int PortFromEnvironment()
{
    const char* value = std::getenv("ZEM8_PTY_PORT");
    return value != nullptr ? std::atoi(value) : 0;
}

// The simulated meter's memory image (ZEM8_METER_MEMORY, metersim --memory); empty when not given.
inline std::string MeterMemoryFromEnvironment()
{
    const char* path = std::getenv("ZEM8_METER_MEMORY");
    return path != nullptr ? path : "";
}

inline std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

} // namespace AppEndToEnd
