// The font cell and the up-down cells: the font text and order, the limits of the weight and colour
// parts when stepping and typing, the variant cell's steps they build on, the weight and level lists,
// the colour swatch, the shared rectangle-part icons, and each kind's archive round trip.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/data/ArchiveBytes.h"
#include "tests/toolkit/paint/PaintTestSurface.h"
#include "toolkit/grid/cells/choices/VzGridCellFont.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/cells/updown/VzGridCellUpDown.h"
#include "toolkit/grid/cells/updown/VzGridCellUpDownColorPart.h"
#include "toolkit/grid/cells/updown/VzGridCellUpDownFontWeight.h"
#include "toolkit/grid/cells/updown/VzGridCellUpDownRectPart.h"

#include <memory>

namespace {

// Bold and italic are set so that a copy or archive that dropped these fields would show up
// against a zeroed LOGFONT. A negative height is a character height in pixels, which the point
// size is worked out from.
LOGFONT Font(LPCTSTR pszFace, LONG nHeight)
{
    LOGFONT font = {};
    // Cuts a longer face name to fit the array and still ends it with a null.
    lstrcpyn(font.lfFaceName, pszFace, LF_FACESIZE);
    font.lfHeight = nHeight;
    font.lfWeight = FW_BOLD;
    font.lfItalic = 1;
    return font;
}

// Stores and loads through the base class functions, so the loader has to recreate the right kind
// of cell by itself; callers check that with dynamic_cast. The loaded cell arrives as a raw
// pointer and the returned unique_ptr takes ownership of it.
std::unique_ptr<CVzGridCell> RoundTrip(const CVzGridCell& cell)
{
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { CVzGridCell::stat_StoreCell(&cell, ar, true); });
    CVzGridCell* pLoaded = nullptr;
    LoadFromBytes(bytes, [&](CArchive& ar) { pLoaded = CVzGridCell::stat_LoadCell(ar, nullptr, true); });
    return std::unique_ptr<CVzGridCell>(pLoaded);
}

int ScreenDpi()
{
    // A null window gives the device context of the whole screen, released when the object goes
    // out of scope.
    CClientDC screen(nullptr);
    return screen.GetDeviceCaps(LOGPIXELSY);
}

TEST(VzGridCellFont, ShowsFaceAndPointsAndOrdersByFaceSizeColour)
{
    CVzGridCellFont cell;
    CString strText;
    cell.GetText(strText);
    EXPECT_TRUE(strText.IsEmpty());
    LOGFONT old;
    cell.SetLogFont(old, Font(_T("Tahoma"), -13));
    cell.GetText(strText);
    CString strExpected;
    // Pixels become points through the screen's resolution: at 96 dpi, 13 * 72 / 96 is 9.75, which
    // MulDiv rounds to 10.
    strExpected.Format(_T("Tahoma; %d pt"), ::MulDiv(13, 72, ScreenDpi()));
    EXPECT_EQ(strExpected, strText);

    CVzGridCellFont other;
    // Sizes are ordered by magnitude: compared as signed heights, -13 would be the greater and the
    // result would turn round.
    other.SetLogFont(old, Font(_T("tahoma"), -16));
    EXPECT_EQ(-1, cell.Compare(other, 0, 0)) << "faces without case, then the larger size";
    other.SetLogFont(old, Font(_T("TAHOMA"), -13));
    // As an unsigned COLORREF, -1 is the largest value, so a plain comparison would put the cell
    // without a colour last instead of first.
    other.SetFontColor(RGB(0, 0, 1));
    EXPECT_EQ(-1, cell.Compare(other, 0, 0)) << "no colour (-1) before any colour";
    // The face decides before the size: Tahoma follows Arial although Arial is far larger here.
    other.SetLogFont(old, Font(_T("Arial"), -30));
    EXPECT_EQ(1, cell.Compare(other, 0, 0));
}

TEST(VzGridCellFont, CopiesArchivesAndEmptiesItsFont)
{
    CVzGridCellFont cell;
    LOGFONT old;
    cell.SetLogFont(old, Font(_T("Courier New"), -20));
    cell.SetFontColor(RGB(10, 20, 30));
    std::unique_ptr<CVzGridCell> loaded = RoundTrip(cell);
    auto* pFont = dynamic_cast<CVzGridCellFont*>(loaded.get());
    ASSERT_NE(nullptr, pFont);
    LOGFONT font;
    pFont->GetLogFont(font);
    EXPECT_STREQ(_T("Courier New"), font.lfFaceName);
    EXPECT_EQ(-20, font.lfHeight);
    EXPECT_EQ(FW_BOLD, font.lfWeight);
    EXPECT_EQ(1, font.lfItalic);
    EXPECT_EQ(RGB(10, 20, 30), pFont->GetFontColor());
    EXPECT_EQ(0, pFont->Compare(cell, 0, 0));

    VARIANT value;
    VariantInit(&value);
    cell.GetVariant(value);
    EXPECT_EQ(VT_DISPATCH, value.vt) << "an OLE font";
    // The variant holds a reference to the OLE font object, which has to be released here.
    VariantClear(&value);

    cell.Empty();
    cell.GetLogFont(font);
    EXPECT_EQ(0, font.lfFaceName[0]);
    EXPECT_EQ(RGB(10, 20, 30), cell.GetFontColor()) << "the colour stays";
    // A source of another kind has no font colour to give, so the colour goes back to -1, whereas
    // Empty above leaves it alone.
    pFont->Assign(CVzGridCellString());
    EXPECT_EQ(COLORREF(-1), pFont->GetFontColor());
}

TEST(VzGridCellUpDown, StepsWithinEachKindsLimits)
{
    struct Row
    {
        const char* pszKind;
        std::unique_ptr<CVzGridCellUpDown> cell;
        int nValue;
        bool bUp, bDown;
    };
    // Sets the start value through AssignVariant and takes ownership of the new cell. Only the
    // type and lVal are filled in, which is all that a VT_I4 value uses.
    auto make = [](CVzGridCellUpDown* pCell, int nValue) {
        VARIANT value;
        value.vt = VT_I4;
        value.lVal = nValue;
        pCell->AssignVariant(value);
        return std::unique_ptr<CVzGridCellUpDown>(pCell);
    };
    // Weights run from 1 to 900 and levels from 0 to 255. At a limit just the step back inwards is
    // offered, and a value in between can go both ways.
    Row rows[] = {
        {"weight at 900", make(new CVzGridCellUpDownFontWeight, 900), 900, false, true},
        {"weight at 1", make(new CVzGridCellUpDownFontWeight, 1), 1, true, false},
        {"weight at 400", make(new CVzGridCellUpDownFontWeight, 400), 400, true, true},
        {"level at 255", make(new CVzGridCellUpDownColorPart, 255), 255, false, true},
        {"level at 0", make(new CVzGridCellUpDownColorPart, 0), 0, true, false},
        {"plain up-down", make(new CVzGridCellUpDown, 7), 7, true, true},
    };
    const GridCellPlace place;
    for (Row& row : rows) {
        EXPECT_EQ(row.bUp, row.cell->CanStepUp(place)) << row.pszKind;
        EXPECT_EQ(row.bDown, row.cell->CanStepDown(place)) << row.pszKind;
        if (row.bUp) {
            EXPECT_TRUE(row.cell->StepUp(place)) << row.pszKind;
            CString strText;
            row.cell->GetShownText(strText);
            // A step adds one, not the distance to the next entry of the value list: weight 400
            // becomes 401, not 500.
            EXPECT_EQ(row.nValue + 1, _ttoi(strText)) << row.pszKind;
        }
    }
    std::unique_ptr<CVzGridCellUpDown> readOnly = make(new CVzGridCellUpDown, 3);
    readOnly->ModifyStyle(kVzCellStyleReadOnly, 0);
    EXPECT_FALSE(readOnly->CanStepUp(place)) << "a read-only cell does not step";
}

TEST(VzGridCellUpDown, RefusesTypedNumbersOutsideTheLimits)
{
    struct Row
    {
        LPCTSTR pszText;
        bool bWeight, bLevel;
    };
    // Typing keeps the same limits as stepping. The values 0 and 256 tell the two kinds apart: 0
    // is a level but no weight, 256 a weight but no level.
    const Row rows[] = {
        {_T("950"), false, false}, {_T("900"), true, false}, {_T("0"), false, true}, {_T("1"), true, true},
        {_T("255"), true, true},   {_T("256"), true, false}, {_T("-1"), false, false}, {_T("abc"), false, false},
    };
    CVzGridCellUpDownFontWeight weight;
    CVzGridCellUpDownColorPart level;
    for (const Row& row : rows) {
        EXPECT_EQ(row.bWeight, SUCCEEDED(weight.ParseText(row.pszText))) << "weight " << row.pszText;
        EXPECT_EQ(row.bLevel, SUCCEEDED(level.ParseText(row.pszText))) << "level " << row.pszText;
    }
}

TEST(VzGridCellUpDown, ListsTheNamedWeightsAndTheLevels)
{
    CVzGridCellUpDownFontWeight weight;
    CString strText;
    weight.GetText(strText);
    EXPECT_EQ(CString(_T("400")), strText);
    CStringArray texts;
    CArray<int, int> values;
    // Texts and values run in parallel, with weight 100 at index 0, so 700 stands at index 6.
    weight.GetListValues(texts, values);
    ASSERT_EQ(9, values.GetSize());
    EXPECT_EQ(CString(_T("100 - Thin")), texts[0]);
    EXPECT_EQ(CString(_T("700 - Bold")), texts[6]);
    EXPECT_EQ(900, values[8]);

    CVzGridCellUpDownColorPart level;
    level.GetListValues(values);
    // The entries are 32 apart, but the last is 255 because 256 would lie outside the level's
    // range.
    const int expected[] = {0, 32, 64, 96, 128, 160, 192, 224, 255};
    ASSERT_EQ(9, values.GetSize());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(expected[i], values[i]) << "entry " << i;
}

TEST(VzGridCellUpDown, ColourPartsShowASwatchOnlyForAComponent)
{
    CVzGridCellUpDownColorPart level;
    // Without a component there is nothing to colour, so the icon takes no room.
    EXPECT_EQ(CSize(0, 0), level.GetIconSize());
    level.SetComponent(CVzGridCellUpDownColorPart::kComponentGreen);
    level.SetSwatchSize(12, 10);
    EXPECT_EQ(CSize(12, 10), level.GetIconSize());
    // The level goes into the component's own channel and the other two stay 0. For 300 the low
    // byte is 300 - 256 = 44.
    EXPECT_EQ(RGB(0, 200, 0), level.GetComponentColor(200));
    EXPECT_EQ(RGB(0, 44, 0), level.GetComponentColor(300)) << "the low byte";

    PaintTest::Surface surface(20, 20);
    // The swatch is painted from the cell's current value, so the text is set first; 200 gives the
    // green found inside the frame.
    level.SetText(_T("200"), false);
    level.PaintIcon(surface.Dc(), GridCellPlace(), CRect(0, 0, 12, 10));
    EXPECT_EQ(RGB(0, 0, 0), surface.Pixel(0, 0)) << "black frame";
    EXPECT_EQ(RGB(0, 200, 0), surface.Pixel(5, 5));

    std::unique_ptr<CVzGridCell> loaded = RoundTrip(level);
    auto* pLevel = dynamic_cast<CVzGridCellUpDownColorPart*>(loaded.get());
    ASSERT_NE(nullptr, pLevel);
    EXPECT_EQ(CVzGridCellUpDownColorPart::kComponentGreen, pLevel->GetComponent());
    EXPECT_EQ(CSize(12, 10), pLevel->GetSwatchSize());
    CString strText;
    pLevel->GetText(strText);
    EXPECT_EQ(CString(_T("200")), strText);
}

TEST(VzGridCellUpDown, RectanglePartsShareOneIconPerKind)
{
    CVzGridCellUpDownRectPart first, second, none;
    first.SetPartKind(CVzGridCellUpDownRectPart::kPartTop);
    second.SetPartKind(CVzGridCellUpDownRectPart::kPartTop);
    none.SetPartKind(5);
    ASSERT_NE(nullptr, first.GetIcon());
    // Equal pointers show that both cells use one icon object, so no single cell may treat the
    // icon as its own to destroy.
    EXPECT_EQ(first.GetIcon(), second.GetIcon());
    EXPECT_EQ(CSize(16, 16), first.GetIconSize());
    second.SetPartKind(CVzGridCellUpDownRectPart::kPartBottom);
    EXPECT_NE(first.GetIcon(), second.GetIcon());
    // A kind without an icon yields null, which callers of GetIcon must expect.
    EXPECT_EQ(nullptr, none.GetIcon());

    std::unique_ptr<CVzGridCell> loaded = RoundTrip(second);
    auto* pPart = dynamic_cast<CVzGridCellUpDownRectPart*>(loaded.get());
    ASSERT_NE(nullptr, pPart);
    EXPECT_EQ(CVzGridCellUpDownRectPart::kPartBottom, pPart->GetPartKind());
    // A text cell has no part kind to copy, so the kind falls back to none instead of keeping the
    // bottom part.
    pPart->Assign(CVzGridCellString());
    EXPECT_EQ(CVzGridCellUpDownRectPart::kPartNone, pPart->GetPartKind());
}

} // namespace
