// The archive form of property trees: the stored fields and flags, a round trip of a store with
// categories, values and a compound, and archives that are cut short or name unknown classes.
#include <gtest/gtest.h>

#include "framework/include/AfxArchiveException.h"
#include "tests/toolkit/grid/cells/CellBytes.h"
#include "tests/toolkit/grid/property/model/PropertyTestItems.h"
#include "toolkit/grid/property/model/VzPropertyValueSingleCell.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <memory>
#include <string>

namespace {

// Runs the item's own Serialize on a storing archive, so the tests compare exactly the bytes an
// item writes for itself and its children.
std::vector<BYTE> StoredItem(CVzPropertyItem& item)
{
    return StoredBytes([&](CArchive& ar) { item.Serialize(ar); });
}

// Appends what CArchive writes the first time a class occurs: the new-class tag 0xFFFF, the schema
// number, the name's length, then the name's characters without a terminating zero. For
// CVzGridCellString that is 2 + 2 + 2 + 17 = 23 bytes.
CellBytes& ClassRecord(CellBytes& bytes, const char* pszName)
{
    bytes.Word(0xFFFF).Word(1).Word(static_cast<WORD>(strlen(pszName)));
    for (const char* p = pszName; *p; ++p)
        bytes.Byte(static_cast<BYTE>(*p));
    return bytes;
}

// Pins the byte layout of one value, so a change to the order or width of a stored field fails
// here even if loading was changed to match.
TEST(PropertyArchive, SingleCellValueStoresItsCellOnceWithFlagsTen)
{
    CVzGridCellString cell;
    cell.SetText(_T("abc"), false);
    CVzPropertyValueSingleCell value(_T("Name"), &cell, true);
    value.SetData(7);
    const std::vector<BYTE> bytes = StoredItem(value);

    CellBytes head;
    head.Text(L"Name").Text(L"").Dwords({7, 0xFFFFFFFF, 10});
    ClassRecord(head, "CVzGridCellString");
    // Has to stop the test when it fails: the comparison and the iterator arithmetic below would
    // otherwise run outside the buffer. The strict comparison also demands cell content between
    // the class record and the four closing bytes.
    ASSERT_GT(bytes.size(), head.Get().size() + 4);
    EXPECT_TRUE(std::equal(head.Get().begin(), head.Get().end(), bytes.begin()));
    // One cell, then a child count of 0.
    EXPECT_EQ((std::vector<BYTE>{0, 0, 0, 0}), std::vector<BYTE>(bytes.end() - 4, bytes.end()));
    std::unique_ptr<CVzGridCell> loaded;
    // Steps back over the 23 bytes of the class record, so the range starts at the 0xFFFF tag that
    // loading an object needs, and leaves out the child count at the end. The cell is thereby
    // shown to be complete on its own.
    LoadFromBytes(std::vector<BYTE>(bytes.begin() + head.Get().size() - 2 - 2 - 2 - 17, bytes.end() - 4),
                  [&](CArchive& ar) { loaded.reset(CVzGridCell::stat_LoadCell(ar, nullptr, true)); });
    EXPECT_EQ(CString(_T("abc")), CellText(loaded.get()));
}

// Builds a tree in which each stored field departs from a bare item somewhere: description, data
// and row height on Serial, a changed value on Period, flags on Range and Identity, and a category
// without children.
std::unique_ptr<CVzPropertyStore> SampleStore()
{
    auto store = std::make_unique<CVzPropertyStore>(_T("Meter"));
    auto* pSerial = NewTextValue(_T("Serial"), _T("J58-0042"));
    pSerial->SetDescription(_T("The meter's serial number"));
    pSerial->SetData(0x1234);
    pSerial->SetRowHeight(30);
    auto* pPeriod = NewNumberValue(_T("Period"), _T("4"));
    // Only the value cell changes, the default stays at 4, so this item makes the whole store
    // count as modified.
    pPeriod->GetValueCell()->SetText(_T("8"), false);
    auto* pRange = NewCompound(_T("Range"),
                               {NewNumberValue(_T("Low"), _T("0")), NewNumberValue(_T("High"), _T("2000"))});
    pRange->SetFlagBit0(true);
    auto* pIdentity = NewCategory(_T("Identity"), {pSerial, pPeriod, pRange});
    pIdentity->SetFlagBit1(false);
    store->InsertItem(pIdentity, -1);
    store->InsertItem(NewCategory(_T("Empty"), {}), -1);
    return store;
}

// Compares two trees depth first. The traces nest, so a failure prints the names from the root
// down to the differing item.
void ExpectSameTree(CVzPropertyItem& expected, CVzPropertyItem& actual)
{
    SCOPED_TRACE(CStringA(expected.GetName()).GetString());
    EXPECT_EQ(expected.GetRuntimeClass(), actual.GetRuntimeClass());
    EXPECT_EQ(expected.GetName(), actual.GetName());
    EXPECT_EQ(expected.GetDescription(), actual.GetDescription());
    EXPECT_EQ(expected.GetData(), actual.GetData());
    EXPECT_EQ(expected.GetRowHeight(), actual.GetRowHeight());
    EXPECT_EQ(expected.GetFlagBit0(), actual.GetFlagBit0());
    EXPECT_EQ(expected.GetFlagBit1(), actual.GetFlagBit1());
    EXPECT_EQ(expected.GetValueText(), actual.GetValueText());
    EXPECT_EQ(expected.GetDefaultText(), actual.GetDefaultText());
    EXPECT_EQ(expected.IsModified(), actual.IsModified());
    // An ASSERT leaves only this call, which keeps the loop from indexing children that one side
    // does not have; the calling levels go on with their next child.
    ASSERT_EQ(expected.GetChildCount(), actual.GetChildCount());
    for (int i = 0; i < expected.GetChildCount(); ++i) {
        // Parent links have to be set up again by loading, so each child is checked against the
        // loaded parent, not the expected one.
        EXPECT_EQ(&actual, actual.GetChildAt(i)->GetParent());
        ExpectSameTree(*expected.GetChildAt(i), *actual.GetChildAt(i));
    }
}

TEST(PropertyArchive, StoreRoundTripKeepsTheWholeTree)
{
    std::unique_ptr<CVzPropertyStore> store = SampleStore();
    const std::vector<BYTE> bytes = StoredItem(*store);
    // Loading replaces whatever the target held.
    CVzPropertyStore loaded(_T("old"));
    // If loading appended instead of replacing, this item would be a third child and the child
    // count check would fail.
    loaded.InsertItem(new CVzPropertyValue(_T("dropped")), -1);
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ExpectSameTree(*store, loaded);
    EXPECT_TRUE(loaded.IsModified());
    // Storing the loaded tree again also catches stored fields that ExpectSameTree does not
    // compare.
    EXPECT_EQ(bytes, StoredItem(loaded));
}

TEST(PropertyArchive, DamagedArchivesFailWithAnArchiveException)
{
    const std::vector<BYTE> bytes = StoredItem(*SampleStore());
    std::vector<BYTE> unknownClass = bytes;
    const std::string strName = "CVzPropertyCategory";
    // Finds the first class record of a category. Overwriting the fourth letter gives
    // CVzXropertyCategory: the length still fits, so the archive stays readable up to the class
    // lookup, which finds no such class.
    auto found = std::search(unknownClass.begin(), unknownClass.end(), strName.begin(), strName.end());
    ASSERT_NE(unknownClass.end(), found);
    *(found + 3) = 'X';
    std::vector<BYTE> hugeCount = StoredItem(*std::make_unique<CVzPropertyStore>(_T("S")));
    // A store without children ends in its four-byte child count. Filled with 0x7F it reads
    // 0x7F7F7F7F, or 2139062143, positive even as a signed number, with no child data behind it.
    std::fill(hugeCount.end() - 4, hugeCount.end(), 0x7F);

    struct Row
    {
        const char* pszCase;
        std::vector<BYTE> data;
    };
    const Row rows[] = {
        {"cut in the header", std::vector<BYTE>(bytes.begin(), bytes.begin() + 10)},
        {"cut inside a child", std::vector<BYTE>(bytes.begin(), bytes.begin() + bytes.size() / 2)},
        {"cut before the last count", std::vector<BYTE>(bytes.begin(), bytes.end() - 2)},
        {"unknown child class", unknownClass},
        {"child count past the end", hugeCount},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszCase);
        // A new store for each row, so each load starts empty and the destructor also runs on
        // whatever the failed load left.
        CVzPropertyStore loaded;
        bool bThrown = false;
        try {
            LoadFromBytes(row.data, [&](CArchive& ar) { loaded.Serialize(ar); });
        } catch (CException* pException) {
            // Catching the base class turns an MFC exception of another kind into a failed
            // expectation for this row, and the remaining rows still run.
            bThrown = pException->IsKindOf(RUNTIME_CLASS(CArchiveException));
            // MFC exceptions are thrown as pointers, and the handler that ends one has to delete
            // it.
            pException->Delete();
        }
        EXPECT_TRUE(bThrown);
    }
}

} // namespace
