// Tool bars docked in a circle of dock bars: the gripper runs down the side of a horizontal bar, and
// the bar's size leaves its client area room for every button, none cut and none pushed behind the
// content-expand button.
#include "tests/toolkit/bars/bars/CustomizeModeFixture.h"

#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

TEST_F(CustomizeModeTest, ToolBarsDockedInACircleShowEveryButtonWhole)
{
    for (CVzToolControlBar* pBar : {m_pFirst, m_pSecond}) {
        CRect rcClient, rcWindow;
        pBar->GetClientRect(rcClient);
        pBar->GetWindowRect(rcWindow);
        EXPECT_LT(rcClient.Width(), rcWindow.Width()) << "the gripper takes the side";
        EXPECT_GE(rcClient.Height(), rcWindow.Height() - 2) << "and leaves the height to the buttons";
        const CVzBarContentExpandButton* pExpand = pBar->GetContentExpandButton();
        EXPECT_TRUE(!pExpand || pExpand->m_arrHidden.GetSize() == 0) << "no button is hidden";
        for (int i = 0; i < pBar->GetButtonCount(); ++i) {
            const CVzBarButton* pButton = pBar->GetButton(i);
            if (pButton == pExpand || !pButton->IsVisible())
                continue;
            CRect rcBoth;
            rcBoth.IntersectRect(pButton->GetRect(), rcClient);
            EXPECT_EQ(rcBoth, pButton->GetRect()) << "button " << i << " lies whole in the client area";
        }
    }
}

} // namespace
