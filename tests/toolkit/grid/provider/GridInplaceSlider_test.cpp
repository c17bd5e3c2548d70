// The in-place slider cell inside a grid, under real mouse input: a click on an arrow steps once,
// holding the track beside the thumb pages until the thumb reaches the cursor, dragging the thumb
// moves the position and stops at the ends, and Alt with the movement keys moves the focused slider.
// The steps inside the slider's press loop run from a thread timer; the step timer's ticks are posted.
#include "tests/toolkit/grid/provider/PopupSteps.h"
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "toolkit/grid/cells/numbers/VzGridCellInplaceSlider.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

namespace {

using namespace PopupSteps;
using Slider = CVzGridCellInplaceSlider;

// A press on the slider runs its own loop and does not return until the press ends, so the test
// cannot act after it in the usual way. Each test hands its later mouse input to PressAndRun as
// steps, and one of them has to let the button go.
class GridInplaceSlider : public ProviderGridFixture
{
protected:
    static constexpr int kColumn = 2, kRow = 2;
    // Only the ticks a test posts step the slider.
    static constexpr UINT kNoTicksMs = 600000;

    void SetUp() override
    {
        ProviderGridFixture::SetUp();
        // Ten minutes, far longer than any press here lasts. The period is static and would carry
        // over to other tests, so TearDown puts the default back.
        Slider::g_nStepPeriodMs = kNoTicksMs;
    }
    void TearDown() override
    {
        Slider::g_nStepPeriodMs = Slider::kDefaultStepPeriodMs;
        // The steps hold references to locals of the test body, which are gone by now, so none may
        // run any more.
        StopSteps();
        EXPECT_EQ(Slider::stat_GetTracked(), nullptr) << "a press loop outlived the test's input";
        ProviderGridFixture::TearDown();
    }

    // Puts a slider with range 100 and page 10 into the grid and focuses it. Its largest position
    // is 100 - 10 = 90. The local slider serves as a pattern: the reference returned is to the
    // cell the grid holds, and that is the one to check.
    Slider& Place(UINT nPosition)
    {
        Slider slider;
        slider.SetRangeMax(100);
        slider.SetPageSize(10);
        slider.SetButtonWidth(16);
        slider.SetPosition(nPosition);
        EXPECT_TRUE(Grid().RangeAssignCells(kColumn, kRow, &slider, 1, 1, 0, 0, false));
        // Widens the column to make room for the arrows and a track on which the thumb can travel.
        Grid().GetTopOuterCell(kColumn, 0)->SetExtent(180, 0);
        Grid().SetFocusCell(nullptr, CPoint(kColumn, kRow), false, false, true, true);
        WindowTest::PumpUntilIdle();
        // The cast relies on the assignment above having put a slider in this cell.
        return *static_cast<Slider*>(Grid().GetCell(kColumn, kRow));
    }

    // The slider's parts in screen coordinates, as the cell lays them out now.
    void Parts(Slider& slider, CRect rects[Slider::kPartCount])
    {
        // Everything is computed anew from the slider's current position. Rectangles from an
        // earlier call go stale once the thumb moves, so the tests call this again after a step.
        GridCellPlace place;
        ASSERT_TRUE(Grid().MakeCellPlace(kColumn, kRow, 0, 0, place));
        CClientDC dc(&Grid());
        GridCellLayout layout;
        slider.ComputeLayout(dc, place, layout);
        slider.CalcSliderLayout(layout.rcContent, rects);
        // SendMouse takes screen coordinates, while the layout is in the grid's client
        // coordinates.
        for (int i = 0; i < Slider::kPartCount; ++i)
            Grid().ClientToScreen(rects[i]);
    }

    // Presses the left button at the point and runs the steps while the press is tracked.
    void PressAndRun(POINT ptScreen, std::initializer_list<std::function<void()>> steps)
    {
        // Real mouse input goes to whatever window lies under the cursor, so the grid's parent has
        // to be in front first.
        ASSERT_TRUE(WindowTest::Activate(m_hParent))
            << "the grid's parent did not become the foreground window";
        g_steps.assign(steps.begin(), steps.end());
        // The timer must be running before the button goes down, because nothing after the press
        // is reached until the press loop ends.
        StartSteps();
        // Without a timer no step would run, and the button would not be released.
        ASSERT_NE(g_nTimer, 0u);
        SendMouse(ptScreen, 0);
        SendMouse(ptScreen, MOUSEEVENTF_LEFTDOWN);
        // The press is handled inside this call, and the steps run in it too, so positions read
        // after PressAndRun are final.
        WindowTest::PumpUntilIdle();
    }
    // The ticks are queued and not sent, so the press loop takes them like those of its own timer.
    void PostStepTicks(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            Grid().PostMessage(WM_TIMER, Slider::kTimerStep, 0);
    }
};

TEST_F(GridInplaceSlider, AClickOnAnArrowStepsOnce)
{
    MakeGrid();
    Slider& slider = Place(50);
    CRect rects[Slider::kPartCount];
    Parts(slider, rects);
    const CPoint ptArrow = rects[Slider::kPartArrowLast].CenterPoint();
    bool bTracked = false;
    // Tracking lasts only as long as the press, so it has to be noted from inside a step.
    PressAndRun(ptArrow, {[&] {
                    bTracked = Slider::stat_GetTracked() == &slider;
                    SendMouse(ptArrow, MOUSEEVENTF_LEFTUP);
                }});
    EXPECT_TRUE(bTracked);
    EXPECT_EQ(51u, slider.GetPosition()) << "a short click steps once";
    EXPECT_GE(Grid().m_nValueChanges, 1);

    // The first click moved the slider, so the parts are laid out again before the other arrow is
    // aimed at.
    Parts(slider, rects);
    const CPoint ptFirst = rects[Slider::kPartArrowFirst].CenterPoint();
    PressAndRun(ptFirst, {[&] { SendMouse(ptFirst, MOUSEEVENTF_LEFTUP); }});
    EXPECT_EQ(50u, slider.GetPosition());
}

TEST_F(GridInplaceSlider, EachMoveOverAHeldArrowStepsOnce)
{
    MakeGrid();
    Slider& slider = Place(50);
    CRect rects[Slider::kPartCount];
    Parts(slider, rects);
    const CPoint ptArrow = rects[Slider::kPartArrowLast].CenterPoint();
    const CPoint ptOutside(rects[Slider::kPartTrack].CenterPoint());
    UINT nAfterMoves = 0;
    // The press steps from 50 to 51, and the two moves, each to a new point on the arrow, make it
    // 53. The position is noted before the cursor goes to the track, which separates the moves on
    // the arrow from the one off it.
    PressAndRun(ptArrow,
                {[&] { SendMouse(ptArrow + CPoint(1, 0), 0); }, [&] { SendMouse(ptArrow + CPoint(2, 1), 0); },
                 [&] {
                     nAfterMoves = slider.GetPosition();
                     SendMouse(ptOutside, 0);
                 },
                 [&] { SendMouse(ptOutside, MOUSEEVENTF_LEFTUP); }});
    EXPECT_EQ(53u, nAfterMoves) << "the press and two moves over the arrow";
    EXPECT_EQ(53u, slider.GetPosition()) << "a move off the arrow does not step";
}

TEST_F(GridInplaceSlider, APopupMenuEndsThePress)
{
    MakeGrid();
    Slider& slider = Place(50);
    CRect rects[Slider::kPartCount];
    Parts(slider, rects);
    const CPoint ptArrow = rects[Slider::kPartArrowLast].CenterPoint();
    bool bOpened = false, bEnded = false;
    PressAndRun(ptArrow, {[&] {
                              // A failed assertion here leaves just this step, not the test, which
                              // is why bOpened is checked again at the end.
                              ASSERT_EQ(Slider::stat_GetTracked(), &slider);
                              auto* pMenu = new CVzPopupMenuWnd;
                              bOpened = pMenu->CreateRootMenu(Grid().GetSafeHwnd()) &&
                                        pMenu->ItemInsertSpecial(1000, -1, _T("Item")) &&
                                        pMenu->TrackPopupMenuEx(CVzPopupMenuWnd::TPMX_NO_ANIMATION, ptArrow.x,
                                                                ptArrow.y + 40);
                          },
                          [&] {
                              // The button is still down.
                              bEnded = Slider::stat_GetTracked() == nullptr;
                              // The menu is closed before the button goes up, so the release does
                              // not reach an open menu.
                              CVzPopupMenuWnd::stat_CloseOpenMenus();
                              SendMouse(ptArrow, MOUSEEVENTF_LEFTUP);
                          }});
    ASSERT_TRUE(bOpened);
    EXPECT_TRUE(bEnded) << "the slider let the menu have the input";
    EXPECT_EQ(51u, slider.GetPosition()) << "only the press stepped";
}

// A press on the focused slider whose selection was cleared selects it again before it steps.
TEST_F(GridInplaceSlider, APressSelectsTheFocusedSliderAgain)
{
    MakeGrid();
    Slider& slider = Place(50);
    // The three checks establish the starting point: the slider was selected, no longer is, and
    // has kept the focus.
    ASSERT_TRUE(Grid().IsCellSelected(kColumn, kRow));
    Grid().ClearSelection(false, true);
    ASSERT_FALSE(Grid().IsCellSelected(kColumn, kRow));
    ASSERT_EQ(CPoint(kColumn, kRow), Grid().GetFocusCell());
    CRect rects[Slider::kPartCount];
    Parts(slider, rects);
    const CPoint ptArrow = rects[Slider::kPartArrowLast].CenterPoint();
    PressAndRun(ptArrow, {[&] { SendMouse(ptArrow, MOUSEEVENTF_LEFTUP); }});
    EXPECT_TRUE(Grid().IsCellSelected(kColumn, kRow));
    EXPECT_EQ(51u, slider.GetPosition());
}

TEST_F(GridInplaceSlider, HoldingTheTrackPagesUntilTheThumbReachesTheCursor)
{
    MakeGrid();
    Slider& slider = Place(0);
    CRect rects[Slider::kPartCount];
    Parts(slider, rects);
    // Two thirds along the track, where the thumb stands at about position 60.
    const CRect& rcTrack = rects[Slider::kPartTrack];
    const CPoint ptPage(rcTrack.left + rcTrack.Width() * 2 / 3, rcTrack.CenterPoint().y);
    CRect rcThumbAtEnd;
    // Twenty ticks at 10 a page would be enough for 200, well past the largest position of 90, so
    // a smaller result means that the cursor stopped the paging and not a lack of ticks.
    PressAndRun(ptPage, {[&] { PostStepTicks(20); },
                         [&] {
                             CRect now[Slider::kPartCount];
                             // The thumb has moved since the first layout, so its place is
                             // computed again while the button is still down.
                             Parts(slider, now);
                             rcThumbAtEnd = now[Slider::kPartThumb];
                             SendMouse(ptPage, MOUSEEVENTF_LEFTUP);
                         }});
    const UINT nPosition = slider.GetPosition();
    EXPECT_GT(nPosition, 0u);
    EXPECT_EQ(0u, nPosition % 10) << "whole pages";
    EXPECT_LT(nPosition, slider.GetRangeSpan()) << "the paging stopped at the cursor";
    // Paging goes in whole steps, so the thumb need not meet the cursor exactly. For a thumb 16
    // wide and a cursor at 100, a left edge from 83 to 116 passes.
    EXPECT_TRUE(rcThumbAtEnd.left <= ptPage.x + rcThumbAtEnd.Width() && rcThumbAtEnd.right >= ptPage.x - 1)
        << "the thumb stands at the cursor, left " << rcThumbAtEnd.left << " cursor " << ptPage.x;
}

TEST_F(GridInplaceSlider, DraggingTheThumbMovesItAndStopsAtTheEnd)
{
    MakeGrid();
    Slider& slider = Place(0);
    CRect rects[Slider::kPartCount];
    Parts(slider, rects);
    const CPoint ptThumb = rects[Slider::kPartThumb].CenterPoint();
    // The thumb's travel is the track less the thumb's own width; this distance, not the whole
    // track, stands for the positions 0 to 90.
    const int nMovable = rects[Slider::kPartTrack].Width() - rects[Slider::kPartThumb].Width();
    const CPoint ptHalf(ptThumb.x + nMovable / 2, ptThumb.y);
    UINT nAtHalf = 0;
    PressAndRun(ptThumb, {[&] { SendMouse(ptHalf, 0); },
                          [&] {
                              nAtHalf = slider.GetPosition();
                              // Three times the travel lies far beyond the end, so the position
                              // has to be held at its largest value.
                              SendMouse(CPoint(ptThumb.x + nMovable * 3, ptThumb.y), 0);
                          },
                          [&] {
                              WritePicture("inplace_slider_dragged");
                              SendMouse(CPoint(ptThumb.x + nMovable * 3, ptThumb.y), MOUSEEVENTF_LEFTUP);
                          }});
    // MulDiv rounds to the nearest: with a travel of 101 the half is 50, and 90 * 50 / 101 = 44.6
    // gives 45.
    EXPECT_EQ(UINT(::MulDiv(90, nMovable / 2, nMovable)), nAtHalf);
    EXPECT_EQ(90u, slider.GetPosition()) << "dragged past the end: the largest position, kept on release";
}

TEST_F(GridInplaceSlider, AltWithTheMovementKeysMovesTheFocusedSlider)
{
    struct Case
    {
        UINT nStart, nKey, nExpected;
    };
    // Range 25, page 10, arrows: the largest position is 15.
    const Case cases[] = {
        {0, VK_LEFT, 0}, {7, VK_NEXT, 7}, {3, VK_NEXT, 13}, {13, VK_PRIOR, 3}, {7, VK_END, 15},
        {7, VK_HOME, 0}, {7, VK_RIGHT, 8}, {7, VK_UP, 6}, {15, VK_DOWN, 15},
    };
    MakeGrid();
    Slider& slider = Place(0);
    slider.SetRangeMax(25);
    // A page that does not fit is left out, not shortened: from 7 the next page would be 17, past
    // 15, so the slider stays at 7, while from 3 it reaches 13. End does go to 15 from anywhere.
    for (const Case& c : cases) {
        slider.SetPosition(c.nStart);
        // The key counts as handled even where the position cannot change, as with Left at 0 or
        // Down at 15.
        EXPECT_TRUE(slider.OnSysKey(Grid(), true, c.nKey, 1, KF_ALTDOWN)) << c.nStart << " key " << c.nKey;
        EXPECT_EQ(c.nExpected, slider.GetPosition()) << c.nStart << " key " << c.nKey;
    }
    slider.SetPosition(5);
    EXPECT_FALSE(slider.OnSysKey(Grid(), true, VK_TAB, 1, KF_ALTDOWN)) << "not a movement key";
    // End would move a writable slider from 5 to 15; read-only, it refuses the key and stays at 5.
    slider.ModifyStyle(kVzCellStyleReadOnly, 0);
    EXPECT_FALSE(slider.OnSysKey(Grid(), true, VK_END, 1, KF_ALTDOWN));
    EXPECT_EQ(5u, slider.GetPosition());

    // Beside it, a captioned slider without arrows: a groove and a thumb right of its caption.
    Slider captioned;
    captioned.SetRangeMax(100);
    captioned.SetPageSize(10);
    captioned.SetSliderWidth(110);
    captioned.SetPosition(30);
    captioned.SetText(_T("Gain"), false);
    // Two rows below the first slider, so one picture shows both with a plain row between them.
    ASSERT_TRUE(Grid().RangeAssignCells(kColumn, kRow + 2, &captioned, 1, 1, 0, 0, false));
    EXPECT_EQ(Text(kColumn, kRow + 2), L"Gain");
    WritePicture("inplace_sliders");
}

} // namespace
