// Header cells: never empty, the extent and proportion layers, copying between layer stacks and the
// archive bytes of the whole header stack.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/CellBytes.h"
#include "toolkit/grid/data/VzAlloc.h"
#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/data/VzGridDataProviderMemory.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <bit>

namespace {

// Members are initialised in declaration order and provider takes pTexts in its constructor, so
// pTexts must stay first. The destructor's body runs before the members are destroyed, so Release
// is called while provider still exists.
struct HeaderFixture
{
    CVzAlloc* pTexts = new CVzAlloc(1, false, nullptr, false, 1);
    CVzGridDataProviderMemory provider{pTexts, nullptr, nullptr, 16};
    ~HeaderFixture() { pTexts->Release(); }
};

TEST(VzGridCellHeader, LayersAndDefaults)
{
    HeaderFixture fixture;
    CVzGridCellHeader header(&fixture.provider);
    EXPECT_FALSE(header.IsEmpty());
    EXPECT_EQ(0x40000008u, header.GetStyle());
    int nValue = 0;
    ASSERT_TRUE(header.GetExtent(nValue, 0));
    // The default extent at index 0 follows a system metric, so the expected value is read at run
    // time; a fixed number would fail under other display settings.
    EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL) + 1, nValue);
    ASSERT_TRUE(header.GetExtent(nValue, 1));
    EXPECT_EQ(32767, nValue);
    ULONGLONG proportion = 0;
    ASSERT_TRUE(header.GetData64(proportion));
    // GetData64 hands out raw bits. The default proportion is a double, so it must be
    // reinterpreted, not converted, before it is compared with 0.5.
    EXPECT_EQ(0.5, std::bit_cast<double>(proportion));

    header.SetExtent(40, 0);
    header.SetExtraSpace(3, true);
    // Puts the plain integer 7 where the bits of 0.5 were, so the copy below is compared as an
    // integer.
    header.SetData64(7);
    header.SetText(_T("Name"), false);
    CVzGridCellHeader copy(&fixture.provider);
    copy.Assign(header);
    ASSERT_TRUE(copy.GetExtent(nValue, 0));
    EXPECT_EQ(40, nValue);
    ASSERT_TRUE(copy.GetExtraSpace(nValue, true));
    EXPECT_EQ(3, nValue);
    ASSERT_TRUE(copy.GetData64(proportion));
    EXPECT_EQ(7u, proportion);
    EXPECT_STREQ(L"Name", copy.GetTextBuffer());

    // A cell without extents leaves them as they were.
    copy.Assign(CVzGridCellString());
    ASSERT_TRUE(copy.GetExtent(nValue, 0));
    EXPECT_EQ(40, nValue);
}

TEST(VzGridCellHeader, ArchiveBytes)
{
    HeaderFixture fixture;
    CVzGridCellHeader header(&fixture.provider);
    header.SetText(_T("Id"), false);
    header.SetExtent(30, 0);
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { header.Serialize(ar); });
    const ULONGLONG half = std::bit_cast<ULONGLONG>(0.5);
    // The double 0.5 is 0x3FE0000000000000, written low half first as 0 and 0x3FE00000. The 30 is
    // the extent set above and 32767 the default at index 1, so changing that default changes
    // these bytes too.
    const CellBytes expected = CellBytes()
                                   .Dwords({0x40000008, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0})
                                   .Text(L"Id")
                                   .Dwords({30, 0, 32767, 0, 0})
                                   .Dwords({(DWORD)half, (DWORD)(half >> 32)})
                                   .NewLayers();
    EXPECT_EQ(expected.Get(), bytes);
    CVzGridCellHeader loaded(&fixture.provider);
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    // Storing the loaded header again compares whatever it writes, without a getter for each
    // field.
    EXPECT_EQ(bytes, StoredBytes([&](CArchive& ar) { loaded.Serialize(ar); }));

    // Limits and spaces of the header's own go when an archive with the defaults is loaded over them.
    loaded.SetExtent(5, -1);
    // Differs from the default 32767, so the last check shows that loading replaced it.
    loaded.SetExtent(90, 1);
    loaded.SetExtraSpace(4, false);
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(bytes, StoredBytes([&](CArchive& ar) { loaded.Serialize(ar); }));
    int nValue = 0;
    ASSERT_TRUE(loaded.GetExtent(nValue, 1));
    EXPECT_EQ(32767, nValue);
}

} // namespace
