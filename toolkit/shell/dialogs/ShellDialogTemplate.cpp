/*
 * Lays out a dialog template byte by byte in the order Windows reads it: fixed header, menu,
 * window class, title, then font size and face name.
 */
#include "ShellDialogTemplate.h"

#include <cstring>

namespace {
constexpr WORD kFontPoints = 8;

// Low byte first, the order in which Windows reads a WORD from memory: 8 becomes 08 00.
void AppendWord(std::vector<BYTE>& bytes, WORD w)
{
    bytes.push_back(static_cast<BYTE>(w & 0xFF));
    bytes.push_back(static_cast<BYTE>(w >> 8));
}

void AppendText(std::vector<BYTE>& bytes, LPCWSTR lpsz)
{
    for (; *lpsz != 0; ++lpsz)
        AppendWord(bytes, *lpsz);
    AppendWord(bytes, 0);
}
} // namespace

std::vector<BYTE> MakeShellDialogTemplate(WORD cxDlu, WORD cyDlu, bool bResizable)
{
    std::vector<BYTE> bytes(sizeof(DLGTEMPLATE));
    DLGTEMPLATE header{};
    // DS_SETFONT announces the point size and face name at the end; without it they would not be
    // read.
    header.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN |
                   (bResizable ? WS_THICKFRAME : 0);
    header.cx = cxDlu;
    header.cy = cyDlu;
    std::memcpy(bytes.data(), &header, sizeof(header));
    // A zero word stands for no menu, and the next one for the standard dialog class.
    AppendWord(bytes, 0);
    AppendWord(bytes, 0);
    AppendText(bytes, L"");
    AppendWord(bytes, kFontPoints);
    AppendText(bytes, L"MS Shell Dlg");
    return bytes;
}
