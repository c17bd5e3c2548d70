// CVzGridBaseWnd: construction, outer and inner counts and extents, frozen counts, insertion and
// removal of lines. Layout: VzGridBaseWndLayout.cpp; walker and painting: VzGridBaseWndWalker.cpp and
// VzGridBaseWndPaint.cpp; focus and selection: VzGridBaseWndSelection.cpp; mouse:
// VzGridBaseWndMouse.cpp; keyboard and edit commands: VzGridBaseWndKeyboard.cpp; tips and content
// expansion: VzGridBaseWndTips.cpp.
#include "toolkit/grid/windows/VzGridBaseWnd.h"

#include <climits>

#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

// Creation by runtime class needs a constructor without arguments, so the one below must stay that
// way.
IMPLEMENT_DYNCREATE(CVzGridBaseWnd, CVzScrollItemWnd)

BEGIN_MESSAGE_MAP(CVzGridBaseWnd, CVzScrollItemWnd)
ON_WM_SETCURSOR()
ON_WM_CANCELMODE()
ON_WM_CAPTURECHANGED()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_MOUSEACTIVATE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MBUTTONDBLCLK()
ON_WM_MBUTTONDOWN()
ON_WM_MBUTTONUP()
ON_WM_RBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_GETDLGCODE()
ON_WM_SYSKEYDOWN()
ON_WM_SYSKEYUP()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_TIMER()
ON_WM_WINDOWPOSCHANGED()
ON_WM_SHOWWINDOW()
ON_WM_ACTIVATEAPP()
ON_WM_SIZE()
ON_REGISTERED_MESSAGE(CVzContentExpandWnd::g_nMsgPaintItemContent, OnPaintExpandItemContent)
END_MESSAGE_MAP()

namespace {

// Block size of the outer extent maps.
constexpr int kExtentMapBlockSize = 10;

// Scales a default extent for the display, axis 0 for widths and 1 for heights. Without a paint
// manager the plain value is used, and in either case the result is at least kMinDefaultExtent.
int ScaledDefaultExtent(int nValue, int nAxis)
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    const int nScaled = pTheme ? pTheme->ScaleForDpi(nValue, nAxis) : nValue;
    return nScaled < CVzGridBaseWnd::kMinDefaultExtent ? CVzGridBaseWnd::kMinDefaultExtent : nScaled;
}

} // namespace

// ---- Construction ----

CVzGridBaseWnd::CVzGridBaseWnd()
    : m_rcEdgeMargins(kEdgeMargin, kEdgeMargin, kEdgeMargin, kEdgeMargin),
      m_mapOuterWidthLeft(kExtentMapBlockSize), m_mapOuterWidthRight(kExtentMapBlockSize),
      m_mapOuterHeightTop(kExtentMapBlockSize), m_mapOuterHeightBottom(kExtentMapBlockSize),
      m_ptTrackStart(kNoTrackPoint, kNoTrackPoint)
{
    // Only these starting values are scaled; the setters for the default extents store what they
    // are given.
    m_nDefaultColumnWidth = ScaledDefaultExtent(kDefaultColumnWidth, 0);
    m_nDefaultRowHeight = ScaledDefaultExtent(kDefaultRowHeight, 1);
}

CVzGridBaseWnd::~CVzGridBaseWnd()
{
    DestroyOwnedCursors();
}

bool CVzGridBaseWnd::InitAfterCreate()
{
    if (!CVzScrollItemWnd::InitAfterCreate())
        return false;
    // Either kind of tip window is enough. The second test also keeps a repeated call from
    // creating the control twice.
    if (GetTipWindow() || m_wndToolTip.GetSafeHwnd())
        return true;
    // Without the shared tip window (tip shape 0) the hovered cells' tips go to a control of our own.
    EnableToolTips(TRUE);
    if (!m_wndToolTip.Create(this))
        return false;
    m_wndToolTip.Activate(TRUE);
    return true;
}

void CVzGridBaseWnd::PreSubclassWindow()
{
    InvalidateLayout();
    m_ptTrackStart = CPoint(kNoTrackPoint, kNoTrackPoint);
    CVzScrollItemWnd::PreSubclassWindow();
    // The scroll modes are read after the base call. A count of -1 means unlimited and belongs to
    // the virtual mode; other modes start empty, so a count set before this point is lost.
    m_nColumnCount = GetHorzScrollMode() == kModeVirtual ? -1 : 0;
    m_nRowCount = GetVertScrollMode() == kModeVirtual ? -1 : 0;
}

void CVzGridBaseWnd::PostNcDestroy()
{
    m_ptTrackStart = CPoint(kNoTrackPoint, kNoTrackPoint);
    // Cleanup that uses members comes before the base call, since classes that delete themselves
    // do so in PostNcDestroy.
    if (m_pContentExpandWnd && m_pContentExpandWnd->GetSafeHwnd())
        m_pContentExpandWnd->Dismiss();
    m_hitTip.Reset();
    CVzScrollItemWnd::PostNcDestroy();
}

DWORD CVzGridBaseWnd::ModifyStyle(DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    InvalidateLayout();
    // The base call is told not to redraw, because the counts may not fit the new mode until the
    // lines below have run.
    const DWORD dwOld = CVzScrollItemWnd::ModifyStyle(dwAdd, dwRemove, false);
    // An unlimited mode and an unlimited count go together.
    if (GetHorzScrollMode() == kModeVirtual ? m_nColumnCount >= 0 : m_nColumnCount < 0)
        m_nColumnCount = GetHorzScrollMode() == kModeVirtual ? -1 : 0;
    // A count that already fits the mode is kept. Going from 50 rows to virtual gives -1, and
    // going back gives 0, not 50, so the caller has to set the count again.
    if (GetVertScrollMode() == kModeVirtual ? m_nRowCount >= 0 : m_nRowCount < 0)
        m_nRowCount = GetVertScrollMode() == kModeVirtual ? -1 : 0;
    if (bRedraw && m_hWnd && (dwAdd || dwRemove)) {
        UpdateScrollBars();
        RedrawContent();
    }
    return dwOld;
}

// The layout is marked stale even when no redraw is wanted. A caller can thus make several changes
// with false and still get a correct layout later.
void CVzGridBaseWnd::RedrawAfterChange(bool bRedraw)
{
    InvalidateLayout();
    if (!bRedraw || !m_hWnd)
        return;
    UpdateScrollBars();
    RedrawContent();
}

// ---- Outer counts and extents ----

int CVzGridBaseWnd::SetOuterCount(int& nField, int nCount, bool bRedraw)
{
    // One body serves all four sides, with the field passed by reference. A negative count is
    // stored as 0, and the old count is returned.
    const int nOld = nField;
    nField = nCount < 0 ? 0 : nCount;
    RedrawAfterChange(bRedraw);
    return nOld;
}

int CVzGridBaseWnd::SetOuterColumnCountLeft(int nCount, bool bRedraw)
{
    return SetOuterCount(m_nOuterColumnsLeft, nCount, bRedraw);
}

int CVzGridBaseWnd::SetOuterColumnCountRight(int nCount, bool bRedraw)
{
    return SetOuterCount(m_nOuterColumnsRight, nCount, bRedraw);
}

int CVzGridBaseWnd::SetOuterRowCountTop(int nCount, bool bRedraw)
{
    return SetOuterCount(m_nOuterRowsTop, nCount, bRedraw);
}

int CVzGridBaseWnd::SetOuterRowCountBottom(int nCount, bool bRedraw)
{
    return SetOuterCount(m_nOuterRowsBottom, nCount, bRedraw);
}

int CVzGridBaseWnd::GetOuterColumnWidth(bool bNear, int nIndex, bool bZeroWhenEmpty) const
{
    // On request, outer columns take no width while the grid has no rows. Only 0 counts as empty,
    // so an unlimited count of -1 keeps the width.
    if (bZeroWhenEmpty && m_nRowCount == 0)
        return 0;
    int nWidth = 0;
    // The maps hold only widths that were set explicitly; all other outer columns follow the
    // default width when it changes.
    return (bNear ? m_mapOuterWidthLeft : m_mapOuterWidthRight).Lookup(nIndex, nWidth) ? nWidth
                                                                                        : m_nDefaultColumnWidth;
}

int CVzGridBaseWnd::GetOuterRowHeight(bool bNear, int nIndex, bool bZeroWhenEmpty) const
{
    // The mirror of the width rule: outer rows are tested against the number of columns.
    if (bZeroWhenEmpty && m_nColumnCount == 0)
        return 0;
    int nHeight = 0;
    return (bNear ? m_mapOuterHeightTop : m_mapOuterHeightBottom).Lookup(nIndex, nHeight) ? nHeight
                                                                                          : m_nDefaultRowHeight;
}

void CVzGridBaseWnd::SetOuterColumnWidth(bool bNear, int nIndex, int nWidth)
{
    (bNear ? m_mapOuterWidthLeft : m_mapOuterWidthRight).SetAt(nIndex, nWidth);
    // Only the layout is marked stale here. Nothing is redrawn and the scroll bars are not
    // updated, which is left to the caller.
    InvalidateLayout();
}

void CVzGridBaseWnd::SetOuterRowHeight(bool bNear, int nIndex, int nHeight)
{
    (bNear ? m_mapOuterHeightTop : m_mapOuterHeightBottom).SetAt(nIndex, nHeight);
    InvalidateLayout();
}

void CVzGridBaseWnd::RemoveAllOuterExtents(bool bLeft, bool bRight, bool bTop, bool bBottom)
{
    // Dropping a side's map returns its lines to the default extent, while the number of outer
    // lines stays the same.
    if (bLeft)
        m_mapOuterWidthLeft.RemoveAll();
    if (bRight)
        m_mapOuterWidthRight.RemoveAll();
    if (bTop)
        m_mapOuterHeightTop.RemoveAll();
    if (bBottom)
        m_mapOuterHeightBottom.RemoveAll();
    InvalidateLayout();
}

// ---- Inner counts and default extents ----

int CVzGridBaseWnd::SetLineCount(bool bColumns, int nCount, bool bRedraw)
{
    // Keeps the count and the scroll mode in step: -1 switches the axis to virtual, and a real
    // count switches it back. The old count is returned in every case.
    int& nField = bColumns ? m_nColumnCount : m_nRowCount;
    const int nOld = nField;
    if (nCount == nOld)
        return nOld;
    // Only -1 asks for an unlimited count; anything lower is taken as 0.
    if (nCount < -1)
        nCount = 0;
    nField = nCount;
    const int nMode = bColumns ? GetHorzScrollMode() : GetVertScrollMode();
    const DWORD dwMask = bColumns ? kStyleHorzMask : kStyleVertMask;
    // Both modes share one style word, with the vertical mode two bits above the horizontal one. A
    // mode value of 1 is thus written as 1 for columns and as 4 for rows.
    const int nShift = bColumns ? 0 : 2;
    if (nCount < 0) {
        // The mode in use is remembered so that a later real count can bring it back. An axis
        // already in virtual mode is skipped, or the saved mode would be overwritten with virtual.
        if (nMode != kModeVirtual)
            (bColumns ? m_nSavedHorzMode : m_nSavedVertMode) = nMode;
        m_dwScrollItemStyle = (m_dwScrollItemStyle & ~dwMask) | (DWORD(kModeVirtual) << nShift);
    } else if (nMode == kModeVirtual) {
        // The axis's bits are cleared before the saved mode is put in; the bits of the other axis
        // and all other styles stay as they are.
        m_dwScrollItemStyle = (m_dwScrollItemStyle & ~dwMask) |
                              (DWORD(bColumns ? m_nSavedHorzMode : m_nSavedVertMode) << nShift);
    }
    RedrawAfterChange(bRedraw);
    return nOld;
}

int CVzGridBaseWnd::SetColumnCount(int nCount, bool bRedraw)
{
    return SetLineCount(true, nCount, bRedraw);
}

int CVzGridBaseWnd::SetRowCount(int nCount, bool bRedraw)
{
    return SetLineCount(false, nCount, bRedraw);
}

void CVzGridBaseWnd::SetDefaultColumnWidth(int nWidth, bool bRedraw)
{
    // An unchanged value returns early, which saves a new layout and a redraw.
    if (nWidth == m_nDefaultColumnWidth)
        return;
    m_nDefaultColumnWidth = nWidth;
    RedrawAfterChange(bRedraw);
}

void CVzGridBaseWnd::SetDefaultRowHeight(int nHeight, bool bRedraw)
{
    if (nHeight == m_nDefaultRowHeight)
        return;
    m_nDefaultRowHeight = nHeight;
    RedrawAfterChange(bRedraw);
}

int CVzGridBaseWnd::GetColumnExtent(int, int& nSpaceBefore, int& nSpaceAfter) const
{
    // At this level every column has the default width and no spaces; the index is ignored.
    // Derived classes override this to give lines extents of their own.
    nSpaceBefore = nSpaceAfter = 0;
    return m_nDefaultColumnWidth;
}

int CVzGridBaseWnd::GetRowExtent(int, int& nSpaceBefore, int& nSpaceAfter) const
{
    nSpaceBefore = nSpaceAfter = 0;
    return m_nDefaultRowHeight;
}

void CVzGridBaseWnd::GetDefaultItemExtent(CSize& size) const
{
    size = CSize(m_nDefaultColumnWidth, m_nDefaultRowHeight);
}

bool CVzGridBaseWnd::GetColumnExtentRange(int, int& nMin, int& nMax) const
{
    // True means that the extent may be changed, here for any column between 0 and kMaxLineExtent.
    nMin = 0;
    nMax = kMaxLineExtent;
    return true;
}

bool CVzGridBaseWnd::GetRowExtentRange(int, int& nMin, int& nMax) const
{
    nMin = 0;
    nMax = kMaxLineExtent;
    return true;
}

void CVzGridBaseWnd::OnBaseGridAdjustExtent(int& nExtent, int nMin, int nMax, const GridHitInfo&, bool)
{
    // The lower limit is applied first and the upper one last, so the upper limit wins if the two
    // cross.
    if (nExtent < nMin)
        nExtent = nMin;
    if (nExtent > nMax)
        nExtent = nMax;
}

// ---- Frozen counts ----

void CVzGridBaseWnd::SetFrozenCount(int& nField, int nCount, bool bRedraw)
{
    // The count is corrected before it is compared, so -3 on a side with no frozen lines changes
    // nothing and causes no redraw.
    if (nCount < 0)
        nCount = 0;
    if (nCount == nField)
        return;
    // The count may be larger than the number of lines. It is kept as asked and cut down only when
    // GetFrozenCountsInUse reads it, so it takes full effect once enough lines exist.
    nField = nCount;
    RedrawAfterChange(bRedraw);
}

void CVzGridBaseWnd::SetFixedColumnCountLeft(int nCount, bool bRedraw)
{
    SetFrozenCount(m_nFrozenLeft, nCount, bRedraw);
}

void CVzGridBaseWnd::SetFixedColumnCountRight(int nCount, bool bRedraw)
{
    SetFrozenCount(m_nFrozenRight, nCount, bRedraw);
}

void CVzGridBaseWnd::SetFixedRowCountTop(int nCount, bool bRedraw)
{
    SetFrozenCount(m_nFrozenTop, nCount, bRedraw);
}

void CVzGridBaseWnd::SetFixedRowCountBottom(int nCount, bool bRedraw)
{
    SetFrozenCount(m_nFrozenBottom, nCount, bRedraw);
}

CRect CVzGridBaseWnd::GetFrozenCountsInUse() const
{
    // Shrinks near + far to the line count, taking from the far side first and then alternately.
    const auto Fit = [](int nMode, int nCount, int nNear, int nFar, int& nNearOut, int& nFarOut) {
        nNearOut = nFarOut = 0;
        // Nothing is frozen on an axis that does not scroll, has no end or has no lines.
        if (nMode == kModeNone || nMode == kModeVirtual || nCount <= 0)
            return;
        bool bFarTurn = true;
        while (nNear + nFar > nCount) {
            // With 3 near, 3 far and 4 lines, the far side drops to 2 and then the near side to 2.
            // A side at 0 is passed over in favour of the other, so neither goes negative: 1 near
            // and 4 far with 2 lines end as 0 and 2.
            int& nSide = (bFarTurn && nFar > 0) || nNear == 0 ? nFar : nNear;
            --nSide;
            bFarTurn = !bFarTurn;
        }
        nNearOut = nNear;
        nFarOut = nFar;
    };
    int nLeft, nTop, nRight, nBottom;
    Fit(GetHorzScrollMode(), m_nColumnCount, m_nFrozenLeft, m_nFrozenRight, nLeft, nRight);
    Fit(GetVertScrollMode(), m_nRowCount, m_nFrozenTop, m_nFrozenBottom, nTop, nBottom);
    // The rectangle is just a carrier for four counts, one for each side; it is not an area on the
    // screen.
    return CRect(nLeft, nTop, nRight, nBottom);
}

void CVzGridBaseWnd::GetVisibleRangeOffset(CRect& rcOffset) const
{
    const CRect rcFrozen = GetFrozenCountsInUse();
    // Only the left and top counts move the start of the visible range, so the other two offsets
    // stay 0.
    rcOffset.SetRect(rcFrozen.left, rcFrozen.top, 0, 0);
}

// ---- Inserting and removing lines ----

bool CVzGridBaseWnd::InsertLines(bool bColumns, int nPos, int nCount, bool bRedraw)
{
    const int nMode = bColumns ? GetHorzScrollMode() : GetVertScrollMode();
    const int nOldCount = bColumns ? m_nColumnCount : m_nRowCount;
    // An unlimited axis has no count to add to, so the call is refused. A count of 0 is accepted
    // and still refreshes the grid as requested.
    if (nCount < 0 || nMode == kModeVirtual || nOldCount < 0)
        return false;
    if (nCount > 0) {
        CancelHover(true);
        // A position outside the grid means the end. Lines added there lie after every existing
        // one, so focus and selection need no shift.
        if (nPos < 0 || nPos > nOldCount)
            nPos = nOldCount;
        // The count grows before the focus and the ranges move, as their new positions may lie
        // beyond the old last line.
        SetLineCount(bColumns, nOldCount + nCount, false);
        if (nPos < nOldCount) {
            CPoint ptFocus = GetFocusCell();
            LONG& nFocus = bColumns ? ptFocus.x : ptFocus.y;
            // A focus at or after the insertion point moves with its line. With 2 rows inserted at
            // 3, a focus on row 3 goes to 5 and one on row 2 stays.
            if (nFocus >= nPos) {
                nFocus += nCount;
                SetFocusCell(nullptr, ptFocus, false, false, false, false);
            }
            for (int i = 0; i < GetSelectionRangeCount(); ++i) {
                CRect rc = m_arrSelection[i];
                LONG& nFirst = bColumns ? rc.left : rc.top;
                LONG& nLast = bColumns ? rc.right : rc.bottom;
                const CRect rcOld = rc;
                // The edges are shifted one by one, so a range that spans the insertion point
                // grows: with 2 rows inserted at 3, rows 2 to 5 become 2 to 7, while rows 4 to 5
                // become 6 to 7.
                if (nFirst >= nPos)
                    nFirst += nCount;
                if (nLast >= nPos)
                    nLast += nCount;
                if (rc != rcOld)
                    SetSelectionRange(i, rc, false);
            }
        }
    }
    RedrawAfterChange(bRedraw);
    return true;
}

bool CVzGridBaseWnd::InsertColumns(int nPos, int nCount, bool bRedraw)
{
    return InsertLines(true, nPos, nCount, bRedraw);
}

bool CVzGridBaseWnd::InsertRows(int nPos, int nCount, bool bRedraw)
{
    return InsertLines(false, nPos, nCount, bRedraw);
}

// Returns the number of lines actually removed, which may be less than asked; 0 means that nothing
// was removed.
int CVzGridBaseWnd::RemoveLines(bool bColumns, int nPos, int nCount, bool bRedraw)
{
    const int nMode = bColumns ? GetHorzScrollMode() : GetVertScrollMode();
    const int nOldCount = bColumns ? m_nColumnCount : m_nRowCount;
    if (nPos < 0 || nMode == kModeVirtual || nOldCount < 0 || nPos >= nOldCount)
        return 0;
    CancelHover(true);
    // A negative or too large count means everything up to the end: with 10 rows, position 7 and
    // count -1 remove 3. Comparing with the lines left avoids adding the position to a huge count,
    // which could overflow.
    if (nCount < 0 || nCount > nOldCount - nPos)
        nCount = nOldCount - nPos;
    if (nCount == 0) {
        RedrawAfterChange(bRedraw);
        return 0;
    }
    const int nNewCount = nOldCount - nCount;
    SetLineCount(bColumns, nNewCount, false);
    // No line is left to hold a focus or a range. The array is emptied directly, so the selection
    // change is reported here by hand. The code below can then rely on at least one remaining
    // line.
    if (nNewCount == 0) {
        ResetFocus(false);
        m_arrSelection.RemoveAll();
        OnBaseGridSelectionChanged();
        RedrawAfterChange(bRedraw);
        return nCount;
    }
    const int nEnd = nPos + nCount; // first line after the removed span
    CPoint ptFocus = GetFocusCell();
    const int nFocus = bColumns ? ptFocus.x : ptFocus.y;
    // The focus is dropped if its line was removed. If its line came after the span, the focus
    // follows it back by the number removed.
    if (nFocus >= nPos && nFocus < nEnd) {
        ResetFocus(false);
    } else if (nFocus >= nEnd) {
        (bColumns ? ptFocus.x : ptFocus.y) = nFocus - nCount;
        SetFocusCell(nullptr, ptFocus, false, false, false, false);
    }
    // An edge after the span moves back; an edge inside it goes to the span's place (or the new last line).
    const auto MoveEdge = [&](LONG nEdge) -> LONG {
        if (nEdge >= nEnd)
            return nEdge - nCount;
        // After removing rows 4 to 6 of 10, edge 8 becomes 5 and edge 5 becomes 4. When the span
        // reached the end there is no line at its place: removing rows 7 to 9 moves edge 8 to 6,
        // the new last row.
        if (nEdge >= nPos)
            return nPos == nNewCount ? nNewCount - 1 : nPos;
        return nEdge;
    };
    // Runs backwards because a range may be removed on the way, which would shift the indices of
    // the ranges after it.
    for (int i = GetSelectionRangeCount() - 1; i >= 0; --i) {
        CRect rc = m_arrSelection[i];
        LONG& nFirst = bColumns ? rc.left : rc.top;
        LONG& nLast = bColumns ? rc.right : rc.bottom;
        // The edges of a range may be stored in either order. The sorted pair is used only for the
        // test below; the edges themselves are moved in place, so the range keeps its direction.
        const LONG nLow = nFirst < nLast ? nFirst : nLast;
        const LONG nHigh = nFirst < nLast ? nLast : nFirst;
        // A range that lies wholly inside the span has lost all its lines and goes. One that
        // reaches outside is kept and shortened.
        if (nLow >= nPos && nHigh < nEnd) {
            RemoveSelectionRange(i, false);
            continue;
        }
        const CRect rcOld = rc;
        nFirst = MoveEdge(nFirst);
        nLast = MoveEdge(nLast);
        if (rc != rcOld)
            SetSelectionRange(i, rc, false);
    }
    RedrawAfterChange(bRedraw);
    return nCount;
}

int CVzGridBaseWnd::RemoveColumns(int nPos, int nCount, bool bRedraw)
{
    return RemoveLines(true, nPos, nCount, bRedraw);
}

int CVzGridBaseWnd::RemoveRows(int nPos, int nCount, bool bRedraw)
{
    return RemoveLines(false, nPos, nCount, bRedraw);
}
