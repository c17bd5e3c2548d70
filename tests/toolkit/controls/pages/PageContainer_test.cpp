// The page container under the display: the layout of stacked and fit-mode pages, the hit test, real
// clicks that expand and switch pages (with the fit mode's animation steps), the wheel and a dragged
// background that scroll, the caption editor, and pictures in three themes.
#include "toolkit/controls/pages/VzPageContainerWnd.h"

#include "tests/TestPaths.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Page = CVzPageContainerWnd::PAGE_ITEM_INFO;

// The sizes are chosen so that one expanded page fits and three do not. With a caption of 19
// pixels, three expanded pages take 3 * (19 + 1 + 100 + 1) = 363 pixels, more than the 240 of the
// client area.
constexpr int kClientWidth = 220, kClientHeight = 240, kPageHeight = 100;
constexpr DWORD kScrolling = CVzPageContainerWnd::kStyleScrollArea | CVzPageContainerWnd::kStyleHoverHighlight |
                             CVzPageContainerWnd::kStyleExpandGlyph | CVzPageContainerWnd::kStyleEditableCaptions;

// Records each layout the expand animation asks for: the two switching pages' content heights.
class CRecordingContainer : public CVzPageContainerWnd
{
public:
    // Only layouts with the first two pages both expanded are recorded. In the fit mode that state
    // exists just while one page gives way to the other. The heights are read before the base
    // class runs, so they are the ones the layout was asked to use.
    void UpdateLayout(bool bRedraw) override
    {
        if (GetPageCount() >= 2 && (GetPage(0)->IsExpanded() && GetPage(1)->IsExpanded()))
            m_steps.push_back({GetPage(0)->m_rcContent.Height(), GetPage(1)->m_rcContent.Height()});
        CVzPageContainerWnd::UpdateLayout(bRedraw);
    }
    // Notes the strip's rectangle, then lets the base class paint it as usual.
    void PaintScrollArea(CDC& dc, const RECT& rect, int nPos, int nMaxPos) override
    {
        m_scrollAreas.push_back(rect);
        CVzPageContainerWnd::PaintScrollArea(dc, rect, nPos, nMaxPos);
    }
    // One pair per recorded layout, the height of page 0 first.
    std::vector<std::pair<int, int>> m_steps;
    std::vector<CRect> m_scrollAreas;
};

// Puts a real container window on the screen and drives it with mouse and keyboard input. Each
// test gets a new fixture, so it starts without pages and has to call Make before it touches the
// container.
class PageContainerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Without a delay between its steps, the animation runs through while the message queue is
        // pumped, and the tests need no waiting.
        CVzPageContainerWnd::g_nExpandAnimationStepMs = 0;
        RECT rc = {0, 0, kClientWidth, kClientHeight};
        ::AdjustWindowRectEx(&rc, WS_POPUP | WS_BORDER, FALSE, 0);
        // The border was added around the wanted client size, so the client area is exactly 220 by
        // 240 and the container can fill it.
        m_hParent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_BORDER | WS_VISIBLE | WS_CLIPCHILDREN, 20, 300,
                                      rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hParent, nullptr);
        // Real keyboard input goes to the foreground window. A fatal failure here skips the test's
        // body, but TearDown still runs.
        ASSERT_TRUE(WindowTest::Activate(m_hParent))
            << "the container's parent did not become the foreground window";
    }
    void TearDown() override
    {
        // The container goes before its parent. It may have no window at this point, because a
        // test destroyed it itself or Make was never reached.
        if (m_container.GetSafeHwnd())
            m_container.DestroyWindow();
        ::DestroyWindow(m_hParent);
        // A test may have left another theme in this global holder; the next test has to start
        // from the base one.
        g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManager);
        WindowTest::PumpUntilIdle();
    }
    // The container over the parent's client area with three pages of kPageHeight; the first expanded.
    void Make(DWORD dwStyle, int nPages = 3)
    {
        ASSERT_TRUE(m_container.Create(CWnd::FromHandle(m_hParent), {0, 0, kClientWidth, kClientHeight}, 100,
                                       dwStyle));
        // Each page takes its name from here by index, so nPages must not exceed 4.
        static const wchar_t* const kNames[] = {L"Mail", L"Calendar", L"Contacts", L"Tasks"};
        for (int i = 0; i < nPages; ++i) {
            // The page windows are created without WS_VISIBLE, so one that is visible later was
            // shown by the container.
            const HWND hPage = ::CreateWindowExW(0, L"STATIC", kNames[i], WS_CHILD | WS_BORDER | SS_CENTER, 0, 0, 150,
                                                 kPageHeight, m_hParent, nullptr, nullptr, nullptr);
            // Index -1 appends, so the returned index must equal the loop counter. Only page 0
            // starts expanded.
            ASSERT_EQ(m_container.InsertPage(-1, hPage, kNames[i], nullptr, i == 0, false), i);
        }
        m_container.UpdateLayout(true);
        WindowTest::PumpUntilIdle();
    }
    // Gives the centre of a client rectangle in screen coordinates, the form SendMouse takes. The
    // point is valid only until the next layout or scroll, so callers compute it again for each
    // click.
    CPoint OnScreen(const CRect& rc)
    {
        CPoint pt = rc.CenterPoint();
        m_container.ClientToScreen(&pt);
        return pt;
    }
    // Moves the pointer first, so that the press arrives where the pointer already is. The pump at
    // the end lets the handlers and a whole page switch finish before the caller checks anything.
    void Click(CPoint pt)
    {
        WindowTest::SendMouse(pt);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
    }
    // A held Ctrl key does not reach this display's input reliably: the click carries it in its flags.
    void CtrlClick(CPoint pt)
    {
        // The real pointer moves along, so that its position agrees with the posted messages.
        // Those carry client coordinates, hence the conversion after the move. The button-up has
        // only MK_CONTROL, since the left button is no longer down by then.
        WindowTest::SendMouse(pt);
        m_container.ScreenToClient(&pt);
        m_container.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(pt.x, pt.y));
        m_container.PostMessage(WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(pt.x, pt.y));
        WindowTest::PumpUntilIdle();
    }
    std::vector<bool> Expanded()
    {
        std::vector<bool> flags;
        for (int i = 0; i < m_container.GetPageCount(); ++i)
            flags.push_back(m_container.GetPage(i)->IsExpanded());
        return flags;
    }
    // Saves what the window shows under the given name. The picture is not compared with an
    // expected one: only a failed capture or a failed write fails the test.
    void WritePicture(const std::string& name)
    {
        // Container and pages are painted at once and the queue is emptied, so the capture does
        // not show a half-drawn state.
        m_container.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        WindowTest::PumpUntilIdle();
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreen(m_hParent, capture));
        const std::filesystem::path path = zem8test::BinaryPath("tests/toolkit/controls/pages/" + name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring())) << name;
    }

    HWND m_hParent = nullptr;
    CRecordingContainer m_container;
};

TEST_F(PageContainerTest, StackedLayoutScrollsAndHidesCollapsedWindows)
{
    Make(kScrolling);
    const Page& first = *m_container.GetPage(0);
    const Page& second = *m_container.GetPage(1);
    const int nCaption = first.m_rcCaption.Height();
    EXPECT_GE(nCaption, 19) << "at least 15 plus the padding";
    // Caption, gap, the page, the bottom inset; then the collapsed captions each with their inset.
    EXPECT_EQ(first.m_rcPage.top, nCaption + 1);
    EXPECT_EQ(first.m_rcPage.Height(), kPageHeight);
    // The strip takes its width from the pages even now, when there is nothing to scroll.
    EXPECT_EQ(first.m_rcPage.right, kClientWidth - CVzPageContainerWnd::kOwnScrollThickness);
    EXPECT_EQ(second.m_rcCaption.top, first.m_rcPage.bottom + 1);
    EXPECT_TRUE(::IsWindowVisible(first.m_hWndPage));
    EXPECT_FALSE(::IsWindowVisible(second.m_hWndPage));
    CRect rcWindow;
    ::GetWindowRect(first.m_hWndPage, &rcWindow);
    // GetWindowRect answers in screen coordinates, while the page rectangles are in the
    // container's client coordinates.
    m_container.ScreenToClient(&rcWindow);
    EXPECT_EQ(rcWindow, first.m_rcPage) << "the page window stands at its page rectangle";
    EXPECT_EQ(m_container.GetMaxScrollPosition(), 0) << "everything fits";
    CVzPageContainerWnd::HitTestInfo hit;
    // Two pixels from the right edge lie inside the strip, which has to answer the hit test
    // although the scroll range is 0.
    m_container.HitTestPoint(hit, CPoint(kClientWidth - 2, 5));
    EXPECT_EQ(hit.nHitCode, CVzPageContainerWnd::kHitScrollArea);

    // All three expanded: longer than the window, so it scrolls; shrinking brings the position back.
    m_container.ExpandPage(1, true, false, true);
    // The third argument, true only in this call, asks for the page to be scrolled into view; the
    // check of the position below depends on it.
    m_container.ExpandPage(2, true, true, true);
    EXPECT_EQ(Expanded(), (std::vector<bool>{true, true, true}));
    // With a caption of 19 pixels the total is 363, and the largest scroll position is 363 - 240 =
    // 123.
    const int nTotal = 3 * (nCaption + 1 + kPageHeight + 1);
    EXPECT_EQ(m_container.GetMaxScrollPosition(), nTotal - kClientHeight);
    EXPECT_EQ(m_container.GetScrollPosition(), m_container.GetMaxScrollPosition())
        << "the last page was brought into view";
    WritePicture("stacked_scrolled");
    // Once both pages are collapsed the stack fits again, so the position must fall back to 0
    // without any scroll command.
    m_container.ExpandPage(2, false, false, true);
    m_container.ExpandPage(1, false, false, true);
    EXPECT_EQ(m_container.GetScrollPosition(), 0);
    EXPECT_FALSE(::IsWindowVisible(m_container.GetPage(2)->m_hWndPage));
}

TEST_F(PageContainerTest, HitTestNamesEveryPart)
{
    // Without the own scroll area, whose strip would cover the right frame.
    Make(CVzPageContainerWnd::kStylePageFrames | CVzPageContainerWnd::kStyleExpandGlyph);
    const Page& first = *m_container.GetPage(0);
    const Page& second = *m_container.GetPage(1);
    // The points are taken from the finished layout instead of fixed numbers, so a theme with
    // another caption height does not break the table. A point that meets no page is expected to
    // give index -1 and code 0.
    const struct
    {
        const char* name;
        CPoint pt;
        int nIndex;
        DWORD nCode;
    } rows[] = {
        {"caption text", CPoint(first.m_rcCaption.CenterPoint().x + 20, first.m_rcCaption.CenterPoint().y), 0,
         CVzPageContainerWnd::kHitCaption},
        {"expand glyph", CPoint(first.m_rcCaption.left + 8, first.m_rcCaption.CenterPoint().y), 0,
         CVzPageContainerWnd::kHitCaptionGlyph},
        {"page window", first.m_rcPage.CenterPoint(), 0, CVzPageContainerWnd::kHitPageWindow},
        {"left frame", CPoint(2, first.m_rcPage.CenterPoint().y), 0, CVzPageContainerWnd::kHitBandLeft},
        {"right frame", CPoint(first.m_rcPage.right + 2, first.m_rcPage.CenterPoint().y), 0,
         CVzPageContainerWnd::kHitBandRight},
        {"bottom frame", CPoint(first.m_rcPage.CenterPoint().x, first.m_rcPage.bottom + 2), 0,
         CVzPageContainerWnd::kHitBandBottom},
        {"collapsed band beside its caption", CPoint(1, second.m_rcCaption.CenterPoint().y), 1,
         CVzPageContainerWnd::kHitBandTop},
        {"below the pages", CPoint(50, kClientHeight - 2), -1, 0},
    };
    for (const auto& row : rows) {
        // A new result for each row, so that no value of the row before can pass for an answer.
        CVzPageContainerWnd::HitTestInfo hit;
        m_container.HitTestPoint(hit, row.pt);
        EXPECT_EQ(hit.nHitCode, row.nCode) << row.name;
        EXPECT_EQ(hit.nPageIndex, row.nIndex) << row.name;
    }
}

TEST_F(PageContainerTest, HitTestFindsIconsAndCaptionRowsAcrossAndAlong)
{
    Make(CVzPageContainerWnd::kStylePageFrames | CVzPageContainerWnd::kStyleExpandGlyph);
    // Both rounds use the same table. Side by side, the stack runs from left to right and the
    // captions stand upright, so the parts change places: the band beside a caption is the top one
    // in the stacked layout and the left one here. The codes name the side on the screen, not the
    // role in the stack.
    for (bool bVertical : {false, true}) {
        m_container.SetPageContainerStyle(CVzPageContainerWnd::kStylePageFrames |
                                              CVzPageContainerWnd::kStyleExpandGlyph |
                                              (bVertical ? CVzPageContainerWnd::kStyleSideBySide : 0),
                                          false);
        Page& first = *m_container.GetPage(0);
        // The second round meets the icon of the first on the same page, so it is emptied before
        // it is created again.
        first.m_iconCaption.Empty();
        first.m_iconCaption.CreateRoundBulletIcon(g_PaintManagerHolder.GetPaintManager(), RGB(40, 110, 200),
                                                  RGB(255, 255, 255), 16, 16);
        m_container.UpdateLayout(true);
        WindowTest::PumpUntilIdle();
        const CRect cap = first.m_rcCaption, band = first.m_rcBand, page = first.m_rcPage;
        const CRect collapsed = m_container.GetPage(1)->m_rcCaption;
        // The glyph's size is needed to find the icon. The final 8 in the points below is half of
        // the 16-pixel icon: with a glyph 9 pixels wide, the icon's centre is 4 + 9 + 2 + 8 = 23
        // pixels from the caption's left edge. An upright caption starts at its bottom, so there
        // the same distances are subtracted.
        const CSize glyph = CVzPaintManager::stat_GetGlyph(first.GetExpandGlyphCode()).GetSize();
        // The glyph sits 4 pixels in from the caption's start, the icon 2 pixels past it.
        const CPoint ptIcon = bVertical ? CPoint(cap.CenterPoint().x, cap.bottom - 4 - glyph.cy - 2 - 8)
                                        : CPoint(cap.left + 4 + glyph.cx + 2 + 8, cap.CenterPoint().y);
        const struct
        {
            const char* name;
            CPoint pt;
            int nIndex;
            DWORD nCode;
        } rows[] = {
            {"caption icon", ptIcon, 0, CVzPageContainerWnd::kHitCaptionIcon},
            {"caption row beside the caption", bVertical ? CPoint(cap.CenterPoint().x, band.top + 2)
                                                         : CPoint(band.left + 2, cap.CenterPoint().y),
             0, bVertical ? CVzPageContainerWnd::kHitBandLeft : CVzPageContainerWnd::kHitBandTop},
            {"frame before the page", bVertical ? CPoint(page.CenterPoint().x, band.top + 2)
                                                : CPoint(band.left + 2, page.CenterPoint().y),
             0, bVertical ? CVzPageContainerWnd::kHitBandTop : CVzPageContainerWnd::kHitBandLeft},
            {"frame after the page", bVertical ? CPoint(page.CenterPoint().x, band.bottom - 2)
                                               : CPoint(band.right - 2, page.CenterPoint().y),
             0, bVertical ? CVzPageContainerWnd::kHitBandBottom : CVzPageContainerWnd::kHitBandRight},
            {"frame past the page", bVertical ? CPoint(band.right - 2, page.CenterPoint().y)
                                              : CPoint(page.CenterPoint().x, band.bottom - 2),
             0, bVertical ? CVzPageContainerWnd::kHitBandRight : CVzPageContainerWnd::kHitBandBottom},
            {"collapsed band beside its caption",
             bVertical ? CPoint(collapsed.CenterPoint().x, 1) : CPoint(1, collapsed.CenterPoint().y), 1,
             bVertical ? CVzPageContainerWnd::kHitBandLeft : CVzPageContainerWnd::kHitBandTop},
        };
        for (const auto& row : rows) {
            CVzPageContainerWnd::HitTestInfo hit;
            m_container.HitTestPoint(hit, row.pt);
            EXPECT_EQ(hit.nHitCode, row.nCode) << row.name << (bVertical ? " (vertical)" : "");
            EXPECT_EQ(hit.nPageIndex, row.nIndex) << row.name << (bVertical ? " (vertical)" : "");
        }
    }
}

TEST_F(PageContainerTest, TheScrollAreaIsHandedToTheThemeUnderTheScrollBarControlToo)
{
    // Each round creates the container anew with one of the two styles and destroys it at the end,
    // because Make creates the window again on the same object.
    for (DWORD dwStyle : {CVzPageContainerWnd::kStyleScrollArea, CVzPageContainerWnd::kStyleScrollBarCtrl}) {
        Make(dwStyle);
        // The strip's width depends on who scrolls: the system's scroll bar width for the control,
        // the container's own thickness otherwise. In both cases it spans the full height.
        const CRect rcStrip(kClientWidth - (m_container.UsesScrollBarCtrl() ? ::GetSystemMetrics(SM_CXVSCROLL)
                                                                            : CVzPageContainerWnd::kOwnScrollThickness),
                            0, kClientWidth, kClientHeight);
        HDC hScreen = ::GetDC(nullptr);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        // The bitmap is made from the screen's DC: one made from the new memory DC would be
        // monochrome, as that DC still holds its default bitmap.
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, kClientWidth, kClientHeight);
        ::ReleaseDC(nullptr, hScreen);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        // Painting during Make has already left entries. After the clearing, exactly one is
        // expected from the one print request.
        m_container.m_scrollAreas.clear();
        m_container.SendMessage(WM_PRINTCLIENT, WPARAM(hDC), PRF_CLIENT);
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
        EXPECT_EQ(m_container.m_scrollAreas, std::vector<CRect>{rcStrip}) << dwStyle;
        m_container.DestroyWindow();
    }
}

TEST_F(PageContainerTest, ClicksSwitchTheFitModesPageWithAnimation)
{
    Make(CVzPageContainerWnd::kDefaultStyle | CVzPageContainerWnd::kStyleExpandGlyph);
    // Fit mode: the expanded first page fills what the two captions at the bottom leave.
    const Page& last = *m_container.GetPage(2);
    // In the fit mode the last band ends exactly at the client area's bottom edge, whatever the
    // height of the captions.
    EXPECT_EQ(last.m_rcBand.bottom, kClientHeight);
    // Neighbouring bands are one pixel apart, and the page ends one pixel above the bottom of its
    // band.
    EXPECT_EQ(m_container.GetPage(0)->m_rcBand.bottom, m_container.GetPage(1)->m_rcBand.top - 1);
    EXPECT_EQ(m_container.GetPage(0)->m_rcPage.bottom, m_container.GetPage(0)->m_rcBand.bottom - 1);
    WritePicture("fit_mode_first_page");

    // The two ones cancel out, so the distance is the height the first page has on the screen, not
    // its natural 100.
    const int nDistance = m_container.GetPage(0)->m_rcPage.Height() + 1 - 1;
    m_container.m_steps.clear();
    Click(OnScreen(m_container.GetPage(1)->m_rcCaption));
    EXPECT_EQ(Expanded(), (std::vector<bool>{false, true, false}));
    // Four steps of 1/25, 4/25, 9/25 and 16/25 of the distance, the old page giving up the same.
    std::vector<std::pair<int, int>> expected;
    // MulDiv rounds to the nearest number where a plain division would cut off. For a distance of
    // 170 the first step is 170 / 25 = 6.8, so 7, and the pair is {163, 7}; the fourth is 108.8,
    // so 109, and the pair is {61, 109}.
    for (int m = 1; m <= 4; ++m) {
        const int t = ::MulDiv(nDistance, m * m, 25);
        expected.push_back({nDistance - t, t});
    }
    // The full distance is not among the steps: by then the first page is collapsed, and the
    // recorder skips that layout.
    EXPECT_EQ(m_container.m_steps, expected);
    // The steps changed m_rcContent, so it has to be 100 again after the switch, whatever height
    // the fit mode gives the page on the screen.
    EXPECT_EQ(m_container.GetPage(1)->m_rcContent.Height(), kPageHeight) << "the natural sizes come back";
    EXPECT_EQ(m_container.GetPage(1)->m_rcBand.bottom, last.m_rcBand.top - 1);
    EXPECT_TRUE(::IsWindowVisible(m_container.GetPage(1)->m_hWndPage));
    EXPECT_FALSE(::IsWindowVisible(m_container.GetPage(0)->m_hWndPage));

    // The only expanded page stays expanded when its caption is clicked.
    Click(OnScreen(m_container.GetPage(1)->m_rcCaption));
    EXPECT_EQ(Expanded(), (std::vector<bool>{false, true, false}));
    // The last page expanded reaches the bottom.
    Click(OnScreen(last.m_rcCaption));
    EXPECT_EQ(Expanded(), (std::vector<bool>{false, false, true}));
    // The bottom inset remains below the last page too: 240 - 1 = 239.
    EXPECT_EQ(last.m_rcPage.bottom, kClientHeight - 1);
    WritePicture("fit_mode_last_page");
}

TEST_F(PageContainerTest, WheelAndDraggedBackgroundScroll)
{
    Make(kScrolling);
    m_container.ExpandPage(1, true, false, true);
    m_container.ExpandPage(2, true, false, true);
    // The wheel and the first drag together move 16 + 20 = 36 pixels. The range must be larger, or
    // the stop at its end would hide a wrong amount.
    ASSERT_GT(m_container.GetMaxScrollPosition(), 40);
    // A real wheel turn towards the user scrolls 16 pixels on.
    m_container.SetFocus();
    CPoint ptCaption = OnScreen(m_container.GetPage(0)->m_rcCaption);
    // The container has the focus and the pointer is over it, so the wheel reaches it whether the
    // system sends it to the focused window or to the one under the pointer.
    WindowTest::SendMouse(ptCaption);
    WindowTest::QueueWheel(-WHEEL_DELTA);
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(m_container.GetScrollPosition(), CVzPageContainerWnd::kWheelStep);

    // The frame line below the first page drags the stack; past the end it stops and turns at once.
    const int nMax = m_container.GetMaxScrollPosition();
    CRect rcBand = m_container.GetPage(0)->m_rcBand;
    // A rectangle's bottom is exclusive, so bottom - 1 is the last row of the band, just below the
    // page window.
    CPoint ptFrom(rcBand.CenterPoint().x, rcBand.bottom - 1);
    m_container.ClientToScreen(&ptFrom);
    WindowTest::SendMouse(ptFrom);
    WindowTest::SendMouse(ptFrom, MOUSEEVENTF_LEFTDOWN);
    WindowTest::PumpUntilIdle();
    EXPECT_TRUE(m_container.IsDragScrolling());
    WindowTest::SendMouse(ptFrom - CSize(0, 20));
    // Moving the pointer up scrolls on, pixel for pixel: 16 from the wheel and 20 from the drag
    // make 36.
    EXPECT_EQ(m_container.GetScrollPosition(), CVzPageContainerWnd::kWheelStep + 20);
    WindowTest::SendMouse(ptFrom - CSize(0, nMax + 100));
    // This move goes further past the end while the position already stands at its maximum, so
    // nothing may change.
    WindowTest::SendMouse(ptFrom - CSize(0, nMax + 110));
    EXPECT_EQ(m_container.GetScrollPosition(), nMax);
    // Ten pixels back must give nMax - 10. If the drag were measured from its starting point, the
    // position would be 16 + nMax + 100, still past the end, and nothing would move until the
    // whole overshoot was undone.
    WindowTest::SendMouse(ptFrom - CSize(0, nMax + 100));
    EXPECT_EQ(m_container.GetScrollPosition(), nMax - 10) << "turning back responds at once";
    WindowTest::SendMouse(ptFrom - CSize(0, nMax + 100), MOUSEEVENTF_LEFTUP);
    WindowTest::PumpUntilIdle();
    EXPECT_FALSE(m_container.IsDragScrolling());
}

TEST_F(PageContainerTest, CaptionEditorAppliesEnterAndEmptyTextAndKeepsOnEscape)
{
    Make(kScrolling);
    // The rows build on each other and must run in this order: the first leaves "inbox", the
    // second has to keep it, and the third deletes it.
    const struct
    {
        const char* name;
        // These are virtual key codes sent without Shift, so the 'I' key types a small i. The
        // first row replaces the old caption, and a single VK_BACK empties it in the last one:
        // both need the editor to open with all its text selected.
        std::vector<WORD> keys;
        const wchar_t* expected;
    } rows[] = {
        {"enter applies", {'I', 'N', 'B', 'O', 'X', VK_RETURN}, L"inbox"},
        {"escape keeps", {'Z', VK_ESCAPE}, L"inbox"},
        {"empty applies", {VK_BACK, VK_RETURN}, L""},
    };
    for (const auto& row : rows) {
        CtrlClick(OnScreen(m_container.GetPage(0)->m_rcCaption));
        // Without an editor the keys would go to some other window, so the test stops here.
        ASSERT_NE(m_container.GetCaptionEditor(), nullptr) << row.name;
        EXPECT_EQ(::GetFocus(), m_container.GetCaptionEditor()) << row.name;
        for (WORD key : row.keys)
            WindowTest::SendKeys({{key, true}, {key, false}});
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(m_container.GetCaptionEditor(), nullptr) << row.name;
        EXPECT_EQ(m_container.GetPage(0)->m_strCaptionText, CString(row.expected)) << row.name;
    }
    EXPECT_EQ(Expanded(), (std::vector<bool>{true, false, false})) << "Ctrl+clicks do not toggle";
    // Vertical captions have no editor.
    m_container.SetPageContainerStyle(kScrolling | CVzPageContainerWnd::kStyleSideBySide, true);
    CtrlClick(OnScreen(m_container.GetPage(0)->m_rcCaption));
    EXPECT_EQ(m_container.GetCaptionEditor(), nullptr);
}

TEST_F(PageContainerTest, BadPagesAndRemoval)
{
    Make(kScrolling, 2);
    EXPECT_EQ(m_container.InsertPage(-1, nullptr, L"none"), -1) << "a page needs a window";
    // A handle that is not null but names no window is refused as well.
    EXPECT_EQ(m_container.InsertPage(-1, HWND(0x1234), L"gone"), -1);
    // A window can belong to one page only, even if it is offered for another index.
    EXPECT_EQ(m_container.InsertPage(0, m_container.GetPage(1)->m_hWndPage, L"twice"), -1);
    // A hidden page's window is hidden at the next layout.
    Page& first = *m_container.GetPage(0);
    // The flag is changed directly in the page's data, so the window stays as it is until the next
    // layout reads it.
    first.m_nFlags &= ~Page::kFlagVisible;
    m_container.UpdateLayout(true);
    EXPECT_FALSE(::IsWindowVisible(first.m_hWndPage));
    EXPECT_FALSE(m_container.ExpandPage(0, true, false, true)) << "a hidden page does not expand";
    // The handle is saved now, since the page can no longer be asked for it after the removal. The
    // reference first must not be used from there on either.
    const HWND hKept = m_container.GetPage(0)->m_hWndPage;
    // The count of 10 goes past the end; it is cut to the two pages that exist, and that number is
    // returned.
    EXPECT_EQ(m_container.RemovePages(0, 10, false, true), 2);
    EXPECT_TRUE(::IsWindow(hKept)) << "removed without destroying";
    EXPECT_EQ(m_container.GetPageCount(), 0);
    EXPECT_EQ(m_container.GetScrollPosition(), 0);
    // An index outside the list gives null, so callers can test the pointer.
    EXPECT_EQ(m_container.GetPage(0), nullptr);
}

TEST_F(PageContainerTest, PicturesInThreeThemes)
{
    Make(CVzPageContainerWnd::kDefaultStyle | CVzPageContainerWnd::kStyleExpandGlyph |
         CVzPageContainerWnd::kStylePageFrames, 4);
    const struct
    {
        const char* name;
        CVzPaintManager* theme;
    } rows[] = {
        {"base", new CVzPaintManager},
        {"office2003", new CVzPaintManagerOffice2003},
        {"office2007", new CVzPaintManagerOffice2007_R2_LunaBlue},
    };
    for (const auto& row : rows) {
        g_PaintManagerHolder.SetGlobalTheme(row.theme);
        // The new theme may change the caption's size, so pending work is done before the
        // rectangles are read.
        WindowTest::PumpUntilIdle();
        // The second caption hovered: the mouse comes to it from outside.
        WindowTest::SendMouse(OnScreen(m_container.GetPage(1)->m_rcCaption) + CSize(0, -400));
        // In the later rounds the pointer still rests on this caption from the picture before. The
        // detour 400 pixels up, above the container, makes this a real entry, so the hover is
        // found anew under each theme.
        WindowTest::SendMouse(OnScreen(m_container.GetPage(1)->m_rcCaption));
        WindowTest::PumpUntilIdle();
        EXPECT_EQ(m_container.GetHoveredPage(), m_container.GetPage(1)) << row.name;
        WritePicture(std::string("themes_") + row.name);
    }
}

} // namespace
