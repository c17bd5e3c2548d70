#include "FrameChecksum.h"

#include <gtest/gtest.h>

TEST(FrameChecksumTest, Crc16CheckValue)
{
    const BYTE digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(0x4B37, Crc16Update(digits, kCrc16Initial, sizeof(digits)));
}
