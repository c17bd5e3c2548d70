// How a tab group and a floating container look and hide: a tab's command icon (a tab without one
// centres its text), a flashing bar's tab in its flash colours, the group's caption its selected bar's,
// hiding only the selected bar of a group, a bar put into a group sized above the strip, a group
// refitted when a bar leaves it, the floating group's one-pixel ring and a floating container painted
// as its frame's client area.
#include "tests/toolkit/bars/docking/DockContainersFixture.h"

#include "tests/support/HeldTimers.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

using TabGroupLooksTest = DockContainersTest;

// A theme noting, per item index, whether a tab strip asked for its item's text centred.
class CCentringTheme : public CVzPaintManager
{
public:
    void PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz, bool bSelected,
                      bool bCenteredText, bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText,
                      const RECT& rcItem, int cxText, int cyText, CFont* pFont, LPCWSTR sText, CVzCmdIcon* pIcon,
                      CObject* pHelperSrc, LPARAM lParam, COLORREF clrText, COLORREF clrBk,
                      COLORREF clrBorderLight, COLORREF clrBorderDark, COLORREF clrBorderDarkest,
                      bool bOnGlass) override
    {
        m_centred[int(lParam)] = bCenteredText;
        CVzPaintManager::PaintTabItem(dc, rcTabItemsArea, bTopLeft, bHorz, bSelected, bCenteredText, bGroupedMode,
                                      bInGroupActive, bInvertedVerticalText, rcItem, cxText, cyText, pFont, sText,
                                      pIcon, pHelperSrc, lParam, clrText, clrBk, clrBorderLight, clrBorderDark,
                                      clrBorderDarkest, bOnGlass);
    }
    std::map<int, bool> m_centred;
};

TEST_F(TabGroupLooksTest, ATabShowsItsBarsCommandIconAndATabWithoutOneCentresItsText)
{
    // Beta's command gets an icon for the test (and loses it again, or the command made for it).
    LPCTSTR lpszProfile = CVzCmdManager::kDefaultProfileName;
    const bool bMadeCommand = g_CmdManager->CmdGetPtr(lpszProfile, 302) == nullptr;
    ASSERT_TRUE(!bMadeCommand || g_CmdManager->CmdAllocPtr(lpszProfile, 302));
    CVzCmdIcon icon;
    ASSERT_TRUE(icon.GetNormalImage().CreateFilled(RGB(0, 128, 0), CSize(16, 16)));
    const auto setIcon = [&](bool bOn) {
        return g_CmdManager->CmdSetIcon(lpszProfile, 302, bOn ? icon : CVzCmdIcon());
    };
    ASSERT_TRUE(setIcon(true));
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(false);
    setIcon(false);
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    const CVzTabWnd::TAB_ITEM_INFO* pAlpha = pTabWnd->GetItemAt(pTabWnd->FindItemByData(LPARAM(m_pA)));
    const CVzTabWnd::TAB_ITEM_INFO* pBeta = pTabWnd->GetItemAt(pTabWnd->FindItemByData(LPARAM(m_pB)));
    ASSERT_TRUE(pAlpha && pBeta);
    EXPECT_NE(pAlpha->GetItemStyle() & CVzDynTabWnd::kItemNoIcon, 0u);
    EXPECT_EQ(pBeta->GetItemStyle() & CVzDynTabWnd::kItemNoIcon, 0u);
    // The theme is asked to centre the text of the tab without an icon only.
    auto* pTheme = new CCentringTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    pTabWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(pTheme->m_centred, (std::map<int, bool>{{pTabWnd->FindItemByData(LPARAM(m_pA)), true},
                                                      {pTabWnd->FindItemByData(LPARAM(m_pB)), false}}));
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
    EXPECT_EQ(pTabWnd->OnQueryItemIcon(pAlpha), nullptr);
    // The icon is asked for each time: a command without one shows none any more.
    EXPECT_EQ(pTabWnd->OnQueryItemIcon(pBeta), nullptr);
    ASSERT_TRUE(setIcon(true));
    EXPECT_NE(pTabWnd->OnQueryItemIcon(pBeta), nullptr);
    setIcon(false);
    if (bMadeCommand)
        g_CmdManager->CmdRemove(lpszProfile, 302);
}

TEST_F(TabGroupLooksTest, AFlashingBarsTabShowsItsFlashColoursInTheHighlightedPhase)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(true);
    ASSERT_NE(pTabbed, nullptr);
    CVzDynTabWnd* pTabWnd = pTabbed->GetTabWindow();
    ASSERT_TRUE(pTabWnd->IsWindowVisible());
    const COLORREF clrFlashBack = RGB(255, 0, 0);
    const auto flashPixels = [&] {
        WindowTest::WaitForQuietDisplay();
        CRect rc;
        pTabWnd->GetWindowRect(rc);
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureScreenRect(rc, capture));
        int nCount = 0;
        for (int y = 0; y < capture.nHeight; ++y)
            for (int x = 0; x < capture.nWidth; ++x)
                nCount += capture.Pixel(x, y) == clrFlashBack;
        return nCount;
    };
    // Alpha's tab is not the selected one: only the flash shows it selected.
    WindowTest::CHeldTimers held(m_pA->m_hWnd);
    ASSERT_TRUE(m_pA->FlashCaption(1, 100, RGB(255, 255, 0), clrFlashBack));
    EXPECT_EQ(flashPixels(), 0);
    m_pA->SendMessage(WM_TIMER, CVzControlBar::kDefaultFlashTimerId);
    EXPECT_GT(flashPixels(), 40) << "the highlighted phase shows on the tab";
    Picture("flashing-group-tab");
    m_pA->SendMessage(WM_TIMER, CVzControlBar::kDefaultFlashTimerId);
    EXPECT_EQ(flashPixels(), 0) << "the flash ends plain";
}

// A theme noting the bar each caption names and the background it was given, if any.
class CCaptionNamingTheme : public CVzPaintManager
{
public:
    void PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data) override
    {
        m_captions.push_back({data.m_pSource, data.m_bCustomColors ? data.m_clrCustomBackground : CLR_NONE});
        CVzPaintManager::PaintBarGripper(dc, data);
    }
    std::vector<std::pair<CObject*, COLORREF>> m_captions;
};

// A docked tab group's caption is its selected bar's: it names that bar and flashes with it.
TEST_F(TabGroupLooksTest, ADockedTabGroupsCaptionNamesItsSelectedBarAndFlashesWithIt)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(true);
    ASSERT_NE(pTabbed, nullptr);
    ASSERT_EQ(pTabbed->GetSelectedBar(), m_pB);
    auto* pTheme = new CCaptionNamingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    Settle();
    const COLORREF clrFlashBack = RGB(255, 0, 0);
    WindowTest::CHeldTimers held(m_pB->m_hWnd);
    ASSERT_TRUE(m_pB->FlashCaption(1, 100, RGB(255, 255, 0), clrFlashBack));
    const std::pair<CObject*, COLORREF> phases[] = {{m_pB, clrFlashBack}, {m_pB, CLR_NONE}};
    for (const auto& expected : phases) {
        pTheme->m_captions.clear();
        m_pB->SendMessage(WM_TIMER, CVzControlBar::kDefaultFlashTimerId);
        ASSERT_FALSE(pTheme->m_captions.empty());
        EXPECT_EQ(pTheme->m_captions.back(), expected);
        if (expected.second != CLR_NONE)
            Picture("flashing-group-caption");
    }
}

TEST_F(TabGroupLooksTest, HidingOnlyTheSelectedBarOfATabGroupLeavesTheOthersShown)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(true);
    ASSERT_NE(pTabbed, nullptr);
    ASSERT_EQ(pTabbed->GetSelectedBar(), m_pB);
    pTabbed->ShowBarByFrame(false, false, true);
    Settle();
    EXPECT_FALSE(m_pB->IsVisible());
    EXPECT_TRUE(m_pA->IsVisible());
    EXPECT_TRUE(pTabbed->IsVisible());
    EXPECT_EQ(pTabbed->GetSelectedBar(), m_pA);
    // Without the flag the whole group hides.
    pTabbed->ShowBarByFrame(false, false);
    Settle();
    EXPECT_FALSE(m_pA->IsVisible());
    EXPECT_FALSE(pTabbed->IsVisible());
}

// A shown bar put into a group is placed above the strip at once, not over it.
TEST_F(TabGroupLooksTest, AShownBarPutIntoATabGroupIsPlacedAboveTheStrip)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(false);
    ASSERT_NE(pTabbed, nullptr);
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    ASSERT_TRUE(pC->DockControlBarInCircle(kRight, 1, nullptr, true));
    Settle();
    ASSERT_TRUE(pC->IsVisible());
    CRect rcInner;
    pTabbed->GetTabDockBar()->GetClientRect(rcInner);
    const int nStrip = pTabbed->CalcTabStripExtent();
    ASSERT_GT(nStrip, 0);
    int nIndex = -1;
    pTabbed->InsertBar(pC, nIndex);
    CRect rcC;
    pC->GetWindowRect(rcC);
    EXPECT_EQ(rcC.Height(), rcInner.Height() - nStrip - 1);
    EXPECT_EQ(rcC.Width(), rcInner.Width());
    EXPECT_TRUE(pC->IsWindowVisible()) << "the bar hidden for the move shows again";
}

// A bar leaving a group puts the group's inner dock bar back in its place beside the strip at once.
TEST_F(TabGroupLooksTest, ABarLeavingATabGroupRefitsTheGroupAroundItsStrip)
{
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(false);
    ASSERT_NE(pTabbed, nullptr);
    CContentPanel* pC = AddPanel(_T("Gamma"), 303);
    int nIndex = -1;
    pTabbed->InsertBar(pC, nIndex);
    Settle();
    CVzDockDynTabBar* pInner = pTabbed->GetTabDockBar();
    CRect rcFitted;
    pInner->GetWindowRect(rcFitted);
    pTabbed->ScreenToClient(rcFitted);
    pInner->SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(pC->DockControlBarInCircle(kRight, 1, nullptr, false));
    ASSERT_EQ(m_pA->GetParentTabbedBar(), pTabbed);
    CRect rcInner;
    pInner->GetWindowRect(rcInner);
    pTabbed->ScreenToClient(rcInner);
    EXPECT_EQ(rcInner, rcFitted);
}

// A theme whose docked bars paint their client areas in a colour of their own.
class CBarColourTheme : public CVzPaintManager
{
public:
    bool PaintControlBarClientArea(CDC& dc, const RECT& rect, CObject*, LPARAM) override
    {
        dc.FillSolidRect(&rect, kBarColour);
        return true;
    }
    static constexpr COLORREF kBarColour = RGB(255, 0, 255);
};

// The pixel at the point of the window, with the window's client and non-client areas painted into a
// buffer as the container paints them.
COLORREF PaintedPixel(CVzControlBar& bar, CPoint ptInWindow, bool bClientArea)
{
    CRect rcWindow;
    bar.GetWindowRect(rcWindow);
    CClientDC dcScreen(&bar);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcScreen, rcWindow.Width(), rcWindow.Height());
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, rcWindow.Width(), rcWindow.Height(), RGB(1, 2, 3));
    if (bClientArea)
        bar.PaintBarBackground(dc);
    else
        bar.PaintNonClientArea(dc);
    const COLORREF clr = dc.GetPixel(ptInWindow);
    dc.SelectObject(pOld);
    return clr;
}

TEST_F(TabGroupLooksTest, AFloatingContainerIsFramedByTheWindowColourNotPaintedAsABar)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CBarColourTheme));
    const COLORREF clrWindow = g_PaintManagerHolder.GetPaintManager()->ColorByIndex(1000);
    ASSERT_NE(clrWindow, CBarColourTheme::kBarColour);
    CVzDynTabControlBar* pTabbed = TabBetaOntoAlpha(false);
    ASSERT_NE(pTabbed, nullptr);
    EXPECT_EQ(PaintedPixel(*pTabbed, CPoint(3, 3), true), CBarColourTheme::kBarColour)
        << "docked, the container paints as a bar";

    pTabbed->FloatControlBar(660, 40, CBRS_ALIGN_TOP);
    Settle();
    ASSERT_TRUE(pTabbed->IsFloating());
    CRect rcWindow, rcClient;
    pTabbed->GetWindowRect(rcWindow);
    pTabbed->GetClientRect(rcClient);
    pTabbed->ClientToScreen(rcClient);
    rcWindow.DeflateRect(1, 1);
    EXPECT_EQ(rcClient, rcWindow) << "a one-pixel ring surrounds the floating group's client area";
    EXPECT_EQ(PaintedPixel(*pTabbed, CPoint(0, rcWindow.Height() / 2), false), clrWindow);
    EXPECT_EQ(PaintedPixel(*pTabbed, CPoint(3, 3), true), clrWindow);
    Picture("floating-tab-group-ring", pTabbed->GetParentFrame()->m_hWnd);
}

// A panel noting the modes its caption text is asked with.
class CModeNotingPanel : public CContentPanel
{
public:
    void GetWindowTextForCaption(int nMode, CString& strText) const override
    {
        m_modes.push_back(nMode);
        CContentPanel::GetWindowTextForCaption(nMode, strText);
    }
    mutable std::vector<int> m_modes;
};

// A tab group asks its selected bar with its own caption modes moved up by 2 and passes the others on;
// the tab strip, the auto-hide strip and the slider each ask with their own mode.
TEST_F(TabGroupLooksTest, EachPlaceAsksForTheCaptionTextWithItsMode)
{
    auto* pNoting = AddPanel<CModeNotingPanel>(_T("Noting"), 305);
    ASSERT_TRUE(m_pA->DockControlBarIntoTabbedContainer(pNoting, -1, nullptr, true));
    Settle();
    auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, pNoting->GetParentTabbedBar());
    ASSERT_NE(pTabbed, nullptr);
    pTabbed->GetTabWindow()->SelectItem(pTabbed->GetTabWindow()->FindItemByData(LPARAM(pNoting)));
    const struct
    {
        int nAsked;
        int nPassed;
    } cases[] = {{CVzControlBar::kCaptionModeCaption, 2},
                 {CVzControlBar::kCaptionModeFloating, 3},
                 {CVzControlBar::kCaptionModeTabStrip, CVzControlBar::kCaptionModeTabStrip},
                 {CVzControlBar::kCaptionModeSlider, CVzControlBar::kCaptionModeSlider}};
    for (const auto& c : cases) {
        pNoting->m_modes.clear();
        CString strText;
        pTabbed->GetWindowTextForCaption(c.nAsked, strText);
        EXPECT_EQ(pNoting->m_modes, std::vector<int>{c.nPassed}) << c.nAsked;
        EXPECT_EQ(strText, _T("Noting")) << c.nAsked;
    }
    // The tab strip's item text.
    pNoting->m_modes.clear();
    CVzDynTabWnd* pStrip = pTabbed->GetTabWindow();
    pStrip->OnQueryItemText(pStrip->GetItemAt(pStrip->FindItemByData(LPARAM(pNoting))));
    EXPECT_EQ(pNoting->m_modes, std::vector<int>{CVzControlBar::kCaptionModeTabStrip});
    // Auto-hidden, its strip tab and the slider's caption.
    ASSERT_TRUE(pTabbed->AutoHideModeSet(true, 0, true, true));
    Settle();
    CVzDynAutoHideArea* pArea = Area(kLeft);
    pNoting->m_modes.clear();
    pArea->OnQueryItemText(pArea->GetItemAt(pArea->FindItemByData(LPARAM(pNoting))));
    EXPECT_EQ(pNoting->m_modes, std::vector<int>{CVzControlBar::kCaptionModeAutoHideTab});
    m_pSlider->SlideWindow(pNoting, true, false);
    pNoting->m_modes.clear();
    m_pSlider->SendMessage(WM_NCPAINT);
    EXPECT_NE(std::find(pNoting->m_modes.begin(), pNoting->m_modes.end(), CVzControlBar::kCaptionModeSlider),
              pNoting->m_modes.end());
    m_pSlider->SendMessage(WM_CANCELMODE);
}

} // namespace
