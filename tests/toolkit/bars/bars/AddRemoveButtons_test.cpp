// The add-or-remove-buttons menu of tool bars, driven with real input: the chevron's sub-menu lists the
// row's bars with their buttons, unchecking a button hides it at once and the frame lays the bars out
// once the menus are closed, "Reset Toolbar" brings the bar's buttons back, and a floating bar's
// options button offers the panels and the bar's own list; the chevron that opens its menu makes its bar
// the site's active bar, and its menu keeps the list when the frame fills the rest.
#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"
#include "tests/toolkit/bars/bars/BarsTestSupport.h"

#include <functional>
#include <string>
#include <vector>

#include "tests/support/MessageBoxCloser.h"
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "tests/toolkit/controls/msgbox/MsgBoxDriver.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

using ITEM = CVzPopupMenuWnd::MENUITEMDATA;

void ClickOn(CPoint ptScreen)
{
    WindowTest::SendMouse(ptScreen);
    WindowTest::SendMouse(ptScreen, MOUSEEVENTF_LEFTDOWN);
    WindowTest::SendMouse(ptScreen, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
}

CPoint ItemPoint(CVzPopupMenuWnd& menu, int nIndex)
{
    RECT rc = {};
    EXPECT_TRUE(menu.GetItemRect(nIndex, rc, true)) << "item " << nIndex;
    menu.ClientToScreen(&rc);
    return CRect(rc).CenterPoint();
}

// The menu's items as texts, separators as "-".
std::vector<std::string> ItemTexts(const CVzPopupMenuWnd& menu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < menu.ItemGetCount(); ++i)
        texts.push_back(menu.ItemGetInfo(i).IsSeparator() ? "-" : std::string(CStringA(menu.ItemGetText(i))));
    return texts;
}

int FindItem(const CVzPopupMenuWnd& menu, LPCTSTR lpszText)
{
    for (int i = 0; i < menu.ItemGetCount(); ++i)
        if (menu.ItemGetText(i) == lpszText)
            return i;
    return -1;
}

// Clicks the sub-menu item and answers its sub-menu once it shows, null when it does not.
CVzPopupMenuWnd* OpenSubMenu(CVzPopupMenuWnd& menu, int nIndex)
{
    ClickOn(ItemPoint(menu, nIndex));
    CVzPopupMenuWnd* pSubMenu = menu.ItemGetSubMenu(nIndex);
    const bool bShown = PumpWhileWaitingFor([pSubMenu] { return pSubMenu && pSubMenu->GetSafeHwnd() && pSubMenu->IsWindowVisible(); });
    return bShown ? pSubMenu : nullptr;
}

class AddRemoveButtonsTest : public CustomizeModeTest
{
protected:
    void TearDown() override
    {
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
        CustomizeModeTest::TearDown();
    }

    // Chevron → "Add or Remove Buttons" → the bar's list, opened by clicks; null when a step failed.
    CVzPopupMenuWnd* OpenButtonList(CVzToolControlBar& bar, LPCTSTR lpszBarName)
    {
        CVzBarContentExpandButton* pChevron = bar.GetContentExpandButton();
        if (!pChevron)
            return nullptr;
        CPoint ptChevron = pChevron->GetRect().CenterPoint();
        bar.ClientToScreen(&ptChevron);
        ClickOn(ptChevron);
        CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
        if (!pMenu)
            return nullptr;
        const int nAddRemove = FindItem(*pMenu, _T("&Add or Remove Buttons"));
        EXPECT_GE(nAddRemove, 0) << "the chevron's menu offers no add-or-remove list";
        CVzPopupMenuWnd* pAddRemove = nAddRemove >= 0 ? OpenSubMenu(*pMenu, nAddRemove) : nullptr;
        if (!pAddRemove)
            return nullptr;
        m_addRemoveTexts = ItemTexts(*pAddRemove);
        const int nBar = FindItem(*pAddRemove, lpszBarName);
        CVzPopupMenuWnd* pList = nBar >= 0 ? OpenSubMenu(*pAddRemove, nBar) : nullptr;
        m_menus = {pMenu->m_hWnd, pAddRemove->m_hWnd};
        if (pList)
            m_menus.push_back(pList->m_hWnd);
        return pList;
    }

    int WindowWidth(CWnd& wnd) const
    {
        CRect rc;
        wnd.GetWindowRect(rc);
        return rc.Width();
    }

    std::vector<std::string> m_addRemoveTexts;
    // The open menus, from the chevron's on.
    std::vector<HWND> m_menus;
};

TEST_F(AddRemoveButtonsTest, OpeningAChevronsMenuMakesItsBarTheSitesActiveBar)
{
    for (CVzToolControlBar* pBar : {m_pSecond, m_pFirst}) {
        CVzBarContentExpandButton* pChevron = pBar->GetContentExpandButton();
        ASSERT_NE(pChevron, nullptr);
        pChevron->OnTrackPopup(CPoint(-1, -1), false, true);
        ASSERT_NE(CVzControlBar::stat_GetShownBarMenu(), nullptr);
        EXPECT_EQ(m_pSite->GetActiveBar(), pBar);
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
    }
}

TEST_F(AddRemoveButtonsTest, AChevronsMenuTheFrameFillsKeepsTheAddOrRemoveList)
{
    m_pFrame->m_bHandleFirstAnnouncement = true;
    CVzBarContentExpandButton* pChevron = m_pFirst->GetContentExpandButton();
    ASSERT_NE(pChevron, nullptr);
    pChevron->OnTrackPopup(CPoint(-1, -1), false, true);
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    ASSERT_NE(pMenu, nullptr) << "the chevron's menu did not open";
    // The frame put nothing in; the bar's own list still follows.
    EXPECT_EQ(ItemTexts(*pMenu), (std::vector<std::string>{"&Add or Remove Buttons"}));
}

TEST_F(AddRemoveButtonsTest, UncheckingAButtonHidesItAndTheFrameLaysOutOnceTheMenusClose)
{
    CVzPopupMenuWnd* pList = OpenButtonList(*m_pFirst, _T("First"));
    ASSERT_NE(pList, nullptr) << "the first bar's button list did not open";
    // Both bars of the row are offered, then the customize command.
    EXPECT_EQ(m_addRemoveTexts, (std::vector<std::string>{"First", "Second", "-", "&Customize ..."}));
    // One check item per command button (no separators), then the bar's reset.
    const std::vector<UINT> ids = {ID_BARS_NEW,        ID_BARS_OPEN, ID_BARS_SAVE,  ID_BARS_CONNECT, ID_BARS_DISCONNECT,
                                   ID_BARS_READ,       ID_BARS_WRITE, ID_BARS_LOG, ID_BARS_HELP,     ID_BARS_ABOUT};
    ASSERT_EQ(pList->ItemGetCount(), int(ids.size()) + 2);
    for (int i = 0; i < int(ids.size()); ++i) {
        EXPECT_EQ(pList->ItemGetCmdID(i), ids[size_t(i)]) << "item " << i;
        EXPECT_TRUE(pList->ItemGetInfo(i).m_nFlagsB & ITEM::kB_Checked) << "item " << i << " shows its button";
    }
    EXPECT_TRUE(pList->ItemGetInfo(int(ids.size())).IsSeparator());
    EXPECT_EQ(pList->ItemGetCmdID(int(ids.size()) + 1), UINT(CVzCustomizeSite::kCmdResetToolbar));

    const int nOpen = m_pFirst->CommandToIndex(ID_BARS_OPEN);
    const int nWidthBefore = WindowWidth(*m_pFirst);
    ClickOn(ItemPoint(*pList, 1));
    EXPECT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen()) << "the list stays open for the next change";
    EXPECT_FALSE(pList->ItemGetInfo(1).m_nFlagsB & ITEM::kB_Checked);
    EXPECT_TRUE(m_pFirst->GetButtonStyle(nOpen) & CVzBarButton::kStyleHidden);
    EXPECT_TRUE(m_pFirst->GetButtonRect(nOpen).IsRectEmpty()) << "the bar laid its buttons out again at once";

    EXPECT_TRUE(WritePictureWithPopups(m_hWndFrame, m_menus, PicturePath("add_remove_buttons.png")));

    // The frame's layout waits while a menu is open.
    m_pFirst->SendMessage(WM_TIMER, CVzToolControlBar::kRelayoutTimerId);
    EXPECT_EQ(WindowWidth(*m_pFirst), nWidthBefore);

    // A click beside the menus, on the frame below the bars, closes them all.
    CRect rcFrame;
    m_pFrame->GetWindowRect(rcFrame);
    ClickOn(CPoint(rcFrame.left + 40, rcFrame.bottom - 40));
    ASSERT_TRUE(PumpWhileWaitingFor([] { return !CVzPopupMenuWnd::stat_IsTopMenuOpen(); })) << "the click left a menu open";
    EXPECT_TRUE(PumpWhileWaitingFor([&] { return WindowWidth(*m_pFirst) < nWidthBefore; }))
        << "the frame did not lay the narrower bar out after the menus closed";

    // The hidden button stays hidden in the bar's tree, and the list offers it unchecked next time.
    pList = OpenButtonList(*m_pFirst, _T("First"));
    ASSERT_NE(pList, nullptr) << "the list did not open again";
    EXPECT_FALSE(pList->ItemGetInfo(1).m_nFlagsB & ITEM::kB_Checked);
    EXPECT_TRUE(pList->ItemGetInfo(0).m_nFlagsB & ITEM::kB_Checked);
}

TEST_F(AddRemoveButtonsTest, ResetToolbarShowsTheHiddenButtonsAgain)
{
    CVzPopupMenuWnd* pList = OpenButtonList(*m_pSecond, _T("Second"));
    ASSERT_NE(pList, nullptr) << "the second bar's button list did not open";
    ASSERT_EQ(pList->ItemGetCount(), 4) << "New, Connect, a separator and the reset";
    ClickOn(ItemPoint(*pList, 0));
    const int nNew = m_pSecond->CommandToIndex(ID_BARS_NEW);
    ASSERT_TRUE(m_pSecond->GetButtonStyle(nNew) & CVzBarButton::kStyleHidden);

    // The reset closes the menus and asks before it resets the bar it belongs to (not the first).
    m_pSite->SetActiveBar(m_pFirst);
    {
        std::vector<CString> questions;
        WindowTest::CMessageBoxCloser systemBoxes(IDCANCEL);
        msgbox_test::CMsgBoxDriver driver({[&questions](CVzMsgBox& box) {
            questions.push_back(box.GetMsgBoxText());
            msgbox_test::PostClick(box, IDYES);
        }});
        ClickOn(ItemPoint(*pList, 3));
        ASSERT_TRUE(PumpWhileWaitingFor([&] { return !questions.empty() || !systemBoxes.Texts().empty(); }))
            << "no question before the reset";
        ASSERT_FALSE(questions.empty()) << "the question comes in the toolkit's message box";
        EXPECT_NE(questions.front().Find(_T("'Second'")), -1) << CStringA(questions.front()).GetString();
    }
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_EQ(BarIds(*m_pSecond), (std::vector<UINT>{ID_BARS_NEW, 0, ID_BARS_CONNECT}));
    const int nNewAfter = m_pSecond->CommandToIndex(ID_BARS_NEW);
    EXPECT_FALSE(m_pSecond->GetButtonStyle(nNewAfter) & CVzBarButton::kStyleHidden);
}

// Opening the chevron's menu of a floating bar while another window is in front brings the bar's
// window forward, as any drop-down of a floating bar does.
TEST_F(AddRemoveButtonsTest, AFloatingBarsChevronMenuBringsTheBarsWindowForward)
{
    m_pFirst->FloatControlBar(400, 200, CBRS_ALIGN_TOP);
    WindowTest::PumpUntilIdle();
    ASSERT_TRUE(m_pFirst->IsFloating());
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), _T("Other"), WS_POPUP | WS_VISIBLE, CRect(600, 400, 700, 460),
                               nullptr, 0));
    ASSERT_TRUE(WindowTest::Activate(other.m_hWnd)) << "the other window did not come to the foreground";
    CVzBarContentExpandButton* pChevron = m_pFirst->GetContentExpandButton();
    ASSERT_NE(pChevron, nullptr);
    pChevron->OnTrackPopup(CPoint(-1, -1), false, false);
    EXPECT_NE(CVzControlBar::stat_GetShownBarMenu(), nullptr) << "the chevron opened no menu";
    // The frame comes forward with the floating frame on top of it.
    CWnd* pTop = m_pFirst->GetTopLevelParent();
    ASSERT_NE(pTop, nullptr);
    const HWND hWndForeground = ::GetForegroundWindow();
    EXPECT_TRUE(hWndForeground == pTop->m_hWnd || hWndForeground == m_pFirst->GetParentFrame()->m_hWnd)
        << "the other window stayed in front";
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();
    other.DestroyWindow();
}

TEST_F(AddRemoveButtonsTest, AFloatingBarsOptionsButtonOffersThePanelsAndItsOwnList)
{
    m_pFirst->FloatControlBar(400, 200, CBRS_ALIGN_TOP);
    WindowTest::PumpUntilIdle();
    auto* pFloating = DYNAMIC_DOWNCAST(CVzMiniDockFrameWnd, m_pFirst->GetParentFrame());
    ASSERT_NE(pFloating, nullptr) << "the bar does not float in the toolkit's frame";
    pFloating->RecalcLayout();
    WindowTest::PumpUntilIdle();
    // Docked, the bar shows no options button; floating, its frame's caption does.
    EXPECT_TRUE(m_pSecond->m_arrNcButtons.GetSize() == 0 ||
                [&] {
                    for (INT_PTR i = 0; i < m_pSecond->m_arrNcButtons.GetSize(); ++i)
                        if (m_pSecond->m_arrNcButtons[i]->IsKindOf(RUNTIME_CLASS(CVzBarNcAreaButtonMenu)) &&
                            m_pSecond->m_arrNcButtons[i]->OnQueryVisibility())
                            return false;
                    return true;
                }());
    CVzBarNcAreaButton* pOptions = nullptr;
    for (INT_PTR i = 0; i < m_pFirst->m_arrNcButtons.GetSize(); ++i)
        if (m_pFirst->m_arrNcButtons[i]->IsKindOf(RUNTIME_CLASS(CVzBarNcAreaButtonMenu)) &&
            m_pFirst->m_arrNcButtons[i]->OnQueryVisibility())
            pOptions = m_pFirst->m_arrNcButtons[i];
    ASSERT_NE(pOptions, nullptr) << "the floating bar shows no options button";
    ASSERT_FALSE(pOptions->GetRect().IsRectEmpty());
    CRect rcFloating;
    pFloating->GetWindowRect(rcFloating);
    ClickOn(rcFloating.TopLeft() + pOptions->GetRect().CenterPoint());
    ASSERT_TRUE(PumpWhileWaitingFor([] { return CVzControlBar::stat_GetShownBarMenu() != nullptr; }))
        << "the options button opened no menu";
    CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
    EXPECT_EQ(ItemTexts(*pMenu), (std::vector<std::string>{"&Show/hide panels", "&Add or Remove Buttons"}));
    const int nAddRemove = FindItem(*pMenu, _T("&Add or Remove Buttons"));
    ASSERT_GE(nAddRemove, 0);
    CVzPopupMenuWnd* pAddRemove = OpenSubMenu(*pMenu, nAddRemove);
    ASSERT_NE(pAddRemove, nullptr) << "the add-or-remove list did not open";
    // A floating bar lists itself alone.
    EXPECT_EQ(ItemTexts(*pAddRemove), (std::vector<std::string>{"First", "-", "&Customize ..."}));
    CVzPopupMenuWnd* pList = OpenSubMenu(*pAddRemove, 0);
    ASSERT_NE(pList, nullptr) << "the bar's button list did not open";
    EXPECT_EQ(pList->ItemGetCmdID(1), UINT(ID_BARS_OPEN));
    // A command the profile knows only from the tool bar is named by its tip.
    EXPECT_FALSE(pList->ItemGetText(1).IsEmpty());
    EXPECT_TRUE(WritePictureWithPopups(pFloating->m_hWnd, {pMenu->m_hWnd, pAddRemove->m_hWnd, pList->m_hWnd},
                                       PicturePath("floating_options_menu.png")));

    // Hiding a button narrows the floating frame once the menus are closed.
    const int nWidthBefore = WindowWidth(*pFloating);
    ClickOn(ItemPoint(*pList, 1));
    ClickOn(CPoint(rcFloating.left - 60, rcFloating.top - 20));
    ASSERT_TRUE(PumpWhileWaitingFor([] { return !CVzPopupMenuWnd::stat_IsTopMenuOpen(); })) << "the click left a menu open";
    EXPECT_TRUE(PumpWhileWaitingFor([&] { return WindowWidth(*pFloating) < nWidthBefore; }))
        << "the floating frame did not shrink to the bar's remaining buttons";
}

} // namespace
