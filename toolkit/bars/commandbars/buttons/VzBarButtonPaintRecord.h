// What a bar button puts into its push-button paint record besides its states: the layout parameters
// of its direction, and the double-size icon it paints with large icons. The plain button and the
// kinds that paint parts of themselves as push buttons (the slider's label and arrows) share them.
#pragma once

#include "toolkit/paint/VzPaintRecords.h"

class CVzBarButton;
class CVzCmdIcon;

// Content margins, content arrangement, text alignment, icon margins and text margins of the direction.
void VzFillBarButtonLayout(const CVzBarButton& button, CVzPaintManager::PAINTPUSHBUTTONDATA& data, bool bHorz);

// The icon to paint: with large icons a double-size copy made in `scaled` when the scaling succeeds,
// else the button's own icon (null without one).
CVzCmdIcon* VzBarButtonPaintIcon(const CVzBarButton& button, CVzCmdIcon& scaled);
