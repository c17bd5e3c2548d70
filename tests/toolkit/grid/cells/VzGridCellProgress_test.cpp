// Progress cells: the filled part for each direction, the texts of the text modes, positions outside
// the range, ordering by the fraction, copying and the archive round trip; and the classic bar painted
// into a memory DC.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/data/ArchiveBytes.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "toolkit/grid/cells/graphics/VzGridCellProgress.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"

#include <memory>

namespace {

TEST(VzGridCellProgress, FillsFromTheStartingEndOfEachDirection)
{
    struct Row
    {
        BYTE nFlags;
        int nLower, nUpper, nPosition;
        CRect expected;
    };
    // The bar is 100 by 40 and starts at 10, so a calculation that forgets the offset or swaps the
    // axes gives a wrong rectangle.
    const CRect rcBar(10, 10, 110, 50);
    // Half of the width fills 10 to 60, or 60 to 110 when reversed. A vertical bar grows from the
    // bottom, so half of 40 fills 30 to 50, and reversing it starts at the top. In the falling
    // range, 25 lies (25 - 100) / (0 - 100) = 0.75 of the way, which fills up to 85.
    const Row rows[] = {
        {0, 0, 100, 50, {10, 10, 60, 50}},
        {CVzGridCellProgress::kBarReversed, 0, 100, 50, {60, 10, 110, 50}},
        {CVzGridCellProgress::kBarVertical, 0, 100, 50, {10, 30, 110, 50}},
        {CVzGridCellProgress::kBarVertical | CVzGridCellProgress::kBarReversed, 0, 100, 50, {10, 10, 110, 30}},
        {0, 5, 5, 80, {10, 10, 10, 50}},     // equal bounds: empty
        {0, 0, 100, 250, {10, 10, 110, 50}}, // past the upper bound: full, not beyond the cell
        {0, 0, 100, -40, {10, 10, 10, 50}},  // below the lower bound: empty
        {0, 100, 0, 25, {10, 10, 85, 50}},   // a falling range
    };
    for (const Row& row : rows) {
        CVzGridCellProgress cell;
        cell.SetBarFlags(row.nFlags);
        cell.SetRange(row.nLower, row.nUpper);
        cell.SetPos(row.nPosition);
        EXPECT_EQ(row.expected, cell.CalcFilledRect(rcBar))
            << "flags " << int(row.nFlags) << " range " << row.nLower << ".." << row.nUpper << " at " << row.nPosition;
    }
}

TEST(VzGridCellProgress, ShowsTheTextOfItsMode)
{
    struct Row
    {
        int nMode;
        LPCTSTR pszText;
        LPCTSTR pszShown;
    };
    // The position is 33 in the default range of 0 to 100, so percentage and position differ only
    // by the percent sign. With an empty own text, the combined mode must also leave out the
    // separating space.
    const Row rows[] = {
        {CVzGridCellProgress::kTextNone, _T("Load"), _T("")},
        {CVzGridCellProgress::kTextOwn, _T("Load"), _T("Load")},
        {CVzGridCellProgress::kTextPercent, _T("Load"), _T("33%")},
        {CVzGridCellProgress::kTextPosition, _T("Load"), _T("33")},
        {CVzGridCellProgress::kTextOwnAndPercent, _T("Load"), _T("Load 33%")},
        {CVzGridCellProgress::kTextOwnAndPercent, _T(""), _T("33%")},
        {CVzGridCellProgress::kTextOwnAndPosition, _T("Load"), _T("Load 33")},
    };
    for (const Row& row : rows) {
        CVzGridCellProgress cell;
        cell.SetPos(33);
        cell.SetText(row.pszText, false);
        cell.SetTextMode(row.nMode);
        EXPECT_EQ(CString(row.pszShown), cell.GetBarText()) << "mode " << row.nMode << " text " << row.pszText;
    }
}

TEST(VzGridCellProgress, KeepsItsEmptyMarkWhenTheTextIsSet)
{
    CVzGridCellProgress cell;
    EXPECT_FALSE(cell.IsEmpty()) << "a new bar shows its position";
    cell.Empty();
    // Text is only an addition to the bar, so setting it does not give an emptied cell a value;
    // setting the position does.
    cell.SetText(_T("x"), false);
    EXPECT_TRUE(cell.IsEmpty());
    cell.SetPos(4);
    EXPECT_FALSE(cell.IsEmpty());
}

TEST(VzGridCellProgress, OrdersByFractionThenByText)
{
    // The fractions 25 / 100 and 50 / 200 are both 0.25, so "b" against "a" gives 1. At 51 / 200 =
    // 0.255 the fraction decides against the text order. Rounding down to whole percents would
    // make both 25 and wrongly leave it to the texts.
    CVzGridCellProgress quarter, half;
    quarter.SetPos(25);
    half.SetRange(0, 200);
    half.SetPos(50);
    quarter.SetText(_T("b"), false);
    half.SetText(_T("a"), false);
    EXPECT_EQ(1, quarter.Compare(half, 0, 0)) << "equal fractions: the texts decide";
    half.SetPos(51);
    EXPECT_EQ(-1, quarter.Compare(half, 0, 0));
}

TEST(VzGridCellProgress, CopiesAndArchivesItsBar)
{
    CVzGridCellProgress source;
    source.SetBarFlags(CVzGridCellProgress::kBarVertical);
    // Position 45 in the range -5 to 95 is 50 percent, so the later text "Cal 45" proves that the
    // position is shown and not the percentage.
    source.SetRange(-5, 95);
    source.SetPos(45);
    source.SetStep(3);
    source.SetBarColors(RGB(1, 2, 3), RGB(4, 5, 6));
    source.SetTextColors(RGB(7, 8, 9), RGB(10, 11, 12));
    source.SetGradientAcross(true);
    source.SetTextPlacement(CVzGridCellProgress::kTextInBarOnly);
    source.SetTextMode(CVzGridCellProgress::kTextOwnAndPosition);
    source.SetText(_T("Cal"), false);

    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { CVzGridCell::stat_StoreCell(&source, ar, true); });
    CVzGridCell* pLoaded = nullptr;
    LoadFromBytes(bytes, [&](CArchive& ar) { pLoaded = CVzGridCell::stat_LoadCell(ar, nullptr, true); });
    std::unique_ptr<CVzGridCell> loaded(pLoaded);
    std::unique_ptr<CVzGridCell> copy(source.Clone(nullptr));
    // The archive and the clone are separate ways of copying the same fields, so a field added to
    // the cell has to be carried by both; one loop checks them alike.
    for (CVzGridCell* pCell : {loaded.get(), copy.get()}) {
        auto* pProgress = dynamic_cast<CVzGridCellProgress*>(pCell);
        ASSERT_NE(nullptr, pProgress);
        int nLower = 0, nUpper = 0;
        pProgress->GetRange(nLower, nUpper);
        // These are left unset because the two getters below fill them.
        COLORREF clrFirst, clrSecond, clrOutside, clrOver;
        pProgress->GetBarColors(clrFirst, clrSecond);
        pProgress->GetTextColors(clrOutside, clrOver);
        EXPECT_EQ(-5, nLower);
        EXPECT_EQ(95, nUpper);
        EXPECT_EQ(45, pProgress->GetPos());
        EXPECT_EQ(3, pProgress->GetStep());
        EXPECT_EQ(RGB(4, 5, 6), clrSecond);
        EXPECT_EQ(RGB(10, 11, 12), clrOver);
        EXPECT_TRUE(pProgress->IsGradientAcross());
        EXPECT_EQ(CVzGridCellProgress::kTextInBarOnly, pProgress->GetTextPlacement());
        EXPECT_EQ(CString(_T("Cal 45")), pProgress->GetBarText());
        // A result of 0 needs both the fraction and the text to match the source.
        EXPECT_EQ(0, pProgress->Compare(source, 0, 0));
    }
    CVzGridCellProgress reset;
    // An upper bound of 7 differs from the default 100, so the check below can tell a reset from a
    // cell left as it was.
    reset.SetRange(0, 7);
    reset.Assign(CVzGridCellString());
    int nLower = 0, nUpper = 0;
    reset.GetRange(nLower, nUpper);
    EXPECT_EQ(100, nUpper) << "another kind gives the defaults";
}

TEST(VzGridCellProgress, PaintsAClassicBarInItsOwnColour)
{
    PaintTest::Surface surface(100, 20);
    const CRect rect(0, 0, 100, 20);
    CVzGridCellProgress cell;
    // With both bar colours equal, a gradient between them cannot change the shade, so an exact
    // pixel colour can be expected.
    cell.SetBarColors(RGB(0, 128, 0), RGB(0, 128, 0));
    // Half of 100 columns fills 0 to 49, so column 25 lies inside the bar and column 60 outside
    // it.
    cell.SetPos(50);
    GridCellPlace place;
    place.rcCell = place.rcExtra = place.rcVisible = rect;
    cell.PaintText(surface.Dc(), place, rect);
    EXPECT_EQ(RGB(0, 128, 0), surface.Pixel(25, 10));
    EXPECT_EQ(PaintTest::kBackground, surface.Pixel(60, 10)) << "half of the cell stays unfilled";
}

} // namespace
