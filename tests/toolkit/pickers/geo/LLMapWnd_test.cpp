// The world map: the projection both ways, the value a click sets (cut to whole seconds, snapped to a
// marker, clamped, vetoed or out of range), the press, drag and release options, the lines each text
// mode draws, the time zones of the drawn zone index with their texts, the tips' texts and targets, the
// default markers, and a picture.
#include <gtest/gtest.h>

#include "tests/toolkit/pickers/geo/LLTestWindows.h"
#include "toolkit/pickers/geo/VzLLMapWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <cstdlib>

namespace {

using LLTest::CRecorderWnd;
using Settings = CVzLLBaseControlProperties;

// At this size one pixel is one degree, so the tests can convert by hand: longitude = x - 180 and
// latitude = 90 - y.
constexpr int kWidth = 360, kHeight = 180;
// The map fills the parent from (40, 40), which is the amount to add to a client point when
// comparing with screen rectangles.
constexpr RECT kScreenRect = {40, 40, 40 + kWidth, 40 + kHeight};
constexpr double kDegree = 3600.0;
// A value line is drawn with a shadow beside it, and the drag lines have a colour of their own, so
// a single pixel tells which line is there.
constexpr COLORREF kValueLine = RGB(255, 255, 164), kValueShadow = RGB(80, 80, 80),
                   kDragLine = RGB(192, 192, 80);
constexpr COLORREF kZonePlus5 = RGB(247, 193, 108);

int ChannelDistance(COLORREF a, COLORREF b)
{
    // The channel values are bytes but are subtracted as int, so a negative difference does not
    // wrap. The sum runs from 0 for equal colours to 765 for black against white.
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// The map is created anew for each test at the fixed size and driven by messages sent straight to
// it, in client coordinates. No real cursor takes part, and each message is fully handled when the
// call returns.
class LLMapWnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.Open(kScreenRect));
        ASSERT_TRUE(m_map.Create(&m_parent, CRect(0, 0, kWidth, kHeight), 100));
        // Messages pending from the creation are handled first, so that they do not fall between
        // the steps of a test.
        WindowTest::PumpUntilIdle();
    }
    void TearDown() override
    {
        // The tip window belongs to the shared menu site and not to the map, so it would otherwise
        // outlast the test.
        CVzPopupMenuWnd::GetSite().DestroyTipWnd();
        m_map.DestroyWindow();
        m_parent.DestroyWindow();
        WindowTest::PumpUntilIdle();
    }
    void Press(int x, int y) { m_map.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    void Release(int x, int y) { m_map.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    void Click(int x, int y)
    {
        Press(x, y);
        Release(x, y);
    }
    // No button flag is passed, which is what tells hovering apart from dragging.
    void Hover(int x, int y) { m_map.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    WindowTest::CCapture Capture()
    {
        WindowTest::CCapture capture;
        // Functions that return a value cannot use the fatal assertions, so a failed capture is
        // reported and the caller goes on.
        EXPECT_TRUE(WindowTest::CaptureWindow(m_map.m_hWnd, capture, TRUE));
        return capture;
    }

    CRecorderWnd m_parent;
    CVzLLMapWnd m_map;
};

// The right and bottom edges, 360 and 180, are valid for the projection although the last pixels
// are 359 and 179; they stand for 180 east and 90 south.
TEST_F(LLMapWnd, ProjectsPointsAndPositionsBothWays)
{
    const struct
    {
        int x, y;
        double dLongitude, dLatitude;
    } rows[] = {
        {180, 90, 0.0, 0.0},
        {0, 0, -180 * kDegree, 90 * kDegree},
        {kWidth, kHeight, 180 * kDegree, -90 * kDegree},
        {90, 45, -90 * kDegree, 45 * kDegree},
        {300, 150, 120 * kDegree, -60 * kDegree},
    };
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(m_map.XToLongitude(row.x), row.dLongitude) << row.x;
        EXPECT_DOUBLE_EQ(m_map.YToLatitude(row.y), row.dLatitude) << row.y;
        EXPECT_EQ(m_map.LongitudeToX(row.dLongitude), row.x) << row.dLongitude;
        EXPECT_EQ(m_map.LatitudeToY(row.dLatitude), row.y) << row.dLatitude;
    }
    // Out of range, a value wraps by its period before it is placed: 190 E is 170 W, 100 N is 80 S.
    EXPECT_EQ(m_map.LongitudeToX(190 * kDegree), 10);
    // The wrapped value of -80 degrees is placed at 90 + 80 = 170.
    EXPECT_EQ(m_map.LatitudeToY(100 * kDegree), 170);
}

TEST_F(LLMapWnd, AClickSetsThePositionInWholeSecondsLongitudeFirst)
{
    // (180, 90) projects to 0, 0, and a click that changes nothing asks nobody.
    Click(180, 90);
    EXPECT_TRUE(m_parent.m_notifications.empty()) << "the middle is the value already held";

    Click(300, 30);
    EXPECT_DOUBLE_EQ(m_map.GetLongitude(), 120 * kDegree);
    EXPECT_DOUBLE_EQ(m_map.GetLatitude(), 60 * kDegree);
    ASSERT_EQ(m_parent.m_notifications.size(), 4u);
    // Longitude and latitude are set one after the other, each with its own question and
    // announcement, hence the repeated pair.
    const int expectedFlags[] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_parent.m_notifications[i].nChanged, expectedFlags[i]) << i;
    EXPECT_DOUBLE_EQ(m_parent.m_notifications[1].dNewLongitude, 120 * kDegree);
    // A listener that reads both values at the first announcement sees the new longitude with the
    // old latitude.
    EXPECT_DOUBLE_EQ(m_parent.m_notifications[1].dNewLatitude, 0.0) << "the latitude follows separately";
    EXPECT_EQ(m_parent.m_notifications[1].pSettings, static_cast<Settings*>(&m_map));

    // 350 x 175 pixels give fractions of a second, which are cut toward zero.
    m_map.MoveWindow(0, 0, 350, 175);
    Click(100, 50);
    // 100 * 360 / 350 - 180 is -77.142857 degrees or -277714.29 seconds; cutting toward zero
    // leaves -277714. In the same way 90 - 50 * 180 / 175 gives 138857.14 and then 138857.
    EXPECT_DOUBLE_EQ(m_map.GetLongitude(), -277714.0);
    EXPECT_DOUBLE_EQ(m_map.GetLatitude(), 138857.0);

    // A press outside the map (the capture brings it) is clamped to the edge.
    Click(-20, 500);
    // x = -20 counts as 0 and y = 500 as 175, the height after the resize, which are 180 west and
    // 90 south.
    EXPECT_DOUBLE_EQ(m_map.GetLongitude(), -180 * kDegree);
    EXPECT_DOUBLE_EQ(m_map.GetLatitude(), -90 * kDegree);
}

TEST_F(LLMapWnd, AClickNearAMarkerTakesTheMarkersPosition)
{
    m_map.ModifyOptions(Settings::kOptShowMarkers, 0);
    Settings::MarkerArray& markers = m_map.GetMarkers();
    // Showing markers fills the list with the default ones; they are removed so that a click can
    // snap to just the one added below.
    markers.clear();
    Settings::MAP_MARKER marker;
    marker.dLongitude = 10 * kDegree;
    marker.dLatitude = 10 * kDegree;
    markers.push_back(marker); // pixel (190, 80)
    const struct
    {
        int x, y;
        // The hit area is a circle of radius 5 around (190, 80). (193, 84) is exactly 5 away and
        // snaps. (195, 82) is within 5 on each axis but about 5.4 away, so it does not.
        bool bSnaps;
    } clicks[] = {{194, 80, true}, {193, 84, true}, {190, 75, true}, {196, 80, false}, {195, 82, false}};
    for (const auto& click : clicks) {
        // Going back to 0 stops a position left by the previous click from passing as the result
        // of this one.
        m_map.SetLongitude(0.0, false);
        m_map.SetLatitude(0.0, false);
        Click(click.x, click.y);
        // Without a snap the clicked pixel decides: x = 196 is 16 degrees east.
        const double dLongitude = click.bSnaps ? 10 * kDegree : (click.x - 180) * kDegree;
        const double dLatitude = click.bSnaps ? 10 * kDegree : (90 - click.y) * kDegree;
        EXPECT_DOUBLE_EQ(m_map.GetLongitude(), dLongitude) << click.x << "," << click.y;
        EXPECT_DOUBLE_EQ(m_map.GetLatitude(), dLatitude) << click.x << "," << click.y;
    }
}

TEST_F(LLMapWnd, ARefusedValueStaysWhileTheDragPointMoves)
{
    // The receiver refuses every latitude; the range refuses the western half.
    m_parent.m_answer = [](const LLTest::Notification& n) -> LRESULT {
        // Refusing at the question, nChanged 0, is enough to stop a change. Questions about a
        // longitude leave the latitude as it was and so pass.
        return n.nChanged == 0 && n.dNewLatitude != n.dOldLatitude ? -1 : 0;
    };
    m_map.SetLongitudeRange(0.0, 180 * kDegree);
    Press(300, 30);
    EXPECT_DOUBLE_EQ(m_map.GetLongitude(), 120 * kDegree);
    // The press asked for 60 north, but just the longitude got through: the two coordinates are
    // accepted or refused separately.
    EXPECT_DOUBLE_EQ(m_map.GetLatitude(), 0.0);
    // A refusal does not end the drag; the map goes on following the mouse.
    EXPECT_EQ(m_map.GetTrackingState(), CVzLLMapWnd::kTrackDrag);
    m_map.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 30));
    EXPECT_DOUBLE_EQ(m_map.GetLongitude(), 120 * kDegree) << "120 W is outside the range";
    // The drag point records where the mouse is, so it moves on even where the value cannot
    // follow.
    EXPECT_EQ(m_map.GetDragPoint().x, 60);
    EXPECT_EQ(m_map.GetDragPoint().y, 30);
    Release(60, 30);
    EXPECT_EQ(m_map.GetTrackingState(), CVzLLMapWnd::kTrackNone);
    // The one announcement is the longitude's change from 0 to 120 east at the press.
    EXPECT_EQ(m_parent.Done().size(), 1u);
}

TEST_F(LLMapWnd, WithoutDragTrackingTheReleaseSetsTheValueAndTheDragLinesShow)
{
    // On the map the first argument names the options to add and the second those to remove.
    m_map.ModifyOptions(Settings::kOptSetValueOnRelease, Settings::kOptDragTracksValue);
    Press(100, 100);
    // With drag tracking off the press asks nothing; the value waits for the release.
    EXPECT_TRUE(m_parent.m_notifications.empty());
    m_map.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(120, 40));
    EXPECT_TRUE(m_parent.m_notifications.empty());
    const WindowTest::CCapture dragging = Capture();
    // The vertical line is sampled far below the drag point (120, 40) and the horizontal one far
    // to its right, away from their crossing.
    EXPECT_EQ(dragging.Pixel(120, 150), kDragLine);
    EXPECT_EQ(dragging.Pixel(300, 40), kDragLine);
    Release(120, 40);
    // The release point counts, not the press at (100, 100): 120 - 180 = -60 and 90 - 40 = 50.
    EXPECT_DOUBLE_EQ(m_map.GetLongitude(), -60 * kDegree);
    EXPECT_DOUBLE_EQ(m_map.GetLatitude(), 50 * kDegree);
    // The value now lies at this same column, so the check is for the drag colour and not for the
    // absence of a line.
    EXPECT_NE(Capture().Pixel(120, 150), kDragLine) << "the drag lines go with the release";
}

TEST_F(LLMapWnd, EachTextModeDrawsItsValueLinesAndAClampedValueNone)
{
    m_map.SetLongitude(10 * kDegree, false);
    m_map.SetLatitude(20 * kDegree, false); // pixel (190, 70)
    const struct
    {
        int nMode;
        // Modes 0 and 1 show both coordinates, 2 the longitude as a vertical line, 3 the latitude
        // as a horizontal one, and 7 neither.
        bool bVertical, bHorizontal;
    } modes[] = {{0, true, true}, {1, true, true}, {2, true, false}, {3, false, true}, {7, false, false}};
    for (const auto& mode : modes) {
        m_map.SetTextMode(mode.nMode);
        const WindowTest::CCapture capture = Capture();
        EXPECT_EQ(capture.Pixel(190, 150) == kValueLine, mode.bVertical) << "mode " << mode.nMode;
        // The shadow lies one pixel to the right of the vertical line and one below the horizontal
        // one.
        EXPECT_EQ(capture.Pixel(191, 150) == kValueShadow, mode.bVertical) << "mode " << mode.nMode;
        EXPECT_EQ(capture.Pixel(300, 70) == kValueLine, mode.bHorizontal) << "mode " << mode.nMode;
        EXPECT_EQ(capture.Pixel(300, 71) == kValueShadow, mode.bHorizontal) << "mode " << mode.nMode;
    }
    // 180 E lies on the right edge, outside the pixels: no vertical line, the horizontal one stays.
    m_map.SetTextMode(0);
    m_map.SetLongitude(180 * kDegree, false);
    // 180 east projects to x = 360, one past the last pixel. The value point then holds a marker
    // for no coordinate instead of being moved onto the edge.
    EXPECT_EQ(m_map.GetValuePoint().x, CVzLLMapWnd::kNoCoordinate);
    const WindowTest::CCapture capture = Capture();
    // The last few columns are checked, so a line pulled back inside the map would be found too.
    for (int x = kWidth - 3; x < kWidth; ++x)
        EXPECT_NE(capture.Pixel(x, 150), kValueLine) << x;
    EXPECT_EQ(capture.Pixel(300, 70), kValueLine);
}

TEST_F(LLMapWnd, TheDrawnZoneIndexGivesOneZonePerHourWithItsTexts)
{
    m_map.LoadImages(false, true, false, false);
    ASSERT_FALSE(m_map.GetMapImage().IsEmpty());
    EXPECT_EQ(m_map.GetMapImage().GetSize().cx, kWidth);
    EXPECT_EQ(m_map.GetTimeZoneCount(), 25);
    // The colour read from the index identifies the zone, here the one at longitude 0.
    EXPECT_EQ(m_map.TimeZoneFromPoint(180, 90), RGB(101, 123, 219));
    EXPECT_EQ(m_map.TimeZoneFromPoint(kWidth, 90), kNoColor) << "outside the client area";

    // Half past ten in the evening is chosen so that five hours more cross midnight into 2 March,
    // while five hours less stay on 1 March.
    COleDateTime reference(2024, 3, 1, 22, 30, 0);
    m_map.SetReferenceTime(reference);
    // At 15 degrees to the hour, 75 degrees east and west are the zones +5 and -5; the pixels are
    // 180 + 75 and 180 - 75.
    const int x75East = 255, x75West = 105;
    EXPECT_EQ(m_map.GetTimeZoneText(x75East, 20), CString(_T("GMT +5:00")));
    m_map.ModifyOptions(Settings::kOptTimeZoneTipDate | Settings::kOptTimeZoneTipTime, 0);
    const COleDateTime east(2024, 3, 2, 3, 30, 0), west(2024, 3, 1, 17, 30, 0);
    // The expected lines are formatted by the same class, so the comparison holds under any
    // regional date and time settings.
    EXPECT_EQ(m_map.GetTimeZoneText(x75East, 20),
              _T("GMT +5:00\n") + east.Format(VAR_DATEVALUEONLY) + _T("\n") + east.Format(VAR_TIMEVALUEONLY));
    EXPECT_EQ(m_map.GetTimeZoneText(x75West, 20),
              _T("GMT -5:00\n") + west.Format(VAR_DATEVALUEONLY) + _T("\n") + west.Format(VAR_TIMEVALUEONLY));

    // With the reference time invalid the tip follows the current UTC time.
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    m_map.SetReferenceTime(invalid);
    m_map.ModifyOptions(0, Settings::kOptTimeZoneTipDate);
    // The clock is a static function pointer shared by all maps, so the old one is kept and put
    // back. A fixed time makes the text predictable, which the real clock would not.
    const CVzLLMapWnd::UtcClock oldClock = CVzLLMapWnd::g_pfnUtcNow;
    CVzLLMapWnd::g_pfnUtcNow = [] { return COleDateTime(2030, 7, 4, 12, 0, 0); };
    const CString strText = m_map.GetTimeZoneText(x75West, 20);
    // The text has already been taken, so the clock can be restored ahead of the check.
    CVzLLMapWnd::g_pfnUtcNow = oldClock;
    // Noon minus five hours is 7:00. The date line is missing because its option was removed
    // above.
    EXPECT_EQ(strText, _T("GMT -5:00\n") + COleDateTime(2030, 7, 4, 7, 0, 0).Format(VAR_TIMEVALUEONLY));
}

// The fraction of an hour becomes minutes: 5.75 is 5 hours and 0.75 * 60 = 45 minutes. Zero gets
// no sign, and without bSign a negative offset is shown by its magnitude.
TEST_F(LLMapWnd, ZoneOffsetsShowHoursAndMinutesWithTheirSign)
{
    const struct
    {
        double dOffset;
        bool bSign;
        LPCTSTR pszText;
    } rows[] = {{5.75, true, _T("+5:45")},
                {-3.5, true, _T("-3:30")},
                {0.0, true, _T("0:00")},
                {-9.5, false, _T("9:30")},
                {13.0, true, _T("+13:00")}};
    for (const auto& row : rows) {
        CVzLLMapWnd::WORLD_TIME_ZONE zone;
        zone.dOffset = row.dOffset;
        EXPECT_EQ(zone.FormatOffset(row.bSign, _T(':')), CString(row.pszText)) << row.dOffset;
    }
}

TEST_F(LLMapWnd, TheHoveredZoneStandsOut)
{
    // Taken before the option is set, as the reference for the unlit map.
    const COLORREF plain = Capture().Pixel(250, 20);
    m_map.ModifyOptions(Settings::kOptHighlightTimeZone, 0);
    // 75 degrees east lies in the zone +5. The pixel (250, 20) compared below is in the same zone
    // but off both hover lines.
    Hover(255, 90);
    ASSERT_EQ(m_map.GetTrackingState(), CVzLLMapWnd::kTrackHover);
    const WindowTest::CCapture capture = Capture();
    // The highlight is not expected to paint the plain zone colour. It has to bring the pixel
    // closer to it by more than 60, summed over the three channels.
    EXPECT_GT(ChannelDistance(plain, kZonePlus5), ChannelDistance(capture.Pixel(250, 20), kZonePlus5) + 60);
    EXPECT_EQ(capture.Pixel(255, 150), RGB(255, 255, 255)) << "the hover line";
    // Losing the mouse mode ends the hover, as happens when a dialog or menu takes over.
    m_map.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(m_map.GetTrackingState(), CVzLLMapWnd::kTrackNone);
}

TEST_F(LLMapWnd, PositionTextsAndTipTargetsFollowTheTextMode)
{
    // Zero reads as west and south here too, and mode 0 puts the longitude on the first line.
    EXPECT_EQ(m_map.GetPositionText(180, 90), CString(_T("W:000:00:00.000\nS:00:00:00.000")));
    EXPECT_EQ(m_map.GetPositionText(kWidth, 90), CString()) << "outside the client area";
    m_map.SetTextMode(1);
    EXPECT_EQ(m_map.GetPositionText(300, 30), CString(_T("N:60:00:00.000\nE:120:00:00.000")));
    m_map.ModifyOptions(Settings::kOptTimeZoneTip, 0);
    // Mode 1 puts the latitude first, and the time zone gets a line of its own after both
    // coordinates.
    EXPECT_EQ(m_map.GetPositionText(180, 30), CString(_T("N:60:00:00.000\nW:000:00:00.000\nGMT 0:00")));
    m_map.ModifyOptions(0, Settings::kOptTimeZoneTip);

    EXPECT_FALSE(m_map.ShowPositionTip(100, 50)) << "the position tip is off by default";
    m_map.ModifyOptions(Settings::kOptPositionTip | Settings::kOptPositionTipNow, 0);
    const struct
    {
        int nMode;
        // The target covers whatever has the shown coordinate: a full row one pixel high for a
        // latitude, a full column one pixel wide for a longitude, a single pixel for both. Client
        // (100, 50) is (140, 90) on the screen.
        RECT rcTarget;
        LPCTSTR pszText;
    } rows[] = {
        {3, {kScreenRect.left, 90, kScreenRect.right, 91}, _T("N:40:00:00.000")},
        {2, {140, kScreenRect.top, 141, kScreenRect.bottom}, _T("W:080:00:00.000")},
        {0, {140, 90, 141, 91}, _T("W:080:00:00.000\nN:40:00:00.000")},
    };
    for (const auto& row : rows) {
        m_map.SetTextMode(row.nMode);
        ASSERT_TRUE(m_map.ShowPositionTip(100, 50)) << row.nMode;
        CVzPopupMenuTipWnd* pTip = CVzPopupMenuWnd::GetSite().GetTipWnd();
        // The tip keeps its target in screen coordinates, so the map's origin is already added.
        EXPECT_TRUE(::EqualRect(&pTip->GetTarget(), &row.rcTarget)) << "mode " << row.nMode;
        EXPECT_EQ(pTip->GetText(), CString(row.pszText)) << "mode " << row.nMode;
    }
    m_map.m_nTipShapeKind = 0;
    EXPECT_FALSE(m_map.ShowPositionTip(100, 50)) << "shape kind 0 switches the tips off";
}

TEST_F(LLMapWnd, HoveringNearAMarkerSnapsToItAndTipsItsText)
{
    // kOptMarkerTips is left out at first, to show that visible markers alone do not attract the
    // hover point.
    m_map.ModifyOptions(Settings::kOptShowMarkers | Settings::kOptPositionTip | Settings::kOptMarkerTipNow |
                            Settings::kOptPositionTipNow,
                        0);
    Settings::MarkerArray& markers = m_map.GetMarkers();
    markers.clear();
    Settings::MAP_MARKER marker;
    marker.dLongitude = marker.dLatitude = 10 * kDegree; // pixel (190, 80)
    marker.strText = _T("Station\nNorth");
    markers.push_back(marker);
    CVzPopupMenuTipWnd* pTip = CVzPopupMenuWnd::GetSite().GetTipWnd();

    Hover(193, 80);
    EXPECT_EQ(m_map.GetHoverPoint().x, 193) << "without marker tips hovering does not snap";
    // Three pixels from the marker, inside its hit radius, the text still gives the mouse
    // position: 193 - 180 = 13 east.
    EXPECT_EQ(pTip->GetText(), CString(_T("E:013:00:00.000\nN:10:00:00.000")));

    m_map.ModifyOptions(Settings::kOptMarkerTips, 0);
    Hover(192, 81);
    EXPECT_EQ(m_map.GetHoverPoint().x, 190);
    EXPECT_EQ(m_map.GetHoverPoint().y, 80);
    // The marker's own lines come first, and the position below them is the marker's and not that
    // of the mouse.
    EXPECT_EQ(pTip->GetText(), CString(_T("Station\nNorth\nE:010:00:00.000\nN:10:00:00.000")));
    // 190 - 5 = 185 and 190 + 5 + 1 = 196, since the right and bottom edges of a rectangle lie
    // outside it. The vertical edges follow from 80 in the same way.
    const RECT rcTarget = {kScreenRect.left + 185, kScreenRect.top + 75, kScreenRect.left + 196,
                           kScreenRect.top + 86};
    EXPECT_TRUE(::EqualRect(&pTip->GetTarget(), &rcTarget)) << "the marker inflated by the hit radius";
}

TEST_F(LLMapWnd, ShownMarkersStartFromTheCitiesAndPolesAndGoWhenHidden)
{
    EXPECT_TRUE(m_map.GetMarkers().empty());
    m_map.ModifyOptions(Settings::kOptShowMarkers, 0);
    const Settings::MarkerArray& markers = m_map.GetMarkers();
    // Fatal, because the checks below index up to the last entry.
    ASSERT_EQ(markers.size(), 76u);
    EXPECT_EQ(markers[0].strText, CString(_T("Anchorage\nAlaska, USA")));
    EXPECT_DOUBLE_EQ(markers[0].dLatitude, 61.17 * kDegree);
    EXPECT_DOUBLE_EQ(markers[0].dLongitude, -150.0 * kDegree);
    // A city carries no colour of its own, whereas the pole at the end of the list is marked in
    // red.
    EXPECT_EQ(markers[0].clr, kNoColor);
    EXPECT_EQ(markers[6].strText, CString(_T("Bermuda"))) << "a country named as its city is not repeated";
    EXPECT_EQ(markers[75].strText, CString(_T("South Pole")));
    EXPECT_EQ(markers[75].clr, RGB(255, 0, 0));
    EXPECT_DOUBLE_EQ(markers[75].dLatitude, -90 * kDegree);

    // An owner may edit the list while markers are shown, and nothing refills it behind its back.
    m_map.GetMarkers().resize(1);
    EXPECT_EQ(m_map.GetMarkers().size(), 1u) << "the owner's markers stay while shown";
    m_map.ModifyOptions(0, Settings::kOptShowMarkers);
    EXPECT_TRUE(m_map.GetMarkers().empty());
    m_map.ModifyOptions(Settings::kOptShowMarkers, 0);
    // Hiding discarded the shortened list, so showing starts again from the full default set and
    // the owner's changes are gone.
    EXPECT_EQ(m_map.GetMarkers().size(), 76u);
}

// A theme that counts the paint sessions the map ends.
class CMapPaintSessionSpy : public CVzPaintManager
{
public:
    void OnPaintSessionComplete(CWnd* pWnd, LPARAM) override
    {
        // The handles are compared, because another CWnd object may stand for the same window.
        // Sessions of other windows painted with this theme are left out of the count.
        if (pWnd && pWnd->m_hWnd == m_hWatched)
            ++m_nSessions;
    }
    HWND m_hWatched = nullptr;
    int m_nSessions = 0;
};

TEST_F(LLMapWnd, EveryPaintEndsWithTheThemesPaintSessionHook)
{
    auto* pSpy = new CMapPaintSessionSpy;
    // The theme is global, so the guard object below puts the default back when the test ends;
    // otherwise later tests would paint with the spy.
    g_PaintManagerHolder.SetGlobalTheme(pSpy);
    struct CDefaultThemeAfter
    {
        ~CDefaultThemeAfter() { g_PaintManagerHolder.SetGlobalTheme(nullptr); }
    } defaultThemeAfter;
    // Set after the theme change, so paints of the map before this point are not counted.
    pSpy->m_hWatched = m_map.m_hWnd;
    // The update flag has the paint message handled before this call returns, so the count can be
    // read directly after it.
    m_map.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // A lower bound, because the system may ask for more than one paint.
    EXPECT_GE(pSpy->m_nSessions, 1);
}

TEST_F(LLMapWnd, Picture)
{
    m_map.ModifyOptions(Settings::kOptShowMarkers | Settings::kOptHighlightTimeZone, 0);
    // The value lines cross near (193, 37): 180 + 13.42 and 90 - 52.53 in whole pixels.
    m_map.SetLongitude(13.42 * kDegree, false);
    m_map.SetLatitude(52.53 * kDegree, false);
    // 120 west and 30 south, well away from the value, so the picture shows the hover and the
    // highlighted zone apart from the value lines.
    Hover(60, 120);
    EXPECT_TRUE(LLTest::WriteWindowPicture(m_map.m_hWnd, "llmap"));
}

} // namespace
