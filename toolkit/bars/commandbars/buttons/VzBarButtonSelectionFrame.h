// The customize selection frame of a bar button: in customize mode, around the button the customize
// site has marked (its drop highlight), painted last by every kind of button.
#pragma once

#include "framework/include/afxwin.h"

class CVzBarButton;

void VzPaintBarButtonSelectionFrame(const CVzBarButton& button, CDC& dc);
