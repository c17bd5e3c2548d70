// Where a control bar lies, as the paint operations tell it: in one of its frame's four edge dock bars,
// floating in a dock bar of its own, or a tool bar docked in a row. The bars keep no gradient options of
// their own: a tool bar has its gradient look while it lies in an edge dock bar.
#pragma once

class CWnd;
class CControlBar;
class CVzToolControlBar;

namespace VzPaintBars {

// The dock bar is one of the frame's four edge dock bars.
bool IsEdgeDockBar(const CWnd* pDockBar);
// The bar lies in a dock bar other than the four edge ones and belongs to a frame.
bool IsFloatingInDockBar(const CControlBar& bar);
// A tool bar docked in a row: not a panel, not floating, and either part of a frame's docking without the
// fixed mode or marked to paint as a docked bar (the property grid's bar, which has no dock site).
bool IsToolBarDockedInRow(const CVzToolControlBar& bar);

} // namespace VzPaintBars
