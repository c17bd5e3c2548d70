// Hostile archives: objects nested deeper than the stack allows, and element counts far beyond
// what the stream holds, refused without recursing or allocating on the stream's word.
#include "tests/framework/collections_test_support.h"

#include "framework/include/afxcoll.h"
#include "framework/include/afxtempl.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// An element that counts how many were ever made, to see what a load allocated.
struct TallyElement
{
    static inline long made = 0;
    BYTE value = 0;
    TallyElement() { ++made; }
};

// A memory file that cannot tell its length, as a pipe or a foreign stream cannot.
class CUnsizedMemFile : public CMemFile
{
public:
    using CMemFile::CMemFile;
    ULONGLONG GetLength() const override { AfxThrowFileException(CFileException::genericException); }
};

std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> bytes;
    for (int value : values)
        bytes.push_back((BYTE)value);
    return bytes;
}

// The cause of the CArchiveException loading throws, or -1 when it throws none.
int LoadCause(const std::function<void(CArchive&)>& load, std::vector<BYTE> bytes, bool knownLength = true)
{
    std::unique_ptr<CMemFile> file =
        knownLength ? std::make_unique<CMemFile>(bytes.data(), (UINT)bytes.size())
                    : std::make_unique<CUnsizedMemFile>(bytes.data(), (UINT)bytes.size());
    try {
        CArchive ar(file.get(), CArchive::load);
        load(ar);
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

// A CObArray holding one CObArray, and so on, depth times; the innermost is empty.
std::vector<BYTE> NestedObArrays(int depth)
{
    std::vector<BYTE> bytes = Bytes({0xFF, 0xFF, 0, 0, 8, 0, 'C', 'O', 'b', 'A', 'r', 'r', 'a', 'y'});
    for (int level = 1; level < depth; ++level) {
        const std::vector<BYTE> inner = Bytes({1, 0, 0x01, 0x80});
        bytes.insert(bytes.end(), inner.begin(), inner.end());
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

void DeleteNested(CObject* pOb)
{
    while (pOb != nullptr && pOb->IsKindOf(RUNTIME_CLASS(CObArray))) {
        CObArray* pArray = static_cast<CObArray*>(pOb);
        pOb = pArray->IsEmpty() ? nullptr : pArray->GetAt(0);
        delete pArray;
    }
}

} // namespace

template <> void AFXAPI SerializeElements<TallyElement>(CArchive& ar, TallyElement* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            ar << pElements[i].value;
        else
            ar >> pElements[i].value;
    }
}

TEST(CArchiveHostile, ObjectsNestedPastTheLimitAreRefused)
{
    CObject* pOb = nullptr;
    const auto readObject = [&](CArchive& ar) { ar >> pOb; };
    EXPECT_EQ(LoadCause(readObject, NestedObArrays((int)CArchive::nMaxObjectDepth)), -1);
    DeleteNested(pOb);
    pOb = nullptr;
    EXPECT_EQ(LoadCause(readObject, NestedObArrays((int)CArchive::nMaxObjectDepth + 1)),
              CArchiveException::badIndex);
    // The reported input: 10 000 levels in 40 KB.
    EXPECT_EQ(LoadCause(readObject, NestedObArrays(10000)), CArchiveException::badIndex);
    EXPECT_EQ(pOb, nullptr);
}

// Counts a short stream of known length cannot hold fail at once with endOfFile.
TEST(CArchiveHostile, CountsBeyondAKnownStreamAreRefused)
{
    // The reported 31-byte archive: a CDWordArray of 0x06120000 elements.
    std::vector<BYTE> dwordArray = Bytes({0xFF, 0xFF, 0, 0, 11, 0});
    for (char c : std::string("CDWordArray"))
        dwordArray.push_back((BYTE)c);
    for (int value : {0xFF, 0xFF, 0x00, 0x00, 0x12, 0x06, 1, 2, 3, 4, 5, 6, 7, 8})
        dwordArray.push_back((BYTE)value);
    const std::vector<BYTE> allOnes = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'});

    struct Row
    {
        const char* name;
        std::function<void(CArchive&)> load;
        std::vector<BYTE> bytes;
    };
    CObject* pOb = nullptr;
    const Row rows[] = {
        {"CDWordArray object", [&](CArchive& ar) { ar >> pOb; }, dwordArray},
        {"CWordArray", [](CArchive& ar) { CWordArray().Serialize(ar); }, allOnes},
        {"CStringArray", [](CArchive& ar) { CStringArray().Serialize(ar); }, allOnes},
        {"CObList", [](CArchive& ar) { CObList().Serialize(ar); }, allOnes},
        {"CMapStringToString", [](CArchive& ar) { CMapStringToString().Serialize(ar); }, allOnes},
        {"CArray of elements",
         [](CArchive& ar) { CArray<TallyElement, const TallyElement&>().Serialize(ar); }, allOnes},
    };
    ASSERT_EQ(dwordArray.size(), 31u);
    for (const Row& row : rows) {
        TallyElement::made = 0;
        EXPECT_EQ(LoadCause(row.load, row.bytes), CArchiveException::endOfFile) << row.name;
        EXPECT_EQ(TallyElement::made, 0) << row.name;
    }
    EXPECT_EQ(pOb, nullptr);
}

// Where the stream cannot tell its length, an array grows as its elements arrive.
TEST(CArchiveHostile, ArraysFromUnsizedStreamsGrowInSteps)
{
    const auto loadTally = [](CArchive& ar) { CArray<TallyElement, const TallyElement&>().Serialize(ar); };
    TallyElement::made = 0;
    EXPECT_EQ(LoadCause(loadTally, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}), false),
              CArchiveException::endOfFile);
    EXPECT_LE(TallyElement::made, (long)CArchive::nMinLoadStep);

    // A whole array several steps long still loads.
    CByteArray source;
    for (int i = 0; i < 5000; ++i)
        source.Add((BYTE)i);
    CMemFile stored;
    {
        CArchive ar(&stored, CArchive::store);
        source.Serialize(ar);
    }
    std::vector<BYTE> bytes((size_t)stored.GetLength());
    stored.SeekToBegin();
    ASSERT_EQ(stored.Read(bytes.data(), (UINT)bytes.size()), (UINT)bytes.size());
    CByteArray loaded;
    EXPECT_EQ(LoadCause([&](CArchive& ar) { loaded.Serialize(ar); }, bytes, false), -1);
    ASSERT_EQ(loaded.GetSize(), 5000);
    EXPECT_EQ(loaded[4999], (BYTE)(4999 & 0xFF));
}
