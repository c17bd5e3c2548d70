// CVzDurationWnd: layout of the buttons and the row, label visibility, hit testing and the ideal size.
#include "toolkit/pickers/partedit/VzDurationWnd.h"

#include "toolkit/paint/VzPaintManager.h"

#include <algorithm>

namespace {

// Parts start this far right of the frame's inner edge when aligned left or centred.
constexpr int kLeftGap = 2;
// The room the ideal size leaves beyond the parts and buttons, and its smallest height.
constexpr int kIdealExtraWidth = 8, kIdealMinHeight = 20;
// Sizes the base theme answers; the fall-back without a theme.
constexpr int kBaseButtonWidth = 15, kBaseButtonMargin = 1;

} // namespace

// ---- Metrics ----

CSize CVzDurationWnd::GetBorderSize() const
{
    // Layout, frame painting and the ideal size all read the border from here, so they stay in
    // step.
    return CSize(2, 2);
}

int CVzDurationWnd::GetSpinButtonWidth() const
{
    // The casts are needed because the theme lookup and its width query take a non-const window;
    // without a theme the base width applies.
    if (CVzPaintManager* pTheme = const_cast<CVzDurationWnd*>(this)->GetBridgePaintManager())
        return pTheme->GetDurationSpinButtonWidth(const_cast<CVzDurationWnd*>(this));
    return kBaseButtonWidth;
}

int CVzDurationWnd::GetDropDownButtonWidth() const
{
    // Asked separately from the spin width, since a theme may answer a different size for each.
    if (CVzPaintManager* pTheme = const_cast<CVzDurationWnd*>(this)->GetBridgePaintManager())
        return pTheme->GetDurationDropDownButtonWidth(const_cast<CVzDurationWnd*>(this));
    return kBaseButtonWidth;
}

CRect CVzDurationWnd::GetItemMargins(const ITEM_INFO* pItem) const
{
    // The rectangle holds four margins, not a position. Labels get none at the sides, so
    // separators sit close to their neighbours; a part with 14 pixels of text takes 16.
    if (pItem && pItem->IsLabel())
        return CRect(0, 1, 0, 1);
    return CRect(1, 1, 1, 1);
}

HFONT CVzDurationWnd::GetFont() const
{
    // Looks at the window's own font, then the parent's, then the stock fonts. The caller must not
    // delete the result, as it is borrowed in each case.
    HFONT hFont = m_hWnd ? reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)) : nullptr;
    if (!hFont && m_hWnd)
        if (const HWND hParent = ::GetParent(m_hWnd))
            hFont = reinterpret_cast<HFONT>(::SendMessage(hParent, WM_GETFONT, 0, 0));
    if (!hFont)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (!hFont)
        hFont = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
    return hFont;
}

// ---- Layout ----

void CVzDurationWnd::RecalcLayout()
{
    // The flag keeps a layout from starting inside another one. No return may be added between
    // setting and clearing it, or layout would stay blocked.
    if ((m_nOptions & kOptLayout) || !m_hWnd)
        return;
    m_nOptions |= kOptLayout;
    ::SetRectEmpty(&m_rcDropDown);
    ::SetRectEmpty(&m_rcUp);
    ::SetRectEmpty(&m_rcDown);
    ::SetRectEmpty(&m_rcButtonStrip);
    // Emptied rectangles make Paint skip the hidden parts, and every part when the status is not
    // 0. Label visibility must be settled before the widths are measured.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        ::SetRectEmpty(&m_arrItems[i]->m_rcItem);
        UpdateLabelVisibility(m_arrItems[i]);
    }

    CRect rcClient;
    GetClientRect(&rcClient);
    const CSize border = GetBorderSize();
    if (border.cx > 0 || border.cy > 0)
        rcClient.DeflateRect(border.cx, border.cy);
    CRect rc = rcClient;
    m_rcButtonStrip = rc;

    // Base margins, which a theme may overwrite.
    RECT margins = {kBaseButtonMargin, kBaseButtonMargin, kBaseButtonMargin, kBaseButtonMargin};
    if (CVzPaintManager* pTheme = GetBridgePaintManager())
        pTheme->GetDurationButtonMargins(margins, this);
    const bool bDropDown = HasDropDownButton(), bSpin = HasSpinButtons();
    // Space is taken from the right edge inwards. For a client 100 wide with base metrics the
    // inner right edge is 98: the drop-down spans 82 to 97 and leaves 81, the spin buttons span 65
    // to 80 and leave 64.
    if (bDropDown) {
        rc.right -= margins.right;
        m_rcDropDown = {rc.right - GetDropDownButtonWidth(), rc.top + margins.top, rc.right,
                        rc.bottom - margins.bottom};
        rc.right = m_rcDropDown.left - margins.left;
    }
    if (bSpin) {
        const int nRight = rc.right - margins.right, nLeft = nRight - GetSpinButtonWidth();
        const int nTop = rc.top + margins.top, nBottom = rc.bottom - margins.bottom;
        // The halves are rounded so that no gap opens between the buttons. With base margins and
        // inner edges 2 to 22, up is 3 to 12 and down 12 to 21; at 2 to 23 they are 3 to 13 and 12
        // to 22, sharing one row.
        const int nHalf = (rc.bottom - rc.top) / 2;
        m_rcUp = {nLeft, nTop, nRight, nBottom - nHalf + 1};
        m_rcDown = {nLeft, nTop + nHalf - 1, nRight, nBottom};
        rc.right = nLeft - margins.left;
    }
    // The strip spans everything right of the parts, gaps included; without buttons it is empty.
    m_rcButtonStrip.left = rc.right;
    rc.right -= (bDropDown || bSpin) ? 1 : 2;

    if (GetStatus() == 0) {
        // The screen's device context serves only to measure text; the previous font is selected
        // back before it is released.
        CWindowDC dcScreen(nullptr);
        const HFONT hFont = GetFont();
        const HGDIOBJ hOldFont = hFont ? dcScreen.SelectObject(hFont) : nullptr;
        int nSmallestLeft = rc.right;
        // Parts are placed from the last to the first against the right edge, each one moving the
        // edge left by its width.
        for (INT_PTR i = m_arrItems.GetSize() - 1; i >= 0; --i) {
            ITEM_INFO* pItem = m_arrItems[i];
            if (!pItem->m_bVisible)
                continue;
            const CString strText = GetItemText(pItem);
            CSize size(0, 0);
            // Empty text keeps a zero size, so the part gets a zero-width rectangle that Paint
            // skips.
            if (!strText.IsEmpty()) {
                CRect rcText(0, 0, 0, 0);
                dcScreen.DrawText(strText, &rcText, DT_CALCRECT | DT_SINGLELINE);
                const CRect itemMargins = GetItemMargins(pItem);
                size.cx = rcText.Width() + itemMargins.left + itemMargins.right;
                size.cy = rcText.Height() + itemMargins.top + itemMargins.bottom;
            }
            CRect rcItem = rc;
            rcItem.left = rc.right - size.cx;
            // The spare height is cut equally from top and bottom: a part 15 high in a row of 20
            // loses 2 on each side and ends up 16 high.
            const int nSpare = (rc.Height() - size.cy) / 2;
            rcItem.top += nSpare;
            rcItem.bottom -= nSpare;
            pItem->m_rcItem = rcItem;
            rc.right -= size.cx;
            nSmallestLeft = std::min(nSmallestLeft, int(rcItem.left));
        }
        if (hOldFont)
            dcScreen.SelectObject(hOldFont);

        if (m_nAlignment != kAlignRight) {
            // The row was built right-aligned, so other alignments shift it as a whole. With parts
            // starting at 40 and an inner left edge of 2, left alignment shifts by 36 and starts
            // them at 4; centring shifts by half, 18.
            int nShift = nSmallestLeft - rcClient.left;
            if (border.cx > 0)
                nShift -= kLeftGap;
            if (m_nAlignment == kAlignCenter)
                nShift = ::MulDiv(nShift, 1, 2);
            for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
                if (m_arrItems[i]->m_bVisible)
                    ::OffsetRect(&m_arrItems[i]->m_rcItem, -nShift, 0);
        }
    }
    m_nOptions &= BYTE(~kOptLayout);
}

void CVzDurationWnd::UpdateLabelVisibility(ITEM_INFO* pLabel)
{
    if (!pLabel || !pLabel->IsLabel())
        return;
    // A label follows the part it belongs to; one without an owner keeps its visibility.
    const ITEM_INFO* pOwner = FindLabelOwner(pLabel, false);
    if (!pOwner)
        return;
    const CString strTime = GetTimeSeparator(), strDate = GetDateSeparator();
    // Separators are recognised by comparing with the current date and time separators; other
    // label text, such as a unit, is treated differently below.
    const bool bSeparator = pLabel->m_strText == strTime || pLabel->m_strText == strDate;
    bool bVisible = true;
    // The order matters. A hidden part hides its labels; a separator leading the first visible
    // part has nothing to separate and goes; labels of any part but the last visible stay; after
    // the last one, a trailing separator goes but a trailing unit remains.
    if (!pOwner->m_bVisible)
        bVisible = false;
    else if (IsFirstVisibleItem(pOwner) && pLabel->m_bLeading && bSeparator)
        bVisible = false;
    else if (!IsLastVisibleItem(pOwner))
        bVisible = true;
    else
        bVisible = pLabel->m_bLeading || !bSeparator;
    pLabel->m_bVisible = bVisible ? 1 : 0;
}

// ---- Hit testing and size ----

int CVzDurationWnd::HitTest(POINT point) const
{
    if (!m_hWnd)
        return kHitNowhere;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.PtInRect(point))
        return kHitNowhere;
    // The buttons are tested before the strip that encloses them, and up before down, so a row
    // they share belongs to up. A button that is not shown has an empty rectangle and never
    // matches.
    if (::PtInRect(&m_rcDropDown, point))
        return kHitDropDown;
    if (::PtInRect(&m_rcUp, point))
        return kHitUp;
    if (::PtInRect(&m_rcDown, point))
        return kHitDown;
    if (::PtInRect(&m_rcButtonStrip, point))
        return kHitButtonStrip;
    // Covers everything left of the strip, including the border and blank space; ItemFromPoint
    // tells whether a part is really there.
    return kHitParts;
}

CSize CVzDurationWnd::CalcIdealSize() const
{
    const CSize border = GetBorderSize();
    // Relies on the item rectangles of the last RecalcLayout, so the parts add nothing before one
    // has run or while the status is not 0.
    CSize size(border.cx + kIdealExtraWidth, 0);
    int nHeight = 0;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        const ITEM_INFO* pItem = m_arrItems[i];
        if (!pItem->m_bVisible)
            continue;
        size.cx += pItem->m_rcItem.right - pItem->m_rcItem.left;
        nHeight = std::max(nHeight, int(pItem->m_rcItem.bottom - pItem->m_rcItem.top));
    }
    if (HasSpinButtons())
        size.cx += GetSpinButtonWidth();
    if (HasDropDownButton())
        size.cx += GetDropDownButtonWidth();
    // Example with both buttons at base width: parts 60 wide and 16 high give 2 + 8 + 60 + 15 + 15
    // = 100 wide; 16 + 2 = 18 is raised to 20 high.
    size.cy = std::max(nHeight + int(border.cy), kIdealMinHeight);
    return size;
}
