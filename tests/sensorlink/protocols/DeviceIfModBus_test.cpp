// The Modbus interface against a simulated Modbus meter of the sample database on an in-process
// line with a fake clock: identification paths, memory frames, transfers through the transaction
// step, write enable, and every fault the simulator injects.
#include "tests/sensorlink/protocols/BusFixture.h"

#include "sensorlink/FrameChecksum.h"
#include "sensorlink/LinkUtil.h"
#include "tools/metersim/ModbusMeter.h"
#include "tools/metersim/SimSerialBus.h"
#include "sensorlink/protocols/DeviceIfModBus.h"

#include <memory>

namespace {

using bustest::Bytes;
using bustest::kEeprom;

// Nonzero on purpose: NoPortMeansClosedAndNoTraffic shows that port 0 leaves the interface closed.
constexpr int kPort = 3;
constexpr int kAddress = 1;

// Holds the simulated line for one test at a time. The port scope has to be in place before a
// CDeviceIfModBus is constructed, so tests go through MakeMeter or Connect first, or build the
// three members by hand in the same order.
class DeviceIfModBusTest : public bustest::BusTest
{
protected:
    // Can be called repeatedly within a test, each call replacing meter, bus and scope. A device
    // connected earlier loses its line with that, so use only the newest one for traffic.
    void MakeMeter(const wchar_t* modelName)
    {
        const CMeterModel& model = Model(modelName);
        // The old scope restores the opener it replaced, so it goes before the new one comes.
        m_portScope.reset();
        // Meter, bus and scope are made in this order because each is constructed from the one
        // before it.
        m_meter = std::make_unique<CModbusMeter>(model, Memory(model), kAddress);
        m_bus = std::make_unique<CSimSerialBus>(*m_meter, m_clock);
        m_portScope = std::make_unique<CSimSerialBus::CPortScope>(*m_bus);
    }
    // Returns the device whether or not identification succeeded, which is how the table of sample
    // meters can look at a refused one. Tests that need another baud rate or parity construct the
    // device themselves after MakeMeter.
    std::unique_ptr<CDeviceIfModBus> Connect(const wchar_t* modelName, uint32_t option = 0)
    {
        MakeMeter(modelName);
        auto device = std::make_unique<CDeviceIfModBus>(kAddress, kPort, 19200, EVENPARITY, option);
        Identify(*device);
        return device;
    }
    // The PDU of the last request on the wire (address and CRC removed).
    std::vector<BYTE> LastRequestPdu() const
    {
        // Needs at least one burst since the last clear, as back() on an empty list is undefined.
        // For a burst of 01 44 00 28 08 and two CRC bytes the result is 44 00 28 08.
        const auto& burst = m_bus->GetSentBursts().back();
        return std::vector<BYTE>(burst.begin() + 1, burst.end() - 2);
    }

    // Members are destroyed in reverse order: the scope first restores the opener, then the bus
    // goes, and the meter it was built on goes last. Reordering these declarations would break
    // that.
    std::unique_ptr<CModbusMeter> m_meter;
    std::unique_ptr<CSimSerialBus> m_bus;
    std::unique_ptr<CSimSerialBus::CPortScope> m_portScope;
};

TEST_F(DeviceIfModBusTest, IdentifiesEachSampleMeterByItsPath)
{
    struct Row
    {
        const wchar_t* model;
        uint32_t option;
        int32_t state;
        bool writeEnable;
        uint32_t alignment, maxBlock, settleTime;
        // The complete expected list, compared for equality, so an extra or repeated error fails
        // the row as well.
        std::vector<int> errors;
    };
    // The two QV-NOID rows differ only in the option, so bit 0 alone decides between ready and
    // refused. The refused row still pins alignment, block and settle time, here the same 16, 16
    // and 100 as for QV210.
    const Row rows[] = {
        {L"QV210", 0, CDeviceIfAny::kStatusReady, false, 16, 16, 100, {}},
        // Product code "058": the part-number path, with write enable.
        {L"QV58", 0, CDeviceIfAny::kStatusReady, true, 4, 16, 200, {}},
        // No Read Device Identification: accepted by map version only with option bit 0.
        {L"QV-NOID", 1, CDeviceIfAny::kStatusReady, false, 8, 8, 50, {}},
        {L"QV-NOID", 0, CDeviceIfAny::kStatusFailed, false, 16, 16, 100, {LinkErrorCode::kUnsupportedDevice}},
    };
    for (const Row& row : rows) {
        // The report belongs to the fixture and collects over all rows. Without the clear, a row
        // placed after the refused meter would also see its kUnsupportedDevice.
        m_report.Clear();
        auto device = Connect(row.model, row.option);
        const std::string name = TextToAnsi(row.model) + " option " + std::to_string(row.option);
        EXPECT_EQ(device->GetState(), row.state) << name;
        EXPECT_EQ(device->IsWriteEnableUsed(), row.writeEnable) << name;
        EXPECT_EQ(device->GetAlignment(), row.alignment) << name;
        EXPECT_EQ(device->GetMaxBlock(), row.maxBlock) << name;
        EXPECT_EQ(device->GetSettleTime(), row.settleTime) << name;
        EXPECT_EQ(Errors(), row.errors) << name;
        // A map must be there exactly when the device is ready; a failed identification may not
        // leave one behind.
        EXPECT_EQ(device->GetMap() != nullptr, row.state == CDeviceIfAny::kStatusReady) << name;
    }
}

TEST_F(DeviceIfModBusTest, RecordsWhatTheMeterSaidAboutItself)
{
    auto device = Connect(L"QV210");
    EXPECT_EQ(device->GetVendorName(), CString(L"Quorvane AB"));
    EXPECT_EQ(device->GetProductCode(), CString(L"QV210"));
    EXPECT_EQ(device->GetMapVersion(), 0x0Au);
    EXPECT_EQ(device->GetType(), 0x000101u);
    EXPECT_EQ(device->GetSerialNumber(), Model(L"QV210").serialNumber);
    // Pins the two text formats: map version 0x0A appears in decimal as "10", while the serial
    // number appears in hexadecimal, padded to eight digits.
    const auto& texts = m_report.GetUnknownDeviceTexts();
    EXPECT_EQ(texts.at(UnknownDeviceText::kMapOrPartNumber), CString(L"10"));
    EXPECT_EQ(texts.at(UnknownDeviceText::kSerialNumber), CString(L"0x00102030"));

    // The report is not cleared in between, so the part-number path must overwrite the "10" stored
    // under the same key. Part number 0x21 is 2 * 16 + 1, hence "PartNo: 33", and product code
    // "058" gives type 58.
    auto partNumberDevice = Connect(L"QV58");
    EXPECT_EQ(partNumberDevice->GetType(), 58u);
    EXPECT_EQ(partNumberDevice->GetPartNumber(), 0x21u);
    EXPECT_EQ(m_report.GetUnknownDeviceTexts().at(UnknownDeviceText::kMapOrPartNumber),
              CString(L"PartNo: 33"));
}

TEST_F(DeviceIfModBusTest, LineIsSetUpWithTheConfiguredBaudRateParityAndTwoStopBits)
{
    auto device = Connect(L"QV210");
    EXPECT_EQ(m_bus->GetBaudRate(), 19200u);
    EXPECT_EQ(m_bus->GetParity(), EVENPARITY);
    // The stop bits are not a constructor argument; the interface has to choose two by itself,
    // even though parity is on.
    EXPECT_EQ(m_bus->GetStopBits(), TWOSTOPBITS);
}

TEST_F(DeviceIfModBusTest, NoPortMeansClosedAndNoTraffic)
{
    // The simulated line is installed even though the device must not use it, so that a stray
    // request would show up in the sent bursts.
    MakeMeter(L"QV210");
    CDeviceIfModBus device(kAddress, 0, 19200, NOPARITY, 0);
    EXPECT_TRUE(device.IsClosed());
    EXPECT_TRUE(m_bus->GetSentBursts().empty());
    EXPECT_TRUE(device.Read(CRange(0, 2)).IsEmpty());
}

TEST_F(DeviceIfModBusTest, MemoryRequestsCarryFunctionAddressAndCount)
{
    auto device = Connect(L"QV210");
    struct Row
    {
        const char* name;
        uint32_t address;
        uint32_t length;
        std::vector<BYTE> pdu; // empty: refused without an exchange
    };
    // RAM is read with function 0x44 and EEPROM with 0x46, so the memory kind travels in the
    // function code and not in the address. The address follows as two bytes, high byte first,
    // then a one-byte count. That explains the refusals: 256 does not fit the count, 0x00010000
    // does not fit two address bytes, and memory kind 2 is neither of the two.
    const Row rows[] = {
        {"RAM", 0x0028, 8, Bytes({0x44, 0x00, 0x28, 0x08})},
        {"EEPROM", kEeprom | 0x0010, 2, Bytes({0x46, 0x00, 0x10, 0x02})},
        {"256 bytes", 0x0000, 256, {}},
        {"bits 16 to 23 set", 0x00010000, 2, {}},
        {"memory kind 2", 0x02000000, 2, {}},
    };
    for (const Row& row : rows) {
        // Drops the identification's requests and those of earlier rows, so that the burst count
        // below belongs to this read alone.
        m_bus->ClearSentBursts();
        const CRange result = device->Read(CRange(row.address, row.length));
        if (row.pdu.empty()) {
            EXPECT_TRUE(result.IsEmpty()) << row.name;
            EXPECT_TRUE(m_bus->GetSentBursts().empty()) << row.name;
            continue;
        }
        // An assertion rather than an expectation, because LastRequestPdu may not run on an empty
        // list.
        ASSERT_EQ(m_bus->GetSentBursts().size(), 1u) << row.name;
        EXPECT_EQ(LastRequestPdu(), row.pdu) << row.name;
        EXPECT_EQ(result.GetData(row.address, row.length), m_meter->Memory().ReadAt(row.address, row.length))
            << row.name;
    }
}

TEST_F(DeviceIfModBusTest, ALongReadArrivesWholeAtLowBaudRate)
{
    // 255 data bytes at 9600 baud with parity and two stop bits take longer than one read's 200 ms.
    MakeMeter(L"QV210");
    CDeviceIfModBus device(kAddress, kPort, 9600, EVENPARITY, 0);
    Identify(device);
    // The answer has 260 bytes: address, function, count, 255 data bytes and two CRC bytes. With
    // start bit, eight data bits, parity and two stop bits a byte takes 12 bits, so the frame
    // lasts 3120 / 9600 s = 325 ms. The interface therefore has to go on reading after the first
    // 200 ms.
    const CRange result = device.Read(CRange(kEeprom, 255));
    EXPECT_EQ(result.GetData(kEeprom, 255), m_meter->Memory().ReadAt(kEeprom, 255));
}

TEST_F(DeviceIfModBusTest, AnExchangeEndsOneSurplusGapAfterTheAnswersLastByte)
{
    // No read waits for a quiet line after the answer, only the surplus gap: not after a good one,
    // an exception, nor a frame at its full length whose CRC fails.
    struct Row
    {
        const char* name;
        std::vector<BYTE> pdu;
        MeterFault fault;
        // Whether Transact returns a non-empty answer. An exception frame counts as one, so
        // telling it from success is left to callers such as Write; only the frame with the bad
        // CRC comes back empty.
        bool answered;
    };
    // The rows give the bare PDU, without address and CRC. They cover fixed-length, counted and
    // object-list answers as well as exceptions, since the end of each kind is found differently.
    const Row rows[] = {
        {"write enable", {0x47, 0x01, 0x01, 0xD6}, MeterFault::None, true},
        {"read 2 RAM bytes", {0x44, 0x00, 0x06, 0x02}, MeterFault::None, true},
        {"read 255 EEPROM bytes", {0x46, 0x00, 0x00, 0xFF}, MeterFault::None, true},
        {"write 1 RAM byte", {0x41, 0x00, 0x50, 0x01, 0x07}, MeterFault::None, true},
        {"vendor name", {0x2B, 0x0E, 0x04, 0x00}, MeterFault::None, true},
        {"illegal function", {0x20, 0x00}, MeterFault::None, true},
        {"busy exception", {0x44, 0x00, 0x06, 0x02}, MeterFault::Busy, true},
        {"bad CRC", {0x44, 0x00, 0x06, 0x02}, MeterFault::BadCrc, false},
    };
    auto device = Connect(L"QV210");
    for (const Row& row : rows) {
        // Whatever an earlier row left on the line has arrived and is purged.
        m_clock.Sleep(CDeviceIfSerial::kTotalTimeoutMs);
        m_meter->Faults().Inject(row.fault);
        m_bus->ClearSentBursts();
        CMessage pdu;
        for (const BYTE byte : row.pdu)
            pdu.Add(byte);
        // Taken after the purging sleep, which must not count towards the exchange.
        const uint64_t start = m_clock.NowMicros();
        EXPECT_EQ(!device->Transact(pdu).IsEmpty(), row.answered) << row.name;
        // The fake clock allows an exact comparison: the wire time of this row's traffic plus a
        // single gap. Any further wait for a quiet line would make the difference larger and fail
        // the row.
        EXPECT_EQ(m_clock.NowMicros() - start,
                  bustest::WireMicros(*m_bus) + bustest::SurplusGapMicros(*m_bus))
            << row.name;
    }
}

TEST_F(DeviceIfModBusTest, AnAnswerFollowedBySurplusBytesIsRefused)
{
    // One byte more at once or after a character time of quiet line, or three more: the frame is
    // refused without an error code, and the next exchange finds a clean line.
    auto device = Connect(L"QV210");
    for (const MeterFault fault :
         {MeterFault::SurplusByte, MeterFault::LateSurplusByte, MeterFault::GarbageAfter}) {
        const std::string name = "fault " + std::to_string(static_cast<int>(fault));
        // Without a count the fault spoils one answer only, so the first read below fails and the
        // second gets a good answer.
        m_meter->Faults().Inject(fault);
        EXPECT_TRUE(device->Read(CRange(0x0006, 4)).IsEmpty()) << name;
        m_bus->ClearSentBursts();
        // Timing the second read shows more than its data does: a leftover byte from the refused
        // answer would spoil the frame or cost extra time.
        const uint64_t start = m_clock.NowMicros();
        EXPECT_EQ(device->Read(CRange(0x0006, 4)).GetData(0x0006, 4), m_meter->Memory().ReadAt(0x0006, 4))
            << name;
        EXPECT_EQ(m_clock.NowMicros() - start,
                  bustest::WireMicros(*m_bus) + bustest::SurplusGapMicros(*m_bus))
            << name;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DeviceIfModBusTest, WritesGoThroughTheStepAndAreReadBack)
{
    auto device = Connect(L"QV210");
    const BYTE data[] = {0x12, 0x34, 0x56};
    device->QueueWrite(CRange(kEeprom | 0x0030, 3, data));
    // QueueWrite leaves the exchange to the transaction step, which writes, reads the same range
    // back and offers it as a read result. The meter's memory is checked separately, so a wrong
    // write cannot hide behind a matching read-back.
    RunUntilIdle(*device);
    EXPECT_EQ(m_meter->Memory().ReadAt(kEeprom | 0x0030, 3), Bytes({0x12, 0x34, 0x56}));
    ASSERT_TRUE(device->HasReadResults());
    EXPECT_EQ(device->TakeReadResult(), CRange(kEeprom | 0x0030, 3, data));
    // QV210 does not use write enable, so the step must not send one.
    EXPECT_EQ(m_meter->GetWriteEnableCount(), 0);
}

TEST_F(DeviceIfModBusTest, PartNumberMetersGetWriteEnableBeforeEveryWrite)
{
    auto device = Connect(L"QV58");
    const BYTE data[] = {0x01, 0x02};
    device->QueueWrite(CRange(kEeprom | 0x0120, 2, data));
    // Cleared after queueing and before the step runs, so that burst 0 is the first request the
    // step sends.
    m_bus->ClearSentBursts();
    RunUntilIdle(*device);
    ASSERT_GE(m_bus->GetSentBursts().size(), 2u);
    // LastRequestPdu would give the step's final request, so the first burst is stripped of
    // address and CRC here. The two bytes at 0x0120 lie within one aligned block of 4, which is
    // why a single write enable is enough.
    EXPECT_EQ(std::vector<BYTE>(m_bus->GetSentBursts()[0].begin() + 1, m_bus->GetSentBursts()[0].end() - 2),
              Bytes({0x47, 0x01, 0x01, 0xD6}));
    EXPECT_EQ(m_meter->Memory().ReadAt(kEeprom | 0x0120, 2), Bytes({0x01, 0x02}));
    EXPECT_EQ(m_meter->GetWriteEnableCount(), 1);
}

TEST_F(DeviceIfModBusTest, WriteAnswersOtherThanTheFunctionCodeFail)
{
    // A write answered by a busy exception, then by a frame from another address: both failed.
    auto device = Connect(L"QV210");
    const BYTE data[] = {1};
    for (const MeterFault fault : {MeterFault::Busy, MeterFault::WrongAddress, MeterFault::ShortAnswer}) {
        m_meter->Faults().Inject(fault);
        // Write is called directly, without the step and its retries, so each injected fault shows
        // up as one failed call. The last write proves that the failures left the line usable.
        EXPECT_FALSE(device->Write(CRange(0x0050, 1, data))) << static_cast<int>(fault);
    }
    EXPECT_TRUE(device->Write(CRange(0x0050, 1, data)));
}

TEST_F(DeviceIfModBusTest, EveryInjectedFaultIsRetriedAndTheReadSucceeds)
{
    struct Row
    {
        MeterFault fault;
        int count;
        // Requests beyond the one that succeeds. Each spoiled answer costs one repeat: three short
        // answers make four requests.
        size_t extraRequests;
    };
    const Row rows[] = {
        {MeterFault::Silence, 2, 2},
        {MeterFault::BadCrc, 1, 1},
        {MeterFault::ShortAnswer, 3, 3},
        {MeterFault::GarbageBefore, 1, 1},
        {MeterFault::WrongAddress, 1, 1},
        {MeterFault::Busy, 2, 2},
        {MeterFault::SurplusByte, 1, 1},
        {MeterFault::LateSurplusByte, 2, 2},
        // Reading on until the frame is whole carries an answer over a gap in the middle.
        {MeterFault::SplitWithGaps, 4, 0},
    };
    auto device = Connect(L"QV210");
    for (const Row& row : rows) {
        m_bus->ClearSentBursts();
        m_meter->Faults().Inject(row.fault, row.count);
        // ReadThrough goes through the transaction step, which repeats failed reads; a direct Read
        // would return empty after the first fault. No row comes near the eleven failures that end
        // a connection.
        const CRange result = ReadThrough(*device, 0x0006, 4);
        const std::string name = "fault " + std::to_string(static_cast<int>(row.fault));
        EXPECT_EQ(result.GetData(0x0006, 4), m_meter->Memory().ReadAt(0x0006, 4)) << name;
        EXPECT_EQ(m_bus->GetSentBursts().size(), 1 + row.extraRequests) << name;
        EXPECT_EQ(device->GetState(), CDeviceIfAny::kStatusReady) << name;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DeviceIfModBusTest, ElevenSilentAnswersLoseTheConnection)
{
    auto device = Connect(L"QV210");
    // Eleven failed attempts in a row are the limit. The result of the read is ignored because it
    // cannot succeed; what matters is the failed state and a single error for the whole series,
    // not one per attempt.
    m_meter->Faults().Inject(MeterFault::Silence, 11);
    ReadThrough(*device, 0x0006, 2);
    EXPECT_EQ(device->GetState(), CDeviceIfAny::kStatusFailed);
    EXPECT_EQ(Errors(), std::vector<int>{LinkErrorCode::kConnectionLost});
}

TEST_F(DeviceIfModBusTest, AChangedMeterIdIsWhatTheNextReadSees)
{
    auto device = Connect(L"QV210");
    m_meter->Faults().Inject(MeterFault::ChangedMeterId);
    const CRange identity = ReadThrough(*device, 0x0028, 4);
    // The serial number 0x00102030 is stored at 0x0028 with its high byte first. The test asks
    // only for a different value, not for a particular one.
    EXPECT_NE(identity.GetData(0x0028, 4), Bytes({0x00, 0x10, 0x20, 0x30}));
}

TEST_F(DeviceIfModBusTest, DriverFailuresRaiseComDriverErrorAndFailTheExchange)
{
    auto device = Connect(L"QV210");
    m_bus->FailNextWrite();
    // The failed write must make the interface pause at least kWriteFailurePauseMs, which passes
    // on the fake clock and not in real time.
    const uint32_t before = m_clock.Now();
    EXPECT_TRUE(device->Read(CRange(0, 2)).IsEmpty());
    EXPECT_GE(m_clock.Now() - before, CDeviceIfSerial::kWriteFailurePauseMs);
    m_bus->FailNextRead();
    EXPECT_TRUE(device->Read(CRange(0, 2)).IsEmpty());
    // Both reads are direct calls without retries, so each driver failure leaves exactly one
    // entry.
    EXPECT_EQ(Errors(), (std::vector<int>{LinkErrorCode::kComDriver, LinkErrorCode::kComDriver}));
    // The answer the failed read missed has come and gone by the next attempt.
    m_clock.Sleep(CDeviceIfAny::kWaitRetry);
    EXPECT_FALSE(device->Read(CRange(0, 2)).IsEmpty());
}

TEST_F(DeviceIfModBusTest, ProductCodeStepGivesUpSilentlyAfterElevenTries)
{
    MakeMeter(L"QV210");
    CDeviceIfModBus device(kAddress, kPort, 19200, NOPARITY, 0);
    m_bus->ClearSentBursts();
    // Twenty silent answers are more than the step may use up, so the eleven bursts counted below
    // come from the interface's own limit and not from the faults running out.
    m_meter->Faults().Inject(MeterFault::Silence, 20);
    Identify(device);
    EXPECT_EQ(device.GetState(), CDeviceIfAny::kStatusFailed);
    // Unlike a connection lost after identification, giving up at this step raises no error.
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(m_bus->GetSentBursts().size(), 11u);
}

TEST_F(DeviceIfModBusTest, ABrokenMapShowsTheDatabaseErrorAndFailsWithError9)
{
    // A Modbus meter whose product code the database knows but whose map and type it cannot build.
    static const CMeterModel broken = {
        L"broken", MeterBus::Modbus, L"Quorvane AB", L"QV210", 0x0a, 0x00ABCD, 0, 0, 1, false, false};
    m_meter = std::make_unique<CModbusMeter>(broken, Memory(Model(L"QV210")), kAddress);
    // The memory image is QV210's, so its type bytes are overwritten. 00 AB CD, high byte first,
    // is the 0x00ABCD of the model above.
    m_meter->Memory().WriteAt(0x002C, Bytes({0x00, 0xAB, 0xCD}));
    m_bus = std::make_unique<CSimSerialBus>(*m_meter, m_clock);
    m_portScope = std::make_unique<CSimSerialBus::CPortScope>(*m_bus);
    CDeviceIfModBus device(kAddress, kPort, 19200, NOPARITY, 0);
    Identify(device);
    EXPECT_EQ(device.GetState(), CDeviceIfAny::kStatusFailed);
    EXPECT_EQ(Errors(), std::vector<int>{LinkErrorCode::kUnknownMapAndType});
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].caption, L"DB ERROR");
    EXPECT_EQ(m_boxes.Shown()[0].style, 48u);
}

} // namespace
