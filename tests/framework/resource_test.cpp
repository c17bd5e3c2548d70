// String resources through the module state: LoadString, formats from resources and the %1 inserts,
// and the resource handle deciding which module is searched.
#include "framework/include/afx.h"
#include <gtest/gtest.h>

namespace {
const UINT kPlain = 1001;
const UINT kInserts = 1002;
const UINT kFormat = 1003;
// String resources are stored in blocks of 16 ids. 1001 / 16 + 1 is block 63, while 1040 falls in
// block 66, so both the block and the place within it must be computed correctly.
const UINT kOtherBlock = 1040;
// Lies in block 63 like kPlain, so the lookup finds the block but an empty entry.
const UINT kMissing = 1004;
} // namespace

TEST(StringResources, LoadFromTheExecutable)
{
    EXPECT_EQ(AfxGetResourceHandle(), ::GetModuleHandleW(NULL));
    EXPECT_EQ(AfxFindStringResourceHandle(kPlain), ::GetModuleHandleW(NULL));

    CString str;
    ASSERT_TRUE(str.LoadString(kPlain));
    EXPECT_STREQ(str, L"Plain resource text");
    ASSERT_TRUE(str.LoadString(kOtherBlock));
    EXPECT_STREQ(str, L"Caf\x00E9 in another block");
    CStringA strNarrow;
    ASSERT_TRUE(strNarrow.LoadString(kOtherBlock));
    EXPECT_STREQ(strNarrow, "Caf\xE9 in another block");
    EXPECT_FALSE(str.LoadString(kMissing));
    // A pointer made by MAKEINTRESOURCE holds an id, not an address; the constructor must load the
    // string instead of reading through it.
    EXPECT_STREQ(CString(MAKEINTRESOURCE(kPlain)), L"Plain resource text");

    str.Format(kFormat, 3, L"four");
    EXPECT_STREQ(str, L"Count: 3 of four");
    AfxFormatString2(str, kInserts, L"a.txt", L"drive C");
    EXPECT_STREQ(str, L"File a.txt on drive C");
    // Only one insert is given, so %2 has no text and becomes "?".
    AfxFormatString1(str, kInserts, L"b.txt");
    EXPECT_STREQ(str, L"File b.txt on ?");

    wchar_t szBuffer[6];
    // The size of 6 includes the terminator, so five characters are copied, and the result counts
    // those five.
    EXPECT_EQ(AfxLoadString(kPlain, szBuffer, 6), 5);
    EXPECT_STREQ(szBuffer, L"Plain");
}

TEST(StringResources, ResourceHandleDecidesTheModuleSearchedFirst)
{
    HINSTANCE hOwn = AfxGetResourceHandle();
    HMODULE hOther = ::LoadLibraryExW(L"kernel32.dll", NULL, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(hOther, nullptr);
    AfxSetResourceHandle(hOther);
    // Not in the other module: found in the instance instead.
    EXPECT_EQ(AfxFindStringResourceHandle(kPlain), AfxGetInstanceHandle());
    CString str;
    EXPECT_TRUE(str.LoadString(kPlain));
    // The handle is state shared with the tests that follow, so it is put back before the other
    // module is freed.
    AfxSetResourceHandle(hOwn);
    ::FreeLibrary(hOther);
}

TEST(AfxFullPath, MakesRelativePathsFull)
{
    wchar_t szCurrent[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, szCurrent);
    wchar_t szFull[_MAX_PATH];
    ASSERT_TRUE(AfxFullPath(szFull, L"sub\\..\\name.txt"));
    CString strExpected(szCurrent);
    // The current directory ends in a backslash only when it is the root of a drive.
    if (strExpected.Right(1) != L"\\")
        strExpected += L"\\";
    strExpected += L"name.txt";
    EXPECT_STREQ(szFull, strExpected);
}
