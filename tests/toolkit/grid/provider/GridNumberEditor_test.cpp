// The system number and currency cells edit in the locale number edits: the editor starts from the
// cell's value in the edit's own format, refuses what is no number, and Enter stores the typed value
// into the cell; Escape leaves it as it was.
#include "ProviderGridFixture.h"

#include "VzGridCellSystemNumber.h"
#include "VzGridInplaceEditSystemCurrency.h"
#include "VzGridInplaceEditSystemNumber.h"
#include "WindowTestHarness.h"

namespace {

// A number cell whose editor runs the test's script.
template <class TCell> class CScripted : public TCell
{
public:
    bool OnEditorIdle(const GridCellPlace& place, LONG) override { return CScriptedCell::stat_RunNextStep(place); }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return CVzGridCell::stat_CloneAs(*this, pMalloc); }
};

class GridNumberEditor : public ProviderGridFixture
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(CScriptedCell::g_nCancels, 0) << "an editing loop outlived its script";
        ProviderGridFixture::TearDown();
    }
    template <class TCell> TCell& Place(int nColumn, int nRow, double dValue)
    {
        CScripted<TCell> cell;
        cell.SetRange(0.0, 1000.0);
        cell.SetValue(dValue);
        EXPECT_TRUE(Grid().RangeAssignCells(nColumn, nRow, &cell, 1, 1, 0, 0, false));
        return *dynamic_cast<TCell*>(Grid().GetCell(nColumn, nRow));
    }
    HWND Editor() { return Grid().GetActiveEditorWindow(); }
};

TEST_F(GridNumberEditor, TheNumberEditStartsFromTheValueAndEnterStoresTheTypedNumber)
{
    MakeGrid();
    auto& cell = Place<CVzGridCellSystemNumber>(1, 1, 12.5);
    bool bNumberEdit = false;
    std::wstring strStart, strAfterLetters;
    Script([&] {
        bNumberEdit = dynamic_cast<CVzGridInplaceEditSystemNumber*>(CWnd::FromHandlePermanent(Editor())) != nullptr;
        strStart = WindowText(Editor());
        PostChars(_T("4x2"));
    });
    Script([&] {
        strAfterLetters = WindowText(Editor());
        PostKey(VK_RETURN);
    });
    DoubleClick(CellCenter(1, 1));
    EXPECT_TRUE(bNumberEdit);
    EXPECT_EQ(strStart, L"12.5");
    EXPECT_EQ(strAfterLetters, L"42") << "the letter is refused";
    EXPECT_DOUBLE_EQ(cell.GetValue(), 42.0);
}

TEST_F(GridNumberEditor, EscapeKeepsTheValueAndCurrencyCellsGetTheCurrencyEdit)
{
    MakeGrid();
    auto& cell = Place<CVzGridCellSystemCurrency>(2, 2, 7.0);
    bool bCurrencyEdit = false;
    Script([&] {
        bCurrencyEdit =
            dynamic_cast<CVzGridInplaceEditSystemCurrency*>(CWnd::FromHandlePermanent(Editor())) != nullptr;
        PostChars(_T("99"));
        PostKey(VK_ESCAPE);
    });
    DoubleClick(CellCenter(2, 2));
    EXPECT_TRUE(bCurrencyEdit);
    EXPECT_DOUBLE_EQ(cell.GetValue(), 7.0);
}

} // namespace
