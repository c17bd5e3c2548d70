// CDeviceIfI2C. Sections: construction, bridge reports, I2C transfers, memory transfers,
// identification.
#include "sensorlink/protocols/DeviceIfI2C.h"

#include "sensorlink/BusTemplates.h"
#include "sensorlink/FrameChecksum.h"
#include "sensorlink/LinkError.h"
#include "sensorlink/LinkUtil.h"
#include "sensorlink/MeasData.h"
#include "sensorlink/database/DbProductCodes.h"
#include "sensorlink/database/DeviceMmDb.h"
#include "sensorlink/protocols/LinkClock.h"
#include "sensorlink/protocols/LinkReport.h"
#include "sensorlink/protocols/MemoryAddress.h"

namespace {

constexpr BYTE kI2cWrite = 0x0A;
constexpr BYTE kI2cRead = 0x0B;
constexpr BYTE kReadAcknowledged = 0x01;
// The low four bits of these command codes are zero, because Read and Write put the block length
// there. The expected answer is built from the code without the length: 0x20 is answered by 0x21.
constexpr BYTE kReadRam = 0x20;
constexpr BYTE kReadEeprom = 0x40;
constexpr BYTE kWriteRam = 0x10;
constexpr BYTE kWriteEeprom = 0x30;
// The meter answers a command with the command plus one.
constexpr BYTE kAnswerOffset = 1;
constexpr uint32_t kIdentityAddress = 0x0028;
constexpr uint32_t kIdentityLength = 8;

uint32_t BigEndian(const std::vector<BYTE>& bytes, size_t offset, size_t length)
{
    // The bytes 01 02 03 give 0x010203. The caller must make sure that offset plus length lies
    // within the vector, and more than four bytes would push the first ones out of the result.
    uint32_t value = 0;
    for (size_t i = 0; i < length; ++i)
        value = (value << 8) | bytes[offset + i];
    return value;
}

BYTE Sum8(const std::vector<BYTE>& bytes)
{
    // The sum is kept to 8 bits, so 0xF0 and 0x20 add up to 0x10.
    BYTE sum = 0;
    for (BYTE byte : bytes)
        sum = static_cast<BYTE>(sum + byte);
    return sum;
}

bool ValidMemoryAnswer(const std::vector<BYTE>& answer, size_t length, BYTE expectedFirst)
{
    // The length test comes first because a failed Transfer returns an empty vector, which has no
    // first byte to look at. The callers expect at least two bytes.
    if (answer.size() != length || answer[0] != expectedFirst)
        return false;
    CMessage message;
    for (BYTE byte : answer)
        message.Add(byte);
    return CheckSum8(message);
}

} // namespace

// ---- Construction ----

CDeviceIfI2C::CDeviceIfI2C(int32_t address) : CDeviceIfAny(address)
{
    SetRetryPolicy(kBusTries, kBusBackOffThreshold, kBusBackOffDelayMs);
    // An I2C address has 7 bits. An address beyond them is a bad connect parameter: this attempt
    // fails with the link's error for those instead of ending the worker.
    if (address < 0 || address > kMaxSlaveAddress) {
        // The bridge is not opened on this path, so IsClosed reports true, and Cyclic goes
        // straight to the base step, which idles on the failed status.
        Fail(LinkErrorCode::kInternalError);
        return;
    }
    m_bridge = OpenHidBridge(kBridgeVendorId, kBridgeProductId);
    if (!m_bridge)
        return;
    // Set before the commands are sent, so that the destructor tries to switch the supply off even
    // when the switch-on went out but its answer was lost.
    m_supplyOn = true;
    // For the set-up command it is enough that an answer arrives; the supply command must also
    // have its answer bytes non-zero.
    if (!BridgeCommand(kI2cBridgeSetup, false) || !BridgeCommand(kI2cSupplyOn, true)) {
        Fail(LinkErrorCode::kHardwareDriver);
        return;
    }
    m_idStep = kIdPowerUp;
    // This field holds a clock time while the meter powers up and a count of tries during the
    // identity step; Cyclic reloads it between the two.
    m_deadlineOrTries = static_cast<int32_t>(TheLinkClock().Now() + kPowerUpMs);
}

CDeviceIfI2C::~CDeviceIfI2C()
{
    // The members are destroyed after this body, so the bridge is still open for the command. A
    // failure here is ignored.
    if (m_supplyOn && m_bridge && BridgeCommand(kI2cSupplyOff, true))
        m_supplyOn = false;
}

bool CDeviceIfI2C::BridgeCommand(const BYTE* messageTemplate, bool checkAnswer)
{
    // Byte 0 of a template is its length and is not sent: a template of 2, A, B sends A and B.
    const std::vector<BYTE> command(messageTemplate + 1, messageTemplate + 1 + messageTemplate[0]);
    std::vector<BYTE> answer;
    if (!SendReport(command) || !ReceiveReport(answer))
        return false;
    return !checkAnswer || (answer.size() >= 3 && answer[1] != 0 && answer[2] != 0);
}

// ---- Bridge reports ----

bool CDeviceIfI2C::SendReport(const std::vector<BYTE>& report)
{
    // One byte of the report is taken by the id, so an output report of 65 bytes carries at most
    // 64.
    if (!m_bridge || report.size() + 1 > m_bridge->GetOutputReportLength())
        return false;
    // The report goes out at its full length: a zero id byte in front, the content from index 1,
    // and zeros behind it.
    std::vector<BYTE> padded(m_bridge->GetOutputReportLength(), 0);
    std::copy(report.begin(), report.end(), padded.begin() + 1);
    switch (m_bridge->WriteReport(padded, kReportWaitMs)) {
    case CHidBridge::Result::Done:
        return true;
    case CHidBridge::Result::TimedOut:
        // A timeout puts the object into the failed status, whereas a refused write only returns
        // false.
        Fail(LinkErrorCode::kHardwareDriver);
        return false;
    default:
        // A write the driver refused never reached the bridge: the caller's transfer fails.
        return false;
    }
}

bool CDeviceIfI2C::ReceiveReport(std::vector<BYTE>& report)
{
    if (!m_bridge)
        return false;
    CLinkClock& clock = TheLinkClock();
    const uint32_t start = clock.Now();
    for (;;) {
        const CHidBridge::Result result = m_bridge->ReadReport(report, kReportWaitMs);
        if (result == CHidBridge::Result::Failed)
            return false;
        if (result == CHidBridge::Result::Done && !report.empty())
            return true;
        // A read may complete with an empty report, and then the loop asks again. The clock test
        // ends a run of such reports, which would otherwise go on for as long as they came.
        if (result == CHidBridge::Result::TimedOut || clock.Now() - start > kReportWaitMs) {
            Fail(LinkErrorCode::kHardwareDriver);
            return false;
        }
        clock.Sleep(1);
    }
}

// ---- I2C transfers ----

std::vector<BYTE> CDeviceIfI2C::DriverFailure()
{
    // The empty result makes the caller's transfer fail. Reporting the error does not itself
    // change the status.
    TheLinkClock().Sleep(kFailurePauseMs);
    ReportLinkError(LinkErrorCode::kComDriver);
    return {};
}

std::vector<BYTE> CDeviceIfI2C::MissingAcknowledge()
{
    // No link error is raised here, unlike in DriverFailure: a meter that does not acknowledge
    // just fails the transfer.
    TheLinkClock().Sleep(kFailurePauseMs);
    return {};
}

std::vector<BYTE> CDeviceIfI2C::Transfer(const std::vector<BYTE>& payload, uint32_t readLength,
                                         uint32_t busyMask)
{
    if (!m_bridge)
        return {};
    // The count covers the payload and the sum but not the address: a payload of 3 bytes is
    // announced as 4. The sum is likewise taken over the payload alone.
    std::vector<BYTE> write = {kI2cWrite, static_cast<BYTE>(payload.size() + 1), SlaveAddress()};
    write.insert(write.end(), payload.begin(), payload.end());
    write.push_back(Sum8(payload));
    std::vector<BYTE> answer;
    if (!SendReport(write) || !ReceiveReport(answer))
        return DriverFailure();
    // One acknowledge per byte put on the bus: address, payload and sum. A report too short to
    // hold them all is no answer to this write.
    const size_t acknowledges = payload.size() + 2;
    // Byte 0 is the report id and the acknowledges follow it. A payload of 3 bytes has 5 of them,
    // so the answer needs at least 6 bytes.
    if (answer.size() < acknowledges + 1)
        return DriverFailure();
    for (size_t i = 1; i <= acknowledges; ++i) {
        if (answer[i] == 0)
            return MissingAcknowledge();
    }
    // The single zero byte carries no data; it only tells success from the empty vector that means
    // failure.
    if (readLength == 0)
        return {0x00};

    const std::vector<BYTE> read = {kI2cRead, static_cast<BYTE>(readLength), SlaveAddress()};
    // The high byte of busyMask selects bits of the first data byte, and the low byte is the value
    // they have while the meter is busy. With 0xFF20 the poll goes on as long as that byte is
    // exactly 0x20.
    const BYTE busyBits = static_cast<BYTE>(busyMask >> 8);
    const BYTE busyValue = static_cast<BYTE>(busyMask);
    // The meter gets 20 ms before each poll, the first included, so 16 polls give it at least 320
    // ms. If it is still busy after the last one, its answer is returned and ValidMemoryAnswer
    // rejects the first byte.
    for (int poll = 0; poll < kReadPolls; ++poll) {
        TheLinkClock().Sleep(kReadPollMs);
        if (!SendReport(read) || !ReceiveReport(answer))
            return DriverFailure();
        // The report id and the acknowledge byte stand before the data, hence the two extra bytes
        // here and the offset in the returned copy.
        if (answer.size() < readLength + 2)
            return DriverFailure();
        if (answer[1] != kReadAcknowledged)
            return MissingAcknowledge();
        if (busyMask == 0 || (answer[2] & busyBits) != busyValue)
            break;
    }
    return std::vector<BYTE>(answer.begin() + 2, answer.begin() + 2 + readLength);
}

// ---- Memory transfers ----

CRange CDeviceIfI2C::Read(const CRange& range)
{
    uint32_t start = 0;
    uint32_t length = 0;
    uint32_t kind = 0;
    if (!MemoryAddress::SingleBlock(range, start, length) || length > kMaxBlock ||
        !MemoryAddress::SendableKind(start, kind))
        return CRange();
    const BYTE command = kind == MemoryAddress::kKindRam ? kReadRam : kReadEeprom;
    // Only four bits hold the length, so a full block of 16 is sent as 0: a RAM read of 8 bytes is
    // 0x28, one of 16 bytes is 0x20.
    const std::vector<BYTE> payload = {static_cast<BYTE>(command | (length & 0x0F)),
                                       MemoryAddress::OffsetHigh(start), MemoryAddress::OffsetLow(start)};
    // The data lies between the answer code and the sum, so a read of 8 bytes fetches 10 and the
    // data starts at index 1.
    const std::vector<BYTE> answer = Transfer(payload, length + 2, 0xFF00u | command);
    if (!ValidMemoryAnswer(answer, length + 2, command + kAnswerOffset))
        return CRange();
    return CRange(start, length, answer.data() + 1);
}

bool CDeviceIfI2C::Write(const CRange& range)
{
    uint32_t start = 0;
    uint32_t length = 0;
    uint32_t kind = 0;
    if (!MemoryAddress::SingleBlock(range, start, length) || !range.HasData() || length > kMaxBlock ||
        !MemoryAddress::SendableKind(start, kind))
        return false;
    const BYTE command = kind == MemoryAddress::kKindRam ? kWriteRam : kWriteEeprom;
    std::vector<BYTE> payload = {static_cast<BYTE>(command | (length & 0x0F)),
                                 MemoryAddress::OffsetHigh(start), MemoryAddress::OffsetLow(start)};
    const std::vector<BYTE> data = range.GetData(start, length);
    payload.insert(payload.end(), data.begin(), data.end());
    // The answer to a write is just its code and the sum, 0x31 and 0x31 for EEPROM. It repeats no
    // data; the base step reads the piece back afterwards.
    return ValidMemoryAnswer(Transfer(payload, 2, 0xFF00u | command), 2, command + kAnswerOffset);
}

// ---- Identification ----

int32_t CDeviceIfI2C::Cyclic()
{
    switch (m_idStep) {
    case kIdDone:
        return CDeviceIfAny::Cyclic();
    case kIdPowerUp: {
        const int32_t left = m_deadlineOrTries - static_cast<int32_t>(TheLinkClock().Now());
        // The caller is told to wait out the whole remainder, and a remainder of 1 is raised to 2.
        if (left > 0)
            return std::max<int32_t>(left, 2);
        m_idStep = kIdIdentity;
        m_deadlineOrTries = kIdentityTries;
        return 0;
    }
    case kIdIdentity:
        // One call makes at most one identity exchange, so the worker gets control back between
        // tries.
        IdentifyIdentity();
        return 1;
    default:
        throw CLinkError("I2C:Cyclic: Unimplemented state");
    }
}

void CDeviceIfI2C::IdentifyIdentity()
{
    // With three tries, the fourth call finds the count at 0 and gives up.
    if (m_deadlineOrTries <= 0) {
        m_idStep = kIdDone;
        Fail(LinkErrorCode::kConnectionLost);
        return;
    }
    --m_deadlineOrTries;
    const CRange identity = Read(CRange(kIdentityAddress, kIdentityLength));
    // The step stays as it is after a failed read, so the next Cyclic asks again.
    if (identity.IsEmpty())
        return;
    const std::vector<BYTE> bytes = identity.GetData(kIdentityAddress, kIdentityLength);
    // The 8 bytes hold the serial number in 0 to 3, the type in 4 to 6 and the map version in 7.
    m_mapVersion = bytes[7];
    m_type = BigEndian(bytes, 4, 3);
    m_serialNumber = BigEndian(bytes, 0, 4);
    ReportUnknownDeviceText(UnknownDeviceText::kMapOrPartNumber, FormatString(L"%d", m_mapVersion));
    ReportUnknownDeviceText(UnknownDeviceText::kTypeOrProductCode, FormatString(L"%d", m_type));
    ReportUnknownDeviceText(UnknownDeviceText::kSerialNumber, FormatString(L"0x%08X", m_serialNumber));
    // The lookup fills the alignment, block size and settling time that the base step works with,
    // so it has to succeed before queued pieces are cut.
    if (!GetMapTypeParamsByMap(static_cast<int>(m_mapVersion), &m_alignment, &m_maxBlock, &m_settleTime)) {
        m_idStep = kIdDone;
        Fail(LinkErrorCode::kUnsupportedDevice);
        return;
    }
    if (!InstallBuiltMap([&] {
            return std::make_unique<CDeviceMmDb>(static_cast<int>(m_mapVersion), static_cast<int>(m_type),
                                                 CString(), CString(), true);
        })) {
        // InstallBuiltMap has already reported the error and set the failed status, so only the
        // step is ended here.
        m_idStep = kIdDone;
        return;
    }
    CMeasData supply;
    // The supply setting is stored in the meter's own map, so it can be applied only after the map
    // is built. A missing or zero value leaves the supply as it is.
    if (m_map->GetDisplayValue(L"I2C_3V3", supply) && supply.GetValue() != 0 &&
        !BridgeCommand(kI2cSupply3V3, true)) {
        Fail(LinkErrorCode::kHardwareDriver);
        return;
    }
    m_idStep = kIdDone;
    // Ready is set last, when the map, the block limits and the supply are all in place.
    m_status = kStatusReady;
}
