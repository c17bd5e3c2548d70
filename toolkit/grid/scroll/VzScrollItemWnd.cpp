// CVzScrollItemWnd. Sections: window class and creation, styles, sizes and bars, scrolling, the
// scroll situation, item arithmetic, painting, colours.
#include "toolkit/grid/scroll/VzScrollItemWnd.h"

#include "framework/include/afxpriv.h"

#include <climits>
#include <optional>

#include "toolkit/grid/scroll/VzGlobalWindowClass.h"
#include "toolkit/grid/scroll/VzOwnScrollBarLook.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/grid/scroll/VzScrollBar.h"

// Scrolls and paints a grid of items in which each axis has its own mode: none, pixels, items or
// virtual. Style, size and creation changes lead to UpdateScrollBars, which works out the bars
// with GetScrollBarState, sets them with SetUpItemAxis and reports the result through
// ScrollByDelta. Scrolling passes through UpdateViewState, where a derived class may refuse it,
// and the accepted state stays in m_cacheInfo. Painting runs from PaintContent to PaintItems and
// down to PaintItem. The item extents, range tests and PaintItem here are neutral defaults, so
// nothing but background shows until a derived class overrides them.
IMPLEMENT_DYNCREATE(CVzScrollItemWnd, CVzScrollWnd)

BEGIN_MESSAGE_MAP(CVzScrollItemWnd, CVzScrollWnd)
END_MESSAGE_MAP()

namespace {

// Line steps of the two scrolling kinds.
constexpr int kPixelLineStep = 3;
// Item and virtual axes count positions in items, so a line step is one item.
constexpr int kItemLineStep = 1;
// The range of a virtual axis. One less than the largest integer: a range of 2^31 positions
// overflows the system's page check, which then turns the page into garbage.
constexpr int kVirtualRangeMax = INT_MAX - 1;
// Where a virtual axis's thumb sits: at the end, or in the middle while neither end is known.
constexpr int kVirtualPosAtEnd = INT_MAX - 1;
constexpr int kVirtualPosMiddle = 0x3FFFFFFF;

bool g_bWindowClassRegistered = false;

// Lets the code below be written once for both axes, with a flag choosing the component.
int AxisOf(const CSize& size, bool bHorz)
{
    return bHorz ? size.cx : size.cy;
}

} // namespace

// ---- Window class and creation ----

bool CVzScrollItemWnd::stat_RegisterWindowClass()
{
    return VzRegisterGlobalWindowClass(kWindowClassName, g_bWindowClassRegistered);
}

bool CVzScrollItemWnd::Create(CWnd* pParent, const RECT& rect, UINT nID, DWORD dwScrollItemStyle,
                              DWORD dwWindowStyle)
{
    if (!stat_RegisterWindowClass())
        return false;
    // The flag must be set before CWnd::Create, because MFC calls PreSubclassWindow during that
    // call. Without it the window would be initialised there and then again below. The style is
    // stored early for the same reason: messages sent during creation already depend on the scroll
    // modes.
    m_dwCreateFlags |= kCreateMadeByCreate;
    m_dwScrollItemStyle = dwScrollItemStyle;
    if (!CWnd::Create(kWindowClassName, _T(""), dwWindowStyle, rect, pParent, nID))
        return false;
    if (!InitAfterCreate())
        AfxThrowMemoryException();
    return true;
}

BOOL CVzScrollItemWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Registering here as well covers windows created by a route that does not go through this
    // class's Create.
    if (!stat_RegisterWindowClass() || !CVzScrollWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    cs.lpszClass = kWindowClassName;
    return TRUE;
}

void CVzScrollItemWnd::PreSubclassWindow()
{
    CVzScrollWnd::PreSubclassWindow();
    // Create runs InitAfterCreate itself once the window is complete; the code below serves
    // windows that are subclassed or created another way.
    if (m_dwCreateFlags & kCreateMadeByCreate)
        return;
    if (m_dwCreateFlags & kCreateStyleFromWindow) {
        const DWORD dwStyle = GetStyle();
        // The low 16 bits of a window style belong to the control, so a dialog template can carry
        // the scroll item style in them. A style of 0x50010005 gives 0x0005 here and leaves
        // 0x50010000 on the window. This has to precede InitAfterCreate, which reads the scroll
        // modes.
        m_dwScrollItemStyle = dwStyle & 0xFFFF;
        ::SetWindowLongPtr(m_hWnd, GWL_STYLE, LONG_PTR(dwStyle & ~DWORD(0xFFFF)));
    }
    if (!InitAfterCreate())
        AfxThrowMemoryException();
}

bool CVzScrollItemWnd::InitAfterCreate()
{
    UpdateScrollBars();
    RedrawContent();
    return true;
}

// ---- Styles ----

DWORD CVzScrollItemWnd::GetScrollItemStyle() const
{
    return m_dwScrollItemStyle;
}

DWORD CVzScrollItemWnd::ModifyStyleWord(DWORD& dwWord, DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    const DWORD dwOld = dwWord;
    if (dwAdd || dwRemove) {
        // Removal comes first, so a bit named in both arguments ends up set. That lets a caller
        // replace a whole field: with 0x3 stored, removing 0x3 and adding 0x1 leaves 0x1.
        dwWord = dwAdd | (dwWord & ~dwRemove);
        // Before the window exists only the word changes; InitAfterCreate brings the bars in line
        // later.
        if (bRedraw && m_hWnd) {
            UpdateScrollBars();
            RedrawContent();
        }
    }
    return dwOld;
}

DWORD CVzScrollItemWnd::ModifyStyle(DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    return ModifyStyleWord(m_dwScrollItemStyle, dwAdd, dwRemove, bRedraw);
}

DWORD CVzScrollItemWnd::GetScrollItemExStyle() const
{
    return m_dwScrollItemExStyle;
}

DWORD CVzScrollItemWnd::ModifyExStyle(DWORD dwAdd, DWORD dwRemove, bool bRedraw)
{
    return ModifyStyleWord(m_dwScrollItemExStyle, dwAdd, dwRemove, bRedraw);
}

int CVzScrollItemWnd::SetHorzScrollMode(int nMode, bool bRedraw)
{
    const int nOld = GetHorzScrollMode();
    // The whole mask is removed and the new mode added in a single call, so the bars are never
    // updated for a half-changed mode.
    if (nMode != nOld)
        ModifyStyle(DWORD(nMode) & kStyleHorzMask, kStyleHorzMask, bRedraw);
    return nOld;
}

int CVzScrollItemWnd::SetVertScrollMode(int nMode, bool bRedraw)
{
    const int nOld = GetVertScrollMode();
    // The vertical mode sits two bits above the horizontal one, so mode 2 is stored as 8.
    if (nMode != nOld)
        ModifyStyle((DWORD(nMode) << 2) & kStyleVertMask, kStyleVertMask, bRedraw);
    return nOld;
}

// ---- Sizes and bars ----

void CVzScrollItemWnd::GetScrollTotalSize(CSize& size) const
{
    // A virtual axis has no known length and reports the largest integer. A pixel or item axis
    // reports 0, which leaves nothing to scroll until a derived class overrides this.
    size.cx = GetHorzScrollMode() == kModeVirtual ? INT_MAX : 0;
    size.cy = GetVertScrollMode() == kModeVirtual ? INT_MAX : 0;
}

void CVzScrollItemWnd::GetScrollPageSize(CSize& size, int nDirection) const
{
    CSize sizeItems;
    GetItemsPerPage(sizeItems, nDirection);
    CRect rcLayout;
    // The cast is needed because GetClientLayoutRect is not a const method.
    const_cast<CVzScrollItemWnd*>(this)->GetClientLayoutRect(rcLayout);
    const auto Page = [&](bool bHorz) {
        // The page is in the axis's own unit: pixels of layout for a pixel axis, whole items for
        // the other two scrolling modes.
        switch (GetScrollMode(bHorz)) {
        case kModePixels:
            return bHorz ? rcLayout.Width() : rcLayout.Height();
        case kModeItems:
        case kModeVirtual:
            return AxisOf(sizeItems, bHorz);
        default:
            return 0;
        }
    };
    size = CSize(Page(true), Page(false));
}

void CVzScrollItemWnd::GetScrollLineSize(CSize& size, int) const
{
    const auto Line = [&](bool bHorz) {
        const int nMode = GetScrollMode(bHorz);
        return nMode == kModePixels ? kPixelLineStep : nMode == kModeNone ? 0 : kItemLineStep;
    };
    size = CSize(Line(true), Line(false));
}

bool CVzScrollItemWnd::CanHideScrollBar(bool bHorz) const
{
    return (m_dwScrollItemStyle & (bHorz ? kStyleKeepHorzBar : kStyleKeepVertBar)) == 0;
}

bool CVzScrollItemWnd::IsThumbTrackEnabled(bool bHorz) const
{
    return (m_dwScrollItemStyle & (bHorz ? kStyleNoHorzThumbTrack : kStyleNoVertThumbTrack)) == 0;
}

void CVzScrollItemWnd::GetScrollPosPointOut(CPoint& pt) const
{
    // Items are painted at their own places: the drawing origin never moves.
    pt = CPoint(0, 0);
}

void CVzScrollItemWnd::GetScrollBarState(const CSize& sizeClient, CSize& sizeNeedBars, CSize& sizeRange,
                                         CPoint& ptMoveTo, bool bInsideClient)
{
    CSize sizeTotal, sizeBars;
    GetScrollTotalSize(sizeTotal);
    GetScrollBarSizes(sizeBars);
    const bool bHorzVisible = IsScrollBarVisible(true);
    const bool bVertVisible = IsScrollBarVisible(false);
    // The range is what does not fit, so a positive value calls for a bar. Both sizes must be in
    // the same unit, which is why UpdateScrollBars converts the client size of an item axis to
    // items first.
    sizeRange = sizeTotal - sizeClient;
    GetScrollPosPoint(ptMoveTo);
    // sizeNeedBars holds 0 or 1 for each axis, not a measurement.
    sizeNeedBars = CSize(sizeRange.cx > 0, 0);
    if (!sizeNeedBars.cx)
        ptMoveTo.x = 0;
    else if (bInsideClient && GetVertScrollMode() == kModePixels && bHorzVisible)
        sizeRange.cy += sizeBars.cy;
    sizeNeedBars.cy = sizeRange.cy > 0;
    if (!sizeNeedBars.cy) {
        ptMoveTo.y = 0;
    } else {
        if (bInsideClient && GetHorzScrollMode() == kModePixels && bVertVisible)
            sizeRange.cx += sizeBars.cx;
        // One bar can make the other necessary. With a total width of 490 in a client of 500 the
        // range is -10 and no horizontal bar is wanted; a visible vertical bar of 17 raises it to
        // 7, and now one is.
        if (!sizeNeedBars.cx && sizeRange.cx >= 1) {
            sizeNeedBars.cx = 1;
            if (GetVertScrollMode() == kModePixels)
                sizeRange.cy += sizeBars.cy;
        }
    }
    // The position is pulled back to the end when the range has shrunk below it, for instance
    // after the window grew.
    if (sizeRange.cx > 0 && ptMoveTo.x >= sizeRange.cx)
        ptMoveTo.x = sizeRange.cx;
    if (sizeRange.cy > 0 && ptMoveTo.y >= sizeRange.cy)
        ptMoveTo.y = sizeRange.cy;
    // A second look with the page: what fits in one page needs no bar.
    if (sizeNeedBars.cx || sizeNeedBars.cy) {
        CSize sizePage;
        GetScrollPageSize(sizePage, 0);
        CRect rcLayout;
        GetClientLayoutRect(rcLayout);
        const auto Measure = [&](bool bHorz) {
            const int nPage = AxisOf(sizePage, bHorz);
            if (GetScrollMode(bHorz) != kModePixels)
                return nPage;
            int nLayout = bHorz ? rcLayout.Width() : rcLayout.Height();
            if (bHorz ? bHorzVisible : bVertVisible)
                nLayout += bHorz ? sizeBars.cx : sizeBars.cy;
            return nLayout > nPage ? nLayout : nPage;
        };
        if (sizeNeedBars.cx && sizeTotal.cx < Measure(true)) {
            sizeNeedBars.cx = 0;
            ptMoveTo.x = 0;
        }
        if (sizeNeedBars.cy && sizeTotal.cy < Measure(false)) {
            sizeNeedBars.cy = 0;
            ptMoveTo.y = 0;
        }
    }
    CPoint ptPos;
    GetScrollPosPoint(ptPos);
    // An axis that does not scroll gets no bar, whatever the arithmetic above found.
    if (GetHorzScrollMode() == kModeNone)
        sizeNeedBars.cx = 0;
    if (GetVertScrollMode() == kModeNone)
        sizeNeedBars.cy = 0;
    // The corrections above are meant for pixel positions; an item or virtual axis keeps its
    // current position here. The >= test relies on the numeric order of the modes.
    if (GetHorzScrollMode() >= kModeItems)
        ptMoveTo.x = ptPos.x;
    if (GetVertScrollMode() >= kModeItems)
        ptMoveTo.y = ptPos.y;
}

void CVzScrollItemWnd::SetUpItemAxis(int nBar, const CSize& sizeClient, const CSize& sizeNeed,
                                     bool bBothVisibleBefore, const CSize& sizeRange)
{
    const bool bHorz = nBar == SB_HORZ;
    CSize sizeTotal, sizePage, sizeBars;
    GetScrollTotalSize(sizeTotal);
    // A negative total is treated as unlimited.
    if (sizeTotal.cx < 0)
        sizeTotal.cx = INT_MAX;
    if (sizeTotal.cy < 0)
        sizeTotal.cy = INT_MAX;
    GetScrollPageSize(sizePage, 0);
    GetScrollBarSizes(sizeBars);
    const int nTotal = AxisOf(sizeTotal, bHorz);
    const int nPage = AxisOf(sizePage, bHorz);
    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE};
    bool bOn = false;
    int nFallbackMax = nTotal;
    switch (GetScrollMode(bHorz)) {
    case kModePixels:
        bOn = AxisOf(sizeNeed, bHorz) != 0;
        info.nPage = UINT(AxisOf(sizeClient, bHorz));
        // The system's range includes its last value, and the greatest reachable position is nMax
        // - nPage + 1. A total of 500 with a client of 400 gives nMax 499 and a last position of
        // 100. If both bars were visible, a 17 pixel bar is added, giving 516 and 117, so the part
        // behind the bar can be scrolled into view.
        info.nMax = nTotal - 1 + (bBothVisibleBefore ? (bHorz ? sizeBars.cx : sizeBars.cy) : 0);
        // SetScrollBarRange carries no page, so the range itself must end at the last position.
        nFallbackMax = AxisOf(sizeRange, bHorz);
        break;
    case kModeItems:
        // Here 100 items with 10 to a page give nMax 99 and a last position of 90.
        bOn = nPage < nTotal;
        info.nPage = UINT(nPage);
        info.nMax = nTotal - 1;
        break;
    case kModeVirtual:
        // The bar stays on while either end is unknown, since more items may follow in that
        // direction.
        bOn = !(HasItemRangeBegin(bHorz) && HasItemRangeEnd(bHorz));
        info.fMask |= SIF_POS;
        info.nMax = kVirtualRangeMax;
        info.nPage = UINT(nPage);
        // A known beginning wins over a known end. With the defaults of this class neither is
        // known on a virtual axis, so the thumb rests in the middle.
        info.nPos = HasItemRangeBegin(bHorz) ? 0 : HasItemRangeEnd(bHorz) ? kVirtualPosAtEnd : kVirtualPosMiddle;
        break;
    default:
        break;
    }
    EnableScrollBarCtrl(nBar, bOn);
    // The range is left alone when the bar is off. The plain range call is the fallback for a bar
    // that did not accept the full structure.
    if (bOn && !SetScrollBarInfo(nBar, info, true))
        SetScrollBarRange(nBar, 0, nFallbackMax, true);
}

void CVzScrollItemWnd::UpdateScrollBars()
{
    // One nested pass is allowed, because a bar that appears or vanishes changes the room left for
    // the other. A third level would let two bars that keep switching each other recurse without
    // end.
    if (!m_hWnd || m_nUpdateScrollBarsLevel >= 2)
        return;
    // The outermost pass repaints the window's own bars that the pass changed without redrawing.
    std::optional<CVzOwnScrollBarLook> look;
    if (m_nUpdateScrollBarsLevel == 0)
        look.emplace(m_hWnd);
    ++m_nUpdateScrollBarsLevel;
    CSize sizeClient, sizeBars;
    bool bParentAnswered = false;
    CRect rcLayout;
    if (!QueryBarClientSize(sizeClient, sizeBars, bParentAnswered)) {
        EnableScrollBarCtrl(SB_BOTH, false);
        CalcClientLayout(rcLayout, true, nullptr);
        // Each way out past the increment must undo it, or later updates would be turned away as
        // nested.
        --m_nUpdateScrollBarsLevel;
        if (look)
            RepaintChangedBars(*look);
        return;
    }
    CRect rcRange;
    GetVisibleRange(rcRange);
    // An item axis is measured in items, so that subtracting it from a total counted in items
    // makes sense.
    if (GetHorzScrollMode() == kModeItems)
        sizeClient.cx = rcRange.right - rcRange.left;
    if (GetVertScrollMode() == kModeItems)
        sizeClient.cy = rcRange.bottom - rcRange.top;
    // Remembered before anything changes, for the check at the end on whether this pass altered
    // the bars.
    const bool bHorzBefore = IsScrollBarVisible(true);
    const bool bVertBefore = IsScrollBarVisible(false);
    CSize sizeNeed, sizeRange;
    CPoint ptMoveTo, ptPos;
    GetScrollBarState(sizeClient, sizeNeed, sizeRange, ptMoveTo, !bParentAnswered);
    GetScrollPosPoint(ptPos);
    if (ptMoveTo != ptPos)
        ScrollToPosition(ptMoveTo.x, ptMoveTo.y);
    SetUpItemAxis(SB_HORZ, sizeClient, sizeNeed, bHorzBefore && bVertBefore, sizeRange);
    SetUpItemAxis(SB_VERT, sizeClient, sizeNeed, bHorzBefore && bVertBefore, sizeRange);
    // Nothing moves with a zero delta, but the call runs UpdateViewState, so a derived class
    // learns of a new page size or limit even when the position stayed the same.
    ScrollByDelta(0, 0, false);
    CalcClientLayout(rcLayout, true, nullptr);
    // Everything above was computed for the old set of bars, so a change in their visibility calls
    // for one more pass.
    if (bHorzBefore != IsScrollBarVisible(true) || bVertBefore != IsScrollBarVisible(false))
        UpdateScrollBars();
    --m_nUpdateScrollBarsLevel;
    if (look)
        RepaintChangedBars(*look);
}

// ---- Scrolling ----

int CVzScrollItemWnd::ScrollTarget(bool bHorz, UINT nCode, int nPos, int nThumbPos, bool& bHandled)
{
    const bool bVirtual = GetScrollMode(bHorz) == kModeVirtual;
    if (nCode == SB_PAGEDOWN) {
        bHandled = true;
        CSize sizePage;
        GetScrollPageSize(sizePage, 1);
        // The sum is formed in 64 bits because a virtual position can lie close to INT_MAX; it is
        // then capped at INT_MAX instead of wrapping to a negative number.
        const long long nStep = AxisOf(sizePage, bHorz);
        if (bVirtual)
            return int(nPos + nStep > INT_MAX ? INT_MAX : nPos + nStep);
        // While a page area of the toolkit bar is pressed, paging runs from the thumb being tracked.
        CVzScrollBar* pBar = GetVzScrollBar(bHorz ? SB_HORZ : SB_VERT);
        if (pBar && ::GetCapture() == pBar->m_hWnd)
            nPos = GetScrollBarPos(bHorz ? SB_HORZ : SB_VERT, true);
        return int(nPos + nStep);
    }
    if (bVirtual && (nCode == SB_THUMBPOSITION || nCode == SB_THUMBTRACK)) {
        bHandled = true;
        // A virtual thumb position does not name an item, so dragging can only ask for one of the
        // two ends: zero means the beginning and anything else the end.
        return nThumbPos != 0 ? INT_MAX : 0;
    }
    return CVzScrollWnd::ScrollTarget(bHorz, nCode, nPos, nThumbPos, bHandled);
}

bool CVzScrollItemWnd::DoScroll(UINT nScrollCode, int nPos, bool bDoScroll)
{
    // The low byte is the horizontal code and the next byte the vertical one. In 0x0503 the
    // vertical code is 5, SB_THUMBTRACK, and the horizontal code is 3, a page step.
    const UINT nHorzCode = nScrollCode & 0xFF;
    const UINT nVertCode = (nScrollCode >> 8) & 0xFF;
    if ((nHorzCode == SB_THUMBTRACK && !IsThumbTrackEnabled(true)) ||
        (nVertCode == SB_THUMBTRACK && !IsThumbTrackEnabled(false)))
        return false;
    return CVzScrollWnd::DoScroll(nScrollCode, nPos, bDoScroll);
}

bool CVzScrollItemWnd::ScrollByDelta(int dx, int dy, bool bDoScroll)
{
    CPoint ptOld;
    GetScrollPosPoint(ptOld);
    const int nLimitH = GetScrollBarLimit(SB_HORZ);
    const int nLimitV = GetScrollBarLimit(SB_VERT);
    CPoint ptNew = ptOld;
    // An axis whose bar is not visible keeps its position, whatever delta was passed.
    if (IsScrollBarVisible(true))
        ptNew.x = ClampedPosition(ptOld.x, dx, nLimitH);
    if (IsScrollBarVisible(false))
        ptNew.y = ClampedPosition(ptOld.y, dy, nLimitV);
    CSize sizePage;
    GetScrollPageSize(sizePage, 0);
    // The derived class is asked before anything moves, so a refusal leaves both the content and
    // the bars as they were. The last flag needs a limit of at least 1; an axis with nothing to
    // scroll counts as being at its first item but not at its last.
    if (!UpdateViewState(ptNew.x, ptOld.x, nLimitH, sizePage.cx, ptNew.y, ptOld.y, nLimitV, sizePage.cy,
                         ptNew.x == 0, nLimitH >= 1 && ptNew.x == nLimitH, ptNew.y == 0,
                         nLimitV >= 1 && ptNew.y == nLimitV))
        return false;
    // With bDoScroll false the new state has already been recorded in m_cacheInfo, though neither
    // content nor bars move.
    if (ptNew == ptOld || !bDoScroll)
        return true;
    CSize sizeItem;
    GetDefaultItemExtent(sizeItem);
    // Positions count items and the content moves in pixels the opposite way: going from row 5 to
    // row 8 with rows of 20 shifts it by -60. The default extent of 0 gives no shift at all.
    ScrollWindowContent((ptOld.x - ptNew.x) * sizeItem.cx, (ptOld.y - ptNew.y) * sizeItem.cy, nullptr, nullptr);
    if (ptNew.x != ptOld.x)
        SetScrollBarPos(SB_HORZ, ptNew.x, true);
    if (ptNew.y != ptOld.y)
        SetScrollBarPos(SB_VERT, ptNew.y, true);
    return true;
}

// ---- The scroll situation ----

bool CVzScrollItemWnd::OnViewStateChanging(const CVzScrollItemViewState&, const CVzScrollItemViewState&)
{
    // Returning false refuses the new state, which makes ScrollByDelta stop before it moves
    // anything.
    return true;
}

bool CVzScrollItemWnd::UpdateViewState(int nPosH, int, int nMaxH, int nPageH, int nPosV, int, int nMaxV,
                                       int nPageV, bool bFirstH, bool bLastH, bool bFirstV, bool bLastV)
{
    CVzScrollItemViewState state(nPosH, nMaxH, nPageH, nPosV, nMaxV, nPageV, bFirstH, bLastH, bFirstV, bLastV);
    // The partly visible last row counts while the view is not at the end.
    if (GetVertScrollMode() >= kModeItems && nPosV < nMaxV && IsScrollBarVisible(false))
        ++state.m_nPageV;
    // Equality looks at the positions, limits and pages only, so a change in nothing but the first
    // and last flags is not announced.
    if (state == m_cacheInfo)
        return true;
    // The cache still holds the old state during this call and is replaced only after acceptance,
    // so a refused state will be offered again.
    if (!OnViewStateChanging(state, m_cacheInfo))
        return false;
    m_cacheInfo = state;
    return true;
}

bool CVzScrollItemWnd::SetScrollPositions(int nPosH, int nPosV, bool bApply)
{
    // The positions are set without redrawing; the bars that then look different are repainted once.
    std::optional<CVzOwnScrollBarLook> look;
    if (bApply && m_hWnd)
        look.emplace(m_hWnd);
    const auto Target = [&](int nBar, int nWanted, int& nPos, int& nLimit) {
        nPos = nLimit = 0;
        // A trial call treats an axis without a visible bar as standing at 0 with no limit.
        if (!bApply && !IsScrollBarVisible(nBar == SB_HORZ))
            return;
        nLimit = GetScrollBarLimit(nBar);
        const int nCurrent = GetScrollBarPos(nBar, false);
        // A negative request keeps the current position. With a limit of 90, a request for 95
        // becomes 90.
        nPos = nWanted < 0 ? nCurrent : nWanted;
        nPos = nPos > nLimit ? nLimit : nPos < 0 ? 0 : nPos;
        if (bApply && nPos != nCurrent)
            SetScrollBarPos(nBar, nPos, false);
    };
    int nH, nLimitH, nV, nLimitV;
    Target(SB_HORZ, nPosH, nH, nLimitH);
    Target(SB_VERT, nPosV, nV, nLimitV);
    CSize sizePage;
    GetScrollPageSize(sizePage, 0);
    // Clearing the cache makes UpdateViewState see a change even if the positions are the same, so
    // the derived class is asked again and gets zeros as the old state. Only a new state whose
    // numbers are all zero still counts as unchanged.
    m_cacheInfo.ClearHorz();
    m_cacheInfo.ClearVert();
    const bool bResult =
        UpdateViewState(nH, nH, nLimitH, sizePage.cx < 0 ? 0 : sizePage.cx, nV, nV, nLimitV,
                        sizePage.cy < 0 ? 0 : sizePage.cy, nH == 0, nLimitH >= 1 && nH == nLimitH, nV == 0,
                        nLimitV >= 1 && nV == nLimitV);
    // The bars already stand at the new positions, and a refusal does not put them back; it only
    // shows in the return value.
    if (bApply) {
        UpdateScrollBars();
        if (look)
            RepaintChangedBars(*look);
        RedrawContent();
    }
    return bResult;
}

// ---- Item arithmetic ----

void CVzScrollItemWnd::GetDefaultItemExtent(CSize& size) const
{
    // An extent of 0 means unknown: GetItemsPerPage then answers 0 and PaintItems draws nothing.
    size = CSize(0, 0);
}

void CVzScrollItemWnd::GetItemsPerPage(CSize& size, int) const
{
    CSize sizeItem;
    GetDefaultItemExtent(sizeItem);
    CRect rcLayout;
    const_cast<CVzScrollItemWnd*>(this)->GetClientLayoutRect(rcLayout);
    const auto PerPage = [](int nLength, int nExtent) {
        if (nExtent == 0)
            return 0;
        const int n = (nLength < 0 ? 0 : nLength) / nExtent;
        // A length of 205 with items of 20 gives 10, the partial item not counted. A length of 15
        // would give 0 and is raised to 1, so that a page step still moves. An extent of 0 is
        // caught above, before the division.
        return n == 0 ? 1 : n;
    };
    size = CSize(PerPage(rcLayout.Width(), sizeItem.cx), PerPage(rcLayout.Height(), sizeItem.cy));
}

bool CVzScrollItemWnd::HasItemRangeBegin(bool bHorz) const
{
    // A virtual axis answers that its beginning is unknown until a derived class says otherwise;
    // SetUpItemAxis uses this to place the thumb and to decide on the bar.
    return GetScrollMode(bHorz) != kModeVirtual;
}

bool CVzScrollItemWnd::HasItemRangeEnd(bool bHorz) const
{
    return GetScrollMode(bHorz) != kModeVirtual;
}

void CVzScrollItemWnd::GetVisibleRangeOffset(CRect& rcOffset) const
{
    rcOffset.SetRectEmpty();
}

void CVzScrollItemWnd::GetVisibleRange(CRect& rcRange) const
{
    CSize sizeTotal, sizePage;
    GetScrollTotalSize(sizeTotal);
    GetItemsPerPage(sizePage, 0);
    CPoint ptPos;
    GetScrollPosPoint(ptPos);
    const auto Count = [&](bool bHorz) {
        const int nTotal = AxisOf(sizeTotal, bHorz);
        const int nPage = AxisOf(sizePage, bHorz);
        // An axis that does not scroll takes in its whole total, as there is no page to limit it.
        return GetScrollMode(bHorz) == kModeNone ? nTotal : (nTotal < nPage ? nTotal : nPage);
    };
    rcRange.SetRect(ptPos.x, ptPos.y, ptPos.x + Count(true), ptPos.y + Count(false));
    const auto Fit = [&](bool bHorz, LONG& nStart, LONG& nEnd) {
        const int nMode = GetScrollMode(bHorz);
        const int nTotal = AxisOf(sizeTotal, bHorz);
        if (nMode == kModePixels || nMode == kModeItems) {
            // The end is inclusive. With 100 items and a page of 10, position 5 gives 5 to 15,
            // whose last item may be partly visible, and position 90 gives 90 to 99. The unsigned
            // comparison also catches a negative end.
            if (UINT(nEnd) >= UINT(nTotal))
                nEnd = nTotal - 1;
            // A total of 0 gives an end of -1, which is raised to the start, so the range never
            // runs backwards.
            if (nEnd < nStart)
                nEnd = nStart;
        } else if (nMode == kModeVirtual) {
            // A virtual axis numbers its items from the top of the view, so the range starts at 0
            // and keeps only its length.
            nEnd -= nStart;
            nStart = 0;
        }
    };
    Fit(true, rcRange.left, rcRange.right);
    Fit(false, rcRange.top, rcRange.bottom);
    CRect rcOffset;
    GetVisibleRangeOffset(rcOffset);
    // The offset is applied last and may therefore move the range beyond the limits set above.
    rcRange.OffsetRect(rcOffset.left, rcOffset.top);
}

int CVzScrollItemWnd::GetColumnExtent(int, int& nSpaceBefore, int& nSpaceAfter) const
{
    nSpaceBefore = nSpaceAfter = 0;
    return 0;
}

int CVzScrollItemWnd::GetRowExtent(int, int& nSpaceBefore, int& nSpaceAfter) const
{
    nSpaceBefore = nSpaceAfter = 0;
    return 0;
}

bool CVzScrollItemWnd::IsColumnOutOfRange(int, DWORD) const
{
    // Returning true ends the walk over columns in PaintItems, which lets a derived class whose
    // item count is not known beforehand stop at its last one.
    return false;
}

bool CVzScrollItemWnd::IsRowOutOfRange(int, DWORD) const
{
    return false;
}

// ---- Painting ----

void CVzScrollItemWnd::PaintContent(CDC& dc)
{
    const bool bFocused = IsFocused();
    // The focus state is looked up once and held for the whole pass, so all items are drawn alike
    // and IsFocused does not query the system for each. The former value is put back so that a
    // nested paint does not end the outer one's setting.
    const int nOuterPaintFocus = m_nPaintFocus;
    m_nPaintFocus = bFocused ? 1 : 0;
    PaintBackground(dc, bFocused);
    PaintItems(dc, bFocused);
    m_nPaintFocus = nOuterPaintFocus;
}

void CVzScrollItemWnd::PaintBackground(CDC& dc, bool)
{
    CRect rcClient, rcLayout;
    GetClientRect(rcClient);
    if (!dc.RectVisible(rcClient))
        return;
    GetClientLayoutRect(rcLayout);
    // The face colour shows only where the layout leaves part of the client area uncovered, so
    // this fill is skipped when the two are equal.
    if (rcLayout != rcClient)
        dc.FillSolidRect(rcClient, GetItemColor(COLOR_3DFACE));
    if (dc.RectVisible(rcLayout))
        dc.FillSolidRect(rcLayout, GetItemColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_3DFACE));
}

bool CVzScrollItemWnd::IsColumnWalk() const
{
    const bool bHorzItems = GetHorzScrollMode() >= kModeItems;
    const bool bVertItems = GetVertScrollMode() >= kModeItems;
    // The preferred direction is used only if its axis scrolls by items; otherwise the walk goes
    // the other way. A row-major window whose vertical axis scrolls by pixels is walked by
    // columns.
    return IsColumnMajorPaint() ? bHorzItems : !bVertItems;
}

void CVzScrollItemWnd::PaintItems(CDC& dc, bool bFocused)
{
    CRect rcLayout, rcRange;
    GetClientLayoutRect(rcLayout);
    GetVisibleRange(rcRange);
    CSize sizeItem;
    GetDefaultItemExtent(sizeItem);
    if (!dc.RectVisible(rcLayout) || rcRange.right < rcRange.left || rcRange.bottom < rcRange.top ||
        sizeItem.cx < 1 || sizeItem.cy < 1 ||
        (GetHorzScrollMode() < kModeItems && GetVertScrollMode() < kModeItems))
        return;
    // Everything set on the device context from here on, the clip, text colour and font, is undone
    // by RestoreDC, so the loop must leave by break and not by return.
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(rcLayout);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetItemColor(COLOR_BTNTEXT));
    ::SelectObject(dc.GetSafeHdc(), GetItemFont());
    const bool bColumns = IsColumnWalk();
    // nPlace counts the lines shown, while nLine is the index of the item.
    int nPlace = 0;
    int nAt = bColumns ? rcLayout.left : rcLayout.top;
    for (int nLine = bColumns ? rcRange.left : rcRange.top; nLine <= (bColumns ? rcRange.right : rcRange.bottom);
         ++nLine) {
        int nBefore = 0, nAfter = 0;
        const int nExtent = bColumns ? GetColumnExtent(nLine, nBefore, nAfter) : GetRowExtent(nLine, nBefore, nAfter);
        // A hidden line takes neither space nor a place number. Rows of 20, 0 and 30 put the third
        // at offset 20 with place 1.
        if (nExtent == 0)
            continue;
        bool bStop = false;
        if (bColumns) {
            const CRect rcColumn(nAt, rcLayout.top, nAt + nExtent, rcLayout.bottom);
            const CRect rcItem(rcColumn.left + nBefore, rcColumn.top, rcColumn.right - nAfter, rcColumn.bottom);
            PaintColumnItems(dc, 0, rcColumn, rcItem, nPlace, nLine, rcRange, bStop, 0, bFocused);
        } else {
            const CRect rcRow(rcLayout.left, nAt, rcLayout.right, nAt + nExtent);
            // The space before and after belongs to the row but not to its items: a row from 20 to
            // 50 with 2 before and 3 after has its items between 22 and 47.
            const CRect rcItem(rcRow.left, rcRow.top + nBefore, rcRow.right, rcRow.bottom - nAfter);
            PaintRowItems(dc, 0, rcRow, rcItem, nPlace, nLine, rcRange, bStop, 0, bFocused);
        }
        if (bStop)
            break;
        ++nPlace;
        nAt += nExtent;
    }
    dc.RestoreDC(nSaved);
}

bool CVzScrollItemWnd::PaintRowItems(CDC& dc, LPARAM lContext, const CRect& rcRow, const CRect& rcRowItem,
                                     int nVisibleRow, int nRow, const CRect& rcVisibleRange, bool& bStop,
                                     DWORD dwFlags, bool bFocused)
{
    bStop = IsRowOutOfRange(nRow, dwFlags);
    // A row outside the area being repainted is skipped, but bStop remains false, so the caller
    // still advances past it and later rows keep their places.
    if (bStop || rcRow.Width() <= 0 || rcRow.Height() <= 0 || !dc.GetSafeHdc() || !dc.RectVisible(rcRowItem))
        return false;
    CRect rcLayout;
    GetClientLayoutRect(rcLayout);
    int x = rcLayout.left;
    int nPlace = 0;
    for (int nColumn = rcVisibleRange.left; nColumn <= rcVisibleRange.right; ++nColumn) {
        int nBefore = 0, nAfter = 0;
        const int nWidth = GetColumnExtent(nColumn, nBefore, nAfter);
        // Once x has passed the right edge it no longer advances, so the remaining columns are all
        // skipped here.
        if (x + nWidth < rcLayout.left || x > rcLayout.right)
            continue;
        bool bStopRow = false, bStopAll = false;
        // Unlike a zero line extent in PaintItems, a column of zero width is still passed on and
        // uses up a place number.
        PaintItem(dc, lContext, nPlace++, nVisibleRow, nColumn, nRow, CRect(x, rcRow.top, x + nWidth, rcRow.bottom),
                  CRect(x + nBefore, rcRowItem.top, x + nWidth - nAfter, rcRowItem.bottom), rcVisibleRange,
                  bStopRow, bStopAll, dwFlags, bFocused);
        x += nWidth;
        if (bStopRow || bStopAll)
            break;
    }
    return false;
}

bool CVzScrollItemWnd::PaintColumnItems(CDC& dc, LPARAM lContext, const CRect& rcColumn,
                                        const CRect& rcColumnItem, int nVisibleColumn, int nColumn,
                                        const CRect& rcVisibleRange, bool& bStop, DWORD dwFlags, bool bFocused)
{
    bStop = IsColumnOutOfRange(nColumn, dwFlags);
    if (bStop || rcColumn.Width() <= 0 || rcColumn.Height() <= 0 || !dc.GetSafeHdc() ||
        !dc.RectVisible(rcColumnItem))
        return false;
    CRect rcLayout;
    GetClientLayoutRect(rcLayout);
    int y = rcLayout.top;
    int nPlace = 0;
    for (int nRow = rcVisibleRange.top; nRow <= rcVisibleRange.bottom; ++nRow) {
        int nBefore = 0, nAfter = 0;
        const int nHeight = GetRowExtent(nRow, nBefore, nAfter);
        if (y + nHeight < rcLayout.top || y > rcLayout.bottom)
            continue;
        bool bStopRow = false, bStopAll = false;
        // Here the visible column stays fixed and the running place is the row's, the reverse of
        // PaintRowItems; the argument order of PaintItem is the same in both.
        PaintItem(dc, lContext, nVisibleColumn, nPlace++, nColumn, nRow,
                  CRect(rcColumn.left, y, rcColumn.right, y + nHeight),
                  CRect(rcColumnItem.left, y + nBefore, rcColumnItem.right, y + nHeight - nAfter), rcVisibleRange,
                  bStopRow, bStopAll, dwFlags, bFocused);
        y += nHeight;
        if (bStopRow || bStopAll)
            break;
    }
    return false;
}

bool CVzScrollItemWnd::PaintItem(CDC&, LPARAM, int, int, int, int, const CRect&, const CRect&, const CRect&, bool&,
                                 bool&, DWORD, bool)
{
    // Draws nothing and leaves both stop flags false, so the walk goes on to the next item.
    return false;
}

bool CVzScrollItemWnd::IsFocused() const
{
    // A value of 0 or more is the answer fixed by PaintContent for the pass in progress; a
    // negative one means the system has to be asked.
    if (m_nPaintFocus >= 0)
        return m_nPaintFocus != 0;
    HWND hFocus = ::GetFocus();
    // Focus in a child window counts as well, so an item being edited in a child control still
    // shows the window as focused.
    return m_hWnd && hFocus && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
}

void CVzScrollItemWnd::DrawFocusRectOnDc(CDC& dc, const CRect& rect)
{
    // DrawFocusRect combines its pattern with the pixels by XOR, using the current text and
    // background colours. White on black gives a plain inversion whatever the context had
    // selected, and drawing the same rectangle again removes it.
    const COLORREF clrOldText = dc.SetTextColor(RGB(255, 255, 255));
    const COLORREF clrOldBack = dc.SetBkColor(RGB(0, 0, 0));
    dc.DrawFocusRect(rect);
    dc.SetTextColor(clrOldText);
    dc.SetBkColor(clrOldBack);
}

// ---- Colours ----

COLORREF CVzScrollItemWnd::GetColorIndex16() const
{
    return GetItemColor(COLOR_3DSHADOW);
}

COLORREF CVzScrollItemWnd::GetColorIndex5() const
{
    return GetItemColor(COLOR_WINDOW);
}

COLORREF CVzScrollItemWnd::GetItemColor(int nIndex) const
{
    if (m_dwScrollItemExStyle & kExStyleThemeColors) {
        // The theme is used only when the style bit is set and a paint manager exists; otherwise
        // the system colour answers.
        if (CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager())
            return pTheme->ColorByIndex(nIndex, const_cast<CVzScrollItemWnd*>(this));
    }
    return ::GetSysColor(nIndex);
}

HBRUSH CVzScrollItemWnd::GetItemBrush(int nKind) const
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    // The returned handle belongs to the system or to the paint manager in each case, so callers
    // must not delete it.
    if (!pTheme)
        return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    // Each kind has a system-colour brush and, just before it in the theme's list, a theme brush.
    const bool bTheme = (m_dwScrollItemExStyle & kExStyleThemeColors) != 0;
    CBrush* pBrush;
    switch (nKind) {
    case 1:
        pBrush = bTheme ? &pTheme->brushLightFace : &pTheme->brushLightFaceSys;
        break;
    case 2:
        pBrush = bTheme ? &pTheme->brushLighterFace : &pTheme->brushLighterFaceSys;
        break;
    case -1:
        pBrush = bTheme ? &pTheme->brushLightShadow : &pTheme->brushLightShadowSys;
        break;
    case -2:
        pBrush = bTheme ? &pTheme->brushLighterShadow : &pTheme->brushLighterShadowSys;
        break;
    case -3:
        pBrush = bTheme ? &pTheme->brushDarkShadow : &pTheme->brushDarkShadowSys;
        break;
    // Kind 0 and every number not listed above get the lightest face.
    default:
        pBrush = bTheme ? &pTheme->brushLightestFace : &pTheme->brushLightestFaceSys;
        break;
    }
    return static_cast<HBRUSH>(pBrush->GetSafeHandle());
}

HFONT CVzScrollItemWnd::GetItemFont() const
{
    if (m_hWnd) {
        // The window's own font comes first. WM_GETFONT answers null when none was set, and then
        // the theme's normal font or, without a theme, the stock font is used. The caller does not
        // own the handle.
        if (HFONT hFont = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)))
            return hFont;
    }
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    return pTheme ? static_cast<HFONT>(pTheme->fontNormal.GetSafeHandle())
                  : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}
