// CVzDurationWnd: painting through the theme (background, frame, parts, buttons) and the part colours.
#include "toolkit/pickers/partedit/VzDurationWnd.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

// Theme colour indexes.
constexpr int kColorWindow = COLOR_WINDOW, kColorFace = COLOR_3DFACE, kColorHighlight = COLOR_HIGHLIGHT,
              kColorHighlightText = COLOR_HIGHLIGHTTEXT, kColorButtonText = COLOR_BTNTEXT,
              kColorDisabledText = 1017;

} // namespace

// ---- Colours ----

COLORREF CVzDurationWnd::GetItemBkColor(const ITEM_INFO* pItem) const
{
    // COLORREF(-1) means no fill of its own, so the control's background shows through; only the
    // selected part can get a colour.
    if (!pItem || pItem != m_pSelectedItem)
        return COLORREF(-1);
    const bool bFocused = IsFocused();
    // Without the focus the selection shows only if the style asks for it, and then in the face
    // colour instead of the highlight.
    if (!bFocused && !(m_dwStyle & kStyleShowSelectionAlways))
        return COLORREF(-1);
    CVzPaintManager* pTheme = const_cast<CVzDurationWnd*>(this)->GetBridgePaintManager();
    if (!pTheme)
        return COLORREF(-1);
    return pTheme->ColorByIndex(bFocused ? kColorHighlight : kColorFace);
}

COLORREF CVzDurationWnd::GetItemTextColor(const ITEM_INFO* pItem) const
{
    // An explicit text colour wins over the disabled and the selected look.
    if (m_clrText != COLORREF(-1))
        return m_clrText;
    CVzPaintManager* pTheme = const_cast<CVzDurationWnd*>(this)->GetBridgePaintManager();
    if (!pTheme)
        return ::GetSysColor(COLOR_BTNTEXT);
    // Tested before the selection, so a disabled control never uses the highlight text colour.
    if (m_hWnd && !IsWindowEnabled())
        return pTheme->ColorByIndex(kColorDisabledText);
    if (pItem && pItem == m_pSelectedItem && IsFocused())
        return pTheme->ColorByIndex(kColorHighlightText);
    return pTheme->ColorByIndex(kColorButtonText);
}

// ---- Painting ----

void CVzDurationWnd::PaintBackground(CDC& dc, const RECT& rect)
{
    if (!dc.RectVisible(&rect))
        return;
    COLORREF color = m_clrBackground;
    // COLORREF(-1) stands for no colour set. Both indexes chosen here are system colour indexes,
    // so the same number works with or without a theme.
    if (color == COLORREF(-1)) {
        const bool bEnabled = !m_hWnd || IsWindowEnabled();
        CVzPaintManager* pTheme = GetBridgePaintManager();
        const int nIndex = bEnabled ? kColorWindow : kColorFace;
        color = pTheme ? pTheme->ColorByIndex(nIndex) : ::GetSysColor(nIndex);
    }
    dc.FillSolidRect(&rect, color);
}

void CVzDurationWnd::PaintFrame(CDC& dc, const RECT& rect)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    // Without a theme no frame is drawn, though the layout still reserves the border.
    if (!pTheme)
        return;
    CRect rcInner = rect;
    const CSize border = GetBorderSize();
    rcInner.DeflateRect(border.cx, border.cy);
    // Clipping out the interior confines the theme to the border, so it cannot paint over the
    // background already drawn there.
    dc.ExcludeClipRect(&rcInner);
    CVzPaintManager::PAINTCONTROLFRAMEDATA data(this, rect, true, (m_nOptions & kOptMouseInside) != 0,
                                                !m_hWnd || IsWindowEnabled(), IsFocused(), IsReadOnly());
    pTheme->PaintControlFrame(dc, data);
    ::SelectClipRgn(dc.m_hDC, nullptr);
}

void CVzDurationWnd::Paint(CDC& dc, const RECT& rect)
{
    if (!dc.RectVisible(&rect))
        return;
    // When an animation supplies the picture, the normal painting is skipped. Both early returns
    // come before any device context setting is changed, so they have nothing to restore.
    if (PaintAnimationFrame(dc))
        return;
    const HFONT hFont = GetFont();
    const HGDIOBJ hOldFont = hFont ? dc.SelectObject(hFont) : nullptr;
    const int nOldMode = dc.SetBkMode(TRANSPARENT);

    // Each layer covers the one before: background, frame, parts, then buttons.
    PaintBackground(dc, rect);
    const CSize border = GetBorderSize();
    if (border.cx > 0 || border.cy > 0)
        PaintFrame(dc, rect);

    for (INT_PTR i = m_arrItems.GetSize() - 1; i >= 0; --i) {
        const ITEM_INFO* pItem = m_arrItems[i];
        // Empty rectangles come from RecalcLayout: parts without text, or all of them when the
        // status is not 0.
        if (!pItem->m_bVisible || ::IsRectEmpty(&pItem->m_rcItem))
            continue;
        const COLORREF clrBack = GetItemBkColor(pItem);
        // The marker value must not reach FillSolidRect, since it is not a colour.
        if (clrBack != COLORREF(-1))
            dc.FillSolidRect(&pItem->m_rcItem, clrBack);
        dc.SetTextColor(GetItemTextColor(pItem));
        // DrawText takes a writable rectangle, so it gets a copy and the layout stays as it was.
        RECT rcText = pItem->m_rcItem;
        dc.DrawText(GetItemText(pItem), &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    CVzPaintManager* pTheme = GetBridgePaintManager();
    const bool bWindowEnabled = !m_hWnd || IsWindowEnabled();
    if (pTheme && HasSpinButtons()) {
        // A step needs a visible selected part to act on, so the buttons look disabled without
        // one.
        const bool bEnabled =
            bWindowEnabled && !IsReadOnly() && m_pSelectedItem && m_pSelectedItem->m_bVisible;
        // Draws either button from the same inputs; hot and pressed are separate states, so at
        // most one of the two is true.
        auto paintButton = [&](bool bUp) {
            const bool bPressed = m_nHotState == (bUp ? kHotUpPressed : kHotDownPressed);
            const bool bHot = m_nHotState == (bUp ? kHotUp : kHotDown);
            pTheme->PaintDurationSpinButton(dc, bUp ? m_rcUp : m_rcDown, bUp, bEnabled, bPressed, bHot, this);
        };
        // The active button goes second so that its look wins where the two overlap: down then up
        // while the up button is hot or pressed, else up then down.
        const bool bUpActive = m_nHotState == kHotUpPressed || m_nHotState == kHotUp;
        // The shared rows come from the rounding in RecalcLayout. With up hot, the calls are
        // paintButton(false) and then paintButton(true).
        paintButton(!bUpActive);
        paintButton(bUpActive);
    }
    // Unlike the spin buttons, the drop-down needs no selected part to look enabled.
    if (pTheme && HasDropDownButton())
        pTheme->PaintDurationDropDownButton(dc, m_rcDropDown, bWindowEnabled && !IsReadOnly(),
                                            m_nHotState == kHotDropDownPressed, m_nHotState == kHotDropDown,
                                            this);

    // The device context belongs to the caller, so its text mode and font are put back.
    dc.SetBkMode(nOldMode);
    if (hOldFont)
        dc.SelectObject(hOldFont);
}
