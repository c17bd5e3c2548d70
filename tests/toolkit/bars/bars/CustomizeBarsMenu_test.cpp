// Customize mode from the bars: the bars context menu offers "Customize toolbars" where a customize
// site serves the bar, and a double click on the free part of an outer dock bar opens customize mode.
#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// Fills the bars context menu as a window event would and checks which command ends it, then
// double clicks beside a bar and checks that the site is asked to enter customize mode. The helper
// builds a menu without showing it and returns its last command, since the customize item comes
// after the list of bars. Both tests set switches on the fixture's bar, frame or site and put them
// back afterwards.
class CustomizeBarsMenuTest : public CustomizeModeTest
{
protected:
    // The bars menu filled for the event from the source: its last command, 0 when it is empty.
    UINT LastCommandOfBarsMenu(int nEventType, CWnd* pSource, bool* pbForceEnabled)
    {
        CVzPopupMenuWnd* pPopup =
            CVzPopupMenuWnd::stat_InstantiateForWindow(m_hWndFrame, RUNTIME_CLASS(CVzPopupMenuWnd), 0, 0);
        // The menu is not tracked, so the helper deletes it itself, here and at the end; deleting
        // null does nothing. On this path the caller's flag stays untouched.
        if (!pPopup || !pPopup->CreateRootMenu(m_hWndFrame)) {
            delete pPopup;
            return 0;
        }
        CVzDockBar::stat_FillBarsContextMenu(m_pFrame, pPopup, nEventType, pSource, WM_CONTEXTMENU);
        const int nCount = pPopup->ItemGetCount();
        const UINT nLast = nCount > 0 ? pPopup->ItemGetCmdID(nCount - 1) : 0;
        *pbForceEnabled = nCount > 0 && (pPopup->ItemGetInfo(nCount - 1).m_nFlagsB &
                                         CVzPopupMenuWnd::MENUITEMDATA::kB_ForceEnabled) != 0;
        delete pPopup;
        return nLast;
    }
};

TEST_F(CustomizeBarsMenuTest, TheBarsMenuOffersCustomizeToolbarsWhereASiteServesTheBar)
{
    using EventData = CVzControlBar::POPUP_MENU_EVENT_DATA;
    const UINT kCustomize = CVzCustomizeSite::kCmdCustomize;
    struct Case
    {
        const char* name;
        int nEventType;
        bool bSourceCustomizable;
        bool bFrameFillsTheMenu;
        UINT nExpectedLast;
    } cases[] = {
        {"dock bar", EventData::kDockBarMenu, true, false, kCustomize},
        {"bar", EventData::kBarMenu, true, false, kCustomize},
        {"bar caption", EventData::kBarNcMenu, true, false, kCustomize},
        {"floating caption", EventData::kFloatingFrameNcMenu, true, false, kCustomize},
        {"slider: bars only", EventData::kAutoHideSliderMenu, true, false, kSecondBarId},
        {"bar kept out of customization", EventData::kBarMenu, false, false, kSecondBarId},
        {"frame fills the menu", EventData::kBarMenu, true, true, 0},
    };
    for (const Case& c : cases) {
        // Sets or clears the one bit and keeps the others, so a row does not depend on the one
        // before.
        m_pFirst->m_nCustomizeFlags =
            BYTE(c.bSourceCustomizable ? m_pFirst->m_nCustomizeFlags | CVzToolControlBar::kCustomizable
                                       : m_pFirst->m_nCustomizeFlags & ~CVzToolControlBar::kCustomizable);
        m_pFrame->m_bHandleFirstAnnouncement = c.bFrameFillsTheMenu;
        CWnd* pSource = c.nEventType == EventData::kDockBarMenu ? static_cast<CWnd*>(m_pFirst->m_pDockBar)
                                                                : static_cast<CWnd*>(m_pFirst);
        bool bForceEnabled = false;
        EXPECT_EQ(LastCommandOfBarsMenu(c.nEventType, pSource, &bForceEnabled), c.nExpectedLast) << c.name;
        if (c.nExpectedLast == kCustomize) {
            EXPECT_TRUE(bForceEnabled) << c.name << ": the item is always enabled";
        }
    }
    m_pFirst->m_nCustomizeFlags |= CVzToolControlBar::kCustomizable;
    // The last row leaves this on, which would empty the bars menu for later use of the frame.
    m_pFrame->m_bHandleFirstAnnouncement = false;
}

TEST_F(CustomizeBarsMenuTest, ADoubleClickOnTheFreePartOfAnOuterDockBarOpensCustomizeMode)
{
    m_pFrame->DockControlBar(m_pSecond, kTop);
    // The window rectangles read below are right only after the layout has run.
    m_pFrame->RecalcLayout();
    WindowTest::PumpUntilIdle();
    CVzDockBar* pOuter = DockBar(0, kTop);
    ASSERT_EQ(m_pSecond->m_pDockBar, pOuter);
    CRect rcOuter, rcBar;
    pOuter->GetWindowRect(rcOuter);
    m_pSecond->GetWindowRect(rcBar);
    // The click lands 20 pixels inside the right edge, so more than 40 free pixels keep it over 20
    // away from the bar.
    ASSERT_GT(rcOuter.right - rcBar.right, 40);
    std::vector<bool> requests;
    m_pSite->m_pEnterRequests = &requests;
    const CPoint pt(rcOuter.right - 20, rcBar.CenterPoint().y);
    WindowTest::SendMouse(pt);
    // The system joins two quick clicks on one point into a double click.
    for (int i = 0; i < 2; ++i) {
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
    }
    WindowTest::PumpUntilIdle();
    // The site must not keep a pointer to the local vector once the test returns.
    m_pSite->m_pEnterRequests = nullptr;
    // At once, not through the delayed request the "Customize toolbars" command uses.
    EXPECT_EQ(requests, std::vector<bool>{false});
}

} // namespace
