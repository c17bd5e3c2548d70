// Pictures of the resizable dialog with its gripper in two themes, left under the build tree.
#include <gtest/gtest.h>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"
#include "tests/support/PngWriter.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "tests/support/WindowTestHarness.h"
#include "tests/TestPaths.h"
#include "toolkit/controls/dialogs/VzSubclassChildControls.h"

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

// Share of the pixels of the rectangle, less the skipped one, in which two pictures of one size differ.
double DifferingShare(const WindowTest::CCapture& first, const WindowTest::CCapture& second,
                      const CRect& rect, const CRect& skipped)
{
    int nDiffering = 0, nCompared = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            if (skipped.PtInRect(CPoint(x, y)))
                continue;
            ++nCompared;
            nDiffering += first.Pixel(x, y) != second.Pixel(x, y) ? 1 : 0;
        }
    return double(nDiffering) / double(nCompared);
}

// Share of the pixels of the rectangle that are pure black.
double BlackShare(const WindowTest::CCapture& capture, const CRect& rect)
{
    int nBlack = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            nBlack += capture.Pixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
    return double(nBlack) / double(rect.Width() * rect.Height());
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
        // As in the application's dialogs, the plain children become toolkit controls.
        SubclassChildControls(pDialog->m_hWnd);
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

        // The dialog printed through WM_PRINT, frame and children included, looks as on the screen.
        WindowTest::CCapture printed;
        ASSERT_TRUE(WindowTest::CaptureWindow(pDialog->m_hWnd, printed)) << theme.name;
        const std::string printPath = zem8test::BinaryPath(
            std::string("tests/toolkit/controls/resizable_dialog_") + theme.name + "_print.png");
        EXPECT_TRUE(WindowTest::WritePng(printed, std::wstring(printPath.begin(), printPath.end())))
            << printPath;
        ASSERT_EQ(printed.nWidth, capture.nWidth);
        ASSERT_EQ(printed.nHeight, capture.nHeight);
        // The screen of the test display shows no frame (no window manager draws one): the client
        // areas are compared, and the printed frame must not be left black.
        CRect client;
        pDialog->GetClientRect(&client);
        pDialog->ClientToScreen(&client);
        client.OffsetRect(-window.left, -window.top);
        // The list box stays a plain system control, printed by the platform's default processing.
        const CRect list = ChildRect(pDialog->GetDlgItem(IDC_LIST)->m_hWnd) + client.TopLeft();
        EXPECT_LT(DifferingShare(printed, capture, client, list), 0.01) << theme.name;
        const CRect caption(0, 0, printed.nWidth, client.top);
        EXPECT_LT(BlackShare(printed, caption), 0.1) << theme.name;
        const CRect rightEdge(client.right, client.top, printed.nWidth, client.bottom);
        EXPECT_LT(BlackShare(printed, rightEdge), 0.1) << theme.name;
    }
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

} // namespace
