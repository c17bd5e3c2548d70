// The fault guard: a jump buffer per thread while a guarded call runs, and one vectored handler for
// the process that jumps back to it when the call faults.
#include "toolkit/paint/VzFaultGuard.h"

#include "framework/include/afxwin.h"

namespace {

// Error codes by their severity bits; informational and warning exceptions (debugger output among
// them) pass to their usual handlers.
constexpr DWORD kSeverityMask = 0xC0000000, kSeverityError = 0xC0000000;

// The running guard's jump buffer (the builtin form takes five words), null outside guarded calls.
thread_local void** t_pGuardJump = nullptr;

LONG CALLBACK ReturnToGuard(EXCEPTION_POINTERS* pInfo)
{
    if (!t_pGuardJump || (pInfo->ExceptionRecord->ExceptionCode & kSeverityMask) != kSeverityError)
        return EXCEPTION_CONTINUE_SEARCH;
    void** pJump = t_pGuardJump;
    t_pGuardJump = nullptr;
    __builtin_longjmp(pJump, 1);
}

// Installed once and kept: a handler is only ever taken out of the system's list while no thread is
// in it, which a thread that jumped out of it never tells.
bool InstallHandler()
{
    static const bool installed = ::AddVectoredExceptionHandler(1, ReturnToGuard) != nullptr;
    return installed;
}

} // namespace

bool VzFaultGuard::Call(void (*pfnCall)(void*), void* pContext)
{
    // Without the handler the call runs unguarded, as it would have anyway.
    if (!InstallHandler()) {
        pfnCall(pContext);
        return true;
    }
    void* jump[5];
    void** const pOuter = t_pGuardJump;
    if (__builtin_setjmp(jump)) {
        t_pGuardJump = pOuter;
        return false;
    }
    t_pGuardJump = jump;
    pfnCall(pContext);
    t_pGuardJump = pOuter;
    return true;
}
