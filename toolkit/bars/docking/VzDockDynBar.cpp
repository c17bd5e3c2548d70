// CVzDockDynBar, in sections: construction and the frame's bar list; the visible layout and its
// distribution (rows across, bars along each row); the inner layout entry points; the collapse of the
// container.
#include "toolkit/bars/docking/VzDockDynBar.h"

#include <algorithm>

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzDynControlBar.h"

// Shares an inner dock bar's client area out among its visible bars and dissolves the container
// around it when it is no longer needed. A WM_SIZE marks the dock bar resized, then
// OnDynamicLayoutUpdate runs CalcFixedLayout, which builds a fresh row layout from the entry array
// and has it distributed and placed. The lengths live in the bars' own docked sizes, so each
// layout starts from the result of the one before. OnDynamicLayoutOptimize takes the other path,
// to CollapseContainer, which may destroy this object.
IMPLEMENT_DYNCREATE(CVzDockDynBar, CVzDockBar)

namespace {
// Row array entries up to this value are null row breaks or placeholder numbers, so they must not
// be dereferenced.
constexpr UINT_PTR kPlaceHolderMax = 0xFFFF;
// SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_FRAMECHANGED.
constexpr UINT kPlaceFlags = 0x234;

bool IsBarEntry(void* pEntry)
{
    return UINT_PTR(pEntry) > kPlaceHolderMax;
}

// A bar's extents along the rows of its inner dock bar and across them, and their minimums.
LONG& Along(CVzControlBar& bar, bool bHorz)
{
    return bHorz ? bar.m_sizeDockedH.cx : bar.m_sizeDockedV.cy;
}
// Like Along, this answers a reference into the bar's stored docked size, so assigning to it
// changes the size the next layout starts from.
LONG& Across(CVzControlBar& bar, bool bHorz)
{
    return bHorz ? bar.m_sizeDockedH.cy : bar.m_sizeDockedV.cx;
}
int MinAlong(const CVzControlBar& bar, bool bHorz)
{
    return bHorz ? bar.GetMinExtentHorz() : bar.GetMinExtentVert();
}
// The axes swap against MinAlong: across a horizontal row the vertical minimum counts.
int MinAcross(const CVzControlBar& bar, bool bHorz)
{
    return bHorz ? bar.GetMinExtentVert() : bar.GetMinExtentHorz();
}

// Hands nDiff pixels out along one row, one per bar and sweep; bars below their minimum are raised to
// it. Bars whose layout was reset wait for a second pass, taken only when the first cannot place all.
void DistributeRow(CVzDockDynBar::VisibleLayoutItem_t& row, int nClientAlong, bool bHorz)
{
    // Positive when the row has room to spare, negative when its bars are too long. With bars of
    // 60 and 50 (minimums 55 and 20) in 100 pixels it is -10; five sweeps take a pixel from each
    // bar and end at 55 and 45.
    LONG nDiff = nClientAlong;
    for (CVzControlBar* pBar : row.m_arrBars)
        nDiff -= Along(*pBar, bHorz);
    const size_t nBars = row.m_arrBars.size();
    std::vector<bool> arrWaiting(nBars, false);
    bool bAnyWaiting = false;
    // A lone bar never waits, as nobody else could take the difference.
    if (nBars > 1)
        for (size_t i = 0; i < nBars; ++i)
            bAnyWaiting |= (arrWaiting[i] = row.m_arrBars[i]->IsLayoutResetPending());
    // Growing has no upper limit, so one bar that does not wait absorbs all spare room in the
    // first pass. The second pass is reached when the others are at their minimums or when all
    // bars wait.
    for (int nPass = 0; nPass < 2 && nDiff != 0; ++nPass) {
        if (nPass == 1) {
            if (!bAnyWaiting)
                break;
            for (size_t i = 0; i < nBars; ++i) {
                if (arrWaiting[i])
                    row.m_arrBars[i]->SetLayoutResetPending(false);
                arrWaiting[i] = false;
            }
        }
        while (nDiff != 0) {
            bool bMoved = false;
            for (size_t i = 0; i < nBars && nDiff != 0; ++i) {
                if (arrWaiting[i])
                    continue;
                CVzControlBar& bar = *row.m_arrBars[i];
                LONG& nAlong = Along(bar, bHorz);
                const int nMin = MinAlong(bar, bHorz);
                // Minimums are looked at only while shrinking; a growing bar just takes its pixel.
                if (nDiff > 0) {
                    ++nAlong;
                    --nDiff;
                    bMoved = true;
                } else if (nAlong < nMin) {
                    nAlong = nMin;
                } else if (nAlong > nMin) {
                    --nAlong;
                    ++nDiff;
                    bMoved = true;
                }
            }
            // A whole sweep without a move means that the bars taking part can give nothing more;
            // without this exit the loop would never end.
            if (!bMoved)
                break;
        }
    }
}
} // namespace

// ---- Construction and the frame's bar list ----

CVzDockDynBar::CVzDockDynBar(int nCircleNo) : CVzDockBar(nCircleNo)
{
    // MFC deletes the object together with its window when this is set, so no member may be
    // touched once the window is destroyed.
    m_bAutoDelete = TRUE;
}

// The direction is read from the control id on each call; without a window the id counts as 0 and
// the answer is vertical.
bool CVzDockDynBar::IsHorzInner() const
{
    const UINT nID = m_hWnd ? UINT(GetDlgCtrlID()) : 0;
    return nID == AFX_IDW_DOCKBAR_TOP || nID == AFX_IDW_DOCKBAR_BOTTOM;
}

// Only a permanent MFC object counts as the container, so a parent of another class, or no window
// at all, gives null.
CVzDynControlBar* CVzDockDynBar::GetContainer() const
{
    return m_hWnd ? DYNAMIC_DOWNCAST(CVzDynControlBar, CWnd::FromHandlePermanent(::GetParent(m_hWnd))) : nullptr;
}

CDockBar* CVzDockDynBar::GetHoldingDockBar() const
{
    CVzDynControlBar* pContainer = GetContainer();
    return pContainer ? pContainer->m_pDockBar : nullptr;
}

// The request climbs outwards: when the holding dock bar is itself an inner one, its override asks
// the next holder in turn.
CVzDynAutoHideArea* CVzDockDynBar::GetAutoHideArea() const
{
    auto* pHolding = DYNAMIC_DOWNCAST(CVzDockBar, GetHoldingDockBar());
    return pHolding ? pHolding->GetAutoHideArea() : nullptr;
}

// Locking reaches outwards through the holding dock bars. The flag here is not counted, so a
// single unlock ends several locks.
void CVzDockDynBar::LockSequenceOptimization(bool bLock)
{
    m_bLocked = bLock;
    if (auto* pHolding = DYNAMIC_DOWNCAST(CVzDockBar, GetHoldingDockBar()))
        pHolding->LockSequenceOptimization(bLock);
}

// Appends without clearing arrBars first, and includes hidden bars. The tabbed dock bar overrides
// this with the strip's order, so code that needs the array itself calls it qualified with the
// class name.
void CVzDockDynBar::CollectBars(CArray<CControlBar*, CControlBar*>& arrBars) const
{
    for (INT_PTR nPos = 1; nPos < m_arrBars.GetSize(); ++nPos)
        if (IsBarEntry(m_arrBars[nPos]))
            arrBars.Add(static_cast<CControlBar*>(m_arrBars[nPos]));
}

LRESULT CVzDockDynBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg != WM_SIZE)
        return CVzDockBar::WindowProc(nMsg, wParam, lParam);
    // The frame's layout never places an inner dock bar: its container does.
    if (!m_bRemovedFromFrameList && m_pDockSite) {
        // This waits until a dock site is known and happens once; the flag keeps later size
        // messages from repeating it.
        m_pDockSite->RemoveControlBar(this);
        m_bRemovedFromFrameList = true;
    }
    // Must be set before the update below, since DistributeLayout returns early when there is
    // neither a resize nor a pending bar.
    m_bResized = true;
    const LRESULT lResult = CVzDockBar::WindowProc(nMsg, wParam, lParam);
    OnDynamicLayoutUpdate();
    return lResult;
}

bool CVzDockDynBar::ApplyDelayedShows()
{
    CArray<CControlBar*, CControlBar*> arrBars;
    // The qualified call reads the entry array even in a derived class with its own order.
    CVzDockDynBar::CollectBars(arrBars);
    bool bApplied = false;
    for (INT_PTR i = 0; i < arrBars.GetSize(); ++i) {
        CControlBar* pBar = arrBars[i];
        if (!pBar->m_hWnd || !(pBar->m_nStateFlags & (CControlBar::delayHide | CControlBar::delayShow)))
            continue;
        // MFC carries out the delayed change only through a valid deferred-position handle, so
        // each bar gets a batch of one. The call may replace the handle, which is why the one left
        // in the structure is ended.
        AFX_SIZEPARENTPARAMS layout = {};
        layout.hDWP = ::BeginDeferWindowPos(1);
        pBar->RecalcDelayShow(&layout);
        if (layout.hDWP)
            ::EndDeferWindowPos(layout.hDWP);
        bApplied = true;
    }
    return bApplied;
}

// ---- The visible layout ----

void CVzDockDynBar::BuildVisibleLayout(VisibleLayout_t& layout)
{
    layout = VisibleLayout_t();
    const bool bHorz = IsHorzInner();
    const INT_PTR nLast = m_arrBars.GetSize() - 1;
    for (INT_PTR nPos = 1; nPos <= nLast; ++nPos) {
        void* pEntry = m_arrBars[nPos];
        if (!pEntry) {
            // A break opens a row only after a row that has bars, and the closing break opens
            // none. Entries null, A, null, hidden bar, null, B, null thus give two rows, A and B,
            // with no empty row between them.
            if (nPos != nLast && !layout.m_arrRows.empty() && !layout.m_arrRows.back()->m_arrBars.empty())
                layout.m_arrRows.push_back(std::make_unique<VisibleLayoutItem_t>());
            continue;
        }
        if (!IsBarEntry(pEntry))
            continue;
        auto* pBar = DYNAMIC_DOWNCAST(CVzControlBar, static_cast<CControlBar*>(pEntry));
        if (!pBar || !pBar->m_hWnd)
            continue;
        // Counted before the visibility test, so a bar that has just been hidden also triggers a
        // new distribution of its room.
        if (pBar->m_nDelayedShowFlags & CVzControlBar::kDelayPending)
            ++layout.m_nDelayedBars;
        if (!pBar->IsVisible()) {
            // Hidden bars are not placed, so DistributeLayout would never clear their flag.
            pBar->m_nDelayedShowFlags &= ~CVzControlBar::kDelayPending;
            continue;
        }
        if (layout.m_arrRows.empty())
            layout.m_arrRows.push_back(std::make_unique<VisibleLayoutItem_t>());
        layout.m_arrRows.back()->m_arrBars.push_back(pBar);
        ++layout.m_nVisibleBars;
    }
    // Hidden bars can leave an empty row at the end. It has to go, because the code below and
    // DistributeLayout take the front bar of each row.
    while (!layout.m_arrRows.empty() && layout.m_arrRows.back()->m_arrBars.empty())
        layout.m_arrRows.pop_back();

    CRect rcClient;
    GetClientRect(rcClient);
    const int nClientAlong = bHorz ? rcClient.Width() : rcClient.Height();
    // While a bar is dragged, a row in which one bar claims the whole length shares it out equally.
    const bool bDragging = CVzControlBar::stat_GetDraggingBar() != nullptr;
    for (auto& pRow : layout.m_arrRows) {
        VisibleLayoutItem_t& row = *pRow;
        if (bDragging && row.m_arrBars.size() > 1)
            for (CVzControlBar* pBar : row.m_arrBars)
                row.m_bEqualShares |= Along(*pBar, bHorz) >= nClientAlong;
        // The first bar speaks for the row's thickness; DistributeLayout later writes the final
        // value to all bars of the row.
        row.m_nThickness = Across(*row.m_arrBars.front(), bHorz);
        row.m_nMinThickness = MinAcross(*row.m_arrBars.front(), bHorz);
        for (CVzControlBar* pBar : row.m_arrBars) {
            // Bars of 600 and 200 in a client length of 600 become 300 each. The pixels an uneven
            // division leaves over are handed out by DistributeRow.
            if (row.m_bEqualShares)
                Along(*pBar, bHorz) = nClientAlong / int(row.m_arrBars.size());
            row.m_nMinThickness = std::min(row.m_nMinThickness, MinAcross(*pBar, bHorz));
            row.m_nMinLength += MinAlong(*pBar, bHorz);
            row.m_nRequestedLength += Along(*pBar, bHorz);
        }
        layout.m_nSumThickness += row.m_nThickness;
        layout.m_nSumMinThickness += row.m_nMinThickness;
        layout.m_nMaxMinLength = std::max(layout.m_nMaxMinLength, row.m_nMinLength);
    }
}

void CVzDockDynBar::DistributeLayout(VisibleLayout_t& layout, CSize sizeClient)
{
    // Leaving the sizes alone when nothing changed keeps repeated layout calls from moving the
    // bars.
    if (!m_bResized && layout.m_nDelayedBars == 0)
        return;
    m_bResized = false;
    if (sizeClient.cx <= 0 || sizeClient.cy <= 0)
        return;
    const bool bHorz = IsHorzInner();
    const int nClientAcross = bHorz ? sizeClient.cy : sizeClient.cx;
    const int nClientAlong = bHorz ? sizeClient.cx : sizeClient.cy;

    // Across: a pixel per row and turn; shrinking stops at the rows' minimum thicknesses.
    int nDiff = nClientAcross - layout.m_nSumThickness;
    // Rows of 60 and 60 with minimums 50 and 20 in a client of 90 start at -30. Ten turns bring
    // both to 50, then the second alone gives the last 10 and ends at 40.
    while (nDiff != 0) {
        bool bMoved = false;
        for (auto& pRow : layout.m_arrRows) {
            if (nDiff == 0)
                break;
            if (nDiff > 0) {
                ++pRow->m_nThickness;
                --nDiff;
                bMoved = true;
            } else if (pRow->m_nThickness > pRow->m_nMinThickness) {
                --pRow->m_nThickness;
                ++nDiff;
                bMoved = true;
            }
        }
        // All rows are at their minimum, so the layout stays thicker than the client area.
        if (!bMoved)
            break;
    }
    for (auto& pRow : layout.m_arrRows) {
        // The settled thickness goes into the bars first, as the placing below reads both extents
        // from their docked sizes.
        for (CVzControlBar* pBar : pRow->m_arrBars)
            Across(*pBar, bHorz) = pRow->m_nThickness;
        DistributeRow(*pRow, nClientAlong, bHorz);
    }

    // Placing: rows from the client origin, bars along each row.
    HDWP hDwp = ::BeginDeferWindowPos(layout.m_nVisibleBars);
    int nAcrossPos = 0;
    for (auto& pRow : layout.m_arrRows) {
        int nAlongPos = 0;
        for (CVzControlBar* pBar : pRow->m_arrBars) {
            const CSize size = bHorz ? pBar->m_sizeDockedH : pBar->m_sizeDockedV;
            const CPoint pt = bHorz ? CPoint(nAlongPos, nAcrossPos) : CPoint(nAcrossPos, nAlongPos);
            HDWP hNext = hDwp ? ::DeferWindowPos(hDwp, pBar->m_hWnd, nullptr, pt.x, pt.y, size.cx, size.cy,
                                                 kPlaceFlags)
                              : nullptr;
            // When deferring fails, this bar is placed directly, and the null handle carried on
            // sends the bars after it the same way.
            if (!hNext)
                pBar->SetWindowPos(nullptr, pt.x, pt.y, size.cx, size.cy, kPlaceFlags);
            hDwp = hNext;
            pBar->m_nDelayedShowFlags &= ~CVzControlBar::kDelayPending;
            nAlongPos += Along(*pBar, bHorz);
        }
        nAcrossPos += Across(*pRow->m_arrBars.front(), bHorz);
    }
    if (hDwp)
        ::EndDeferWindowPos(hDwp);
    // The children are fitted only after the batch has ended, because until then the bars' windows
    // still have their old sizes.
    for (auto& pRow : layout.m_arrRows)
        for (CVzControlBar* pBar : pRow->m_arrBars) {
            pBar->SetLayoutResetPending(false);
            pBar->FitChildWindow(-1, -1, true);
        }
}

// ---- Inner layout ----

CSize CVzDockDynBar::CalcFixedLayout(BOOL bStretch, BOOL)
{
    VisibleLayout_t layout;
    BuildVisibleLayout(layout);
    CRect rcWindow;
    GetWindowRect(rcWindow);
    // The answer is the window's present size, not one computed from the bars: the container sets
    // the size and the bars adapt to it.
    const CSize size = rcWindow.Size();
    if (!layout.IsEmpty() && bStretch && size.cx > 0 && size.cy > 0)
        DistributeLayout(layout, size);
    return size;
}

void CVzDockDynBar::OnDynamicLayoutUpdate()
{
    // The second flag stops a call that comes back in while bars are being placed from starting
    // another layout.
    if (m_bLocked || m_bInLayoutUpdate || !m_hWnd)
        return;
    m_bInLayoutUpdate = true;
    CalcFixedLayout(TRUE, IsHorzInner());
    UpdateNestedContainers();
    m_bInLayoutUpdate = false;
}

// ---- Collapse ----

void CVzDockDynBar::OnDynamicLayoutOptimize()
{
    if (m_bLocked)
        return;
    int nBars = 0, nEntries = 0;
    for (INT_PTR nPos = 1; nPos < m_arrBars.GetSize(); ++nPos) {
        if (!m_arrBars[nPos])
            continue;
        ++nEntries;
        nBars += IsBarEntry(m_arrBars[nPos]) ? 1 : 0;
    }
    // Placeholders count as entries. One bar with a placeholder keeps the container, a bar on its
    // own collapses it, and placeholders without a bar collapse it too.
    if (nBars >= 1 && nEntries > 1) {
        CVzDockBar::OnDynamicLayoutOptimize();
        return;
    }
    CollapseContainer();
}

void CVzDockDynBar::CollapseContainer()
{
    CVzDynControlBar* pContainer = GetContainer();
    CDockBar* pHolding = pContainer ? pContainer->m_pDockBar : nullptr;
    if (!pHolding || !pHolding->m_hWnd)
        return;
    // Read now, because the container may be gone by the time its frame is asked for a new layout.
    CFrameWnd* pDockSite = pContainer->m_pDockSite;
    const bool bFloating = pHolding->m_bFloating != FALSE;
    if (bFloating)
        if (CFrameWnd* pMiniFrame = pHolding->GetParentFrame())
            pMiniFrame->DelayRecalcLayout();
    CControlBar* pBar = nullptr;
    for (INT_PTR nPos = 1; nPos < m_arrBars.GetSize() && !pBar; ++nPos)
        if (IsBarEntry(m_arrBars[nPos]))
            pBar = static_cast<CControlBar*>(m_arrBars[nPos]);
    const HWND hHolding = pHolding->m_hWnd;
    const HWND hWndSelf = m_hWnd;
    const int nPos = pHolding->FindBar(pContainer);
    // From here on the container and this dock bar may go: only locals are used.
    if (!pBar) {
        // With the link cut, GetHoldingDockBar answers null for whatever still runs in this dock
        // bar during the removal.
        pContainer->m_pDockBar = nullptr;
        if (m_pDockSite)
            m_pDockSite->RemoveControlBar(this);
        // The dock bar's own removal: a floating frame left without a bar goes (or hides while hidden
        // bars remain), taking the container and this dock bar with it.
        pHolding->RemoveControlBar(pContainer);
        // If this window went with the floating frame, the container went too and its pointer must
        // not be used.
        if (!::IsWindow(hWndSelf))
            return;
        pContainer->DestroyWindow();
        if (!bFloating && pDockSite && pDockSite->m_hWnd)
            pDockSite->DelayRecalcLayout();
        return;
    }
    CRect rcContainer;
    // Taken in screen coordinates while the container still stands; it becomes the bar's size and,
    // once converted, its position.
    pContainer->GetWindowRect(rcContainer);
    // The bar takes over the container's own entry, so its neighbours and the row breaks around it
    // stay as they are. Entry 0 is the leading break and never a bar.
    if (nPos > 0)
        pHolding->m_arrBars[nPos] = pBar;
    pBar->m_pDockBar = pHolding;
    if (auto* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, pBar); pVzBar && !pVzBar->IsFixedMode())
            ((pHolding->m_dwStyle & CBRS_ORIENT_HORZ) ? pVzBar->m_sizeDockedH : pVzBar->m_sizeDockedV) =
                rcContainer.Size();
    // The bar takes the side the container was aligned to, and all its borders are switched on.
    pBar->SetBarStyle((pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) |
                      (pContainer->GetBarStyle() & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY);
    // Only the leading row break is left, so this dock bar no longer refers to the bar when it is
    // destroyed.
    m_arrBars.RemoveAll();
    m_arrBars.Add(nullptr);
    // Must come before the container is destroyed: destroying a window destroys its children, and
    // the bar would go with it.
    pBar->SetParent(pHolding);
    pHolding->ScreenToClient(rcContainer);
    pBar->SetWindowPos(nullptr, rcContainer.left, rcContainer.top, rcContainer.Width(), rcContainer.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    pContainer->m_pDockBar = nullptr;
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    // This takes the dock bar's own window along, so the lines below use locals and no members.
    pContainer->DestroyWindow();
    if (!bFloating && pDockSite && pDockSite->m_hWnd)
        pDockSite->DelayRecalcLayout();
    // The holding dock bar is looked up again by its handle, in case it went as well, and then
    // lays out the bar it has received.
    if (::IsWindow(hHolding))
        if (auto* pVzHolding = DYNAMIC_DOWNCAST(CVzDockBar, CWnd::FromHandlePermanent(hHolding)))
            pVzHolding->OnDynamicLayoutUpdate();
}
