// CVzControlBar's row queries over its dock bar's row array: collecting a row's bars, the rows beyond
// it, the first and last bar of a row and a bar's neighbours. Null entries end rows; placeholders
// (entries up to 0xFFFF) are skipped.
#include "toolkit/bars/controlbar/VzControlBar.h"

namespace {
// MFC keeps the control id of an absent bar in the pointer slot itself, so a value in this range
// must never be cast to a bar and used.
constexpr UINT_PTR kPlaceHolderMax = 0xFFFF;

// Null comes back for a row break and for a placeholder alike. A caller that must tell them apart
// tests the raw entry first, as the walks below do.
CControlBar* EntryBar(const CDockBar& dockBar, INT_PTR nPos)
{
    void* pEntry = dockBar.m_arrBars[nPos];
    return UINT_PTR(pEntry) > kPlaceHolderMax ? static_cast<CControlBar*>(pEntry) : nullptr;
}

// Decides which side of a rectangle is a length: widths in the top and bottom dock bars, heights
// under every other id.
bool IsHorizontalDockBar(const CDockBar& dockBar)
{
    const UINT nID = UINT(dockBar.GetDlgCtrlID());
    return nID == AFX_IDW_DOCKBAR_TOP || nID == AFX_IDW_DOCKBAR_BOTTOM;
}

// The running collection of one row.
struct RowCollector
{
    CRect rcRow;
    bool bHasResizable = false;
    // Set by a bar that claims a row of its own, or by Finish() when the lengths add up to the
    // dock bar's.
    bool bRowFull = false;
    LONG nLength = 0;

    void Reset()
    {
        rcRow.SetRectEmpty();
        bHasResizable = bRowFull = false;
        nLength = 0;
    }
    // A bar of the row: united into the rectangle; toolkit bars count for the flags, and for the length
    // every bar does unless only toolkit bars are to count.
    void Add(CControlBar* pBar, bool bHorz, bool bOnlyToolkitLength)
    {
        CRect rcBar;
        pBar->GetWindowRect(rcBar);
        // The first bar is copied as it stands; later ones extend the rectangle. Reset() brings
        // this state back at a row break.
        if (rcRow.IsRectNull())
            rcRow = rcBar;
        else
            rcRow.UnionRect(rcRow, rcBar);
        CVzControlBar* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, pBar);
        if (pVzBar) {
            if (!pVzBar->IsFixedMode())
                bHasResizable = true;
            if (pVzBar->IsBarOnOwnRow())
                bRowFull = true;
        }
        // Once the row is known to be full the sum no longer matters, since Finish() tests it only
        // while the flag is clear.
        if (!bRowFull && (pVzBar || !bOnlyToolkitLength))
            nLength += bHorz ? rcBar.Width() : rcBar.Height();
    }
    void Finish(const CDockBar& dockBar, bool bHorz)
    {
        CRect rcDockBar;
        dockBar.GetWindowRect(rcDockBar);
        // One pixel of slack is allowed: in a dock bar 800 wide, bars adding up to 799 fill the
        // row and 798 do not. The sum must be complete, so this runs after the walk.
        if (!bRowFull && nLength >= (bHorz ? rcDockBar.Width() : rcDockBar.Height()) - 1)
            bRowFull = true;
    }
    void Report(CRect* prcRow, bool* pbHasResizable, bool* pbRowFull) const
    {
        if (prcRow)
            *prcRow = rcRow;
        if (pbHasResizable)
            *pbHasResizable = bHasResizable;
        if (pbRowFull)
            *pbRowFull = bRowFull;
    }
};

// Gives the outputs defined values before the collectors' early returns, so a bar without a dock
// bar yields index -1, an empty rectangle and false flags.
void PresetOutputs(CRect* prcRow, INT_PTR* pnIndex, bool* pbHasResizable, bool* pbRowFull)
{
    if (prcRow)
        prcRow->SetRectEmpty();
    if (pnIndex)
        *pnIndex = -1;
    if (pbHasResizable)
        *pbHasResizable = false;
    if (pbRowFull)
        *pbRowFull = false;
}

// Walks the dock bar's array over the row that holds pThis: restart() at every row break before it,
// visit(bar) for each bar entry up to the row break after it.
template <class Restart, class Visit>
void WalkOwnRow(const CDockBar& dockBar, const CControlBar* pThis, Restart restart, Visit visit)
{
    // The walk learns only on meeting pThis that it is in the right row, so earlier rows are
    // visited too and dropped by restart(). With entries null, A, B, null, C and pThis = B, it
    // restarts at 0, visits A and B and ends at 3, before C.
    bool bPassed = false;
    for (INT_PTR nPos = 0; nPos < dockBar.m_arrBars.GetSize(); ++nPos) {
        if (!dockBar.m_arrBars[nPos]) {
            if (bPassed)
                return;
            restart();
            continue;
        }
        CControlBar* pBar = EntryBar(dockBar, nPos);
        if (!pBar)
            continue;
        if (pBar == pThis)
            bPassed = true;
        visit(pBar);
    }
}

// Walks from the bar's entry in the direction to the end of its row: visit(bar) for each bar entry
// until it answers false.
template <class Visit>
void WalkRowFrom(const CDockBar& dockBar, INT_PTR nThis, bool bForward, Visit visit)
{
    const INT_PTR nStep = bForward ? 1 : -1;
    // Starts one step past the bar, so the bar itself is never visited. The signed index lets a
    // backward walk end at -1.
    for (INT_PTR nPos = nThis + nStep; nPos >= 0 && nPos < dockBar.m_arrBars.GetSize(); nPos += nStep) {
        if (!dockBar.m_arrBars[nPos])
            return;
        CControlBar* pBar = EntryBar(dockBar, nPos);
        if (pBar && !visit(pBar))
            return;
    }
}

// Without bOnlyToolkit every bar passes and bSkipFixed has no effect.
bool PassesFilters(CControlBar* pBar, bool bOnlyToolkit, bool bSkipFixed)
{
    if (!bOnlyToolkit)
        return true;
    CVzControlBar* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, pBar);
    return pVzBar && !(bSkipFixed && pVzBar->IsFixedMode());
}
} // namespace

// ---- Collectors ----

void CVzControlBar::CollectRowToolkitBars(CArray<CVzControlBar*, CVzControlBar*>& arrBars, bool bResizableOnly,
                                          CRect* prcRow, INT_PTR* pnIndex, bool* pbHasResizable,
                                          bool* pbRowFull) const
{
    arrBars.RemoveAll();
    PresetOutputs(prcRow, pnIndex, pbHasResizable, pbRowFull);
    if (!m_pDockBar)
        return;
    const CDockBar& dockBar = *m_pDockBar;
    const bool bHorz = IsHorizontalDockBar(dockBar);
    RowCollector row;
    WalkOwnRow(
        dockBar, this,
        [&] {
            arrBars.RemoveAll();
            row.Reset();
        },
        [&](CControlBar* pBar) {
            // Taken before the bar is added, so it is the bar's own place in arrBars. If the
            // filter then leaves this bar out, it is the place where it would have stood.
            if (pBar == this && pnIndex)
                *pnIndex = arrBars.GetSize();
            CVzControlBar* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, pBar);
            if (pVzBar && !(bResizableOnly && pVzBar->IsFixedMode()))
                arrBars.Add(pVzBar);
            // Outside the filter on purpose of the totals: the rectangle, flags and length cover
            // hidden, fixed and plain bars too, even those missing from arrBars.
            row.Add(pBar, bHorz, false);
        });
    row.Finish(dockBar, bHorz);
    row.Report(prcRow, pbHasResizable, pbRowFull);
}

// Only visible resizable toolkit bars are counted, so a fixed or plain MFC bar alongside does not
// matter. Without a dock bar the count is 0 and the answer false.
bool CVzControlBar::IsSingleOnRow() const
{
    CArray<CVzControlBar*, CVzControlBar*> arrRow;
    CollectRowToolkitBars(arrRow, true);
    int nVisible = 0;
    for (INT_PTR i = 0; i < arrRow.GetSize(); ++i)
        if (arrRow[i]->IsVisible())
            ++nVisible;
    return nVisible == 1;
}

void CVzControlBar::CollectRowBars(CArray<CControlBar*, CControlBar*>& arrBars, CRect* prcRow, INT_PTR* pnIndex,
                                   bool* pbHasResizable, bool* pbRowFull) const
{
    arrBars.RemoveAll();
    PresetOutputs(prcRow, pnIndex, pbHasResizable, pbRowFull);
    if (!m_pDockBar)
        return;
    const CDockBar& dockBar = *m_pDockBar;
    const bool bHorz = IsHorizontalDockBar(dockBar);
    RowCollector row;
    WalkOwnRow(
        dockBar, this,
        [&] {
            arrBars.RemoveAll();
            row.Reset();
        },
        [&](CControlBar* pBar) {
            // Comes before the visibility test so that a hidden bar still gets an index. With A
            // shown, this bar hidden and B shown, it is 1, which is B's place in arrBars.
            if (pBar == this && pnIndex)
                *pnIndex = arrBars.GetSize();
            if (!pBar->IsVisible())
                return;
            arrBars.Add(pBar);
            // Unlike CollectRowToolkitBars(), hidden bars are left out of the totals, and plain
            // MFC bars widen the rectangle without adding to the length.
            row.Add(pBar, bHorz, true);
        });
    row.Finish(dockBar, bHorz);
    row.Report(prcRow, pbHasResizable, pbRowFull);
}

// Going backward, arrBars is filled from the nearest entry outward, so the bars stand in reverse
// array order.
void CVzControlBar::CollectNeighbourRowBars(bool bForward, CArray<CControlBar*, CControlBar*>& arrBars,
                                            CRect* prcRow, INT_PTR* pnIndex, bool* pbHasResizable,
                                            bool* pbRowFull) const
{
    arrBars.RemoveAll();
    PresetOutputs(prcRow, pnIndex, pbHasResizable, pbRowFull);
    if (!m_pDockBar)
        return;
    const CDockBar& dockBar = *m_pDockBar;
    const bool bHorz = IsHorizontalDockBar(dockBar);
    const INT_PTR nThis = dockBar.FindBar(const_cast<CVzControlBar*>(this));
    // This is the position in the dock bar's array, not in arrBars as with the other collectors.
    if (pnIndex)
        *pnIndex = nThis;
    if (nThis <= 0)
        return;
    const INT_PTR nStep = bForward ? 1 : -1;
    INT_PTR nPos = nThis;
    // To the end entry of this bar's row, then beyond it.
    while (nPos >= 0 && nPos < dockBar.m_arrBars.GetSize() && dockBar.m_arrBars[nPos])
        nPos += nStep;
    RowCollector row;
    // With entries null, A, B, null, C, D, null, going forward from A stops at 3 and collects C,
    // D; going backward from D also stops at 3 and collects B, A.
    for (nPos += nStep; nPos >= 0 && nPos < dockBar.m_arrBars.GetSize(); nPos += nStep) {
        // A break ends the search only once something is collected, so rows with nothing but
        // hidden bars or placeholders are passed over.
        if (!dockBar.m_arrBars[nPos]) {
            if (arrBars.GetSize() > 0)
                break;
            continue;
        }
        CControlBar* pBar = EntryBar(dockBar, nPos);
        if (!pBar || !pBar->IsVisible())
            continue;
        arrBars.Add(pBar);
        row.Add(pBar, bHorz, true);
    }
    row.Finish(dockBar, bHorz);
    row.Report(prcRow, pbHasResizable, pbRowFull);
}

// ---- First, last and neighbours ----

bool CVzControlBar::IsFirstBarInRow(bool bResizableOnly) const
{
    if (!m_pDockBar)
        return false;
    const CDockBar& dockBar = *m_pDockBar;
    int nBefore = 0;
    for (INT_PTR nPos = 0; nPos < dockBar.m_arrBars.GetSize(); ++nPos) {
        if (!dockBar.m_arrBars[nPos]) {
            // The count starts again with each row. Hidden bars count as well, so a bar behind a
            // hidden one is not first.
            nBefore = 0;
            continue;
        }
        CControlBar* pBar = EntryBar(dockBar, nPos);
        if (!pBar)
            continue;
        if (bResizableOnly) {
            CVzControlBar* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, pBar);
            if (!pVzBar || pVzBar->IsFixedMode())
                return false;
        }
        if (pBar == this)
            return nBefore == 0;
        ++nBefore;
    }
    return false;
}

// The two paths treat hidden bars differently: the resizable one lets a hidden bar be last, while
// the other sees visible bars only.
bool CVzControlBar::IsLastBarInRow(bool bResizableOnly) const
{
    if (bResizableOnly) {
        CArray<CVzControlBar*, CVzControlBar*> arrBars;
        CollectRowToolkitBars(arrBars, true);
        return arrBars.GetSize() > 0 && arrBars[arrBars.GetSize() - 1] == this;
    }
    CArray<CControlBar*, CControlBar*> arrBars;
    CollectRowBars(arrBars);
    return arrBars.GetSize() > 0 && arrBars[arrBars.GetSize() - 1] == this;
}

CControlBar* CVzControlBar::stat_FindRowNeighbour(CControlBar* pBar, bool bForward, bool bOnlyToolkit,
                                                  bool bSkipFixed)
{
    if (!pBar || !pBar->m_pDockBar)
        return nullptr;
    const CDockBar& dockBar = *pBar->m_pDockBar;
    const INT_PTR nThis = dockBar.FindBar(pBar);
    if (nThis < 0)
        return nullptr;
    CControlBar* pFound = nullptr;
    WalkRowFrom(dockBar, nThis, bForward, [&](CControlBar* pCandidate) {
        if (PassesFilters(pCandidate, bOnlyToolkit, bSkipFixed))
            pFound = pCandidate;
        // Answering false at the first match ends the walk, which makes the result the nearest
        // bar. Visibility is not asked.
        return !pFound;
    });
    return pFound;
}

CControlBar* CVzControlBar::stat_FindRowEdgeBar(CControlBar* pBar, bool bForward, bool bOnlyToolkit,
                                                bool bSkipFixed)
{
    if (!pBar || !pBar->m_pDockBar)
        return pBar;
    const CDockBar& dockBar = *pBar->m_pDockBar;
    const INT_PTR nThis = dockBar.FindBar(pBar);
    if (nThis < 0)
        return pBar;
    CControlBar* pEdge = nullptr;
    WalkRowFrom(dockBar, nThis, bForward, [&](CControlBar* pCandidate) {
        if (PassesFilters(pCandidate, bOnlyToolkit, bSkipFixed))
            pEdge = pCandidate;
        // Going on after a match lets each later one replace it, so the farthest match before the
        // row break remains.
        return true;
    });
    if (pEdge)
        return pEdge;
    // Only at an end of the dock bar's array does the search turn round.
    const bool bAtArrayEnd = bForward ? nThis == dockBar.m_arrBars.GetSize() - 1 : nThis == 0;
    // With no match beyond it, the bar is its own edge, even if it fails the filters, unless it
    // also stands at the array's end.
    if (!bAtArrayEnd || PassesFilters(pBar, bOnlyToolkit, bSkipFixed))
        return pBar;
    // Turning round yields the nearest match, not the farthest: from a failing last entry after A
    // and B, both passing, the answer is B.
    CControlBar* pOther = stat_FindRowNeighbour(pBar, !bForward, bOnlyToolkit, bSkipFixed);
    return pOther ? pOther : pBar;
}
