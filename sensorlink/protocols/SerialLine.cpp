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
    Opener() = std::move(opener);
    return previous;
}
