// The theme's after-paint hook at the end of the painting of check boxes, radio buttons, group boxes and
// spins, and a spin's frame computed once also without an edit.
#include "toolkit/controls/buttons/VzCheckBox.h"
#include "toolkit/controls/buttons/VzRadioButton.h"
#include "toolkit/controls/ranges/VzSpinWnd.h"
#include "toolkit/controls/statics/VzGroupBox.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "tests/support/WindowTestHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A theme that records the objects its after-paint hook hears of.
class CAfterPaintTheme : public CVzPaintManager
{
public:
    // Only pointers are kept, for comparison by address; they are not owned and must not be
    // followed once a control is gone.
    void NotifyAfterPaint(CObject* pObject, LPARAM) override { m_painted.push_back(pObject); }
    std::vector<CObject*> m_painted;
};

// A spin that counts its non-client size calculations.
class CCountingSpin : public CVzSpinWnd
{
public:
    int m_nCalcSizes = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is counted and still passed on, so the spin computes its frame as usual.
        if (message == WM_NCCALCSIZE)
            ++m_nCalcSizes;
        return CVzSpinWnd::WindowProc(message, wParam, lParam);
    }
};

class AfterPaintHookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture never deletes the theme itself: it goes to the holder here, and TearDown
        // takes it out by setting nullptr. It is set before the host exists, so the windows of the
        // test are created under it.
        m_pTheme = new CAfterPaintTheme;
        ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(m_pTheme));
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                                    L"Hooks", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override
    {
        // The host goes first, so that its window does not live through the change of theme.
        m_host.DestroyWindow();
        g_PaintManagerHolder.SetGlobalTheme(nullptr);
    }

    // How often the hook heard of the window while it printed itself.
    int PrintedNotices(CWnd& wnd)
    {
        CClientDC dcScreen(nullptr);
        CDC dc;
        CBitmap bitmap;
        // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap,
        // and one compatible with it would be monochrome too.
        EXPECT_TRUE(dc.CreateCompatibleDC(&dcScreen) && bitmap.CreateCompatibleBitmap(&dcScreen, 200, 100));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        // Notices from earlier painting are dropped, so the count covers just the WM_PRINTCLIENT
        // below. SendMessage returns after the message is handled, and the list is read only then.
        m_pTheme->m_painted.clear();
        wnd.SendMessage(WM_PRINTCLIENT, WPARAM(dc.m_hDC), PRF_CLIENT);
        // The bitmap is destroyed before the DC, being declared after it, and a bitmap still
        // selected into a DC cannot be deleted.
        dc.SelectObject(pOld);
        return int(std::count(m_pTheme->m_painted.begin(), m_pTheme->m_painted.end(), &wnd));
    }

    CAfterPaintTheme* m_pTheme = nullptr;
    CWnd m_host;
};

TEST_F(AfterPaintHookTest, EachControlsPaintingEndsWithTheHook)
{
    CVzCheckBox check;
    CVzRadioButton radio;
    CVzGroupBox group;
    CVzSpinWnd spin;
    ASSERT_TRUE(check.Create(L"Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(5, 5, 120, 25), &m_host, 1));
    ASSERT_TRUE(radio.Create(L"Radio", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(5, 30, 120, 50), &m_host, 2));
    ASSERT_TRUE(group.Create(L"Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(130, 5, 290, 100), &m_host, 3));
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(5, 60, 25, 100), &m_host, 4));
    EXPECT_EQ(PrintedNotices(check), 1) << "check box";
    EXPECT_EQ(PrintedNotices(radio), 1) << "radio button";
    EXPECT_EQ(PrintedNotices(group), 1) << "group box";
    EXPECT_EQ(PrintedNotices(spin), 1) << "spin";
}

TEST_F(AfterPaintHookTest, ASpinWithoutAnEditComputesItsFrameOnlyOnce)
{
    CCountingSpin spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(5, 60, 25, 100), &m_host, 4));
    spin.UpdateWindow();
    // The frame made at creation and the first painting are over before the counter is set to
    // zero. RDW_UPDATENOW then paints within each call, so the three paintings have happened when
    // the counter is read.
    spin.m_nCalcSizes = 0;
    for (int i = 0; i < 3; ++i)
        spin.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(spin.m_nCalcSizes, 0) << "painting forces no new frame";
}

} // namespace
