// The customize dialog against a frame with a customize site: the pages the site flags select, the
// tool-bars page creating (a blank name refused), renaming, deleting (a floating user bar too, with its
// window destroyed or kept) and resetting bars, the commands and keyboard pages, the options page's
// enabled states, a picture of every page, the page layouts checked for overlaps and clipped texts at
// 96 and 144 DPI, the dialog's window classes, and user bars offered by the site's flag alone.
#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/include/afxdlgs.h"
#include "tests/TestPaths.h"
#include "tests/support/DialogLayoutCheck.h"
#include "tests/support/MessageBoxCloser.h"
#include "tests/support/PngWriter.h"
#include "tests/support/ScopedValue.h"
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "tests/toolkit/controls/msgbox/MsgBoxDriver.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"
#include "toolkit/bars/customize/VzCustomizeCommandListBox.h"
#include "toolkit/bars/customize/VzCustomizeDialogIds.h"
#include "toolkit/bars/customize/VzCustomizeDlgToolbarName.h"
#include "toolkit/bars/customize/VzCustomizeForm.h"
#include "toolkit/bars/customize/VzCustomizePageCommands.h"
#include "toolkit/bars/customize/VzCustomizePageKeyboard.h"
#include "toolkit/bars/customize/VzCustomizePageParms.h"
#include "toolkit/bars/customize/VzCustomizePageToolbars.h"
#include "toolkit/bars/customize/VzCustomizeResizerWnd.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

// googletest calls this to print a CString in a failed comparison. The text is converted to narrow
// characters first because the stream takes char.
inline void PrintTo(const CString& text, std::ostream* pStream)
{
    *pStream << '"' << CStringA(text).GetString() << '"';
}

namespace {

// One step run from a thread timer inside a modal dialog's loop, once the dialog is up. The timer ends
// with its step: a timer left ticking would keep every later wait for a quiet queue waiting.
std::function<bool()> g_step;
void CALLBACK RunStep(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    // A step that returns false is tried again at the next tick. One that returns true is dropped
    // and its timer killed. Ticks can also arrive while a step is still running, because a step
    // may send a message that opens a modal box with its own loop.
    if (g_step && g_step()) {
        g_step = nullptr;
        ::KillTimer(nullptr, nTimer);
    }
}

// The enabled top-level dialog of this thread with the caption.
HWND FindDialog(LPCTSTR lpszCaption)
{
    HWND hWnd = ::FindWindow(_T("#32770"), lpszCaption);
    // A disabled dialog counts as not found. A modal box disables its owner, so a step looking for
    // the name dialog waits until the box above it has gone instead of typing underneath it.
    return hWnd && ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd) ? hWnd : nullptr;
}

// A toolkit message box the pages showed: its text and style.
struct ShownBox
{
    CString strText;
    UINT nStyle;
};

// Runs the action, answering each toolkit message box it shows with the button. A system message box
// is refused at once and fails the test: the pages ask and warn through the toolkit's box.
std::vector<ShownBox> AnswerBoxes(int nAnswer, const std::function<void()>& action)
{
    std::vector<ShownBox> boxes;
    // Both helpers last for the whole action and end with this function, so the action has to open
    // its boxes and have them answered before it returns.
    WindowTest::CMessageBoxCloser systemBoxes(IDCANCEL);
    // The handler writes to boxes by reference, so boxes is declared before the driver and
    // outlives it. Text and style are copied out while the box is still open, before the answer is
    // posted.
    msgbox_test::CMsgBoxDriver driver({[&boxes, nAnswer](CVzMsgBox& box) {
        boxes.push_back({box.GetMsgBoxText(), box.GetMsgBoxStyle()});
        msgbox_test::PostClick(box, nAnswer);
    }});
    action();
    EXPECT_TRUE(systemBoxes.Texts().empty()) << "a system message box was shown";
    return boxes;
}

// Drives the customize form through its page objects. Tests open the form, pick a page by index
// and call the page's handlers directly. Modal name dialogs are answered from a timer and message
// boxes through AnswerBoxes.
class CustomizeDialogTest : public CustomizeModeTest
{
protected:
    CVzCustomizeForm* OpenForm()
    {
        // The site returns the form's window handle, null on failure. FromHandlePermanent then
        // yields the C++ object already attached to that handle, and the static cast relies on the
        // mode's window being a CVzCustomizeForm.
        const HWND hWndForm = m_pSite->OpenCustomizeMode();
        EXPECT_NE(hWndForm, nullptr);
        WindowTest::PumpUntilIdle();
        return hWndForm ? static_cast<CVzCustomizeForm*>(CWnd::FromHandlePermanent(hWndForm)) : nullptr;
    }
    template <class PAGE> PAGE* ShowPage(CVzCustomizeForm& form, int nIndex)
    {
        form.SetActivePage(nIndex);
        WindowTest::PumpUntilIdle();
        // The cast gives null when the page at this index is of another class, so the callers'
        // null check also proves the order of the pages.
        return dynamic_cast<PAGE*>(form.GetActivePage());
    }
    // Reads the control's own style bit. IsWindowVisible would also be false whenever a parent
    // window is hidden, which says nothing about the control itself. The control must exist, as
    // the pointer is used unchecked.
    static bool IsShown(CWnd& page, UINT nId) { return (page.GetDlgItem(int(nId))->GetStyle() & WS_VISIBLE) != 0; }
    static bool IsEnabled(CWnd& page, UINT nId) { return page.GetDlgItem(int(nId))->IsWindowEnabled() != FALSE; }
    // Answers the name dialog with each name in turn (OK after each), the message box closer taking
    // what they raise.
    void AnswerNameDialog(LPCTSTR lpszCaption, std::vector<CString> names)
    {
        // The step runs after this function has returned, so the names live in a shared pointer
        // the lambda keeps. The caption is kept as a bare pointer and must outlive the step;
        // string literals do. At least one name is needed, because the step reads the front one.
        auto pNames = std::make_shared<std::vector<CString>>(std::move(names));
        g_step = [lpszCaption, pNames] {
            HWND hDialog = FindDialog(lpszCaption);
            // Not up yet, or disabled under a message box: the next tick tries again.
            if (!hDialog)
                return false;
            ::SetDlgItemText(hDialog, IDC_VZ_CUSTOMIZE_TOOLBAR_NAME, pNames->front());
            // The name is taken off before OK is sent, because the send may not return until a box
            // raised by that name is answered. Ticks in the meantime must already see the next
            // name.
            pNames->erase(pNames->begin());
            ::SendMessage(hDialog, WM_COMMAND, IDOK, 0);
            // With "   " and " Mine " the first successful run types the blank name and returns
            // false. The next one types " Mine ", finds the list empty and returns true, which
            // ends the timer.
            return pNames->empty();
        };
        // The id stays in m_nTimer even after RunStep has killed its timer. Killing it here keeps
        // an unfinished earlier timer from running the new step alongside the new timer.
        if (m_nTimer)
            ::KillTimer(nullptr, m_nTimer);
        // A timer without a window gets its id from the system, and RunStep receives that id as
        // nTimer. It must be set before the modal dialog opens, since the dialog's own loop
        // dispatches the ticks.
        m_nTimer = ::SetTimer(nullptr, 0, 20, RunStep);
    }
    void TearDown() override
    {
        // The timer and the step go before the base class takes the frame down. g_step is global,
        // so a step whose dialog did not open would otherwise be left for the next test.
        if (m_nTimer)
            ::KillTimer(nullptr, m_nTimer);
        g_step = nullptr;
        CustomizeModeTest::TearDown();
    }
    // Writes the sheet's picture as the screen shows it, where the chosen page's tab shows its label:
    // dark text inside the tab's border.
    void WritePicture(CVzCustomizeForm& form, const char* pszName)
    {
        // RDW_UPDATENOW paints the sheet, its frame and its children before the call returns, so
        // the capture does not catch a half-painted window.
        form.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreen(form.m_hWnd, capture));
        // The picture is written before the label is checked, so it is there to look at when that
        // check fails.
        EXPECT_TRUE(WindowTest::WritePng(capture, PicturePath(pszName).wstring()));
        CTabCtrl* pTab = form.GetTabControl();
        ASSERT_NE(pTab, nullptr);
        CRect rcTab, rcForm;
        ASSERT_TRUE(pTab->GetItemRect(pTab->GetCurSel(), rcTab));
        // The tab's rectangle goes from tab control coordinates to screen coordinates, then to
        // picture coordinates by taking off the sheet's corner. With the sheet at (100, 50), a tab
        // at screen (112, 80) is looked up at (12, 30).
        pTab->ClientToScreen(rcTab);
        form.GetWindowRect(rcForm);
        rcTab.OffsetRect(-rcForm.TopLeft());
        // Leaves out the tab's border, whose dark pixels could pass for a label.
        rcTab.DeflateRect(3, 3);
        bool bLabel = false;
        for (int y = rcTab.top; y < rcTab.bottom && !bLabel; ++y)
            for (int x = rcTab.left; x < rcTab.right && !bLabel; ++x) {
                const COLORREF clr = capture.Pixel(x, y);
                // One pixel with red, green and blue all below 0x60 is enough, and both loops stop
                // there. Black text counts; a strong blue does not, because its blue part is too
                // high.
                bLabel = GetRValue(clr) < 0x60 && GetGValue(clr) < 0x60 && GetBValue(clr) < 0x60;
            }
        EXPECT_TRUE(bLabel) << pszName << ": the chosen page's tab shows no label";
    }

    // The id of the last timer AnswerNameDialog set, 0 when it has set none.
    UINT_PTR m_nTimer = 0;
};

TEST_F(CustomizeDialogTest, PagesFollowTheSiteFlagsAndCloseEndsTheMode)
{
    CVzCustomizeForm* pForm = OpenForm();
    ASSERT_NE(pForm, nullptr);
    // The fixture's site offers four pages. Their order gives the indexes the other tests pass to
    // ShowPage: 0 toolbars, 1 commands, 2 keyboard, 3 options.
    EXPECT_EQ(pForm->GetPageCount(), 4);
    const LPCTSTR titles[] = {_T("Toolbars"), _T("Commands"), _T("Keyboard"), _T("Options")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pForm->GetPage(i)->m_strCaption, CString(titles[i]));
    CString strClose;
    pForm->GetDlgItem(IDCANCEL)->GetWindowText(strClose);
    EXPECT_EQ(strClose, CString(_T("Close")));
    // The sheet still has its OK button, but hidden; Close is the Cancel button under another
    // caption.
    EXPECT_FALSE(pForm->GetDlgItem(IDOK)->IsWindowVisible());
    // The Close button keeps its margin from the sheet's corner.
    CRect rcSheet, rcClose;
    pForm->GetWindowRect(rcSheet);
    pForm->GetDlgItem(IDCANCEL)->GetWindowRect(rcClose);
    // Both rectangles are in screen coordinates, so the margin is measured to the outer edge of
    // the sheet's window, frame included, and not to its client area.
    EXPECT_EQ(rcSheet.right - rcClose.right, CVzCustomizeForm::kCloseButtonMargin);
    EXPECT_EQ(rcSheet.bottom - rcClose.bottom, CVzCustomizeForm::kCloseButtonMargin);

    // The handle is kept because the form object may not outlive the close; from there on only the
    // handle is asked about.
    const HWND hWndForm = pForm->m_hWnd;
    pForm->SendMessage(WM_COMMAND, IDCANCEL);
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(m_pSite->IsCustomizeMode());
    EXPECT_FALSE(::IsWindow(hWndForm));
}

TEST_F(CustomizeDialogTest, ASiteWithTheToolbarsPageOnlyHidesTheBarButtons)
{
    // The old site is destroyed before the new one is built. Assigning the new one straight away
    // would construct it while the old one was still installed on the same frame.
    m_pSite.reset();
    m_pSite = std::make_unique<CTestCustomizeSite>();
    ASSERT_NE(m_pSite->AddAccelTable(L"Default", true), nullptr);
    // The toolbars page flag alone: no user tool bars and no other pages.
    ASSERT_TRUE(m_pSite->InstallCustomizeSite(m_pFrame, CVzCustomizeSite::kSiteToolbarsPage));
    CVzCustomizeForm* pForm = OpenForm();
    ASSERT_NE(pForm, nullptr);
    ASSERT_EQ(pForm->GetPageCount(), 1);
    auto* pPage = ShowPage<CVzCustomizePageToolbars>(*pForm, 0);
    ASSERT_NE(pPage, nullptr);
    for (UINT nId : {IDC_VZ_CUSTOMIZE_BAR_CREATE, IDC_VZ_CUSTOMIZE_BAR_RENAME, IDC_VZ_CUSTOMIZE_BAR_DELETE,
                     IDC_VZ_CUSTOMIZE_BAR_RESET, IDC_VZ_CUSTOMIZE_MENU_COMBO, IDC_VZ_CUSTOMIZE_MENU_LABEL})
        EXPECT_FALSE(IsShown(*pPage, nId)) << nId;
}

// A frame without the toolkit's dock bars: the site cannot make user bars there.
class CustomizeDialogPlainFrameTest : public BarsFrameTest
{
};

// Uses its own site, because this fixture supplies a plain frame without the customize fixture's
// site and bars.
TEST_F(CustomizeDialogPlainFrameTest, TheToolbarsPageOffersUserBarsByTheSitesFlagAlone)
{
    CTestCustomizeSite site;
    ASSERT_NE(site.AddAccelTable(L"Default", true), nullptr);
    ASSERT_TRUE(site.InstallCustomizeSite(m_pFrame, CVzCustomizeSite::kSiteToolbarsPage |
                                                        CVzCustomizeSite::kSiteUserToolbars |
                                                        CVzCustomizeSite::kSiteCommandsPage));
    // The premise of the test: the site reports that it cannot create user bars here, so buttons
    // shown further down can only follow from kSiteUserToolbars.
    ASSERT_FALSE(site.CanCreateUserToolbars());
    const HWND hWndForm = site.OpenCustomizeMode();
    ASSERT_NE(hWndForm, nullptr);
    WindowTest::PumpUntilIdle();
    auto* pForm = static_cast<CVzCustomizeForm*>(CWnd::FromHandlePermanent(hWndForm));
    ASSERT_NE(pForm, nullptr);
    pForm->SetActivePage(0);
    WindowTest::PumpUntilIdle();
    CWnd* pPage = pForm->GetActivePage();
    ASSERT_NE(dynamic_cast<CVzCustomizePageToolbars*>(pPage), nullptr);
    for (UINT nId : {IDC_VZ_CUSTOMIZE_BAR_CREATE, IDC_VZ_CUSTOMIZE_BAR_RENAME, IDC_VZ_CUSTOMIZE_BAR_DELETE,
                     IDC_VZ_CUSTOMIZE_BAR_RESET})
        EXPECT_TRUE(pPage->GetDlgItem(int(nId))->GetStyle() & WS_VISIBLE) << nId;
    // The mode is ended while the local site still exists, since the site is destroyed when the
    // test returns.
    pForm->SendMessage(WM_COMMAND, IDCANCEL);
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(site.IsCustomizeMode());
}

TEST_F(CustomizeDialogTest, ToolbarsPageCreatesRenamesDeletesAndResetsBars)
{
    CVzCustomizeForm* pForm = OpenForm();
    ASSERT_NE(pForm, nullptr);
    auto* pPage = ShowPage<CVzCustomizePageToolbars>(*pForm, 0);
    ASSERT_NE(pPage, nullptr);
    CVzCustomizeToolbarsListBox& list = pPage->GetBarList();
    ASSERT_EQ(list.GetCount(), 2);
    CString strText;
    list.GetText(0, strText);
    EXPECT_EQ(strText, CString(_T("First")));
    EXPECT_EQ(list.GetCheck(0), 1);
    // One menu context: no "Show menu:".
    EXPECT_FALSE(IsShown(*pPage, IDC_VZ_CUSTOMIZE_MENU_COMBO));
    // A bar that the user did not create can be reset but not renamed or deleted. For the user bar
    // created below the three states are the other way round.
    EXPECT_EQ(pPage->GetSelectedBar(), m_pFirst);
    EXPECT_TRUE(IsEnabled(*pPage, IDC_VZ_CUSTOMIZE_BAR_RESET));
    EXPECT_FALSE(IsEnabled(*pPage, IDC_VZ_CUSTOMIZE_BAR_RENAME));
    EXPECT_FALSE(IsEnabled(*pPage, IDC_VZ_CUSTOMIZE_BAR_DELETE));
    WritePicture(*pForm, "page_toolbars.png");

    {
        // A blank name is refused and the dialog stays for the next one.
        AnswerNameDialog(_T("New Toolbar"), {_T("   "), _T(" Mine ")});
        // OnCreateBar runs the name dialog modally and returns after the second name is accepted,
        // so the answers had to be armed beforehand. The blank name raises the one box expected
        // here.
        const std::vector<ShownBox> boxes = AnswerBoxes(IDOK, [pPage] { pPage->OnCreateBar(); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].strText, CString(_T("Toolbar name can not be blank. Type a name.")));
        // The mask leaves just the button set, so an icon in the style does not matter to the
        // comparison.
        EXPECT_EQ(boxes[0].nStyle & MB_TYPEMASK, UINT(MB_OK));
    }
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetCurSel(), 2);
    list.GetText(2, strText);
    // " Mine " was typed: the spaces around the name are trimmed off.
    EXPECT_EQ(strText, CString(_T("Mine")));
    CVzToolControlBar* pUserBar = pPage->GetSelectedBar();
    ASSERT_NE(pUserBar, nullptr);
    EXPECT_TRUE(pUserBar->IsWindowVisible());
    EXPECT_TRUE(IsEnabled(*pPage, IDC_VZ_CUSTOMIZE_BAR_RENAME));
    EXPECT_TRUE(IsEnabled(*pPage, IDC_VZ_CUSTOMIZE_BAR_DELETE));
    EXPECT_FALSE(IsEnabled(*pPage, IDC_VZ_CUSTOMIZE_BAR_RESET));

    AnswerNameDialog(_T("Rename Toolbar"), {_T("&Ours")});
    pPage->OnRenameBar();
    WindowTest::PumpUntilIdle();
    list.GetText(2, strText);
    // "&Ours" was typed: the ampersand is dropped, both in the list and in the bar's window text.
    EXPECT_EQ(strText, CString(_T("Ours")));
    pUserBar->GetWindowText(strText);
    EXPECT_EQ(strText, CString(_T("Ours")));

    {
        // No must leave the bar in the list, so the same bar can be deleted with Yes right after.
        const std::vector<ShownBox> boxes = AnswerBoxes(IDNO, [pPage] { pPage->OnDeleteBar(); });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].strText, CString(_T("Are you sure you want to delete the 'Ours' toolbar?")));
        EXPECT_EQ(boxes[0].nStyle & MB_TYPEMASK, UINT(MB_YESNO));
        EXPECT_EQ(list.GetCount(), 3) << "No keeps the bar";
    }
    EXPECT_EQ(AnswerBoxes(IDYES, [pPage] { pPage->OnDeleteBar(); }).size(), 1u);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(list.GetCount(), 2);
    // The deleted bar was the selected one; the selection goes to the first bar, which is the bar
    // the reset below works on.
    EXPECT_EQ(list.GetCurSel(), 0);

    // Reset brings back the first bar's buttons after one was taken away.
    const std::vector<UINT> before = BarIds(*m_pFirst);
    // Takes one button away so that the reset has something to restore; the ids were noted
    // beforehand for the comparison.
    m_pFirst->RemoveButton(0, true);
    EXPECT_EQ(AnswerBoxes(IDYES, [pPage] { pPage->OnResetBar(); }).size(), 1u);
    EXPECT_EQ(BarIds(*m_pFirst), before);
}

// A deleted user bar's memory stays as a window object whose DestroyWindow notes the call: a use of the
// bar after its deletion (reading its window handle, destroying it again) is seen instead of running
// into freed memory.
bool g_bDeletedBarUsed = false;

// Takes the place of a deleted bar. The handle 1 is not null, so code that tests the handle
// believes there is still a window and goes on to DestroyWindow, which sets the flag and touches
// no real window.
class CTombstoneWnd : public CWnd
{
public:
    CTombstoneWnd() { m_hWnd = reinterpret_cast<HWND>(1); }
    BOOL DestroyWindow() override
    {
        g_bDeletedBarUsed = true;
        return FALSE;
    }
};
// One entry per deleted CWatchedUserBar, so its size counts deletions. The memory belongs to this
// list until TearDown releases it.
std::vector<CTombstoneWnd*> g_tombstones;

// A user bar whose memory is not released on deletion. The virtual destructor makes a delete
// through a base class pointer end in this operator delete as well.
class CWatchedUserBar : public CVzToolControlBar
{
public:
    // Takes the memory from the global operator new, to match the global operator delete that
    // TearDown calls on it.
    static void* operator new(size_t nSize) { return ::operator new(nSize); }
    // Runs after the bar's destructors, so the memory is free to hold a new object; the tombstone
    // is built at the bar's own address.
    static void operator delete(void* p) { g_tombstones.push_back(::new (p) CTombstoneWnd); }
};
// A larger tombstone would write past the end of the bar's memory.
static_assert(sizeof(CTombstoneWnd) <= sizeof(CWatchedUserBar));

class CustomizeUserBarDeleteTest : public CustomizeDialogTest
{
protected:
    void SetUp() override
    {
        CustomizeDialogTest::SetUp();
        g_bDeletedBarUsed = false;
    }
    void TearDown() override
    {
        // The base class goes first, because taking the frame down may delete further watched bars
        // and so add tombstones. The made-up handle is then cleared, so that the CWnd destructor
        // finds no window to destroy.
        CustomizeDialogTest::TearDown();
        for (CTombstoneWnd* pTombstone : g_tombstones) {
            pTombstone->m_hWnd = nullptr;
            pTombstone->~CTombstoneWnd();
            ::operator delete(pTombstone);
        }
        // The next test counts deletions from zero.
        g_tombstones.clear();
    }
    // A user bar floating alone in its floating frame, and that frame.
    CWatchedUserBar* CreateFloatingUserBar(HWND* phWndFloating)
    {
        // The site is handed the bar object to use, so the bar it returns can be cast back to the
        // watched class.
        auto* pBar = static_cast<CWatchedUserBar*>(
            m_pSite->CreateUserToolbar(_T("Floating"), 0, false, new CWatchedUserBar));
        if (!pBar)
            return nullptr;
        // The tombstone stands in for the bar only where the window object starts the bar.
        EXPECT_EQ(static_cast<void*>(static_cast<CWnd*>(pBar)), static_cast<void*>(pBar));
        pBar->FloatControlBar(400, 200, CBRS_ALIGN_TOP);
        WindowTest::PumpUntilIdle();
        EXPECT_TRUE(pBar->IsFloating());
        CFrameWnd* pFloating = pBar->GetParentFrame();
        // A floating bar's parent frame is its own small frame and not the main one. The handle is
        // returned because the tests ask about that frame after it has gone.
        EXPECT_NE(pFloating, m_pFrame);
        *phWndFloating = pFloating ? pFloating->m_hWnd : nullptr;
        return pBar;
    }
};

TEST_F(CustomizeUserBarDeleteTest, DeletingAFloatingUserBarOnTheToolbarsPageEndsWithTheBar)
{
    CVzCustomizeForm* pForm = OpenForm();
    ASSERT_NE(pForm, nullptr);
    auto* pPage = ShowPage<CVzCustomizePageToolbars>(*pForm, 0);
    ASSERT_NE(pPage, nullptr);
    HWND hWndFloating = nullptr;
    CWatchedUserBar* pBar = CreateFloatingUserBar(&hWndFloating);
    ASSERT_NE(pBar, nullptr);
    CVzCustomizeToolbarsListBox& list = pPage->GetBarList();
    // The page was open before the bar was made, so the third entry shows that the list takes in
    // new bars.
    ASSERT_EQ(list.GetCount(), 3);
    // The user picks the bar in the list and presses Delete.
    ::SetWindowPos(pForm->m_hWnd, nullptr, 660, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Real mouse input goes to whatever window lies under the point, so the sheet is moved to
    // (660, 10), away from the bar floated at (400, 200), and brought to the front.
    ASSERT_TRUE(WindowTest::Activate(pForm->m_hWnd));
    CRect rcItem;
    ASSERT_NE(list.GetItemRect(list.FindBar(pBar), rcItem), LB_ERR);
    list.ClientToScreen(rcItem);
    // Right of the item's check box.
    const CPoint ptItem(rcItem.left + rcItem.Width() / 2, rcItem.CenterPoint().y);
    WindowTest::SendMouse(ptItem, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(ptItem, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    ASSERT_EQ(pPage->GetSelectedBar(), pBar);
    CRect rcDelete;
    pPage->GetDlgItem(IDC_VZ_CUSTOMIZE_BAR_DELETE)->GetWindowRect(rcDelete);
    const CPoint ptDelete = rcDelete.CenterPoint();
    EXPECT_EQ(AnswerBoxes(IDYES,
                          [ptDelete] {
                              // The clicks are only queued by the system. Pumping inside the
                              // action makes the page handle them, and lets its box open and be
                              // answered, while the helpers of AnswerBoxes still exist.
                              WindowTest::SendMouse(ptDelete, MOUSEEVENTF_LEFTDOWN);
                              WindowTest::SendMouse(ptDelete, MOUSEEVENTF_LEFTUP);
                              WindowTest::PumpUntilIdle();
                          })
                  .size(),
              1u);
    WindowTest::PumpUntilIdle();
    // A second delete of the same bar would add a second tombstone.
    ASSERT_EQ(g_tombstones.size(), 1u) << "the bar is deleted once";
    EXPECT_FALSE(g_bDeletedBarUsed) << "the bar was used after its floating frame deleted it";
    EXPECT_FALSE(::IsWindow(hWndFloating)) << "its floating frame went with it";
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(CustomizeUserBarDeleteTest, AFloatingUserBarDeletedWithItsWindowKeptLeavesOnlyItsFloatingFrame)
{
    HWND hWndFloating = nullptr;
    CWatchedUserBar* pBar = CreateFloatingUserBar(&hWndFloating);
    ASSERT_NE(pBar, nullptr);
    const HWND hWndBar = pBar->m_hWnd;
    // The second argument true keeps the bar's window and object: the bar is taken out of the
    // site, the frame and its floating frame, but lives on hidden. The customize form is not
    // needed for this.
    ASSERT_TRUE(m_pSite->DeleteUserToolbar(pBar, true));
    WindowTest::PumpUntilIdle();
    // Stops the test here on failure, because the lines below still use the bar.
    ASSERT_TRUE(g_tombstones.empty()) << "the kept bar was deleted with its floating frame";
    EXPECT_TRUE(::IsWindow(hWndBar));
    EXPECT_FALSE(::IsWindowVisible(hWndBar));
    EXPECT_EQ(pBar->m_pDockBar, nullptr);
    EXPECT_FALSE(::IsWindow(hWndFloating));
    EXPECT_FALSE(m_pSite->IsBarRegistered(pBar));
    EXPECT_EQ(m_pFrame->m_listControlBars.Find(pBar), nullptr);
    // Destroying the kept window also deletes the bar object, which is why a tombstone appears
    // now.
    pBar->DestroyWindow();
    EXPECT_EQ(g_tombstones.size(), 1u);
    EXPECT_FALSE(g_bDeletedBarUsed);
}

// Deleting a user bar closes every open pop-up menu first: none may still show the bar's commands.
TEST_F(CustomizeDialogTest, DeletingAUserBarClosesTheOpenMenus)
{
    CVzToolControlBar* pBar = m_pSite->CreateUserToolbar(_T("User"), 0, false);
    ASSERT_NE(pBar, nullptr);
    auto* pMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(m_hWndFrame));
    ASSERT_TRUE(pMenu->ItemInsert(ID_BARS_LOG, -1, _T("Log")));
    // Returns while the menu is still open, so the test can go on to delete the bar under it.
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, 100, 100));
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    ASSERT_TRUE(m_pSite->DeleteUserToolbar(pBar, false));
    // Checked before any messages are pumped: the menus have to be closed by the time
    // DeleteUserToolbar returns.
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    WindowTest::PumpUntilIdle();
}

TEST_F(CustomizeDialogTest, ABarShownOrHiddenMeanwhileIsCheckedOnTheToolbarsPage)
{
    CVzCustomizeForm* pForm = OpenForm();
    ASSERT_NE(pForm, nullptr);
    auto* pPage = ShowPage<CVzCustomizePageToolbars>(*pForm, 0);
    ASSERT_NE(pPage, nullptr);
    CVzCustomizeToolbarsListBox& list = pPage->GetBarList();
    const int nSecond = list.FindBar(m_pSecond);
    ASSERT_GE(nSecond, 0);
    for (const bool bShow : {false, true}) {
        // FALSE asks for the change at once and not delayed. The check box may still follow later,
        // hence the wait below.
        m_pFrame->ShowControlBar(m_pSecond, bShow, FALSE);
        const DWORD dwDeadline = ::GetTickCount() + 5000;
        // Waits up to five seconds for the check to follow. The signed difference holds when the
        // tick count wraps: at tick 0xFFFFFF00 with the deadline at 0x100 it is -512, so the wait
        // goes on.
        while (list.GetCheck(nSecond) != int(bShow) && int(::GetTickCount() - dwDeadline) < 0) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            WindowTest::PumpUntilIdle();
        }
        EXPECT_EQ(list.GetCheck(nSecond), int(bShow)) << (bShow ? "shown" : "hidden") << " bar's check";
    }
}

// The tool bars page lists every control bar that takes part in customization, not only tool bars, under
// its window text; a bar destroyed while customizing leaves the list at the next refresh.
TEST_F(CustomizeDialogTest, TheToolbarsPageListsEveryBarTakingPartAndDropsOneThatWent)
{
    auto* pPanel = new CVzControlBar;
    ASSERT_TRUE(pPanel->CreateBar(_T("Panel"), m_pFrame, 0xE870, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    // This flag makes a bar that is no tool bar take part in customization. It is set before the
    // form opens, so the first filling of the list finds it.
    pPanel->m_nFlashAndUpdateFlags |= CVzControlBar::kInCustomization;
    m_pFrame->RecalcLayout();
    CVzCustomizeForm* pForm = OpenForm();
    ASSERT_NE(pForm, nullptr);
    auto* pPage = ShowPage<CVzCustomizePageToolbars>(*pForm, 0);
    ASSERT_NE(pPage, nullptr);
    CVzCustomizeToolbarsListBox& list = pPage->GetBarList();
    const int nPanel = list.FindBar(pPanel);
    ASSERT_GE(nPanel, 0) << "the panel bar is offered";
    CString strText;
    list.GetText(nPanel, strText);
    EXPECT_EQ(strText, CString(_T("Panel")));
    EXPECT_GE(list.FindBar(m_pFirst), 0);

    pPanel->DestroyWindow();
    // Asks the site for a refresh of the form; the bars that still exist must stay listed.
    ASSERT_TRUE(m_pSite->SyncCustomizeForm());
    WindowTest::PumpUntilIdle();
    EXPECT_LT(list.FindBar(pPanel), 0) << "the bar that went is no longer listed";
    EXPECT_GE(list.FindBar(m_pFirst), 0);
}

TEST_F(CustomizeDialogTest, CommandsPageListsTheCategoriesAndDescribesTheCommand)
{
    // The status tip is set before the form opens; the page shows it as the command's description.
    if (CVzCmdItem* pItem = g_CmdManager->CmdGetPtr(CVzCmdManager::kDefaultProfileName, ID_BARS_OPEN))
        pItem->m_sTipStatus = _T("Opens a configuration");
    CVzCustomizeForm* pForm = OpenForm();
    ASSERT_NE(pForm, nullptr);
    auto* pPage = ShowPage<CVzCustomizePageCommands>(*pForm, 1);
    ASSERT_NE(pPage, nullptr);
    auto* pCategories = static_cast<CListBox*>(pPage->GetDlgItem(IDC_VZ_CUSTOMIZE_CATEGORIES));
    ASSERT_EQ(pCategories->GetCount(), 2);
    CString strText;
    pCategories->GetText(0, strText);
    EXPECT_EQ(strText, CString(_T("File")));
    CVzCustomizeCommandListBox& commands = pPage->GetCommandList();
    ASSERT_EQ(commands.GetCount(), 5);
    // SetCurSel sends no selection notice to the page, so the handler is called by hand.
    commands.SetCurSel(1);
    pPage->OnSelectCommand();
    CString strDescription;
    pPage->GetDlgItemText(IDC_VZ_CUSTOMIZE_DESCRIPTION, strDescription);
    EXPECT_EQ(strDescription, CString(_T("Opens a configuration")));
    EXPECT_FALSE(commands.CanMoveCommand()) << "commands leave the list only as copies";
    WritePicture(*pForm, "page_commands.png");
}

TEST_F(CustomizeDialogTest, KeyboardPageAssignsMovesAndRemovesKeys)
{
    CustomizeAccelTable* pTable = m_pSite->GetAccelTableAt(0);
    CVzCustomizeForm* pForm = OpenForm();
    ASSERT_NE(pForm, nullptr);
    auto* pPage = ShowPage<CVzCustomizePageKeyboard>(*pForm, 2);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->GetSelectedTable(), pTable);
    EXPECT_FALSE(IsShown(*pPage, IDC_VZ_CUSTOMIZE_ACCEL_COMBO));
    // Without the site flag a key typed alone takes Ctrl.
    EXPECT_EQ(pPage->GetHotKeyEditor().GetModifierMask(), FCONTROL);
    CVzCustomizeCommandListBox& commands = pPage->GetCommandList();
    // The command in the accelerator is 0 because it only serves to fill the editor and to build
    // the key that is looked up in the table.
    const ACCEL ctrlQ = {FCONTROL | FVIRTKEY, 'Q', 0};
    const CVzCustomizeCmdKeyInfo key = CVzCustomizeCmdKeyInfo::FromAccel(ctrlQ);
    struct Step
    {
        int nCommand;
        UINT nOwner;
    } steps[] = {{0, ID_BARS_NEW}, {1, ID_BARS_OPEN}};
    // Gives Ctrl+Q to the first command, then to the second. In the second round the key already
    // has an owner and must pass to the new command, which then shows exactly one key.
    for (const Step& step : steps) {
        commands.SetCurSel(step.nCommand);
        pPage->OnSelectCommand();
        pPage->GetHotKeyEditor().SetAccel(ctrlQ);
        // Filling the editor from code is followed by the page's update by hand, so that Assign
        // reflects the key just entered.
        pPage->OnUpdateButtons();
        EXPECT_TRUE(IsEnabled(*pPage, IDC_VZ_CUSTOMIZE_KEY_ASSIGN));
        pPage->OnAssign();
        EXPECT_EQ(pTable->GetCommandForKey(key), step.nOwner) << "the key moves to the last command";
        EXPECT_EQ(pPage->GetCurrentKeys().GetCount(), 1);
    }
    // Typed again, the key names its owner.
    pPage->GetHotKeyEditor().SetAccel(ctrlQ);
    pPage->OnUpdateButtons();
    CString strUsedBy;
    pPage->GetDlgItemText(IDC_VZ_CUSTOMIZE_KEY_USED_BY, strUsedBy);
    EXPECT_FALSE(strUsedBy.IsEmpty());
    WritePicture(*pForm, "page_keyboard.png");

    // Remove needs a key chosen in the list of current keys, so one is selected before the buttons
    // are updated.
    pPage->GetCurrentKeys().SetCurSel(0);
    pPage->OnUpdateButtons();
    EXPECT_TRUE(IsEnabled(*pPage, IDC_VZ_CUSTOMIZE_KEY_REMOVE));
    pPage->OnRemove();
    // 0 means that no command has the key.
    EXPECT_EQ(pTable->GetCommandForKey(key), 0u);
    EXPECT_EQ(pPage->GetCurrentKeys().GetCount(), 0);

    // Answered with No, so only the question itself is tested.
    const std::vector<ShownBox> boxes = AnswerBoxes(IDNO, [pPage] { pPage->OnResetAll(); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(_T("Are you sure you want to reset the key assignments?")));
    EXPECT_EQ(boxes[0].nStyle & MB_TYPEMASK, UINT(MB_YESNO));
}

TEST_F(CustomizeDialogTest, OptionsPageSetsOptionsAndTheirEnabledStates)
{
    // The option is a static of the tool bar class shared by the whole test program, so its value
    // is kept and put back. It is switched on before the form opens, because the page takes its
    // first states from it.
    const bool bTips = CVzToolControlBar::g_bScreenTips;
    CVzToolControlBar::g_bScreenTips = true;
    CVzCustomizeForm* pForm = OpenForm();
    ASSERT_NE(pForm, nullptr);
    auto* pPage = ShowPage<CVzCustomizePageParms>(*pForm, 3);
    ASSERT_NE(pPage, nullptr);
    EXPECT_TRUE(pPage->IsInitialised());
    EXPECT_TRUE(IsEnabled(*pPage, IDC_VZ_CUSTOMIZE_OPT_TIP_KEYS));
    auto* pCombo = static_cast<CComboBox*>(pPage->GetDlgItem(IDC_VZ_CUSTOMIZE_OPT_ANIMATION));
    EXPECT_EQ(pCombo->GetCount(), CVzCustomizePageParms::kAnimationCount);
    WritePicture(*pForm, "page_options.png");
    // CheckDlgButton changes the box without a click notice, so the click handler is called by
    // hand. Switching screen tips off also disables the option for keys in tips, which has no
    // meaning without them.
    pPage->CheckDlgButton(IDC_VZ_CUSTOMIZE_OPT_BAR_TIPS, BST_UNCHECKED);
    pPage->OnOptionClicked(IDC_VZ_CUSTOMIZE_OPT_BAR_TIPS);
    EXPECT_FALSE(CVzToolControlBar::g_bScreenTips);
    EXPECT_FALSE(IsEnabled(*pPage, IDC_VZ_CUSTOMIZE_OPT_TIP_KEYS));
    CVzToolControlBar::g_bScreenTips = bTips;

    const std::vector<ShownBox> boxes = AnswerBoxes(IDNO, [pPage] { pPage->OnResetUsage(); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText,
              CString(_T("This will delete the record of the commands you've used in this application and restore ")
                      _T("the default set of visible commands to the menus and toolbars. It will not undo any ")
                      _T("explicit customizations. Are you sure you want to do this?")));
    EXPECT_EQ(boxes[0].nStyle & MB_TYPEMASK, UINT(MB_YESNO));
}

// ---- The dialog's window classes ----

TEST(CustomizeDialogClasses, AreMadeByTheirRunTimeClassesAndFollowTheTheme)
{
    struct Case
    {
        const char* pszName;
        CRuntimeClass* pClass;
    };
    // The nested classes name their run-time class member directly, because RUNTIME_CLASS builds
    // that member's name from its argument and cannot take a qualified one.
    const Case cases[] = {
        {"tool-bar name dialog", RUNTIME_CLASS(CVzCustomizeDlgToolbarName)},
        {"command list", RUNTIME_CLASS(CVzCustomizeCommandListBox)},
        {"resizer", &CVzCustomizeSite::CResizerWnd::classCResizerWnd},
        {"hot-key editor", &CVzCustomizePageKeyboard::CInternalHotKeyWnd::classCInternalHotKeyWnd},
    };
    for (const Case& c : cases) {
        const INT_PTR nBridges = g_PaintManagerHolder.GetBridgeCount();
        std::unique_ptr<CObject> pObject(c.pClass->CreateObject());
        ASSERT_NE(pObject, nullptr) << c.pszName;
        EXPECT_TRUE(pObject->IsKindOf(c.pClass)) << c.pszName;
        // IsKindOf would also accept a class derived from the expected one; the equality shows
        // that the object is exactly of the class that made it.
        EXPECT_EQ(pObject->GetRuntimeClass(), c.pClass) << c.pszName;
        // The window hears of theme changes from its construction to its destruction.
        EXPECT_EQ(g_PaintManagerHolder.GetBridgeCount(), nBridges + 1) << c.pszName;
        pObject.reset();
        EXPECT_EQ(g_PaintManagerHolder.GetBridgeCount(), nBridges) << c.pszName;
    }
    // The dialog made without arguments is the "New Toolbar" form.
    std::unique_ptr<CObject> pDialog(RUNTIME_CLASS(CVzCustomizeDlgToolbarName)->CreateObject());
    EXPECT_EQ(static_cast<CVzCustomizeDlgToolbarName*>(pDialog.get())->m_lpszTemplateName,
              MAKEINTRESOURCE(IDD_VZ_CUSTOMIZE_NEW_TOOLBAR));
}

// The resize frame redraws the window under it as it shows and as it goes: a tool bar paints itself
// straight into its window, another window is invalidated and updated.
TEST(CustomizeResizer, RedrawsAToolBarDirectlyAndAnotherWindowThroughItsPaint)
{
    struct CPaintCounts
    {
        int nDirect = 0, nInPaint = 0;
    };
    // Sorts its paintings by whether they happen while WM_PAINT is being handled, which tells a
    // direct painting from one through the message queue.
    class CCountingBar : public CVzToolControlBar
    {
    public:
        CPaintCounts m_counts;
        bool m_bInPaint = false;
        void DoPaint(CDC* pDC) override
        {
            ++(m_bInPaint ? m_counts.nInPaint : m_counts.nDirect);
            CVzToolControlBar::DoPaint(pDC);
        }
        LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
        {
            // The flag stays set for messages sent in the course of a WM_PAINT and gets its
            // earlier value back on leaving. Without the "or", a nested message would clear it in
            // the middle of the paint.
            const WindowTest::CScopedValue<bool> inPaint(m_bInPaint, m_bInPaint || nMsg == WM_PAINT);
            return CVzToolControlBar::WindowProc(nMsg, wParam, lParam);
        }
    };
    // Cannot be painted directly by the resizer, so counting its WM_PAINT messages is enough.
    class CCountingWnd : public CWnd
    {
    public:
        CPaintCounts m_counts;

    protected:
        LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
        {
            if (nMsg == WM_PAINT)
                ++m_counts.nInPaint;
            return CWnd::WindowProc(nMsg, wParam, lParam);
        }
    };
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), _T("Host"), WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 120),
                              nullptr, 0));
    auto* pBar = new CCountingBar;
    ASSERT_TRUE(pBar->CreateBar(nullptr, &host, IDR_BARS_TEST_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    pBar->MoveWindow(0, 0, 300, 30);
    // Declared after the host, so it is destroyed first, while its parent window still exists.
    CCountingWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 40, 300, 100),
                               &host, 1));
    // Lets the first paintings of the new windows pass before the counts are set to zero for each
    // row.
    WindowTest::PumpUntilIdle();
    const struct
    {
        const char* pszName;
        CWnd* pWnd;
        CPaintCounts* pCounts;
        bool bDirect;
    } rows[] = {
        {"tool bar", pBar, &pBar->m_counts, true},
        {"other window", &plain, &plain.m_counts, false},
    };
    for (const auto& row : rows) {
        *row.pCounts = CPaintCounts();
        CVzCustomizeSite::CResizerWnd resizer;
        CRect rc(10, 4, 80, 24);
        // Escape waiting in the queue ends the resize as soon as its loop runs.
        ASSERT_TRUE(row.pWnd->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0)) << row.pszName;
        // False because Escape cancelled the resize.
        EXPECT_FALSE(resizer.TrackResize(row.pWnd, rc, 1, 10, 200)) << row.pszName;
        // One direct painting as the frame shows and one as it goes makes two.
        EXPECT_EQ(row.pCounts->nDirect, row.bDirect ? 2 : 0) << row.pszName;
        // A lower bound, because Windows may add paintings of its own. For the tool bar any number
        // will do.
        EXPECT_GE(row.pCounts->nInPaint, row.bDirect ? 0 : 2) << row.pszName;
        // Handles what the resize left in the queue, so that it does not count for the next row.
        WindowTest::PumpUntilIdle();
    }
}

// ---- Layout at 96 and 144 DPI ----

TEST(CustomizeDialogLayout, NothingOverlapsOrIsClippedAt96And144Dpi)
{
    const UINT templates[] = {IDD_VZ_CUSTOMIZE_TOOLBARS, IDD_VZ_CUSTOMIZE_COMMANDS, IDD_VZ_CUSTOMIZE_KEYBOARD,
                              IDD_VZ_CUSTOMIZE_OPTIONS, IDD_VZ_CUSTOMIZE_NEW_TOOLBAR};
    // The templates are laid out with the dialog font at 8 and 12 points. Dialog units grow with
    // the font, so 12 points stands for 144 DPI: 8 * 12 = 96 and 12 * 12 = 144.
    for (const WORD nPoints : {WORD(8), WORD(12)}) {
        for (const UINT nId : templates) {
            SCOPED_TRACE(testing::Message() << "template " << nId << " at " << nPoints * 12 << " DPI");
            std::filesystem::path picture;
            // The name dialog keeps an empty picture path; the page templates each get a file
            // named after template id and DPI.
            if (nId != IDD_VZ_CUSTOMIZE_NEW_TOOLBAR)
                picture = std::filesystem::path(zem8test::BinaryPath("tests/toolkit/bars/bars/customize")) /
                          ("layout_" + std::to_string(nId) + "_" + std::to_string(nPoints * 12) + "dpi.png");
            // Comparing with an empty list makes a failure print the problems found, not just that
            // there were some.
            EXPECT_EQ(WindowTest::CheckTemplateLayout(nId, nPoints, picture), std::vector<std::string>{});
        }
    }
}

} // namespace
