#include "LogCtrl.h"

void LogCtrl::Refresh(bool)
{
    // Reading the logger settings comes with the sensor-logger work; until then nothing is shown.
}
