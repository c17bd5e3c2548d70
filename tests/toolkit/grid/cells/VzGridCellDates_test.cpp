// Date-time and duration cells: texts in two locales, pictures, typed values, steps across the
// negative dates, order, values and archive bytes.
#include <gtest/gtest.h>

#include "framework/include/AfxOleDateTime.h"
#include "tests/toolkit/grid/cells/CellBytes.h"
#include "tests/toolkit/grid/cells/LocaleScope.h"
#include "toolkit/grid/cells/dates/VzGridCellDateTime.h"
#include "toolkit/grid/cells/dates/VzGridCellDuration.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "tests/toolkit/grid/data/ArchiveBytes.h"

#include <cstring>

namespace {

DATE MakeDate(WORD wYear, WORD wMonth, WORD wDay, WORD wHour, WORD wMinute, WORD wSecond)
{
    SYSTEMTIME time = {};
    time.wYear = wYear;
    time.wMonth = wMonth;
    time.wDay = wDay;
    time.wHour = wHour;
    time.wMinute = wMinute;
    time.wSecond = wSecond;
    DATE date = 0;
    // Uses EXPECT because gtest's ASSERT macros work only in functions that return void. Fields
    // that make no date are reported, and 0 is returned.
    EXPECT_TRUE(SystemTimeToVariantTime(&time, &date));
    return date;
}

CString TextOf(const CVzGridCell& cell)
{
    CString strText;
    cell.GetText(strText);
    return strText;
}

TEST(VzGridCellDates, DateTimeTextsInTwoLocales)
{
    struct Row
    {
        int nMode, nClock;
        const wchar_t* pszEnglish;
        const wchar_t* pszGerman;
    };
    // Clock 0 asks for 12 hours, 1 for 24 hours, and 2 leaves it to the locale, which is why the
    // first row reads 2:30:09 PM in English and 14:30:09 in German. The German 12-hour text has no
    // day-half marker. Mode 1 shows the time alone and mode 2 the date alone.
    const Row rows[] = {
        {0, 2, L"3/5/2024 2:30:09 PM", L"5.3.2024 14:30:09"},
        {1, 1, L"14:30:09", L"14:30:09"},
        {1, 0, L"2:30:09 PM", L"02:30:09"},
        {2, 2, L"3/5/2024", L"5.3.2024"},
    };
    const DATE date = MakeDate(2024, 3, 5, 14, 30, 9);
    for (WORD wLanguage : {LocaleScope::kEnglishUs, LocaleScope::kGerman}) {
        // The locale has to be set before the cell writes its text, and it stays set for all rows
        // of this round.
        LocaleScope scope(wLanguage);
        for (const Row& row : rows) {
            CVzGridCellDateTime cell;
            cell.SetMode(row.nMode);
            cell.SetClock(row.nClock);
            cell.SetValue(date);
            EXPECT_STREQ(wLanguage == LocaleScope::kEnglishUs ? row.pszEnglish : row.pszGerman, TextOf(cell).GetString())
                << row.nMode << " " << row.nClock << " in " << std::hex << wLanguage;
        }
    }
}

TEST(VzGridCellDates, Pictures)
{
    struct Row
    {
        const wchar_t* pszPicture;
        TCHAR letter;
        const wchar_t* pszSeparator;
        const wchar_t* pszResult;
    };
    // The letter's whole run goes together with one separator, the one before it, or the one after
    // it when the run stands first: "dd.MM.yyyy" without d becomes "MM.yyyy". A letter that does
    // not occur changes nothing, nor does an empty picture fail.
    const Row rows[] = {
        {L"h:mm:ss tt", 't', L" ", L"h:mm:ss"},   {L"dd.MM.yyyy", 'y', L".", L"dd.MM"},
        {L"dd.MM.yyyy", 'd', L".", L"MM.yyyy"},   {L"HH:mm:ss", 's', L":", L"HH:mm"},
        {L"HH:mm:ss", 'x', L":", L"HH:mm:ss"},    {L"", 'd', L".", L""},
        {L"M/d/yyyy", 'M', L"/", L"d/yyyy"},
    };
    for (const Row& row : rows) {
        CString strPicture(row.pszPicture);
        CVzGridCellDateTime::RemoveFormatPart(strPicture, row.letter, row.pszSeparator);
        EXPECT_STREQ(row.pszResult, strPicture.GetString()) << row.pszPicture << " " << (char)row.letter;
    }
    SYSTEMTIME time = {};
    time.wYear = 2024;
    time.wMonth = 3;
    time.wDay = 5;
    // The number of letters sets the width: "dd" pads 5 to 05 while "d" does not, and "yy" keeps
    // the last two digits of 2024.
    EXPECT_EQ(_T("05.03.2024"), VzFormatDateByHand(_T("dd.MM.yyyy"), time));
    EXPECT_EQ(_T("5/3/24"), VzFormatDateByHand(_T("d/M/yy"), time));
}

TEST(VzGridCellDates, DateTimeValues)
{
    CVzGridCellDateTime cell;
    EXPECT_EQ(_T(""), TextOf(cell));
    VARIANT value;
    VariantInit(&value);
    // A new cell has no date at all, which gives VT_EMPTY and nothing to step from. That differs
    // from an invalid date, which gives VT_ERROR further down.
    cell.GetVariant(value);
    EXPECT_EQ(VT_EMPTY, value.vt);
    EXPECT_FALSE(cell.CanStep());
    EXPECT_TRUE(cell.GetStyle() & 0x2000000);

    // A text of the user's locale makes the value valid; one that is no date leaves it.
    BSTR bstrText = nullptr;
    // The text is made in the user's own locale instead of being spelled out, so the test holds on
    // machines with any date format.
    ASSERT_EQ(S_OK, VarBstrFromDate(MakeDate(2020, 7, 1, 8, 0, 0), LOCALE_USER_DEFAULT, 0, &bstrText));
    cell.SetText(bstrText, false);
    // The caller owns the string from VarBstrFromDate and frees it once the cell has read it.
    SysFreeString(bstrText);
    EXPECT_EQ(kVzDateValid, cell.GetStatus());
    EXPECT_DOUBLE_EQ(MakeDate(2020, 7, 1, 8, 0, 0), cell.GetDate());
    cell.SetText(_T("no date"), false);
    EXPECT_DOUBLE_EQ(MakeDate(2020, 7, 1, 8, 0, 0), cell.GetDate());
    cell.GetVariant(value);
    EXPECT_EQ(VT_DATE, value.vt);
    cell.SetValue(0, kVzDateInvalid);
    cell.GetVariant(value);
    EXPECT_EQ(VT_ERROR, value.vt);

    // Steps of one day, linear across the negative dates.
    struct Step
    {
        DATE from;
        bool bUp;
        DATE to;
    };
    // In these dates the fraction is the time of day even below zero: -1.25 is 06:00 on the day
    // before day 0. One day up is therefore 0.25, where adding 1 would give -0.25. The step down
    // from 0.25 goes back to -1.25.
    for (const Step& step : {Step{1.5, true, 2.5}, Step{-1.25, true, 0.25}, Step{0.25, false, -1.25},
                             Step{-2.5, false, -3.5}}) {
        cell.SetValue(step.from);
        EXPECT_TRUE(cell.Step(step.bUp));
        EXPECT_DOUBLE_EQ(step.to, cell.GetDate()) << step.from;
    }
}

// A date-time cell that counts its change notifications and may refuse every change.
class CWatchedDateTime : public CVzGridCellDateTime
{
public:
    // Asked before a change is stored; answering false keeps the old date and status.
    bool OnValueChanging(DATE, VzDateStatus, DATE, VzDateStatus) override { return !m_bRefuse; }
    bool OnValueChanged(DATE oldDate, VzDateStatus oldStatus, DATE newDate, VzDateStatus newStatus) override
    {
        ++m_nChanges;
        // The base class still gets the call, so that counting the changes does not replace the
        // cell's own handling of them.
        return CVzGridCellDateTime::OnValueChanged(oldDate, oldStatus, newDate, newStatus);
    }
    bool m_bRefuse = false;
    int m_nChanges = 0;
};

TEST(VzGridCellDates, DateTimeFieldsAnswerTheStoredStatus)
{
    CWatchedDateTime cell;
    cell.ModifyStyleEx(kVzCellStyleExEmpty, 0);
    // Fields that make no date are stored as invalid, but announced to nobody: the cell stays empty.
    EXPECT_EQ(1, cell.SetDateTimeFields(2023, 2, 30, 0, 0, 0));
    EXPECT_EQ(kVzDateInvalid, cell.GetStatus());
    EXPECT_EQ(0, cell.m_nChanges);
    EXPECT_TRUE(cell.IsEmpty());
    // 0 is the answer for fields that make a date, 1 for fields that do not.
    EXPECT_EQ(0, cell.SetDateTimeFields(2023, 2, 28, 9, 30, 0));
    EXPECT_EQ(kVzDateValid, cell.GetStatus());
    EXPECT_DOUBLE_EQ(MakeDate(2023, 2, 28, 9, 30, 0), cell.GetDate());
    EXPECT_EQ(1, cell.m_nChanges);
    EXPECT_FALSE(cell.IsEmpty());
    // A refused change answers 0 and keeps the value.
    cell.m_bRefuse = true;
    // The fields make no date, but the answer is the status the cell still holds. So 0 tells that
    // the cell has a valid date, not that these fields were stored.
    EXPECT_EQ(0, cell.SetDateTimeFields(2023, 2, 31, 0, 0, 0));
    EXPECT_EQ(kVzDateValid, cell.GetStatus());
    EXPECT_DOUBLE_EQ(MakeDate(2023, 2, 28, 9, 30, 0), cell.GetDate());
    EXPECT_EQ(1, cell.m_nChanges);
}

TEST(VzGridCellDates, DateTimeOrder)
{
    CVzGridCellDateTime none;
    CVzGridCellDateTime invalid;
    // The 5 must not matter: an invalid cell is ordered by its status, before every valid date
    // here and equal to the cell that has none.
    invalid.SetValue(5, kVzDateInvalid);
    CVzGridCellDateTime early;
    early.SetValue(100);
    CVzGridCellDateTime late;
    late.SetValue(200);
    EXPECT_EQ(-1, none.Compare(early, 0, 0));
    EXPECT_EQ(-1, invalid.Compare(early, 0, 0));
    EXPECT_EQ(-1, early.Compare(late, 0, 0));
    EXPECT_EQ(1, late.Compare(invalid, 0, 0));
    EXPECT_EQ(0, none.Compare(invalid, 0, 0));
}

TEST(VzGridCellDates, DurationTextsAndValues)
{
    struct Row
    {
        double dDays;
        const wchar_t* pszText;
        double dSeconds;
    };
    // The span is rounded to whole seconds before it is split up. 1.99999 days are 172799.136
    // seconds and stay 23:59:59, while 1.5 seconds become 2. The variant carries the same rounded
    // seconds, not days.
    const Row rows[] = {
        // The unit is the string table's " Days ", so two spaces stand before the hours.
        {1 + (2 * 3600 + 3 * 60 + 4) / 86400.0, L"1 Days  02:03:04", 93784},
        {0.5, L"0 Days  12:00:00", 43200},
        {1.99999, L"1 Days  23:59:59", 172799},
        {1.5 / 86400, L"0 Days  00:00:02", 2},
    };
    for (const Row& row : rows) {
        CVzGridCellDuration cell;
        cell.SetValue(row.dDays);
        EXPECT_STREQ(row.pszText, TextOf(cell).GetString()) << row.dDays;
        VARIANT value;
        VariantInit(&value);
        cell.GetVariant(value);
        EXPECT_EQ(VT_R8, value.vt);
        EXPECT_EQ(row.dSeconds, value.dblVal) << row.dDays;
    }
    // Halves are rounded away from zero on the negative side too, so -1.5 seconds give -2.
    EXPECT_EQ(-2, VzSpanSeconds(-1.5 / 86400));

    CVzGridCellDuration cell;
    // A negative duration is stored as 0, not refused.
    cell.SetValue(-3);
    EXPECT_EQ(0.0, cell.GetDays());
    // Reading takes the number at the start and knows only the point as decimal sign, so "2,5"
    // stops at the comma and gives 2. A text without a leading number gives 0.
    cell.SetText(_T("2,5"), false);
    EXPECT_EQ(2.0, cell.GetDays());
    cell.SetText(_T("1.5"), false);
    EXPECT_EQ(1.5, cell.GetDays());
    cell.SetText(_T("days"), false);
    EXPECT_EQ(0.0, cell.GetDays());
    // More days than a duration may hold make the cell invalid, and an invalid duration shows no
    // text.
    cell.SetText(_T("4000000"), false);
    EXPECT_EQ(kVzDateInvalid, cell.GetStatus());
    EXPECT_EQ(_T(""), TextOf(cell));
}

TEST(VzGridCellDates, DurationSteps)
{
    struct Row
    {
        double dDays;
        bool bUp, bDown;
    };
    // A step is a whole day, so going down needs at least 1 day; at 0.5 it is not offered. At
    // 3615897 days the step up is no longer offered.
    for (const Row& row : {Row{0, true, false}, Row{0.5, true, false}, Row{1, true, true},
                           Row{3615897, false, true}}) {
        CVzGridCellDuration cell;
        cell.SetValue(row.dDays);
        EXPECT_EQ(row.bUp, cell.CanStep(true)) << row.dDays;
        EXPECT_EQ(row.bDown, cell.CanStep(false)) << row.dDays;
    }
    CVzGridCellDuration cell;
    cell.SetValue(1);
    EXPECT_TRUE(cell.Step(false));
    EXPECT_EQ(0.0, cell.GetDays());
    CVzGridCellDuration shorter;
    shorter.SetValue(0.25);
    // The second cell was stepped down to 0 above, so a quarter of a day comes after it.
    EXPECT_EQ(1, shorter.Compare(cell, 0, 0));
    EXPECT_EQ(-1, cell.Compare(shorter, 0, 0));
}

// The end of a part-based edit: the date-time and duration cells keep the editor's value with its
// status; any other cell keeps it as text (the span in whole seconds, rounded half away from zero).
TEST(VzGridCellDates, EditorValuesStoredAtTheEndOfAnEdit)
{
    const GridCellPlace place;
    const DATE date = MakeDate(2024, 2, 29, 13, 5, 7);
    CVzGridCellDateTime dateTime;
    dateTime.OnDateTimeEditComplete(place, nullptr, COleDateTime(date), true);
    EXPECT_EQ(dateTime.GetDate(), date);
    EXPECT_EQ(dateTime.GetStatus(), kVzDateValid);
    EXPECT_FALSE(dateTime.IsEmpty());
    // The value differs from the stored date in both day and status, so storing either one by
    // mistake would show.
    COleDateTime none(date + 1);
    none.SetStatus(COleDateTime::null);
    dateTime.OnDateTimeEditComplete(place, nullptr, none, false);
    EXPECT_EQ(dateTime.GetDate(), date) << "an edit that is not applied stores nothing";
    dateTime.OnDateTimeEditComplete(place, nullptr, none, true);
    EXPECT_EQ(dateTime.GetStatus(), kVzDateNull);

    CVzGridCellDuration duration;
    duration.OnDurationEditComplete(place, nullptr, COleDateTimeSpan(1, 2, 3, 4), true);
    // Compared in whole seconds because the sum of day fractions need not be exact as a double.
    EXPECT_EQ(VzSpanSeconds(duration.GetDays()), 86400 + 2 * 3600 + 3 * 60 + 4);
    EXPECT_EQ(duration.GetStatus(), kVzDateValid);

    struct Row
    {
        double dDays;
        LPCTSTR pszText;
    };
    const double dQuarterSecond = 0.25 / 86400.0, dHalfSecond = 0.5 / 86400.0;
    // 1.5 days are 129600 seconds. A quarter second less still rounds to that, half a second more
    // gives 129601, and half a second below zero gives -1.
    const Row rows[] = {
        {1.5 - dQuarterSecond, _T("129600")},
        {1.5 + dHalfSecond, _T("129601")},
        {-dHalfSecond, _T("-1")},
        {0.0, _T("0")},
    };
    for (const Row& row : rows) {
        CVzGridCellString text;
        text.OnDurationEditComplete(place, nullptr, COleDateTimeSpan(row.dDays), true);
        EXPECT_EQ(TextOf(text), row.pszText) << row.dDays;
    }
    CVzGridCellString text;
    text.SetText(_T("kept"), false);
    // With false as the last argument the edit was given up, so neither call may replace the text
    // "kept".
    text.OnDurationEditComplete(place, nullptr, COleDateTimeSpan(2.0), false);
    text.OnDateTimeEditComplete(place, nullptr, COleDateTime(date), false);
    EXPECT_EQ(TextOf(text), _T("kept"));
    text.OnDateTimeEditComplete(place, nullptr, COleDateTime(date), true);
    // The expected text is made by COleDateTime in the user's language, so the check does not
    // depend on the format set on the machine.
    EXPECT_EQ(TextOf(text), COleDateTime(date).Format(0, LANG_USER_DEFAULT));
}

TEST(VzGridCellDates, ArchiveBytes)
{
    CVzGridCellDateTime dateTime;
    dateTime.SetValue(1.5);
    dateTime.SetMode(CVzGridCellDateTime::kDateOnly);
    const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { dateTime.Serialize(ar); });
    CellBytes expected;
    expected.Dwords({0x42000000, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0}).NewLayers().Dword(0xFFFFFFFF).Byte(0).Dword(0);
    ULONGLONG raw;
    const double dDate = 1.5;
    // Copies the bits of the double, so the expected bytes can be written as two DWORDs, the low
    // half first.
    memcpy(&raw, &dDate, sizeof(raw));
    expected.Dword((DWORD)raw).Dword((DWORD)(raw >> 32)).Dwords({2, 2});
    EXPECT_EQ(expected.Get(), bytes);
    CVzGridCellDateTime loaded;
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(0, loaded.Compare(dateTime, 0xFFFFFFFF, 0xFFFFFFFF));

    CVzGridCellDuration duration;
    duration.SetValue(2.25);
    duration.SetOptionFlag(true);
    duration.SetLimit(99);
    std::vector<BYTE> stored = StoredBytes([&](CArchive& ar) { duration.Serialize(ar); });
    // Any non-zero flag byte sets the flag.
    stored[stored.size() - 5] = 7;
    CVzGridCellDuration durationLoaded;
    LoadFromBytes(stored, [&](CArchive& ar) { durationLoaded.Serialize(ar); });
    EXPECT_EQ(2.25, durationLoaded.GetDays());
    EXPECT_TRUE(durationLoaded.GetOptionFlag());
    EXPECT_EQ(99, durationLoaded.GetLimit());
}

} // namespace
