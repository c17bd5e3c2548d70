// Toolkit scroll bars over the non-client scroll-bar areas of a list box and an edit: where the parts
// stand and when they show, how they follow the control's scroll state and style, scrolling by a real
// click on an arrow and a real drag of the thumb, and a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/DialogTemplateBuilder.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/ncscroll/VzNCSB.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"
#include "tests/support/WindowTestHarness.h"

namespace {

// The tests that create a list box of their own give it id 102, so another control added to the
// dialog template needs a different number.
constexpr WORD kIdList = 100, kIdEdit = 101;

// The list records the scroll codes it receives and lets a test act on each (real input is given one
// step at a time while the toolkit bar tracks the press in a loop of its own).
class CRecordingList : public CVzNCSB<CListBox>
{
public:
    // Codes in order of arrival. A test clears this before a gesture so that it judges only the
    // messages of that gesture.
    std::vector<int> m_codes;
    // Empty until a test sets it. It runs before the list handles the message, so the list has not
    // yet scrolled to the new position when it is called. A callback that captures locals by
    // reference must be reset before they go out of scope.
    std::function<void(int nCode)> m_onScroll;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_VSCROLL) {
            m_codes.push_back(LOWORD(wParam));
            if (m_onScroll)
                m_onScroll(LOWORD(wParam));
        }
        // The message is passed on whatever the callback did, so recording never keeps the list
        // from scrolling.
        return CVzNCSB<CListBox>::WindowProc(message, wParam, lParam);
    }
};

// Sends a single event. The point counts only together with MOUSEEVENTF_MOVE; a button event acts
// wherever the cursor already is, so callers move first and press afterwards.
void SendMouse(DWORD dwFlags, POINT ptScreen = {0, 0})
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    if (dwFlags & MOUSEEVENTF_MOVE) {
        // Absolute mouse coordinates run from 0 to 65535 across the primary screen, so the last
        // pixel, not the width, maps to 65535. On a screen 1920 wide, x = 960 becomes 960 * 65535
        // / 1919, rounded to 32785.
        const int cx = ::GetSystemMetrics(SM_CXSCREEN) - 1, cy = ::GetSystemMetrics(SM_CYSCREEN) - 1;
        input.mi.dx = MulDiv(ptScreen.x, 65535, cx);
        input.mi.dy = MulDiv(ptScreen.y, 65535, cy);
        dwFlags |= MOUSEEVENTF_ABSOLUTE;
    }
    input.mi.dwFlags = dwFlags;
    ::SendInput(1, &input, sizeof(INPUT));
}

CRect ScreenRect(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

// The client area leaves out the border and the scroll bars, so its edges in screen coordinates
// are where the bars begin. Both corners are mapped in one call.
CRect ClientScreenRect(HWND hWnd)
{
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    ::MapWindowPoints(hWnd, NULL, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// SB_VERT or SB_HORZ reads the bar that belongs to the window itself; SB_CTL reads a window that
// is a scroll bar control.
SCROLLINFO InfoOf(HWND hWnd, int nBar)
{
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
    ::GetScrollInfo(hWnd, nBar, &info);
    return info;
}

class NcScrollBars : public ::testing::Test
{
protected:
    // A failed assertion here skips the test body, but TearDown still runs. The theme is set
    // before any window exists.
    void SetUp() override
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_Blue));
        WindowTest::CDialogTemplateBuilder dialog(WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN, 0, 0, 220, 140,
                                                  L"Scroll bars", L"MS Shell Dlg");
        // LBS_DISABLENOSCROLL keeps the vertical bar shown but disabled when all items fit, which
        // the "page covers the range" case relies on. LBS_NOINTEGRALHEIGHT keeps the list from
        // shrinking to a whole number of items.
        dialog.AddItem(WindowTest::CDialogTemplateBuilder::kListBox, kIdList,
                       WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT |
                           LBS_DISABLENOSCROLL,
                       7, 7, 100, 120);
        // ES_AUTOHSCROLL turns word wrap off, so the long lines set below give the horizontal bar
        // a range.
        dialog.AddItem(WindowTest::CDialogTemplateBuilder::kEdit, kIdEdit,
                       WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                           ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                       114, 7, 100, 60);
        ASSERT_TRUE(m_dialog.CreateIndirect(dialog.Get(), NULL));
        // Subclassing needs the child windows, so it follows the creation of the dialog.
        ASSERT_TRUE(m_list.SubclassDlgItem(kIdList, &m_dialog));
        ASSERT_TRUE(m_edit.SubclassDlgItem(kIdEdit, &m_dialog));
        for (int i = 0; i < 60; ++i) {
            CString strItem;
            strItem.Format(_T("Channel %d"), i + 1);
            m_list.AddString(strItem);
        }
        CString strText;
        for (int i = 0; i < 12; ++i)
            strText += _T("A line of the log that is longer than the edit is wide\r\n");
        m_edit.SetWindowText(strText);
        // IsWindowVisible is false for a child of a hidden parent, so the dialog must be on screen
        // before a test asks whether a part shows. Real mouse input needs it there too.
        m_dialog.SetWindowPos(&CWnd::wndTop, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        m_dialog.UpdateWindow();
        WindowTest::PumpUntilIdle();
    }
    // The windows go first and their remaining messages are pumped, so that nothing is left to
    // paint when the theme is taken away.
    void TearDown() override
    {
        m_dialog.DestroyWindow();
        WindowTest::PumpUntilIdle();
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }

    // Lets the control see a style change through a frame change, as callers do.
    template <class TControl>
    static void ChangeStyle(TControl& control, DWORD dwRemove, DWORD dwAdd, bool bEx)
    {
        if (bEx)
            control.ModifyStyleEx(dwRemove, dwAdd);
        else
            control.ModifyStyle(dwRemove, dwAdd);
        // Changing the style bits alone does not recompute the frame. SWP_FRAMECHANGED makes the
        // window work out its client area again, while the other flags keep its place, size and
        // order.
        control.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        WindowTest::PumpUntilIdle();
    }

    // Destroying the dialog also destroys the two child windows that the members below are
    // attached to.
    CVzResizableDialog m_dialog;
    CRecordingList m_list;
    CVzNCSB<CVzEdit> m_edit;
};

TEST_F(NcScrollBars, PartsStandOverTheSystemBarsAndShowWithTheStyles)
{
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
    struct Row
    {
        const char* name;
        std::function<void()> change;
        bool bHorz, bVert, bCorner, bLeft;
    };
    // The changes add up: the third row still has the horizontal bar that the second switched on,
    // so reordering the rows would change what each must expect.
    const Row rows[] = {
        {"list with a vertical bar", [] {}, false, true, false, false},
        {"horizontal bar switched on", [&] { ChangeStyle(m_list, 0, WS_HSCROLL, false); }, true, true, true,
         false},
        {"left scroll bars", [&] { ChangeStyle(m_list, 0, WS_EX_LEFTSCROLLBAR, true); }, true, true, true,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.change();
        // Read after the change, because switching a bar on or moving it to the left shifts the
        // client edges.
        const CRect client = ClientScreenRect(m_list.m_hWnd);
        CVzNCSB_ScrollContainer* pHorz = m_list.GetNcScrollPart(CRecordingList::kPartHorzBar);
        CVzNCSB_ScrollContainer* pVert = m_list.GetNcScrollPart(CRecordingList::kPartVertBar);
        CVzNCSB_ScrollContainer* pCorner = m_list.GetNcScrollPart(CRecordingList::kPartCorner);
        ASSERT_TRUE(pHorz && pVert && pCorner) << "the three parts exist whatever the styles";
        EXPECT_EQ(pHorz->IsWindowVisible() != FALSE, row.bHorz);
        EXPECT_EQ(pVert->IsWindowVisible() != FALSE, row.bVert);
        EXPECT_EQ(pCorner->IsWindowVisible() != FALSE, row.bCorner);
        // With a client area from x = 100 to 250 and a bar 17 wide, a right-hand bar covers 250 to
        // 267 and a left-hand one 83 to 100.
        const int xBar = row.bLeft ? client.left - cx : client.right;
        if (row.bVert) {
            EXPECT_EQ(ScreenRect(pVert->m_hWnd), CRect(xBar, client.top, xBar + cx, client.bottom));
        }
        if (row.bHorz) {
            EXPECT_EQ(ScreenRect(pHorz->m_hWnd),
                      CRect(client.left, client.bottom, client.right, client.bottom + cy));
        }
        // The two bars span only the client's height and width, which leaves a square of cx by cy
        // where they meet; the corner part fills it on the same side as the vertical bar.
        if (row.bCorner) {
            EXPECT_EQ(ScreenRect(pCorner->m_hWnd), CRect(xBar, client.bottom, xBar + cx, client.bottom + cy));
        }
    }
    // The edit has both bars from the start, and so the corner box; without the styles all three hide.
    EXPECT_TRUE(m_edit.GetNcScrollPart(CRecordingList::kPartCorner)->IsWindowVisible());
    // An edit shows its vertical bar again while its text needs one.
    m_edit.SetWindowText(_T(""));
    ChangeStyle(m_edit, WS_HSCROLL | WS_VSCROLL, 0, false);
    for (int nPart : {CRecordingList::kPartHorzBar, CRecordingList::kPartVertBar, CRecordingList::kPartCorner}) {
        ASSERT_NE(m_edit.GetNcScrollPart(nPart), nullptr) << nPart;
        EXPECT_FALSE(m_edit.GetNcScrollPart(nPart)->IsWindowVisible()) << nPart;
    }
}

TEST_F(NcScrollBars, BarsFollowTheControlsScrollState)
{
    // False asks for the vertical bar. The pointer is kept through all the rows, so the bar must
    // stay the same window while the list changes.
    CVzScrollBar* pBar = m_list.GetToolkitScrollBar(false);
    ASSERT_NE(pBar, nullptr);
    const struct
    {
        const char* name;
        std::function<void()> change;
        bool bEnabled;
    } rows[] = {
        {"many items", [] {}, true},
        {"scrolled by the control", [&] { m_list.SetTopIndex(20); }, true},
        {"page covers the range",
         [&] {
             // Three items are left, so the range 0 to 2 fits in one page and there is nothing to
             // scroll.
             while (m_list.GetCount() > 3)
                 m_list.DeleteString(0);
         },
         false},
        {"control disabled",
         [&] {
             // The list grows back to 44 items, more than a page, so the bar can be disabled only
             // because the control is.
             m_list.AddString(_T("x"));
             for (int i = 0; i < 40; ++i)
                 m_list.AddString(_T("y"));
             m_list.EnableWindow(FALSE);
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.change();
        m_list.Invalidate();
        WindowTest::PumpUntilIdle();
        const SCROLLINFO control = InfoOf(m_list.m_hWnd, SB_VERT), bar = InfoOf(pBar->m_hWnd, SB_CTL);
        // For the disabled list only the enabled state is checked, not the range and position.
        if (m_list.IsWindowEnabled()) {
            EXPECT_EQ(bar.nMin, control.nMin);
            EXPECT_EQ(bar.nMax, control.nMax);
            EXPECT_EQ(bar.nPage, control.nPage);
            EXPECT_EQ(bar.nPos, control.nPos);
        }
        EXPECT_EQ(pBar->IsWindowEnabled() != FALSE, row.bEnabled);
    }
}

TEST_F(NcScrollBars, ClickOnTheArrowAndDragOfTheThumbScrollTheList)
{
    // The input is real and goes to whatever window is under the cursor, so the dialog must be in
    // front.
    ASSERT_TRUE(WindowTest::Activate(m_dialog.m_hWnd)) << "the dialog did not become the foreground window";
    CVzScrollBar* pBar = m_list.GetToolkitScrollBar(false);
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(m_list.GetTopIndex(), 0);

    // A click on the second arrow: the button goes up once the first step's new position has reached
    // the list. The hosted bar tells positions only, never the step that led there.
    CVzPaintManager::PAINTSCROLLBARDATA data = pBar->MakePaintData();
    // The paint data is in the bar's client coordinates, while SendMouse takes screen coordinates.
    CPoint ptArrow = CRect(data.m_rcSecondButton).CenterPoint();
    pBar->ClientToScreen(&ptArrow);
    m_list.m_codes.clear();
    m_list.m_onScroll = [](int nCode) {
        if (nCode == SB_THUMBTRACK)
            SendMouse(MOUSEEVENTF_LEFTUP);
    };
    SendMouse(MOUSEEVENTF_MOVE, ptArrow);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    // The events sent so far are only queued. The press, the tracking loop and the callback that
    // releases the button all run inside this pump.
    WindowTest::PumpUntilIdle();
    // Exactly one step from the top index of 0: a release that came too late would let the held
    // arrow repeat.
    EXPECT_EQ(m_list.GetTopIndex(), 1);
    EXPECT_EQ(pBar->GetScrollPos(), 1);
    EXPECT_EQ(std::find(m_list.m_codes.begin(), m_list.m_codes.end(), SB_LINEDOWN), m_list.m_codes.end())
        << "a step reached the list besides its position";

    // A drag of the thumb down the bar: each step moves on once the list has followed the last.
    data = pBar->MakePaintData();
    // The paint data was taken again because the click has moved the thumb.
    CPoint ptThumb = CRect(data.m_rcThumb).CenterPoint();
    pBar->ClientToScreen(&ptThumb);
    int nMoves = 0;
    m_list.m_codes.clear();
    // The move to +20 sent below brings the first SB_THUMBTRACK, which sends the move to +40; the
    // second sends +60 and the third releases the button. Moves queued all at once could be merged
    // by Windows into one. Other codes are ignored, so they don't upset the count.
    m_list.m_onScroll = [&](int nCode) {
        if (nCode != SB_THUMBTRACK)
            return;
        if (++nMoves < 3)
            SendMouse(MOUSEEVENTF_MOVE, {ptThumb.x, ptThumb.y + 20 * (nMoves + 1)});
        else if (nMoves == 3)
            SendMouse(MOUSEEVENTF_LEFTUP);
    };
    SendMouse(MOUSEEVENTF_MOVE, ptThumb);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_MOVE, {ptThumb.x, ptThumb.y + 20});
    WindowTest::PumpUntilIdle();
    // The callback refers to locals of this test, and TearDown still pumps messages after they are
    // gone.
    m_list.m_onScroll = nullptr;
    EXPECT_EQ(nMoves, 3);
    // A loose bound, since the exact item depends on the height of the bar and its thumb.
    EXPECT_GT(m_list.GetTopIndex(), 5) << "the list followed the thumb";
    EXPECT_EQ(pBar->GetScrollPos(), m_list.GetTopIndex());
    EXPECT_NE(std::find(m_list.m_codes.begin(), m_list.m_codes.end(), SB_THUMBPOSITION),
              m_list.m_codes.end());
}

TEST_F(NcScrollBars, ReleasedContainerGivesTheLiveControlBack)
{
    const HWND hWndList = ::CreateWindowEx(
        0, _T("LISTBOX"), _T(""), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 220, 20, 80, 90,
        m_dialog.m_hWnd, reinterpret_cast<HMENU>(INT_PTR(102)), AfxGetInstanceHandle(), NULL);
    ASSERT_NE(hWndList, HWND(NULL));
    // Taken before subclassing, because the container then becomes the list's parent.
    CRect rcBefore = ScreenRect(hWndList);
    CVzNCSB<CListBox> list(false, true);
    // The parentheses around the name keep the SubclassWindow macro of windowsx.h from expanding
    // in place of the member function.
    ASSERT_TRUE((list.SubclassWindow)(hWndList));
    WindowTest::PumpUntilIdle();
    CVzNCSB_ScrollContainer* pContainer = list.GetNcScrollPart(CVzNCSB<CListBox>::kPartContainer);
    ASSERT_NE(pContainer, nullptr);
    ASSERT_EQ(::GetParent(hWndList), pContainer->m_hWnd) << "the container holds the list";

    list.DestroyNcScrollBars();
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(hWndList)) << "closing the container leaves the list alive";
    EXPECT_EQ(::GetParent(hWndList), m_dialog.m_hWnd);
    // Compared in screen coordinates, so the result does not depend on which window is the parent.
    EXPECT_EQ(ScreenRect(hWndList), rcBefore);
    if (::IsWindow(hWndList))
        list.DestroyWindow();
}

// With the paint manager's option for themed scroll bars off, a control subclassed then keeps its own
// bars: no part is made, at subclassing nor on a later layout.
TEST_F(NcScrollBars, OptionOffLeavesTheControlItsOwnBars)
{
    const HWND hWndList = ::CreateWindowEx(
        0, _T("LISTBOX"), _T(""), WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 220, 20, 80, 90,
        m_dialog.m_hWnd, reinterpret_cast<HMENU>(INT_PTR(102)), AfxGetInstanceHandle(), NULL);
    ASSERT_NE(hWndList, HWND(NULL));
    // The holder is global and outlives the test. The results are therefore kept in variables and
    // the flags restored before the first assertion that could return early, or later tests would
    // run with the option off.
    const BYTE nFlags = g_PaintManagerHolder.m_nScalingFlags;
    g_PaintManagerHolder.m_nScalingFlags &= BYTE(~CVzPaintManager::CVzPaintManagerAutoPtr::kScaleNcScrollBars);
    CVzNCSB<CListBox> list;
    const bool bSubclassed = (list.SubclassWindow)(hWndList) != FALSE;
    // Asks for the parts outright and then for a forced layout, since either could make them even
    // if subclassing did not.
    const bool bMade = list.CreateNcScrollBars();
    const bool bPlaced = list.RecalcNcScrollLayout(true);
    g_PaintManagerHolder.m_nScalingFlags = nFlags;
    ASSERT_TRUE(bSubclassed);
    EXPECT_FALSE(bMade);
    EXPECT_FALSE(bPlaced);
    for (int nPart = 0; nPart < CVzNCSB<CListBox>::kPartCount; ++nPart)
        EXPECT_EQ(list.GetNcScrollPart(nPart), nullptr) << nPart;
    list.DestroyWindow();
}

TEST_F(NcScrollBars, Picture)
{
    // Both controls are scrolled away from the start, so the picture shows the thumbs partway
    // along.
    m_list.SetTopIndex(10);
    m_edit.LineScroll(3, 5);
    ::RedrawWindow(m_dialog.m_hWnd, NULL, NULL,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    WindowTest::PumpUntilIdle();
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_dialog.m_hWnd, capture));
    const std::string path = zem8test::BinaryPath("tests/toolkit/controls/ncscroll_list_edit.png");
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
    // The bars are the theme's: the vertical bar of the list is not the black of an unprinted area.
    const CRect bar = ScreenRect(m_list.GetNcScrollPart(CRecordingList::kPartVertBar)->m_hWnd) -
                      ScreenRect(m_dialog.m_hWnd).TopLeft();
    // The bar's rectangle was made relative to the dialog's outer corner, as the capture is of the
    // whole window. With the dialog at (40, 40), a bar centre at (300, 90) on screen is pixel
    // (260, 50).
    EXPECT_NE(capture.Pixel(bar.CenterPoint().x, bar.CenterPoint().y), RGB(0, 0, 0));
}

} // namespace
