// Pictures of the resizable dialog with its gripper in two themes, left under the build tree.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "PngWriter.h"
#include "VzPaintManagerAutoPtr.h"
#include "VzPaintManagerOffice2003.h"
#include "VzPaintManagerXP.h"
#include "WindowTestHarness.h"
#include "TestPaths.h"

#include <functional>
#include <string>

using namespace dialog_test;

namespace {

// A pixel of the gripper's lines differs from the dialog face just left of the gripper's bottom row,
// where no control stands.
bool HasGripLines(const WindowTest::CCapture& capture, const CRect& gripper)
{
    const COLORREF clrFace = capture.Pixel(gripper.left - 2, gripper.bottom - 1);
    for (int y = gripper.top; y < gripper.bottom; ++y)
        for (int x = gripper.left; x < gripper.right; ++x)
            if (capture.Pixel(x, y) != clrFace)
                return true;
    return false;
}

TEST(Picture, DialogWithGripperInTwoThemes)
{
    const struct
    {
        const char* name;
        std::function<CVzPaintManager*()> make;
    } themes[] = {
        {"xp", [] { return new CVzPaintManagerXP(); }},
        {"office2003", [] { return new CVzPaintManagerOffice2003(); }},
    };
    for (const auto& theme : themes) {
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(theme.make())) << theme.name;
        DialogPtr<> pDialog = CreateShown(IDD_RESIZABLE);
        ASSERT_TRUE(pDialog);
        pDialog->SetDlgItemText(IDC_NAME, _T("Sensor 7"));
        pDialog->SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(_T("First line")));
        const struct
        {
            UINT nId;
            POINT ptLeftTop;
            POINT ptRightBottom;
        } anchors[] = {{IDC_NAME, {0, 0}, {100, 0}},
                       {IDC_LIST, {0, 0}, {100, 100}},
                       {IDC_CENTRE, {50, 100}, {50, 100}},
                       {IDOK, {100, 100}, {100, 100}}};
        for (const auto& anchor : anchors)
            ASSERT_TRUE(pDialog->AnchorControlById(anchor.nId, anchor.ptLeftTop, anchor.ptRightBottom));
        SetClientSize(*pDialog, 420, 260);
        pDialog->SetWindowPos(&CWnd::wndTop, 20, 20, 0, 0, SWP_NOSIZE);
        pDialog->UpdateWindow();
        WindowTest::PumpUntilIdle();

        // What the screen shows, as the dialog painted itself.
        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreen(pDialog->m_hWnd, capture)) << theme.name;
        CRect window, gripper;
        pDialog->GetWindowRect(&window);
        pDialog->GetGripper().GetWindowRect(&gripper);
        gripper.OffsetRect(-window.left, -window.top);
        EXPECT_TRUE(HasGripLines(capture, gripper)) << theme.name;
        const std::string path = zem8test::BinaryPath(
            std::string("tests/toolkit/controls/resizable_dialog_") + theme.name + ".png");
        EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
    }
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

} // namespace
