// CSerialMeterServer: serves a simulated serial meter on a real line (a COM port, or a pty that
// Wine maps to one). A request is a burst of bytes ended by a quiet line; the answer goes back at
// once, in two writes with a pause between them when the meter splits it or sends a late byte.
#pragma once

#include "tools/metersim/SimMeter.h"
#include "sensorlink/protocols/SerialLine.h"

class CSerialMeterServer
{
public:
    // Quiet time that ends a request burst: shorter than the link's 16 ms, so an answer starts
    // well within the link's read.
    static constexpr DWORD kBurstGapMs = 5;

    CSerialMeterServer(CSerialLine& line, CSerialMeter& meter) : m_line(line), m_meter(meter) {}

    // Sets the line's framing and read time-outs; false when the port refuses them.
    bool Prepare(DWORD baudRate, BYTE parity, BYTE stopBits);
    // Waits for one request and answers it; false when the line failed.
    bool ServeOne();
    int GetAnswerCount() const { return m_answers; }

private:
    bool Send(const BYTE* bytes, size_t count);
    static void WaitMicros(uint64_t micros);

    CSerialLine& m_line;
    CSerialMeter& m_meter;
    int m_answers = 0;
    uint64_t m_characterMicros = 0;
};
