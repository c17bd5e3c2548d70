// Cell texts of the shell list's detail columns: the size rule, the attribute letters and the date and
// time text made from the user's locale pictures, with switches that leave out single elements.
#pragma once

#include "framework/include/afxwin.h"

class COleDateTime;

// The signed column identifiers of the shell list.
enum ShellListColumnKind : int {
    kShellColumnName = -1,
    kShellColumnSize = -2,
    kShellColumnType = -3,
    kShellColumnModified = -4,
    kShellColumnCreated = -5,
    kShellColumnAccessed = -6,
    kShellColumnAttributes = -7,
};

struct ShellListDateOptions
{
    bool bShowDate = true;
    bool bShowTime = true;
    // 12 or 24; anything else follows the locale.
    int nHourMode = 0;
    bool bShowYear = true;
    bool bShowMonth = true;
    bool bShowDay = true;
    bool bShowHours = true;
    bool bShowMinutes = true;
    bool bShowSeconds = false;
    bool bShowDesignator = true;
};

// Size in KB as whole kilobytes plus one, an unsigned 64-bit value: 0 to 1023 bytes are 1KB, 1024 bytes
// 2KB.
ULONGLONG ShellSizeInKB(ULONGLONG nBytes);
CString FormatShellSize(ULONGLONG nBytes);
// "A", "C", "H", "R", "S" for each attribute the file has, in that order.
CString FormatShellAttributes(DWORD dwFileAttributes);
// The sort weight of the same attributes: 1 archive, 2 compressed, 4 hidden, 8 read-only, 16 system.
int ShellAttributesWeight(DWORD dwFileAttributes);

// Empty for both parts off or an invalid time.
CString FormatShellDateTime(const COleDateTime& time, const ShellListDateOptions& options);
// Removes the first run of the letter (either case continues the run) with the separator that joins it
// to its neighbour: the one before it, else the one after it.
void RemovePictureElement(CString& strPicture, TCHAR chLetter, const CString& strSeparator);
// The date picture filled in by hand, for when the system formatting fails.
CString SubstituteDatePicture(const CString& strPicture, const SYSTEMTIME& time);
