// Splitter windows: sizing a row of panes, hit codes, dragging a bar with the mouse and the
// keyboard, what a static splitter never does, panes of nested splitters, the drawn parts and the
// tracker, and a minimal dynamic split.
#include "tests/framework/frame/SampleFrameFixture.h"

#include <vector>

namespace {

// A splitter that records what it draws and inverts.
class CRecordingSplitter : public CSplitterWnd
{
public:
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override
    {
        // A null DC asks the base class to invalidate the area instead of painting it, so such
        // calls are not recorded as drawn parts.
        if (pDC != NULL)
            m_types.push_back(nType);
        CSplitterWnd::OnDrawSplitter(pDC, nType, rect);
    }
    void OnInvertTracker(const CRect& rect) override
    {
        // Inverting twice restores the screen, so showing and hiding the tracker both land here;
        // back() is the latest rectangle.
        m_trackers.push_back(rect);
        CSplitterWnd::OnInvertTracker(rect);
    }
    std::vector<ESplitType> m_types;
    std::vector<CRect> m_trackers;
};

// A shown pop-up holding one static splitter whose panes are static controls.
class SplitterTest : public ::testing::Test
{
protected:
    // The order matters: the parent window first, then the splitter in it, then one pane per cell.
    // CreateStatic makes no panes itself, and the splitter finds them by child id, so each gets
    // the id from IdFromRowCol. Their one-pixel size is only a placeholder until the layout.
    void Create(int nRows, int nCols, int cx, int cy)
    {
        ASSERT_TRUE(
            m_parent.CreateEx(0, AfxRegisterWndClass(0), _T("splitter"), WS_POPUP, 0, 0, cx, cy, NULL, NULL));
        ASSERT_TRUE(m_splitter.CreateStatic(&m_parent, nRows, nCols));
        for (int row = 0; row < nRows; row++) {
            for (int col = 0; col < nCols; col++) {
                CStatic* pPane = new CStatic;
                m_panes.push_back(pPane);
                ASSERT_TRUE(pPane->Create(_T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &m_splitter,
                                          UINT(m_splitter.IdFromRowCol(row, col))));
            }
        }
        // The size change runs the first layout, which needs the panes to exist already.
        m_splitter.MoveWindow(0, 0, cx, cy);
    }
    void TearDown() override
    {
        // The windows go first, while the CStatic objects they are attached to are still alive.
        // Those objects do not delete themselves, so the fixture owns and deletes them.
        if (m_parent.m_hWnd != NULL)
            m_parent.DestroyWindow();
        for (CStatic* pPane : m_panes)
            delete pPane;
        WindowTest::PumpUntilIdle();
    }
    void ResizeSplitter(int cx, int cy) { m_splitter.MoveWindow(0, 0, cx, cy); }

    CWnd m_parent;
    CRecordingSplitter m_splitter;
    std::vector<CStatic*> m_panes;
};

// Widths are handed out from left to right. At 304, borders take 4 and two gaps 14, leaving 286:
// 100, 100 and 86. At 154, column 1 finds 154 - 4 - 100 - 7 = 43 and gives up 5 more, ending at 38
// with nothing for column 2. At 254, the 36 left for column 2 are below its minimum of 60, so
// column 1 gets them plus 2: 138.
TEST_F(SplitterTest, ColumnsGetIdealSizesAndTheLastTakesTheRest)
{
    Create(1, 3, 400, 100);
    struct SizeCase
    {
        const char* pszName;
        int cxSplitter;
        int ideal[2];
        int min[3];
        int cur[3];
    };
    // Default metrics: two-pixel border, gaps of seven.
    const SizeCase cases[] = {
        {"room for all", 304, {100, 100}, {0, 0, 0}, {100, 100, 86}},
        {"space runs out in the middle", 154, {100, 100}, {0, 0, 0}, {100, 38, 0}},
        {"last below its minimum hands its space back", 254, {100, 100}, {0, 0, 60}, {100, 138, 0}},
        {"ideal below minimum hides the pane", 304, {20, 100}, {30, 0, 0}, {0, 100, 186}},
        {"no room at all", 2, {100, 100}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const SizeCase& row : cases) {
        m_splitter.SetColumnInfo(0, row.ideal[0], row.min[0]);
        m_splitter.SetColumnInfo(1, row.ideal[1], row.min[1]);
        // The ideal width of the last column has no effect, since it takes what is left; only its
        // minimum counts.
        m_splitter.SetColumnInfo(2, 0, row.min[2]);
        // Moving a window to the size it already has sends no WM_SIZE, so the new column info
        // would not be applied. The one-pixel detour makes sure the second call changes the width.
        ResizeSplitter(row.cxSplitter + 1, 100); // a size change lays out
        ResizeSplitter(row.cxSplitter, 100);
        for (int col = 0; col < 3; col++) {
            int cxCur = 0, cxMin = 0;
            m_splitter.GetColumnInfo(col, cxCur, cxMin);
            EXPECT_EQ(cxCur, row.cur[col]) << row.pszName << " column " << col;
        }
    }
}

TEST_F(SplitterTest, HitCodesNameBarsAndCrossings)
{
    Create(2, 2, 300, 200);
    m_splitter.SetColumnInfo(0, 100, 0);
    m_splitter.SetRowInfo(0, 80, 0);
    m_splitter.RecalcLayout();
    // Column 0 ends at 2 + 100, row 0 at 2 + 80; the gaps are seven wide.
    struct HitCase
    {
        CPoint pt;
        // The h codes stand for bars between columns and the v codes for bars between rows: the
        // letter gives the direction in which the bar moves.
        int nHit;
    };
    // The column bar covers x from 102 to 108, so 108 still hits and 109 does not. The row bar
    // covers y from 82 to 88. A point inside both, such as (105, 85), is the crossing.
    const HitCase cases[] = {
        {CPoint(50, 40), CSplitterWnd::noHit},
        {CPoint(105, 40), CSplitterWnd::hSplitterBar1},
        {CPoint(50, 85), CSplitterWnd::vSplitterBar1},
        {CPoint(105, 85), CSplitterWnd::splitterIntersection1},
        {CPoint(200, 150), CSplitterWnd::noHit},
        {CPoint(102, 150), CSplitterWnd::hSplitterBar1},
        {CPoint(108, 150), CSplitterWnd::hSplitterBar1},
        {CPoint(109, 150), CSplitterWnd::noHit},
    };
    for (const HitCase& row : cases)
        EXPECT_EQ(m_splitter.HitTest(row.pt), row.nHit) << row.pt.x << "," << row.pt.y;
}

TEST_F(SplitterTest, CursorNamesTheWayABarMoves)
{
    Create(2, 2, 300, 200);
    m_splitter.SetColumnInfo(0, 100, 0);
    m_splitter.SetRowInfo(0, 80, 0);
    m_splitter.RecalcLayout();
    // The application has no bar cursors of its own: the system's sizing cursors stand in.
    struct CursorCase
    {
        CPoint pt;
        LPCTSTR lpszCursor;
    };
    const CursorCase cases[] = {
        {CPoint(105, 40), IDC_SIZEWE}, {CPoint(50, 85), IDC_SIZENS},   {CPoint(105, 85), IDC_SIZEALL},
        {CPoint(50, 40), IDC_ARROW},   {CPoint(105, 150), IDC_SIZEWE},
    };
    for (const CursorCase& row : cases) {
        // The cursor is chosen from the position in the message, so the real mouse need not be
        // there.
        m_splitter.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(row.pt.x, row.pt.y));
        // System cursors are shared, so loading one again gives the same handle and the handles
        // can be compared.
        EXPECT_EQ(::GetCursor(), ::LoadCursor(NULL, row.lpszCursor)) << row.pt.x << "," << row.pt.y;
    }
}

TEST_F(SplitterTest, DrawnPartsAreBarsAndBorders)
{
    Create(2, 2, 300, 200);
    CClientDC dc(&m_splitter);
    // Drops what earlier painting may have recorded, so that the counts belong to the one pass
    // below.
    m_splitter.m_types.clear();
    // Makes the splitter draw into the given DC at once, without waiting for a paint message.
    m_splitter.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.m_hDC), PRF_CLIENT);
    int nBars = 0, nBorders = 0;
    for (CSplitterWnd::ESplitType nType : m_splitter.m_types) {
        nBars += nType == CSplitterWnd::splitBar;
        nBorders += nType == CSplitterWnd::splitBorder;
    }
    // Two rows and two columns have one bar between the rows and one between the columns; the four
    // borders belong to the four panes.
    EXPECT_EQ(nBars, 2);
    EXPECT_EQ(nBorders, 4);
}

TEST_F(SplitterTest, MouseDragMovesTheBarWithACentredTracker)
{
    Create(1, 2, 300, 200);
    m_splitter.SetColumnInfo(0, 100, 0);
    m_splitter.RecalcLayout();
    // With column 0 ending at 102, x = 104 is inside the bar, so the press starts tracking.
    m_splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(104, 50));
    ASSERT_TRUE(m_splitter.IsTracking());
    ASSERT_FALSE(m_splitter.m_trackers.empty());
    EXPECT_EQ(m_splitter.m_trackers.back().Width(), 4);
    m_splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(160, 50));
    // The tracker is centred on the cursor.
    EXPECT_EQ(m_splitter.m_trackers.back(), CRect(158, 2, 162, 198));
    m_splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(160, 50));
    EXPECT_FALSE(m_splitter.IsTracking());
    int cxCur = 0, cxMin = 0;
    m_splitter.GetColumnInfo(0, cxCur, cxMin);
    // Releasing the button turns the tracker's place into the new width. The pane starts after the
    // two-pixel border, so its right edge is 2 + 155 = 157.
    EXPECT_EQ(cxCur, 155);
    EXPECT_EQ(RectInParent(m_panes[0]->m_hWnd), CRect(2, 2, 157, 198));
}

TEST_F(SplitterTest, KeyboardTrackingStepsAndAcceptsOrCancels)
{
    Create(1, 2, 300, 200);
    m_splitter.SetColumnInfo(0, 100, 0);
    m_splitter.RecalcLayout();
    struct KeyCase
    {
        const char* pszName;
        UINT nMoveKey;
        UINT nEndKey;
        int nGrowth;
    };
    const KeyCase cases[] = {
        {"right, accept", VK_RIGHT, VK_RETURN, 16},
        {"left, accept", VK_LEFT, VK_RETURN, -16},
        {"right, cancel", VK_RIGHT, VK_ESCAPE, 0},
        {"down does not move a column bar", VK_DOWN, VK_RETURN, 0},
    };
    for (const KeyCase& row : cases) {
        // The rows share one splitter and each starts from the width the previous row left, so
        // growth is measured against a value read anew.
        int cxBefore = 0, cxMin = 0;
        m_splitter.GetColumnInfo(0, cxBefore, cxMin);
        ASSERT_TRUE(m_splitter.DoKeyboardSplit()) << row.pszName;
        ASSERT_TRUE(m_splitter.IsTracking()) << row.pszName;
        // Read after DoKeyboardSplit, which places the cursor on the bar; an earlier position
        // would spoil the step measured below.
        CPoint ptStart;
        ::GetCursorPos(&ptStart);
        m_splitter.SendMessage(WM_KEYDOWN, row.nMoveKey, 0);
        CPoint pt;
        ::GetCursorPos(&pt);
        // An arrow key moves the real cursor by 16 pixels along the bar's direction of travel.
        // This splitter has only a column bar, so the down key moves nothing.
        const int nStep = row.nMoveKey == VK_DOWN ? 0 : (row.nMoveKey == VK_RIGHT ? 16 : -16);
        EXPECT_EQ(pt.x - ptStart.x, nStep) << row.pszName;
        EXPECT_EQ(pt.y, ptStart.y) << row.pszName;
        // The cursor's move reaches the tracker as a mouse move.
        m_splitter.ScreenToClient(&pt);
        m_splitter.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        m_splitter.SendMessage(WM_KEYDOWN, row.nEndKey, 0);
        EXPECT_FALSE(m_splitter.IsTracking()) << row.pszName;
        int cxAfter = 0;
        m_splitter.GetColumnInfo(0, cxAfter, cxMin);
        // Return applies the distance moved and Escape drops it, so the cancelled row ends at its
        // old width although the cursor did move.
        EXPECT_EQ(cxAfter - cxBefore, row.nGrowth) << row.pszName;
    }
}

TEST_F(SplitterTest, StaticSplitterNeverSplitsOrJoins)
{
    Create(1, 2, 300, 200);
    // The minimum of 50 is what the drag to x = 20 falls below.
    m_splitter.SetColumnInfo(0, 100, 50);
    m_splitter.RecalcLayout();
    // Dragged below its minimum the pane disappears from the layout, but stays.
    m_splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(104, 50));
    m_splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 50));
    m_splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 50));
    EXPECT_EQ(m_splitter.GetColumnCount(), 2);
    int cxCur = 0, cxMin = 0;
    m_splitter.GetColumnInfo(0, cxCur, cxMin);
    // The layout gives a column whose ideal width is under its minimum no width at all, while the
    // column count and the pane's window stay.
    EXPECT_EQ(cxCur, 0);
    EXPECT_TRUE(::IsWindow(m_panes[0]->m_hWnd));
    // Double clicks and splits change nothing.
    m_splitter.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 50));
    // Both calls refuse because the splitter was made with CreateStatic, whose rows and columns
    // are fixed.
    EXPECT_FALSE(m_splitter.SplitColumn(50));
    EXPECT_FALSE(m_splitter.SplitRow(50));
    EXPECT_EQ(m_splitter.GetColumnCount(), 2);
    EXPECT_EQ(m_splitter.GetRowCount(), 1);
}

// A view for the dynamic splitter.
class CPlainView : public CView
{
    // The splitter makes its panes from a run-time class, so the view must support dynamic
    // creation.
    DECLARE_DYNCREATE(CPlainView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

TEST(DynamicSplitterTest, SplitsOffAndRemovesColumnsOfViews)
{
    CWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, AfxRegisterWndClass(0), _T("dynamic"), WS_POPUP, 0, 0, 400, 300, NULL, NULL));
    CSplitterWnd splitter;
    CCreateContext context;
    // The class is also used for panes split off later: SplitColumn below gets no context and
    // still makes a CPlainView.
    context.m_pNewViewClass = RUNTIME_CLASS(CPlainView);
    ASSERT_TRUE(
        splitter.Create(&parent, 2, 2, CSize(20, 20), &context, WS_CHILD | WS_VISIBLE | SPLS_DYNAMIC_SPLIT));
    splitter.MoveWindow(0, 0, 400, 300);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    ASSERT_TRUE(splitter.SplitColumn(150));
    EXPECT_EQ(splitter.GetColumnCount(), 2);
    EXPECT_TRUE(splitter.GetPane(0, 1)->IsKindOf(RUNTIME_CLASS(CPlainView)));
    int cxCur = 0, cxMin = 0;
    splitter.GetColumnInfo(0, cxCur, cxMin);
    // The split position counts from the splitter's edge and the column starts after the two-pixel
    // border: 150 - 2 = 148.
    EXPECT_EQ(cxCur, 148);
    // No room for a third column.
    EXPECT_FALSE(splitter.SplitColumn(100));
    // Deletes the left column, so the pane of column 1 has to be renumbered to stay reachable.
    splitter.DeleteColumn(0);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    // The surviving view moved into column 0.
    EXPECT_TRUE(splitter.GetPane(0, 0) != NULL && splitter.GetPane(0, 1) == NULL);
    // Destroyed while both stack objects are still alive; the parent takes the splitter window and
    // its views along.
    parent.DestroyWindow();
    WindowTest::PumpUntilIdle();
}

TEST_F(SampleFrameTest, NestedSplittersOwnOnlyTheirDirectPanes)
{
    CSplitterWnd& outer = m_pFrame->m_wndSplitter;
    CSplitterWnd& inner = m_pFrame->m_wndInnerSplitter;
    EXPECT_EQ(outer.GetPane(0, 1), static_cast<CWnd*>(&inner));
    struct PaneCase
    {
        const char* pszName;
        CSplitterWnd* pSplitter;
        CWnd* pWnd;
        BOOL bPane;
        int row, col;
    };
    const PaneCase cases[] = {
        {"outer left", &outer, &m_pFrame->m_dlgLeft, TRUE, 0, 0},
        {"outer holds the inner splitter", &outer, &inner, TRUE, 0, 1},
        {"inner bottom", &inner, &m_pFrame->m_dlgBottom, TRUE, 1, 0},
        {"inner pane is not the outer's", &outer, &m_pFrame->m_dlgBottom, FALSE, -1, -1},
        {"outer pane is not the inner's", &inner, &m_pFrame->m_dlgLeft, FALSE, -1, -1},
    };
    for (const PaneCase& row : cases) {
        // Start values that are no valid result here, so the -1 rows prove that IsChildPane writes
        // both outputs on failure too.
        int nRow = 7, nCol = 7;
        EXPECT_EQ(row.pSplitter->IsChildPane(row.pWnd, &nRow, &nCol), row.bPane) << row.pszName;
        EXPECT_EQ(nRow, row.row) << row.pszName;
        EXPECT_EQ(nCol, row.col) << row.pszName;
    }
    // Pane ids start at AFX_IDW_PANE_FIRST, 0xE900, with 16 per row and 1 per column: row 1,
    // column 0 gives 0xE910.
    EXPECT_EQ(inner.IdFromRowCol(1, 0), 0xE910);
    EXPECT_EQ(outer.m_cxSplitterGap, CSampleFrame::kSplitterGap);
}

} // namespace
