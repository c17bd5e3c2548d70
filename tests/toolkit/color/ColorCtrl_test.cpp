// The colour control on a visible host, picked with real mouse input: one notification per change,
// the colour record it carries, the buttons and keys that do nothing or end a drag, programmatic
// colours, and a picture of every model.
#include "tests/toolkit/color/ColorTestSupport.h"
#include "tests/support/WindowTestHarness.h"
#include "toolkit/color/VzColorCtrl.h"
#include "toolkit/color/models/VzColorCellModels.h"
#include "toolkit/color/models/VzColorPanelModels.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives a colour control that has taken over a child button, and checks both ends of each pick:
// the colours the control holds and the notifications its host logs. Clicks and drags are injected
// as mouse input, while programmatic changes call the control directly. Tests start on the cell
// model and switch by index when they need a continuous colour area. The size is also what the
// drag test uses to aim outside the control.
constexpr int kWidth = 400, kHeight = 300;

class ColorCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The extra 20 leave a margin of 10 on each side of the control.
        ASSERT_TRUE(host.CreateShown(kWidth + 20, kHeight + 20));
        // The control takes over a plain child, as it does a dialog's placeholder.
        const HWND hPlaceholder = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 10, 10, kWidth, kHeight,
                                                    host.m_hWnd, HMENU(100), nullptr, nullptr);
        ASSERT_NE(hPlaceholder, nullptr);
        // The reference is red and the other two are blue, so a test can tell which of them a pick
        // has changed.
        control.m_colors = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255)};
        ASSERT_TRUE(control.SubclassWindow(hPlaceholder));
        WindowTest::PumpUntilIdle();
    }
    void TearDown() override
    {
        if (control.m_hWnd != nullptr)
            control.DestroyWindow();
        host.DestroyWindow();
        WindowTest::PumpUntilIdle();
    }

    ColorTest::CHostWnd host;
    CVzColorCtrl control;
};

} // namespace

TEST_F(ColorCtrlTest, AClickPicksAtOnceWithOneNotification)
{
    // The cast holds only while the cell model is active, as it is before any SetColorModel call.
    auto& model = static_cast<CVzColorCtrl::cell_based_data_t&>(control.GetActiveModel());
    const CVzColorCtrl::cell_t& cell = model.GetCells()[20];
    // Corner 1 gives x, and y is halfway between corners 1 and 4: 10 and 30 give 20.
    const POINT centre = {cell.m_points[1].x, (cell.m_points[1].y + cell.m_points[4].y) / 2};
    ColorTest::ClickAt(control, centre);
    EXPECT_EQ(control.m_colors.current, cell.m_color);
    EXPECT_EQ(control.m_colors.previous, RGB(0, 0, 255));
    EXPECT_EQ(control.m_colors.reference, RGB(255, 0, 0));
    ASSERT_EQ(host.m_notified, std::vector<COLORREF>{cell.m_color});
    // The notification carries the address of the control's own record, so a receiver sees live
    // values and not a snapshot.
    EXPECT_EQ(host.m_records[0], LPARAM(&control.m_colors));
    EXPECT_FALSE(control.IsTracking());
    // The same cell again changes nothing and says nothing.
    ColorTest::ClickAt(control, centre);
    EXPECT_EQ(host.m_notified.size(), 1u);
}

TEST_F(ColorCtrlTest, ADragNotifiesEveryChangeAndOutsideTheControlIsHarmless)
{
    control.SetColorModel(1);
    const POINT path[] = {{50, 50}, {120, 80}, {120, 80}, {250, 200}, {kWidth + 60, -40}};
    // The press itself picks the first point, so the loop's first move repeats it and adds
    // nothing.
    ColorTest::MouseAt(control, path[0], MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(control.IsTracking());
    for (const POINT& point : path)
        ColorTest::MouseAt(control, point, MOUSEEVENTF_MOVE);
    ColorTest::MouseAt(control, path[4], MOUSEEVENTF_LEFTUP);
    EXPECT_FALSE(control.IsTracking());
    // One notification a distinct colour: the repeated point and the clamped corner add none twice.
    ASSERT_EQ(host.m_notified.size(), 4u);
    for (size_t i = 1; i < host.m_notified.size(); ++i)
        EXPECT_NE(host.m_notified[i], host.m_notified[i - 1]);
    EXPECT_EQ(control.m_colors.current, host.m_notified.back());
    // In a drag the previous colour moves along too: it is the third colour notified, not the one
    // before the press.
    EXPECT_EQ(control.m_colors.previous, host.m_notified[2]);
}

TEST_F(ColorCtrlTest, OtherButtonsDoNothingAndAKeyEndsTheDrag)
{
    control.SetColorModel(1);
    for (const DWORD dwButtons : {DWORD(MOUSEEVENTF_RIGHTDOWN), DWORD(MOUSEEVENTF_RIGHTUP),
                                  DWORD(MOUSEEVENTF_MIDDLEDOWN), DWORD(MOUSEEVENTF_MIDDLEUP)})
        ColorTest::MouseAt(control, {100, 100}, dwButtons);
    EXPECT_TRUE(host.m_notified.empty());
    EXPECT_EQ(control.m_colors.current, RGB(0, 0, 255));

    // The key goes to the window with the focus, which must be the control to end the drag.
    control.SetFocus();
    ColorTest::MouseAt(control, {100, 100}, MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(control.IsTracking());
    // Stored instead of assumed, since only moves after the key are in question.
    const size_t nAfterPress = host.m_notified.size();
    WindowTest::SendKeys({{VK_SHIFT, true}, {VK_SHIFT, false}});
    EXPECT_FALSE(control.IsTracking());
    ColorTest::MouseAt(control, {300, 150}, MOUSEEVENTF_MOVE);
    EXPECT_EQ(host.m_notified.size(), nAfterPress) << "no drag after the key";
    // The injected press is still down for the system; without this release it would carry over
    // into later tests.
    ColorTest::MouseAt(control, {300, 150}, MOUSEEVENTF_LEFTUP);
}

TEST_F(ColorCtrlTest, SetColorNotifiesOnRequestAndKeepsThePreviousColour)
{
    control.SetColor(RGB(1, 2, 3), true);
    EXPECT_EQ(host.m_notified, std::vector<COLORREF>{RGB(1, 2, 3)});
    EXPECT_EQ(control.m_colors.previous, RGB(0, 0, 255));
    control.SetColor(RGB(4, 5, 6), false);
    EXPECT_EQ(host.m_notified.size(), 1u);
    EXPECT_EQ(control.GetActiveModel().GetColor(), RGB(4, 5, 6));
    // The colour already current still goes to the model.
    control.GetActiveModel().SetColor(RGB(9, 9, 9));
    // A notification is asked for, but the control's current colour does not change, so the count
    // below stays at 1.
    control.SetColor(RGB(4, 5, 6), true);
    EXPECT_EQ(control.GetActiveModel().GetColor(), RGB(4, 5, 6));
    EXPECT_EQ(host.m_notified.size(), 1u);
}

TEST_F(ColorCtrlTest, ResizingKeepsTheCellsColoursAndEveryModelHasAPicture)
{
    auto& cells = static_cast<CVzColorCtrl::cell_based_data_t&>(control.GetActiveModel());
    const COLORREF clrCell = cells.GetCells()[30].m_color;
    control.SetWindowPos(nullptr, 0, 0, kWidth / 2, kHeight / 2, SWP_NOMOVE | SWP_NOZORDER);
    // A new size moves the cells but must not recolour them.
    EXPECT_EQ(cells.GetCells()[30].m_color, clrCell);
    EXPECT_EQ(cells.m_nWidth, kWidth / 2);
    // Back to full size for the pictures.
    control.SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    control.SetColor(RGB(40, 160, 90), false);
    for (int nModel = 0; nModel < CVzColorCtrl::kModelCount; ++nModel) {
        control.SetColorModel(nModel);
        // The colour set once before the loop has to carry over to each model that becomes active.
        EXPECT_EQ(control.GetActiveModel().GetColor(), RGB(40, 160, 90)) << nModel;
        const std::string name = "model-" + std::to_string(nModel);
        EXPECT_TRUE(ColorTest::WritePicture(control.m_hWnd, name.c_str(), true)) << nModel;
    }
    CString strName;
    CVzColorCtrl::GetColorModelName(strName, 3);
    EXPECT_EQ(strName, CString(_T(" hue, saturation and luminance - roller")));
    CVzColorCtrl::GetColorModelName(strName, 15);
    // The string still held the name fetched before, so this also shows that an index without a
    // name clears it.
    EXPECT_TRUE(strName.IsEmpty());
}
