// A menu item's in-place field in the visual-styles look: a styled edit over the whole field, or the
// combo frame over it and its drop-down part when the item opens a sub-menu; the classic look without
// visual styles.
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"

#include <gtest/gtest.h>

namespace {

using PaintTest::kBackground;
using PaintTest::Surface;
using Data = CVzPaintManager::PAINTMENUITEMDATA;

// Records the frames the field asks for instead of drawing them.
class CFrameSpyTheme : public CVzPaintManagerNativeXP
{
public:
    void PaintControlFrame(CDC&, PAINTCONTROLFRAMEDATA& data) override
    {
        ++m_nEditFrames;
        m_rcEdit = data.m_rcFrame;
        m_bEditHover = data.m_bHover;
    }
    void PaintComboFrame(CDC&, PAINTCOMBOFRAMEDATA& data) override
    {
        ++m_nComboFrames;
        m_rcCombo = data.m_rcClient;
        m_bComboInMenu = data.m_bInMenuItem;
    }
    int m_nEditFrames = 0, m_nComboFrames = 0;
    RECT m_rcEdit = {}, m_rcCombo = {};
    bool m_bEditHover = false, m_bComboInMenu = false;
};

Data FieldItem(bool bPopup, bool bSelected, bool bEnabled)
{
    const RECT item = {0, 0, 200, 30};
    Data data(nullptr, item, item, 0, L"", L"", nullptr, bPopup, bSelected, false, false, false, bEnabled, false,
              false, false, 0, nullptr);
    data.m_rcInplaceEdit = RECT{40, 8, 140, 22};
    return data;
}

TEST(MenuInplaceEditTest, StyledFieldGrowsAndTakesTheStyledFrames)
{
    CFrameSpyTheme theme;
    theme_test::Install(theme);
    if (!CVzPaintManager::AreControlsStyled())
        GTEST_SKIP() << "without visual styles the field is the classic one";
    const int nDropDown = theme.GetDropDownButtonExtent(nullptr);
    // The field reaches 2 left, 2 up, 1 right and 2 down: 38..141 x 6..24.
    {
        Surface surface(200, 30);
        Data data = FieldItem(false, true, true);
        theme.PaintMenuItemInplaceEdit(surface.Dc(), data);
        EXPECT_EQ(surface.PaintedBounds(), CRect(38, 6, 141, 24));
        EXPECT_EQ(theme.m_nEditFrames, 1);
        // The styled edit frame lies 3 pixels inside the field.
        EXPECT_EQ(CRect(theme.m_rcEdit), CRect(41, 9, 138, 21));
        EXPECT_TRUE(theme.m_bEditHover);
        EXPECT_EQ(surface.Pixel(38, 6), ::GetSysColor(COLOR_WINDOW));
    }
    {
        Surface surface(200, 30);
        Data data = FieldItem(true, false, true);
        theme.PaintMenuItemInplaceEdit(surface.Dc(), data);
        EXPECT_EQ(theme.m_nComboFrames, 1);
        EXPECT_EQ(CRect(theme.m_rcCombo), CRect(38, 6, 141 + nDropDown, 24));
        EXPECT_TRUE(theme.m_bComboInMenu);
        EXPECT_EQ(surface.PaintedBounds(), CRect(38, 6, 141 + nDropDown, 24));
    }
    {
        // Disabled: a frame in the window colour round a face-coloured field, no styled frames.
        Surface surface(200, 30);
        Data data = FieldItem(false, false, false);
        theme.PaintMenuItemInplaceEdit(surface.Dc(), data);
        EXPECT_EQ(theme.m_nEditFrames, 1);
        EXPECT_EQ(surface.Pixel(38, 6), ::GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(surface.Pixel(140, 23), ::GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(surface.Pixel(90, 15), ::GetSysColor(COLOR_3DFACE));
        EXPECT_EQ(surface.Pixel(141, 15), kBackground);
    }
}

} // namespace
