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
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {
// The distance between wrapped rows; the themes give none of their own.
constexpr int kRowGap = 0;
// Room kept between the last button and the content-expand button.
constexpr int kContentExpandMargin = 0;
// A floating bar's buttons sit this far from its client area's corner.
constexpr int kFloatingOffsetX = 2, kFloatingOffsetY = 1;
// A bar outside a frame (no dock site) grows this much across its buttons.
constexpr int kPlainWindowExtra = 4;
// A bar in full-row layout wraps its rows this much inside its client width.
constexpr int kFullRowMargin = 6;
// Separators are drawn this much shorter than their rectangle at each end.
constexpr int kSeparatorInset = 2;
// The theme's colour of bar texts.
constexpr int kBarTextColor = 1015;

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
    // Tool bars keep their place in shared rows, in customize mode too: the drags of customize mode
    // aim at buttons where the bars stood before the mode began.
    return false;
}

bool CVzToolControlBar::IsFullRowWrapping() const
{
    // Rows across a horizontal bar; a vertical bar keeps its single column.
    return IsHorizontalBar() && !(m_nBarFlags & kBarPanelMode) && IsFullRowLayout();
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
    if (GetButtonCount() > 0) {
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
        SizeToLength(nWrap, bVertical);
        size = CalcButtonsSize(!bHorzMode);
        if (bHorzMode && (m_dwStyle & CBRS_SIZE_DYNAMIC) && IsFullRowWrapping() &&
            !(m_nLayoutFlags & kLayoutReentered)) {
            // The row is the bar's: the buttons wrap inside the width the dock bar gave it.
            const int nRowWidth = FullRowWrapWidth(size.cx, nWrap);
            if (nRowWidth != nWrap) {
                m_nLayoutFlags |= kLayoutReentered | kLayoutWrapped;
                const CSize sizeWrapped = CalcLayoutSize(dwMode, nRowWidth);
                if (nWrap != kNoLimit)
                    RecalcButtonLayout();
                m_nLayoutFlags &= ~kLayoutReentered;
                return sizeWrapped;
            }
        }
        if (nWrap != kNoLimit)
            RecalcButtonLayout();
        if (m_pContentExpand && m_pContentExpand->m_arrHidden.GetSize() == 0)
            size = CalcButtonsSize(!bHorzMode);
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

int CVzToolControlBar::FullRowWrapWidth(int nButtonsWidth, int nWrap) const
{
    CRect rcClient(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(rcClient);
    // A bar that was never placed has no width of its own yet: it takes the answer as it is.
    if (rcClient.Width() <= 0)
        return nWrap;
    int nMargin = kFullRowMargin;
    if (m_pContentExpand && m_pContentExpand->IsVisible())
        nMargin += m_pContentExpand->GetRect().Width();
    if (nButtonsWidth <= rcClient.Width() - nMargin)
        return nWrap;
    return std::max(1, int(rcClient.Width()) - nMargin);
}

CSize CVzToolControlBar::CalcButtonsSize(bool bVertical)
{
    const CSize sizeDefault = GetDefaultButtonSize();
    if (GetButtonCount() == 0)
        return sizeDefault;
    const bool bPanel = (m_nBarFlags & kBarPanelMode) != 0;
    const bool bStack = bVertical && !bPanel;
    const bool bFloating = IsFloating();
    const bool bFullRow = !bVertical && IsFullRowWrapping();
    const int nKind = GetWrapKind();
    int nX = 0, nY = 0, nP = 0, nR = 0, nWraps = 0;
    int nT = sizeDefault.cy;
    MeasureDC measure(*this, !bStack);
    for (int i = 0; i < GetButtonCount(); ++i) {
        CVzBarButton* pButton = m_arrButtons[i];
        if (IsHiddenStyle(pButton) || (pButton->IsSeparator() && IsHiddenStyle(GetButton(i + 1))))
            continue;
        if (pButton == m_pContentExpand && bFloating)
            continue;
        if (pButton == m_pContentExpand && bFullRow) {
            // Beside the rows, not in one of them.
            nX += pButton->CalculateLayout(measure.DC(), sizeDefault, true).cx;
            if (nWraps > 0)
                m_nLayoutFlags |= kLayoutWrapped;
            continue;
        }
        CSize sizeButton = pButton->CalculateLayout(measure.DC(), sizeDefault, !bStack);
        if (!bStack && pButton->IsSeparator() && (nR == 0 || pButton->IsWrap(nKind)))
            sizeButton = CSize(0, 0);
        if (bStack) {
            nX = std::max<int>(nX, sizeButton.cx);
            nY = std::max<int>(nY, nP + sizeButton.cy);
            nP += sizeButton.cy;
            continue;
        }
        nT = std::max<int>(nT, sizeButton.cy);
        nR += sizeButton.cx;
        nX = std::max(nX, nR);
        nY = std::max<int>(nY, nP + sizeButton.cy);
        if (pButton->IsWrap(nKind)) {
            nP += nT + kRowGap;
            nT = sizeDefault.cy;
            nR = 0;
            ++nWraps;
        }
    }
    CSize size(std::max<int>(nX, sizeDefault.cx), std::max<int>(nY, sizeDefault.cy));
    if (bVertical)
        size.cy += kRowGap;
    else
        size.cx += kRowGap / 2;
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
    if (!IsFloating()) {
        if (bVertical)
            WrapToWidth(kNoLimit, nLength);
        else
            WrapToWidth(nLength, kNoLimit);
        return;
    }
    const int nHalfDefault = GetDefaultButtonSize().cx / 2;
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

void CVzToolControlBar::RecalcButtonLayout()
{
    if (!m_hWnd || !::IsWindow(m_hWnd) || GetButtonCount() == 0)
        return;
    const bool bHorz = IsHorizontalBar();
    const bool bFloating = IsFloating();
    const bool bPanel = (m_nBarFlags & kBarPanelMode) != 0;
    // Full-row rows end at wrap flags as a floating bar's do, and nothing is hidden for lack of room.
    const bool bFullRow = IsFullRowWrapping();
    const bool bRows = bFloating || bPanel || bFullRow;
    const int nKind = GetWrapKind();
    const CSize sizeDefault = GetDefaultButtonSize();
    CRect rcClient;
    GetClientRect(rcClient);
    CRect rcWork = rcClient;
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
            if (bHorz) {
                m_pContentExpand->SetRect(
                    CRect(rcWork.right - sizeChevron.cx, rcClient.top, rcWork.right, rcClient.bottom));
                rcWork.right -= sizeChevron.cx + kContentExpandMargin;
            } else {
                m_pContentExpand->SetRect(
                    CRect(rcClient.left, rcWork.bottom - sizeChevron.cy, rcClient.right, rcWork.bottom));
                rcWork.bottom -= sizeChevron.cy + kContentExpandMargin;
            }
        }
    }

    std::vector<CRect> rects(size_t(nButtons), CRect(0, 0, 0, 0));
    std::vector<bool> visible(size_t(nButtons), false);
    std::set<int> hidden;
    bool bOverflow = false;
    CPoint ptCursor = rcWork.TopLeft();
    int nThickness = bHorz ? sizeDefault.cy : sizeDefault.cx;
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
        rects[size_t(i)] = CRect(ptCursor, sizeButton);
        visible[size_t(i)] = true;
        nLastVisible = i;
        nThickness = std::max<int>(nThickness, bHorz ? sizeButton.cy : sizeButton.cx);
        if (bRows && pButton->IsWrap(nKind)) {
            // A wrap flag ends the row; the next starts below it.
            ptCursor = bHorz ? CPoint(rcWork.left, ptCursor.y + nThickness + kRowGap)
                             : CPoint(ptCursor.x + nThickness + kRowGap, rcWork.top);
            nThickness = bHorz ? sizeDefault.cy : sizeDefault.cx;
            continue;
        }
        (bHorz ? ptCursor.x : ptCursor.y) += bHorz ? sizeButton.cx : sizeButton.cy;
        const int nOverflow = bHorz ? ptCursor.x - rcWork.right : ptCursor.y - rcWork.bottom;
        if (nOverflow <= 0 || bFullRow)
            continue;
        // Make room: hide the button whose extent covers the overflow most closely. The overflowing
        // button competes too and wins ties, so among equal buttons the trailing ones go.
        int nChosen = -1;
        for (int j = 0; j <= i; ++j) {
            if (!visible[size_t(j)] || m_arrButtons[j]->IsSeparator() || along(rects[size_t(j)]) < nOverflow)
                continue;
            if (nChosen < 0 || along(rects[size_t(j)]) <= along(rects[size_t(nChosen)]))
                nChosen = j;
        }
        int nFreed = 0;
        if (nChosen >= 0 && nChosen < i) {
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
        nRowStart = i + 1;
    }
    if (bSingleRow) {
        // One row on a docked bar: every button centred on its own across the bar.
        for (int i = 0; i < nButtons; ++i) {
            CRect& rc = rects[size_t(i)];
            if (!visible[size_t(i)])
                continue;
            if (m_arrButtons[i]->IsSeparator()) {
                if (bHorz)
                    rc.SetRect(rc.left, rcClient.top, rc.right, rcClient.bottom);
                else
                    rc.SetRect(rcClient.left, rc.top, rcClient.right, rc.bottom);
            } else if (bHorz) {
                rc.OffsetRect(0, rcClient.top + (rcClient.Height() - rc.Height()) / 2 - rc.top);
            } else {
                rc.OffsetRect(rcClient.left + (rcClient.Width() - rc.Width()) / 2 - rc.left, 0);
            }
        }
    }

    // Leading separators before the first visible button are hidden for good.
    for (int i = 0; i < nButtons; ++i) {
        CVzBarButton* pButton = m_arrButtons[i];
        if (visible[size_t(i)] && !pButton->IsSeparator())
            break;
        if (pButton->IsSeparator()) {
            pButton->ModifyStyle(CVzBarButton::kStyleHidden);
            visible[size_t(i)] = false;
        }
    }

    CPoint ptOffset(0, 0);
    if (!bFloating) {
        if (CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager())
            pPM->GetToolBarButtonOffset(ptOffset, bHorz);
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
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && IsFullRowWrapping())
        RewrapFullRow();
    RecalcButtonLayout();
    Invalidate(TRUE);
}

void CVzToolControlBar::RewrapFullRow()
{
    // The frame sized the bar before it knew how many rows that width takes; when the rows change
    // the bar's height, the frame lays its bars out once more.
    CRect rcWindow;
    GetWindowRect(rcWindow);
    const CSize size = CalcLayoutSize(LM_HORZ | LM_STRETCH, -1);
    CFrameWnd* pFrame = GetParentFrame();
    if (size.cy != rcWindow.Height() && pFrame)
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
    int nTop = INT_MAX, nBottom = INT_MIN;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const CVzBarButton* pButton = m_arrButtons[i];
        if (pButton->IsVisible() && !pButton->IsSeparator() && !pButton->GetRect().IsRectEmpty()) {
            nTop = std::min<int>(nTop, pButton->GetRect().top);
            nBottom = std::max<int>(nBottom, pButton->GetRect().bottom);
        }
        if ((pButton->IsWrap(nKind) || i == GetButtonCount() - 1) && nTop < nBottom) {
            const CRect rcRow(rcClient.left, nTop, rcClient.right, nBottom + 1);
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
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    CFont* pFont = GetButtonFont(IsHorizontalBar());
    CFont* pOldFont = pFont ? dc.SelectObject(pFont) : nullptr;
    const bool bHorz = IsHorizontalBar();
    for (int i = 0; i < GetButtonCount(); ++i) {
        CVzBarButton* pButton = m_arrButtons[i];
        if (!pButton->IsVisible() || IsHiddenStyle(pButton) || !dc.RectVisible(pButton->GetRect()))
            continue;
        if (!pButton->IsSeparator()) {
            pButton->Paint(dc);
            continue;
        }
        CRect rcLine = pButton->GetRect();
        if (bHorz)
            rcLine.DeflateRect(0, kSeparatorInset);
        else
            rcLine.DeflateRect(kSeparatorInset, 0);
        if (pPM)
            pPM->PaintSeparator(dc, rcLine, bHorz, true, this);
    }
    PaintCustomizeMarks(dc);
    if (pOldFont)
        dc.SelectObject(pOldFont);
    if (pPM)
        pPM->NotifyAfterPaint(this);
}
