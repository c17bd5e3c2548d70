// The map drop-down opened for real: it takes the size of the map picture, a click on the map reports
// the position to the opener and closes it, keys close it, the release of the opening click does not,
// the options the opener's text mode leaves no use for are off, the position tip shows inside it, and
// a picture of the open drop-down.
#include <gtest/gtest.h>

#include "tests/toolkit/pickers/geo/LLTestWindows.h"
#include "tests/toolkit/pickers/PickerTestOwner.h"
#include "toolkit/pickers/geo/VzLLPopupMapMenuWnd.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "tests/support/WindowTestHarness.h"

namespace {

using namespace PickerTest;
using Settings = CVzLLBaseControlProperties;

// Positions are held in seconds of arc, so one degree is 3600 units and 120 degrees is 432000.
constexpr double kDegree = 3600.0;
// The drop-down opens at (60, 60) with a map of 360 by 180 pixels, so a pointer parked here is
// well clear of it.
constexpr POINT kAway = {700, 560};
constexpr RECT kRecorderRect = {900, 20, 910, 30};

class LLPopupMapMenu : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_recorder.Open(kRecorderRect)); }
    // The menu reports to the recorder's handle, so menus and tip go first, the pump lets their
    // closing finish, and the recorder is destroyed last.
    void TearDown() override
    {
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        CVzPopupMenuWnd::GetSite().DestroyTipWnd();
        WindowTest::PumpUntilIdle();
        m_recorder.DestroyWindow();
    }
    // The menu is made with new and no test deletes it; the tests use the returned pointer only
    // while the drop-down is open. The checks are EXPECT because ASSERT cannot stand in a function
    // that returns a value.
    CVzLLPopupMapMenuWnd* Open()
    {
        MoveTo(kAway);
        auto* pMenu = new CVzLLPopupMapMenuWnd;
        EXPECT_TRUE(pMenu->CreateRootMenu(m_session.Owner().m_hWnd));
        // The settings must arrive before tracking starts, because their options decide the map's
        // size.
        pMenu->SetUpFromSettings(m_settings, m_recorder.m_hWnd);
        EXPECT_TRUE(pMenu->TrackPopupMenuEx(0, 60, 60));
        WindowTest::PumpUntilIdle();
        return pMenu;
    }
    // The mouse helpers work in screen coordinates, while the tests count pixels from the map's
    // top left corner.
    static POINT OnMap(CVzLLPopupMapMenuWnd* pMenu, int x, int y)
    {
        POINT pt = {x, y};
        pMenu->GetMap().ClientToScreen(&pt);
        return pt;
    }
    static CSize MapSize(CVzLLPopupMapMenuWnd* pMenu)
    {
        CRect rc;
        pMenu->GetMap().GetClientRect(rc);
        return rc.Size();
    }
    static bool IsOpen() { return CVzPopupMenuWnd::stat_IsTopMenuOpen(); }

    CSession m_session;
    LLTest::CRecorderWnd m_recorder;
    LLTest::CPlainSettings m_settings;
};

TEST_F(LLPopupMapMenu, AClickOnTheMapReportsThePositionAndCloses)
{
    CVzLLPopupMapMenuWnd* pMenu = Open();
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(MapSize(pMenu), CSize(360, 180)) << "the map picture's size";
    // On the large map one pixel is one degree: x 300 gives 300 - 180 = 120 east, y 30 gives 90 -
    // 30 = 60 north.
    Click(OnMap(pMenu, 300, 30));
    EXPECT_FALSE(IsOpen());
    // Longitude and latitude change one after the other, so one click gives two entries and the
    // first still has the old latitude 0.
    const std::vector<std::pair<double, double>> expected = {{120 * kDegree, 0.0},
                                                             {120 * kDegree, 60 * kDegree}};
    EXPECT_EQ(m_recorder.Done(), expected);
}

TEST_F(LLPopupMapMenu, TheLowerImagesGiveTheSmallerMap)
{
    m_settings.ModifyOptions(Settings::kOptLowerImageIds, 0);
    CVzLLPopupMapMenuWnd* pMenu = Open();
    EXPECT_EQ(MapSize(pMenu), CSize(240, 120));
    // Here one pixel is 1.5 degrees: 60 * 1.5 - 180 = -90 and 90 - 30 * 1.5 = 45.
    Click(OnMap(pMenu, 60, 30));
    ASSERT_EQ(m_recorder.Done().size(), 2u);
    EXPECT_DOUBLE_EQ(m_recorder.Done()[1].first, -90 * kDegree);
    EXPECT_DOUBLE_EQ(m_recorder.Done()[1].second, 45 * kDegree);
}

TEST_F(LLPopupMapMenu, AnyKeyClosesWithoutAChange)
{
    for (WORD nKey : {WORD(VK_ESCAPE), WORD(VK_LEFT), WORD('A')}) {
        Open();
        ASSERT_TRUE(IsOpen()) << nKey;
        Keys({nKey});
        EXPECT_FALSE(IsOpen()) << nKey;
    }
    // The whole list is checked rather than Done(), so even an announcement that led to no change
    // would fail the test.
    EXPECT_TRUE(m_recorder.m_notifications.empty());
}

// Open() is not used here because the button must already be down, outside the drop-down, when the
// menu appears.
TEST_F(LLPopupMapMenu, TheReleaseOfTheOpeningClickKeepsItOpen)
{
    const POINT ptOwner = {100, 400};
    MoveTo(ptOwner);
    Press(ptOwner);
    auto* pMenu = new CVzLLPopupMapMenuWnd;
    ASSERT_TRUE(pMenu->CreateRootMenu(m_session.Owner().m_hWnd));
    pMenu->SetUpFromSettings(m_settings, m_recorder.m_hWnd);
    ASSERT_TRUE(pMenu->TrackPopupMenuEx(0, 60, 60));
    WindowTest::PumpUntilIdle();
    Release(ptOwner);
    EXPECT_TRUE(IsOpen());
    // x 180 is longitude 0, which is already the value, so only the latitude is reported.
    Click(OnMap(pMenu, 180, 45));
    EXPECT_FALSE(IsOpen());
    ASSERT_EQ(m_recorder.Done().size(), 1u) << "only the latitude moved";
    EXPECT_DOUBLE_EQ(m_recorder.Done()[0].second, 45 * kDegree);
}

TEST_F(LLPopupMapMenu, TheOpenersTextModeSwitchesOffWhatItCannotShow)
{
    const WORD nAll = 0xFFFF;
    const struct
    {
        int nMode;
        WORD nOff;
    } rows[] = {
        {0, 0},
        {1, 0},
        {2, Settings::kOptShowMarkers | Settings::kOptMarkerTips},
        {3, Settings::kOptShowMarkers | Settings::kOptHighlightTimeZone | Settings::kOptTimeZoneTip |
                Settings::kOptMarkerTips | Settings::kOptTimeZoneTipDate | Settings::kOptTimeZoneTipTime},
    };
    for (const auto& row : rows) {
        LLTest::CPlainSettings settings;
        settings.ModifyOptions(nAll, 0);
        settings.SetTextMode(row.nMode);
        settings.SetLatitude(12 * kDegree, false);
        // This menu never gets a window: taking over the settings must work before creation.
        CVzLLPopupMapMenuWnd menu;
        menu.SetUpFromSettings(settings, m_recorder.m_hWnd);
        EXPECT_EQ(menu.GetMap().GetOptions(), WORD(nAll & ~row.nOff)) << "mode " << row.nMode;
        EXPECT_EQ(menu.GetMap().GetTextMode(), row.nMode);
        EXPECT_DOUBLE_EQ(menu.GetMap().GetLatitude(), 12 * kDegree) << "the opener's position comes along";
        EXPECT_EQ(menu.GetMap().GetNotificationTarget(), m_recorder.m_hWnd);
    }
}

TEST_F(LLPopupMapMenu, ThePositionTipShowsInsideTheDropDown)
{
    m_settings.ModifyOptions(Settings::kOptPositionTip | Settings::kOptPositionTipNow, 0);
    CVzLLPopupMapMenuWnd* pMenu = Open();
    // The tip has to follow the pointer: y 40 would read N 50, and the second move to y 45 makes
    // it N 45. x 90 is 90 - 180 = 90 west.
    MoveTo(OnMap(pMenu, 90, 40));
    MoveTo(OnMap(pMenu, 90, 45));
    CVzPopupMenuTipWnd* pTip = CVzPopupMenuWnd::GetSite().GetTipWnd();
    EXPECT_EQ(pTip->GetText(), CString(_T("W:090:00:00.000\nN:45:00:00.000")));
    EXPECT_EQ(pMenu->GetMap().GetTrackingState(), CVzLLMapWnd::kTrackHover);
}

TEST_F(LLPopupMapMenu, Picture)
{
    m_settings.ModifyOptions(Settings::kOptShowMarkers, 0);
    m_settings.SetLongitude(139.75 * kDegree, false);
    m_settings.SetLatitude(35.67 * kDegree, false);
    CVzLLPopupMapMenuWnd* pMenu = Open();
    // The pointer rests at 80 west, 30 north, far from the set position near pixel (320, 54), so
    // the two can be told apart in the picture.
    MoveTo(OnMap(pMenu, 100, 60));
    CRect rc;
    pMenu->GetWindowRect(rc);
    EXPECT_TRUE(WritePicture(rc, "llpopupmap"));
}

} // namespace
