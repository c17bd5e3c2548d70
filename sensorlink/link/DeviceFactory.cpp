// The real bus interfaces for the worker; see DeviceFactory.h.
#include "link/DeviceFactory.h"

#include "protocols/DeviceIfI2C.h"
#include "protocols/DeviceIfModBusVQ.h"
#include "protocols/DeviceIfQjBus.h"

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
