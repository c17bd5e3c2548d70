// The fault guard around system-library calls: a faulting call is abandoned and reported, the thread
// goes on (guarding again, nested guards too), and exceptions that are no faults pass untouched.
#include "toolkit/paint/VzFaultGuard.h"

#include "framework/include/afxwin.h"

#include <gtest/gtest.h>

namespace {

// Writes through a null pointer the compiler cannot see as null.
void Fault()
{
    int* volatile pNowhere = nullptr;
    *pNowhere = 1;
}

TEST(FaultGuardTest, AFaultingCallIsAbandonedAndTheThreadGoesOn)
{
    for (int round = 0; round < 3; ++round) {
        bool reachedEnd = false;
        auto faulting = [&] {
            Fault();
            reachedEnd = true;
        };
        EXPECT_FALSE(VzFaultGuard::Run(faulting)) << round;
        EXPECT_FALSE(reachedEnd) << round;

        int calls = 0;
        auto sound = [&] { ++calls; };
        EXPECT_TRUE(VzFaultGuard::Run(sound)) << round;
        EXPECT_EQ(calls, 1) << round;
    }
}

TEST(FaultGuardTest, AnInnerFaultReturnsToTheInnerGuard)
{
    bool innerResult = true, outerGoesOn = false;
    auto outer = [&] {
        auto inner = [] { Fault(); };
        innerResult = VzFaultGuard::Run(inner);
        outerGoesOn = true;
    };
    EXPECT_TRUE(VzFaultGuard::Run(outer));
    EXPECT_FALSE(innerResult);
    EXPECT_TRUE(outerGoesOn);
    // Both guards are over: a fault now would no longer be caught, and a sound call still runs.
    int calls = 0;
    auto sound = [&] { ++calls; };
    EXPECT_TRUE(VzFaultGuard::Run(sound));
    EXPECT_EQ(calls, 1);
}

TEST(FaultGuardTest, DebuggerOutputIsNoFault)
{
    bool reachedEnd = false;
    auto output = [&] {
        ::OutputDebugStringW(L"fault guard test\n");
        reachedEnd = true;
    };
    EXPECT_TRUE(VzFaultGuard::Run(output));
    EXPECT_TRUE(reachedEnd);
}

} // namespace
