// Bar buttons fade between states on their bar's animation site: a theme that gives steps makes a
// hover change capture both looks and step on the bar's timer, painting blends of the two; the classic
// themes do not animate at all; a command, a new place or the end of a fade settle the buttons.
#include "tests/toolkit/bars/bars/BarsTestResources.h"
#include "tests/toolkit/bars/bars/BarsTestSupport.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/paint/VzAnimationParameters.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS;
// The button the tests hover: the second one (Open).
constexpr int kButton = 1;
// The fade's step count in the test theme.
constexpr int kSteps = 5;

// Bar buttons fade in five steps; nothing else animates.
class FadingTheme : public CVzPaintManager
{
public:
    CVzAnimationParameters* GetAnimationParameters(int, CObject* pObject, CVzAnimationClient*,
                                                     LPARAM) override
    {
        const bool bButton = pObject && pObject->IsKindOf(RUNTIME_CLASS(CVzBarButton));
        return CVzAnimationParameters::GetStandardSet(bButton ? CVzAnimationParameters::kFiveSteps
                                                              : CVzAnimationParameters::kNoAnimation);
    }
};

class BarButtonAnimationTest : public BarsFrameTest
{
protected:
    void SetUp() override
    {
        BarsFrameTest::SetUp();
        // Off the frame, so that no button is hot before a test makes it so.
        ::SetCursorPos(0, 0);
        m_pFrame->m_bAutoMenuEnable = FALSE;
        m_pBar = new CVzToolControlBar;
        ASSERT_TRUE(m_pBar->CreateBar(nullptr, m_pFrame, IDR_BARS_TEST_TOOLBAR, kToolBarStyle));
        ASSERT_TRUE(m_pBar->LoadToolBar(IDR_BARS_TEST_TOOLBAR, kTransparent));
        m_pFrame->RecalcLayout();
        m_pFrame->SetWindowPos(&CWnd::wndTopMost, 20, 20, 400, 200, SWP_SHOWWINDOW | SWP_NOACTIVATE);
        WindowTest::PumpUntilIdle();
        m_pButton = m_pBar->GetButton(kButton);
        ASSERT_NE(m_pButton, nullptr);
        ASSERT_FALSE(m_pButton->IsHover());
    }
    void TearDown() override
    {
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
        BarsFrameTest::TearDown();
    }

    CPoint ButtonCentre() const { return m_pButton->GetRect().CenterPoint(); }
    void PutCursorOnButton(bool bOn)
    {
        CPoint pt = ButtonCentre();
        m_pBar->ClientToScreen(&pt);
        if (!bOn)
            pt = CPoint(0, 0);
        ::SetCursorPos(pt.x, pt.y);
    }
    bool IsFading() const
    {
        UINT nTimerId = 0;
        return m_pBar->LookupAnimationTimer(m_pButton, nTimerId);
    }
    // Delivers the fade's timer ticks until it ends; the number of ticks it took.
    int RunFade()
    {
        int nTicks = 0;
        UINT nTimerId = 0;
        while (nTicks < 2 * kSteps && m_pBar->LookupAnimationTimer(m_pButton, nTimerId)) {
            m_pBar->SendMessage(WM_TIMER, nTimerId);
            ++nTicks;
        }
        return nTicks;
    }
    WindowTest::CCapture Picture() const
    {
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureWindow(m_pBar->m_hWnd, capture, TRUE));
        return capture;
    }

    CVzToolControlBar* m_pBar = nullptr;
    CVzBarButton* m_pButton = nullptr;
};

int Channel(COLORREF clr, int nShift)
{
    return (clr >> nShift) & 0xFF;
}

TEST_F(BarButtonAnimationTest, HoverFadesThroughBlendsOfTheTwoLooks)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new FadingTheme));
    PutCursorOnButton(true);
    const WindowTest::CCapture before = Picture();

    m_pBar->TrackHover(ButtonCentre());
    ASSERT_TRUE(m_pButton->IsHover());
    ASSERT_TRUE(IsFading());
    EXPECT_EQ(m_pButton->GetAnimationType(), CVzBarButton::kAnimHoverOn);
    EXPECT_FALSE(m_pButton->GetStateImage(false).IsEmpty());
    EXPECT_FALSE(m_pButton->GetStateImage(true).IsEmpty());
    const WindowTest::CCapture during = Picture();

    EXPECT_EQ(RunFade(), kSteps);
    EXPECT_FALSE(IsFading());
    // The cursor is still on the button: the check after the fade keeps it hot.
    EXPECT_TRUE(m_pButton->IsHover());
    const WindowTest::CCapture after = Picture();

    // Where the hot look differs most from the plain one, the first frame lies between the two.
    const CRect rc = m_pButton->GetRect();
    int nBest = 0, nShift = 0;
    CPoint ptBest;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            for (int nChannel : {0, 8, 16}) {
                const int nDiff =
                    std::abs(Channel(after.Pixel(x, y), nChannel) - Channel(before.Pixel(x, y), nChannel));
                if (nDiff > nBest) {
                    nBest = nDiff;
                    ptBest = CPoint(x, y);
                    nShift = nChannel;
                }
            }
    ASSERT_GT(nBest, 20) << "the hot look must differ from the plain one";
    const int nFrom = Channel(before.Pixel(ptBest.x, ptBest.y), nShift);
    const int nTo = Channel(after.Pixel(ptBest.x, ptBest.y), nShift);
    const int nMid = Channel(during.Pixel(ptBest.x, ptBest.y), nShift);
    EXPECT_GT(nMid, std::min(nFrom, nTo));
    EXPECT_LT(nMid, std::max(nFrom, nTo));
}

TEST_F(BarButtonAnimationTest, HoverFollowsTheCursorWhenTheFadeEnds)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new FadingTheme));
    PutCursorOnButton(false);
    m_pButton->SetHover(true);
    ASSERT_TRUE(IsFading());
    RunFade();
    // The mouse was never there: the bar's check after the fade takes the hover back, fading again.
    EXPECT_FALSE(m_pButton->IsHover());
    EXPECT_EQ(m_pButton->GetAnimationType(), CVzBarButton::kAnimHoverOff);
}

TEST_F(BarButtonAnimationTest, ClassicThemesChangeAtOnce)
{
    PutCursorOnButton(true);
    m_pBar->TrackHover(ButtonCentre());
    m_pButton->ModifyStyle(CVzBarButton::kStylePressed);
    EXPECT_TRUE(m_pButton->IsHover());
    EXPECT_FALSE(IsFading());
    EXPECT_TRUE(m_pButton->AreStateImagesEmpty());
}

TEST_F(BarButtonAnimationTest, PressingFadesAndACommandOrANewPlaceSettles)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new FadingTheme));
    PutCursorOnButton(true);
    m_pButton->ModifyStyle(CVzBarButton::kStylePressed);
    ASSERT_TRUE(IsFading());
    EXPECT_EQ(m_pButton->GetAnimationType(), CVzBarButton::kAnimPushed);

    m_pButton->DeliverCommand();
    EXPECT_FALSE(IsFading());
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{ID_BARS_OPEN});

    m_pButton->ModifyStyle(0, CVzBarButton::kStylePressed);
    ASSERT_TRUE(IsFading());
    EXPECT_EQ(m_pButton->GetAnimationType(), CVzBarButton::kAnimReleased);
    m_pButton->SetRect(m_pButton->GetRect());
    EXPECT_FALSE(IsFading());
    EXPECT_TRUE(m_pButton->AreStateImagesEmpty());
}

TEST_F(BarButtonAnimationTest, ChevronAndLabelsNeverFade)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new FadingTheme));
    CVzBarButton* pChevron = m_pBar->GetContentExpandButton();
    ASSERT_NE(pChevron, nullptr);
    auto* pLabel = new CVzBarLabelButton(m_pBar, ID_BARS_LOG);
    ASSERT_TRUE(m_pBar->InsertButtonObject(0, pLabel));
    m_pFrame->RecalcLayout();
    for (CVzBarButton* pButton : {pChevron, static_cast<CVzBarButton*>(pLabel)}) {
        pButton->SetHover(true);
        pButton->ModifyStyle(CVzBarButton::kStylePressed);
        UINT nTimerId = 0;
        EXPECT_FALSE(m_pBar->LookupAnimationTimer(pButton, nTimerId));
        EXPECT_TRUE(pButton->AreStateImagesEmpty());
    }
}

TEST_F(BarButtonAnimationTest, ADestroyedBarLetsGoOfItsButtons)
{
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new FadingTheme));
    PutCursorOnButton(true);
    m_pButton->SetHover(true);
    ASSERT_TRUE(IsFading());
    m_pBar->m_bKeepObjectOnDestroy = true;
    m_pBar->DestroyWindow();
    EXPECT_EQ(m_pBar->GetAnimationClientCount(), 0);
    EXPECT_EQ(m_pButton->GetAnimationSite(), nullptr);
    delete m_pBar;
}

} // namespace
