// File cells in a grid: the ellipsis press runs the dialog on the cell's text and stores what it
// chose (a long list of names is not cut), a cancelled dialog changes nothing, and F4 in the cell's
// editor ends the editor and runs the dialog. The dialog is a stand-in that answers from the test.
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"

#include "toolkit/grid/cells/text/VzGridCellFile.h"
#include "tests/support/WindowTestHarness.h"

namespace {

// The tests here put a file cell whose dialog is replaced by a canned answer into a provider grid,
// then check the text the cell ends up with and what the grid was told. A test sets the static
// answer, starts the dialog by the ellipsis or by F4, and reads back the text the dialog received,
// the number of runs and the cell's new text. Those statics are shared by all cells of the class,
// so the fixture resets them before a test runs. The answer must be set before the press, since
// the dialog reads it while the press is handled.
class CTestFileCell : public CVzGridCellFile
{
public:
    bool ShowFileDialog(bool, CString& strPath, LPCTSTR, DWORD, LPCTSTR, CWnd*) override
    {
        // The incoming path is noted before anything is written to strPath, which serves as both
        // input and output.
        g_strSeen = strPath;
        ++g_nRuns;
        // An empty answer plays the cancelled dialog: strPath is left as it came and the result is
        // false.
        if (g_strAnswer.IsEmpty())
            return false;
        strPath = g_strAnswer;
        return true;
    }
    bool OnEditorIdle(const GridCellPlace& place, LONG) override
    {
        // The cell's editor runs the scripted steps from its idle callback, so a step finds the
        // editor already open.
        return CScriptedCell::stat_RunNextStep(place);
    }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }

    // Static, because the test builds a local cell that is gone when PlaceFileCell returns; the
    // cell in the grid is another object.
    static CString g_strSeen, g_strAnswer;
    static int g_nRuns;
};

CString CTestFileCell::g_strSeen, CTestFileCell::g_strAnswer;
int CTestFileCell::g_nRuns = 0;

class GridDialogCells : public ProviderGridFixture
{
protected:
    void SetUp() override
    {
        ProviderGridFixture::SetUp();
        CTestFileCell::g_strSeen.Empty();
        CTestFileCell::g_strAnswer.Empty();
        CTestFileCell::g_nRuns = 0;
    }
    CVzGridCell& PlaceFileCell(int nColumn, int nRow, LPCTSTR pszText)
    {
        CTestFileCell cell;
        cell.SetText(pszText, false);
        EXPECT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
        return *Grid().GetCell(nColumn, nRow);
    }
    void PressEllipsis(CVzGridCell& cell, int nColumn, int nRow)
    {
        GridCellPlace place;
        ASSERT_TRUE(Grid().MakeCellPlace(nColumn, nRow, 0, 0, place));
        // The handler is called directly with the whole cell as the button's rectangle, so no
        // mouse input or hit test takes part.
        cell.OnButtonPressed(place, kVzCellButtonEllipsis, place.rcCell);
        WindowTest::PumpUntilIdle();
    }
};

TEST_F(GridDialogCells, TheEllipsisStoresTheChosenPathsAndACancelKeepsTheText)
{
    CTestProviderGrid& grid = MakeGrid();
    CVzGridCell& cell = PlaceFileCell(2, 3, _T("C:\\old.txt"));
    CString strLong;
    // One quoted name with its space is 40 characters, so 40 of them give 1600, and 1599 once the
    // last space is trimmed.
    for (int i = 0; i < 40; ++i)
        strLong += _T("\"C:\\folder\\a file with a long name.txt\" ");
    strLong.TrimRight();
    CTestFileCell::g_strAnswer = strLong;
    PressEllipsis(cell, 2, 3);
    EXPECT_EQ(CTestFileCell::g_strSeen, CString(_T("C:\\old.txt")));
    EXPECT_EQ(Text(2, 3), std::wstring(LPCWSTR(strLong))) << "names past 260 characters are kept whole";
    EXPECT_EQ(grid.m_nValueChanges, 1);
    EXPECT_EQ(grid.GetFocusCell(), CPoint(2, 3)) << "the focus moved to the pressed cell";

    // From here on the dialog counts as cancelled, so the text and the change count of 1 must
    // survive a second press.
    CTestFileCell::g_strAnswer.Empty();
    PressEllipsis(cell, 2, 3);
    EXPECT_EQ(Text(2, 3), std::wstring(LPCWSTR(strLong)));
    EXPECT_EQ(grid.m_nValueChanges, 1) << "a cancelled dialog tells the grid nothing";
}

TEST_F(GridDialogCells, F4InTheEditorRunsTheDialog)
{
    MakeGrid();
    PlaceFileCell(1, 1, _T("C:\\a.txt"));
    CTestFileCell::g_strAnswer = _T("C:\\b.txt");
    // The step is queued before the double click, because it is the double click that opens the
    // editor whose idle callback runs it.
    Script([] { PostKey(VK_F4); });
    DoubleClick(CellCenter(1, 1));
    EXPECT_EQ(CTestFileCell::g_nRuns, 1);
    EXPECT_EQ(Grid().GetActiveEditorWindow(), nullptr) << "the editor ended";
    EXPECT_EQ(Text(1, 1), L"C:\\b.txt");
}

} // namespace
