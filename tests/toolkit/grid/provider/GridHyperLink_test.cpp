// Hyperlink cells in a visible grid: a single click, Space or Enter opens the link (a double click only
// once, a read-only link never), the hand cursor shows where there is an address, and a hovered link is
// pictured underlined beside a visited one (hovered_link.png). Opening is recorded instead of run.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "tests/support/WindowTestHarness.h"
#include "toolkit/grid/cells/text/VzGridCellHyperLink.h"

namespace {

// The grid's extended style bit that marks a single hovered inner cell.
constexpr DWORD kExHoverInnerCells = 0x40;

// Opens every address by its Internet shortcut way, recorded.
class CRecordedLink : public CVzGridCellHyperLink
{
public:
    bool OpenByInternetShortcut(LPCTSTR pszAddress, int, bool) override
    {
        ++s_nOpened;
        s_strAddress = pszAddress;
        return true;
    }
    bool OpenByShellExecute(LPCTSTR, int, bool) override { return false; }
    bool OpenByHtmlCommand(LPCTSTR, int, bool) override { return false; }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    static inline int s_nOpened = 0;
    static inline CString s_strAddress;
};

class GridHyperLink : public ProviderGridFixture
{
protected:
    void SetUp() override
    {
        ProviderGridFixture::SetUp();
        CRecordedLink::s_nOpened = 0;
        CRecordedLink::s_strAddress.Empty();
    }
    CVzGridCellHyperLink& PlaceLink(int nColumn, int nRow, LPCTSTR pszText, DWORD dwAddStyle = 0,
                                    DWORD dwRemoveStyle = 0)
    {
        CRecordedLink link;
        link.SetText(pszText, false);
        link.ModifyStyle(dwAddStyle, dwRemoveStyle);
        EXPECT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &link, 1, 1, 0, 0, false));
        return *dynamic_cast<CVzGridCellHyperLink*>(Grid().GetCell(nColumn, nRow));
    }
    // A real left click at the centre of the cell.
    void Click(int nColumn, int nRow)
    {
        CPoint pt = CellCenter(nColumn, nRow);
        Grid().ClientToScreen(&pt);
        WindowTest::SendMouse(pt);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTDOWN);
        WindowTest::SendMouse(pt, MOUSEEVENTF_LEFTUP);
        WindowTest::PumpUntilIdle();
    }
    static void Press(WORD nKey)
    {
        WindowTest::SendKeys({{nKey, true}, {nKey, false}});
        WindowTest::PumpUntilIdle();
    }
};

TEST_F(GridHyperLink, ASingleClickSpaceOrEnterOpensTheLink)
{
    MakeGrid();
    FocusGrid();
    CVzGridCellHyperLink& link = PlaceLink(1, 2, _T(" site.test "));
    PlaceLink(2, 4, _T("other.test"));
    // At another point than the click below, so that neither press pairs with that click.
    DoubleClick(CellCenter(2, 4));
    EXPECT_EQ(1, CRecordedLink::s_nOpened) << "a double click opens only on its first press";
    EXPECT_EQ(_T("other.test"), CRecordedLink::s_strAddress);

    Click(1, 2);
    EXPECT_EQ(2, CRecordedLink::s_nOpened) << "a click opens the link";
    EXPECT_EQ(_T("site.test"), CRecordedLink::s_strAddress);
    EXPECT_TRUE(link.IsVisited());
    EXPECT_EQ(CPoint(1, 2), Grid().GetFocusCell()) << "the click still focuses the cell";

    Press(VK_SPACE);
    EXPECT_EQ(3, CRecordedLink::s_nOpened) << "Space opens the focused link";
    Press(VK_RETURN);
    EXPECT_EQ(4, CRecordedLink::s_nOpened) << "Enter opens a link without editor";
}

TEST_F(GridHyperLink, ReadOnlyLinksAndEnterOnAnEditableLinkOpenNothing)
{
    MakeGrid();
    FocusGrid();
    PlaceLink(1, 2, _T("site.test"), kVzCellStyleReadOnly);
    Click(1, 2);
    Press(VK_SPACE);
    EXPECT_EQ(0, CRecordedLink::s_nOpened) << "a read-only link opened";

    // With an editor, Enter is the grid's (it may start editing): the link leaves it alone.
    CVzGridCellHyperLink& editable = PlaceLink(2, 2, _T("site.test"), 0, kVzCellStyleNoEditor);
    EXPECT_FALSE(editable.OnKey(Grid(), kVzKeyUp, VK_RETURN, 1, 0));
    EXPECT_EQ(0, CRecordedLink::s_nOpened) << "Enter on a link with an editor opened it";
    // Whatever its style says, a link is never edited in place.
    EXPECT_FALSE(Grid().EditCellAt(2, 2, 0, 0, nullptr));
    EXPECT_EQ(nullptr, Grid().GetActiveEditorWindow());
}

TEST_F(GridHyperLink, TheHandCursorShowsWhereThereIsAnAddress)
{
    MakeGrid();
    CVzGridCellHyperLink& link = PlaceLink(1, 2, _T("site.test"));
    PlaceLink(2, 2, _T("   "));
    struct Row
    {
        int nColumn;
        bool bOwnCursor;
    };
    for (const Row& row : {Row{1, true}, Row{2, false}}) {
        GridHitInfo hit(CellCenter(row.nColumn, 2));
        Grid().HitTest(hit, false, false, false);
        CVzGridCell* pCell = Grid().GetCellAtHit(hit);
        ASSERT_NE(pCell, nullptr);
        ::SetCursor(nullptr);
        EXPECT_EQ(row.bOwnCursor, pCell->OnSetCursor(Grid(), hit)) << "column " << row.nColumn;
        EXPECT_EQ(row.bOwnCursor ? link.GetCursor() : nullptr, ::GetCursor()) << "column " << row.nColumn;
    }
}

TEST_F(GridHyperLink, AHoveredLinkIsPicturedUnderlined)
{
    CTestProviderGrid& grid = MakeGrid();
    grid.ModifyExStyle(CVzGridBaseWnd::kExHoverInner | kExHoverInnerCells, 0, false);
    grid.GetTopOuterCell(1, 0)->SetExtent(130, 0);
    PlaceLink(1, 2, _T("www.example.test"));
    PlaceLink(1, 3, _T("not hovered"));
    EXPECT_TRUE(PlaceLink(1, 4, _T("visited.test")).OpenTarget());
    CPoint pt = CellCenter(1, 2);
    CPoint ptScreen = pt;
    grid.ClientToScreen(&ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    grid.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    WindowTest::PumpUntilIdle();
    EXPECT_EQ(1, grid.GetHoverHit().m_nCellColumn);
    EXPECT_EQ(2, grid.GetHoverHit().m_nCellRow);
    WritePicture("hovered_link");
    grid.SendMessage(WM_CANCELMODE);
}

} // namespace
