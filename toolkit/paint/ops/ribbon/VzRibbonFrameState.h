// What the theme's ribbon frame operations ask of a ribbon bar and its frame: whether the bar shares the
// frame's caption (and then draws it in its own top rows) and the frame window's state. Every answer
// is false for a null bar.
#pragma once

#include "framework/include/afxwin.h"

class CVzBarButton;
class CVzRibbonBar;
class CVzRibbonPage;

namespace VzRibbonFrameState {

// The bar lies in its frame's caption; this bar then also draws that caption.
bool IsFrameHosted(const CVzRibbonBar* pBar);
// The frame window that hosts the bar: its themed frame's, else the bar's top-level window.
HWND FrameOf(const CVzRibbonBar* pBar);
bool IsFrameMaximized(const CVzRibbonBar* pBar);
bool IsFrameActive(const CVzRibbonBar* pBar);
bool IsMinimized(const CVzRibbonBar* pBar);
// The ribbon bar of a page or a button, null for any other.
CVzRibbonBar* AsBar(const CVzRibbonPage* pPage);
CVzRibbonBar* BarOf(const CVzBarButton* pButton);
// Whether a window, or its frame, is laid out right to left.
bool IsRightToLeft(HWND hWnd);

} // namespace VzRibbonFrameState
