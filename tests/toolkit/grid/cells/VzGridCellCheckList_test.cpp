// Check-list and drop-list combo boxes: the checked items as text, in both directions.
#include <gtest/gtest.h>

#include <memory>

#include "tests/toolkit/grid/cells/LocaleScope.h"
#include "toolkit/grid/cells/choices/VzGridCellCheckListComboBox.h"
#include "toolkit/grid/cells/choices/VzGridCellDropListComboBox.h"

namespace {

TEST(VzGridCellCheckList, CheckedItemsAsText)
{
    LocaleScope scope(LocaleScope::kEnglishUs);
    CVzGridCellCheckListComboBox cell;
    for (LPCTSTR pszText : {_T("X"), _T("Y"), _T("Z")})
        cell.AddItem(pszText, 0);
    EXPECT_EQ(_T(","), cell.GetSeparator());
    cell.SetItemCheck(0, 1);
    cell.SetItemCheck(2, 1);
    CString strText;
    cell.GetText(strText);
    EXPECT_EQ(_T("X, Z"), strText);

    cell.SetItemCheck(1, 1);
    cell.SetText(_T(" z ,x,w"), false);
    EXPECT_EQ(1, cell.GetItemInfo(0)->nCheck);
    EXPECT_EQ(0, cell.GetItemInfo(1)->nCheck);
    EXPECT_EQ(1, cell.GetItemInfo(2)->nCheck);
    cell.GetText(strText);
    EXPECT_EQ(_T("X, Z"), strText);

    cell.SetText(nullptr, false);
    cell.GetText(strText);
    EXPECT_EQ(_T(""), strText);
    cell.ModifyStyleEx(0x8, 0);
    cell.SetItemCheck(0, 1);
    cell.GetText(strText);
    EXPECT_EQ(_T(""), strText);
}

TEST(VzGridCellCheckList, SeparatorOfACommaDecimalLocale)
{
    LocaleScope scope(LocaleScope::kGerman);
    CVzGridCellCheckListComboBox cell;
    cell.AddItem(_T("A"), 0);
    cell.AddItem(_T("B"), 0);
    cell.SetText(_T("a; b"), false);
    CString strText;
    cell.GetText(strText);
    EXPECT_EQ(_T("A; B"), strText);
}

TEST(VzGridCellCheckList, DropListHasNoEditor)
{
    CVzGridCellDropListComboBox cell;
    EXPECT_EQ(0x82000000u, cell.GetStyle() & 0x82000000u);
}

} // namespace

namespace {

// A copy keeps the checked items' text in the string layer, which the original does not hold: the
// comparison goes by the items and their checks, so a copy is equal and a changed check is not.
TEST(VzGridCellCheckList, ComparesEqualToItsCopyAndUnequalAfterACheckChanges)
{
    CVzGridCellCheckListComboBox cell;
    for (LPCTSTR pszText : {_T("X"), _T("Y"), _T("Z")})
        cell.AddItem(pszText, 0);
    cell.SetItemCheck(0, 1);
    std::unique_ptr<CVzGridCell> copy(cell.Clone(nullptr));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(0, cell.CompareEx(11, *copy, 0xB0000, 0x80, 0));
    EXPECT_EQ(0, copy->CompareEx(11, cell, 0xB0000, 0x80, 0));

    auto* pCopy = static_cast<CVzGridCellCheckListComboBox*>(copy.get());
    pCopy->SetItemCheck(2, 1);
    EXPECT_NE(0, cell.CompareEx(11, *copy, 0xB0000, 0x80, 0));
    pCopy->SetItemCheck(2, 0);
    pCopy->AddItem(_T("W"), 0);
    EXPECT_NE(0, cell.CompareEx(11, *copy, 0xB0000, 0x80, 0));
}

// A check list shows its own icon, never the cell icon of an item that happens to be selected.
TEST(VzGridCellCheckList, NoItemIconInTheCell)
{
    CImageList images;
    ASSERT_TRUE(images.Create(8, 8, ILC_COLOR32, 0, 1));
    const HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 32, nullptr);
    ASSERT_EQ(::ImageList_Add(images.GetSafeHandle(), hBitmap, nullptr), 0);
    ::DeleteObject(hBitmap);
    CVzGridCellComboBox combo;
    CVzGridCellCheckListComboBox checks;
    for (CVzGridCellComboBox* pCell : {&combo, static_cast<CVzGridCellComboBox*>(&checks)}) {
        pCell->SetImageList(&images);
        pCell->AddItem(_T("One"), 1);
        pCell->GetItemInfo(0)->nCellIcon = 0;
        pCell->SetCurSel(0, false);
    }
    EXPECT_EQ(CSize(8, 8), combo.GetIconSize()) << "a combo shows its selected item's icon";
    EXPECT_EQ(CSize(0, 0), checks.GetIconSize());
}

} // namespace
