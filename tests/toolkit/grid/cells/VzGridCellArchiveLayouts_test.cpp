// The archive parts of the colour, progress, colour-part and system-number cells: the bytes each class
// appends after its base under schema 1, and archives refused whole when their schema is unknown (the
// schema 2 of earlier builds among them) or a raw block is cut short.
#include "tests/toolkit/grid/cells/CellBytes.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"
#include "toolkit/grid/cells/colors/VzGridCellColor.h"
#include "toolkit/grid/cells/graphics/VzGridCellProgress.h"
#include "toolkit/grid/cells/numbers/VzGridCellSystemNumber.h"
#include "toolkit/grid/cells/updown/VzGridCellUpDownColorPart.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>

namespace {

// The class record before a stored cell: new-class tag, schema, name length, name.
constexpr size_t kSchemaOffset = 2;

// One cell class under test: a factory for a configured cell and the exact bytes that its class
// must add to the archive.
struct LayoutCase
{
    const char* pszName;
    // A factory instead of a finished cell, so each test starts from a fresh object that it owns.
    std::function<std::unique_ptr<CVzGridCell>()> make;
    // What the class appends after its base's complete archive.
    CellBytes part;
    // Where a raw 8 block starts in the part, -1 without one.
    int nRaw8Offset;
};

// The table is built on the first call and lives until the program ends, so the returned pointer
// stays valid. The tests only read it.
const LayoutCase* Cases(size_t& nCount)
{
    // Static storage lets the lambdas below use these colours without capturing them.
    static const COLORREF kBar = RGB(1, 2, 3), kBar2 = RGB(4, 5, 6), kText = RGB(7, 8, 9),
                          kOver = RGB(10, 11, 12);
    static const LayoutCase cases[] = {
        {"progress",
         [] {
             // The numbers and colours all differ, so two members stored in swapped order change
             // the bytes.
             auto pCell = std::make_unique<CVzGridCellProgress>();
             pCell->SetBarFlags(CVzGridCellProgress::kBarReversed);
             pCell->SetRange(-5, 95);
             // The range is set before the position, so 45 already lies between -5 and 95 when it
             // is assigned.
             pCell->SetPos(45);
             pCell->SetStep(3);
             pCell->SetBarColors(kBar, kBar2);
             pCell->SetTextColors(kText, kOver);
             pCell->SetGradientAcross(true);
             pCell->SetTextPlacement(CVzGridCellProgress::kTextInBarOnly);
             pCell->SetTextMode(CVzGridCellProgress::kTextOwnAndPosition);
             // This text does not occur in the expected part; it belongs to the bytes stored
             // before it.
             pCell->SetText(_T("Cal"), false);
             return std::unique_ptr<CVzGridCell>(std::move(pCell));
         },
         CellBytes()
             .Dword(CVzGridCellProgress::kTextOwnAndPosition)
             .Byte(0)
             .Byte(1)
             .Dwords({DWORD(-5), 95, 45, 3, kBar, kBar2, kText, kOver})
             .Byte(1)
             .Byte(1),
         -1},
        {"colour",
         [] {
             // The expected part writes this colour highest byte first, 80 56 34 12, unlike the
             // little-endian dwords after it. These four bytes and one zero byte put the 16 and 12
             // pair at offset 5, where the raw block starts.
             auto pCell = std::make_unique<CVzGridCellColor>(nullptr, 0x80563412, 16, 12, true, false, false);
             // The text form is set before the default colour but stored after it; the archive
             // order does not follow the order of these calls.
             pCell->SetTextForm(6);
             pCell->SetDefaultColor(0x00112233);
             return std::unique_ptr<CVzGridCell>(std::move(pCell));
         },
         CellBytes()
             .Byte(0x80)
             .Byte(0x56)
             .Byte(0x34)
             .Byte(0x12)
             .Byte(0)
             .Dwords({16, 12})
             .Byte(CVzGridCellColor::kButtonRandom)
             .Text(L"Random Color")
             .Text(L"")
             .Text(L"")
             .Dwords({0x00112233, 6}),
         5},
        {"colour part",
         [] {
             auto pCell = std::make_unique<CVzGridCellUpDownColorPart>();
             pCell->SetComponent(CVzGridCellUpDownColorPart::kComponentGreen);
             // The size pair opens the part, hence the raw block offset of 0, and the component
             // byte follows it although it was set first.
             pCell->SetSwatchSize(10, 7);
             return std::unique_ptr<CVzGridCell>(std::move(pCell));
         },
         CellBytes().Dwords({10, 7}).Byte(CVzGridCellUpDownColorPart::kComponentGreen), 0},
        {"system currency",
         [] {
             auto pCell = std::make_unique<CVzGridCellSystemCurrency>();
             // The range comes before the value here, while the archive holds the value first and
             // then both limits.
             pCell->SetRange(-5, 50);
             pCell->SetWholeDigits(4);
             pCell->SetFractionDigits(3);
             // 7.25 is exact in binary, so the stored double can be compared byte for byte.
             pCell->SetValue(7.25);
             // Only this one of the six stored colours is set; it takes the fifth place, and the
             // others stay at -1.
             pCell->SetSignColor(kBar);
             return std::unique_ptr<CVzGridCell>(std::move(pCell));
         },
         CellBytes()
             .Double(7.25)
             .Double(-5)
             .Double(50)
             .Dwords({4, 3})
             .Dwords({DWORD(-1), DWORD(-1), DWORD(-1), DWORD(-1), kBar, DWORD(-1)})
             .Dword(1),
         -1},
    };
    // The returned pointer carries no length, so the count goes back through the reference.
    nCount = std::size(cases);
    return cases;
}

// Goes through stat_StoreCell instead of Serialize, so the bytes open with the class record that
// holds the schema.
std::vector<BYTE> Store(const CVzGridCell& cell)
{
    return StoredBytes([&](CArchive& ar) { CVzGridCell::stat_StoreCell(&cell, ar, true); });
}

// The caller owns the loaded cell. An archive exception passes through to the caller, which
// LoadFailure depends on.
std::unique_ptr<CVzGridCell> Load(const std::vector<BYTE>& bytes)
{
    CVzGridCell* pLoaded = nullptr;
    LoadFromBytes(bytes, [&](CArchive& ar) { pLoaded = CVzGridCell::stat_LoadCell(ar, nullptr, true); });
    return std::unique_ptr<CVzGridCell>(pLoaded);
}

// The cause of the archive exception loading raised, -1 when it loaded.
int LoadFailure(const std::vector<BYTE>& bytes)
{
    try {
        // The returned pointer is a temporary, so a cell that does load is destroyed at once.
        Load(bytes);
    } catch (CArchiveException* pException) {
        // The cause is copied first because Delete frees the exception object.
        const int nCause = pException->m_cause;
        pException->Delete();
        return nCause;
    }
    return -1;
}

// The stored cell up to its own part, with the class record's schema replaced.
std::vector<BYTE> BaseWithSchema(const std::vector<BYTE>& stored, const CellBytes& part, WORD wSchema)
{
    // Needs an archive that ends with the given part; its size alone decides where the base stops.
    std::vector<BYTE> bytes(stored.begin(), stored.end() - part.Get().size());
    // The schema is a little-endian word: schema 2 becomes 02 00 at offsets 2 and 3.
    bytes[kSchemaOffset] = BYTE(wSchema);
    bytes[kSchemaOffset + 1] = BYTE(wSchema >> 8);
    return bytes;
}

// Takes the bytes by value, so the caller's vector stays as it was.
std::vector<BYTE> Joined(std::vector<BYTE> bytes, const CellBytes& tail)
{
    bytes.insert(bytes.end(), tail.Get().begin(), tail.Get().end());
    return bytes;
}

TEST(VzGridCellArchiveLayouts, EachClassAppendsItsPartAndLoadsItBack)
{
    size_t nCount = 0;
    const LayoutCase* pCases = Cases(nCount);
    for (size_t i = 0; i < nCount; ++i) {
        const LayoutCase& c = pCases[i];
        const std::unique_ptr<CVzGridCell> source = c.make();
        const std::vector<BYTE> stored = Store(*source);
        // Must hold before the tail is cut out below, since a shorter archive would put the start
        // iterator before the beginning. A failure ends the whole test, so later cases do not run.
        ASSERT_GT(stored.size(), c.part.Get().size()) << c.pszName;
        // The shift binds tighter than the OR, so this reads low byte | (high byte << 8).
        EXPECT_EQ(1, stored[kSchemaOffset] | stored[kSchemaOffset + 1] << 8) << c.pszName;
        const std::vector<BYTE> tail(stored.end() - c.part.Get().size(), stored.end());
        EXPECT_EQ(c.part.Get(), tail) << c.pszName;
        const std::unique_ptr<CVzGridCell> loaded = Load(stored);
        ASSERT_TRUE(loaded) << c.pszName;
        EXPECT_EQ(source->GetRuntimeClass(), loaded->GetRuntimeClass()) << c.pszName;
        // Storing the loaded cell again compares the base members too, which the check of the tail
        // does not cover.
        EXPECT_EQ(stored, Store(*loaded)) << c.pszName << ": a member was lost or moved";
    }
}

TEST(VzGridCellArchiveLayouts, UnknownSchemasAndShortRawBlocksAreRefused)
{
    size_t nCount = 0;
    const LayoutCase* pCases = Cases(nCount);
    for (size_t i = 0; i < nCount; ++i) {
        const LayoutCase& c = pCases[i];
        // The temporary cell lives until the end of this statement, long enough to be stored.
        const std::vector<BYTE> stored = Store(*c.make());
        // The part is put back unchanged behind the base, so the schema word is the only
        // difference from an archive that loads.
        for (WORD wSchema : {WORD(0), WORD(2)})
            EXPECT_EQ(CArchiveException::badSchema,
                      LoadFailure(Joined(BaseWithSchema(stored, c.part, wSchema), c.part)))
                << c.pszName << " schema " << wSchema;
        if (c.nRaw8Offset < 0)
            continue;
        // Keeps the part up to four bytes into its eight-byte raw block: 5 + 4 = 9 bytes for the
        // colour cell and 4 for the colour part. Loading has to run out of data inside the block.
        std::vector<BYTE> cut(stored.begin(), stored.end() - c.part.Get().size() + c.nRaw8Offset + 4);
        EXPECT_EQ(CArchiveException::endOfFile, LoadFailure(cut)) << c.pszName;
    }
}

TEST(VzGridCellArchiveLayouts, SystemNumberValueIsClampedIntoTheLoadedRange)
{
    CVzGridCellSystemNumber source;
    source.SetRange(-5, 50);
    source.SetValue(7.25);
    source.Empty();
    ASSERT_TRUE(source.IsEmpty());
    // Emptying has put the value back to 0, while the range set before it stays.
    const CellBytes part =
        CellBytes().Double(0).Double(-5).Double(50).Dwords({9, 2}).Repeat(DWORD(-1), 6).Dword(1);
    const std::vector<BYTE> stored = Store(source);
    // Proves that the archive splits exactly at this part; otherwise the swapped tail below would
    // land on the wrong bytes.
    ASSERT_EQ(stored, Joined(BaseWithSchema(stored, part, 1), part));
    // Differs from the part above in the value only: 70 lies beyond the upper limit of 50.
    const CellBytes outOfRange =
        CellBytes().Double(70).Double(-5).Double(50).Dwords({9, 2}).Repeat(DWORD(-1), 6).Dword(1);
    const std::unique_ptr<CVzGridCell> loaded = Load(Joined(BaseWithSchema(stored, part, 1), outOfRange));
    auto* pNumber = dynamic_cast<CVzGridCellSystemNumber*>(loaded.get());
    ASSERT_NE(nullptr, pNumber);
    // The stored 70 comes back as 50, the nearest limit, instead of failing the load.
    EXPECT_EQ(50.0, pNumber->GetValue());
    EXPECT_TRUE(pNumber->IsEmpty()) << "loading the value keeps the stored empty mark";
}

} // namespace
