// The ribbon hand-off of the push-button painters: a bar button on a ribbon page is painted by the
// theme's ribbon button operation instead, in every theme's look.
#pragma once

#include "toolkit/paint/VzPaintManager.h"

namespace VzRibbonHandOff {

// Paints the record's button through PaintRibbonButton when its source is a bar button on a ribbon
// page (other than the document-window buttons); false leaves it to the push-button painter.
bool PaintAsRibbonButton(CVzPaintManager& theme, CDC& dc, CVzPaintManager::PAINTPUSHBUTTONDATA& data);

} // namespace VzRibbonHandOff
