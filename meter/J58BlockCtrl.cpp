#include "J58BlockCtrl.h"

void J58BlockCtrl::Refresh(bool)
{
    // Reading the block slots comes with the control-block work; until then no blocks are shown.
}
