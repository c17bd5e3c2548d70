// The order of the bridge search, apart from the system calls that carry it out: CWin32HidBridge
// hands it the device paths, how to open one and how to make the kept one ready; tests hand it
// stand-ins for each.
#pragma once

#include <memory>
#include <string>

// Tries the devices one after another until one is kept (keep gives it; a device that is not the
// bridge, or has no event, it closes and gives null). The first kept device ends the search: when
// ready then fails (its capabilities cannot be read) it is closed and nothing is found, however
// many bridges come after it.
template <class Bridge, class NextPath, class Keep, class Ready>
std::unique_ptr<Bridge> FindFirstBridge(NextPath nextPath, Keep keep, Ready ready)
{
    std::wstring path;
    while (nextPath(path)) {
        std::unique_ptr<Bridge> bridge = keep(path);
        if (!bridge)
            continue;
        if (!ready(*bridge))
            return nullptr;
        return bridge;
    }
    return nullptr;
}
