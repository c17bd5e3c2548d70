// F4 in a cell's in-place editor: the cells whose button opens a pop-up (a calendar, a map, a colour
// menu) end their editor and press that button, as F4 on the cell itself would.
#pragma once

#include "toolkit/grid/cells/model/VzGridCell.h"

#include <functional>

// True when the message was F4 for a writable cell whose button of that kind is shown and enabled:
// the editor was ended (applying) by endEditor and the button pressed.
bool VzPressButtonOnF4(CVzGridCell& cell, const GridCellPlace& place, const MSG& msg, int nKind,
                       const std::function<void()>& endEditor);
