// The non-client area of control bars outside a frame's dock bars: a bar straight in a frame has none;
// a bar in fixed mode (inside a window that is no frame) gets its caption at the top or a grip strip at
// the left, with the close button of a resizable bar, whose click hides the bar; a receiver of the
// metrics query sets the caption's size itself; a move without redrawing still repaints the caption.
// Pictures of such a bar in two themes.
#include "tests/toolkit/bars/bars/BarsTestSupport.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/track/VzPopupMenuTearOff.h"

namespace {

constexpr UINT kBarId = 0xE820;
constexpr DWORD kCaptionStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER;
// The caption height a receiver of the metrics query gives.
constexpr int kCustomCaptionHeight = 30;

// A window that is no frame; it answers the metrics query when asked to.
class CHostWnd : public CWnd
{
public:
    bool m_bAnswerMetrics = false;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg == CVzControlBar::g_nMsgCustomNcAreaQuery && m_bAnswerMetrics) {
            auto* pQuery = reinterpret_cast<CVzControlBar::CustomNcAreaQuery*>(wParam);
            pQuery->m_pBar->SetGripperHeightAtTop(kCustomCaptionHeight);
            pQuery->m_dwFlags |= CVzControlBar::CustomNcAreaQuery::kHandled;
            return 0;
        }
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
};

// A resizable bar holding an edit control that fills its client area.
class CPanelBar : public CVzControlBar
{
};

class ControlBarNcAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, nullptr, HBRUSH(COLOR_WINDOW + 1)), _T("Host"),
                                    WS_POPUP | WS_CLIPCHILDREN, CRect(40, 40, 300, 200), nullptr, 0));
    }
    void TearDown() override
    {
        CVzControlBar::g_bCustomNcAreaQuery = false;
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
        m_host.DestroyWindow();
        WindowTest::PumpUntilIdle();
    }

    CVzControlBar* AddBar(DWORD dwStyle, bool bFixedSize = false, bool bCaptionAtTop = true)
    {
        auto* pBar = new CPanelBar;
        pBar->m_bFixedSizeBar = bFixedSize;
        if (!bCaptionAtTop)
            pBar->m_nBarOptions &= ~CVzControlBar::kOptCaptionAtTop;
        EXPECT_TRUE(pBar->CreateBar(_T("Sensors"), &m_host, kBarId, dwStyle));
        pBar->MoveWindow(10, 10, 200, 120);
        return pBar;
    }

    static CRect ClientInWindow(const CWnd& wnd)
    {
        CRect rcWindow, rcClient;
        wnd.GetWindowRect(rcWindow);
        wnd.GetClientRect(rcClient);
        wnd.ClientToScreen(rcClient);
        rcClient.OffsetRect(-rcWindow.TopLeft());
        return rcClient;
    }

    static CVzBarNcAreaButton* CloseButton(const CVzControlBar& bar)
    {
        for (INT_PTR i = 0; i < bar.m_arrNcButtons.GetSize(); ++i)
            if (bar.m_arrNcButtons[i]->IsKindOf(RUNTIME_CLASS(CVzBarNcAreaButtonClose)))
                return bar.m_arrNcButtons[i];
        return nullptr;
    }

    CHostWnd m_host;
};

TEST_F(ControlBarNcAreaTest, CaptionAndCloseButtonFollowTheBarsKind)
{
    const int nCaption = ::GetSystemMetrics(SM_CYSMCAPTION) + 1;
    struct Case
    {
        const char* pszName;
        DWORD dwStyle;
        bool bFixedSize;
        bool bCaptionAtTop;
        CRect rcGrip;
        CRect rcClient;
        bool bClose;
    };
    const Case cases[] = {
        {"no gripper", WS_CHILD | WS_VISIBLE | CBRS_TOP, false, true, CRect(), CRect(0, 0, 200, 120), false},
        {"caption at the top", kCaptionStyle, false, true, CRect(0, 0, 200, nCaption),
         CRect(0, nCaption + 1, 200, 120), true},
        {"grip strip at the left", kCaptionStyle, false, false, CRect(0, 0, nCaption, 120),
         CRect(nCaption + 1, 0, 200, 120), true},
        // A fixed-size bar closes only while it floats; the theme insets it, 2 along its dock side and 1
        // across, and its gripper keeps off the ends.
        {"fixed-size", kCaptionStyle, true, true, CRect(3, 1, 197, 1 + nCaption),
         CRect(2, nCaption + 2, 198, 119), false},
        {"fixed-size at the left", WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_GRIPPER, true, true,
         CRect(2, 2, 198, 2 + nCaption), CRect(1, nCaption + 3, 199, 118), false},
    };
    for (const Case& c : cases) {
        CVzControlBar* pBar = AddBar(c.dwStyle, c.bFixedSize, c.bCaptionAtTop);
        ASSERT_TRUE(pBar->IsInFixedMode()) << c.pszName;
        EXPECT_EQ(pBar->GetGripRect(), c.rcGrip) << c.pszName;
        EXPECT_EQ(ClientInWindow(*pBar), c.rcClient) << c.pszName;
        const CVzBarNcAreaButton* pClose = CloseButton(*pBar);
        EXPECT_EQ(pClose && pClose->OnQueryVisibility(), c.bClose) << c.pszName;
        if (c.bClose) {
            const CRect rc = pClose->GetRect();
            EXPECT_EQ(rc.Width(), rc.Height()) << c.pszName;
            EXPECT_TRUE(CRect().IntersectRect(rc, c.rcGrip) && CRect(c.rcGrip).PtInRect(rc.TopLeft()))
                << c.pszName;
            if (c.bCaptionAtTop)
                EXPECT_EQ(rc.right, c.rcGrip.right - 3) << c.pszName;
            else
                EXPECT_EQ(rc.top, c.rcGrip.top + 3) << c.pszName;
        }
        pBar->DestroyWindow();
    }
}

// A theme with bar metrics of its own; it records the caption text place and the painted objects.
class CBarMetricsTheme : public CVzPaintManager
{
public:
    static constexpr int kSeparator = 6, kGripperWidth = 30, kGripperHeight = 24, kFixedInset = 5;
    static constexpr int kButtonSize = 14, kButtonEndGap = 5;
    static constexpr int kMargins[4] = {5, 1, 7, 2};

    int GetSeparatorWidthFor(const CObject*, LPARAM) const override { return kSeparator; }
    int GetSeparatorHeightFor(const CObject*, LPARAM) const override { return kSeparator + 1; }
    int GetGripperWidthFor(const CObject*, LPARAM) const override { return kGripperWidth; }
    int GetGripperHeightFor(const CObject*, LPARAM) const override { return kGripperHeight; }
    void AdjustFixedBarNcRect(const CObject*, RECT& rcNc) const override
    {
        ::InflateRect(&rcNc, -kFixedInset, -kFixedInset);
    }
    void GetCaptionTextMargins(int& nLeft, int& nTop, int& nRight, int& nBottom, const CObject*,
                               LPARAM) const override
    {
        nLeft = kMargins[0];
        nTop = kMargins[1];
        nRight = kMargins[2];
        nBottom = kMargins[3];
    }
    // Buttons sit vertically centred, kButtonEndGap from the caption's right end, side by side.
    bool LayoutNcButtonInCaption(RECT& rcButton, const RECT& rcCaption, const CObject*,
                                 const CObject* pPreviousButton, LPARAM) override
    {
        const LONG nRight = pPreviousButton
                                ? static_cast<const CVzBarNcAreaButton*>(pPreviousButton)->GetRect().left
                                : rcCaption.right - kButtonEndGap;
        const LONG nTop = (rcCaption.top + rcCaption.bottom - kButtonSize) / 2;
        ::SetRect(&rcButton, nRight - kButtonSize, nTop, nRight, nTop + kButtonSize);
        return true;
    }
    void PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data) override
    {
        m_rcLastText = data.m_rcCaption;
        CVzPaintManager::PaintBarGripper(dc, data);
    }
    void NotifyAfterPaint(CObject* pObject, LPARAM) override { m_painted.push_back(pObject); }

    CRect m_rcLastText;
    std::vector<CObject*> m_painted;
};

TEST_F(ControlBarNcAreaTest, BaseThemeLeavesTheBarMetricsToTheBar)
{
    CVzPaintManager theme;
    CVzControlBar bar;
    for (auto pfnQuery : {&CVzPaintManager::GetSeparatorWidthFor, &CVzPaintManager::GetSeparatorHeightFor,
                          &CVzPaintManager::GetGripperWidthFor, &CVzPaintManager::GetGripperHeightFor})
        EXPECT_LT((theme.*pfnQuery)(&bar, 0), 0);
    int nMargins[4] = {-1, -1, -1, -1};
    theme.GetCaptionTextMargins(nMargins[0], nMargins[1], nMargins[2], nMargins[3], &bar, 0);
    EXPECT_EQ(std::vector<int>(nMargins, nMargins + 4), std::vector<int>(4, 0));
    RECT rcButton = {1, 2, 3, 4};
    EXPECT_FALSE(theme.LayoutNcButtonInCaption(rcButton, CRect(0, 0, 100, 20), nullptr, nullptr, 0));

    struct Case
    {
        const char* pszName;
        DWORD dwAlign;
        CRect rcExpected;
    };
    const Case cases[] = {
        {"top", CBRS_ALIGN_TOP, CRect(12, 21, 88, 79)},
        {"bottom", CBRS_ALIGN_BOTTOM, CRect(12, 21, 88, 79)},
        {"left", CBRS_ALIGN_LEFT, CRect(11, 22, 89, 78)},
        {"right", CBRS_ALIGN_RIGHT, CRect(11, 22, 89, 78)},
    };
    for (const Case& c : cases) {
        bar.m_dwStyle = c.dwAlign;
        CRect rc(10, 20, 90, 80);
        theme.AdjustFixedBarNcRect(&bar, rc);
        EXPECT_EQ(rc, c.rcExpected) << c.pszName;
    }
}

TEST_F(ControlBarNcAreaTest, BarNonClientAreaFollowsTheThemesMetrics)
{
    auto* pTheme = new CBarMetricsTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    m_host.ShowWindow(SW_SHOWNOACTIVATE);

    CVzControlBar* pTop = AddBar(kCaptionStyle);
    EXPECT_EQ(pTop->GetSeparatorWidth(), CBarMetricsTheme::kSeparator);
    EXPECT_EQ(pTop->GetSeparatorHeight(), CBarMetricsTheme::kSeparator + 1);
    const CRect rcGrip = pTop->GetGripRect();
    EXPECT_EQ(rcGrip, CRect(0, 0, 200, CBarMetricsTheme::kGripperHeight));
    EXPECT_EQ(ClientInWindow(*pTop).top, CBarMetricsTheme::kGripperHeight + 1);
    const CVzBarNcAreaButton* pClose = CloseButton(*pTop);
    ASSERT_TRUE(pClose && pClose->OnQueryVisibility());
    const CRect rcClose = pClose->GetRect();
    EXPECT_EQ(rcClose.right, rcGrip.right - CBarMetricsTheme::kButtonEndGap);
    EXPECT_EQ(rcClose.Width(), CBarMetricsTheme::kButtonSize);

    // The caption text: inset by 2 along the caption, then by the theme's margins, ending left of the
    // last visible button.
    pTheme->m_painted.clear();
    pTop->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    const CVzBarNcAreaButton* pLast = nullptr;
    for (INT_PTR i = 0; i < pTop->m_arrNcButtons.GetSize(); ++i)
        if (pTop->m_arrNcButtons[i]->OnQueryVisibility())
            pLast = pTop->m_arrNcButtons[i];
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pTheme->m_rcLastText, CRect(2 + CBarMetricsTheme::kMargins[0], CBarMetricsTheme::kMargins[1],
                                          pLast->GetRect().left - 1,
                                          CBarMetricsTheme::kGripperHeight - CBarMetricsTheme::kMargins[3]));
    // The theme hears of the bar's non-client and client painting.
    EXPECT_GE(std::count(pTheme->m_painted.begin(), pTheme->m_painted.end(), pTop), 2);
    pTop->DestroyWindow();

    CVzControlBar* pLeft = AddBar(kCaptionStyle, false, false);
    EXPECT_EQ(pLeft->GetGripRect(), CRect(0, 0, CBarMetricsTheme::kGripperWidth, 120));
    EXPECT_EQ(ClientInWindow(*pLeft).left, CBarMetricsTheme::kGripperWidth + 1);
    // Vertical caption text at the left: inset by 2 along the strip and shifted 2 to the left, then by
    // the theme's margins, starting below the last visible button.
    pLeft->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    pLast = nullptr;
    for (INT_PTR i = 0; i < pLeft->m_arrNcButtons.GetSize(); ++i)
        if (pLeft->m_arrNcButtons[i]->OnQueryVisibility())
            pLast = pLeft->m_arrNcButtons[i];
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pTheme->m_rcLastText,
              CRect(-2 + CBarMetricsTheme::kMargins[0], pLast->GetRect().bottom + 1,
                    CBarMetricsTheme::kGripperWidth - 2 - CBarMetricsTheme::kMargins[2],
                    120 - 2 - CBarMetricsTheme::kMargins[3]));
    pLeft->DestroyWindow();

    // A fixed-size bar keeps its own gripper size but takes the theme's inset.
    CVzControlBar* pFixed = AddBar(WS_CHILD | WS_VISIBLE | CBRS_TOP, true);
    const int nInset = CBarMetricsTheme::kFixedInset;
    EXPECT_EQ(ClientInWindow(*pFixed), CRect(nInset, nInset, 200 - nInset, 120 - nInset));
    pFixed->DestroyWindow();
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(nullptr));
}

// A theme that sizes a bar's caption buttons itself (as a visual-style theme does): 12 x 10 at the
// caption's top right, moved left of a neighbour by 3.
class CBarButtonRectTheme : public CVzPaintManager
{
public:
    bool CalcBarNcButtonRect(RECT& rcButton, const RECT& rcCaption, CObject*, const RECT* prcNeighbour,
                             CObject*, LPARAM) override
    {
        rcButton = {rcCaption.right - 12, rcCaption.top, rcCaption.right, rcCaption.top + 10};
        ::OffsetRect(&rcButton, -2, 3);
        if (prcNeighbour)
            ::OffsetRect(&rcButton, prcNeighbour->right - rcButton.right - 3, 0);
        return true;
    }
};

TEST_F(ControlBarNcAreaTest, CaptionButtonsTakeTheThemesButtonRectangle)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CBarButtonRectTheme));
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    CVzControlBar* pBar = AddBar(kCaptionStyle);
    const CRect rcGrip = pBar->GetGripRect();
    CVzBarNcAreaButton* pClose = CloseButton(*pBar);
    ASSERT_TRUE(pClose && pClose->OnQueryVisibility());
    EXPECT_EQ(pClose->GetRect(), CRect(rcGrip.right - 14, rcGrip.top + 3, rcGrip.right - 2, rcGrip.top + 13));
    // A button placed after the close button keeps 3 pixels from it, the theme's size kept.
    CVzBarNcAreaButton* pNext = nullptr;
    for (INT_PTR i = 0; i < pBar->m_arrNcButtons.GetSize(); ++i)
        if (pBar->m_arrNcButtons[i] != pClose)
            pNext = pBar->m_arrNcButtons[i];
    ASSERT_NE(pNext, nullptr);
    pNext->OnNcAreaReposition(pClose);
    EXPECT_EQ(pNext->GetRect(), CRect(pClose->GetRect().left - 15, pClose->GetRect().top,
                                      pClose->GetRect().left - 3, pClose->GetRect().bottom));
    pBar->DestroyWindow();
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(nullptr));
}

TEST_F(ControlBarNcAreaTest, BarPlacedStraightInAFrameHasNoNonClientArea)
{
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, _T("Frame"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    auto* pBar = new CPanelBar;
    ASSERT_TRUE(pBar->CreateBar(_T("Sensors"), pFrame, kBarId, kCaptionStyle));
    pBar->MoveWindow(0, 0, 200, 60);
    EXPECT_FALSE(pBar->IsInFixedMode());
    EXPECT_EQ(ClientInWindow(*pBar), CRect(0, 0, 200, 60));
    EXPECT_EQ(pBar->HitTestNcButtons(CPoint(195, 5)), HTCLIENT);
    pFrame->DestroyWindow();
}

TEST_F(ControlBarNcAreaTest, CloseButtonClickHidesTheBar)
{
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    CVzControlBar* pBar = AddBar(kCaptionStyle);
    WindowTest::PumpUntilIdle();
    const CVzBarNcAreaButton* pClose = CloseButton(*pBar);
    ASSERT_TRUE(pClose && pClose->OnQueryVisibility());
    CRect rcWindow;
    pBar->GetWindowRect(rcWindow);
    const CPoint ptScreen = rcWindow.TopLeft() + pClose->GetRect().CenterPoint();
    EXPECT_EQ(pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y)), HTMINBUTTON);

    // A release away from the button does nothing.
    pBar->SendMessage(WM_NCLBUTTONDOWN, HTMINBUTTON, MAKELPARAM(ptScreen.x, ptScreen.y));
    EXPECT_EQ(::GetCapture(), pBar->m_hWnd);
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 40));
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_NE(::GetCapture(), pBar->m_hWnd);

    pBar->SendMessage(WM_NCLBUTTONDOWN, HTMINBUTTON, MAKELPARAM(ptScreen.x, ptScreen.y));
    CPoint ptClient = ptScreen;
    pBar->ScreenToClient(&ptClient);
    pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
    EXPECT_FALSE(pBar->IsWindowVisible());
}

// While the bar is resized or dragged, a hit test asked only for a code takes the hover off a caption
// button instead of testing it; asked for the button, it still finds it.
TEST_F(ControlBarNcAreaTest, AResizeOrDragUnderWayTakesTheHoverOffTheCaptionButtons)
{
    CVzControlBar* pBar = AddBar(kCaptionStyle);
    CVzBarNcAreaButton* pClose = CloseButton(*pBar);
    ASSERT_TRUE(pClose && pClose->OnQueryVisibility());
    CRect rcWindow;
    pBar->GetWindowRect(rcWindow);
    const CPoint ptScreen = rcWindow.TopLeft() + pClose->GetRect().CenterPoint();
    constexpr BYTE kHoverOrPressed = CVzBarNcAreaButton::kStateHover | CVzBarNcAreaButton::kStatePressed;
    const struct
    {
        const char* name;
        BYTE nMode;
    } cases[] = {{"row resizing", CVzControlBar::kTrackRowResize},
                 {"in-row resizing", CVzControlBar::kTrackInRowResize},
                 {"dragging", CVzControlBar::kTrackDragging}};
    for (const auto& c : cases) {
        ASSERT_EQ(pBar->HitTestNcButtons(ptScreen), HTMINBUTTON) << c.name;
        ASSERT_NE(pClose->GetState() & kHoverOrPressed, 0) << c.name;
        pBar->m_nTrackingModes |= c.nMode;
        EXPECT_EQ(pBar->HitTestNcButtons(ptScreen), HTCLIENT) << c.name;
        EXPECT_EQ(pClose->GetState() & kHoverOrPressed, 0) << c.name;
        CVzBarNcAreaButton* pFound = nullptr;
        EXPECT_EQ(pBar->HitTestNcButtons(ptScreen, &pFound), HTMINBUTTON) << c.name;
        EXPECT_EQ(pFound, pClose) << c.name;
        pBar->m_nTrackingModes &= ~c.nMode;
    }
}

// A bar whose caption-button hook of one kind answers for its buttons; the other hooks leave them alone.
class CHookingBar : public CPanelBar
{
public:
    enum Hook
    {
        kNone,
        kVisibility,
        kDraw,
        kHitTest,
        kCursor,
        kReposition,
        kToolHitTest,
        kClick
    };
    static constexpr INT_PTR kHookToolId = 77;

    bool NcButtons_HandleClick(CVzBarNcAreaButton*, CPoint, CVzControlBar*, LPARAM) override
    {
        return m_hook == kClick;
    }
    void NcButtons_PostClick(CVzBarNcAreaButton*, CPoint, CVzControlBar*, LPARAM) override { ++m_nPostClicks; }
    bool NcButtons_HandleQueryVisibility(bool& bVisible, const CVzBarNcAreaButton*, CVzControlBar*, LPARAM) override
    {
        bVisible = false;
        return m_hook == kVisibility;
    }
    bool NcButtons_HandleDraw(CDC&, CVzBarNcAreaButton*, CVzControlBar*, LPARAM) override { return m_hook == kDraw; }
    bool NcButtons_HandleHitTest(int& nHitCode, CPoint, CVzBarNcAreaButton*, CVzControlBar*, LPARAM) override
    {
        nHitCode = HTCAPTION;
        return m_hook == kHitTest;
    }
    bool NcButtons_HandleQueryCursor(HCURSOR& hCursor, CPoint, const CVzBarNcAreaButton*, CVzControlBar*,
                                     LPARAM) override
    {
        hCursor = ::LoadCursor(nullptr, IDC_HAND);
        return m_hook == kCursor;
    }
    bool NcButtons_HandleReposition(const CVzBarNcAreaButton*, CVzBarNcAreaButton*, CVzControlBar*, LPARAM) override
    {
        return m_hook == kReposition;
    }
    bool NcButtons_HandleToolHitTest(INT_PTR& nResult, CPoint, TOOLINFO*, const CVzBarNcAreaButton*, CVzControlBar*,
                                     LPARAM) override
    {
        nResult = kHookToolId;
        return m_hook == kToolHitTest;
    }

    Hook m_hook = kNone;
    int m_nPostClicks = 0;
};

// Every caption-button operation asks the bar's hook of its name first: the hook's answer stands and the
// button does nothing of its own; a hook that leaves it changes nothing. Each row observes one
// operation on the close button, first with the hook quiet, then with it answering.
TEST_F(ControlBarNcAreaTest, TheBarsHooksAnswerForItsCaptionButtonsFirst)
{
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    using Observe = std::function<std::string(CHookingBar&, CVzBarNcAreaButton&)>;
    const auto centreOf = [](const CVzBarNcAreaButton& button) { return button.GetRect().CenterPoint(); };
    struct Case
    {
        const char* pszName;
        CHookingBar::Hook hook;
        Observe observe;
        std::string own;
        std::string hooked;
    };
    const Case cases[] = {
        {"visibility", CHookingBar::kVisibility,
         [](CHookingBar&, CVzBarNcAreaButton& button) { return button.OnQueryVisibility() ? "shown" : "hidden"; },
         "shown", "hidden"},
        {"hit test", CHookingBar::kHitTest,
         [&](CHookingBar&, CVzBarNcAreaButton& button) {
             const int nHit = button.OnNcAreaHitTest(centreOf(button));
             return std::to_string(nHit) + ((button.GetState() & CVzBarNcAreaButton::kStateHover) ? " hovered" : "");
         },
         std::to_string(HTMINBUTTON) + " hovered", std::to_string(HTCAPTION)},
        {"cursor", CHookingBar::kCursor,
         [&](CHookingBar&, CVzBarNcAreaButton& button) {
             const HCURSOR hCursor = button.OnNcAreaQueryCursor(centreOf(button));
             return hCursor == ::LoadCursor(nullptr, IDC_ARROW)  ? "arrow"
                    : hCursor == ::LoadCursor(nullptr, IDC_HAND) ? "hand"
                                                                 : "none";
         },
         "arrow", "hand"},
        {"tool hit test", CHookingBar::kToolHitTest,
         [&](CHookingBar&, CVzBarNcAreaButton& button) {
             TOOLINFO info = {};
             info.cbSize = sizeof(info);
             const INT_PTR nId = button.OnToolHitTest(centreOf(button), &info);
             const bool bText = info.lpszText != nullptr;
             free(info.lpszText);
             return std::to_string(nId) + (bText ? " with text" : "");
         },
         std::to_string(kBarId) + " with text", std::to_string(CHookingBar::kHookToolId)},
        {"draw", CHookingBar::kDraw,
         [](CHookingBar& bar, CVzBarNcAreaButton& button) {
             CRect rcWindow;
             bar.GetWindowRect(rcWindow);
             CClientDC dcScreen(nullptr);
             CDC dc;
             CBitmap bitmap;
             if (!dc.CreateCompatibleDC(&dcScreen) ||
                 !bitmap.CreateCompatibleBitmap(&dcScreen, rcWindow.Width(), rcWindow.Height()))
                 return std::string("no memory DC");
             CBitmap* pOld = dc.SelectObject(&bitmap);
             const COLORREF clrBlank = RGB(1, 2, 3);
             dc.FillSolidRect(0, 0, rcWindow.Width(), rcWindow.Height(), clrBlank);
             button.OnNcAreaDraw(dc);
             int nPainted = 0;
             const CRect rc = button.GetRect();
             for (int y = rc.top; y < rc.bottom; ++y)
                 for (int x = rc.left; x < rc.right; ++x)
                     nPainted += dc.GetPixel(x, y) != clrBlank;
             dc.SelectObject(pOld);
             return std::string(nPainted > 0 ? "drawn" : "blank");
         },
         "drawn", "blank"},
        // A narrower bar places its buttons again in its new caption, unless the hook places them.
        {"reposition", CHookingBar::kReposition,
         [](CHookingBar& bar, CVzBarNcAreaButton& button) {
             bar.SetWindowPos(nullptr, 0, 0, 150, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
             return std::to_string(button.GetRect().right);
         },
         "147", "197"},
        {"click", CHookingBar::kClick,
         [&](CHookingBar& bar, CVzBarNcAreaButton& button) {
             const bool bTaken = button.OnNcAreaClicked(centreOf(button));
             const bool bShown = (bar.GetStyle() & WS_VISIBLE) != 0;
             return std::string(bTaken ? "taken, " : "missed, ") + (bShown ? "shown" : "hidden") + ", told " +
                    std::to_string(bar.m_nPostClicks);
         },
         "taken, hidden, told 1", "taken, shown, told 0"},
    };
    for (const Case& c : cases) {
        for (const bool bHooked : {false, true}) {
            auto* pBar = new CHookingBar;
            ASSERT_TRUE(pBar->CreateBar(_T("Sensors"), &m_host, kBarId, kCaptionStyle));
            pBar->MoveWindow(10, 10, 200, 120);
            CVzBarNcAreaButton* pClose = CloseButton(*pBar);
            ASSERT_TRUE(pClose && pClose->OnQueryVisibility()) << c.pszName;
            if (bHooked)
                pBar->m_hook = c.hook;
            EXPECT_EQ(c.observe(*pBar, *pClose), bHooked ? c.hooked : c.own)
                << c.pszName << (bHooked ? ", hooked" : ", own");
            pBar->DestroyWindow();
        }
    }
}

// Without a tip window of its own (no CBRS_TOOLTIPS) the bar answers the framework's tips for its
// caption buttons; with one it shows the tip there as the mouse moves over the button.
TEST_F(ControlBarNcAreaTest, CloseButtonTipSaysHide)
{
    CVzControlBar* pPlain = AddBar(kCaptionStyle);
    const CVzBarNcAreaButton* pClose = CloseButton(*pPlain);
    ASSERT_NE(pClose, nullptr);
    CRect rcWindow, rcClient;
    pPlain->GetWindowRect(rcWindow);
    pPlain->GetClientRect(rcClient);
    pPlain->ClientToScreen(rcClient);
    CPoint ptClient = pClose->GetRect().CenterPoint() + rcWindow.TopLeft() - rcClient.TopLeft();
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    EXPECT_EQ(pPlain->OnToolHitTest(ptClient, &info), INT_PTR(kBarId));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, _T("Hide"));
    EXPECT_TRUE(CRect(info.rect).PtInRect(ptClient));
    free(info.lpszText);
    EXPECT_EQ(pPlain->OnToolHitTest(CPoint(20, 40), nullptr), -1);
    pPlain->DestroyWindow();

    m_host.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ASSERT_TRUE(WindowTest::Activate(m_host.m_hWnd)) << "the host did not become the foreground window";
    CVzControlBar* pTipped = AddBar(kCaptionStyle | CBRS_TOOLTIPS);
    CVzPopupMenuTipWnd* pTipWnd = pTipped->GetBarTipWindow();
    ASSERT_NE(pTipWnd, nullptr);
    EXPECT_EQ(pTipped->OnToolHitTest(ptClient, nullptr), -1);
    pTipped->GetWindowRect(rcWindow);
    const CPoint ptScreen = rcWindow.TopLeft() + CloseButton(*pTipped)->GetRect().CenterPoint();
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    pTipped->SendMessage(WM_NCMOUSEMOVE, HTMINBUTTON, MAKELPARAM(ptScreen.x, ptScreen.y));
    // The tip window shows on its own timer; it is set up for the button.
    EXPECT_EQ(pTipWnd->GetOwnerWnd(), pTipped->m_hWnd);
    EXPECT_EQ(pTipWnd->GetText(), CString(_T("Hide")));
    CRect rcButton = CloseButton(*pTipped)->GetRect();
    rcButton.OffsetRect(rcWindow.TopLeft());
    EXPECT_EQ(CRect(pTipWnd->GetTarget()), rcButton);
    pTipped->DestroyWindow();
}

// While a menu is being torn off the bar answers no framework tip, even over a caption button.
TEST_F(ControlBarNcAreaTest, NoFrameworkTipWhileAMenuIsTornOff)
{
    CVzControlBar* pBar = AddBar(kCaptionStyle);
    const CVzBarNcAreaButton* pClose = CloseButton(*pBar);
    ASSERT_NE(pClose, nullptr);
    const CPoint ptClient = pClose->GetRect().CenterPoint() - ClientInWindow(*pBar).TopLeft();
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_EQ(pBar->OnToolHitTest(ptClient, &info), INT_PTR(kBarId));
    free(info.lpszText);
    {
        CVzPopupMenuWnd menu;
        CVzPopupMenuWnd::TEAROFFNOTIFICATON tearOff(&menu, CPoint(0, 0));
        CVzPopupMenuWnd::g_CurrentTearOff = &tearOff;
        info.lpszText = nullptr;
        EXPECT_EQ(pBar->OnToolHitTest(ptClient, &info), -1);
        free(info.lpszText);
    }
    EXPECT_EQ(CVzPopupMenuWnd::g_CurrentTearOff, nullptr);
    pBar->DestroyWindow();
}

// A bar whose hook answers the caption buttons' tool hit test with a given id and a text.
class CTipHookBar : public CVzControlBar
{
public:
    INT_PTR m_nAnswer = -1;
    bool NcButtons_HandleToolHitTest(INT_PTR& nResult, CPoint, TOOLINFO* pTI, const CVzBarNcAreaButton*,
                                     CVzControlBar*, LPARAM) override
    {
        if (pTI)
            pTI->lpszText = _tcsdup(_T("Hooked"));
        nResult = m_nAnswer;
        return true;
    }
};

// As the mouse moves over a caption button, the bar's own tip shows the button's text only when the
// button answered a tool id: a text left with -1 or 0 shows nothing.
TEST_F(ControlBarNcAreaTest, ACaptionButtonsTipShowsOnlyForAToolId)
{
    m_host.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ASSERT_TRUE(WindowTest::Activate(m_host.m_hWnd)) << "the host did not become the foreground window";
    for (const INT_PTR nAnswer : {INT_PTR(-1), INT_PTR(0), INT_PTR(5)}) {
        auto* pBar = new CTipHookBar;
        pBar->m_nAnswer = nAnswer;
        ASSERT_TRUE(pBar->CreateBar(_T("Sensors"), &m_host, kBarId, kCaptionStyle | CBRS_TOOLTIPS));
        pBar->MoveWindow(10, 10, 200, 120);
        CVzPopupMenuTipWnd* pTipWnd = pBar->GetBarTipWindow();
        ASSERT_NE(pTipWnd, nullptr);
        const CVzBarNcAreaButton* pClose = CloseButton(*pBar);
        ASSERT_NE(pClose, nullptr);
        CRect rcWindow;
        pBar->GetWindowRect(rcWindow);
        const CPoint ptScreen = rcWindow.TopLeft() + pClose->GetRect().CenterPoint();
        ::SetCursorPos(ptScreen.x, ptScreen.y);
        // The tip window may be shared with bars before: it starts without a text.
        pTipWnd->SetText(_T(""));
        pBar->SendMessage(WM_NCMOUSEMOVE, HTMINBUTTON, MAKELPARAM(ptScreen.x, ptScreen.y));
        EXPECT_EQ(pTipWnd->GetText(), CString(nAnswer > 0 ? _T("Hooked") : _T(""))) << "answer " << nAnswer;
        pBar->DestroyWindow();
    }
}

// Notes the second state flag of the last caption button it painted.
class CButtonRecordingTheme : public CVzPaintManager
{
public:
    void PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data) override
    {
        m_nTracked = data.m_bTracked;
        CVzPaintManager::PaintDockingCaptionButton(dc, data);
    }
    int m_nTracked = -1;
};

// A resizable bar's caption buttons are drawn with the second state flag set, not only under an open
// menu.
TEST_F(ControlBarNcAreaTest, AResizableBarsCaptionButtonsCarryTheResizableFlag)
{
    auto* pTheme = new CButtonRecordingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    CClientDC dcScreen(nullptr);
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcScreen, 300, 200));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    CVzControlBar* pBar = AddBar(kCaptionStyle);
    CVzBarNcAreaButton* pClose = CloseButton(*pBar);
    ASSERT_TRUE(pClose && !pClose->GetRect().IsRectEmpty());
    pClose->OnNcAreaDraw(dc);
    EXPECT_EQ(pTheme->m_nTracked, 1);
    pBar->DestroyWindow();
    dc.SelectObject(pOld);
}

// The client background leaves the visible child windows' pixels alone, also in a bar whose own style
// does not clip its children.
TEST_F(ControlBarNcAreaTest, TheClientBackgroundLeavesTheChildWindowsAlone)
{
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    CVzControlBar* pBar = AddBar(kCaptionStyle);
    pBar->ModifyStyle(WS_CLIPCHILDREN, 0);
    CWnd child;
    ASSERT_TRUE(child.Create(_T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 40), pBar, 1));
    CRect rcClient;
    pBar->GetClientRect(rcClient);
    ASSERT_GT(rcClient.Width(), 50);
    ASSERT_GT(rcClient.Height(), 50);
    CClientDC dcScreen(nullptr);
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcScreen, rcClient.Width(), rcClient.Height()));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    const COLORREF clrUntouched = RGB(1, 2, 3);
    dc.FillSolidRect(rcClient, clrUntouched);
    pBar->DoPaint(&dc);
    EXPECT_EQ(dc.GetPixel(25, 25), clrUntouched) << "the background was painted over the child";
    EXPECT_NE(dc.GetPixel(5, 5), clrUntouched) << "no background beside the child";
    EXPECT_NE(dc.GetPixel(45, 45), clrUntouched) << "no background beside the child";
    dc.SelectObject(pOld);
    child.DestroyWindow();
    pBar->DestroyWindow();
}

// A window that prints itself as a red square and counts the print requests it gets.
class CPrintedChild : public CWnd
{
public:
    int m_nPrints = 0;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (nMsg != WM_PRINT && nMsg != WM_PRINTCLIENT)
            return CWnd::WindowProc(nMsg, wParam, lParam);
        ++m_nPrints;
        CRect rc;
        GetClientRect(rc);
        ::SetBkColor(HDC(wParam), RGB(255, 0, 0));
        ::ExtTextOut(HDC(wParam), 0, 0, ETO_OPAQUE, rc, nullptr, 0, nullptr);
        return 1;
    }
};

// A printed bar shows its child windows at their places below its caption; each child prints itself
// and what it holds, the bar does not reach the child's own children.
TEST_F(ControlBarNcAreaTest, APrintedBarShowsItsChildrenBelowItsCaption)
{
    CVzControlBar* pBar = AddBar(kCaptionStyle);
    CPrintedChild child, grandchild;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(10, 10, 30, 30),
                               pBar, 1));
    ASSERT_TRUE(grandchild.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5),
                                    &child, 1));
    const CRect rcClient = ClientInWindow(*pBar);
    ASSERT_GT(rcClient.top, 0) << "the bar has no caption";
    CClientDC dcScreen(nullptr);
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen) && bitmap.CreateCompatibleBitmap(&dcScreen, 200, 120));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 200, 120, RGB(0, 0, 255));
    pBar->SendMessage(WM_PRINT, WPARAM(dc.m_hDC), PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN);
    EXPECT_EQ(dc.GetPixel(rcClient.left + 20, rcClient.top + 20), RGB(255, 0, 0)) << "the child is not in its place";
    EXPECT_NE(dc.GetPixel(rcClient.left + 5, rcClient.top + 5), RGB(255, 0, 0));
    EXPECT_EQ(child.m_nPrints, 1);
    EXPECT_EQ(grandchild.m_nPrints, 0);
    dc.SelectObject(pOld);
    pBar->DestroyWindow();
}

TEST_F(ControlBarNcAreaTest, AReceiverOfTheMetricsQuerySetsTheCaption)
{
    CVzControlBar::g_bCustomNcAreaQuery = true;
    m_host.m_bAnswerMetrics = true;
    CVzControlBar* pBar = AddBar(kCaptionStyle);
    EXPECT_EQ(pBar->GetGripRect().Height(), kCustomCaptionHeight);
    EXPECT_EQ(ClientInWindow(*pBar).top, kCustomCaptionHeight + 1);
    // Without the switch the receiver is not asked.
    CVzControlBar::g_bCustomNcAreaQuery = false;
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(pBar->GetGripRect().Height(), ::GetSystemMetrics(SM_CYSMCAPTION) + 1);
}

TEST_F(ControlBarNcAreaTest, PicturesOfTheCaptionInTwoThemes)
{
    struct Theme
    {
        const char* pszName;
        CVzPaintManager* (*pfnCreate)();
    };
    const Theme themes[] = {
        {"base", [] { return new CVzPaintManager; }},
        {"studio2010", []() -> CVzPaintManager* { return new CVzPaintManagerStudio2010; }},
    };
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    for (const Theme& theme : themes) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.pfnCreate()));
        CVzControlBar* pBar = AddBar(kCaptionStyle);
        CEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 10, 10), pBar, 1));
        edit.SetWindowText(_T("CO2 1250 ppm"));
        pBar->FitChildWindow();
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureWindow(pBar->m_hWnd, capture));
        const std::filesystem::path path = zem8test::BinaryPath(
            std::string("tests/toolkit/bars/controlbar-caption-") + theme.pszName + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
        // The caption differs from the client area below it: it is painted.
        const int nCaption = pBar->GetGripRect().Height();
        EXPECT_NE(capture.Pixel(60, nCaption / 2), capture.Pixel(60, nCaption + 20)) << theme.pszName;
        pBar->DestroyWindow();
    }
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(nullptr));
}

} // namespace

namespace {

// Moved without redrawing, a bar still repaints its caption: the move posts it a non-client paint.
TEST_F(ControlBarNcAreaTest, AMoveWithoutRedrawingPostsTheBarANonClientPaint)
{
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    CVzControlBar* pBar = AddBar(kCaptionStyle);
    WindowTest::PumpUntilIdle();
    MSG msg = {};
    ASSERT_FALSE(::PeekMessage(&msg, pBar->m_hWnd, WM_NCPAINT, WM_NCPAINT, PM_NOREMOVE));
    pBar->SetWindowPos(nullptr, 20, 16, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    EXPECT_TRUE(::PeekMessage(&msg, pBar->m_hWnd, WM_NCPAINT, WM_NCPAINT, PM_REMOVE));
    pBar->DestroyWindow();
}

} // namespace
