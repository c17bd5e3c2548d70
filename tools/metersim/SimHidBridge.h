// CSimHidBridge: the in-process HID transport to a simulated I2C bridge and its meter. Each handle
// forwards reports to the CI2cBridgeMeter; a scope makes OpenHidBridge find it, the way the real
// search finds the bridge by vendor and product id.
#pragma once

#include "tools/metersim/I2cBridgeMeter.h"
#include "sensorlink/protocols/HidBridge.h"

class CSimHidBridge : public CHidBridge
{
public:
    explicit CSimHidBridge(CI2cBridgeMeter& bridge) : m_bridge(bridge) {}

    USHORT GetInputReportLength() const override { return m_bridge.GetInputReportLength(); }
    USHORT GetOutputReportLength() const override { return m_bridge.GetOutputReportLength(); }
    Result WriteReport(const std::vector<BYTE>& report, DWORD waitMs) override;
    Result ReadReport(std::vector<BYTE>& report, DWORD waitMs) override;

    // Makes OpenHidBridge return handles to the bridge while it lives; a bridge with another
    // vendor or product id is not found.
    class CScope
    {
    public:
        explicit CScope(CI2cBridgeMeter& bridge);
        ~CScope();
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        HidBridgeOpener m_previous;
    };

private:
    CI2cBridgeMeter& m_bridge;
};
