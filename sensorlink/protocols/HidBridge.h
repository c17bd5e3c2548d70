// CHidBridge: the transport under the I2C bus, one HID device that takes output reports and gives
// input reports. CDeviceIfI2C speaks to the USB-to-I2C bridge only through it, so its protocol runs
// against the real bridge (CWin32HidBridge) or an in-process simulator; tests replace the opener.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

class CHidBridge
{
public:
    enum class Result
    {
        Done,
        TimedOut, // the wait ended first; the pending transfer was cancelled
        Failed,   // the transfer could not be started or completed
    };

    virtual ~CHidBridge() = default;

    // Report lengths from the device's capabilities, counting the report id byte.
    virtual USHORT GetInputReportLength() const = 0;
    virtual USHORT GetOutputReportLength() const = 0;
    // Writes one output report (id byte first, padded to the output length), waiting at most waitMs.
    virtual Result WriteReport(const std::vector<BYTE>& report, DWORD waitMs) = 0;
    // Reads one input report (id byte first) into report, sized to what was transferred, which may
    // be nothing; waits at most waitMs.
    virtual Result ReadReport(std::vector<BYTE>& report, DWORD waitMs) = 0;
};

// The first present HID device with the vendor and product id, opened; null when none is found.
std::unique_ptr<CHidBridge> OpenHidBridge(USHORT vendorId, USHORT productId);

using HidBridgeOpener = std::function<std::unique_ptr<CHidBridge>(USHORT vendorId, USHORT productId)>;
// Replaces how bridges are found (an empty opener restores the HID search); returns the previous.
HidBridgeOpener InstallHidBridgeOpener(HidBridgeOpener opener);
