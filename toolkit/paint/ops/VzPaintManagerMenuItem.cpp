// Menu items in the classic look: background and highlight, text with its accelerator and second line,
// the sub-menu arrow, the icon area with icon, check mark or dot, the in-place field, and separators.
//
// Sections: item, icon area, in-place field, separator.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/ops/VzPaintMenuSource.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

constexpr int kIdFace = 1000, kIdText = 1018, kIdSelectedText = 1019, kIdDisabledText = 1020;
constexpr int kIdLight = 1006, kIdShadow = 1009;
constexpr int kTextInset = 3, kAccelGap = 16, kMarkInset = 2, kMarkOffset = 3;
constexpr int kSubMenuArrowWidth = 15, kAxisH = 0;

} // namespace

// ---- Item ----

void CVzPaintManager::PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (::IsRectEmpty(&data.m_rcItem))
        return;
    const bool bRTL = VzPaintMenu::IsRightToLeft(data.m_pSource);
    const auto color = [&](int nIndex) { return ColorByIndex(nIndex, data.m_pSource, data.m_lParam); };
    COLORREF clrBackground = color(kIdFace);
    COLORREF clrText = color(data.m_bEnabled ? kIdText : kIdDisabledText);
    if (data.m_bSelected) {
        clrBackground = color(COLOR_HIGHLIGHT);
        clrText = color(kIdSelectedText);
    }
    dc.FillSolidRect(&data.m_rcRow, color(kIdFace));
    if (data.m_bAlternativeBackground) {
        dc.FillRect(&data.m_rcRow, &brushLightFace);
        const RECT& row = data.m_rcRow;
        if (!data.m_bBlockContinuesAbove)
            dc.FillSolidRect(row.left, row.top, row.right - row.left, 1, color(COLOR_BTNSHADOW));
        if (!data.m_bBlockContinuesBelow)
            dc.FillSolidRect(row.left, row.bottom - 1, row.right - row.left, 1, color(COLOR_BTNHIGHLIGHT));
    }
    RECT rcItem = data.m_rcItem;
    const int w = data.m_nIconAreaWidth;
    const bool bIconSpace = (data.m_pIcon && !data.m_pIcon->IsEmpty()) || data.m_bChecked || data.m_bRadio;
    // With an icon or mark the highlight starts right of the icon area; without, it spans the item.
    if (bIconSpace) {
        (bRTL ? rcItem.right : rcItem.left) += bRTL ? -w : w;
        ++rcItem.left;
    }
    if (!(data.m_bAlternativeBackground && !data.m_bSelected))
        dc.FillSolidRect(&rcItem, clrBackground);
    if (!bIconSpace)
        (bRTL ? rcItem.right : rcItem.left) += bRTL ? -w : w;
    ::InflateRect(&rcItem, -kTextInset, -kTextInset);
    const COLORREF clrOldText = dc.SetTextColor(clrText);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    ::InflateRect(&rcItem, -kTextInset, 0);
    HGDIOBJ hOldFont =
        ::SelectObject(dc.m_hDC, data.m_hFont ? HGDIOBJ(data.m_hFont) : fontNormal.GetSafeHandle());

    RECT rcText, rcSecond;
    VzPaintMenu::PlaceTexts(dc, rcItem, data, bRTL, rcText, rcSecond);
    const bool bOverride = data.m_clrForceText != COLORREF(-1);
    if (bOverride)
        dc.SetTextColor(data.m_clrForceText);
    const auto drawLine = [&](LPCWSTR lpszText, RECT rc) {
        if (!lpszText || !*lpszText)
            return;
        const SIZE size = VzPaintMenu::MeasureLine(dc, lpszText, bRTL);
        if (bRTL) {
            rc.left = rc.right - size.cx;
            if (data.m_bEnabled) {
                dc.DrawText(lpszText, -1, &rc, DT_SINGLELINE | VzPaintMenu::MirrorFlags(true));
            } else {
                const COLORREF clrCurrent = dc.GetTextColor();
                RECT rcShade = rc;
                ::OffsetRect(&rcShade, 1, 1);
                dc.SetTextColor(bOverride ? data.m_clrForceText : color(COLOR_BTNHIGHLIGHT));
                dc.DrawText(lpszText, -1, &rcShade, DT_SINGLELINE | VzPaintMenu::MirrorFlags(true));
                dc.SetTextColor(color(kIdDisabledText));
                dc.DrawText(lpszText, -1, &rc, DT_SINGLELINE | VzPaintMenu::MirrorFlags(true));
                dc.SetTextColor(clrCurrent);
            }
        } else if (bOverride) {
            dc.DrawText(lpszText, -1, &rc, DT_SINGLELINE);
        } else {
            dc.DrawState(CPoint(rc.left, rc.top), CSize(size.cx, size.cy), lpszText,
                         DST_PREFIXTEXT | (data.m_bEnabled ? 0u : UINT(DSS_DISABLED)), TRUE, 0,
                         (CBrush*)nullptr);
        }
    };
    drawLine(data.m_sText, rcText);
    if (data.m_sSecondLineText && *data.m_sSecondLineText) {
        HGDIOBJ hFont = ::SelectObject(dc.m_hDC, fontNormal.GetSafeHandle());
        const COLORREF clrCurrent = dc.GetTextColor();
        if (!bRTL && !data.m_bEnabled)
            dc.SetTextColor(color(COLOR_BTNSHADOW));
        dc.DrawText(data.m_sSecondLineText, -1, &rcSecond, VzPaintMenu::MirrorFlags(bRTL) | DT_NOPREFIX);
        dc.SetTextColor(clrCurrent);
        ::SelectObject(dc.m_hDC, hFont);
    }
    if (data.m_sAccelText && *data.m_sAccelText) {
        const SIZE size = VzPaintMenu::MeasureLine(dc, data.m_sAccelText, bRTL);
        RECT rcAccel = rcItem;
        rcAccel.top += ((rcItem.bottom - rcItem.top) - size.cy) / 2;
        rcAccel.bottom = rcAccel.top + size.cy;
        if (bRTL)
            rcAccel.left = rcItem.left + kAccelGap, rcAccel.right = rcAccel.left + size.cx;
        else
            rcAccel.left = rcItem.right - size.cx - kAccelGap;
        drawLine(data.m_sAccelText, rcAccel);
    }
    dc.SetTextColor(clrText);

    if (data.m_bPopup) {
        const RECT rcArrow = VzPaintMenu::ArrowBox(data.m_rcItem, bRTL);
        if (data.m_bArrowAsGlyph) {
            const COLORREF colors[] = {0, color(data.m_bSelected ? kIdSelectedText : kIdText)};
            PaintGlyphCentered(dc, rcArrow, data.m_bSplitArrow ? glyphSubmenuArrowSplit : glyphSubmenuArrow,
                               colors);
        } else {
            COLORREF clrArrow = clrText;
            if (data.m_bSplitArrow) {
                RECT rcPart = data.m_rcItem;
                (bRTL ? rcPart.right : rcPart.left) = bRTL ? rcArrow.right : rcArrow.left;
                if (data.m_bSelected) {
                    clrArrow = color(data.m_bHotDropDownPart ? kIdLight : kIdText);
                    if (data.m_bAlternativeBackground)
                        dc.FillRect(&rcPart, &brushLightFace);
                    else
                        dc.FillSolidRect(&rcPart, color(kIdFace));
                } else {
                    const int x = bRTL ? rcArrow.right : rcArrow.left;
                    const RECT rcLine = {x - 1, rcText.top, x + 1, rcText.bottom};
                    PaintSeparator(dc, rcLine, true, true, data.m_pSource, data.m_lParam);
                }
            }
            VzPaintMenu::PaintMarlettArrow(dc, *this, rcArrow, bRTL, clrArrow);
        }
    }
    ::SelectObject(dc.m_hDC, hOldFont);
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(clrOldText);
    PaintMenuItemIcon(dc, data);
    PaintMenuItemInplaceEdit(dc, data);
}

// ---- Icon area ----

void CVzPaintManager::PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (::IsRectEmpty(&data.m_rcItem))
        return;
    const bool bRTL = VzPaintMenu::IsRightToLeft(data.m_pSource);
    const auto color = [&](int nIndex) { return ColorByIndex(nIndex, data.m_pSource, data.m_lParam); };
    const RECT box = VzPaintMenu::PlaceIconBox(data, bRTL);
    if (data.m_bCenterIconBox && data.m_bTallCheckFrame) {
        const RECT rcFrame = VzPaintMenu::TallCheckFrame(data.m_rcItem, bRTL);
        dc.FillRect(&rcFrame, &brushLightFace);
        stat_PaintCheckMark(dc, (rcFrame.left + rcFrame.right) / 2 - kMarkOffset,
                            (rcFrame.top + rcFrame.bottom) / 2 - kMarkOffset, color(kIdText));
        dc.Draw3dRect(&rcFrame, color(kIdShadow), color(kIdLight));
    }
    RECT rcMark = box;
    ::InflateRect(&rcMark, kMarkInset, kMarkInset);
    const bool bMarked = data.m_bChecked || data.m_bRadio;
    if (data.m_bIndeterminate)
        dc.FillRect(&rcMark, &brushLightestFaceSys);
    else if (bMarked)
        dc.FillRect(&rcMark, &brushLightFace);
    const bool bIcon = data.m_pIcon && !data.m_pIcon->IsEmpty();
    if (!bIcon) {
        PaintSysCmdGlyph(dc, data.m_nCmdId, box, data.m_bSelected, false, data.m_bEnabled);
    } else {
        VzPaintMenu::PaintIcon(*this, dc, box, data);
        if (data.m_bSelected && data.m_bEnabled && !bMarked)
            dc.Draw3dRect(&rcMark, color(kIdLight), color(kIdShadow));
    }
    if (!bMarked)
        return;
    if (!bIcon)
        VzPaintMenu::PaintMark(dc, box, data, color(kIdText));
    dc.Draw3dRect(&rcMark, color(kIdShadow), color(kIdLight));
}

// ---- In-place field ----

void CVzPaintManager::PaintMenuItemInplaceEdit(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (::IsRectEmpty(&data.m_rcItem) || ::IsRectEmpty(&data.m_rcInplaceEdit))
        return;
    const auto color = [&](int nIndex) { return ColorByIndex(nIndex, data.m_pSource, data.m_lParam); };
    RECT frame = data.m_rcInplaceEdit;
    frame.left -= 2, frame.top -= 2, frame.right += 2, frame.bottom += 3;
    const int nDropDown = GetDropDownButtonExtent(data.m_pSource, data.m_lParam);
    RECT rcFill = frame;
    if (data.m_bPopup)
        rcFill.right += nDropDown;
    dc.FillSolidRect(&rcFill, color(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE));
    if (data.m_bPopup) {
        PaintMenuItemInplaceDropDown(dc, data, frame, nDropDown, color(COLOR_WINDOW), color(kIdText));
    } else if (data.m_bEnabled) {
        dc.Draw3dRect(&frame, color(COLOR_3DFACE), color(COLOR_3DFACE));
        ::InflateRect(&frame, -1, -1);
        if (data.m_bSelected)
            dc.Draw3dRect(&frame, color(COLOR_BTNSHADOW), color(COLOR_BTNHIGHLIGHT));
        else
            dc.Draw3dRect(&frame, color(COLOR_3DFACE), color(COLOR_3DFACE));
    } else {
        RECT rc = frame;
        ::InflateRect(&rc, -2, -2);
        dc.Draw3dRect(&rc, color(COLOR_WINDOW), color(COLOR_WINDOW));
    }
    PaintMenuItemInplaceEditText(dc, data, RECT{frame.left + 5, frame.top + 2, frame.right - 2, frame.bottom - 2});
}

void CVzPaintManager::PaintMenuItemInplaceDropDown(CDC& dc, const PAINTMENUITEMDATA& data, RECT& frame,
                                                   int nDropDown, COLORREF clrWindow, COLORREF clrArrow)
{
    frame.right += nDropDown;
    if (data.m_bEnabled) {
        PAINTCOMBOFRAMEDATA combo(data.m_pSource, frame, data.m_bSelected, data.m_bSelected && data.m_bHotDropDownPart,
                                  true, false);
        combo.m_bInMenuItem = 1;
        PaintComboFrame(dc, combo);
    } else {
        RECT rc = frame;
        ::InflateRect(&rc, -2, -2);
        dc.Draw3dRect(&rc, clrWindow, clrWindow);
        const RECT rcArrow = {frame.right - nDropDown, frame.top, frame.right, frame.bottom};
        const COLORREF colors[] = {0, clrArrow};
        PaintGlyphCentered(dc, rcArrow, glyphArrowDownSmall, colors);
    }
    ::InflateRect(&frame, -1, -1);
    frame.right -= nDropDown;
}

void CVzPaintManager::PaintMenuItemInplaceEditText(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rcText)
{
    if (data.m_sInplaceEditText.IsEmpty())
        return;
    const bool bRTL = VzPaintMenu::IsRightToLeft(data.m_pSource);
    RECT rect = rcText;
    const COLORREF clrOld =
        dc.SetTextColor(ColorByIndex(data.m_bEnabled ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW, data.m_pSource, data.m_lParam));
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    HGDIOBJ hOldFont =
        ::SelectObject(dc.m_hDC, data.m_hFont ? HGDIOBJ(data.m_hFont) : fontNormal.GetSafeHandle());
    dc.DrawText(data.m_sInplaceEditText, &rect, DT_SINGLELINE | DT_NOPREFIX | VzPaintMenu::MirrorFlags(bRTL));
    ::SelectObject(dc.m_hDC, hOldFont);
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(clrOld);
}

// ---- Separator ----

void CVzPaintManager::PaintMenuSeparator(CDC& dc, const RECT& rect, int nIconAreaWidth,
                                         bool bAlternativeBackground, bool bNoIconColumn, CObject* pSource,
                                         LPARAM lParam)
{
    if (::IsRectEmpty(&rect))
        return;
    const auto color = [&](int nIndex) { return ColorByIndex(nIndex, pSource, lParam); };
    // Below a dropped-down gallery: a line at the top of the row across the item area.
    if (VzPaintMenu::IsGalleryMenuWithItems(pSource)) {
        RECT line = {rect.left + VzPaintMenu::kGallerySeparatorInset, rect.top,
                     rect.right - VzPaintMenu::kGallerySeparatorInset, rect.top + 2};
        dc.Draw3dRect(&line, color(COLOR_BTNSHADOW), color(COLOR_BTNHIGHLIGHT));
        return;
    }
    if (bAlternativeBackground)
        dc.FillRect(&rect, &brushLightFace);
    else
        dc.FillSolidRect(&rect, color(kIdFace));
    RECT line = rect;
    ::InflateRect(&line, -::GetSystemMetrics(SM_CXSMICON) / 2, 0);
    line.top = rect.top + (rect.bottom - rect.top - 2) / 2;
    line.bottom = line.top + 2;
    dc.Draw3dRect(&line, color(bAlternativeBackground ? kIdFace : kIdShadow), color(kIdLight));
}

int CVzPaintManager::GetMenuIconAreaMinWidth() const
{
    return -1;
}

SIZE CVzPaintManager::GetMenuToolButtonMinSize(SIZE& size, CObject*, LPARAM) const
{
    size = SIZE{};
    return size;
}

int CVzPaintManager::GetMenuSubMenuArrowWidth(CObject*, LPARAM) const
{
    return ScaleForDpi(kSubMenuArrowWidth, kAxisH);
}
