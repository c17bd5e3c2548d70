// CVzDockBar, in sections: the window class and creation; docking (into rows, at the edge, in a new
// row, the bar's isolation on a row of its own); removal and placeholders; circles; layout
// (WM_SIZEPARENT and the rows); window life and painting.
#include "toolkit/bars/docking/VzDockBar.h"

#include <algorithm>
#include <vector>

#include "framework/include/AfxWindowsX.h"

#include "toolkit/bars/controlbar/VzBarLayoutStrip.h"
#include "toolkit/bars/controlbar/VzBarWindowClass.h"
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/controlbar/VzDockBarAlignmentMap.h"
#include "toolkit/bars/controlbar/VzToolBarRectRecord.h"
#include "toolkit/bars/docking/VzDockDynBar.h"
#include "toolkit/bars/docking/VzDockDynTabBar.h"
#include "toolkit/bars/docking/VzDockOuterBar.h"
#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynControlBar.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzRowAxis.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

// Keeps the rows of bars docked at one side of a frame in m_arrBars, lays them out and moves bars
// between dock bars. Entry 0 is a null break, a row is a run of non-null entries, and a null
// closes it; an entry is a bar pointer or, up to kPlaceHolderMax, the control id of a bar that may
// come back. DockControlBar and RemoveBarFromRows change that array, and CalcFixedLayout turns it
// into window positions whenever the frame sends WM_SIZEPARENT or LayOutRowsNow asks. Dock bars of
// one side are chained from the outer circle 0 inward through m_pOuterBar and m_pInnerBar, and the
// circle functions keep chain, numbers and z-order in step. Window handles are noted before calls
// that can destroy a floating frame or a container, and are checked before the object is used
// again.
IMPLEMENT_DYNAMIC(CVzDockBar, CDockBar)

LPCTSTR const CVzDockBar::kWindowClassName = _T("VaraZER-DockBar");

// When set, CalcFixedLayout may take out the break between two rows and let the second continue
// the first. It is one switch for all dock bars of the process.
bool CVzDockBar::g_bJoinWrappedRows = false;

namespace {
constexpr UINT kDockBarTop = AFX_IDW_DOCKBAR_TOP, kDockBarBottom = AFX_IDW_DOCKBAR_BOTTOM,
               kDockBarLeft = AFX_IDW_DOCKBAR_LEFT, kDockBarRight = AFX_IDW_DOCKBAR_RIGHT;
// Control ids fit in 16 bits and Windows hands out no object addresses in the lowest 64 KB, so one
// pointer-sized entry can hold either without a tag.
constexpr UINT_PTR kPlaceHolderMax = 0xFFFF;
constexpr DWORD kRightToLeftExStyles = WS_EX_LAYOUTRTL | WS_EX_RTLREADING;
// Hidden for a move without any other change (SWP_HIDEWINDOW | NOSIZE | NOMOVE | NOZORDER | NOACTIVATE).
constexpr UINT kHideForMove = 0x97;
// Applied near the end of DockControlBar to the bar that kHideForMove hid, once it has its new
// parent and its old rows have let it go.
constexpr UINT kShowAfterMove = 0x57;
// Z-order changes only (no size, move, activation, redraw or copying of bits).
constexpr UINT kZOrderOnly = 0x11B;
// RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_NOFRAME.
constexpr UINT kRedrawNow = 0xB85;

// False for a row break as well as for a placeholder, since null is below the limit too. Ask this
// before casting an entry to CControlBar; a plain null test lets placeholder ids through.
bool IsBarEntry(void* pEntry)
{
    return UINT_PTR(pEntry) > kPlaceHolderMax;
}

// Null in gives null out, and so does a bar that is no toolkit bar. Callers use the null to fall
// back to the behaviour for ordinary MFC bars.
CVzControlBar* AsToolkitBar(CControlBar* pBar)
{
    return pBar ? DYNAMIC_DOWNCAST(CVzControlBar, pBar) : nullptr;
}

// A fixed-size toolkit bar that never shares its row (the menu bar).
bool IsWholeRowBar(CControlBar* pBar)
{
    CVzControlBar* pVzBar = AsToolkitBar(pBar);
    return pVzBar && pVzBar->IsFixedDockStyle() && pVzBar->IsBarOnOwnRow();
}

// A bar that is not a toolkit bar counts as fixed in size, which lets RemoveBarFromRows leave a
// placeholder for it.
bool IsFixedSizeBar(CControlBar* pBar)
{
    CVzControlBar* pVzBar = AsToolkitBar(pBar);
    return !pVzBar || pVzBar->IsFixedMode();
}

// The strip of rect along the side's edge (top: bottom = top, and so on).
CRect CollapseToEdge(CRect rect, UINT nID)
{
    // The length along the side stays and only the thickness becomes zero: (0, 0, 800, 600) with
    // the bottom id gives (0, 600, 800, 600). An id that is none of the four sides, such as that
    // of a floating dock bar, returns the rectangle unchanged.
    switch (nID) {
    case kDockBarTop:
        rect.bottom = rect.top;
        break;
    case kDockBarBottom:
        rect.top = rect.bottom;
        break;
    case kDockBarLeft:
        rect.right = rect.left;
        break;
    case kDockBarRight:
        rect.left = rect.right;
        break;
    default:
        break;
    }
    return rect;
}

// An entry of a frame's bar list as a toolkit dock bar (fetched once: the cast looks at it twice).
CVzDockBar* AsDockBar(void* pListEntry)
{
    CControlBar* pBar = static_cast<CControlBar*>(pListEntry);
    return DYNAMIC_DOWNCAST(CVzDockBar, pBar);
}

// The dock site comes first because the parent frame of a dock bar can be a floating frame or
// null, while the searches through circles and placeholders need the frame whose bar list they
// walk.
CFrameWnd* DockingFrameOf(const CVzDockBar& dockBar)
{
    return dockBar.m_pDockSite ? dockBar.m_pDockSite : dockBar.GetParentFrame();
}
} // namespace

// ---- Window class and creation ----

bool CVzDockBar::RegisterDockBarWindowClass()
{
    // One flag for the whole process: the constructor and PreCreateWindow both ask for the
    // registration, and the flag carries its state from one call to the next.
    static bool s_bRegistered = false;
    return VzBarWindowClass::Register(kWindowClassName, CS_GLOBALCLASS | CS_DBLCLKS, s_bRegistered);
}

CVzDockBar::CVzDockBar(int nCircleNo) : CDockBar(FALSE), m_nCircleNo(nCircleNo)
{
    RegisterDockBarWindowClass();
    RegisterBridge(true);
}

CVzDockBar::~CVzDockBar()
{
    UnregisterBridge();
}

BOOL CVzDockBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // The base class runs first and may fill in a class of its own; the toolkit's class name is
    // written afterwards so that it is the one the window is created with.
    if (!RegisterDockBarWindowClass() || !CDockBar::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = kWindowClassName;
    return TRUE;
}

BOOL CVzDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CDockBar::Create(pParentWnd, dwStyle, nID))
        return FALSE;
    // The new window starts as a strip without thickness on its edge of the parent, at full
    // length. It gets a thickness only when a layout finds visible bars in it.
    CRect rcClient;
    pParentWnd->GetClientRect(rcClient);
    const CRect rcStrip = CollapseToEdge(rcClient, nID);
    SetWindowPos(nullptr, rcStrip.left, rcStrip.top, rcStrip.Width(), rcStrip.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // A child window inherits mirroring from a right-to-left parent. It is taken off here so that
    // x grows rightward inside the dock bar, as the row arithmetic expects; OnSizeParent looks at
    // the parent's style instead.
    if (GetExStyle() & kRightToLeftExStyles)
        ModifyStyleEx(kRightToLeftExStyles, 0, SWP_FRAMECHANGED);
    return TRUE;
}

// ---- Docking ----

void CVzDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect, bool bMoveToRect, bool bKeepOldDockBar)
{
    // The bar is entered in the new rows first, then reparented, and only then taken out of its
    // old rows. In between it is listed twice, so the order of these steps and the position nPos
    // matter. A bar that is here already is left alone when no rectangle is given or when it
    // stands exactly there.
    CRect rcBar;
    pBar->GetWindowRect(rcBar);
    if (pBar->m_pDockBar == this && (!lpRect || rcBar == *lpRect))
        return;
    const DWORD dwOldStyle = m_dwStyle;
    if (m_bFloating && (pBar->m_dwDockStyle & CBRS_FLOAT_MULTI))
        m_dwStyle |= CBRS_FLOAT_MULTI;
    m_dwStyle |= pBar->m_dwStyle & (CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC);
    if (dwOldStyle & CBRS_FLOAT_MULTI) {
        CString strText;
        pBar->GetWindowText(strText);
        SetWindowText(strText);
    }
    // The bar drops its own alignment, border and floating bits and takes those of this dock bar.
    // A bar that was aligned left and is docked at the top thus ends up with the top's alignment,
    // from which its orientation for the layout follows.
    DWORD dwBarStyle = (pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOATING)) |
                       (m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY));
    if (m_bFloating)
        dwBarStyle |= CBRS_FLOATING;
    pBar->SetBarStyle(dwBarStyle);

    CDockBar* pOldDockBar = pBar->m_pDockBar;
    // WS_VISIBLE is the bar's own style bit, so a bar inside a hidden frame is treated as shown
    // too. A move within the same dock bar hides nothing.
    const bool bHiddenForMove = pOldDockBar && pOldDockBar != this && (pBar->GetStyle() & WS_VISIBLE);
    // Hidden only for the move: the rows do not share its length out meanwhile.
    CVzControlBar* pMovedVzBar = AsToolkitBar(pBar);
    // The earlier state of the flag is kept because a caller may have set it already. It is
    // cleared at the end only when this call was the one to set it.
    const bool bWasReplacing = pMovedVzBar && (pMovedVzBar->m_nTrackingModes & CVzControlBar::kTrackInternalSizing);
    if (pMovedVzBar)
        pMovedVzBar->m_nTrackingModes |= CVzControlBar::kTrackInternalSizing;
    if (bHiddenForMove)
        pBar->SetWindowPos(nullptr, 0, 0, 0, 0, kHideForMove);

    // Insert picks the row from the rectangle's centre. A whole-row bar next to the new entry is
    // then split off: [0, Menu, X, 0] with X at 2 becomes [0, Menu, 0, X, 0], and nPos moves on to
    // 3. nPos has to follow because it tells the later removal which of two equal entries is the
    // new one.
    int nPos = -1;
    if (lpRect) {
        CRect rect(lpRect);
        ScreenToClient(rect);
        nPos = Insert(pBar, rect, rect.CenterPoint());
        if (nPos > 0 && IsBarEntry(m_arrBars[nPos - 1]) &&
            IsWholeRowBar(static_cast<CControlBar*>(m_arrBars[nPos - 1])))
            m_arrBars.InsertAt(nPos++, static_cast<void*>(nullptr));
        if (nPos + 1 < m_arrBars.GetSize() && IsBarEntry(m_arrBars[nPos + 1]) &&
            IsWholeRowBar(static_cast<CControlBar*>(m_arrBars[nPos + 1])))
            m_arrBars.InsertAt(nPos + 1, static_cast<void*>(nullptr));
        pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
        // The given place is the one its row keeps for it, not one remembered in another dock bar.
        if (VzToolBarRectRecord* pRecord = stat_RectRecordOf(pBar))
            pRecord->rcRemembered = rect;
    } else {
        // Without a rectangle the bar becomes a new last row: itself and a closing break, so its
        // index is the size minus two. The slightly negative position keeps CalcFixedLayout from
        // reading it as a place further along the row that the user chose.
        m_arrBars.Add(pBar);
        m_arrBars.Add(nullptr);
        nPos = int(m_arrBars.GetSize()) - 2;
        pBar->SetWindowPos(nullptr, -::GetSystemMetrics(SM_CXBORDER) * 2, -::GetSystemMetrics(SM_CYBORDER) * 2,
                           0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }

    // For a fixed toolkit bar that comes out of a floating frame, the frame is hidden and the
    // pending paint messages are handled before the bar changes its parent, so that the frame is
    // not seen standing there without its bar.
    if (pBar->GetParent() != this) {
        CVzControlBar* pVzBar = AsToolkitBar(pBar);
        if (pVzBar && pVzBar->IsFixedMode() && pVzBar->IsFixedDockStyle()) {
            CFrameWnd* pOldFrame = pBar->GetParentFrame();
            if (pOldFrame && pOldFrame != pBar->m_pDockSite) {
                pOldFrame->ShowWindow(SW_HIDE);
                CVzPaintManager::stat_PassPaintMessagesAll(true, true, true);
            }
        }
        pBar->SetParent(this);
    }

    // Within the same dock bar the array holds the bar twice now. Passing nPos as the excluded
    // position makes the search skip the new entry and remove the old one.
    if (pOldDockBar == this) {
        RemoveBarFromRows(pBar, nPos, 0, true);
    } else if (CVzDockBar* pOldVzDockBar = DYNAMIC_DOWNCAST(CVzDockBar, pOldDockBar)) {
        // Taking the last bar out of a floating dock bar destroys its frame and the dock bar with
        // it. The handle is noted first, and the pointer is used again only if the handle still
        // belongs to the same object. The mode is 1, leaving a placeholder, only when a bar goes
        // from a docked place to a floating one.
        const HWND hWndOld = pOldVzDockBar->m_hWnd;
        pOldVzDockBar->RemoveBarFromRows(pBar, -1, (m_bFloating && !pOldDockBar->m_bFloating) ? 1 : 0, false);
        // A floating dock bar left empty went with its frame.
        if (!bKeepOldDockBar && !m_bLocked && ::IsWindow(hWndOld) &&
            CWnd::FromHandlePermanent(hWndOld) == pOldVzDockBar)
            pOldVzDockBar->OnDynamicLayoutOptimize();
    } else if (pOldDockBar) {
        pOldDockBar->RemoveControlBar(pBar, -1, (m_bFloating && !pOldDockBar->m_bFloating) ? 1 : 0);
    }
    pBar->m_pDockBar = this;
    if (bHiddenForMove) {
        pBar->SetWindowPos(nullptr, 0, 0, 0, 0, kShowAfterMove);
    } else if (bMoveToRect && lpRect) {
        CRect rect(lpRect);
        ScreenToClient(rect);
        pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
    if (pMovedVzBar && !bWasReplacing)
        pMovedVzBar->m_nTrackingModes &= ~CVzControlBar::kTrackInternalSizing;
    // Once docked at a side the bar needs no placeholder elsewhere in the frame. The dock bar's id
    // is noted in the dock context, which MFC uses to bring the bar back when it is toggled from
    // floating to docked.
    if (!m_bFloating) {
        stat_RemovePlaceHolderInFrame(DockingFrameOf(*this), pBar);
        if (pBar->m_pDockContext)
            pBar->m_pDockContext->m_uMRUDockID = UINT(GetDlgCtrlID());
    }
    // Done after the old entry is gone, since the removal shifts positions; IsolateOnOwnRow looks
    // the bar up afresh.
    if (CVzControlBar* pVzBar = AsToolkitBar(pBar); pVzBar && pVzBar->IsBarOnOwnRow())
        IsolateOnOwnRow(pBar);
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->DelayRecalcLayout();
}

void CVzDockBar::IsolateOnOwnRow(CControlBar* pBar)
{
    // Works by adding breaks around the bar. [0, A, B, 0] becomes [0, A, 0, B, 0] whether A or B
    // is isolated. A bar in the middle cannot be cut free that way without splitting its row in
    // two, so [0, A, B, C, 0] with B becomes [0, B, 0, A, C, 0]. A bar that is alone already, or
    // not found, changes nothing.
    const int nPos = FindBar(pBar);
    if (nPos <= 0)
        return;
    const bool bFirst = m_arrBars[nPos - 1] == nullptr;
    const bool bLast = nPos + 1 >= m_arrBars.GetSize() || m_arrBars[nPos + 1] == nullptr;
    if (!bLast) {
        if (bFirst) {
            m_arrBars.InsertAt(nPos + 1, static_cast<void*>(nullptr));
            return;
        }
        // Taken out and put, with a row break, in front of the row it was in.
        int nRowStart = nPos;
        // The scan needs no lower bound, because entry 0 is a break and ends it at the latest at
        // index 1.
        while (m_arrBars[nRowStart - 1] != nullptr)
            --nRowStart;
        m_arrBars.RemoveAt(nPos);
        m_arrBars.InsertAt(nRowStart, static_cast<void*>(nullptr));
        m_arrBars.InsertAt(nRowStart, pBar);
        return;
    }
    if (!bFirst)
        m_arrBars.InsertAt(nPos, static_cast<void*>(nullptr));
}

// Chooses among three places: a new first row, a new last row, or the end of the last row. The
// first needs bFarSide on the right or bottom dock bar, where index 1 is the side toward the
// middle of the frame. Nothing happens when the bar is the first entry already.
void CVzDockBar::DockControlBarAtEdge(CControlBar* pBar, bool bFarSide)
{
    const UINT nID = UINT(GetDlgCtrlID());
    if (pBar->m_pDockBar == this && m_arrBars.GetSize() > 1 && m_arrBars[1] == pBar)
        return;
    const bool bFront = bFarSide && (nID == kDockBarRight || nID == kDockBarBottom);
    const bool bFromHere = pBar->m_pDockBar == this;
    // Docked through the ordinary path first (new last row), then moved to its place in the array.
    DockControlBar(pBar, nullptr, false, false);
    const int nPos = FindBar(pBar);
    if (nPos <= 0)
        return;
    // The ordinary docking has given the bar a row of its own at the end, or left it where it was
    // if it was docked here. That entry comes out, with the break it may leave doubled, before the
    // bar is put at its real place.
    m_arrBars.RemoveAt(nPos);
    RemoveDoubledRowBreak(nPos);
    if (bFront) {
        m_arrBars.InsertAt(1, static_cast<void*>(nullptr));
        m_arrBars.InsertAt(1, pBar);
    } else if (bFromHere || IsRowArrayEmpty()) {
        m_arrBars.Add(pBar);
        m_arrBars.Add(nullptr);
    } else {
        // Joins the last row.
        m_arrBars.InsertAt(m_arrBars.GetSize() - 1, pBar);
    }
}

// Puts the bar on a new row directly before or after the whole row of pRowNeighbour. With [0, A,
// B, 0], neighbour B and bar X, the result is [0, X, 0, A, B, 0] or [0, A, B, 0, X, 0]. If the
// neighbour is not in this dock bar, the bar stays where the ordinary docking put it.
void CVzDockBar::DockControlBarInNewRow(CControlBar* pRowNeighbour, CControlBar* pBar, bool bBefore)
{
    DockControlBar(pBar, nullptr, false, false);
    int nPos = FindBar(pBar);
    if (nPos <= 0 || FindBar(pRowNeighbour) <= 0)
        return;
    m_arrBars.RemoveAt(nPos);
    RemoveDoubledRowBreak(nPos);
    // Looked up again, because taking the bar out may have moved the neighbour to a lower index.
    nPos = FindBar(pRowNeighbour);
    if (bBefore) {
        while (m_arrBars[nPos - 1] != nullptr)
            --nPos;
        m_arrBars.InsertAt(nPos, static_cast<void*>(nullptr));
        m_arrBars.InsertAt(nPos, pBar);
    } else {
        while (m_arrBars[nPos] != nullptr)
            ++nPos;
        m_arrBars.InsertAt(nPos + 1, static_cast<void*>(nullptr));
        m_arrBars.InsertAt(nPos + 1, pBar);
    }
}

// ---- Moving a dragged fixed-size bar within the rows ----

namespace {
// A bar's extent along the row (start, end) in screen coordinates.
std::pair<LONG, LONG> ExtentAlong(CControlBar* pBar, bool bHorz)
{
    CRect rc;
    pBar->GetWindowRect(rc);
    return bHorz ? std::make_pair(rc.left, rc.right) : std::make_pair(rc.top, rc.bottom);
}

// The length below which a bar cannot go. A bar that is no toolkit bar has no minimum to ask for,
// so its present length counts in full.
int MinLengthOf(CControlBar* pBar, bool bHorz)
{
    if (CVzControlBar* pVzBar = AsToolkitBar(pBar)) {
        const CSize size = pVzBar->GetMinSize();
        return bHorz ? size.cx : size.cy;
    }
    const std::pair<LONG, LONG> extent = ExtentAlong(pBar, bHorz);
    return int(extent.second - extent.first);
}
} // namespace

// Puts a dragged bar among the bars of a given row when there is room for all of them at their
// minimum lengths. It answers false before anything is changed, so the caller can try another
// place. On success the array, the remembered place and the window agree, but no layout has run
// yet.
bool CVzDockBar::InsertDraggedBarIntoRow(CControlBar* pBar,
                                         const CArray<CControlBar*, CControlBar*>& arrRowBars, int nOffset)
{
    // In row order, whichever way the caller collected them (a row before the bar comes backward).
    std::vector<CControlBar*> rowBars(arrRowBars.GetData(), arrRowBars.GetData() + arrRowBars.GetSize());
    std::stable_sort(rowBars.begin(), rowBars.end(),
                     [this](CControlBar* pA, CControlBar* pB) { return FindBar(pA) < FindBar(pB); });
    const INT_PTR nRowBars = INT_PTR(rowBars.size());
    const bool bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CRect rcClient, rcDockBar;
    GetClientRect(rcClient);
    GetWindowRect(rcDockBar);
    int nRowMin = 0;
    for (CControlBar* pRowBar : rowBars)
        nRowMin += MinLengthOf(pRowBar, bHorz);
    if ((bHorz ? rcClient.Width() : rcClient.Height()) - nRowMin < MinLengthOf(pBar, bHorz) ||
        rowBars.empty())
        return false;
    const LONG nRowStart = bHorz ? rcDockBar.left : rcDockBar.top;
    // All lengths along the row are in screen coordinates here. The offset is limited so that the
    // bar does not start before the row: with the row at 100, the bar at 130 and an offset of -50,
    // the shift is max(-50, -30) = -30 and the bar starts at 100.
    std::pair<LONG, LONG> dragged = ExtentAlong(pBar, bHorz);
    const LONG nShift = std::max<LONG>(nOffset, nRowStart - dragged.first);
    dragged.first += nShift;
    dragged.second += nShift;
    // The row bar it is put before: the first it overlaps past that bar's middle.
    INT_PTR nBefore = -1;
    bool bOverlaps = false;
    for (INT_PTR i = 0; i < nRowBars; ++i) {
        const std::pair<LONG, LONG> extent = ExtentAlong(rowBars[i], bHorz);
        if (dragged.second > extent.first && dragged.first < extent.second)
            bOverlaps = true;
        if (nBefore < 0 && dragged.first < (extent.first + extent.second) / 2 && dragged.second > extent.first)
            nBefore = i;
    }
    if (!bOverlaps && nBefore < 0)
        return false;
    // The bar leaves its old entry before any target index is computed, since an index found
    // earlier could be off by one or more afterwards.
    int nPos = FindBar(pBar);
    if (nPos > 0) {
        m_arrBars.RemoveAt(nPos);
        RemoveDoubledRowBreak(nPos);
    }
    // The start is moved off the neighbour so that the layout does not find the two overlapping.
    // If the following bar starts at 300 and the dragged one is 80 long and stands at 250, it goes
    // to min(250, 220) = 220. Without a following bar it goes behind the last one, not before that
    // bar's end.
    if (nBefore >= 0) {
        nPos = FindBar(rowBars[nBefore]);
        const LONG nLimit = ExtentAlong(rowBars[nBefore], bHorz).first;
        const LONG nLength = dragged.second - dragged.first;
        dragged.first = std::min(dragged.first, nLimit - nLength);
    } else {
        nPos = FindBar(rowBars.back()) + 1;
        dragged.first = std::max(dragged.first, ExtentAlong(rowBars.back(), bHorz).second);
    }
    m_arrBars.InsertAt(nPos, pBar);
    // Across: the row's place; along: where it was dragged.
    CRect rcRowBar, rcBar;
    rowBars[0]->GetWindowRect(rcRowBar);
    pBar->GetWindowRect(rcBar);
    CRect rcNew = rcBar;
    if (bHorz)
        rcNew.OffsetRect(dragged.first - rcBar.left, rcRowBar.top - rcBar.top);
    else
        rcNew.OffsetRect(rcRowBar.left - rcBar.left, dragged.first - rcBar.top);
    CRect rcNewClient = rcNew;
    ScreenToClient(rcNewClient);
    // The place the user gave it is the one its new row keeps for it.
    if (VzToolBarRectRecord* pRecord = stat_RectRecordOf(pBar))
        pRecord->rcRemembered = rcNewClient;
    // The caller repaints the dock bar once the drag step is done: the move itself draws nothing.
    if (rcNew != rcBar)
        pBar->SetWindowPos(nullptr, rcNewClient.left, rcNewClient.top, rcNewClient.Width(),
                           rcNewClient.Height(), SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    return true;
}

namespace {
// Where a plain row keeps a bar: where its window stands; its record remembers the place for an outer
// row it may join later.
void KeepPlainRowPlace(CControlBar* pBar, VzToolBarRectRecord* pRecord, const CRect& rcPlace)
{
    if (pRecord)
        pRecord->rcRemembered = rcPlace;
    pBar->SetWindowPos(nullptr, rcPlace.left, rcPlace.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Whether laying the rows out would wrap one: the layout asked as a query, the row break it inserts
// for a wrap taken back.
bool RowsWouldWrap(CVzDockBar& dockBar, bool bHorz)
{
    // CalcFixedLayout with m_bLayoutQuery set moves no bar windows and updates no nested
    // containers, but it still writes row breaks into m_arrBars. A changed number of entries is
    // therefore read as a wrap, and array, layout rectangle and query flag are all put back. The
    // dock bar's own client area is set as the space to lay out in.
    CPtrArray arrSaved;
    arrSaved.Copy(dockBar.m_arrBars);
    const CRect rcSavedLayout = dockBar.m_rectLayout;
    const BOOL bSavedQuery = dockBar.m_bLayoutQuery;
    dockBar.GetClientRect(dockBar.m_rectLayout);
    dockBar.m_bLayoutQuery = TRUE;
    dockBar.CalcFixedLayout(FALSE, bHorz);
    const bool bWrapped = dockBar.m_arrBars.GetSize() != arrSaved.GetSize();
    dockBar.m_arrBars.Copy(arrSaved);
    dockBar.m_rectLayout = rcSavedLayout;
    dockBar.m_bLayoutQuery = bSavedQuery;
    return bWrapped;
}
} // namespace

// Moves a bar along its row by nDistance, exchanging it with the neighbours it passes, then lays
// the rows out at once and repaints that row. bWrapped reports whether the row breaks as a result.
// A zero distance, an unknown bar or a hidden bar leaves the rows alone, with bWrapped false.
void CVzDockBar::SlideBarInRow(CControlBar* pBar, int nDistance, bool& bWrapped)
{
    using namespace VzRowAxis;
    bWrapped = false;
    int nPos = FindBar(pBar);
    if (nDistance == 0 || nPos <= 0)
        return;
    // An outer row lays its bars out as a whole, by their records.
    if (IsKindOf(RUNTIME_CLASS(CVzDockOuterBar))) {
        static_cast<CVzDockOuterBar*>(this)->SlideBarInOuterRow(pBar, nDistance, bWrapped);
        return;
    }
    if (!pBar->IsVisible())
        return;
    const bool bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CRect rcClient;
    GetClientRect(rcClient);
    const LONG nAvail = AlongOf(rcClient.Size(), bHorz);
    const auto placeOf = [this](CControlBar* pRowBar) {
        CRect rc;
        pRowBar->GetWindowRect(rc);
        ScreenToClient(rc);
        return rc;
    };
    // The bar's place moves by the distance, inside the dock bar.
    CRect rcPlace = placeOf(pBar);
    const LONG nLength = LengthOf(rcPlace, bHorz);
    // The start is kept between 0 and the place where the bar ends at the dock bar's end. With 400
    // available, a length of 100, a start of 320 and a distance of 50, 370 becomes 300. The inner
    // max covers a bar longer than the dock bar, which then starts at 0.
    const LONG nStart = std::clamp<LONG>(StartOf(rcPlace, bHorz) + nDistance, 0, std::max<LONG>(0, nAvail - nLength));
    MoveAlong(rcPlace, bHorz, nStart);
    VzToolBarRectRecord* pRecord = stat_RectRecordOf(pBar);
    KeepPlainRowPlace(pBar, pRecord, rcPlace);
    // Past a neighbour's middle in the direction of the move, the two change places.
    const bool bForward = nDistance > 0;
    std::vector<CControlBar*> passed;
    // Each pass looks at the entry next to the bar's current index, which follows every swap. A
    // break, a placeholder, a hidden neighbour or one whose middle is not passed ends the walk.
    // Moving forward, a bar from 90 to 150 passes a neighbour from 100 to 180, because 150 lies
    // beyond its middle at 140.
    for (int n = nPos + (bForward ? 1 : -1); n > 0 && n < m_arrBars.GetSize() && IsBarEntry(m_arrBars[n]);
         n = nPos + (bForward ? 1 : -1)) {
        CControlBar* pNeighbour = static_cast<CControlBar*>(m_arrBars[n]);
        const CRect rcNeighbour = placeOf(pNeighbour);
        const LONG nMiddle = (StartOf(rcNeighbour, bHorz) + EndOf(rcNeighbour, bHorz)) / 2;
        if (!pNeighbour->IsVisible() || (bForward ? nStart + nLength <= nMiddle : nStart >= nMiddle))
            break;
        SwapRowItems(nPos, n);
        passed.push_back(pNeighbour);
        nPos = n;
    }
    // The passed bars stand on the other side of the dragged one, the last passed next to it.
    std::vector<CRect> passedPlaces;
    for (CControlBar* pPassed : passed)
        passedPlaces.push_back(placeOf(pPassed));
    PlacePassedBehind(passedPlaces, bHorz, bForward, nStart, nLength, nAvail);
    for (size_t i = 0; i < passed.size(); ++i)
        KeepPlainRowPlace(passed[i], stat_RectRecordOf(passed[i]), passedPlaces[i]);
    // The row as it now stands, asked as a query: whether it wraps.
    bWrapped = RowsWouldWrap(*this, bHorz);
    BringBarToRowFront(pBar);
    if (pRecord) {
        // The remembered length can only shrink here: it becomes the smaller of the old value and
        // the length the bar has now.
        int& nRememberedLength = pRecord->RememberedLength(bHorz);
        nRememberedLength = std::min<int>(nRememberedLength, nLength);
    }
    // Its row's bars, noted before a wrap splits the row.
    std::vector<CControlBar*> rowBars;
    int nFirst = nPos;
    while (m_arrBars[nFirst - 1])
        --nFirst;
    for (int i = nFirst; i < m_arrBars.GetSize() && m_arrBars[i]; ++i)
        if (IsBarEntry(m_arrBars[i]) && static_cast<CControlBar*>(m_arrBars[i])->IsVisible())
            rowBars.push_back(static_cast<CControlBar*>(m_arrBars[i]));
    // Positions are settled directly in the present client area, without waiting for the frame's
    // next layout. The query above has restored the array, so a wrap is carried out here for real.
    LayOutRowsNow();
    for (CControlBar* pRowBar : rowBars)
        pRowBar->RedrawWindow(nullptr, nullptr, kRedrawNow);
}

// Swaps the whole row of the bar with the row after or before it, and answers false when there is
// none on that side. Placeholders travel with their row. Only the array changes; a layout has to
// follow for the windows to move.
bool CVzDockBar::ExchangeRowWithNeighbour(CControlBar* pBar, bool bForward)
{
    const int nPos = FindBar(pBar);
    if (nPos <= 0)
        return false;
    const INT_PTR nSize = m_arrBars.GetSize();
    // Rows are runs of entries between the row breaks; entry 0 is the leading break.
    const auto rowStart = [this](INT_PTR n) {
        while (n > 1 && m_arrBars[n - 1])
            --n;
        return n;
    };
    const auto rowEnd = [this, nSize](INT_PTR n) {
        while (n + 1 < nSize && m_arrBars[n + 1])
            ++n;
        return n;
    };
    INT_PTR nFirst = rowStart(nPos), nLast = rowEnd(nPos), nOtherFirst = 0, nOtherLast = 0;
    if (bForward) {
        nOtherFirst = nLast + 2;
        if (nOtherFirst >= nSize || !m_arrBars[nOtherFirst])
            return false;
        nOtherLast = rowEnd(nOtherFirst);
    } else {
        nOtherLast = nFirst - 2;
        if (nOtherLast < 1 || !m_arrBars[nOtherLast])
            return false;
        nOtherFirst = rowStart(nOtherLast);
    }
    // The two rows with the break between them, re-ordered in place.
    const INT_PTR nBegin = std::min(nFirst, nOtherFirst), nEnd = std::max(nLast, nOtherLast);
    // With [0, A, B, 0, C, 0] and A moving forward, nBegin is 1, nBreak 3 and nEnd 4. The copy
    // collects C, a break, then A and B, and writes [0, C, 0, A, B, 0]. As many entries go back as
    // came out, so the breaks around the two rows stay in place.
    const INT_PTR nBreak = bForward ? nLast + 1 : nOtherLast + 1;
    std::vector<void*> entries(m_arrBars.GetData() + nBreak + 1, m_arrBars.GetData() + nEnd + 1);
    entries.push_back(nullptr);
    entries.insert(entries.end(), m_arrBars.GetData() + nBegin, m_arrBars.GetData() + nBreak);
    std::copy(entries.begin(), entries.end(), m_arrBars.GetData() + nBegin);
    return true;
}

// Gives the bar rank 1 within its row and numbers the others from 2 in the order they had. Bars
// without a rectangle record take no part, and a bar that has none itself changes nothing.
void CVzDockBar::BringBarToRowFront(CControlBar* pBar)
{
    const int nPos = FindBar(pBar);
    VzToolBarRectRecord* pRecord = stat_RectRecordOf(pBar);
    if (nPos <= 0 || !pRecord)
        return;
    int nFirst = nPos, nLast = nPos;
    while (nFirst > 1 && m_arrBars[nFirst - 1])
        --nFirst;
    while (nLast + 1 < m_arrBars.GetSize() && m_arrBars[nLast + 1])
        ++nLast;
    std::vector<VzToolBarRectRecord*> others;
    // A rank of 0 means none given yet. The start value lies well above the ranks handed out here:
    // with 5 entries an unranked bar B gets 20, so beside A with rank 2 it sorts last, and the
    // result is 1 for the bar, 2 for A and 3 for B.
    int nUnranked = int(m_arrBars.GetSize()) * 4;
    for (int i = nFirst; i <= nLast; ++i) {
        VzToolBarRectRecord* pOther = IsBarEntry(m_arrBars[i]) && i != nPos
                                          ? stat_RectRecordOf(static_cast<CControlBar*>(m_arrBars[i]))
                                          : nullptr;
        if (!pOther)
            continue;
        // Bars without a number yet rank after every numbered one.
        if (pOther->nOrder == 0)
            pOther->nOrder = nUnranked++;
        others.push_back(pOther);
    }
    std::stable_sort(
        others.begin(), others.end(),
        [](const VzToolBarRectRecord* pA, const VzToolBarRectRecord* pB) { return pA->nOrder < pB->nOrder; });
    pRecord->nOrder = 1;
    int nOrder = 2;
    for (VzToolBarRectRecord* pOther : others)
        pOther->nOrder = nOrder++;
}

// Exchanges two entries and then their ranks, so a rank stays with the position and not with the
// bar. If A with rank 1 and B with rank 2 change places, B ends up first with rank 1. When either
// entry has no record, the ranks are left as they are.
void CVzDockBar::SwapRowItems(int nPos1, int nPos2)
{
    std::swap(m_arrBars[nPos1], m_arrBars[nPos2]);
    VzToolBarRectRecord* pRecord1 = IsBarEntry(m_arrBars[nPos1])
                                        ? stat_RectRecordOf(static_cast<CControlBar*>(m_arrBars[nPos1]))
                                        : nullptr;
    VzToolBarRectRecord* pRecord2 = IsBarEntry(m_arrBars[nPos2])
                                        ? stat_RectRecordOf(static_cast<CControlBar*>(m_arrBars[nPos2]))
                                        : nullptr;
    if (pRecord1 && pRecord2)
        std::swap(pRecord1->nOrder, pRecord2->nOrder);
}

VzToolBarRectRecord* CVzDockBar::stat_RectRecordOf(CControlBar* pBar)
{
    CVzControlBar* pVzBar = AsToolkitBar(pBar);
    return pVzBar ? pVzBar->GetToolBarRectRecord() : nullptr;
}

// ---- Removal and placeholders ----

bool CVzDockBar::RemoveBarFromRows(CControlBar* pBar, int nPosExclude, int nPlaceHolderMode, bool bDelay)
{
    // Takes a bar out of the rows. Mode 1 leaves a placeholder with the bar's id, mode 0 also
    // clears its placeholder in the frame, and another value does neither. nPosExclude skips one
    // entry when the bar is listed twice.
    const int nPos = FindBar(pBar, nPosExclude);
    if (nPos <= 0)
        return false;
    // Only fixed-size bars leave a placeholder; a resizable one is treated as removed for good.
    if (nPlaceHolderMode == 1 && !IsFixedSizeBar(pBar))
        nPlaceHolderMode = 0;
    const UINT nID = UINT(::GetDlgCtrlID(pBar->m_hWnd)) & kPlaceHolderMax;
    // The id goes in place of the bar only if this array does not hold it already. Otherwise the
    // bar's entry is simply removed, so an id stays unique within the dock bar.
    if (nPlaceHolderMode == 1 && FindBar(reinterpret_cast<CControlBar*>(UINT_PTR(nID)), nPos) < 0) {
        m_arrBars[nPos] = reinterpret_cast<void*>(UINT_PTR(nID));
    } else {
        m_arrBars.RemoveAt(nPos);
        RemoveDoubledRowBreak(nPos);
        if (nPlaceHolderMode == 0)
            stat_RemovePlaceHolderInFrame(DockingFrameOf(*this), pBar);
    }
    // The entry is gone by this point. Without a dock context the layout and the frame are not
    // touched, and the answer is false.
    if (!pBar->m_pDockContext)
        return false;
    CFrameWnd* pFrame = GetParentFrame();
    if (!m_bFloating || GetDockedVisibleCount() > 0) {
        if (auto* pTabDockBar = DYNAMIC_DOWNCAST(CVzDockDynTabBar, this))
            if (CVzDynTabControlBar* pTabbed = pTabDockBar->GetTabContainer())
                pTabbed->FitChildWindow();
        if (bDelay && pFrame)
            pFrame->DelayRecalcLayout();
    } else if (pFrame) {
        // A floating dock bar without visible bars hides its frame while hidden bars remain, and
        // destroys it when none are left. The destruction can take this dock bar with it, so no
        // member may be used after that call.
        if (GetDockedCount() > 0)
            pFrame->ShowWindow(SW_HIDE);
        else
            pFrame->DestroyWindow();
    }
    return true;
}

namespace {
// The frame's toolkit dock bars: those in its bar list, then the inner dock bars of its containers,
// which the list no longer holds.
std::vector<CVzDockBar*> FrameDockBars(CFrameWnd* pFrame)
{
    std::vector<CVzDockBar*> dockBars;
    if (!pFrame)
        return dockBars;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;)
        if (CVzDockBar* pDockBar = AsDockBar(pFrame->m_listControlBars.GetNext(pos)))
            dockBars.push_back(pDockBar);
    for (INT_PTR i = 0; i < CVzControlBar::stat_GetBarCount(); ++i) {
        auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, CVzControlBar::stat_GetBarAt(i));
        CVzDockDynBar* pInner = pContainer && pContainer->m_hWnd ? pContainer->GetInnerDockBar() : nullptr;
        // An inner dock bar is added only if its container belongs to this frame, and once only,
        // should the frame's list still hold it.
        if (pInner && pInner->m_hWnd && pContainer->GetDockingFrame() == pFrame &&
            std::find(dockBars.begin(), dockBars.end(), pInner) == dockBars.end())
            dockBars.push_back(pInner);
    }
    return dockBars;
}
} // namespace

// The id is cast to a pointer because FindBar compares entries by value. The frame-wide search
// calls the other dock bars with bSearchFrame off, so that they do not start searches of their
// own, and it stops at the first hit.
bool CVzDockBar::RemovePlaceHolder(UINT nID, bool bSearchFrame)
{
    const int nPos = FindBar(reinterpret_cast<CControlBar*>(UINT_PTR(nID & kPlaceHolderMax)));
    if (nPos > 0) {
        m_arrBars.RemoveAt(nPos);
        RemoveDoubledRowBreak(nPos);
        return true;
    }
    if (!bSearchFrame)
        return false;
    for (CVzDockBar* pDockBar : FrameDockBars(DockingFrameOf(*this)))
        if (pDockBar != this && pDockBar->RemovePlaceHolder(nID, false))
            return true;
    return false;
}

void CVzDockBar::RemoveAllPlaceHolders(bool bSearchFrame)
{
    // Runs backward so that removals do not shift entries still to come. One removal can drop a
    // row break as well, which is why the index is checked against the size again. Entry 0, the
    // leading break, is not visited.
    for (INT_PTR i = m_arrBars.GetSize() - 1; i > 0; --i) {
        if (i >= m_arrBars.GetSize())
            continue;
        void* pEntry = m_arrBars[i];
        if (pEntry && !IsBarEntry(pEntry))
            RemovePlaceHolder(UINT(UINT_PTR(pEntry)), bSearchFrame);
    }
}

// Clears the placeholder from all plain MFC dock bars in the frame's list, then from the first
// toolkit dock bar that has it. The result speaks for the toolkit dock bars only. The bar needs a
// window, because its id is read from there.
bool CVzDockBar::stat_RemovePlaceHolderInFrame(CFrameWnd* pFrame, CControlBar* pBar)
{
    if (!pFrame || !pBar || !pBar->m_hWnd)
        return false;
    const UINT nID = UINT(::GetDlgCtrlID(pBar->m_hWnd));
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;) {
        CControlBar* pListed = static_cast<CControlBar*>(pFrame->m_listControlBars.GetNext(pos));
        if (pListed->IsDockBar() && !pListed->IsKindOf(RUNTIME_CLASS(CVzDockBar)))
            static_cast<CDockBar*>(pListed)->RemovePlaceHolder(pBar);
    }
    for (CVzDockBar* pDockBar : FrameDockBars(pFrame))
        if (pDockBar->RemovePlaceHolder(nID, false))
            return true;
    return false;
}

// Placeholders count as content here: a dock bar that only keeps a place for a floated bar is not
// empty, and its circle is not removed.
bool CVzDockBar::IsRowArrayEmpty() const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
        if (m_arrBars[i])
            return false;
    return true;
}

// ---- Circles ----

namespace {
// The frame's toolkit dock bars of one circle, by side (null where a side has none).
struct CircleBars
{
    CVzDockBar* pBars[4] = {};
    bool IsAny() const { return pBars[0] || pBars[1] || pBars[2] || pBars[3]; }
    bool IsEmpty() const
    {
        // Also true when the circle has no dock bars at all, so the callers ask IsAny first.
        for (CVzDockBar* pBar : pBars)
            if (pBar && !pBar->IsRowArrayEmpty())
                return false;
        return true;
    }
};

CircleBars FindCircle(CFrameWnd* pFrame, int nCircle)
{
    CircleBars circle;
    for (int i = 0; i < 4; ++i)
        circle.pBars[i] =
            CVzDockBar::stat_FindDockBar(pFrame, nCircle, DockBarAlignmentMap[i].nDockBarId, false);
    return circle;
}

// The highest circle number among the frame's docked toolkit dock bars, or -1 when it has none.
// Callers take -1 to mean that no circle can be added.
int InnermostCircle(CFrameWnd* pFrame)
{
    int nMax = -1;
    for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;) {
        CVzDockBar* pDockBar =
            AsDockBar(pFrame->m_listControlBars.GetNext(pos));
        if (pDockBar && !pDockBar->m_bFloating && pDockBar->m_hWnd)
            nMax = std::max(nMax, pDockBar->GetCircleNo());
    }
    return nMax;
}

// Takes a dock bar out of its circle chain and destroys it (its object goes with its window).
void DestroyCircleDockBar(CFrameWnd* pFrame, CVzDockBar* pDockBar)
{
    // The two neighbours are joined and the links cleared before the window goes. The dock bar is
    // also taken out of the frame's list first, so that the list does not keep a pointer to a
    // deleted object.
    if (pDockBar->m_pOuterBar)
        pDockBar->m_pOuterBar->m_pInnerBar = pDockBar->m_pInnerBar;
    if (pDockBar->m_pInnerBar)
        pDockBar->m_pInnerBar->m_pOuterBar = pDockBar->m_pOuterBar;
    pDockBar->m_pOuterBar = pDockBar->m_pInnerBar = nullptr;
    pFrame->RemoveControlBar(pDockBar);
    if (pDockBar->m_hWnd)
        pDockBar->DestroyWindow();
    else
        delete pDockBar;
}

// A new dock bar of the circle for the side, linked behind hWndAfter in the z-order; null (and
// nothing left behind) when its window cannot be created.
CVzDockBar* CreateCircleDockBar(CFrameWnd* pFrame, int nCircle, const DockBarAlignment& side,
                                CVzDockBar* pStyleFrom, HWND hWndAfter)
{
    // With m_bAutoDelete set, destroying the window deletes the object as well. On failure it is
    // therefore one or the other: DestroyWindow if a window came into being, delete if not.
    auto* pDockBar = new CVzDockBar(nCircle);
    pDockBar->m_bAutoDelete = TRUE;
    if (!pDockBar->Create(pFrame, CVzDockBar::kCircleWindowStyle | (side.dwAlignment & CBRS_ALIGN_ANY),
                          side.nDockBarId)) {
        if (pDockBar->m_hWnd)
            pDockBar->DestroyWindow();
        else
            delete pDockBar;
        return nullptr;
    }
    pDockBar->SetBarStyle(pStyleFrom->GetBarStyle());
    pDockBar->m_pAutoHideArea = pStyleFrom->m_pAutoHideArea;
    CRect rcOuter;
    pStyleFrom->GetWindowRect(rcOuter);
    pDockBar->m_rcRemembered = (pStyleFrom->IsWindowVisible() && pStyleFrom->GetDockedVisibleCount() > 0)
                                   ? CollapseToEdge(rcOuter, side.nDockBarId)
                                   : pStyleFrom->m_rcRemembered;
    // The frame's layout visits its children in z-order and each takes its strip from the area
    // that is left. Standing behind hWndAfter makes this dock bar take its strip later, which puts
    // it further inside.
    if (hWndAfter)
        ::SetWindowPos(pDockBar->m_hWnd, hWndAfter, 0, 0, 0, 0, kZOrderOnly);
    return pDockBar;
}
} // namespace

namespace {
// The auto-hide strips stand right after the outer circle in the z-order, so that the frame's layout
// places them inside the outer dock bars and outside every inner circle.
void KeepStripsBeforeCircles(CVzDockBar* const (&pCreated)[4])
{
    for (CVzDockBar* pDockBar : pCreated)
        if (pDockBar && pDockBar->GetAutoHideArea()) {
            pDockBar->GetAutoHideArea()->AdjustZOrder();
            return;
        }
}
} // namespace

// Searches the frame's list for the dock bar with this circle number and side id. With bCreate it
// adds one circle at a time and searches again: asked for circle 2 when only 0 exists, it makes 1,
// then 2. The loop ends because each round raises the innermost number until it reaches nCircle.
CVzDockBar* CVzDockBar::stat_FindDockBar(CFrameWnd* pFrame, int nCircle, UINT nID, bool bCreate)
{
    if (!pFrame || nCircle < 0)
        return nullptr;
    for (;;) {
        for (POSITION pos = pFrame->m_listControlBars.GetHeadPosition(); pos;) {
            CVzDockBar* pDockBar =
                AsDockBar(pFrame->m_listControlBars.GetNext(pos));
            if (pDockBar && !pDockBar->m_bFloating && pDockBar->m_hWnd && pDockBar->m_nCircleNo == nCircle &&
                UINT(pDockBar->GetDlgCtrlID()) == nID)
                return pDockBar;
        }
        // Inner circles are made one after the other; a side the frame does not dock never appears.
        if (!bCreate || InnermostCircle(pFrame) < 0 || InnermostCircle(pFrame) >= nCircle ||
            stat_CreateInnerCircle(pFrame) < 0)
            return nullptr;
    }
}

// Adds a circle inside the innermost one, with a dock bar for each side that one has. Returns the
// new number, or -1 when the frame has no dock bars or a window could not be created.
int CVzDockBar::stat_CreateInnerCircle(CFrameWnd* pFrame)
{
    const int nCircle = pFrame ? InnermostCircle(pFrame) : -1;
    if (nCircle < 0)
        return -1;
    const CircleBars outer = FindCircle(pFrame, nCircle);
    CVzDockBar* pCreated[4] = {};
    // The new dock bars go behind the outer circle's last side, each behind the one made before
    // it, so the sides keep their order within the circle.
    HWND hWndAfter = outer.pBars[3] ? outer.pBars[3]->m_hWnd : nullptr;
    for (int i = 0; i < 4; ++i) {
        CVzDockBar* pOuter = outer.pBars[i];
        if (!pOuter)
            continue;
        pCreated[i] = CreateCircleDockBar(pFrame, nCircle + 1, DockBarAlignmentMap[i], pOuter, hWndAfter);
        if (!pCreated[i]) {
            // A circle is whole or absent: the dock bars made so far go again.
            for (int j = 0; j < i; ++j)
                if (pCreated[j])
                    DestroyCircleDockBar(pFrame, pCreated[j]);
            return -1;
        }
        hWndAfter = pCreated[i]->m_hWnd;
    }
    // The chain is linked only after all dock bars exist. If one cannot be created, the outer
    // circle has not been touched and there is nothing to unlink.
    for (int i = 0; i < 4; ++i) {
        if (!pCreated[i])
            continue;
        pCreated[i]->m_pOuterBar = outer.pBars[i];
        outer.pBars[i]->m_pInnerBar = pCreated[i];
    }
    KeepStripsBeforeCircles(pCreated);
    return nCircle + 1;
}

// Makes an empty circle available at number nCircle, moving the present one and all circles inside
// it one number inward. True means the circle is there; on false no present dock bar has been
// renumbered or relinked.
bool CVzDockBar::stat_InsertCircle(CFrameWnd* pFrame, int nCircle)
{
    if (!pFrame || nCircle < 1)
        return false;
    CircleBars existing;
    for (int i = 0; i < 4; ++i) {
        CVzDockBar* pOuter = stat_FindDockBar(pFrame, 0, DockBarAlignmentMap[i].nDockBarId, false);
        // GetCircleDockBar creates circles up to this number if they do not exist yet, so asking
        // for the first inner circle of a frame that has only circle 0 makes it here.
        existing.pBars[i] = pOuter ? pOuter->GetCircleDockBar(nCircle) : nullptr;
        if (pOuter && !existing.pBars[i])
            return false;
    }
    if (!existing.IsAny())
        return false;
    if (existing.IsEmpty()) {
        // The empty circle takes the bar; only the strips go back in front of the inner circles.
        KeepStripsBeforeCircles(existing.pBars);
        return true;
    }
    const CircleBars outer = FindCircle(pFrame, nCircle - 1);
    CVzDockBar* pCreated[4] = {};
    HWND hWndAfter = outer.pBars[3] ? outer.pBars[3]->m_hWnd : nullptr;
    // Until the next loop renumbers, the old and the new dock bars carry the same circle number,
    // so nothing in between may look one up by number.
    for (int i = 0; i < 4; ++i) {
        if (!existing.pBars[i])
            continue;
        pCreated[i] = CreateCircleDockBar(pFrame, nCircle, DockBarAlignmentMap[i], outer.pBars[i], hWndAfter);
        if (!pCreated[i]) {
            for (int j = 0; j < i; ++j)
                if (pCreated[j])
                    DestroyCircleDockBar(pFrame, pCreated[j]);
            return false;
        }
        hWndAfter = pCreated[i]->m_hWnd;
    }
    for (int i = 0; i < 4; ++i) {
        if (!pCreated[i])
            continue;
        // Walks inward from the old dock bar of the side and raises each number. Inserting at 1
        // with circles 0, 1 and 2 turns the old 1 and 2 into 2 and 3. The new dock bar is then
        // linked between circle 0 and the old 1.
        for (CVzDockBar* pInner = existing.pBars[i]; pInner; pInner = pInner->m_pInnerBar)
            ++pInner->m_nCircleNo;
        pCreated[i]->m_pOuterBar = existing.pBars[i]->m_pOuterBar;
        pCreated[i]->m_pInnerBar = existing.pBars[i];
        if (pCreated[i]->m_pOuterBar)
            pCreated[i]->m_pOuterBar->m_pInnerBar = pCreated[i];
        existing.pBars[i]->m_pOuterBar = pCreated[i];
    }
    KeepStripsBeforeCircles(pCreated);
    return true;
}

// Walks along the side's chain, outward or inward, to the circle asked for, and creates missing
// inner circles on the way. Null comes back when one cannot be made or the chain ends too early.
CVzDockBar* CVzDockBar::GetCircleDockBar(int nCircle)
{
    CVzDockBar* pDockBar = this;
    while (pDockBar && pDockBar->m_nCircleNo > nCircle)
        pDockBar = pDockBar->m_pOuterBar;
    while (pDockBar && pDockBar->m_nCircleNo < nCircle) {
        if (!pDockBar->m_pInnerBar && pDockBar->EnsureInnerCircle() < 0)
            return nullptr;
        pDockBar = pDockBar->m_pInnerBar;
    }
    return pDockBar;
}

CVzDockBar* CVzDockBar::GetSiblingDockBar(UINT nID, bool bCreate)
{
    if (UINT(GetDlgCtrlID()) == nID)
        return this;
    return stat_FindDockBar(DockingFrameOf(*this), m_nCircleNo, nID, bCreate);
}

// A new circle is created for all sides at once, and the linking there sets m_pInnerBar of this
// dock bar. It is tested again for that reason; -1 means there is still no inner neighbour.
int CVzDockBar::EnsureInnerCircle()
{
    if (!m_pInnerBar && stat_CreateInnerCircle(DockingFrameOf(*this)) < 0)
        return -1;
    return m_pInnerBar ? m_pInnerBar->m_nCircleNo : -1;
}

void CVzDockBar::OptimizeCircles()
{
    if (!m_bLocked)
        stat_OptimizeCircles(DockingFrameOf(*this));
}

namespace {
// The inner dock bars, by window, of the frame's containers that hold no bar any more, hidden and
// floating containers included: collapsing one changes the containers.
std::vector<HWND> EmptyContainerInnerWindows(const CFrameWnd* pFrame)
{
    std::vector<HWND> windows;
    for (INT_PTR i = 0; i < CVzControlBar::stat_GetBarCount(); ++i) {
        auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, CVzControlBar::stat_GetBarAt(i));
        CVzDockDynBar* pInner = pContainer && pContainer->m_hWnd ? pContainer->GetInnerDockBar() : nullptr;
        if (!pInner || !pInner->m_hWnd || pContainer->GetDockingFrame() != pFrame)
            continue;
        const CPtrArray& arrBars = pInner->m_arrBars;
        // Unlike IsRowArrayEmpty, this looks for real bars only, so a container that holds nothing
        // but placeholders is listed as empty.
        bool bHoldsBar = false;
        for (INT_PTR nPos = 0; nPos < arrBars.GetSize() && !bHoldsBar; ++nPos)
            bHoldsBar = IsBarEntry(arrBars[nPos]);
        if (!bHoldsBar)
            windows.push_back(pInner->m_hWnd);
    }
    return windows;
}
} // namespace

// Removes empty inner circles, renumbers the rest and collapses containers that lost their bars.
// Circle 0 stays, even when it is empty, and without an inner circle there is nothing to do.
void CVzDockBar::stat_OptimizeCircles(CFrameWnd* pFrame)
{
    CVzDockBar* pTop = pFrame ? stat_FindDockBar(pFrame, 0, kDockBarTop, false) : nullptr;
    if (!pTop || !pTop->m_pInnerBar)
        return;
    std::vector<CircleBars> circles;
    // The circles are collected before anything is renumbered, because FindCircle goes by number
    // and would find the wrong ones halfway through.
    for (int nCircle = 1;; ++nCircle) {
        const CircleBars circle = FindCircle(pFrame, nCircle);
        if (!circle.IsAny())
            break;
        circles.push_back(circle);
    }
    if (!circles.empty())
        KeepStripsBeforeCircles(circles.front().pBars);
    // Numbers stay dense: every circle inside a removed one moves one number outward.
    int nRemoved = 0;
    // With circles 1, 2 and 3 and 2 empty, 1 keeps its number, 2 is destroyed and raises nRemoved
    // to 1, and 3 becomes 2.
    for (const CircleBars& circle : circles) {
        for (CVzDockBar* pDockBar : circle.pBars)
            if (pDockBar)
                pDockBar->m_nCircleNo -= nRemoved;
        if (circle.IsEmpty()) {
            for (CVzDockBar* pDockBar : circle.pBars)
                if (pDockBar)
                    DestroyCircleDockBar(pFrame, pDockBar);
            ++nRemoved;
            continue;
        }
        for (CVzDockBar* pDockBar : circle.pBars)
            if (pDockBar && !pDockBar->m_bLocked)
                pDockBar->OnDynamicLayoutOptimize();
    }
    // Containers left without a bar anywhere in the frame collapse, and their places are optimized
    // again; a container that stays (its inner dock bar locked) does not make it run once more.
    bool bCollapsed = false;
    // Collapsing one container can destroy another in the list, so each handle is resolved again
    // before use. The function calls itself only after at least one window has gone, which bounds
    // the recursion by the number of containers.
    for (HWND hWndInner : EmptyContainerInnerWindows(pFrame)) {
        auto* pInner = ::IsWindow(hWndInner) ? DYNAMIC_DOWNCAST(CVzDockDynBar, CWnd::FromHandlePermanent(hWndInner))
                                             : nullptr;
        if (!pInner)
            continue;
        pInner->OnDynamicLayoutOptimize();
        bCollapsed = bCollapsed || !::IsWindow(hWndInner);
    }
    if (bCollapsed)
        stat_OptimizeCircles(pFrame);
}

// ---- Nested containers ----

namespace {
// The visible resizable containers among the dock bar's entries, by window: collapsing one changes the
// array.
std::vector<HWND> ContainerWindows(const CDockBar& dockBar)
{
    std::vector<HWND> windows;
    for (INT_PTR nPos = 1; nPos < dockBar.m_arrBars.GetSize(); ++nPos) {
        void* pEntry = dockBar.m_arrBars[nPos];
        if (!IsBarEntry(pEntry))
            continue;
        CControlBar* pBar = static_cast<CControlBar*>(pEntry);
        CVzControlBar* pVzBar = AsToolkitBar(pBar);
        if (pBar->m_hWnd && pVzBar && !pVzBar->IsFixedMode() && !pVzBar->IsFixedDockStyle() &&
            pBar->IsVisible() && pBar->IsKindOf(RUNTIME_CLASS(CVzDynControlBar)))
            windows.push_back(pBar->m_hWnd);
    }
    return windows;
}

// Finds the inner dock bar behind a handle that ContainerWindows noted earlier. Null means that
// the container has been destroyed since, or has no inner dock bar with a window.
CVzDockDynBar* InnerOfContainerWindow(HWND hWnd)
{
    if (!::IsWindow(hWnd))
        return nullptr;
    auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, CWnd::FromHandlePermanent(hWnd));
    CVzDockDynBar* pInner = pContainer ? pContainer->GetInnerDockBar() : nullptr;
    return pInner && pInner->m_hWnd ? pInner : nullptr;
}
} // namespace

void CVzDockBar::OnAutoHideAreaNotify1()
{
    // Inner circles share the auto-hide area pointer of the outer dock bar of their side. Only
    // circle 0 passes the call on, so the area is not told once for each circle.
    if (GetCircleNo() == 0)
        if (CVzDynAutoHideArea* pArea = GetAutoHideArea())
            pArea->OnAutoHideAreaNotify1();
}

void CVzDockBar::OnAutoHideAreaNotify2()
{
    if (GetCircleNo() == 0)
        if (CVzDynAutoHideArea* pArea = GetAutoHideArea())
            pArea->OnAutoHideAreaNotify2();
}

void CVzDockBar::OnDynamicLayoutUpdate()
{
    // Updating a container lays out its inner dock bar, which can lead back here. The flag ends
    // such a nested call at once, and a locked dock bar does not start an update.
    if (m_bLocked || m_bInLayoutUpdate)
        return;
    m_bInLayoutUpdate = true;
    UpdateNestedContainers();
    m_bInLayoutUpdate = false;
}

void CVzDockBar::UpdateNestedContainers()
{
    for (HWND hWnd : ContainerWindows(*this))
        if (CVzDockDynBar* pInner = InnerOfContainerWindow(hWnd))
            pInner->OnDynamicLayoutUpdate();
}

void CVzDockBar::OnDynamicLayoutOptimize()
{
    if (!m_bLocked)
        OptimizeNestedContainers();
}

void CVzDockBar::OptimizeNestedContainers()
{
    for (HWND hWnd : ContainerWindows(*this))
        if (CVzDockDynBar* pInner = InnerOfContainerWindow(hWnd))
            pInner->OnDynamicLayoutOptimize();
}

void CVzDockBar::OptimizeWithFloatingFrameHeld()
{
    // Holds back drawing of the floating frame while its containers are rearranged. The
    // optimization can destroy that frame, and this dock bar with it, so only the noted handle is
    // used afterwards.
    CFrameWnd* pFrame = GetParentFrame();
    // Only a shown frame: switching drawing back on makes a window visible.
    const HWND hWndFloating = pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) && pFrame->IsWindowVisible()
                                  ? pFrame->m_hWnd
                                  : nullptr;
    if (hWndFloating)
        ::SendMessage(hWndFloating, WM_SETREDRAW, FALSE, 0);
    OnDynamicLayoutOptimize();
    if (hWndFloating && ::IsWindow(hWndFloating)) {
        ::SendMessage(hWndFloating, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(hWndFloating, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

// ---- Layout ----

LRESULT CVzDockBar::OnSizeParent(AFX_SIZEPARENTPARAMS* lpLayout)
{
    // Answers the frame's layout message. For the length of the call m_rectLayout holds the area
    // still free, which GetAvailableSize hands to CalcFixedLayout. A null hDWP means that the
    // frame only measures, so no bar may be moved. Both members are restored because LayOutRowsNow
    // and RowsWouldWrap set them for other purposes.
    if (m_bLocked)
        return 0;
    const BOOL bSavedQuery = m_bLayoutQuery;
    const CRect rcSavedLayout = m_rectLayout;
    m_bLayoutQuery = lpLayout->hDWP == nullptr;
    m_rectLayout = lpLayout->rect;
    const DWORD dwStyle = RecalcDelayShow(lpLayout);
    const UINT nID = UINT(GetDlgCtrlID());
    if ((dwStyle & WS_VISIBLE) && (dwStyle & CBRS_ALIGN_ANY)) {
        CWnd* pParent = GetParent();
        VzBarLayout::TakeStrip(*this, lpLayout, dwStyle, pParent && (pParent->GetExStyle() & WS_EX_LAYOUTRTL));
    }
    m_bLayoutQuery = bSavedQuery;
    m_rectLayout = rcSavedLayout;
    if (!(dwStyle & CBRS_ALIGN_ANY) || nID == AFX_IDW_DOCKBAR_FLOAT)
        return 0;
    if (lpLayout->hDWP)
        Invalidate(TRUE);
    // In a mirrored parent the left dock bar stands at the right edge of the screen and the other
    // way round, so the side is exchanged before the edge is taken.
    UINT nEdge = nID;
    if (GetParent() && (GetParent()->GetExStyle() & WS_EX_LAYOUTRTL))
        nEdge = nID == kDockBarLeft ? kDockBarRight : nID == kDockBarRight ? kDockBarLeft : nID;
    // The remaining area's edge toward this dock bar is the dock bar's inner edge.
    m_rcRemembered = CollapseToEdge(lpLayout->rect, nEdge);
    if (CFrameWnd* pFrame = DockingFrameOf(*this))
        pFrame->ClientToScreen(m_rcRemembered);
    return 0;
}

// During a layout this is the area handed in by the caller. Outside one, with m_rectLayout empty,
// the parent's client area stands in for it.
CSize CVzDockBar::GetAvailableSize() const
{
    if (!m_rectLayout.IsRectEmpty())
        return m_rectLayout.Size();
    CRect rcClient;
    if (CWnd* pParent = GetParent())
        pParent->GetClientRect(rcClient);
    return rcClient.Size();
}

// Lays the rows out within the size the dock bar has now and really moves the bars, without asking
// the frame for more or less room.
void CVzDockBar::LayOutRowsNow()
{
    const CRect rcSavedLayout = m_rectLayout;
    const BOOL bSavedQuery = m_bLayoutQuery;
    GetClientRect(m_rectLayout);
    m_bLayoutQuery = FALSE;
    CalcFixedLayout(FALSE, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
    m_rectLayout = rcSavedLayout;
    m_bLayoutQuery = bSavedQuery;
}

void CVzDockBar::AddBorderAllowance(CSize& size, BOOL bStretch, BOOL bHorz)
{
    // A size of zero stays zero, so a dock bar without visible bars takes no room. The stretched
    // direction gets no extra pixel: stretched horizontally, 25 high becomes 26 and the width
    // stays; unstretched, 800 by 25 becomes 801 by 26.
    if (size.cx != 0 && !(bStretch && bHorz))
        size.cx += 1;
    if (size.cy != 0 && (!bStretch || bHorz))
        size.cy += 1;
}

DWORD CVzDockBar::stat_DockedLayoutMode(const CControlBar& bar)
{
    if ((bar.m_dwStyle & CBRS_SIZE_DYNAMIC) && (bar.m_dwStyle & CBRS_FLOATING))
        return LM_HORZ | LM_MRUWIDTH;
    if (bar.m_dwStyle & CBRS_ORIENT_HORZ)
        return LM_HORZ | LM_HORZDOCK;
    return LM_VERTDOCK;
}

// Places the visible bars row by row and returns the size the rows need. Even as a query it may
// insert or remove row breaks in m_arrBars; a caller that wants no lasting change has to save the
// array, as RowsWouldWrap does.
CSize CVzDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize sizeResult = CControlBar::CalcFixedLayout(bStretch, bHorz);
    const CSize sizeAvail = GetAvailableSize();
    const LONG nAvail = bHorz ? sizeAvail.cx : sizeAvail.cy;
    // In a query hDWP stays null, and the window moves below are skipped for that reason.
    AFX_SIZEPARENTPARAMS layout = {};
    if (!m_bLayoutQuery)
        layout.hDWP = ::BeginDeferWindowPos(int(m_arrBars.GetSize()));
    // Along the row is "start"/"length", across it "offset"/"thickness"; vertical dock bars swap x and y.
    LONG nRunning = 0, nOffset = 0, nThickness = 0;
    bool bWrapped = false;
    const auto endRow = [&]() {
        // Closes a row that had a visible bar; a row of hidden bars or placeholders takes no room.
        // Two rows of 26 give 25 after the first and 26 + 26 - 1 = 51 after the second, and
        // AddBorderAllowance brings that to 52.
        if (nThickness == 0)
            return;
        LONG& nResultLength = bHorz ? sizeResult.cx : sizeResult.cy;
        LONG& nResultThickness = bHorz ? sizeResult.cy : sizeResult.cx;
        nResultLength = std::max(nResultLength, nRunning);
        nResultThickness = std::max(nResultThickness, nOffset + nThickness - 1);
        nOffset += nThickness;
        nRunning = 0;
        nThickness = 0;
    };
    // Whether a visible bar of the row that ends at the break would still fit after the row's end.
    const auto roomAfterRow = [&](INT_PTR nBreak) {
        if (m_bFloating)
            return true;
        for (INT_PTR nPos = nBreak - 1; nPos > 0 && m_arrBars[nPos]; --nPos) {
            if (!IsBarEntry(m_arrBars[nPos]))
                continue;
            const CControlBar* pBar = static_cast<CControlBar*>(m_arrBars[nPos]);
            if (!pBar->IsVisible())
                continue;
            CRect rcBar;
            pBar->GetWindowRect(rcBar);
            if (nRunning + (bHorz ? rcBar.Width() : rcBar.Height()) <= nAvail)
                return true;
        }
        return false;
    };
    for (INT_PTR nPos = 0; nPos < m_arrBars.GetSize(); ++nPos) {
        void* pEntry = m_arrBars[nPos];
        if (!pEntry) {
            // A break between two rows of bars may go again: the next row then joins this one.
            if (g_bJoinWrappedRows && nPos > 0 && nPos + 1 < m_arrBars.GetSize() && m_arrBars[nPos - 1] &&
                m_arrBars[nPos + 1] && roomAfterRow(nPos)) {
                // The index steps back so that the loop comes next to the entry that moved into
                // this slot. endRow is not called, so nRunning goes on and the next row's bars
                // follow in the same row.
                m_arrBars.RemoveAt(nPos);
                --nPos;
                continue;
            }
            endRow();
            continue;
        }
        if (!IsBarEntry(pEntry))
            continue;
        CControlBar* pBar = static_cast<CControlBar*>(pEntry);
        if (!pBar->IsVisible()) {
            if (!bWrapped)
                pBar->RecalcDelayShow(&layout);
            continue;
        }
        CRect rcCurrent, rcClient;
        pBar->GetWindowRect(rcCurrent);
        ScreenToClient(rcCurrent);
        pBar->GetClientRect(rcClient);
        // For a fixed-size bar the minimum is only what its non-client area takes up. A resizable
        // toolkit bar replaces this with its own minimum extents.
        CSize sizeMin(rcCurrent.Width() - rcClient.Width(), rcCurrent.Height() - rcClient.Height());
        CVzControlBar* pVzBar = AsToolkitBar(pBar);
        const bool bResizable = pVzBar && !pVzBar->IsFixedMode();
        if (bResizable)
            sizeMin = CSize(pVzBar->GetMinExtentHorz(), pVzBar->GetMinExtentVert());
        const CSize sizeBar = pBar->CalcDynamicLayout(-1, stat_DockedLayoutMode(*pBar));
        const LONG nLength = bHorz ? sizeBar.cx : sizeBar.cy;
        const LONG nMinLength = bHorz ? sizeMin.cx : sizeMin.cy;
        const LONG nCurrentStart = bHorz ? rcCurrent.left : rcCurrent.top;
        LONG nStart = nRunning;
        LONG nEnd = nStart + nLength;
        // Bars keep a place further along that the user gave them, but end inside the dock bar.
        if (nCurrentStart > nStart && !m_bFloating) {
            nEnd += nCurrentStart - nStart;
            nStart = nCurrentStart;
        }
        // The bar first gives up the gap in front of it, then its length. With 400 available,
        // nRunning at 200 and a bar of 100 standing at 350, it shifts by 50 to 300..400. With
        // nRunning at 360 and the bar there, no gap is left and it is cut to 360..400.
        if (nEnd > nAvail && !m_bFloating) {
            const LONG nShift = std::min(nEnd - nAvail, nStart - nRunning);
            nStart -= nShift;
            nEnd -= nShift;
            nEnd = std::min(nEnd, nAvail);
        }
        // The bar was sent to a new row in the previous pass and now starts at 0, wherever its
        // window stands. This branch also skips the wrap test, so a bar too long for a whole row
        // does not wrap again.
        if (bWrapped) {
            bWrapped = false;
            nEnd -= nStart;
            nStart = 0;
        } else if ((nEnd - nStart < nMinLength || nStart >= nAvail) && nPos > 1 && m_arrBars[nPos - 1] &&
                   !bResizable) {
            // Only fixed-size bars wrap; the bar is laid out again at the start of the new row.
            m_arrBars.InsertAt(nPos, static_cast<void*>(nullptr));
            // The new break now has this index and the bar the next one, so the loop meets the
            // same bar again as the first of its row.
            bWrapped = true;
            endRow();
            continue;
        }
        const CRect rcNew = bHorz ? CRect(nStart, nOffset, nEnd, nOffset + sizeBar.cy)
                                  : CRect(nOffset, nStart, nOffset + sizeBar.cx, nEnd);
        if (rcNew != rcCurrent) {
            // The place is noted for docking the bar again later, but only in a real layout. A
            // query must not overwrite it with a position that the bar may never take.
            if (!m_bLayoutQuery && !(pBar->m_dwStyle & CBRS_FLOATING) && pBar->m_pDockContext)
                pBar->m_pDockContext->m_rectMRUDockPos = rcNew;
            if (layout.hDWP)
                AfxRepositionWindow(&layout, pBar->m_hWnd, rcNew);
        }
        nRunning = nStart + (bHorz ? rcNew.Width() : rcNew.Height());
        nThickness = std::max<LONG>(nThickness, bHorz ? sizeBar.cy : sizeBar.cx);
        if (!m_bLayoutQuery)
            pBar->RecalcDelayShow(&layout);
    }
    endRow();
    if (layout.hDWP)
        ::EndDeferWindowPos(layout.hDWP);
    AddBorderAllowance(sizeResult, bStretch, bHorz);
    // Nested containers are updated after the deferred moves have been carried out, because their
    // inner dock bars lay out in the size their windows have by then.
    if (!m_bLayoutQuery)
        OnDynamicLayoutUpdate();
    return sizeResult;
}

// ---- Window life and painting ----

BOOL CVzDockBar::DestroyWindow()
{
    // Child windows are destroyed with their parent, so the bars are handed back to the frame
    // before the base class destroys this window.
    DetachAllBars();
    UnlinkNeighbours();
    return CDockBar::DestroyWindow();
}

void CVzDockBar::DetachAllBars()
{
    // Empties the rows without destroying a bar. The dock bar is locked meanwhile, so the layout
    // messages and updates this sets off do nothing, and the former lock state is restored at the
    // end.
    const bool bWasLocked = m_bLocked;
    m_bLocked = true;
    CFrameWnd* pFrame = m_pDockSite;
    // The loop stops short of the first and the last entry, so the leading break and the closing
    // one remain. The entry is removed before the bar is reparented, so the array no longer lists
    // a bar that is on its way out.
    for (INT_PTR nPos = m_arrBars.GetSize() - 2; nPos >= 1; --nPos) {
        void* pEntry = m_arrBars[nPos];
        m_arrBars.RemoveAt(nPos);
        if (!IsBarEntry(pEntry))
            continue;
        CControlBar* pBar = static_cast<CControlBar*>(pEntry);
        CVzControlBar* pVzBar = AsToolkitBar(pBar);
        if (pVzBar)
            pVzBar->m_nTrackingModes |= CVzControlBar::kTrackInternalSizing;
        pBar->m_pDockBar = nullptr;
        // A container's bars go back to the frame with it.
        if (auto* pContainer = DYNAMIC_DOWNCAST(CVzDynControlBar, pBar))
            if (CVzDockDynBar* pInner = pContainer->GetInnerDockBar(); pInner && pInner->m_hWnd)
                pInner->DetachAllBars();
        // Without a dock site that has a window the bars are only unlinked and keep their parent.
        if (pFrame && pFrame->m_hWnd && pBar->m_hWnd && pBar->GetParent() != pFrame)
            pBar->SetParent(pFrame);
        if (pVzBar)
            pVzBar->m_nTrackingModes &= ~CVzControlBar::kTrackInternalSizing;
    }
    m_bLocked = bWasLocked;
}

void CVzDockBar::UnlinkNeighbours()
{
    // A neighbour is changed only if it still points back here. With both links cleared at the
    // end, a further call does nothing, which matters because DestroyWindow, WM_DESTROY and
    // WM_NCDESTROY can all lead here for the same window.
    if (m_pOuterBar && m_pOuterBar->m_pInnerBar == this)
        m_pOuterBar->m_pInnerBar = m_pInnerBar;
    if (m_pInnerBar && m_pInnerBar->m_pOuterBar == this)
        m_pInnerBar->m_pOuterBar = m_pOuterBar;
    m_pOuterBar = m_pInnerBar = nullptr;
}

LRESULT CVzDockBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_SIZEPARENT:
        return OnSizeParent(reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam));
    case WM_ERASEBKGND:
        // Reports the background as erased without drawing it: DoPaint covers the whole client
        // area, and a separate erase would flicker.
        return 1;
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        // The dock bar has no non-client area.
        return 0;
    case WM_CREATE: {
        const LRESULT lResult = CDockBar::WindowProc(nMsg, wParam, lParam);
        // A result of -1 means that the creation failed and the window is about to go, so tooltips
        // are enabled only otherwise.
        if (lResult != -1)
            EnableToolTips();
        return lResult;
    }
    case WM_DESTROY:
    case WM_NCDESTROY:
        // Destroyed with its frame: the bars go down with the frame; only the chain is mended.
        UnlinkNeighbours();
        break;
    case WM_CONTEXTMENU:
        // The macros keep the sign of the coordinates, which are negative on a monitor left of or
        // above the primary one.
        OnDockBarContextMenu(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_CANCELMODE: {
        // The base class ends its own tracking first; the dock bar's handler follows, and the
        // result of the base class is what is returned.
        const LRESULT lResult = CDockBar::WindowProc(nMsg, wParam, lParam);
        OnDockBarCancelMode();
        return lResult;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT: {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        // Printing draws through the same DoPaint as the screen, into the device context that is
        // handed in. Child windows are printed only when the caller asks for them.
        if (lParam & (PRF_CLIENT | PRF_ERASEBKGND))
            DoPaint(pDC);
        if (lParam & PRF_CHILDREN)
            CVzPaintManager::stat_PrintChildWindows(m_hWnd, WM_PRINT, pDC->GetSafeHdc(), UINT(lParam), true);
        return 1;
    }
    default:
        break;
    }
    return CDockBar::WindowProc(nMsg, wParam, lParam);
}

void CVzDockBar::DoPaint(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(rcClient);
    if (rcClient.IsRectEmpty())
        return;
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    {
        // The inner block ends the memory device context before NotifyAfterPaint runs. The solid
        // fill steps in when there is no paint manager or it declines, so the area does not stay
        // unpainted.
        CVzMemoryDC dc(pDC, &rcClient);
        if (!pPM || !pPM->PaintDockBarClientArea(dc, rcClient, this, 0))
            dc.FillSolidRect(rcClient, ::GetSysColor(COLOR_3DFACE));
    }
    if (pPM)
        pPM->NotifyAfterPaint(this, 0);
}

void CVzDockBar::DrawBorders(CDC* pDC, CRect& rect)
{
    CVzPaintManager::PAINTCONTROLBARBORDERSDATA data(this, 0, m_dwStyle, rect);
    // The border data is built from the current style and rectangle. Without a paint manager no
    // borders are drawn.
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->PaintControlBarBorders(*pDC, data);
}
