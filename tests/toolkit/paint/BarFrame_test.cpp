/*
 * Checks what the paint managers draw, and leave alone, when they paint a control bar's frame,
 * grip strip or caption. The tests follow one path: install a theme, fill a PAINTGRIPPERDATA or
 * PAINTBARCAPTIONDATA record with a source object, rectangles and flags, hand it to PaintBarFrame
 * or PaintBarGripper with a Surface's device context, and read pixels back. A pixel still in
 * kBackground counts as untouched; other expected colours mostly come from the theme itself, so
 * the checks hold under different system colour schemes. Bars need a real window only where the
 * painting looks up window rectangles or the bar inside a floating frame. Screen depth and high
 * contrast change the path taken, so tests either force them or skip.
 */
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <gtest/gtest.h>

namespace {

using Frame = CVzPaintManager::PAINTGRIPPERDATA;
using PaintTest::kBackground;
using PaintTest::Surface;

// The client area is inset by 3 on each side of a 20 by 20 window. Columns 0 to 2 and 17 to 19
// therefore belong to the frame, columns 3 to 16 to the client area, and (10, 10) is a point no
// frame may touch.
constexpr RECT kWindow = {0, 0, 20, 20}, kClient = {3, 3, 17, 17};

TEST(BarFrameTest, ClassicFloatingAndDockedEdgesLeaveTheClientArea)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    Surface floating(20, 20);
    // The last three flags are floating, resizable and "the bar paints its own frame"; the rows of
    // the later tests vary them one at a time.
    Frame data(nullptr, kWindow, kClient, false, true, true, false);
    base->PaintBarFrame(floating.Dc(), data);
    ::SelectClipRgn(floating.Dc().m_hDC, nullptr);
    EXPECT_EQ(floating.Pixel(10, 10), kBackground);
    // Row 10 crosses the frame's sides away from the corners. Column 19 is the outermost ring on
    // the right, columns 1 and 18 are the second ring, whose left and right sides differ in colour
    // as a raised edge does, and column 2 is the innermost ring, in the face colour.
    EXPECT_EQ(floating.Pixel(19, 10), base->ColorByIndex(1012));
    EXPECT_EQ(floating.Pixel(1, 10), base->ColorByIndex(1006));
    EXPECT_EQ(floating.Pixel(18, 10), base->ColorByIndex(1009));
    EXPECT_EQ(floating.Pixel(2, 10), base->ColorByIndex(1000));

    // A docked tool bar gets one raised edge; a docked resizable bar only the face.
    const struct
    {
        bool resizable;
        COLORREF edge;
    } rows[] = {{false, base->ColorByIndex(1006)}, {true, base->ColorByIndex(1000)}};
    // Docked frames have no outer ring, so the edge colour is already expected in column 0, where
    // the floating frame's raised edge begins only in column 1.
    for (const auto& row : rows) {
        Surface docked(20, 20);
        Frame dockedData(nullptr, kWindow, kClient, false, false, row.resizable, false);
        base->PaintBarFrame(docked.Dc(), dockedData);
        EXPECT_EQ(docked.Pixel(0, 10), row.edge) << row.resizable;
        EXPECT_EQ(docked.Pixel(10, 10), kBackground) << row.resizable;
    }
    Surface empty(20, 20);
    // Left and right are both 5, so the window rectangle has no width although it has a height.
    // Nothing may be painted then, even with a client rectangle that is not empty.
    Frame none(nullptr, RECT{5, 5, 5, 9}, kClient, false, true, true, false);
    base->PaintBarFrame(empty.Dc(), none);
    EXPECT_EQ(empty.PaintedBounds(), CRect());
}

TEST(BarFrameTest, XpFloatingRingsWithShadowedCornersAndResetClipping)
{
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    const COLORREF shadow = xp->ColorByIndex(COLOR_3DSHADOW);
    // Only the colour of the third ring depends on whether the bar is resizable; the two outer
    // rings keep the shadow colour in both rows.
    const struct
    {
        bool resizable;
        int fillId;
    } rows[] = {{true, 2009}, {false, 2010}};
    for (const auto& row : rows) {
        Surface surface(20, 20);
        Frame data(nullptr, kWindow, kClient, true, true, row.resizable, false);
        xp->PaintBarFrame(surface.Dc(), data);
        EXPECT_EQ(surface.Pixel(0, 10), shadow);
        EXPECT_EQ(surface.Pixel(1, 10), shadow);
        EXPECT_EQ(surface.Pixel(2, 10), xp->ColorByIndex(row.fillId)) << row.resizable;
        // (2, 2) and (17, 17) are opposite corners of the third ring. Its side at (2, 10) has the
        // fill colour, so shadow at these points shows that the corners are drawn differently from
        // the sides.
        EXPECT_EQ(surface.Pixel(2, 2), shadow);
        EXPECT_EQ(surface.Pixel(17, 17), shadow);
        EXPECT_EQ(surface.Pixel(10, 10), kBackground);
        // The clipping region is reset: the client area can be painted again.
        surface.Dc().FillSolidRect(10, 10, 1, 1, RGB(1, 2, 3));
        EXPECT_EQ(surface.Pixel(10, 10), RGB(1, 2, 3));
    }
}

TEST(BarFrameTest, DockedBarOnAPaletteScreenIsOutlinedWithDots)
{
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    // The override needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before anything is painted.
    const theme_test::ScreenDepthOverride palette(8);
    const struct
    {
        CVzPaintManager* theme;
        bool cutCorners;
    } rows[] = {{xp.get(), false}, {office.get(), true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.theme->GetRuntimeClass()->m_lpszClassName);
        const COLORREF shadow = row.theme->ColorByIndex(COLOR_3DSHADOW);
        Surface surface(20, 20);
        Frame data(nullptr, kWindow, kClient, false, false, false, false);
        row.theme->PaintBarFrame(surface.Dc(), data);
        // Dots along the top edge: every other pixel in the shadow colour.
        EXPECT_NE(surface.Pixel(8, 0) == shadow, surface.Pixel(9, 0) == shadow);
        // With dots on every other pixel, an uncut corner has the shadow colour at either (0, 0)
        // or (0, 1), whichever the pattern starts on. Only a cut corner leaves both without it, so
        // the test need not know the phase of the dots.
        EXPECT_EQ(surface.Pixel(0, 0) != shadow && surface.Pixel(0, 1) != shadow, row.cutCorners);
        // A bar that paints its own frame gets no outline.
        Surface own(20, 20);
        Frame ownData(nullptr, kWindow, kClient, false, false, false, true);
        row.theme->PaintBarFrame(own.Dc(), ownData);
        // Two neighbouring pixels are checked because a dot could fall on either an even or an odd
        // column.
        EXPECT_NE(own.Pixel(8, 0), shadow);
        EXPECT_NE(own.Pixel(9, 0), shadow);
    }
}

TEST(BarFrameTest, HighContrastMarksADockedToolBarWithDotsInTheShadowColour)
{
    theme_test::HighContrastTheme<CVzPaintManagerXP> xp;
    theme_test::Install(xp);
    // A deep screen rules out the dotted outline used on palette screens, so dots found here
    // belong to high contrast alone.
    const theme_test::ScreenDepthOverride deep(32);
    const COLORREF shadow = xp.ColorByIndex(COLOR_BTNSHADOW);
    // If the two colours were equal, a plain face edge would be counted as dots and the test would
    // prove nothing.
    ASSERT_NE(shadow, xp.ColorByIndex(COLOR_3DFACE));
    CVzToolControlBar toolBar;
    CVzMenuControlBar menuBar;
    // The menu bar derives from the tool bar, so a check that accepts any tool bar would mark it
    // as well; this row catches that. The null row makes sure that a frame without a source object
    // is painted unmarked.
    const struct
    {
        const char* name;
        CObject* pSource;
        bool marked;
    } rows[] = {{"tool bar", &toolBar, true}, {"menu bar", &menuBar, false}, {"no bar", nullptr, false}};
    for (const auto& row : rows) {
        Surface surface(20, 20);
        Frame data(row.pSource, kWindow, kClient, false, false, false, false);
        xp.PaintBarFrame(surface.Dc(), data);
        int dots = 0;
        // Columns 2 to 17 are 16 pixels, so an alternating pattern gives exactly 8 dots whichever
        // column it starts on. The corners stay out of the count.
        for (int x = 2; x < 18; ++x)
            dots += surface.Pixel(x, 0) == shadow ? 1 : 0;
        // Every other pixel of the edge, like a focus rectangle.
        EXPECT_EQ(dots, row.marked ? 8 : 0) << row.name;
        EXPECT_EQ(surface.Pixel(10, 10), kBackground) << row.name;
    }
}

TEST(BarFrameTest, FloatingFrameCutsItsTitleWithoutAnEllipsisWhenItsBarAsks)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    class KeptFrame : public CVzMiniDockFrameWnd
    {
    public:
        // The frame is a local object, so the cleanup that runs when its window ends must not
        // delete it.
        void PostNcDestroy() override {}
    } frame;
    ASSERT_TRUE(frame.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 200, 60), nullptr, 0));
    // The bar is looked up through the frame's child window, so a plain STATIC window in the dock
    // bar's place is enough for the lookup.
    const HWND hDockBar = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 60,
                                            frame.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hDockBar);
    class ClippingBar : public CVzToolControlBar
    {
    public:
        bool QueryClippedTitle() const override { return true; }
    } bar;
    // The bar is a local object too; this has to be set before its window can be destroyed, or the
    // bar could be deleted while still in scope.
    bar.m_bKeepObjectOnDestroy = true;
    ASSERT_TRUE(bar.CreateBar(L"Bar", CWnd::FromHandle(hDockBar), 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    // The caption record will name only the frame. Without this link the painting could not reach
    // the bar's QueryClippedTitle, and the comparison below would fail for an unrelated reason.
    ASSERT_EQ(frame.GetFloatingVzBar(), &bar);

    // The longest start of the title that fits the caption, in the floating caption's font.
    const CString strTitle(L"Properties of the selected object");
    constexpr RECT kCaption = {2, 2, 62, 18};
    CString strFits(strTitle);
    {
        Surface measure(10, 10);
        CFont* pOld = measure.Dc().SelectObject(&base->fontCaptionBold);
        // The caption is 62 - 2 = 60 pixels wide. One character is dropped from the end at a time
        // until the text's extent is 60 or less; the test for an empty string ends the loop even
        // if no character fits.
        while (!strFits.IsEmpty() && measure.Dc().GetTextExtent(strFits).cx > kCaption.right - kCaption.left)
            strFits.Delete(strFits.GetLength() - 1);
        // The old font goes back before the Surface is destroyed, so that its device context does
        // not end with the theme's font still selected.
        measure.Dc().SelectObject(pOld);
    }
    // Together these two checks make the case meaningful: some text is left to draw, and some of
    // the title has really been cut off.
    ASSERT_FALSE(strFits.IsEmpty());
    ASSERT_LT(strFits.GetLength(), strTitle.GetLength());

    Surface clipped(100, 20), expected(100, 20);
    CVzPaintManager::PAINTBARCAPTIONDATA caption(&frame, RECT{0, 0, 100, 20}, kCaption, false, true, false,
                                                 false, strTitle, false);
    base->PaintBarGripper(clipped.Dc(), caption);
    // The same start drawn whole where it needs no cutting.
    CVzPaintManager::PAINTBARCAPTIONDATA whole(nullptr, RECT{0, 0, 100, 20}, RECT{2, 2, 98, 18}, false, true,
                                               false, false, strFits, false);
    base->PaintBarGripper(expected.Dc(), whole);
    // The legend names only the text colour, so the pictures compare the glyphs. An ellipsis or a
    // partly drawn extra character in the first caption would add marks missing from the second.
    const std::map<COLORREF, char> legend = {{base->ColorByIndex(COLOR_HIGHLIGHTTEXT), '#'}};
    EXPECT_EQ(clipped.Picture(0, 0, 100, 20, legend), expected.Picture(0, 0, 100, 20, legend));
    // The windows are destroyed while both objects are whole, the child before its parent. Left to
    // the destructors, the overrides of the local classes would no longer be in force.
    bar.DestroyWindow();
    frame.DestroyWindow();
}

// An Office 2003 grip's strip takes the bar gradient unless the bar shows it itself: a tool bar docked
// with its gradient option, or any bar in no dock bar unless it is a tool bar with its floating-gradient
// option.
TEST(BarFrameTest, Office2003GripStripTakesTheBarGradientUnlessTheBarShowsItItself)
{
    auto office = theme_test::MakeInstalled<CVzPaintManagerOffice2003>();
    if (office->IsHighContrast())
        GTEST_SKIP() << "high contrast draws XP's grip";
    // Without a deep screen the look could take its palette path, where no gradient is to be
    // expected.
    const theme_test::ScreenDepthOverride deep(32);
    // The frame owns the dock bar and the bars: destroying it deletes them all.
    struct Frame
    {
        CFrameWnd* pWnd = new CFrameWnd;
        // A CFrameWnd deletes itself when its window is destroyed, so deleting it as well would
        // free it twice; without a window it has to be deleted by hand. The cast to void gives
        // both branches of the conditional the same type.
        ~Frame() { pWnd->m_hWnd ? void(pWnd->DestroyWindow()) : delete pWnd; }
    } frame;
    ASSERT_TRUE(frame.pWnd->Create(nullptr, _T("Frame"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    auto* pEdgeDock = new CDockBar;
    // MFC then deletes the dock bar when its window is destroyed along with the frame. If Create
    // fails, no window will ever end, so the branch below deletes the object itself.
    pEdgeDock->m_bAutoDelete = TRUE;
    if (!pEdgeDock->Create(frame.pWnd, WS_CHILD | CBRS_TOP, AFX_IDW_DOCKBAR_TOP)) {
        delete pEdgeDock;
        FAIL() << "the dock bar was not created";
    }
    CDockBar& edgeDock = *pEdgeDock;
    auto* pPlain = new CVzControlBar;
    auto* pTool = new CVzToolControlBar;
    CVzControlBar& plain = *pPlain;
    CVzToolControlBar& tool = *pTool;
    // The cast gives both list entries one type, which the braced list needs. If the second bar
    // fails, the first already has a window and goes with the frame, so only bars without one are
    // deleted here.
    for (CVzControlBar* pBar : {pPlain, static_cast<CVzControlBar*>(pTool)}) {
        if (!pBar->CreateBar(L"Bar", frame.pWnd, 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP)) {
            // A bar without a window is not deleted with the frame.
            for (CVzControlBar* pLeft : {pPlain, static_cast<CVzControlBar*>(pTool)})
                if (!pLeft->m_hWnd)
                    delete pLeft;
            FAIL() << "a bar was not created";
        }
        ::SetWindowPos(pBar->m_hWnd, nullptr, 0, 0, 120, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    constexpr BYTE kFloating = CVzControlBar::kGradientFloating, kDocked = CVzControlBar::kGradientDocked;
    // Each option counts only in its own state. A docked tool bar with kGradientFloating still
    // gets its strip painted, and one in no dock bar with kGradientDocked gets none. The plain bar
    // carries kGradientFloating in its second row to show that the option works for tool bars
    // only.
    const struct
    {
        const char* name;
        CVzControlBar* bar;
        bool docked;
        BYTE options;
        bool painted;
    } rows[] = {
        {"docked plain bar", &plain, true, 0, true},
        {"plain bar in no dock bar", &plain, false, kFloating, false},
        {"docked tool bar", &tool, true, kFloating, true},
        {"docked tool bar with its gradient option", &tool, true, kDocked, false},
        {"tool bar in no dock bar", &tool, false, kDocked, false},
        {"tool bar in no dock bar with its floating-gradient option", &tool, false, kFloating, true},
    };
    for (const auto& row : rows) {
        // The dock bar is assigned directly instead of docking the bar for real, so the bar keeps
        // its window and position and only the state the painting reads changes from row to row.
        row.bar->m_pDockBar = row.docked ? &edgeDock : nullptr;
        row.bar->m_nGradientOptions = row.options;
        RECT rcWindow = {}, rcClient = {};
        ::GetWindowRect(row.bar->m_hWnd, &rcWindow);
        ::GetClientRect(row.bar->m_hWnd, &rcClient);
        ::MapWindowPoints(row.bar->m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
        ::OffsetRect(&rcClient, -rcWindow.left, -rcWindow.top);
        // A grip strip left of the client area; the dots run down its middle, the gradient fills its edge.
        Surface surface(130, 40);
        // The client rectangle has been mapped to the screen and then shifted by the window's
        // corner, so the strip is given in window coordinates. It is 8 pixels wide, which keeps
        // column 1 clear of the dots in the middle.
        CVzPaintManager::PAINTBARCAPTIONDATA grip(row.bar, RECT{0, rcClient.top, 8, rcClient.bottom},
                                                  RECT{0, rcClient.top, 8, rcClient.bottom}, false, false,
                                                  true, false, L"", false);
        office->PaintBarGripper(surface.Dc(), grip);
        EXPECT_EQ(surface.Pixel(1, (rcClient.top + rcClient.bottom) / 2) != kBackground, row.painted)
            << row.name;
        // The pointer is cleared after each row, so neither bar still refers to the dock bar when
        // the frame tears everything down.
        row.bar->m_pDockBar = nullptr;
    }
}

TEST(BarFrameTest, ThemedLooksFrameByBarKind)
{
    auto skinned = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    if (skinned->IsHighContrast())
        GTEST_SKIP() << "high contrast frames the XP way";
    CVzMiniDockFrameWnd miniFrame;
    CVzToolControlBar dockedBar;
    // The source objects never get windows. In the docked tool bar rows kBackground means that no
    // frame reaches column 0, while the other two rows expect a frame colour held by the theme.
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        CObject* source;
        bool floating, resizable;
        COLORREF edge; // the frame's outermost left pixel
    } rows[] = {
        {"skinned mini frame", skinned.get(), &miniFrame, true, false, skinned->m_clrFloatingFrame},
        {"skinned docked tool bar", skinned.get(), &dockedBar, false, false, PaintTest::kBackground},
        {"studio docked tool bar", studio.get(), &dockedBar, false, false, PaintTest::kBackground},
        {"studio resizable bar", studio.get(), &miniFrame, false, true, studio->m_clrBarFrame},
    };
    for (const auto& row : rows) {
        Surface surface(60, 40);
        CVzPaintManager::PAINTGRIPPERDATA data(row.source, RECT{0, 0, 60, 40}, RECT{5, 5, 55, 35}, true,
                                               row.floating, row.resizable, false);
        row.theme->PaintBarFrame(surface.Dc(), data);
        ::SelectClipRgn(surface.Dc().m_hDC, nullptr);
        // Row 20 is half way down, clear of the corners. The border is 5 pixels wide, so column 0
        // is in the frame and (30, 20) in the client area.
        EXPECT_EQ(surface.Pixel(0, 20), row.edge) << row.name;
        EXPECT_EQ(surface.Pixel(30, 20), PaintTest::kBackground) << row.name << ": the client area";
    }
}

// A tool bar docked with its gradient option shows the gradient itself: the frames and the XP grip leave
// its background alone (on a palette screen, where Office 2003 frames the XP way, in the skinned looks
// too). Studio 2010 frames only a floating tool bar without the option.
TEST(BarFrameTest, ADockedToolBarWithItsGradientOptionGetsNoFrameOrGripBackground)
{
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    auto xp = theme_test::MakeInstalled<CVzPaintManagerXP>();
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    auto skinned = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2010>();
    if (xp->IsHighContrast())
        GTEST_SKIP() << "high contrast frames the classic way";
    // The depth is forced to 8 bits so that looks which otherwise draw their own frames also reach
    // the XP way of framing.
    const theme_test::ScreenDepthOverride palette(8);
    struct Frame
    {
        CFrameWnd* pWnd = new CFrameWnd;
        ~Frame() { pWnd->m_hWnd ? void(pWnd->DestroyWindow()) : delete pWnd; }
    } frame;
    ASSERT_TRUE(frame.pWnd->Create(nullptr, _T("Frame"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    // These dock bars are local objects, declared after the frame. Locals are destroyed in reverse
    // order, so the dock bars and their windows go while the parent frame still exists.
    CDockBar edgeDock, floatingDock(TRUE);
    ASSERT_TRUE(edgeDock.Create(frame.pWnd, WS_CHILD | CBRS_TOP, AFX_IDW_DOCKBAR_TOP));
    ASSERT_TRUE(floatingDock.Create(frame.pWnd, WS_CHILD | CBRS_TOP, AFX_IDW_DOCKBAR_FLOAT));
    CVzToolControlBar bar;
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
        CDockBar* dockBar;
    } rows[] = {
        {"classic", base.get(), &edgeDock},
        {"XP", xp.get(), &edgeDock},
        {"visual styles", native.get(), &edgeDock},
        {"skinned", skinned.get(), &edgeDock},
        {"Studio 2010, floating", studio.get(), &floatingDock},
    };
    // Every look is painted twice, with and without the option, so a look that never draws a frame
    // fails its first pass instead of slipping through.
    for (const auto& row : rows)
        for (const BYTE options : {BYTE(0), CVzControlBar::kGradientDocked}) {
            bar.m_pDockBar = row.dockBar;
            bar.m_nGradientOptions = options;
            Surface surface(60, 40);
            // The floating flag is false in every row, the Studio 2010 one included, so it is the
            // dock bar set above that tells the painting whether the bar floats.
            CVzPaintManager::PAINTGRIPPERDATA data(&bar, RECT{0, 0, 60, 40}, RECT{5, 5, 55, 35}, true, false,
                                                   false, false);
            row.theme->PaintBarFrame(surface.Dc(), data);
            ::SelectClipRgn(surface.Dc().m_hDC, nullptr);
            // All 60 * 40 = 2400 pixels must stay background with the option; without it at least
            // one must change.
            EXPECT_EQ(surface.Count(PaintTest::kBackground) == 60 * 40, options != 0)
                << row.name << (options ? ", with the option" : ", without it");
        }
    // XP's grip fills its strip only without the option; its lines are drawn either way.
    for (const BYTE options : {BYTE(0), CVzControlBar::kGradientDocked}) {
        bar.m_pDockBar = &edgeDock;
        bar.m_nGradientOptions = options;
        Surface surface(12, 40);
        CVzPaintManager::PAINTBARCAPTIONDATA grip(&bar, RECT{0, 0, 12, 40}, RECT{0, 0, 12, 40}, false, false,
                                                  true, false, L"", false);
        xp->PaintBarGripper(surface.Dc(), grip);
        // Column 1 lies beside the grip's lines and shows only the strip's fill. The count that
        // follows covers the lines: fewer than 12 * 40 = 480 background pixels means something was
        // drawn even when the fill was left out.
        EXPECT_EQ(surface.Pixel(1, 20) == xp->ColorByIndex(1000), options == 0) << int(options);
        EXPECT_LT(surface.Count(PaintTest::kBackground), 12 * 40) << int(options);
    }
    bar.m_pDockBar = nullptr;
}

TEST(BarFrameTest, SkinnedCaptionsByBarKind)
{
    auto skinned = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (skinned->IsHighContrast())
        GTEST_SKIP() << "high contrast draws XP's captions";
    CVzControlBar resizable;
    CVzToolControlBar toolBar;
    Surface probe(60, 20);
    CVzPaintManager::PAINTBARCAPTIONDATA active(&resizable, RECT{0, 0, 60, 20}, RECT{2, 2, 58, 18}, true,
                                                false, false, true, L"", false);
    skinned->PaintBarGripper(probe.Dc(), active);
    // The active caption's gradient runs between its two colours.
    const COLORREF top = probe.Pixel(30, 0), bottom = probe.Pixel(30, 19);
    // A flat fill would make the first and last rows equal. The second check rules out a caption
    // whose top row was simply never painted.
    EXPECT_NE(top, bottom);
    EXPECT_NE(top, PaintTest::kBackground);
    // A tool bar's caption is a floating one in the floating caption colour.
    Surface floating(60, 20);
    CVzPaintManager::PAINTBARCAPTIONDATA caption(&toolBar, RECT{0, 0, 60, 20}, RECT{2, 2, 58, 18}, true,
                                                 false, false, true, L"", false);
    skinned->PaintBarGripper(floating.Dc(), caption);
    EXPECT_EQ(floating.Pixel(30, 10), skinned->m_clrFloatingCaptionBack);
    // PaintBarGripper changes the record it is given: this one went in active and not floating,
    // and comes back floating and inactive. A caller must not reuse a record for a tool bar as if
    // its flags were still the ones passed in.
    EXPECT_TRUE(caption.m_bFloating && !caption.m_bResizableBar && !caption.m_bActive);
}

TEST(BarFrameTest, SkinnedCaptionsOfSlidersAndFloatingFrames)
{
    auto skinned = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (skinned->IsHighContrast() ||
        CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits)
        GTEST_SKIP() << "high contrast and palettes draw XP's captions";
    // An auto-hide slider's active caption is the skinned gradient, not XP's highlight fill.
    CVzDynAutoHideSlider slider;
    Surface sliderSurface(60, 20);
    // The record is not marked as resizable, yet the skinned gradient is expected, so the slider
    // has to be recognised by its class.
    CVzPaintManager::PAINTBARCAPTIONDATA sliderCaption(&slider, RECT{0, 0, 60, 20}, RECT{2, 2, 58, 18}, true,
                                                       false, false, true, L"", false);
    skinned->PaintBarGripper(sliderSurface.Dc(), sliderCaption);
    EXPECT_NE(sliderSurface.Pixel(30, 0), sliderSurface.Pixel(30, 19));
    EXPECT_NE(sliderSurface.Pixel(30, 10), skinned->ColorByIndex(COLOR_HIGHLIGHT));

    // A floating frame's caption is drawn for the bar it carries: a tool bar's in the floating caption
    // colour; an empty frame's the Office way (XP's floating fill).
    // The frame is the test's: its window's end must not free it.
    class KeptFrame : public CVzMiniDockFrameWnd
    {
    public:
        void PostNcDestroy() override {}
    } frame;
    ASSERT_TRUE(frame.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 200, 60), nullptr, 0));
    Surface emptySurface(60, 20);
    // The frame has no child window yet, so there is no bar to draw the caption for. This has to
    // be painted before the tool bar is created below.
    CVzPaintManager::PAINTBARCAPTIONDATA emptyCaption(&frame, RECT{0, 0, 60, 20}, RECT{2, 2, 58, 18}, false,
                                                      true, false, false, L"", false);
    skinned->PaintBarGripper(emptySurface.Dc(), emptyCaption);
    EXPECT_EQ(emptySurface.Pixel(30, 10), skinned->ColorByIndex(COLOR_3DSHADOW));

    // The bar lies in the frame's dock bar, its first child.
    const HWND hDockBar = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 60,
                                            frame.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hDockBar);
    CVzToolControlBar toolBar;
    toolBar.m_bKeepObjectOnDestroy = true;
    ASSERT_TRUE(
        toolBar.CreateBar(L"Bar", CWnd::FromHandle(hDockBar), 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    // The colour check below depends on this lookup, so a failure here tells a broken window chain
    // apart from wrong painting.
    EXPECT_EQ(frame.GetFloatingVzBar(), &toolBar);
    Surface barSurface(60, 20);
    // The record still names the frame, not the bar, and is marked active. The floating caption
    // colour shows that the bar was found through the frame and that its kind outweighs the active
    // flag.
    CVzPaintManager::PAINTBARCAPTIONDATA barCaption(&frame, RECT{0, 0, 60, 20}, RECT{2, 2, 58, 18}, true,
                                                    true, false, false, L"", false);
    skinned->PaintBarGripper(barSurface.Dc(), barCaption);
    EXPECT_EQ(barSurface.Pixel(30, 10), skinned->m_clrFloatingCaptionBack);
    // As the bar and the frame are local objects, their windows are ended explicitly, the bar's
    // first, while the overrides and the keep setting still apply.
    toolBar.DestroyWindow();
    frame.DestroyWindow();
}

TEST(BarFrameTest, VisualStylesFloatingCaptionKeepsItsBackground)
{
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    if (!CVzPaintManager::AreControlsStyled())
        GTEST_SKIP() << "visual styles are off: the classic caption";
    Surface surface(60, 20);
    CVzPaintManager::PAINTBARCAPTIONDATA data(nullptr, RECT{0, 0, 60, 20}, RECT{2, 2, 58, 18}, false, true,
                                              false, false, L"", false);
    native->PaintBarGripper(surface.Dc(), data);
    // Empty bounds mean that not one pixel changed: with visual styles on, the floating caption
    // leaves whatever background is already there.
    EXPECT_EQ(surface.PaintedBounds(), CRect());
}

TEST(BarFrameTest, VisualStylesFrameLeavesTheClientArea)
{
    auto native = theme_test::MakeInstalled<CVzPaintManagerNativeXP>();
    const bool styled = CVzPaintManager::AreControlsStyled();
    for (bool floating : {false, true}) {
        Surface surface(20, 20);
        Frame data(nullptr, kWindow, kClient, true, floating, false, false);
        native->PaintBarFrame(surface.Dc(), data);
        ::SelectClipRgn(surface.Dc().m_hDC, nullptr);
        EXPECT_EQ(surface.Pixel(10, 10), kBackground) << floating;
        // Column 1 is inside the 3 pixel frame. It must be painted whether the bar floats or not
        // and whether visual styles are on or off; only its exact colour depends on them.
        EXPECT_NE(surface.Pixel(1, 10), kBackground) << floating;
        // A docked frame without a dock bar is the plain face, with visual styles the system's face.
        if (!floating && styled) {
            // The colour is read from the system and not from the theme's table, so the test also
            // notices a theme face that differs from the system's.
            EXPECT_EQ(surface.Pixel(1, 10), ::GetSysColor(COLOR_BTNFACE));
        }
    }
}

TEST(BarFrameTest, Studio2005CaptionsByDockingStyle)
{
    auto studio = theme_test::MakeInstalled<CVzPaintManagerStudio2005>();
    if (studio->IsHighContrast())
        GTEST_SKIP() << "high contrast draws XP's captions";
    const struct
    {
        const char* name;
        int style;
        bool active;
        // COLORREF(-1) has all bits set, which no RGB value has, so it cannot be mistaken for a
        // real expected colour.
        COLORREF middle; // -1: a gradient whose ends differ
    } rows[] = {
        {"inactive", 3, false, studio->ColorByIndex(4000)},
        {"active", 3, true, COLORREF(-1)},
    };
    for (const auto& row : rows) {
        studio->m_nDockingStyle = row.style;
        Surface surface(60, 20);
        CVzPaintManager::PAINTBARCAPTIONDATA data(nullptr, RECT{0, 0, 60, 20}, RECT{2, 2, 58, 18}, row.active,
                                                  false, false, true, L"", false);
        studio->PaintBarGripper(surface.Dc(), data);
        // Some colour schemes give both ends of the active gradient the same colour. The top and
        // bottom rows are then equal by right, so the single colour is checked instead of a
        // difference.
        if (row.middle == COLORREF(-1) && studio->ColorByIndex(4001) == studio->ColorByIndex(4002))
            EXPECT_EQ(surface.Pixel(30, 10), studio->ColorByIndex(4001))
                << row.name << ": a one-colour scheme";
        else if (row.middle == COLORREF(-1))
            EXPECT_NE(surface.Pixel(30, 0), surface.Pixel(30, 19)) << row.name;
        else
            EXPECT_EQ(surface.Pixel(30, 10), row.middle) << row.name;
    }
    // Docking styles outside 1 to 3 are not supported: the caption is refused, not drawn some other way.
    for (const int style : {0, 4, 7}) {
        studio->m_nDockingStyle = style;
        Surface surface(60, 20);
        CVzPaintManager::PAINTBARCAPTIONDATA data(nullptr, RECT{0, 0, 60, 20}, RECT{2, 2, 58, 18}, false,
                                                  false, false, true, L"", false);
        // The flag is needed because a call that returns normally skips the handler; without it, a
        // style that was quietly accepted would go unnoticed.
        bool thrown = false;
        try {
            studio->PaintBarGripper(surface.Dc(), data);
        } catch (CNotSupportedException* pException) {
            // MFC throws its exceptions as pointers, and whoever catches one without passing it on
            // has to release it with Delete.
            pException->Delete();
            thrown = true;
        }
        EXPECT_TRUE(thrown) << "style " << style;
        // All 60 * 20 = 1200 pixels are still background, so the style is refused before the first
        // drawing call and no half-drawn caption is left behind.
        EXPECT_EQ(surface.Count(PaintTest::kBackground), 60 * 20) << "style " << style;
    }
    // The loop ends with style 7 set, so a supported style is put back before the theme goes away.
    studio->m_nDockingStyle = 3;
}

} // namespace
