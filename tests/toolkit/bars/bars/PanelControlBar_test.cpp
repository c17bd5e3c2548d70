// The panel bar: made through its class record, sized to its child plus the margins, keeping the child
// at the margins' corner when it is resized, and without a content-expand button or customization.
#include <gtest/gtest.h>

#include <memory>

#include "tests/toolkit/bars/bars/BarsTestSupport.h"
#include "tests/support/PngWriter.h"
#include "tests/TestPaths.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R2.h"
#include "toolkit/bars/commandbars/VzPanelControlBar.h"

namespace {

// A plain top-level window holding a panel bar along its top, with or without a child in the panel.
class PanelWindows
{
public:
    // A width of 0 asks for a panel without a child. A failed step returns early and leaves
    // m_bCreated false, so tests check Created() before they use the panel.
    explicit PanelWindows(CSize sizeChild)
    {
        m_hHost = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 200, nullptr, nullptr, nullptr,
                                    nullptr);
        m_pPanel.reset(static_cast<CVzPanelControlBar*>(RUNTIME_CLASS(CVzPanelControlBar)->CreateObject()));
        if (!m_hHost || !m_pPanel)
            return;
        // The unique_ptr frees the object, so the object must not delete itself along with its
        // window.
        m_pPanel->m_bKeepObjectOnDestroy = true;
        if (!m_pPanel->CreateBar(L"Panel", CWnd::FromHandle(m_hHost), 0xE902,
                                 WS_CHILD | WS_VISIBLE | CBRS_TOP))
            return;
        // The child starts at 30, 30, away from the margins' corner, so a child later found at 5,
        // 5 was moved there by the panel.
        if (sizeChild.cx > 0)
            m_hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 30, 30, sizeChild.cx,
                                         sizeChild.cy, m_pPanel->m_hWnd, nullptr, nullptr, nullptr);
        m_bCreated = sizeChild.cx == 0 || m_hChild;
    }
    // A copy would destroy the same windows a second time.
    PanelWindows(const PanelWindows&) = delete;
    PanelWindows& operator=(const PanelWindows&) = delete;
    // The panel's window goes first, taking the child with it, while its C++ object still exists.
    // The unique_ptr member frees that object after this body has run.
    ~PanelWindows()
    {
        if (m_pPanel && m_pPanel->GetSafeHwnd())
            m_pPanel->DestroyWindow();
        if (m_hHost)
            ::DestroyWindow(m_hHost);
    }
    bool Created() const { return m_bCreated; }
    // Dereferences the pointer unchecked, so it may be called just after Created() has returned
    // true.
    CVzPanelControlBar& Panel() { return *m_pPanel; }
    HWND Child() const { return m_hChild; }
    HWND Host() const { return m_hHost; }

private:
    HWND m_hHost = nullptr, m_hChild = nullptr;
    std::unique_ptr<CVzPanelControlBar> m_pPanel;
    bool m_bCreated = false;
};

TEST(PanelControlBarTest, SizesFollowTheChildAndTheMargins)
{
    PanelWindows windows(CSize(200, 100));
    ASSERT_TRUE(windows.Created());
    CVzPanelControlBar& panel = windows.Panel();
    EXPECT_EQ(panel.GetChildSize(), CSize(200, 100));
    // A margin of 5 on each side adds 10 each way to the 200 x 100 child.
    EXPECT_EQ(panel.CalcPanelSize(true), CSize(210, 110));
    // A panel has no buttons to rearrange, so floating and both docked kinds give the same size.
    for (int nKind : {CVzPanelControlBar::kKindFloating, CVzPanelControlBar::kKindDockedHorz,
                      CVzPanelControlBar::kKindDockedVert})
        EXPECT_EQ(panel.CalcSizeForKind(nKind), CSize(210, 110)) << nKind;
    // The minimum is the full size: the panel does not shrink below its child and margins.
    EXPECT_EQ(panel.GetMinExtentHorz(), 210);
    EXPECT_EQ(panel.GetMinExtentVert(), 110);
    EXPECT_EQ(panel.GetDefaultFloatingSize(), CSize(210, 110));
    // Outside a frame the bar lies horizontally by its style: 2 for the docked frame on both sides, the
    // panel, and 4 more across the row.
    EXPECT_EQ(panel.CalcLayoutSize(LM_HORZ, -1), CSize(212, 116));

    PanelWindows empty(CSize(0, 0));
    ASSERT_TRUE(empty.Created());
    EXPECT_EQ(empty.Panel().GetChildSize(), CSize(0, 0));
    // Without a child the margins alone remain, 5 + 5 each way.
    EXPECT_EQ(empty.Panel().CalcPanelSize(true), CSize(10, 10));
    EXPECT_EQ(empty.Panel().GetMinSize(), CSize(10, 10));
}

TEST(PanelControlBarTest, ResizingKeepsTheChildAtTheMarginsCorner)
{
    PanelWindows windows(CSize(120, 40));
    ASSERT_TRUE(windows.Created());
    CVzPanelControlBar& panel = windows.Panel();
    // The last rectangle also shifts the bar itself. The child is measured relative to the panel,
    // so that must make no difference.
    const CRect sizes[] = {CRect(0, 0, 300, 80), CRect(0, 0, 140, 60), CRect(10, 10, 400, 150)};
    for (const CRect& rect : sizes) {
        // MoveWindow sends its size message before it returns, so the child can be measured
        // without pumping messages.
        panel.MoveWindow(rect);
        CRect rcClient;
        panel.GetClientRect(rcClient);
        const CRect rcChild = RectInParent(windows.Child());
        // 125 and 45 are 5 plus the child's own 120 and 40: the child is moved, not stretched.
        EXPECT_EQ(rcChild, CRect(rcClient.left + 5, rcClient.top + 5, rcClient.left + 125, rcClient.top + 45))
            << rect.Width() << " x " << rect.Height();
    }
}

TEST(PanelControlBarTest, NoContentExpandButtonNoCustomization)
{
    PanelWindows windows(CSize(50, 20));
    ASSERT_TRUE(windows.Created());
    CVzPanelControlBar& panel = windows.Panel();
    EXPECT_TRUE(panel.m_nBarFlags & CVzToolControlBar::kBarPanelMode);
    EXPECT_FALSE(panel.m_nFlashAndUpdateFlags & CVzControlBar::kInCustomization);
    const UINT ids[] = {0x8200, 0x8201};
    // Even with two commands handed to it, the panel must not gain a content-expand button.
    panel.SetButtons(ids, 2);
    EXPECT_EQ(panel.GetContentExpandButton(), nullptr);
    EXPECT_EQ(panel.GetHelpContextId(5, 5), -1);
    // The child keeps working while the bars are customized.
    panel.DisableChildWindow();
    EXPECT_TRUE(::IsWindowEnabled(windows.Child()));
}

TEST(PanelControlBarTest, PictureOfAPanelCarryingAnEdit)
{
    // The theme is set before the windows exist, so measuring and painting use the same one.
    ASSERT_TRUE(g_PaintManagerHolder.SetGlobalTheme(new CVzPaintManagerOffice2007_R2_LunaBlue));
    PanelWindows windows(CSize(0, 0));
    ASSERT_TRUE(windows.Created());
    CVzPanelControlBar& panel = windows.Panel();
    // Made here because PanelWindows creates plain static children. It starts at 0, 0 and reaches
    // the margins' corner when the panel is resized below.
    const HWND hEdit = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"Panel child", WS_CHILD | WS_VISIBLE, 0,
                                         0, 160, 24, panel.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hEdit);
    // Calculated once the edit exists, since the panel's size follows its child.
    const CSize size = panel.CalcLayoutSize(LM_HORZ, -1);
    panel.MoveWindow(0, 0, size.cx, size.cy);
    ::SetWindowPos(windows.Host(), nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(RectInParent(hEdit).TopLeft(), CPoint(5, 5));
    WindowTest::CCapture capture;
    ASSERT_TRUE(WindowTest::CaptureWindow(windows.Host(), capture));
    const std::string path = zem8test::BinaryPath("tests/toolkit/bars/panel_control_bar.png");
    // Widens the path character by character, which fits plain ASCII paths.
    EXPECT_TRUE(WindowTest::WritePng(capture, std::wstring(path.begin(), path.end()))) << path;
    // The theme is global, so the default is put back for the tests that run after this one.
    g_PaintManagerHolder.SetGlobalTheme(nullptr);
}

} // namespace
