// The process-wide animation-parameter sets, built at start-up.
#include "toolkit/paint/VzAnimationParameters.h"

namespace {

// The order must match the index constants in the header. GetStandardSet returns pointers into
// this array, so a setter changes the set for all its users.
CVzAnimationParameters g_standardSets[CVzAnimationParameters::kStandardSetCount] = {
    {0, 0}, {5, 40}, {6, 40}, {7, 40}, {4, 80}};

} // namespace

CVzAnimationParameters* CVzAnimationParameters::GetStandardSet(int nIndex)
{
    if (nIndex < 0 || nIndex >= kStandardSetCount)
        return nullptr;
    return &g_standardSets[nIndex];
}
