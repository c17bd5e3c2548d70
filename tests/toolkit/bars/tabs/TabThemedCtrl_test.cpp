// The system tab control painted by the theme: the gap between two button tabs closed by a flat
// separator or by meeting in the middle, the painted tabs grown by the padding, a parent that refuses a
// selection change, the control's own scroll arrows taken over at subclassing, and a picture.
#include "tests/toolkit/bars/tabs/TabTestSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/bars/tabs/VzThemedTabCtrl.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Tests a live themed tab control under a popup parent that recognises the control's notifications
// by this id, logs their codes and answers them. The fixture creates the parent first; a test then
// either builds the tabs with CreateTabs or subclasses a control that already exists. Geometry is
// read from the records that CollectItems fills, and only the last test looks at pixels.
constexpr UINT kTabId = 0x3100;

// A parent that records the tab notifications and answers TCN_SELCHANGING with m_lRefuse.
class CNotifyParent : public CWnd
{
public:
    bool Create()
    {
        return CreateEx(0, AfxRegisterWndClass(0, nullptr, HBRUSH(COLOR_WINDOW + 1)), _T("Parent"),
                        WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 360, 160), nullptr, 0) != FALSE;
    }
    // In order of arrival; a test clears the list before the action it wants to observe.
    std::vector<UINT> codes;
    // A non-zero answer to TCN_SELCHANGING keeps the old selection, zero lets the change go on.
    LRESULT m_lRefuse = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Notifications from other senders, and all other messages, take the normal MFC route
        // below. Those of the tab control end here, so MFC does not reflect them back to it.
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->idFrom == kTabId) {
            const UINT nCode = reinterpret_cast<NMHDR*>(lParam)->code;
            codes.push_back(nCode);
            return nCode == UINT(TCN_SELCHANGING) ? m_lRefuse : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ThemedTabCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
        ASSERT_TRUE(m_parent.Create());
    }
    void TearDown() override
    {
        // The window may be gone already, as the gap test destroys it itself, or may never have
        // been created.
        if (m_tabs.m_hWnd)
            m_tabs.DestroyWindow();
        m_parent.DestroyWindow();
    }

    // Returns void because ASSERT_TRUE requires it; a failure there ends this helper, not the test
    // that called it.
    void CreateTabs(DWORD dwStyle, int nWidth = 340)
    {
        ASSERT_TRUE(
            m_tabs.Create(WS_CHILD | WS_VISIBLE | dwStyle, CRect(4, 4, 4 + nWidth, 150), &m_parent, kTabId));
        // Set before the tabs are inserted, so that they are measured with this font. A stock font
        // need not be deleted.
        m_tabs.SetFont(CFont::FromHandle(HFONT(::GetStockObject(DEFAULT_GUI_FONT))));
        for (LPCTSTR text : {_T("Readings"), _T("Log"), _T("Settings"), _T("Alarms")})
            m_tabs.InsertItem(m_tabs.GetItemCount(), text);
        m_tabs.SetCurSel(0);
        WindowTest::PumpUntilIdle();
    }

    CNotifyParent m_parent;
    CVzThemedTabCtrl m_tabs;
};

TEST_F(ThemedTabCtrlTest, GapBetweenButtonTabsIsClosed)
{
    struct Row
    {
        const char* name;
        DWORD dwExStyle;
    };
    for (const Row& row :
         {Row{"flat separators", DWORD(TCS_EX_FLATSEPARATORS)}, Row{"meeting in the middle", 0}}) {
        CreateTabs(TCS_BUTTONS | TCS_FLATBUTTONS);
        // The first argument is the mask and the second the value, so the row with 0 clears the
        // style instead of leaving it as it was.
        m_tabs.SendMessage(TCM_SETEXTENDEDSTYLE, TCS_EX_FLATSEPARATORS, row.dwExStyle);
        CVzThemedTabCtrl::ItemRecords records;
        ASSERT_EQ(m_tabs.CollectItems(records, false), 4) << row.name;
        const CRect rcFirst = records[0].rcItem, rcSecond = records[1].rcItem;
        // Without a gap between the raw item rectangles, the checks below would prove nothing.
        ASSERT_LT(rcFirst.right, rcSecond.left) << row.name << ": button tabs stand apart";
        ASSERT_EQ(m_tabs.CollectItems(records, true), 4) << row.name;
        if (row.dwExStyle) {
            // The separator's rectangle belongs to the second tab's record but reaches back to the
            // left edge of the first, with the second tab's top and bottom.
            EXPECT_EQ(records[1].rcSeparator,
                      CRect(rcFirst.left, rcSecond.top, rcSecond.right, rcSecond.bottom))
                << row.name;
            EXPECT_EQ(records[0].rcPainted, rcFirst) << row.name;
        } else {
            // With the first tab ending at 60 and the second starting at 69, the middle is 60 + 9
            // / 2 = 64. Both painted edges land there, and as a right edge is exclusive the tabs
            // touch without overlapping.
            const int nMiddle = rcFirst.right + (rcSecond.left - rcFirst.right) / 2;
            EXPECT_EQ(records[0].rcPainted.right, nMiddle) << row.name;
            EXPECT_EQ(records[1].rcPainted.left, nMiddle) << row.name;
            EXPECT_TRUE(records[1].rcSeparator.IsRectEmpty()) << row.name;
        }
        // The next row creates its window through the same object, which must be free of a handle
        // by then.
        m_tabs.DestroyWindow();
    }
}

TEST_F(ThemedTabCtrlTest, PaintedTabsGrowByThePadding)
{
    CreateTabs(0);
    CVzThemedTabCtrl::ItemRecords records;
    ASSERT_EQ(m_tabs.CollectItems(records, true), 4);
    for (const auto& record : records) {
        CRect rcExpected = record.rcItem;
        // Two pixels up and three down: an item from 2 to 20 is painted from 0 to 23.
        rcExpected.InflateRect(0, 2, 0, 3);
        // Neighbours of one row may have met in the middle of a gap; top and bottom only grow.
        EXPECT_EQ(record.rcPainted.top, rcExpected.top) << "tab " << record.nIndex;
        EXPECT_EQ(record.rcPainted.bottom, rcExpected.bottom) << "tab " << record.nIndex;
    }
    EXPECT_TRUE(records[0].bSelected);
    EXPECT_EQ(records[2].sText, CString(_T("Settings")));
}

TEST_F(ThemedTabCtrlTest, ParentMayRefuseTheSelectionChange)
{
    CreateTabs(0);
    CVzThemedTabCtrl::ItemRecords records;
    m_tabs.CollectItems(records, true);
    // Taken once, while the first tab is selected, and used for every click below.
    const CPoint ptThird = records[2].rcPainted.CenterPoint();
    struct Row
    {
        const char* name;
        LRESULT lRefuse;
        int nSelected;
        std::vector<UINT> codes;
    };
    // The rows build on each other: the refused click leaves tab 0, the allowed one moves to tab
    // 2, and the last clicks the tab that is then current.
    const Row rows[] = {
        {"refused", TRUE, 0, {UINT(TCN_SELCHANGING)}},
        {"allowed", FALSE, 2, {UINT(TCN_SELCHANGING), UINT(TCN_SELCHANGE)}},
        {"a click on the current tab says nothing", FALSE, 2, {}},
    };
    for (const Row& row : rows) {
        m_parent.codes.clear();
        m_parent.m_lRefuse = row.lRefuse;
        m_tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptThird.x, ptThird.y));
        m_tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptThird.x, ptThird.y));
        EXPECT_EQ(m_tabs.GetCurSel(), row.nSelected) << row.name;
        EXPECT_EQ(m_parent.codes, row.codes) << row.name;
    }
}

TEST_F(ThemedTabCtrlTest, SubclassingTakesOverTheScrollArrows)
{
    // Too narrow for its tabs: the control shows its scroll arrows.
    const HWND hWnd =
        ::CreateWindowEx(0, WC_TABCONTROL, nullptr, WS_CHILD | WS_VISIBLE, 4, 4, 86, 56, m_parent.m_hWnd,
                         HMENU(UINT_PTR(kTabId)), AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hWnd, nullptr);
    for (LPCTSTR text : {_T("Readings"), _T("Log"), _T("Settings"), _T("Alarms")}) {
        TCITEM item = {};
        item.mask = TCIF_TEXT;
        // The message takes a non-const pointer, but inserting only reads the text.
        item.pszText = const_cast<LPTSTR>(text);
        ::SendMessage(hWnd, TCM_INSERTITEM, WPARAM(::SendMessage(hWnd, TCM_GETITEMCOUNT, 0, 0)),
                      reinterpret_cast<LPARAM>(&item));
    }
    WindowTest::PumpUntilIdle();
    HWND hWndArrows = nullptr;
    // Walks the children in z-order and keeps the last one.
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        hWndArrows = hChild;
    ASSERT_NE(hWndArrows, nullptr);
    ASSERT_TRUE(m_tabs.SubclassWindow(hWnd));
    // The same handle as before subclassing: the existing arrows are attached, not replaced by new
    // ones.
    EXPECT_EQ(m_tabs.m_wndSpin.m_hWnd, hWndArrows);
    // The control was created without this style, so subclassing must have added it.
    EXPECT_TRUE(m_tabs.GetStyle() & WS_CLIPCHILDREN);
}

TEST_F(ThemedTabCtrlTest, Picture)
{
    CreateTabs(0);
    m_tabs.SetCurSel(1);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(m_tabs.m_hWnd, capture, TRUE));
    CVzThemedTabCtrl::ItemRecords records;
    m_tabs.CollectItems(records, true);
    // The selected tab stands out from the header band beside the last tab.
    const CRect rcLast = records.back().rcPainted;
    // Eight pixels past the last tab, where the four short tabs leave the header empty.
    const COLORREF clrBand = capture.Pixel(rcLast.right + 8, rcLast.CenterPoint().y);
    const CRect rcSelected = records[1].rcPainted;
    // A few pixels in from the corner, to sample the tab's fill and not its edge.
    EXPECT_NE(capture.Pixel(rcSelected.left + 3, rcSelected.top + 4), clrBand);
    EXPECT_TRUE(TabTest::WritePicture(m_tabs.m_hWnd, "themed-tab-ctrl"));
}

} // namespace
