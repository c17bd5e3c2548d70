// What the report grid paints itself: group rows in the colours of the visual style in force, their
// expand buttons, and the text of an empty view.
#include "tests/toolkit/grid/report/ReportWindowFixture.h"

#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/tree/VzTreeGridDataProvider.h"
#include "toolkit/paint/VzPaintManager.h"

namespace {

// The holder's colour scheme (the style level) and the system's answer whether the application is
// visually themed, for one test.
class VisualStyleOverride
{
public:
    // The initialisers read both globals before the body overwrites them; the other way round the
    // destructor would put the test's own values back.
    VisualStyleOverride(int nLevel, bool bThemed)
        : m_nScheme(g_PaintManagerHolder.m_nXpColorScheme),
          m_pfnIsAppThemed(g_PaintManagerHolder.m_uxTheme.m_pfnIsAppThemed)
    {
        g_PaintManagerHolder.m_nXpColorScheme = nLevel;
        g_PaintManagerHolder.m_uxTheme.m_pfnIsAppThemed = bThemed ? Yes : No;
    }
    // Runs on an early return from a failed ASSERT too, and at the end of each pass where the
    // object lives in a loop, so no override reaches the next pass or test.
    ~VisualStyleOverride()
    {
        g_PaintManagerHolder.m_nXpColorScheme = m_nScheme;
        g_PaintManagerHolder.m_uxTheme.m_pfnIsAppThemed = m_pfnIsAppThemed;
    }

private:
    static BOOL WINAPI Yes() { return TRUE; }
    static BOOL WINAPI No() { return FALSE; }
    int m_nScheme;
    decltype(g_PaintManagerHolder.m_uxTheme.m_pfnIsAppThemed) m_pfnIsAppThemed;
};

class ReportPaintTest : public ReportWindowTest
{
protected:
    WindowTest::CCapture Capture()
    {
        Settle();
        WindowTest::CCapture capture;
        EXPECT_TRUE(WindowTest::CaptureWindow(Grid().m_hWnd, capture, TRUE));
        return capture;
    }
    // Looks for an exact match, so one fully coloured pixel of a glyph is enough while blended
    // edges do not count. The rectangle is cut to the capture, right and bottom excluded: one from
    // x -5 to 3 is searched at 0 to 2, one wholly outside gives false.
    static bool HasPixel(const WindowTest::CCapture& capture, const CRect& rect, COLORREF color)
    {
        for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, capture.nHeight); ++y)
            for (int x = std::max<int>(rect.left, 0); x < std::min<int>(rect.right, capture.nWidth); ++x)
                if (capture.Pixel(x, y) == color)
                    return true;
        return false;
    }
    static COLORREF ThemeColor(int nIndex) { return g_PaintManagerHolder.GetPaintManager()->ColorByIndex(nIndex); }
    CRect CellRect(int nColumn, int nRow)
    {
        CRect rcCell;
        EXPECT_TRUE(Grid().GetCellRects(nColumn, nRow, 0, 0, &rcCell)) << nColumn << "," << nRow;
        return rcCell;
    }
    // The expand button's rectangle of a top-level group row.
    CRect GroupButtonRect(int nRow)
    {
        // The button fills the row's tree indent at the left of the first column: with a cell from
        // x 0 and an indent of 20 it spans 0 to 20, and the caption's part begins at 20.
        const CRect rcCell = CellRect(0, nRow);
        const int nIndent = Grid().GetTreeDataProvider()->GetRowIndent(nRow);
        return CRect(rcCell.left, rcCell.top, rcCell.left + nIndent, rcCell.bottom);
    }
};

TEST_F(ReportPaintTest, StyledGroupRowsTakeTheColoursOfTheVisualStyle)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country"}, 1), false, true));
    // The first 28 characters fix what the pixel checks rely on: row 0 is a group and row 1 its
    // only record. Names are not sorted here, so the order inside larger groups is left open.
    ASSERT_EQ(Rows().substr(0, 28), L"[Country : Denmark]|Frida|[C");
    Grid().ResetFocus(false);
    // Levels 1 to 3 have colours of their own, level 5 falls back to the theme's for caption and
    // underline. The last case keeps level 2 but answers not themed, which shows that this answer
    // outranks the level. The ThemeColor values are read here, before any override is in force.
    const struct
    {
        const char* name;
        int nLevel;
        bool bThemed;
        COLORREF caption, underline, indent;
    } rows[] = {
        {"Luna blue", 1, true, RGB(55, 104, 185), RGB(123, 164, 224), RGB(253, 238, 201)},
        {"Luna olive", 2, true, RGB(115, 137, 84), RGB(181, 196, 143), RGB(253, 238, 201)},
        {"Luna silver", 3, true, RGB(112, 111, 145), RGB(165, 164, 189), RGB(253, 238, 201)},
        {"another style", 5, true, ThemeColor(18), ThemeColor(16), RGB(253, 238, 201)},
        {"not themed", 2, false, ThemeColor(16), ThemeColor(16), ThemeColor(COLOR_BTNFACE)},
    };
    for (const auto& row : rows) {
        VisualStyleOverride style(row.nLevel, row.bThemed);
        // The override only writes globals, which tells the window nothing, so the repaint has to
        // be asked for.
        Grid().Invalidate();
        const WindowTest::CCapture capture = Capture();
        const CRect rcGroup = CellRect(0, 0), rcItem = CellRect(0, 1);
        // Both pixel rows of the underline, across the button's indent too: the record below keeps its top
        // grid line out of them.
        for (const int x : {rcGroup.right - 3, GroupButtonRect(0).CenterPoint().x})
            for (const int y : {rcGroup.bottom - 2, rcGroup.bottom - 1})
                EXPECT_EQ(capture.Pixel(x, y), row.underline) << row.name << " at " << x << "," << y;
        // Button and underline are cut off before the search. In the not themed case caption and
        // underline share one colour, and the underline alone would otherwise satisfy the check.
        CRect rcCaption = rcGroup;
        rcCaption.left = GroupButtonRect(0).right;
        rcCaption.bottom -= CVzReportGridWnd::kGroupUnderline;
        EXPECT_TRUE(HasPixel(capture, rcCaption, row.caption)) << row.name << ": the caption's colour";
        EXPECT_EQ(capture.Pixel(rcItem.left + 2, rcItem.top + 2), row.indent) << row.name << ": the record's indent";
        // The group row's own indent holds its button, not the indent colour.
        EXPECT_NE(capture.Pixel(rcGroup.left + 1, rcGroup.top + 1), row.indent) << row.name;
    }
}

TEST_F(ReportPaintTest, ScrolledByPixelsAGroupRowIsDrawnFromItsLeftmostVisibleColumn)
{
    VisualStyleOverride style(1, true);
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country"}, 1), false, true));
    // These Modify calls take the flags to add first and those to remove second. Fitting is turned
    // off so that the widths set below stay and exceed the window, leaving something to scroll.
    Grid().ModifyGridStyle2(0, CVzGridWnd::kFitColumns, false);
    Grid().ModifyStyle(CVzScrollItemWnd::kModePixels, CVzScrollItemWnd::kStyleHorzMask, false);
    Column(L"City")->SetExtent(300, 0);
    Column(L"Name")->SetExtent(600, 0);
    Grid().UpdateScrollBars();
    ASSERT_EQ(Grid().GetHorzScrollMode(), CVzScrollItemWnd::kModePixels);
    const COLORREF clrCaption = RGB(55, 104, 185);
    const int nIndent = Grid().GetTreeDataProvider()->GetRowIndent(0);
    // City, the tree column here, is 300 wide: 40 leaves part of it in view, 305 puts it out
    // entirely and cuts 5 pixels off Name, which becomes the first visible column.
    const struct
    {
        const char* name;
        int nScroll;
    } rows[] = {{"the tree column in view", 0}, {"the tree column partly out", 40}, {"past the tree column", 305}};
    for (const auto& row : rows) {
        Grid().SetScrollBarPos(SB_HORZ, row.nScroll, true);
        ASSERT_EQ(Grid().GetScrollBarPos(SB_HORZ, false), row.nScroll) << row.name;
        const WindowTest::CCapture capture = Capture();
        int nFirst, nLast, xFirst;
        Grid().GetVisibleColumnRange(nFirst, nLast, xFirst);
        CRect rcFirst;
        ASSERT_TRUE(Grid().GetCellRects(nFirst, 0, 0, 0, &rcFirst, nullptr)) << row.name;
        const CRect rcRows = Grid().GetAreaRect(CVzGridWnd::kAreaInner);
        // The caption begins at the content's left, after the tree indent in the tree column, and moves
        // with the columns; the band and its underline reach the right of the rows' area.
        const int xCaption = rcFirst.left + (nFirst == 0 ? nIndent : 0) + 1;
        // Starts at the capture's width, so a caption that is not found fails the upper bound
        // below.
        int xSeen = capture.nWidth;
        for (int y = rcFirst.top; y < rcFirst.bottom; ++y)
            for (int x = 0; x < capture.nWidth; ++x)
                if (capture.Pixel(x, y) == clrCaption)
                    xSeen = std::min(xSeen, x);
        // The left edge of the rows' area limits the bound once the column begins left of it: at
        // 305 Name starts 5 pixels outside, so the caption is looked for from the edge itself. The
        // 8 pixels of slack leave room for blank space before the first glyph's ink.
        EXPECT_GE(xSeen, std::max<int>(xCaption, rcRows.left)) << row.name;
        EXPECT_LT(xSeen, std::max<int>(xCaption, rcRows.left) + 8) << row.name;
        EXPECT_EQ(capture.Pixel(rcRows.right - 2, rcFirst.bottom - 1), RGB(123, 164, 224)) << row.name;
    }
    WritePicture("paint_group_rows_scrolled_by_pixels");
}

TEST_F(ReportPaintTest, ClassicGroupRowsDrawTwelvePixelBoxesAndStyledOnesTheThemesGlyphs)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country"}, 1), false, true));
    Grid().ModifyReportOptions(0, CVzReportGridWnd::kOptionStyledGroups, true);
    // The theme's glyphs are loaded after the switch to classic rows, so only the settling and
    // painting in Capture can have emptied the icon when it is checked.
    Grid().GetExpandedIcon() = CVzCmdIcon();
    g_PaintManagerHolder.GetPaintManager()->LoadTreeExpandButtonIcon(&Grid().GetExpandedIcon(), true, true);
    WindowTest::CCapture capture = Capture();
    EXPECT_TRUE(Grid().GetExpandedIcon().IsEmpty()) << "classic group rows drop the glyphs";
    // A 12 x 12 box centred in the button: its outer frame light at the top left, dark at the bottom right.
    const CRect rcButton = GroupButtonRect(0);
    CRect rcBox(0, 0, 12, 12);
    rcBox.OffsetRect(rcButton.left + (rcButton.Width() - 12) / 2, rcButton.top + (rcButton.Height() - 12) / 2);
    EXPECT_EQ(capture.Pixel(rcBox.left, rcBox.top), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(capture.Pixel(rcBox.right - 1, rcBox.bottom - 1), ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(capture.Pixel(rcBox.left + 1, rcBox.top + 1), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(capture.Pixel(rcBox.right - 2, rcBox.bottom - 2), ::GetSysColor(COLOR_BTNSHADOW));
    // The sign lies in the 6 x 6 pixels left by a margin of 3. An even size has two middle pixels,
    // and this takes the upper left one: 3 + 3 - 1 puts it 5 from the box's edge.
    const int yMiddle = rcBox.top + 3 + (12 - 6) / 2 - 1, xMiddle = rcBox.left + 3 + (12 - 6) / 2 - 1;
    EXPECT_EQ(capture.Pixel(rcBox.left + 3, yMiddle), ::GetSysColor(COLOR_BTNTEXT)) << "the stroke across";
    const bool bExpanded = Grid().GetNodeAtRow(0)->IsExpanded();
    EXPECT_EQ(capture.Pixel(xMiddle, rcBox.top + 3) == ::GetSysColor(COLOR_BTNTEXT), !bExpanded)
        << "the stroke down only when collapsed";
    WritePicture("paint_classic_group_buttons");

    Grid().ModifyReportOptions(CVzReportGridWnd::kOptionStyledGroups, 0, true);
    const WindowTest::CCapture styled = Capture();
    EXPECT_FALSE(Grid().GetExpandedIcon().IsEmpty()) << "styled group rows take the theme's glyphs";
    EXPECT_NE(styled.Pixel(rcBox.right - 1, rcBox.bottom - 1), ::GetSysColor(COLOR_3DDKSHADOW)) << "no box";
    WritePicture("paint_styled_group_buttons");
}

TEST_F(ReportPaintTest, RowsGetExtraSpaceForStyledGroupsAndForPreviewText)
{
    ASSERT_TRUE(Grid().SetSortOrder(Order({L"+Country", L"+Name"}, 1), false, true));
    // Asking for the preview cell gives the record one. Anna has text, Carl an empty text and Eva
    // no cell at all, three states the table tells apart.
    Record(L"Anna")->GetPreviewCell(RUNTIME_CLASS(CVzGridCellString))->SetText(L"Called back on Tuesday", false);
    Record(L"Carl")->GetPreviewCell(RUNTIME_CLASS(CVzGridCellString))->SetText(L"", false);
    CClientDC dc(&Grid());
    CFont* pOld = dc.SelectObject(CFont::FromHandle(Grid().GetItemFont()));
    // Measured in the grid's item font, as the expected space depends on it: a text 16 high asks
    // for 20 below the row.
    const int nTextHeight = dc.GetTextExtent(L"Called back on Tuesday").cy;
    dc.SelectObject(pOld);
    CVzReportGridItem* pGroup = Grid().NodeToItem(Record(L"Anna")->GetParent());
    const struct
    {
        const char* name;
        CVzReportGridItem* pRow;
        bool bPreviews, bStyled;
        int nAbove, nBelow;
    } rows[] = {
        {"record with preview text", Record(L"Anna"), true, true, 0, nTextHeight + 4},
        {"record with an empty preview", Record(L"Carl"), true, true, 0, 0},
        {"record without a preview cell", Record(L"Eva"), true, true, 0, 0},
        {"previews off", Record(L"Anna"), false, true, 0, 0},
        {"styled group row", pGroup, true, true, 12, 4},
        {"classic group row", pGroup, true, false, 0, 0},
    };
    for (const auto& row : rows) {
        Grid().EnablePreview(row.bPreviews, false);
        Grid().ModifyReportOptions(row.bStyled ? CVzReportGridWnd::kOptionStyledGroups : 0,
                                   row.bStyled ? 0 : CVzReportGridWnd::kOptionStyledGroups, false);
        // The second argument picks the side: false is the space above the row, true the space
        // below.
        EXPECT_EQ(Grid().GetItemExtraSpace(row.pRow, false), row.nAbove) << row.name;
        EXPECT_EQ(Grid().GetItemExtraSpace(row.pRow, true), row.nBelow) << row.name;
    }
}

TEST_F(ReportPaintTest, AnEmptyViewSaysSoCentredBelowTheHeader)
{
    Grid().ItemRemoveAll(true);
    ASSERT_EQ(Grid().GetRowCount(), 0);
    const COLORREF clrText = ThemeColor(18);
    WindowTest::CCapture capture = Capture();
    CRect rcClient;
    Grid().GetClientRect(&rcClient);
    const int nHeader = Grid().GetAreaRect(CVzGridWnd::kAreaInner).top;
    // The text's extent: every pixel of its colour below the header.
    CRect rcText(rcClient.right, rcClient.bottom, rcClient.left, rcClient.top);
    // The rectangle starts inside out, so the first match sets all four sides: a single pixel at x
    // 10 gives 10 to 11. Without a match left is not below right, and the assertion after the
    // loops stops the test. Header pixels are skipped, since its captions may share the colour.
    for (int y = 0; y < capture.nHeight; ++y)
        for (int x = 0; x < capture.nWidth; ++x)
            if (capture.Pixel(x, y) == clrText && y >= nHeader) {
                rcText.left = std::min<LONG>(rcText.left, x);
                rcText.right = std::max<LONG>(rcText.right, x + 1);
                rcText.top = std::min<LONG>(rcText.top, y);
                rcText.bottom = std::max<LONG>(rcText.bottom, y + 1);
            }
    ASSERT_LT(rcText.left, rcText.right) << "no text";
    // Written over the header it could be read neither: it starts under it.
    EXPECT_GE(rcText.top, nHeader + 5);
    EXPECT_LT(rcText.top, nHeader + 5 + 8) << "at the top";
    const CRect rcRows = Grid().GetAreaRect(CVzGridWnd::kAreaInner);
    CClientDC dc(&Grid());
    CFont* pOld = dc.SelectObject(CFont::FromHandle(Grid().GetItemFont()));
    const int nTextWidth = dc.GetTextExtent(Grid().GetEmptyViewText()).cx;
    dc.SelectObject(pOld);
    // Rows 200 wide with a text of 80 put the left edge at 60. The tolerance of 2 covers rounding
    // and the gap between a glyph's cell and its ink.
    EXPECT_NEAR(rcText.left, rcRows.left + (rcRows.Width() - nTextWidth) / 2, 2) << "centred";
    WritePicture("paint_empty_view");

    // Too small for the inset: nothing.
    Grid().SetWindowPos(nullptr, 0, 0, 10, kClientHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    capture = Capture();
    EXPECT_FALSE(HasPixel(capture, CRect(0, nHeader, capture.nWidth, capture.nHeight), clrText));
}

} // namespace
