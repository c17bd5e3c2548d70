// Where a control bar lies, as the paint operations tell it: in one of its frame's four edge dock bars,
// or floating in a dock bar of its own. The bars keep no gradient options of their own: a tool bar has
// its gradient look while it lies in an edge dock bar.
#pragma once

class CWnd;
class CControlBar;

namespace VzPaintBars {

// The dock bar is one of the frame's four edge dock bars.
bool IsEdgeDockBar(const CWnd* pDockBar);
// The bar lies in a dock bar other than the four edge ones and belongs to a frame.
bool IsFloatingInDockBar(const CControlBar& bar);

} // namespace VzPaintBars
