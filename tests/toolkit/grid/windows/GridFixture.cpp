/*
 * Runs a test grid in a real window and drives it with posted messages. The parent window is
 * shared and outlives the tests, while the grid is made by MakeGrid and destroyed in TearDown.
 * MakeGrid has to come before the input, cell and picture helpers, which use the grid without
 * checking for it. The input helpers pump until idle before they return, so a test can look at the
 * result straight away.
 */
#include "tests/toolkit/grid/windows/GridFixture.h"

#include <filesystem>

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "tests/support/WindowTestHarness.h"

namespace {

void SetKeyDown(BYTE (&state)[256], int nKey, bool bDown)
{
    // The high bit marks a key as down in the keyboard state array.
    state[nKey] = bDown ? 0x80 : 0;
}

} // namespace

HWND GridTestParentWindow(int nClientWidth, int nClientHeight)
{
    static HWND s_hParent = nullptr;
    // Made again if the window was destroyed in the meantime.
    if (!s_hParent || !::IsWindow(s_hParent))
        s_hParent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_BORDER | WS_VISIBLE | WS_CLIPCHILDREN, 10,
                                      10, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // The wanted client area grows by the border, which moves left and top below zero; hence the
    // differences as width and height. A border of 1 turns 400 x 240 into 402 x 242.
    RECT rc = {0, 0, nClientWidth, nClientHeight};
    ::AdjustWindowRectEx(&rc, WS_POPUP | WS_BORDER, FALSE, 0);
    ::SetWindowPos(s_hParent, HWND_TOP, 10, 10, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE);
    return s_hParent;
}

void GridFixture::SetUp()
{
    m_hParent = GridTestParentWindow(kClientWidth, kClientHeight);
    ASSERT_NE(m_hParent, nullptr);
    WindowTest::PumpUntilIdle();
}

void GridFixture::TearDown()
{
    // The window has to go while the object is still whole: in a CWnd destructor the derived
    // class's handlers no longer run.
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->DestroyWindow();
    m_pGrid.reset();
    WindowTest::PumpUntilIdle();
}

CTestGridWnd& GridFixture::MakeGrid(DWORD dwStyle, int nColumns, int nRows)
{
    // A second call in one test replaces the grid, and references to the former one are no longer
    // valid.
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->DestroyWindow();
    m_pGrid = std::make_unique<CTestGridWnd>();
    EXPECT_TRUE(m_pGrid->Create(CWnd::FromHandle(m_hParent), CRect(0, 0, kClientWidth, kClientHeight), kGridId,
                                dwStyle, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL));
    m_pGrid->SetColumnCount(nColumns, false);
    m_pGrid->SetRowCount(nRows, true);
    m_pGrid->SetFocus();
    WindowTest::PumpUntilIdle();
    return *m_pGrid;
}

void GridFixture::PressKey(UINT nKey, bool bShift, bool bCtrl)
{
    BYTE state[256];
    ::GetKeyboardState(state);
    // Posted key messages carry no modifiers, so these are set in the thread's keyboard state and
    // must stay there until the pump has delivered the keys.
    SetKeyDown(state, VK_SHIFT, bShift);
    SetKeyDown(state, VK_CONTROL, bCtrl);
    ::SetKeyboardState(state);
    m_pGrid->PostMessage(WM_KEYDOWN, nKey, 1);
    m_pGrid->PostMessage(WM_KEYUP, nKey, 0xC0000001);
    WindowTest::PumpUntilIdle();
    SetKeyDown(state, VK_SHIFT, false);
    SetKeyDown(state, VK_CONTROL, false);
    ::SetKeyboardState(state);
}

void GridFixture::Click(CPoint pt, UINT nKeyFlags)
{
    // nKeyFlags travels only in the messages; the keyboard state is left alone, unlike in
    // PressKey.
    m_pGrid->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON | nKeyFlags, MAKELPARAM(pt.x, pt.y));
    m_pGrid->PostMessage(WM_LBUTTONUP, nKeyFlags, MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
}

void GridFixture::Drag(CPoint ptFrom, CPoint ptTo)
{
    // All four messages are queued before pumping, so a handler running its own message loop still
    // finds the moves and the release. From (10, 10) to (50, 30) the first move goes to (30, 20).
    m_pGrid->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFrom.x, ptFrom.y));
    m_pGrid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((ptFrom.x + ptTo.x) / 2, (ptFrom.y + ptTo.y) / 2));
    m_pGrid->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
    m_pGrid->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTo.x, ptTo.y));
    WindowTest::PumpUntilIdle();
}

CPoint GridFixture::CellCenter(int nColumn, int nRow, int nColumnType, int nRowType)
{
    CRect rc;
    EXPECT_TRUE(m_pGrid->GetCellRects(nColumn, nRow, nColumnType, nRowType, &rc)) << nColumn << "," << nRow;
    return rc.CenterPoint();
}

void GridFixture::WritePicture(const std::string& name)
{
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    // What the screen shows, with the grid's own scroll bars.
    ::RedrawWindow(m_pGrid->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The redraw above has painted before it returns, so the capture does not depend on paint
    // messages still waiting.
    ASSERT_TRUE(WindowTest::CaptureScreen(m_hParent, capture));
    const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/grid/windows/" + name + ".png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
}
