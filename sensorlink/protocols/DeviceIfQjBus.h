// CDeviceIfQjBus: a meter on the maker's serial protocol QJ-Bus at 9600 baud. Every exchange
// starts with the meter's address as one byte, which the meter acknowledges with 0xDF; then comes
// the command frame with an 8-bit sum, answered by a status byte (0x06 or 0x86), the answer and a
// sum. Memory reads and writes carry inside that frame a length header and a Modbus-style memory
// request with its CRC-16. The object identifies the meter by part number and type code and then
// runs the base transaction step with write enable and read-back compare on every write.
#pragma once

#include "sensorlink/Message.h"
#include "sensorlink/protocols/DeviceIfSerial.h"

class CDeviceIfQjBus : public CDeviceIfSerial
{
public:
    static constexpr DWORD kBaudRate = 9600;
    static constexpr BYTE kHandshakeAck = 0xDF;
    static constexpr BYTE kStatusOk = 0x06;
    static constexpr BYTE kStatusOkAlternative = 0x86;
    // One read of an answer that is not a memory read: enough for every fixed answer.
    static constexpr DWORD kAnswerCapacity = 32;
    // The memory request inside a write frame may not exceed 29 bytes: 25 data bytes.
    static constexpr uint32_t kMaxWritePdu = 29;
    static constexpr uint32_t kMaxReadBytes = 255;
    static constexpr int32_t kIdentificationTries = 11;

    // Identification steps.
    static constexpr int32_t kIdDone = 0;
    static constexpr int32_t kIdTypeCode = 1;

    CDeviceIfQjBus(int32_t address, int32_t port);

    // One exchange. With check the answer's status byte and sum are verified and removed; without
    // it the answer comes as received. expectedLength, when known, is the whole answer's length
    // (status and sum included): reading stops as soon as it has come, and goes on until then, so
    // long answers arrive whole. Without it the answer is what comes up to the quiet line.
    CMessage Transact(const CMessage& frame, bool check, DWORD expectedLength = 0);
    // A checked Transact of the given answer length, up to count times until an answer comes.
    CMessage TransactRetry(const CMessage& frame, DWORD expectedLength, int count);

    CRange Read(const CRange& range) override;
    bool Write(const CRange& range) override;
    bool WriteEnable() override;
    int32_t Cyclic() override;

    uint32_t GetPartNumber() const { return m_partNumber; }
    uint32_t GetTypeCode() const { return m_typeCode; }
    int32_t GetIdentificationStep() const { return m_idStep; }

    // A memory frame: the header byte ((bytes after it - 1) x 8), the request and its CRC-16.
    static CMessage MemoryFrame(const CMessage& request);

private:
    void AcceptPartNumber(const CMessage& answer);
    void IdentifyTypeCode();
    bool Handshake();

    int32_t m_idStep = kIdDone;
    int32_t m_idTries = 0;
    uint32_t m_partNumber = 0;
    uint32_t m_typeCode = 0;
};
