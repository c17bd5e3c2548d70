// CDockBar, in sections: creation; the row array (finding, inserting, removing, placeholders); docking;
// layout (rows of bars along the side, wrapped when they no longer fit).
#include "framework/include/afxext.h"
#include "framework/include/afxpriv.h"

#include <algorithm>

// Keeps control bars in rows along one side of a frame, or inside a floating frame, and computes
// their places. The rows live in one flat array, m_arrBars, whose entries are bar pointers, null
// row breaks or small numbers that hold the place of a bar now elsewhere. Docking puts the bar's
// new entry into the array first, then AdoptBar removes the old entry and updates parent, style
// and links. The move itself comes later, when the frame's layout reaches OnSizeParent and
// CalcFixedLayout walks the array. Entry 0 is a row break, so searches for a bar or placeholder
// treat position 0 as not found.
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

namespace {
// Entries up to this value are placeholders (control ids), not bars.
const UINT_PTR kPlaceHolderMax = 0xFFFF;

// A null row break fails this test too. It works because Windows maps no objects into the lowest
// 64 KB of addresses, so a real pointer is above 0xFFFF.
bool IsBarEntry(void* pEntry)
{
    return UINT_PTR(pEntry) > kPlaceHolderMax;
}

// The window's control id, cut to 16 bits, stands in for the bar: id 0x1E800 would become 0xE800.
// Bars sharing a frame need ids that differ in these bits and are not 0 there, since 0 is a row
// break.
void* PlaceHolderOf(CControlBar* pBar)
{
    return reinterpret_cast<void*>(UINT_PTR(UINT(::GetDlgCtrlID(pBar->m_hWnd)) & kPlaceHolderMax));
}

// The bar's move into the dock bar once its entry (at nPos) is in place: its parent, its old place left
// (a floating dock bar keeps a docked bar's place as a placeholder), the side's style, its remembered
// dock bar and the frame's layout.
void AdoptBar(CDockBar& dockBar, CControlBar* pBar, int nPos)
{
    if (pBar->GetParent() != &dockBar)
        pBar->SetParent(&dockBar);
    CDockBar* pOldDockBar = pBar->m_pDockBar;
    // A move within the same dock bar leaves two entries for the bar for a moment. Excluding nPos
    // removes the old one, and -1 leaves placeholders alone. The removal can shift the array, so
    // nPos must not be used after this.
    if (pOldDockBar == &dockBar)
        dockBar.RemoveControlBar(pBar, nPos, -1);
    else if (pOldDockBar != NULL)
        pOldDockBar->RemoveControlBar(pBar, -1, dockBar.m_bFloating && !pOldDockBar->m_bFloating);
    // Changed only after the removal above, which needed the old dock bar.
    pBar->m_pDockBar = &dockBar;
    DWORD dwStyle = (pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) |
                    (dockBar.m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
    if (dockBar.m_bFloating)
        dwStyle |= CBRS_FLOATING;
    pBar->SetBarStyle(dwStyle);
    // Once docked, the bar needs no reserved place anywhere in the frame. The dock bar's id is
    // remembered so that CDockContext::ToggleDocking can return the bar here after it has floated.
    if (!dockBar.m_bFloating) {
        CDockBar::RemovePlaceHolderInFrame(dockBar.m_pDockSite, pBar);
        if (pBar->m_pDockContext != NULL)
            pBar->m_pDockContext->m_uMRUDockID = UINT(dockBar.GetDlgCtrlID());
    }
    if (CFrameWnd* pFrame = dockBar.GetParentFrame())
        pFrame->DelayRecalcLayout();
}
} // namespace

// ---- creation ----

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating), m_bLayoutQuery(FALSE), m_rectLayout(0, 0, 0, 0)
{
    // Row breaks: the array starts with the null that ends the (empty) first row.
    m_arrBars.Add(NULL);
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The CBRS bits are kept in m_dwStyle and masked out of the window style, because Windows
    // would read the same bits as something else. The window starts empty and gets its size from
    // the layout.
    m_dwStyle = dwStyle & CBRS_ALL;
    return CWnd::Create(NULL, NULL, dwStyle & ~CBRS_ALL, CRect(0, 0, 0, 0), pParentWnd, nID);
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

// ---- the row array ----

CControlBar* CDockBar::GetDockedControlBar(int nPos) const
{
    void* pEntry = m_arrBars[nPos];
    return IsBarEntry(pEntry) ? static_cast<CControlBar*>(pEntry) : NULL;
}

// Compares raw entries, so a placeholder value cast to a bar pointer can be searched for as well.
// nPosExclude skips one entry, which lets a caller find the other copy of a bar.
int CDockBar::FindBar(CControlBar* pBar, int nPosExclude) const
{
    for (int nPos = 0; nPos < int(m_arrBars.GetSize()); nPos++)
        if (nPos != nPosExclude && m_arrBars[nPos] == pBar)
            return nPos;
    return -1;
}

// Placeholders do not count, but hidden bars do.
int CDockBar::GetDockedCount() const
{
    int nCount = 0;
    for (int nPos = 0; nPos < int(m_arrBars.GetSize()); nPos++)
        if (GetDockedControlBar(nPos) != NULL)
            nCount++;
    return nCount;
}

int CDockBar::GetDockedVisibleCount() const
{
    int nCount = 0;
    for (int nPos = 0; nPos < int(m_arrBars.GetSize()); nPos++) {
        CControlBar* pBar = GetDockedControlBar(nPos);
        if (pBar != NULL && pBar->IsVisible())
            nCount++;
    }
    return nCount;
}

// Takes rect and ptMid in client coordinates and returns the new entry's index. With [null, A, B,
// null], A at left 0 and B at left 120, a bar at left 50 whose middle lies in the row passes A but
// not B: nInsertAfter is 1 and the bar goes in at 2, between them.
int CDockBar::Insert(CControlBar* pBarIns, CRect rect, CPoint ptMid)
{
    const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    // A row's band across the side is where its visible bars are.
    LONG nBandStart = 0, nBandEnd = 0;
    bool bRowShown = false;
    int nRowStart = 0;
    int nInsertAfter = 0;
    for (int nPos = 1; nPos < int(m_arrBars.GetSize()); nPos++) {
        if (m_arrBars[nPos] != NULL) {
            CControlBar* pBar = GetDockedControlBar(nPos);
            if (pBar == NULL || !pBar->IsVisible())
                continue;
            CRect rectBar;
            pBar->GetWindowRect(rectBar);
            ScreenToClient(rectBar);
            const LONG nStart = bHorz ? rectBar.top : rectBar.left;
            const LONG nEnd = bHorz ? rectBar.bottom : rectBar.right;
            nBandStart = bRowShown ? std::min(nBandStart, nStart) : nStart;
            nBandEnd = bRowShown ? std::max(nBandEnd, nEnd) : nEnd;
            bRowShown = true;
            if (bHorz ? rect.left > rectBar.left : rect.top > rectBar.top)
                nInsertAfter = nPos;
            continue;
        }
        // The end of a row: the bar goes into it when ptMid lies in its band.
        const LONG nMid = bHorz ? ptMid.y : ptMid.x;
        // The band includes its start but not its end, so a point on the line between two touching
        // rows belongs to the later one. A row without visible bars has no band and is passed
        // over.
        if (bRowShown && nMid >= nBandStart && nMid < nBandEnd) {
            const int nPosIns = std::max(nInsertAfter, nRowStart) + 1;
            m_arrBars.InsertAt(nPosIns, pBarIns);
            return nPosIns;
        }
        bRowShown = false;
        nRowStart = nPos;
        nInsertAfter = nPos;
    }
    // In no row: a new row at the end.
    m_arrBars.Add(pBarIns);
    m_arrBars.Add(NULL);
    // The bar sits just before the closing break: [null] grows to [null, bar, null], size 3, so
    // the index is 1.
    return int(m_arrBars.GetSize()) - 2;
}

// Call after taking out the entry at nPos. Removing A from [null, A, null] leaves two breaks side
// by side, and one goes, giving [null]. If the row still holds an entry next to nPos, nothing
// changes.
void CDockBar::RemoveDoubledRowBreak(int nPos)
{
    if (nPos > 0 && nPos < int(m_arrBars.GetSize()) && m_arrBars[nPos] == NULL && m_arrBars[nPos - 1] == NULL)
        m_arrBars.RemoveAt(nPos);
}

void CDockBar::RemovePlaceHolder(CControlBar* pBar)
{
    const int nPos = FindBar(static_cast<CControlBar*>(PlaceHolderOf(pBar)));
    if (nPos > 0) {
        m_arrBars.RemoveAt(nPos);
        RemoveDoubledRowBreak(nPos);
    }
}

void CDockBar::RemovePlaceHolderInFrame(CFrameWnd* pFrame, CControlBar* pBar)
{
    if (pFrame == NULL)
        return;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pListed = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        if (pListed->IsDockBar())
            static_cast<CDockBar*>(pListed)->RemovePlaceHolder(pBar);
    }
}

CDockBar* CDockBar::FindPlaceHolderInFrame(CFrameWnd* pFrame, CControlBar* pBar)
{
    if (pFrame == NULL)
        return NULL;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pListed = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        if (pListed->IsDockBar() &&
            static_cast<CDockBar*>(pListed)->FindBar(static_cast<CControlBar*>(PlaceHolderOf(pBar))) > 0)
            return static_cast<CDockBar*>(pListed);
    }
    return NULL;
}

// nAddPlaceHolder has three meanings: 1 leaves a placeholder in the entry, 0 removes the entry and
// the bar's placeholders across the frame, and -1 removes the entry alone.
BOOL CDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder)
{
    const int nPos = FindBar(pBar, nPosExclude);
    if (nPos <= 0)
        return FALSE;
    if (nAddPlaceHolder == 1) {
        m_arrBars[nPos] = PlaceHolderOf(pBar);
        // One placeholder per bar: an older one elsewhere in this dock bar wins.
        if (FindBar(static_cast<CControlBar*>(m_arrBars[nPos]), nPos) > 0) {
            m_arrBars.RemoveAt(nPos);
            RemoveDoubledRowBreak(nPos);
        }
    } else {
        m_arrBars.RemoveAt(nPos);
        RemoveDoubledRowBreak(nPos);
        if (nAddPlaceHolder == 0)
            RemovePlaceHolderInFrame(m_pDockSite, pBar);
    }
    // A bar without dock context is being destroyed with its frame: nothing more to tidy.
    if (pBar->m_pDockContext == NULL)
        return FALSE;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == NULL)
        return TRUE;
    // A floating frame with no visible bar is hidden while it still holds a bar, and destroyed
    // when it holds none. Destroying it takes this dock bar's window too, so no member is touched
    // afterwards.
    if (m_bFloating && GetDockedVisibleCount() == 0) {
        if (GetDockedCount() == 0)
            pFrame->DestroyWindow();
        else
            pFrame->ShowWindow(SW_HIDE);
    } else {
        pFrame->DelayRecalcLayout();
    }
    return TRUE;
}

// ---- docking ----

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    // Both rectangles are in screen coordinates here; a bar already in the requested place is left
    // alone.
    if (pBar->m_pDockBar == this && (lpRect == NULL || rectBar == *lpRect))
        return;
    int nPos = -1;
    if (lpRect != NULL) {
        CRect rect(lpRect);
        ScreenToClient(rect);
        nPos = Insert(pBar, rect, rect.CenterPoint());
        // CalcFixedLayout later reads the window's position back to decide where along the row the
        // bar stays, so the requested place has to be set here.
        pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    } else {
        m_arrBars.Add(pBar);
        m_arrBars.Add(NULL);
        nPos = int(m_arrBars.GetSize()) - 2;
        pBar->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    AdoptBar(*this, pBar, nPos);
}

void CDockBar::ReDockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    const int nPlaceHolder = FindBar(static_cast<CControlBar*>(PlaceHolderOf(pBar)));
    // Without a placeholder, or when the bar is already in this dock bar, there is no reserved
    // entry to fill and the normal docking path applies.
    if (nPlaceHolder <= 0 || pBar->m_pDockBar == this) {
        DockControlBar(pBar, lpRect);
        return;
    }
    // The bar takes its placeholder's entry back.
    m_arrBars[nPlaceHolder] = pBar;
    if (lpRect != NULL) {
        CRect rect(lpRect);
        ScreenToClient(rect);
        pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    AdoptBar(*this, pBar, nPlaceHolder);
}

// ---- layout ----

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // CalcFixedLayout reads these two members while the base call runs. The old values are put
    // back afterwards, so a nested layout or a later direct call does not see this one's
    // rectangle. A null hDWP means the frame is only measuring.
    const BOOL bLayoutQuery = m_bLayoutQuery;
    const CRect rectLayout = m_rectLayout;
    m_bLayoutQuery = lpLayout->hDWP == NULL;
    m_rectLayout = lpLayout->rect;
    const LRESULT lResult = CControlBar::OnSizeParent(wParam, lParam);
    m_bLayoutQuery = bLayoutQuery;
    m_rectLayout = rectLayout;
    return lResult;
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize sizeFixed = CControlBar::CalcFixedLayout(bStretch, bHorz);
    CSize sizeMax = m_rectLayout.IsRectEmpty() ? CSize(0, 0) : m_rectLayout.Size();
    // Without a layout rectangle, the parent's client area sets the limit for wrapping.
    if (sizeMax == CSize(0, 0)) {
        CRect rectClient;
        GetParent()->GetClientRect(rectClient);
        sizeMax = rectClient.Size();
    }
    HDWP hDWP = m_bLayoutQuery ? NULL : ::BeginDeferWindowPos(int(m_arrBars.GetSize()));
    // Bars keep a place further along the row than the running position (the user put them there);
    // a bar that starts past the side's end wraps into a new row.
    CPoint pt(0, 0);
    int nThickness = 0;
    bool bWrapped = false;
    CSize sizeResult(0, 0);
    for (int nPos = 0; nPos < int(m_arrBars.GetSize()); nPos++) {
        CControlBar* pBar = GetDockedControlBar(nPos);
        if (pBar != NULL && pBar->IsVisible()) {
            DWORD dwMode = bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
            if ((pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) && (pBar->m_dwStyle & CBRS_FLOATING))
                dwMode = LM_HORZ | LM_MRUWIDTH;
            const CSize sizeBar = pBar->CalcDynamicLayout(-1, dwMode);
            CRect rect(pt, sizeBar);
            CRect rectBar;
            pBar->GetWindowRect(rectBar);
            ScreenToClient(rectBar);
            LONG& nStart = bHorz ? rect.left : rect.top;
            const LONG nCurrent = bHorz ? rectBar.left : rectBar.top;
            const LONG nMax = bHorz ? sizeMax.cx : sizeMax.cy;
            // Taken before nStart moves: nStart refers to an edge of rect, so changing it also
            // changes rect's width or height. That is why rect is rebuilt from sizeBar below.
            const LONG nLength = bHorz ? rect.Width() : rect.Height();
            const LONG nRunning = bHorz ? pt.x : pt.y;
            if (!m_bFloating && nCurrent > nStart)
                nStart = nCurrent;
            // A bar that would stick out is pulled back, but not over the bar before it. With nMax
            // 800 and length 150, a bar at 700 moves to 650; if the running position is 720, it
            // starts at 720 instead.
            if (!m_bFloating && nStart + nLength > nMax)
                nStart = std::max(nMax - nLength, nRunning);
            // The same bar comes round again after a break was inserted before it. It is placed at
            // 0 without another test, so a side too short for it cannot cause endless breaks.
            if (bWrapped) {
                bWrapped = false;
                nStart = 0;
            } else if (nStart >= nMax && nPos > 0 && m_arrBars[nPos - 1] != NULL) {
                // The new break pushes the bar to nPos + 1. Clearing pBar lets this pass fall
                // through to the end-of-row step, which now finds the null at nPos. The break
                // stays in the array, even when only measuring.
                m_arrBars.InsertAt(nPos, static_cast<void*>(NULL));
                bWrapped = true;
                pBar = NULL;
            }
            if (pBar != NULL) {
                if (bHorz)
                    rect = CRect(CPoint(nStart, pt.y), sizeBar);
                else
                    rect = CRect(CPoint(pt.x, nStart), sizeBar);
                if (rect != rectBar) {
                    // Remembered for a real layout of a docked bar only, as the place
                    // ToggleDocking returns it to.
                    if (!m_bLayoutQuery && !(pBar->m_dwStyle & CBRS_FLOATING) && pBar->m_pDockContext != NULL)
                        pBar->m_pDockContext->m_rectMRUDockPos = rect;
                    if (hDWP != NULL)
                        hDWP = ::DeferWindowPos(hDWP, pBar->m_hWnd, NULL, rect.left, rect.top, rect.Width(),
                                                rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
                }
                (bHorz ? pt.x : pt.y) = nStart + nLength;
                nThickness = std::max<int>(nThickness, bHorz ? sizeBar.cy : sizeBar.cx);
                continue;
            }
        }
        // Zero thickness means the row showed nothing, so rows of hidden bars or placeholders take
        // no space. Horizontal rows 26 and 30 thick put pt.y at 26, then 56, which is the total
        // height.
        if (m_arrBars[nPos] == NULL && nThickness > 0) {
            // The end of a row.
            if (bHorz) {
                sizeResult.cx = std::max(sizeResult.cx, pt.x);
                pt.y += nThickness;
                sizeResult.cy = pt.y;
                pt.x = 0;
            } else {
                sizeResult.cy = std::max(sizeResult.cy, pt.y);
                pt.x += nThickness;
                sizeResult.cx = pt.x;
                pt.y = 0;
            }
            nThickness = 0;
        }
    }
    if (hDWP != NULL)
        ::EndDeferWindowPos(hDWP);
    // The stretched length is the frame's; across the side the rows' total.
    if (bHorz)
        return CSize(bStretch ? sizeFixed.cx : sizeResult.cx, sizeResult.cy);
    return CSize(sizeResult.cx, bStretch ? sizeFixed.cy : sizeResult.cy);
}
