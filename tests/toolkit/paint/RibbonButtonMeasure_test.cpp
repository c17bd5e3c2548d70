// Measuring a bar button on the ribbon that is no ribbon button (a field or picker with a ribbon node):
// without text it keeps a gap of 7 before its drop-down part; without a node it takes no room.
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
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

} // namespace
