// Closing a themed main frame with the pointer on its close button, normal and maximised, and by a
// double click on its caption icon: the frame object is deleted with its window inside the close, and
// nothing of it may be used afterwards. A refused close leaves the frame repainted. Real pointer input.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/TestPaths.h"
#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

namespace {

// A main frame that deletes itself after its window, as every main frame does, into storage that is
// filled with a poison byte when it is freed: a call into the deleted object then goes through a table
// at no address and ends the test program at once instead of by chance, and a write shows in the
// storage.
class CPoisonedFrame : public CVzNCW<CFrameWnd>
{
public:
    static void* operator new(size_t nSize);
    static void operator delete(void* p, size_t nSize);

    static bool s_bDeleted;
    bool m_bRefuseClose = false;
    int m_nCloses = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            ++m_nCloses;
            if (m_bRefuseClose)
                return 0;
        }
        return CVzNCW<CFrameWnd>::WindowProc(message, wParam, lParam);
    }
};

alignas(std::max_align_t) unsigned char g_frameStorage[sizeof(CPoisonedFrame)];
bool g_bStorageInUse = false;
constexpr unsigned char kPoison = 0xFF;

// Whether the freed frame's storage still holds nothing but the poison.
bool StorageUntouched()
{
    for (const unsigned char byte : g_frameStorage) {
        if (byte != kPoison)
            return false;
    }
    return true;
}
bool CPoisonedFrame::s_bDeleted = false;

void* CPoisonedFrame::operator new(size_t nSize)
{
    if (g_bStorageInUse || nSize > sizeof(g_frameStorage))
        throw std::bad_alloc();
    g_bStorageInUse = true;
    return g_frameStorage;
}

void CPoisonedFrame::operator delete(void* p, size_t nSize)
{
    std::memset(p, kPoison, nSize);
    g_bStorageInUse = false;
    s_bDeleted = true;
}

constexpr RECT kFrameRect = {140, 120, 560, 420};

class ThemedFrameCloseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
        ::GetCursorPos(&m_ptCursorBefore);
    }

    // A new frame, shown and active.
    void OpenFrame()
    {
        CPoisonedFrame::s_bDeleted = false;
        m_pFrame = new CPoisonedFrame;
        ASSERT_TRUE(
            m_pFrame->Create(nullptr, L"Closing frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kFrameRect));
        m_hWnd = m_pFrame->m_hWnd;
        ::SetForegroundWindow(m_hWnd);
        ::SetActiveWindow(m_hWnd);
        WindowTest::WaitForQuietDisplay();
    }
    void TearDown() override
    {
        if (::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd); // deletes the object
        WindowTest::PumpUntilIdle();
        ::SetCursorPos(m_ptCursorBefore.x, m_ptCursorBefore.y);
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }

    // The screen point at the middle of a caption button.
    POINT ButtonCentre(UINT nSysCommand) const
    {
        RECT rcWindow = {}, rcButton = {};
        ::GetWindowRect(m_hWnd, &rcWindow);
        m_pFrame->GetCaptionButtonRect(rcButton, nSysCommand);
        return {rcWindow.left + (rcButton.left + rcButton.right) / 2,
                rcWindow.top + (rcButton.top + rcButton.bottom) / 2};
    }

    // The pointer onto the close button, pressed and released there.
    void ClickCloseButton()
    {
        const POINT pt = ButtonCentre(SC_CLOSE);
        WindowTest::SendMouse(pt);

        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
    }

    CPoisonedFrame* m_pFrame = nullptr;
    HWND m_hWnd = nullptr;
    POINT m_ptCursorBefore = {};
};

TEST_F(ThemedFrameCloseTest, CloseButtonClosesAndDeletesTheFrameNormalAndMaximised)
{
    enum class Maximise
    {
        kNo,
        kBySystemCommand,
        kByTheProgram
    };
    struct Row
    {
        const char* name;
        Maximise maximise;
    };
    const Row rows[] = {{"normal", Maximise::kNo},
                        {"maximised by its system command", Maximise::kBySystemCommand},
                        {"maximised by the program", Maximise::kByTheProgram}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpenFrame();
        ASSERT_FALSE(HasFatalFailure());
        if (row.maximise != Maximise::kNo) {
            // From the keyboard while the pointer rests on a button: the buttons move away from under it,
            // and the hover it had must not keep the mouse.
            WindowTest::SendMouse(ButtonCentre(SC_CLOSE));
            ASSERT_EQ(::GetCapture(), m_hWnd) << "the hovered button holds the mouse";
            if (row.maximise == Maximise::kBySystemCommand)
                ::SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
            else
                ::ShowWindow(m_hWnd, SW_MAXIMIZE);
            WindowTest::PumpUntilIdle();
            ASSERT_TRUE(::IsZoomed(m_hWnd));
            EXPECT_NE(::GetCapture(), m_hWnd) << "the hover's capture went with the change";
        }
        ClickCloseButton();
        EXPECT_FALSE(::IsWindow(m_hWnd)) << "the close button closed the window";
        EXPECT_TRUE(CPoisonedFrame::s_bDeleted) << "the frame object went with its window";
        EXPECT_TRUE(StorageUntouched()) << "nothing wrote to the deleted frame";
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(ThemedFrameCloseTest, DoubleClickOnTheCaptionIconClosesAndDeletesTheFrame)
{
    OpenFrame();
    RECT rcWindow = {}, rcIcon = {};
    ::GetWindowRect(m_hWnd, &rcWindow);
    m_pFrame->GetFramePartRect(rcIcon, HTSYSMENU);
    const POINT pt = {rcWindow.left + (rcIcon.left + rcIcon.right) / 2,
                      rcWindow.top + (rcIcon.top + rcIcon.bottom) / 2};
    ::SendMessageW(m_hWnd, WM_NCLBUTTONDBLCLK, HTSYSMENU, MAKELPARAM(pt.x, pt.y));
    EXPECT_FALSE(::IsWindow(m_hWnd));
    EXPECT_TRUE(CPoisonedFrame::s_bDeleted);
    EXPECT_TRUE(StorageUntouched());
}

// Once the frame's own loop runs, moves the pointer and posts the move and a close to the frame, as
// another program may close a window that is being dragged.
class CCloseWhileDragging : public CWnd
{
public:
    static constexpr UINT kMsgMoveAndClose = WM_APP + 1;
    POINT m_ptTo = {};
    HWND m_hWndTarget = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kMsgMoveAndClose) {
            ::SetCursorPos(m_ptTo.x, m_ptTo.y);
            ::PostMessageW(m_hWndTarget, WM_MOUSEMOVE, 0, 0);
            ::PostMessageW(m_hWndTarget, WM_CLOSE, 0, 0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(ThemedFrameCloseTest, AFrameClosedInsideItsMovingOrSizingLoopIsNotTouchedAfterwards)
{
    CCloseWhileDragging closer;
    ASSERT_TRUE(closer.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    for (const UINT nHit : {UINT(HTCAPTION), UINT(HTRIGHT)}) {
        SCOPED_TRACE(nHit == HTCAPTION ? "moving by the caption" : "sizing by the right edge");
        OpenFrame();
        ASSERT_FALSE(HasFatalFailure());
        RECT rcWindow = {}, rcPart = {};
        ::GetWindowRect(m_hWnd, &rcWindow);
        m_pFrame->GetFramePartRect(rcPart, nHit);
        const POINT pt = {rcWindow.left + (rcPart.left + rcPart.right) / 2,
                          rcWindow.top + (rcPart.top + rcPart.bottom) / 2};
        closer.m_hWndTarget = m_hWnd;
        closer.m_ptTo = {pt.x + 40, pt.y + 30};
        ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
        closer.PostMessage(CCloseWhileDragging::kMsgMoveAndClose);
        ::SendMessageW(m_hWnd, WM_NCLBUTTONDOWN, nHit, MAKELPARAM(pt.x, pt.y));
        EXPECT_FALSE(::IsWindow(m_hWnd)) << "the close inside the loop closed the window";
        EXPECT_TRUE(CPoisonedFrame::s_bDeleted);
        EXPECT_TRUE(StorageUntouched()) << "nothing wrote to the deleted frame";
        EXPECT_EQ(::GetCapture(), nullptr);
    }
    closer.DestroyWindow();
}

TEST_F(ThemedFrameCloseTest, RefusedCloseLeavesTheFrameOpenWithItsButtonReleased)
{
    OpenFrame();
    m_pFrame->m_bRefuseClose = true;
    ClickCloseButton();
    ASSERT_TRUE(::IsWindow(m_hWnd));
    EXPECT_FALSE(CPoisonedFrame::s_bDeleted);
    EXPECT_EQ(m_pFrame->m_nCloses, 1);
    EXPECT_NE(::GetCapture(), m_hWnd) << "the capture is released";

    // Away from the buttons the frame shows none of them pressed or hot.
    WindowTest::SendMouse(
        {(kFrameRect.left + kFrameRect.right) / 2, (kFrameRect.top + kFrameRect.bottom) / 2});
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(m_hWnd, capture));
    const std::string path = zem8test::BinaryPath("tests/toolkit/controls/themed_frame_close_refused.png");
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
}

} // namespace
