// An OLE control in an auto-hidden bar's content: the slider that shows the content is marked as the
// control's container while the content is out and unmarked when it goes home, and it offers the
// keyboard messages to the control on the way from the focus.
#include "tests/toolkit/bars/docking/DockContainersFixture.h"

#include "framework/include/afxole.h"
#include "framework/include/ole/AfxOleControlSite.h"

#include <vector>

namespace {

// Stands for an OLE control: it has a control site and takes the one key it is given.
class CKeyTakingControl : public CWnd
{
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        m_offered.push_back(pMsg->message);
        return pMsg->message == WM_KEYDOWN && pMsg->wParam == m_nTakenKey;
    }
    UINT m_nTakenKey = 0;
    std::vector<UINT> m_offered;
};

class SliderOleControlsTest : public DockContainersTest
{
protected:
    void TearDown() override
    {
        // The site is the test's: the window forgets it before it goes.
        m_control.m_pCtrlSite = nullptr;
        if (m_control.m_hWnd)
            m_control.DestroyWindow();
        DockContainersTest::TearDown();
    }
    static bool MarkedAsContainer(const CWnd& wnd) { return (wnd.m_nFlags & WF_OLECTLCONTAINER) != 0; }

    CKeyTakingControl m_control;
    COleControlSite m_site{nullptr};
};

TEST_F(SliderOleControlsTest, TheSliderHostsTheControlsOfTheContentItShows)
{
    ASSERT_TRUE(m_control.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20),
                                   &m_pA->m_wndContent, 1));
    m_control.m_pCtrlSite = &m_site;
    m_control.m_nTakenKey = VK_F2;
    ASSERT_TRUE(m_pA->AutoHideModeSet(true, 0, true, true));
    Settle();

    m_pSlider->SlideWindow(m_pA, true, false);
    ASSERT_TRUE(m_pSlider->IsShown());
    EXPECT_TRUE(MarkedAsContainer(*m_pSlider)) << "the slider showing the control is not marked";
    EXPECT_FALSE(MarkedAsContainer(*m_pA)) << "the bar whose content is out is still marked";

    m_control.SetFocus();
    ASSERT_EQ(::GetFocus(), m_control.m_hWnd);
    struct Case
    {
        const char* pszName;
        UINT nMessage;
        WPARAM wParam;
        bool bOffered;
        bool bTaken;
    };
    const Case cases[] = {
        {"the control's key", WM_KEYDOWN, VK_F2, true, true},
        {"another key", WM_KEYDOWN, VK_F3, true, false},
        {"a mouse move", WM_MOUSEMOVE, 0, false, false},
    };
    for (const Case& c : cases) {
        m_control.m_offered.clear();
        MSG msg = {m_control.m_hWnd, c.nMessage, c.wParam, 0};
        EXPECT_EQ(m_pSlider->PreTranslateMessage(&msg) != FALSE, c.bTaken) << c.pszName;
        EXPECT_EQ(m_control.m_offered, c.bOffered ? std::vector<UINT>{c.nMessage} : std::vector<UINT>{})
            << c.pszName;
    }

    m_pSlider->SlideWindow(m_pA, false, false);
    ASSERT_FALSE(m_pSlider->IsShown());
    EXPECT_FALSE(MarkedAsContainer(*m_pSlider)) << "the slider keeps its mark after the content went home";
    EXPECT_TRUE(MarkedAsContainer(*m_pA)) << "the bar got its content back unmarked";
}

} // namespace

namespace {

TEST_F(SliderOleControlsTest, AFloatedBarsFloatingFrameIsMarkedAsTheContainerOfItsControls)
{
    ASSERT_TRUE(m_control.CreateEx(0, AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20),
                                   &m_pA->m_wndContent, 1));
    m_control.m_pCtrlSite = &m_site;
    m_pA->FloatControlBar(700, 40, CBRS_ALIGN_TOP);
    Settle();
    CFrameWnd* pFloatingFrame = m_pA->GetParentFrame();
    ASSERT_NE(pFloatingFrame, m_pFrame);
    EXPECT_TRUE(MarkedAsContainer(*pFloatingFrame));
    EXPECT_TRUE(MarkedAsContainer(*m_pA));
}

} // namespace
