/*
 * Hands HID reports straight to a simulated bridge in the same process, and through a scope
 * replaces the opener so that link code asking for the bridge's ids gets such a handle.
 */
#include "tools/metersim/SimHidBridge.h"

#include "sensorlink/protocols/DeviceIfI2C.h"
#include "sensorlink/protocols/LinkClock.h"

CHidBridge::Result CSimHidBridge::WriteReport(const std::vector<BYTE>& report, DWORD)
{
    if (report.size() != m_bridge.GetOutputReportLength())
        return Result::Failed;
    m_bridge.OnOutputReport(report);
    return Result::Done;
}

CHidBridge::Result CSimHidBridge::ReadReport(std::vector<BYTE>& report, DWORD waitMs)
{
    if (m_bridge.TakeInputReport(report))
        return Result::Done;
    // Nothing will come: the wait runs out.
    TheLinkClock().Sleep(waitMs);
    report.clear();
    return Result::TimedOut;
}

CSimHidBridge::CScope::CScope(CI2cBridgeMeter& bridge)
    : m_previous(
          InstallHidBridgeOpener([&bridge](USHORT vendorId, USHORT productId) -> std::unique_ptr<CHidBridge> {
              if (vendorId != CDeviceIfI2C::kBridgeVendorId || productId != CDeviceIfI2C::kBridgeProductId)
                  return nullptr;
              // The handle refers to the bridge without owning it, so the bridge must outlive each
              // handle.
              return std::make_unique<CSimHidBridge>(bridge);
          }))
{
}

CSimHidBridge::CScope::~CScope()
{
    // Nested scopes must end in reverse order to restore the right opener.
    InstallHidBridgeOpener(std::move(m_previous));
}
