// ComConnectionInfo: the connection summary the link gives the user interface.
#pragma once

#include <cstdint>

struct ComConnectionInfo
{
    int32_t interfaceBit = 0;
    int32_t address = 0;
    // 1 periodic, 2 following the meter's counter, 3 locked to it.
    int32_t syncState = 0;
    int32_t periodMs = 0;
};
