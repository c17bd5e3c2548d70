// The MDI document tabs on a real MDI frame: one tab per child in step with creation, activation and
// destruction; document titles; the strip and the MDI client's border hiding and opening with the
// documents; the close button; a splitter in a document taking its notebook tab's colour; pictures of
// both strips on their frame.
#include "tests/toolkit/bars/tabs/TabTestSupport.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/bars/splitter/VzSplitterWnd.h"
#include "toolkit/bars/tabs/VzTabMdiOneNoteWnd.h"
#include "toolkit/bars/tabs/VzTabMdiWnd.h"
#include "tests/support/WindowTestHarness.h"

#include "framework/include/afxpriv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The tests build a real MDI frame through TabMdiFixture, open documents with AddChild and compare
// what the strip says with what MDI says. Settle drives both sides: it empties the message queue,
// sends the strip its synchronisation ticks by hand and lays out the frame, so a test calls it
// after a change that the strip learns of only by synchronising. Tabs are looked up by the child's
// window handle, not by a remembered index. The global paint manager is set before the fixture's
// windows are created. MFC frames and children delete themselves with their windows, so a test
// keeps a handle where it must ask about a closed document.
constexpr UINT kTabsId = 0x2000;

template <class TTabs, class TFrame = CMDIFrameWnd> class TabMdiFixture
{
public:
    bool Create(DWORD dwTabStyle)
    {
        // A plain pointer, because an MFC frame window deletes itself when its window is
        // destroyed; a smart pointer would delete it a second time.
        m_pFrame = new TFrame;
        if (!m_pFrame->Create(nullptr, _T("Documents"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 480, 320)))
            return false;
        m_hWndFrame = m_pFrame->m_hWnd;
        m_pTabs = std::make_unique<TTabs>();
        // The empty rectangle is enough: the frame's RecalcLayout, called in Settle, gives the
        // strip its place.
        if (!m_pTabs->Create(m_pFrame, CRect(0, 0, 0, 0), kTabsId, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                             dwTabStyle))
            return false;
        // Topmost keeps ordinary windows from covering the frame while its pixels are read.
        // SWP_SHOWWINDOW is needed too, as WS_OVERLAPPEDWINDOW does not include WS_VISIBLE.
        m_pFrame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 480, 320, SWP_SHOWWINDOW);
        Settle();
        return true;
    }

    // Destroying the window takes the children with it and deletes the frame object. The pump runs
    // while m_pTabs still exists, since members are destroyed only after this body, so messages
    // left in the queue still find the strip object.
    ~TabMdiFixture()
    {
        if (::IsWindow(m_hWndFrame))
            ::DestroyWindow(m_hWndFrame);
        WindowTest::PumpUntilIdle();
    }

    // Returns null when the window cannot be made. The child belongs to its window: after
    // MDIDestroy or a close the returned pointer is dangling.
    CMDIChildWnd* AddChild(LPCTSTR lpszTitle, DWORD dwStyle = WS_OVERLAPPEDWINDOW)
    {
        auto* pChild = new CMDIChildWnd;
        if (!pChild->Create(nullptr, lpszTitle, WS_CHILD | WS_VISIBLE | dwStyle, CRect(10, 10, 210, 160),
                            m_pFrame))
            return nullptr;
        // Settling here means the caller gets a child whose tab is already in the strip.
        Settle();
        return pChild;
    }

    // Runs the timer ticks a synchronisation waits for, and the frame's idle-time layout.
    void Settle()
    {
        WindowTest::PumpUntilIdle();
        // The bound is inclusive: a delay of 2 sends 3 ticks, and a delay of 0 still sends one.
        // Sending the ticks directly spares the test from waiting for the real timer.
        for (int i = 0; i <= m_pTabs->m_nSyncDelayTicks; ++i)
            m_pTabs->SendMessage(WM_TIMER, TTabs::kTimerSync);
        // Comes after the ticks, because a synchronisation may show or hide the strip, which
        // changes the room left for the MDI client.
        m_pFrame->RecalcLayout();
        WindowTest::PumpUntilIdle();
    }

    HWND Client() const { return m_pFrame->m_hWndMDIClient; }

    // How far the client area lies inside the window on each side.
    CRect ClientInsets() const
    {
        CRect rcWindow, rcClient;
        ::GetWindowRect(Client(), &rcWindow);
        ::GetClientRect(Client(), &rcClient);
        ::MapWindowPoints(Client(), nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
        // The result holds four widths, not a rectangle. With the client area mapped to the
        // screen, a window whose left is 100 and whose client starts at 102 gives a left inset of
        // 2; right and bottom are subtracted the other way round, so that an inset is positive
        // there too.
        return CRect(rcClient.left - rcWindow.left, rcClient.top - rcWindow.top,
                     rcWindow.right - rcClient.right, rcWindow.bottom - rcClient.bottom);
    }

    TFrame* m_pFrame = nullptr;
    // Kept beside m_pFrame so that the destructor can ask whether the window still exists without
    // touching a frame object that may have deleted itself.
    HWND m_hWndFrame = nullptr;
    std::unique_ptr<TTabs> m_pTabs;
};

class TabMdiTest : public testing::Test
{
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can use m_mdi without
    // checking it.
    void SetUp() override
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
        // Both close styles start switched on, which lets a test see the enabling bit disappear
        // when the document forbids closing.
        ASSERT_TRUE(m_mdi.Create(CVzTabWnd::kStyleShowClose | CVzTabWnd::kStyleEnableClose));
    }

    TabMdiFixture<CVzTabMdiWnd> m_mdi;
};

TEST_F(TabMdiTest, TabsFollowTheChildren)
{
    CVzTabMdiWnd& tabs = *m_mdi.m_pTabs;
    EXPECT_EQ(tabs.GetItemCount(), 0);
    CMDIChildWnd* pFirst = m_mdi.AddChild(_T("Readings"));
    CMDIChildWnd* pSecond = m_mdi.AddChild(_T("Log"));
    ASSERT_TRUE(pFirst && pSecond);
    ASSERT_EQ(tabs.GetItemCount(), 2);
    EXPECT_GE(tabs.FindItemByHwnd(pFirst->m_hWnd, -1, true, true), 0);
    const int nSecond = tabs.FindItemByHwnd(pSecond->m_hWnd, -1, true, true);
    EXPECT_EQ(tabs.GetSelectedIndex(), nSecond);
    EXPECT_STREQ(tabs.GetItemAt(nSecond)->GetText(), _T("Log"));

    // A click on the other tab activates its document.
    const int nFirst = tabs.FindItemByHwnd(pFirst->m_hWnd, -1, true, true);
    tabs.SelectItem(nFirst, true, true);
    // The activation is checked only after settling, so the selection read below has also survived
    // a synchronisation with the MDI side.
    m_mdi.Settle();
    EXPECT_EQ(m_mdi.m_pFrame->MDIGetActive(), pFirst);
    EXPECT_EQ(tabs.GetSelectedIndex(), nFirst);

    // Activation from the MDI side selects the tab.
    pSecond->MDIActivate();
    m_mdi.Settle();
    EXPECT_EQ(tabs.GetSelectedIndex(), tabs.FindItemByHwnd(pSecond->m_hWnd, -1, true, true));

    // A destroyed document loses its tab; a hidden one keeps a hidden tab.
    pSecond->MDIDestroy();
    m_mdi.Settle();
    EXPECT_EQ(tabs.GetItemCount(), 1);
    // pSecond was deleted with its window and its handle can no longer be read. Searching for a
    // null handle instead shows that no tab stayed behind without a document.
    EXPECT_LT(tabs.FindItemByHwnd(HWND(nullptr), -1, true, true), 0);
    pFirst->ShowWindow(SW_HIDE);
    m_mdi.Settle();
    // The hidden document still counts as an item, and the ASSERT guards the access to index 0
    // below.
    ASSERT_EQ(tabs.GetItemCount(), 1);
    EXPECT_FALSE(tabs.GetItemAt(0)->IsVisible());
}

// A move to the item count puts the document's tab last, selected, with its document active.
TEST_F(TabMdiTest, AMoveToTheCountPutsTheTabLast)
{
    CVzTabMdiWnd& tabs = *m_mdi.m_pTabs;
    CMDIChildWnd* pFirst = m_mdi.AddChild(_T("Readings"));
    CMDIChildWnd* pSecond = m_mdi.AddChild(_T("Log"));
    ASSERT_TRUE(pFirst && pSecond);
    // The move below uses index 0, so this pins which document lies there. The Log document was
    // added last and is active, so the move itself has to change the active document.
    ASSERT_EQ(tabs.FindItemByHwnd(pFirst->m_hWnd, -1, true, true), 0);
    bool bMoved = false;
    // MFC throws exceptions as pointers that the catcher must delete. Catching here turns a throw
    // into a reported failure, and the checks below still run.
    try {
        // With two tabs the target is 2, one past the last index. Taking the tab out shifts the
        // other down to 0, so it ends at index 1.
        bMoved = tabs.MoveItem(0, tabs.GetItemCount(), false);
    } catch (CException* pException) {
        pException->Delete();
        ADD_FAILURE() << "the move threw";
    }
    EXPECT_TRUE(bMoved);
    m_mdi.Settle();
    EXPECT_EQ(tabs.FindItemByHwnd(pFirst->m_hWnd, -1, true, true), 1);
    EXPECT_EQ(tabs.GetSelectedIndex(), 1);
    EXPECT_EQ(m_mdi.m_pFrame->MDIGetActive(), pFirst);
}

TEST_F(TabMdiTest, TabsShowTheDocumentTitle)
{
    CMDIChildWnd* pChild = m_mdi.AddChild(_T("Report"));
    ASSERT_NE(pChild, nullptr);
    CVzTabMdiWnd& tabs = *m_mdi.m_pTabs;
    // The frame's title, not the caption it shows; an empty title falls back to the caption.
    pChild->SetWindowText(_T("Report - changed"));
    // No Settle stands between the change and the read: the tab has to give the right text at
    // once, not after the next synchronisation.
    EXPECT_STREQ(tabs.GetItemAt(0)->GetText(), _T("Report"));
    pChild->SetTitle(_T(""));
    EXPECT_STREQ(tabs.GetItemAt(0)->GetText(), _T("Report - changed"));
}

// A view that shows nothing, for a document shown in several windows.
class CBlankView : public CView
{
public:
    // CView leaves OnDraw pure virtual, so even a view that draws nothing must define it.
    void OnDraw(CDC*) override {}
};

TEST_F(TabMdiTest, TabsNumberTheWindowsOfOneDocument)
{
    CDocument document;
    // The document is a local variable. Without this MFC would delete it once its last view is
    // gone.
    document.m_bAutoDelete = FALSE;
    document.SetTitle(_T("Report"));
    const auto addWindow = [this, &document]() -> CMDIChildWnd* {
        CMDIChildWnd* pChild = m_mdi.AddChild(_T("Report"));
        auto* pView = new CBlankView;
        if (!pChild || !pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), pChild,
                                      AFX_IDW_PANE_FIRST, nullptr))
            return nullptr;
        pChild->SetActiveView(pView, FALSE);
        // A change of the view list makes MFC renumber the frames that show the document: a single
        // frame gets no number, two get 1 and 2. The strip then needs the Settle below to catch
        // up.
        document.AddView(pView);
        m_mdi.Settle();
        return pChild;
    };
    CVzTabMdiWnd& tabs = *m_mdi.m_pTabs;
    // Finds the tab by handle on each call, so it does not depend on tab order. The child must be
    // alive and have a tab.
    const auto tabText = [&tabs](CMDIChildWnd* pChild) {
        return CString(tabs.GetItemAt(tabs.FindItemByHwnd(pChild->m_hWnd, -1, true, true))->GetText());
    };
    CMDIChildWnd* pFirst = addWindow();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(tabText(pFirst), CString(_T("Report"))) << "the only window has no number";
    CMDIChildWnd* pSecond = addWindow();
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(tabText(pFirst), CString(_T("Report:1")));
    EXPECT_EQ(tabText(pSecond), CString(_T("Report:2")));
    // Destroying the child also destroys its view, which leaves the document's list; one window
    // remains and the number goes away.
    pSecond->MDIDestroy();
    m_mdi.Settle();
    EXPECT_EQ(tabText(pFirst), CString(_T("Report")));
}

// A site switched into customize mode without its dialog.
class CModeOnlySite : public CVzCustomizeSite
{
public:
    void SetCustomizeMode(bool bOn)
    {
        // Changes this one bit and keeps the rest of the inherited state word, so nothing else
        // about the site changes.
        m_nState = bOn ? (m_nState | kStateCustomizeMode) : (m_nState & ~kStateCustomizeMode);
    }
};

TEST_F(TabMdiTest, InCustomizeModeTheTabsLeaveTheDocumentsAlone)
{
    CMDIChildWnd* pFirst = m_mdi.AddChild(_T("Readings"));
    CMDIChildWnd* pSecond = m_mdi.AddChild(_T("Log"));
    ASSERT_TRUE(pFirst && pSecond);
    const HWND hWndFrame = m_mdi.m_pFrame->m_hWnd;
    ASSERT_TRUE(g_CmdManager->ProfileWndAdd(CVzCmdManager::kDefaultProfileName, hWndFrame));
    // A failed ASSERT returns from the test at once; the destructor removes the frame from the
    // profile on that path as well. The site is declared later and therefore goes first.
    struct CProfileKept
    {
        HWND hWnd;
        ~CProfileKept() { g_CmdManager->ProfileWndRemove(hWnd); }
    } profile = {hWndFrame};
    CModeOnlySite site;
    ASSERT_TRUE(site.InstallCustomizeSite(m_mdi.m_pFrame, 0x01));
    site.SetCustomizeMode(true);
    CVzTabMdiWnd& tabs = *m_mdi.m_pTabs;
    const int nFirst = tabs.FindItemByHwnd(pFirst->m_hWnd, -1, true, true);
    const int nSecond = tabs.FindItemByHwnd(pSecond->m_hWnd, -1, true, true);
    ASSERT_EQ(tabs.GetSelectedIndex(), nSecond);
    tabs.SelectItem(nFirst, true, true);
    m_mdi.Settle();
    EXPECT_EQ(m_mdi.m_pFrame->MDIGetActive(), pSecond) << "a tab selects no document";
    // The selection must still, or again, match the active document after the refused click.
    EXPECT_EQ(tabs.GetSelectedIndex(), nSecond);
    EXPECT_FALSE(tabs.OnButtonClick(CVzTabWnd::kHitClose, false, CVzTabWnd::kButtonLeft, 0));
    m_mdi.Settle();
    EXPECT_TRUE(::IsWindow(pSecond->m_hWnd)) << "the close button closes nothing";

    site.SetCustomizeMode(false);
    // The same call as above now succeeds, which shows that the mode alone held it back.
    tabs.SelectItem(nFirst, true, true);
    m_mdi.Settle();
    EXPECT_EQ(m_mdi.m_pFrame->MDIGetActive(), pFirst);
}

TEST_F(TabMdiTest, StripAndClientBorderFollowTheVisibleDocuments)
{
    CVzTabMdiWnd& tabs = *m_mdi.m_pTabs;
    // No document: the strip is hidden and the client's border closed on all four sides.
    EXPECT_FALSE(tabs.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(m_mdi.ClientInsets(), CRect(2, 2, 2, 2));

    CMDIChildWnd* pChild = m_mdi.AddChild(_T("Readings"));
    ASSERT_NE(pChild, nullptr);
    // Reads the strip's own style bit; IsWindowVisible would also depend on its parents.
    EXPECT_TRUE(tabs.GetStyle() & WS_VISIBLE);
    // Open towards the strip above it; the strip's own border is open towards the client below.
    EXPECT_EQ(m_mdi.ClientInsets(), CRect(2, 0, 2, 2));
    CRect rcTabs, rcClient;
    tabs.GetWindowRect(rcTabs);
    ::GetWindowRect(m_mdi.Client(), &rcClient);
    // Both rectangles are in screen coordinates, so equality means that strip and client touch
    // without a gap or overlap.
    EXPECT_EQ(rcTabs.bottom, rcClient.top);

    pChild->ShowWindow(SW_HIDE);
    m_mdi.Settle();
    EXPECT_FALSE(tabs.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(m_mdi.ClientInsets(), CRect(2, 2, 2, 2));
}

TEST_F(TabMdiTest, GrayedCloseCommandDisablesTheCloseButton)
{
    CVzTabMdiWnd& tabs = *m_mdi.m_pTabs;
    CMDIChildWnd* pChild = m_mdi.AddChild(_T("Locked"));
    ASSERT_NE(pChild, nullptr);
    // The state before the menu changes, so that the checks at the end prove a change and not a
    // default.
    EXPECT_TRUE(tabs.GetTabWndStyle() & CVzTabWnd::kStyleEnableClose);
    EXPECT_FALSE(tabs.GetItemAt(0)->GetItemStyleEx() & CVzTabWnd::kItemExNoClose);
    ::EnableMenuItem(::GetSystemMenu(pChild->m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // Graying the menu item sends the strip no message. The activation and the ticks in Settle
    // give it the occasion to look at the menu again.
    pChild->MDIActivate();
    m_mdi.Settle();
    EXPECT_FALSE(tabs.GetTabWndStyle() & CVzTabWnd::kStyleEnableClose);
    EXPECT_TRUE(tabs.GetItemAt(0)->GetItemStyleEx() & CVzTabWnd::kItemExNoClose);
}

TEST_F(TabMdiTest, CloseButtonClosesTheSelectedDocumentOnly)
{
    CVzTabMdiWnd& tabs = *m_mdi.m_pTabs;
    CMDIChildWnd* pFirst = m_mdi.AddChild(_T("Readings"));
    CMDIChildWnd* pSecond = m_mdi.AddChild(_T("Log"));
    ASSERT_TRUE(pFirst && pSecond);
    // Copied while both children live: closing one deletes its object, and IsWindow needs only the
    // handle.
    const HWND hWndFirst = pFirst->m_hWnd, hWndSecond = pSecond->m_hWnd;

    // Nothing selected: nothing closes.
    tabs.SelectItem(-1, false, false);
    tabs.OnButtonClick(CVzTabWnd::kHitClose, false, CVzTabWnd::kButtonLeft, 0);
    // Lets a posted close arrive, so that one sent by mistake would show in the next check.
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(hWndFirst) && ::IsWindow(hWndSecond));

    // A right button never closes; the item close button of the other tab closes the selected one.
    tabs.SelectItem(tabs.FindItemByHwnd(hWndFirst, -1, true, true), true, false);
    EXPECT_FALSE(tabs.OnButtonClick(CVzTabWnd::kHitClose, false, CVzTabWnd::kButtonRight, 0));
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(hWndFirst));
    tabs.OnItemCloseButtonClick(tabs.FindItemByHwnd(hWndSecond, -1, true, true));
    m_mdi.Settle();
    EXPECT_FALSE(::IsWindow(hWndFirst));
    EXPECT_TRUE(::IsWindow(hWndSecond));
    EXPECT_EQ(tabs.GetItemCount(), 1);
}

// A frame that puts one command into the document tabs' menu, and a thread timer that reads the menu from
// inside its tracking loop and closes it.
constexpr UINT kCloseAllCmd = 0x7200;
// Global because a timer callback receives no pointer of the caller's.
std::vector<UINT> g_menuItems;

class CMenuMdiFrame : public CMDIFrameWnd
{
public:
    std::vector<int> events;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CVzControlBar::g_nMsgConstructPopupMenu) {
            auto* pData = reinterpret_cast<CVzControlBar::POPUP_MENU_EVENT_DATA*>(wParam);
            // Recorded before the filling check, so both passes of the message appear in the list.
            events.push_back(pData->m_nEventType);
            // The message comes once before and once after the menu is filled. Inserting on both
            // passes would put the command in twice.
            if (pData->m_bAfterFilling)
                return 0;
            pData->m_pPopup->ItemInsertSpecial(int(kCloseAllCmd), -1, _T("Close all"));
            return 1;
        }
        return CMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
};

void CALLBACK ReadAndCloseMenu(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    ::KillTimer(nullptr, nTimer);
    // With no menu being tracked the list stays empty, and the test's comparison fails.
    if (CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu())
        for (int i = 0; i < pMenu->ItemGetCount(); ++i)
            g_menuItems.push_back(pMenu->ItemGetCmdID(i));
    CVzPopupMenuWnd::stat_CloseOpenMenus();
}

TEST(TabMdiMenuTest, RightClickSelectsTheDocumentAndShowsTheFramesMenu)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
    TabMdiFixture<CVzTabMdiWnd, CMenuMdiFrame> mdi;
    ASSERT_TRUE(mdi.Create(0));
    CMDIChildWnd* pFirst = mdi.AddChild(_T("Readings"));
    ASSERT_NE(mdi.AddChild(_T("Log")), nullptr);
    ASSERT_NE(pFirst, nullptr);
    CVzTabMdiWnd& tabs = *mdi.m_pTabs;
    const int nFirst = tabs.FindItemByHwnd(pFirst->m_hWnd, -1, true, true);
    CPoint point = tabs.GetItemClientRect(tabs.GetItemAt(nFirst)).CenterPoint();
    // WM_CONTEXTMENU carries screen coordinates, while the item rectangle is in the strip's client
    // coordinates.
    tabs.ClientToScreen(&point);
    g_menuItems.clear();
    // Must be set before the message is sent: SendMessage does not return while the menu is
    // tracked, and the menu's own loop is what dispatches this timer.
    ASSERT_NE(::SetTimer(nullptr, 0, 1, ReadAndCloseMenu), 0u);
    tabs.SendMessage(WM_CONTEXTMENU, WPARAM(tabs.m_hWnd), MAKELPARAM(point.x, point.y));
    mdi.Settle();
    EXPECT_EQ(tabs.GetSelectedIndex(), nFirst);
    EXPECT_EQ(mdi.m_pFrame->MDIGetActive(), pFirst);
    EXPECT_EQ(g_menuItems, std::vector<UINT>{kCloseAllCmd});
    using Event = CVzControlBar::POPUP_MENU_EVENT_DATA;
    // One entry for the pass before filling and one for the pass after it.
    EXPECT_EQ(mdi.m_pFrame->events, (std::vector<int>{Event::kMdiTabsMenu, Event::kMdiTabsMenu}));
}

// A document holding a splitter of two panes.
CMDIChildWnd* AddSplitDocument(TabMdiFixture<CVzTabMdiOneNoteWnd>& mdi, CVzSplitterWnd& splitter,
                               CWnd panes[2])
{
    // Splitter and panes belong to the caller and must live as long as their windows are used.
    // Null means that some window could not be made.
    CMDIChildWnd* pChild = mdi.AddChild(_T("Split"));
    if (!pChild || !splitter.CreateStatic(pChild, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return nullptr;
    // Each pane needs the id the splitter computes for its cell, for that is how the splitter
    // finds it.
    for (int i = 0; i < 2; ++i)
        if (!panes[i].Create(_T("STATIC"), _T("pane"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &splitter,
                             splitter.IdFromRowCol(0, i)))
            return nullptr;
    // The width of 80 takes effect only in a layout. The child is laid out first to size the
    // splitter, then the splitter places its panes within that size.
    splitter.SetColumnInfo(0, 80, 10);
    pChild->RecalcLayout();
    splitter.RecalcLayout();
    mdi.Settle();
    return pChild;
}

TEST(TabMdiOneNoteTest, SplitterInADocumentTakesItsTabColour)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
    TabMdiFixture<CVzTabMdiOneNoteWnd> mdi;
    ASSERT_TRUE(mdi.Create(0));
    CVzSplitterWnd splitter;
    CWnd panes[2];
    // A second document gives the strip another tab, so the split document has to be told apart
    // from it.
    mdi.AddChild(_T("Plain"));
    CMDIChildWnd* pChild = AddSplitDocument(mdi, splitter, panes);
    ASSERT_NE(pChild, nullptr);
    CVzTabMdiOneNoteWnd& tabs = *mdi.m_pTabs;
    const int nIndex = tabs.FindItemByHwnd(pChild->m_hWnd, -1, true, false);
    ASSERT_GE(nIndex, 0);
    const COLORREF clrTab = tabs.GetOneNoteItemAt(nIndex)->m_clrFill2;

    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(splitter.m_hWnd, capture));
    CRect rcPane;
    panes[0].GetWindowRect(rcPane);
    CRect rcSplitter;
    splitter.GetWindowRect(rcSplitter);
    // Moves the pane from screen to capture coordinates, whose origin is the splitter's top left
    // corner. A pane's right edge is exclusive, so right + 3 is the fourth pixel past the pane, on
    // the bar.
    rcPane.OffsetRect(-rcSplitter.TopLeft());
    // Between the two panes.
    EXPECT_EQ(capture.Pixel(rcPane.right + 3, rcPane.CenterPoint().y), clrTab);

    // The notebook strip frames the client in the selected document's colour.
    EXPECT_EQ(mdi.ClientInsets(), CRect(4, 0, 4, 4));
    // The border takes the selected document's colour, so the pixel check below means something
    // only if the split document is selected.
    EXPECT_EQ(tabs.GetSelectedIndex(), nIndex);
    ASSERT_TRUE(WindowTest::CaptureScreen(mdi.m_hWndFrame, capture));
    CRect rcClient;
    ::GetWindowRect(mdi.Client(), &rcClient);
    CRect rcFrame;
    ::GetWindowRect(mdi.m_hWndFrame, &rcFrame);
    // The left inset is 4 pixels, columns 0 to 3, so 3 picks the innermost one, next to the client
    // area. With the client at 108 and the frame at 100, x is 11.
    const CPoint inFrame(rcClient.left - rcFrame.left + 3, rcClient.CenterPoint().y - rcFrame.top);
    EXPECT_EQ(capture.Pixel(inFrame.x, inFrame.y), clrTab);
}

TEST(TabMdiPictureTest, BothStripsOnTheirFrame)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
    {
        // The inner scope destroys this frame before the next one opens; both are topmost at the
        // same place and would cover each other in the picture.
        TabMdiFixture<CVzTabMdiWnd> mdi;
        ASSERT_TRUE(mdi.Create(CVzTabWnd::kStyleShowClose | CVzTabWnd::kStyleEnableClose));
        for (LPCTSTR title : {_T("Readings"), _T("Log"), _T("Settings")})
            ASSERT_NE(mdi.AddChild(title), nullptr);
        EXPECT_TRUE(TabTest::WriteScreenPicture(mdi.m_hWndFrame, "tab-mdi-frame"));
    }
    {
        TabMdiFixture<CVzTabMdiOneNoteWnd> mdi;
        ASSERT_TRUE(mdi.Create(CVzTabWnd::kStyleBoldSelection));
        // Added before the split document, which leaves the split one active in the picture.
        ASSERT_NE(mdi.AddChild(_T("Readings")), nullptr);
        CVzSplitterWnd splitter;
        CWnd panes[2];
        ASSERT_NE(AddSplitDocument(mdi, splitter, panes), nullptr);
        EXPECT_TRUE(TabTest::WriteScreenPicture(mdi.m_hWndFrame, "tab-mdi-onenote-frame"));
    }
}

} // namespace
