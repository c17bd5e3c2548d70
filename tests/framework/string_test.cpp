// CString and CStringA: copy-on-write, the C runtime's formatting with Microsoft's conversions,
// the editing and searching members, and narrow/wide conversion.
#include "framework/include/afx.h"
#include <gtest/gtest.h>

TEST(CString, CopiesShareUntilOneWrites)
{
    CString strOriginal(L"shared text");
    CString strCopy = strOriginal;
    // Equal pointers, not just equal text, prove that the copy shares the original's characters.
    EXPECT_EQ(strCopy.GetString(), strOriginal.GetString());

    strCopy.SetAt(0, L'S');
    EXPECT_STREQ(strOriginal, L"shared text");
    EXPECT_STREQ(strCopy, L"Shared text");

    CString strThird = strOriginal;
    strThird += L"!";
    // strThird already detached itself when it was appended to, so this change must reach neither
    // it nor strCopy.
    strOriginal.MakeUpper();
    EXPECT_STREQ(strThird, L"shared text!");
    EXPECT_STREQ(strOriginal, L"SHARED TEXT");
}

TEST(CString, GetBufferDetachesFromCopies)
{
    CString strOriginal(L"abc");
    CString strCopy = strOriginal;
    LPTSTR pBuffer = strCopy.GetBuffer(10);
    // The caller may write through the returned pointer, so GetBuffer has to give the copy its own
    // characters first.
    EXPECT_NE(pBuffer, strOriginal.GetString());
    wcscpy(pBuffer, L"written");
    // Without an argument the length is found by looking for the terminator, here 7 for "written".
    strCopy.ReleaseBuffer();
    EXPECT_STREQ(strCopy, L"written");
    EXPECT_EQ(strCopy.GetLength(), 7);
    EXPECT_STREQ(strOriginal, L"abc");

    // Cuts the string to three characters, "wri"; writing index 2 then gives "wrX". The length is
    // passed to ReleaseBuffer, so no terminator is searched for.
    LPTSTR pSet = strCopy.GetBufferSetLength(3);
    pSet[2] = L'X';
    strCopy.ReleaseBuffer(3);
    EXPECT_STREQ(strCopy, L"wrX");

    // A locked buffer is never shared: a copy takes its own characters.
    LPTSTR pLocked = strCopy.LockBuffer();
    CString strFromLocked = strCopy;
    // Written after the copy was made. Had the copy shared the locked characters, it would change
    // to "QrX" as well.
    pLocked[0] = L'Q';
    strCopy.UnlockBuffer();
    EXPECT_STREQ(strCopy, L"QrX");
    EXPECT_STREQ(strFromLocked, L"wrX");
}

TEST(CString, FormatUsesMicrosoftConversions)
{
    struct Row
    {
        const wchar_t* name;
        CString actual;
        const wchar_t* expected;
    };
    // Passes its arguments on by value, so the "string objects" row hands whole CString and
    // CStringA objects to the variable arguments, where Format must find their characters.
    auto format = [](const wchar_t* pszFormat, auto... args) {
        CString str;
        str.Format(pszFormat, args...);
        return str;
    };
    // In a wide format %s takes wide text and %S narrow text; %ls and %hs fix the width whatever
    // the format. The narrow Format below swaps the meaning of %s and %S.
    Row rows[] = {
        {L"%d", format(L"%d|%5d|%-4d|", -42, 7, 3), L"-42|    7|3   |"},
        {L"%5.2f", format(L"%5.2f|%.0f|%g", 3.14159, 2.6, 0.5), L" 3.14|3|0.5"},
        {L"%s is wide", format(L"[%s]", L"wide"), L"[wide]"},
        {L"%ls", format(L"[%ls]", L"long"), L"[long]"},
        {L"%S is narrow", format(L"[%S]", "narrow"), L"[narrow]"},
        {L"%hs", format(L"[%hs]", "half"), L"[half]"},
        {L"%x", format(L"%x|%X|%04x|%#x", 255, 255, 10, 16), L"ff|FF|000a|0x10"},
        {L"%%", format(L"100%%"), L"100%"},
        {L"%c", format(L"%c%c", L'A', L'\x00E9'), L"A\x00E9"},
        {L"%I64d", format(L"%I64d", (LONGLONG)-5000000000LL), L"-5000000000"},
        {L"string objects", format(L"%s|%S|%s", CString(L"wide"), CStringA("narrow"), L"ptr"),
         L"wide|narrow|ptr"},
        {L"long result", format(L"%s%s", (LPCTSTR)CString(L'a', 600), L"!"), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The long row has no expected text. It is checked by index 11 below, 600 characters plus
        // "!" making 601, so a row added before it shifts that index.
        if (row.expected != nullptr) {
            EXPECT_STREQ(row.actual, row.expected);
        }
    }
    EXPECT_EQ(rows[11].actual.GetLength(), 601);
    EXPECT_EQ(rows[11].actual.Right(2), CString(L"a!"));

    CString strAppended(L"n=");
    strAppended.AppendFormat(L"%d", 5);
    EXPECT_STREQ(strAppended, L"n=5");

    CStringA strNarrow;
    strNarrow.Format("%s|%S|%d", "narrow", L"wide", 12);
    EXPECT_STREQ(strNarrow, "narrow|wide|12");
}

TEST(CString, TokenizeReplaceTrim)
{
    struct Row
    {
        const wchar_t* name;
        CString actual;
        const wchar_t* expected;
    };
    auto tokens = [](const wchar_t* psz, const wchar_t* pszDelimiters) {
        CString str(psz);
        CString strJoined;
        int iStart = 0;
        // Tokenize sets iStart to -1 once no token is left, so the loop tests it after each call
        // and before the token is used. Leading and repeated delimiters are skipped: "  a,b;;c  "
        // gives a, b and c with no empty token between them.
        for (CString strToken = str.Tokenize(pszDelimiters, iStart); iStart != -1;
             strToken = str.Tokenize(pszDelimiters, iStart))
            strJoined += L"<" + strToken + L">";
        return strJoined;
    };
    // Joins the count and the text so that one string checks both. After a match the search goes
    // on behind it: "aaa" with "aa" replaced by "b" gives one match and "ba". An empty search
    // string replaces nothing.
    auto replace = [](const wchar_t* psz, const wchar_t* pszOld, const wchar_t* pszNew) {
        CString str(psz);
        int nCount = str.Replace(pszOld, pszNew);
        CString strResult;
        strResult.Format(L"%d:%s", nCount, (LPCTSTR)str);
        return strResult;
    };
    Row rows[] = {
        {L"tokens", tokens(L"  a,b;;c  ", L" ,;"), L"<a><b><c>"},
        {L"no delimiters", tokens(L"whole", L""), L"<whole>"},
        {L"only delimiters", tokens(L",,,", L","), L""},
        {L"empty", tokens(L"", L","), L""},
        {L"replace", replace(L"a-b-c", L"-", L"--"), L"2:a--b--c"},
        {L"replace grows", replace(L"xx", L"x", L"yyy"), L"2:yyyyyy"},
        {L"replace to nothing", replace(L"abcabc", L"bc", L""), L"2:aa"},
        {L"replace without overlap", replace(L"aaa", L"aa", L"b"), L"1:ba"},
        {L"replace absent", replace(L"abc", L"z", L"y"), L"0:abc"},
        {L"replace empty old", replace(L"abc", L"", L"y"), L"0:abc"},
        {L"trim", CString(L" \t x y \r\n").Trim(), L"x y"},
        {L"trim left", CString(L"  x ").TrimLeft(), L"x "},
        {L"trim right char", CString(L"x..").TrimRight(L'.'), L"x"},
        {L"trim set", CString(L"\"-x-\"").Trim(L"\"-"), L"x"},
        {L"trim all", CString(L"   ").Trim(), L""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.actual, row.expected);
    }
}

TEST(CString, ExtractionAndSearch)
{
    CString str(L"Hello, World");
    EXPECT_STREQ(str.Mid(7), L"World");
    EXPECT_STREQ(str.Mid(7, 100), L"World");
    // A negative start counts as 0, a length beyond the end is cut, and a start beyond the end
    // gives an empty string.
    EXPECT_STREQ(str.Mid(-3, 2), L"He");
    EXPECT_STREQ(str.Mid(50), L"");
    EXPECT_STREQ(str.Left(5), L"Hello");
    EXPECT_STREQ(str.Left(-1), L"");
    EXPECT_STREQ(str.Right(5), L"World");
    EXPECT_STREQ(str.Right(99), L"Hello, World");
    EXPECT_EQ(str.Find(L'o'), 4);
    EXPECT_EQ(str.Find(L'o', 5), 8);
    EXPECT_EQ(str.Find(L"World"), 7);
    EXPECT_EQ(str.Find(L"world"), -1);
    EXPECT_EQ(str.Find(L'o', 99), -1);
    EXPECT_EQ(str.ReverseFind(L'o'), 8);
    EXPECT_EQ(str.FindOneOf(L",W"), 5);
    // Takes characters from the front as long as they are in the set, in whatever order the set
    // lists them; the "o" ends it.
    EXPECT_STREQ(str.SpanIncluding(L"eHl"), L"Hell");
    EXPECT_STREQ(str.SpanExcluding(L",;"), L"Hello");

    CString strEdit(L"abcdef");
    // Delete and Insert answer the new length, while Remove and Replace answer how many characters
    // they changed.
    EXPECT_EQ(strEdit.Delete(1, 2), 4);
    EXPECT_STREQ(strEdit, L"adef");
    EXPECT_EQ(strEdit.Insert(1, L"XY"), 6);
    // An index past the end is taken as the end, so the character is appended.
    EXPECT_EQ(strEdit.Insert(99, L'!'), 7);
    EXPECT_STREQ(strEdit, L"aXYdef!");
    EXPECT_EQ(strEdit.Remove(L'X'), 1);
    EXPECT_EQ(strEdit.Replace(L'd', L'D'), 1);
    EXPECT_STREQ(strEdit.MakeReverse(), L"!feDYa");
    EXPECT_STREQ(strEdit.MakeLower(), L"!fedya");
}

TEST(CString, ComparisonAndOperators)
{
    CString strA(L"apple");
    CString strB(L"Banana");
    EXPECT_GT(strA.Compare(strB), 0); // ordinal: 'a' (0x61) sorts after 'B' (0x42)
    EXPECT_LT(strA.CompareNoCase(strB), 0);
    EXPECT_EQ(CString(L"ABC").CompareNoCase(L"abc"), 0);
    EXPECT_TRUE(strA == L"apple");
    EXPECT_TRUE(L"apple" == strA);
    EXPECT_TRUE(strA != strB);
    EXPECT_TRUE(strB < strA);
    EXPECT_TRUE(CString(L"x") == L'x');
    CString strSum = strA + L'-' + strB + L"!" + 'c';
    EXPECT_STREQ(strSum, L"apple-Banana!c");
    EXPECT_EQ(strSum[0], L'a');
    // The cast selects a different index type from the int used above; both must compile without
    // ambiguity.
    EXPECT_EQ(strSum[(size_t)1], L'p');
    CString strSelf(L"ab");
    strSelf += strSelf;
    // The source points into the string's own buffer, which the append may have to replace, so the
    // characters must survive that. "abab" plus its tail "bab" gives "ababbab".
    strSelf += strSelf.GetString() + 1;
    EXPECT_STREQ(strSelf, L"ababbab");
}

TEST(CString, NarrowAndWideConversionThroughTheAnsiCodePage)
{
    // U+00E9 is in every Western code page; the test prefix uses 1252.
    ASSERT_EQ(::GetACP(), 1252u);
    CString strWide("caf\xE9");
    EXPECT_STREQ(strWide, L"caf\x00E9");
    CStringA strNarrow(L"caf\x00E9");
    EXPECT_STREQ(strNarrow, "caf\xE9");
    CStringA strFromWide = strWide;
    EXPECT_EQ(strFromWide, strNarrow);
    CString strAssigned;
    strAssigned = "abc";
    strAssigned += "def";
    EXPECT_STREQ(strAssigned, L"abcdef");
    EXPECT_STREQ(CString('x', 3), L"xxx");
    // Only the first three characters are converted.
    EXPECT_STREQ(CString("abcdef", 3), L"abc");

    // The narrow text is widened into a new BSTR that belongs to the caller and must be freed with
    // SysFreeString. Its length is counted in characters.
    BSTR bstr = strNarrow.AllocSysString();
    EXPECT_STREQ(bstr, L"caf\x00E9");
    EXPECT_EQ(::SysStringLen(bstr), 4u);
    ::SysFreeString(bstr);
}

TEST(CString, FormatStringInserts)
{
    CString str;
    LPCTSTR inserts[] = {L"one", L"two"};
    // %3 is beyond the two inserts given and becomes "?". The percent sign after 50 has no digit
    // behind it and is kept.
    AfxFormatStrings(str, L"%2 and %1, %3 missing, 50% kept", inserts, 2);
    EXPECT_STREQ(str, L"two and one, ? missing, 50% kept");
}
