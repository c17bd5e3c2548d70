/*
 * Picks the source of a serial line, an installed opener before the real COM port, and works out
 * character times.
 */
#include "sensorlink/protocols/SerialLine.h"

#include "sensorlink/protocols/Win32SerialLine.h"

namespace {

SerialLineOpener& Opener()
{
    static SerialLineOpener opener;
    return opener;
}

} // namespace

std::unique_ptr<CSerialLine> OpenSerialLine(int port)
{
    if (Opener())
        return Opener()(port);
    return CWin32SerialLine::Open(port);
}

SerialLineOpener InstallSerialLineOpener(SerialLineOpener opener)
{
    SerialLineOpener previous = std::move(Opener());
    // Assigned after the move above, which leaves the stored opener in an unspecified state.
    Opener() = std::move(opener);
    return previous;
}

uint64_t CharacterMicros(DWORD baudRate, BYTE parity, BYTE stopBits)
{
    if (baudRate == 0)
        return 0;
    // Counted in half bits for one and a half stop bits.
    const uint64_t stopHalfBits = stopBits == ONESTOPBIT ? 2 : stopBits == ONE5STOPBITS ? 3 : 4;
    const uint64_t halfBits = 2 * (1 + 8 + (parity == NOPARITY ? 0 : 1)) + stopHalfBits;
    // 9600 baud, no parity, one stop bit: 2 * 9 + 2 = 20 half bits, and 20,000,000 / 19,200 gives
    // 1041, rounded down.
    return halfBits * 1'000'000 / (2 * uint64_t{baudRate});
}
