// The size gripper: its place in the corner, its hit codes, its triangular shape, and when it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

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
TEST(Gripper, MadeHiddenWithoutASizingFrameAndShownWhenAskedFor)
{
    DialogPtr<> pDialog = CreateShown(IDD_FIXED);
    ASSERT_TRUE(pDialog);
    CVzWSGripper& gripper = pDialog->GetGripper();
    ASSERT_NE(gripper.GetSafeHwnd(), nullptr) << "the gripper is made hidden";
    EXPECT_FALSE(gripper.IsWindowVisible());
    EXPECT_FALSE(pDialog->IsGripperShown());
    pDialog->ShowSizeGripper(true);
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

// A theme that records the windows whose painting it hears the end of.
class CSessionTheme : public CVzPaintManager
{
public:
    void OnPaintSessionComplete(CWnd* pWnd, LPARAM) override { m_painted.push_back(pWnd); }
    std::vector<CWnd*> m_painted;
};

TEST(Gripper, TheThemeHearsTheEndOfItsPainting)
{
    DialogPtr<> pDialog = CreateShown(IDD_RESIZABLE);
    ASSERT_TRUE(pDialog);
    auto* pTheme = new CSessionTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    CVzWSGripper& gripper = pDialog->GetGripper();
    ASSERT_NE(gripper.GetSafeHwnd(), nullptr);
    gripper.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(std::count(pTheme->m_painted.begin(), pTheme->m_painted.end(), &gripper), 1);
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

} // namespace
