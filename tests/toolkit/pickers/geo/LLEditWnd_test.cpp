// The latitude/longitude editor: the row each text mode builds (and rebuilds on a mode change), typed
// digits with their limits, steps, Home and End, refusals by the range and by the listener, the
// notifications, copying and pasting the whole position, the map drop-down feeding the editor, and
// pictures of the editor and of its open drop-down.
#include <gtest/gtest.h>

#include "tests/toolkit/pickers/geo/LLTestWindows.h"
#include "tests/toolkit/pickers/PickerTestOwner.h"
#include "toolkit/pickers/geo/VzLLEditWnd.h"
#include "toolkit/pickers/geo/VzLLPopupMapMenuWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

#include <vector>

namespace {

using namespace PickerTest;
using Settings = CVzLLBaseControlProperties;
using Edit = CVzLLEditWnd;

// Positions are held in seconds of arc, so one degree is 3600 and 12:34:56 is 45296.
constexpr double kDegree = 3600.0;
constexpr RECT kParentRect = {40, 440, 400, 470};

// Holds the Ctrl key down in this thread's key state while it lives, as a held key would.
class CCtrlHeld
{
public:
    // Two reads of the key state are needed: m_old stays untouched for the destructor, and the
    // second copy gets the Ctrl bits before it is written back.
    CCtrlHeld()
    {
        ::GetKeyboardState(m_old);
        BYTE state[256];
        ::GetKeyboardState(state);
        // The high bit of an entry means that the key is down. The general and the left Ctrl entry
        // are both set, as a real press would leave them, so code asking for either one sees it.
        state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
        ::SetKeyboardState(state);
    }
    // Restoring the whole table releases Ctrl at the end of the enclosing block, so keys sent
    // after it are plain again.
    ~CCtrlHeld() { ::SetKeyboardState(m_old); }
    // A copy would write the saved state back a second time, at some later moment, over whatever
    // the keys were by then.
    CCtrlHeld(const CCtrlHeld&) = delete;
    CCtrlHeld& operator=(const CCtrlHeld&) = delete;

private:
    // GetKeyboardState fills one byte for each of the 256 virtual keys, so the array cannot be
    // shorter.
    BYTE m_old[256] = {};
};

// SetUp opens just the parent; each test calls Create itself, because the text mode is chosen
// before the editor window exists. Place, Select and Key then drive the editor, and RowText and
// the parent's recorded notifications show the outcome.
class LLEditWnd : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_parent.Open(kParentRect)); }
    void TearDown() override
    {
        // A test that stops at a failed assertion can leave its drop-down open. It is closed, and
        // its pending messages are handled, while the editor that opened it still exists.
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
        // The editor has no window when a test ended before Create succeeded.
        if (m_edit.m_hWnd)
            m_edit.DestroyWindow();
        m_parent.DestroyWindow();
    }
    void Create(int nMode = VzLL::kLongitudeLatitude)
    {
        // The mode is set ahead of the window, so the first row is already built for it.
        m_edit.SetTextMode(nMode);
        // A fatal assertion in a helper leaves the helper alone, not the calling test, which would
        // run on without a window.
        ASSERT_TRUE(m_edit.Create(&m_parent, CRect(0, 0, kParentRect.right - kParentRect.left, 30), 100,
                                  WS_CHILD | WS_VISIBLE));
    }
    // The visible parts and labels as the row shows them.
    CString RowText() const
    {
        CString strText;
        // Parts and labels are joined in row order, so colons, the decimal point and the filler
        // between the two groups take part in the comparison.
        for (INT_PTR i = 0; i < m_edit.GetItemCount(); ++i) {
            const Edit::ITEM_INFO* pItem = m_edit.GetItemAt(i);
            // A hidden item stays in the row's list and has to be skipped here to get what the
            // user sees.
            if (pItem->m_bVisible)
                strText += m_edit.GetItemText(pItem);
        }
        return strText;
    }
    void Select(int nKind) { m_edit.SelectItem(m_edit.FindItem(nKind)); }
    // A sent message runs the window procedure before it returns, so results can be checked at
    // once. It also passes no message loop, so no WM_CHAR follows and the editor has to take
    // digits from the key-down itself.
    void Key(UINT nKey) { m_edit.SendMessage(WM_KEYDOWN, nKey, 1); }
    void Place(double dLongitude, double dLatitude)
    {
        m_edit.SetLongitude(dLongitude, true);
        m_edit.SetLatitude(dLatitude, true);
        // Clearing the record afterwards lets a test count from zero, whatever setting the two
        // coordinates has reported.
        m_parent.m_notifications.clear();
    }

    // Members are destroyed in reverse order: the editor goes before its parent, and the session
    // outlives both.
    CSession m_session;
    LLTest::CRecorderWnd m_parent;
    Edit m_edit;
};

// The degrees take three digits in a longitude and two in a latitude, which the expected texts fix
// along with the order of the groups.
TEST_F(LLEditWnd, EachTextModeBuildsItsRow)
{
    Create();
    Place(12 * kDegree + 34 * 60 + 56.789, 45 * kDegree);
    EXPECT_EQ(RowText(), CString(_T("E:012:34:56.789   N:45:00:00.000")));
    const struct
    {
        int nMode;
        LPCTSTR pszRow;
    } rows[] = {
        {VzLL::kLatitudeLongitude, _T("N:45:00:00.000   E:012:34:56.789")},
        // Rebuilt for one coordinate, its group is the first and the second: the filler ends it.
        {VzLL::kLongitudeOnly, _T("E:012:34:56.789   ")},
        {VzLL::kLatitudeOnly, _T("N:45:00:00.000   ")},
        {VzLL::kLongitudeLatitude, _T("E:012:34:56.789   N:45:00:00.000")},
    };
    // The rows share one editor, so each mode change rebuilds the row left by the one before it.
    // The position has to survive every rebuild, including those that drop one coordinate from
    // view.
    for (const auto& row : rows) {
        m_edit.SetTextMode(row.nMode);
        EXPECT_EQ(RowText(), CString(row.pszRow)) << "mode " << row.nMode;
    }
    // A hidden part stays hidden across a mode change, and the filler follows the last shown part.
    m_edit.ShowItem(Edit::kKindLongitudeFraction, false);
    m_edit.SetTextMode(VzLL::kLongitudeLatitude);
    EXPECT_FALSE(m_edit.IsItemVisible(Edit::kKindLongitudeFraction));
    // The decimal point goes together with the hidden fraction, so the filler comes directly after
    // the seconds.
    EXPECT_EQ(RowText(), CString(_T("E:012:34:56   N:45:00:00.000")));
}

// A digit is appended while the result stays within the limit: 1, then 18. 181 exceeds 180, so the
// last digit starts a new number and 1 is left. For 5, 9, 9 in the seconds the same rule gives 5,
// 59, 9.
TEST_F(LLEditWnd, TypedDigitsBuildTheComponentWithinItsLimit)
{
    Create();
    const struct
    {
        int nKind;
        std::vector<UINT> keys;
        // The component's value after each key. The fourth digit of a fraction is the exception to
        // starting again with that digit: 123 followed by 4 gives 0.
        std::vector<int> shown;
        // Both totals are listed so that the coordinate not typed into is seen to stay at 0.
        // Fraction digits count thousandths: 0, 5, 7 is 57 thousandths, or 0.057 seconds.
        double dLongitude, dLatitude;
    } rows[] = {
        // 0 counts as west: typing into it gives a west longitude.
        {Edit::kKindLongitudeDegrees, {'1', '8', '1'}, {1, 18, 1}, -1 * kDegree, 0.0},
        {Edit::kKindLatitudeDegrees, {'9', '1'}, {9, 1}, 0.0, -1 * kDegree},
        {Edit::kKindLongitudeMinutes, {'6', VK_NUMPAD7}, {6, 7}, -7 * 60.0, 0.0},
        {Edit::kKindLatitudeSeconds, {'5', '9', '9'}, {5, 59, 9}, 0.0, -9.0},
        {Edit::kKindLongitudeFraction, {'1', '2', '3', '4'}, {1, 12, 123, 0}, 0.0, 0.0},
        {Edit::kKindLatitudeFraction, {'0', '5', '7'}, {0, 5, 57}, 0.0, -0.057},
    };
    for (const auto& row : rows) {
        // Starting each row from 0 keeps the digits of the previous row out of its result.
        Place(0.0, 0.0);
        Select(row.nKind);
        for (size_t i = 0; i < row.keys.size(); ++i) {
            Key(row.keys[i]);
            EXPECT_EQ(m_edit.FindItem(row.nKind)->m_nValue, row.shown[i])
                << "kind " << row.nKind << " key " << i;
        }
        // Thousandths have no exact binary form, so the totals are compared with a small
        // tolerance.
        EXPECT_NEAR(m_edit.GetLongitude(), row.dLongitude, 1e-9) << "kind " << row.nKind;
        EXPECT_NEAR(m_edit.GetLatitude(), row.dLatitude, 1e-9) << "kind " << row.nKind;
    }
    // Into a coordinate that has a side the typed degrees keep it and the other components.
    Place(12 * kDegree + 34 * 60, 45 * kDegree);
    Select(Edit::kKindLongitudeDegrees);
    // The first digit after selecting replaces the number: the result is 7, although 127 would be
    // within the limit. The 34 minutes stay, which makes 27240 seconds.
    Key('7');
    EXPECT_DOUBLE_EQ(m_edit.GetLongitude(), 7 * kDegree + 34 * 60);
}

// In the latitude rows Up lowers the degrees and minutes, moving south, while in the longitude
// rows it raises the value, moving east. A longitude runs on across the date line, 181 becoming
// -179, but a latitude of 90 cannot be stepped higher.
TEST_F(LLEditWnd, StepsMoveOneComponentAndLatitudesStopAtThePoles)
{
    Create();
    const struct
    {
        int nKind;
        UINT nKey;
        double dFrom, dTo;
    } rows[] = {
        {Edit::kKindLatitudeDegrees, VK_UP, 10 * kDegree, 9 * kDegree},
        {Edit::kKindLatitudeDegrees, VK_DOWN, 90 * kDegree, 90 * kDegree},
        {Edit::kKindLatitudeMinutes, VK_UP, 0.0, -60.0},
        {Edit::kKindLongitudeDegrees, VK_UP, 180 * kDegree, -179 * kDegree},
        {Edit::kKindLongitudeSeconds, VK_DOWN, 30.0, 29.0},
        {Edit::kKindLongitudeFraction, VK_UP, 0.5, 0.501},
        {Edit::kKindLongitudeLetter, VK_UP, 0.0, 0.0},
        {Edit::kKindLongitudeLetter, VK_DOWN, 10 * kDegree, -10 * kDegree},
        {Edit::kKindLatitudeLetter, VK_UP, -20 * kDegree, 20 * kDegree},
    };
    for (const auto& row : rows) {
        // The kind decides which coordinate a row is about; the other one is put at 0.
        const bool bLongitude = Edit::stat_IsLongitudeKind(row.nKind);
        Place(bLongitude ? row.dFrom : 0.0, bLongitude ? 0.0 : row.dFrom);
        Select(row.nKind);
        Key(row.nKey);
        // On a letter the keys choose the side: Down turns 10 east into 10 west and Up turns 20
        // south into 20 north. A value of 0 has no other side to go to and stays.
        EXPECT_NEAR(bLongitude ? m_edit.GetLongitude() : m_edit.GetLatitude(), row.dTo, 1e-9)
            << "kind " << row.nKind << " from " << row.dFrom;
    }
}

// Home and End set one component to its lowest or highest value and keep the others, as long as
// the total stays in range. On the letter, Home is east and End is west.
TEST_F(LLEditWnd, HomeAndEndGoToTheComponentsLimits)
{
    Create();
    // 45296 seconds. Each component differs from 0 and from its limit, so a wrongly changed one
    // shows in the total.
    const double d12_34_56 = 12 * kDegree + 34 * 60 + 56;
    const struct
    {
        int nKind;
        UINT nKey;
        double dFrom, dTo;
    } rows[] = {
        {Edit::kKindLongitudeLetter, VK_HOME, -d12_34_56, d12_34_56},
        {Edit::kKindLongitudeLetter, VK_END, d12_34_56, -d12_34_56},
        {Edit::kKindLongitudeDegrees, VK_HOME, d12_34_56, 34 * 60 + 56},
        {Edit::kKindLongitudeDegrees, VK_END, -d12_34_56, -180 * kDegree},
        {Edit::kKindLatitudeDegrees, VK_END, 45 * kDegree + 30 * 60, 90 * kDegree},
        {Edit::kKindLongitudeMinutes, VK_END, d12_34_56, 12 * kDegree + 59 * 60 + 56},
        {Edit::kKindLongitudeSeconds, VK_HOME, d12_34_56, 12 * kDegree + 34 * 60},
        {Edit::kKindLongitudeFraction, VK_END, d12_34_56, d12_34_56 + 0.999},
        {Edit::kKindLatitudeSeconds, VK_END, 90 * kDegree, 90 * kDegree},
        {Edit::kKindLongitudeMinutes, VK_END, -180 * kDegree, -180 * kDegree},
    };
    for (const auto& row : rows) {
        const bool bLongitude = Edit::stat_IsLongitudeKind(row.nKind);
        Place(bLongitude ? row.dFrom : 0.0, bLongitude ? 0.0 : row.dFrom);
        Select(row.nKind);
        // End on the degrees of 12:34:56 west would give 180:34:56, which is out of range, so the
        // value stops at exactly 180 west. At 180 west, or at 90 north, End on a smaller component
        // has no room and changes nothing.
        Key(row.nKey);
        EXPECT_NEAR(bLongitude ? m_edit.GetLongitude() : m_edit.GetLatitude(), row.dTo, 1e-9)
            << "kind " << row.nKind << " key " << row.nKey << " from " << row.dFrom;
    }
}

TEST_F(LLEditWnd, ChangesGoThroughTheSettingsChecksAndNotifications)
{
    Create();
    // One degree north is chosen for the range check further down: a single step lands exactly on
    // the bound.
    Place(0.0, 1 * kDegree);
    Select(Edit::kKindLongitudeDegrees);
    Key('5');
    // One accepted change sends two notifications: first the question with nChanged 0, which the
    // listener may refuse, then the announcement with nChanged 1. Selecting the part sent none.
    ASSERT_EQ(m_parent.m_notifications.size(), 2u);
    EXPECT_EQ(m_parent.m_notifications[0].nChanged, 0);
    EXPECT_EQ(m_parent.m_notifications[1].nChanged, 1);
    EXPECT_DOUBLE_EQ(m_parent.m_notifications[1].dNewLongitude, -5 * kDegree);
    // The cast to the settings base matters, because a base subobject may lie at another address
    // than the whole editor.
    EXPECT_EQ(m_parent.m_notifications[1].pSettings, static_cast<Settings*>(&m_edit));

    // The range: north only. Up moves south, to 0 and no further.
    m_edit.SetLatitudeRange(0.0, 90 * kDegree);
    Select(Edit::kKindLatitudeDegrees);
    Key(VK_UP);
    EXPECT_DOUBLE_EQ(m_edit.GetLatitude(), 0.0);
    // The step to 0 was accepted and recorded; clearing it leaves just the refused step to be
    // counted.
    m_parent.m_notifications.clear();
    Key(VK_UP);
    EXPECT_DOUBLE_EQ(m_edit.GetLatitude(), 0.0);
    EXPECT_TRUE(m_parent.Done().empty()) << "asked, refused, never announced";
    // The single entry is the question. A change that the range refuses is still asked about but
    // gets no announcement.
    EXPECT_EQ(m_parent.m_notifications.size(), 1u);
    // Zero is shown with the southern letter, though the range reaches north from there.
    EXPECT_EQ(RowText(), CString(_T("W:005:00:00.000   S:00:00:00.000")));

    // The listener's veto.
    m_parent.m_answer = [](const LLTest::Notification&) -> LRESULT { return -1; };
    Select(Edit::kKindLongitudeMinutes);
    // Accepted, this would have made the longitude 5 degrees 3 minutes west.
    Key('3');
    EXPECT_DOUBLE_EQ(m_edit.GetLongitude(), -5 * kDegree);
    // The digit must not linger in the part either, or the row would show a position that the
    // editor does not hold.
    EXPECT_EQ(m_edit.FindItem(Edit::kKindLongitudeMinutes)->m_nValue, 0) << "the refused value is not shown";
}

TEST_F(LLEditWnd, CopyTakesTheWholePositionAndPasteSetsIt)
{
    Create();
    Place(12 * kDegree + 34 * 60 + 56.789, 45 * kDegree);
    // A latitude part is selected so that the copied text proves to be the whole row and not the
    // selection.
    Select(Edit::kKindLatitudeMinutes);
    {
        // The letter arrives as a key-down message while Ctrl is read from the key state, so the
        // shortcut needs the state changed around the key.
        CCtrlHeld ctrl;
        Key('C');
    }
    EXPECT_EQ(WindowTest::GetClipboardText(m_edit.m_hWnd), CString(_T("E:012:34:56.789   N:45:00:00.000")));

    ASSERT_TRUE(WindowTest::SetClipboardText(L"W:010:00:00.000   S:20:30:00.000", m_edit.m_hWnd));
    {
        CCtrlHeld ctrl;
        Key('V');
    }
    EXPECT_DOUBLE_EQ(m_edit.GetLongitude(), -10 * kDegree);
    // Both coordinates and both signs differ from the copied position, so a paste of just one
    // group would be noticed.
    EXPECT_DOUBLE_EQ(m_edit.GetLatitude(), -(20 * kDegree + 30 * 60));
    // Text that does not parse changes nothing; a read-only editor takes no paste.
    ASSERT_TRUE(WindowTest::SetClipboardText(L"X:010:00:00.000", m_edit.m_hWnd));
    {
        CCtrlHeld ctrl;
        Key('V');
    }
    EXPECT_DOUBLE_EQ(m_edit.GetLongitude(), -10 * kDegree);
    // This text parses and lies in range, so read-only is the one reason left for refusing it.
    ASSERT_TRUE(WindowTest::SetClipboardText(L"E:001:00:00.000   N:01:00:00.000", m_edit.m_hWnd));
    m_edit.SetReadOnly(true);
    {
        CCtrlHeld ctrl;
        Key('V');
    }
    EXPECT_DOUBLE_EQ(m_edit.GetLongitude(), -10 * kDegree);
}

// A read-only editor still lets the selection move, and ignores the keys that would change a
// value.
TEST_F(LLEditWnd, LeftAndRightWalkThePartsEvenReadOnly)
{
    Create(VzLL::kLatitudeOnly);
    m_edit.SetReadOnly(true);
    Key(VK_RIGHT);
    EXPECT_EQ(m_edit.GetSelectedItem()->m_nKind, Edit::kKindLatitudeLetter) << "the first part when none";
    // One press goes from the letter to the degrees, stepping over the colon between them.
    Key(VK_RIGHT);
    EXPECT_EQ(m_edit.GetSelectedItem()->m_nKind, Edit::kKindLatitudeDegrees);
    // Two presses: back to the letter, then round the end. The filler behind the fraction is not a
    // stop.
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(m_edit.GetSelectedItem()->m_nKind, Edit::kKindLatitudeFraction) << "round to the last";
    Key(VK_UP);
    EXPECT_DOUBLE_EQ(m_edit.GetLatitude(), 0.0) << "read-only";
}

TEST_F(LLEditWnd, TheMapDropDownSetsTheEditorsPosition)
{
    Create(VzLL::kLatitudeOnly);
    m_edit.ModifyOptions(Settings::kOptShowMarkers | Settings::kOptTimeZoneTip, 0);
    Select(Edit::kKindLatitudeDegrees);
    Key(VK_F4);
    // The cast yields null both when no menu opened and when another kind did, so the assertion
    // after it has to come before the map is used.
    auto* pMenu = dynamic_cast<CVzLLPopupMapMenuWnd*>(CVzPopupMenuWnd::stat_GetTrackedMenu());
    ASSERT_NE(pMenu, nullptr);
    CVzLLMapWnd& map = pMenu->GetMap();
    EXPECT_EQ(map.GetTextMode(), VzLL::kLatitudeOnly);
    EXPECT_FALSE(map.GetOptions() & (Settings::kOptShowMarkers | Settings::kOptTimeZoneTip));
    CRect rcEdit, rcMenu;
    m_edit.GetWindowRect(rcEdit);
    pMenu->GetWindowRect(rcMenu);
    // A few pixels of tolerance leave room for the borders of the two windows.
    EXPECT_NEAR(rcMenu.top, rcEdit.bottom, 4) << "below the editor";

    // The point is in the map's client area at one pixel per degree: 300 - 180 = 120 east and 90 -
    // 30 = 60 north. It is converted because the mouse helpers take screen points.
    POINT pt = {300, 30};
    map.ClientToScreen(&pt);
    Click(pt);
    EXPECT_FALSE(CVzPopupMenuWnd::stat_IsTopMenuOpen());
    EXPECT_DOUBLE_EQ(m_edit.GetLatitude(), 60 * kDegree);
    // The editor shows a latitude alone, yet it keeps the longitude that came with the click.
    EXPECT_DOUBLE_EQ(m_edit.GetLongitude(), 120 * kDegree) << "the map sets both coordinates";
    EXPECT_EQ(RowText(), CString(_T("N:60:00:00.000")));

    // A position the editor's listener refuses leaves the editor as it was, though the map moved (the
    // map has the editor's ranges, so only a refusal after them shows this).
    m_parent.m_answer = [](const LLTest::Notification& n) -> LRESULT {
        // Changes of the longitude alone still pass; any that would move the latitude are refused.
        return n.dNewLatitude != n.dOldLatitude ? -1 : 0;
    };
    Key(VK_F4);
    // The first menu closed with its click, so the new one has to be looked up again.
    pMenu = dynamic_cast<CVzLLPopupMapMenuWnd*>(CVzPopupMenuWnd::stat_GetTrackedMenu());
    ASSERT_NE(pMenu, nullptr);
    pt = {100, 160};
    pMenu->GetMap().ClientToScreen(&pt);
    MoveTo(pt);
    Press(pt);
    // Read between press and release, since the completed click closes the menu that owns the map.
    // The map itself has accepted 90 - 160 = -70.
    EXPECT_DOUBLE_EQ(pMenu->GetMap().GetLatitude(), -70 * kDegree);
    Release(pt);
    EXPECT_DOUBLE_EQ(m_edit.GetLatitude(), 60 * kDegree);
}

TEST_F(LLEditWnd, Pictures)
{
    Create();
    Place(13 * kDegree + 25 * 60, 52 * kDegree + 31 * 60);
    // A selected part is wanted in the picture, so that its highlighting can be seen.
    Select(Edit::kKindLatitudeMinutes);
    EXPECT_TRUE(LLTest::WriteWindowPicture(m_edit.m_hWnd, "lledit"));
    m_edit.ModifyOptions(Settings::kOptShowMarkers, 0);
    Key(VK_F4);
    // The drop-down has to finish its pending painting before the screen is copied.
    WindowTest::PumpUntilIdle();
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    CRect rcEdit, rcMenu, rcBoth;
    m_edit.GetWindowRect(rcEdit);
    pMenu->GetWindowRect(rcMenu);
    // One rectangle around both windows shows the menu in its place relative to the editor.
    rcBoth.UnionRect(rcEdit, rcMenu);
    EXPECT_TRUE(WritePicture(rcBoth, "lledit_dropdown"));
}

} // namespace
