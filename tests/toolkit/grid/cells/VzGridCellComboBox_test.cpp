// Combo-box cells: items, finding, selection and text, restriction, stepping, sorting, the selected
// item's colours in the cell, copying and archive.
#include <gtest/gtest.h>

#include "framework/include/AfxOleException.h"
#include "tests/toolkit/grid/cells/CellBytes.h"
#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"
#include "toolkit/grid/cells/model/GridCellPlace.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

namespace {

CString TextOf(const CVzGridCell& cell)
{
    CString strText;
    cell.GetText(strText);
    return strText;
}

// The values count from 1, so an item filled in here is never confused with the 0 that
// GetItemLParam answers for a missing item.
void Fill(CVzGridCellComboBox& cell, std::initializer_list<LPCTSTR> texts)
{
    DWORD dwValue = 0;
    for (LPCTSTR pszText : texts)
        cell.AddItem(pszText, ++dwValue);
}

TEST(VzGridCellComboBox, FindItems)
{
    CVzGridCellComboBox cell;
    Fill(cell, {_T("Alpha"), _T("beta"), _T("alpha")});
    struct Row
    {
        const wchar_t* pszText;
        // The search begins with the item after this index and wraps round, so -1 begins with the
        // first item.
        int nStart;
        bool bExact;
        int nFound;
    };
    // With the items Alpha, beta, alpha, a search from 0 begins at 1 and finds 2, and one from 2
    // wraps round to 0. The exact search minds the case and so passes over "Alpha". A start beyond
    // the items, such as 7, finds nothing and does not wrap.
    for (const Row& row : {Row{L"alpha", -1, false, 0}, Row{L"alpha", -1, true, 2}, Row{L"ALPHA", 0, false, 2},
                           Row{L"alpha", 2, false, 0}, Row{L"gamma", -1, false, -1}, Row{L"beta", 7, false, -1}}) {
        EXPECT_EQ(row.nFound, cell.FindItemText(row.pszText, row.nStart, row.bExact))
            << row.pszText << " " << row.nStart;
    }
    try {
        cell.FindItemText(nullptr, -1, false);
        ADD_FAILURE() << "a null text is no text to find";
    } catch (COleException* pError) {
        EXPECT_EQ(E_FAIL, pError->m_sc);
        // The exception arrives as a pointer, and the handler that ends it has to release it with
        // Delete.
        pError->Delete();
    }
    // The third argument is the position. Inserting at 1 moves the later items up and makes four;
    // 99 lies beyond them and is cut to the end, which is index 4.
    EXPECT_EQ(1, cell.AddItem(_T("first?"), 0, 1));
    EXPECT_EQ(4, cell.AddItem(_T("last"), 0, 99));
    EXPECT_EQ(5, cell.AddItemAtEnd(_T("after last"), 3));
    EXPECT_STREQ(_T("after last"), cell.GetItemText(5));
}

// A bad index raises nothing. Each accessor has a neutral answer: null for the text, -1 for a
// colour, 0 for value, indent and check.
TEST(VzGridCellComboBox, ItemAccessorsAnswerBadIndexesQuietly)
{
    CVzGridCellComboBox cell;
    Fill(cell, {_T("Alpha"), _T("beta")});
    // The item stores an indent level while GetItemIndent answers pixels, so 2 is read back as 20.
    cell.GetItemInfo(1)->nIndent = 2;
    cell.GetItemInfo(1)->textColor = RGB(1, 2, 3);
    cell.GetItemInfo(1)->bkColor = RGB(4, 5, 6);
    ASSERT_TRUE(cell.SetItemCheck(1, 2));
    struct Row
    {
        int nIndex;
        const wchar_t* pszText; // null: no item
        DWORD dwValue;
        int nIndent;
        COLORREF textColor, bkColor;
        int nCheck;
    };
    // An item without a colour of its own answers -1 as well, so this value alone does not tell a
    // missing item from an uncoloured one.
    const COLORREF kNone = COLORREF(-1);
    for (const Row& row : {Row{0, L"Alpha", 1, 0, kNone, kNone, 0}, Row{1, L"beta", 2, 20, RGB(1, 2, 3), RGB(4, 5, 6), 2},
                           Row{2, nullptr, 0, 0, kNone, kNone, 0}, Row{-1, nullptr, 0, 0, kNone, kNone, 0}}) {
        EXPECT_EQ(row.textColor, cell.GetItemTextColor(row.nIndex)) << row.nIndex;
        EXPECT_EQ(row.bkColor, cell.GetItemBkColor(row.nIndex)) << row.nIndex;
        EXPECT_EQ(row.nCheck, cell.GetItemCheck(row.nIndex)) << row.nIndex;
        if (row.pszText)
            EXPECT_STREQ(row.pszText, cell.GetItemText(row.nIndex)) << row.nIndex;
        else
            EXPECT_EQ(nullptr, cell.GetItemText(row.nIndex)) << row.nIndex;
        EXPECT_EQ(row.dwValue, cell.GetItemLParam(row.nIndex)) << row.nIndex;
        EXPECT_EQ(row.nIndent, cell.GetItemIndent(row.nIndex))
            << row.nIndex << ": indent levels of 10 pixels";
    }
}

TEST(VzGridCellComboBox, SelectionAndRestriction)
{
    CVzGridCellComboBox cell;
    Fill(cell, {_T("X"), _T("Y")});
    EXPECT_TRUE(cell.GetStyle() & 0x2000000);
    EXPECT_TRUE(cell.IsCellObject());
    // Two items have the indexes 0 and 1, so 2 is refused and the selection stays as it was.
    EXPECT_FALSE(cell.SetCurSel(2, true));
    EXPECT_TRUE(cell.SetCurSel(1, true));
    EXPECT_EQ(_T("Y"), TextOf(cell));

    // The false answer does not mean that the restriction was refused: it is in force afterwards,
    // as the next check and the refused text "Z" show.
    EXPECT_FALSE(cell.SetRestrictToItems(true));
    EXPECT_FALSE(cell.IsCellObject());
    // Under the restriction a text is matched to the items without regard to case, and the cell
    // then shows the item's own spelling, "X" for "x".
    cell.SetText(_T("x"), false);
    EXPECT_EQ(0, cell.GetCurSel());
    EXPECT_EQ(_T("X"), TextOf(cell));
    // A text that matches no item is not kept. Both the selection and the earlier text "X" are
    // cleared, so the two cannot disagree.
    cell.SetText(_T("Z"), false);
    EXPECT_EQ(-1, cell.GetCurSel());
    EXPECT_EQ(_T(""), TextOf(cell));
    // ParseText reports the missing item with its own code, so a caller can tell the refusal from
    // a text that an item answers.
    EXPECT_EQ(DISP_E_PARAMNOTFOUND, cell.ParseText(_T("Z")));
    EXPECT_EQ(S_OK, cell.ParseText(_T("y")));

    cell.SetRestrictToItems(false);
    cell.SetText(_T("free"), false);
    EXPECT_EQ(_T("free"), TextOf(cell));
}

// Stepping wraps at both ends. Up from the last item, 2, gives 0; down from no selection gives the
// last item, and the text follows the selection.
TEST(VzGridCellComboBox, Steps)
{
    CVzGridCellComboBox cell;
    Fill(cell, {_T("A"), _T("B"), _T("C")});
    cell.SetCurSel(2, true);
    cell.StepSelection(true);
    EXPECT_EQ(0, cell.GetCurSel());
    cell.SetCurSel(-1, true);
    cell.StepSelection(false);
    EXPECT_EQ(2, cell.GetCurSel());
    EXPECT_EQ(_T("C"), TextOf(cell));

    // Without items there is nowhere to wrap to, so a step has to leave -1 instead of computing an
    // index from a count of 0.
    CVzGridCellComboBox none;
    none.StepSelection(false);
    EXPECT_EQ(-1, none.GetCurSel());
    EXPECT_EQ(_T(""), TextOf(none));
}

TEST(VzGridCellComboBox, CopyAndArchive)
{
    CVzGridCellComboBox source;
    Fill(source, {_T("One"), _T("Two")});
    // The second item gets a check and is disabled, so that these two fields differ from the first
    // item's and show up at their own places in the stored bytes.
    source.GetItemInfo(1)->nCheck = 1;
    source.GetItemInfo(1)->bEnabled = false;
    source.SetRestrictToItems(true);
    source.SetCurSel(1, true);

    CVzGridCellComboBox copy;
    copy.Assign(source);
    EXPECT_EQ(2, copy.GetCount());
    EXPECT_EQ(1, copy.GetCurSel());
    // The items are copied, not shared: the two cells hold different item objects, so changing or
    // emptying one leaves the other alone.
    EXPECT_NE(source.GetItemInfo(0), copy.GetItemInfo(0));
    EXPECT_FALSE(copy.GetItemInfo(1)->bEnabled);

    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { source.Serialize(ar); });
    CellBytes expected;
    // The text layer comes first and holds the selected item's text; the number of items and the
    // items themselves follow.
    expected.Dwords({0x42000000, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0}).NewLayers().Dword(0xFFFFFFFF).Byte(0).Text(L"Two");
    expected.Dword(2);
    expected.Text(L"One").Dwords({1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0}).Byte(1).Dwords({0xFFFFFFFF, 0xFFFFFFFF});
    // Against the first item, the value is 2, the check stored as the last number before the byte
    // is 1, and the byte for the enabled state is 0.
    expected.Text(L"Two").Dwords({2, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 1}).Byte(0).Dwords({0xFFFFFFFF, 0xFFFFFFFF});
    // The record ends with the selected index in four bytes, the restriction in one byte and the
    // image-list flag in one byte.
    expected.Dword(1).Byte(1).Byte(0);
    EXPECT_EQ(expected.Get(), bytes);

    CVzGridCellComboBox loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(1, loaded.GetCurSel());
    EXPECT_EQ(_T("Two"), TextOf(loaded));
    EXPECT_TRUE(loaded.IsRestrictedToItems());
    EXPECT_EQ(1, loaded.GetItemInfo(1)->nCheck);

    // A selection beyond the items loads as none, with an empty text.
    std::vector<BYTE> beyond = bytes;
    // The last six bytes are the index (4), the restriction (1) and the image-list flag (1), so
    // this is the low byte of the index. The selection becomes 9 while only two items exist.
    beyond[beyond.size() - 6] = 9;
    CVzGridCellComboBox beyondLoaded;
    LoadFromBytes(beyond, [&](CArchive& ar) { beyondLoaded.Serialize(ar); });
    EXPECT_EQ(-1, beyondLoaded.GetCurSel());
    EXPECT_EQ(_T(""), TextOf(beyondLoaded));

    // Emptying the cell removes its items too, not only the text and the selection.
    source.Empty();
    EXPECT_EQ(0, source.GetCount());
    EXPECT_TRUE(source.IsEmpty());
}

// The image list follows the restrict byte as a flag byte and the common controls' stream form ("IL"
// first); a flag other than 0 or 1, or a cut stream, refuses the cell.
TEST(VzGridCellComboBox, TheImageListIsArchivedWithTheCell)
{
    CImageList images;
    ASSERT_TRUE(images.Create(8, 8, ILC_COLOR32, 0, 1));
    // At 16 by 8 pixels the bitmap holds two images of 8 by 8. One call adds both and answers the
    // index of the first, 0. The list copies the pixels, so the bitmap can be deleted right after.
    const HBITMAP hBitmap = ::CreateBitmap(16, 8, 1, 32, nullptr);
    ASSERT_EQ(::ImageList_Add(images.GetSafeHandle(), hBitmap, nullptr), 0);
    ::DeleteObject(hBitmap);
    CVzGridCellComboBox source;
    Fill(source, {_T("One")});
    source.SetImageList(&images);
    ASSERT_NE(source.GetImageList(), nullptr);
    EXPECT_NE(source.GetImageList()->GetSafeHandle(), images.GetSafeHandle()) << "the cell keeps a duplicate";

    CVzGridCellComboBox plain;
    Fill(plain, {_T("One")});
    const std::vector<BYTE> withoutList = StoredBytes([&](CArchive& ar) { plain.Serialize(ar); });
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { source.Serialize(ar); });
    // Makes sure that the two letters read further down lie inside the vector.
    ASSERT_GT(bytes.size(), withoutList.size() + 2);
    // The last byte of the plain record is its image-list flag, 0 here and 1 in the other record.
    // It is left out because all bytes before it must be the same in both.
    EXPECT_TRUE(std::equal(withoutList.begin(), withoutList.end() - 1, bytes.begin()))
        << "the same layers before";
    EXPECT_EQ(withoutList.back(), 0);
    EXPECT_EQ(bytes[withoutList.size() - 1], 1);
    EXPECT_EQ(bytes[withoutList.size()], 'I');
    EXPECT_EQ(bytes[withoutList.size() + 1], 'L');

    CVzGridCellComboBox loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_NE(loaded.GetImageList(), nullptr);
    EXPECT_EQ(loaded.GetImageList()->GetImageCount(), 2);
    int cx = 0, cy = 0;
    loaded.GetImageList()->GetIconSize(&cx, &cy);
    EXPECT_EQ(CSize(cx, cy), CSize(8, 8));
    // A cell without a list read over one that had a list loses it.
    LoadFromBytes(withoutList, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetImageList(), nullptr);

    std::vector<BYTE> badFlag = withoutList;
    badFlag.back() = 2;
    // The cut keeps the flag of 1 and only the first eight bytes of the list, so reading starts on
    // the list and runs out of data.
    std::vector<BYTE> cut(bytes.begin(), bytes.begin() + withoutList.size() + 8);
    for (const auto& broken : {badFlag, cut}) {
        // Each broken record gets a fresh cell, so what one failed load leaves behind cannot
        // influence the next.
        CVzGridCellComboBox target;
        bool bThrown = false;
        try {
            LoadFromBytes(broken, [&](CArchive& ar) { target.Serialize(ar); });
        } catch (CArchiveException* pException) {
            bThrown = true;
            pException->Delete();
        }
        EXPECT_TRUE(bThrown) << broken.size();
    }
}

TEST(VzGridCellComboBox, SortingOrdersTheItemsAndTheSelectionFollows)
{
    CVzGridCellComboBox cell;
    cell.AddItem(_T("b"), 7);
    // As a signed number this value would be negative and come before 3; it must come after it,
    // which shows that values are compared unsigned.
    cell.AddItem(_T("a"), 0x80000000);
    cell.AddItem(_T("a"), 3);
    cell.AddItem(_T("B"), 1);
    ASSERT_TRUE(cell.SetCurSel(0, true));
    EXPECT_EQ(CVzGridCellComboBox::kItemsAscending, cell.GetItemsFlags()) << "not sorted yet";
    ASSERT_TRUE(cell.SortItems(true));
    EXPECT_EQ(CVzGridCellComboBox::kItemsSorted | CVzGridCellComboBox::kItemsAscending, cell.GetItemsFlags());
    struct Row
    {
        LPCTSTR pszText;
        DWORD dwValue;
    };
    // The text decides first and by character code, so "B" comes before "a". The value is asked
    // only between the two equal texts.
    const Row ascending[] = {{_T("B"), 1}, {_T("a"), 3}, {_T("a"), 0x80000000}, {_T("b"), 7}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(ascending[i].pszText, cell.GetItemText(i)) << i;
        EXPECT_EQ(ascending[i].dwValue, cell.GetItemLParam(i)) << i << ": equal texts order by unsigned value";
    }
    // The selected "b" moved from index 0 to 3. Keeping the old index would have changed the
    // cell's choice without any edit.
    EXPECT_EQ(3, cell.GetCurSel()) << "the selection follows its item";
    EXPECT_EQ(_T("b"), TextOf(cell));
    ASSERT_TRUE(cell.SortItems(false));
    // There is no flag for descending: it is the sorted flag without the ascending one.
    EXPECT_EQ(CVzGridCellComboBox::kItemsSorted, cell.GetItemsFlags());
    EXPECT_STREQ(_T("b"), cell.GetItemText(0));
    EXPECT_EQ(0, cell.GetCurSel());
    // The index is found by the item's address, not by its text, so items with equal texts can
    // still be told apart.
    EXPECT_EQ(2, cell.FindItemIndex(cell.GetItemInfo(2)));
    EXPECT_EQ(-1, cell.FindItemIndex(nullptr));
}

namespace {

// Orders by value only and counts the compares asked of it.
class CValueOrderCombo : public CVzGridCellComboBox
{
public:
    // Replacing this method is enough to change the order of both the cell's and the array's
    // sorting.
    int CompareItems(const ITEM_INFO& left, const ITEM_INFO& right) const override
    {
        ++m_nCompares;
        // Compared, not subtracted, because a difference of unsigned values wraps: 1 - 3 would
        // come out as a large positive number.
        return left.dwValue < right.dwValue ? -1 : left.dwValue > right.dwValue ? 1 : 0;
    }
    // Mutable because the compare is const but still has to count its calls.
    mutable int m_nCompares = 0;
};

// The item is handed over as a unique_ptr, so the array that receives it takes the ownership.
std::unique_ptr<CVzGridCellComboBox::ITEM_INFO> NewItem(LPCTSTR pszText, DWORD dwValue)
{
    auto pItem = std::make_unique<CVzGridCellComboBox::ITEM_INFO>();
    pItem->strText = pszText;
    pItem->dwValue = dwValue;
    return pItem;
}

} // namespace

// The item array orders by its owner's item order, swaps the items themselves and keeps its flags.
TEST(VzGridCellComboBox, TheItemArraySortsInItsOwnersOrder)
{
    // The array is given its owner by reference and asks it for compares. Declared first, the
    // owner is destroyed last and outlives the array.
    CValueOrderCombo owner;
    CVzGridCellComboBox::CComboItemsArray items(owner);
    EXPECT_EQ(CVzGridCellComboBox::kItemsAscending, items.GetFlags()) << "constructed unsorted, ascending";
    for (DWORD dwValue : {3u, 1u, 2u})
        items.Add(NewItem(_T("same"), dwValue));
    items.InsertAt(0, nullptr);
    ASSERT_EQ(3, items.GetSize()) << "null is not stored";
    // The values stand as 3, 1, 2, so the first is greater than the second although all texts are
    // equal.
    EXPECT_EQ(1, items.CompareElements(0, 1));
    EXPECT_EQ(1, owner.m_nCompares) << "the owner's order decides";
    const CVzGridCellComboBox::ITEM_INFO* pFirst = items.GetAt(0);
    items.SwapElements(0, 2);
    EXPECT_EQ(pFirst, items.GetAt(2)) << "the item itself moves";
    EXPECT_EQ(2, items.Find(pFirst));
    items.Sort(false);
    EXPECT_EQ(CVzGridCellComboBox::kItemsSorted, items.GetFlags());
    // Descending gives 3, 2, 1, so the item at index i has the value 3 - i.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(DWORD(3 - i), items.GetAt(i)->dwValue) << i;
    items.RemoveAll();
    EXPECT_EQ(0, items.GetSize());
    // After RemoveAll the pointer serves only as an address to search for; the test does not read
    // through it again.
    EXPECT_EQ(-1, items.Find(pFirst));
}

namespace {

// Orders by value, and refuses to order the value 0.
class CRefusingCombo : public CVzGridCellComboBox
{
public:
    int CompareItems(const ITEM_INFO& left, const ITEM_INFO& right) const override
    {
        // Raises from within the sort, the way a compare in a derived cell may.
        if (left.dwValue == 0 || right.dwValue == 0)
            AfxThrowInvalidArgException();
        return left.dwValue < right.dwValue ? -1 : left.dwValue > right.dwValue ? 1 : 0;
    }
};

} // namespace

// A compare that raises ends the sort with the error, unmarked; a longer list sorts whole in both
// directions, its equal items kept.
TEST(VzGridCellComboBox, SortingReportsAFailedCompare)
{
    CRefusingCombo cell;
    for (DWORD dwValue : {5u, 0u, 3u})
        cell.AddItem(_T("x"), dwValue);
    ::SetLastError(0);
    // The exception does not reach the caller. It becomes a false answer with
    // ERROR_INVALID_PARAMETER as the last error, which was cleared before so that an older error
    // cannot pass for it.
    EXPECT_FALSE(cell.SortItems(false));
    EXPECT_EQ(DWORD(ERROR_INVALID_PARAMETER), ::GetLastError());
    EXPECT_EQ(0, cell.GetItemsFlags() & CVzGridCellComboBox::kItemsSorted);
    // No item is lost when the sort breaks off, but nothing is promised about the order they are
    // left in.
    EXPECT_EQ(3, cell.GetCount());

    CRefusingCombo many;
    const DWORD values[] = {9, 2, 7, 2, 8, 1, 1, 6, 3, 9, 4, 5};
    for (DWORD dwValue : values)
        many.AddItem(_T("x"), dwValue);
    // The second round starts from the ascending result of the first, so it also covers a list in
    // exactly the opposite order.
    for (bool bAscending : {true, false}) {
        ASSERT_TRUE(many.SortItems(bAscending));
        for (int i = 1; i < many.GetCount(); ++i) {
            const DWORD dwBefore = many.GetItemLParam(i - 1), dwAfter = many.GetItemLParam(i);
            // Equal neighbours are allowed because 9, 2 and 1 occur twice; a strict compare would
            // fail on them.
            EXPECT_TRUE(bAscending ? dwBefore <= dwAfter : dwBefore >= dwAfter) << i << " " << bAscending;
        }
        EXPECT_EQ(int(std::size(values)), many.GetCount());
    }
}

TEST(VzGridCellComboBox, TheSelectedItemColoursTheCell)
{
    CVzGridCellComboBox cell;
    Fill(cell, {_T("plain"), _T("red")});
    cell.GetItemInfo(1)->textColor = RGB(200, 0, 0);
    cell.GetItemInfo(1)->bkColor = RGB(255, 230, 230);
    const GridCellPlace place;
    cell.SetCurSel(0, true);
    // The first item has no colour of its own, so the cell answers -1, which stands for no colour
    // set.
    EXPECT_EQ(COLORREF(-1), cell.GetTextColorForState(place));
    cell.SetCurSel(1, true);
    EXPECT_EQ(RGB(200, 0, 0), cell.GetTextColorForState(place));
    EXPECT_EQ(RGB(255, 230, 230), cell.GetBkColorForState(place));
    // The selected item is still the red one, so both colours are present and the cell's own has
    // to win.
    cell.SetTextColor(0, RGB(0, 0, 255));
    EXPECT_EQ(RGB(0, 0, 255), cell.GetTextColorForState(place)) << "the cell's own colour comes first";
}

} // namespace
