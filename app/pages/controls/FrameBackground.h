// The piece of the main frame's themed background that lies under a display control: the value and
// characteristic displays paint it so that they sit seamlessly on the page.
#pragma once

#include "framework/include/afxwin.h"

// Paints, into the control's device context, what the current theme paints in the client area of the
// control's top-level window, shifted so that the control shows the part under itself. False when the
// theme painted nothing (the caller then fills by itself).
bool PaintFrameBackgroundUnder(CWnd& control, CDC& dc);
