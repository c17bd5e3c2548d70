// The stack room the formula computations look at before they nest: what is left of the running
// thread's own reservation.
#include "toolkit/formula/FormulaStackRoom.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

namespace {

constexpr std::size_t kSmallStack = 256 * 1024;

DWORD WINAPI MeasureRoom(void* pRoom)
{
    *static_cast<std::size_t*>(pRoom) = FormulaStackRoom();
    return 0;
}

// The room measured one frame of the given size deeper.
std::size_t RoomBelow(volatile char* pFrame)
{
    char frame[4096];
    frame[0] = pFrame ? pFrame[0] : 0;
    const std::size_t nRoom = FormulaStackRoom();
    return nRoom + (frame[0] & 0);
}

} // namespace

TEST(FormulaStackRoom, IsWhatIsLeftOfTheThreadsReservation)
{
    // The test program reserves 2 MB for its main thread.
    const std::size_t nRoom = FormulaStackRoom();
    EXPECT_GT(nRoom, std::size_t(1024 * 1024));
    EXPECT_LE(nRoom, std::size_t(2 * 1024 * 1024));
    char here = 1;
    EXPECT_LT(RoomBelow(&here), nRoom) << "less room one frame deeper";

    std::size_t nThreadRoom = 0;
    const HANDLE hThread = ::CreateThread(nullptr, kSmallStack, MeasureRoom, &nThreadRoom,
                                          STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    ASSERT_NE(hThread, nullptr);
    ASSERT_EQ(::WaitForSingleObject(hThread, 10000), WAIT_OBJECT_0) << "the measuring thread did not end";
    ::CloseHandle(hThread);
    // Its own stack, not the main thread's: Wine raises a reservation below 1 MB to 1 MB.
    EXPECT_GT(nThreadRoom, std::size_t(0));
    EXPECT_LE(nThreadRoom, std::max(kSmallStack, std::size_t(1024 * 1024)));
}
