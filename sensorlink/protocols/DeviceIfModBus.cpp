// CDeviceIfModBus. Sections: construction, exchange, memory transfers, identification.
#include "sensorlink/protocols/DeviceIfModBus.h"

#include "sensorlink/BusTemplates.h"
#include "sensorlink/FrameChecksum.h"
#include "sensorlink/LinkError.h"
#include "sensorlink/LinkUtil.h"
#include "sensorlink/database/DbProductCodes.h"
#include "sensorlink/database/DeviceMmDb.h"
#include "sensorlink/protocols/LinkReport.h"
#include "sensorlink/protocols/ModbusAnswerLength.h"
#include "sensorlink/protocols/ModbusMemoryRequest.h"

namespace {

// Offset of the object value in a Read Device Identification answer.
constexpr INT_PTR kObjectValueOffset = 9;
// Address, function and CRC: the shortest answer.
constexpr INT_PTR kMinAnswerLength = 4;

// The object value of an identification answer (empty for length 0, as taken from an exception
// answer), or false when the answer is shorter than the length it announces.
bool ObjectValue(const CMessage& answer, uint32_t length, CString& value)
{
    if (length == 0) {
        value.Empty();
        return true;
    }
    // A value of 5 characters needs an answer of at least 14 bytes; without this test the copy
    // would run past its end.
    if (answer.GetSize() < kObjectValueOffset + static_cast<INT_PTR>(length))
        return false;
    value = BytesToText(answer.GetData() + kObjectValueOffset, length);
    return true;
}

bool IsThreeDigitCode(const CString& code)
{
    // "042" passes, "42" and "42A" do not. IdentifyProductCode uses this to choose the part-number
    // path, and the check makes its conversion to a number certain to work.
    if (code.GetLength() != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (code[i] < L'0' || code[i] > L'9')
            return false;
    }
    return true;
}

} // namespace

// ---- Construction ----

CDeviceIfModBus::CDeviceIfModBus(int32_t address, int32_t port, DWORD baudRate, BYTE parity,
                                 uint32_t connectOption)
    : CDeviceIfSerial(address, port), m_connectOption(connectOption)
{
    SetRetryPolicy(kBusTries, kBusBackOffThreshold, kBusBackOffDelayMs);
    if (IsClosed())
        return;
    // The timeouts and line settings must be in place before the vendor name is requested below.
    // After a failure the port is closed, and Transact then sends nothing.
    if (!SetTimeouts(kIntervalTimeoutMs, kTotalTimeoutMs) || !SetLine(baudRate, parity, TWOSTOPBITS)) {
        ReportLinkError(LinkErrorCode::kOpeningHardware);
        ClosePort();
        return;
    }
    // The first exchange runs inside the constructor, which therefore blocks until an answer has
    // come or both attempts have failed. The later identification steps are left to Cyclic.
    AcceptVendorName(TransactRetry(CMessage(kModbusVendorNameRequest), 2));
}

void CDeviceIfModBus::AcceptVendorName(const CMessage& answer)
{
    // The length stays 0 when one of the exception patterns matches, and ObjectValue then yields
    // an empty name. IdentifyProductCode and IdentifyIdentity test for that empty name later.
    uint32_t nameLength = 0;
    const bool matched = answer.Match(kModbusVendorNameReplyA.data(), &nameLength) ||
                         answer.Match(kModbusVendorNameReplyB.data(), &nameLength) ||
                         (AllowsNonStandardId() &&
                          (answer.Match(kModbusException1.data()) || answer.Match(kModbusException3.data())));
    if (matched && ObjectValue(answer, nameLength, m_vendorName)) {
        StartIdentificationStep(kIdProductCode);
        return;
    }
    // Silence from the meter fails without a link error; an answer that does not fit, or is
    // shorter than it announces, is reported as an unsupported device.
    if (!answer.IsEmpty())
        ReportLinkError(LinkErrorCode::kUnsupportedDevice);
    m_status = kStatusFailed;
}

// ---- Exchange ----

CMessage CDeviceIfModBus::Transact(const CMessage& pdu)
{
    if (IsClosed())
        return CMessage();
    const BYTE addressByte = static_cast<BYTE>(m_address);
    CMessage frame;
    frame.Add(addressByte);
    frame.Append(pdu);
    AppendCrc16(frame);
    // Purging first removes late bytes of an earlier exchange, which would otherwise be read as
    // the start of this answer.
    if (!PurgeLine() || !SendFrame(frame))
        return CMessage();
    // The answer's length comes from its function code and count; a frame at that length is
    // whole, and one whose CRC fails then is not waited on further.
    CMessage answer;
    const auto length = [addressByte](const BYTE* bytes, DWORD count) {
        return ModbusAnswer::FrameLength(bytes, count, addressByte);
    };
    if (!ReceiveFrame(kMaxAnswerLength, answer, length))
        return CMessage();
    // The length is tested first, so that the address byte and the CRC are there to be checked.
    if (answer.GetSize() < kMinAnswerLength || answer[0] != addressByte || !CheckCrc16(answer))
        return CMessage();
    // The CRC and the address are removed, so callers find the function code at index 0. The reply
    // patterns and kObjectValueOffset count from there.
    answer.DropCrc();
    answer.RemoveAt(0);
    return answer;
}

CMessage CDeviceIfModBus::TransactRetry(const CMessage& pdu, int count)
{
    CMessage answer;
    // Only an empty result is repeated. An exception answer from the meter is an answer and ends
    // the loop.
    for (int i = 0; i < count && answer.IsEmpty(); ++i)
        answer = Transact(pdu);
    return answer;
}

// ---- Memory transfers ----

CRange CDeviceIfModBus::Read(const CRange& range)
{
    uint32_t start = 0;
    uint32_t length = 0;
    CMessage request;
    if (!ModbusMemory::BuildRequest(range, false, kMaxDataBytes, request, start, length))
        return CRange();
    const BYTE function = request[0];
    const CMessage answer = Transact(request);
    // The data follows the function code and a count byte, so 16 bytes make an answer of 18. An
    // exception answer has the top bit of its function code set and so fails the comparison.
    if (answer.GetSize() != static_cast<INT_PTR>(length) + 2 || answer[0] != function || answer[1] != length)
        return CRange();
    return CRange(start, length, answer.GetData() + 2);
}

bool CDeviceIfModBus::Write(const CRange& range)
{
    uint32_t start = 0;
    uint32_t length = 0;
    CMessage request;
    if (!ModbusMemory::BuildRequest(range, true, kMaxDataBytes, request, start, length))
        return false;
    const BYTE function = request[0];
    const CMessage answer = Transact(request);
    // Success is the bare function code. An exception answer carries a changed function code and
    // an exception code as well, and so counts as a failure.
    return answer.GetSize() == 1 && answer[0] == function;
}

bool CDeviceIfModBus::WriteEnable()
{
    return Transact(CMessage(kModbusWriteEnableRequest)).Match(kModbusWriteEnableReply.data());
}

CRange CDeviceIfModBus::ReadRange(const CRange& range)
{
    CRange collected;
    // The transfer runs to its end within this call, outside the queues that Cyclic serves. If a
    // block fails for good, the blocks read before it are dropped too.
    return TransferPieces(range, false, &collected) ? collected : CRange();
}

bool CDeviceIfModBus::WriteRange(const CRange& range)
{
    return TransferPieces(range, true, nullptr);
}

bool CDeviceIfModBus::TransferPieces(const CRange& range, bool write, CRange* collected)
{
    // One budget serves the whole range: with 11 tries, the eleventh failed piece ends the
    // transfer, no matter which blocks the failures fell in. Repeats follow at once, without the
    // back-off of the base step.
    uint32_t triesLeft = m_tries;
    for (size_t blockIndex = 0; blockIndex < range.GetBlockCount(); ++blockIndex) {
        const CRange block = range.GetBlock(blockIndex);
        // A failed piece costs a try and restarts its block from the first piece.
        for (;;) {
            CRange rest = block;
            // The bytes are collected afresh for each attempt and handed over only when the block
            // is complete, so a broken attempt leaves nothing in the caller's range.
            CRange blockBytes;
            bool failed = false;
            while (!rest.IsEmpty() && !failed) {
                CRange piece;
                if (rest.SimpleRangeTestSplit(m_alignment, m_maxBlock)) {
                    auto [first, remainder] = rest.Split(m_alignment, m_maxBlock);
                    piece = std::move(first);
                    rest = std::move(remainder);
                } else {
                    piece = std::move(rest);
                    // A moved-from range has no assured content; clearing it makes certain that
                    // the loop ends after the last piece.
                    rest.Clear();
                }
                if (write) {
                    // A piece without data is skipped and counts as done. The qualified call uses
                    // this class's own Write even if a derived class overrides it.
                    failed = piece.HasData() && !CDeviceIfModBus::Write(piece);
                } else {
                    const CRange bytes = CDeviceIfModBus::Read(piece);
                    failed = bytes.IsEmpty();
                    blockBytes.Add(bytes);
                }
            }
            if (!failed) {
                if (collected)
                    collected->Add(blockBytes);
                break;
            }
            if (--triesLeft == 0)
                return false;
        }
    }
    return triesLeft > 0;
}

bool CDeviceIfModBus::IsIdle() const
{
    // The step is tested as well, so the object does not count as idle while identification is
    // still under way.
    return m_idStep == kIdDone && CDeviceIfAny::IsIdle();
}

// ---- Identification ----

int32_t CDeviceIfModBus::Cyclic()
{
    switch (m_idStep) {
    case kIdDone:
        return CDeviceIfAny::Cyclic();
    case kIdProductCode:
        IdentifyProductCode();
        // One exchange is made per call, and the return value has the worker call again after a
        // millisecond.
        return 1;
    case kIdIdentity:
        IdentifyIdentity();
        return 1;
    case kIdPartNumber:
        IdentifyPartNumber();
        return 1;
    default:
        throw CLinkError("ModBus:Cyclic: Unimplemented state");
    }
}

void CDeviceIfModBus::StartIdentificationStep(int32_t step)
{
    m_idStep = step;
    // Each step starts with its own full count, so tries used up on the product code do not
    // shorten the next step.
    m_idTries = kIdentificationTries;
}

void CDeviceIfModBus::EndIdentificationFailed(int linkError)
{
    // With the step set to done, Cyclic passes to the base step, which only idles on the failed
    // status. An error of 0 fails the object without a report.
    m_idStep = kIdDone;
    if (linkError != 0)
        ReportLinkError(linkError);
    m_status = kStatusFailed;
}

void CDeviceIfModBus::IdentifyProductCode()
{
    if (m_idTries <= 0) {
        // No error is raised at this point: unsuitable answers were reported as they came in, and
        // a meter that stayed silent fails without one.
        EndIdentificationFailed(0);
        return;
    }
    --m_idTries;
    const CMessage answer = Transact(CMessage(kModbusProductCodeRequest));
    if (answer.IsEmpty())
        return;
    uint32_t codeLength = 0;
    const bool matched = answer.Match(kModbusProductCodeReply.data(), &codeLength, true) ||
                         (AllowsNonStandardId() &&
                          (answer.Match(kModbusException1.data()) || answer.Match(kModbusException3.data())));
    if (!matched) {
        // The step is kept after this report, so the next call asks again for as long as tries
        // remain.
        ReportLinkError(LinkErrorCode::kUnsupportedDevice);
        return;
    }
    // An answer shorter than the length it announces is a failed exchange: ask again.
    if (!ObjectValue(answer, codeLength, m_productCode))
        return;
    if (IsThreeDigitCode(m_productCode)) {
        // A three-digit code is itself the type, "042" giving 42. The map then depends on the part
        // number, which the next step reads.
        m_type = static_cast<uint32_t>(_wtoi(m_productCode.GetString()));
        ReportUnknownDeviceText(UnknownDeviceText::kTypeOrProductCode, FormatString(L"%d", m_type));
        StartIdentificationStep(kIdPartNumber);
        return;
    }
    // A known product code supplies the block limits here. If vendor name and product code are
    // both empty and non-standard ids are allowed, the limits stay open until IdentifyIdentity has
    // the map version.
    if (GetMapTypeParamsByProductCode(m_productCode, &m_alignment, &m_maxBlock, &m_settleTime) ||
        (AllowsNonStandardId() && m_vendorName.IsEmpty() && m_productCode.IsEmpty())) {
        StartIdentificationStep(kIdIdentity);
        return;
    }
    EndIdentificationFailed(LinkErrorCode::kUnsupportedDevice);
}

void CDeviceIfModBus::IdentifyIdentity()
{
    if (m_idTries <= 0) {
        EndIdentificationFailed(LinkErrorCode::kConnectionLost);
        return;
    }
    --m_idTries;
    const CMessage answer = Transact(CMessage(kModbusIdentityRead));
    uint32_t mapVersion = 0;
    uint32_t type = 0;
    uint32_t serialNumber = 0;
    // All three values come out of the same answer and are held in locals, so an answer that
    // matches only in part changes no member. The step then stays and is tried again.
    if (!answer.Match(kModbusIdentityMapVersion.data(), &mapVersion) ||
        !answer.Match(kModbusIdentityType.data(), &type) ||
        !answer.Match(kModbusIdentitySerialNumber.data(), &serialNumber))
        return;
    m_mapVersion = mapVersion;
    m_type = type;
    m_serialNumber = serialNumber;
    ReportUnknownDeviceText(UnknownDeviceText::kMapOrPartNumber, FormatString(L"%d", m_mapVersion));
    ReportUnknownDeviceText(UnknownDeviceText::kTypeOrProductCode, FormatString(L"%d", m_type));
    ReportUnknownDeviceText(UnknownDeviceText::kSerialNumber, FormatString(L"0x%08X", m_serialNumber));
    // With both names present, the block limits were already set from the product code. Otherwise
    // the map version has to supply them, and only where non-standard ids are allowed.
    const bool identified = !m_vendorName.IsEmpty() && !m_productCode.IsEmpty();
    if (!identified &&
        !(AllowsNonStandardId() &&
          GetMapTypeParamsByMap(static_cast<int>(m_mapVersion), &m_alignment, &m_maxBlock, &m_settleTime))) {
        EndIdentificationFailed(LinkErrorCode::kUnsupportedDevice);
        return;
    }
    // Identification ends here whether or not the map can be built; if it cannot, InstallBuiltMap
    // has already set the failed status.
    m_idStep = kIdDone;
    const bool allowMapOnly = AllowsNonStandardId();
    if (InstallBuiltMap([&] {
            return std::make_unique<CDeviceMmDb>(static_cast<int>(m_mapVersion), static_cast<int>(m_type),
                                                 m_vendorName, m_productCode, allowMapOnly);
        }))
        m_status = kStatusReady;
}

void CDeviceIfModBus::IdentifyPartNumber()
{
    if (m_idTries <= 0) {
        EndIdentificationFailed(LinkErrorCode::kConnectionLost);
        return;
    }
    --m_idTries;
    uint32_t partNumber = 0;
    // A missing answer and one that does not match are treated alike: each costs a try, and the
    // next call asks again.
    if (!Transact(CMessage(kModbusPartNumberRead)).Match(kModbusPartNumberReply.data(), &partNumber))
        return;
    m_partNumber = partNumber;
    ReportUnknownDeviceText(UnknownDeviceText::kMapOrPartNumber, FormatString(L"PartNo: %d", m_partNumber));
    if (!GetMapTypeParamsByPartNo(static_cast<int>(m_partNumber), &m_alignment, &m_maxBlock, &m_settleTime)) {
        EndIdentificationFailed(LinkErrorCode::kUnsupportedDevice);
        return;
    }
    // For meters identified by part number, the base step sends write enable before each write and
    // compares the read-back with the data written.
    m_writeEnable = true;
    m_idStep = kIdDone;
    // The type used here comes from the three-digit product code, since this path does not read
    // the identity block and so sets no serial number or map version.
    if (InstallBuiltMap([&] {
            return CDeviceMmDb::CDeviceMmDbPartNo(static_cast<int>(m_partNumber), static_cast<int>(m_type),
                                                  m_vendorName);
        }))
        m_status = kStatusReady;
}
