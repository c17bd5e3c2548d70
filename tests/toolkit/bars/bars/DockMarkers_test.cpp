// The dock markers in the themes that show them: the outer set round the frame's docking area and the
// compass over the view, with the drop kind of every marker and the window at its centre, a hovered
// marker's highlight, and pictures of both sets with a highlight over a frame.
#include "tests/toolkit/bars/bars/DockingFrameTest.h"

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/WaitUntil.h"
#include "toolkit/bars/docking/VzDraggingStates.h"
#include "toolkit/bars/docking/VzDynDockHighlightWnd.h"
#include "toolkit/bars/docking/VzDynDockMarkerWnd.h"
#include "toolkit/bars/tabs/VzTabWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

#include <string>
#include <vector>

namespace {

using State = CVzControlBar::InternalDraggingState_t;

struct ThemeCase
{
    const char* name;
    CVzPaintManager* (*make)();
};

const ThemeCase kMarkerThemes[] = {
    {"studio2005", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerStudio2005); }},
    {"studio2008", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerStudio2008); }},
    {"studio2010", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerStudio2010); }},
    {"office2007", [] { return static_cast<CVzPaintManager*>(new CVzPaintManagerOffice2007_R2_LunaBlue); }},
};

CVzDynDockMarkerWnd* MarkerAt(CPtrArray& arrSet, INT_PTR i)
{
    return static_cast<CVzDynDockMarkerWnd*>(arrSet[i]);
}

CPoint CentreOf(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(rc);
    return rc.CenterPoint();
}

class DockMarkersTest : public DockingFrameTest
{
protected:
    void SetUp() override
    {
        DockingFrameTest::SetUp();
        ASSERT_TRUE(m_wndView.Create(_T("STATIC"), _T(""), WS_CHILD | WS_VISIBLE | SS_WHITERECT,
                                     CRect(0, 0, 10, 10), m_pFrame, AFX_IDW_PANE_FIRST));
        m_pBar = AddBar(_T("Panel"), 301, CSize(300, 90), CSize(120, 200));
        ASSERT_TRUE(m_pBar->DockControlBarInCircle(kLeft, 1, nullptr, false));
        ShowAndLayOut();
    }
    void TearDown() override
    {
        CVzDynDockMarkerWnd::stat_ResetFeedback();
        VzDragging::Previous().SetEmpty();
        VzDragging::Current().SetEmpty();
        DockingFrameTest::TearDown();
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }
    void Install(const ThemeCase& theme)
    {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.make()));
        m_pFrame->RecalcLayout();
        WindowTest::PumpUntilIdle();
    }
    // The markers of a drag of the bar with the cursor over the view, without the drag's loop.
    void ShowBothSets()
    {
        VzDragging::Previous().m_pDraggedBar = m_pBar;
        VzDragging::Previous().SetEmpty(false);
        WindowTest::SendMouse(CentreOf(&m_wndView) + CPoint(40, 40));
        CVzDynDockMarkerWnd::stat_CreateOuterMarkers(m_pFrame, true, nullptr);
        CVzDynDockMarkerWnd::stat_UpdateInnerMarkers(m_pFrame, true, nullptr);
        WindowTest::WaitForQuietDisplay();
    }
    CRect ClientOnScreen() const
    {
        CRect rc;
        m_pFrame->GetClientRect(rc);
        m_pFrame->ClientToScreen(rc);
        return rc;
    }

    CWnd m_wndView;
    CDockPanel* m_pBar = nullptr;
};

TEST_F(DockMarkersTest, EveryMarkerThemeShowsTheOuterSetAndTheCompassWithTheirDropKinds)
{
    for (const ThemeCase& theme : kMarkerThemes) {
        Install(theme);
        ASSERT_GE(CVzControlBar::stat_GetDockMarkerType(), 1) << theme.name;
        ShowBothSets();
        CPtrArray& outer = CVzDynDockMarkerWnd::stat_OuterSet();
        CPtrArray& inner = CVzDynDockMarkerWnd::stat_InnerSet();
        ASSERT_EQ(outer.GetSize(), 4) << theme.name;
        ASSERT_EQ(inner.GetSize(), 5) << theme.name;
        // The outer set: top, bottom, left, right, each on its frame plate 5 pixels inside the area the
        // outer dock bars leave (the client area here).
        // Studio 2005 shows the Beta2 set: arrows drawn inside frame plates. The others show the 2008 or 2010
        // set on a deep screen: each arrow is its own plate.
        const bool bPaired =
            std::string(theme.name) != "studio2005" && CVzPaintManager::stat_GetScreenBitsPerPixel() >= 24;
        const CSize tall = bPaired ? CSize(32, 32) : CSize(29, 31), wide = bPaired ? CSize(32, 32) : CSize(31, 29);
        const CRect rcArea = ClientOnScreen();
        const struct
        {
            int nPosition;
            int nKind;
            CSize size;
        } outerRows[] = {{0, State::kOuterMarkerTop, tall},
                         {1, State::kOuterMarkerBottom, tall},
                         {2, State::kOuterMarkerLeft, wide},
                         {3, State::kOuterMarkerRight, wide}};
        for (INT_PTR i = 0; i < 4; ++i) {
            CVzDynDockMarkerWnd* pMarker = MarkerAt(outer, i);
            EXPECT_EQ(pMarker->m_nPosition, outerRows[i].nPosition) << theme.name << i;
            EXPECT_TRUE(pMarker->IsDropMarker()) << theme.name << i;
            EXPECT_EQ(pMarker->GetDropKind(), outerRows[i].nKind) << theme.name << i;
            EXPECT_TRUE(pMarker->IsWindowVisible()) << theme.name << i;
            CRect rc;
            pMarker->GetWindowRect(rc);
            EXPECT_EQ(rc.Size(), outerRows[i].size) << theme.name << i;
            EXPECT_EQ(CVzDynDockMarkerWnd::stat_FromPoint(rc.CenterPoint()), pMarker) << theme.name << i;
        }
        CRect rcTop;
        MarkerAt(outer, 0)->GetWindowRect(rcTop);
        EXPECT_EQ(rcTop.top, rcArea.top + 5) << theme.name;
        EXPECT_EQ(MarkerAt(outer, 0)->m_ptPicture, bPaired ? CPoint(0, 0) : CPoint(4, 4)) << theme.name;
        // The compass over the view: its plate first (no drop), then the four arms for the view's sides.
        CVzDynDockMarkerWnd* pPlate = MarkerAt(inner, 0);
        EXPECT_EQ(pPlate->m_nPosition, CVzDynDockMarkerWnd::kCentrePlate) << theme.name;
        EXPECT_FALSE(pPlate->IsDropMarker()) << theme.name;
        EXPECT_EQ(CentreOf(pPlate), CentreOf(&m_wndView)) << theme.name;
        for (INT_PTR i = 1; i < 5; ++i) {
            CVzDynDockMarkerWnd* pArm = MarkerAt(inner, i);
            EXPECT_EQ(pArm->m_hWndTarget, m_wndView.m_hWnd) << theme.name << i;
            EXPECT_EQ(pArm->GetDropKind(), State::kInnerMarkerTop + int(i) - 1) << theme.name << i;
            CRect rcArm, rcPlate;
            pArm->GetWindowRect(rcArm);
            pPlate->GetWindowRect(rcPlate);
            EXPECT_TRUE(rcPlate.PtInRect(rcArm.CenterPoint())) << theme.name << i;
            EXPECT_EQ(CVzDynDockMarkerWnd::stat_FromPoint(rcArm.CenterPoint()), pArm) << theme.name << i;
        }
        CVzDynDockMarkerWnd::stat_ResetFeedback();
        EXPECT_EQ(outer.GetSize(), 0) << theme.name;
        EXPECT_EQ(inner.GetSize(), 0) << theme.name;
        EXPECT_EQ(CVzDynDockMarkerWnd::stat_GetOwnerWindow(false), nullptr) << theme.name;
    }
}

// The outer set surrounds the area the frame's bars leave, less what a strip placed at the frame's top
// takes, unless the strip asks to be left out of the frame's query (as the document strip does).
TEST_F(DockMarkersTest, TheOuterSetCountsAStripUnlessItAsksToBeLeftOutOfTheFramesQuery)
{
    Install(kMarkerThemes[0]);
    CVzTabWnd strip;
    ASSERT_TRUE(strip.Create(m_pFrame, CRect(0, 0, 0, 0), 0x100, WS_CHILD | WS_VISIBLE));
    ASSERT_NE(strip.InsertItem(_T("Document"), CVzCmdIcon()), nullptr);
    // First in z-order: the walk over the frame's children meets it before the inner circle's dock bars.
    strip.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_pFrame->RecalcLayout();
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    WindowTest::PumpUntilIdle();
    const CRect rcArea = ClientOnScreen();
    CRect rcStrip;
    strip.GetWindowRect(rcStrip);
    ASSERT_EQ(rcStrip.top, rcArea.top);
    ASSERT_GT(rcStrip.Height(), 0) << "the strip takes its band of the frame";
    for (const bool bLeftOut : {false, true}) {
        SCOPED_TRACE(bLeftOut ? "left out" : "counted");
        strip.m_bExcludeFromFrameQuery = bLeftOut;
        ShowBothSets();
        CVzDynDockMarkerWnd* pTop = CVzDynDockMarkerWnd::stat_FindMarker(nullptr, CVzDynDockMarkerWnd::kTop, true);
        ASSERT_NE(pTop, nullptr);
        CRect rcTop;
        pTop->GetWindowRect(rcTop);
        EXPECT_EQ(rcTop.top, (bLeftOut ? rcArea.top : rcStrip.bottom) + 5);
        CRect rcFrame;
        m_pFrame->GetWindowRect(rcFrame);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rcFrame, capture));
        const std::filesystem::path path = zem8test::BinaryPath(
            std::string("tests/toolkit/bars/pictures/dock-markers-strip-") + (bLeftOut ? "left-out" : "counted") +
            ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
        CVzDynDockMarkerWnd::stat_ResetFeedback();
    }
}

TEST_F(DockMarkersTest, AHoveredMarkerShowsTheHighlightOfItsPlace)
{
    Install(kMarkerThemes[0]);
    ShowBothSets();
    CVzDynDockMarkerWnd* pTop =
        CVzDynDockMarkerWnd::stat_FindMarker(nullptr, CVzDynDockMarkerWnd::kTop, true);
    ASSERT_NE(pTop, nullptr);
    ASSERT_TRUE(pTop->SetHover(true));
    ASSERT_NE(pTop->m_pHighlight, nullptr);
    // Along the top of the docking area, as high as the bar docked at the top would be.
    CRect rcHighlight;
    pTop->m_pHighlight->GetWindowRect(rcHighlight);
    const CRect rcArea = ClientOnScreen();
    EXPECT_EQ(rcHighlight.Height(), 90);
    EXPECT_NEAR(rcHighlight.top, rcArea.top, 5);
    EXPECT_NEAR(rcHighlight.Width(), rcArea.Width(), 10);
    // Hovering another marker moves the highlight there.
    CVzDynDockMarkerWnd* pLeft =
        CVzDynDockMarkerWnd::stat_FindMarker(m_wndView.m_hWnd, CVzDynDockMarkerWnd::kLeft, false);
    ASSERT_NE(pLeft, nullptr);
    ASSERT_TRUE(pLeft->SetHover(true));
    EXPECT_EQ(pTop->m_pHighlight, nullptr);
    CRect rcLeft, rcView;
    pLeft->m_pHighlight->GetWindowRect(rcLeft);
    m_wndView.GetWindowRect(rcView);
    EXPECT_EQ(rcLeft.Width(), 120);
    EXPECT_EQ(rcLeft.left, rcView.left);
}

// The drag hovers a marker before the hover timer may have seen the cursor there: the marker is opaque
// at once, and rests translucent again when the drag moves on.
TEST_F(DockMarkersTest, AMarkerHoveredByTheDragTakesTheHoveredOpacityAtOnce)
{
    Install(kMarkerThemes[1]);
    ShowBothSets();
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    CVzDynDockMarkerWnd* pTop = CVzDynDockMarkerWnd::stat_FindMarker(nullptr, CVzDynDockMarkerWnd::kTop, true);
    ASSERT_NE(pTop, nullptr);
    ASSERT_TRUE(pTop->GetExStyle() & WS_EX_LAYERED);
    const BYTE nResting = pPM->GetDockMarkerAlpha(false, pTop);
    ASSERT_LT(nResting, pPM->GetDockMarkerAlpha(true, pTop)) << "the theme shows resting markers translucent";
    ASSERT_NE(pTop->m_nHoverState, CVzDynDockMarkerWnd::kHovered);
    const auto AlphaOf = [](CWnd* pWnd) {
        BYTE nAlpha = 0;
        DWORD dwFlags = 0;
        EXPECT_TRUE(::GetLayeredWindowAttributes(pWnd->m_hWnd, nullptr, &nAlpha, &dwFlags));
        return nAlpha;
    };
    ASSERT_TRUE(pTop->SetHover(true));
    EXPECT_EQ(AlphaOf(pTop), pPM->GetDockMarkerAlpha(true, pTop));
    pTop->SetHover(false);
    EXPECT_EQ(AlphaOf(pTop), nResting);
}

// The opacities a marker window is given, in order.
struct CAlphaLog
{
    static inline HWND s_hWnd = nullptr;
    static inline std::vector<int> s_alphas;
    static BOOL WINAPI Record(HWND hWnd, COLORREF crKey, BYTE nAlpha, DWORD dwFlags)
    {
        if (hWnd == s_hWnd)
            s_alphas.push_back(nAlpha);
        return ::SetLayeredWindowAttributes(hWnd, crKey, nAlpha, dwFlags);
    }
};

// A fade out starts from the full picture and goes down in quarters of the resting opacity; a fade in
// starts from nothing and goes up the same way.
TEST_F(DockMarkersTest, AFadeOutStartsOpaqueAndAFadeInFromNothing)
{
    Install(kMarkerThemes[1]);
    ShowBothSets();
    CVzDynDockMarkerWnd* pTop = CVzDynDockMarkerWnd::stat_FindMarker(nullptr, CVzDynDockMarkerWnd::kTop, true);
    ASSERT_NE(pTop, nullptr);
    ASSERT_TRUE(pTop->IsWindowVisible());
    ASSERT_TRUE(g_PaintManagerHolder.m_bLayeredWindowsPossible && CVzPaintManager::stat_GetScreenBitsPerPixel() > 8)
        << "fades need layered windows and a deep screen";
    const int nResting = g_PaintManagerHolder.GetPaintManager()->GetDockMarkerAlpha(false, pTop);
    ASSERT_LT(nResting, 255) << "the theme shows resting markers translucent";
    WindowTest::CScopedValue<CVzPaintManager::CVzPaintManagerAutoPtr::SetLayeredWindowAttributesProc> recorder(
        g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes, &CAlphaLog::Record);
    WindowTest::CScopedValue<HWND> watched(CAlphaLog::s_hWnd, pTop->m_hWnd);
    const struct
    {
        bool bShow;
        std::vector<int> alphas;
    } cases[] = {
        {false, {255, 75 * nResting / 100, 50 * nResting / 100, 25 * nResting / 100, 0}},
        {true, {0, 25 * nResting / 100, 50 * nResting / 100, 75 * nResting / 100, nResting}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bShow ? "fade in" : "fade out");
        CAlphaLog::s_alphas.clear();
        pTop->ShowMarker(c.bShow, true);
        ASSERT_TRUE(WindowTest::WaitUntil([pTop] { return !(pTop->m_nFadeFlags & CVzDynDockMarkerWnd::kFadeRunning); }))
            << "the fade did not end";
        EXPECT_EQ(CAlphaLog::s_alphas, c.alphas);
        EXPECT_EQ(pTop->IsWindowVisible() != FALSE, c.bShow);
    }
}

// A frame or compass arrow under the cursor is the drop place at once, without a rectangle or a target,
// and without the outer placement hint (it names no bar to be placed beside).
TEST_F(DockMarkersTest, AnArrowUnderTheCursorIsTheDropPlaceWithoutTheOuterHint)
{
    Install(kMarkerThemes[0]);
    ShowBothSets();
    int nArrows = 0;
    for (CPtrArray* pSet : {&CVzDynDockMarkerWnd::stat_OuterSet(), &CVzDynDockMarkerWnd::stat_InnerSet()}) {
        for (INT_PTR i = 0; i < pSet->GetSize(); ++i) {
            CVzDynDockMarkerWnd* pMarker = MarkerAt(*pSet, i);
            const int nKind = pMarker->GetDropKind();
            if (nKind < State::kOuterMarkerTop || nKind > State::kInnerMarkerRight)
                continue;
            SCOPED_TRACE(nKind);
            ++nArrows;
            State state;
            state.m_pDraggedBar = m_pBar;
            state.SetEmpty(false);
            state.m_nFlags |= State::kFlagOuterHint;
            state.ComputeForPoint(CentreOf(pMarker), false);
            EXPECT_EQ(state.m_nKind, nKind);
            EXPECT_EQ(state.m_pTargetBar, nullptr);
            EXPECT_TRUE(state.m_rcTrack.IsRectEmpty());
            EXPECT_FALSE(state.m_nFlags & State::kFlagOuterHint);
        }
    }
    EXPECT_EQ(nArrows, 8);
}

TEST_F(DockMarkersTest, PicturesOfTheMarkersAndAHighlightOverAFrame)
{
    for (const ThemeCase& theme : kMarkerThemes) {
        Install(theme);
        ShowBothSets();
        CVzDynDockMarkerWnd* pTop =
            CVzDynDockMarkerWnd::stat_FindMarker(nullptr, CVzDynDockMarkerWnd::kTop, true);
        ASSERT_NE(pTop, nullptr) << theme.name;
        ASSERT_TRUE(pTop->SetHover(true)) << theme.name;
        WindowTest::WaitForQuietDisplay();
        CRect rcFrame;
        m_pFrame->GetWindowRect(rcFrame);
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rcFrame, capture)) << theme.name;
        const std::filesystem::path path = zem8test::BinaryPath(
            std::string("tests/toolkit/bars/pictures/dock-markers-") + theme.name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << theme.name;
        CVzDynDockMarkerWnd::stat_ResetFeedback();
    }
}

} // namespace
