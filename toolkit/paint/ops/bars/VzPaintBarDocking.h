// Where a control bar lies, as the paint operations tell it: in one of its frame's four edge dock bars,
// floating in a dock bar of its own, or a tool bar docked in a row; and whether a tool bar shows the
// gradient itself where it lies (its gradient options).
#pragma once

class CWnd;
class CControlBar;
class CObject;
class CVzToolControlBar;

namespace VzPaintBars {

// The dock bar is one of the frame's four edge dock bars.
bool IsEdgeDockBar(const CWnd* pDockBar);
// The bar lies in a dock bar other than the four edge ones and belongs to a frame.
bool IsFloatingInDockBar(const CControlBar& bar);
// A tool bar docked in a row: not a panel, not floating, and either part of a frame's docking without the
// fixed mode or marked to paint as a docked bar (the property grid's bar, which has no dock site).
bool IsToolBarDockedInRow(const CVzToolControlBar& bar);
// The source is a tool bar that lies in a dock bar and has its docked-gradient option.
bool IsDockedToolBarWithGradient(CObject* pSource);
// A tool bar's gradient look: its floating-gradient option where it floats (in a dock bar of its own, or
// in none), else its docked-gradient option.
bool HasGradientLook(const CVzToolControlBar& bar);

} // namespace VzPaintBars
