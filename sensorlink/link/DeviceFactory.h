// How the connection worker makes the bus interface object for one connection attempt. The link
// uses the real buses; tests hand in objects that talk to simulated meters.
#pragma once

#include "sensorlink/protocols/DeviceIfAny.h"

#include <cstdint>
#include <functional>
#include <memory>

struct CDeviceRequest
{
    // 1 I2C, 2 ModBus, 4 QJ-Bus.
    int32_t interfaceBit = 0;
    int32_t address = 0;
    int32_t port = 0;
    int32_t baudRate = 0;
    uint8_t parity = 0;
    uint32_t option = 0;
};

using DeviceFactory = std::function<std::unique_ptr<CDeviceIfAny>(const CDeviceRequest&)>;

// CDeviceIfI2C, CDeviceIfModBusVQ or CDeviceIfQjBus for the request's interface bit.
std::unique_ptr<CDeviceIfAny> CreateBusDevice(const CDeviceRequest& request);
