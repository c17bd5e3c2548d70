// The real bus interfaces for the worker; see DeviceFactory.h.
#include "sensorlink/link/DeviceFactory.h"

#include "sensorlink/protocols/DeviceIfI2C.h"
#include "sensorlink/protocols/DeviceIfModBusVQ.h"
#include "sensorlink/protocols/DeviceIfQjBus.h"

// Turns one connection request into a bus object that the caller owns. The bit must match exactly,
// so 0 or a combined mask such as 3 yields null; settings a bus does not take, such as I2C's baud
// rate, are ignored.
std::unique_ptr<CDeviceIfAny> CreateBusDevice(const CDeviceRequest& request)
{
    switch (request.interfaceBit) {
    case 1:
        return std::make_unique<CDeviceIfI2C>(request.address);
    case 2:
        return std::make_unique<CDeviceIfModBusVQ>(request.address, request.port, request.baudRate,
                                                   request.parity, request.option);
    case 4:
        return std::make_unique<CDeviceIfQjBus>(request.address, request.port);
    default:
        return nullptr;
    }
}
