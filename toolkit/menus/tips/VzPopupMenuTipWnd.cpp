// CVzPopupMenuTipWnd: sections
//   construction and the tip list, text and shadow settings, showing and hiding, shaping (region, size,
//   flips), painting, timers.
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include <algorithm>

// Runs the life of a tip window: Show normalises the target, has CalcRegionAndSize measure the
// text and choose the flips, places the hidden window and then shows it at once or through a
// timer. The flip bits, the anchor and the target rectangle are shared state: they are set while
// showing, and painting and the check timers read them later. Hide stops the timers and clears the
// target but keeps the window for the next Show. Every tip object also registers in one
// process-wide list, through which the opacity of a group of tips is applied together. The menu
// site's shared tip is created and deleted at the end.
IMPLEMENT_DYNCREATE(CVzPopupMenuTipWnd, CVzPopupBaseWnd)

namespace {

// Global class, saved bits, own DC, redraw on size changes.
constexpr UINT kTipClassStyle = 0x4823;
constexpr DWORD kTipStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int kRectGapAbove = 3;
constexpr int kShadowBrightnessNear = 70, kShadowBrightnessFar = 95;
constexpr COLORREF kHintIconColor = RGB(40, 110, 200);
constexpr int kFrameColorIndex = 21, kInfoTextColorIndex = COLOR_INFOTEXT;

int Width(const RECT& rc)
{
    return rc.right - rc.left;
}

int Height(const RECT& rc)
{
    return rc.bottom - rc.top;
}

bool LayeredWindowsExist()
{
    return g_PaintManagerHolder.m_bLayeredWindowsPossible;
}

bool CompositionOn()
{
    return g_PaintManagerHolder.m_dwm.IsCompositionEnabled() != FALSE;
}

// A scroll bar that follows the mouse itself shows its tip while it holds the capture with a button down.
bool CaptureKeepsTips()
{
    // With no capture, or a capture window that is no permanent CVzScrollBar, the cast gives null
    // and the pressed button hides the tip.
    const auto* pBar = DYNAMIC_DOWNCAST(CVzScrollBar, CWnd::FromHandlePermanent(::GetCapture()));
    return pBar && (pBar->m_dwBarOptions & CVzScrollBar::kOptionNotifySteps);
}

} // namespace

// Read when a tip is asked to show; clearing it does not by itself hide tips that are already
// visible.
bool CVzPopupMenuTipWnd::g_bTipsEnabled = true;

// ---- Construction and the tip list ----

CList<CVzPopupMenuTipWnd*, CVzPopupMenuTipWnd*>& CVzPopupMenuTipWnd::stat_GetTipList()
{
    // A function-local static exists from the first call on, so even a tip with static storage can
    // register from its constructor, whatever the initialisation order.
    static CList<CVzPopupMenuTipWnd*, CVzPopupMenuTipWnd*> list(10);
    return list;
}

CVzPopupMenuTipWnd::CVzPopupMenuTipWnd()
{
    m_nAnimationKind = kAnimationNone;
    m_nAnimationState |= kAnimationIdleBit;
    // The built-in hint icon: a small round mark in the info blue.
    m_icon.CreateRoundBulletIcon(nullptr, kHintIconColor, kNoColor, m_nIconWidth, m_nIconHeight);
    stat_GetTipList().AddTail(this);
}

// Leaving the list comes first, so stat_ReapplyLayeredAlphaAll cannot meet a half-destroyed tip.
// Both windows must go before the object does, since their messages are still routed to it.
CVzPopupMenuTipWnd::~CVzPopupMenuTipWnd()
{
    auto& list = stat_GetTipList();
    if (POSITION pos = list.Find(this))
        list.RemoveAt(pos);
    if (m_shadowWnd.GetSafeHwnd())
        m_shadowWnd.DestroyWindow();
    if (m_hWnd)
        CWnd::DestroyWindow();
}

// ---- Text and shadow settings ----

void CVzPopupMenuTipWnd::SetText(LPCTSTR lpszText)
{
    // Null counts as empty text. A visible tip is not resized here: Show measures the text, and it
    // returns early for an unchanged target, so new text for the same target gets its size only
    // after Hide.
    m_sText = lpszText ? lpszText : L"";
    m_sText.Trim();
}

void CVzPopupMenuTipWnd::SetShadowSize(int nSize)
{
    // The cached shadow was made for the old size and would no longer fit.
    if (nSize != m_nShadowSize)
        m_shadowPopup.DropCachedShadow();
    m_nShadowSize = nSize;
}

// Width of the shadow strip painted inside the tip's own window, at its right and bottom. It is 0
// when a separate shadow window does that work. A size of 0 or more set on the tip wins; a
// negative one asks the paint manager, whose answer is raised to at least 0, so -1 with a manager
// answer of 4 gives 4.
int CVzPopupMenuTipWnd::GetEffectiveShadowSize()
{
    if (m_shadowWnd.IsSupported())
        return 0;
    if (m_nShadowSize >= 0)
        return m_nShadowSize;
    CVzPaintManager* pPM = GetPaintManager();
    return pPM ? std::max(0, pPM->GetTipShadowSize()) : 0;
}

bool CVzPopupMenuTipWnd::HasIconArea() const
{
    return (m_nShapeKind == kShapeBalloon || m_nShapeKind == kShapeBelow || m_nShapeKind == kShapeAbove) &&
           !m_icon.IsEmpty();
}

// The tip's own font wins, then the one the paint manager gives for this tip, then the manager's
// normal font. Measuring and painting both come here, so that the text fits the size computed for
// it.
CFont* CVzPopupMenuTipWnd::GetTipFont()
{
    if (m_font.GetSafeHandle())
        return &m_font;
    CVzPaintManager* pPM = GetPaintManager();
    if (!pPM)
        return nullptr;
    if (CFont* pFont = pPM->GetTipWindowFont(this))
        return pFont;
    return &pPM->fontNormal;
}

RECT CVzPopupMenuTipWnd::MonitorAreaOf(const RECT& rc)
{
    CVzPaintManager::MONITORINFODATA info;
    CVzPaintManager::stat_QueryMonitorInfoForRect(info, rc);
    return CVzPopupMenuWnd::g_OptUseWorkArea ? info.m_rcWorkArea : info.m_rcMonitor;
}

// ---- Showing and hiding ----

bool CVzPopupMenuTipWnd::ShowForRect(HWND hWndOwner, const RECT& rcTarget, bool bImmediate)
{
    // The batch handle is null, so ShowKeyTipWindow shows the window itself instead of deferring
    // it.
    HDWP hDwp = nullptr;
    return Show(hWndOwner, rcTarget, bImmediate, &hDwp);
}

bool CVzPopupMenuTipWnd::Show(HWND hWndOwner, const RECT& rcTarget, bool bImmediate, HDWP* phDwp)
{
    // Switched-off tips and the empty shape count as success: nothing is to be shown, and a tip
    // still open is hidden.
    if (!g_bTipsEnabled || m_nShapeKind == kShapeNone) {
        Hide();
        return true;
    }
    // The corners may come in either order; PtInRect and the placement below need left <= right
    // and top <= bottom.
    RECT rcNormal = {std::min(rcTarget.left, rcTarget.right), std::min(rcTarget.top, rcTarget.bottom),
                     std::max(rcTarget.left, rcTarget.right), std::max(rcTarget.top, rcTarget.bottom)};
    bool bWasVisible = false;
    if (m_hWnd) {
        // A pending tip keeps its delay: callers ask again at every mouse move.
        if (::EqualRect(&rcNormal, &m_rcTarget))
            return true;
        if (!bImmediate)
            bWasVisible = ::IsWindowVisible(m_hWnd) != FALSE;
        // Visibility had to be read before this call. The window survives for reuse unless the
        // owner differs, in which case it is destroyed and created again below.
        Hide();
        if (::GetParent(m_hWnd) != hWndOwner && ::GetWindow(m_hWnd, GW_OWNER) != hWndOwner)
            CWnd::DestroyWindow();
    }
    // An unknown shape fails only once the tip shown for another target is gone.
    if (m_nShapeKind > kShapeLast || m_nShapeKind < kShapeNone)
        return false;
    if (!m_hWnd && !CreateTipWindow(hWndOwner))
        return false;
    // The new target is stored before shaping, so that the flips are decided for it.
    m_rcTarget = rcNormal;
    // The anchor is the point the flips are tested against: near the target's top left corner for
    // a balloon, the middle of its bottom edge otherwise. A target from x = 10 to 30 gives x = 20.
    m_ptAnchor = IsBalloon() ? POINT{rcNormal.left + m_nAnchorInset / 2, rcNormal.top + m_nAnchorInset / 2}
                             : POINT{(rcNormal.left + rcNormal.right) / 2, rcNormal.bottom};
    // The final clamp uses the target's monitor, while the flips use the parent window's monitor
    // when there is one.
    const RECT rcArea = MonitorAreaOf(rcNormal);
    SIZE size = {};
    HRGN hRgn = nullptr;
    {
        // This DC serves only for measuring and is released at the end of the block.
        CClientDC dc(this);
        if (!CalcRegionAndSize(dc, size, &hRgn))
            return false;
    }
    // The window owns the region from here on.
    ::SetWindowRgn(m_hWnd, hRgn, FALSE);

    POINT pt = {};
    if (IsBalloon()) {
        const int nTail = m_nBalloonMarginX;
        // Unflipped, the tail's point lands on the anchor. With margins of 10, a 100 x 40 body, a
        // tail height of 20 and the anchor at (200, 150), the window is 100 x 60 and goes to (110,
        // 100); the point lies at (90, 50) inside it, which is (200, 150) on the screen.
        pt.x = (m_nFlipBits & 1) ? rcNormal.right - m_nAnchorInset / 2 - nTail : nTail + m_ptAnchor.x - size.cx;
        pt.y = (m_nFlipBits & 2) ? rcNormal.bottom - (m_nBalloonMarginY + m_nBalloonMarginY)
                                 : m_nBalloonMarginY + m_ptAnchor.y - size.cy;
    } else {
        const bool bAbove = m_nShapeKind == kShapeAbove || m_nShapeKind == kShapeAboveNoIcon;
        const int xCentre = (rcNormal.left + rcNormal.right) / 2;
        // Unflipped, the left edge stands at the target's centre. Flipped, for a target from 100
        // to 140 and a tip 60 wide, it is 120 - 40 - 60 = 20, so the tip ends at 80, clear of the
        // target.
        pt.x = (m_nFlipBits & 1) ? xCentre - Width(rcNormal) - size.cx : xCentre;
        if (bAbove) {
            pt.y = (m_nFlipBits & 2) ? rcNormal.bottom + m_nGapBelowTarget : rcNormal.top - size.cy - kRectGapAbove;
        } else if (m_nFlipBits & 2) {
            pt.y = rcNormal.top - m_nGapBelowTarget - size.cy;
        } else {
            POINT ptCursor;
            ICONINFO ii = {};
            const bool bCursorIn = ::GetCursorPos(&ptCursor) && ::PtInRect(&rcNormal, ptCursor);
            // The standard arrow is measured, whatever cursor is showing.
            if (bCursorIn && ::GetIconInfo(::LoadCursor(nullptr, IDC_ARROW), &ii)) {
                BITMAP bm = {};
                ::GetObject(ii.hbmMask, sizeof(bm), &bm);
                // A cursor without a colour bitmap keeps two masks stacked in one bitmap, so a
                // height of 64 means a cursor of 32.
                const int nCursorHeight = ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
                // GetIconInfo creates both bitmaps for the caller, who must delete them; otherwise
                // each such show would leak GDI objects.
                if (ii.hbmMask)
                    ::DeleteObject(ii.hbmMask);
                if (ii.hbmColor)
                    ::DeleteObject(ii.hbmColor);
                pt.x = (m_nFlipBits & 1) ? ptCursor.x - size.cx : ptCursor.x;
                // Below both the pointer and the target: with the cursor at 100, a height of 32
                // and a target bottom of 120 the tip starts at 132; with a bottom of 150 it starts
                // at 150.
                pt.y = std::max<int>(ptCursor.y + nCursorHeight, rcNormal.bottom);
            } else {
                pt.y = rcNormal.bottom + m_nGapBelowTarget;
            }
        }
    }
    // An explicit centre overrides the computed position, but only when both coordinates are set.
    // The placement rectangle comes next and serves one show only, since it is emptied after use;
    // a centre leaves it untouched.
    if (m_nCentreX != kNoCentre && m_nCentreY != kNoCentre) {
        pt = {m_nCentreX - size.cx / 2, m_nCentreY - size.cy / 2};
    } else if (!::IsRectEmpty(&m_rcPlacement)) {
        pt = {m_rcPlacement.left, m_rcPlacement.bottom};
        ::SetRectEmpty(&m_rcPlacement);
    }
    // Inside the monitor area: right and bottom edges first, then left and top.
    pt.x = std::max<int>(std::min<int>(pt.x, rcArea.right - size.cx), rcArea.left);
    // The top edge wins for a tip taller than the area: with an area from 0 to 1000 and a height
    // of 1200, min gives at most -200 and max raises it to 0.
    pt.y = std::max<int>(std::min<int>(pt.y, rcArea.bottom - size.cy), rcArea.top);
    // The window takes its final place while hidden, because PrepareTipShadow copies the screen
    // under exactly this rectangle and must not catch the tip itself.
    SetWindowPos(nullptr, pt.x, pt.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    PrepareTipShadow();

    if (m_nModeBits & kModeImmediate) {
        // A disabled window takes no mouse input, so a key tip does not intercept clicks.
        EnableWindow(FALSE);
        ShowKeyTipWindow(phDwp);
    } else if (bImmediate) {
        m_nPendingDelay = 0;
        // Sent, not posted: OnTimer runs the same showing code as for a delayed tip before this
        // call returns.
        SendMessage(WM_TIMER, kTimerShow);
    } else {
        // Moving from one target to the next with a tip already visible uses the quick delay. The
        // value stays set while the show is pending; OnTimer and Hide reset it.
        m_nPendingDelay = bWasVisible ? m_nQuickDelay : m_nNormalDelay;
        SetTimer(kTimerShow, UINT(m_nPendingDelay), nullptr);
    }
    // Key tips get no check timers, so neither a moving cursor nor a pressed button hides them
    // from here.
    if (!(m_nModeBits & kModeImmediate)) {
        SetTimer(kTimerCursorCheck, kCheckPeriodMs, nullptr);
        SetTimer(kTimerInputCheck, kCheckPeriodMs, nullptr);
    }
    m_hWndOwner = hWndOwner;
    return true;
}

// With composition on, even a fully opaque key tip counts as translucent and goes through the
// layered path.
bool CVzPopupMenuTipWnd::IsShownTranslucent() const
{
    return (LayeredWindowsExist() && (m_nAlpha < 255 || (m_nModeBits & kModeCallerAlpha))) || CompositionOn();
}

bool CVzPopupMenuTipWnd::CreateTipWindow(HWND hWndOwner)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(kTipClassStyle, ::LoadCursor(nullptr, IDC_ARROW));
    // Key tips fade as a group; any other tip without an animation is layered so that its first frame
    // can show fully painted.
    const bool bKeyTipLayered = (m_nModeBits & kModeImmediate) && IsShownTranslucent();
    const bool bPlainLayered = !bKeyTipLayered && LayeredWindowsExist() &&
                               g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes &&
                               m_nAnimationKind == kAnimationNone;
    // WS_EX_NOINHERITLAYOUT keeps a right-to-left owner from mirroring the tip, whose coordinates
    // are all computed left to right.
    const DWORD dwExStyle =
        WS_EX_TOPMOST | WS_EX_NOINHERITLAYOUT | (bKeyTipLayered || bPlainLayered ? WS_EX_LAYERED : 0);
    if (!CreateEx(dwExStyle, lpszClass, nullptr, kTipStyle, 0, 0, 0, 0, hWndOwner, nullptr))
        return false;
    if (bKeyTipLayered) {
        // Invisible until ShowKeyTipWindow gives it an alpha.
        SetAlpha(0);
    } else if (bPlainLayered) {
        SetAlpha(1);
        // The window is still zero by zero here; Show hides it again when it places it.
        ShowWindow(SW_SHOWNOACTIVATE);
        UpdateWindow();
        SetAlpha(255);
    }
    return true;
}

// Without the layered style the call does nothing and the tip stays opaque.
void CVzPopupMenuTipWnd::SetAlpha(BYTE nAlpha)
{
    if (m_hWnd && (GetExStyle() & WS_EX_LAYERED))
        ::SetLayeredWindowAttributes(m_hWnd, 0, nAlpha, LWA_ALPHA);
}

void CVzPopupMenuTipWnd::ShowKeyTipWindow(HDWP* phDwp)
{
    // An opaque key tip without composition is shown by its caller.
    if (!IsShownTranslucent())
        return;
    if (phDwp && *phDwp) {
        // DeferWindowPos may return a different handle, or null on failure, so the result has to
        // go back into the caller's variable for the next tip.
        SetAlpha(m_nAlpha);
        *phDwp = ::DeferWindowPos(*phDwp, m_hWnd, nullptr, 0, 0, 0, 0,
                                  SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE |
                                      SWP_NOOWNERZORDER);
        // With kModeCallerAlpha the window goes on to alpha 1 below and waits for
        // stat_ReapplyLayeredAlphaAll.
        if (!(m_nModeBits & kModeCallerAlpha))
            return;
    }
    // Shown transparent; painted before it takes its alpha, or left for the caller to apply it to all tips.
    SetAlpha(1);
    ShowWindow(SW_SHOWNOACTIVATE);
    if (m_nModeBits & kModeCallerAlpha)
        return;
    UpdateWindow();
    SetAlpha(m_nAlpha);
}

// Also usable without a window: the state is reset all the same. Killing the show timer cancels a
// pending tip, and emptying m_rcTarget lets the next Show for the same target start afresh instead
// of returning early.
void CVzPopupMenuTipWnd::Hide()
{
    if (m_hWnd) {
        KillTimer(kTimerShow);
        KillTimer(kTimerCursorCheck);
        KillTimer(kTimerInputCheck);
        KillTimer(kTimerAnimationStep);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                           SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
    }
    m_nPendingDelay = 0;
    m_hWndOwner = nullptr;
    ::SetRectEmpty(&m_rcTarget);
    m_shadowPopup.DropCachedShadow();
    if (m_shadowWnd.GetSafeHwnd())
        m_shadowWnd.DestroyWindow();
}

void CVzPopupMenuTipWnd::ReapplyLayeredAlpha()
{
    if ((m_nModeBits & kModeCallerAlpha) && m_hWnd && (GetExStyle() & WS_EX_LAYERED))
        ::SetLayeredWindowAttributes(m_hWnd, 0, m_nAlpha, LWA_ALPHA);
}

// A null class reaches all tips; otherwise the class and those derived from it. Only tips in
// kModeCallerAlpha with a layered window change.
void CVzPopupMenuTipWnd::stat_ReapplyLayeredAlphaAll(CRuntimeClass* pClass)
{
    auto& list = stat_GetTipList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CVzPopupMenuTipWnd* pTip = list.GetNext(pos);
        if (!pClass || pTip->IsKindOf(pClass))
            pTip->ReapplyLayeredAlpha();
    }
}

// ---- Shaping ----

bool CVzPopupMenuTipWnd::CalcRegionAndSize(CDC& dc, SIZE& size, HRGN* phRgn)
{
    // Bit 1 flips horizontally, bit 2 vertically. Show places the window by these bits and
    // PaintContent lays out the balloon by them, so they must come from the same call that made
    // the region. On success the region belongs to the caller.
    m_nFlipBits = 0;
    *phRgn = nullptr;
    if (m_nShapeKind < kShapeBalloon || m_nShapeKind > kShapeLast)
        return false;
    // The flips keep the tip on the monitor of the window it belongs to.
    RECT rcArea;
    if (const HWND hWndParent = ::GetParent(m_hWnd)) {
        CVzPaintManager::MONITORINFODATA info;
        CVzPaintManager::stat_QueryMonitorInfoForHwnd(info, hWndParent);
        rcArea = CVzPopupMenuWnd::g_OptUseWorkArea ? info.m_rcWorkArea : info.m_rcMonitor;
    } else {
        rcArea = MonitorAreaOf(m_rcTarget);
    }
    const SIZE content = MeasureContent(dc);
    int w = content.cx, h = content.cy;
    if (IsBalloon()) {
        // The icon stands in the balloon's margin: only the body as a whole is at least as high.
        w += 2 * m_nBalloonMarginX;
        h += 2 * m_nBalloonMarginY;
        if (HasIconArea()) {
            w += m_nIconGap + m_nIconWidth;
            h = std::max(h, m_nIconHeight);
        }
        // A balloon opens to the upper left of its anchor, so the left and top edges decide: an
        // anchor at x = 50 with a width of 100 reaches -50 and flips on a monitor that starts at
        // 0.
        if (m_ptAnchor.x - w < rcArea.left)
            m_nFlipBits |= 1;
        if (m_ptAnchor.y - h - 2 * m_nBalloonMarginY < rcArea.top)
            m_nFlipBits |= 2;
        const int mx = m_nBalloonMarginX, my = m_nBalloonMarginY, tw = m_nTailWidth, th = m_nTailHeight;
        const int x = (m_nFlipBits & 1) ? mx : w - mx;
        const int xFar = (m_nFlipBits & 1) ? x + tw : x - tw;
        // Two corners lie a margin's height inside the body, so that the union leaves no gap; the
        // middle one is the point that sticks out.
        POINT tail[3];
        if (m_nFlipBits & 2)
            tail[0] = {x, my}, tail[1] = {x, my - th}, tail[2] = {xFar, my};
        else
            tail[0] = {x, h - my}, tail[1] = {x, h + th - my}, tail[2] = {xFar, h - my};
        HRGN hBody = ::CreateRoundRectRgn(0, 0, w, h, mx, my);
        HRGN hTail = ::CreatePolygonRgn(tail, 3, WINDING);
        if (hBody && hTail)
            ::CombineRgn(hBody, hBody, hTail, RGN_OR);
        if (hTail)
            ::DeleteObject(hTail);
        if (!hBody)
            return false;
        // With the tail on top the body moves down by the tail's height.
        if (m_nFlipBits & 2)
            ::OffsetRgn(hBody, 0, th);
        *phRgn = hBody;
        // The full tail height is added although the tail's base starts inside the body; Show adds
        // the vertical margin back when it places the point.
        size = {w, h + th};
        return true;
    }
    if (HasIconArea()) {
        w += m_nIconGap + m_nIconWidth;
        h = std::max(h, m_nIconHeight);
    }
    w += 2 * m_nRectMarginX;
    h += 2 * m_nRectMarginY;
    // The shadow strip enlarges the window itself: text of 60 x 14 with margins of 4 and 3 and a
    // shadow of 4 gives 60 + 8 + 4 = 72 by 14 + 6 + 4 = 24.
    const int s = GetEffectiveShadowSize();
    w += s;
    h += s;
    if (m_ptAnchor.x + w > rcArea.right)
        m_nFlipBits |= 1;
    if (m_ptAnchor.y + h > rcArea.bottom)
        m_nFlipBits |= 2;
    HRGN hRgn = ::CreateRectRgn(0, 0, w, h);
    if (!hRgn)
        return false;
    if (CVzPaintManager* pPM = GetPaintManager())
        pPM->CutTipWindowCorners(hRgn, RECT{0, 0, w, h}, m_shadowWnd.IsSupported() && !(m_nModeBits & kModeImmediate),
                                 s, this);
    *phRgn = hRgn;
    size = {w, h};
    return true;
}

// ---- Painting ----

SIZE CVzPopupMenuTipWnd::MeasureContent(CDC& dc)
{
    CFont* pOldFont = dc.SelectObject(GetTipFont());
    RECT rcText = {0, 0, 0, 0};
    // DT_CALCRECT draws nothing and only grows the rectangle; line breaks in the text add to the
    // height.
    dc.DrawText(m_sText, &rcText, DT_CALCRECT);
    dc.SelectObject(pOldFont);
    return {Width(rcText), Height(rcText)};
}

void CVzPopupMenuTipWnd::PaintText(CDC& dc, RECT& rcText, UINT nFormat)
{
    dc.DrawText(m_sText, &rcText, nFormat);
}

void CVzPopupMenuTipWnd::PaintRectShadow(CDC& dc, RECT& rc, int nShadowSize)
{
    // The caller's rectangle shrinks on purpose: PaintContent then draws background, frame and
    // text beside the shadow strip.
    rc.right -= nShadowSize;
    rc.bottom -= nShadowSize;
    m_shadowPopup.Paint(GetPaintManager(), dc, rc, RECT{}, RECT{}, nShadowSize, kShadowBrightnessNear,
                        kShadowBrightnessFar, true, true, m_hWnd);
}

// Must run after the window has its final place and before it is shown. The screen copy lives only
// for this call; PaintContent later paints through the same m_shadowPopup.
void CVzPopupMenuTipWnd::PrepareTipShadow()
{
    m_shadowPopup.Destroy();
    const int s = GetEffectiveShadowSize();
    if (IsBalloon() || s <= 0)
        return;
    // The shadow darkens the screen under the hidden tip, not the tip's own first pixels.
    CDC dcCopy;
    CBitmap bmpCopy;
    CBitmap* pOld = nullptr;
    if (CopyScreenUnderWindow(dcCopy, bmpCopy, pOld)) {
        RECT rc;
        GetClientRect(&rc);
        PaintRectShadow(dcCopy, rc, s);
    }
    // A bitmap cannot be deleted while it is selected, and bmpCopy is destroyed before dcCopy.
    if (pOld)
        dcCopy.SelectObject(pOld);
}

void CVzPopupMenuTipWnd::PaintBalloonBackground(CDC& dc)
{
    // GetWindowRgn copies into an existing region, so an empty one has to be created first.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    if (!hRgn)
        return;
    if (::GetWindowRgn(m_hWnd, hRgn) != ERROR) {
        ::FillRgn(dc.m_hDC, hRgn, ::GetSysColorBrush(COLOR_INFOBK));
        ::FrameRgn(dc.m_hDC, hRgn, ::GetSysColorBrush(COLOR_BTNFACE), 3, 3);
        ::FrameRgn(dc.m_hDC, hRgn, ::GetSysColorBrush(COLOR_3DDKSHADOW), 1, 1);
    }
    ::DeleteObject(hRgn);
}

void CVzPopupMenuTipWnd::PaintContent(CDC& dc, bool bUseMemoryDC)
{
    if (!m_hWnd)
        return;
    CVzPaintManager* pPM = GetPaintManager();
    RECT rc;
    GetClientRect(&rc);
    CFont* pOldFont = dc.SelectObject(GetTipFont());
    // COLORREF(-1) means the manager has no special colour; its palette or, without a manager, the
    // system colour steps in.
    COLORREF clrText = pPM ? pPM->GetTipWindowTextColor(this) : COLORREF(-1);
    if (clrText == COLORREF(-1))
        clrText = pPM ? pPM->ColorByIndex(kInfoTextColorIndex) : ::GetSysColor(COLOR_INFOTEXT);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF clrOld = dc.SetTextColor(clrText);
    if (IsBalloon()) {
        PaintBalloonBackground(dc);
        // With the tail on top the body was moved down by the tail's height, and the content has
        // to follow.
        const int yTop = m_nBalloonMarginY + ((m_nFlipBits & 2) ? m_nTailHeight : 0);
        int xText = m_nBalloonMarginX;
        if (HasIconArea()) {
            m_icon.Paint(pPM, dc.m_hDC, xText, yTop, m_nIconWidth, m_nIconHeight, CVzCmdIcon::stateNormal);
            xText += m_nIconWidth + m_nIconGap;
        }
        RECT rcText = {xText, yTop, rc.right - m_nBalloonMarginX, rc.bottom - m_nBalloonMarginY};
        PaintText(dc, rcText, 0);
    } else {
        const int s = GetEffectiveShadowSize();
        if (s > 0)
            PaintRectShadow(dc, rc, s);
        const bool bShadow = s > 0 || (m_shadowWnd.GetSafeHwnd() && m_shadowWnd.IsWindowVisible());
        if (!pPM || !pPM->PaintTipWindowBackground(dc, rc, bShadow, this)) {
            dc.FillSolidRect(&rc, ::GetSysColor(COLOR_INFOBK));
            CBrush frame(pPM ? pPM->ColorByIndex(kFrameColorIndex) : ::GetSysColor(COLOR_3DDKSHADOW));
            dc.FrameRect(&rc, &frame);
        }
        RECT rcText = {rc.left + m_nRectMarginX, rc.top + m_nRectMarginY, rc.right - m_nRectMarginX,
                       rc.bottom - m_nRectMarginY};
        if (HasIconArea()) {
            m_icon.Paint(pPM, dc.m_hDC, rcText.left, (rcText.top + rcText.bottom - m_nIconHeight) / 2, m_nIconWidth,
                         m_nIconHeight, CVzCmdIcon::stateNormal);
            rcText.left += m_nIconWidth + m_nIconGap;
        }
        // DT_VCENTER works only together with DT_SINGLELINE, so text with a line break is drawn
        // from the top instead.
        PaintText(dc, rcText, m_sText.Find(L'\n') < 0 ? DT_VCENTER | DT_SINGLELINE : 0);
    }
    // The DC belongs to the caller and gets back its colour, mode and font.
    dc.SetTextColor(clrOld);
    dc.SetBkMode(nOldMode);
    dc.SelectObject(pOldFont);
}

// ---- Timers ----

void CVzPopupMenuTipWnd::CreateShadowWindow()
{
    // Balloons get no shadow window, and an existing one is kept.
    if (m_nShapeKind < kShapeBelow || !m_shadowWnd.IsSupported() || m_shadowWnd.GetSafeHwnd())
        return;
    int nSize = m_nShadowSize;
    // Only -1 asks the paint manager here; any other value below 1 means no shadow window.
    if (nSize == -1) {
        CVzPaintManager* pPM = GetPaintManager();
        nSize = pPM ? pPM->GetTipShadowSize() : 0;
    }
    if (nSize > 0)
        m_shadowWnd.Create(this, nSize);
}

void CVzPopupMenuTipWnd::OnAnimationFinished()
{
    CVzPopupBaseWnd::OnAnimationFinished();
    // An animated tip gets its shadow only now, since OnTimer returns right after starting the
    // animation.
    CreateShadowWindow();
}

void CVzPopupMenuTipWnd::OnTimer(UINT_PTR nIdEvent)
{
    switch (nIdEvent) {
    case kTimerShow:
        // Windows timers repeat, so the one-shot show has to stop itself.
        KillTimer(kTimerShow);
        m_nPendingDelay = 0;
        if (m_nAnimationKind != kAnimationNone) {
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
            AnimationStart();
            return;
        }
        if (LayeredWindowsExist() && m_nAlpha < 255) {
            // Shown transparent, painted, then given its alpha: no frame of an unpainted window.
            SetAlpha(1);
            ShowWindow(SW_SHOWNA);
            Invalidate(FALSE);
            UpdateWindow();
            SetAlpha(m_nAlpha);
        } else {
            ShowWindow(SW_SHOWNA);
            Invalidate(FALSE);
            UpdateWindow();
        }
        CreateShadowWindow();
        return;
    case kTimerCursorCheck: {
        POINT pt;
        // This check also runs while the show is pending, so leaving the target early cancels the
        // tip before it appears.
        if (!m_bKeepOnLeave && (!::GetCursorPos(&pt) || !::PtInRect(&m_rcTarget, pt)))
            Hide();
        return;
    }
    case kTimerInputCheck: {
        // The high bit of GetAsyncKeyState tells that the button is down at this moment.
        if (((::GetAsyncKeyState(VK_LBUTTON) | ::GetAsyncKeyState(VK_MBUTTON) | ::GetAsyncKeyState(VK_RBUTTON)) &
             0x8000) &&
            !CaptureKeepsTips()) {
            Hide();
            return;
        }
        if ((::GetAsyncKeyState(VK_MENU) & 0x8000) || CVzControlBar::stat_GetDraggingBar()) {
            Hide();
            return;
        }
        // While a menu is open only tips of menus stay.
        if (CVzPopupMenuWnd::stat_IsTopMenuOpen()) {
            // For a pop-up window GetParent gives the owner; an owner without a permanent CWnd
            // counts as no menu.
            CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
            if (!pParent || !pParent->IsKindOf(RUNTIME_CLASS(CVzPopupMenuWnd)))
                Hide();
        }
        return;
    }
    default:
        // Other timers, such as the animation step, belong to the base class.
        CVzPopupBaseWnd::WindowProc(WM_TIMER, nIdEvent, 0);
        return;
    }
}

LRESULT CVzPopupMenuTipWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        OnTimer(UINT_PTR(wParam));
        return 0;
    // Sent both when the application gains and when it loses activation; the tip goes in either
    // case and the base class still sees the message.
    case WM_ACTIVATEAPP:
        Hide();
        break;
    default:
        break;
    }
    return CVzPopupBaseWnd::WindowProc(message, wParam, lParam);
}

// ---- The site's shared tip ----

CVzPopupMenuTipWnd* CVzPopupMenuSite::GetTipWnd()
{
    // The site owns the object, and its window comes only with the first show. DestroyTipWnd
    // deletes it, so the pointer must not be kept across that call.
    if (!m_pTipWnd)
        m_pTipWnd = new CVzPopupMenuTipWnd;
    return m_pTipWnd;
}

bool CVzPopupMenuSite::DestroyTipWnd()
{
    if (!m_pTipWnd)
        return false;
    // Read before Hide, which would make the answer false.
    const bool bVisible = m_pTipWnd->GetSafeHwnd() && m_pTipWnd->IsWindowVisible();
    m_pTipWnd->Hide();
    m_pTipWnd->DestroyWindow();
    delete m_pTipWnd;
    m_pTipWnd = nullptr;
    return bVisible;
}
