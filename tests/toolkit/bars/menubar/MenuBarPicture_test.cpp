// Pictures of the menu bar with its Edit menu open, in three themes, as the screen shows them: the
// button that opened the menu shows in it, and no part of the menu's window is left unpainted; the
// button joined to its open menu leaves its pressed look to the menu's joint.
#include "tests/toolkit/bars/menubar/MenuBarTestSupport.h"

#include <filesystem>
#include <vector>

#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace menubartest {
namespace {

struct ThemeCase
{
    const char* pszName;
    CVzPaintManager* (*pfnCreate)();
};

class MenuBarPictureTest : public MenuBarTest, public ::testing::WithParamInterface<ThemeCase>
{
};

TEST_P(MenuBarPictureTest, OpenMenuUnderItsPressedButton)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(GetParam().pfnCreate()));
    m_pFrame->RecalcLayout();
    m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    Settle();
    Tap('E', true);
    Settle();
    CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    ASSERT_NE(pMenu, nullptr);
    // The menu drops from the button's lower edge at its left, or, combined with it, takes the button in.
    CRect rcButton = m_pBar->GetButtonRect(1), rcMenu;
    m_pBar->ClientToScreen(rcButton);
    pMenu->GetWindowRect(rcMenu);
    const bool bCombined = (pMenu->GetPlacementFlags() & CVzPopupBaseWnd::kPlacementCombined) != 0;
    EXPECT_NEAR(rcMenu.top, bCombined ? rcButton.top : rcButton.bottom, 2);
    EXPECT_NEAR(rcMenu.left, rcButton.left, 2);
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureScreen(m_hWndFrame, capture));
    // Nothing of the menu's window is left unpainted: the button's area (with the strip beside it where
    // a shadow could fall) holds only the few black pixels of its text.
    CRect rcFrame;
    m_pFrame->GetWindowRect(rcFrame);
    CRect rcCheck(rcButton.left, rcButton.top, rcButton.right + pMenu->GetShadowSize(), rcButton.bottom);
    rcCheck.OffsetRect(-rcFrame.left, -rcFrame.top);
    int nBlack = 0;
    for (int y = rcCheck.top; y < rcCheck.bottom; ++y)
        for (int x = rcCheck.left; x < rcCheck.right; ++x)
            nBlack += capture.Pixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_LT(nBlack, rcCheck.Width() * rcCheck.Height() / 6)
        << "black pixels in " << rcCheck.Width() << " x " << rcCheck.Height();
    const std::filesystem::path path =
        zem8test::BinaryPath(std::string("tests/toolkit/bars/menubar-open-") + GetParam().pszName + ".png");
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(WindowTest::WritePng(capture, path.wstring()));
    Tap(VK_ESCAPE);
    Settle();
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(nullptr));
}

// How a theme was asked to paint one button.
struct ButtonLooks
{
    struct Look
    {
        bool bPushed, bHover, bTransparent;
    };
    CObject* m_pButton = nullptr;
    std::vector<Look> m_looks;
};

// A theme that keeps those looks.
template <class TTheme> class CButtonLookTheme : public TTheme
{
public:
    explicit CButtonLookTheme(ButtonLooks& looks) : m_looks(looks) {}
    void PaintPushButton(CDC& dc, CVzPaintManager::PAINTPUSHBUTTONDATA& data) override
    {
        if (m_looks.m_pButton && data.m_pSource == m_looks.m_pButton)
            m_looks.m_looks.push_back(
                {bool(data.m_bPushed), bool(data.m_bHover), bool(data.m_bTransparentBackground)});
        TTheme::PaintPushButton(dc, data);
    }

private:
    ButtonLooks& m_looks;
};

TEST_F(MenuBarTest, AButtonJoinedToItsOpenMenuPaintsOnlyItsContentOverTheJoint)
{
    // The Office XP look joins the menu to its button; the Visual Studio 2008 look places it below.
    for (const bool bJoined : {true, false}) {
        ButtonLooks looks;
        CVzPaintManager* pTheme = bJoined
                                      ? static_cast<CVzPaintManager*>(new CButtonLookTheme<CVzPaintManagerXP>(looks))
                                      : new CButtonLookTheme<CVzPaintManagerStudio2008>(looks);
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
        m_pFrame->RecalcLayout();
        Settle();
        Tap('E', true);
        Settle();
        CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
        ASSERT_NE(pMenu, nullptr);
        ASSERT_EQ((pMenu->GetPlacementFlags() & CVzPopupBaseWnd::kPlacementCombined) != 0, bJoined);
        looks.m_pButton = m_pBar->GetButton(1);
        // The bar and the menu paint the button once more while the menu is open.
        m_pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        pMenu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ASSERT_FALSE(looks.m_looks.empty()) << bJoined;
        for (const auto& look : looks.m_looks) {
            EXPECT_EQ(look.bPushed, !bJoined) << bJoined;
            EXPECT_FALSE(look.bHover) << bJoined;
            EXPECT_EQ(look.bTransparent, bJoined) << bJoined;
        }
        Tap(VK_ESCAPE);
        Settle();
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(nullptr));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Themes, MenuBarPictureTest,
    ::testing::Values(
        ThemeCase{"office2007",
                  []() -> CVzPaintManager* { return new CVzPaintManagerOffice2007_R2_LunaBlue; }},
        ThemeCase{"studio2008", []() -> CVzPaintManager* { return new CVzPaintManagerStudio2008; }},
        ThemeCase{"xp", []() -> CVzPaintManager* { return new CVzPaintManagerXP; }}),
    [](const ::testing::TestParamInfo<ThemeCase>& info) { return std::string(info.param.pszName); });

} // namespace
} // namespace menubartest
