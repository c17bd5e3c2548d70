// The report grid window under the display: a grid with the fixture's columns and six people in a
// popup parent, with helpers that press, click and drag with real input and write pictures.
#pragma once

#include "tests/toolkit/grid/report/ReportGridFixture.h"

#include <filesystem>

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/grid/report/VzReportGridGroupAreaWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"


// The parent's client area and the grid's rectangle both take this size, so the grid fills its
// parent exactly.
inline constexpr int kClientWidth = 440, kClientHeight = 320;

// One popup serves every test in the process and is made again only when its window no longer
// exists. No fixture owns it, so a test should not rely on a fresh parent.
inline HWND ParentWindow()
{
    static HWND s_hParent = nullptr;
    if (!s_hParent || !::IsWindow(s_hParent))
        s_hParent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_BORDER | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10,
                                      100, 100, nullptr, nullptr, nullptr, nullptr);
    // SetWindowPos takes the outer size, so the border is added to the client size first. This
    // runs on each call, which also restores a parent that an earlier test moved or resized.
    RECT rc = {0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&rc, WS_POPUP | WS_BORDER, FALSE, 0);
    ::SetWindowPos(s_hParent, HWND_TOP, 10, 10, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE);
    return s_hParent;
}

// Deliberately unsorted, with repeated and single values: Sweden three times, Norway twice,
// Denmark once, and Lund in two rows.
inline const std::vector<ReportRecord> kPeople = {
    {L"Sweden", L"Lund", L"Anna"},  {L"Norway", L"Oslo", L"Bjorn"}, {L"Sweden", L"Malmo", L"Carl"},
    {L"Norway", L"Bergen", L"Dag"}, {L"Sweden", L"Lund", L"Eva"},   {L"Denmark", L"Aarhus", L"Frida"},
};

class ReportWindowTest : public ReportGridFixture
{
protected:
    void SetUp() override
    {
        m_hParent = ParentWindow();
        // Real keyboard input goes to the foreground window, so set-up stops here if the parent
        // cannot get it.
        ASSERT_TRUE(WindowTest::Activate(m_hParent))
            << "the report's parent did not become the foreground window";
        MakeGrid(m_hParent, RECT{0, 0, kClientWidth, kClientHeight});
        AddRecords(kPeople);
        Grid().ShowGroupArea(true);
        Grid().SetFocus();
        Settle();
    }
    void Settle()
    {
        // Paints the grid and its children at once, so that cell and button positions are read
        // after pending changes are drawn.
        Grid().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        WindowTest::PumpUntilIdle();
    }
    CPoint Screen(CWnd* pWnd, CPoint pt)
    {
        pWnd->ClientToScreen(&pt);
        return pt;
    }
    // The middle of a shown column's header cell, on the screen.
    CPoint HeaderCentre(const wchar_t* name)
    {
        // The index counts shown columns only, so the column must be active when this is called.
        const int nColumn = Grid().GetReportDataProvider()->FindActiveColumn(Column(name));
        CRect rcCell;
        EXPECT_TRUE(Grid().GetCellRects(nColumn, 0, 0, -1, &rcCell));
        return Screen(&Grid(), rcCell.CenterPoint());
    }
    CPoint GroupButtonCentre(int nIndex)
    {
        return Screen(Grid().GetGroupArea(), Grid().GetGroupArea()->GetButtonRect(nIndex).CenterPoint());
    }
    // The whole gesture is queued before the first pump, because the press can start a drag loop
    // that runs inside the pump and needs the moves and the release to end.
    static void Drag(CPoint ptFrom, CPoint ptTo, bool bEscape = false)
    {
        WindowTest::SendMouse(ptFrom);
        WindowTest::QueueMouse(ptFrom, MOUSEEVENTF_LEFTDOWN);
        // Eight pixels each way passes the usual drag threshold of four, so the press counts as a
        // drag.
        WindowTest::QueueMouse(ptFrom + CPoint(8, 8));
        WindowTest::QueueMouse(CPoint((ptFrom.x + ptTo.x) / 2, (ptFrom.y + ptTo.y) / 2));
        WindowTest::QueueMouse(ptTo);
        // Escape arrives at the target while the button is still down; the release follows anyway,
        // so the button is not left pressed.
        if (bEscape) {
            INPUT key[2] = {};
            key[0].type = key[1].type = INPUT_KEYBOARD;
            key[0].ki.wVk = key[1].ki.wVk = VK_ESCAPE;
            key[1].ki.dwFlags = KEYEVENTF_KEYUP;
            ::SendInput(2, key, sizeof(INPUT));
        }
        WindowTest::QueueMouse(ptTo, MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
        WindowTest::WaitForQuietDisplay();
        WindowTest::PumpUntilIdle();
    }
    static void Click(CPoint pt)
    {
        WindowTest::SendMouse(pt);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
        WindowTest::WaitForQuietDisplay();
        WindowTest::PumpUntilIdle();
    }
    void WritePicture(const std::string& name)
    {
        Settle();
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreen(m_hParent, capture));
        const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/grid/report/" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }

    // A picture of a part of the screen (menus and floating frames stand outside the parent).
    void WriteScreenPicture(const CRect& rect, const std::string& name)
    {
        // Unlike WritePicture, this forces no repaint of the grid.
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rect, capture));
        const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/grid/report/" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }

    HWND m_hParent = nullptr;
};

