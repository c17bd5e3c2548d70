// Check boxes and radio buttons in a dialog: the states successive clicks give per style, the radio
// group's check, focus and tab stop as clicks, arrow keys and BM_SETCHECK move them.
#include "tests/toolkit/controls/buttons/ControlTestDialog.h"
#include "toolkit/controls/buttons/VzCheckBox.h"
#include "toolkit/controls/buttons/VzRadioButton.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using WindowTest::CDialogTemplateBuilder;

// Builds a dialog from a template in memory with one check box, four radio buttons and a push
// button, subclasses the first five with the toolkit's classes and drives them by messages and
// posted keys. Open has to come first in each test, as the control members have no windows before
// it. The tests then read checks, focus and styles from the controls and the notifications from
// the dialog's log. The radio ids run on from 211 to 214, so an index becomes an id by addition.
constexpr UINT kIdCheck = 201, kIdRadioFirst = 211, kIdAfterGroup = 220;

class CheckRadioTest : public ::testing::Test
{
protected:
    // The style goes to the check box alone; the radios have the same styles in each test. A
    // failed ASSERT in here leaves only this helper, not the test that called it.
    void Open(DWORD dwCheckStyle)
    {
        CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 200, 110, L"Checks", L"MS Shell Dlg");
        builder.AddItem(CDialogTemplateBuilder::kButton, kIdCheck, WS_CHILD | WS_VISIBLE | WS_TABSTOP | dwCheckStyle,
                        10, 5, 100, 12, L"Check");
        // Only the first radio carries WS_GROUP and WS_TABSTOP, so the four form one group that
        // Tab enters in one place.
        for (UINT i = 0; i < 4; ++i)
            builder.AddItem(CDialogTemplateBuilder::kButton, kIdRadioFirst + i,
                            WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), 10,
                            short(20 + 14 * i), 100, 12, L"Radio");
        // The WS_GROUP here closes the radio group. Without it the arrow keys would take in this
        // button too.
        builder.AddItem(CDialogTemplateBuilder::kButton, kIdAfterGroup,
                        WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON, 120, 20, 50, 14, L"End");
        ASSERT_TRUE(m_dialog.Open(builder));
        ASSERT_TRUE(m_check.SubclassDlgItem(kIdCheck, &m_dialog));
        for (UINT i = 0; i < 4; ++i)
            ASSERT_TRUE(m_radios[i].SubclassDlgItem(kIdRadioFirst + i, &m_dialog));
        WindowTest::PumpUntilIdle();
    }

    // Bit i stands for radio i, so one comparison also proves the others unchecked: 0b0100 is the
    // third radio alone.
    int RadioChecks() const
    {
        int mask = 0;
        for (int i = 0; i < 4; ++i)
            mask |= m_radios[i].GetCheckState() ? 1 << i : 0;
        return mask;
    }

    CControlTestDialog m_dialog;
    CVzCheckBox m_check;
    CVzRadioButton m_radios[4];
};

TEST_F(CheckRadioTest, SuccessiveClicksGiveTheStatesOfTheStyleAndAlwaysNotify)
{
    const struct
    {
        const char* name;
        DWORD style;
        // One expected state per click, starting from 0. The automatic three-state box goes to 1,
        // to 2 (BST_INDETERMINATE), back to 0 and again to 1; the plain styles stay at 0 because
        // nobody sets their check.
        std::vector<int> states;
    } rows[] = {
        {"automatic three-state", BS_AUTO3STATE, {1, 2, 0, 1}},
        {"automatic", BS_AUTOCHECKBOX, {1, 0, 1}},
        {"plain three-state", BS_3STATE, {0, 0}},
        {"plain", BS_CHECKBOX, {0, 0}},
    };
    for (const auto& row : rows) {
        Open(row.style);
        int clicks = 0;
        for (int expected : row.states) {
            m_check.SendMessage(BM_CLICK);
            EXPECT_EQ(m_check.SendMessage(BM_GETCHECK), expected) << row.name << " after click " << clicks;
            EXPECT_EQ(m_dialog.ClickCount(kIdCheck), ++clicks) << row.name;
        }
        // The next row opens the same members again, and subclassing needs objects with no window
        // attached, so the dialog goes first and the five objects are detached after it.
        m_dialog.DestroyWindow();
        m_check.Detach();
        for (CVzRadioButton& radio : m_radios)
            radio.Detach();
        m_dialog.m_log.clear();
    }
}

TEST_F(CheckRadioTest, SpaceClicksACheckBoxOnRelease)
{
    Open(BS_AUTOCHECKBOX);
    m_check.SetFocus();
    m_dialog.Post(kIdCheck, WM_KEYDOWN, VK_SPACE);
    EXPECT_EQ(m_check.GetCheckState(), 0);
    // The key press alters only the look: the box reports its pressed code while the check is
    // still 0.
    EXPECT_EQ(m_check.GetBoxStateCode(), 3) << "pressed, unchecked";
    m_dialog.Post(kIdCheck, WM_KEYUP, VK_SPACE);
    EXPECT_EQ(m_check.GetCheckState(), 1);
    EXPECT_EQ(m_check.GetBoxStateCode(), 1);
    m_check.EnableWindow(FALSE);
    EXPECT_EQ(m_check.GetBoxStateCode(), 10) << "disabled, checked";
}

TEST_F(CheckRadioTest, ClickingARadioChecksItAloneAndAClickOnTheCheckedOneStillNotifies)
{
    Open(BS_AUTOCHECKBOX);
    m_radios[0].SendMessage(BM_CLICK);
    EXPECT_EQ(RadioChecks(), 0b0001);
    m_radios[2].SendMessage(BM_CLICK);
    EXPECT_EQ(RadioChecks(), 0b0100);
    m_radios[2].SendMessage(BM_CLICK);
    EXPECT_EQ(RadioChecks(), 0b0100);
    EXPECT_EQ(m_dialog.ClickCount(kIdRadioFirst + 2), 2);
}

TEST_F(CheckRadioTest, ArrowKeysMoveTheCheckAndFocusPastDisabledAndHiddenRadios)
{
    Open(BS_AUTOCHECKBOX);
    m_radios[1].EnableWindow(FALSE);
    m_radios[2].ShowWindow(SW_HIDE);
    m_radios[0].SendMessage(BM_SETCHECK, BST_CHECKED);
    m_radios[0].SetFocus();
    // Giving a radio the focus can itself notify, so the log is emptied after the setup and holds
    // just what the arrow key causes.
    m_dialog.m_log.clear();
    m_dialog.Post(kIdRadioFirst, WM_KEYDOWN, VK_DOWN);
    // From radio 0, Down passes the disabled radio 1 and the hidden radio 2 and lands on radio 3,
    // which is bit 3.
    EXPECT_EQ(RadioChecks(), 0b1000);
    EXPECT_EQ(::GetFocus(), m_radios[3].m_hWnd);
    ASSERT_EQ(m_dialog.m_log.size(), 1u);
    EXPECT_EQ(m_dialog.m_log[0].nId, kIdRadioFirst + 3);
    // Down from the last wraps round to the first; Up comes back.
    m_dialog.Post(kIdRadioFirst + 3, WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(RadioChecks(), 0b0001);
    m_dialog.Post(kIdRadioFirst, WM_KEYDOWN, VK_UP);
    EXPECT_EQ(RadioChecks(), 0b1000);
}

TEST_F(CheckRadioTest, TheCheckedRadioIsTheGroupsOnlyTabStop)
{
    Open(BS_AUTOCHECKBOX);
    // The template gave the tab stop to radio 0; setting the check by message, with no click, has
    // to move it to radio 2.
    m_radios[2].SendMessage(BM_SETCHECK, BST_CHECKED);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((m_radios[i].GetStyle() & WS_TABSTOP) != 0, i == 2) << i;
    // The whole value is compared, so a bit such as DLGC_WANTARROWS, which would keep the arrow
    // keys from the dialog, fails the test.
    EXPECT_EQ(m_radios[0].SendMessage(WM_GETDLGCODE), DLGC_BUTTON | DLGC_RADIOBUTTON);
}

} // namespace
