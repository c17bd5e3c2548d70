// CAppDriver: finds the running application's main window by its title and works it from outside the
// process: posts commands, finds its dialogs and controls, reads the link-state button of its status bar
// and copies what the screen shows of the window into a BMP file.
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
    // Sends a command that opens no modal window and waits up to the time until it is handled.
    bool SendCommand(UINT command, DWORD timeoutMs) const;
    // Waits up to the time for a visible top-level window of the program with the title; null when none
    // came.
    HWND WaitForWindow(const std::wstring& title, DWORD timeoutMs) const;
    // The visible top-level window of the program with the title, or null.
    HWND FindProgramWindow(const std::wstring& title) const;
    // The titles of the program's visible top-level windows in quotes, for a report of what it shows.
    std::wstring ShownWindowTitles() const;
    // The visible descendant of the main window with the control id and window class, or null.
    HWND FindVisibleControl(int id, const wchar_t* windowClass) const;
    // A control's text and a new one for it, through the messages: the window-text calls do not reach
    // the controls of another process. false when the control did not answer in time.
    static bool GetControlText(HWND control, std::wstring& text);
    static bool SetControlText(HWND control, const std::wstring& text);
    // Posts a push button's click to its parent, as the button itself would send it.
    static bool PostClick(HWND button);
    // true once the program's window thread answers a sent message, that is, it is back in a message
    // loop and no longer busy in a long call.
    bool WaitUntilResponsive(DWORD timeoutMs) const;
    bool PostClose() const;
    // Waits up to the time until the main window is gone.
    bool WaitForFrameGone(DWORD timeoutMs) const;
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
