/*
 * Turns raw file data into the cell texts and sort weights of a shell list. Sizes and attributes
 * are worked out from their numbers alone, and the attribute text and weight share one table. Date
 * and time text starts from the locale's pictures, from which the switched-off elements are cut
 * before the system formats the rest. If that formatting fails, the date is filled in by plain
 * replacement and the time falls back to the time object's own format. No state is kept between
 * calls.
 */
#include "toolkit/shell/list/ShellListColumns.h"

#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include "framework/include/AfxOleDateTime.h"
#include <oleauto.h>

namespace {
constexpr ULONGLONG kBytesPerKB = 1024;
constexpr int kLocaleBufferChars = 64;
constexpr int kSeparatorBufferChars = 10;

// The zeroed buffer gives an empty text when the call writes nothing. nSize must not exceed
// kLocaleBufferChars, the room szBuffer has.
CString ReadLocale(LCTYPE lcType, int nSize)
{
    TCHAR szBuffer[kLocaleBufferChars] = {};
    g_ResourceManager->GetLocaleInfo(lcType, szBuffer, nSize);
    return CString(szBuffer);
}

struct AttributeLetter
{
    DWORD dwMask;
    TCHAR chLetter;
    int nWeight;
};
// The weights are separate powers of two, so each combination has its own sum: archive and hidden
// give 1 + 4 = 5, below read-only alone with 8.
constexpr AttributeLetter kAttributeLetters[] = {
    {FILE_ATTRIBUTE_ARCHIVE, _T('A'), 1},  {FILE_ATTRIBUTE_COMPRESSED, _T('C'), 2},
    {FILE_ATTRIBUTE_HIDDEN, _T('H'), 4},   {FILE_ATTRIBUTE_READONLY, _T('R'), 8},
    {FILE_ATTRIBUTE_SYSTEM, _T('S'), 16},
};
} // namespace

ULONGLONG ShellSizeInKB(ULONGLONG nBytes)
{
    // Whole kilobytes plus one, in 64 bits: a file past 2 GB must not wrap into a negative size.
    return (nBytes + kBytesPerKB) / kBytesPerKB;
}

CString FormatShellSize(ULONGLONG nBytes)
{
    CString strText;
    strText.Format(_T("%lluKB"), ShellSizeInKB(nBytes));
    return strText;
}

CString FormatShellAttributes(DWORD dwFileAttributes)
{
    CString strText;
    for (const AttributeLetter& letter : kAttributeLetters) {
        if (dwFileAttributes & letter.dwMask)
            strText += letter.chLetter;
    }
    return strText;
}

int ShellAttributesWeight(DWORD dwFileAttributes)
{
    int nWeight = 0;
    for (const AttributeLetter& letter : kAttributeLetters) {
        if (dwFileAttributes & letter.dwMask)
            nWeight += letter.nWeight;
    }
    return nWeight;
}

// With "/" as separator, taking y from "M/d/yyyy" leaves "M/d/" and then, by the search backwards,
// "M/d". Taking M finds nothing before it, so the search forwards drops the slash that follows and
// leaves "d/yyyy".
void RemovePictureElement(CString& strPicture, TCHAR chLetter, const CString& strSeparator)
{
    const int nStart = strPicture.Find(chLetter);
    if (strPicture.IsEmpty() || nStart < 0)
        return;
    const TCHAR chLower = static_cast<TCHAR>(_totlower(chLetter)), chUpper = static_cast<TCHAR>(_totupper(chLetter));
    int nEnd = nStart;
    while (nEnd + 1 < strPicture.GetLength() &&
           (strPicture[nEnd + 1] == chLower || strPicture[nEnd + 1] == chUpper))
        ++nEnd;
    strPicture.Delete(nStart, nEnd - nStart + 1);
    const int nSeparator = strSeparator.GetLength();
    if (nSeparator == 0)
        return;
    if (nSeparator <= nStart) {
        for (int p = nStart - nSeparator; p >= 0; --p) {
            if (strPicture.Mid(p, nSeparator) == strSeparator) {
                // Everything between the separator and the removed run goes too, so blanks after
                // the separator do not stay behind.
                strPicture.Delete(p, nStart - p);
                return;
            }
        }
    }
    // A separator that ends the picture is not taken.
    for (int p = nStart; p + nSeparator < strPicture.GetLength(); ++p) {
        if (strPicture.Mid(p, nSeparator) == strSeparator) {
            strPicture.Delete(nStart, p + nSeparator - nStart);
            return;
        }
    }
}

CString SubstituteDatePicture(const CString& strPicture, const SYSTEMTIME& time)
{
    CString strText = strPicture;
    CString strYear;
    strYear.Format(_T("%04d"), time.wYear);
    // Longer tokens come before their shorter forms: with d first, "dd" on the 5th would become
    // "55" instead of "05". The values are digits, so a later token never matches one put in
    // earlier.
    const struct {
        LPCTSTR lpszToken;
        LPCTSTR lpszFormat;
        int nValue;
    } steps[] = {
        {_T("dd"), _T("%02d"), time.wDay},   {_T("d"), _T("%d"), time.wDay},      {_T("MM"), _T("%02d"), time.wMonth},
        {_T("M"), _T("%d"), time.wMonth},    {_T("yyyy"), _T("%04d"), time.wYear}, {_T("yy"), nullptr, 0},
        {_T("y"), _T("%d"), time.wYear},
    };
    for (const auto& step : steps) {
        if (strText.Find(step.lpszToken) < 0)
            continue;
        CString strValue;
        // A null format marks the two-digit year, cut from the four-digit text: 2024 gives 24.
        if (step.lpszFormat == nullptr)
            strValue = strYear.Right(2);
        else
            strValue.Format(step.lpszFormat, step.nValue);
        strText.Replace(step.lpszToken, strValue);
    }
    return strText;
}

CString FormatShellDateTime(const COleDateTime& time, const ShellListDateOptions& options)
{
    if ((!options.bShowDate && !options.bShowTime) || time.GetStatus() != COleDateTime::valid)
        return CString();
    CString strTimePicture = ReadLocale(LOCALE_STIMEFORMAT, kLocaleBufferChars);
    CString strDatePicture = ReadLocale(LOCALE_SSHORTDATE, kLocaleBufferChars);
    const CString strTimeSeparator = ReadLocale(LOCALE_STIME, kSeparatorBufferChars);
    const CString strDateSeparator = ReadLocale(LOCALE_SDATE, kSeparatorBufferChars);
    bool b24Hour = options.nHourMode == 24;
    // LOCALE_ITIME reads "0" for a 12-hour clock.
    if (options.nHourMode != 12 && options.nHourMode != 24)
        b24Hour = ReadLocale(LOCALE_ITIME, kLocaleBufferChars) != _T("0");
    // The letter's case chooses the clock, h for 12 hours and H for 24, so the whole picture is
    // brought to one case before elements are removed.
    strTimePicture.Replace(b24Hour ? _T('h') : _T('H'), b24Hour ? _T('H') : _T('h'));
    if (options.bShowDate) {
        if (!options.bShowYear)
            RemovePictureElement(strDatePicture, _T('y'), strDateSeparator);
        if (!options.bShowMonth)
            RemovePictureElement(strDatePicture, _T('M'), strDateSeparator);
        if (!options.bShowDay)
            RemovePictureElement(strDatePicture, _T('d'), strDateSeparator);
    }
    if (options.bShowTime) {
        if (!options.bShowHours) {
            RemovePictureElement(strTimePicture, _T('h'), strTimeSeparator);
            RemovePictureElement(strTimePicture, _T('H'), strTimeSeparator);
        }
        if (!options.bShowMinutes)
            RemovePictureElement(strTimePicture, _T('m'), strTimeSeparator);
        if (!options.bShowSeconds)
            RemovePictureElement(strTimePicture, _T('s'), strTimeSeparator);
        // The AM/PM mark is joined by a blank, not by the time separator, and means nothing on a
        // 24-hour clock.
        if (!options.bShowDesignator || b24Hour)
            RemovePictureElement(strTimePicture, _T('t'), _T(" "));
    }
    SYSTEMTIME st{};
    if (!time.GetAsSystemTime(st))
        return CString();
    CString strTime, strDate;
    if (options.bShowTime) {
        TCHAR szBuffer[kLocaleBufferChars] = {};
        if (g_ResourceManager->GetTimeFormat(0, &st, strTimePicture, szBuffer, kLocaleBufferChars) != 0)
            strTime = szBuffer;
        else
            strTime = time.Format(VAR_TIMEVALUEONLY, LANG_USER_DEFAULT);
    }
    if (options.bShowDate) {
        TCHAR szBuffer[kLocaleBufferChars] = {};
        if (g_ResourceManager->GetDateFormat(0, &st, strDatePicture, szBuffer, kLocaleBufferChars) != 0)
            strDate = szBuffer;
        else
            strDate = SubstituteDatePicture(strDatePicture, st);
    }
    if (options.bShowDate && options.bShowTime)
        return strDate + _T(" ") + strTime;
    return options.bShowDate ? strDate : strTime;
}
