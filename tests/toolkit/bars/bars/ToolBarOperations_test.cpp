// The tool bar's smaller operations in a plain window: hosted controls handed to buttons and held while
// updates are locked, the layout hook, columns for a height, the theme's borders, gripper and font for
// the bar, the repaint of a button with its customize selection frame and of the frame caption it
// shares, the command update of child windows, the hot button after a menu closed, a press away from
// the capturing bar, no hover look while a menu is open, the tracking move and the hot button's arrow
// part, the screen-tip marker
// of a button's tool, the hover's capture let go on leaving, the position a button's menu opens at, double
// clicks on hidden buttons, the button painted into its menu, and the customize dialog's command list:
// its input fields and icon column, its release notice and the paint manager's parts of it.
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "tests/toolkit/bars/bars/BarsTestSupport.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ScopedValue.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarCheckBoxButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/customize/VzCustomizeCommandListBox.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/window/VzPopupBaseWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

// A bar that counts its layout hooks and lets the test mark a button as customize-selected.
class CObservedBar : public CVzToolControlBar
{
public:
    // Counts only and does not call the base, so the count is the number of times the bar reached
    // its hook.
    void OnLayoutHook() override { ++m_nLayoutHooks; }
    // The tests pass -1 to clear the selection, which relies on GetButton giving no button for
    // that index.
    void SelectForCustomize(int nIndex) { m_pCustomizeSelected = GetButton(nIndex); }
    // Writes the index straight into the bar, without the capture, painting or menu that a real
    // press could bring.
    void SetPressedIndex(int nIndex) { m_nPressedIndex = nIndex; }
    int GetCaptionHeight(int* pnFrameBorder) const override
    {
        // Added to the bar's own height, so 0 leaves the normal answer and a larger value moves
        // the caption's lower edge down over the buttons.
        return m_nCaptionHeight + CVzToolControlBar::GetCaptionHeight(pnFrameBorder);
    }
    int m_nLayoutHooks = 0;
    int m_nCaptionHeight = 0;
    int m_nCancelModes = 0;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        // Counted before the bar handles it; the message still goes on, so the bar's cancelling
        // runs as usual.
        if (nMsg == WM_CANCELMODE)
            ++m_nCancelModes;
        return CVzToolControlBar::WindowProc(nMsg, wParam, lParam);
    }
};

// A theme that gives tool bars borders, gripper sizes and a font of its own.
class CBorderTheme : public CVzPaintManager
{
public:
    // The size is in tenths of a point: 120 is 12 points.
    CBorderTheme() { m_font.CreatePointFont(120, _T("Tahoma")); }
    bool GetToolbarBorderMetrics(RECT& rcBorders, int& nGripperWidth, int& nGripperHeight, CObject* /*pBar*/,
                                 LPARAM /*lParam*/) override
    {
        // Six different numbers, so a side or a gripper size taken for another one shows up in the
        // test. True tells the bar that the theme has answered.
        rcBorders = {3, 4, 5, 6};
        nGripperWidth = 7;
        nGripperHeight = 9;
        return true;
    }
    HFONT GetToolbarFont(bool /*bHorz*/, CObject* /*pBar*/, LPARAM /*lParam*/) override
    {
        // The handle stays the property of m_font, so the bar can use it only while this theme
        // lives.
        return HFONT(m_font.GetSafeHandle());
    }
    CFont m_font;
};

// The bar's window, counting the non-client repaints it is asked for.
class CHostWnd : public CWnd
{
public:
    int m_nNcPaints = 0;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_NCPAINT)
            ++m_nNcPaints;
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
};

// A theme that sizes tool-bar buttons: 2 pixels higher once measured, then 3 x 40 extra; a content-expand
// button 17 wide on a horizontal bar.
class CButtonSizeTheme : public CVzPaintManager
{
public:
    // Changes the height alone. The layout applies this before the extra size, which is why a
    // vertical button ends at its height + 2 + 40.
    void AdjustToolbarButtonSize(CObject*, SIZE& size, LPARAM) override { size.cy += 2; }
    SIZE GetToolbarButtonExtraSize(SIZE& size, CObject*, LPARAM) override
    {
        // The answer goes out both through the reference and as the return value, so both carry
        // the same size.
        size = {3, 40};
        return size;
    }
    bool GetChevronButtonSize(SIZE& size, const SIZE& sizeComputed, CDC&, bool bHorz, CObject*,
                              LPARAM) override
    {
        // False declines the request, and the content-expand button then uses its own length.
        if (!bHorz)
            return false;
        size = {17, sizeComputed.cy};
        return true;
    }
};

class ToolBarOperationsTest : public ::testing::Test
{
protected:
    // The host window comes first, since both the command profile and the bar need its handle. The
    // final move gives the bar the 360 x 26 pixels that the gripper test's rectangles are worked
    // out from.
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), _T("Host"), WS_POPUP, CRect(0, 0, 400, 60),
                                    nullptr, 0));
        ASSERT_TRUE(g_CmdManager->ProfileWndAdd(CVzCmdManager::kDefaultProfileName, m_host.m_hWnd));
        m_pBar = new CObservedBar;
        ASSERT_TRUE(
            m_pBar->CreateBar(nullptr, &m_host, IDR_BARS_TEST_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        ASSERT_TRUE(m_pBar->LoadToolBar(IDR_BARS_TEST_TOOLBAR, kTransparent));
        m_host.ShowWindow(SW_SHOWNOACTIVATE);
        m_pBar->MoveWindow(0, 0, 360, 26);
    }
    // The theme goes back first, while the bar still exists. The profile is told before
    // DestroyWindow, because destroying the window clears the handle that the removal needs; the
    // bar's window goes with its parent.
    void TearDown() override
    {
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
        g_CmdManager->ProfileWndRemove(m_host.m_hWnd);
        m_host.DestroyWindow();
    }

    CHostWnd m_host;
    CObservedBar* m_pBar = nullptr;
};

// Follows one check box through its whole stay on a button: refused, accepted, shown by the
// layout, held under two locks, hidden, and destroyed when the button is given no control.
TEST_F(ToolBarOperationsTest, HostedControlsAreHandedToButtonsAndWaitWhileUpdatesAreLocked)
{
    constexpr int kButton = 4;
    const UINT nCmdId = m_pBar->GetButton(kButton)->GetCmdID(false);
    EXPECT_EQ(m_pBar->GetButtonForward(kButton), m_pBar->GetButton(kButton));
    EXPECT_EQ(m_pBar->GetButtonForward(99), nullptr);

    // Controls that do not qualify: not a child of the bar, another id, no WS_CHILD.
    CButton foreign, wrongId, check;
    ASSERT_TRUE(foreign.Create(_T("A"), WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 60, 16), &m_host, nCmdId));
    ASSERT_TRUE(wrongId.Create(_T("B"), WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 60, 16), m_pBar, nCmdId + 1));
    ASSERT_TRUE(check.Create(_T("Log"), WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 60, 16), m_pBar, nCmdId));
    EXPECT_FALSE(m_pBar->SetButtonCtrl(99, &check, false)) << "bad index";
    EXPECT_FALSE(m_pBar->SetButtonCtrl(kButton, &foreign, false)) << "a child of another window";
    EXPECT_FALSE(m_pBar->SetButtonCtrl(kButton, &wrongId, false)) << "another control id";
    // The parent and the id still fit, so the missing WS_CHILD alone decides the refusal. The
    // style is put back before the call that must succeed.
    check.ModifyStyle(WS_CHILD, WS_POPUP);
    EXPECT_FALSE(m_pBar->SetButtonCtrl(kButton, &check, false)) << "no WS_CHILD";
    check.ModifyStyle(WS_POPUP, WS_CHILD);
    // The refused calls left nothing behind on the button.
    EXPECT_EQ(m_pBar->GetButton(kButton)->CtrlGet(), nullptr);
    ASSERT_TRUE(m_pBar->SetButtonCtrl(kButton, &check, false));
    EXPECT_EQ(m_pBar->GetButton(kButton)->CtrlGet(), &check);
    // The check box was created without WS_VISIBLE, so it is this layout that shows it.
    m_pBar->RecalcButtonLayout();
    EXPECT_TRUE(check.IsWindowVisible());

    // Locked, the buttons leave their control where it is; unlocked, placing the controls catches up.
    EXPECT_TRUE(m_pBar->IsUpdateUnlocked());
    m_pBar->LockUpdates();
    // Locks are counted: after two of them, one unlock is not enough.
    m_pBar->LockUpdates();
    EXPECT_TRUE(m_pBar->IsUpdateLocked());
    m_pBar->SetButtonStyle(kButton, CVzBarButton::kStyleHidden);
    EXPECT_TRUE(check.IsWindowVisible()) << "held while locked";
    m_pBar->UnlockUpdates();
    // Asks for the catch-up while one lock is left; the control has to stay as it is.
    m_pBar->SyncButtonControls();
    EXPECT_TRUE(check.IsWindowVisible()) << "still locked once";
    m_pBar->UnlockUpdates();
    EXPECT_TRUE(m_pBar->IsUpdateUnlocked());
    EXPECT_FALSE(m_pBar->IsUpdateLocked());
    // The button has been hidden since the first lock. With the count back at zero, this call
    // carries that over to the control.
    m_pBar->PlaceButtonControls();
    EXPECT_FALSE(check.IsWindowVisible());

    // No control takes the button's away; the bar destroys the window it was given.
    ASSERT_TRUE(m_pBar->SetButtonCtrl(kButton, nullptr, false));
    // Only the window is gone: the CButton object lives on the stack and has merely lost its
    // handle.
    EXPECT_EQ(check.m_hWnd, nullptr);
    EXPECT_EQ(m_pBar->GetButton(kButton)->CtrlGet(), nullptr);

    EXPECT_FALSE(m_pBar->SetButtonAppendMdiWindowsMenu(99, true));
    ASSERT_TRUE(m_pBar->SetButtonAppendMdiWindowsMenu(0, true));
    EXPECT_TRUE(m_pBar->GetButton(0)->IsAppendMdiWindowsMenu());
    ASSERT_TRUE(m_pBar->SetButtonAppendMdiWindowsMenu(0, false));
    EXPECT_FALSE(m_pBar->GetButton(0)->IsAppendMdiWindowsMenu());
}

// A direct recalculation must call the hook exactly once. A resize may place the buttons more than
// once, so there only a further increase is asked for.
TEST_F(ToolBarOperationsTest, EveryPlacingOfTheButtonsEndsInTheLayoutHook)
{
    const int nBefore = m_pBar->m_nLayoutHooks;
    m_pBar->RecalcButtonLayout();
    EXPECT_EQ(m_pBar->m_nLayoutHooks, nBefore + 1);
    m_pBar->MoveWindow(0, 0, 200, 26);
    EXPECT_GT(m_pBar->m_nLayoutHooks, nBefore + 1);
}

TEST_F(ToolBarOperationsTest, RightToLeftLayoutIsTheMenuBarsAlone)
{
    EXPECT_FALSE(m_pBar->IsRightToLeftLayout());
    // No window is created for this bar: the answer has to come from the language alone.
    CVzMenuControlBar menuBar;
    EXPECT_EQ(menuBar.IsRightToLeftLayout(), g_ResourceManager->IsRightToLeftLanguage() != 0);
}

TEST_F(ToolBarOperationsTest, OnAOneRowBarTallerThanItsButtonsSeparatorsAreCentredLikeTheButtons)
{
    m_pBar->MoveWindow(0, 0, 360, 60);
    m_pBar->RecalcButtonLayout();
    CRect rcClient;
    m_pBar->GetClientRect(rcClient);
    const CRect rcButton = m_pBar->GetButton(0)->GetRect();
    // Without at least ten spare pixels, centred and top-aligned places would be nearly the same
    // and the comparison would say little.
    ASSERT_LT(rcButton.Height() + 10, rcClient.Height()) << "the bar is not taller than its row";
    int nSeparators = 0;
    for (int i = 0; i < m_pBar->GetButtonCount(); ++i) {
        const CVzBarButton* pButton = m_pBar->GetButton(i);
        // Hidden separators are passed over, as only shown ones have a place to compare.
        if (!pButton->IsSeparator() || !pButton->IsVisible())
            continue;
        ++nSeparators;
        EXPECT_EQ(pButton->GetRect().top, rcButton.top) << i;
        EXPECT_EQ(pButton->GetRect().bottom, rcButton.bottom) << i;
    }
    // Guards against a loop that compared nothing.
    EXPECT_GT(nSeparators, 0);
}

// A theme that gives tool bars row backgrounds and keeps the bands it is asked to paint.
class CRowBandTheme : public CVzPaintManager
{
public:
    bool IsToolBarGradientBackground(CObject*) const override { return true; }
    // The number that arrives is the index of the row's last button, not a count of rows: on a bar
    // without wraps it equals the button count less one.
    void PaintToolBarRowBackground(CDC&, CObject*, int nRowIndex, const RECT& rcRow) override
    {
        m_bands.emplace_back(nRowIndex, rcRow);
    }
    std::vector<std::pair<int, CRect>> m_bands;
};

// Sets one wrap by hand and paints the bands for both orientations, so the same wrap flag is seen
// to split the bar in one case and to be ignored in the other.
TEST_F(ToolBarOperationsTest, RowBackgroundsSpanTheirButtonsAndBreakAtWrapsOnlyOnAHorizontalBar)
{
    auto* pTheme = new CRowBandTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    m_pBar->RecalcButtonLayout();
    const int nLast = m_pBar->GetButtonCount() - 1;
    CVzBarButton* pFirst = m_pBar->GetButton(0);
    // The flag sits on the last button of a row, so the first row is button 0 and the second holds
    // all the rest.
    pFirst->SetWrap(m_pBar->GetWrapKind(), true);
    struct Case
    {
        const char* pszName;
        DWORD dwOrient;
        size_t nBands;
    };
    for (const Case& c : {Case{"horizontal", CBRS_ORIENT_HORZ, 2}, Case{"vertical", CBRS_ORIENT_VERT, 1}}) {
        // Written into the member directly: no new layout runs, so both cases work on the same
        // rectangles and the same wrap.
        m_pBar->m_dwStyle = (m_pBar->m_dwStyle & ~CBRS_ORIENT_ANY) | c.dwOrient;
        pTheme->m_bands.clear();
        CClientDC dc(m_pBar);
        ASSERT_TRUE(m_pBar->CollectRowBands(nullptr, &dc));
        ASSERT_EQ(pTheme->m_bands.size(), c.nBands) << c.pszName;
        // Whether there are two bands or one, the last must reach the bar's final button;
        // otherwise the end of the bar would stay without a background.
        EXPECT_EQ(pTheme->m_bands.back().first, nLast) << c.pszName;
        if (c.nBands == 2) {
            // The first row holds the first button alone: its band is exactly that button's extent.
            EXPECT_EQ(pTheme->m_bands[0].first, 0);
            EXPECT_EQ(pTheme->m_bands[0].second.top, pFirst->GetRect().top);
            EXPECT_EQ(pTheme->m_bands[0].second.bottom, pFirst->GetRect().bottom);
        }
    }
    m_pBar->m_dwStyle = (m_pBar->m_dwStyle & ~CBRS_ORIENT_ANY) | CBRS_ORIENT_HORZ;
    pFirst->SetWrap(m_pBar->GetWrapKind(), false);
}

TEST_F(ToolBarOperationsTest, ColumnsOfAHeightWrapBeforeTheButtonThatWouldPassIt)
{
    const int nKind = m_pBar->GetWrapKind();
    // Lists the buttons that carry a wrap of the given kind, in bar order. Wraps of another kind
    // would not appear here.
    const auto wrapped = [&] {
        std::vector<int> indexes;
        for (int i = 0; i < m_pBar->GetButtonCount(); ++i)
            if (m_pBar->GetButton(i)->IsWrap(nKind))
                indexes.push_back(i);
        return indexes;
    };
    EXPECT_EQ(m_pBar->WrapToHeight(CVzToolControlBar::kNoLimit), 1);
    EXPECT_TRUE(wrapped().empty());

    // Buttons 22 high and the content-expand button's length kept free: three buttons per column.
    CClientDC dc(m_pBar);
    // Button lengths depend on the theme and the font, so they are measured for a vertical bar
    // rather than written down as numbers.
    const int nButton = m_pBar->GetButton(0)->CalculateLayout(dc, m_pBar->GetDefaultButtonSize(), false).cy;
    const int nChevron =
        m_pBar->GetContentExpandButton()->CalculateLayout(dc, m_pBar->GetDefaultButtonSize(), false).cy;
    const int nColumns = m_pBar->WrapToHeight(nChevron + 3 * nButton);
    // New, Open, Save and the separator | Connect, Disconnect, Read | Write, separator, Log | Help, About:
    // the button before the one that does not fit ends its column, a separator too.
    EXPECT_EQ(wrapped(), (std::vector<int>{3, 6, 9}));
    // Wraps at 3, 6 and 9 give the columns 0-3, 4-6, 7-9 and 10-11, so four. For the height of 1
    // that follows, the ten real buttons get a column each and the two separators add none.
    EXPECT_EQ(nColumns, 4);
    // A height below one button still puts one button in each column.
    EXPECT_EQ(m_pBar->WrapToHeight(1), 10);
    EXPECT_EQ(m_pBar->WrapToHeight(CVzToolControlBar::kNoLimit), 1);
    EXPECT_TRUE(wrapped().empty()) << "every wrap flag of the kind is cleared first";
}

// Sizes are first measured under a plain theme, then compared with those under the sizing theme,
// so the expected values need no fixed button size.
TEST_F(ToolBarOperationsTest, ButtonsTakeTheThemesSizeAdjustmentAndExtraSize)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager));
    CClientDC dc(m_pBar);
    const CSize sizeDefault = m_pBar->GetDefaultButtonSize();
    constexpr int kButton = 0, kSeparator = 3;
    ASSERT_TRUE(m_pBar->GetButton(kSeparator)->IsSeparator());
    const CSize horz = m_pBar->GetButton(kButton)->CalculateLayout(dc, sizeDefault, true);
    const CSize vert = m_pBar->GetButton(kButton)->CalculateLayout(dc, sizeDefault, false);
    // The adjusted height must stay below 40, or the minimum would not decide the height that the
    // horizontal case expects.
    ASSERT_LT(horz.cy + 2, 40);

    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CButtonSizeTheme));
    // Along the bar the extra size adds; across it the extra size is a minimum. A separator is not
    // adjusted but takes the extra size too.
    const struct
    {
        const char* pszCase;
        int nButton;
        bool bHorz;
        // For a horizontal button the width grows by 3, and its height + 2 is still under 40, so
        // 40 wins. For a vertical one the height takes both the 2 and the 40, and the width is at
        // least 3.
        CSize expected;
    } cases[] = {
        {"horizontal button", kButton, true, CSize(horz.cx + 3, 40)},
        {"vertical button", kButton, false, CSize(std::max<LONG>(vert.cx, 3), vert.cy + 2 + 40)},
        {"horizontal separator", kSeparator, true, CSize(CVzBarButton::kSeparatorExtent + 3, 40)},
        {"vertical separator", kSeparator, false,
         CSize(std::max<LONG>(sizeDefault.cx, 3), CVzBarButton::kSeparatorExtent + 40)},
    };
    for (const auto& c : cases) {
        CVzBarButton* pButton = m_pBar->GetButton(c.nButton);
        // The layout both returns the size and stores it in the button; the next check reads the
        // stored one, which must agree.
        EXPECT_EQ(pButton->CalculateLayout(dc, sizeDefault, c.bHorz), c.expected) << c.pszCase;
        EXPECT_EQ(pButton->GetSize(), c.expected) << c.pszCase;
    }
    // The content-expand button takes the theme's size where it answers, 11 pixels otherwise.
    CVzBarButton* pChevron = m_pBar->GetContentExpandButton();
    // The theme answers only for the horizontal bar: 17 from its own number, and the height it was
    // offered, which is the default one.
    EXPECT_EQ(pChevron->CalculateLayout(dc, sizeDefault, true), CSize(17, sizeDefault.cy));
    EXPECT_EQ(pChevron->CalculateLayout(dc, sizeDefault, false), CSize(sizeDefault.cx, 11));
}

TEST_F(ToolBarOperationsTest, TheThemesBordersGripperAndFontAreTheBars)
{
    // The base theme gives none: the bar's own borders, the framework's inside rectangle.
    EXPECT_FALSE(m_pBar->QueryBorderMetrics());
    // Even when the theme declines, the call has to fill in the members with the bar's own values.
    EXPECT_EQ(m_pBar->m_cxLeftBorder, CVzToolControlBar::kBorderLeft);
    EXPECT_EQ(m_pBar->m_cyBottomBorder, CVzToolControlBar::kBorderBottom);

    auto* pTheme = new CBorderTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    // Read back from the holder, so the font is compared with that of the theme in force.
    pTheme = static_cast<CBorderTheme*>(g_PaintManagerHolder.GetPaintManager());
    EXPECT_EQ(m_pBar->GetButtonFont(true)->GetSafeHandle(), pTheme->m_font.GetSafeHandle());

    struct Case
    {
        const char* pszName;
        DWORD dwStyle;
        int nGripperWidth, nGripperHeight;
        CRect rcGrip; // in window coordinates of the 360 x 26 bar
    };
    // The borders 3, 4, 5 and 6 taken off the 360 x 26 bar leave the rectangle from (3, 4) to
    // (355, 20).
    const CRect rcInside(3, 4, 360 - 5, 26 - 6);
    // The gripper lies before the inside rectangle: from x = -4 to 3 on a horizontal bar, from y =
    // -5 to 4 on a vertical one. Without a gripper its rectangle has no width. A floating bar
    // still reports the sizes 7 and 9 but has an empty gripper rectangle.
    const Case cases[] = {
        {"gripper, horizontal", CBRS_GRIPPER | CBRS_ALIGN_TOP, 7, 9,
         CRect(rcInside.left - 7, rcInside.top, rcInside.left, rcInside.bottom)},
        {"gripper, vertical", CBRS_GRIPPER | CBRS_ALIGN_LEFT, 7, 9,
         CRect(rcInside.left, rcInside.top - 9, rcInside.right, rcInside.top)},
        {"no gripper", CBRS_ALIGN_TOP, 0, 0, CRect(rcInside.left, rcInside.top, rcInside.left, rcInside.bottom)},
        {"floating", CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_FLOATING, 7, 9, CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        // The style has to be set before the metrics are asked for, because the gripper sizes
        // depend on it.
        m_pBar->SetBarStyle(c.dwStyle);
        ASSERT_TRUE(m_pBar->QueryBorderMetrics()) << c.pszName;
        EXPECT_EQ(CRect(m_pBar->m_cxLeftBorder, m_pBar->m_cyTopBorder, m_pBar->m_cxRightBorder,
                        m_pBar->m_cyBottomBorder),
                  CRect(3, 4, 5, 6))
            << c.pszName;
        EXPECT_EQ(m_pBar->GetGripperWidthAtLeft(), c.nGripperWidth) << c.pszName;
        EXPECT_EQ(m_pBar->GetGripperHeightAtTop(), c.nGripperHeight) << c.pszName;
        EXPECT_EQ(m_pBar->GetGripRect(), c.rcGrip) << c.pszName;
    }

    // The inside rectangle loses the system borders the style asks for, then the theme's borders.
    m_pBar->SetBarStyle(CBRS_ALIGN_TOP | CBRS_BORDER_LEFT | CBRS_BORDER_BOTTOM);
    CRect rc(0, 0, 100, 50);
    m_pBar->CalcInsideRect(rc, true);
    const int cx = 2 * ::GetSystemMetrics(SM_CXBORDER), cy = 2 * ::GetSystemMetrics(SM_CYBORDER);
    // Only the left and bottom sides have a system border. With a border of one pixel, cx and cy
    // are 2, and 0, 0, 100, 50 becomes 5, 4, 95, 42.
    EXPECT_EQ(rc, CRect(cx + 3, 4, 100 - 5, 50 - cy - 6));

    // The client area lies within the theme's borders.
    m_pBar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    // The frame change just requested makes Windows ask the bar for its client area again, without
    // moving it. The rectangles are read after that, so they reflect the theme's borders.
    CRect rcWindow, rcClient;
    m_pBar->GetWindowRect(rcWindow);
    m_pBar->GetClientRect(rcClient);
    // Both rectangles must be in screen coordinates before their sides can be subtracted.
    m_pBar->ClientToScreen(rcClient);
    EXPECT_EQ(rcClient.left - rcWindow.left, 3);
    EXPECT_EQ(rcClient.top - rcWindow.top, 4);
    EXPECT_EQ(rcWindow.right - rcClient.right, 5);
    EXPECT_EQ(rcWindow.bottom - rcClient.bottom, 6);
}

TEST_F(ToolBarOperationsTest, ARepaintedButtonTakesItsSelectionFrameAlong)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    ASSERT_NE(pPM, nullptr);
    SIZE sizeMargins = {};
    // Asked of the theme in force, so the test holds for whatever margins it gives.
    pPM->GetCustomizeSelectionMargins(sizeMargins);
    m_pBar->UpdateWindow();
    const CRect rcButton = m_pBar->GetButtonRect(5);
    const auto repainted = [&] {
        // Empties the update region first, so what is read afterwards comes from this RedrawButton
        // alone.
        m_pBar->ValidateRect(nullptr);
        m_pBar->RedrawButton(5);
        CRect rcUpdate;
        m_pBar->GetUpdateRect(rcUpdate);
        return rcUpdate;
    };
    CRect rcPlain = rcButton;
    // A plain button repaints one pixel more than its rectangle on each side.
    rcPlain.InflateRect(1, 1);
    EXPECT_EQ(repainted(), rcPlain);
    m_pBar->SelectForCustomize(5);
    CRect rcSelected = rcButton;
    // The frame's margins and two pixels more: with margins of 6 the area grows by 8 on each side.
    rcSelected.InflateRect(sizeMargins.cx + 2, sizeMargins.cy + 2);
    CRect rcClient;
    m_pBar->GetClientRect(rcClient);
    // An update region does not reach outside the client area, so the expected rectangle is cut in
    // the same way.
    rcSelected &= rcClient;
    EXPECT_EQ(repainted(), rcSelected);
    m_pBar->SelectForCustomize(-1);
}

TEST_F(ToolBarOperationsTest, ARepaintedButtonInTheCaptionTheBarDrawsRepaintsTheFramesCaption)
{
    constexpr int kButton = 0;
    // RedrawButton repaints one pixel around the button, so this is the first row it touches.
    const int nGrownTop = m_pBar->GetButton(kButton)->GetRect().top - 1;
    struct Case {
        int nCaptionHeight;
        bool bNcPaint;
    };
    // Tests the exact boundary. With a button top of 2 the repaint begins at row 1: a caption 1
    // high ends just before it and is left alone, one 2 high shares that row and is repainted.
    for (const Case& c : {Case{0, false}, Case{nGrownTop, false}, Case{nGrownTop + 1, true}}) {
        m_pBar->m_nCaptionHeight = c.nCaptionHeight;
        m_host.m_nNcPaints = 0;
        m_pBar->RedrawButton(kButton);
        // The count is read without pumping messages, so the frame's repaint has to happen within
        // the call. How many messages it takes is left open.
        EXPECT_EQ(m_host.m_nNcPaints > 0, c.bNcPaint) << "caption height " << c.nCaptionHeight;
    }
}

TEST_F(ToolBarOperationsTest, CommandUpdateReachesChildWindowsAsDialogControls)
{
    CButton push;
    // A real child window of the bar with an id that belongs to none of its buttons, so only the
    // update of child windows can change it.
    ASSERT_TRUE(push.Create(_T("Go"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(300, 2, 340, 20), m_pBar, 0x7001));
    ASSERT_TRUE(push.IsWindowEnabled());
    // The host has no handler for the command: with the flag the push button is disabled.
    m_pBar->OnUpdateCmdUI(nullptr, TRUE);
    EXPECT_FALSE(push.IsWindowEnabled());
    m_pBar->OnUpdateCmdUI(nullptr, FALSE);
    EXPECT_FALSE(push.IsWindowEnabled()) << "without the flag nothing is changed";
}

TEST_F(ToolBarOperationsTest, AClosedMenuLetsTheHotButtonFollowTheCursor)
{
    const CRect rcButton = m_pBar->GetButtonRect(1);
    CPoint pt = rcButton.CenterPoint();
    m_pBar->ClientToScreen(&pt);
    // The message sent below carries no position, so the bar has to look up the real cursor.
    // Moving it does not light the button yet, since no mouse message is pumped here; the next
    // check makes sure of that.
    ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
    ASSERT_EQ(m_pBar->GetHotButton(), -1);
    EXPECT_EQ(m_pBar->SendMessage(CVzPopupMenuWnd::g_nMsgNotifyMenuClosed), 0);
    EXPECT_EQ(m_pBar->GetHotButton(), 1);
}

// Sends two presses that differ only in their place: one on a separator of the bar, one far below
// the bar. Only the second may cancel.
TEST_F(ToolBarOperationsTest, APressAwayFromTheCapturingBarCancelsItsMouseMode)
{
    int nSeparator = 0;
    // The first separator is a place that belongs to the bar but has no command to press.
    while (nSeparator < m_pBar->GetButtonCount() && !m_pBar->GetButton(nSeparator)->IsSeparator())
        ++nSeparator;
    ASSERT_LT(nSeparator, m_pBar->GetButtonCount());
    const CPoint ptSeparator = m_pBar->GetButtonRect(nSeparator).CenterPoint();
    m_pBar->SetCapture();
    // On a separator: the bar's own press, no cancel.
    m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptSeparator.x, ptSeparator.y));
    EXPECT_EQ(m_pBar->m_nCancelModes, 0);
    // Taken again, because the first press may have ended the capture. A press outside the bar
    // reaches it only while it holds the mouse.
    m_pBar->SetCapture();
    // 300 pixels further down is far outside a bar 26 high.
    m_pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptSeparator.x, ptSeparator.y + 300));
    EXPECT_EQ(m_pBar->m_nCancelModes, 1);
    EXPECT_EQ(m_pBar->GetHeldButton(), -1);
    // The capture belongs to the thread, so it must not be left to the tests that follow.
    if (::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
}

// A theme that keeps the hover flag of every push button it paints.
class CHoverRecordingTheme : public CVzPaintManager
{
public:
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override
    {
        // Noted before the base class paints; the painting itself stays the normal one.
        m_hovers.push_back(data.m_bHover);
        CVzPaintManager::PaintPushButton(dc, data);
    }
    std::vector<bool> m_hovers;
};

// Compares two kinds of buttons before, during and after an open menu. The hover is set on the
// buttons directly and stays set throughout, so only the menu can change how they look.
TEST_F(ToolBarOperationsTest, ButtonsShowNoHoverWhileAnyTopLevelMenuIsOpen)
{
    auto* pTheme = new CHoverRecordingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    CVzBarButton* pPlain = m_pBar->GetButton(0);
    auto* pBox = new CVzBarCheckBoxButton(m_pBar, pPlain->GetCmdID(false));
    ASSERT_TRUE(m_pBar->InsertButtonObject(m_pBar->GetButtonCount(), pBox, true));
    pPlain->SetHover(true);
    pBox->SetHover(true);
    constexpr int kLookHot = 2;
    // Paints the plain button and reads the flag of the newest record, so older paints do not
    // matter. No record at all counts as no hover.
    const auto plainHover = [&] {
        CClientDC dc(m_pBar);
        pPlain->Paint(dc);
        return !pTheme->m_hovers.empty() && pTheme->m_hovers.back();
    };
    EXPECT_TRUE(plainHover());
    // The box states come in groups of three for each look; dividing by 3 keeps only the look, so
    // 6 to 8 are the hot one and 0 to 2 the normal one.
    EXPECT_EQ(pBox->GetBoxState() / 3, kLookHot);

    // A menu that no bar opened.
    auto* pMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(m_host.m_hWnd));
    ASSERT_TRUE(pMenu->ItemInsert(pPlain->GetCmdID(false), -1, _T("Item")));
    // The call returns while the menu is still open, which lets the test look at the buttons in
    // the meantime.
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, 100, 100));
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_FALSE(plainHover());
    EXPECT_EQ(pBox->GetBoxState() / 3, 0) << "a hovered box looks normal";
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    // Lets the messages of the closing run before the hover is looked at again.
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(plainHover());
}

// A theme that keeps the indeterminate flag of every push button it paints.
class CIndeterminateRecordingTheme : public CVzPaintManager
{
public:
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override
    {
        m_indeterminate.push_back(data.m_bIndeterminate);
        CVzPaintManager::PaintPushButton(dc, data);
    }
    std::vector<bool> m_indeterminate;
};

TEST_F(ToolBarOperationsTest, ACheckBoxPaintsItsTextIndeterminateWhenItIs)
{
    auto* pTheme = new CIndeterminateRecordingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    auto* pBox = new CVzBarCheckBoxButton(m_pBar, m_pBar->GetButton(0)->GetCmdID(false));
    ASSERT_TRUE(m_pBar->InsertButtonObject(m_pBar->GetButtonCount(), pBox, true));
    m_pBar->RecalcButtonLayout();
    for (const bool bIndeterminate : {true, false}) {
        // The first argument adds style bits and the second removes them, the other way round from
        // MFC's CWnd::ModifyStyle.
        pBox->ModifyStyle(bIndeterminate ? CVzBarButton::kStyleIndeterminate : 0,
                          bIndeterminate ? 0 : CVzBarButton::kStyleIndeterminate);
        pTheme->m_indeterminate.clear();
        CClientDC dc(m_pBar);
        pBox->Paint(dc);
        // The list was cleared just before, so exactly one entry means that the box's text is
        // painted in one push-button call.
        ASSERT_EQ(pTheme->m_indeterminate.size(), 1u) << bIndeterminate;
        EXPECT_EQ(pTheme->m_indeterminate[0], bIndeterminate);
    }
}

// Hands the bar the same move twice, first with a menu open that the host started and then with it
// closed, so the menu alone explains the different results.
TEST_F(ToolBarOperationsTest, TheTrackingMoveLightsTheButtonUnlessAMenuOpenedElsewhereHoldsTheBarStill)
{
    const CPoint ptButton = m_pBar->GetButtonRect(1).CenterPoint();
    CPoint ptScreen = ptButton;
    m_pBar->ClientToScreen(&ptScreen);
    ASSERT_TRUE(::SetCursorPos(ptScreen.x, ptScreen.y));
    ASSERT_EQ(m_pBar->GetHotButton(), -1);

    auto* pMenu = new CVzPopupMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(m_host.m_hWnd));
    ASSERT_TRUE(pMenu->ItemInsert(m_pBar->GetButton(1)->GetCmdID(false), -1, _T("Item")));
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, 100, 300));
    ASSERT_TRUE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_TRUE(m_pBar->OnTrackingMouseMove(0, ptButton)) << "the move is taken";
    EXPECT_EQ(m_pBar->GetHotButton(), -1) << "and changes nothing";
    TOOLINFO info = {};
    // The structure's size tells the callee which fields exist, so it is set before the structure
    // is passed on.
    info.cbSize = sizeof(info);
    EXPECT_EQ(m_pBar->OnToolHitTest(ptButton, &info), -1) << "no tip while the menu is open";
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    WindowTest::PumpUntilIdle();

    // As the context-help loop hands a move over the bar to it.
    m_pBar->OnTrackingMouseMove(0, ptButton);
    EXPECT_EQ(m_pBar->GetHotButton(), 1);
    const INT_PTR nTool = m_pBar->OnToolHitTest(ptButton, &info);
    EXPECT_NE(nTool, -1) << "the button's tip once the menu is closed";
    // The hit test allocates the text and the caller has to free it. LPSTR_TEXTCALLBACK is a
    // marker value and not memory, so it must not be freed.
    if (nTool != -1 && info.lpszText != LPSTR_TEXTCALLBACK)
        free(info.lpszText);
}

// A theme that keeps the arrow-part flags (active, hot) of every push button it paints.
class CArrowRecordingTheme : public CVzPaintManager
{
public:
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override
    {
        // Both lists get one entry per paint, so their last entries belong to the same button
        // paint.
        m_arrowParts.push_back(data.m_bPushedDropDown);
        m_hotArrowParts.push_back(data.m_bHoverDropDown);
        CVzPaintManager::PaintPushButton(dc, data);
    }
    std::vector<bool> m_arrowParts, m_hotArrowParts;
};

// Moves between the two parts of one button. The hot index stays the same all the time, so the bar
// must notice the change of part and not only a change of button.
TEST_F(ToolBarOperationsTest, MovingOntoTheSeparateArrowOfTheHotButtonEntersItAnew)
{
    auto* pTheme = new CArrowRecordingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    constexpr int kButton = 1;
    CVzBarButton* pButton = m_pBar->GetButton(kButton);
    pButton->SetSeparatedDropDown(true);
    // The arrow's rectangle exists only after the split has been laid out; the check below stops
    // the test if it does not.
    m_pBar->RecalcButtonLayout();
    const CRect rcArrow = pButton->GetDropDownRect(), rcCommand = pButton->GetCommandPartRect();
    ASSERT_FALSE(rcArrow.IsRectEmpty());
    const auto arrowPartLit = [&] {
        CClientDC dc(m_pBar);
        pButton->Paint(dc);
        return !pTheme->m_arrowParts.empty() && pTheme->m_arrowParts.back();
    };
    struct Step {
        CPoint point;
        bool bOverArrow;
    };
    // Command part, arrow, and command part again, so the flag is seen to go on and also off. The
    // last point is one pixel beside the first.
    const Step steps[] = {{rcCommand.CenterPoint(), false}, {rcArrow.CenterPoint(), true},
                          {rcCommand.CenterPoint() + CPoint(1, 0), false}};
    for (const Step& step : steps) {
        m_pBar->TrackHover(step.point);
        EXPECT_EQ(m_pBar->GetHotButton(), kButton);
        // The bar keeps the arrow part as one bit among its navigation flags, so code that assigns
        // the whole member also clears this bit.
        EXPECT_EQ((m_pBar->m_nNavigationFlags & CVzToolControlBar::kNavigateOverArrow) != 0, step.bOverArrow)
            << step.point.x;
        EXPECT_EQ(arrowPartLit(), step.bOverArrow) << step.point.x;
        EXPECT_EQ(pTheme->m_hotArrowParts.back(), step.bOverArrow) << "the theme hears of the hot arrow part";
    }
    // Asking the button for its tip notes the part on the bar too.
    for (const Step& step : {steps[1], steps[0]}) {
        // Passing no tool info is allowed: only the note on the bar matters here. The arrow comes
        // first because the steps before ended on the command part, so each call has to change the
        // bit.
        pButton->OnToolHitTest(step.point, nullptr);
        EXPECT_EQ((m_pBar->m_nNavigationFlags & CVzToolControlBar::kNavigateOverArrow) != 0, step.bOverArrow)
            << "tip at " << step.point.x;
    }
    // Without the hover the arrow part is no longer hot, whichever part was entered last.
    m_pBar->TrackHover(steps[1].point);
    pButton->SetHover(false);
    // Called for its painting only; the check reads the other list.
    arrowPartLit();
    EXPECT_FALSE(pTheme->m_hotArrowParts.back());
}

TEST_F(ToolBarOperationsTest, TheArrowPartOfABarInAMirroredWindowIsAtTheButtonsLeft)
{
    CVzBarButton* pButton = m_pBar->GetButton(1);
    pButton->SetSeparatedDropDown(true);
    m_pBar->RecalcButtonLayout();
    const CRect rcButton = pButton->GetRect();
    // The bar itself must not be mirrored, so that the mirrored host alone decides the arrow's
    // side.
    ASSERT_FALSE(m_pBar->GetExStyle() & WS_EX_LAYOUTRTL);
    for (const bool bMirrored : {false, true}) {
        // The side is read without a new layout, so it is worked out when the rectangle is asked
        // for, from the host's style at that moment.
        m_host.ModifyStyleEx(bMirrored ? 0 : WS_EX_LAYOUTRTL, bMirrored ? WS_EX_LAYOUTRTL : 0);
        const CRect rcArrow = pButton->GetDropDownRect();
        EXPECT_EQ(rcArrow.Width(), 11) << bMirrored;
        EXPECT_EQ(bMirrored ? rcArrow.left : rcArrow.right, bMirrored ? rcButton.left : rcButton.right)
            << "mirrored " << bMirrored;
    }
}

// A theme that keeps the order of its button paints and its after-paint notices of the bar.
class CPaintOrderTheme : public CVzPaintManager
{
public:
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override
    {
        m_events.push_back('B');
        CVzPaintManager::PaintPushButton(dc, data);
    }
    void NotifyAfterPaint(CObject* pObject, LPARAM) override
    {
        // Notices for other objects are left out, so an N always stands for the bar itself.
        if (pObject == m_pBar)
            m_events.push_back('N');
    }
    CObject* m_pBar = nullptr;
    std::string m_events;
};

TEST_F(ToolBarOperationsTest, PaintingLeavesHostedControlsAloneAndEndsWithTheThemesNotice)
{
    auto* pTheme = new CPaintOrderTheme;
    // Set before the theme is put in force, so that no notice of the bar is missed.
    pTheme->m_pBar = m_pBar;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    // A child window over the first button: the bar's painting must not reach it.
    CWnd child;
    const CRect rcChild = m_pBar->GetButton(0)->GetRect();
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, rcChild, m_pBar, 1));
    // The bar's own DC must not clip the child away already.
    m_pBar->ModifyStyle(WS_CLIPCHILDREN, 0);
    // Fetched only after the style has changed, since the clipping of a window's DC is set up when
    // it is fetched.
    CClientDC dc(m_pBar);
    CRect rcClient;
    m_pBar->GetClientRect(rcClient);
    constexpr COLORREF kMarker = RGB(1, 2, 3);
    dc.FillSolidRect(rcClient, kMarker);
    m_pBar->DoPaint(&dc);
    const CPoint ptChild = rcChild.CenterPoint();
    EXPECT_EQ(dc.GetPixel(ptChild), kMarker) << "painted over the child";
    // Without this a bar that painted nothing would pass the check of the child's place.
    EXPECT_NE(dc.GetPixel(m_pBar->GetButton(2)->GetRect().CenterPoint()), kMarker) << "left a button out";
    ASSERT_FALSE(pTheme->m_events.empty());
    EXPECT_NE(pTheme->m_events.find('B'), std::string::npos);
    EXPECT_EQ(pTheme->m_events.back(), 'N') << pTheme->m_events;
    child.DestroyWindow();
}

TEST_F(ToolBarOperationsTest, APartWithARichScreenTipGivesTheMarkerAsItsTipText)
{
    // This setting is shared by all bars, so its value is kept and put back at the end.
    const bool bTips = CVzToolControlBar::g_bScreenTips;
    CVzToolControlBar::g_bScreenTips = true;
    CVzBarButton* pButton = m_pBar->GetButton(1);
    CVzCustomizeCmdTreeNode node(pButton->GetCmdID(false), pButton->GetCmdID(false));
    auto* pScreenTip = new CVzCustomizeCmdScreenTip;
    pScreenTip->m_sTextMain = _T("Opens a connection");
    // The node goes on using this very object: emptying it through pScreenTip later changes what
    // the button answers.
    node.SetScreenTip(true, pScreenTip, false);
    pButton->SetInitialCmdNode(&node);
    TOOLINFO ti = {sizeof(TOOLINFO)};
    const CPoint ptCentre = pButton->GetRect().CenterPoint();
    EXPECT_EQ(pButton->OnToolHitTest(ptCentre, &ti), INT_PTR(pButton->GetCmdID()));
    ASSERT_NE(ti.lpszText, LPSTR_TEXTCALLBACK);
    // The tool info carries a fixed marker and not the tip's own text.
    EXPECT_EQ(CString(ti.lpszText), CString(_T("ScreenTip")));
    EXPECT_EQ(CRect(ti.rect), pButton->GetCommandPartRect());
    EXPECT_EQ(ti.hwnd, m_pBar->m_hWnd);
    free(ti.lpszText);
    // An empty screen tip leaves the command's own tip.
    pScreenTip->Empty();
    // Starts from a cleared structure, as the text it pointed to has just been freed.
    ti = {sizeof(TOOLINFO)};
    const INT_PTR nTool = pButton->OnToolHitTest(ptCentre, &ti);
    if (nTool >= 0) {
        EXPECT_NE(CString(ti.lpszText), CString(_T("ScreenTip")));
        if (ti.lpszText != LPSTR_TEXTCALLBACK)
            free(ti.lpszText);
    }
    // The node lives on the stack of this test while the button lives on with the bar, so the
    // button has to let go of it first.
    pButton->SetInitialCmdNode(nullptr);
    CVzToolControlBar::g_bScreenTips = bTips;
}

TEST_F(ToolBarOperationsTest, HoverLightsTheButtonsParentsAndLeavingLetsTheMouseGo)
{
    CVzBarButton* pButton = m_pBar->GetButton(1);
    // The capture is taken by hand, as no mouse message does it here; leaving the button then has
    // something to release.
    m_pBar->SetCapture();
    pButton->OnHover(pButton->GetRect().CenterPoint(), true);
    EXPECT_TRUE(pButton->IsHover());
    pButton->OnHover(pButton->GetRect().CenterPoint(), false);
    EXPECT_NE(::GetCapture(), m_pBar->m_hWnd) << "nothing held: the hover's capture goes";
}

// Records the notification codes of its children's WM_COMMAND.
class CNotifiedHost : public CWnd
{
public:
    std::vector<UINT> m_codes;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == WM_COMMAND)
            m_codes.push_back(HIWORD(wParam));
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
};

// A hosted control that notes the bar's requests to continue its drop-down.
class CDropDownCtrl : public CWnd
{
public:
    std::vector<std::pair<WPARAM, LPARAM>> m_requests;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == CVzToolControlBar::g_nMsgContinueTrackMenu)
            m_requests.emplace_back(wParam, lParam);
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
};

TEST_F(ToolBarOperationsTest, AButtonWithAControlLetsTheControlOpenItsDropDown)
{
    constexpr int kButton = 4;
    CVzBarButton* pButton = m_pBar->GetButton(kButton);
    CDropDownCtrl ctrl;
    // The control gets the button's command id, without which SetButtonCtrl would refuse it.
    ASSERT_TRUE(ctrl.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 16), m_pBar,
                              pButton->GetCmdID(false)));
    ASSERT_TRUE(m_pBar->SetButtonCtrl(kButton, &ctrl, false));
    // The result is -1 although the request was passed on, so it does not tell whether a drop-down
    // opened; the control's record does.
    EXPECT_EQ(pButton->OnTrackPopup(CPoint(1, 1), true, false), -1);
    ASSERT_EQ(ctrl.m_requests.size(), 1u);
    // The control learns from the first parameter which button asked, as a pointer, and from the
    // second whether to select the first item.
    EXPECT_EQ(ctrl.m_requests[0].first, WPARAM(pButton));
    EXPECT_EQ(ctrl.m_requests[0].second, LPARAM(1)) << "select the first item";
    EXPECT_FALSE(CVzToolControlBar::g_bMenuTracking) << "no menu of the bar's";
    // The control is on the stack and goes before the bar, so the button must give it up here.
    pButton->CtrlDetach();
}

// On a bar that is not a menu bar the document button opens its menu for its window as any button does,
// as it was asked to: with or without the first item selected.
TEST_F(ToolBarOperationsTest, OnAPlainBarTheDocumentButtonOpensItsMenuAsAsked)
{
    const UINT nCmd = m_pBar->GetButton(1)->GetCmdID(false);
    auto* pDoc = new CVzBarMdiDocButton(m_pBar, nCmd);
    HMENU hMenu = ::CreatePopupMenu();
    ASSERT_TRUE(::AppendMenu(hMenu, MF_STRING, nCmd, _T("Item")));
    pDoc->SetMenu(hMenu, false, true);
    // The window it stands for takes the menu's commands.
    pDoc->SetMdiActiveWnd(m_host.m_hWnd);
    ASSERT_TRUE(m_pBar->InsertButtonObject(m_pBar->GetButtonCount(), pDoc, true));
    for (const bool bSelectFirst : {false, true}) {
        // As with a hosted control, -1 comes back even though a menu opens; the test finds the
        // menu through the shown one that all bars share.
        EXPECT_EQ(pDoc->OnTrackPopup(pDoc->GetRect().CenterPoint(), bSelectFirst, true), -1);
        CVzPopupMenuWnd* pMenu = CVzControlBar::stat_GetShownBarMenu();
        ASSERT_NE(pMenu, nullptr) << bSelectFirst;
        EXPECT_EQ((pMenu->GetTrackFlags() & CVzPopupMenuWnd::TPMX_SELECT_FIRST) != 0, bSelectFirst);
        // Closing the menu, releasing the pressed button and running the waiting messages make the
        // second round start as the first did.
        CVzControlBar::stat_CloseBarMenu();
        CVzToolControlBar::stat_ReleasePressedButtons();
        WindowTest::PumpUntilIdle();
    }
}

// A button that notes the position its menu is asked to open at and the double clicks it gets, and
// opens nothing.
class CNotingButton : public CVzBarButton
{
public:
    using CVzBarButton::CVzBarButton;
    // Says yes without having a menu, so the bar goes on to ask this button to open one.
    bool IsAbleToTrackMenu() const override { return true; }
    int OnTrackPopup(CPoint point, bool, bool) override
    {
        m_menuPoints.push_back(point);
        // The answer for no menu opened; the point has been noted by then.
        return -1;
    }
    bool OnDblClick(CPoint) override
    {
        ++m_nDblClicks;
        return true;
    }
    std::vector<CPoint> m_menuPoints;
    int m_nDblClicks = 0;
};

TEST_F(ToolBarOperationsTest, AMenuBarSetToOpenMenusWithoutAPositionGivesNoneToTheButton)
{
    auto* pMenuBar = new CVzMenuControlBar;
    // MFC deletes a control bar with this set when its window is destroyed, so the test needs no
    // delete for it.
    pMenuBar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pMenuBar->CreateBar(nullptr, &m_host, AFX_IDW_CONTROLBAR_FIRST + 5, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    pMenuBar->MoveWindow(0, 30, 360, 26);
    struct Case
    {
        const char* pszBar;
        CVzToolControlBar* pBar;
        bool bWithoutPoint;
    };
    const Case cases[] = {{"menu bar with the option", pMenuBar, true},
                          {"menu bar without the option", pMenuBar, false},
                          {"tool bar", m_pBar, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszBar);
        // Sets or clears one bit and keeps the other options. The cast is there because the
        // operators turn the byte into an int.
        pMenuBar->m_nOptionsA = c.bWithoutPoint ? BYTE(pMenuBar->m_nOptionsA | CVzMenuControlBar::kOptMenusWithoutPoint)
                                                : BYTE(pMenuBar->m_nOptionsA & ~CVzMenuControlBar::kOptMenusWithoutPoint);
        auto* pButton = new CNotingButton(c.pBar, ID_BARS_NEW);
        ASSERT_TRUE(c.pBar->InsertButtonObject(0, pButton, false));
        c.pBar->RecalcButtonLayout();
        CPoint ptCursor;
        ASSERT_TRUE(::GetCursorPos(&ptCursor));
        // Without the option the button is given the cursor's place in the bar's own client
        // coordinates, so the expected point is converted in the same way.
        c.pBar->ScreenToClient(&ptCursor);
        // The menu bar's keyboard opens a button's menu through the tool bar's own operation.
        EXPECT_TRUE(c.pBar->CVzToolControlBar::TrackButtonMenu(0, false, false, false));
        ASSERT_EQ(pButton->m_menuPoints.size(), 1u);
        // -0x7FFF in both coordinates stands for no position: a value no real place on the bar
        // has.
        const CPoint ptExpected = c.bWithoutPoint ? CPoint(-0x7FFF, -0x7FFF) : ptCursor;
        EXPECT_EQ(pButton->m_menuPoints[0], ptExpected);
        // Takes the noting button away again, so that the next case on the same bar finds the
        // original order.
        EXPECT_TRUE(c.pBar->RemoveButton(0, false));
    }
}

TEST_F(ToolBarOperationsTest, ADoubleClickReachesOnlyAShownButton)
{
    auto* pButton = new CNotingButton(m_pBar, ID_BARS_NEW);
    ASSERT_TRUE(m_pBar->InsertButtonObject(0, pButton, false));
    m_pBar->RecalcButtonLayout();
    const CPoint pt = pButton->GetRect().CenterPoint();
    m_pBar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(pButton->m_nDblClicks, 1);
    // Hidden where it stood (no layout since), it is no longer under the point.
    pButton->ModifyStyle(CVzBarButton::kStyleHidden);
    // The rectangle must still contain the point, or the second click would miss for the wrong
    // reason and prove nothing about hidden buttons.
    ASSERT_TRUE(pButton->GetRect().PtInRect(pt));
    m_pBar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(pButton->m_nDblClicks, 1) << "a hidden button took the double click";
}

// Paints into a bitmap filled with one marker colour and looks for any pixel that changed, first
// with no button pressed and then with one.
TEST_F(ToolBarOperationsTest, AButtonIsPaintedIntoItsMenuOnlyWhileTheBarHasAPressedButton)
{
    CVzPopupBaseWnd popup;
    ASSERT_TRUE(popup.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), _T(""), WS_POPUP, CRect(0, 100, 200, 160),
                               nullptr, 0));
    CVzBarButton* pButton = m_pBar->GetButton(0);
    ASSERT_NE(pButton, nullptr);
    m_pBar->RecalcButtonLayout();
    // The button's place in screen coordinates: it starts at the popup's corner (0, 100), which is
    // the bitmap's (0, 0). That is why the search runs over x and y from 0.
    CRect rcExclude(CPoint(0, 100), pButton->GetRect().Size());
    CClientDC screen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    // Made compatible with the screen and not with the new memory DC, whose first bitmap is
    // monochrome and would give a monochrome one here.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 200, 60));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    const COLORREF kMark = RGB(255, 0, 255);
    // Painting into a menu marks a button's menu as tracked; the test's menu is not one.
    WindowTest::CScopedValue<bool> tracking(CVzToolControlBar::g_bMenuTracking, false);
    // Whether any pixel of the button's place in the menu changed from the mark.
    auto painted = [&](int nPressed) {
        // Filled anew for each try, so pixels of an earlier one do not count.
        dc.FillSolidRect(0, 0, 200, 60, kMark);
        m_pBar->SetPressedIndex(nPressed);
        CVzToolControlBar::stat_PaintButtonIntoMenu(LPARAM(pButton), dc, &popup, rcExclude, 0);
        for (int y = 0; y < rcExclude.Height(); ++y)
            for (int x = 0; x < rcExclude.Width(); ++x)
                if (dc.GetPixel(x, y) != kMark)
                    return true;
        return false;
    };
    EXPECT_FALSE(painted(-1)) << "painted with no button pressed";
    EXPECT_TRUE(painted(0));
    m_pBar->SetPressedIndex(-1);
    // A bitmap must not be selected in a DC when it is deleted, so the old one goes back before
    // both objects end.
    dc.SelectObject(pOld);
    popup.DestroyWindow();
}

// A theme that keeps the row, icon area and field of every menu item it paints.
class CMenuItemRecordingTheme : public CVzPaintManager
{
public:
    struct Item
    {
        CRect rcRow, rcField;
        int nIconArea;
    };
    void PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data) override
    {
        // The row is kept with the rest because it is what ties a record to its list item later.
        m_items.push_back({data.m_rcRow, data.m_rcInplaceEdit, data.m_nIconAreaWidth});
        CVzPaintManager::PaintMenuItem(dc, data);
    }
    std::vector<Item> m_items;
};

// Lists three nodes of the same command that differ only in their kind: plain, with a text field,
// and with a text field and a child node. The differences in the painted items thus come from the
// nodes.
TEST_F(ToolBarOperationsTest, TheCommandListShowsTheFieldOfAnInputFieldNodeAndAnIconColumnAsHighAsTheRow)
{
    constexpr UINT kFieldCmd = 0x7A10;
    // The command is allocated for this test alone in the default profile and removed at its end.
    CVzCmdItem* pItem = g_CmdManager->CmdAllocPtr(CVzCmdManager::kDefaultProfileName, kFieldCmd);
    ASSERT_NE(pItem, nullptr);
    pItem->m_sMenuText = _T("Find");
    auto* pTheme = new CMenuItemRecordingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    using NODE = CVzCustomizeCmdTreeNode;
    NODE plain(kFieldCmd, kFieldCmd), field(kFieldCmd, kFieldCmd, nullptr, NODE::kStyleTextField),
        fieldWithMenu(kFieldCmd, kFieldCmd, nullptr, NODE::kStyleTextField);
    // The child node is what gives the third item an arrow, for which its field has to make room.
    fieldWithMenu.InsertNode(new NODE(kFieldCmd, kFieldCmd));
    CVzCustomizeCommandListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY, CRect(0, 0, 300, 90), &m_host,
                            0x7002));
    for (NODE* pNode : {&plain, &field, &fieldWithMenu})
        list.AddNode(pNode);
    // Paints at once instead of waiting for a WM_PAINT, so the theme's records are complete when
    // they are read. The theme therefore has to be in force before this.
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_GE(pTheme->m_items.size(), 3u);
    // Finds an item's record by the top and bottom of its row. The order or number of the paints
    // does not matter, as the first record that fits is taken.
    const auto itemOf = [&](int nIndex) {
        CRect rcItem;
        list.GetItemRect(nIndex, rcItem);
        for (const auto& item : pTheme->m_items)
            if (item.rcRow.top == rcItem.top && item.rcRow.bottom == rcItem.bottom)
                return std::make_pair(rcItem, item);
        ADD_FAILURE() << "item " << nIndex << " was not painted";
        return std::make_pair(rcItem, CMenuItemRecordingTheme::Item{});
    };
    const auto [rcPlain, plainItem] = itemOf(0);
    EXPECT_TRUE(plainItem.rcField.IsRectEmpty());
    // A row 20 pixels high gets an icon column of 22.
    EXPECT_EQ(plainItem.nIconArea, rcPlain.Height() + 2) << "without an icon the column is as wide as the row is high";
    const auto [rcField, fieldItem] = itemOf(1);
    // The field keeps one pixel free at the row's right and two above and below, and is at least
    // 30 wide.
    EXPECT_EQ(fieldItem.rcField.right, rcField.right - 1);
    EXPECT_EQ(fieldItem.rcField.top, rcField.top + 2);
    EXPECT_EQ(fieldItem.rcField.bottom, rcField.bottom - 2);
    EXPECT_GE(fieldItem.rcField.Width(), 30);
    EXPECT_GT(fieldItem.rcField.left, rcField.left + plainItem.nIconArea) << "the field stands beside the text";
    const auto [rcMenu, menuItem] = itemOf(2);
    // The arrow takes the width of a scroll bar's thumb off the right end. The left edge stays
    // where it was, so the field gets narrower and does not move.
    EXPECT_EQ(menuItem.rcField.right, rcMenu.right - 1 - ::GetSystemMetrics(SM_CXHTHUMB));
    EXPECT_EQ(menuItem.rcField.left, fieldItem.rcField.left);
    // The list was given pointers to nodes on this stack, so its window goes while they still
    // exist.
    list.DestroyWindow();
    g_CmdManager->CmdRemove(CVzCmdManager::kDefaultProfileName, kFieldCmd);
}

// Sends a release without a press to a list with no items, where no selection can really have
// changed; the parent must hear of one all the same.
TEST(CustomizeCommandList, AReleaseTellsTheParentOfASelectionChangeEvenWhenTheListIsEmpty)
{
    CNotifiedHost host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), _T("Host"), WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    CVzCustomizeCommandListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY, CRect(0, 0, 180, 180), &host,
                            0x7002));
    ASSERT_EQ(list.GetCount(), 0);
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    // Searched for among all the codes, since the list may send others as well.
    EXPECT_NE(std::find(host.m_codes.begin(), host.m_codes.end(), UINT(LBN_SELCHANGE)), host.m_codes.end());
    list.DestroyWindow();
    host.DestroyWindow();
}

TEST(PaintManagerCustomizeList, SelectionMarginsListBackgroundAndSunkenFrame)
{
    ASSERT_NE(g_PaintManagerHolder.GetPaintManager(), nullptr);
    CVzPaintManager& pm = *g_PaintManagerHolder.GetPaintManager();
    SIZE size = {};
    // The margins are returned and also written into the argument; one check reads each of them.
    EXPECT_EQ(pm.GetCustomizeSelectionMargins(size).cx, 6);
    EXPECT_EQ(size.cy, 6);
    EXPECT_EQ(pm.GetControlBkColor(nullptr), pm.ColorByIndex(1000));

    CClientDC screen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 20, 20));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 20, 20, RGB(1, 2, 3));
    pm.PaintSunkenBorder(dc, CRect(0, 0, 20, 20), nullptr);
    // Four rings, each with its top-left and bottom-right colour; the middle is left alone.
    const int rings[4][2] = {{1000, 1012}, {1006, 1009}, {1000, 1000}, {1000, 1000}};
    // Samples the middle row only: for ring 1 these are the pixels at x = 1 and x = 18. The four
    // rings together cover columns 0 to 3 and 16 to 19.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dc.GetPixel(i, 10), pm.ColorByIndex(rings[i][0])) << i;
        EXPECT_EQ(dc.GetPixel(19 - i, 10), pm.ColorByIndex(rings[i][1])) << i;
    }
    // Still the fill colour from before, so the border was drawn without filling its inside.
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(1, 2, 3));
    dc.SelectObject(pOld);
}

} // namespace
