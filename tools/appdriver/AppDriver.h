// CAppDriver: finds the running application's main window by its title and works it from outside the
// process: posts commands, reads the link-state button of its status bar and copies what the screen
// shows of the window into a BMP file.
#pragma once

#include <windows.h>

#include <string>

class CAppDriver
{
public:
    static constexpr const wchar_t* kFrameTitle = L"Zem8";
    static constexpr int kStatusButtonId = 1143;
    static constexpr const wchar_t* kSplashClass = L"VideRoridoSplashWnd";

    // Waits up to the time for the main window; false when it did not appear.
    bool FindFrame(DWORD timeoutMs);
    HWND GetFrame() const { return m_frame; }
    bool IsFrameAlive() const { return m_frame != nullptr && ::IsWindow(m_frame); }

    bool PostCommand(UINT command) const;
    bool PostClose() const;
    // The link-state button's text, empty when the button is not there.
    std::wstring LinkStateText() const;
    // Waits up to the time until the button shows the text.
    bool WaitForLinkState(const std::wstring& text, DWORD timeoutMs) const;
    // Waits up to the time until the splash window is gone.
    bool WaitForSplashGone(DWORD timeoutMs) const;
    // The window's screen picture as a 24-bit BMP.
    bool CaptureToBmp(const std::wstring& path) const;

private:
    HWND m_frame = nullptr;
};

// Sleeps in steps while the window lives; false when it went away.
bool WaitWhileAlive(const CAppDriver& driver, DWORD milliseconds);
