// Runs a call into a system library so that a fault inside it (an access violation and its kin) ends
// the call instead of the program. The visual-styles bindings guard the calls a broken style library is
// known to fault in. The compilers Zem8 is built with have no structured-exception blocks, so a
// process-wide vectored handler returns the faulting thread to the start of its guard.
#pragma once

namespace VzFaultGuard {

// Calls pfnCall(pContext); false when the call faulted and was abandoned.
bool Call(void (*pfnCall)(void*), void* pContext);

// Runs the callable; false when it faulted. Nothing the callable owns is released on a fault: guard
// only calls that own nothing (a single call through a library's entry point).
template <class Callable> bool Run(Callable& call)
{
    return Call([](void* pContext) { (*static_cast<Callable*>(pContext))(); }, &call);
}

} // namespace VzFaultGuard
