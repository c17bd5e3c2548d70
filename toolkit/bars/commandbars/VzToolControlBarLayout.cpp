// CVzToolControlBar layout and painting: the size answers of the framework's layout protocol, wrapping
// into rows, placing the buttons in one row that hides what does not fit behind the content-expand
// button, and painting the bar through the theme.
//
// Sections: measuring; size answers; wrapping; placing; painting.
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <algorithm>
#include <set>
#include <vector>

#include "toolkit/bars/commandbars/ToolbarChildPaintContext.h"
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {
// A floating bar's buttons sit this far from its client area's corner.
constexpr int kFloatingOffsetX = 2, kFloatingOffsetY = 1;
// A bar outside a frame (no dock site) grows this much across its buttons.
constexpr int kPlainWindowExtra = 4;
// A bar in full-row layout wraps its rows (columns) this much inside its client extent.
constexpr int kFullRowMargin = 6;
// Separators are drawn this much shorter than their rectangle at each end.
constexpr int kSeparatorInset = 2;
// A line between rows stops this far before a visible content-expand button.
constexpr int kRowLineChevronGap = 3;
// The theme's colour of bar texts.
constexpr int kBarTextColor = 1015;
// Themes whose full-row bars sit one pixel closer to their dock bar, and the theme whose content-expand
// button moves two pixels instead of one.
constexpr UINT kThemeOffice2000 = 29750, kThemeOfficeXP = 29751, kThemeSkin = 29769;
constexpr int kFullRowNudgeNear = 1, kFullRowNudgeFar = 2;
// Right-aligned rows keep this much room at their left; an MDI document button without a width takes
// this much of the next block's room.
constexpr int kRightToLeftRowSlack = 7, kMdiDocButtonDefaultWidth = 20;
// Panel bars in a frame set their buttons off the bar's edge by this much.
constexpr int kPanelButtonOffset = 2;

CVzPaintManager* ThemeOf()
{
    return g_PaintManagerHolder.GetPaintManager();
}

// The theme's distance between a bar's wrapped rows (its "extra space" for the bar).
int RowGapOf(const CVzToolControlBar& bar)
{
    CVzPaintManager* pPM = ThemeOf();
    return pPM ? pPM->GetToolBarExtraSpace(const_cast<CVzToolControlBar*>(&bar)) : 0;
}

// The theme's room beside the content-expand button (its content-expand outset).
CSize ContentExpandMarginOf()
{
    SIZE size = {0, 0};
    if (CVzPaintManager* pPM = ThemeOf())
        pPM->GetContentExpandButtonOutset(size);
    return size;
}

UINT ThemeNameId()
{
    CVzPaintManager* pPM = ThemeOf();
    return pPM ? pPM->GetThemeNameStringId() : 0;
}

// The device context in which a bar measures its buttons, with the button font selected.
class MeasureDC
{
public:
    MeasureDC(CVzToolControlBar& bar, bool bHorz) : m_dc(&bar)
    {
        CFont* pFont = bar.GetButtonFont(bHorz);
        m_pOldFont = pFont ? m_dc.SelectObject(pFont) : nullptr;
    }
    ~MeasureDC()
    {
        if (m_pOldFont)
            m_dc.SelectObject(m_pOldFont);
    }
    CDC& DC() { return m_dc; }

private:
    CClientDC m_dc;
    CFont* m_pOldFont = nullptr;
};

bool IsHiddenStyle(const CVzBarButton* pButton)
{
    return pButton && (pButton->GetStyle() & CVzBarButton::kStyleHidden) != 0;
}
} // namespace

// ---- Measuring ----

CFont* CVzToolControlBar::GetButtonFont(bool bHorz) const
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM)
        return nullptr;
    if (HFONT hFont = pPM->GetToolbarFont(bHorz, const_cast<CVzToolControlBar*>(this)))
        return CFont::FromHandle(hFont);
    return bHorz ? &pPM->fontNormal : &pPM->fontNormalVertLeft;
}

bool CVzToolControlBar::QueryBorderMetrics()
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    RECT rcBorders = {};
    int nGripperWidth = m_nGripperWidthAtLeft, nGripperHeight = m_nGripperHeightAtTop;
    if (!m_hWnd || !pPM || !pPM->GetToolbarBorderMetrics(rcBorders, nGripperWidth, nGripperHeight, this)) {
        // The gripper sizes stay as the control bar's frame query set them from the theme: giving them
        // back their construction values here would make the inside rectangle disagree with the frame
        // already reserved, and cut the buttons.
        SetBorders(kBorderLeft, kBorderTop, kBorderRight, kBorderBottom);
        return false;
    }
    SetBorders(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    if (!(m_dwStyle & CBRS_GRIPPER))
        nGripperWidth = nGripperHeight = 0;
    m_nGripperWidthAtLeft = nGripperWidth;
    m_nGripperHeightAtTop = nGripperHeight;
    if (m_dwStyle & CBRS_FLOATING) {
        SetGripRect(CRect(0, 0, 0, 0));
        return true;
    }
    // The strip just outside the area within the borders, in window coordinates.
    CRect rcInside;
    GetWindowRect(rcInside);
    rcInside.OffsetRect(-rcInside.TopLeft());
    rcInside.DeflateRect(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    if (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM))
        SetGripRect(CRect(rcInside.left - nGripperWidth, rcInside.top, rcInside.left, rcInside.bottom));
    else
        SetGripRect(CRect(rcInside.left, rcInside.top - nGripperHeight, rcInside.right, rcInside.top));
    return true;
}

void CVzToolControlBar::CalcInsideRect(CRect& rect, bool bHorz) const
{
    if (const_cast<CVzToolControlBar*>(this)->QueryBorderMetrics()) {
        const int cxBorder2 = 2 * ::GetSystemMetrics(SM_CXBORDER), cyBorder2 = 2 * ::GetSystemMetrics(SM_CYBORDER);
        rect.DeflateRect((m_dwStyle & CBRS_BORDER_LEFT) ? cxBorder2 : 0, (m_dwStyle & CBRS_BORDER_TOP) ? cyBorder2 : 0,
                         (m_dwStyle & CBRS_BORDER_RIGHT) ? cxBorder2 : 0,
                         (m_dwStyle & CBRS_BORDER_BOTTOM) ? cyBorder2 : 0);
        rect.DeflateRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
        return;
    }
    // In a dock bar the control bar's own non-client area holds the theme's insets of a fixed-size bar
    // and the gripper; the bar's size makes room for exactly that, or its buttons are cut.
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!m_pDockBar || IsFloating() || !pPM) {
        CControlBar::CalcInsideRect(rect, bHorz);
        return;
    }
    constexpr int kProbeExtent = 1000;
    RECT rcClient = {0, 0, kProbeExtent, kProbeExtent};
    pPM->AdjustFixedBarNcRect(this, rcClient);
    bool bGripperAtTop = false;
    if (IsBarWithGripper(&bGripperAtTop)) {
        if (bGripperAtTop)
            rcClient.top += m_nGripperHeightAtTop + 1;
        else
            rcClient.left += m_nGripperWidthAtLeft + 1;
    }
    rect.left += rcClient.left;
    rect.top += rcClient.top;
    rect.right -= kProbeExtent - rcClient.right;
    rect.bottom -= kProbeExtent - rcClient.bottom;
}

// ---- Size answers ----

bool CVzToolControlBar::IsFullRowLayout() const
{
    // In customize mode a docked bar takes its dock row to itself, so that every button stays in reach
    // of the drags instead of hiding behind the content-expand button.
    return !IsInFixedMode() && m_pDockBar && !(m_nBarFlags & kBarPanelMode) && !IsFloating() &&
           m_pCustomizeSite && m_pCustomizeSite->IsCustomizeMode();
}

bool CVzToolControlBar::IsFullRowColumns(bool bVertical) const
{
    return bVertical && !(m_nBarFlags & kBarPanelMode) && IsFullRowLayout();
}

CSize CVzToolControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CalcLayoutSize((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0), -1);
}

CSize CVzToolControlBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (nLength == -1 && !(dwMode & (LM_MRUWIDTH | LM_COMMIT)) && (dwMode & (LM_HORZDOCK | LM_VERTDOCK)))
        return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZDOCK) != 0);
    return CalcLayoutSize(dwMode, nLength);
}

CSize CVzToolControlBar::CalcLayoutSize(DWORD dwMode, int nLength)
{
    if (!(m_nLayoutFlags & kLayoutReentered))
        m_nLayoutFlags &= ~kLayoutWrapped;
    const CSize sizeDefault = GetDefaultButtonSize();
    CSize size = sizeDefault;
    const bool bHorzMode = (dwMode & LM_HORZ) != 0;
    const bool bPanel = (m_nBarFlags & kBarPanelMode) != 0;
    if (GetButtonCount() > 0) {
        if (m_pContentExpand)
            m_pContentExpand->m_bMayBeNeeded = true;
        int nWrap = bHorzMode ? kNoLimit : 0;
        bool bVertical = false;
        if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
            if (dwMode & LM_MRUWIDTH) {
                nWrap = int(m_nMRUWidth);
            } else if (dwMode & LM_HORZDOCK) {
                nWrap = kNoLimit;
            } else if (dwMode & LM_VERTDOCK) {
                nWrap = 0;
            } else if (nLength != -1) {
                CRect rcInside(0, 0, 0, 0);
                CalcInsideRect(rcInside, bHorzMode);
                bVertical = (dwMode & LM_LENGTHY) != 0;
                nWrap = nLength + (bVertical ? rcInside.Height() : rcInside.Width());
            } else if (m_dwStyle & CBRS_FLOATING) {
                nWrap = int(m_nMRUWidth);
            }
        }
        const bool bFullRow = IsFullRowLayout() && !bPanel;
        if (bFullRow && !bHorzMode) {
            // Columns down the bar's own height.
            CRect rcClient(0, 0, 0, 0);
            if (m_hWnd)
                GetClientRect(rcClient);
            nWrap = rcClient.Height();
            bVertical = true;
        }
        SizeToLength(nWrap, bVertical);
        size = CalcButtonsSize(!bHorzMode);
        if (bFullRow && (m_dwStyle & CBRS_SIZE_DYNAMIC)) {
            // The row (column) is the bar's: the buttons wrap inside the extent the dock bar gave it.
            const int nExtent = FullRowExtent(bHorzMode, size, nWrap);
            if (nExtent != nWrap && !(m_nLayoutFlags & kLayoutReentered)) {
                m_nLayoutFlags |= kLayoutReentered | kLayoutWrapped;
                const CSize sizeWrapped = CalcLayoutSize(dwMode, nExtent);
                if (nWrap != kNoLimit)
                    RecalcButtonLayout();
                m_nLayoutFlags &= ~kLayoutReentered;
                return sizeWrapped;
            }
        }
        if (nWrap != kNoLimit)
            RecalcButtonLayout();
        if (m_pContentExpand && m_pContentExpand->m_arrHidden.GetSize() == 0) {
            m_pContentExpand->m_bMayBeNeeded = false;
            size = CalcButtonsSize(!bHorzMode);
        }
    }
    if ((dwMode & LM_COMMIT) && bHorzMode && (IsFloating() || (m_dwStyle & CBRS_SIZE_DYNAMIC)))
        m_nMRUWidth = UINT(size.cx);
    CRect rcInside(0, 0, 0, 0);
    CalcInsideRect(rcInside, bHorzMode);
    size.cx -= rcInside.Width();
    size.cy -= rcInside.Height();
    const CSize sizeFramework = CControlBar::CalcFixedLayout((dwMode & LM_STRETCH) != 0, bHorzMode);
    size.cx = std::max(size.cx, sizeFramework.cx);
    size.cy = std::max(size.cy, sizeFramework.cy);
    if (IsFullRowLayout() && !bPanel && (m_dwStyle & CBRS_SIZE_DYNAMIC) && m_hWnd) {
        // The rows were wrapped inside the bar's own extent: the bar keeps it. Answering the rows' extent
        // would shrink the bar at every layout of its dock bar until one button stood in each row.
        CRect rcWindow;
        GetWindowRect(rcWindow);
        if (bHorzMode)
            size.cx = std::max<LONG>(size.cx, rcWindow.Width());
        else
            size.cy = std::max<LONG>(size.cy, rcWindow.Height());
    }
    if (IsFloating() && IsBarWithGripper()) {
        const CRect rcCaption = GetGripRect();
        size.cy += std::min(rcCaption.Width(), rcCaption.Height());
    }
    if (IsFloating()) {
        m_sizeFloated = size;
        m_sizeFloated.cx = std::max<LONG>(m_sizeFloated.cx, 2 * sizeDefault.cx);
    } else if (IsDockedVertically()) {
        m_sizeDockedV = size;
    } else {
        m_sizeDockedH = size;
    }
    if (!m_pDockSite)
        ((m_dwStyle & CBRS_ORIENT_HORZ) ? size.cy : size.cx) += kPlainWindowExtra;
    return size;
}

CSize CVzToolControlBar::GetMinSize() const
{
    const bool bHorz = IsHorizontalBar();
    auto* pThis = const_cast<CVzToolControlBar*>(this);
    if (m_nBarFlags & kBarPanelMode)
        return pThis->CControlBar::CalcFixedLayout(FALSE, bHorz);
    if (!m_hWnd)
        return CVzControlBar::GetMinSize();
    const CSize sizeDefault = GetDefaultButtonSize();
    MeasureDC measure(*pThis, bHorz);
    CSize size(0, 0);
    if (m_pContentExpand)
        size = m_pContentExpand->CalculateLayout(measure.DC(), sizeDefault, bHorz);
    int nSmallest = INT_MAX;
    for (int i = 0; i < GetButtonCount(); ++i) {
        CVzBarButton* pButton = m_arrButtons[i];
        if (pButton == m_pContentExpand || pButton->IsSeparator() || IsHiddenStyle(pButton))
            continue;
        const CSize sizeButton = pButton->CalculateLayout(measure.DC(), sizeDefault, bHorz);
        nSmallest = std::min<int>(nSmallest, bHorz ? sizeButton.cx : sizeButton.cy);
    }
    CRect rcWindow, rcClient;
    GetWindowRect(rcWindow);
    GetClientRect(rcClient);
    if (bHorz)
        size.cx += (nSmallest == INT_MAX ? 0 : nSmallest) + rcWindow.Width() - rcClient.Width();
    else
        size.cy += (nSmallest == INT_MAX ? 0 : nSmallest) + rcWindow.Height() - rcClient.Height();
    return size;
}

int CVzToolControlBar::FullRowExtent(bool bHorz, CSize sizeButtons, int nWrap) const
{
    CRect rcClient(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(rcClient);
    CSize sizeMargin(kFullRowMargin, kFullRowMargin);
    if (m_pContentExpand && m_pContentExpand->IsVisible())
        (bHorz ? sizeMargin.cx : sizeMargin.cy) += bHorz ? m_pContentExpand->GetRect().Width()
                                                          : m_pContentExpand->GetRect().Height();
    const int nClient = bHorz ? rcClient.Width() : rcClient.Height();
    const int nAvailable = nClient - (bHorz ? sizeMargin.cx : sizeMargin.cy);
    const int nNeeded = bHorz ? sizeButtons.cx : sizeButtons.cy;
    // A bar that was never placed has no extent of its own yet: it takes the answer as it is.
    if (nClient <= 0 || nNeeded <= nAvailable)
        return nWrap;
    return std::max(1, nAvailable);
}

CSize CVzToolControlBar::CalcButtonsSize(bool bVertical)
{
    const CSize sizeDefault = GetDefaultButtonSize();
    if (GetButtonCount() == 0)
        return sizeDefault;
    const bool bPanel = (m_nBarFlags & kBarPanelMode) != 0;
    const bool bFullRow = IsFullRowLayout();
    const bool bColumns = IsFullRowColumns(bVertical);
    const bool bStack = bVertical && !bPanel && !bFullRow;
    const bool bFloating = IsFloating();
    const int nKind = GetWrapKind();
    const int nRowGap = RowGapOf(*this);
    int nX = 0, nY = 0, nP = 0, nR = 0, nWraps = 0;
    int nT = bColumns ? sizeDefault.cx : sizeDefault.cy;
    MeasureDC measure(*this, !(bVertical && !bPanel));
    for (int i = 0; i < GetButtonCount(); ++i) {
        CVzBarButton* pButton = m_arrButtons[i];
        if (IsHiddenStyle(pButton) || (pButton->IsSeparator() && IsHiddenStyle(GetButton(i + 1))))
            continue;
        CSize sizeButton = pButton->CalculateLayout(measure.DC(), sizeDefault, !(bVertical && !bPanel));
        if (!bStack && pButton->IsSeparator() && ((bColumns ? nP : nR) == 0 || pButton->IsWrap(nKind)))
            sizeButton = CSize(0, 0);
        if (pButton == m_pContentExpand) {
            if (bFloating && !bFullRow)
                continue;
            if (bFullRow) {
                // Beside the rows, not in one of them.
                (bVertical ? nY : nX) += bVertical ? sizeButton.cy : sizeButton.cx;
                if (nWraps > 0 && !bPanel)
                    m_nLayoutFlags |= kLayoutWrapped;
                continue;
            }
        }
        if (bColumns) {
            nY = std::max<int>(nY, nP + sizeButton.cy);
            nP += sizeButton.cy;
            nT = std::max<int>(nT, sizeButton.cx);
            nX = std::max<int>(nX, nR + sizeButton.cx);
            if (pButton->IsWrap(nKind)) {
                nR += nT + nRowGap;
                nP = 0;
                nT = sizeDefault.cx;
                ++nWraps;
            }
        } else if (bStack) {
            nX = std::max<int>(nX, sizeButton.cx);
            nY = std::max<int>(nY, nP + sizeButton.cy);
            nP += sizeButton.cy;
        } else {
            nT = std::max<int>(nT, sizeButton.cy);
            nR += sizeButton.cx;
            nX = std::max(nX, nR);
            nY = std::max<int>(nY, nP + sizeButton.cy);
            if (pButton->IsWrap(nKind)) {
                nP += nT + nRowGap;
                nT = sizeDefault.cy;
                nR = 0;
                ++nWraps;
            }
        }
    }
    CSize size(std::max<int>(nX, sizeDefault.cx), std::max<int>(nY, sizeDefault.cy));
    if (bVertical)
        size.cy += nRowGap;
    else
        size.cx += nRowGap / 2;
    if (bFloating)
        size += CSize(1, 1);
    return size;
}

// ---- Wrapping ----

int CVzToolControlBar::WrapToWidth(int nWidth, int nLimit)
{
    const bool bPanel = (m_nBarFlags & kBarPanelMode) != 0;
    const bool bWrapAllowed = IsFloating() || nLimit == kNoLimit || IsFullRowLayout();
    const int nKind = GetWrapKind();
    const CSize sizeDefault = GetDefaultButtonSize();
    MeasureDC measure(*this, true);
    int nUsable = nWidth;
    if (IsHorizontalBar() && m_pContentExpand && !bPanel && !bWrapAllowed)
        nUsable -= m_pContentExpand->CalculateLayout(measure.DC(), sizeDefault, true).cx;
    int nRows = 1;
    int nRowExtent = 0;
    CVzBarButton* pPrevious = nullptr;
    for (int i = 0; i < GetButtonCount() && m_arrButtons[i] != m_pContentExpand; ++i) {
        CVzBarButton* pButton = m_arrButtons[i];
        if (!bPanel)
            pButton->SetWrap(nKind, false);
        if (IsHiddenStyle(pButton) || (pButton->IsSeparator() && IsHiddenStyle(GetButton(i + 1))))
            continue;
        CSize sizeButton = pButton->CalculateLayout(measure.DC(), sizeDefault, true);
        if (pButton->IsSeparator() && nRowExtent == 0)
            sizeButton = CSize(0, 0);
        const bool bNewRow = bPanel ? (pPrevious && pPrevious->IsWrap(nKind))
                                    : (bWrapAllowed && pPrevious && nRowExtent + sizeButton.cx > nUsable &&
                                       !pButton->IsSeparator());
        if (bNewRow) {
            if (!bPanel)
                pPrevious->SetWrap(nKind, true);
            ++nRows;
            nRowExtent = 0;
        }
        nRowExtent += sizeButton.cx;
        pPrevious = pButton;
    }
    return nRows;
}

int CVzToolControlBar::WrapToHeight(int nHeight)
{
    const int nKind = GetWrapKind();
    const CSize sizeDefault = GetDefaultButtonSize();
    MeasureDC measure(*this, false);
    int nUsable = nHeight;
    if (m_pContentExpand)
        nUsable -= m_pContentExpand->CalculateLayout(measure.DC(), sizeDefault, false).cy;
    int nColumns = 1;
    int nColumnExtent = 0;
    CVzBarButton* pPrevious = nullptr;
    for (int i = 0; i < GetButtonCount() && m_arrButtons[i] != m_pContentExpand; ++i) {
        CVzBarButton* pButton = m_arrButtons[i];
        pButton->SetWrap(nKind, false);
        if (IsHiddenStyle(pButton) || (pButton->IsSeparator() && IsHiddenStyle(GetButton(i + 1))))
            continue;
        CSize sizeButton = pButton->CalculateLayout(measure.DC(), sizeDefault, false);
        if (pButton->IsSeparator() && nColumnExtent == 0)
            sizeButton = CSize(0, 0);
        if (pPrevious && nColumnExtent + sizeButton.cy > nUsable && !pButton->IsSeparator()) {
            pPrevious->SetWrap(nKind, true);
            ++nColumns;
            nColumnExtent = 0;
        }
        nColumnExtent += sizeButton.cy;
        pPrevious = pButton;
    }
    return nColumns;
}

void CVzToolControlBar::SizeToLength(int nLength, bool bVertical)
{
    if ((m_nBarFlags & kBarPanelMode) || GetButtonCount() == 0)
        return;
    const CSize sizeDefault = GetDefaultButtonSize();
    if (!IsFloating() && IsFullRowLayout()) {
        if (!bVertical) {
            WrapToWidth(nLength, kNoLimit);
            return;
        }
        // The tallest columns that still leave the bar no taller than the length.
        for (int nHeight = std::max<int>(sizeDefault.cy, nLength - sizeDefault.cy); nHeight > 0;
             nHeight -= sizeDefault.cy / 2) {
            WrapToHeight(nHeight);
            if (CalcButtonsSize(true).cy <= nLength)
                break;
        }
        return;
    }
    if (!IsFloating()) {
        if (bVertical)
            WrapToWidth(kNoLimit, nLength);
        else
            WrapToWidth(nLength, kNoLimit);
        return;
    }
    const int nHalfDefault = sizeDefault.cx / 2;
    if (bVertical) {
        if (nLength >= kNoLimit) {
            WrapToWidth(kNoLimit, kNoLimit);
            return;
        }
        // Widen the rows until the bar is no taller than the length.
        MONITORINFO info = {sizeof(info)};
        const int nWorkWidth = ::GetMonitorInfo(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info)
                                   ? int(info.rcWork.right - info.rcWork.left)
                                   : ::GetSystemMetrics(SM_CXSCREEN);
        int nTrial = nHalfDefault;
        int nMeasured = nTrial;
        for (;;) {
            WrapToWidth(nTrial, kNoLimit);
            const CSize size = CalcButtonsSize(false);
            nMeasured = size.cx;
            if (nTrial > nWorkWidth + nHalfDefault || size.cy <= nLength)
                break;
            nTrial += nHalfDefault;
        }
        WrapToWidth(nMeasured, kNoLimit);
        return;
    }
    // The smallest width that still gives as many rows as the full length.
    const int nRows = WrapToWidth(nLength, kNoLimit);
    int nLow = nHalfDefault;
    int nHigh = nLength;
    if (WrapToWidth(nLow, kNoLimit) != nRows) {
        while (nLow < nHigh) {
            const int nMiddle = (nLow + nHigh) / 2;
            if (WrapToWidth(nMiddle, kNoLimit) > nRows)
                nLow = nMiddle + 1;
            else
                nHigh = nMiddle;
        }
    } else {
        nHigh = nLow;
    }
    WrapToWidth(nHigh, kNoLimit);
    WrapToWidth(CalcButtonsSize(false).cx, kNoLimit);
}

// ---- Placing ----

namespace {
// An MDI document button of the menu bar (not one of its right-side buttons).
bool IsMdiDocButton(const CVzBarButton* pButton)
{
    return pButton->IsKindOf(RUNTIME_CLASS(CVzBarMdiDocButton)) &&
           !pButton->IsKindOf(RUNTIME_CLASS(CVzBarMdiRightButton));
}

// Right-to-left languages: each row moves to the right end of the work width as a block; an MDI
// document button stays where it is, ends the block before it and takes its width from the next.
void AlignRowsToTheRight(const CVzToolControlBar& bar, int nButtons, std::vector<CRect>& rects,
                         const std::vector<bool>& visible, int nWorkWidth, bool bRows, int nKind)
{
    int nBlockStart = 0, nBlockWidth = 0, nRoom = nWorkWidth;
    const auto moveBlock = [&](int nEnd) {
        const int nShift = nRoom - nBlockWidth - kRightToLeftRowSlack;
        for (int k = nBlockStart; k < nEnd; ++k)
            if (visible[size_t(k)] && nShift > 0)
                rects[size_t(k)].OffsetRect(nShift, 0);
    };
    for (int i = 0; i < nButtons; ++i) {
        const CVzBarButton* pButton = bar.GetButton(i);
        if (IsMdiDocButton(pButton)) {
            moveBlock(i);
            const int nWidth = visible[size_t(i)] ? rects[size_t(i)].Width() : 0;
            nRoom = nWorkWidth - (nWidth > 0 ? nWidth : kMdiDocButtonDefaultWidth);
            nBlockStart = i + 1;
            nBlockWidth = 0;
            continue;
        }
        if (visible[size_t(i)])
            nBlockWidth += rects[size_t(i)].Width();
        if (i == nButtons - 1 || (bRows && pButton->IsWrap(nKind))) {
            moveBlock(i + 1);
            nBlockStart = i + 1;
            nBlockWidth = 0;
            nRoom = nWorkWidth;
        }
    }
}

// The separators of a row reach across the extent of all its buttons.
void StretchRowSeparators(const CVzToolControlBar& bar, std::vector<CRect>& rects, const std::vector<bool>& visible,
                          int nFirst, int nLast, bool bHorz)
{
    int nLow = INT_MAX, nHigh = INT_MIN;
    for (int k = nFirst; k <= nLast; ++k) {
        if (!visible[size_t(k)])
            continue;
        nLow = std::min<int>(nLow, bHorz ? rects[size_t(k)].top : rects[size_t(k)].left);
        nHigh = std::max<int>(nHigh, bHorz ? rects[size_t(k)].bottom : rects[size_t(k)].right);
    }
    for (int k = nFirst; k <= nLast; ++k) {
        if (!visible[size_t(k)] || !bar.GetButton(k)->IsSeparator())
            continue;
        CRect& rc = rects[size_t(k)];
        if (bHorz)
            rc.SetRect(rc.left, nLow, rc.right, nHigh);
        else
            rc.SetRect(nLow, rc.top, nHigh, rc.bottom);
    }
}
} // namespace

void CVzToolControlBar::RecalcButtonLayout()
{
    if (!m_hWnd || !::IsWindow(m_hWnd) || GetButtonCount() == 0)
        return;
    const bool bHorz = IsHorizontalBar();
    const bool bFloating = IsFloating();
    const bool bPanel = (m_nBarFlags & kBarPanelMode) != 0;
    const bool bFullRow = IsFullRowLayout();
    // Columns of a vertical full-row bar fill from the right edge leftwards.
    const bool bColumns = bFullRow && !bHorz;
    // Rows end at wrap flags on these bars, and nothing is hidden for lack of room in full-row layout.
    const bool bRows = bFloating || bPanel || bFullRow;
    const int nKind = GetWrapKind();
    const int nRowGap = RowGapOf(*this);
    const CSize sizeDefault = GetDefaultButtonSize();
    CRect rcClient;
    GetClientRect(rcClient);
    CRect rcWork = rcClient;
    const UINT nTheme = ThemeNameId();
    const bool bOlderTheme = nTheme == kThemeOffice2000 || nTheme == kThemeOfficeXP;
    if (bFullRow && !bFloating) {
        const int nNudge = bOlderTheme ? kFullRowNudgeNear : kFullRowNudgeFar;
        rcWork.OffsetRect(bHorz ? 0 : -nNudge, bHorz ? nNudge : 0);
    }
    MeasureDC measure(*this, bHorz);

    // The content-expand button sits at the far end of a docked bar.
    const int nButtons = m_pContentExpand ? GetButtonCount() - 1 : GetButtonCount();
    if (m_pContentExpand) {
        const CSize sizeChevron = m_pContentExpand->CalculateLayout(measure.DC(), sizeDefault, bHorz);
        m_pContentExpand->m_arrHidden.RemoveAll();
        if (bFloating || bPanel) {
            m_pContentExpand->SetVisible(false);
            m_pContentExpand->SetRect(CRect(CPoint(0, 0), sizeChevron));
        } else {
            m_pContentExpand->SetVisible(true);
            CRect rcChevron = bHorz ? CRect(rcWork.right - sizeChevron.cx, rcClient.top, rcWork.right, rcClient.bottom)
                                    : CRect(rcClient.left, rcWork.bottom - sizeChevron.cy, rcClient.right,
                                            rcWork.bottom);
            if (bFullRow && (bOlderTheme || nTheme == kThemeSkin)) {
                const int nNudge = nTheme == kThemeSkin ? kFullRowNudgeFar : kFullRowNudgeNear;
                rcChevron.OffsetRect(bHorz ? 0 : nNudge, bHorz ? -nNudge : 0);
            }
            m_pContentExpand->SetRect(rcChevron);
            const CSize sizeMargin = ContentExpandMarginOf();
            if (bHorz)
                rcWork.right -= sizeChevron.cx + sizeMargin.cx;
            else
                rcWork.bottom -= sizeChevron.cy + sizeMargin.cy;
        }
    }

    std::vector<CRect> rects(size_t(nButtons), CRect(0, 0, 0, 0));
    std::vector<bool> visible(size_t(nButtons), false);
    std::set<int> hidden;
    bool bOverflow = false;
    const auto rowStart = [&]() { return bColumns ? CPoint(rcWork.right, rcWork.top) : rcWork.TopLeft(); };
    const int nDefaultThickness = bHorz ? sizeDefault.cy : sizeDefault.cx;
    CPoint ptCursor = rowStart();
    int nThickness = nDefaultThickness;
    int nLastVisible = -1;
    const auto along = [bHorz](const CRect& rc) { return bHorz ? rc.Width() : rc.Height(); };
    for (int i = 0; i < nButtons; ++i) {
        CVzBarButton* pButton = m_arrButtons[i];
        bool bVisible =
            !IsHiddenStyle(pButton) && !(pButton->IsSeparator() && IsHiddenStyle(GetButton(i + 1)));
        if (bVisible) {
            pButton->SetVerticalPlacement(!bHorz && !bPanel);
            if (pButton->IsSeparator() && (nLastVisible < 0 || m_arrButtons[nLastVisible]->IsSeparator()))
                bVisible = false;
        }
        if (!bVisible)
            continue;
        const CSize sizeButton = pButton->CalculateLayout(measure.DC(), sizeDefault, bHorz);
        rects[size_t(i)] = bColumns ? CRect(CPoint(ptCursor.x - sizeButton.cx, ptCursor.y), sizeButton)
                                    : CRect(ptCursor, sizeButton);
        visible[size_t(i)] = true;
        nLastVisible = i;
        nThickness = std::max<int>(nThickness, bHorz ? sizeButton.cy : sizeButton.cx);
        if (bRows && pButton->IsWrap(nKind)) {
            // A wrap flag ends the row (column); the next starts below it (to its left).
            if (bColumns)
                ptCursor = CPoint(ptCursor.x - nThickness - nRowGap, rcWork.top);
            else if (bHorz)
                ptCursor = CPoint(rcWork.left, ptCursor.y + nThickness + nRowGap);
            else
                ptCursor = CPoint(ptCursor.x + nThickness + nRowGap, rcWork.top);
            nThickness = nDefaultThickness;
            continue;
        }
        (bHorz ? ptCursor.x : ptCursor.y) += bHorz ? sizeButton.cx : sizeButton.cy;
        const int nOverflow = bHorz ? ptCursor.x - rcWork.right : ptCursor.y - rcWork.bottom;
        if (nOverflow <= 0 || bFullRow)
            continue;
        // Make room: hide the earlier button whose extent covers the overflow most closely (the first of
        // equals); only when none is large enough does the overflowing button itself go.
        int nChosen = -1;
        for (int j = 0; j < i; ++j) {
            if (!visible[size_t(j)] || m_arrButtons[j]->IsSeparator() || along(rects[size_t(j)]) < nOverflow)
                continue;
            if (nChosen < 0 || along(rects[size_t(j)]) < along(rects[size_t(nChosen)]))
                nChosen = j;
        }
        int nFreed = 0;
        if (nChosen >= 0) {
            nFreed = along(rects[size_t(nChosen)]);
            visible[size_t(nChosen)] = false;
            hidden.insert(nChosen);
            int nPrev = nChosen - 1;
            while (nPrev >= 0 && !visible[size_t(nPrev)])
                --nPrev;
            int nNext = nChosen + 1;
            while (nNext <= i && !visible[size_t(nNext)])
                ++nNext;
            if (nPrev >= 0 && nNext <= i && m_arrButtons[nPrev]->IsSeparator() &&
                m_arrButtons[nNext]->IsSeparator()) {
                nFreed += along(rects[size_t(nPrev)]);
                visible[size_t(nPrev)] = false;
            }
            for (int k = nChosen + 1; k <= i; ++k)
                if (visible[size_t(k)])
                    rects[size_t(k)].OffsetRect(bHorz ? -nFreed : 0, bHorz ? 0 : -nFreed);
        } else {
            nFreed = along(rects[size_t(i)]);
            visible[size_t(i)] = false;
            if (!pButton->IsSeparator())
                hidden.insert(i);
        }
        (bHorz ? ptCursor.x : ptCursor.y) -= nFreed;
        if (!bFloating && !bPanel)
            bOverflow = true;
        nLastVisible = -1;
        for (int k = i; k >= 0 && nLastVisible < 0; --k)
            if (visible[size_t(k)])
                nLastVisible = k;
    }

    // After an overflow no separator leads or ends the visible buttons.
    if (bOverflow) {
        for (int i = 0; i < nButtons; ++i) {
            if (!visible[size_t(i)])
                continue;
            if (!m_arrButtons[i]->IsSeparator())
                break;
            const int nExtent = along(rects[size_t(i)]);
            visible[size_t(i)] = false;
            for (int k = i + 1; k < nButtons; ++k)
                rects[size_t(k)].OffsetRect(bHorz ? -nExtent : 0, bHorz ? 0 : -nExtent);
        }
        for (int i = nButtons - 1; i >= 0; --i) {
            if (!visible[size_t(i)])
                continue;
            if (!m_arrButtons[i]->IsSeparator())
                break;
            visible[size_t(i)] = false;
        }
    }

    if ((bFullRow ? bHorz : (bHorz || bFloating || bPanel)) && IsRightToLeftLayout())
        AlignRowsToTheRight(*this, nButtons, rects, visible, rcWork.Width(), bRows, nKind);

    // Finish the rows: separators stretched across, other buttons centred on the row.
    const bool bSingleRow = !bRows;
    int nRowStart = 0;
    for (int i = 0; i < nButtons; ++i) {
        const bool bRowEnd = i == nButtons - 1 || (!bSingleRow && m_arrButtons[i]->IsWrap(nKind));
        if (!bRowEnd)
            continue;
        int nRowThickness = 0;
        for (int k = nRowStart; k <= i; ++k)
            if (visible[size_t(k)])
                nRowThickness =
                    std::max(nRowThickness, bHorz ? rects[size_t(k)].Height() : rects[size_t(k)].Width());
        for (int k = nRowStart; k <= i; ++k) {
            CRect& rc = rects[size_t(k)];
            if (!visible[size_t(k)])
                continue;
            if (m_arrButtons[k]->IsSeparator()) {
                if (bHorz)
                    rc.bottom = rc.top + nRowThickness;
                else
                    rc.left = rc.right - nRowThickness;
            } else if (bHorz) {
                rc.OffsetRect(0, (nRowThickness - rc.Height()) / 2);
            } else {
                rc.OffsetRect(-(nRowThickness - rc.Width()) / 2, 0);
            }
            if (bFloating)
                rc.OffsetRect(kFloatingOffsetX, kFloatingOffsetY);
        }
        if (!bSingleRow && !bPanel)
            StretchRowSeparators(*this, rects, visible, nRowStart, i, bHorz);
        nRowStart = i + 1;
    }
    if (bSingleRow) {
        // One row on a docked bar: every button centred on its own across the bar, separators (as thick
        // as the row) too.
        for (int i = 0; i < nButtons; ++i) {
            CRect& rc = rects[size_t(i)];
            if (!visible[size_t(i)])
                continue;
            if (bHorz) {
                rc.OffsetRect(0, rcClient.top + (rcClient.Height() - rc.Height()) / 2 - rc.top);
            } else {
                rc.OffsetRect(rcClient.left + (rcClient.Width() - rc.Width()) / 2 - rc.left, 0);
            }
        }
    }

    // Leading separators before the first shown button are hidden for good. Buttons hidden only for
    // lack of room do not count: the separator would stay hidden once the bar is wide again.
    for (int i = 0; i < nButtons && !bPanel; ++i) {
        CVzBarButton* pButton = m_arrButtons[i];
        if ((visible[size_t(i)] || hidden.count(i) != 0) && !pButton->IsSeparator())
            break;
        if (pButton->IsSeparator()) {
            pButton->ModifyStyle(CVzBarButton::kStyleHidden);
            visible[size_t(i)] = false;
        }
    }

    CPoint ptOffset(0, 0);
    if (!bFloating) {
        if (CVzPaintManager* pPM = ThemeOf())
            pPM->GetToolBarButtonOffset(ptOffset, bHorz);
        if (bPanel)
            ((m_dwStyle & CBRS_ORIENT_HORZ) ? ptOffset.y : ptOffset.x) += kPanelButtonOffset;
    }
    for (int i = 0; i < nButtons; ++i) {
        CVzBarButton* pButton = m_arrButtons[i];
        pButton->SetVisible(visible[size_t(i)]);
        CRect rc = rects[size_t(i)];
        if (visible[size_t(i)])
            rc.OffsetRect(ptOffset);
        pButton->SetRect(visible[size_t(i)] ? rc : CRect(0, 0, 0, 0));
    }

    // The hidden list in bar order, with the first separator between two groups of hidden buttons.
    if (m_pContentExpand) {
        int nPrevHidden = -1;
        for (const int nIndex : hidden) {
            if (IsHiddenStyle(m_arrButtons[nIndex]))
                continue;
            if (nPrevHidden >= 0 && nIndex > nPrevHidden + 1) {
                for (int k = nPrevHidden + 1; k < nIndex; ++k) {
                    if (m_arrButtons[k]->IsSeparator()) {
                        m_pContentExpand->m_arrHidden.Add(m_arrButtons[k]);
                        break;
                    }
                }
            }
            m_pContentExpand->m_arrHidden.Add(m_arrButtons[nIndex]);
            nPrevHidden = nIndex;
        }
        if (IsInFixedMode()) {
            const DWORD dwStyle = m_pContentExpand->GetStyle();
            m_pContentExpand->SetStyle(m_pContentExpand->m_arrHidden.GetSize() > 0
                                           ? (dwStyle & ~CVzBarButton::kStyleDisabled)
                                           : (dwStyle | CVzBarButton::kStyleDisabled));
        }
    }
    OnLayoutHook();
}

DWORD CVzToolControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout)
{
    const DWORD dwStyle = CVzControlBar::RecalcDelayShow(lpLayout);
    if (!IsFloating() && (dwStyle & WS_VISIBLE))
        RecalcButtonLayout();
    return dwStyle;
}

void CVzToolControlBar::RequestFrameRecalc()
{
    CVzControlBar::RequestFrameRecalc();
    RecalcButtonLayout();
    if (!m_hWnd)
        return;
    Invalidate(TRUE);
    if (IsInFixedMode())
        UpdateWindow();
}

void CVzToolControlBar::OnSize(UINT nType, int cx, int cy)
{
    CVzControlBar::OnSize(nType, cx, cy);
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && IsFullRowLayout() && !(m_nBarFlags & kBarPanelMode))
        RewrapFullRow();
    // The bar being dragged only places its buttons; any other bar's new size is the frame's to lay out.
    if (stat_GetDraggingBar() == this)
        RecalcButtonLayout();
    else
        RequestFrameRecalc();
    RedrawToolBar();
}

void CVzToolControlBar::RewrapFullRow()
{
    // The frame sized the bar before it knew how many rows (columns) that extent takes; when they
    // change the bar's answer, the frame lays its bars out once more. The window itself may be thicker
    // than the answer (a row's bars share its thickness): comparing with it would never settle.
    const bool bHorz = IsHorizontalBar();
    const CSize sizeBefore = bHorz ? m_sizeDockedH : m_sizeDockedV;
    const CSize size = CalcLayoutSize(LM_STRETCH | (bHorz ? LM_HORZ : 0), -1);
    CFrameWnd* pFrame = GetParentFrame();
    if (size != sizeBefore && pFrame)
        pFrame->DelayRecalcLayout();
}

// ---- Painting ----

void CVzToolControlBar::PaintButtonsBackground(CDC& dc)
{
    PaintBarBackground(dc);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    dc.SetTextColor(pPM ? pPM->ColorByIndex(kBarTextColor, this) : ::GetSysColor(COLOR_BTNTEXT));
    dc.SetBkMode(TRANSPARENT);
    CollectRowBands(nullptr, &dc);
}

// One band per row of buttons: the client width over the row's buttons, closed by a wrapped button.
bool CVzToolControlBar::CollectRowBands(ToolbarChildPaintContext* pContext, CDC* pDC)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pPM || !pPM->IsToolBarGradientBackground(this))
        return false;
    CRect rcClient;
    GetClientRect(rcClient);
    const int nKind = GetWrapKind();
    // Rows lie one under another only on a horizontal bar; a vertical one is one band.
    const bool bHorz = IsHorizontalBar();
    int nTop = INT_MAX, nBottom = INT_MIN;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const CVzBarButton* pButton = m_arrButtons[i];
        if (pButton->IsVisible() && !pButton->IsSeparator() && !pButton->GetRect().IsRectEmpty()) {
            nTop = std::min<int>(nTop, pButton->GetRect().top);
            nBottom = std::max<int>(nBottom, pButton->GetRect().bottom);
        }
        if (((bHorz && pButton->IsWrap(nKind)) || i == GetButtonCount() - 1) && nTop < nBottom) {
            const CRect rcRow(rcClient.left, nTop, rcClient.right, nBottom);
            if (pContext)
                pContext->AddBand(rcRow, i);
            if (pDC && pDC->RectVisible(rcRow))
                pPM->PaintToolBarRowBackground(*pDC, this, i, rcRow);
            nTop = INT_MAX;
            nBottom = INT_MIN;
        }
    }
    return true;
}

void CVzToolControlBar::DoPaint(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(rcClient);
    if (rcClient.IsRectEmpty())
        return;
    // Hosted controls paint themselves: the buffer is not copied over them.
    CVzPaintManager::stat_ExcludeChildAreas(pDC->GetSafeHdc(), m_hWnd);
    CVzMemoryDC dc(pDC, &rcClient);
    PaintButtonsBackground(dc);
    CVzPaintManager* pPM = ThemeOf();
    CFont* pFont = GetButtonFont(IsHorizontalBar());
    CFont* pOldFont = pFont ? dc.SelectObject(pFont) : nullptr;
    CVzBarButton* pDropHighlight = nullptr;
    for (int i = 0; i < GetButtonCount(); ++i) {
        CVzBarButton* pButton = m_arrButtons[i];
        if (!pButton->IsVisible() || IsHiddenStyle(pButton) || !dc.RectVisible(pButton->GetRect()))
            continue;
        if (pButton->IsSeparator()) {
            if (pPM)
                PaintSeparatorButton(dc, *pPM, *pButton);
            continue;
        }
        pButton->Paint(dc);
        if (m_pCustomizeSite && pButton->IsCustomizeDropHighlight())
            pDropHighlight = pButton;
    }
    PaintCustomizeMarks(dc, pDropHighlight);
    if (pOldFont)
        dc.SelectObject(pOldFont);
    if (pPM)
        pPM->NotifyAfterPaint(this);
}

void CVzToolControlBar::PaintSeparatorButton(CDC& dc, CVzPaintManager& theme, const CVzBarButton& separator)
{
    const bool bHorz = IsHorizontalBar();
    const bool bFullRow = IsFullRowLayout();
    if (!separator.IsWrap(GetWrapKind())) {
        // Buttons stacked on a vertical bar, in its columns too, are divided by horizontal lines.
        const bool bVerticalLine = bHorz;
        CRect rcLine = separator.GetRect();
        if (bVerticalLine)
            rcLine.DeflateRect(0, kSeparatorInset);
        else
            rcLine.DeflateRect(kSeparatorInset, 0);
        theme.PaintSeparator(dc, rcLine, bVerticalLine, true, this);
        return;
    }
    // A separator that ends a row divides the rows: a line across the bar in the gap after its row.
    const int nGap = RowGapOf(*this);
    if (nGap <= 0)
        return;
    CRect rcClient;
    GetClientRect(rcClient);
    CRect rcRow;
    int nRowEnd = bHorz ? INT_MIN : INT_MAX;
    const int nIndex = FindButtonIndex(&separator);
    for (int k = nIndex; k >= 0; --k) {
        const CVzBarButton* pButton = m_arrButtons[k];
        if (k < nIndex && pButton->IsWrap(GetWrapKind()))
            break;
        if (!pButton->IsVisible() || pButton->GetRect().IsRectEmpty())
            continue;
        nRowEnd = bHorz ? std::max<int>(nRowEnd, pButton->GetRect().bottom)
                        : std::min<int>(nRowEnd, pButton->GetRect().left);
    }
    CRect rcLine = bHorz ? CRect(rcClient.left, nRowEnd, rcClient.right, nRowEnd + nGap)
                         : CRect(nRowEnd - nGap, rcClient.top, nRowEnd, rcClient.bottom);
    if (bFullRow && m_pContentExpand && m_pContentExpand->IsVisible()) {
        const CRect rcChevron = m_pContentExpand->GetRect();
        if (bHorz)
            rcLine.right = std::min<int>(rcLine.right, rcChevron.left - kRowLineChevronGap);
        else
            rcLine.bottom = std::min<int>(rcLine.bottom, rcChevron.top - kRowLineChevronGap);
    }
    if (!rcLine.IsRectEmpty())
        theme.PaintSeparator(dc, rcLine, !bHorz, true, this);
}
