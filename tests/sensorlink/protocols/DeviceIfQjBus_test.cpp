// The QJ-Bus interface against a simulated QJ-Bus meter of the sample database: handshake,
// identification, memory frames with header and CRC inside the summed frame, write enable with
// read-back compare, long reads, and faults.
#include "tests/sensorlink/protocols/BusFixture.h"

#include "sensorlink/BusTemplates.h"
#include "sensorlink/FrameChecksum.h"
#include "tools/metersim/QjBusMeter.h"
#include "tools/metersim/SimSerialBus.h"
#include "sensorlink/protocols/DeviceIfQjBus.h"

#include <functional>
#include <memory>

namespace {

using bustest::Bytes;
using bustest::kEeprom;

constexpr int kPort = 4;
constexpr int kAddress = 254;

// Every test uses the same meter, so the constructor sets up the whole line and a test can create
// its device at once. Constructing a device already causes traffic, so the port scope must be in
// place by then.
class DeviceIfQjBusTest : public bustest::BusTest
{
protected:
    DeviceIfQjBusTest()
    {
        // Model, Memory and m_clock come from the base class, which is complete before this body
        // runs. No old scope needs resetting as in the Modbus fixture, because GoogleTest creates
        // a new fixture object for each test.
        const CMeterModel& model = Model(L"QV-QJ5");
        m_meter = std::make_unique<CQjBusMeter>(model, Memory(model), kAddress);
        m_bus = std::make_unique<CSimSerialBus>(*m_meter, m_clock);
        m_portScope = std::make_unique<CSimSerialBus::CPortScope>(*m_bus);
    }
    // Takes no line settings: the interface itself chooses 9600 baud, no parity and one stop bit.
    std::unique_ptr<CDeviceIfQjBus> Connect()
    {
        auto device = std::make_unique<CDeviceIfQjBus>(kAddress, kPort);
        Identify(*device);
        return device;
    }

    // Destroyed in reverse order, so the opener is restored before the bus and the meter go away.
    std::unique_ptr<CQjBusMeter> m_meter;
    std::unique_ptr<CSimSerialBus> m_bus;
    std::unique_ptr<CSimSerialBus::CPortScope> m_portScope;
};

TEST_F(DeviceIfQjBusTest, IdentifiesByPartNumberAndTypeCodeAt9600Baud)
{
    auto device = Connect();
    EXPECT_EQ(device->GetState(), CDeviceIfAny::kStatusReady);
    EXPECT_EQ(device->GetPartNumber(), 5u);
    EXPECT_EQ(device->GetTypeCode(), 7u);
    EXPECT_TRUE(device->IsWriteEnableUsed());
    EXPECT_EQ(device->GetMaxBlock(), 8u);
    // Asserted, since the next line dereferences the map.
    ASSERT_NE(device->GetMap(), nullptr);
    EXPECT_TRUE(device->GetMap()->HasVariable(L"CO2CalTarget"));
    EXPECT_EQ(m_bus->GetBaudRate(), 9600u);
    EXPECT_EQ(m_bus->GetParity(), NOPARITY);
    EXPECT_EQ(m_bus->GetStopBits(), ONESTOPBIT);
    // Address byte, then the part-number frame with its sum.
    EXPECT_EQ(m_bus->GetSentBursts()[0], Bytes({kAddress}));
    // The last byte is the sum of those before it: 0x81 + 0x41 = 0xC2. Indexes 0 and 1 are the
    // first traffic of all, because nothing has been cleared since the device was constructed.
    EXPECT_EQ(m_bus->GetSentBursts()[1], Bytes({0x81, 0x41, 0xC2}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DeviceIfQjBusTest, AReadFrameHasHeaderRequestCrcAndSum)
{
    auto device = Connect();
    m_bus->ClearSentBursts();
    const CRange result = device->Read(CRange(0x0028, 8));
    ASSERT_EQ(m_bus->GetSentBursts().size(), 2u);
    CMessage expected;
    for (BYTE byte : {0x44, 0x00, 0x28, 0x08})
        expected.Add(byte);
    // The order of these steps is the frame's layout. The CRC covers only the four request bytes,
    // so it is appended before the header goes in front; the sum comes last and covers header,
    // request and CRC. Inserting the header earlier would put it under the CRC.
    AppendCrc16(expected);
    expected.InsertAt(0, 0x28);
    AppendSum8(expected);
    // Burst 0 is the address byte of the handshake, which precedes each command frame.
    const auto& frame = m_bus->GetSentBursts()[1];
    EXPECT_EQ(frame, std::vector<BYTE>(expected.GetData(), expected.GetData() + expected.GetSize()));
    EXPECT_EQ(result.GetData(0x0028, 8), m_meter->Memory().ReadAt(0x0028, 8));
}

TEST_F(DeviceIfQjBusTest, ReadsLongerThanOneThirtyTwoByteAnswerArriveWhole)
{
    auto device = Connect();
    // Ends at 255, the largest length the one-byte count of the read request can carry.
    for (const uint32_t length : {26u, 27u, 64u, 255u}) {
        const CRange result = device->Read(CRange(kEeprom, length));
        EXPECT_EQ(result.GetData(kEeprom, length), m_meter->Memory().ReadAt(kEeprom, length)) << length;
    }
}

TEST_F(DeviceIfQjBusTest, AnExchangeEndsOneSurplusGapAfterEachAnswersLastByte)
{
    // Neither the handshake's acknowledgement nor an answer of known length waits for a quiet line,
    // only the surplus gap, and neither does an answer at its full length whose check fails.
    struct Row
    {
        const char* name;
        MeterFault fault;
        // Returns true when the exchange went as the row expects, so the bad-sum row returns true
        // for an empty read.
        std::function<bool(CDeviceIfQjBus&)> exchange;
    };
    // Declared ahead of the rows because the write lambda captures it by reference.
    const BYTE data[] = {0x2A};
    const Row rows[] = {
        {"part number", MeterFault::None,
         [](CDeviceIfQjBus& device) {
             return !device.Transact(CMessage(kQjBusPartNumberRequest), true, 3).IsEmpty();
         }},
        {"read 2 bytes", MeterFault::None,
         [](CDeviceIfQjBus& device) { return !device.Read(CRange(0x0006, 2)).IsEmpty(); }},
        {"read 255 EEPROM bytes", MeterFault::None,
         [](CDeviceIfQjBus& device) { return !device.Read(CRange(kEeprom, 255)).IsEmpty(); }},
        {"write 1 byte", MeterFault::None,
         [&data](CDeviceIfQjBus& device) { return device.Write(CRange(0x0050, 1, data)); }},
        {"bad sum", MeterFault::BadCrc,
         [](CDeviceIfQjBus& device) { return device.Read(CRange(0x0006, 2)).IsEmpty(); }},
    };
    auto device = Connect();
    for (const Row& row : rows) {
        m_meter->Faults().Inject(row.fault);
        m_bus->ClearSentBursts();
        const uint64_t start = m_clock.NowMicros();
        EXPECT_TRUE(row.exchange(*device)) << row.name;
        // One gap per answer and not per exchange: the handshake's acknowledgement and the frame's
        // answer are each checked for surplus bytes, so a normal exchange of two answers costs two
        // gaps.
        EXPECT_EQ(m_clock.NowMicros() - start,
                  bustest::WireMicros(*m_bus) +
                      m_bus->GetAnswers().size() * bustest::SurplusGapMicros(*m_bus))
            << row.name;
    }
}

TEST_F(DeviceIfQjBusTest, AHandshakeOrAnswerFollowedBySurplusIsRefused)
{
    // A doubled or wrong acknowledgement gets no command frame; a frame answer with one byte more,
    // at once or a character time late, is refused. The next exchange finds a clean line.
    struct Row
    {
        const char* name;
        MeterFault fault;
        // Bursts sent by the refused read: 1 is the address byte alone, 2 means that the command
        // frame followed it. A bad acknowledgement must stop the exchange at 1.
        size_t bursts;
    };
    const Row rows[] = {
        {"double acknowledgement", MeterFault::DoubleHandshake, 1},
        {"wrong acknowledgement", MeterFault::WrongHandshake, 1},
        {"one surplus byte", MeterFault::SurplusByte, 2},
        {"late surplus byte", MeterFault::LateSurplusByte, 2},
    };
    auto device = Connect();
    for (const Row& row : rows) {
        m_meter->Faults().Inject(row.fault);
        m_bus->ClearSentBursts();
        EXPECT_TRUE(device->Read(CRange(0x0006, 4)).IsEmpty()) << row.name;
        EXPECT_EQ(m_bus->GetSentBursts().size(), row.bursts) << row.name;
        EXPECT_EQ(m_bus->GetSentBursts()[0], Bytes({kAddress})) << row.name;
        // The fault was used up by the read before, so this one must succeed, and a byte left over
        // from the refused answer would spoil it.
        EXPECT_EQ(device->Read(CRange(0x0006, 4)).GetData(0x0006, 4), m_meter->Memory().ReadAt(0x0006, 4))
            << row.name;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DeviceIfQjBusTest, WritesOfMoreThan25BytesAreRefusedWithoutAnExchange)
{
    auto device = Connect();
    const std::vector<BYTE> data(26, 0x11);
    m_bus->ClearSentBursts();
    EXPECT_FALSE(device->Write(CRange(0x0100, 26, data.data())));
    // The refusal comes before the handshake, so not even the address byte goes out.
    EXPECT_TRUE(m_bus->GetSentBursts().empty());
    // Enabled by hand, because the direct write below does not pass through the queue and its
    // step.
    EXPECT_TRUE(device->WriteEnable());
    EXPECT_TRUE(device->Write(CRange(0x0100, 25, data.data())));
    // A write of 25 bytes, the longest accepted, goes out under the header 0xF0; back() is that
    // write frame, the last burst sent.
    EXPECT_EQ(m_bus->GetSentBursts().back()[0], 0xF0);
    EXPECT_EQ(m_meter->Memory().ReadAt(0x0100, 25), std::vector<BYTE>(25, 0x11));
}

TEST_F(DeviceIfQjBusTest, EveryWriteIsEnabledAndVerified)
{
    // This meter's alignment of 1 makes every byte a piece of its own, each enabled and read back.
    auto device = Connect();
    const BYTE data[] = {0x01, 0xF4};
    device->QueueWrite(CRange(0x0050, 2, data));
    RunUntilIdle(*device);
    // Two bytes make two pieces, and each gets its own write enable.
    EXPECT_EQ(m_meter->GetWriteEnableCount(), 2);
    EXPECT_EQ(m_meter->Memory().ReadAt(0x0050, 2), Bytes({0x01, 0xF4}));
    // The read-back arrives as one result per piece, so the pieces are joined before they are
    // compared with the whole range.
    CRange readBack;
    while (device->HasReadResults())
        readBack.Add(device->TakeReadResult());
    EXPECT_EQ(readBack, CRange(0x0050, 2, data));
}

TEST_F(DeviceIfQjBusTest, AWriteEnableIsAcceptedOnlyAsAGoodStatusByteAlone)
{
    struct Case
    {
        const char* name;
        MeterFault fault;
        // The exact bytes the simulator puts on the line after the write-enable frame. The third
        // case begins with a good 0x06 and must still be refused because of what follows it.
        std::vector<BYTE> answer;
        bool accepted;
    };
    const Case cases[] = {
        {"0x06 alone", MeterFault::None, {0x06}, true},
        {"0x86 alone", MeterFault::AlternativeStatus, {0x86}, true},
        {"0x06 followed by more", MeterFault::GarbageAfter, {0x06, 0xFF, 0x00, 0x5A}, false},
        {"busy", MeterFault::Busy, {0x15}, false},
    };
    auto device = Connect();
    for (const Case& row : cases) {
        m_meter->Faults().Inject(row.fault);
        m_bus->ClearSentBursts();
        EXPECT_EQ(device->WriteEnable(), row.accepted) << row.name;
        // The handshake's answer, then the one to the write-enable frame.
        ASSERT_EQ(m_bus->GetAnswers().size(), 2u) << row.name;
        EXPECT_EQ(m_bus->GetAnswers()[1], row.answer) << row.name;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DeviceIfQjBusTest, AWriteIsSentOnlyAfterAnAcceptedWriteEnable)
{
    struct Case
    {
        const char* name;
        MeterFault fault;
        int faultyAnswers;
        // Write enables counted by the meter, including one whose answer the interface refused.
        // With GarbageAfter the meter has already counted the first, so the repeat makes 2.
        int enables;
    };
    const Case cases[] = {
        // Write enable, write and read-back all answered with 0x86.
        {"0x86 throughout", MeterFault::AlternativeStatus, 3, 1},
        // The refused write enable is tried again before any write frame goes out.
        {"0x06 followed by more", MeterFault::GarbageAfter, 1, 2},
    };
    auto device = Connect();
    for (const Case& row : cases) {
        // Gives 0x41 in the first row and 0x42 in the second, so a value left in memory by the
        // first row cannot pass for the second row's write.
        const BYTE data[] = {static_cast<BYTE>(row.enables + 0x40)};
        // The meter's counter runs on through all rows, so each row compares the difference.
        const int enablesBefore = m_meter->GetWriteEnableCount();
        m_meter->Faults().Inject(row.fault, row.faultyAnswers);
        m_bus->ClearSentBursts();
        device->QueueWrite(CRange(0x0050, 1, data));
        RunUntilIdle(*device);
        EXPECT_EQ(m_meter->GetWriteEnableCount() - enablesBefore, row.enables) << row.name;
        // Counts frames with 0x41 after the header; the size check skips the one-byte handshakes
        // before index 1 is read. The part-number request 81 41 C2 would match too, so the count
        // relies on the bursts having been cleared after identification.
        int writeFrames = 0;
        for (const auto& burst : m_bus->GetSentBursts())
            writeFrames += burst.size() > 2 && burst[1] == 0x41 ? 1 : 0;
        EXPECT_EQ(writeFrames, 1) << row.name;
        ASSERT_TRUE(device->HasReadResults()) << row.name;
        EXPECT_EQ(device->TakeReadResult(), CRange(0x0050, 1, data)) << row.name;
        EXPECT_EQ(device->GetState(), CDeviceIfAny::kStatusReady) << row.name;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DeviceIfQjBusTest, FaultsAreRetriedUntilTheReadSucceeds)
{
    auto device = Connect();
    for (const MeterFault fault :
         {MeterFault::Silence, MeterFault::BadCrc, MeterFault::ShortAnswer, MeterFault::GarbageBefore,
          MeterFault::Busy, MeterFault::WrongAddress, MeterFault::SplitWithGaps, MeterFault::SurplusByte,
          MeterFault::LateSurplusByte, MeterFault::DoubleHandshake, MeterFault::WrongHandshake}) {
        // Two spoiled answers stay well below the eleven that lose the connection, so every fault
        // must end in a successful read.
        m_meter->Faults().Inject(fault, 2);
        const CRange result = ReadThrough(*device, 0x0006, 4);
        EXPECT_EQ(result.GetData(0x0006, 4), m_meter->Memory().ReadAt(0x0006, 4)) << static_cast<int>(fault);
        EXPECT_EQ(device->GetState(), CDeviceIfAny::kStatusReady) << static_cast<int>(fault);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DeviceIfQjBusTest, AMeterThatAnswersTheAddressWithAnythingButDFGetsNoFrame)
{
    // Another meter's address: nothing answers the handshake, so no command frame follows.
    CDeviceIfQjBus device(kAddress - 1, kPort);
    // Identify is not called: the unanswered handshake has already failed the device in its
    // constructor, and without an error.
    EXPECT_EQ(device.GetState(), CDeviceIfAny::kStatusFailed);
    EXPECT_TRUE(Errors().empty());
    for (const auto& burst : m_bus->GetSentBursts())
        EXPECT_EQ(burst, Bytes({kAddress - 1}));
}

TEST_F(DeviceIfQjBusTest, NoTypeCodeWithinElevenRequestsLosesTheConnection)
{
    CDeviceIfQjBus device(kAddress, kPort);
    // Injected after construction, so the handshake made there still succeeds and the silence
    // falls on the requests of the identification.
    m_meter->Faults().Inject(MeterFault::Silence, 11);
    Identify(device);
    EXPECT_EQ(device.GetState(), CDeviceIfAny::kStatusFailed);
    EXPECT_EQ(Errors(), std::vector<int>{LinkErrorCode::kConnectionLost});
}

} // namespace
