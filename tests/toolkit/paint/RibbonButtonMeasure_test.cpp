// Measuring a bar button on the ribbon that is no ribbon button (a field or picker with a ribbon node):
// without text it keeps a gap of 7 before its drop-down part; without a node it takes no room. A colour
// button is padded like a ribbon button; the Office 2007 looks' smallest button follows the font.
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/buttons/VzBarColorButton.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/ribbon/nodes/VzRibbonNode.h"

#include <gtest/gtest.h>


namespace {

constexpr int kDropDownWidth = 40;
// Any command: a button of command 0 is a separator.
constexpr UINT kIdCommand = 100;

// A drop-down part wider than the smallest button, so that the gap shows in the width.
class CWideDropDownTheme : public CVzPaintManager
{
public:
    int GetDropDownButtonExtent(CObject*, LPARAM) const override { return kDropDownWidth; }
};

class CNodeButton : public CVzBarButton
{
public:
    CNodeButton(CVzRibbonNode* pNode, bool bDropDown) : CVzBarButton(nullptr, kIdCommand), m_pNode(pNode), m_bDropDown(bDropDown) {}
    CVzRibbonNode* GetRibbonNode() const override { return m_pNode; }
    bool IsDropDownArrowShown() const override { return m_bDropDown; }
    CString GetText() const override { return CString(); }

private:
    CVzRibbonNode* m_pNode;
    bool m_bDropDown;
};

TEST(RibbonButtonMeasureTest, TextlessBarButtonKeepsAGapBeforeItsDropDown)
{
    CWideDropDownTheme theme;
    theme_test::Install(theme);
    CVzRibbonNode node;
    CNodeButton withDropDown(&node, true), withoutNode(nullptr, true);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    for (const int nLayout : {0, 1}) {
        const CRect pad = theme.GetRibbonButtonContentPadding(&withDropDown);
        const int nPadding = theme.ScaleForDpi(pad.left, 0) + theme.ScaleForDpi(pad.right, 0);
        const int nExpected = 7 + kDropDownWidth + nPadding;
        ASSERT_GT(nExpected - 7, theme.ScaleForDpi(22, 0)) << "the smallest width would hide the gap";
        EXPECT_EQ(theme.MeasureRibbonButton(dc, nLayout, &withDropDown).cx, nExpected) << "layout " << nLayout;
        EXPECT_EQ(theme.MeasureRibbonButton(dc, nLayout, &withoutNode), CSize(0, 0)) << "layout " << nLayout;
    }
}

TEST(RibbonButtonMeasureTest, ColourButtonIsPaddedLikeARibbonButton)
{
    CVzBarColorButton color(nullptr, kIdCommand);
    CVzBarButton plain(nullptr, kIdCommand);
    auto base = theme_test::MakeInstalled<CVzPaintManager>();
    EXPECT_EQ(base->GetRibbonButtonContentPadding(&color), CRect(3, 0, 3, 0));
    EXPECT_EQ(base->GetRibbonButtonContentPadding(&plain), CRect(0, 0, 0, 0));
    auto r1 = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R1>();
    EXPECT_EQ(r1->GetRibbonButtonContentPadding(&color), CRect(3, 0, 3, 0));
    EXPECT_EQ(r1->GetRibbonButtonContentPadding(&plain), CRect(0, 0, 0, 0));
}

// The smallest small button is the font's height plus 6; only Windows Vista and later at 96 DPI raise
// it to 22 when it is not above that.
TEST(RibbonButtonMeasureTest, Office2007SmallestButtonFollowsTheFontBeforeVista)
{
    auto theme = theme_test::MakeInstalled<CVzPaintManagerOffice2007_R2_LunaBlue>();
    if (theme->IsHighContrast())
        GTEST_SKIP() << "high contrast measures the classic way";
    ASSERT_LE(g_PaintManagerHolder.m_nDpiY, 96) << "the raise applies at 96 DPI";
    CVzRibbonNode node;
    CNodeButton button(&node, false);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont* pOld = dc.SelectObject(&theme->fontExtra1);
    TEXTMETRIC tm = {};
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    dc.SelectObject(pOld);
    const int nFont = tm.tmHeight + 6;
    ASSERT_LT(nFont, 22) << "a font this large hides the raise";
    {
        theme_test::OsFlagsOverride vista(CVzPaintManager::CVzPaintManagerAutoPtr::kOsVistaOrLater);
        EXPECT_EQ(theme->MeasureRibbonButton(dc, 0, &button).cy, theme->ScaleForDpi(22, 1));
    }
    theme_test::OsFlagsOverride xp(CVzPaintManager::CVzPaintManagerAutoPtr::kOsWinXPOrLater);
    EXPECT_EQ(theme->MeasureRibbonButton(dc, 0, &button).cy, theme->ScaleForDpi(nFont, 1));
}

} // namespace
