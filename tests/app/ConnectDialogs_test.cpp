// The connection dialogs run from the frame's commands: where they open, what they show, what OK records
// in the settings and passes to the link.
#include "tests/app/AppTestSupport.h"

#include "app/res/AppResource.h"
#include "app/shell/UserSettings.h"

#include <commctrl.h>

#include <cstdlib>

namespace apptest {
namespace {

// Runs the modal connection dialogs through the frame's menu commands and checks the result at
// both ends: the stored user settings and the calls recorded by the link in s_link. Each test
// first creates a CDialogScript for a dialog title and then posts the command, so the script is
// ready when the dialog appears. The script's function has no captures, so what it sees in the
// dialog goes out through its context pointer and is checked after the dialog closes. The helpers
// here read and set the dialog's controls by window messages alone.
CString ComboText(HWND dialog, int id)
{
    const HWND combo = ::GetDlgItem(dialog, id);
    const int selected = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    // With nothing selected CB_GETCURSEL gives CB_ERR, which is -1; that becomes an empty string
    // instead of an index for the next message.
    if (selected < 0)
        return CString();
    // CB_GETLBTEXT takes no buffer size, so a line must fit in 63 characters and the terminator.
    wchar_t text[64] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text));
    return text;
}

// CB_SETCURSEL sends the dialog no CBN_SELCHANGE, so a choice made here takes effect only if the
// dialog reads the combo itself. A text that is not in the list gives line -1, which clears the
// selection.
void SelectComboLine(HWND dialog, int id, LPCWSTR text)
{
    const HWND combo = ::GetDlgItem(dialog, id);
    // The start index -1 searches the whole list from its first line. The match covers the full
    // text but ignores case.
    const LRESULT line =
        ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(line), 0);
}

// Unchecks the tree item with the text.
void UncheckInterface(HWND dialog, LPCWSTR name)
{
    // Only top-level items are walked, and a name that is not found changes nothing. The loop does
    // not stop at a match.
    const HWND tree = ::GetDlgItem(dialog, IDC_INTERFACE_TREE);
    for (HTREEITEM item = TreeView_GetRoot(tree); item != nullptr;
         item = TreeView_GetNextSibling(tree, item)) {
        wchar_t text[32] = {};
        TVITEMW data = {};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        data.pszText = text;
        // The size counts the terminator, so a label over 31 characters arrives cut and does not
        // match its full name.
        data.cchTextMax = 32;
        TreeView_GetItem(tree, &data);
        if (CString(text) == name)
            TreeView_SetCheckState(tree, item, FALSE);
    }
}

// Counts the tree's items whether checked or not, those below the top level included.
int InterfaceCount(HWND dialog)
{
    return static_cast<int>(TreeView_GetCount(::GetDlgItem(dialog, IDC_INTERFACE_TREE)));
}

// Each initial value is the opposite of what the test expects or differs from it, so a field the
// script never filled fails its check.
struct ConfigSeen
{
    CString port;
    BOOL portEnabledBefore = TRUE;
    BOOL portEnabledAfter = FALSE;
    int interfaces = 0;
    BOOL consentChecked = TRUE;
};

TEST_F(MainFrameTest, ConnectionSettingsOkRecordsThePortAndPassesItToTheLink)
{
    // Port 5 is left out of the link's ports below on purpose: the combo has to show a configured
    // port that is not present.
    UserSettings().comPort = 5;
    s_link.m_ports = {device_ComPort(1, L"Communications Port"), device_ComPort(3, L"USB Serial")};
    // Answers the consent question that the script's click on the special requests box raises.
    m_boxes.m_answers = {IDNO};
    ConfigSeen seen;
    CDialogScript script(
        L"Connect Configuration",
        [](HWND dialog, void* context) {
            auto* seen = static_cast<ConfigSeen*>(context);
            // The port's text and enabled state are read before the radio click, because that
            // click enables the combo. BM_CLICK is sent, not posted, so the new state can be read
            // right after it.
            seen->port = ComboText(dialog, IDC_COMBO_PORT);
            seen->portEnabledBefore = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_COMBO_PORT));
            seen->interfaces = InterfaceCount(dialog);
            ::SendMessageW(::GetDlgItem(dialog, IDC_RADIO_COM_PORT), BM_CLICK, 0, 0);
            seen->portEnabledAfter = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_COMBO_PORT));
            SelectComboLine(dialog, IDC_COMBO_BAUD, L"19200");
            SelectComboLine(dialog, IDC_COMBO_PARITY, L"EVEN");
            UncheckInterface(dialog, L"I2C");
            // Consent refused in its question: the box stays unchecked.
            ::SendMessageW(::GetDlgItem(dialog, IDC_CHECK_ALLOW_SPECIAL), BM_CLICK, 0, 0);
            seen->consentChecked = ::IsDlgButtonChecked(dialog, IDC_CHECK_ALLOW_SPECIAL);
            ::SendMessageW(::GetDlgItem(dialog, IDC_CHECK_OWN_PERIOD), BM_CLICK, 0, 0);
            ::SetDlgItemInt(dialog, IDC_EDIT_OWN_PERIOD, 2000, FALSE);
            WriteScreenPng(dialog, "connect_configuration.png");
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        },
        &seen);
    Post(WM_COMMAND, ID_CONNECTION_SETTINGS);
    ASSERT_TRUE(script.HasRun());

    EXPECT_EQ(seen.port, L"COM5") << "a configured port the machine lacks is listed by its number";
    EXPECT_FALSE(seen.portEnabledBefore) << "greyed while the cable is chosen";
    EXPECT_TRUE(seen.portEnabledAfter);
    EXPECT_EQ(seen.interfaces, 3);
    EXPECT_FALSE(seen.consentChecked);
    ASSERT_EQ(m_boxes.m_shown.size(), 1u);
    EXPECT_EQ(m_boxes.m_shown[0].caption, L"Agree?");

    const CUserSettings& s = UserSettings();
    EXPECT_EQ(s.radioCable, 1u);
    EXPECT_EQ(s.comPort, 5u);
    EXPECT_EQ(s.baudRate, 19200u);
    EXPECT_EQ(s.parity, 2u);
    // I2C is bit 0: unchecking it turns 0xFFFFFFFF into 0xFFFFFFFE, and the 29 bits beyond the
    // three listed interfaces stay set.
    EXPECT_EQ(s.interfaceMask, 0xFFFFFFFEu) << "bits without an item keep their values";
    EXPECT_EQ(s.ownMeasPeriod, 2000u);
    EXPECT_EQ(s.allowSpecial, 0u);
    // The link must receive the same port, baud rate, parity and period as the settings above.
    EXPECT_EQ(s_link.m_comPort, 5);
    EXPECT_EQ(s_link.m_baudRate, 19200);
    EXPECT_EQ(s_link.m_parity, 2);
    EXPECT_EQ(s_link.m_periodMs, 2000);
}

TEST_F(MainFrameTest, UncheckingThePermanentConsentClearsTheSessionBit)
{
    // With the permanent consent stored, the command sets the session bit without a message box,
    // which gives the dialog a bit to clear.
    UserSettings().allowSpecial = 1;
    Post(WM_COMMAND, ID_NON_STANDARD_REQUESTS);
    ASSERT_EQ(m_pFrame->GetConnectOptions(), 1u) << "set without a question";
    CDialogScript script(
        L"Connect Configuration",
        [](HWND dialog, void*) {
            ::SendMessageW(::GetDlgItem(dialog, IDC_CHECK_ALLOW_SPECIAL), BM_CLICK, 0, 0);
            ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        },
        nullptr);
    Post(WM_COMMAND, ID_CONNECTION_SETTINGS);
    ASSERT_TRUE(script.HasRun());
    // Covers the command as well as the dialog, since the list of shown boxes is not cleared
    // between them.
    EXPECT_TRUE(m_boxes.m_shown.empty()) << "unchecking asks nothing";
    EXPECT_EQ(UserSettings().allowSpecial, 0u);
    EXPECT_EQ(m_pFrame->GetConnectOptions(), 0u);
}

TEST_F(MainFrameTest, CancelledSettingsChangeNothing)
{
    CDialogScript script(
        L"Connect Configuration",
        [](HWND dialog, void*) {
            ::SendMessageW(::GetDlgItem(dialog, IDC_RADIO_COM_PORT), BM_CLICK, 0, 0);
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        },
        nullptr);
    // A marker that no setting here holds: it survives only if Cancel passes no port to the link.
    s_link.m_comPort = 99;
    Post(WM_COMMAND, ID_CONNECTION_SETTINGS);
    ASSERT_TRUE(script.HasRun());
    EXPECT_EQ(UserSettings().radioCable, 0u);
    EXPECT_EQ(s_link.m_comPort, 99);
}

// One run of the dialog: the radio button and two edit texts put in, then the mode and address the
// link must get and the two addresses the settings must keep.
struct SpecCase
{
    int radio;
    const wchar_t* specified;
    const wchar_t* scanFrom;
    uint32_t linkMode;
    int32_t address;
    DWORD specifiedStored;
    DWORD scanFromStored;
};

TEST_F(MainFrameTest, SpecialConnectMapsTheAddressModes)
{
    // Both edits are stored whichever mode is chosen, but the link gets an address only in the two
    // modes that use one. Hexadecimal is accepted: 0x21 is 33. In an edit its mode does not use,
    // bad text raises no refusal: "x" is stored as 0, and 300 leaves the earlier 104 in place.
    const SpecCase cases[] = {
        {IDC_RADIO_ANY_ADDRESS, L"5", L"6", 0, 0, 5, 6},
        {IDC_RADIO_SPECIFIED_ADDRESS, L"0x21", L"7", 3, 33, 33, 7},
        {IDC_RADIO_SCAN_ALL, L"9", L"x", 1, 0, 9, 0},
        {IDC_RADIO_SCAN_FROM, L"300", L"0x10", 2, 16, 104, 16},
    };
    for (const SpecCase& row : cases) {
        // Settings and recorded connects outlast a row, so they are reset here. Without it the
        // last row would find 9 from the row before instead of 104, and the mask would start with
        // its bit already cleared.
        UserSettings().specifiedAddress = 104;
        UserSettings().interfaceMaskSpecial = 0xFFFFFFFF;
        s_link.m_connects.clear();
        CDialogScript script(
            L"Connection to meter",
            [](HWND dialog, void* context) {
                const auto* row = static_cast<const SpecCase*>(context);
                ::CheckRadioButton(dialog, IDC_RADIO_ANY_ADDRESS, IDC_RADIO_SCAN_FROM, row->radio);
                ::SetDlgItemTextW(dialog, IDC_EDIT_SPECIFIED_ADDRESS, row->specified);
                ::SetDlgItemTextW(dialog, IDC_EDIT_SCAN_FROM, row->scanFrom);
                UncheckInterface(dialog, L"QJ-Bus");
                if (row->radio == IDC_RADIO_SCAN_FROM)
                    WriteScreenPng(dialog, "connect_special.png");
                ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            },
            const_cast<SpecCase*>(&row));
        Post(WM_COMMAND, ID_SPECIAL_CONNECT);
        ASSERT_TRUE(script.HasRun());
        ASSERT_EQ(s_link.m_connects.size(), 1u) << row.radio;
        // QJ-Bus is bit 2. The link gets only the listed interfaces, 7 without 4, which is 3,
        // while the stored mask keeps its upper bits as 0xFFFFFFFB.
        EXPECT_EQ(s_link.m_connects[0].interfaceMask, 3u) << row.radio;
        EXPECT_EQ(s_link.m_connects[0].addressMode, row.linkMode) << row.radio;
        EXPECT_EQ(s_link.m_connects[0].address, row.address) << row.radio;
        EXPECT_EQ(UserSettings().specifiedAddress, row.specifiedStored) << row.radio;
        EXPECT_EQ(UserSettings().scanFromAddress, row.scanFromStored) << row.radio;
        EXPECT_EQ(UserSettings().interfaceMaskSpecial, 0xFFFFFFFBu) << row.radio;
    }
}

TEST_F(MainFrameTest, SpecialConnectRefusesAnAddressBeyondTheBus)
{
    // IDOK is sent here, not posted, so the refusal is over when the visibility is read. The
    // dialog is then cancelled to let the command return.
    bool stayedOpen = false;
    CDialogScript script(
        L"Connection to meter",
        [](HWND dialog, void* context) {
            ::CheckRadioButton(dialog, IDC_RADIO_ANY_ADDRESS, IDC_RADIO_SCAN_FROM,
                               IDC_RADIO_SPECIFIED_ADDRESS);
            ::SetDlgItemTextW(dialog, IDC_EDIT_SPECIFIED_ADDRESS, L"300");
            ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
            *static_cast<bool*>(context) = ::IsWindowVisible(dialog) != FALSE;
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        },
        &stayedOpen);
    Post(WM_COMMAND, ID_SPECIAL_CONNECT);
    ASSERT_TRUE(script.HasRun());
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(m_boxes.m_shown.size(), 1u);
    // An address cut to one byte would turn 300 into 300 - 256 = 44.
    EXPECT_TRUE(s_link.m_connects.empty()) << "300 would have reached address 44";
    EXPECT_EQ(UserSettings().specifiedAddress, 104u);
}

struct PlacementSeen
{
    CRect dialog;
    CRect owner;
};

// Both connection dialogs open centred over the frame, also where the frame is away from the screen's
// centre.
TEST_F(MainFrameTest, ConnectionDialogsOpenCentredOverTheFrame)
{
    struct Row
    {
        UINT command;
        const wchar_t* title;
    };
    const Row rows[] = {{ID_CONNECTION_SETTINGS, L"Connect Configuration"},
                        {ID_SPECIAL_CONNECT, L"Connection to meter"}};
    // The frame's place is kept so that it can be put back after the loop.
    CRect frameBefore;
    ::GetWindowRect(m_hFrame, &frameBefore);
    ::SetWindowPos(m_hFrame, nullptr, 10, 20, 900, 650, SWP_NOZORDER | SWP_NOACTIVATE);
    for (const Row& row : rows) {
        PlacementSeen seen;
        CDialogScript script(
            row.title,
            [](HWND dialog, void* context) {
                auto* seen = static_cast<PlacementSeen*>(context);
                ::GetWindowRect(dialog, &seen->dialog);
                ::GetWindowRect(::GetWindow(dialog, GW_OWNER), &seen->owner);
                ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            },
            &seen);
        Post(WM_COMMAND, row.command);
        ASSERT_TRUE(script.HasRun()) << CStringA(row.title).GetString();
        // The position 10, 20 plus the size 900 x 650 gives the right and bottom edges 910 and
        // 670.
        EXPECT_EQ(seen.owner, CRect(10, 20, 910, 670)) << "owned by the frame";
        // One pixel of tolerance covers the halves lost when an odd width or height is divided by
        // two.
        EXPECT_LE(std::abs(seen.dialog.CenterPoint().x - seen.owner.CenterPoint().x), 1)
            << CStringA(row.title).GetString();
        EXPECT_LE(std::abs(seen.dialog.CenterPoint().y - seen.owner.CenterPoint().y), 1)
            << CStringA(row.title).GetString();
    }
    ::SetWindowPos(m_hFrame, nullptr, frameBefore.left, frameBefore.top, frameBefore.Width(),
                   frameBefore.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // Lets the messages of the move back be handled before the test ends.
    WindowTest::PumpUntilIdle();
}

} // namespace
} // namespace apptest
