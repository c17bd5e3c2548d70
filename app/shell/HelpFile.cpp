#include "app/shell/HelpFile.h"

#include "app/shell/ProgramFolder.h"

namespace {

using HtmlHelpProc = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

HtmlHelpProc LoadHtmlHelp()
{
    // HTML Help lives in its own control library, loaded once on first use and kept for the process.
    static HMODULE module = LoadLibraryW(L"hhctrl.ocx");
    return module != nullptr ? reinterpret_cast<HtmlHelpProc>(GetProcAddress(module, "HtmlHelpW")) : nullptr;
}

} // namespace

bool OpenHelpFile(HWND owner, UINT command, DWORD_PTR data)
{
    if (ProgramFolder.IsEmpty())
        return false;
    const HtmlHelpProc htmlHelp = LoadHtmlHelp();
    if (htmlHelp == nullptr)
        return false;
    const CString path = ProgramFolder + L"\\" + kHelpFileName;
    return htmlHelp(owner, path.GetString(), command, data) != nullptr;
}
