// metersim.exe: serves one simulated meter of the sample device database on a COM port, for
// end-to-end tests of the link through the real serial code (under Wine, a socat pty pair mapped
// to two COM ports).
//
//   metersim.exe --db PATH --port N --meter NAME [--address A] [--baud B] [--parity P]
//                [--fault KIND[:COUNT]]... [--answers N] [--seed S | --steady] [--memory PATH]
//
// NAME is a model of MeterModel.cpp; the bus follows from it (QJ-Bus meters run at 9600 8N1).
// Faults apply to the next COUNT answers in the order given; --answers ends the program after that
// many answers (default: serve until killed). The meter measures a room whose day passes in 24
// minutes; S seeds its chances (the same seed, the same day), --steady keeps the fixed values of a
// fresh meter. Either way the link's overrides and calibrations act on what it reports. --memory keeps
// an image of the meter's memory in PATH (MeterMemoryImage.h), written at the start and after every
// answer that followed a memory write, so that a test can read what the program put into the meter.
#include "tools/metersim/MeterMemoryImage.h"
#include "tools/metersim/MeterModel.h"
#include "tools/metersim/MeterSensor.h"
#include "tools/metersim/ModbusMeter.h"
#include "tools/metersim/QjBusMeter.h"
#include "sensorlink/SensorFunctions.h"
#include "tools/metersim/SerialMeterServer.h"
#include "sensorlink/database/DeviceDb.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kDefaultSeed = 1;

struct Options
{
    CString dbPath;
    int port = 0;
    CString meter;
    int address = -1;
    DWORD baudRate = 19200;
    BYTE parity = NOPARITY;
    std::vector<std::pair<MeterFault, int>> faults;
    int answers = 0;
    uint32_t seed = kDefaultSeed;
    bool steady = false;
    CString memoryImage;
};

int Usage(const char* problem)
{
    std::fprintf(stderr,
                 "metersim: %s\nusage: metersim --db PATH --port N --meter NAME [--address A] [--baud B] "
                 "[--parity P] [--fault KIND[:COUNT]]... [--answers N] [--seed S | --steady] "
                 "[--memory PATH]\n",
                 problem);
    return 2;
}

bool ParseFault(const CString& text, std::pair<MeterFault, int>& fault)
{
    const int colon = text.Find(L':');
    fault.second = colon < 0 ? 1 : _wtoi(text.Mid(colon + 1).GetString());
    return ParseMeterFault(colon < 0 ? text : text.Left(colon), fault.first) && fault.second > 0;
}

bool ParseOptions(int argc, wchar_t** argv, Options& options)
{
    bool seeded = false;
    for (int i = 1; i < argc; ++i) {
        const CString name = argv[i];
        if (name == L"--steady") {
            options.steady = true;
            continue;
        }
        if (i + 1 == argc)
            return false;
        const CString value = argv[++i];
        if (name == L"--db")
            options.dbPath = value;
        else if (name == L"--port")
            options.port = _wtoi(value.GetString());
        else if (name == L"--meter")
            options.meter = value;
        else if (name == L"--address")
            options.address = _wtoi(value.GetString());
        else if (name == L"--baud")
            options.baudRate = static_cast<DWORD>(_wtoi(value.GetString()));
        else if (name == L"--parity")
            options.parity = static_cast<BYTE>(_wtoi(value.GetString()));
        else if (name == L"--memory")
            options.memoryImage = value;
        else if (name == L"--answers")
            options.answers = _wtoi(value.GetString());
        else if (name == L"--seed") {
            options.seed = static_cast<uint32_t>(wcstoul(value.GetString(), nullptr, 10));
            seeded = true;
        } else if (name == L"--fault") {
            std::pair<MeterFault, int> fault;
            if (!ParseFault(value, fault))
                return false;
            options.faults.push_back(fault);
        } else
            return false;
    }
    // A seed says the values move: it contradicts --steady.
    return !(seeded && options.steady) && !options.dbPath.IsEmpty() && options.port > 0 &&
           !options.meter.IsEmpty();
}

bool LoadDatabase(const CString& path, CDeviceDb& database)
{
    std::ifstream file(path.GetString(), std::ios::binary);
    if (!file)
        return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return !database.InitDbCipher() && !database.ReadDeviceDbBytes(std::move(bytes));
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return Usage("bad arguments");
    const CMeterModel* model = FindMeterModel(options.meter);
    if (!model || model->bus == MeterBus::I2c)
        return Usage("no serial meter of that name");
    InitExpressionFunctions();
    CDeviceDb database;
    if (!LoadDatabase(options.dbPath, database))
        return Usage("cannot load the device database");
    CMeterMemory memory(database, *model);

    std::unique_ptr<CSimMeter> meter;
    CSerialMeter* serialMeter = nullptr;
    const bool qjBus = model->bus == MeterBus::QjBus;
    const int address = options.address >= 0 ? options.address : qjBus ? 254 : 1;
    if (qjBus) {
        auto qjMeter = std::make_unique<CQjBusMeter>(*model, std::move(memory), address);
        serialMeter = qjMeter.get();
        meter = std::move(qjMeter);
    } else {
        auto modbusMeter = std::make_unique<CModbusMeter>(*model, std::move(memory), address);
        serialMeter = modbusMeter.get();
        meter = std::move(modbusMeter);
    }
    for (const auto& [fault, count] : options.faults)
        meter->Faults().Inject(fault, count);
    meter->AttachSensor(std::make_unique<CMeterSensor>(
        database, *model, options.steady ? CRoomClimate::Steady() : CRoomClimate(options.seed)));

    std::unique_ptr<CSerialLine> line = OpenSerialLine(options.port);
    if (!line)
        return Usage("cannot open the port");
    CSerialMeterServer server(*line, *serialMeter);
    const bool prepared = qjBus ? server.Prepare(9600, NOPARITY, ONESTOPBIT)
                                : server.Prepare(options.baudRate, options.parity, TWOSTOPBITS);
    if (!prepared)
        return Usage("the port refused its settings");
    std::printf("metersim: %ls on COM%d, address %d, %s\n", model->name, options.port, address,
                options.steady ? "steady values" : "moving values");
    const bool keepImage = !options.memoryImage.IsEmpty();
    if (keepImage && !WriteMeterMemoryImage(meter->Memory(), options.memoryImage))
        return Usage("cannot write the memory image");
    std::fflush(stdout);
    size_t writesInImage = meter->GetWriteLog().size();
    while (options.answers == 0 || server.GetAnswerCount() < options.answers) {
        if (!server.ServeOne())
            return Usage("the line failed");
        if (!keepImage || meter->GetWriteLog().size() == writesInImage)
            continue;
        if (!WriteMeterMemoryImage(meter->Memory(), options.memoryImage))
            return Usage("cannot write the memory image");
        writesInImage = meter->GetWriteLog().size();
    }
    return 0;
}
