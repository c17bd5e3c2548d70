// A pop-up dialog with the themed frame: its caption icon opens the system menu as a toolkit menu under
// the caption, and a picture of the dialog with the menu open.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/DialogTemplateBuilder.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "tests/support/WindowTestHarness.h"

namespace {

using CThemedDialog = CVzNCW<CVzResizableDialog>;
constexpr WORD kIdName = 100, kIdList = 101;

// Each test gets its own dialog, created from a template built in memory. SetUp also changes two
// settings that outlive the dialog, the global theme and the menu shadow option, so TearDown has
// to deal with both.
class ThemedDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The theme is set before the dialog exists, so the window is already created under it.
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
        // The shadow option is static and would carry over into later tests, so the value found
        // here is kept for TearDown.
        m_bShadows = CVzPopupMenuWnd::g_OptShadows;
        CVzPopupMenuWnd::g_OptShadows = false;
        // Template sizes are dialog units, which scale with the font, so the tests ask the window
        // for its pixel size. Without WS_VISIBLE the dialog stays hidden until SetWindowPos shows
        // it.
        WindowTest::CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0,
                                                   200, 110, L"Connection", L"MS Shell Dlg");
        builder.AddItem(WindowTest::CDialogTemplateBuilder::kStatic, 0xFFFF, WS_CHILD | WS_VISIBLE, 7, 9, 40,
                        8, L"Port:");
        builder.AddItem(WindowTest::CDialogTemplateBuilder::kEdit, kIdName,
                        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 50, 7, 143, 14, L"COM3");
        builder.AddItem(WindowTest::CDialogTemplateBuilder::kListBox, kIdList,
                        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 7, 26, 186, 60);
        builder.AddItem(WindowTest::CDialogTemplateBuilder::kButton, IDOK,
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 143, 90, 50, 14, L"OK");
        ASSERT_TRUE(m_dialog.CreateIndirect(builder.Get(), nullptr));
        // The caption shows the icon the system menu opens from.
        m_dialog.SendMessage(WM_SETICON, ICON_SMALL,
                             reinterpret_cast<LPARAM>(::LoadIconW(nullptr, MAKEINTRESOURCEW(32512))));
        // SWP_NOSIZE makes the two zeros ignored. Topmost keeps ordinary windows from covering the
        // dialog when the screen is captured.
        m_dialog.SetWindowPos(&CWnd::wndTopMost, 60, 60, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        ASSERT_TRUE(WindowTest::Activate(m_dialog.m_hWnd))
            << "the dialog did not become the foreground window";
    }
    void TearDown() override
    {
        // Open menus are closed and their pending messages handled while the dialog still exists.
        // The theme is cleared last, when no dialog is left to paint with it.
        CVzPopupMenuWnd::stat_CloseOpenMenus();
        WindowTest::PumpUntilIdle();
        // GoogleTest runs TearDown even after a failed assertion in SetUp, so there may be no
        // window here.
        if (m_dialog.GetSafeHwnd() != nullptr)
            m_dialog.DestroyWindow();
        CVzPopupMenuWnd::g_OptShadows = m_bShadows;
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }

    CThemedDialog m_dialog;
    bool m_bShadows = false;
};

TEST_F(ThemedDialogTest, ItsOwnSizeLimitsAreTheFramesFollowedByTheAnchoringLayers)
{
    MINMAXINFO info = {}, frameInfo = {};
    EXPECT_TRUE(m_dialog.FillMinMaxInfo(&info));
    // The qualified name bypasses virtual dispatch and gives the frame's limits alone, to compare
    // with the combined answer above.
    ASSERT_TRUE(m_dialog.CVzNcFrameImpl::GetMinMaxInfo(frameInfo));
    // Without this check, two structures left at zero would pass the comparison of heights.
    ASSERT_GT(frameInfo.ptMaxSize.y, 0);
    RECT rcWindow = {};
    m_dialog.GetWindowRect(&rcWindow);
    EXPECT_EQ(info.ptMaxSize.y, frameInfo.ptMaxSize.y) << "the themed frame's maximised height";
    EXPECT_EQ(info.ptMaxTrackSize.x, frameInfo.ptMaxTrackSize.x);
    // The dialog has not been resized since it was created, so its present width is still its
    // first one.
    EXPECT_EQ(info.ptMinTrackSize.x, rcWindow.right - rcWindow.left) << "the anchoring layer's first size";
    MINMAXINFO same = {};
    EXPECT_TRUE(m_dialog.GetMinMaxInfo(same));
    // MINMAXINFO is five POINTs without padding, so comparing bytes compares every field exactly.
    EXPECT_EQ(std::memcmp(&same, &info, sizeof(info)), 0) << "the frame asks the same";
}

TEST_F(ThemedDialogTest, CaptionIconOpensTheToolkitSystemMenu)
{
    ASSERT_TRUE(m_dialog.IsThemedFrameEnabled());
    RECT rcWindow = {};
    m_dialog.GetWindowRect(&rcWindow);
    RECT rcIcon = {};
    m_dialog.GetFramePartRect(rcIcon, HTSYSMENU);
    ASSERT_FALSE(::IsRectEmpty(&rcIcon));
    // The icon rectangle is relative to the window's corner, so the window's position is added to
    // reach screen coordinates.
    const POINT ptIcon = {rcWindow.left + (rcIcon.left + rcIcon.right) / 2,
                          rcWindow.top + (rcIcon.top + rcIcon.bottom) / 2};
    // Sent messages do not move the pointer, so it is placed to agree with the coordinates they
    // carry.
    ASSERT_TRUE(::SetCursorPos(ptIcon.x, ptIcon.y));
    EXPECT_EQ(m_dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptIcon.x, ptIcon.y)), HTSYSMENU);
    m_dialog.SendMessage(WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(ptIcon.x, ptIcon.y));
    WindowTest::PumpUntilIdle();
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::GetSite().GetTopMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_TRUE(m_dialog.IsSystemMenuOpen());
    EXPECT_GE(pMenu->ItemFindByCmdID(SC_CLOSE), 0);
    CRect rcMenu;
    pMenu->GetWindowRect(&rcMenu);
    // The client area's origin on the screen marks the lower edge of the caption.
    POINT ptClient = {0, 0};
    m_dialog.ClientToScreen(&ptClient);
    EXPECT_EQ(rcMenu.top, ptClient.y) << "the menu opens under the caption";

    CRect rcBoth;
    // The menu may reach beyond the dialog, so the picture takes the smallest rectangle holding
    // both.
    rcBoth.UnionRect(&rcWindow, &rcMenu);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreenRect(rcBoth, capture));
    const std::string path = zem8test::BinaryPath("tests/toolkit/controls/themed_dialog_system_menu.png");
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
}

} // namespace
