// CAppDriver. Sections: finding, commands, the status button, the picture.
#include "tools/appdriver/AppDriver.h"

#include <cstdio>
#include <vector>

namespace {

// Works the main window of another process through Win32 handles. FindFrame stores that window in
// m_frame; dialogs are then searched among the top-level windows of its process and controls among
// its descendants, so FindFrame has to succeed first. Commands are posted where the caller must go
// on while a dialog is open, and sent with a time limit where it needs the handling finished. The
// polling loops count just their sleeps, so time spent inside the calls comes on top of the limit.
constexpr DWORD kPollMs = 100;
constexpr DWORD kMessageTimeoutMs = 10000;
// Counts the terminating null, so GetControlText returns at most 255 characters.
constexpr int kControlTextLength = 256;

struct ChildSearch
{
    int id;
    HWND found;
    // Null matches by id alone, hidden controls included; a class name also demands a visible
    // window of that class.
    const wchar_t* windowClass = nullptr;
};

BOOL CALLBACK FindChildById(HWND child, LPARAM lParam)
{
    auto* search = reinterpret_cast<ChildSearch*>(lParam);
    // TRUE goes on with the enumeration and FALSE ends it, so the first match wins.
    // EnumChildWindows also walks nested children, which reaches controls inside pages.
    if (::GetDlgCtrlID(child) != search->id)
        return TRUE;
    if (search->windowClass != nullptr) {
        wchar_t windowClass[64] = {};
        ::GetClassNameW(child, windowClass, 64);
        // Several controls can share an id, so a hidden one or one of another class is passed over
        // and the search goes on. The class comparison ignores case.
        if (!::IsWindowVisible(child) || lstrcmpiW(windowClass, search->windowClass) != 0)
            return TRUE;
    }
    search->found = child;
    return FALSE;
}

struct TopLevelSearch
{
    DWORD processId;
    // Borrowed from the caller, whose string outlives the EnumWindows call.
    const std::wstring* title;
    HWND found;
};

BOOL CALLBACK FindTopLevelByTitle(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<TopLevelSearch*>(lParam);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    // The process is compared before the title, so a window of another program with the same title
    // is not taken.
    if (processId != search->processId || !::IsWindowVisible(window))
        return TRUE;
    wchar_t title[256] = {};
    ::GetWindowTextW(window, title, 256);
    // The whole title must match, case included. The buffer cuts a title after 255 characters, so
    // a longer one cannot match.
    if (*search->title != title)
        return TRUE;
    search->found = window;
    return FALSE;
}

struct ShownWindows
{
    DWORD processId;
    std::wstring titles;
};

BOOL CALLBACK CollectShownTitles(HWND window, LPARAM lParam)
{
    auto* shown = reinterpret_cast<ShownWindows*>(lParam);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (processId != shown->processId || !::IsWindowVisible(window))
        return TRUE;
    wchar_t title[256] = {};
    ::GetWindowTextW(window, title, 256);
    // The separator depends on what is already collected: the titles Save and Error give "Save",
    // "Error".
    shown->titles += (shown->titles.empty() ? L"\"" : L", \"") + std::wstring(title) + L"\"";
    return TRUE;
}

} // namespace

// ---- Finding ----

bool CAppDriver::FindFrame(DWORD timeoutMs)
{
    // Looks before it checks the time, so a limit of 0 still gets one look. With 250 the looks
    // come at 0, 100, 200 and 300 ms.
    for (DWORD waited = 0;; waited += kPollMs) {
        // Each look overwrites m_frame. After false it holds the last result: null, or a window
        // that was not visible.
        m_frame = ::FindWindowW(nullptr, kFrameTitle);
        if (m_frame != nullptr && ::IsWindowVisible(m_frame))
            return true;
        if (waited >= timeoutMs)
            return false;
        ::Sleep(kPollMs);
    }
}

HWND CAppDriver::FindProgramWindow(const std::wstring& title) const
{
    TopLevelSearch search = {0, &title, nullptr};
    // The process id comes from the frame; a return of 0 means that the frame no longer exists.
    if (m_frame == nullptr || ::GetWindowThreadProcessId(m_frame, &search.processId) == 0)
        return nullptr;
    ::EnumWindows(&FindTopLevelByTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring CAppDriver::ShownWindowTitles() const
{
    ShownWindows shown = {0, {}};
    if (m_frame == nullptr || ::GetWindowThreadProcessId(m_frame, &shown.processId) == 0)
        return L"(no window)";
    ::EnumWindows(&CollectShownTitles, reinterpret_cast<LPARAM>(&shown));
    return shown.titles.empty() ? L"(no window)" : shown.titles;
}

HWND CAppDriver::WaitForWindow(const std::wstring& title, DWORD timeoutMs) const
{
    // Ends early when the main window dies, since the awaited window is searched through the
    // frame's process.
    for (DWORD waited = 0; waited <= timeoutMs && IsFrameAlive(); waited += kPollMs) {
        if (const HWND window = FindProgramWindow(title))
            return window;
        ::Sleep(kPollMs);
    }
    return nullptr;
}

HWND CAppDriver::FindVisibleControl(int id, const wchar_t* windowClass) const
{
    ChildSearch search = {id, nullptr, windowClass};
    ::EnumChildWindows(m_frame, &FindChildById, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// ---- Commands ----

bool CAppDriver::PostCommand(UINT command) const
{
    // A zero high word and a zero lParam mark a menu command. True says that the message was
    // queued, not that it was handled.
    return ::PostMessageW(m_frame, WM_COMMAND, command, 0) != FALSE;
}

bool CAppDriver::GetControlText(HWND control, std::wstring& text)
{
    wchar_t buffer[kControlTextLength] = {};
    DWORD_PTR copied = 0;
    // The time limit keeps a hung program from blocking the driver. On failure the caller's text
    // stays as it was; an empty control gives true and an empty text.
    if (!::SendMessageTimeoutW(control, WM_GETTEXT, kControlTextLength, reinterpret_cast<LPARAM>(buffer),
                               SMTO_BLOCK, kMessageTimeoutMs, &copied))
        return false;
    text = buffer;
    return true;
}

bool CAppDriver::SetControlText(HWND control, const std::wstring& text)
{
    DWORD_PTR result = 0;
    // Both tests are needed: the first says that the control answered in time, the second that it
    // accepted the text.
    return ::SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_BLOCK,
                                 kMessageTimeoutMs, &result) != 0 &&
           result == TRUE;
}

bool CAppDriver::PostClick(HWND button)
{
    const HWND parent = ::GetParent(button);
    // The id goes into the low word and the notification code into the high word; the button's
    // handle in lParam marks the message as coming from a control.
    const WPARAM command = MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED);
    return parent != nullptr && ::PostMessageW(parent, WM_COMMAND, command, reinterpret_cast<LPARAM>(button));
}

bool CAppDriver::WaitUntilResponsive(DWORD timeoutMs) const
{
    // A sent message overtakes the posted ones: this tells nothing about what was posted before.
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(m_frame, WM_NULL, 0, 0, SMTO_BLOCK, timeoutMs, &result) != 0;
}

bool CAppDriver::SendCommand(UINT command, DWORD timeoutMs) const
{
    DWORD_PTR result = 0;
    // True says that the handler returned in time. Its result is dropped, so success has to be
    // seen from the effect.
    return ::SendMessageTimeoutW(m_frame, WM_COMMAND, command, 0, SMTO_BLOCK, timeoutMs, &result) != 0;
}

bool CAppDriver::PostClose() const
{
    return ::PostMessageW(m_frame, WM_CLOSE, 0, 0) != FALSE;
}

bool CAppDriver::WaitForFrameGone(DWORD timeoutMs) const
{
    for (DWORD waited = 0; waited <= timeoutMs; waited += kPollMs) {
        if (!IsFrameAlive())
            return true;
        ::Sleep(kPollMs);
    }
    return false;
}

// ---- The status button ----

std::wstring CAppDriver::LinkStateText() const
{
    // Without a class the first descendant with the id is taken, visible or not.
    ChildSearch search = {kStatusButtonId, nullptr};
    ::EnumChildWindows(m_frame, &FindChildById, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr)
        return std::wstring();
    wchar_t text[64] = {};
    ::GetWindowTextW(search.found, text, 64);
    return text;
}

bool CAppDriver::WaitForLinkState(const std::wstring& text, DWORD timeoutMs) const
{
    for (DWORD waited = 0; waited <= timeoutMs; waited += kPollMs) {
        // LinkStateText is empty without a button, so waiting for an empty text also succeeds when
        // there is none.
        if (LinkStateText() == text)
            return true;
        if (!IsFrameAlive())
            return false;
        ::Sleep(kPollMs);
    }
    return false;
}

bool CAppDriver::WaitForSplashGone(DWORD timeoutMs) const
{
    for (DWORD waited = 0; waited <= timeoutMs; waited += kPollMs) {
        const HWND splash = ::FindWindowW(kSplashClass, nullptr);
        // Hidden counts as gone, and so does a splash that has not come up yet.
        if (splash == nullptr || !::IsWindowVisible(splash))
            return true;
        ::Sleep(kPollMs);
    }
    return false;
}

bool WaitWhileAlive(const CAppDriver& driver, DWORD milliseconds)
{
    for (DWORD waited = 0; waited < milliseconds; waited += kPollMs) {
        if (!driver.IsFrameAlive())
            return false;
        ::Sleep(kPollMs);
    }
    // The window may have died during the last sleep, so it is checked once more. For 250 ms the
    // loop sleeps three times, 300 ms in all.
    return driver.IsFrameAlive();
}

// ---- The picture ----

bool CAppDriver::CaptureToBmp(const std::wstring& path) const
{
    // What changed last may not be painted yet: the window paints everything before the screen is read.
    if (!::RedrawWindow(m_frame, nullptr, nullptr,
                        RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW) ||
        !WaitUntilResponsive(kMessageTimeoutMs))
        return false;
    RECT rect = {};
    if (!::GetWindowRect(m_frame, &rect))
        return false;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const HDC screen = ::GetDC(nullptr);
    if (screen == nullptr)
        return false;
    const HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A positive height makes a bottom-up bitmap, the row order of a BMP file, so the bits can be
    // written as they lie.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap =
        memory != nullptr ? ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    bool written = false;
    if (bitmap != nullptr) {
        const HGDIOBJ old = ::SelectObject(memory, bitmap);
        // GDI may batch the copy; GdiFlush completes it before the pixels are read straight
        // through the bits pointer.
        const bool copied =
            ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY) != FALSE;
        ::GdiFlush();
        ::SelectObject(memory, old);
        // BMP rows are padded to a multiple of four bytes: a width of 101 needs 303 bytes and gets
        // (303 + 3) & ~3 = 304.
        const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
        const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
        BITMAPFILEHEADER file = {};
        file.bfType = 0x4D42;
        // The pixels follow the two headers directly: 14 + 40 = 54 bytes.
        file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
        file.bfSize = file.bfOffBits + imageBytes;
        FILE* out = copied ? _wfopen(path.c_str(), L"wb") : nullptr;
        if (out != nullptr) {
            written = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
                      std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out) == 1 &&
                      std::fwrite(bits, imageBytes, 1, out) == 1;
            // fclose stands first so that the file is closed even after a failed write; its own
            // failure counts too, as buffered data may be written only then.
            written = std::fclose(out) == 0 && written;
        }
        ::DeleteObject(bitmap);
    }
    if (memory != nullptr)
        ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return written;
}
