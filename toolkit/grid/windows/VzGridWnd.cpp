// CVzGridWnd sections: construction, style words, provider and cells, counts, virtual axes, provider
// notifications. Painting and extents are in VzGridWndPaint.cpp, cell events and in-place editing in
// VzGridWndEvents.cpp and VzGridWndEditing.cpp.
#include "toolkit/grid/windows/VzGridWnd.h"

#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/core/resources/VzRawCursor.h"
#include "framework/include/afxole.h"
#include "toolkit/grid/windows/VzGridOleDropTarget.h"
#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/data/VzMDP.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/core/commands/VzCmdIcon.h"

// Joins a base window, which counts and scrolls lines, to a data provider, which stores the cells.
// Callers number lines within an area (near outer, far outer or inner); ProviderColumn and
// ProviderRow turn that into the provider's single numbering, where the near outer lines come
// first, then the far outer ones, then the inner. Insertions, removals and outer count changes go
// to the provider first and reach the base counts when it has succeeded, so the two stay in step.
// On a virtual axis the provider's totals, not the base counts, tell where the data ends.
IMPLEMENT_DYNCREATE(CVzGridWnd, CVzGridBaseWnd)

BEGIN_MESSAGE_MAP(CVzGridWnd, CVzGridBaseWnd)
ON_WM_DESTROY()
ON_WM_CHAR()
END_MESSAGE_MAP()

CVzGridCell* CVzGridWnd::g_pEditedCell = nullptr;
// Static like the edited cell, so every grid shares this one pressed button.
CVzGridCell* CVzGridWnd::g_pPressedButtonCell = nullptr;

// ---- Construction ----

CVzGridWnd::CVzGridWnd()
    : m_hCursorHeaderDrag(::LoadCursor(nullptr, IDC_ARROW)), m_hCursorHeaderRemove(LoadRawCursorResource(kCursorHeaderRemove))
{
    // Without the toolkit's resources the system's shared cursor stands in; it is not ours to destroy.
    m_bOwnsHeaderRemoveCursor = m_hCursorHeaderRemove != nullptr;
    // The ownership flag is taken before this replacement; read afterwards, it would be true for
    // the system's cursor too and the destructor would destroy it.
    if (!m_hCursorHeaderRemove)
        m_hCursorHeaderRemove = ::LoadCursor(nullptr, IDC_NO);
}

CVzGridWnd::~CVzGridWnd()
{
    if (m_bOwnsHeaderRemoveCursor)
        ::DestroyCursor(m_hCursorHeaderRemove);
    FreeDragData();
    // The grid owns its provider; the pointer is still null when no call ever needed one.
    delete m_pDataProvider;
}

void CVzGridWnd::OnDestroy()
{
    // Revoked while the window handle still exists, because OLE keeps the registration by handle.
    // The pointer is null when there is no drop target.
    if (m_pDropTarget)
        m_pDropTarget->Revoke();
    CVzGridBaseWnd::OnDestroy();
    g_PaintManagerHolder.m_uxTheme.CloseCurrentTheme(false);
}

void CVzGridWnd::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    // Asking for the count creates the provider if there is none yet. An icon place may be empty,
    // hence the null test.
    for (int i = 0, nCount = GetProviderIconCount(); i < nCount; ++i)
        if (CVzCmdIcon* pIcon = GetProviderIcon(i))
            pIcon->DropGeneratedStateImages();
    CVzGridBaseWnd::OnPaintManagerChanged(pTheme);
}

// ---- Style words ----

namespace {

// Changes whichever style word is passed in and returns its old value. Removal comes before
// addition, so a bit named in both ends up set: old 0x6, add 0x1, remove 0x3 gives 0x5.
DWORD ModifyWord(CVzGridWnd& grid, DWORD& dwWord, DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    // Without a window the word still changes, but there is nothing to cancel or repaint.
    if (bRedraw && !grid.GetSafeHwnd())
        bRedraw = false;
    // Sent while the word still has its old value, so a mouse capture that ends on this message
    // ends under the style it began with.
    if (bRedraw)
        grid.SendMessage(WM_CANCELMODE);
    const DWORD dwOld = dwWord;
    dwWord = dwAdd | (dwOld & ~dwRemove);
    if (bRedraw) {
        grid.UpdateScrollBars();
        grid.Invalidate(FALSE);
        grid.UpdateWindow();
    }
    return dwOld;
}

} // namespace

DWORD CVzGridWnd::ModifyGridStyle(DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    return ModifyWord(*this, m_dwGridStyle, dwAdd, dwRemove, bRedraw);
}

DWORD CVzGridWnd::ModifyGridStyle2(DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    return ModifyWord(*this, m_dwGridStyle2, dwAdd, dwRemove, bRedraw);
}

bool CVzGridWnd::GetEmptyAreaOption(int nOption) const
{
    // The range test keeps the shift inside the six-bit field. Option 1 tests bit 25, 0x2000000.
    return nOption >= 0 && nOption < kEmptyAreaOptions && (m_dwGridStyle2 & (1u << (kEmptyAreaShift + nOption)));
}

void CVzGridWnd::SetEmptyAreaOption(int nOption, bool bSet, bool bRedraw)
{
    if (nOption < 0 || nOption >= kEmptyAreaOptions)
        return;
    const DWORD dwBit = 1u << (kEmptyAreaShift + nOption);
    // The one bit goes into either the add or the remove word, so the other options and the rest
    // of the word stay as they are.
    ModifyGridStyle2(bSet ? dwBit : 0, bSet ? 0 : dwBit, bRedraw);
}

DWORD CVzGridWnd::ModifyGridStyle3(DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    const DWORD dwOld = ModifyWord(*this, m_dwGridStyle3, dwAdd, dwRemove, bRedraw);
    // Must follow the change: the drop target is registered or revoked by the accept-drops bit of
    // the word just stored.
    UpdateDropTarget();
    return dwOld;
}

// ---- Provider and cells ----

CVzGridDataProvider* CVzGridWnd::GetDataProvider()
{
    if (!m_pDataProvider) {
        // A failed creation leaves no provider; the next call tries again.
        try {
            m_pDataProvider = new CVzMDP;
        } catch (CMemoryException* e) {
            e->Delete();
        }
    }
    // Null after a failed allocation, so callers must test the result.
    return m_pDataProvider;
}

// A negative type means the left outer columns, a positive one the right, zero the inner. With 2
// left and 1 right columns, left 1 maps to 1, right 0 to 2 and inner 4 to 7. An index beyond its
// own area gives -1 rather than running into the next area.
int CVzGridWnd::ProviderColumn(int nColumn, int nColumnType) const
{
    if (nColumn < 0)
        return -1;
    const int nLeft = GetOuterColumnCountLeft(), nRight = GetOuterColumnCountRight();
    if (nColumnType < 0)
        return nColumn < nLeft ? nColumn : -1;
    if (nColumnType > 0)
        return nColumn < nRight ? nLeft + nColumn : -1;
    int nCount = GetColumnCount();
    // On a virtual axis the provider's total sets the limit; it includes the outer columns, which
    // are taken off. Until a provider exists the window's own count stands.
    if (GetHorzScrollMode() == kModeVirtual && m_pDataProvider)
        nCount = int(m_pDataProvider->GetColumnTotal()) - nLeft - nRight;
    return nColumn < nCount ? nLeft + nRight + nColumn : -1;
}

// The same scheme for rows: top, bottom, then inner. With 1 top and 2 bottom rows, inner row 0 is
// provider row 3.
int CVzGridWnd::ProviderRow(int nRow, int nRowType) const
{
    if (nRow < 0)
        return -1;
    const int nTop = GetOuterRowCountTop(), nBottom = GetOuterRowCountBottom();
    if (nRowType < 0)
        return nRow < nTop ? nRow : -1;
    if (nRowType > 0)
        return nRow < nBottom ? nTop + nRow : -1;
    int nCount = GetRowCount();
    if (GetVertScrollMode() == kModeVirtual && m_pDataProvider)
        nCount = int(m_pDataProvider->GetRowTotal()) - nTop - nBottom;
    return nRow < nCount ? nTop + nBottom + nRow : -1;
}

CVzGridCell* CVzGridWnd::GetCell(int nColumn, int nRow, int nColumnType, int nRowType, CRuntimeClass* pClass,
                                 bool bUseDefault, bool bColumnDefault)
{
    const int nProviderColumn = ProviderColumn(nColumn, nColumnType);
    const int nProviderRow = ProviderRow(nRow, nRowType);
    // Tested before GetDataProvider, so asking for a place outside the grid does not create a
    // provider.
    if (nProviderColumn < 0 || nProviderRow < 0)
        return nullptr;
    CVzGridDataProvider* pProvider = GetDataProvider();
    if (!pProvider)
        return nullptr;
    return pProvider->LookupCell(ULONG(nProviderColumn), ULONG(nProviderRow), pClass, bUseDefault,
                                 bColumnDefault);
}

CVzGridCell* CVzGridWnd::GetCellAtHit(const GridHitInfo& hit)
{
    if (hit.IsHitNowhere() || hit.m_nCellColumn < 0 || hit.m_nCellRow < 0)
        return nullptr;
    return GetCell(hit.m_nCellColumn, hit.m_nCellRow, hit.GetColumnType(), hit.GetRowType());
}

bool CVzGridWnd::RangeAssignCells(int nColumn, int nRow, const CVzGridCell* pCell, int nColumns, int nRows,
                                  int nColumnType, int nRowType, bool bRedraw)
{
    if (nColumn < 0 || nRow < 0 || nColumns < 0 || nRows < 0)
        return false;
    // An empty block succeeds without a range check, so any position that is not negative is
    // accepted here.
    if (nColumns == 0 || nRows == 0) {
        RedrawAfterChange(bRedraw);
        return true;
    }
    // Refuses the corners, where outer columns cross outer rows; a block must be inner on at least
    // one axis.
    if (nColumnType != 0 && nRowType != 0)
        return false;
    const int nFirstColumn = ProviderColumn(nColumn, nColumnType);
    // Checking both ends is enough, since the lines of one area are consecutive in the provider.
    // Column 3 with 4 columns ends at 6, and if 6 is outside the area the whole call is refused,
    // not clipped.
    const int nLastColumn = ProviderColumn(nColumn + nColumns - 1, nColumnType);
    const int nFirstRow = ProviderRow(nRow, nRowType);
    const int nLastRow = ProviderRow(nRow + nRows - 1, nRowType);
    if (nFirstColumn < 0 || nLastColumn < 0 || nFirstRow < 0 || nLastRow < 0)
        return false;
    CVzGridDataProvider* pProvider = GetDataProvider();
    if (!pProvider)
        return false;
    const bool bDone = pProvider->FillCellBlock(ULONG(nFirstColumn), ULONG(nFirstRow), ULONG(nColumns),
                                                ULONG(nRows), pCell, true, nullptr, false, false);
    // Redraws whether or not the fill succeeded; the answer still reports the failure.
    RedrawAfterChange(bRedraw);
    return bDone;
}

// ---- Counts ----

int CVzGridWnd::GetColumnCount() const
{
    // With a fixed structure the provider's total replaces the base count: 10 columns with 1 left
    // and 1 right leave 8 inner ones. The member is read directly, so counting does not create a
    // provider.
    if ((m_dwScrollItemExStyle & kExProviderFixed) && GetHorzScrollMode() != kModeVirtual && m_pDataProvider)
        return int(m_pDataProvider->GetColumnTotal()) - GetOuterColumnCountLeft() -
               GetOuterColumnCountRight();
    return CVzGridBaseWnd::GetColumnCount();
}

int CVzGridWnd::GetRowCount() const
{
    if ((m_dwScrollItemExStyle & kExProviderFixed) && GetVertScrollMode() != kModeVirtual && m_pDataProvider)
        return int(m_pDataProvider->GetRowTotal()) - GetOuterRowCountTop() - GetOuterRowCountBottom();
    return CVzGridBaseWnd::GetRowCount();
}

bool CVzGridWnd::InsertColumns(int nPos, int nCount, bool bRedraw)
{
    return InsertLines(true, nPos, nCount, bRedraw);
}

bool CVzGridWnd::InsertRows(int nPos, int nCount, bool bRedraw)
{
    return InsertLines(false, nPos, nCount, bRedraw);
}

int CVzGridWnd::RemoveColumns(int nPos, int nCount, bool bRedraw)
{
    return RemoveLines(true, nPos, nCount, bRedraw);
}

int CVzGridWnd::RemoveRows(int nPos, int nCount, bool bRedraw)
{
    return RemoveLines(false, nPos, nCount, bRedraw);
}

// Also the provider position of the first inner line, since both outer blocks lie in front of it.
int CVzGridWnd::OuterLineCount(bool bColumns) const
{
    return bColumns ? GetOuterColumnCountLeft() + GetOuterColumnCountRight()
                    : GetOuterRowCountTop() + GetOuterRowCountBottom();
}

// The provider takes the new lines first; only then does the base window count them.
bool CVzGridWnd::InsertLines(bool bColumns, int nPos, int nCount, bool bRedraw)
{
    if (m_dwScrollItemExStyle & kExProviderFixed)
        return false;
    const int nInner = bColumns ? GetColumnCount() : GetRowCount();
    // Position -1 appends, the same as passing the current count.
    if (nPos == -1)
        nPos = nInner;
    if (nPos < 0 || nPos > nInner || nCount < 0)
        return false;
    if (nCount == 0) {
        RedrawAfterChange(bRedraw);
        return true;
    }
    CVzGridDataProvider* pProvider = GetDataProvider();
    if (!pProvider)
        return false;
    // Hovering ends before the lines shift, while its line number still names the same line.
    CancelHover(true);
    // With 1 left and 1 right column, inner position 3 becomes provider position 5.
    const ULONG nAt = ULONG(OuterLineCount(bColumns) + nPos);
    if (!(bColumns ? pProvider->InsertColumns(nAt, ULONG(nCount)) : pProvider->InsertRows(nAt, ULONG(nCount))))
        return false;
    return bColumns ? CVzGridBaseWnd::InsertColumns(nPos, nCount, bRedraw)
                    : CVzGridBaseWnd::InsertRows(nPos, nCount, bRedraw);
}

// Removes inner lines in the order InsertLines adds them: provider first, base count after. A
// refusal by the provider returns before the base is touched.
int CVzGridWnd::RemoveLines(bool bColumns, int nPos, int nCount, bool bRedraw)
{
    if ((m_dwScrollItemExStyle & kExProviderFixed) || nPos < 0)
        return false;
    const int nInner = bColumns ? GetColumnCount() : GetRowCount();
    // A count of -1 means every inner line and is accepted from position 0 alone.
    if (nCount == -1) {
        if (nPos != 0)
            return false;
        nCount = nInner;
    }
    // A range past the end is refused, not shortened: with 10 lines, position 8 and count 3 would
    // end at 11.
    if (nCount < 0 || nPos + nCount > nInner)
        return false;
    if (nCount == 0) {
        RedrawAfterChange(bRedraw);
        return true;
    }
    CVzGridDataProvider* pProvider = GetDataProvider();
    if (!pProvider)
        return false;
    CancelHover(true);
    const ULONG nAt = ULONG(OuterLineCount(bColumns) + nPos);
    if (!(bColumns ? pProvider->RemoveColumns(nAt, ULONG(nCount)) : pProvider->RemoveRows(nAt, ULONG(nCount))))
        return false;
    return bColumns ? CVzGridBaseWnd::RemoveColumns(nPos, nCount, bRedraw)
                    : CVzGridBaseWnd::RemoveRows(nPos, nCount, bRedraw);
}

// Sets one of the four outer counts: bColumns picks the axis, bNear the left or top side against
// the right or bottom. The base counts are changed last, so the positions below are worked out
// from the old ones.
int CVzGridWnd::ChangeOuterCount(bool bColumns, bool bNear, int nCount, bool bRedraw)
{
    // A negative count would reach the provider as a removal at a negative position: refused.
    if (nCount < 0)
        return -1;
    const int nLeft = GetOuterColumnCountLeft(), nRight = GetOuterColumnCountRight();
    const int nTop = GetOuterRowCountTop(), nBottom = GetOuterRowCountBottom();
    const int nOld = bColumns ? (bNear ? nLeft : nRight) : (bNear ? nTop : nBottom);
    if (nCount == nOld) {
        RedrawAfterChange(bRedraw);
        return nOld;
    }
    CVzGridDataProvider* pProvider = GetDataProvider();
    if (!pProvider)
        return -1;
    // The reserve is the sum of both sides on each axis, with the new count in place of the
    // changed side. Going from 1 to 3 left columns beside 2 right ones asks for 5 columns and the
    // present number of outer rows.
    const ULONG nReserveColumns =
        ULONG(bColumns ? (bNear ? nCount + nRight : nLeft + nCount) : nLeft + nRight);
    const ULONG nReserveRows = ULONG(bColumns ? nTop + nBottom : (bNear ? nCount + nBottom : nTop + nCount));
    if (!pProvider->SetOuterCellReserve(nReserveColumns, nReserveRows)) {
        // The provider keeps the outer lines in front: the grid moves them itself.
        const int nBlockStart = bColumns ? (bNear ? 0 : nLeft) : (bNear ? 0 : nTop);
        bool bDone;
        // Lines are added or taken at the block's far end, so those nearer its start keep their
        // positions. With 2 left columns, growing the right side from 1 to 3 inserts 2 at position
        // 3; shrinking it back removes 2 at position 3.
        if (nCount > nOld) {
            const ULONG nAt = ULONG(nBlockStart + nOld), nAdd = ULONG(nCount - nOld);
            bDone = bColumns ? pProvider->InsertColumns(nAt, nAdd) : pProvider->InsertRows(nAt, nAdd);
        } else {
            const ULONG nAt = ULONG(nBlockStart + nCount), nRemove = ULONG(nOld - nCount);
            bDone = bColumns ? pProvider->RemoveColumns(nAt, nRemove) : pProvider->RemoveRows(nAt, nRemove);
        }
        if (!bDone)
            return -1;
    }
    if (bColumns)
        return bNear ? CVzGridBaseWnd::SetOuterColumnCountLeft(nCount, bRedraw)
                     : CVzGridBaseWnd::SetOuterColumnCountRight(nCount, bRedraw);
    return bNear ? CVzGridBaseWnd::SetOuterRowCountTop(nCount, bRedraw)
                 : CVzGridBaseWnd::SetOuterRowCountBottom(nCount, bRedraw);
}

int CVzGridWnd::SetOuterColumnCountLeft(int nCount, bool bRedraw)
{
    return ChangeOuterCount(true, true, nCount, bRedraw);
}

int CVzGridWnd::SetOuterColumnCountRight(int nCount, bool bRedraw)
{
    return ChangeOuterCount(true, false, nCount, bRedraw);
}

int CVzGridWnd::SetOuterRowCountTop(int nCount, bool bRedraw)
{
    return ChangeOuterCount(false, true, nCount, bRedraw);
}

int CVzGridWnd::SetOuterRowCountBottom(int nCount, bool bRedraw)
{
    return ChangeOuterCount(false, false, nCount, bRedraw);
}

// ---- Virtual axes ----

namespace {

// The items a scroll situation shows: columns across, rows down, ends excluded.
CRect ShownRange(const CVzScrollItemViewState& state)
{
    return CRect(state.m_nPosH, state.m_nPosV, state.m_nPosH + state.m_nPageH, state.m_nPosV + state.m_nPageV);
}

} // namespace

bool CVzGridWnd::OnViewStateChanging(const CVzScrollItemViewState& stateNew, const CVzScrollItemViewState& stateOld)
{
    // Works on copies, because the caller's states must keep the parts cleared below. Old and new
    // are cleared alike, so such an axis shows no change.
    CVzScrollItemViewState next = stateNew, last = stateOld;
    // An axis without items has no range to tell.
    if (GetHorzScrollMode() == kModeNone || GetHorzScrollMode() == kModePixels) {
        next.ClearHorz();
        last.ClearHorz();
    }
    if (GetVertScrollMode() == kModeNone || GetVertScrollMode() == kModePixels) {
        next.ClearVert();
        last.ClearVert();
    }
    CVzGridDataProvider* pProvider = GetDataProvider();
    // The provider takes the old range first, the reverse of this method's parameters. Its false
    // is passed back as the answer; without a provider the change is accepted.
    return !pProvider || pProvider->OnShownRangeChanged(ShownRange(last), ShownRange(next));
}

bool CVzGridWnd::HasItemRangeBegin(bool bHorz) const
{
    // Other modes do not page data in through the provider, so their first item counts as present.
    if (GetScrollMode(bHorz) != kModeVirtual || !m_pDataProvider)
        return true;
    return m_pDataProvider->IsAtFirstShownItem(bHorz);
}

bool CVzGridWnd::HasItemRangeEnd(bool bHorz) const
{
    if (GetScrollMode(bHorz) != kModeVirtual || !m_pDataProvider)
        return true;
    if (!m_pDataProvider->IsAtLastShownItem(bHorz))
        return false;
    // The data ends here; it is all shown when the last line does not reach past the client area.
    CVzGridWnd& self = const_cast<CVzGridWnd&>(*this);
    CRect rcLayout;
    self.GetClientLayoutRect(rcLayout);
    // Probes one pixel inside the far edge of the scrolled axis and one pixel inside the near edge
    // of the other, to find the cell that meets the far edge.
    GridHitInfo hit(bHorz ? CPoint(rcLayout.right - 1, rcLayout.top + 1)
                          : CPoint(rcLayout.left + 1, rcLayout.bottom - 1));
    // The qualified call bypasses the HitTest overrides of this class and of derived grids.
    self.CVzGridBaseWnd::HitTest(hit, false, false, false);
    if (!hit.IsInnerCell())
        return true;
    // A last cell ending at 420 in a layout ending at 400 is cut off, so the answer is false and
    // the end is not yet reached.
    return bHorz ? hit.m_rcCellOuter.right <= rcLayout.right : hit.m_rcCellOuter.bottom <= rcLayout.bottom;
}

// Applies to inner columns of a virtual axis alone. With a total of 12 and 2 outer columns, column
// 10 is the first one out of range.
bool CVzGridWnd::IsColumnOutOfRange(int nColumn, DWORD dwFlags) const
{
    if (GetHorzScrollMode() != kModeVirtual || !(dwFlags & GridHitInfo::kInner) || !m_pDataProvider)
        return false;
    return nColumn >=
           int(m_pDataProvider->GetColumnTotal()) - GetOuterColumnCountLeft() - GetOuterColumnCountRight();
}

bool CVzGridWnd::IsRowOutOfRange(int nRow, DWORD dwFlags) const
{
    if (GetVertScrollMode() != kModeVirtual || !(dwFlags & GridHitInfo::kInner) || !m_pDataProvider)
        return false;
    return nRow >= int(m_pDataProvider->GetRowTotal()) - GetOuterRowCountTop() - GetOuterRowCountBottom();
}

// ---- Provider notifications ----

void CVzGridWnd::OnSortLeave(bool)
{
    // Sorting can end while the grid has no window, and Invalidate needs one. The whole client
    // area is repainted, as any line may have moved.
    if (m_hWnd)
        Invalidate(FALSE);
}
