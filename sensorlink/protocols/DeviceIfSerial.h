// CDeviceIfSerial: the bus interface base for meters on a COM port. It opens the port's line when
// constructed (OpenSerialLine: a real port, or whatever a test installed), offers the line and
// time-out set-up the Modbus and QJ-Bus constructors make, and the frame send and receive that both
// protocols share, with the link's handling of driver failures.
#pragma once

#include "sensorlink/Message.h"
#include "sensorlink/protocols/DeviceIfAny.h"
#include "sensorlink/protocols/SerialLine.h"

#include <functional>
#include <memory>

class CDeviceIfSerial : public CDeviceIfAny
{
public:
    // Every serial bus: a read ends after 16 ms of quiet line, or after 200 ms.
    static constexpr DWORD kIntervalTimeoutMs = 16;
    static constexpr DWORD kTotalTimeoutMs = 200;
    // The pause after a failed write before the line's error state is cleared.
    static constexpr uint32_t kWriteFailurePauseMs = 200;
    // What one read takes off a line that should have been quiet: the receive buffer's size.
    static constexpr DWORD kDrainCapacity = 512;
    // A character whose start follows the last one within 1.5 character times of quiet line belongs
    // to the same answer; it shows in the driver's queue once it has come whole, one character time
    // later. So a whole answer is watched for 2.5 character times (in half characters here).
    static constexpr uint64_t kSurplusGapHalfCharacters = 5;

    CDeviceIfSerial(int32_t address, int32_t port);

    bool SetLine(DWORD baudRate, BYTE parity, BYTE stopBits);
    bool SetTimeouts(DWORD intervalMs, DWORD totalMs);
    bool IsClosed() const override { return !m_line; }
    int32_t GetPort() const { return m_port; }

protected:
    // The whole answer's length as far as its first count bytes tell it: exact once known, before
    // that the fewest bytes it can still have; kUnknownFrameLength when the bytes fit no answer.
    using FrameLength = std::function<DWORD(const BYTE* bytes, DWORD count)>;
    static constexpr DWORD kUnknownFrameLength = 0;

    void ClosePort() { m_line.reset(); }
    CSerialLine* Line() const { return m_line.get(); }

    // Purges the line; false (link error 8) when the driver refuses.
    bool PurgeLine();
    // Writes the whole frame; a failed or short write pauses 200 ms, clears the line's error state,
    // raises link error 8 and gives false.
    bool SendFrame(const CMessage& frame);
    // Reads one answer of at most capacity bytes, asking each read for no more than the answer can
    // still hold, so the read returns with the answer's last byte instead of on the quiet-line
    // time-out. Reading goes on while the answer is short of its length and a read brings
    // something; so an answer split by a gap, or longer than one read's total time-out, still
    // arrives whole. An answer at its known length must then end: a character that follows within
    // the surplus gap makes it no answer (empty, no error code), and the surplus is read off up to
    // the quiet line so the next exchange starts on a clean line. A frame of unknown length (or
    // without length) is what one read up to the quiet line brings. A failed read clears the
    // line's error state, raises link error 8 and gives false.
    bool ReceiveFrame(DWORD capacity, CMessage& answer, const FrameLength& length = nullptr);
    // How long a whole answer is watched for surplus characters, in microseconds.
    uint64_t SurplusGapMicros() const;

private:
    int32_t m_port;
    std::unique_ptr<CSerialLine> m_line;
    // The wire time of one character with the line's settings; 0 until they are set.
    uint64_t m_characterMicros = 0;
};
