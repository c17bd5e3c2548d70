/*
 * Converts between moments and sensor seconds by a plain difference from local midnight of
 * 2000-01-01, worked out anew on each call.
 */
#include "sensorlink/TimeText.h"

#include <cwchar>

namespace {

constexpr size_t kTimeTextChars = 128;

// 2000-01-01 00:00:00 local time on the running system; -1 when it cannot be represented.
__time64_t LocalEpoch2000()
{
    tm epoch{};
    // Years count from 1900, and the month left at 0 is January.
    epoch.tm_year = 100;
    epoch.tm_mday = 1;
    epoch.tm_isdst = -1;
    return _mktime64(&epoch);
}

} // namespace

int32_t SecondsSince2000()
{
    return SecondsSince2000(_time64(nullptr));
}

int32_t SecondsSince2000(__time64_t now)
{
    return static_cast<int32_t>(now - LocalEpoch2000());
}

CString FormatTime2000(int32_t seconds)
{
    const __time64_t epoch = LocalEpoch2000();
    if (epoch == -1)
        return CString();
    // Negative seconds give a moment before 2000; 86400 gives 2000-01-02 00:00:00.
    const __time64_t moment = epoch + seconds;
    tm local{};
    if (_localtime64_s(&local, &moment) != 0)
        return CString();
    wchar_t text[kTimeTextChars];
    if (wcsftime(text, kTimeTextChars, L"%Y-%m-%d %H:%M:%S", &local) == 0)
        return CString();
    return CString(text);
}
