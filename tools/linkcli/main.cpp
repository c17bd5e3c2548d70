// zem8link.exe: runs the sensor link against a meter on a COM port and prints what it sees.
//
//   zem8link.exe [--port N] [--baud B] [--parity P] [--interface MASK] [--address-mode M]
//                [--address A] [--period MS] [--write NAME=VALUE] [--seconds S]
//
// MASK: 1 I2C, 2 ModBus, 4 QJ-Bus (sums try each). M: 0 default address, 1 every address,
// 2 from A on, 3 only A. The device database "zem8db.bin" is read from the common application-data
// folder or the current folder. Without --seconds it runs until interrupted.
#include "tools/linkcli/LinkConsole.h"

#include <cstdio>

namespace {

int Usage(const char* problem)
{
    std::fprintf(stderr,
                 "zem8link: %s\nusage: zem8link [--port N] [--baud B] [--parity P] [--interface MASK] "
                 "[--address-mode M] [--address A] [--period MS] [--write NAME=VALUE] [--seconds S]\n",
                 problem);
    return 2;
}

bool ParseOptions(int argc, wchar_t** argv, LinkConsoleOptions& options)
{
    if (argc % 2 == 0)
        return false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const CString name = argv[i];
        const CString value = argv[i + 1];
        const int number = _wtoi(value.GetString());
        if (name == L"--port")
            options.port = number;
        else if (name == L"--baud")
            options.baudRate = number;
        else if (name == L"--parity")
            options.parity = static_cast<uint8_t>(number);
        else if (name == L"--interface")
            options.interfaceMask = static_cast<uint32_t>(number);
        else if (name == L"--address-mode")
            options.addressMode = static_cast<uint32_t>(number);
        else if (name == L"--address")
            options.address = number;
        else if (name == L"--period")
            options.ownPeriodMs = number;
        else if (name == L"--write")
            options.write = value;
        else if (name == L"--seconds")
            options.seconds = static_cast<uint32_t>(number);
        else
            return false;
    }
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    LinkConsoleOptions options;
    if (!ParseOptions(argc, argv, options))
        return Usage("bad arguments");
    CLinkConsole console(options);
    return console.Run();
}
