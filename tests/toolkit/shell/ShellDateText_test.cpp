// The shell list's date and time texts: single elements taken out of the locale's pictures with the
// separator that joins them, the date filled in by hand when the system formatting fails, and the
// texts that stay empty.
#include "toolkit/shell/list/ShellListColumns.h"

#include "framework/include/AfxOleDateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShellDateText, RemovingAnElementTakesTheSeparatorBeforeItElseTheOneAfter)
{
    const struct {
        LPCTSTR picture;
        TCHAR letter;
        LPCTSTR separator;
        LPCTSTR expected;
    } rows[] = {
        {_T("dd/MM/yyyy"), _T('d'), _T("/"), _T("MM/yyyy")},
        {_T("M/d/yyyy"), _T('y'), _T("/"), _T("M/d")},
        {_T("h:mm:ss tt"), _T('s'), _T(":"), _T("h:mm tt")},
        {_T("h:mm:ss tt"), _T('t'), _T(" "), _T("h:mm:ss")},
        {_T("tt h:mm:ss"), _T('t'), _T(" "), _T("h:mm:ss")},
        {_T("HH:mm"), _T('H'), _T(":"), _T("mm")},
        // The run goes on over either case; only the first run goes.
        {_T("hH:mm"), _T('h'), _T(":"), _T("mm")},
        {_T("d/M/d"), _T('d'), _T("/"), _T("M/d")},
        // Looking forwards, a separator that ends the picture is not taken.
        {_T("HH:"), _T('H'), _T(":"), _T(":")},
        {_T("M/d/yyyy"), _T('x'), _T("/"), _T("M/d/yyyy")},
        {_T(""), _T('d'), _T("/"), _T("")},
    };
    for (const auto& row : rows) {
        CString strPicture = row.picture;
        RemovePictureElement(strPicture, row.letter, row.separator);
        EXPECT_EQ(std::wstring(strPicture.GetString()), std::wstring(row.expected))
            << CStringA(row.picture).GetString() << " without " << char(row.letter);
    }
}

TEST(ShellDateText, TheHandMadeDateReplacesLongTokensBeforeShortOnes)
{
    SYSTEMTIME time = {};
    time.wYear = 2009;
    time.wMonth = 3;
    time.wDay = 5;
    const struct {
        LPCTSTR picture;
        LPCTSTR expected;
    } rows[] = {
        {_T("d.M.yyyy"), _T("5.3.2009")},
        {_T("dd.MM.yy"), _T("05.03.09")},
        {_T("yyyy-MM-dd"), _T("2009-03-05")},
    };
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(SubstituteDatePicture(row.picture, time).GetString()), std::wstring(row.expected))
            << CStringA(row.picture).GetString();
}

TEST(ShellDateText, NothingShownOrAnInvalidTimeGivesAnEmptyText)
{
    const COleDateTime valid(2009, 3, 5, 14, 7, 9);
    ShellListDateOptions none;
    none.bShowDate = none.bShowTime = false;
    EXPECT_TRUE(FormatShellDateTime(valid, none).IsEmpty());
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_TRUE(FormatShellDateTime(invalid, ShellListDateOptions()).IsEmpty());
    // The date alone has no time part and no blank after it.
    ShellListDateOptions dateOnly;
    dateOnly.bShowTime = false;
    const CString strDate = FormatShellDateTime(valid, dateOnly);
    EXPECT_FALSE(strDate.IsEmpty());
    EXPECT_EQ(strDate.Find(_T(' ')), -1) << CStringA(strDate).GetString();
    EXPECT_NE(strDate.Find(_T("2009")), -1) << CStringA(strDate).GetString();
}

} // namespace
