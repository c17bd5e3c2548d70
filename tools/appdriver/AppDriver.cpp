// CAppDriver. Sections: finding, commands, the status button, the picture.
#include "AppDriver.h"

#include <cstdio>
#include <vector>

namespace {

constexpr DWORD kPollMs = 100;

struct ChildSearch
{
    int id;
    HWND found;
};

BOOL CALLBACK FindChildById(HWND child, LPARAM lParam)
{
    auto* search = reinterpret_cast<ChildSearch*>(lParam);
    if (::GetDlgCtrlID(child) == search->id) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

} // namespace

// ---- Finding ----

bool CAppDriver::FindFrame(DWORD timeoutMs)
{
    for (DWORD waited = 0;; waited += kPollMs) {
        m_frame = ::FindWindowW(nullptr, kFrameTitle);
        if (m_frame != nullptr && ::IsWindowVisible(m_frame))
            return true;
        if (waited >= timeoutMs)
            return false;
        ::Sleep(kPollMs);
    }
}

// ---- Commands ----

bool CAppDriver::PostCommand(UINT command) const
{
    return ::PostMessageW(m_frame, WM_COMMAND, command, 0) != FALSE;
}

bool CAppDriver::PostClose() const
{
    return ::PostMessageW(m_frame, WM_CLOSE, 0, 0) != FALSE;
}

// ---- The status button ----

std::wstring CAppDriver::LinkStateText() const
{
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
    return driver.IsFrameAlive();
}

// ---- The picture ----

bool CAppDriver::CaptureToBmp(const std::wstring& path) const
{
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
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = memory != nullptr ? ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0)
                                             : nullptr;
    bool written = false;
    if (bitmap != nullptr) {
        const HGDIOBJ old = ::SelectObject(memory, bitmap);
        const bool copied = ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY) != FALSE;
        ::GdiFlush();
        ::SelectObject(memory, old);
        const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
        const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
        BITMAPFILEHEADER file = {};
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
        file.bfSize = file.bfOffBits + imageBytes;
        FILE* out = copied ? _wfopen(path.c_str(), L"wb") : nullptr;
        if (out != nullptr) {
            written = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
                      std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out) == 1 &&
                      std::fwrite(bits, imageBytes, 1, out) == 1;
            written = std::fclose(out) == 0 && written;
        }
        ::DeleteObject(bitmap);
    }
    if (memory != nullptr)
        ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return written;
}
