// The bridge search's order over stand-in devices: the first device kept as the bridge ends the
// search, even when it cannot be made ready; devices that are not kept let it go on.
#include "sensorlink/protocols/HidBridgeSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// How a stand-in device answers the search.
enum class Device
{
    Other,      // another HID device: closed, the search goes on
    NoEvent,    // the bridge, but its event cannot be made: closed, the search goes on
    Unreadable, // the bridge, but its capabilities cannot be read
    Bridge,     // the bridge, ready
};

struct StandInBridge
{
    StandInBridge(size_t device, std::vector<size_t>& closed) : m_device(device), m_closed(closed) {}
    ~StandInBridge() { m_closed.push_back(m_device); }
    size_t m_device;
    std::vector<size_t>& m_closed;
};

struct Outcome
{
    int found = -1; // the device index kept, -1 for none
    std::vector<size_t> opened;
    std::vector<size_t> closed; // kept bridges closed during the search
};

Outcome Search(const std::vector<Device>& devices)
{
    Outcome outcome;
    std::vector<size_t> closed;
    size_t next = 0;
    const auto nextPath = [&](std::wstring& path) {
        if (next == devices.size())
            return false;
        path = std::to_wstring(next++);
        return true;
    };
    const auto keep = [&](const std::wstring& path) -> std::unique_ptr<StandInBridge> {
        const size_t device = std::stoul(path);
        outcome.opened.push_back(device);
        if (devices[device] == Device::Other || devices[device] == Device::NoEvent)
            return nullptr;
        return std::make_unique<StandInBridge>(device, closed);
    };
    const auto ready = [&](StandInBridge& bridge) { return devices[bridge.m_device] == Device::Bridge; };
    const std::unique_ptr<StandInBridge> bridge = FindFirstBridge<StandInBridge>(nextPath, keep, ready);
    if (bridge)
        outcome.found = static_cast<int>(bridge->m_device);
    outcome.closed = closed; // before the found bridge goes
    return outcome;
}

TEST(HidBridgeSearchTest, TheFirstBridgeEndsTheSearchEvenWhenItCannotBeMadeReady)
{
    using D = Device;
    const struct
    {
        const char* name;
        std::vector<Device> devices;
        int found;
        std::vector<size_t> opened;
        std::vector<size_t> closed;
    } rows[] = {
        {"no devices", {}, -1, {}, {}},
        {"others only", {D::Other, D::Other}, -1, {0, 1}, {}},
        {"bridge after others", {D::Other, D::Bridge, D::Bridge}, 1, {0, 1}, {}},
        {"unreadable bridge, then a good one", {D::Other, D::Unreadable, D::Bridge}, -1, {0, 1}, {1}},
        {"bridge without event, then a good one", {D::NoEvent, D::Bridge}, 1, {0, 1}, {}},
    };
    for (const auto& row : rows) {
        const Outcome outcome = Search(row.devices);
        EXPECT_EQ(outcome.found, row.found) << row.name;
        EXPECT_EQ(outcome.opened, row.opened) << row.name;
        EXPECT_EQ(outcome.closed, row.closed) << row.name;
    }
}

} // namespace
