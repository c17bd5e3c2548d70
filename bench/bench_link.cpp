// The link runtime against the simulated Modbus meter of the sample database, in process: the time
// from ComConnect to event 1 (on the link clock, which carries the simulated wire time, and in real
// time for the link's own work), and the processor time of the worker per completed poll cycle.
//   tools/wine-session.sh build/x86_64 /usr/lib/wine/wine64 build/x86_64/bench/bench_link.exe
#include "tools/metersim/FakeClock.h"
#include "tools/metersim/MeterMemory.h"
#include "tools/metersim/MeterModel.h"
#include "tools/metersim/ModbusMeter.h"
#include "sensorlink/SensorFunctions.h"
#include "tools/metersim/SimSerialBus.h"
#include "sensorlink/database/DeviceDb.h"
#include "sensorlink/link/Link.h"
#include "tests/TestPaths.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Drives the link by hand on the main thread: each RunPass call does a piece of the worker's work,
// and TakeEvent then collects the messages the link posted to a hidden window. The first phase
// connects repeatedly and averages the time until the connected event. The second lets the last
// connection poll for a fixed span of link time and divides the thread's processor time by the
// polls recorded. Both phases share the fake clock, which decides when the polling span ends.
constexpr int kConnections = 20;
constexpr uint32_t kPollSeconds = 600;
// Bounds the wait for one connection, so a link that never connects ends the program with an error
// instead of looping forever.
constexpr int kMaximumPasses = 100000;

// A file that cannot be opened gives an empty vector and no error here.
std::vector<uint8_t> ReadSampleDb()
{
    std::ifstream file(zem8test::SourcePath("data/zem8db.xml"), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Adds kernel and user time of the calling thread, which is the right thread because main runs the
// worker's passes itself. FILETIME counts units of 100 ns, so 10,000,000 units times 1e-7 make 1
// second.
double ThreadCpuSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0.0;
    auto seconds = [](const FILETIME& time) {
        return double((uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime) * 1e-7;
    };
    return seconds(kernel) + seconds(user);
}

// Empties the queue of state messages instead of stopping at the wanted one, and acknowledges each
// message taken. The result tells whether the wanted event was among them.
bool TakeEvent(HWND sink, CLink& link, WPARAM wanted)
{
    MSG message;
    bool seen = false;
    while (PeekMessageW(&message, sink, kMeterStateMessage, kMeterStateMessage, PM_REMOVE)) {
        seen = seen || message.wParam == wanted;
        link.ComAckValuesMessage();
    }
    return seen;
}

bool OnlyPortOne(std::vector<int>& ports, std::vector<CString>& descriptions)
{
    ports = {1};
    descriptions = {L"Simulated meter"};
    return true;
}

bool NoProbe(std::vector<int>&)
{
    return false;
}

} // namespace

int main()
{
    InitExpressionFunctions();
    // ReadDeviceDbBytes returns true on failure.
    if (TheDeviceDb().ReadDeviceDbBytes(ReadSampleDb())) {
        std::printf("bench_link: cannot load the sample database\n");
        return 1;
    }
    const CMeterModel* model = FindMeterModel(L"QV210");
    // The order of these locals matters: they are destroyed in reverse, so the link, declared
    // last, goes while the bus, meter and clock it works with still exist.
    CFakeClock clock;
    CFakeClockScope clockScope(clock);
    CModbusMeter meter(*model, CMeterMemory(TheDeviceDb(), *model), 254);
    CSimSerialBus bus(meter, clock);
    CSimSerialBus::CPortScope ports(bus);
    // A message-only window of a system class needs no registration and is never shown. It merely
    // gives the link a queue to post to.
    const HWND sink =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

    CLink link;
    CLinkReport* previousReport = InstallLinkReport(&link.GetStatusReport());
    link.Prepare(sink);
    link.SetPortSources({&OnlyPortOne, &NoProbe});
    link.ComSetComPort(1);
    link.ComSetBaudRate(19200);

    double linkMs = 0;
    double realMs = 0;
    for (int i = 0; i < kConnections; ++i) {
        const uint32_t start = clock.Now();
        const auto realStart = std::chrono::steady_clock::now();
        link.ComConnect(2, 0, 0, 0);
        // The queue is checked before each pass, so the loop stops without a further pass once the
        // event has arrived.
        for (int pass = 0; !TakeEvent(sink, link, kEventConnected); ++pass) {
            if (pass == kMaximumPasses) {
                std::printf("bench_link: no connection (link error %d)\n", link.ComGetPendingError());
                return 1;
            }
            link.GetWorker().RunPass();
        }
        linkMs += clock.Now() - start;
        realMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - realStart).count();
    }
    std::printf("ComConnect to event 1: %.1f ms on the link clock (wire and waits), %.3f ms of real time\n",
                linkMs / kConnections, realMs / kConnections);

    std::map<CString, std::vector<float>> history;
    std::vector<uint32_t> times;
    // Takes out what was recorded while connecting, so that the count printed below belongs to the
    // polling span.
    link.ComTakeValueHistory(history, times);
    const uint32_t end = clock.Now() + kPollSeconds * 1000;
    const double cpuStart = ThreadCpuSeconds();
    // The signed difference stays right when the 32-bit clock wraps: starting 256 ms before the
    // wrap, end is 599744, yet the difference is still -600000 and the loop runs.
    while (int32_t(clock.Now() - end) < 0) {
        link.GetWorker().RunPass();
        TakeEvent(sink, link, kEventNewValues);
    }
    const double cpu = ThreadCpuSeconds() - cpuStart;
    link.ComTakeValueHistory(history, times);
    std::printf("poll cycles: %zu in %u s of link time; %.1f us of processor time per cycle\n", times.size(),
                kPollSeconds, times.empty() ? 0.0 : cpu * 1e6 / double(times.size()));

    // The worker is cleaned up first, while its report and window still exist. The previous report
    // is then put back before the link that owns the current one is destroyed.
    link.GetWorker().Cleanup();
    InstallLinkReport(previousReport);
    DestroyWindow(sink);
    return 0;
}
