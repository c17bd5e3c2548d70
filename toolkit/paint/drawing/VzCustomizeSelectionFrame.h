// The frame customize mode draws around the selected button or menu item: two nested one-pixel
// rectangles in the theme's button-text colour.
#pragma once

#include "framework/include/afxwin.h"

class CVzPaintManager;

void VzPaintCustomizeSelectionFrame(CVzPaintManager& pm, CDC& dc, const RECT& rect);
