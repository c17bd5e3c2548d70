// What the file, folder and similar dialog cells share: the ellipsis press that runs their dialog and
// stores its answer, and F4 in their text editor, which ends the editor and presses the ellipsis.
#pragma once

#include "toolkit/grid/cells/model/VzGridCell.h"

#include <functional>

// The grid's button hook first; other buttons to the string cell; then the focus moves to the cell,
// the dialog runs on the cell's text and a chosen text is stored and reported to the grid.
void VzRunEllipsisDialog(CVzGridCell& cell, const GridCellPlace& place, int nKind, const CRect& rcButton,
                         const std::function<bool(CString& strPath)>& runDialog);
// True when the message was F4 for a writable cell with an enabled ellipsis button: the editor was
// completed (applying) and the ellipsis pressed.
bool VzPressEllipsisOnF4(CVzGridCell& cell, const GridCellPlace& place, MSG& msg, HWND hWndEditor);
