// The link's overhead per bus transaction against the wire time: the link's real serial code on one
// end of a socat pty pair, metersim.exe serving a simulated meter on the other. A pty moves bytes at
// once, so all the time a transaction takes there is overhead: the quiet-line wait that ends each
// read, the simulator's end-of-request gap, the serial driver and Wine. It is printed per
// transaction beside the time its bytes would need on a real line at the set baud rate (bytes x bits
// per character / baud), and as the ratio of the two.
//
// Run by hand; the script starts a Wine session, the pty pair, the COM ports and the simulator, and
// runs this program once for Modbus and once for QJ-Bus:
//   bench/bench_metersim.sh build/x86_64
// Alone (inside a Wine session, with metersim.exe serving a meter of the bus on the pair's far end):
//   bench_metersim.exe modbus|qjbus PORT DATABASE_XML
#include "SensorFunctions.h"
#include "database/DeviceDb.h"
#include "protocols/DeviceIfModBus.h"
#include "protocols/DeviceIfQjBus.h"
#include "protocols/LinkClock.h"
#include "protocols/SerialLine.h"
#include "protocols/Win32SerialLine.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRepetitions = 40;
constexpr int kIdentificationSteps = 200;
constexpr uint32_t kEeprom = 0x01000000;

// What crossed the line, and the framing the link set on it.
struct LineTally
{
    uint64_t bytes = 0;
    DWORD baudRate = 0;
    BYTE parity = NOPARITY;
    BYTE stopBits = ONESTOPBIT;

    double BitsPerCharacter() const
    {
        const double stop = stopBits == ONESTOPBIT ? 1.0 : stopBits == ONE5STOPBITS ? 1.5 : 2.0;
        return 1 + 8 + (parity == NOPARITY ? 0 : 1) + stop;
    }
};

// A COM port that counts the bytes written and received through it.
class CCountingLine : public CSerialLine
{
public:
    CCountingLine(std::unique_ptr<CSerialLine> line, LineTally& tally)
        : m_line(std::move(line)), m_tally(tally)
    {
    }

    bool SetLine(DWORD baudRate, BYTE parity, BYTE stopBits) override
    {
        m_tally.baudRate = baudRate;
        m_tally.parity = parity;
        m_tally.stopBits = stopBits;
        return m_line->SetLine(baudRate, parity, stopBits);
    }
    bool SetTimeouts(DWORD intervalMs, DWORD totalMs) override
    {
        return m_line->SetTimeouts(intervalMs, totalMs);
    }
    bool Purge() override { return m_line->Purge(); }
    bool Write(const BYTE* bytes, DWORD count, DWORD& written) override
    {
        const bool done = m_line->Write(bytes, count, written);
        m_tally.bytes += written;
        return done;
    }
    bool Read(BYTE* buffer, DWORD capacity, DWORD& received) override
    {
        const bool done = m_line->Read(buffer, capacity, received);
        m_tally.bytes += received;
        return done;
    }
    void ClearError() override { m_line->ClearError(); }
    bool SetRts(bool set) override { return m_line->SetRts(set); }
    bool GetCts(bool& on) override { return m_line->GetCts(on); }

private:
    std::unique_ptr<CSerialLine> m_line;
    LineTally& m_tally;
};

double NowMs()
{
    static const double ticksPerMs = [] {
        LARGE_INTEGER frequency;
        return QueryPerformanceFrequency(&frequency) ? double(frequency.QuadPart) / 1000.0 : 0.0;
    }();
    LARGE_INTEGER counter;
    return QueryPerformanceCounter(&counter) && ticksPerMs > 0 ? double(counter.QuadPart) / ticksPerMs : 0.0;
}

bool LoadDatabase(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return !TheDeviceDb().ReadDeviceDbBytes(std::move(bytes));
}

bool Identify(CDeviceIfAny& device)
{
    for (int i = 0; i < kIdentificationSteps && device.GetState() == CDeviceIfAny::kStatusUnidentified; ++i) {
        const int32_t wait = device.Cyclic();
        if (wait > 0)
            TheLinkClock().Sleep(static_cast<uint32_t>(wait));
    }
    return device.GetState() == CDeviceIfAny::kStatusReady;
}

struct Transaction
{
    const char* name;
    std::function<bool(CDeviceIfAny&)> run;
};

// The transactions timed on both buses. The write puts back what the meter holds, and a meter
// acknowledges a write even without write enable, so each write is timed as one exchange.
std::vector<Transaction> Transactions(const std::vector<BYTE>& held)
{
    return {
        {"write enable", [](CDeviceIfAny& device) { return device.WriteEnable(); }},
        {"read 8 bytes", [](CDeviceIfAny& device) { return !device.Read(CRange(0x0000, 8)).IsEmpty(); }},
        {"read 64 bytes", [](CDeviceIfAny& device) { return !device.Read(CRange(kEeprom, 64)).IsEmpty(); }},
        {"write 8 bytes",
         [held](CDeviceIfAny& device) {
             return device.Write(CRange(kEeprom | 0x0030, static_cast<uint32_t>(held.size()), held.data()));
         }},
    };
}

void PrintHeader(const char* bus, const LineTally& tally)
{
    std::printf("%s at %lu baud, %.1f bits per character, %d transactions each:\n", bus, tally.baudRate,
                tally.BitsPerCharacter(), kRepetitions);
    std::printf("  %-14s %7s %9s %13s %15s\n", "transaction", "bytes", "wire ms", "overhead ms",
                "overhead/wire");
}

// Times each transaction; false when one failed.
bool Measure(CDeviceIfAny& device, LineTally& tally, const std::vector<Transaction>& transactions)
{
    bool allDone = true;
    for (const Transaction& transaction : transactions) {
        int failures = 0;
        const uint64_t bytesBefore = tally.bytes;
        const double start = NowMs();
        for (int i = 0; i < kRepetitions; ++i)
            failures += transaction.run(device) ? 0 : 1;
        const double overhead = (NowMs() - start) / kRepetitions;
        const double bytes = double(tally.bytes - bytesBefore) / kRepetitions;
        const double wire = bytes * tally.BitsPerCharacter() * 1000.0 / tally.baudRate;
        std::printf("  %-14s %7.1f %9.2f %13.2f %15.2f", transaction.name, bytes, wire, overhead,
                    overhead / wire);
        if (failures != 0)
            std::printf("   (%d failed)", failures);
        std::printf("\n");
        allDone = allDone && failures == 0;
    }
    return allDone;
}

int Usage()
{
    std::fprintf(stderr, "usage: bench_metersim modbus|qjbus PORT DATABASE_XML\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return Usage();
    const std::string bus = argv[1];
    const int port = std::atoi(argv[2]);
    if ((bus != "modbus" && bus != "qjbus") || port <= 0)
        return Usage();
    InitExpressionFunctions();
    if (!LoadDatabase(argv[3])) {
        std::fprintf(stderr, "bench_metersim: cannot load the device database %s\n", argv[3]);
        return 1;
    }
    LineTally tally;
    InstallSerialLineOpener([&tally](int number) -> std::unique_ptr<CSerialLine> {
        std::unique_ptr<CSerialLine> line = CWin32SerialLine::Open(number);
        if (!line)
            return nullptr;
        return std::make_unique<CCountingLine>(std::move(line), tally);
    });

    std::unique_ptr<CDeviceIfAny> device;
    if (bus == "modbus")
        device = std::make_unique<CDeviceIfModBus>(1, port, 19200, NOPARITY, 0);
    else
        device = std::make_unique<CDeviceIfQjBus>(254, port);
    if (device->IsClosed() || !Identify(*device)) {
        std::fprintf(stderr, "bench_metersim: no %s meter identified on COM%d\n", bus.c_str(), port);
        return 1;
    }
    const CRange held = device->Read(CRange(kEeprom | 0x0030, 8));
    if (!held.ContainsBlock(kEeprom | 0x0030, 8)) {
        std::fprintf(stderr, "bench_metersim: the meter's memory cannot be read\n");
        return 1;
    }
    PrintHeader(bus == "modbus" ? "Modbus" : "QJ-Bus", tally);
    const bool allDone = Measure(*device, tally, Transactions(held.GetData(kEeprom | 0x0030, 8)));
    InstallSerialLineOpener(nullptr);
    return allDone ? 0 : 1;
}
