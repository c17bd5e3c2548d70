// CVzGridBaseWnd: the mouse. Presses select by kind and modifier, resize lines at their edges, start
// drag selection or a drag of the selection; moves extend the selection, follow the resized edge and
// track the hovered cell; WM_CANCELMODE ends any tracking. Also the window events that end tracking.
#include "toolkit/grid/windows/VzGridBaseWnd.h"

#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/core/resources/VzRawCursor.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// The toolkit's picture of each cursor slot (0: none) and the system cursor that stands in without it.
struct CursorPicture
{
    // Handed to LoadRawCursorResource; CursorOf skips the load when it is 0 and goes straight to
    // pszSystem.
    UINT nId;
    // A null name with no picture leaves the slot without a cursor, which lets OnBaseGridSetCursor
    // go on to its next choice.
    LPCTSTR pszSystem;
};
const CursorPicture kCursorPictures[] = {
    {0, IDC_ARROW},      // default
    {30262, IDC_SIZEWE}, // column resize
    {30260, IDC_SIZENS}, // row resize
    {30263, IDC_SIZEWE}, // over a collapsed column
    {30261, IDC_SIZENS}, // over a collapsed row
    {30275, IDC_ARROW},  // select the column from its header
    {30276, IDC_ARROW},  // from its footer
    {30278, IDC_ARROW},  // select the row from its left outer cell
    {30277, IDC_ARROW},  // from its right one
    {0, nullptr},        // inner cells, and the parts a derived window marks: none until set
    {0, nullptr},        // check box part
    {0, nullptr},        // button parts, by the hit's part index
    {0, nullptr},
    {0, nullptr},
    {0, nullptr},
    {0, nullptr}, // focus arrow part
    {0, nullptr}, // sort arrow part
    {0, nullptr}, // icon part
};
// CursorOf indexes the table by slot, so its rows must stand in the order of CursorSlot. The
// assertion catches a missing or extra row, but not two rows exchanged.
static_assert(sizeof(kCursorPictures) / sizeof(kCursorPictures[0]) == 18, "one picture per cursor slot");

// The last left press of any grid, for double clicks the system does not report (a grid that
// repaints or re-captures between two presses loses the system's own detection).
struct LastPress
{
    HWND hWnd = nullptr;
    // Kept in screen coordinates, so a grid that moves between two presses does not turn presses
    // on different spots of the screen into a double click.
    POINT ptScreen = {};
    DWORD dwTime = 0;
};
// One record serves all grids: a press in a second grid overwrites it, so pressing grid A, then B,
// then A again gives no double click.
LastPress g_lastPress;

// Modifier combinations of a press.
struct Modifiers
{
    // At most one of the three flags is true. A mixture such as Ctrl+Shift, or Alt by itself,
    // leaves them all false, and the callers then treat the press as neither plain nor extending.
    bool bCtrlAlone;
    bool bShiftAlone;
    bool bNone;
};

Modifiers ReadModifiers(UINT nFlags)
{
    const bool bCtrl = (nFlags & MK_CONTROL) != 0;
    const bool bShift = (nFlags & MK_SHIFT) != 0;
    // The flags of a mouse message carry Ctrl and Shift but no Alt, so Alt is read from the
    // keyboard state.
    const bool bAlt = ::GetKeyState(VK_MENU) < 0;
    return {bCtrl && !bShift && !bAlt, bShift && !bCtrl && !bAlt, !bCtrl && !bShift && !bAlt};
}

} // namespace

// ---- Window events ----

CPoint CVzGridBaseWnd::PointOrCursor(const CPoint* pPoint) const
{
    // A given point is taken as client coordinates and returned unchanged; null asks for the
    // cursor's present position, converted to the same coordinates.
    if (pPoint)
        return *pPoint;
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    return pt;
}

int CVzGridBaseWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    // OnLeftPress tests the same value: only the two activating codes let a press take the focus.
    return m_nMouseActivate;
}

UINT CVzGridBaseWnd::OnGetDlgCode()
{
    // Inside a dialog this keeps Enter, Esc, Tab and the arrows coming to the grid instead of
    // being used for dialog navigation.
    return DLGC_WANTARROWS | DLGC_WANTALLKEYS;
}

void CVzGridBaseWnd::OnCancelMode()
{
    // Bit 0x01 marks a cancel in progress. Destroying the editor can move the focus and releasing
    // the capture notifies this window, and both handlers can send WM_CANCELMODE again; the nested
    // call returns here.
    if (m_nStateFlags & 0x01)
        return;
    m_nStateFlags |= 0x01;
    if (m_hWndEditor && ::IsWindow(m_hWndEditor))
        ::DestroyWindow(m_hWndEditor);
    m_hWndEditor = nullptr;
    HideTips();
    // A cancel finishes the resize with the extent reached so far and does not restore the old
    // one; OnLButtonUp relies on this to commit it. It must come before the resets below, because
    // ResizeTrack reads the tracking mode and m_hitResize.
    if (m_nTrackingMode == kTrackResizeColumn || m_nTrackingMode == kTrackResizeRow)
        ResizeTrack(false, true, nullptr);
    // Cleared before the hover and the capture are dropped: CancelHover releases the capture only
    // when nothing is tracked, and OnCaptureChanged sends no further cancel for an idle grid.
    m_nTrackingMode = kTrackNone;
    m_ptTrackStart = CPoint(kNoTrackPoint, kNoTrackPoint);
    m_nResizeMin = m_nResizeMax = m_nResizeExtent = 0;
    m_hitResize.Reset();
    CancelHover(true);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_nStateFlags &= ~0x01;
}

void CVzGridBaseWnd::OnCaptureChanged(CWnd* pWnd)
{
    CVzScrollItemWnd::OnCaptureChanged(pWnd);
    // Losing the capture to another window, or to none, ends a tracking. With no tracking the
    // capture served only the hover, and nothing has to be cancelled.
    if (m_nTrackingMode != kTrackNone && (!pWnd || pWnd->m_hWnd != m_hWnd))
        SendMessage(WM_CANCELMODE);
}

void CVzGridBaseWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CVzScrollItemWnd::OnActivateApp(bActive, dwThreadID);
    if (!bActive)
        SendMessage(WM_CANCELMODE);
}

void CVzGridBaseWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CVzScrollItemWnd::OnShowWindow(bShow, nStatus);
    if (!bShow)
        SendMessage(WM_CANCELMODE);
}

void CVzGridBaseWnd::OnSize(UINT nType, int cx, int cy)
{
    CVzScrollItemWnd::OnSize(nType, cx, cy);
    // The cached layout must be dropped before RefreshAfterResize, which hit-tests against the new
    // size.
    InvalidateLayout();
    if (!IsWindowVisible())
        SendMessage(WM_CANCELMODE);
    else if (m_pContentExpandWnd && m_pContentExpandWnd->GetSafeHwnd() && m_pContentExpandWnd->IsShown())
        HideTips();
    RefreshAfterResize(true);
}

void CVzGridBaseWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CVzScrollItemWnd::OnWindowPosChanged(lpwndpos);
    InvalidateLayout();
    // Hidden by a position change, which sends no WM_SHOWWINDOW.
    if (!IsWindowVisible())
        SendMessage(WM_CANCELMODE);
    RefreshAfterResize(true);
}

// The index of a focus on an unlimited axis once clamped; -1 when no line is left for it.
int CVzGridBaseWnd::ClampedUnlimitedIndex(bool bColumns, int nIndex)
{
    // Steps back one line at a time to the nearest line still in range. It stops at 0, so the test
    // after the loop decides whether even that line is usable.
    while (nIndex > 0 && IsLineOutOfRange(bColumns, nIndex))
        --nIndex;
    if (IsLineOutOfRange(bColumns, nIndex))
        return -1;
    // The line cut by the view's far edge gives way to the one before it, which is shown whole.
    CRect rcLayout;
    GetClientLayoutRect(rcLayout);
    // Probes the last pixel of the layout on the axis asked for: with a right edge of 400 the
    // point is at x = 399, and the hit names the line that covers it.
    GridHitInfo hit(bColumns ? CPoint(rcLayout.right - 1, rcLayout.top) : CPoint(rcLayout.left, rcLayout.bottom - 1));
    HitTest(hit, false, false, false);
    const int nEdge = bColumns ? hit.m_nCellColumn : hit.m_nCellRow;
    const int nEnd = bColumns ? hit.m_rcCellOuter.right : hit.m_rcCellOuter.bottom;
    if (nIndex > 0 && nIndex == nEdge && nEnd > (bColumns ? rcLayout.right : rcLayout.bottom))
        --nIndex;
    return nIndex;
}

void CVzGridBaseWnd::RefreshAfterResize(bool bRedraw)
{
    // Size and position messages may come with no usable window behind the object, and the focus
    // calls below need one.
    if (!m_hWnd)
        return;
    const CPoint ptFocus = GetFocusCell();
    // Only an axis that shows a window on unlimited data, away from both of its ends, is clamped.
    const auto Clamps = [&](bool bColumns) {
        // A negative coordinate means no focus on that axis, so there is nothing to clamp. The two
        // axes are judged separately, and one may be clamped while the other keeps its index.
        return IsUnlimitedAxis(bColumns) && (bColumns ? ptFocus.x : ptFocus.y) >= 0 &&
               !HasItemRangeBegin(bColumns) && !HasItemRangeEnd(bColumns);
    };
    const bool bColumns = Clamps(true), bRows = Clamps(false);
    if (!bColumns && !bRows)
        return;
    CPoint ptClamped = ptFocus;
    if (bColumns)
        ptClamped.x = ClampedUnlimitedIndex(true, ptFocus.x);
    if (bRows)
        ptClamped.y = ClampedUnlimitedIndex(false, ptFocus.y);
    if (ptClamped == ptFocus)
        return;
    // One clamped axis without a usable line is enough to drop the whole focus; a focus is not
    // left with only the other coordinate valid.
    if ((bColumns && ptClamped.x < 0) || (bRows && ptClamped.y < 0))
        ResetFocus(bRedraw);
    else
        SetFocusCell(nullptr, ptClamped, false, false, true, bRedraw);
}

void CVzGridBaseWnd::OnSetFocus(CWnd* pOldWnd)
{
    CVzScrollItemWnd::OnSetFocus(pOldWnd);
    // The pointer may have rested over a cell while the window was inactive, so the hover is
    // worked out again without waiting for a mouse move.
    UpdateHover();
    Invalidate(FALSE);
}

void CVzGridBaseWnd::OnKillFocus(CWnd* pNewWnd)
{
    // The focus went to the grid's own cell editor. Going on would send WM_CANCELMODE, whose
    // handler destroys that very editor.
    if (pNewWnd && m_hWndEditor && pNewWnd->m_hWnd == m_hWndEditor)
        return;
    CVzScrollItemWnd::OnKillFocus(pNewWnd);
    SendMessage(WM_CANCELMODE);
    Invalidate(FALSE);
}

void CVzGridBaseWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerHover) {
        // The hover timer works as a one-shot: it is stopped first because UpdateHover may start
        // it again while a menu is still open.
        StopGridTimer(kTimerHover);
        UpdateHover();
        return;
    }
    if (nIDEvent == kTimerExpandDelay) {
        OnExpandDelayElapsed();
        return;
    }
    if (nIDEvent == kTimerExpandWatch) {
        OnExpandWatch();
        return;
    }
    // Swallowed, so the base class does not see this timer id.
    if (nIDEvent == kTimerReserved)
        return;
    CVzScrollItemWnd::OnTimer(nIDEvent);
}

bool CVzGridBaseWnd::DoMouseWheel(UINT nFlags, short zDelta, int x, int y)
{
    // While a cell is being edited the wheel scrolls nothing, which keeps the editor over its
    // cell. ScrollByDelta refuses in the same way.
    if (m_hWndEditor && ::IsWindow(m_hWndEditor))
        return false;
    HideTips();
    const bool bScrolled = CVzScrollItemWnd::DoMouseWheel(nFlags, zDelta, x, y);
    // Scrolling moves other cells under a pointer that stands still, and no mouse move reports it.
    UpdateHover();
    return bScrolled;
}

bool CVzGridBaseWnd::ScrollByDelta(int dx, int dy, bool bDoScroll)
{
    if (dx != 0 || dy != 0)
        HideTips();
    if (m_hWndEditor && ::IsWindow(m_hWndEditor))
        return false;
    CPoint ptOld;
    GetScrollPosPoint(ptOld);
    const bool bResult = CVzScrollItemWnd::ScrollByDelta(dx, dy, bDoScroll);
    CPoint ptNew;
    GetScrollPosPoint(ptNew);
    // The positions are compared instead of trusting bResult, so the layout is rebuilt just when
    // the view has really moved.
    if (ptNew != ptOld) {
        InvalidateLayout();
        CRect rcLayout;
        CalcClientLayout(rcLayout, false, nullptr);
        // The lines an unlimited direction holds are known only for the view just laid out: the layout
        // runs once more, marked with the unlimited directions.
        const BYTE nUnlimited = BYTE((IsUnlimitedAxis(true) ? kStateLayoutUnlimitedColumns : 0) |
                                     (IsUnlimitedAxis(false) ? kStateLayoutUnlimitedRows : 0));
        // The marks hold for this second pass only. They share m_nStateFlags with the bit that
        // guards OnCancelMode, so they are set and cleared by mask and the other bits stay as they
        // were.
        if (nUnlimited != 0) {
            m_nStateFlags |= nUnlimited;
            InvalidateLayout();
            CalcClientLayout(rcLayout, false, nullptr);
            m_nStateFlags &= BYTE(~nUnlimited);
        }
    }
    return bResult;
}

// ---- Hover and cursor ----

bool CVzGridBaseWnd::IsUnderOpenMenu() const
{
    if (!CVzPopupMenuWnd::stat_IsTopMenuOpen())
        return false;
    // A grid inside the open menu is the menu's own content.
    const CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    // With a menu open but none tracked, the grid counts as lying under it.
    return !pMenu || !::IsChild(pMenu->m_hWnd, m_hWnd);
}

// Tells whether the grid may hover now. A grid without a top-level parent passes, since there is
// no window whose activation could be asked for.
bool CVzGridBaseWnd::IsTopLevelActive()
{
    CWnd* pTop = GetTopLevelParent();
    if (!pTop || ::GetActiveWindow() == pTop->GetSafeHwnd())
        return true;
    // Pop-up menus never become active: a grid in the open menu hovers while the menu is tracked.
    const CVzPopupMenuWnd* pMenu = CVzPopupMenuWnd::stat_GetTrackedMenu();
    return pMenu && ::IsChild(pMenu->m_hWnd, m_hWnd);
}

bool CVzGridBaseWnd::UpdateHover(const CPoint* pPoint)
{
    // Returns true only when the hover was fully processed. On false OnMouseMove hands the move to
    // the base class, and sets the cursor itself if the grid holds the capture.
    if (!m_hWnd || OnBaseGridIsHoverSuspended())
        return false;
    // Under an open menu the hover waits, looking again shortly, until the menu has closed.
    if (IsUnderOpenMenu()) {
        // The old hover is left as it stands. The timer leads back here through OnTimer, and the
        // wait ends once IsUnderOpenMenu returns false.
        StartGridTimer(kTimerHover, kHoverRecheckPeriod);
        return false;
    }
    if (!IsTopLevelActive()) {
        CancelHover(true);
        return false;
    }
    const CPoint pt = PointOrCursor(pPoint);
    CPoint ptScreen = pt;
    ClientToScreen(&ptScreen);
    // The grid's own pop-ups over the point keep the hover.
    if (!IsGridOrItsPopup(::WindowFromPoint(ptScreen))) {
        CancelHover(true);
        return false;
    }
    // With none of these styles there is no highlight, tip or expansion to manage, and the hit
    // test is saved.
    if (!(m_dwScrollItemExStyle & (kExHoverInner | kExHoverOuter | kExTipsAndExpand)))
        return false;
    GridHitInfo hit(pt);
    HitTest(hit, false, true, false);
    // Asked again on the same cell as long as m_hitTip names no column, so a pointer resting in
    // one cell can still get its tip.
    if (!hit.IsSameCell(m_hitHover, false, false, false) || m_hitTip.m_nCellColumn < 0)
        ShowTipOrExpand(hit);
    // A copy, because m_hitHover is replaced only after the notifications, which need both the
    // cell left and the cell entered.
    const GridHitInfo hitOld = m_hitHover;
    if (m_dwScrollItemExStyle & (kExHoverInner | kExHoverOuter)) {
        if (GridHitInfo::stat_IsSameCell(hit, hitOld, false, false, false)) {
            OnBaseGridHoverChanged(hit, hitOld, false);
        } else {
            // A change of cell is told in two steps, first leaving and then entering. Going from
            // row 3 to row 4 sends an empty hit with row 3, then row 4 with row 3; entering a cell
            // whose kind has no hover style sends only the first.
            if (hitOld.m_nCellColumn >= 0 || hitOld.m_nCellRow >= 0)
                OnBaseGridHoverChanged(GridHitInfo(), hitOld, true);
            // Both types must be 0 besides the inner flag; any other cell counts as outer and
            // needs kExHoverOuter.
            const bool bInner = (hit.m_dwWhereFlags & GridHitInfo::kInner) && hit.GetColumnType() == 0 &&
                                hit.GetRowType() == 0;
            const bool bHasCell = hit.m_nCellColumn >= 0 && hit.m_nCellRow >= 0;
            if (bHasCell && ((bInner && (m_dwScrollItemExStyle & kExHoverInner)) ||
                             (!bInner && (m_dwScrollItemExStyle & kExHoverOuter))))
                OnBaseGridHoverChanged(hit, hitOld, false);
        }
    }
    // Stored even when the pointer is over no cell, so the next cell entered is recognised as a
    // change.
    m_hitHover = hit;
    // The cursor follows the hover: after a wheel or key scroll or a focus change too, not only on WM_SETCURSOR.
    HoverFromPoint(pt);
    return true;
}

void CVzGridBaseWnd::OnBaseGridHoverChanged(const GridHitInfo& hitNew, const GridHitInfo& hitOld, bool bHideTips)
{
    // Done before the early return below, so a call with equal hits still hides the tips.
    if (bHideTips)
        HideTips();
    if (!(m_dwScrollItemExStyle & (kExHoverInner | kExHoverOuter)) ||
        GridHitInfo::stat_IsSameCell(hitNew, hitOld, false, false, false))
        return;
    if (hitOld.m_nCellColumn >= 0 || hitOld.m_nCellRow >= 0) {
        // Only the highlight's area is repainted. The capture is given back in the same step
        // unless a tracking owns it, as a drag or resize would otherwise be cancelled through
        // OnCaptureChanged.
        InvalidateHoverHighlight(hitOld);
        if (::GetCapture() == m_hWnd && m_nTrackingMode == kTrackNone)
            ::ReleaseCapture();
    }
    // The capture tells the grid when the pointer leaves it, which ends the hover.
    if (hitNew.m_nCellColumn >= 0 || hitNew.m_nCellRow >= 0) {
        InvalidateHoverHighlight(hitNew);
        if (::GetCapture() != m_hWnd)
            SetMouseCapture(m_hWnd);
    }
}

void CVzGridBaseWnd::CancelHover(bool bRelease)
{
    if (m_hWnd) {
        // All three timers act on the hovered cell, so they stop together with the hover; one that
        // fired later would bring the tip or expansion back.
        StopGridTimer(kTimerHover);
        StopGridTimer(kTimerExpandDelay);
        StopGridTimer(kTimerExpandWatch);
    }
    HideTips();
    if (m_hitHover.m_nCellColumn >= 0 || m_hitHover.m_nCellRow >= 0) {
        // The copy outlives the Reset below. Since old and new are equal here, the notification
        // stops after hiding the tips, and the highlight has to be invalidated separately.
        const GridHitInfo hitOld = m_hitHover;
        OnBaseGridHoverChanged(hitOld, hitOld, true);
        InvalidateHoverHighlight(hitOld);
        // Reset before the cursor is set, so the choice is made for an empty hit and not for the
        // cell just left.
        m_hitHover.Reset();
        if (m_hWnd)
            OnBaseGridSetCursor(m_hitHover);
    }
    // A caller passing false keeps the capture, as ResizeTrack does at its start. A running
    // tracking keeps it in either case.
    if (bRelease && m_hWnd && ::GetCapture() == m_hWnd && m_nTrackingMode == kTrackNone)
        ::ReleaseCapture();
}

HCURSOR CVzGridBaseWnd::CursorOf(CursorSlot slot)
{
    // Each is loaded when first shown: a grid made asks for nothing it may never show.
    if (m_hCursors[slot] == nullptr) {
        const CursorPicture& picture = kCursorPictures[slot];
        // Only a picture loaded from the resources gets its owned bit, for example bit 1 (value 2)
        // for slot 1. System cursors are shared and must not be destroyed, so their bit stays
        // clear.
        if (picture.nId != 0 && (m_hCursors[slot] = LoadRawCursorResource(picture.nId)) != nullptr)
            m_dwOwnedCursors |= 1u << slot;
        else if (picture.pszSystem)
            m_hCursors[slot] = ::LoadCursor(nullptr, picture.pszSystem);
    }
    // Null when the slot has neither picture nor system cursor. The table is then consulted again
    // at the next call, which costs no load.
    return m_hCursors[slot];
}

void CVzGridBaseWnd::DestroyOwnedCursors()
{
    for (int slot = 0; slot < kCursorCount; ++slot) {
        if (m_dwOwnedCursors & (1u << slot))
            ::DestroyCursor(m_hCursors[slot]);
        // Cleared for shared cursors as well, so that CursorOf looks up each slot afresh if it is
        // used again.
        m_hCursors[slot] = nullptr;
    }
    m_dwOwnedCursors = 0;
}

void CVzGridBaseWnd::SetHitCursor(CursorSlot slot, HCURSOR hCursor)
{
    // The grid owns a cursor set here: it destroys it on replacement or in DestroyOwnedCursors, so
    // the caller must not destroy it or pass a shared one. Null empties the slot, and CursorOf
    // then returns to the table's picture.
    if (m_dwOwnedCursors & (1u << slot))
        ::DestroyCursor(m_hCursors[slot]);
    m_hCursors[slot] = hCursor;
    if (hCursor)
        m_dwOwnedCursors |= 1u << slot;
    else
        m_dwOwnedCursors &= ~(1u << slot);
}

HCURSOR CVzGridBaseWnd::HitPartCursorOf(const GridHitInfo& hit)
{
    // The first matching flag decides, so a focus arrow wins over a sort arrow, and both win over
    // an icon. A part whose slot is empty returns null at once instead of falling back to the
    // inner cell's cursor.
    const DWORD dwFlags = hit.m_dwWhereFlags;
    if (dwFlags & GridHitInfo::kPartFocusArrow)
        return CursorOf(kCursorFocusArrow);
    if (dwFlags & GridHitInfo::kPartSortArrow)
        return CursorOf(kCursorSortArrow);
    if (dwFlags & GridHitInfo::kPartIcon)
        return CursorOf(kCursorPartIcon);
    // The part code is the offset from the first button slot: code 2 takes the third. A code
    // beyond the last slot would reach the cursors of other parts, so it is skipped and the tests
    // below go on.
    if ((dwFlags & GridHitInfo::kPartButton) && hit.m_nCellPartCode >= 0 &&
        hit.m_nCellPartCode <= kCursorPartButtonLast - kCursorPartButton)
        return CursorOf(CursorSlot(kCursorPartButton + hit.m_nCellPartCode));
    if (dwFlags & GridHitInfo::kPartCheck)
        return CursorOf(kCursorPartCheck);
    if (hit.IsInnerCell())
        return CursorOf(kCursorInner);
    return nullptr;
}

HCURSOR CVzGridBaseWnd::SelectionCursorOf(const GridHitInfo& hit)
{
    if (!(hit.m_dwWhereFlags & GridHitInfo::kOuter))
        return nullptr;
    // The low four bits carry the side. They are compared for equality, so a hit that has two
    // sides at once gets no selection cursor.
    const DWORD dwSide = hit.m_dwWhereFlags & 0xF;
    if (hit.m_nCellColumn >= 0 && (m_dwScrollItemStyle & kStyleOuterSelectsColumns)) {
        if (dwSide == GridHitInfo::kOuterTop)
            return CursorOf(kCursorSelectTop);
        if (dwSide == GridHitInfo::kOuterBottom)
            return CursorOf(kCursorSelectBottom);
    }
    if (hit.m_nCellRow >= 0 && (m_dwScrollItemStyle & kStyleOuterSelectsRows)) {
        if (dwSide == GridHitInfo::kOuterLeft)
            return CursorOf(kCursorSelectLeft);
        if (dwSide == GridHitInfo::kOuterRight)
            return CursorOf(kCursorSelectRight);
    }
    return nullptr;
}

bool CVzGridBaseWnd::OnBaseGridSetCursor(const GridHitInfo& hit)
{
    HCURSOR hCursor = nullptr;
    // While a line is resized the cursor depends on the tracked extent alone, not on the cell
    // under the pointer, and changes when the line collapses to nothing.
    if (m_nTrackingMode == kTrackResizeColumn) {
        hCursor = CursorOf(m_nResizeExtent < 1 ? kCursorResizeColumnCollapsed : kCursorResizeColumn);
    } else if (m_nTrackingMode == kTrackResizeRow) {
        hCursor = CursorOf(m_nResizeExtent < 1 ? kCursorResizeRowCollapsed : kCursorResizeRow);
    } else if (m_nTrackingMode != kTrackNone) {
        // Selection and drag trackings leave the cursor as it was when they began.
        return true;
    } else if ((m_dwScrollItemStyle & kStyleResizeAny) && hit.m_nCellColumn >= 0 && hit.m_nCellRow >= 0) {
        const DWORD dwFlags = hit.m_dwWhereFlags;
        const int nColumnType = hit.GetColumnType(), nRowType = hit.GetRowType();
        const bool bInner = nColumnType == 0 && nRowType == 0;
        int nMin, nMax;
        // Rows are tested before columns, as in StartResizing, so where both edges meet the cursor
        // agrees with what a press does. An inner cell and an outer cell beside the rows need
        // different styles, and a corner cell, with both types nonzero, resizes nothing. The range
        // itself is not used here; only the answer that the line has one counts.
        if ((dwFlags & (GridHitInfo::kEdgeTop | GridHitInfo::kEdgeBottom)) &&
            ((bInner && (m_dwScrollItemStyle & kStyleResizeInnerRows)) ||
             (nColumnType != 0 && nRowType == 0 && (m_dwScrollItemStyle & kStyleResizeOuterRows))) &&
            GetRowExtentRange(hit.m_nCellRow, nMin, nMax))
            hCursor = CursorOf(hit.m_rcCellOuter.Height() == 0 ? kCursorResizeRowCollapsed : kCursorResizeRow);
        else if ((dwFlags & (GridHitInfo::kEdgeLeft | GridHitInfo::kEdgeRight)) &&
                 ((bInner && (m_dwScrollItemStyle & kStyleResizeInnerColumns)) ||
                  (nRowType != 0 && nColumnType == 0 && (m_dwScrollItemStyle & kStyleResizeOuterColumns))) &&
                 GetColumnExtentRange(hit.m_nCellColumn, nMin, nMax))
            hCursor = CursorOf(hit.m_rcCellOuter.Width() == 0 ? kCursorResizeColumnCollapsed
                                                               : kCursorResizeColumn);
    }
    // The resize edges come first, then a part of the cell, then whole-line selection, then the
    // default. Each step runs only if the one before gave no cursor.
    if (!hCursor && m_nTrackingMode == kTrackNone)
        hCursor = HitPartCursorOf(hit);
    if (!hCursor && m_nTrackingMode == kTrackNone)
        hCursor = SelectionCursorOf(hit);
    if (!hCursor)
        hCursor = CursorOf(kCursorDefault);
    ::SetCursor(hCursor);
    return true;
}

bool CVzGridBaseWnd::HoverFromPoint(CPoint point)
{
    GridHitInfo hit(point);
    // Uses the same hit test arguments as the resize test in OnLeftPress, so the edges that show a
    // resize cursor are those a press will catch.
    HitTest(hit, true, true, false);
    return OnBaseGridSetCursor(hit);
}

BOOL CVzGridBaseWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Scroll bars and borders keep the base class's cursors; only the client area is decided by
    // the hit.
    if (nHitTest == HTCLIENT) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (HoverFromPoint(pt))
            return TRUE;
    }
    return CVzScrollItemWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Presses ----

bool CVzGridBaseWnd::OnBaseGridMouseClick(int, int nEvent, UINT, CPoint)
{
    // As the callers here use it, the button is 1 for left, 2 for right and 4 for middle, and the
    // event is 0 for a release, 1 for a press, 2 for a double click and 3 for a left press without
    // modifiers about to select. Returning true tells a caller that looks at the result that the
    // click is dealt with.
    if (nEvent >= 1 && nEvent <= 3)
        HideTips();
    return false;
}

void CVzGridBaseWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_nTrackingMode != kTrackNone) {
        // The message does nothing if a cancel is already running further up the stack. The mode
        // then still stands, and the press is dropped instead of starting a second tracking.
        SendMessage(WM_CANCELMODE);
        if (m_nTrackingMode != kTrackNone)
            return;
    }
    OnLeftPress(nFlags, point);
}

void CVzGridBaseWnd::OnLeftPress(UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    const DWORD dwNow = ::GetTickCount();
    // The subtraction is unsigned, so it survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10
    // gives 0x20, 32 milliseconds.
    const bool bDouble = g_lastPress.hWnd == m_hWnd && g_lastPress.ptScreen.x == ptScreen.x &&
                         g_lastPress.ptScreen.y == ptScreen.y &&
                         dwNow - g_lastPress.dwTime <= ::GetDoubleClickTime();
    // Stored after a double click too, so a third quick press on the same point is again reported
    // as a double one.
    g_lastPress = {m_hWnd, ptScreen, dwNow};
    // The focus is taken before the click is announced, so whatever handles the press finds the
    // grid focused.
    if (::GetFocus() != m_hWnd && (m_nMouseActivate == MA_ACTIVATE || m_nMouseActivate == MA_ACTIVATEANDEAT)) {
        ActivateOwnMdiChild();
        // Activating the MDI child may already have brought the focus to the grid.
        if (::GetFocus() != m_hWnd)
            SetFocus();
    }
    if (OnBaseGridMouseClick(1, bDouble ? 2 : 1, nFlags, point))
        return;
    GridHitInfo hit(point);
    HitTest(hit, true, true, false);
    // Resizing is tried before dragging, and dragging before selecting: a press on a line's edge
    // must neither move the focus nor change the selection.
    if (StartResizing(hit))
        return;
    GridHitInfo hitDrag(point);
    HitTest(hitDrag, false, false, false);
    // The test is more than a question: it can move the focus and select the pressed cell. On true
    // the press stays undecided until OnMouseMove starts the drag or OnLButtonUp takes it as a
    // click.
    if (OnBaseGridDragTest(hitDrag)) {
        BeginTracking(kTrackDragPending, point);
        return;
    }
    // One valid coordinate is enough here; SelectByClick and its helpers check what their own kind
    // of selection needs.
    if (GetSelectionKind() != kSelectNone && (hitDrag.m_nCellColumn >= 0 || hitDrag.m_nCellRow >= 0))
        SelectByClick(hitDrag, nFlags, point);
}

namespace {

// The first window at or above hWnd that is an MDI child; null outside one.
HWND MdiChildOf(HWND hWnd)
{
    for (HWND hAt = hWnd; hAt; hAt = ::GetParent(hAt)) {
        if (::GetWindowLongPtr(hAt, GWL_EXSTYLE) & WS_EX_MDICHILD)
            return hAt;
        // For a top-level window GetParent returns the owner, so the climb stops at the first
        // window that is not a child and does not continue into another window's frame.
        if (!(::GetWindowLongPtr(hAt, GWL_STYLE) & WS_CHILD))
            break;
    }
    return nullptr;
}

} // namespace

// A press in a grid of an MDI child that does not hold the focus activates that child first, as a
// press on its frame would.
void CVzGridBaseWnd::ActivateOwnMdiChild()
{
    const HWND hChild = MdiChildOf(m_hWnd);
    // Nothing to do outside MDI, or when the focus is already somewhere in the same child.
    if (!hChild || hChild == MdiChildOf(::GetFocus()))
        return;
    if (const HWND hClient = ::GetParent(hChild))
        ::SendMessage(hClient, WM_MDIACTIVATE, WPARAM(hChild), 0);
    // The activation is sent, not posted, so its handlers have run by now and may have destroyed
    // the child.
    if (::IsWindow(hChild))
        ::SetFocus(hChild);
}

bool CVzGridBaseWnd::StartResizing(GridHitInfo& hit)
{
    if (!(m_dwScrollItemStyle & kStyleResizeAny) || hit.m_nCellColumn < 0 || hit.m_nCellRow < 0)
        return false;
    const DWORD dwFlags = hit.m_dwWhereFlags;
    const int nColumnType = hit.GetColumnType(), nRowType = hit.GetRowType();
    const bool bInner = nColumnType == 0 && nRowType == 0;
    // The right or bottom edge of a joined cell resizes its last line.
    const CSize span = GetCellJoinSpan(hit.m_nCellColumn, hit.m_nCellRow, nColumnType, nRowType);
    if ((dwFlags & (GridHitInfo::kEdgeLeft | GridHitInfo::kEdgeRight)) && span.cx > 1) {
        hit.m_nCellColumn += span.cx - 1;
        // The rectangles are read again because the extent is measured from them. With a press in
        // column 3 and a span of 2, the hit moves to column 4 and the resize starts from that
        // column's own width, not from that of the joined cell.
        GetCellRects(hit.m_nCellColumn, hit.m_nCellRow, nColumnType, nRowType, &hit.m_rcCellOuter, &hit.m_rcCellInner);
    }
    if ((dwFlags & (GridHitInfo::kEdgeTop | GridHitInfo::kEdgeBottom)) && span.cy > 1) {
        hit.m_nCellRow += span.cy - 1;
        GetCellRects(hit.m_nCellColumn, hit.m_nCellRow, nColumnType, nRowType, &hit.m_rcCellOuter, &hit.m_rcCellInner);
    }
    int nMode = kTrackNone;
    // The range calls also fill m_nResizeMin and m_nResizeMax, the limits for the whole tracking.
    // They stand last in each condition, so they run only for an edge whose style allows resizing.
    if ((dwFlags & (GridHitInfo::kEdgeTop | GridHitInfo::kEdgeBottom)) &&
        ((bInner && (m_dwScrollItemStyle & kStyleResizeInnerRows)) ||
         (nColumnType != 0 && nRowType == 0 && (m_dwScrollItemStyle & kStyleResizeOuterRows))) &&
        GetRowExtentRange(hit.m_nCellRow, m_nResizeMin, m_nResizeMax)) {
        nMode = kTrackResizeRow;
        m_nResizeExtent = hit.m_rcCellOuter.Height();
    } else if ((dwFlags & (GridHitInfo::kEdgeLeft | GridHitInfo::kEdgeRight)) &&
               ((bInner && (m_dwScrollItemStyle & kStyleResizeInnerColumns)) ||
                (nRowType != 0 && nColumnType == 0 && (m_dwScrollItemStyle & kStyleResizeOuterColumns))) &&
               GetColumnExtentRange(hit.m_nCellColumn, m_nResizeMin, m_nResizeMax)) {
        nMode = kTrackResizeColumn;
        m_nResizeExtent = hit.m_rcCellOuter.Width();
    }
    if (nMode == kTrackNone)
        return false;
    OnBaseGridAdjustExtent(m_nResizeExtent, m_nResizeMin, m_nResizeMax, hit, nMode == kTrackResizeColumn);
    // The mode is set before the calls below because OnBaseGridSetCursor, ResizeEdgeStart and
    // ResizeTrack all read it to tell columns from rows.
    m_nTrackingMode = nMode;
    OnBaseGridSetCursor(hit);
    m_hitResize = hit;
    m_ptTrackStart = hit.m_ptWhere;
    OnBaseGridAdjustResizeHit(m_hitResize);
    SetMouseCapture(m_hWnd);
    // The start call records how far from the edge the line was grabbed. It needs m_hitResize in
    // place, and it already draws the first tracker line unless the resize is live.
    ResizeTrack(true, false, &hit.m_ptWhere);
    return true;
}

void CVzGridBaseWnd::BeginTracking(int nMode, CPoint point)
{
    m_nTrackingMode = nMode;
    m_ptTrackStart = point;
    SetMouseCapture(m_hWnd);
}

void CVzGridBaseWnd::SelectByClick(const GridHitInfo& hit, UINT nFlags, CPoint point)
{
    const Modifiers mods = ReadModifiers(nFlags);
    // The selection is kept only if multiple ranges are allowed and Ctrl or Shift is held alone. A
    // plain click and Ctrl+Shift both replace it.
    const bool bReplace = !((m_dwScrollItemStyle & kStyleMultipleRanges) && (mods.bCtrlAlone || mods.bShiftAlone));
    // A plain press is announced once more as event 3, after the resize and drag tests; a handler
    // returning true keeps it from selecting.
    if (mods.bNone && OnBaseGridMouseClick(1, 3, nFlags, point))
        return;
    const DWORD dwKind = GetSelectionKind();
    const DWORD dwSides = hit.m_dwWhereFlags & 0xF;
    const bool bOuter = (hit.m_dwWhereFlags & GridHitInfo::kOuter) != 0;
    if (bOuter) {
        // Exactly one side must be set, so a corner cell is neither and selects nothing. The
        // counts are checked because a whole line is built from 0 to count - 1.
        const bool bSide = dwSides == GridHitInfo::kOuterLeft || dwSides == GridHitInfo::kOuterRight;
        const bool bHeader = dwSides == GridHitInfo::kOuterTop || dwSides == GridHitInfo::kOuterBottom;
        if (bSide && (m_dwScrollItemStyle & kStyleOuterSelectsRows) && m_nColumnCount > 0 &&
            (dwKind == kSelectRows || (dwKind == kSelectCells && (m_dwScrollItemStyle & kStyleMultiRowRange))))
            SelectOuterLine(hit, true, bReplace, mods.bShiftAlone);
        else if (bHeader && (m_dwScrollItemStyle & kStyleOuterSelectsColumns) && m_nRowCount > 0 &&
                 (dwKind == kSelectColumns ||
                  (dwKind == kSelectCells && (m_dwScrollItemStyle & kStyleMultiColumnRange))))
            SelectOuterLine(hit, false, bReplace, mods.bShiftAlone);
        return;
    }
    if (!(hit.m_dwWhereFlags & GridHitInfo::kInner) || hit.m_nCellColumn < 0 || hit.m_nCellRow < 0)
        return;
    if (dwKind == kSelectColumns)
        SelectInnerLine(hit, false, bReplace, mods.bNone, mods.bShiftAlone, mods.bCtrlAlone);
    else if (dwKind == kSelectRows)
        SelectInnerLine(hit, true, bReplace, mods.bNone, mods.bShiftAlone, mods.bCtrlAlone);
    else
        SelectInnerCell(hit, bReplace, mods.bShiftAlone, mods.bCtrlAlone);
}

// A click on an outer cell beside rows (bRows) or on a header or footer cell selects its whole line.
void CVzGridBaseWnd::SelectOuterLine(const GridHitInfo& hit, bool bRows, bool bReplace, bool bShiftAlone)
{
    const int nLine = bRows ? hit.m_nCellRow : hit.m_nCellColumn;
    const DWORD dwSpanBit = bRows ? kStyleMultiRowRange : kStyleMultiColumnRange;
    const bool bNearSide = (hit.m_dwWhereFlags & (bRows ? GridHitInfo::kOuterLeft : GridHitInfo::kOuterTop)) != 0;
    // Ranges include both ends and may run backwards. With 5 columns this is 4, and a click on the
    // left outer cell of row 2 gives left 4 and right 0: the anchor is at the far side and the
    // moving end at the click.
    const int nLastAcross = (bRows ? m_nColumnCount : m_nRowCount) - 1;
    // Shift changes the end of the last range and keeps its anchor. If that range covers rows 2 to
    // 2, a click on row 6 makes it 2 to 6, and a following click on row 1 makes it 2 to 1, still
    // anchored at 2.
    if ((m_dwScrollItemStyle & dwSpanBit) && bShiftAlone && !IsSelectionEmpty()) {
        CRect rc = m_arrSelection[m_arrSelection.GetSize() - 1];
        LONG& nEnd = bRows ? rc.bottom : rc.right;
        if (nEnd != nLine) {
            nEnd = nLine;
            AddToSelection(rc, false, true, false);
        }
        CPoint ptFocus = GetFocusCell();
        (bRows ? ptFocus.y : ptFocus.x) = nLine;
        SetFocusCell(nullptr, ptFocus, !bRows, bRows, false, true);
        return;
    }
    // The anchor is at the side the click came from.
    CRect rc = bRows ? CRect(bNearSide ? nLastAcross : 0, nLine, bNearSide ? 0 : nLastAcross, nLine)
                     : CRect(nLine, bNearSide ? nLastAcross : 0, nLine, bNearSide ? 0 : nLastAcross);
    // A joined outer cell selects every line it covers: with a row span of 3 at row 4 the range
    // runs from row 4 to row 6.
    const CSize span = GetCellJoinSpan(hit.m_nCellColumn, hit.m_nCellRow, hit.GetColumnType(), hit.GetRowType());
    if (bRows && span.cy > 1)
        rc.bottom += span.cy - 1;
    if (!bRows && span.cx > 1)
        rc.right += span.cx - 1;
    // Without kStyleFocusToRangeEnd the focus goes to the clicked line and keeps its place across
    // it. A missing coordinate becomes 0, so that the focus names a real cell.
    if (!(m_dwScrollItemStyle & kStyleFocusToRangeEnd)) {
        CPoint ptFocus = GetFocusCell();
        if (bRows) {
            ptFocus.y = nLine;
            if (ptFocus.x < 0)
                ptFocus.x = 0;
        } else {
            ptFocus.x = nLine;
            if (ptFocus.y < 0)
                ptFocus.y = 0;
        }
        SetFocusCell(nullptr, ptFocus, false, false, false, false);
    }
    AddToSelection(rc, bReplace, false, false);
    if (bRows)
        EnsureRowVisible(nLine, false);
    else
        EnsureColumnVisible(nLine, false);
    Invalidate(FALSE);
    // Tracking starts after the range has been added, because TrackSelection edits the last range
    // and does nothing on an empty selection.
    if ((m_dwScrollItemStyle & kStyleDragSelection) && (m_dwScrollItemStyle & dwSpanBit))
        BeginTracking(bRows ? kTrackOuterRows : kTrackOuterColumns, hit.m_ptWhere);
}

void CVzGridBaseWnd::SelectInnerLine(const GridHitInfo& hit, bool bRows, bool bReplace, bool bNoModifiers,
                                     bool bShiftAlone, bool bCtrlAlone)
{
    const int nLine = bRows ? hit.m_nCellRow : hit.m_nCellColumn;
    const DWORD dwSpanBit = bRows ? kStyleMultiRowRange : kStyleMultiColumnRange;
    if (OnBaseGridIsDragEnabled() && (m_dwScrollItemStyle & dwSpanBit)) {
        // A plain press waits for the release, which tells a click from a drag of the selection.
        if (bNoModifiers)
            return;
        // OnBaseGridDragTest runs earlier in the same press and has already selected a
        // Ctrl-pressed cell that was not selected. The line is therefore found selected here and
        // must not be processed a second time. The -1 stands for the coordinate across the line.
        if (bCtrlAlone && !bReplace && IsCellSelected(bRows ? -1 : nLine, bRows ? nLine : -1))
            return;
    }
    if ((m_dwScrollItemStyle & dwSpanBit) && bShiftAlone && !IsSelectionEmpty()) {
        // Only the end along the selected axis moves; the anchor and the extent across the lines
        // stay as in the last range.
        CRect rc = m_arrSelection[m_arrSelection.GetSize() - 1];
        (bRows ? rc.bottom : rc.right) = nLine;
        AddToSelection(rc, false, true, true);
        return;
    }
    SelectCell(CPoint(hit.m_nCellColumn, hit.m_nCellRow), bReplace, false, false);
    if (!(m_dwScrollItemStyle & kStyleFocusToRangeEnd))
        SetFocusCell(nullptr, CPoint(hit.m_nCellColumn, hit.m_nCellRow), !bRows, bRows, false, true);
    if (bRows)
        EnsureRowVisible(nLine, true);
    else
        EnsureColumnVisible(nLine, true);
    if ((m_dwScrollItemStyle & kStyleDragSelection) && (m_dwScrollItemStyle & dwSpanBit))
        BeginTracking(bRows ? kTrackRows : kTrackColumns, hit.m_ptWhere);
}

void CVzGridBaseWnd::SelectInnerCell(const GridHitInfo& hit, bool bReplace, bool bShiftAlone, bool bCtrlAlone)
{
    const int nColumn = hit.m_nCellColumn, nRow = hit.m_nCellRow;
    // A virtual axis may reach past its count, so the limit is checked only for the others.
    if ((GetHorzScrollMode() != kModeVirtual && nColumn >= m_nColumnCount) ||
        (GetVertScrollMode() != kModeVirtual && nRow >= m_nRowCount))
        return;
    const bool bSpanRows = (m_dwScrollItemStyle & kStyleMultiRowRange) != 0;
    const bool bSpanColumns = (m_dwScrollItemStyle & kStyleMultiColumnRange) != 0;
    // The replacing case calls SetFocusCell alone, with its fifth argument true. The branches
    // below that change the selection themselves pass false there.
    if (bReplace) {
        SetFocusCell(nullptr, CPoint(nColumn, nRow), true, true, true, true);
    } else if ((bSpanRows || bSpanColumns) && OnBaseGridIsDragEnabled() && bCtrlAlone &&
               IsCellSelected(nColumn, nRow)) {
        return;
    } else if ((bSpanRows || bSpanColumns) && bShiftAlone && !IsSelectionEmpty()) {
        CRect rc = m_arrSelection[m_arrSelection.GetSize() - 1];
        const CRect rcOld = rc;
        // Only an axis that allows ranges follows the click. From a last range at column 1, row 1,
        // Shift on column 4, row 3 gives columns 1 to 4 and rows 1 to 3 with both styles, but with
        // multi-row ranges alone just rows 1 to 3 of column 1.
        if (bSpanRows)
            rc.bottom = nRow;
        if (bSpanColumns)
            rc.right = nColumn;
        if (rc != rcOld)
            AddToSelection(rc, false, true, false);
        SetFocusCell(nullptr, CPoint(nColumn, nRow), true, true, false, true);
    } else {
        SelectCell(CPoint(nColumn, nRow), false, false, false);
        if (!(m_dwScrollItemStyle & kStyleFocusToRangeEnd))
            SetFocusCell(nullptr, CPoint(nColumn, nRow), true, true, false, true);
        Invalidate(FALSE);
    }
    if (m_dwScrollItemStyle & kStyleDragSelection) {
        // The styles decide which axes the drag may stretch. With neither of them the click is
        // complete and no capture is taken.
        const int nMode = bSpanRows && bSpanColumns ? kTrackCells
                          : bSpanRows               ? kTrackCellsRow
                          : bSpanColumns            ? kTrackCellsColumn
                                                    : kTrackNone;
        if (nMode != kTrackNone)
            BeginTracking(nMode, hit.m_ptWhere);
    }
}

// ---- Moves ----

void CVzGridBaseWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    switch (m_nTrackingMode) {
    case kTrackNone:
        // The hover sets the cursor; while the grid holds the capture the system sends no WM_SETCURSOR either.
        if (!UpdateHover(&point)) {
            CVzScrollItemWnd::OnMouseMove(nFlags, point);
            // The handle is checked again because the base class's handler has run in between and
            // the window may be gone.
            if (m_hWnd && ::GetCapture() == m_hWnd)
                HoverFromPoint(point);
        }
        return;
    case kTrackResizeColumn:
    case kTrackResizeRow:
        ResizeTrack(false, false, &point);
        return;
    case kTrackDragPending: {
        const CSize threshold = OnBaseGridGetDragThreshold();
        GridHitInfo hit(point);
        HitTest(hit, false, false, false);
        // The press stays pending only while the pointer is within the threshold on both axes and
        // in the pressed cell. With a threshold of 4 by 4, moving 3 right and 2 down waits, while
        // moving 5 right starts the drag, as does 1 pixel that enters another cell.
        if (abs(point.x - m_ptTrackStart.x) <= threshold.cx && abs(point.y - m_ptTrackStart.y) <= threshold.cy &&
            GridHitInfo::stat_IsSameCell(hit, m_hitDragStart, false, false, false))
            return;
        ::ReleaseCapture();
        // Releasing the capture has sent WM_CAPTURECHANGED, and the cancel it triggers has already
        // cleared the pending mode, so the drag starts with no tracking running. m_hitDragStart is
        // not touched by that cancel.
        OnBaseGridDragStart(m_hitDragStart);
        return;
    }
    default:
        TrackSelection(point);
        return;
    }
}

void CVzGridBaseWnd::TrackSelection(CPoint point)
{
    const int nMode = m_nTrackingMode;
    CPoint ptTest = point;
    // Whole-line modes keep the other coordinate of the press, so the pointer may leave the band.
    if (nMode == kTrackOuterRows || nMode == kTrackRows)
        ptTest.x = m_ptTrackStart.x;
    if (nMode == kTrackOuterColumns || nMode == kTrackColumns)
        ptTest.y = m_ptTrackStart.y;
    GridHitInfo hit(ptTest);
    HitTest(hit, false, false, false);
    // Beyond the cells the last valid range stays as it is. An empty selection has no range to
    // extend.
    if (hit.m_nCellColumn < 0 || hit.m_nCellRow < 0 || IsSelectionEmpty())
        return;
    const DWORD dwSides = hit.m_dwWhereFlags & 0xF;
    const bool bInner = (hit.m_dwWhereFlags & GridHitInfo::kInner) && hit.GetColumnType() == 0 &&
                        hit.GetRowType() == 0;
    const bool bSideHit = (hit.m_dwWhereFlags & GridHitInfo::kOuter) &&
                          (dwSides == GridHitInfo::kOuterLeft || dwSides == GridHitInfo::kOuterRight);
    const bool bHeaderHit = (hit.m_dwWhereFlags & GridHitInfo::kOuter) &&
                            (dwSides == GridHitInfo::kOuterTop || dwSides == GridHitInfo::kOuterBottom);
    // Works on a copy of the last range, whose top and left are the anchor while bottom and right
    // follow the pointer. The comparison with rcOld further down makes moves within one cell cost
    // nothing.
    CRect rc = m_arrSelection[m_arrSelection.GetSize() - 1];
    const CRect rcOld = rc;
    CPoint ptFocus = GetFocusCell();
    bool bRowsMove = false, bColumnsMove = false;
    // Each mode accepts only hits of its own kind. A drag begun on a header ignores inner cells,
    // while the single-axis cell modes also accept the outer cells along their axis.
    switch (nMode) {
    case kTrackOuterRows:
        bRowsMove = bSideHit;
        break;
    case kTrackOuterColumns:
        bColumnsMove = bHeaderHit;
        break;
    case kTrackRows:
        bRowsMove = bInner;
        break;
    case kTrackColumns:
        bColumnsMove = bInner;
        break;
    case kTrackCellsRow:
        bRowsMove = bInner || bSideHit;
        break;
    case kTrackCellsColumn:
        bColumnsMove = bInner || bHeaderHit;
        break;
    case kTrackCells:
        bRowsMove = bColumnsMove = bInner;
        break;
    default:
        return;
    }
    if (bRowsMove) {
        rc.bottom = hit.m_nCellRow;
        // Without multi-row ranges a single row follows the mouse.
        if (!(m_dwScrollItemStyle & kStyleMultiRowRange))
            rc.top = hit.m_nCellRow;
        ptFocus.y = hit.m_nCellRow;
    }
    if (bColumnsMove) {
        rc.right = hit.m_nCellColumn;
        if (!(m_dwScrollItemStyle & kStyleMultiColumnRange))
            rc.left = hit.m_nCellColumn;
        ptFocus.x = hit.m_nCellColumn;
    }
    if (rc == rcOld)
        return;
    // The focus follows the moving end before the range changes, except with
    // kStyleFocusToRangeEnd, where this method leaves it alone.
    if (!(m_dwScrollItemStyle & kStyleFocusToRangeEnd))
        SetFocusCell(nullptr, ptFocus, false, false, false, false);
    if (nMode == kTrackCells) {
        // The whole-cell drag does not scroll.
        LockEnsureColumnVisible();
        LockEnsureRowVisible();
        AddToSelection(rc, false, true, true);
        // The two locks are paired with the calls above; an exit added between them would leave
        // scrolling into view switched off.
        UnlockEnsureColumnVisible();
        UnlockEnsureRowVisible();
    } else {
        AddToSelection(rc, false, true, true);
    }
}

// ---- Releases and other buttons ----

void CVzGridBaseWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A pending press must be recognised before the cancel below, which would clear the mode and
    // lose the click.
    if (OnBaseGridIsDragEnabled() && m_nTrackingMode == kTrackDragPending) {
        ResolvePendingClick(nFlags, point);
        return;
    }
    // For a resize this is the commit: OnCancelMode finishes it with the last extent. The release
    // is announced afterwards, when no tracking is left.
    if (m_nTrackingMode != kTrackNone)
        SendMessage(WM_CANCELMODE);
    if (!OnBaseGridMouseClick(1, 0, nFlags, point))
        CVzScrollItemWnd::OnLButtonUp(nFlags, point);
}

// A press that could have started a drag but did not is a click after all.
void CVzGridBaseWnd::ResolvePendingClick(UINT nFlags, CPoint point)
{
    // Ends the pending mode and the capture first, so that the selection below changes in an idle
    // grid.
    SendMessage(WM_CANCELMODE);
    GridHitInfo hit(point);
    HitTest(hit, false, false, false);
    const DWORD dwKind = GetSelectionKind();
    if (!(hit.m_dwWhereFlags & GridHitInfo::kInner) || hit.m_nCellColumn < 0 || hit.m_nCellRow < 0 ||
        dwKind == kSelectNone)
        return;
    const Modifiers mods = ReadModifiers(nFlags);
    const CPoint ptCell(hit.m_nCellColumn, hit.m_nCellRow);
    // The press left an existing selection intact so that all of it could be dragged. Now that no
    // drag came, the selection shrinks to the cell under the release.
    if (mods.bNone) {
        SelectCell(ptCell, true, false, false);
        SetFocusCell(nullptr, ptCell, true, true, false, false);
        Invalidate(FALSE);
    } else if (mods.bCtrlAlone && (m_dwScrollItemStyle & kStyleMultipleRanges)) {
        // Each kind asks for the range style of its own axis; for cells either of the two is
        // enough.
        const DWORD dwSpan = dwKind == kSelectColumns ? kStyleMultiColumnRange
                             : dwKind == kSelectRows  ? kStyleMultiRowRange
                                                      : kStyleMultiRowRange | kStyleMultiColumnRange;
        // Only a cell that is already selected is handled on release; a Ctrl press on an
        // unselected one was handled at the press by OnBaseGridDragTest.
        if ((m_dwScrollItemStyle & dwSpan) && IsCellSelected(ptCell.x, ptCell.y)) {
            if (dwKind == kSelectCells && !(m_dwScrollItemStyle & kStyleFocusToRangeEnd))
                SetFocusCell(nullptr, ptCell, true, true, false, false);
            SelectCell(ptCell, false, false, true);
        }
    }
}

void CVzGridBaseWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Reports the same event 2 that OnLeftPress sends for a pair it recognised itself. The
    // selection is not touched here.
    OnBaseGridMouseClick(1, 2, nFlags, point);
}

void CVzGridBaseWnd::OnMButtonDown(UINT nFlags, CPoint point)
{
    if (m_nTrackingMode != kTrackNone)
        SendMessage(WM_CANCELMODE);
    OnBaseGridMouseClick(4, 1, nFlags, point);
}

void CVzGridBaseWnd::OnMButtonUp(UINT nFlags, CPoint point)
{
    if (m_nTrackingMode != kTrackNone)
        SendMessage(WM_CANCELMODE);
    OnBaseGridMouseClick(4, 0, nFlags, point);
}

void CVzGridBaseWnd::OnMButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_nTrackingMode != kTrackNone)
        SendMessage(WM_CANCELMODE);
    OnBaseGridMouseClick(4, 2, nFlags, point);
}

// The right button cancels a running tracking and does nothing else.
void CVzGridBaseWnd::OnRightButton(int nEvent, UINT nFlags, CPoint point)
{
    if (m_nTrackingMode != kTrackNone) {
        SendMessage(WM_CANCELMODE);
        return;
    }
    // An unhandled click goes on to the default window procedure, which for a released right
    // button produces WM_CONTEXTMENU.
    if (!OnBaseGridMouseClick(2, nEvent, nFlags, point))
        Default();
}

void CVzGridBaseWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    OnRightButton(1, nFlags, point);
}

void CVzGridBaseWnd::OnRButtonUp(UINT nFlags, CPoint point)
{
    OnRightButton(0, nFlags, point);
}

void CVzGridBaseWnd::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    OnRightButton(2, nFlags, point);
}

// ---- Drag of the selection ----

bool CVzGridBaseWnd::OnBaseGridDragTest(const GridHitInfo& hit)
{
    // Shift and Alt rule out a drag, so those presses go on to SelectByClick. Ctrl is allowed and
    // is looked at further down.
    const bool bShift = ::GetKeyState(VK_SHIFT) < 0, bAlt = ::GetKeyState(VK_MENU) < 0;
    if (!OnBaseGridIsDragEnabled() || !(hit.m_dwWhereFlags & GridHitInfo::kInner) || hit.m_nCellColumn < 0 ||
        hit.m_nCellRow < 0 || bShift || bAlt || GetSelectionKind() == kSelectNone)
        return false;
    // Recorded before anything is selected; OnMouseMove compares the pointer's cell with it and
    // passes it to OnBaseGridDragStart.
    m_hitDragStart = hit;
    const CPoint ptCell(hit.m_nCellColumn, hit.m_nCellRow);
    SetFocusCell(nullptr, ptCell, false, false, false, true);
    if (IsCellSelected(ptCell.x, ptCell.y))
        return true;
    // Without Ctrl an unselected cell is selected at once and can be dragged in the same gesture,
    // provided the selection accepted it.
    if (::GetKeyState(VK_CONTROL) >= 0) {
        SelectCell(ptCell, true, false, true);
        return !IsSelectionEmpty();
    }
    // With Ctrl the cell joins the selection, or replaces it when no range style is set, and no
    // drag starts. SelectByClick still runs afterwards and finds the cell selected.
    SelectCell(ptCell, !(m_dwScrollItemStyle & (kStyleMultiRowRange | kStyleMultiColumnRange)), false, true);
    return false;
}

// ---- Resizing ----

int CVzGridBaseWnd::ResizeEdgeStart() const
{
    // The edge that stays in place during a resize; extents are measured from it.
    return m_nTrackingMode == kTrackResizeColumn ? m_hitResize.m_rcCellOuter.left : m_hitResize.m_rcCellOuter.top;
}

CRect& CVzGridBaseWnd::GetTrackingClipRect(CRect& rc, int nOffset)
{
    const CRect rcInner = GetAreaRect(kAreaInner);
    // An offset line stands before the tracker, as the line of the edge it is drawn against.
    const int nFirst = nOffset != 0 ? m_nResizeLineAt - 1 : m_nResizeLineAt;
    // A strip one pixel wide across the inner area. With the line at 120 and no offset it covers
    // 120 to 121; an offset of 1 starts from 119 and gives the same strip.
    if (m_nTrackingMode == kTrackResizeColumn)
        rc.SetRect(nFirst + nOffset, rcInner.top, nFirst + 1 + nOffset, rcInner.bottom);
    else
        rc.SetRect(rcInner.left, nFirst + nOffset, rcInner.right, nFirst + 1 + nOffset);
    return rc;
}

void CVzGridBaseWnd::InvertTrackerRect(const CRect& rc)
{
    // A cache DC that draws over child windows' siblings as the window shows them, also while a drag
    // locks the window's updates.
    CDC* pDC = GetDCEx(nullptr, DCX_CACHE | DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
    if (!pDC)
        return;
    CBrush* pOldBrush = pDC->SelectObject(CDC::GetHalftoneBrush());
    // PATINVERT is an exclusive or, so drawing the same rectangle a second time restores the
    // pixels. The tracker line is erased that way, without a repaint.
    pDC->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATINVERT);
    pDC->SelectObject(pOldBrush);
    ReleaseDC(pDC);
}

void CVzGridBaseWnd::InvertResizeLine()
{
    CRect rc;
    // Draws the line at m_nResizeLineAt, or erases it if it is there. The calls must come in pairs
    // with that value and the tracking mode unchanged in between.
    InvertTrackerRect(GetTrackingClipRect(rc, 0));
}

void CVzGridBaseWnd::ResizeTrack(bool bStart, bool bFinish, const CPoint* pPoint)
{
    const bool bColumns = m_nTrackingMode == kTrackResizeColumn;
    if (!bColumns && m_nTrackingMode != kTrackResizeRow)
        return;
    const bool bLive = (m_dwScrollItemStyle & (bColumns ? kStyleLiveColumnResize : kStyleLiveRowResize)) != 0;
    const int nIndex = bColumns ? m_hitResize.m_nCellColumn : m_hitResize.m_nCellRow;
    // The size taken from m_hitResize, the cell recorded for this tracking, and not the extent
    // currently being dragged.
    const int nCurrent = bColumns ? m_hitResize.m_rcCellOuter.Width() : m_hitResize.m_rcCellOuter.Height();
    if (bFinish) {
        // The line is erased before the new extent is applied, since a repaint or shift of the
        // cells would leave the second inversion without a matching first one. The -1 then stands
        // for no line drawn.
        if (m_nResizeLineAt >= 0)
            InvertResizeLine();
        m_nResizeLineAt = -1;
        // A press on the edge without a change of size sets nothing.
        if (m_nResizeExtent != nCurrent)
            OnBaseGridSetExtent(bColumns, nIndex, m_nResizeExtent);
        return;
    }
    const CPoint pt = PointOrCursor(pPoint);
    const int nEdgeEnd = ResizeEdgeStart() + nCurrent;
    if (bStart) {
        HideTips();
        // Pending painting is carried out now, because painting over an inverted line later would
        // make its erasure leave marks.
        UpdateWindow();
        // The grab offset keeps the edge from jumping to the pointer. With the line from 100 to
        // 160 and a press at 162 it is 2; moving to 182 then gives 182 - 2 - 100 = 80.
        m_nResizeOffsetX = bColumns ? pt.x - nEdgeEnd : 0;
        m_nResizeOffsetY = bColumns ? 0 : pt.y - nEdgeEnd;
        if (!bLive) {
            // Dropping the hover invalidates its highlight, so a second update paints that area
            // before the first line is drawn.
            CancelHover(false);
            UpdateWindow();
        }
    }
    int nExtent = (bColumns ? pt.x - m_nResizeOffsetX : pt.y - m_nResizeOffsetY) - ResizeEdgeStart();
    // The pointer may pass the fixed edge. The extent stops at 0 before OnBaseGridAdjustExtent
    // gets it together with the limits.
    if (nExtent < 0)
        nExtent = 0;
    OnBaseGridAdjustExtent(nExtent, m_nResizeMin, m_nResizeMax, m_hitResize, bColumns);
    const bool bChanged = nExtent != m_nResizeExtent;
    // Kept for a resize that is not live too: the finishing call compares and applies this value,
    // and the cursor uses it to show a collapsed line.
    m_nResizeExtent = nExtent;
    if (bLive) {
        if (bChanged)
            OnBaseGridSetExtent(bColumns, nIndex, nExtent);
        return;
    }
    const int nLineAt = ResizeEdgeStart() + nExtent;
    if (nLineAt == m_nResizeLineAt)
        return;
    // The order matters, as InvertResizeLine reads m_nResizeLineAt: erase at the old position,
    // store the new one, then draw there.
    if (m_nResizeLineAt >= 0)
        InvertResizeLine();
    m_nResizeLineAt = nLineAt;
    InvertResizeLine();
}
