// CDeviceIfQjBus. Sections: construction, exchange, memory transfers, identification.
#include "sensorlink/protocols/DeviceIfQjBus.h"

#include "sensorlink/BusTemplates.h"
#include "sensorlink/FrameChecksum.h"
#include "sensorlink/LinkError.h"
#include "sensorlink/LinkUtil.h"
#include "sensorlink/database/DbProductCodes.h"
#include "sensorlink/database/DeviceMmDb.h"
#include "sensorlink/protocols/LinkReport.h"
#include "sensorlink/protocols/ModbusMemoryRequest.h"

#include <algorithm>

namespace {

// Status byte and sum around every checked answer.
constexpr DWORD kAnswerFrameBytes = 2;
// A one-byte value (part number, type code) in its checked answer.
constexpr DWORD kOneByteAnswerLength = 1 + kAnswerFrameBytes;
// A memory write's answer: the function and its CRC-16 in a checked answer.
constexpr DWORD kWriteAnswerLength = 3 + kAnswerFrameBytes;
// The acknowledgement of the address handshake.
constexpr DWORD kAcknowledgeLength = 1;
// A write enable's answer: the status byte alone.
constexpr DWORD kStatusByteLength = 1;

bool IsStatusByte(BYTE byte)
{
    return byte == CDeviceIfQjBus::kStatusOk || byte == CDeviceIfQjBus::kStatusOkAlternative;
}

} // namespace

// ---- Construction ----

CDeviceIfQjBus::CDeviceIfQjBus(int32_t address, int32_t port) : CDeviceIfSerial(address, port)
{
    SetRetryPolicy(kBusTries, kBusBackOffThreshold, kBusBackOffDelayMs);
    if (IsClosed())
        return;
    if (!SetTimeouts(kIntervalTimeoutMs, kTotalTimeoutMs) || !SetLine(kBaudRate, NOPARITY, ONESTOPBIT)) {
        ReportLinkError(LinkErrorCode::kOpeningHardware);
        ClosePort();
        return;
    }
    AcceptPartNumber(TransactRetry(CMessage(kQjBusPartNumberRequest), kOneByteAnswerLength, 3));
}

void CDeviceIfQjBus::AcceptPartNumber(const CMessage& answer)
{
    uint32_t partNumber = 0;
    if (!answer.Match(kQjBusOneByteReply.data(), &partNumber)) {
        if (!answer.IsEmpty())
            ReportLinkError(LinkErrorCode::kUnsupportedDevice);
        m_status = kStatusFailed;
        return;
    }
    m_partNumber = partNumber;
    ReportUnknownDeviceText(UnknownDeviceText::kMapOrPartNumber, FormatString(L"PartNo: %d", m_partNumber));
    if (!GetMapTypeParamsByPartNo(static_cast<int>(m_partNumber), &m_alignment, &m_maxBlock, &m_settleTime)) {
        ReportLinkError(LinkErrorCode::kUnsupportedDevice);
        m_status = kStatusFailed;
        return;
    }
    m_writeEnable = true;
    m_idStep = kIdTypeCode;
    m_idTries = kIdentificationTries;
}

// ---- Exchange ----

bool CDeviceIfQjBus::Handshake()
{
    CMessage address;
    address.Add(static_cast<BYTE>(m_address));
    if (!SendFrame(address))
        return false;
    CMessage ack;
    if (!ReceiveFrame(kAnswerCapacity, ack, [](const BYTE*, DWORD) { return kAcknowledgeLength; }))
        return false;
    return ack.GetSize() == 1 && ack[0] == kHandshakeAck;
}

CMessage CDeviceIfQjBus::Transact(const CMessage& frame, bool check, DWORD expectedLength)
{
    if (IsClosed())
        return CMessage();
    CMessage sent(frame);
    AppendSum8(sent);
    if (!PurgeLine() || !Handshake() || !SendFrame(sent))
        return CMessage();
    CMessage answer;
    const DWORD capacity = std::max(kAnswerCapacity, expectedLength);
    // An answer that opens with anything but a good status (busy, garbage) has no known length.
    FrameLength length;
    if (expectedLength != 0)
        length = [expectedLength](const BYTE* bytes, DWORD count) {
            return count > 0 && !IsStatusByte(bytes[0]) ? kUnknownFrameLength : expectedLength;
        };
    if (!ReceiveFrame(capacity, answer, length))
        return CMessage();
    if (answer.IsEmpty() || (check && answer.GetSize() < 3) || !IsStatusByte(answer[0]))
        return CMessage();
    if (!check)
        return answer;
    if (!CheckSum8(answer))
        return CMessage();
    answer.DropSum();
    answer.RemoveAt(0);
    return answer;
}

CMessage CDeviceIfQjBus::TransactRetry(const CMessage& frame, DWORD expectedLength, int count)
{
    CMessage answer;
    for (int i = 0; i < count && answer.IsEmpty(); ++i)
        answer = Transact(frame, true, expectedLength);
    return answer;
}

// ---- Memory transfers ----

CMessage CDeviceIfQjBus::MemoryFrame(const CMessage& request)
{
    CMessage body(request);
    AppendCrc16(body);
    CMessage frame;
    frame.Add(static_cast<BYTE>((body.GetSize() - 1) * 8));
    frame.Append(body);
    return frame;
}

CRange CDeviceIfQjBus::Read(const CRange& range)
{
    uint32_t start = 0;
    uint32_t length = 0;
    CMessage request;
    if (!ModbusMemory::BuildRequest(range, false, kMaxReadBytes, request, start, length))
        return CRange();
    const BYTE function = request[0];
    // Function, count, data and CRC inside the status byte and sum: longer than one 32-byte read
    // for more than 26 data bytes, so the answer is read to its known length.
    const DWORD answerLength = length + 4;
    const CMessage answer = Transact(MemoryFrame(request), true, answerLength + kAnswerFrameBytes);
    if (answer.GetSize() != static_cast<INT_PTR>(answerLength) || answer[0] != function ||
        answer[1] != length || !CheckCrc16(answer))
        return CRange();
    return CRange(start, length, answer.GetData() + 2);
}

bool CDeviceIfQjBus::Write(const CRange& range)
{
    uint32_t start = 0;
    uint32_t length = 0;
    CMessage request;
    // Function, offset, count and data must fit the frame's largest PDU.
    if (!ModbusMemory::BuildRequest(range, true, kMaxWritePdu - 4, request, start, length))
        return false;
    const BYTE function = request[0];
    const CMessage answer = Transact(MemoryFrame(request), true, kWriteAnswerLength);
    return answer.GetSize() == 3 && answer[0] == function && CheckCrc16(answer);
}

bool CDeviceIfQjBus::WriteEnable()
{
    // A bare status byte has neither length nor sum: only the quiet line after it, which every
    // answer of known length is checked for, tells it from a longer answer.
    const CMessage answer = Transact(CMessage(kQjBusWriteEnableRequest), false, kStatusByteLength);
    return answer.GetSize() == 1 && IsStatusByte(answer[0]);
}

// ---- Identification ----

int32_t CDeviceIfQjBus::Cyclic()
{
    switch (m_idStep) {
    case kIdDone:
        return CDeviceIfAny::Cyclic();
    case kIdTypeCode:
        IdentifyTypeCode();
        return 1;
    default:
        throw CLinkError("QjBus:Cyclic: Unimplemented state");
    }
}

void CDeviceIfQjBus::IdentifyTypeCode()
{
    if (m_idTries <= 0) {
        m_idStep = kIdDone;
        Fail(LinkErrorCode::kConnectionLost);
        return;
    }
    --m_idTries;
    uint32_t typeCode = 0;
    if (!Transact(CMessage(kQjBusTypeCodeRequest), true, kOneByteAnswerLength)
             .Match(kQjBusOneByteReply.data(), &typeCode))
        return;
    m_typeCode = typeCode;
    ReportUnknownDeviceText(UnknownDeviceText::kTypeOrProductCode, FormatString(L"%d", m_typeCode));
    m_idStep = kIdDone;
    if (InstallBuiltMap([&] {
            return CDeviceMmDb::CDeviceMmDbPartNo(static_cast<int>(m_partNumber),
                                                  static_cast<int>(m_typeCode), CString());
        }))
        m_status = kStatusReady;
}
