/*
 * Hands out rising timer ids from one counter private to this file.
 */
#include "app/shell/TimerIds.h"

namespace {

constexpr UINT_PTR kFirstTimerCounter = 2001;
UINT_PTR g_timerCounter = kFirstTimerCounter;

} // namespace

UINT_PTR NextAppTimerId()
{
    return ++g_timerCounter;
}
