// CArchive: the bytes of values, counts, strings and the object stream against references built
// here by hand, round trips, and corrupt or foreign archives refused with the right cause.
#include "framework/include/afx.h"
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

// A serializable class with one value.
class CArchiveTestPoint : public CObject
{
    // Supplies the runtime class and the typed extraction operator that let the tests write "ar >>
    // pA" straight into a CArchiveTestPoint pointer.
    DECLARE_SERIAL(CArchiveTestPoint)
public:
    LONG m_x = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_x;
        else
            ar >> m_x;
    }
};
// The 1 is the schema stored in the class record. It carries no versionable flag, so a record with
// schema 7 is refused with badSchema below.
IMPLEMENT_SERIAL(CArchiveTestPoint, CObject, 1)

// A class at schema 2 that can read older schemas; it remembers the schema it was read with.
class CArchiveTestVersioned : public CObject
{
    DECLARE_SERIAL(CArchiveTestVersioned)
public:
    // Stays 0 unless the object was loaded, so a test can tell "never read" from a real schema.
    UINT m_nSchemaRead = 0;
    void Serialize(CArchive& ar) override
    {
        // The schema can be fetched once per object: a second call yields (UINT)-1, as
        // WriteClassAndSerializeClass checks. Keep the result instead of asking again.
        if (ar.IsLoading())
            m_nSchemaRead = ar.GetObjectSchema();
    }
};
// The flag lets a record of schema 1 load into this class at schema 2, where CArchiveTestPoint
// would be refused. Only the 2 reaches the stream.
IMPLEMENT_SERIAL(CArchiveTestVersioned, CObject, VERSIONABLE_SCHEMA | 2)

// Dynamic but not serializable.
class CArchiveTestDynamic : public CObject
{
    // Gives the class runtime information and creation by name but no schema, which is what makes
    // storing it fail.
    DECLARE_DYNCREATE(CArchiveTestDynamic)
};
IMPLEMENT_DYNCREATE(CArchiveTestDynamic, CObject)

namespace {
typedef std::vector<BYTE> Bytes;

// Builds expected archive bytes, little-endian.
struct Ref
{
    Bytes bytes;
    // The other builders all end up here or in text(), and each returns the same object so that
    // calls chain in stream order.
    Ref& b(BYTE v)
    {
        bytes.push_back(v);
        return *this;
    }
    // Low byte first: w(0x0302) appends 02 03, and dw(0x07060504) appends 04 05 06 07.
    Ref& w(WORD v) { return b(LOBYTE(v)).b(HIBYTE(v)); }
    Ref& dw(DWORD v) { return w(LOWORD(v)).w(HIWORD(v)); }
    // Appends the characters alone, with neither a length nor a terminating zero; the caller
    // writes the prefix.
    Ref& text(const char* psz)
    {
        bytes.insert(bytes.end(), psz, psz + strlen(psz));
        return *this;
    }
    // The record that introduces a class on its first use: tag 0xFFFF, schema, name length, name.
    // For "CArchiveTestPoint" at schema 1 that is FF FF 01 00 11 00 and then 17 characters.
    Ref& newClass(WORD wSchema, const char* pszName)
    {
        return w(0xFFFF).w(wSchema).w((WORD)strlen(pszName)).text(pszName);
    }
};

// Runs the callback on a storing archive and returns what reached the file. Exceptions from the
// callback pass through to the caller, which the writeOnly and not-serializable tests rely on.
Bytes Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    // The archive buffers its output, so it must be closed before the length is taken or the tail
    // would be missing.
    ar.Close();
    Bytes bytes((size_t)file.GetLength());
    // Writing left the position at the end; without the rewind the read would return nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// The file works directly on the caller's bytes, so they must outlive the call. The const_cast
// only satisfies the constructor, since a loading archive does not write to them.
void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// The cause of the CArchiveException that reading throws, or -1 when it throws none.
int LoadFailure(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    // Only CArchiveException is turned into a cause. Any other exception escapes and fails the
    // test that called.
    try {
        Load(bytes, read);
    } catch (CArchiveException* e) {
        // Copied first because Delete() may free the exception.
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

// The caller owns the point and must delete it; storing it in an archive does not take it over.
CArchiveTestPoint* NewPoint(LONG x)
{
    CArchiveTestPoint* pPoint = new CArchiveTestPoint;
    pPoint->m_x = x;
    return pPoint;
}

// Distinct placeholder objects that fill the archive's maps; never dereferenced.
const CObject* Placeholder(DWORD n)
{
    // Steps of 16 from a nonzero base keep every address distinct and non-null: n = 1 gives
    // 0x100010. A repeated address would not take a new index, and null has index 0.
    return reinterpret_cast<const CObject*>((UINT_PTR)0x100000 + (UINT_PTR)n * 16);
}
} // namespace

TEST(CArchiveValues, FixedSizesLittleEndianAndRoundTrip)
{
    Bytes bytes = Store([](CArchive& ar) {
        ar << (BYTE)0x01 << (WORD)0x0302 << (LONG)-2 << (DWORD)0x07060504 << (int)8 << (short)-3 << 'c'
           << L'\x20AC' << true << 1.5f << 2.25 << (LONGLONG)-5 << (ULONGLONG)0x1122334455667788ull;
    });
    Ref ref;
    // Negative values appear in two's complement: -2 as 0xFFFFFFFE, -3 as 0xFFFD. An int takes
    // four bytes, a wchar_t two and a bool one.
    ref.b(0x01).w(0x0302).dw(0xFFFFFFFE).dw(0x07060504).dw(8).w(0xFFFD).b('c').w(0x20AC).b(1);
    float f = 1.5f;
    double d = 2.25;
    // The floating-point bytes are copied from memory, so this reference assumes a little-endian
    // host.
    ref.bytes.insert(ref.bytes.end(), (BYTE*)&f, (BYTE*)&f + 4);
    ref.bytes.insert(ref.bytes.end(), (BYTE*)&d, (BYTE*)&d + 8);
    // The 64-bit values go low half first: -5 is 0xFFFFFFFB followed by 0xFFFFFFFF.
    ref.dw(0xFFFFFFFB).dw(0xFFFFFFFF).dw(0x55667788).dw(0x11223344);
    EXPECT_EQ(bytes, ref.bytes);

    Load(bytes, [](CArchive& ar) {
        BYTE by;
        WORD w;
        LONG l;
        DWORD dw;
        int i;
        short s;
        char ch;
        wchar_t wch;
        bool b;
        float f;
        double d;
        LONGLONG ll;
        ULONGLONG ull;
        // The stream holds no type information, so the reads must repeat the types and order of
        // the writes exactly.
        ar >> by >> w >> l >> dw >> i >> s >> ch >> wch >> b >> f >> d >> ll >> ull;
        EXPECT_EQ(by, 1);
        EXPECT_EQ(w, 0x0302);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(dw, 0x07060504u);
        EXPECT_EQ(i, 8);
        EXPECT_EQ(s, -3);
        EXPECT_EQ(ch, 'c');
        EXPECT_EQ(wch, L'\x20AC');
        EXPECT_TRUE(b);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(d, 2.25);
        EXPECT_EQ(ll, -5);
        EXPECT_EQ(ull, 0x1122334455667788ull);
    });
}

// A count below 0xFFFF takes one word. 0xFFFF is the escape announcing a DWORD, so the count
// 0xFFFF itself needs the long form, FF FF FF FF 00 00, or it would be read as the escape.
TEST(CArchiveValues, CountEscapes)
{
    struct Row
    {
        DWORD_PTR count;
        Bytes expected;
    } rows[] = {
        {0, Ref().w(0).bytes},
        {0xFFFE, Ref().w(0xFFFE).bytes},
        {0xFFFF, Ref().w(0xFFFF).dw(0xFFFF).bytes},
        {0x10000, Ref().w(0xFFFF).dw(0x10000).bytes},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        Bytes bytes = Store([&](CArchive& ar) { ar.WriteCount(row.count); });
        EXPECT_EQ(bytes, row.expected);
        Load(bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), row.count); });
    }
}

// Lengths to 254 take one byte, larger ones 0xFF and a word, and the largest 0xFF, the word 0xFFFF
// and a DWORD. The length 0xFFFE already needs the DWORD, because the word 0xFFFE after 0xFF marks
// a wide string.
TEST(CArchiveStrings, LengthPrefixesAndUnicodeMarker)
{
    struct Row
    {
        int length;
        Bytes prefix; // without the wide marker
    } rows[] = {
        {0, Ref().b(0).bytes},
        {254, Ref().b(254).bytes},
        {255, Ref().b(0xFF).w(255).bytes},
        {0xFFFE, Ref().b(0xFF).w(0xFFFF).dw(0xFFFE).bytes},
        {0x10000, Ref().b(0xFF).w(0xFFFF).dw(0x10000).bytes},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.length);
        CStringW strWide(L'\x00E9', row.length);
        CStringA strNarrow('n', row.length);

        Bytes wide = Store([&](CArchive& ar) { ar << strWide; });
        // The marker is the bytes FF FE FF, and the ordinary length prefix follows it. A wide
        // string of 254 characters thus takes 3 + 1 + 508 = 512 bytes.
        Bytes expectedWide = Ref().b(0xFF).w(0xFFFE).bytes;
        expectedWide.insert(expectedWide.end(), row.prefix.begin(), row.prefix.end());
        // Fatal on purpose: the comparison and the index below would run past the end of a shorter
        // result. The prefix counts characters, so the text takes twice as many bytes.
        ASSERT_EQ(wide.size(), expectedWide.size() + 2 * (size_t)row.length);
        EXPECT_TRUE(std::equal(expectedWide.begin(), expectedWide.end(), wide.begin()));
        if (row.length > 0) {
            // The low byte of 0x00E9 comes first. An empty string has no such byte, hence the
            // condition.
            EXPECT_EQ(wide[expectedWide.size()], 0xE9);
        }

        Bytes narrow = Store([&](CArchive& ar) { ar << strNarrow; });
        ASSERT_EQ(narrow.size(), row.prefix.size() + (size_t)row.length);
        EXPECT_TRUE(std::equal(row.prefix.begin(), row.prefix.end(), narrow.begin()));

        Load(wide, [&](CArchive& ar) {
            CString strRead;
            ar >> strRead;
            EXPECT_TRUE(strRead == strWide);
        });
        Load(narrow, [&](CArchive& ar) {
            CStringA strRead;
            ar >> strRead;
            EXPECT_TRUE(strRead == strNarrow);
        });
    }
}

TEST(CArchiveStrings, EitherFormReadsIntoEitherType)
{
    Bytes narrow = Store([](CArchive& ar) { ar << CStringA("plain text"); });
    Load(narrow, [](CArchive& ar) {
        CString str;
        ar >> str;
        EXPECT_STREQ(str, L"plain text");
    });
    Bytes literals = Store([](CArchive& ar) { ar << L"ab" << "cd"; });
    // The marker covers a single string: "cd" after the wide L"ab" is stored narrow again, with
    // just its length before it.
    EXPECT_EQ(literals, Ref().b(0xFF).w(0xFFFE).b(2).w(L'a').w(L'b').b(2).text("cd").bytes);
    Bytes wide = Store([](CArchive& ar) { ar << CString(L"wide text"); });
    Load(wide, [](CArchive& ar) {
        CStringA str;
        ar >> str;
        EXPECT_STREQ(str, "wide text");
    });
}

TEST(CArchiveStrings, TextLines)
{
    Bytes bytes = Store([](CArchive& ar) {
        // WriteString stores bare characters without a length, so the line ends are all that
        // separates the lines when they are read back.
        ar.WriteString(L"first\r\n");
        ar.WriteString(CString(L'x', 300) + L"\n");
        ar.WriteString(L"\r\nlast");
    });
    Load(bytes, [](CArchive& ar) {
        CString strLine;
        ASSERT_TRUE(ar.ReadString(strLine));
        EXPECT_STREQ(strLine, L"first");
        ASSERT_TRUE(ar.ReadString(strLine));
        EXPECT_EQ(strLine, CString(L'x', 300));
        // An empty line still returns TRUE, so callers must take the end from the return value and
        // not from an empty string.
        ASSERT_TRUE(ar.ReadString(strLine));
        EXPECT_STREQ(strLine, L"");
        // The last line counts although no line end follows it; only the next call reports the
        // end.
        ASSERT_TRUE(ar.ReadString(strLine));
        EXPECT_STREQ(strLine, L"last");
        EXPECT_FALSE(ar.ReadString(strLine));
    });
}

TEST(CArchiveObjects, ClassRecordThenClassAndObjectReferences)
{
    CArchiveTestPoint* pFirst = NewPoint(0x11);
    CArchiveTestPoint* pSecond = NewPoint(0x22);
    Bytes bytes = Store([&](CArchive& ar) { ar << pFirst << pSecond << pFirst << (CObject*)NULL; });
    // Index 1 is the class, 2 the first object, 3 the second.
    Ref ref;
    ref.newClass(1, "CArchiveTestPoint").dw(0x11);
    // A known class is named by 0x8000 with its index, here 0x8000 | 1, and the new object's data
    // follows.
    ref.w(0x8001).dw(0x22);
    // A repeated object is its bare index with no data after it, which is how shared pointers
    // survive the round trip.
    ref.w(0x0002);
    ref.w(0x0000);
    EXPECT_EQ(bytes, ref.bytes);
    delete pFirst;
    delete pSecond;

    Load(bytes, [](CArchive& ar) {
        CArchiveTestPoint* pA = NULL;
        CArchiveTestPoint* pB = NULL;
        CArchiveTestPoint* pC = NULL;
        // Starts non-null so that the check below proves the null tag was really stored into the
        // pointer.
        CObject* pD = reinterpret_cast<CObject*>(1);
        ar >> pA >> pB >> pC >> pD;
        ASSERT_NE(pA, nullptr);
        ASSERT_NE(pB, nullptr);
        EXPECT_EQ(pA->m_x, 0x11);
        EXPECT_EQ(pB->m_x, 0x22);
        EXPECT_EQ(pC, pA);
        EXPECT_EQ(pD, nullptr);
        // pC is the same object as pA, so two deletes release everything.
        delete pA;
        delete pB;
    });
}

TEST(CArchiveObjects, LargeIndexesUseTheDwordForms)
{
    // With n objects mapped first, the class takes index n + 1 and the object n + 2.
    for (DWORD nMapped : {0x7FFDu, 0x7FFEu}) {
        SCOPED_TRACE(nMapped);
        DWORD nClass = nMapped + 1;
        DWORD nObject = nMapped + 2;
        CArchiveTestPoint* pFirst = NewPoint(1);
        CArchiveTestPoint* pSecond = NewPoint(2);
        Bytes bytes = Store([&](CArchive& ar) {
            for (DWORD n = 0; n < nMapped; ++n)
                ar.MapObject(Placeholder(n));
            ar << pFirst << pSecond << pFirst;
        });
        Ref ref;
        ref.newClass(1, "CArchiveTestPoint").dw(1);
        if (nClass < 0x7FFF)
            ref.w((WORD)(0x8000 | nClass));
        else
            ref.w(0x7FFF).dw(0x80000000 | nClass);
        ref.dw(2);
        if (nObject < 0x7FFF)
            ref.w((WORD)nObject);
        else
            ref.w(0x7FFF).dw(nObject);
        EXPECT_EQ(bytes, ref.bytes);
        delete pFirst;
        delete pSecond;

        Load(bytes, [&](CArchive& ar) {
            // Loading must map as many entries as storing did; otherwise the indexes in the stream
            // would name other entries.
            for (DWORD n = 0; n < nMapped; ++n)
                ar.MapObject(Placeholder(n));
            CArchiveTestPoint* pA = NULL;
            CArchiveTestPoint* pB = NULL;
            CArchiveTestPoint* pC = NULL;
            ar >> pA >> pB >> pC;
            ASSERT_NE(pA, nullptr);
            ASSERT_NE(pB, nullptr);
            EXPECT_EQ(pA->m_x, 1);
            EXPECT_EQ(pB->m_x, 2);
            EXPECT_EQ(pC, pA);
            delete pA;
            delete pB;
        });
    }
}

TEST(CArchiveObjects, WriteClassAndSerializeClass)
{
    Bytes bytes = Store([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CArchiveTestPoint));
        // The class is already mapped by WriteClass, so this call adds only the reference 0x8001.
        ar.SerializeClass(RUNTIME_CLASS(CArchiveTestPoint));
    });
    EXPECT_EQ(bytes, Ref().newClass(1, "CArchiveTestPoint").w(0x8001).bytes);
    Load(bytes, [](CArchive& ar) {
        EXPECT_EQ(ar.ReadClass(), RUNTIME_CLASS(CArchiveTestPoint));
        ar.SerializeClass(RUNTIME_CLASS(CArchiveTestPoint));
        EXPECT_EQ(ar.GetObjectSchema(), 1u);
        // Reading the schema above used it up, so the second call has none to give.
        EXPECT_EQ(ar.GetObjectSchema(), (UINT)-1);
    });
}

TEST(CArchiveObjects, VersionableClassReadsAnOlderSchema)
{
    // The second object has only a class reference, which holds no schema. Its expected 1 shows
    // that the archive keeps the schema from the class record for later objects. No data follows
    // either tag, since Serialize reads none.
    Bytes bytes = Ref().newClass(1, "CArchiveTestVersioned").w(0x8001).bytes;
    Load(bytes, [](CArchive& ar) {
        CObject* pFirst = ar.ReadObject(RUNTIME_CLASS(CArchiveTestVersioned));
        CObject* pSecond = ar.ReadObject(RUNTIME_CLASS(CArchiveTestVersioned));
        EXPECT_EQ(static_cast<CArchiveTestVersioned*>(pFirst)->m_nSchemaRead, 1u);
        EXPECT_EQ(static_cast<CArchiveTestVersioned*>(pSecond)->m_nSchemaRead, 1u);
        delete pFirst;
        delete pSecond;
    });
    // Its own schema is written without the versionable flag.
    Bytes stored = Store([](CArchive& ar) { ar.WriteClass(RUNTIME_CLASS(CArchiveTestVersioned)); });
    EXPECT_EQ(stored, Ref().newClass(2, "CArchiveTestVersioned").bytes);
}

TEST(CArchiveObjects, CorruptOrForeignArchivesAreRefused)
{
    auto readPoint = [](CArchive& ar) {
        CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CArchiveTestPoint));
        delete pOb;
    };
    // Accepts any class, so the tag itself is at fault and not the type. The first object takes
    // indexes 1 (class) and 2 (object); the tags 0x8002 and 0x0001 then each name an entry of the
    // wrong kind.
    auto readAny = [](CArchive& ar) {
        CObject* pFirst = ar.ReadObject(NULL);
        CObject* pSecond = ar.ReadObject(NULL);
        delete pFirst;
        // Two tags can yield the same object, which must not be deleted twice.
        if (pSecond != pFirst)
            delete pSecond;
    };
    struct Row
    {
        const char* name;
        Bytes bytes;
        std::function<void(CArchive&)> read;
        int cause;
    } rows[] = {
        {"unknown class", Ref().newClass(1, "CNoSuchClass").dw(0).bytes, readPoint,
         CArchiveException::badClass},
        {"schema mismatch", Ref().newClass(7, "CArchiveTestPoint").dw(0).bytes, readPoint,
         CArchiveException::badSchema},
        {"other class than requested", Ref().newClass(2, "CArchiveTestVersioned").bytes, readPoint,
         CArchiveException::badClass},
        {"name too long", Ref().w(0xFFFF).w(1).w(200).text(std::string(200, 'C').c_str()).bytes, readPoint,
         CArchiveException::badClass},
        {"object index never assigned", Ref().w(0x0005).bytes, readPoint, CArchiveException::badIndex},
        {"class index never assigned", Ref().w(0x8003).bytes, readPoint, CArchiveException::badIndex},
        {"class tag naming an object", Ref().newClass(1, "CArchiveTestPoint").dw(0).w(0x8002).bytes, readAny,
         CArchiveException::badIndex},
        {"object tag naming a class", Ref().newClass(1, "CArchiveTestPoint").dw(0).w(0x0001).bytes, readAny,
         CArchiveException::badIndex},
        {"truncated object", Ref().newClass(1, "CArchiveTestPoint").w(0).bytes, readPoint,
         CArchiveException::endOfFile},
        {"truncated string", Ref().b(10).text("abc").bytes,
         [](CArchive& ar) {
             CString str;
             ar >> str;
         },
         CArchiveException::endOfFile},
        {"huge string length in a short file", Ref().b(0xFF).w(0xFFFF).dw(0x00FFFFF0).text("abc").bytes,
         [](CArchive& ar) {
             // The stream claims 0x00FFFFF0 characters but holds three, and the expected cause is
             // the same as for a slightly short string.
             CStringA str;
             ar >> str;
         },
         CArchiveException::endOfFile},
        {"write to a loading archive", Ref().bytes, [](CArchive& ar) { ar << (BYTE)1; },
         CArchiveException::readOnly},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LoadFailure(row.bytes, row.read), row.cause);
    }

    int cause = -1;
    try {
        // Reading from a storing archive needs Store, so this case cannot be a row of the table,
        // which only loads. The cause stays -1 and the check fails if nothing is thrown.
        Store([](CArchive& ar) {
            BYTE by;
            ar >> by;
        });
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::writeOnly);
}

TEST(CArchiveObjects, ClassesThatAreNotSerializableCannotBeWritten)
{
    CArchiveTestDynamic dynamic;
    bool bThrown = false;
    try {
        // The refusal is a CNotSupportedException, not a CArchiveException with a cause, so it
        // needs its own handler.
        Store([&](CArchive& ar) { ar << &dynamic; });
    } catch (CNotSupportedException* e) {
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST(CArchiveBuffer, LoadingFlushGivesBackTheReadAhead)
{
    Bytes bytes(1000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (BYTE)i;
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load, 256);
    BYTE first[10];
    ASSERT_EQ(ar.Read(first, sizeof(first)), sizeof(first));
    // Ten bytes were asked for, but the archive filled its 256-byte buffer, so the file stands
    // ahead of the reader.
    EXPECT_EQ(file.GetPosition(), 256u);
    // Moves the file back over the 246 unread bytes, to 10, so that others can use the file from
    // where the archive's reader stands.
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 10u);
    BYTE next = 0;
    ar >> next;
    EXPECT_EQ(next, 10);
    // A read larger than the buffer, then the rest.
    Bytes big(900);
    EXPECT_EQ(ar.Read(big.data(), (UINT)big.size()), 900u);
    // Eleven bytes were consumed before, so this read covers offsets 11 to 910, and the last value
    // is 910 - 768 = 142.
    EXPECT_EQ(big[899], (BYTE)(910 & 0xFF));
    // Read returns a short count at the end, 1000 - 911 = 89, where the extraction operators throw
    // endOfFile.
    EXPECT_EQ(ar.Read(big.data(), 500), 89u);
}
