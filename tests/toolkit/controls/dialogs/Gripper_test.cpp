// The size gripper: its place in the corner, its hit codes, its triangular shape, and when it shows.
#include <gtest/gtest.h>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"

using namespace dialog_test;

namespace {

constexpr int kGripperSize = 16;

LRESULT HitTest(HWND hWnd)
{
    return ::SendMessage(hWnd, WM_NCHITTEST, 0, 0);
}

TEST(Gripper, SitsInTheCornerAfterEveryResize)
{
    DialogPtr<> pDialog = CreateShown(IDD_RESIZABLE);
    ASSERT_TRUE(pDialog);
    CVzWSGripper& gripper = pDialog->GetGripper();
    ASSERT_NE(gripper.GetSafeHwnd(), nullptr);
    EXPECT_EQ(gripper.GetDlgCtrlID(), int(CVzWSGripper::kControlId));
    for (const SIZE client : {SIZE{500, 400}, SIZE{640, 333}}) {
        SetClientSize(*pDialog, client.cx, client.cy);
        EXPECT_EQ(ChildRect(gripper.m_hWnd),
                  CRect(client.cx - kGripperSize, client.cy - kGripperSize, client.cx, client.cy))
            << client.cx << " x " << client.cy;
    }
    EXPECT_TRUE(gripper.IsWindowVisible());
    EXPECT_EQ(gripper.SendMessage(WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATEANDEAT);
}

// Only the lower-right half of the square is the gripper's; the rest belongs to what lies below.
TEST(Gripper, TriangularRegion)
{
    DialogPtr<> pDialog = CreateShown(IDD_RESIZABLE);
    ASSERT_TRUE(pDialog);
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(pDialog->GetGripper().m_hWnd, region), ERROR);
    const struct
    {
        POINT point;
        bool bInside;
    } rows[] = {{{14, 14}, true}, {{14, 4}, true}, {{4, 14}, true}, {{2, 2}, false}, {{10, 3}, false}};
    for (const auto& row : rows)
        EXPECT_EQ(region.PtInRegion(row.point) != FALSE, row.bInside) << row.point.x << "," << row.point.y;
}

TEST(Gripper, HitCodes)
{
    DialogPtr<> pDialog = CreateShown(IDD_RESIZABLE);
    ASSERT_TRUE(pDialog);
    EXPECT_EQ(HitTest(pDialog->GetGripper().m_hWnd), HTBOTTOMRIGHT) << "normal";

    // A change of layout direction makes a new gripper at the next position change.
    const HWND hFirstGripper = pDialog->GetGripper().m_hWnd;
    pDialog->ModifyStyleEx(0, WS_EX_LAYOUTRTL, SWP_FRAMECHANGED);
    EXPECT_NE(pDialog->GetGripper().m_hWnd, hFirstGripper);
    EXPECT_FALSE(::IsWindow(hFirstGripper));
    EXPECT_EQ(HitTest(pDialog->GetGripper().m_hWnd), HTBOTTOMLEFT) << "right to left";
    pDialog->ModifyStyleEx(WS_EX_LAYOUTRTL, 0, SWP_FRAMECHANGED);

    pDialog->ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(pDialog->IsZoomed());
    EXPECT_EQ(HitTest(pDialog->GetGripper().m_hWnd), HTNOWHERE) << "maximised";
}

// Without a sizing frame the gripper window is only made when first asked for, then in its corner.
TEST(Gripper, HiddenWithoutASizingFrameUntilAskedFor)
{
    DialogPtr<> pDialog = CreateShown(IDD_FIXED);
    ASSERT_TRUE(pDialog);
    CVzWSGripper& gripper = pDialog->GetGripper();
    EXPECT_EQ(gripper.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(pDialog->IsGripperShown());
    pDialog->ShowSizeGripper(true);
    ASSERT_NE(gripper.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(gripper.IsWindowVisible());
    CRect client;
    pDialog->GetClientRect(&client);
    EXPECT_EQ(ChildRect(gripper.m_hWnd),
              CRect(client.right - kGripperSize, client.bottom - kGripperSize, client.right, client.bottom));
    SetClientSize(*pDialog, client.Width() + 40, client.Height() + 30);
    EXPECT_EQ(ChildRect(gripper.m_hWnd).BottomRight(), CPoint(client.Width() + 40, client.Height() + 30));
    pDialog->ShowSizeGripper(false);
    EXPECT_FALSE(gripper.IsWindowVisible());
}

} // namespace
