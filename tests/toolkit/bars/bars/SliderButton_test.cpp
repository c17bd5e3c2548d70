// The slider button: its parts for a table of values, its maximum position, its measured size, and
// presses, drags and arrow steps given by real pointer input on a tool bar.
#include "tests/toolkit/bars/bars/BarVariantsTestSupport.h"

#include "tests/support/WindowTestHarness.h"
#include "toolkit/bars/commandbars/buttons/VzBarSliderButton.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

using SLIDER = CVzBarSliderButton;
constexpr UINT kSliderCmd = 5001;

TEST(SliderButtonTest, PartsFollowTheValues)
{
    struct Case
    {
        const char* pszName;
        UINT nRange, nPos, nPage;
        int nArrow, nControl;
        UINT nMax;
        // Thumb and page areas along x; the button spans 0..nControl.
        int nThumbLeft, nThumbRight, nPageBackRight, nPageForwardLeft;
    };
    const Case cases[] = {
        // Track 100 (no arrows), page 10 of 100: a 10-pixel thumb; without arrows the maximum is the range.
        {"proportional", 100, 0, 10, 0, 100, 100, 0, 10, 0, 10},
        {"middle", 100, 50, 10, 0, 100, 100, 45, 55, 45, 55},
        {"at the maximum", 100, 100, 10, 0, 100, 100, 90, 100, 90, 0},
        // With arrows the maximum is range - page; the track loses an arrow at each end.
        {"arrows", 100, 0, 10, 12, 124, 90, 12, 22, 0, 22},
        {"arrows at the maximum", 100, 90, 10, 12, 124, 90, 102, 112, 102, 0},
        // Page 0: a fixed thumb of the arrow extent, or of 6 without arrows.
        {"fixed thumb with arrows", 100, 0, 0, 12, 124, 100, 12, 24, 0, 24},
        {"fixed thumb", 100, 0, 0, 0, 100, 100, 0, 6, 0, 6},
        // Page 1 of 1000 over 100 pixels rounds to no thumb; 5 of 1000 rounds to 1 and grows to 6.
        {"thumb rounds to nothing", 1000, 0, 1, 0, 100, 1000, 0, 0, 0, 0},
        {"thumb of 0.3 pixels", 1000, 0, 3, 0, 100, 1000, 0, 0, 0, 0},
        {"thumb raised to 6", 1000, 0, 5, 0, 100, 1000, 0, 6, 0, 6},
        // A page as large as the range or an empty range: nothing to scroll.
        {"page covers the range", 100, 0, 100, 12, 124, 0, 0, 0, 0, 0},
        {"empty range", 0, 0, 0, 12, 124, 0, 0, 0, 0, 0},
        // A track of 5 pixels or less has no thumb and no page areas.
        {"short track", 100, 50, 10, 10, 25, 90, 0, 0, 0, 0},
        // A position above the maximum is kept, but its thumb stays at the end of the track.
        {"position above the maximum", 100, 150, 10, 0, 100, 100, 90, 100, 90, 0},
    };
    for (const Case& c : cases) {
        SLIDER slider(nullptr, kSliderCmd, 0, c.nRange, c.nPos, c.nPage, c.nArrow, c.nArrow, c.nControl, c.nControl);
        slider.SetRect(CRect(0, 0, c.nControl, 19));
        EXPECT_EQ(slider.GetMaxPos(), c.nMax) << c.pszName;
        EXPECT_EQ(slider.GetPos(), c.nPos) << c.pszName;
        const CRect rcThumb = slider.GetSliderPartRect(SLIDER::kPartThumb);
        EXPECT_EQ(rcThumb.left, c.nThumbLeft) << c.pszName;
        EXPECT_EQ(rcThumb.right, c.nThumbRight) << c.pszName;
        EXPECT_EQ(slider.GetSliderPartRect(SLIDER::kPartPageBack).right, c.nPageBackRight) << c.pszName;
        EXPECT_EQ(slider.GetSliderPartRect(SLIDER::kPartPageForward).left, c.nPageForwardLeft) << c.pszName;
        // The arrows take the ends of the control part, the track what lies between.
        EXPECT_EQ(slider.GetSliderPartRect(SLIDER::kPartArrowBack).Width(), c.nArrow) << c.pszName;
        EXPECT_EQ(slider.GetSliderPartRect(SLIDER::kPartArrowForward).left, c.nControl - c.nArrow) << c.pszName;
        EXPECT_EQ(slider.GetSliderPartRect(SLIDER::kPartTrack).Width(), c.nControl - 2 * c.nArrow) << c.pszName;
    }
}

TEST(SliderButtonTest, SettersKeepOrMoveThePosition)
{
    SLIDER slider(nullptr, kSliderCmd, 0, 100, 40, 10, 0, 0, 100, 100);
    slider.SetRect(CRect(0, 0, 140, 19));
    // The label takes what the control part leaves.
    EXPECT_EQ(slider.GetSliderPartRect(SLIDER::kPartLabel), CRect(0, 0, 40, 19));
    EXPECT_EQ(slider.GetSliderPartRect(SLIDER::kPartControl), CRect(40, 0, 140, 19));
    EXPECT_EQ(slider.SetPos(500), 40u);
    EXPECT_EQ(slider.GetPos(), 500u);
    EXPECT_TRUE(slider.GetSliderPartRect(SLIDER::kPartPageForward).IsRectEmpty());
    EXPECT_EQ(slider.GetSliderPartRect(SLIDER::kPartThumb).right, 140);
    // A smaller range moves the position down to it first.
    EXPECT_EQ(slider.SetTotalRange(60), 100u);
    EXPECT_EQ(slider.GetPos(), 60u);
    EXPECT_EQ(slider.SetPageSize(0), 10u);
    EXPECT_EQ(slider.SetControlExtentH(80), 100);
    EXPECT_EQ(slider.GetSliderPartRect(SLIDER::kPartControl), CRect(60, 0, 140, 19));
    // A slider never opens a menu and takes no control.
    EXPECT_FALSE(slider.IsAbleToTrackMenu());
    EXPECT_EQ(slider.OnTrackPopup(CPoint(70, 5), false, false), -1);
    EXPECT_EQ(slider.GetMenu(), nullptr);
}

class SliderOnBarTest : public BarVariantsTest
{
protected:
    void SetUp() override
    {
        BarVariantsTest::SetUp();
        ASSERT_NE(g_CmdManager->CmdAllocPtr(CVzCmdManager::kDefaultProfileName, kSliderCmd), nullptr);
        m_pSlider = new SLIDER(m_pBar, kSliderCmd, 0, 100, 0, 10, 12, 12, 100, 100);
        ASSERT_TRUE(m_pBar->InsertButtonObject(0, m_pSlider, false));
        LayOut();
    }
    void TearDown() override
    {
        BarVariantsTest::TearDown();
        g_CmdManager->CmdRemove(CVzCmdManager::kDefaultProfileName, kSliderCmd);
    }
    // Presses at the bar point, moves to the second one and lets go there, all as queued real input.
    void Drag(CPoint ptFrom, CPoint ptTo)
    {
        WindowTest::QueueMouse(ToScreen(ptFrom));
        WindowTest::QueueMouse(ToScreen(ptFrom), MOUSEEVENTF_LEFTDOWN);
        WindowTest::QueueMouse(ToScreen(ptTo));
        WindowTest::QueueMouse(ToScreen(ptTo), MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
    }
    CRect Part(int nPart) const { return m_pSlider->GetSliderPartRect(nPart); }

    SLIDER* m_pSlider = nullptr;
};

TEST_F(SliderOnBarTest, MeasuresItsControlPartBesideTheLabel)
{
    CClientDC dc(m_pBar);
    // No icon and no text: the control extent, 7 less than the bar's button height, plus 4.
    EXPECT_EQ(m_pSlider->CalculateLayout(dc, CSize(23, 22), true), CSize(100, 19));
    // A 16 x 16 icon: beside the control part, 6 more each way.
    CVzCmdIcon icon;
    ASSERT_TRUE(icon.GetNormalImage().CreateFilled(RGB(0, 128, 0), CSize(16, 16)));
    ASSERT_TRUE(g_CmdManager->CmdSetIcon(CVzCmdManager::kDefaultProfileName, kSliderCmd, icon));
    EXPECT_EQ(m_pSlider->CalculateLayout(dc, CSize(23, 22), true), CSize(122, 22));
    EXPECT_EQ(m_pSlider->CalculateLayout(dc, CSize(23, 22), false), CSize(22, 122));
}

TEST_F(SliderOnBarTest, DragsTheThumbAndStopsAtTheEnds)
{
    ShowHost();
    // Track 76 pixels, thumb 8: 68 pixels of travel for positions 0 to 90.
    ASSERT_EQ(Part(SLIDER::kPartThumb).Width(), 8);
    const int nCommands = m_pBar->m_nButtonCommands;
    const CPoint ptThumb = Part(SLIDER::kPartThumb).CenterPoint();
    Drag(ptThumb, ptThumb + CPoint(34, 0));
    EXPECT_EQ(m_pSlider->GetPos(), 45u);
    // The release goes to the bar's hook, and the part shows released again.
    EXPECT_EQ(m_pBar->m_nButtonCommands, nCommands + 1);
    EXPECT_EQ(m_pSlider->GetTrackedPart(), -1);
    const CPoint ptMoved = Part(SLIDER::kPartThumb).CenterPoint();
    Drag(ptMoved, ptMoved + CPoint(300, 0));
    EXPECT_EQ(m_pSlider->GetPos(), 90u);
    const CPoint ptEnd = Part(SLIDER::kPartThumb).CenterPoint();
    Drag(ptEnd, ptEnd - CPoint(300, 0));
    EXPECT_EQ(m_pSlider->GetPos(), 0u);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(SliderOnBarTest, ArrowsAndPageAreasStepWhileHeld)
{
    ShowHost();
    // Each move over the held arrow (or a tick of its repeat timer) is one step.
    const CPoint ptForward = Part(SLIDER::kPartArrowForward).CenterPoint();
    Drag(ptForward, ptForward + CPoint(1, 0));
    const UINT nAfterArrow = m_pSlider->GetPos();
    EXPECT_GE(nAfterArrow, 1u);
    EXPECT_LE(nAfterArrow, 10u);
    // A page area steps by the page.
    const CPoint ptPage = Part(SLIDER::kPartPageForward).CenterPoint();
    Drag(ptPage, ptPage + CPoint(0, 1));
    EXPECT_GE(m_pSlider->GetPos(), nAfterArrow + 10);
    EXPECT_EQ((m_pSlider->GetPos() - nAfterArrow) % 10, 0u);
    // The back arrow never goes below 0.
    m_pSlider->SetPos(1);
    const CPoint ptBack = Part(SLIDER::kPartArrowBack).CenterPoint();
    Drag(ptBack, ptBack + CPoint(1, 0));
    Drag(ptBack, ptBack + CPoint(0, 1));
    EXPECT_EQ(m_pSlider->GetPos(), 0u);
}

TEST_F(SliderOnBarTest, ARepeatStepLeavesTheReleaseToTheBarSoItLetsGoOfTheMouse)
{
    ShowHost();
    // The move over the held arrow steps; the release queued right behind it must still end the press
    // at the bar, not inside the repeat, or the bar keeps the mouse after the button is up.
    const int nCommands = m_pBar->m_nButtonCommands;
    const CPoint ptForward = Part(SLIDER::kPartArrowForward).CenterPoint();
    for (const CPoint ptMove : {ptForward + CPoint(1, 0), ptForward + CPoint(0, 1)}) {
        Drag(ptForward, ptMove);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(m_pBar->GetHeldButton(), -1);
    }
    EXPECT_EQ(m_pBar->m_nButtonCommands, nCommands + 2);
    EXPECT_GE(m_pSlider->GetPos(), 2u);
}

TEST_F(SliderOnBarTest, NothingToScrollOnlyRedraws)
{
    ShowHost();
    m_pSlider->SetPageSize(100);
    const int nCommands = m_pBar->m_nButtonCommands;
    const CPoint ptTrack = Part(SLIDER::kPartTrack).CenterPoint();
    Drag(ptTrack, ptTrack + CPoint(20, 0));
    EXPECT_EQ(m_pSlider->GetPos(), 0u);
    EXPECT_EQ(m_pBar->m_nButtonCommands, nCommands + 1);
}

// A theme that keeps the layout and the icon size of every push button it paints.
class CLayoutRecordingTheme : public CVzPaintManager
{
public:
    struct Record
    {
        CRect rcContent, rcIcon, rcText;
        int nArrangement, nTextAlignment;
        CSize sizeIcon;
    };
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override
    {
        m_records.push_back({data.m_rcContentMargins, data.m_rcIconMargins, data.m_rcTextMargins,
                             data.m_nIconAlignment, data.m_nTextAlignment,
                             data.m_pIcon ? CSize(data.m_pIcon->GetSize()) : CSize(0, 0)});
        CVzPaintManager::PaintPushButton(dc, data);
    }
    std::vector<Record> m_records;
};

// The slider's label is painted as the plain button is: with the button's margins and arrangement for
// its direction, and with large icons a double-size icon.
TEST_F(SliderOnBarTest, ItsLabelIsPaintedWithTheButtonsLayoutAsAPlainButtonIs)
{
    CVzCmdIcon icon;
    ASSERT_TRUE(icon.GetNormalImage().CreateFilled(RGB(0, 128, 0), CSize(16, 16)));
    ASSERT_TRUE(g_CmdManager->CmdSetIcon(CVzCmdManager::kDefaultProfileName, kSliderCmd, icon));
    // Whatever fails, the next test finds small icons and the default theme.
    struct Restore
    {
        ~Restore()
        {
            CVzToolControlBar::g_bLargeIcons = false;
            g_PaintManagerHolder.SetGlobalTheme(nullptr);
        }
    } restore;
    auto* pTheme = new CLayoutRecordingTheme;
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(pTheme));
    ShowHost();
    CVzBarButton* pPlain = m_pBar->GetButton(1);
    ASSERT_TRUE(pPlain && !pPlain->IsSeparator() && pPlain->GetIcon());
    constexpr int kIconOnly = 9, kCentred = 9;
    for (const bool bLarge : {false, true}) {
        CVzToolControlBar::g_bLargeIcons = bLarge;
        LayOut();
        for (CVzBarButton* pButton : {static_cast<CVzBarButton*>(m_pSlider), pPlain}) {
            pTheme->m_records.clear();
            CClientDC dc(m_pBar);
            pButton->Paint(dc);
            ASSERT_FALSE(pTheme->m_records.empty()) << bLarge;
            const CLayoutRecordingTheme::Record& record = pTheme->m_records.front();
            EXPECT_EQ(record.rcContent, CRect(1, 1, 1, 1)) << bLarge;
            EXPECT_EQ(record.rcIcon, CRect(2, 2, 2, 2)) << bLarge;
            EXPECT_EQ(record.rcText, CRect(2, 2, 2, 2)) << bLarge;
            EXPECT_EQ(record.nArrangement, kIconOnly) << bLarge;
            EXPECT_EQ(record.nTextAlignment, kCentred) << bLarge;
            const CSize sizeIcon = pButton->GetIcon()->GetSize();
            EXPECT_EQ(record.sizeIcon, bLarge ? CSize(sizeIcon.cx * 2, sizeIcon.cy * 2) : sizeIcon) << bLarge;
        }
    }
}

} // namespace
