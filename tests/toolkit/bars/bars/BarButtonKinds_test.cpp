// Bar button kinds: separators, the box states of check and radio boxes, their measured width, and
// the label that never reacts.
#include <gtest/gtest.h>

#include "toolkit/bars/commandbars/VzBarCheckBoxButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/ribbon/nodes/VzRibbonNodeKinds.h"

namespace {

TEST(BarButtonTest, CommandIdZeroMakesASeparator)
{
    CVzBarButton button(nullptr, 0);
    EXPECT_TRUE(button.IsSeparator());
    EXPECT_TRUE(button.GetText().IsEmpty());
    EXPECT_EQ(button.OnToolHitTest(CPoint(0, 0), nullptr), -1);
    CClientDC dc(nullptr);
    EXPECT_EQ(button.CalculateLayout(dc, CSize(23, 22), true), CSize(CVzBarButton::kSeparatorExtent, 22));
    EXPECT_EQ(button.CalculateLayout(dc, CSize(23, 22), false), CSize(23, CVzBarButton::kSeparatorExtent));
    button.SetCmdID(100);
    EXPECT_FALSE(button.IsSeparator());
    // Without a command item the button keeps the bar's default size.
    EXPECT_EQ(button.CalculateLayout(dc, CSize(23, 22), true), CSize(23, 22));
}

TEST(BarButtonTest, BoxStatesOfCheckAndRadioBoxes)
{
    struct Case
    {
        const char* pszName;
        DWORD dwStyle;
        bool bHover;
        bool bPressedMark;
        int nCheckBox;
        int nRadioBox;
    };
    const Case cases[] = {
        {"plain", 0, false, false, 0, 0},
        {"checked", CVzBarButton::kStyleChecked, false, false, 1, 1},
        {"indeterminate", CVzBarButton::kStyleIndeterminate, false, false, 2, 1},
        {"checked, hot", CVzBarButton::kStyleChecked, true, false, 7, 7},
        {"checked, hot and pressed", CVzBarButton::kStyleChecked, true, true, 4, 4},
        {"disabled and indeterminate", CVzBarButton::kStyleDisabled | CVzBarButton::kStyleIndeterminate, true,
         false, 11, 10},
    };
    for (const Case& c : cases) {
        CVzBarCheckBoxButton check(nullptr, 100, c.dwStyle);
        CVzBarRadioBoxButton radio(nullptr, 100, c.dwStyle);
        for (CVzBarCheckBoxButton* pButton : {&check, static_cast<CVzBarCheckBoxButton*>(&radio)}) {
            pButton->SetHover(c.bHover);
            if (c.bPressedMark)
                pButton->SetPressedMark();
        }
        EXPECT_EQ(check.GetBoxState(), c.nCheckBox) << c.pszName;
        EXPECT_EQ(radio.GetBoxState(), c.nRadioBox) << c.pszName;
    }
}

TEST(BarButtonTest, CheckBoxIsWiderByItsBox)
{
    CClientDC dc(nullptr);
    CVzBarButton plain(nullptr, 100);
    CVzBarCheckBoxButton check(nullptr, 100);
    const CSize sizePlain = plain.CalculateLayout(dc, CSize(23, 22), true);
    const CSize sizeBox = check.MeasureBox(dc);
    ASSERT_GT(sizeBox.cx, 0);
    EXPECT_EQ(check.CalculateLayout(dc, CSize(23, 22), true).cx,
              sizePlain.cx + sizeBox.cx + CVzBarCheckBoxButton::kBoxGap);
    // The stored size stays the plain measure.
    EXPECT_EQ(check.GetSize(), sizePlain);
}

TEST(BarButtonTest, DropDownOpensAwayFromTheBarsSide)
{
    struct Case
    {
        const char* pszName;
        DWORD dwStyle;
        DWORD dwAlignment;
    };
    // The menu's alignment codes: 1 right of, 3 left of, 4 below, 6 above the button.
    const Case cases[] = {
        {"top", CBRS_TOP, 4}, {"bottom", CBRS_BOTTOM, 6}, {"left", CBRS_LEFT, 1}, {"right", CBRS_RIGHT, 3}};
    for (const Case& c : cases) {
        CVzToolControlBar bar;
        bar.m_nBarOptions |= CVzControlBar::kOptFixedMode;
        bar.m_dwStyle = c.dwStyle;
        CVzBarButton button(&bar, 100);
        EXPECT_EQ(button.GetTrackPopupFlags(), c.dwAlignment) << c.pszName;
    }
    CVzToolControlBar bar;
    bar.m_nBarFlags |= CVzToolControlBar::kBarKeyTipsAllowed;
    bar.SetKeyTipMode(true);
    CVzBarButton button(&bar, 100);
    EXPECT_EQ(button.GetTrackPopupFlags(), 4u | 0x10000000u);
}

// A ribbon node adds its own flag word to the side code: a file node's asks for the file-menu look and
// its two bottom buttons, a plain ribbon node's for a bar-owned menu; a plain command node adds nothing.
TEST(BarButtonTest, ARibbonNodeAddsItsFlagsToTheDropDownsFlags)
{
    CVzToolControlBar bar;
    bar.m_nBarOptions |= CVzControlBar::kOptFixedMode;
    bar.m_dwStyle = CBRS_BOTTOM;
    CVzRibbonNodeFile file;
    CVzRibbonNode ribbon(100, 100);
    CVzCustomizeCmdTreeNode plain(100, 100);
    const struct
    {
        const char* pszName;
        CVzCustomizeCmdTreeNode* pNode;
        DWORD dwFlags;
    } cases[] = {{"file node", &file, 6u | 0x00F00000u}, {"ribbon node", &ribbon, 6u | 0x00100000u},
                 {"command node", &plain, 6u}};
    for (const auto& c : cases) {
        CVzBarButton button(&bar, 100);
        button.SetCmdNode(c.pNode);
        EXPECT_EQ(button.GetTrackPopupFlags(), c.dwFlags) << c.pszName;
        button.SetCmdNode(nullptr);
    }
}

// On a vertical bar a button turns with the bar unless it is a button that does not turn.
TEST(BarButtonTest, ANoRotateButtonKeepsTheHorizontalLayoutOnAVerticalBar)
{
    CVzToolControlBar bar;
    bar.SetBarStyle(CBRS_ALIGN_LEFT);
    auto* pButton = new CVzBarButton(&bar, 100);
    ASSERT_TRUE(bar.InsertButtonObject(-1, pButton, false));
    EXPECT_FALSE(pButton->IsHorizontalLayout());
    pButton->SetNoRotateVerticalLayout(true);
    EXPECT_TRUE(pButton->IsHorizontalLayout());
}

TEST(BarButtonTest, LabelNeverReacts)
{
    CVzToolControlBar bar;
    auto* pLabel = new CVzBarLabelButton(&bar, 100, CVzBarButton::kStyleDisabled);
    ASSERT_TRUE(bar.InsertButtonObject(-1, pLabel, false));
    pLabel->SetHover(true);
    EXPECT_FALSE(pLabel->IsHover());
    pLabel->SetPressedMark();
    EXPECT_FALSE(pLabel->IsPressedMark());
    EXPECT_FALSE(pLabel->IsNavigable());
    EXPECT_EQ(pLabel->GetIcon(), nullptr);
    // The command update would disable it: it is enabled again instead.
    pLabel->OnUpdateCmdUI(nullptr, TRUE, 0);
    EXPECT_FALSE(pLabel->IsDisabled());
}

} // namespace
