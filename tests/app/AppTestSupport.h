// Shared pieces of the application's tests: a fixture that creates the main frame against a fake
// link with a clean settings key, records message boxes instead of showing them, and writes PNGs.
#pragma once

#include "tests/app/FakeAppLink.h"
#include "app/frame/MainFrame.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace apptest {

struct ShownBox
{
    CString text;
    CString caption;
    UINT style;
};

// Records every message box of the application and answers it with the scripted answers (IDOK when
// none are left).
class CMessageBoxScript
{
public:
    CMessageBoxScript();
    ~CMessageBoxScript();
    CMessageBoxScript(const CMessageBoxScript&) = delete;
    CMessageBoxScript& operator=(const CMessageBoxScript&) = delete;

    std::vector<int> m_answers;
    std::vector<ShownBox> m_shown;

private:
    static int Answer(HWND parent, LPCWSTR text, LPCWSTR caption, UINT style);
};

// Removes the settings key and reloads the defaults.
void ResetSettings();

// Runs a key through the frame's translation with the modifier keys of the thread's key state.
bool TranslateKey(CMainFrame* frame, UINT message, WPARAM key, bool control, bool alt);

// A PNG of the window as the screen shows it, under the build tree's tests/app folder.
void WriteScreenPng(HWND hWnd, const std::string& name);

// Creates and ends main frames against the fake link. Destroying a top-level window costs about two
// seconds under the test display, so most tests share one frame (MainFrameTest) and only those that
// need a frame of their own make one (FreshFrameTest).
class FrameTestBase : public ::testing::Test
{
protected:
    static CMainFrame* CreateFrame();
    static void DestroyFrame(CMainFrame*& frame, HWND hFrame);

    // Posts the message to the frame and runs the queue until it is empty.
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sends WM_TIMER with the frame's own timer id, as often as asked.
    void Tick(int count = 1);

    static CFakeAppLink s_link;
    CMessageBoxScript m_boxes;
    CMainFrame* m_pFrame = nullptr;
    // The frame deletes itself with its window: tests that close it check the handle.
    HWND m_hFrame = nullptr;
};

class MainFrameTest : public FrameTestBase
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;

    static CMainFrame* s_pFrame;
    static HWND s_hFrame;
};

class FreshFrameTest : public FrameTestBase
{
protected:
    void SetUp() override;
    void TearDown() override;
};

// Runs the action on the first window of this thread with the title once it is activated or found
// shown (from the modal loop that shows it), then forgets it. A window of the title still not handled
// after a minute is cancelled, so a modal loop waiting for it ends and the test fails instead of hanging.
class CDialogScript
{
public:
    using Action = void (*)(HWND hDialog, void* context);
    CDialogScript(LPCWSTR title, Action action, void* context);
    ~CDialogScript();
    CDialogScript(const CDialogScript&) = delete;
    CDialogScript& operator=(const CDialogScript&) = delete;

    bool HasRun() const { return m_bRun; }

private:
    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
    static void CALLBACK WatchProc(HWND, UINT, UINT_PTR id, DWORD);
    static BOOL CALLBACK FindTitled(HWND hWnd, LPARAM lParam);

    CString m_title;
    Action m_action;
    void* m_context;
    HHOOK m_hook = nullptr;
    HWND m_hDialog = nullptr;
    UINT_PTR m_timer = 0;
    UINT_PTR m_watch = 0;
    DWORD m_dwStart = 0;
    bool m_bRun = false;
};

} // namespace apptest
