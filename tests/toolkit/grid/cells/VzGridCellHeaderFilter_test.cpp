// Header-filter cells: which texts the conditions and the value list let pass, when a filter is
// active, copying and comparing, and the archive form of the filter state.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/CellBytes.h"
#include "toolkit/grid/data/VzAlloc.h"
#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/data/VzGridDataProviderMemory.h"
#include "toolkit/paint/VzPaintManager.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

namespace {

using Filter = CVzGridCellHeaderFilter;

// Supplies the memory-backed provider that filter cells with text are built on. Members are
// initialised in declaration order, so pTexts must stay ahead of provider, whose initialiser uses
// it. Tests declare the fixture before their cells, so the cells are destroyed first.
struct FilterFixture
{
    CVzAlloc* pTexts = new CVzAlloc(1, false, nullptr, false, 1);
    CVzGridDataProviderMemory provider{pTexts, nullptr, nullptr, 16};
    ~FilterFixture() { pTexts->Release(); }
};

TEST(VzGridCellHeaderFilter, NewCellIsInactiveOffersItsMenuAndIsNeverEmpty)
{
    FilterFixture fixture;
    Filter filter(&fixture.provider);
    EXPECT_FALSE(filter.IsFilterActive());
    EXPECT_TRUE(filter.HasFilterMenu());
    EXPECT_EQ(Filter::kDefaultFilterFlags, filter.GetFilterFlags());
    // Not empty even before a caption is set; the text plays no part in the answer.
    EXPECT_FALSE(filter.IsEmpty());
    filter.SetText(_T("Price"), false);
    EXPECT_FALSE(filter.IsEmpty());
    EXPECT_TRUE(filter.GetStyle() & kVzCellStyleDropDown) << "the filter opens from its button";
    EXPECT_FALSE(filter.IsTextFilteredOut(_T("anything")));

    // The first argument holds the flags to add, the second those to remove. With sorting, text
    // conditions and the value list all withdrawn, there is nothing left to put in a menu.
    filter.ModifyFilterFlags(0, Filter::kOfferSort | Filter::kOfferTextConditions | Filter::kOfferValueList);
    EXPECT_FALSE(filter.HasFilterMenu());
}

TEST(VzGridCellHeaderFilter, TextConditions)
{
    // One case: the conditions set together, the text tested, and whether the filter must reject
    // it.
    struct Row
    {
        std::vector<std::pair<int, LPCTSTR>> conditions;
        LPCTSTR pszText;
        bool bRejected;
    };
    // Comparisons are case-sensitive, so "AB" does not begin with "ab". A text shorter than the
    // condition cannot match it: "yz" is rejected by ends-with "xyz" but passes the negated form.
    const Row rows[] = {
        {{{Filter::kBeginsWith, _T("ab")}}, _T("abc"), false},
        {{{Filter::kBeginsWith, _T("ab")}}, _T("xab"), true},
        {{{Filter::kBeginsWith, _T("ab")}}, _T("a"), true},
        {{{Filter::kBeginsWith, _T("ab")}}, _T("AB"), true},
        {{{Filter::kNotBeginsWith, _T("ab")}}, _T("abc"), true},
        {{{Filter::kEqualTo, _T("x")}}, _T("x"), false},
        {{{Filter::kEqualTo, _T("x")}}, _T("X"), true},
        {{{Filter::kNotEqualTo, _T("x")}}, _T("x"), true},
        {{{Filter::kContains, _T("b")}}, _T("abc"), false},
        {{{Filter::kNotContains, _T("b")}}, _T("abc"), true},
        {{{Filter::kEndsWith, _T("xyz")}}, _T("axyz"), false},
        {{{Filter::kEndsWith, _T("xyz")}}, _T("yz"), true},
        {{{Filter::kNotEndsWith, _T("xyz")}}, _T("yz"), false},
        {{{Filter::kNotEndsWith, _T("xyz")}}, _T("axyz"), true},
        // Every condition must hold; a short text does not end the test early.
        {{{Filter::kContains, _T("b")}, {Filter::kNotContains, _T("c")}}, _T("abc"), true},
        {{{Filter::kContains, _T("b")}, {Filter::kNotContains, _T("c")}}, _T("ab"), false},
        {{{Filter::kEndsWith, _T("xyz")}, {Filter::kContains, _T("q")}}, _T("y"), true},
        {{{Filter::kNotEndsWith, _T("xyz")}, {Filter::kContains, _T("q")}}, _T("y"), true},
        {{{Filter::kEqualTo, _T("x")}}, _T(""), true},
    };
    for (const Row& row : rows) {
        // A fresh filter for each row keeps the conditions of one case from carrying over into the
        // next.
        Filter filter;
        for (const auto& [nCondition, pszCondition] : row.conditions)
            filter.SetCondition(nCondition, pszCondition);
        EXPECT_TRUE(filter.IsFilterActive());
        EXPECT_EQ(row.bRejected, filter.IsTextFilteredOut(row.pszText))
            << "text \"" << std::wstring(row.pszText) << "\", first condition "
            << std::wstring(row.conditions.front().second);
        EXPECT_FALSE(filter.IsTextFilteredOut(nullptr)) << "a null text always passes";
    }
}

TEST(VzGridCellHeaderFilter, ConditionsAreKeptButUnusedWithoutTheirFlag)
{
    Filter filter;
    filter.SetCondition(Filter::kContains, _T("b"));
    // Withdrawing the offer of text conditions switches them off without erasing them, so "x"
    // passes although it does not contain "b".
    filter.ModifyFilterFlags(0, Filter::kOfferTextConditions);
    EXPECT_FALSE(filter.IsFilterActive());
    EXPECT_FALSE(filter.IsTextFilteredOut(_T("x")));
    EXPECT_EQ(CString(_T("b")), filter.GetCondition(Filter::kContains));
}

TEST(VzGridCellHeaderFilter, ValueList)
{
    Filter filter;
    // Selecting values has no effect by itself; they start to decide only once show-all is
    // removed.
    filter.GetSelectedValues().InsertSortedUnique(_T("2"));
    filter.GetSelectedValues().InsertSortedUnique(_T("1"));
    EXPECT_FALSE(filter.IsFilterActive()) << "all values pass while show-all is set";
    filter.ModifyFilterFlags(0, Filter::kShowAll);
    EXPECT_TRUE(filter.IsFilterActive());
    // With the list in force, a text passes only if it is among the selected values, here "1" and
    // "2".
    EXPECT_TRUE(filter.IsTextFilteredOut(_T("3")));
    EXPECT_FALSE(filter.IsTextFilteredOut(_T("2")));
    CVzGridCellString cell;
    cell.SetText(_T("3"), false);
    // The cell form judges a cell by its text, so "3" gives the same answer as above.
    EXPECT_TRUE(filter.IsCellFilteredOut(cell));

    // With show-all the text conditions alone decide.
    filter.ModifyFilterFlags(Filter::kShowAll, 0);
    filter.SetCondition(Filter::kBeginsWith, _T("1"));
    // "12" is not among the selected values and passes all the same, since the list is ignored
    // again; "3" fails on the condition.
    EXPECT_FALSE(filter.IsTextFilteredOut(_T("12")));
    EXPECT_TRUE(filter.IsTextFilteredOut(_T("3")));
}

// Values sort by their code units, not by the locale: capitals first.
TEST(VzGridCellHeaderFilter, ValuesSortByCodeUnits)
{
    // B is 0x42 and a is 0x61, so B comes first; a locale-aware comparison would usually put a
    // ahead of B. The result is exactly -1, 0 or 1.
    EXPECT_EQ(-1, CompareStringsForSort(_T("B"), _T("a")));
    EXPECT_EQ(1, CompareStringsForSort(_T("a"), _T("B")));
    EXPECT_EQ(0, CompareStringsForSort(_T("x"), _T("x")));
    CVzSortedStringArray values;
    // An array that has never held a text does not yet count as sorted.
    EXPECT_EQ(0, values.GetFlags());
    EXPECT_EQ(0, values.InsertSortedUnique(_T("a")));
    EXPECT_EQ(CVzSortedStringArray::kSorted, values.GetFlags()) << "the first text makes the array sorted";
    // The result is the index where the text now stands. B goes in at 0 and pushes "a" to 1, which
    // is the index the repeated insert of "a" then reports.
    EXPECT_EQ(0, values.InsertSortedUnique(_T("B")));
    EXPECT_EQ(CString(_T("B")), values.GetAt(0));
    EXPECT_EQ(1, values.InsertSortedUnique(_T("a"))) << "a text held already answers where it stands";
    EXPECT_EQ(2, values.GetCount());
}

// Turning the order round goes through the array's element swap, which a derived array may watch.
TEST(VzGridCellHeaderFilter, TurningTheOrderRoundSwapsThePairs)
{
    struct CCountingArray : CVzSortedStringArray
    {
        // Notes the pair and then calls the base version; without that call the elements would
        // stay where they are.
        void SwapElements(int nFirst, int nSecond) override
        {
            swaps.emplace_back(nFirst, nSecond);
            CVzSortedStringArray::SwapElements(nFirst, nSecond);
        }
        std::vector<std::pair<int, int>> swaps;
    } values;
    for (LPCTSTR pszText : {_T("a"), _T("b"), _T("c"), _T("d"), _T("e")})
        values.InsertSortedUnique(pszText);
    // Changing the direction rearranges the texts already held, and does so in place.
    values.SetDescending(true);
    // Five elements need two swaps from the outside in; the middle one at index 2 stays put.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 4}, {1, 3}}), values.swaps);
    CString strOrder;
    for (int i = 0; i < values.GetCount(); ++i)
        strOrder += values.GetAt(i);
    EXPECT_EQ(CString(_T("edcba")), strOrder);
    // A direct swap moves elements without regard to the order, leaving "decba". Lookups rely on
    // the order, so a caller has to restore it.
    values.SwapElements(0, 1);
    EXPECT_EQ(CString(_T("d")), values.GetAt(0));
    EXPECT_EQ(CString(_T("e")), values.GetAt(1));
}

// A descending array keeps the reverse order, for lookups too; a full array grows by an eighth of its
// size, at least 4 and at most 1024 places, or by the step set.
TEST(VzGridCellHeaderFilter, SortedValuesRunEitherWayAndGrowInSteps)
{
    CVzSortedStringArray values;
    values.InsertSortedUnique(_T("b"));
    values.SetDescending(true);
    // In descending order "c" goes ahead of "b" at index 0, and "a" goes to the end at index 2.
    EXPECT_EQ(0, values.InsertSortedUnique(_T("c")));
    EXPECT_EQ(2, values.InsertSortedUnique(_T("a")));
    EXPECT_EQ(CString(_T("b")), values.GetAt(1));
    EXPECT_EQ(1, values.Find(_T("b")));
    EXPECT_TRUE(values.Remove(_T("c")));
    EXPECT_EQ(-1, values.Find(_T("c")));
    // After the removal the array holds "b", "a"; turning back to ascending puts "a" first.
    values.SetDescending(false);
    EXPECT_EQ(CString(_T("a")), values.GetAt(0));

    CVzSortedStringArray grown;
    grown.InsertSortedUnique(_T("0000"));
    EXPECT_EQ(4, grown.GetAllocatedCount());
    // The loop ends on the element count, not on i. Zero-padded numbers are all different and sort
    // in numeric order, so each insert adds one text at the end.
    for (int i = 1; grown.GetCount() < 100; ++i) {
        CString strText;
        strText.Format(_T("%04d"), i);
        const int nAllocated = grown.GetAllocatedCount();
        // Taken before the insert, since only an insert into a full array may allocate.
        const bool bFull = grown.GetCount() == nAllocated;
        grown.InsertSortedUnique(strText);
        if (bFull) {
            // Up to 36 places the step is 4, because an eighth is no more than that: 4, 8, 12 and
            // so on to 40. From there an eighth takes over: 40 grows by 5 to 45, and 56 by 7 to
            // 63.
            EXPECT_EQ(nAllocated + std::max(4, nAllocated / 8), grown.GetAllocatedCount()) << i;
        }
    }
    CVzSortedStringArray stepped;
    // A set step replaces the eighth rule, so the first text already brings 50 places.
    stepped.SetGrowBy(50);
    stepped.InsertSortedUnique(_T("x"));
    EXPECT_EQ(50, stepped.GetAllocatedCount());
}

TEST(VzGridCellHeaderFilter, EmptyAndResetKeepTheOfferedValues)
{
    FilterFixture fixture;
    Filter filter(&fixture.provider);
    filter.SetText(_T("Price"), false);
    filter.SetCondition(Filter::kContains, _T("b"));
    filter.GetOfferedValues().InsertSortedUnique(_T("a"));
    filter.GetSelectedValues().InsertSortedUnique(_T("a"));
    // Removing show-all makes the selected list count. Removing the sort offer as well gives
    // Empty() an unrelated flag to preserve.
    filter.ModifyFilterFlags(0, Filter::kShowAll | Filter::kOfferSort);
    ASSERT_TRUE(filter.IsFilterActive());
    filter.Empty();
    CString strCaption;
    filter.GetText(strCaption);
    EXPECT_TRUE(strCaption.IsEmpty());
    EXPECT_FALSE(filter.IsFilterActive());
    EXPECT_TRUE(filter.GetCondition(Filter::kContains).IsEmpty());
    // The user's choice is dropped, but the offered values remain, so the list can still be shown
    // after the filter is cleared.
    EXPECT_EQ(0, filter.GetSelectedValues().GetCount());
    EXPECT_EQ(1, filter.GetOfferedValues().GetCount());
    EXPECT_EQ(BYTE(Filter::kDefaultFilterFlags & ~Filter::kOfferSort), filter.GetFilterFlags())
        << "show-all is set again, the other flags stay";
    // With the caption text gone, the menu caption falls back to the general wording.
    EXPECT_EQ(CString(_T("Cell value")), filter.GetFilterCaption());
}

TEST(VzGridCellHeaderFilter, CopyingBetweenFilterAndPlainHeaderCells)
{
    FilterFixture fixture;
    Filter filter(&fixture.provider);
    filter.SetText(_T("Price"), false);
    filter.SetCondition(Filter::kEqualTo, _T("1"));
    filter.GetOfferedValues().InsertSortedUnique(_T("1"));
    // Flags and field width are moved off their defaults so that the copy below cannot match by
    // accident.
    filter.ModifyFilterFlags(0, Filter::kCollectValues);
    filter.SetFieldWidth(140);

    Filter copy(&fixture.provider);
    copy.Assign(filter);
    EXPECT_EQ(0, copy.Compare(filter, 0, 0));
    EXPECT_EQ(CString(_T("1")), copy.GetCondition(Filter::kEqualTo));
    EXPECT_EQ(filter.GetFilterFlags(), copy.GetFilterFlags());
    EXPECT_EQ(140, copy.GetFieldWidth());

    // A plain header keeps only the header part; a plain header resets a filter's state.
    CVzGridCellHeader header(&fixture.provider);
    // Going from filter to plain header, only what both kinds share can be taken over, such as the
    // caption.
    header.Assign(filter);
    EXPECT_STREQ(L"Price", header.GetTextBuffer());
    CVzGridCellHeader plain(&fixture.provider);
    plain.SetText(_T("Name"), false);
    // copy still holds the condition, offered value, flags and width from the earlier Assign. All
    // of them must return to their defaults, or a plain column would go on filtering by the
    // previous one's rules.
    copy.Assign(plain);
    EXPECT_STREQ(L"Name", copy.GetTextBuffer());
    EXPECT_FALSE(copy.IsFilterActive());
    EXPECT_EQ(Filter::kDefaultFilterFlags, copy.GetFilterFlags());
    EXPECT_EQ(0, copy.GetOfferedValues().GetCount());
    EXPECT_EQ(Filter::kDefaultFieldWidth, copy.GetFieldWidth());
}

TEST(VzGridCellHeaderFilter, CompareOrdersByConditionsThenValues)
{
    Filter left, right;
    left.GetSelectedValues().InsertSortedUnique(_T("b"));
    // Inserted in the opposite order to right, yet both arrays end up as "a", "b", so the cells
    // compare equal.
    left.GetSelectedValues().InsertSortedUnique(_T("a"));
    right.GetSelectedValues().InsertSortedUnique(_T("a"));
    right.GetSelectedValues().InsertSortedUnique(_T("b"));
    EXPECT_EQ(0, left.Compare(right, 0, 0)) << "selected values are kept sorted";
    right.GetSelectedValues().InsertSortedUnique(_T("c"));
    // "a", "b" stands against "a", "b", "c", and the shorter list sorts first.
    EXPECT_EQ(-1, left.Compare(right, 0, 0)) << "fewer selected values";
    left.SetCondition(Filter::kNotEqualTo, _T("z"));
    // left has "z" where right has an empty condition, which outweighs its shorter value list. The
    // reversed call has to give the opposite sign, or sorting by Compare would not be consistent.
    EXPECT_EQ(1, left.Compare(right, 0, 0)) << "the conditions decide first";
    EXPECT_EQ(-1, right.Compare(left, 0, 0));
    // Ordinal: a character above U+7FFF sorts after ASCII.
    Filter high;
    // 0xFF21 read as a signed 16-bit number would be -223 and sort before z; code units have to be
    // compared unsigned.
    high.SetCondition(Filter::kEqualTo, L"\xFF21");
    Filter low;
    low.SetCondition(Filter::kEqualTo, L"z");
    EXPECT_EQ(1, high.Compare(low, 0, 0));
}

// The filter state after the header layers: version, reserved, flag word (show-all, sort, text,
// values, collect), the conditions, the values that are kept, the field width.
TEST(VzGridCellHeaderFilter, FilterStateArchiveBytes)
{
    Filter filter;
    filter.SetCondition(Filter::kBeginsWith, _T("ab"));
    // Without show-all the selected values are stored, and without value collection the offered
    // ones are too.
    filter.ModifyFilterFlags(0, Filter::kShowAll | Filter::kCollectValues);
    filter.GetSelectedValues().InsertSortedUnique(_T("2"));
    filter.GetSelectedValues().InsertSortedUnique(_T("10"));
    filter.GetOfferedValues().InsertSortedUnique(_T("x"));
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { filter.SerializeFilterState(ar); });
    CellBytes expected;
    // All five flags together make 0x1F. Taking away show-all (0x01) and collect (0x10) leaves
    // 0x0E.
    expected.Dwords({0, 0, 0x0E});
    // Every condition has its slot in the archive, with an empty text for one not set, so a
    // condition's position identifies it.
    for (int i = 0; i < Filter::kConditionCount; ++i)
        expected.Text(i == Filter::kBeginsWith ? L"ab" : L"");
    // Each list is its count followed by its texts. "10" precedes "2" because values are ordered
    // as text and not as numbers.
    expected.Dword(2).Text(L"10").Text(L"2");
    expected.Dword(1).Text(L"x");
    expected.Dword(100);
    EXPECT_EQ(expected.Get(), bytes);

    Filter loaded;
    // A width different from the stored 100 shows whether loading overwrites it.
    loaded.SetFieldWidth(150);
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.SerializeFilterState(ar); });
    EXPECT_EQ(0, loaded.Compare(filter, 0, 0));
    EXPECT_EQ(filter.GetFilterFlags(), loaded.GetFilterFlags());
    EXPECT_EQ(150, loaded.GetFieldWidth()) << "the stored width is read past";

    // Show-all with collected values keeps no value lists.
    Filter plain;
    CellBytes plainExpected;
    // With both flags set, the lists are left out together with their counts, and the width
    // follows directly after the conditions. A reader must therefore look at the flag word before
    // it expects a list.
    plainExpected.Dwords({0, 0, 0x1F});
    for (int i = 0; i < Filter::kConditionCount; ++i)
        plainExpected.Text(L"");
    plainExpected.Dword(100);
    EXPECT_EQ(plainExpected.Get(), StoredBytes([&](CArchive& ar) { plain.SerializeFilterState(ar); }));
}

TEST(VzGridCellHeaderFilter, BrokenArchivesLeaveTheFilterAsItWas)
{
    Filter source;
    source.SetCondition(Filter::kContains, _T("q"));
    std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { source.SerializeFilterState(ar); });

    // Loads the given bytes into a filter that already has a condition, expects an archive
    // exception with the given cause, and then checks that the old condition is still there and
    // the archived one was not taken over.
    const auto LoadFails = [](std::vector<BYTE> input, int nCause) {
        Filter target;
        target.SetCondition(Filter::kEqualTo, _T("kept"));
        // Records that the exception came; without it a load that wrongly succeeded would skip the
        // catch block and its check unnoticed.
        bool bThrown = false;
        try {
            LoadFromBytes(input, [&](CArchive& ar) { target.SerializeFilterState(ar); });
        } catch (CArchiveException* pException) {
            bThrown = true;
            EXPECT_EQ(nCause, pException->m_cause);
            // MFC throws its exceptions by pointer, so whoever catches one has to delete it.
            pException->Delete();
        }
        EXPECT_TRUE(bThrown);
        EXPECT_EQ(CString(_T("kept")), target.GetCondition(Filter::kEqualTo));
        EXPECT_TRUE(target.GetCondition(Filter::kContains).IsEmpty());
    };
    // Works on a copy, because the intact bytes are still needed for the truncation case.
    std::vector<BYTE> versioned = bytes;
    // The first byte is the low byte of the version, so this turns version 0 into 1, which the
    // filter must refuse.
    versioned[0] = 1;
    LoadFails(versioned, CArchiveException::badSchema);
    // Cuts the last field, the width, in half. Everything before it can still be read, so this
    // catches a load that changes the filter before it has reached the end.
    bytes.resize(bytes.size() - 2);
    LoadFails(bytes, CArchiveException::endOfFile);
}

TEST(VzGridCellHeaderFilter, WholeCellRoundTrip)
{
    FilterFixture fixture;
    Filter filter(&fixture.provider);
    filter.SetText(_T("Price"), false);
    filter.SetCondition(Filter::kNotContains, _T("x"));
    // The join belongs to the cell layers beneath the filter and shows that they are stored and
    // loaded as well.
    filter.SetJoin(2, 1);
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { filter.Serialize(ar); });
    Filter loaded(&fixture.provider);
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(0, loaded.Compare(filter, 0, 0));
    EXPECT_STREQ(L"Price", loaded.GetTextBuffer());
    int nColumns = 0, nRows = 0;
    loaded.GetJoin(nColumns, nRows);
    EXPECT_EQ(2, nColumns);
    // Identical bytes on storing again cover fields that Compare might not look at.
    EXPECT_EQ(bytes, StoredBytes([&](CArchive& ar) { loaded.Serialize(ar); }));

    // Creates the cell through its MFC runtime class, the way CArchive does when it reads objects.
    // That needs a default constructor and the class's dynamic-creation support.
    CObject* pCreated = RUNTIME_CLASS(CVzGridCellHeaderFilter)->CreateObject();
    ASSERT_NE(pCreated, nullptr);
    EXPECT_TRUE(pCreated->IsKindOf(RUNTIME_CLASS(CVzGridCellHeader)));
    // CObject has a virtual destructor, so deleting through the base pointer destroys the whole
    // cell.
    delete pCreated;
}

} // namespace

// The menu's texts come from the string table; a text the table lacks is the literal given.
TEST(VzGridCellHeaderFilter, MenuTextsFromTheStringTable)
{
    // A string id and the text expected for it.
    struct Row
    {
        UINT nId;
        const wchar_t* pszText;
    };
    // The condition ids run on from kCmdFirstCondition: offset 0 is "is equal to", offset 7 "does
    // not end with". The %s is still in the loaded text, so filling in the caption is left to the
    // caller.
    const Row rows[] = {
        {Filter::kCmdSortAscending, L"&Sort A to Z"},     {Filter::kCmdSortDescending, L"S&ort Z to A"},
        {Filter::kCmdClearFilter, L"&Clear Filter From %s"}, {Filter::kTextTextFilters, L"Text &Filters"},
        {Filter::kTextValueFilters, L"&Value Filters"},   {Filter::kTextShowAll, L"(Show All)"},
        {Filter::kCmdFirstCondition, L"%s is equal to:"}, {Filter::kCmdFirstCondition + 7, L"%s does not end with:"},
        {Filter::kTextCellValue, L"Cell value"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CString(row.pszText), Filter::stat_LoadFilterText(row.nId, _T("literal"))) << row.nId;
    // No string exists under this id, so the caller's literal is returned instead of an empty
    // text.
    EXPECT_EQ(CString(_T("literal")), Filter::stat_LoadFilterText(30606, _T("literal")));
    // A filter without a caption uses the same wording as kTextCellValue.
    EXPECT_EQ(CString(_T("Cell value")), Filter().GetFilterCaption());
}

// The theme's filter button images: a funnel for a set filter, an arrow for none, each drawn alone on
// an idle button.
TEST(VzGridCellHeaderFilter, TheFilterButtonImagesAreDrawnFromTheResources)
{
    CVzPaintManager theme;
    CWnd source;
    const CRect rc(0, 0, 20, 15);
    // Draws one button type onto a white 20 by 15 bitmap and returns its 300 pixels, row by row
    // from the top.
    const auto Drawn = [&](int nType) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = rc.Width();
        // A negative height makes the bitmap top-down, so the first pixel in memory is the top
        // left one.
        info.bmiHeader.biHeight = -rc.Height();
        info.bmiHeader.biPlanes = 1;
        // With 32 bits each pixel fills one DWORD and rows need no padding, which lets the bits be
        // copied as one plain array.
        info.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        HBITMAP hBitmap = ::CreateDIBSection(dc.m_hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        const HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);
        // A new DIB section starts out zeroed, that is black, and would be counted as marks; white
        // leaves only the image's own strokes dark.
        dc.FillSolidRect(rc, RGB(255, 255, 255));
        EXPECT_TRUE(theme.PaintGridCellButton(dc, rc, nType, false, false, false, true, RGB(192, 192, 192),
                                              RGB(255, 255, 255), RGB(128, 128, 128), RGB(255, 255, 255),
                                              RGB(0, 0, 0), 0, &source, 0));
        ::GdiFlush();
        // GDI may batch its drawing, so the bits are read only after the flush. They are copied
        // out because the memory goes away with the bitmap.
        std::vector<DWORD> pixels(static_cast<const DWORD*>(pBits),
                                  static_cast<const DWORD*>(pBits) + rc.Width() * rc.Height());
        ::SelectObject(dc.m_hDC, hOld);
        ::DeleteObject(hBitmap);
        return pixels;
    };
    const std::vector<DWORD> funnel = Drawn(CVzPaintManager::kGridButtonImage1);
    const std::vector<DWORD> arrow = Drawn(CVzPaintManager::kGridButtonImage2);
    // Counts black pixels. The mask drops the top byte, which carries no colour.
    const auto Marked = [](const std::vector<DWORD>& pixels) {
        return std::count_if(pixels.begin(), pixels.end(), [](DWORD pixel) { return (pixel & 0xFFFFFF) == 0; });
    };
    EXPECT_GT(Marked(funnel), 0) << "the funnel image is missing";
    EXPECT_GT(Marked(arrow), 0) << "the arrow image is missing";
    // Guards against both button types resolving to the same image.
    EXPECT_NE(funnel, arrow);
    // 0xC0C0C0 is the RGB(192, 192, 192) passed to the paint call. Its three bytes are equal, so
    // the differing channel order of COLORREF and bitmap pixels does not matter.
    EXPECT_EQ(0, std::count(funnel.begin(), funnel.end(), DWORD(0xC0C0C0))) << "an idle image button has no face";
}
