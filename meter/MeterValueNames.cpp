/*
 * Fills name patterns with one-based numbers: "Misc%d_Value" with 0 gives Misc1_Value.
 */
#include "meter/MeterValueNames.h"

CString NumberedName(const wchar_t* pattern, int number)
{
    CString name;
    if (pattern != nullptr && pattern[0] != L'\0')
        name.Format(pattern, number + 1);
    return name;
}

// "Out%d_%d_Low" with 0 and 2 gives Out1_3_Low.
CString NumberedName(const wchar_t* pattern, int first, int second)
{
    CString name;
    if (pattern != nullptr && pattern[0] != L'\0')
        name.Format(pattern, first + 1, second + 1);
    return name;
}
