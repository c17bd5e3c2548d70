// The provider-stored text cell: texts live in the owner's store, go back to it, and need an owner.
#include <gtest/gtest.h>

#include "tests/toolkit/grid/cells/CellBytes.h"
#include "toolkit/grid/data/VzAlloc.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/cells/text/VzGridCellStringDM.h"
#include "toolkit/grid/data/VzGridDataProviderMemory.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

namespace {

// The store is declared before the provider because members are built in that order and the
// provider's initialiser uses it.
struct StoreFixture
{
    CVzAlloc* pTexts = new CVzAlloc(1, false, nullptr, false, 1);
    CVzGridDataProviderMemory provider{pTexts, nullptr, nullptr, 16};
    ~StoreFixture() { pTexts->Release(); }
};

TEST(VzGridCellStringDM, TextsLiveInTheOwnersStore)
{
    StoreFixture store;
    {
        CVzGridCellStringDM cell(&store.provider);
        cell.SetText(_T("stored"), false);
        LPCTSTR pszBuffer = cell.GetTextBuffer();
        ASSERT_NE(nullptr, pszBuffer);
        // DidAlloc answers 1 for a block of this store and 0 for one that is not, which shows
        // where the text lives and, after Empty, that it was given back.
        EXPECT_EQ(1, store.pTexts->DidAlloc(const_cast<LPTSTR>(pszBuffer)));
        EXPECT_STREQ(L"stored", pszBuffer);
        // The pointer it keeps changes nothing.
        cell.SetText(pszBuffer, false);
        // Freeing the old text before reading the new one would destroy the source here, as both
        // are the same block.
        EXPECT_EQ(pszBuffer, cell.GetTextBuffer());

        // While this style bit is set, the buffer is withheld but the variant still gives the
        // stored text.
        cell.ModifyStyleEx(0x100000, 0);
        EXPECT_EQ(nullptr, cell.GetTextBuffer());
        VARIANT value;
        VariantInit(&value);
        cell.GetVariant(value);
        EXPECT_STREQ(L"stored", value.bstrVal);
        VariantClear(&value);
        cell.ModifyStyleEx(0, 0x100000);

        cell.Empty();
        EXPECT_EQ(0, store.pTexts->DidAlloc(const_cast<LPTSTR>(pszBuffer)));
        EXPECT_TRUE(cell.IsEmpty());

        // Storing a text alone leaves the empty state to the caller.
        cell.StoreText(_T("kept aside"));
        EXPECT_TRUE(cell.IsEmpty());
        cell.GetVariant(value);
        EXPECT_STREQ(L"kept aside", value.bstrVal);
        VariantClear(&value);
        cell.StoreText(nullptr);
        cell.GetVariant(value);
        // EXPECT_STREQ tells null from an empty string, so a null text must still give a non-null
        // BSTR.
        EXPECT_STREQ(L"", value.bstrVal);
        VariantClear(&value);
    }
    CVzGridCellStringDM orphan;
    // MFC throws its exceptions as pointers, hence the pointer type.
    EXPECT_THROW(orphan.SetText(_T("x"), false), CMemoryException*);
}

TEST(VzGridCellStringDM, AssignOrderAndArchive)
{
    StoreFixture store;
    CVzGridCellString source;
    source.SetText(_T("copied"), false);
    CVzGridCellStringDM cell(&store.provider);
    cell.Assign(source);
    EXPECT_STREQ(L"copied", cell.GetTextBuffer());

    CVzGridCellStringDM other(&store.provider);
    // The c of "copied" is 0x63 and B is 0x42, so the first cell is the greater.
    other.SetText(_T("B"), false);
    // Both keep their texts: exact code-unit order.
    EXPECT_EQ(1, cell.Compare(other, 0, 0));

    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { cell.Serialize(ar); });
    // The whole byte sequence is fixed here, so a changed layout fails even if storing and loading
    // still agree with each other.
    EXPECT_EQ(CellBytes().Dwords({0x40000000, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0}).Text(L"copied").Get(), bytes);
    CVzGridCellStringDM loaded(&store.provider);
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_STREQ(L"copied", loaded.GetTextBuffer());
    EXPECT_EQ(0, loaded.Compare(cell, 0xFFFFFFFF, 0xFFFFFFFF));

    // An empty source gives the text back.
    cell.Assign(CVzGridCellString());
    EXPECT_EQ(nullptr, cell.GetTextBuffer());
}

} // namespace
