/*
 * Checks that a count of seconds from the start of 2000 prints as a date and time, and that a
 * local time survives conversion to such a count and back.
 */
#include "tests/sensorlink/TestPrinters.h"
#include "sensorlink/TimeText.h"

#include <gtest/gtest.h>

TEST(TimeTextTest, SecondsCountFromMidnightStartingTheYear2000)
{
    EXPECT_EQ(CString(L"2000-01-01 00:00:00"), FormatTime2000(0));
    EXPECT_EQ(CString(L"2000-01-02 00:00:01"), FormatTime2000(86401));
}

TEST(TimeTextTest, SecondsSince2000OfAGivenMomentRoundTrips)
{
    tm moment{};
    moment.tm_year = 124;
    moment.tm_mon = 0;
    moment.tm_mday = 15;
    moment.tm_hour = 12;
    moment.tm_min = 34;
    moment.tm_sec = 56;
    // A negative value lets _mktime64 work out daylight saving time itself.
    moment.tm_isdst = -1;
    const int32_t seconds = SecondsSince2000(_mktime64(&moment));
    EXPECT_EQ(CString(L"2024-01-15 12:34:56"), FormatTime2000(seconds));
}
