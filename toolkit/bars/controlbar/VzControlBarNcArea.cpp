// CVzControlBar's non-client area, in sections: the metrics query; measuring (WM_NCCALCSIZE); painting
// (WM_NCPAINT); hit testing; the caption buttons' placement, presses and tips. A bar placed straight in its
// frame has no non-client area; a bar in fixed mode (inside a window that is no frame) gets its caption
// with the caption buttons here; a resizable bar in an inner circle of the toolkit's dock bars gets
// the separators by which its row and its place in the row are resized.
#include "toolkit/bars/controlbar/VzControlBar.h"

#include <algorithm>
#include <utility>

#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzDockBar.h"
#include "toolkit/bars/docking/VzDockDynTabBar.h"
#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynAutoHideSlider.h"
#include "toolkit/bars/docking/VzDynTabControlBar.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/bars/docking/VzNcAreaButtonTip.h"
#include "toolkit/menus/track/VzPopupMenuTearOff.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

bool CVzControlBar::g_bCustomNcAreaQuery = false;
bool CVzControlBar::g_bTabbedNcButtonsMode = false;

namespace {
// The floor of an NC metric taken from the frame metrics.
constexpr int kMaxDefaultSeparator = 4;
// The theme's colour index of a bar's background.
constexpr int kBarBackgroundColor = 1000;
// The caption text keeps this far from the caption's ends.
constexpr int kCaptionTextInset = 2;

int DefaultGripperExtent()
{
    return ::GetSystemMetrics(SM_CYSMCAPTION) + 1;
}

// The theme's answer, or the bar's default when the theme leaves it to the bar (a negative answer).
int ThemedOrDefault(int nThemed, int nDefault)
{
    return nThemed >= 0 ? nThemed : nDefault;
}

// The window's rectangle with its origin at its top-left corner, and its client rectangle there.
void WindowRects(const CWnd& wnd, CRect& rcWindow, CRect& rcClient)
{
    wnd.GetWindowRect(rcWindow);
    wnd.GetClientRect(rcClient);
    wnd.ClientToScreen(rcClient);
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
}
} // namespace

// ---- Metrics ----

bool CVzControlBar::CustomNcAreaQuery::QueryMetrics()
{
    m_dwFlags &= ~kHandled;
    if (m_pBar->IsCustomNcAreaQueryEnabled()) {
        CWnd* pTarget = m_pBar->m_pDockSite && m_pBar->m_pDockSite->m_hWnd ? m_pBar->m_pDockSite : nullptr;
        if (!pTarget)
            pTarget = m_pBar->GetOwner();
        if (!pTarget)
            pTarget = m_pBar->GetParent();
        if (pTarget && pTarget->m_hWnd)
            pTarget->SendMessage(g_nMsgCustomNcAreaQuery, WPARAM(this), 0);
    }
    if (m_dwFlags & kHandled)
        return true;
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    const auto themed = [&](int (CVzPaintManager::*pfnQuery)(CObject*, LPARAM), int nDefault) {
        return pPM ? ThemedOrDefault((pPM->*pfnQuery)(m_pBar, 0), nDefault) : nDefault;
    };
    m_pBar->SetSeparatorWidth(themed(&CVzPaintManager::GetControlBarSeparatorWidth,
                                     std::min(::GetSystemMetrics(SM_CXFRAME), kMaxDefaultSeparator)));
    m_pBar->SetSeparatorHeight(themed(&CVzPaintManager::GetControlBarSeparatorHeight,
                                      std::min(::GetSystemMetrics(SM_CYFRAME), kMaxDefaultSeparator)));
    if ((m_pBar->m_dwStyle & CBRS_GRIPPER) && !m_pBar->IsFixedMode()) {
        m_pBar->SetGripperWidthAtLeft(themed(&CVzPaintManager::GetControlBarGripperWidth, DefaultGripperExtent()));
        m_pBar->SetGripperHeightAtTop(themed(&CVzPaintManager::GetControlBarGripperHeight, DefaultGripperExtent()));
    }
    return false;
}

// ---- Measuring ----

void CVzControlBar::QueryResizingSeparators(bool& bLeft, bool& bTop, bool& bRight, bool& bBottom) const
{
    bLeft = bTop = bRight = bBottom = true;
    if (IsFixedMode())
        return;
    const CVzDockBar* pDockBar = m_pDockSite ? DYNAMIC_DOWNCAST(CVzDockBar, m_pDockBar) : nullptr;
    if (!pDockBar) {
        bLeft = bTop = bRight = bBottom = false;
        return;
    }
    const CPtrArray& arrBars = pDockBar->m_arrBars;
    const int nThis = pDockBar->FindBar(const_cast<CVzControlBar*>(this));
    const auto* pInner = DYNAMIC_DOWNCAST(CVzDockDynBar, const_cast<CVzDockBar*>(pDockBar));
    if (pInner && pInner->IsKindOf(RUNTIME_CLASS(CVzDockDynTabBar))) {
        // Tabbed bars fill their container, which carries the separators.
        bLeft = bTop = bRight = bBottom = false;
        return;
    }
    if (arrBars.GetSize() <= 2 || nThis <= 0 || (pDockBar->GetCircleNo() <= 0 && !pInner))
        return;
    // Visible entries before and after this bar, in its row and in the rows before and after it.
    bool bFirst = true, bLast = true, bEarlierRow = false, bLaterRow = false;
    bool bInRow = true;
    for (int nPos = nThis - 1; nPos > 0; --nPos) {
        CControlBar* pBar = pDockBar->GetDockedControlBar(nPos);
        if (!arrBars[nPos])
            bInRow = false;
        else if (pBar && pBar->IsVisible() && bInRow)
            bFirst = false;
        else if (pBar && pBar->IsVisible())
            bEarlierRow = true;
    }
    bInRow = true;
    for (int nPos = nThis + 1; nPos < int(arrBars.GetSize()); ++nPos) {
        CControlBar* pBar = pDockBar->GetDockedControlBar(nPos);
        if (!arrBars[nPos])
            bInRow = false;
        else if (pBar && pBar->IsVisible() && bInRow)
            bLast = false;
        else if (pBar && pBar->IsVisible())
            bLaterRow = true;
    }
    if (pInner) {
        // Inside a nested container only between bars: along the row between neighbours, across it
        // between rows.
        const bool bHorz = pInner->IsHorzInner();
        (bHorz ? bLeft : bTop) = !bFirst;
        (bHorz ? bRight : bBottom) = !bLast;
        (bHorz ? bTop : bLeft) = bEarlierRow;
        (bHorz ? bBottom : bRight) = bLaterRow;
        return;
    }
    // Separators toward the frame's client area always; along the row only between bars; toward the
    // frame's edge only over another row.
    switch (GetDockBarCtrlId()) {
    case kDockBarTop:
        bTop = bEarlierRow;
        bLeft = !bFirst;
        bRight = !bLast;
        break;
    case kDockBarBottom:
        bBottom = bLaterRow;
        bLeft = !bFirst;
        bRight = !bLast;
        break;
    case kDockBarLeft:
        bLeft = bEarlierRow;
        bTop = !bFirst;
        bBottom = !bLast;
        break;
    default:
        bRight = bLaterRow;
        bTop = !bFirst;
        bBottom = !bLast;
        break;
    }
}

bool CVzControlBar::IsBarWithGripper(bool* pbGripperAtTop, bool* pbTextOnGripper) const
{
    if (pbGripperAtTop)
        *pbGripperAtTop = false;
    if (pbTextOnGripper)
        *pbTextOnGripper = false;
    // A floating bar shows its floating frame's caption instead, and so does a bar alone in a floating
    // container; a tabbed bar shows its container's.
    if (!m_hWnd || !(m_dwStyle & CBRS_GRIPPER) || IsFloating() || GetParentTabbedBar() ||
        IsSingleInFloatingFrame())
        return false;
    if (pbGripperAtTop)
        *pbGripperAtTop = (m_nBarOptions & kOptCaptionAtTop) || IsDockedVertically();
    if (pbTextOnGripper)
        *pbTextOnGripper = true;
    return true;
}

namespace {
// Whether the visible entry right before the bar in its row is a fixed-size or framework bar while a
// visible resizable bar comes earlier in the row: the bar then carries the separator before it.
bool FollowsFixedEntry(const CVzControlBar& bar)
{
    const CDockBar* pDockBar = bar.m_pDockBar;
    const int nThis = pDockBar ? pDockBar->FindBar(const_cast<CVzControlBar*>(&bar)) : -1;
    bool bFixedBefore = false;
    bool bEntryBefore = false;
    for (int nPos = nThis - 1; nPos > 0 && pDockBar->m_arrBars[nPos]; --nPos) {
        CControlBar* pBar = pDockBar->GetDockedControlBar(nPos);
        if (!pBar || !pBar->IsVisible())
            continue;
        const CVzControlBar* pVzBar = DYNAMIC_DOWNCAST(CVzControlBar, pBar);
        const bool bResizable = pVzBar && !pVzBar->IsFixedMode();
        if (!bEntryBefore) {
            bEntryBefore = true;
            bFixedBefore = !bResizable;
            if (!bFixedBefore)
                return false;
        } else if (bResizable) {
            return bFixedBefore;
        }
    }
    return false;
}

// Cuts the bar's resizing separators off the proposed window rectangle by its dock side.
void CutResizingSeparators(CVzControlBar& bar, CRect& rcProposed, CPoint ptWindowOrigin)
{
    bool bLeft = false, bTop = false, bRight = false, bBottom = false;
    bar.QueryResizingSeparators(bLeft, bTop, bRight, bBottom);
    const int nWidth = bar.m_nSeparatorWidth, nHeight = bar.m_nSeparatorHeight;
    // Each strip is cut off the proposed rectangle and kept in window coordinates.
    const auto cut = [&](CRect& rcSeparator, int nSide) {
        CRect rcStrip = rcProposed;
        switch (nSide) {
        case 0:
            rcStrip.right = rcStrip.left + nWidth;
            rcProposed.left += nWidth;
            break;
        case 1:
            rcStrip.bottom = rcStrip.top + nHeight;
            rcProposed.top += nHeight;
            break;
        case 2:
            rcStrip.left = rcStrip.right - nWidth;
            rcProposed.right -= nWidth;
            break;
        default:
            rcStrip.top = rcStrip.bottom - nHeight;
            rcProposed.bottom -= nHeight;
            break;
        }
        rcStrip.OffsetRect(-ptWindowOrigin);
        rcSeparator = rcStrip;
    };
    enum { kLeft, kTop, kRight, kBottom };
    const bool bFollowsFixed = FollowsFixedEntry(bar);
    const UINT nSide = bar.GetDockBarCtrlId();
    switch (nSide) {
    case CVzControlBar::kDockBarTop:
    case CVzControlBar::kDockBarBottom:
        if (bRight)
            cut(bar.m_rcRowSide, kRight);
        if (nSide == CVzControlBar::kDockBarTop ? bBottom : bTop)
            cut(bar.m_rcRowResize, nSide == CVzControlBar::kDockBarTop ? kBottom : kTop);
        if (bFollowsFixed)
            cut(bar.m_rcRowRecalc, kLeft);
        break;
    case CVzControlBar::kDockBarLeft:
    case CVzControlBar::kDockBarRight:
        if (bBottom)
            cut(bar.m_rcRowSide, kBottom);
        if (nSide == CVzControlBar::kDockBarLeft ? bRight : bLeft)
            cut(bar.m_rcRowResize, nSide == CVzControlBar::kDockBarLeft ? kRight : kLeft);
        if (bFollowsFixed)
            cut(bar.m_rcRowRecalc, kTop);
        break;
    default:
        break;
    }
}
} // namespace

void CVzControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // A bar placed straight in its frame (no dock bar, not in fixed mode) is all client area; so is a
    // fixed-size floating bar, while a resizable floating bar keeps a one-pixel border.
    if (!m_pDockBar && !IsInFixedMode())
        return;
    CRect& rcProposed = *reinterpret_cast<CRect*>(&lpncsp->rgrc[0]);
    if (IsFloating()) {
        if (!IsFixedMode())
            rcProposed.DeflateRect(1, 1);
        return;
    }
    m_rcGrip.SetRectEmpty();
    m_rcRowResize.SetRectEmpty();
    m_rcRowSide.SetRectEmpty();
    m_rcRowRecalc.SetRectEmpty();
    CustomNcAreaQuery(this, nullptr).QueryMetrics();
    m_nMinHorzNcExtent = m_nSeparatorWidth;
    m_nMinVertNcExtent = m_nSeparatorHeight;
    // The proposed rectangle is the new window rectangle, in the parent's client coordinates.
    const CPoint ptWindowOrigin = rcProposed.TopLeft();
    if (IsFixedMode()) {
        if (const CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
            pPM->AdjustFixedBarNcRect(this, rcProposed);
    } else {
        CutResizingSeparators(*this, rcProposed, ptWindowOrigin);
    }
    bool bGripperAtTop = false;
    if (IsBarWithGripper(&bGripperAtTop)) {
        m_rcGrip = rcProposed;
        m_rcGrip.OffsetRect(-ptWindowOrigin);
        if (bGripperAtTop) {
            m_rcGrip.bottom = m_rcGrip.top + m_nGripperHeightAtTop;
            m_nMinVertNcExtent += m_nGripperHeightAtTop;
            if (IsFixedMode())
                m_rcGrip.DeflateRect(1, 0);
        } else {
            m_rcGrip.right = m_rcGrip.left + m_nGripperWidthAtLeft;
            m_nMinHorzNcExtent += m_nGripperWidthAtLeft;
            if (IsFixedMode())
                m_rcGrip.DeflateRect(0, 1);
        }
        // A fixed-size bar's gripper keeps a pixel off the frame's border.
        if (IsFixedMode()) {
            switch (GetDockBarCtrlId()) {
            case kDockBarLeft:
                ++m_rcGrip.left;
                break;
            case kDockBarTop:
                ++m_rcGrip.top;
                break;
            case kDockBarRight:
                --m_rcGrip.right;
                break;
            case kDockBarBottom:
                --m_rcGrip.bottom;
                break;
            default:
                break;
            }
        }
    }
    NcButtons_CreateDefault();
    NcButtons_Reposition();
    if (!m_rcGrip.IsRectEmpty()) {
        if (bGripperAtTop)
            rcProposed.top += m_nGripperHeightAtTop + 1;
        else
            rcProposed.left += m_nGripperWidthAtLeft + 1;
    }
    rcProposed.right = std::max(rcProposed.right, rcProposed.left);
    rcProposed.bottom = std::max(rcProposed.bottom, rcProposed.top);
}

// ---- Painting ----

void CVzControlBar::OnNcPaint()
{
    if (m_nBarOptions & kOptNcRecalcPending) {
        m_nBarOptions &= ~kOptNcRecalcPending;
        NcButtons_Reposition();
    }
    CRect rcWindow, rcClient;
    WindowRects(*this, rcWindow, rcClient);
    if (rcClient == rcWindow)
        return;
    CWindowDC dcWindow(this);
    dcWindow.ExcludeClipRect(rcClient);
    {
        CVzMemoryDC dc(&dcWindow, &rcWindow);
        if (!CustomNcAreaQuery(this, dc.GetSafeHdc()).QueryMetrics())
            PaintNonClientArea(dc);
    }
    if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
        pPM->NotifyAfterPaint(this, 0);
}

void CVzControlBar::PaintNonClientArea(CDC& dc)
{
    CRect rcWindow, rcClient;
    WindowRects(*this, rcWindow, rcClient);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM || !pPM->QueryBackgroundTransparency(this, 0) || !pPM->PaintWindowBackground(false, dc, this))
        dc.FillSolidRect(rcWindow,
                         pPM ? pPM->ColorByIndex(kBarBackgroundColor, this) : ::GetSysColor(COLOR_3DFACE));
    if (!pPM)
        return;
    const bool bFloating = IsFloating();
    // A fixed-size bar a menu is being torn off into floats without a frame of its own until it lands.
    const CVzPopupMenuWnd::TEAROFFNOTIFICATON* pTearOff = CVzPopupMenuWnd::g_CurrentTearOff;
    if (!(bFloating && IsFixedMode() && pTearOff && pTearOff->m_pTargetBar == this)) {
        CVzPaintManager::PAINTGRIPPERDATA frame(this, rcWindow, rcClient, IsBarActive(), bFloating,
                                                !IsFixedMode(), false);
        pPM->PaintBarFrame(dc, frame);
    }
    if (!bFloating) {
        // The separator toward the client area runs along the row, the two within the row across it.
        const bool bHorz = IsDockedHorizontally();
        const std::pair<const CRect*, bool> separators[] = {
            {&m_rcRowResize, bHorz}, {&m_rcRowSide, !bHorz}, {&m_rcRowRecalc, !bHorz}};
        for (const auto& separator : separators)
            if (!separator.first->IsRectEmpty())
                pPM->PaintControlBarNcArea(dc, *separator.first, separator.second, this, 0);
    }
    bool bGripperAtTop = false;
    if (bFloating || m_rcGrip.IsRectEmpty() || !IsBarWithGripper(&bGripperAtTop))
        return;
    const bool bVerticalText = IsDockedHorizontally() && !bGripperAtTop;
    CRect rcText = m_rcGrip;
    if (bVerticalText) {
        rcText.DeflateRect(0, kCaptionTextInset);
        rcText.OffsetRect(-kCaptionTextInset, 0);
    } else {
        rcText.DeflateRect(kCaptionTextInset, 0);
    }
    NcButtons_CalcGripperTextLocation(rcText);
    CString strText;
    GetWindowTextForCaption(kCaptionModeCaption, strText);
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(m_rcGrip);
    // A tab group's caption is its selected bar's: that bar is named, and its flash shows there.
    const CVzControlBar* pNamed = this;
    if (const auto* pTabbed = DYNAMIC_DOWNCAST(CVzDynTabControlBar, this))
        if (const CVzControlBar* pSelected = pTabbed->GetSelectedBar())
            pNamed = pSelected;
    CVzPaintManager::PAINTBARCAPTIONDATA caption(
        const_cast<CVzControlBar*>(pNamed), m_rcGrip, rcText, IsBarActive(), false, bVerticalText,
        !IsFixedMode(), strText.IsEmpty() ? nullptr : LPCWSTR(strText),
        g_ResourceManager->IsRightToLeftLanguage() != 0);
    bool bHighlighted = false;
    if (pNamed->IsCaptionFlashing(&bHighlighted) && bHighlighted) {
        caption.m_bCustomColors = true;
        caption.m_clrCustomText = pNamed->m_clrFlashText;
        caption.m_clrCustomBackground = pNamed->m_clrFlashBack;
    }
    pPM->PaintBarGripper(dc, caption);
    dc.RestoreDC(nSaved);
    for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i)
        if (m_arrNcButtons[i]->OnQueryVisibility())
            m_arrNcButtons[i]->OnNcAreaDraw(dc);
}

void CVzControlBar::GetWindowTextForCaption(int, CString& strText) const
{
    GetWindowText(strText);
}

void CVzControlBar::NcButtons_CalcGripperTextLocation(CRect& rcText) const
{
    const bool bInFrameCaption = CVzMiniDockFrameWnd::stat_FindCaptionFrame(this) != nullptr;
    if (m_arrNcButtons.GetSize() == 0 || (!IsFloating() && !bInFrameCaption && !IsBarWithGripper()))
        return;
    if (const CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager()) {
        int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
        pPM->GetCaptionTextMargins(nLeft, nTop, nRight, nBottom, this, 0);
        rcText.DeflateRect(nLeft, nTop, nRight, nBottom);
    }
    const CVzBarNcAreaButton* pLast = nullptr;
    for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i)
        if (m_arrNcButtons[i]->OnQueryVisibility())
            pLast = m_arrNcButtons[i];
    if (!pLast)
        return;
    bool bGripperAtTop = bInFrameCaption;
    if (!bInFrameCaption)
        IsBarWithGripper(&bGripperAtTop);
    const CRect& rcButton = pLast->GetRect();
    if (IsDockedHorizontally() && !bGripperAtTop)
        rcText.top = std::min<LONG>(rcButton.bottom + 1, rcText.bottom);
    else if (g_ResourceManager->IsRightToLeftLanguage())
        rcText.left = std::min<LONG>(rcButton.right + 1, rcText.right);
    else
        rcText.right = std::max<LONG>(rcButton.left - 1, rcText.left);
}

// ---- Hit testing ----

LRESULT CVzControlBar::OnNcHitTest(CPoint point)
{
    if (stat_GetDraggingBar())
        return HTNOWHERE;
    const int nButtonHit = HitTestNcButtons(point);
    if (nButtonHit != HTCLIENT) {
        m_nNcButtonStates |= kNcOverButton;
        return nButtonHit;
    }
    if (m_nNcButtonStates & kNcOverButton) {
        m_nNcButtonStates &= ~kNcOverButton;
        PostMessage(WM_NCPAINT);
    }
    if (IsFixedMode() || IsFloating() || !m_hWnd)
        return HTCLIENT;
    CRect rcWindow;
    GetWindowRect(rcWindow);
    const CPoint ptWindow = point - rcWindow.TopLeft();
    const bool bHorz = IsDockedHorizontally();
    if (m_rcRowResize.PtInRect(ptWindow))
        return IsRowResizingAllowed() ? (bHorz ? HTBOTTOM : HTRIGHT) : HTNOWHERE;
    if (m_rcRowSide.PtInRect(ptWindow))
        return (!IsLastBarInRow(true) && IsInRowResizingAllowed() && CanExpandBackward())
                   ? (bHorz ? HTRIGHT : HTBOTTOM)
                   : HTNOWHERE;
    if (m_rcRowRecalc.PtInRect(ptWindow))
        return (!IsFirstBarInRow(true) && IsInRowResizingAllowed() && CanExpandForward())
                   ? (bHorz ? HTLEFT : HTTOP)
                   : HTNOWHERE;
    return HTCLIENT;
}

int CVzControlBar::HitTestNcButtons(CPoint ptScreen, CVzBarNcAreaButton** ppButton)
{
    if (ppButton)
        *ppButton = nullptr;
    // Buttons shown in a floating frame's caption are placed in the frame's window coordinates.
    CWnd* pReference = CVzMiniDockFrameWnd::stat_FindCaptionFrame(this);
    if (IsAutoHidden()) {
        // An auto-hidden bar shows its buttons only in the slider's caption, and none while that is hidden.
        const CVzDynAutoHideArea* pArea = CVzDynAutoHideArea::stat_FindAreaOfBar(this);
        CVzDynAutoHideSlider* pSlider = pArea ? pArea->GetSlider() : nullptr;
        pReference = pSlider && pSlider->m_hWnd && pSlider->IsWindowVisible() && pSlider->GetBar() == this
                         ? pSlider
                         : nullptr;
    } else if (!pReference && !IsFloating()) {
        pReference = this;
    }
    if (!m_hWnd || !pReference || stat_GetDraggingBar() || CVzPopupMenuWnd::stat_IsTopMenuOpen())
        return HTCLIENT;
    CRect rcWindow;
    pReference->GetWindowRect(rcWindow);
    const CPoint ptWindow = ptScreen - rcWindow.TopLeft();
    // A resize or drag under way leaves no button hovered or pressed; asked for a code only, the
    // buttons are repainted whenever one answers.
    const bool bTracking = (m_nTrackingModes & kTrackAnyResizeOrDrag) != 0;
    int nHit = HTCLIENT;
    bool bRepaint = false;
    for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i) {
        CVzBarNcAreaButton* pButton = m_arrNcButtons[i];
        if (!pButton->OnQueryVisibility())
            continue;
        if (!ppButton && bTracking &&
            (pButton->GetState() & (CVzBarNcAreaButton::kStateHover | CVzBarNcAreaButton::kStatePressed))) {
            pButton->ClearHoverAndPress();
            bRepaint = true;
            continue;
        }
        const int nButtonHit = pButton->OnNcAreaHitTest(ptWindow);
        if (nButtonHit == HTCLIENT)
            continue;
        if (ppButton) {
            *ppButton = pButton;
            return nButtonHit;
        }
        nHit = nButtonHit;
        bRepaint = true;
    }
    if (bRepaint)
        pReference->SendMessage(WM_NCPAINT);
    return nHit;
}

// ---- Caption buttons ----

void CVzControlBar::NcButtons_CreateDefault()
{
    if (m_arrNcButtons.GetSize() != 0)
        return;
    m_arrNcButtons.Add(new CVzBarNcAreaButtonClose(this));
    m_arrNcButtons.Add(new CVzBarNcAreaButtonAutoHide(this));
    m_arrNcButtons.Add(new CVzBarNcAreaButtonMenu(this));
}

bool CVzControlBar::NcButtons_HandleClick(CVzBarNcAreaButton*, CPoint, CVzControlBar*, LPARAM)
{
    return false;
}

void CVzControlBar::NcButtons_PostClick(CVzBarNcAreaButton*, CPoint, CVzControlBar*, LPARAM) {}

bool CVzControlBar::NcButtons_HandleQueryVisibility(bool&, const CVzBarNcAreaButton*, CVzControlBar*, LPARAM)
{
    return false;
}

bool CVzControlBar::NcButtons_HandleDraw(CDC&, CVzBarNcAreaButton*, CVzControlBar*, LPARAM)
{
    return false;
}

bool CVzControlBar::NcButtons_HandleHitTest(int&, CPoint, CVzBarNcAreaButton*, CVzControlBar*, LPARAM)
{
    return false;
}

bool CVzControlBar::NcButtons_HandleQueryCursor(HCURSOR&, CPoint, const CVzBarNcAreaButton*, CVzControlBar*, LPARAM)
{
    return false;
}

bool CVzControlBar::NcButtons_HandleReposition(const CVzBarNcAreaButton*, CVzBarNcAreaButton*, CVzControlBar*, LPARAM)
{
    return false;
}

bool CVzControlBar::NcButtons_HandleToolHitTest(INT_PTR&, CPoint, TOOLINFO*, const CVzBarNcAreaButton*,
                                                CVzControlBar*, LPARAM)
{
    return false;
}

void CVzControlBar::NcButtons_Reposition()
{
    const CVzBarNcAreaButton* pPrevious = nullptr;
    for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i) {
        CVzBarNcAreaButton* pButton = m_arrNcButtons[i];
        pButton->OnNcAreaReposition(pPrevious);
        if (pButton->OnQueryVisibility())
            pPrevious = pButton;
    }
    if (!g_ResourceManager->IsRightToLeftLanguage())
        return;
    // Right-to-left reading: the buttons line up from the left end of the caption at the top that shows
    // them, the bar's own or its floating frame's.
    CRect rcCaption;
    bool bGripperAtTop = false;
    if (const CVzMiniDockFrameWnd* pFrame = CVzMiniDockFrameWnd::stat_FindCaptionFrame(this))
        rcCaption = pFrame->m_rcCaption;
    else if (IsBarWithGripper(&bGripperAtTop) && bGripperAtTop)
        rcCaption = m_rcGrip;
    else
        return;
    for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i) {
        CVzBarNcAreaButton* pButton = m_arrNcButtons[i];
        if (pButton->OnQueryVisibility())
            pButton->MirrorIn(rcCaption);
    }
}

void CVzControlBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    ActivateOwnerFrame();
    // Taking hold of a bar's caption is working with the frame again: customizing ends.
    if (CVzCustomizeSite* pSite = GetCustomizeSite(); pSite && pSite->IsCustomizeMode())
        pSite->CancelCustomizeMode();
    if (IsFixedMode() || IsFloating()) {
        CControlBar::OnNcLButtonDown(nHitTest, point);
        return;
    }
    CVzBarNcAreaButton* pButton = nullptr;
    HitTestNcButtons(point, &pButton);
    // A press on the separators toward the client area or after the bar leaves the focus alone.
    if (nHitTest != HTLEFT && nHitTest != HTBOTTOM && !IsMinimizedOnRow() && !pButton &&
        QueryFocusChangingEnabled(this, this))
        SetFocus();
    CRect rcWindow;
    GetWindowRect(rcWindow);
    const CPoint ptWindow = point - rcWindow.TopLeft();
    if (m_rcRowResize.PtInRect(ptWindow)) {
        OnRowResizingStart();
        return;
    }
    if (m_rcRowSide.PtInRect(ptWindow)) {
        m_nNcButtonStates &= ~kNcRecalcSide;
        if (CanExpandBackward())
            OnInRowResizingStart();
        return;
    }
    if (m_rcRowRecalc.PtInRect(ptWindow)) {
        if (CanExpandForward()) {
            m_nNcButtonStates |= kNcRecalcSide;
            OnInRowResizingStart();
        }
        return;
    }
    const bool bWasOver = (m_nNcButtonStates & kNcOverButton) != 0;
    if (pButton) {
        m_nNcButtonStates |= kNcOverButton;
        SetCapture();
    } else {
        m_nNcButtonStates &= ~kNcOverButton;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    if (bWasOver != (pButton != nullptr)) {
        SendMessage(WM_NCPAINT);
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_NCPAINT);
    }
}

void CVzControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (IsRowResizing()) {
        OnRowResizingStop(false);
        return;
    }
    if (IsInRowResizing()) {
        OnInRowResizingStop(false);
        return;
    }
    if (m_nTrackingModes & kTrackDragging) {
        EndDrag(false);
        return;
    }
    if (!(m_nNcButtonStates & kNcOverButton) || ::GetCapture() != m_hWnd) {
        CControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    ::ReleaseCapture();
    m_nNcButtonStates &= ~kNcOverButton;
    CPoint ptWindow = point;
    ClientToScreen(&ptWindow);
    CRect rcWindow;
    GetWindowRect(rcWindow);
    ptWindow -= rcWindow.TopLeft();
    // A click may hide or destroy the bar: the array is walked while the window lives.
    for (INT_PTR i = 0; m_hWnd && i < m_arrNcButtons.GetSize(); ++i) {
        CVzBarNcAreaButton* pButton = m_arrNcButtons[i];
        if (pButton->OnQueryVisibility() && pButton->OnNcAreaClicked(ptWindow))
            break;
    }
    if (m_hWnd)
        SendMessage(WM_NCPAINT);
}

void CVzControlBar::OnNcLButtonUp(UINT nHitTest, CPoint point)
{
    if (IsRowResizing())
        OnRowResizingStop(false);
    else if (IsInRowResizing())
        OnInRowResizingStop(false);
    else if (!(m_nTrackingModes & kTrackDragging))
        CControlBar::OnNcLButtonUp(nHitTest, point);
}

void CVzControlBar::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (!m_pDockBar || nHitTest != HTCAPTION) {
        CControlBar::OnNcLButtonDblClk(nHitTest, point);
        return;
    }
    if (CanBeMovedByUser())
        ToggleDockState();
}

void CVzControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // A bar of a window the user is not working in ignores the mouse passing over it.
    if (!CVzPopupMenuWnd::stat_IsTopMenuOpen() && !IsActiveWindowRelated())
        return;
    if (!OnTrackingMouseMove(nFlags, point))
        CControlBar::OnMouseMove(nFlags, point);
}

void CVzControlBar::OnCaptureChanged(CWnd* pWnd)
{
    if (IsRowResizing())
        OnRowResizingStop(true);
    if (IsInRowResizing())
        OnInRowResizingStop(true);
    CControlBar::OnCaptureChanged(pWnd);
}

void CVzControlBar::OnCancelMode()
{
    if (IsRowResizing())
        OnRowResizingStop(true);
    if (IsInRowResizing())
        OnInRowResizingStop(true);
    if (m_nTrackingModes & kTrackDragging) {
        // With dock markers the end is a drop, which may delete the bar (a container dissolved into a
        // tab group) with its window.
        const HWND hWnd = m_hWnd;
        EndDrag(true);
        if (!::IsWindow(hWnd))
            return;
    }
    CancelToolTips(FALSE);
    if (m_nNcButtonStates & kNcOverButton) {
        m_nNcButtonStates &= ~kNcOverButton;
        for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i)
            m_arrNcButtons[i]->ClearHoverAndPress();
        PostMessage(WM_NCPAINT);
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    CControlBar::OnCancelMode();
}

INT_PTR CVzControlBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (CVzPopupMenuWnd::g_CurrentTearOff || CVzPopupMenuWnd::stat_IsTopMenuOpen() || GetBarTipWindow() ||
        m_bSuppressTips || !m_hWnd)
        return -1;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CVzBarNcAreaButton* pButton = nullptr;
    const_cast<CVzControlBar*>(this)->HitTestNcButtons(ptScreen, &pButton);
    if (!pButton)
        return -1;
    CRect rcWindow;
    GetWindowRect(rcWindow);
    return pButton->OnToolHitTest(ptScreen - rcWindow.TopLeft(), pTI);
}

void CVzControlBar::ShowNcButtonTip()
{
    CVzPopupMenuTipWnd* pTipWnd = GetBarTipWindow();
    POINT ptCursor = {};
    if (!pTipWnd || !::GetCursorPos(&ptCursor))
        return;
    CVzBarNcAreaButton* pButton = nullptr;
    HitTestNcButtons(ptCursor, &pButton);
    if (!pButton)
        return;
    // Placed as the hit test places them: in a floating frame's caption, in the frame's coordinates.
    CWnd* pReference = CVzMiniDockFrameWnd::stat_FindCaptionFrame(this);
    CRect rcReference;
    (pReference ? pReference : this)->GetWindowRect(rcReference);
    ShowNcAreaButtonTip(*this, *pTipWnd, *pButton, rcReference, ptCursor, true);
}

bool CVzControlBar::SetNcButtonCursor()
{
    POINT ptCursor = {};
    if (!::GetCursorPos(&ptCursor))
        return false;
    CVzBarNcAreaButton* pButton = nullptr;
    HitTestNcButtons(ptCursor, &pButton);
    if (!pButton)
        return false;
    CWnd* pReference = CVzMiniDockFrameWnd::stat_FindCaptionFrame(this);
    CRect rcReference;
    (pReference ? pReference : this)->GetWindowRect(rcReference);
    const HCURSOR hCursor = pButton->OnNcAreaQueryCursor(CPoint(ptCursor) - rcReference.TopLeft());
    if (!hCursor)
        return false;
    ::SetCursor(hCursor);
    return true;
}

void CVzControlBar::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    if (m_hWnd)
        CustomNcAreaQuery(this, nullptr).QueryMetrics();
    CVzAnimationSite::OnPaintManagerChanged(pTheme);
}
