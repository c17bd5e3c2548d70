#include "MeasHistory.h"

void CMeasHistory::OnMeterState(int32_t)
{
    // Taking the link's value history comes with the measurement-history work.
}
