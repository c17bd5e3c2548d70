// CVzControlBar's resizing in rows, in sections: the common start and the modal loop; row resizing
// (the row's thickness from the outer separator); in-row resizing (the border to the row neighbour);
// the tracker bands; the change broadcast. Every size is applied on release; until then a halftone band
// in the docking frame's window shows where the separator goes.
#include "toolkit/bars/controlbar/VzControlBar.h"

#include <algorithm>

#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/controlbar/VzDelayedShowMark.h"
#include "toolkit/bars/controlbar/VzFloatingFrameForward.h"
#include "toolkit/bars/controlbar/VzModalLoop.h"
#include "toolkit/bars/controlbar/VzRowExtents.h"
#include "toolkit/bars/controlbar/VzTrackedArea.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {
using namespace VzRowExtents;

// Bar change codes of the two modes.
constexpr int kChangeRowResizing = 2, kChangeInRowResizing = 3;
// Where the row separator may go: set at the start of every row resizing (screen coordinates).
CRect g_rcRowResizeLimit;
// Clamping a cursor position to a rectangle of plus and minus this value leaves it as it is, which
// is how a row resizing runs without limits.
constexpr int kNoLimit = 32767;
// RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_NOFRAME.
constexpr UINT kRedrawDockBar = 0xB85;

// The messages that end a resizing without applying it; nMode is the mode's bit.
bool IsStopMessage(UINT nMsg, BYTE nMode)
{
    if (VzModalLoop::EndsEveryMode(nMsg))
        return true;
    // The two button messages are split by mode: a press in the non-client area ends only in-row
    // resizing, a release there only row resizing. In the other mode each returns false and is
    // pumped as usual.
    if (nMsg == WM_NCLBUTTONDOWN)
        return nMode == CVzControlBar::kTrackInRowResize;
    if (nMsg == WM_NCLBUTTONUP)
        return nMode == CVzControlBar::kTrackRowResize;
    // The whole keyboard range counts, so any key cancels, not just Escape.
    return nMsg >= WM_KEYFIRST && nMsg <= WM_KEYLAST;
}

// A band of the docking frame's window inverted with the halftone brush: drawn twice, it is gone.
void InvertBand(CVzControlBar& bar, CFrameWnd* pFrame, const CRect& rcBand, bool bErase)
{
    if (pFrame && pFrame->m_hWnd)
        VzTrackedArea::Invert(&bar, pFrame->m_hWnd, rcBand, VzTrackedArea::kWhole, bErase);
}

// The frame whose window carries the band: the bar's parent frame, or the dock site when the bar
// has no window or no parent frame. The result may be null, which InvertBand tolerates.
CFrameWnd* TrackerFrame(const CVzControlBar& bar)
{
    CFrameWnd* pFrame = bar.m_hWnd ? bar.GetParentFrame() : nullptr;
    return pFrame ? pFrame : bar.m_pDockSite;
}

// Null stands for a bar whose size must be left alone: not a toolkit bar, or one in fixed mode.
// Callers skip such bars or count them at their present size.
CVzControlBar* ResizableToolkitBar(CControlBar* pBar)
{
    CVzControlBar* pVzBar = pBar ? DYNAMIC_DOWNCAST(CVzControlBar, pBar) : nullptr;
    return pVzBar && !pVzBar->IsFixedMode() ? pVzBar : nullptr;
}

// The lengths after an in-row resizing by nOffset (the bar's old length less its new one): the neighbour
// across the dragged separator takes the difference, down to its least length, and the bar gives up
// what the neighbour could not take.
void ApplyInRowResizing(CVzControlBar& bar, bool bHorz, bool bBefore, int nOffset)
{
    CArray<CVzControlBar*, CVzControlBar*> arrRow;
    bar.CollectRowToolkitBars(arrRow, true);
    CVzControlBar* pNeighbour = nullptr;
    bool bPassed = false;
    for (INT_PTR n = 0; n < arrRow.GetSize(); ++n) {
        // With bBefore the row is walked from its end, so the bar met after this one is its
        // predecessor. For a row A, B, C and the bar B, a forward walk finds C and a backward walk
        // finds A.
        CVzControlBar* pBar = arrRow[bBefore ? arrRow.GetSize() - 1 - n : n];
        if (bPassed) {
            pNeighbour = pBar;
            break;
        }
        // Set after the test above, so that the bar itself is never taken for its neighbour. At
        // the end of the walk no neighbour is found and only the bar's own length changes.
        bPassed = pBar == &bar;
    }
    // LengthOf yields a reference: the assignments below change the stored lengths directly, and
    // the caller still has to run the layout.
    LONG& nLength = LengthOf(bar, bHorz);
    if (pNeighbour) {
        LONG& nNeighbourLength = LengthOf(*pNeighbour, bHorz);
        const int nNeighbourMin = MinLengthOf(*pNeighbour, bHorz);
        nNeighbourLength += nOffset;
        if (nNeighbourLength < nNeighbourMin) {
            // Example: bar 200, neighbour 100 with a least length of 80, nOffset -50. The
            // neighbour would drop to 50, 30 short, so the bar goes to 170 and the neighbour to
            // 80; the last line then makes the bar 220. The sum stays 300.
            nLength -= nNeighbourMin - nNeighbourLength;
            nNeighbourLength = nNeighbourMin;
        }
    }
    nLength = std::max<LONG>(nLength - nOffset, MinLengthOf(bar, bHorz));
}
} // namespace

// ---- Common start and the modal loop ----

void CVzControlBar::PrepareResizing()
{
    // Both starts call this before they ask whether resizing is allowed, so tooltips, pressed
    // buttons and open menus are dealt with even when the resizing is then refused.
    CancelToolTips(FALSE);
    CVzToolControlBar::stat_ReleasePressedButtons();
    CVzPopupMenuWnd::stat_CloseOpenMenus();
    if (!m_pDockSite || !m_pDockSite->m_hWnd)
        return;
    for (POSITION pos = m_pDockSite->m_listControlBars.GetHeadPosition(); pos;) {
        CControlBar* pBar = static_cast<CControlBar*>(m_pDockSite->m_listControlBars.GetNext(pos));
        // The frame's list holds its dock bars along with the ordinary bars; these and bars
        // without a window are passed over.
        if (!pBar->m_hWnd || pBar->IsDockBar())
            continue;
        if (CVzMenuControlBar* pMenuBar = DYNAMIC_DOWNCAST(CVzMenuControlBar, pBar))
            pMenuBar->LeaveKeyboardMode(true);
    }
}

// Blocks until the mode's bit is cleared. The caller must set the bit first, or the loop returns
// at once. An ordinary end comes from a handler run inside AfxPumpMessage that calls the mode's
// stop method; the loop itself only cancels.
void CVzControlBar::RunResizingLoop(BYTE nModeBit)
{
    while (m_nTrackingModes & nModeBit) {
        // The message is only looked at, not removed: AfxPumpMessage fetches and dispatches it
        // below. A message that stops the resizing therefore stays queued and is handled by the
        // outer loop once this one has returned.
        MSG msg = {};
        // Input queued before the loop began counts too: only an empty queue waits.
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            VzModalLoop::WaitForMessage();
            continue;
        }
        // The stop method clears the mode's bit, releases the capture and erases the band, so
        // every early exit has to go through it before leaving the loop.
        const auto cancel = [&] {
            if (nModeBit == kTrackRowResize)
                OnRowResizingStop(true);
            else
                OnInRowResizingStop(true);
        };
        if (IsStopMessage(msg.message, nModeBit)) {
            cancel();
            break;
        }
        if (!AfxPumpMessage()) {
            // The quit belongs to the application's own loop; met again here while the mode lasts, it
            // would keep the loop spinning, so the resizing ends unapplied.
            ::PostQuitMessage(0);
            cancel();
            break;
        }
    }
}

// Sends a mouse move to the one activity in progress; the first match wins and returns true. With
// none running it returns false, after bringing forward the mini frame of a floating bar.
bool CVzControlBar::OnTrackingMouseMove(UINT, CPoint point)
{
    SetTrackingCursor(point);
    // A pressed caption button keeps the mouse until it is released.
    for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i)
        if (m_arrNcButtons[i]->GetState() & CVzBarNcAreaButton::kStatePressed)
            return true;
    // The update methods read the cursor position themselves in screen coordinates, so the point
    // is not passed on.
    if (IsRowResizing()) {
        OnRowResizingUpdate();
        return true;
    }
    if (IsInRowResizing()) {
        OnInRowResizingUpdate();
        return true;
    }
    if (m_nTrackingModes & kTrackDragging) {
        // The move arrives in client coordinates, while dragging works on the screen. A negative
        // key state means that Ctrl is down.
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        TrackDragPosition(ptScreen, ::GetKeyState(VK_CONTROL) < 0);
        return true;
    }
    if (CMiniFrameWnd* pFloatingFrame = DYNAMIC_DOWNCAST(CMiniFrameWnd, GetParentFrame()))
        VzFloatingFrameForward::BringForward(pFloatingFrame);
    return false;
}

// ---- Row resizing ----

void CVzControlBar::OnRowResizingStart()
{
    // The limits are shared by all bars, so they are opened first. If a test below fails, as for a
    // bar whose parent frame is not its dock site, the limits of an earlier resizing must not
    // linger.
    g_rcRowResizeLimit.SetRect(-kNoLimit, -kNoLimit, kNoLimit, kNoLimit);
    if (m_pDockSite && m_pDockSite->m_hWnd && m_pDockSite == GetParentFrame() && m_pDockBar) {
        // The separator stays between the bar and the space the frame leaves for its view.
        CWnd* pHolder = m_pDockBar;
        // Climbs to the direct child of the dock site, because a bar may sit several windows deep
        // and it is the outermost dock bar's ID that tells the side. If the climb runs out, the ID
        // becomes 0 and the limits stay open.
        while (pHolder && pHolder->GetParent() != m_pDockSite)
            pHolder = pHolder->GetParent();
        const UINT nID = pHolder ? UINT(pHolder->GetDlgCtrlID()) : 0;
        if (pHolder && pHolder->IsKindOf(RUNTIME_CLASS(CVzDockBar)) && nID >= kDockBarTop && nID <= kDockBarBottom) {
            CRect rcClient, rcFree;
            GetClientRect(rcClient);
            ClientToScreen(rcClient);
            CRect rcSite;
            m_pDockSite->GetClientRect(rcSite);
            stat_RepositionBars(m_pDockSite, 0, 0xFFFF, AFX_IDW_PANE_FIRST, QueryRepositionCalcEffectData::kModeQuery,
                                &rcFree, &rcSite, true);
            // The free rectangle comes back in the site's client coordinates; the limits are
            // compared with the cursor, so it has to be in screen coordinates like rcClient.
            m_pDockSite->ClientToScreen(rcFree);
            // Starts from the bar's own area and moves the edge facing the view to the far side of
            // the free space. For a top bar covering y 200 to 300 with free space down to 900, the
            // separator may go from 200 to 900.
            g_rcRowResizeLimit = rcClient;
            switch (nID) {
            case kDockBarTop:
                g_rcRowResizeLimit.bottom = rcFree.bottom;
                break;
            case kDockBarLeft:
                g_rcRowResizeLimit.right = rcFree.right;
                break;
            case kDockBarRight:
                g_rcRowResizeLimit.left = rcFree.left;
                break;
            default:
                g_rcRowResizeLimit.top = rcFree.top;
                break;
            }
        }
    }
    PrepareResizing();
    if (!IsRowResizingAllowed())
        return;
    BroadcastBarChange(this, kChangeRowResizing, true, false);
    // The bit must be set before RunResizingLoop, which tests it first. The opening broadcast
    // above is matched by the closing one after the loop, whether the size was applied or
    // cancelled.
    m_nTrackingModes |= kTrackRowResize;
    SetMouseCapture(m_hWnd);
    const bool bHorz = IsDockedHorizontally();
    // In row resizing m_nResizeOffset holds the whole new thickness, not a difference. Starting
    // from the present one means that a release without a move changes nothing.
    m_nResizeOffset = ThicknessOf(*this, bHorz);
    if (!IsClassicDockingA()) {
        POINT ptCursor = {};
        ::GetCursorPos(&ptCursor);
        // The anchor is the screen coordinate of the band's middle, across the row: y for a
        // horizontal row, x for a vertical one. It must be set before the first drawing.
        m_nResizeAnchor = bHorz ? ptCursor.y : ptCursor.x;
        DrawRowResizeTracker(false);
    }
    RunResizingLoop(kTrackRowResize);
    BroadcastBarChange(this, kChangeRowResizing, false, true);
}

void CVzControlBar::OnRowResizingUpdate()
{
    if (!m_pDockSite || !m_pDockSite->m_hWnd)
        return;
    const bool bHorz = IsDockedHorizontally();
    CRect rcSite;
    m_pDockSite->GetWindowRect(rcSite);
    // The row may grow until only the frame's least extent is left. A site smaller than that
    // extent in either direction ends the update below with nothing changed.
    const int nLargest = bHorz ? rcSite.Height() - GetMinExtentVert() : rcSite.Width() - GetMinExtentHorz();
    if (rcSite.Height() - GetMinExtentVert() < 1 || rcSite.Width() - GetMinExtentHorz() < 1)
        return;
    POINT pt = {};
    ::GetCursorPos(&pt);
    pt.x = std::min(std::max(pt.x, g_rcRowResizeLimit.left), g_rcRowResizeLimit.right);
    pt.y = std::min(std::max(pt.y, g_rcRowResizeLimit.top), g_rcRowResizeLimit.bottom);
    CRect rcWindow;
    GetWindowRect(rcWindow);
    const int nThickness = ThicknessOf(*this, bHorz);
    const int nSeparator = bHorz ? m_rcRowResize.Height() : m_rcRowResize.Width();
    int nNew = 0;
    // The cursor is taken to hold the middle of the separator, hence the added half. Top: window
    // top 100, cursor 180, separator 4 give 82. Bottom, where the separator is on the upper edge:
    // thickness 100, window top 500, cursor 480 give 100 + 2 + 20 = 122.
    switch (GetDockBarCtrlId()) {
    case kDockBarTop:
        nNew = (pt.y - rcWindow.top) + nSeparator / 2;
        break;
    case kDockBarBottom:
        nNew = nThickness + nSeparator / 2 - (pt.y - rcWindow.top);
        break;
    case kDockBarLeft:
        nNew = (pt.x - rcWindow.left) + nSeparator / 2;
        break;
    default:
        nNew = nThickness + nSeparator / 2 - (pt.x - rcWindow.left);
        break;
    }
    // The upper bound is applied last, so it wins where the least thickness exceeds it.
    nNew = std::min(std::max(nNew, MinThicknessOf(*this, bHorz)), nLargest);
    // Stored before the early return, so that dragging back to the starting thickness and
    // releasing there leaves the row as it was.
    m_nResizeOffset = nNew;
    if (nNew == nThickness)
        return;
    if (IsClassicDockingA()) {
        // Live: the row takes the thickness at once.
        CArray<CVzControlBar*, CVzControlBar*> arrRow;
        CollectRowToolkitBars(arrRow, true);
        // The bars of a row share one thickness, so each gets the new value before the layout is
        // calculated once.
        for (INT_PTR i = 0; i < arrRow.GetSize(); ++i)
            ThicknessOf(*arrRow[i], bHorz) = nNew;
        m_pDockSite->RecalcLayout();
        if (CVzDockBar* pDockBar = DYNAMIC_DOWNCAST(CVzDockBar, m_pDockBar))
            pDockBar->OnDynamicLayoutUpdate();
        CVzPaintManager::stat_PassPaintMessagesAll();
        BroadcastBarChange(this, kChangeRowResizing, false, false);
        return;
    }
    // Inverting removes the band only at the place where it was drawn, so it is erased before the
    // anchor moves. The broadcast runs while no band is shown, so repainting by the notified bars
    // cannot leave half of it behind.
    DrawRowResizeTracker(true);
    m_nResizeAnchor = bHorz ? pt.y : pt.x;
    BroadcastBarChange(this, kChangeRowResizing, false, false);
    DrawRowResizeTracker(false);
}

void CVzControlBar::OnRowResizingStop(bool bCancel)
{
    // Clearing the bit lets RunResizingLoop end at its next test. It comes before ReleaseCapture,
    // which sends WM_CAPTURECHANGED at once, so a handler reached that way finds the mode already
    // over.
    m_nTrackingModes &= ~kTrackRowResize;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Here the sizes were applied during the moves and no band was drawn, so nothing is left to
    // do.
    if (IsClassicDockingA())
        return;
    DrawRowResizeTracker(true);
    const bool bHorz = IsDockedHorizontally();
    if (!bCancel && m_nResizeOffset != ThicknessOf(*this, bHorz)) {
        CArray<CVzControlBar*, CVzControlBar*> arrRow;
        CollectRowToolkitBars(arrRow, true);
        int nDelta = 0;
        for (INT_PTR i = 0; i < arrRow.GetSize(); ++i) {
            // Old thickness less new, read from the first bar before it is overwritten. Growing a
            // row from 100 to 130 gives -30, which the bars of the neighbouring row then add,
            // keeping the total.
            if (i == 0)
                nDelta = ThicknessOf(*arrRow[i], bHorz) - m_nResizeOffset;
            ThicknessOf(*arrRow[i], bHorz) = m_nResizeOffset;
        }
        // The row beyond the separator gives or takes what this row took or gave.
        if (nDelta != 0) {
            const UINT nID = GetDockBarCtrlId();
            CArray<CControlBar*, CControlBar*> arrNeighbours;
            CollectNeighbourRowBars(nID == kDockBarTop || nID == kDockBarLeft, arrNeighbours);
            for (INT_PTR i = 0; i < arrNeighbours.GetSize(); ++i)
                if (CVzControlBar* pNeighbour = ResizableToolkitBar(arrNeighbours[i]))
                    ThicknessOf(*pNeighbour, bHorz) += nDelta;
        }
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
    }
    // Reached after a cancel as well, so the dock bar is redrawn whether or not a size was
    // applied.
    if (m_pDockBar && m_pDockBar->m_hWnd)
        ::RedrawWindow(m_pDockBar->m_hWnd, nullptr, nullptr, kRedrawDockBar);
}

// ---- In-row resizing ----

void CVzControlBar::OnInRowResizingStart()
{
    PrepareResizing();
    if (!IsInRowResizingAllowed())
        return;
    BroadcastBarChange(this, kChangeInRowResizing, true, false);
    m_nTrackingModes |= kTrackInRowResize;
    SetMouseCapture(m_hWnd);
    if (!IsClassicDockingB()) {
        POINT ptCursor = {};
        ::GetCursorPos(&ptCursor);
        // The anchor runs along the row here, the opposite axis to row resizing, and
        // m_nResizeOffset is a difference, so 0 means no change.
        m_nResizeAnchor = IsDockedHorizontally() ? ptCursor.x : ptCursor.y;
        m_nResizeOffset = 0;
        DrawInRowResizeTracker(false);
    }
    RunResizingLoop(kTrackInRowResize);
    BroadcastBarChange(this, kChangeInRowResizing, false, true);
}

void CVzControlBar::OnInRowResizingUpdate()
{
    const bool bHorz = IsDockedHorizontally();
    // Tells which of the bar's two separators is dragged: the leading one if the flag is set, else
    // the trailing one. The tracker and the stop method read the flag again, so it must not change
    // during the drag.
    const bool bBefore = (m_nNcButtonStates & kNcRecalcSide) != 0;
    POINT pt = {};
    ::GetCursorPos(&pt);
    CRect rcWindow;
    GetWindowRect(rcWindow);
    const int nAlong = bHorz ? pt.x - rcWindow.left : pt.y - rcWindow.top;
    const int nLength = LengthOf(*this, bHorz);
    const int nMinLength = MinLengthOf(*this, bHorz);
    const CRect& rcSeparator = bBefore ? m_rcRowRecalc : m_rcRowSide;
    const int nSeparator = bHorz ? rcSeparator.Width() : rcSeparator.Height();
    // Both sides give a length measured from the edge that stays put. With length 200 and
    // separator 4, a trailing drag to 250 gives 252, and a leading drag 50 before the bar's start
    // gives 200 + 2 + 50 = 252. The offset is then -52 in both cases.
    const int nNew = std::max(bBefore ? nLength + nSeparator / 2 - nAlong : nAlong + nSeparator / 2, nMinLength);
    m_nResizeOffset = nLength - nNew;
    if (nNew == nLength)
        return;
    if (IsClassicDockingB()) {
        // Live: the bar and its neighbour take their lengths at once.
        ApplyInRowResizing(*this, bHorz, bBefore, m_nResizeOffset);
        if (m_pDockSite)
            m_pDockSite->RecalcLayout();
        BroadcastBarChange(this, kChangeInRowResizing, false, false);
        if (CVzDockBar* pDockBar = DYNAMIC_DOWNCAST(CVzDockBar, m_pDockBar))
            pDockBar->OnDynamicLayoutUpdate();
        return;
    }
    // The tracker stays where the bars before and after the separator keep their least lengths.
    CRect rcDockBar;
    if (m_pDockBar)
        m_pDockBar->GetWindowRect(rcDockBar);
    CArray<CControlBar*, CControlBar*> arrRow;
    INT_PTR nIndex = -1;
    // nIndex receives this bar's place in the row; the bar itself is left out of both sums below.
    CollectRowBars(arrRow, nullptr, &nIndex);
    int nBefore = 0, nAfter = 0;
    for (INT_PTR i = 0; i < arrRow.GetSize(); ++i) {
        int nExtent = 0;
        // A resizable bar can shrink to its least length, so only that is reserved; any other bar
        // keeps the extent its window has now.
        if (CVzControlBar* pVzBar = ResizableToolkitBar(arrRow[i])) {
            nExtent = MinLengthOf(*pVzBar, bHorz);
        } else {
            CRect rcBar;
            arrRow[i]->GetWindowRect(rcBar);
            nExtent = bHorz ? rcBar.Width() : rcBar.Height();
        }
        if (i < nIndex)
            nBefore += nExtent;
        else if (i > nIndex)
            nAfter += nExtent;
    }
    const LONG nDockStart = bHorz ? rcDockBar.left : rcDockBar.top;
    const LONG nDockEnd = bHorz ? rcDockBar.right : rcDockBar.bottom;
    const LONG nStart = bHorz ? rcWindow.left : rcWindow.top;
    const LONG nEnd = bHorz ? rcWindow.right : rcWindow.bottom;
    // Example for the leading separator: the dock bar starts at 0, the bars before need 140, this
    // bar ends at 600 and needs 50, so the band may move from 140 to 550.
    const LONG nLower = bBefore ? nDockStart + nBefore : nStart + nMinLength;
    const LONG nUpper = bBefore ? nEnd - nMinLength : nDockEnd - nAfter;
    DrawInRowResizeTracker(true);
    // Only the band is held within these bounds. m_nResizeOffset keeps the length asked for, and
    // ApplyInRowResizing applies the least lengths on release.
    m_nResizeAnchor = std::min(std::max<LONG>(bHorz ? pt.x : pt.y, nLower), nUpper);
    BroadcastBarChange(this, kChangeInRowResizing, false, false);
    DrawInRowResizeTracker(false);
}

void CVzControlBar::OnInRowResizingStop(bool bCancel)
{
    m_nTrackingModes &= ~kTrackInRowResize;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (IsClassicDockingB())
        return;
    // Erased before any layout runs, while the anchor and the bar's window rectangle still match
    // those the band was drawn with.
    DrawInRowResizeTracker(true);
    if (bCancel || m_nResizeOffset == 0)
        return;
    ApplyInRowResizing(*this, IsDockedHorizontally(), (m_nNcButtonStates & kNcRecalcSide) != 0, m_nResizeOffset);
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout();
}

// ---- Which separators can move ----

bool CVzControlBar::CanExpandBackward()
{
    // False for an empty row, and for a minimized bar whose next visible bar in the row is
    // minimized or absent; true otherwise.
    CArray<CVzControlBar*, CVzControlBar*> arrRow;
    INT_PTR nIndex = -1;
    CollectRowToolkitBars(arrRow, true, nullptr, &nIndex);
    if (arrRow.GetSize() == 0)
        return false;
    CVzControlBar* pNext = nullptr;
    // Without the test on nIndex, a bar not found in the row (-1) would start the search at 0 and
    // take the first visible bar for its successor.
    for (INT_PTR i = nIndex + 1; nIndex >= 0 && i < arrRow.GetSize() && !pNext; ++i)
        if (arrRow[i]->IsVisible())
            pNext = arrRow[i];
    return !(IsMinimizedOnRow() && (!pNext || pNext->IsMinimizedOnRow()));
}

// True if the next visible bar is not minimized or this one is not. Unlike CanExpandBackward it
// has no early exit for an empty row, where the bar's own state decides.
bool CVzControlBar::CanExpandForward()
{
    CArray<CVzControlBar*, CVzControlBar*> arrRow;
    INT_PTR nIndex = -1;
    CollectRowToolkitBars(arrRow, true, nullptr, &nIndex);
    CVzControlBar* pNext = nullptr;
    for (INT_PTR i = nIndex + 1; nIndex >= 0 && i < arrRow.GetSize() && !pNext; ++i)
        if (arrRow[i]->IsVisible())
            pNext = arrRow[i];
    if (pNext && !pNext->IsMinimizedOnRow())
        return true;
    return !IsMinimizedOnRow();
}

// ---- Trackers ----

void CVzControlBar::DrawRowResizeTracker(bool bErase)
{
    if (!m_pDockBar || !m_pDockBar->m_hWnd)
        return;
    CRect rcBand;
    // The band runs the full length of the dock bar, since the whole row changes. It is rebuilt
    // from m_nResizeAnchor on each call, so drawing and erasing match only while the anchor is
    // unchanged.
    m_pDockBar->GetWindowRect(rcBand);
    if (rcBand.IsRectEmpty())
        return;
    if (IsDockedHorizontally()) {
        // Half the separator on either side of the anchor: height 4 and anchor 300 give 298 to
        // 302. An odd height loses one pixel to the integer division.
        const int nHalf = m_rcRowResize.Height() / 2;
        rcBand.top = m_nResizeAnchor - nHalf;
        rcBand.bottom = m_nResizeAnchor + nHalf;
    } else {
        const int nHalf = m_rcRowResize.Width() / 2;
        rcBand.left = m_nResizeAnchor - nHalf;
        rcBand.right = m_nResizeAnchor + nHalf;
    }
    InvertBand(*this, TrackerFrame(*this), rcBand, bErase);
}

void CVzControlBar::DrawInRowResizeTracker(bool bErase)
{
    CRect rcBand;
    // Starts from the bar's own window, so the band is only as long as the bar is thick and does
    // not cross other rows.
    GetWindowRect(rcBand);
    const CRect& rcSeparator = (m_nNcButtonStates & kNcRecalcSide) ? m_rcRowRecalc : m_rcRowSide;
    if (IsDockedHorizontally()) {
        const int nHalf = rcSeparator.Width() / 2;
        rcBand.left = m_nResizeAnchor - nHalf;
        rcBand.right = m_nResizeAnchor + nHalf;
    } else {
        const int nHalf = rcSeparator.Height() / 2;
        rcBand.top = m_nResizeAnchor - nHalf;
        rcBand.bottom = m_nResizeAnchor + nHalf;
    }
    InvertBand(*this, TrackerFrame(*this), rcBand, bErase);
}

// ---- Change broadcast ----

void CVzControlBar::BroadcastBarChange(CVzControlBar* pBar, int nCode, bool bBegin, bool bEnd)
{
    // A bar resized or dragged inside a container has that container place its bars afresh next time.
    if (pBar && pBar->m_hWnd)
        VzMarkDelayedShow(*pBar, pBar->IsVisible() != FALSE);
    // The listeners are the bars with the same docking frame as this object; pBar is not left out.
    // The count is read again at each step and empty entries are skipped, so a notification that
    // changes the list does not run the loop past its end.
    CFrameWnd* pFrame = GetDockingFrame();
    for (INT_PTR i = 0; i < stat_GetBarCount(); ++i) {
        CVzControlBar* pOther = stat_GetBarAt(i);
        if (pOther && pOther->m_hWnd && pOther->GetDockingFrame() == pFrame)
            pOther->OnBarChangeNotify(pBar, nCode, bBegin, bEnd);
    }
}
