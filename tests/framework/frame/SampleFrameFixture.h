// The fixture of the sample frame tests: a loaded, shown sample frame that is the application's
// main window, and the helpers the tests share.
#pragma once

#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

#include <gtest/gtest.h>

#include "tests/framework/frame/SampleFrame.h"
#include "tests/support/WindowTestHarness.h"

#include <ostream>

// Rectangles in failure messages.
inline void PrintTo(const CRect& rect, std::ostream* pStream)
{
    *pStream << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

// The window's rectangle in its parent's client coordinates.
inline CRect RectInParent(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, rect);
    ::MapWindowPoints(NULL, ::GetParent(hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

class SampleFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CSampleFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_SAMPLEFRAME));
        m_hWndFrame = m_pFrame->m_hWnd;
        AfxGetApp()->m_pMainWnd = m_pFrame;
        m_pFrame->SetWindowPos(NULL, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
        WindowTest::PumpUntilIdle();
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = NULL;
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame);
        EXPECT_EQ(CSampleFrame::s_nLiveFrames, 0);
        WindowTest::PumpUntilIdle();
    }

    // The application's idle update, as its message loop runs it; it reaches only a visible main
    // window. (The frame is shown only here: under the test display a shown window takes seconds
    // to destroy.)
    void RunIdle()
    {
        if (!m_pFrame->IsWindowVisible())
            m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
        AfxGetApp()->OnIdle(0);
    }
    // The window's own visibility, whatever its parents'.
    static bool HasVisibleStyle(const CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; }
    CString PaneText(int nIndex) const { return m_pFrame->m_wndStatusBar.GetPaneText(nIndex); }

    CSampleFrame* m_pFrame = nullptr;
    HWND m_hWndFrame = NULL;
};
