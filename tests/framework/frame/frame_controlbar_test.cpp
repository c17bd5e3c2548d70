// Control bars themselves: the inside rectangle of each border and gripper style, the default
// layout answers, borders drawn as etched lines, the non-client border, and bars along the left
// and right edges of a frame.
#include "tests/framework/frame/SampleFrameFixture.h"

namespace {

// A bare control bar whose style the test sets.
class CPlainBar : public CControlBar
{
public:
    // The style goes straight into the member, so insets, layout and border drawing can be checked
    // on a bar that has no window.
    explicit CPlainBar(DWORD dwStyle) { m_dwStyle = dwStyle; }
    // Pure virtual in the base class, so the bar needs a body here to be instantiated at all.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

TEST(ControlBarTest, InsideRectLeavesBordersAndGripper)
{
    // Default insets: six at the sides, two at the ends; a border line is two; a gripper seven.
    struct InsideCase
    {
        const char* pszName;
        DWORD dwStyle;
        BOOL bHorz;
        CRect rectInside;
    };
    // With all borders the left edge is 6 + 2 = 8 and the bottom is 40 - 2 - 2 = 36. CBRS_TOP
    // includes only a bottom border line, so just that edge moves. For a vertical bar the insets
    // swap axes: the top becomes 6 + 7 = 13, the bottom 40 - 6 = 34, and the sides keep two.
    const InsideCase cases[] = {
        {"no borders", 0, TRUE, CRect(6, 2, 94, 38)},
        {"all borders", CBRS_BORDER_ANY, TRUE, CRect(8, 4, 92, 36)},
        {"bottom border of a top bar", CBRS_TOP, TRUE, CRect(6, 2, 94, 36)},
        {"gripper", CBRS_GRIPPER, TRUE, CRect(13, 2, 94, 38)},
        {"gripper of a vertical bar", CBRS_GRIPPER, FALSE, CRect(2, 13, 98, 34)},
        {"no gripper while floating", CBRS_GRIPPER | CBRS_FLOATING, TRUE, CRect(6, 2, 94, 38)},
    };
    for (const InsideCase& row : cases) {
        CPlainBar bar(row.dwStyle);
        CRect rect(0, 0, 100, 40);
        // The rectangle is shrunk in place, so each row starts from a fresh 100 by 40 one.
        bar.CalcInsideRect(rect, row.bHorz);
        EXPECT_EQ(rect, row.rectInside) << row.pszName;
    }
}

TEST(ControlBarTest, DefaultLayoutStretchesAlongItsSide)
{
    struct LayoutCase
    {
        DWORD dwMode;
        CSize size;
    };
    // Stretching gives the largest extent, 32767, along the bar's direction and 0 across it,
    // because a bare bar has no content to size. Without LM_STRETCH both extents are 0.
    const LayoutCase cases[] = {
        {LM_STRETCH | LM_HORZ, CSize(32767, 0)},
        {LM_STRETCH, CSize(0, 32767)},
        {LM_HORZ, CSize(0, 0)},
    };
    CPlainBar bar(0);
    for (const LayoutCase& row : cases)
        EXPECT_EQ(bar.CalcDynamicLayout(-1, row.dwMode), row.size) << row.dwMode;
}

TEST(ControlBarTest, BordersAreEtchedLines)
{
    CPlainBar bar(CBRS_BORDER_TOP | CBRS_BORDER_LEFT);
    CClientDC dcScreen(NULL);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    CBitmap bitmap;
    // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap, and
    // a bitmap compatible with that would lose the colours compared below.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dcScreen, 50, 20));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // Red marks the pixels that no border touched; the check at (25, 10) relies on it.
    dc.FillSolidRect(0, 0, 50, 20, RGB(255, 0, 0));
    CRect rect(0, 0, 50, 20);
    // Besides drawing, the call moves each bordered edge in by two, so only left and top change.
    bar.DrawBorders(&dc, rect);
    EXPECT_EQ(rect, CRect(2, 2, 50, 20));
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(dc.GetPixel(25, 0), clrShadow);
    EXPECT_EQ(dc.GetPixel(25, 1), clrHilite);
    EXPECT_EQ(dc.GetPixel(0, 10), clrShadow);
    EXPECT_EQ(dc.GetPixel(1, 10), clrHilite);
    EXPECT_EQ(dc.GetPixel(25, 10), RGB(255, 0, 0));
    // The bitmap is destroyed before the DC, being declared later, and GDI cannot delete a bitmap
    // that is still selected.
    dc.SelectObject(pOld);
}

TEST(ControlBarTest, BarOwnsItsDockContext)
{
    // Static because member functions of a local class cannot use the automatic variables of the
    // enclosing function.
    static int s_nLiveContexts = 0;
    struct CCountedContext : CDockContext
    {
        explicit CCountedContext(CControlBar* pBar) : CDockContext(pBar) { s_nLiveContexts++; }
        ~CCountedContext() override { s_nLiveContexts--; }
    };
    {
        // The inner scope ends the bar's life before the last count. Nothing here deletes the
        // context, so a count of zero shows that the bar's destructor did.
        CPlainBar bar(0);
        bar.m_pDockContext = new CCountedContext(&bar);
        EXPECT_EQ(bar.m_pDockContext->m_pBar, &bar);
        EXPECT_EQ(s_nLiveContexts, 1);
    }
    EXPECT_EQ(s_nLiveContexts, 0);
}

TEST_F(SampleFrameTest, BordersLiveInTheNonClientArea)
{
    CPlainBar bar(CBRS_ALIGN_TOP | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM);
    ASSERT_TRUE(bar.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 30), m_pFrame,
                           AFX_IDW_CONTROLBAR_FIRST + 60));
    CRect rectClient;
    bar.GetClientRect(rectClient);
    // Two border lines of two pixels each come off the height: 30 - 4 = 26. The width stays, as no
    // side border is set.
    EXPECT_EQ(rectClient, CRect(0, 0, 100, 26));
    bar.DestroyWindow();
}

TEST_F(SampleFrameTest, BarsAlongTheLeftAndRightEdges)
{
    CSampleBar barLeft, barRight;
    ASSERT_TRUE(
        barLeft.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, AFX_IDW_CONTROLBAR_FIRST + 61));
    ASSERT_TRUE(
        barRight.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT, AFX_IDW_CONTROLBAR_FIRST + 62));
    m_pFrame->RecalcLayout();
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    // Measured, not assumed, since the status bar's height is not a fixed constant of this test.
    const int cyStatus = RectInParent(m_pFrame->m_wndStatusBar.m_hWnd).Height();
    // The top bar and the status bar came first and take the full width; the side bars share
    // what is left between them.
    const int yTop = CSampleBar::kHeight;
    const int yBottom = rectClient.bottom - cyStatus;
    // For a bar on a vertical side, kHeight is its width.
    EXPECT_EQ(RectInParent(barLeft.m_hWnd), CRect(0, yTop, CSampleBar::kHeight, yBottom));
    EXPECT_EQ(RectInParent(barRight.m_hWnd),
              CRect(rectClient.right - CSampleBar::kHeight, yTop, rectClient.right, yBottom));
    EXPECT_EQ(RectInParent(m_pFrame->m_wndSplitter.m_hWnd),
              CRect(CSampleBar::kHeight, yTop, rectClient.right - CSampleBar::kHeight, yBottom));
    barLeft.DestroyWindow();
    barRight.DestroyWindow();
}

} // namespace
