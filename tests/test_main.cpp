// Test entry point shared by every test executable.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

namespace {
// A crash ends the run at once, failing it with the exception code. Left to Wine, the crash starts its
// debugger, whose dialog waits on the test display until the test's time-out, and the run then looks
// like a hang.
LONG WINAPI EndRunOnUnhandledException(EXCEPTION_POINTERS* pInfo)
{
    const EXCEPTION_RECORD& record = *pInfo->ExceptionRecord;
    const testing::TestInfo* pTest = testing::UnitTest::GetInstance()->current_test_info();
    std::fflush(stdout);
    std::fprintf(stderr, "Unhandled exception 0x%08lX at %p in %s.%s\n", record.ExceptionCode,
                 record.ExceptionAddress, pTest != nullptr ? pTest->test_suite_name() : "(no test)",
                 pTest != nullptr ? pTest->name() : "");
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), record.ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}
} // namespace

int main(int argc, char** argv)
{
    ::SetUnhandledExceptionFilter(EndRunOnUnhandledException);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
