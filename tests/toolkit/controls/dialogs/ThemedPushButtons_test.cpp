// A dialog's plain push buttons, made toolkit buttons as the application's dialogs make them, in every
// Office 2007 look: each shows a frame against the dialog and text that stands out from its face, also
// in the looks whose push-button skins are not among the program's resources. Pictures under the
// build tree (tests/toolkit/controls/pictures/push-buttons-<look>.png).
#include <gtest/gtest.h>

#include "tests/toolkit/controls/dialogs/DialogTestSupport.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R3.h"
#include "tests/support/WindowTestHarness.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

using namespace dialog_test;

namespace {

class CSubclassingDialog : public CVzResizableDialog
{
public:
    CSubclassingDialog() { m_bSubclassChildren = true; }
};

int Luminance(COLORREF color)
{
    return (GetRValue(color) * 299 + GetGValue(color) * 587 + GetBValue(color) * 114) / 1000;
}

// The button's area of the picture: its face is the colour most of its inside shows; its ink the
// pixels that differ from the face by at least a readable step of brightness.
struct ButtonLook
{
    COLORREF face = 0;
    int nInk = 0;
    int nFrameContrast = 0;
};

ButtonLook Measure(const WindowTest::CCapture& capture, const CRect& rcButton, COLORREF background)
{
    constexpr int kInset = 3, kReadableStep = 80;
    std::map<COLORREF, int> counts;
    for (int y = rcButton.top + kInset; y < rcButton.bottom - kInset; ++y)
        for (int x = rcButton.left + kInset; x < rcButton.right - kInset; ++x)
            ++counts[capture.Pixel(x, y)];
    ButtonLook look;
    look.face = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                    return a.second < b.second;
                })->first;
    for (const auto& [color, count] : counts)
        if (std::abs(Luminance(color) - Luminance(look.face)) >= kReadableStep)
            look.nInk += count;
    // The outline: its strongest step from the dialog's own background.
    const auto outline = [&](int x, int y) {
        look.nFrameContrast =
            std::max(look.nFrameContrast, std::abs(Luminance(capture.Pixel(x, y)) - Luminance(background)));
    };
    for (int x = rcButton.left; x < rcButton.right; ++x) {
        outline(x, rcButton.top);
        outline(x, rcButton.bottom - 1);
    }
    for (int y = rcButton.top; y < rcButton.bottom; ++y) {
        outline(rcButton.left, y);
        outline(rcButton.right - 1, y);
    }
    return look;
}

class ThemedPushButtons : public ::testing::Test
{
protected:
    void TearDown() override { g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerXP); }
};

TEST_F(ThemedPushButtons, EveryOffice2007LookFramesItsButtonsAndKeepsTheirTextReadable)
{
    const struct
    {
        const char* name;
        std::function<CVzPaintManager*()> make;
    } looks[] = {
        {"r1", [] { return new CVzPaintManagerOffice2007_R1; }},
        {"r2-luna-blue", [] { return new CVzPaintManagerOffice2007_R2_LunaBlue; }},
        {"r2-obsidian", [] { return new CVzPaintManagerOffice2007_R2_Obsidian; }},
        {"r2-silver", [] { return new CVzPaintManagerOffice2007_R2_Silver; }},
        {"r3-obsidian", [] { return new CVzPaintManagerOffice2007_R3_Obsidian; }},
        {"r3-silver", [] { return new CVzPaintManagerOffice2007_R3_Silver; }},
        {"blue", [] { return new CVzPaintManagerOffice2007_Blue; }},
        {"black", [] { return new CVzPaintManagerOffice2007_Black; }},
        {"silver", [] { return new CVzPaintManagerOffice2007_Silver; }},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(look.make()));
        const CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
        if (pTheme->IsHighContrast() ||
            CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits)
            GTEST_SKIP() << "high contrast and palette screens keep the plain look";
        DialogPtr<CSubclassingDialog> pDialog = CreateShown<CSubclassingDialog>(IDD_PLAIN_CHILDREN);
        ASSERT_TRUE(pDialog);
        pDialog->SetWindowPos(&CWnd::wndTop, 60, 60, 0, 0, SWP_NOSIZE);
        ASSERT_TRUE(WindowTest::Activate(pDialog->m_hWnd))
            << "the dialog did not become the foreground window";
        // The pointer rests on Apply as a user's would, then leaves for the dialog's empty corner.
        CRect rcApply = ChildRect(pDialog->GetDlgItem(IDC_PLAIN_PUSH)->m_hWnd);
        pDialog->ClientToScreen(&rcApply);
        WindowTest::SendMouse(rcApply.CenterPoint());
        CRect rcClient;
        pDialog->GetClientRect(&rcClient);
        pDialog->ClientToScreen(&rcClient);
        WindowTest::SendMouse({rcClient.left + 4, rcClient.bottom - 4});
        ::RedrawWindow(pDialog->m_hWnd, NULL, NULL,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        WindowTest::WaitForQuietDisplay();

        WindowTest::CCapture capture;
        ASSERT_TRUE(WindowTest::CaptureScreenRect(rcClient, capture));
        const std::filesystem::path path = zem8test::BinaryPath(
            std::string("tests/toolkit/controls/pictures/push-buttons-") + look.name + ".png");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));

        for (const UINT nId : {UINT(IDOK), UINT(IDC_PLAIN_PUSH)}) {
            SCOPED_TRACE(nId == IDOK ? "OK" : "Apply");
            const CRect rcButton = ChildRect(pDialog->GetDlgItem(int(nId))->m_hWnd);
            // The dialog's background just left of the button.
            const COLORREF background = capture.Pixel(rcButton.left - 3, rcButton.CenterPoint().y);
            const ButtonLook measured = Measure(capture, rcButton, background);
            EXPECT_GE(measured.nFrameContrast, 24) << "the button stands out from the dialog";
            EXPECT_GE(measured.nInk, 12)
                << "the caption stands out from the face 0x" << std::hex << measured.face;
        }
    }
}

} // namespace
