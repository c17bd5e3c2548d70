// CVzControlBar layout: the size model (docked and floating extents, minimum size), the answers to the
// framework's layout questions with the share-out of a dock-bar row, WM_SIZEPARENT, fitting the child
// window, the frame recalculation request and the toolkit's bar repositioning.
#include "toolkit/bars/controlbar/VzControlBar.h"

#include <algorithm>
#include <vector>

#include "toolkit/bars/controlbar/VzBarLayoutStrip.h"
#include "toolkit/bars/controlbar/VzBarRowLayout.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {
// The length a dock bar without a usable size offers its bars.
constexpr int kNoRoomLength = 3;
// Deferred positioning is begun for this many windows.
constexpr int kDeferredWindows = 8;
// Placeholders of hidden bars in a dock bar's row array lie below this value.
constexpr UINT_PTR kPlaceholderLimit = 0x10000;
// The top-level window's placement show command while minimized.
constexpr UINT kShowMinimized = 2;

// Null answers both for a row break and for the placeholder of a hidden bar. Code that looks for
// the ends of a row therefore has to test m_arrBars itself, as CalcDynamicLayout does.
CControlBar* DockBarEntry(const CDockBar& dockBar, INT_PTR nIndex)
{
    void* pEntry = dockBar.m_arrBars[nIndex];
    if (!pEntry || UINT_PTR(pEntry) < kPlaceholderLimit)
        return nullptr;
    return static_cast<CControlBar*>(pEntry);
}

bool IsEntryVisible(const CControlBar* pBar)
{
    return pBar && pBar->m_hWnd && pBar->IsVisible();
}

// Null for framework bars and for toolkit bars in fixed mode. In a row these keep the length their
// window has and take no share of the room.
CVzControlBar* ResizableToolkitBar(CControlBar* pBar)
{
    CVzControlBar* pVzBar = pBar ? DYNAMIC_DOWNCAST(CVzControlBar, pBar) : nullptr;
    return pVzBar && !pVzBar->IsFixedMode() ? pVzBar : nullptr;
}
} // namespace

// ---- Size model ----

int CVzControlBar::GetMinExtentHorz() const
{
    const int nExtent = m_nMinHorzNcExtent + m_rcRowRecalc.Width();
    // A caption at the top keeps a horizontal floor: a non-client extent of 4 with a recalc width
    // of 2 gives 6, which is raised to 10.
    return (m_nBarOptions & kOptCaptionAtTop) ? std::max(nExtent, 10) : nExtent;
}

int CVzControlBar::GetMinExtentVert() const
{
    return m_nMinVertNcExtent + m_rcRowRecalc.Height();
}

// Compares the extent along the row: the height when docked vertically, the width when docked
// horizontally. A bar that is docked neither way is not minimized. Equality is enough once
// CalcBarSize has raised the stored size to the minimum.
bool CVzControlBar::IsMinimizedOnRow() const
{
    if (IsDockedVertically())
        return GetMinExtentVert() == m_sizeDockedV.cy;
    return IsDockedHorizontally() && GetMinExtentHorz() == m_sizeDockedH.cx;
}

// More than a query: for a docked bar the reference makes the raised minimum stick in
// m_sizeDockedH or m_sizeDockedV. With a minimum width of 30, a stored width of 12 becomes 30 for
// later callers too. The floating size is returned as stored, with no minimum applied.
CSize CVzControlBar::CalcBarSize(bool bHorz)
{
    if (IsFloating())
        return m_sizeFloated;
    CSize& size = bHorz ? m_sizeDockedH : m_sizeDockedV;
    size.cx = std::max<LONG>(size.cx, GetMinExtentHorz());
    size.cy = std::max<LONG>(size.cy, GetMinExtentVert());
    return size;
}

CSize CVzControlBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    return CalcBarSize(bHorz != FALSE);
}

CSize CVzControlBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    const bool bHorz = (dwMode & LM_HORZ) != 0;
    // A floating layout: a positive length overwrites one side of the floating size, the height
    // with LM_LENGTHY and the width otherwise. Zero or negative lengths leave it alone.
    if ((dwMode & (LM_HORZDOCK | LM_VERTDOCK)) == 0 || IsFloating()) {
        if (nLength > 0)
            ((dwMode & LM_LENGTHY) ? m_sizeFloated.cy : m_sizeFloated.cx) = nLength;
        if (dwMode & (LM_MRUWIDTH | LM_COMMIT))
            return m_sizeFloated;
        return CalcBarSize(bHorz);
    }
    // Everything past this point changes other bars and moves windows, so only a negative length
    // in a real layout pass gets there. A mere layout query has to leave the row as it is.
    if (nLength >= 0 || !m_pDockBar || m_pDockBar->m_bLayoutQuery)
        return CalcBarSize(bHorz);

    // Called from WM_SIZEPARENT: the first visible resizable bar of the row lays the whole row out.
    CDockBar& dockBar = *m_pDockBar;
    int nAvailable = bHorz ? dockBar.m_rectLayout.Width() : dockBar.m_rectLayout.Height();
    // The layout rectangle can still be empty, in which case the dock bar's present client area
    // sets the length to share.
    if (nAvailable <= 0 || dockBar.m_rectLayout.IsRectEmpty()) {
        CRect rcClient;
        dockBar.GetClientRect(rcClient);
        nAvailable = bHorz ? rcClient.Width() : rcClient.Height();
    }
    if (nAvailable <= 0)
        nAvailable = kNoRoomLength;

    INT_PTR nThisIndex = -1;
    for (INT_PTR i = 0; i < dockBar.m_arrBars.GetSize(); ++i)
        if (dockBar.m_arrBars[i] == this)
            nThisIndex = i;
    if (nThisIndex < 0)
        return CalcBarSize(bHorz);
    // A row runs between null entries, and placeholders are not null, so they do not end it. With
    // null, A, placeholder, B, null and A at index 1, the row is 1 to 3.
    INT_PTR nRowStart = nThisIndex;
    while (nRowStart > 0 && dockBar.m_arrBars[nRowStart - 1] != nullptr)
        --nRowStart;
    INT_PTR nRowEnd = nThisIndex;
    while (nRowEnd + 1 < dockBar.m_arrBars.GetSize() && dockBar.m_arrBars[nRowEnd + 1] != nullptr)
        ++nRowEnd;

    // The two vectors run in parallel: bars[i] is the window of row[i]. Hidden bars and
    // placeholders are in neither, so these indices differ from those of m_arrBars.
    std::vector<VzBarRowEntry> row;
    std::vector<CControlBar*> bars;
    int nThis = -1;
    int nThickness = 0;
    for (INT_PTR i = nRowStart; i <= nRowEnd; ++i) {
        CControlBar* pBar = DockBarEntry(dockBar, i);
        if (!IsEntryVisible(pBar))
            continue;
        VzBarRowEntry entry;
        if (CVzControlBar* pVzBar = ResizableToolkitBar(pBar)) {
            // Another resizable bar comes before this one and has the row to lay out. This bar
            // only reports its stored size, so the row is not shared out again for each of its
            // bars.
            if (pVzBar != this && nThis < 0)
                return CalcBarSize(bHorz);
            entry.bResizable = true;
            entry.nLength = bHorz ? pVzBar->m_sizeDockedH.cx : pVzBar->m_sizeDockedV.cy;
            entry.nMinLength = bHorz ? pVzBar->GetMinExtentHorz() : pVzBar->GetMinExtentVert();
            // The thickest resizable bar sets the thickness of them all: stored heights of 40 and
            // 60 in a horizontal row make both 60.
            nThickness =
                std::max<int>(nThickness, bHorz ? pVzBar->m_sizeDockedH.cy : pVzBar->m_sizeDockedV.cx);
        } else {
            CRect rcBar;
            pBar->GetWindowRect(rcBar);
            entry.nExtent = bHorz ? rcBar.Width() : rcBar.Height();
        }
        if (pBar == this)
            nThis = int(row.size());
        row.push_back(entry);
        bars.push_back(pBar);
    }
    // This bar is itself hidden, so it has no place in the row to lay out from.
    if (nThis < 0)
        return CalcBarSize(bHorz);

    const VzBarRowResult result = LayoutBarRow(row, nAvailable, nThis);
    size_t nPlaced = row.size();
    // The row is too long for its bars: a null entry put before the given bar starts a new row
    // there, and only the bars ahead of it are placed now. The array is searched for the bar
    // because skipped entries shift the index: with A, placeholder, B, a break before entry 1 goes
    // in two places after the row start.
    if (result.nBreakBefore >= 0 && size_t(result.nBreakBefore) < row.size()) {
        CControlBar* pFirstOfNextRow = bars[size_t(result.nBreakBefore)];
        for (INT_PTR i = nRowStart; i <= nRowEnd; ++i) {
            if (dockBar.m_arrBars[i] == pFirstOfNextRow) {
                dockBar.m_arrBars.InsertAt(i, static_cast<void*>(nullptr));
                break;
            }
        }
        nPlaced = size_t(result.nBreakBefore);
    }
    // A row break made above stays in the array, but no extents are stored and no windows are
    // moved.
    if (result.bAbandoned)
        return CalcBarSize(bHorz);

    // Store the shared-out extents and place the row's windows side by side.
    const std::vector<int> starts = PlaceBarRow(row, int(nPlaced));
    HDWP hDwp = ::BeginDeferWindowPos(int(nPlaced));
    for (size_t i = 0; i < nPlaced; ++i) {
        CControlBar* pBar = bars[i];
        CRect rcOld;
        pBar->GetWindowRect(rcOld);
        // Child windows are positioned in their parent's client coordinates, which the row starts
        // are added to as well.
        dockBar.ScreenToClient(rcOld);
        CRect rcNew = rcOld;
        // The static cast relies on bResizable, which is set above only for bars that passed the
        // dynamic cast.
        if (CVzControlBar* pVzBar = row[i].bResizable ? static_cast<CVzControlBar*>(pBar) : nullptr) {
            CSize& size = bHorz ? pVzBar->m_sizeDockedH : pVzBar->m_sizeDockedV;
            (bHorz ? size.cx : size.cy) = row[i].nLength;
            (bHorz ? size.cy : size.cx) = nThickness;
            rcNew.right = rcNew.left + size.cx;
            rcNew.bottom = rcNew.top + size.cy;
        }
        // Only the position along the row changes. A horizontal bar at left 50 with a start of 120
        // moves right by 70 and keeps its top.
        if (bHorz)
            rcNew.OffsetRect(starts[i] - rcNew.left, 0);
        else
            rcNew.OffsetRect(0, starts[i] - rcNew.top);
        // DeferWindowPos returns null on failure, and the batch must then not be used or ended.
        // The loop still runs on to store the extents of the remaining bars.
        if (rcNew != rcOld && hDwp)
            hDwp = ::DeferWindowPos(hDwp, pBar->m_hWnd, nullptr, rcNew.left, rcNew.top, rcNew.Width(),
                                    rcNew.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
    if (hDwp)
        ::EndDeferWindowPos(hDwp);
    return CalcBarSize(bHorz);
}

// ---- WM_SIZEPARENT ----

LRESULT CVzControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    if (!(m_nBarOptions & kOptInFrameLayout))
        return 0;
    AFX_SIZEPARENTPARAMS* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A pending show or hide is taken into account first, so that the test below sees the
    // visibility the bar is about to have. A hidden or unaligned bar takes no strip from the
    // layout rectangle.
    const DWORD dwStyle = RecalcDelayShow(lpLayout);
    if (!(dwStyle & WS_VISIBLE) || !(dwStyle & CBRS_ALIGN_ANY))
        return 0;
    CWnd* pParent = GetParent();
    VzBarLayout::TakeStrip(*this, lpLayout, dwStyle,
                           m_pDockBar && pParent && (pParent->GetExStyle() & WS_EX_LAYOUTRTL));
    return 0;
}

// ---- Child window and frame recalculation ----

void CVzControlBar::FitChildWindow(int cx, int cy, bool bRepaint)
{
    // Only the first child window is fitted, and only for bars with kTrackFitChild set.
    CWnd* pChild = GetWindow(GW_CHILD);
    if (!(m_nTrackingModes & kTrackFitChild) || !pChild)
        return;
    CRect rcTarget(0, 0, cx, cy);
    // A negative size asks for the bar's current client area.
    if (cx < 0 || cy < 0)
        GetClientRect(rcTarget);
    // A floating bar leaves a one-pixel edge around its child: a 200 by 100 area gives the child
    // 1, 1 to 199, 99.
    if (IsFloating())
        rcTarget.DeflateRect(1, 1);
    CRect rcChild;
    pChild->GetWindowRect(rcChild);
    ScreenToClient(rcChild);
    if (rcChild != rcTarget)
        pChild->MoveWindow(rcTarget, bRepaint);
}

void CVzControlBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    // FloatControlBar sets this flag while it moves the bar into its new frame and fits the child
    // itself at the end.
    if (m_nTrackingModes & kTrackInternalSizing)
        return;
    FitChildWindow(cx, cy, true);
    // A floating bar's caption buttons sit in its frame's caption, which follows the bar's size.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) {
        NcButtons_Reposition();
        pFrame->SendMessage(WM_NCPAINT);
    }
}

void CVzControlBar::RequestFrameRecalc()
{
    if (!(m_nBarOptions & kOptInFrameLayout) || IsInFixedMode() || !m_hWnd)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    // A request made from within the frame's own layout is dropped, as it would start the layout
    // again from inside.
    if (!pFrame || pFrame->m_bInRecalcLayout)
        return;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    CWnd* pTop = stat_GetNonChildAncestor(this);
    // A minimized top-level window gives its frame no useful room, and a layout made then would
    // squeeze the bars.
    if (pTop && ::GetWindowPlacement(pTop->m_hWnd, &placement) && placement.showCmd == kShowMinimized)
        return;
    // A fixed bar in a visible floating frame is laid out at once. Other requests wait for idle
    // time, where several of them end in a single layout.
    if (IsFixedMode() && IsFloating() && pFrame->IsWindowVisible()) {
        pFrame->RecalcLayout();
        return;
    }
    pFrame->DelayRecalcLayout();
}

// ---- Frame refresh ----

void CVzControlBar::stat_RefreshFrameBars(CFrameWnd* pFrame)
{
    if (!pFrame || !pFrame->m_hWnd)
        return;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;) {
        CControlBar* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        if (!pBar->m_hWnd || !pBar->m_pDockSite || pBar->IsDockBar())
            continue;
        // Nothing moves or changes size; SWP_FRAMECHANGED makes the window work out its non-client
        // area again.
        pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        // A tool bar's buttons follow what changed on it (texts, sizes, hidden buttons) at once.
        if (auto* pToolBar = DYNAMIC_DOWNCAST(CVzToolControlBar, pBar))
            pToolBar->RecalcButtonLayout();
        pBar->Invalidate(TRUE);
    }
}

void CVzControlBar::stat_RecalcFloatingFrames(CFrameWnd* pFrame)
{
    if (!pFrame || !pFrame->m_hWnd)
        return;
    // Several bars can share one floating frame, so the frames are gathered without duplicates
    // first: three bars in one frame cost one layout and one redraw.
    CList<CFrameWnd*, CFrameWnd*> listFrames;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;) {
        CControlBar* pBar = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        if (!pBar->m_hWnd || pBar->IsDockBar() || !pBar->m_pDockBar)
            continue;
        CFrameWnd* pMiniFrame = pBar->GetParentFrame();
        if (pMiniFrame && pMiniFrame != pFrame && pMiniFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) &&
            !listFrames.Find(pMiniFrame))
            listFrames.AddTail(pMiniFrame);
    }
    for (POSITION pos = listFrames.GetHeadPosition(); pos;) {
        CFrameWnd* pMiniFrame = listFrames.GetNext(pos);
        pMiniFrame->RecalcLayout();
        ::RedrawWindow(pMiniFrame->m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
}

// ---- Repositioning ----

void CVzControlBar::stat_RepositionBars(CWnd* pParent, UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver,
                                        int nMode, RECT* pRect, const RECT* pRectClient, bool bStretch)
{
    if (!pParent || !pParent->m_hWnd)
        return;
    const bool bQuery = nMode == QueryRepositionCalcEffectData::kModeQuery;
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    if (pRectClient)
        layout.rect = *pRectClient;
    else
        pParent->GetClientRect(&layout.rect);
    layout.hDWP = bQuery ? nullptr : ::BeginDeferWindowPos(kDeferredWindows);
    HWND hWndLeftOver = nullptr;
    // Children are visited from the top of the Z order down. Each one that answers WM_SIZEPARENT
    // cuts its strip from layout.rect, so the earlier ones get the outer strips.
    for (HWND hWndChild = ::GetTopWindow(pParent->m_hWnd); hWndChild;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        const UINT nId = UINT(::GetDlgCtrlID(hWndChild));
        // Tested before the ID range, so the left-over window never takes a strip, even with an ID
        // inside the range.
        if (nId == nIDLeftOver) {
            hWndLeftOver = hWndChild;
            continue;
        }
        if (!CWnd::FromHandlePermanent(hWndChild))
            continue;
        // The query also goes to children outside the ID range; the range only decides who gets
        // WM_SIZEPARENT. An exclusion set by the child counts in a query-only pass alone.
        QueryRepositionCalcEffectData query;
        query.m_dwFlags = DWORD(nMode) & QueryRepositionCalcEffectData::kModeMask;
        query.m_pParent = pParent;
        query.m_nIDFirst = nIDFirst;
        query.m_nIDLast = nIDLast;
        query.m_nIDLeftOver = nIDLeftOver;
        query.m_pRect = pRect;
        query.m_pRectClient = pRectClient;
        query.m_bStretch = bStretch;
        ::SendMessage(hWndChild, g_nMsgQueryRepositionCalcEffect, WPARAM(&query), 0);
        if (nId >= nIDFirst && nId <= nIDLast && !(query.IsQueryOnly() && query.IsExcludedFromQuery()))
            ::SendMessage(hWndChild, WM_SIZEPARENT, 0, LPARAM(&layout));
    }
    // No window has moved, as the layout had no deferred-position handle. The caller gets the
    // rectangle left over when stretching, otherwise the total size of the bars from a zero
    // origin.
    if (bQuery) {
        if (pRect) {
            if (bStretch)
                *pRect = layout.rect;
            else
                ::SetRect(pRect, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
        }
        return;
    }
    if (hWndLeftOver && nIDLeftOver != 0) {
        CRect rcLeftOver(layout.rect);
        // Here pRect holds four margins, not a rectangle: margins of 5 turn 0, 0, 400, 300 into 5,
        // 5, 395, 295.
        if (nMode == QueryRepositionCalcEffectData::kModeMoveInset && pRect) {
            rcLeftOver.left += pRect->left;
            rcLeftOver.top += pRect->top;
            rcLeftOver.right -= pRect->right;
            rcLeftOver.bottom -= pRect->bottom;
        }
        // The remaining area is meant for the client area, so the window rectangle is enlarged by
        // the window's borders before it is placed.
        CWnd::FromHandle(hWndLeftOver)->CalcWindowRect(rcLeftOver);
        AfxRepositionWindow(&layout, hWndLeftOver, rcLeftOver);
    }
    if (layout.hDWP && !::EndDeferWindowPos(layout.hDWP))
        TRACE(_T("CVzControlBar::stat_RepositionBars: deferred positioning failed\n"));
}
