// The link's own time per bus transaction against the wire time: the link's real serial code on one
// end of a socat pty pair, metersim.exe serving a simulated meter on the other. Per transaction it
// prints the time its bytes would need on a real line at the set baud rate (bytes x bits per
// character / baud), the total it took, the simulator's share and the link's own time with its ratio
// to the wire time. A pty moves bytes at once, so no wire time is spent in the total; the
// simulator's share is its reply time (the quiet gap that ends a request, then the answer) times
// the requests the transaction sent, measured by bare exchanges, alternating with the
// transactions, that write a request on the same line and read exactly its known answer. What is left
// is the link's own: waits on the line beyond the answer, framing, and the driver calls it makes.
//
// Run by hand; the script starts a Wine session, the pty pair, the COM ports and the simulator, and
// runs this program once for Modbus and once for QJ-Bus:
//   bench/bench_metersim.sh build/x86_64
// Alone (inside a Wine session, with metersim.exe serving a meter of the bus on the pair's far end):
//   bench_metersim.exe modbus|qjbus PORT DATABASE_XML
#include "sensorlink/FrameChecksum.h"
#include "sensorlink/SensorFunctions.h"
#include "sensorlink/database/DeviceDb.h"
#include "sensorlink/protocols/DeviceIfModBus.h"
#include "sensorlink/protocols/DeviceIfQjBus.h"
#include "sensorlink/protocols/LinkClock.h"
#include "sensorlink/protocols/SerialLine.h"
#include "sensorlink/protocols/Win32SerialLine.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRepetitions = 100;
constexpr int kIdentificationSteps = 200;
constexpr uint32_t kEeprom = 0x01000000;

// What crossed the line, and the framing the link set on it.
struct LineTally
{
    uint64_t bytes = 0;
    uint64_t requests = 0;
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
        ++m_tally.requests;
        return done;
    }
    bool Read(BYTE* buffer, DWORD capacity, DWORD& received) override
    {
        const bool done = m_line->Read(buffer, capacity, received);
        m_tally.bytes += received;
        return done;
    }
    bool WaitForInput(DWORD micros, bool& arrived) override { return m_line->WaitForInput(micros, arrived); }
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

// A request of each bus and the length of its answer, for the bare exchanges: Modbus write enable
// to address 1, QJ-Bus address handshake to address 254.
struct BareExchange
{
    std::vector<BYTE> request;
    DWORD answerLength;
};

BareExchange ModbusBareExchange()
{
    CMessage frame;
    for (const BYTE byte : {0x01, 0x47, 0x01, 0x01, 0xD6})
        frame.Add(byte);
    AppendCrc16(frame);
    return {std::vector<BYTE>(frame.GetData(), frame.GetData() + frame.GetSize()), 4};
}

// One bare exchange on the link's own line (set up by the link, so a read asking exactly the
// answer's length ends with its last byte): its time in ms, negative when the line or the meter
// fails.
double BareExchangeMs(CSerialLine& line, const BareExchange& exchange)
{
    std::vector<BYTE> answer(exchange.answerLength);
    const auto request = static_cast<DWORD>(exchange.request.size());
    DWORD written = 0;
    DWORD received = 0;
    const double start = NowMs();
    if (!line.Write(exchange.request.data(), request, written) || written != request ||
        !line.Read(answer.data(), exchange.answerLength, received) || received != exchange.answerLength)
        return -1;
    return NowMs() - start;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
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
        {"read 2 bytes", [](CDeviceIfAny& device) { return !device.Read(CRange(0x0006, 2)).IsEmpty(); }},
        {"read 64 bytes", [](CDeviceIfAny& device) { return !device.Read(CRange(kEeprom, 64)).IsEmpty(); }},
        {"read 255 bytes", [](CDeviceIfAny& device) { return !device.Read(CRange(kEeprom, 255)).IsEmpty(); }},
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
    std::printf("  %-14s %6s %8s %8s %9s %8s %10s\n", "transaction", "bytes", "wire ms", "total ms",
                "simul. ms", "link ms", "link/wire");
}

// Times each transaction; false when one failed.
bool Measure(CDeviceIfAny& device, LineTally& tally, CSerialLine& line, const BareExchange& bareExchange,
             const std::vector<Transaction>& transactions)
{
    bool allDone = true;
    for (const Transaction& transaction : transactions) {
        int failures = 0;
        const uint64_t bytesBefore = tally.bytes;
        const uint64_t requestsBefore = tally.requests;
        std::vector<double> replies;
        std::vector<double> totals;
        // Alternating, so a slower or faster spell of the shared machine weighs on both alike; the
        // medians leave out the odd run the machine held up.
        for (int i = 0; i < kRepetitions && failures == 0; ++i) {
            const double bare = BareExchangeMs(line, bareExchange);
            failures += bare < 0 ? 1 : 0;
            replies.push_back(bare);
            const double start = NowMs();
            failures += transaction.run(device) ? 0 : 1;
            totals.push_back(NowMs() - start);
        }
        const double replyMs = Median(replies);
        const double total = Median(totals);
        const double runs = double(totals.size());
        const double bytes = double(tally.bytes - bytesBefore) / runs;
        const double simulator = replyMs * double(tally.requests - requestsBefore) / runs;
        const double wire = bytes * tally.BitsPerCharacter() * 1000.0 / tally.baudRate;
        const double link = total - simulator;
        std::printf("  %-14s %6.1f %8.2f %8.2f %9.2f %8.2f %10.3f", transaction.name, bytes, wire, total,
                    simulator, link, link / wire);
        if (failures != 0)
            std::printf("   (failed)");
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
    const bool modbus = bus == "modbus";
    LineTally tally;
    CSerialLine* bareLine = nullptr;
    InstallSerialLineOpener([&tally, &bareLine](int number) -> std::unique_ptr<CSerialLine> {
        std::unique_ptr<CSerialLine> line = CWin32SerialLine::Open(number);
        if (!line)
            return nullptr;
        bareLine = line.get();
        return std::make_unique<CCountingLine>(std::move(line), tally);
    });

    std::unique_ptr<CDeviceIfAny> device;
    if (modbus)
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
    PrintHeader(modbus ? "Modbus" : "QJ-Bus", tally);
    const BareExchange bare = modbus ? ModbusBareExchange() : BareExchange{{254}, 1};
    const bool allDone =
        Measure(*device, tally, *bareLine, bare, Transactions(held.GetData(kEeprom | 0x0030, 8)));
    InstallSerialLineOpener(nullptr);
    return allDone ? 0 : 1;
}
