// CWin32HidBridge: a HID device found through the set-up API by vendor and product id and driven
// with overlapped report reads and writes on one manual-reset event.
#pragma once

#include "sensorlink/protocols/HidBridge.h"

class CWin32HidBridge : public CHidBridge
{
public:
    // Enumerates the present HID device interfaces in order and keeps the first match, which stays
    // the only candidate: null when its capabilities cannot be read.
    static std::unique_ptr<CHidBridge> Find(USHORT vendorId, USHORT productId);
    ~CWin32HidBridge() override;
    CWin32HidBridge(const CWin32HidBridge&) = delete;
    CWin32HidBridge& operator=(const CWin32HidBridge&) = delete;

    USHORT GetInputReportLength() const override { return m_inputLength; }
    USHORT GetOutputReportLength() const override { return m_outputLength; }
    Result WriteReport(const std::vector<BYTE>& report, DWORD waitMs) override;
    Result ReadReport(std::vector<BYTE>& report, DWORD waitMs) override;

private:
    CWin32HidBridge(HANDLE device, HANDLE event) : m_device(device), m_event(event) {}

    // Opens one device path; null unless it is the wanted device and its event could be made.
    static std::unique_ptr<CWin32HidBridge> OpenIfMatching(const wchar_t* path, USHORT vendorId,
                                                           USHORT productId);
    bool ReadCapabilities();
    // Waits for the started transfer and takes its byte count; cancels it when the wait runs out.
    Result Complete(DWORD waitMs, DWORD& transferred);

    HANDLE m_device;
    HANDLE m_event;
    OVERLAPPED m_overlapped{};
    USHORT m_inputLength = 0;
    USHORT m_outputLength = 0;
};
