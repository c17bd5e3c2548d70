// A link for the worker's tests: its own CLink on a fake clock, fake COM ports, fake meters behind
// the device factory, the bus report routed into the link's status, and a message-only window
// that collects the meter-state events. The test runs the worker's passes itself.
#pragma once

#include "tests/sensorlink/link/FakeLinkClock.h"
#include "tests/sensorlink/link/FakeMeter.h"
#include "sensorlink/ShowMessageBox.h"
#include "sensorlink/link/Link.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class CLinkHarness
{
public:
    CLinkHarness()
    {
        m_previousReport = InstallLinkReport(&link.GetStatusReport());
        m_previousBox = SetMessageBoxHandler(&RecordBox);
        Boxes().clear();
        m_sink = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        link.Prepare(m_sink);
        link.SetPortSources({&PortsSetupApi, &PortsProbe});
        link.SetDeviceFactory([this](const CDeviceRequest& request) -> std::unique_ptr<CDeviceIfAny> {
            requests.push_back(request);
            return std::make_unique<CFakeMeterDevice>(request.address, meter);
        });
        link.ComSetComPort(1);
    }
    ~CLinkHarness()
    {
        link.GetWorker().Cleanup();
        DestroyWindow(m_sink);
        SetMessageBoxHandler(m_previousBox);
        InstallLinkReport(m_previousReport);
    }
    CLinkHarness(const CLinkHarness&) = delete;
    CLinkHarness& operator=(const CLinkHarness&) = delete;

    // Runs passes until the condition holds; false when it did not within the passes.
    bool RunUntil(const std::function<bool()>& condition, int passes = 2000)
    {
        for (int i = 0; i < passes; ++i) {
            if (condition())
                return true;
            EXPECT_TRUE(link.GetWorker().RunPass());
        }
        return condition();
    }
    void RunFor(uint32_t milliseconds)
    {
        const uint32_t end = clock.Now() + milliseconds;
        RunUntil([&] { return int32_t(clock.Now() - end) >= 0; }, 1000000);
    }
    bool Connect(uint32_t mask = 2, uint32_t addressMode = 0, int32_t address = 0)
    {
        link.ComConnect(mask, addressMode, address, 0);
        return RunUntil([&] { return Saw(kEventConnected); });
    }

    // Takes the posted events and acknowledges each, as the main window does.
    std::vector<int> TakeEvents()
    {
        MSG message;
        while (PeekMessageW(&message, m_sink, kMeterStateMessage, kMeterStateMessage, PM_REMOVE)) {
            EXPECT_EQ(message.lParam, kMeterStateCheck);
            m_events.push_back(int(message.wParam));
            link.ComAckValuesMessage();
        }
        std::vector<int> events;
        events.swap(m_events);
        return events;
    }
    // Whether the event has arrived; it is kept for TakeEvents.
    bool Saw(int event)
    {
        MSG message;
        while (PeekMessageW(&message, m_sink, kMeterStateMessage, kMeterStateMessage, PM_REMOVE)) {
            m_events.push_back(int(message.wParam));
            link.ComAckValuesMessage();
        }
        return std::find(m_events.begin(), m_events.end(), event) != m_events.end();
    }

    double Value(const wchar_t* name)
    {
        CMeasData value;
        return link.ComReadValue(name, value) ? value.m_value : -1;
    }

    struct Box
    {
        std::wstring text;
        std::wstring caption;
    };
    static std::vector<Box>& Boxes()
    {
        static std::vector<Box> boxes;
        return boxes;
    }

    CFakeLinkClock clock;
    CFakeMeter meter;
    CLink link;
    std::vector<CDeviceRequest> requests;

private:
    static int RecordBox(HWND, LPCWSTR text, LPCWSTR caption, UINT)
    {
        Boxes().push_back({text, caption});
        return IDOK;
    }
    static bool PortsSetupApi(std::vector<int>& ports, std::vector<CString>& descriptions)
    {
        ports = {1, 2};
        descriptions = {L"Simulated meter", L"Modem"};
        return true;
    }
    static bool PortsProbe(std::vector<int>&) { return true; }

    CLinkReport* m_previousReport;
    MessageBoxHandler m_previousBox;
    HWND m_sink;
    std::vector<int> m_events;
};
