// The docking queries and small operations the drag, the containers and the dynamic bars build on: a
// bar alone in its row, the frame option lookup, the frame bar query's outermost containers and hit-code
// filters, a container's row length, and a tab group's strip (hit test, invalidation, removing the
// selected tab, the caption buttons' tab-group mode); a dynamic bar told of a state change; the bar under
// a point of a nested container and the centre marker over a tab group.
#include "tests/toolkit/bars/docking/DockContainersFixture.h"

#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzDraggingStates.h"
#include "toolkit/bars/docking/dynamic/VzDynamicBarSite.h"
#include "toolkit/bars/docking/dynamic/VzDynamicControlBar.h"
#include "toolkit/bars/tabs/VzTabPageContainerWnd.h"

#include <memory>

namespace {

using DockingQueriesTest = DockContainersTest;

// A panel whose caption buttons act for the tab group it is shown in.
class CTabGroupButtonsPanel : public CContentPanel
{
public:
    bool IsTabbedNcButtonsMode() const override { return true; }
};

TEST_F(DockingQueriesTest, ABarIsSingleOnItsRowWhileNoOtherResizableBarOfTheRowShows)
{
    CDockPanel* pC = AddBar(_T("C"), 401, CSize(300, 80), CSize(150, 200));
    CDockPanel* pD = AddBar(_T("D"), 402, CSize(300, 80), CSize(150, 200));
    CDockPanel* pE = AddBar(_T("E"), 403, CSize(600, 70), CSize(150, 200));
    ASSERT_NO_FATAL_FAILURE(DockTwoRows(kTop, pC, pD, pE));
    Settle();
    EXPECT_FALSE(pC->IsSingleOnRow());
    EXPECT_FALSE(pD->IsSingleOnRow());
    EXPECT_TRUE(pE->IsSingleOnRow());
    m_pFrame->ShowControlBar(pD, FALSE, FALSE);
    Settle();
    EXPECT_TRUE(pC->IsSingleOnRow()) << "a hidden bar does not share the row";
}

TEST_F(DockingQueriesTest, NoFrameOfThisSystemIsRegisteredInTheFrameOptionMap)
{
    WORD nFlag = 0x1234;
    EXPECT_FALSE(CVzControlBar::stat_LookupFrameFlag(m_pFrame, &nFlag));
    EXPECT_EQ(nFlag, 0x1234) << "a lookup without an entry leaves the flag alone";
    EXPECT_FALSE(CVzControlBar::stat_LookupFrameFlag(nullptr));
}

// The frame bar query's first hit is the outermost nested container holding the bar under the point.
TEST_F(DockingQueriesTest, TheFirstHitOfTheFrameBarQueryIsTheOutermostContainerOfTheBar)
{
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    Settle();
    auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, m_pA->GetParentDynBar());
    ASSERT_NE(pContainer, nullptr);
    CRect rcB;
    m_pB->GetWindowRect(rcB);
    CArray<CVzControlBar*, CVzControlBar*> arrBars;
    CVzControlBar::stat_CollectFrameBars(nullptr, m_pFrame, arrBars, 0x857C, rcB.CenterPoint());
    ASSERT_EQ(arrBars.GetSize(), 1);
    EXPECT_EQ(arrBars[0], pContainer);

    // A bar of a chain already held adds nothing; a bar outside containers adds itself.
    CVzControlBar::stat_AddOutermostContainer(arrBars, m_pA);
    EXPECT_EQ(arrBars.GetSize(), 1);
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(pC->DockControlBarInCircle(kRight, 1, nullptr, true));
    CVzControlBar::stat_AddOutermostContainer(arrBars, pC);
    ASSERT_EQ(arrBars.GetSize(), 2);
    EXPECT_EQ(arrBars[1], pC);
}

// Inside a nested container the bar under a point stands for itself, a tab group for its bars.
TEST_F(DockingQueriesTest, TheBarWindowAtAPointOfANestedContainerIsTheBarOrItsTabGroup)
{
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    Settle();
    auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, m_pA->GetParentDynBar());
    ASSERT_NE(pContainer, nullptr);
    const auto centre = [](CWnd* pWnd) {
        CRect rc;
        pWnd->GetWindowRect(rc);
        return rc.CenterPoint();
    };
    EXPECT_EQ(CVzControlBar::stat_FindBarWindowAtPoint(pContainer, centre(m_pA)), m_pA->m_hWnd);
    EXPECT_EQ(CVzControlBar::stat_FindBarWindowAtPoint(pContainer, centre(m_pB)), m_pB->m_hWnd);
    CRect rcContainer;
    pContainer->GetWindowRect(rcContainer);
    EXPECT_EQ(CVzControlBar::stat_FindBarWindowAtPoint(pContainer, rcContainer.TopLeft() - CSize(5, 5)),
              nullptr);
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(m_pB->DockControlBarIntoTabbedContainer(pC, -1, nullptr, true));
    Settle();
    CVzControlBar* pTabbed = m_pB->GetParentTabbedBar();
    ASSERT_NE(pTabbed, nullptr);
    EXPECT_EQ(CVzControlBar::stat_FindBarWindowAtPoint(pContainer, centre(pTabbed)), pTabbed->m_hWnd);
}

TEST_F(DockingQueriesTest, TheFrameBarQueryKeepsOnlyBarsAnsweringTheHitCodesOfItsMask)
{
    CRect rcClient;
    m_pA->GetClientRect(rcClient);
    m_pA->ClientToScreen(rcClient);
    const CPoint ptClient = rcClient.CenterPoint();
    // Alpha is docked at the left: its outer separator answers HTRIGHT.
    ASSERT_FALSE(m_pA->GetRowResizeRect().IsRectEmpty());
    const CPoint ptSeparator = ScreenCentre(m_pA, m_pA->GetRowResizeRect());
    const struct
    {
        const char* name;
        DWORD dwHitBits;
        CPoint pt;
        INT_PTR nFound;
    } rows[] = {{"client bit over the client area", 0x80000000, ptClient, 1},
                {"client bit over the separator", 0x80000000, ptSeparator, 0},
                {"right-edge bit over the separator", 0x80000, ptSeparator, 1},
                {"left- and right-edge bits over the client area", 0xC0000, ptClient, 0},
                {"no hit-code bit over the separator", 0, ptSeparator, 1}};
    for (const auto& row : rows) {
        CArray<CVzControlBar*, CVzControlBar*> arrBars;
        CVzControlBar::stat_CollectFrameBars(nullptr, m_pFrame, arrBars, 0x857C | row.dwHitBits, row.pt);
        EXPECT_EQ(arrBars.GetSize(), row.nFound) << row.name;
    }
}

// A nested container's row length follows its bars: hidden, it keeps none to take back when shown.
TEST_F(DockingQueriesTest, AHiddenNestedContainerKeepsNoRowLengthWhereABarDoes)
{
    ASSERT_TRUE(m_pB->DockControlBarBeside(50, m_pA, kBottom));
    Settle();
    auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, m_pA->GetParentDynBar());
    ASSERT_NE(pContainer, nullptr);
    EXPECT_FALSE(pContainer->IsSeparatorLeaveHandled());
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(pC->DockControlBarInCircle(kRight, 1, nullptr, true));
    Settle();

    for (CVzControlBar* pBar : {static_cast<CVzControlBar*>(pContainer), static_cast<CVzControlBar*>(pC)}) {
        pBar->m_nSavedRowLength = 0;
        pBar->ShowWindow(SW_HIDE);
        pBar->UpdateRowLengthRecord();
    }
    EXPECT_EQ(pContainer->m_nSavedRowLength, 0);
    EXPECT_EQ(pC->m_nSavedRowLength, pC->m_sizeDockedV.cy);
}

TEST_F(DockingQueriesTest, TheStripOfATabGroupHitTestsScreenPointsAndIsInvalidatedWhileItShows)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(true);
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    ASSERT_TRUE(pTabbed->IsTabWindowVisible());
    for (int nIndex : {0, 1}) {
        CRect rcItem = pTabWnd->GetItemAt(nIndex)->GetItemRect();
        pTabWnd->ClientToScreen(rcItem);
        EXPECT_EQ(pTabWnd->HitTestScreen(rcItem.CenterPoint()), nIndex);
    }
    CRect rcStrip;
    pTabWnd->GetWindowRect(rcStrip);
    EXPECT_EQ(pTabWnd->HitTestScreen(CPoint(rcStrip.left - 5, rcStrip.top - 5)), -1);

    pTabWnd->ValidateRect(nullptr);
    pTabbed->InvalidateTabWindow();
    EXPECT_TRUE(pTabWnd->GetUpdateRect(nullptr, FALSE));
}

TEST_F(DockingQueriesTest, RemovingTheSelectedTabDeletesOnlyItsItem)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(true);
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    ASSERT_EQ(pTabWnd->GetBarAt(pTabWnd->GetSelectedIndex()), m_pB);
    pTabbed->RemoveSelectedTab();
    EXPECT_EQ(pTabWnd->GetItemCount(), 1);
    EXPECT_EQ(pTabbed->FindBarTab(m_pB), -1);
    EXPECT_EQ(pTabbed->FindBarTab(m_pA), 0);
}

TEST_F(DockingQueriesTest, ATabGroupsCaptionButtonsModeIsThatOfItsSelectedBar)
{
    auto* pC = AddPanel<CTabGroupButtonsPanel>(_T("Gamma"), 303);
    ASSERT_TRUE(m_pA->DockControlBarIntoTabbedContainer(pC, -1, nullptr, true));
    Settle();
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, m_pA->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    EXPECT_FALSE(m_pA->IsTabbedNcButtonsMode()) << "the process-wide switch is off";
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    pTabWnd->SelectItem(pTabbed->FindBarTab(pC));
    EXPECT_TRUE(pTabbed->IsTabbedNcButtonsMode());
    pTabWnd->SelectItem(pTabbed->FindBarTab(m_pA));
    EXPECT_FALSE(pTabbed->IsTabbedNcButtonsMode());
}

class CQueriesDynamicPanel : public CVzDynamicControlBar
{
public:
    CEdit m_wndContent;
};

// Told of a state change with the flag clear, a document bar that counts as visible goes back among
// the documents; with the flag set, or for a plain bar, nothing happens.
TEST_F(DockingQueriesTest, ADocumentBarToldOfAStateChangeTakesItsPlaceAmongTheDocumentsAgain)
{
    m_wndView.DestroyWindow();
    auto* pPages = new CVzTabPageContainerWnd;
    ASSERT_TRUE(pPages->Create(m_pFrame, CRect(0, 0, 10, 10), AFX_IDW_PANE_FIRST));
    auto site = std::make_unique<CVzDynamicBarSite>(m_pFrame, CVzDynamicBarSite::kModeTabPages);
    site->SetTabPageContainer(pPages);
    m_pFrame->m_pDynamicBarSite = site.get();
    auto* pD = AddPanel<CQueriesDynamicPanel>(_T("Delta"), 310);
    site->AddBar(pD);
    ASSERT_TRUE(pD->DockControlBarInCircle(kRight, 1, nullptr, true));
    ASSERT_TRUE(pD->SetBarState(CVzDynamicControlBar::kStateDocument, true));
    Settle();
    ASSERT_EQ(pPages->GetPageCount(), 1);

    pD->DetachFromDocument();
    ASSERT_EQ(pPages->GetPageCount(), 0);
    pD->OnStateNotify(true);
    EXPECT_EQ(pPages->GetPageCount(), 0);
    m_pA->OnStateNotify(false);
    EXPECT_EQ(pPages->GetPageCount(), 0);
    pD->OnStateNotify(false);
    EXPECT_EQ(pPages->GetPageCount(), 1);
    EXPECT_EQ(::GetParent(pD->m_wndContent.m_hWnd), pPages->m_hWnd);

    pD->DestroyWindow();
    m_pFrame->m_pDynamicBarSite = nullptr;
}

} // namespace

namespace {

// The idle update of a floating bar: the hover bit of its caption buttons follows the cursor, and a
// capture left behind goes once the cursor is off the buttons with the mouse button up.
TEST_F(DockingQueriesTest, TheIdleUpdateFollowsTheCursorOverTheCaptionButtonsAndDropsAStaleCapture)
{
    m_pA->FloatControlBar(660, 40, CBRS_ALIGN_TOP);
    Settle();
    CFrameWnd* pMiniFrame = m_pA->GetParentFrame();
    ASSERT_NE(pMiniFrame, m_pFrame);
    const CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pA);
    ASSERT_NE(pClose, nullptr);
    CRect rcMiniFrame;
    pMiniFrame->GetWindowRect(rcMiniFrame);
    ASSERT_TRUE(::SetCursorPos(rcMiniFrame.left + pClose->GetRect().CenterPoint().x,
                               rcMiniFrame.top + pClose->GetRect().CenterPoint().y));
    m_pA->m_nNcButtonStates &= ~CVzControlBar::kNcOverButton;
    m_pA->OnUpdateCmdUI(m_pFrame, TRUE);
    EXPECT_TRUE(m_pA->m_nNcButtonStates & CVzControlBar::kNcOverButton);

    CRect rcView;
    m_wndView.GetWindowRect(rcView);
    ASSERT_FALSE(rcView.PtInRect(rcMiniFrame.CenterPoint())) << "the floating frame covers the view's centre";
    ASSERT_TRUE(::SetCursorPos(rcView.CenterPoint().x, rcView.CenterPoint().y));
    m_pA->SetCapture();
    m_pA->OnUpdateCmdUI(m_pFrame, TRUE);
    EXPECT_FALSE(m_pA->m_nNcButtonStates & CVzControlBar::kNcOverButton);
    EXPECT_EQ(::GetCapture(), nullptr);
}

} // namespace

namespace {

// A floating tab group is alone in its frame: its own tabs do not count, so the frame's caption is its
// caption and the group shows no gripper.
TEST_F(DockingQueriesTest, AFloatingTabGroupIsSingleInItsFrameAndShowsNoGripper)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(false);
    ASSERT_NE(pTabbed, nullptr);
    pTabbed->FloatControlBar(660, 40, CBRS_ALIGN_TOP);
    Settle();
    ASSERT_TRUE(pTabbed->IsFloating());
    EXPECT_TRUE(pTabbed->IsSingleInFloatingFrame());
    EXPECT_FALSE(pTabbed->IsBarWithGripper());
    Picture("floating-tab-group", pTabbed->GetParentFrame()->m_hWnd);
}

// The edge bar of a row for a bar that fails the filters is the bar itself, unless it ends the dock
// bar's array, where the search turns round.
TEST_F(DockingQueriesTest, TheRowEdgeOfABarFailingTheFiltersIsTheBarItself)
{
    CDockPanel* pFixed = AddBar(_T("Fixed"), 401, CSize(200, 80), CSize(150, 200));
    CDockPanel* pResizable = AddBar(_T("Resizable"), 402, CSize(200, 80), CSize(150, 200));
    ASSERT_TRUE(pFixed->DockControlBarInCircle(kTop, 1, nullptr, false));
    ASSERT_TRUE(pResizable->DockControlBarInCircle(kTop, 1, nullptr, false));
    Settle();
    ASSERT_EQ(DumpTree(pFixed->m_pDockBar), "| Fixed Resizable |");
    pFixed->m_bFixedSizeBar = true;
    EXPECT_EQ(CVzControlBar::stat_FindRowEdgeBar(pFixed, false, true, true), pFixed);
    EXPECT_EQ(CVzControlBar::stat_FindRowEdgeBar(pFixed, true, true, true), pResizable);
    pFixed->m_bFixedSizeBar = false;
}

} // namespace

namespace {

// The tip of a floating bar's caption button covers the button where the floating frame shows it.
TEST_F(DockingQueriesTest, AFloatingBarsButtonTipCoversTheButtonInItsFloatingFramesCaption)
{
    m_pA->FloatControlBar(660, 40, CBRS_ALIGN_TOP);
    Settle();
    CFrameWnd* pMiniFrame = m_pA->GetParentFrame();
    CVzBarNcAreaButton* pClose = VisibleCloseButton(*m_pA);
    ASSERT_NE(pClose, nullptr);
    CRect rcWindow, rcClient;
    pMiniFrame->GetWindowRect(rcWindow);
    pMiniFrame->GetClientRect(rcClient);
    pMiniFrame->ClientToScreen(rcClient);
    CRect rcExpected = pClose->GetRect();
    rcExpected.OffsetRect(rcWindow.TopLeft() - rcClient.TopLeft());

    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    EXPECT_EQ(pClose->OnToolHitTest(pClose->GetRect().CenterPoint(), &info), INT_PTR(m_pA->GetDlgCtrlID()));
    EXPECT_EQ(CRect(info.rect), rcExpected);
    if (info.lpszText != LPSTR_TEXTCALLBACK)
        free(info.lpszText);
}

} // namespace

namespace {

class CMoveCountingPanel : public CContentPanel
{
public:
    bool OnTrackingMouseMove(UINT nFlags, CPoint point) override
    {
        ++m_nMoves;
        return CContentPanel::OnTrackingMouseMove(nFlags, point);
    }
    int m_nMoves = 0;
};

// A bar follows mouse moves while its own frame, or the frame its floating frame belongs to, is active;
// under another application's window it lets them pass.
TEST_F(DockingQueriesTest, ABarFollowsMouseMovesOnlyWhileItsFrameIsTheActiveOne)
{
    auto* pC = AddPanel<CMoveCountingPanel>(_T("Gamma"), 303);
    ASSERT_TRUE(pC->DockControlBarInCircle(kRight, 1, nullptr, true));
    Settle();
    ASSERT_TRUE(WindowTest::Activate(m_pFrame->m_hWnd));
    pC->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(pC->m_nMoves, 1);

    pC->FloatControlBar(660, 40, CBRS_ALIGN_TOP);
    Settle();
    ASSERT_TRUE(WindowTest::Activate(m_pFrame->m_hWnd));
    pC->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(pC->m_nMoves, 2) << "the floating frame belongs to the active frame";

    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), _T("Other"), WS_POPUP | WS_VISIBLE | WS_CAPTION,
                               CRect(700, 400, 900, 500), nullptr, 0));
    ASSERT_TRUE(WindowTest::Activate(other.m_hWnd));
    pC->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(pC->m_nMoves, 2);
    other.DestroyWindow();
}

} // namespace

namespace {

TEST_F(DockingQueriesTest, AFloatingBarsNewTextNamesItsFloatingFrame)
{
    m_pA->FloatControlBar(660, 40, CBRS_ALIGN_TOP);
    Settle();
    CFrameWnd* pMiniFrame = m_pA->GetParentFrame();
    m_pA->SetWindowText(_T("Renamed"));
    CString strFrame, strDockBar;
    pMiniFrame->GetWindowText(strFrame);
    m_pA->m_pDockBar->GetWindowText(strDockBar);
    EXPECT_EQ(strFrame, CString(_T("Renamed")));
    EXPECT_EQ(strDockBar, CString(_T("Renamed")));
}

// Brought to the front of its tab group, a bar makes the group keep the size it shows.
TEST_F(DockingQueriesTest, ABarBroughtToTheFrontOfItsTabGroupMakesTheGroupKeepItsSize)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(true);
    ASSERT_NE(pTabbed, nullptr);
    pTabbed->m_sizeFloated = pTabbed->m_sizeDockedH = pTabbed->m_sizeDockedV = CSize(1, 1);
    m_pA->ToggleVisibility(false);
    Settle();
    CRect rcTabbed;
    pTabbed->GetWindowRect(rcTabbed);
    EXPECT_EQ(pTabbed->m_sizeFloated, rcTabbed.Size());
    EXPECT_EQ(pTabbed->m_sizeDockedH, rcTabbed.Size());
    EXPECT_EQ(pTabbed->m_sizeDockedV, rcTabbed.Size());
    ASSERT_NE(pTabbed->m_pDockContext, nullptr);
    EXPECT_EQ(pTabbed->m_pDockContext->m_sizeLast, rcTabbed.Size());
    EXPECT_EQ(pTabbed->GetSelectedBar(), m_pA);
}

} // namespace

namespace {

class CFixedDockStylePanel : public CContentPanel
{
public:
    bool IsFixedDockStyle() const override { return true; }
};

// With no mode running, a docked bar's caption shows the move cursor for a bar that moves live, the
// arrow otherwise; elsewhere the window class's cursor.
TEST_F(DockingQueriesTest, TheCaptionOfADockedBarShowsTheMoveCursorOnlyForABarThatMovesLive)
{
    auto* pFixed = AddPanel<CFixedDockStylePanel>(_T("Gamma"), 303);
    ASSERT_TRUE(pFixed->DockControlBarInCircle(kRight, 1, nullptr, true));
    Settle();
    const HCURSOR hMove = ::LoadCursor(nullptr, IDC_SIZEALL), hArrow = ::LoadCursor(nullptr, IDC_ARROW);
    for (CVzControlBar* pBar : {static_cast<CVzControlBar*>(pFixed), static_cast<CVzControlBar*>(m_pA)}) {
        ASSERT_FALSE(pBar->GetGripRect().IsRectEmpty());
        // The caption's left end, clear of its buttons.
        CRect rcWindow;
        pBar->GetWindowRect(rcWindow);
        CPoint pt = rcWindow.TopLeft() + pBar->GetGripRect().TopLeft() + CPoint(4, 4);
        pBar->ScreenToClient(&pt);
        ::SetCursor(nullptr);
        pBar->SetTrackingCursor(pt);
        EXPECT_EQ(::GetCursor(), pBar == pFixed ? hMove : hArrow);
    }
}

// A click on a tab group's caption gives the focus to the content of the bar its selected tab shows.
TEST_F(DockingQueriesTest, AClickOnATabGroupsCaptionFocusesTheSelectedBarsContent)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(true);
    ASSERT_NE(pTabbed, nullptr);
    ASSERT_FALSE(pTabbed->GetGripRect().IsRectEmpty());
    m_pFrame->SetFocus();
    CRect rcWindow;
    pTabbed->GetWindowRect(rcWindow);
    const CPoint pt = rcWindow.TopLeft() + pTabbed->GetGripRect().TopLeft() + CPoint(6, 4);
    WindowTest::SendMouse(pt);
    WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTDOWN);
    WindowTest::QueueMouse(pt, MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(::GetFocus(), m_pB->m_wndContent.m_hWnd);
}

} // namespace

namespace {

class CNotifyCountingArea : public CVzDynAutoHideArea
{
public:
    void OnAutoHideAreaNotify1() override { ++m_nFirst; }
    void OnAutoHideAreaNotify2() override { ++m_nSecond; }
    int m_nFirst = 0, m_nSecond = 0;
};

TEST_F(DockingQueriesTest, OnlyAnOuterDockBarPassesTheAutoHideNotificationsToItsStrip)
{
    CVzDockBar* pOuter = DockBar(0, kLeft);
    CVzDockBar* pInner = DockBar(1, kLeft);
    ASSERT_NE(pOuter, nullptr);
    ASSERT_NE(pInner, nullptr);
    CNotifyCountingArea area;
    CVzDynAutoHideArea* const pSavedOuter = pOuter->m_pAutoHideArea;
    CVzDynAutoHideArea* const pSavedInner = pInner->m_pAutoHideArea;
    pOuter->m_pAutoHideArea = pInner->m_pAutoHideArea = &area;
    pOuter->OnAutoHideAreaNotify1();
    pOuter->OnAutoHideAreaNotify2();
    pInner->OnAutoHideAreaNotify1();
    pInner->OnAutoHideAreaNotify2();
    pOuter->m_pAutoHideArea = pSavedOuter;
    pInner->m_pAutoHideArea = pSavedInner;
    EXPECT_EQ(area.m_nFirst, 1);
    EXPECT_EQ(area.m_nSecond, 1);
}

// A panel that refuses to share a tab group with one given bar.
class CChoosyPanel : public CContentPanel
{
public:
    bool CanDockTo(CVzControlBar* pOther) const override
    {
        return pOther != m_pRefused && CContentPanel::CanDockTo(pOther);
    }
    CVzControlBar* m_pRefused = nullptr;
};

// The centre marker over a tab group asks only the dragged bar whether it may join the group.
TEST_F(DockingQueriesTest, TheCentreMarkerOverATabGroupAsksOnlyTheDraggedBar)
{
    auto* pChoosy = AddPanel<CChoosyPanel>(_T("Choosy"), 305);
    ASSERT_TRUE(pChoosy->DockControlBarInCircle(kRight, 1, nullptr, true));
    ASSERT_TRUE(pChoosy->DockControlBarIntoTabbedContainer(m_pB, -1, nullptr, true));
    Settle();
    CVzControlBar* pTabbed = pChoosy->GetParentTabbedBar();
    ASSERT_NE(pTabbed, nullptr);
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(pC->DockControlBarInCircle(kLeft, 1, nullptr, true));
    Settle();
    pChoosy->m_pRefused = pC;
    ASSERT_FALSE(pTabbed->CanDockTo(pC)) << "the group answers for its bars";
    CVzControlBar::InternalDraggingState_t state;
    state.m_pDraggedBar = pC;
    state.SetEmpty(false);
    EXPECT_TRUE(VzDragging::ComputeBarMarker(state, CVzControlBar::InternalDraggingState_t::kBarMarkerCentre,
                                             pTabbed->m_hWnd));
    EXPECT_EQ(state.m_nKind, CVzControlBar::InternalDraggingState_t::kTabMarker);
}

// A fixed-size bar dragged past a neighbouring row without room for it takes its whole row there.
TEST_F(DockingQueriesTest, ARowChangesPlacesWithItsNeighbourRow)
{
    CDockPanel* pC = AddBar(_T("C"), 401, CSize(300, 80), CSize(150, 200));
    CDockPanel* pD = AddBar(_T("D"), 402, CSize(300, 80), CSize(150, 200));
    CDockPanel* pE = AddBar(_T("E"), 403, CSize(600, 70), CSize(150, 200));
    ASSERT_NO_FATAL_FAILURE(DockTwoRows(kTop, pC, pD, pE));
    CVzDockBar* pDockBar = DockBar(1, kTop);
    ASSERT_EQ(DumpTree(pDockBar), "| C D | E |");
    EXPECT_FALSE(pDockBar->ExchangeRowWithNeighbour(pE, true)) << "no row after the last";
    EXPECT_TRUE(pDockBar->ExchangeRowWithNeighbour(pE, false));
    EXPECT_EQ(DumpTree(pDockBar), "| E | C D |");
    EXPECT_TRUE(pDockBar->ExchangeRowWithNeighbour(pD, false));
    EXPECT_EQ(DumpTree(pDockBar), "| C D | E |");
}

} // namespace
