// The classic menu item in the theme's colours or in the system's menu colours.
#include "toolkit/paint/ops/VzPaintMenuClassicItem.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/ops/VzPaintMenuSource.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

// ColorByIndex takes these indexes and the Windows COLOR_ ones alike, so both kinds go through the
// same lambda below.
constexpr int kIdFace = 1000, kIdText = 1018, kIdSelectedText = 1019, kIdDisabledText = 1020;
constexpr int kIdLight = 1006;
constexpr int kTextInset = 3, kAccelGap = 16;

// The colours of one look: the classic one through the theme's indexes, the system's menu colours.
struct ItemColors
{
    // Both initialiser lists in ColorsOf fill these fields by position, and the shared COLORREF
    // type would let a reordering swap colours silently.
    COLORREF background, text, disabledShade, disabledText, glyphArrow;
};

// In the theme look selection wins over the disabled state for text, while disabledText keeps the
// disabled colour whatever the selection. There glyphArrow follows only the selection, so a glyph
// arrow is not greyed with its item.
ItemColors ColorsOf(CVzPaintManager& theme, const CVzPaintManager::PAINTMENUITEMDATA& data,
                    VzPaintMenu::ClassicItemLook look)
{
    const auto color = [&](int nIndex) { return theme.ColorByIndex(nIndex, data.m_pSource, data.m_lParam); };
    if (look == VzPaintMenu::ClassicItemLook::SystemColors) {
        const COLORREF text = ::GetSysColor(data.m_bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
        // The highlight is returned for an unselected item too; PaintClassicItem fills with it
        // only when the item is selected.
        return {::GetSysColor(COLOR_HIGHLIGHT), text, ::GetSysColor(COLOR_BTNHIGHLIGHT),
                ::GetSysColor(COLOR_BTNSHADOW), text};
    }
    ItemColors colors = {color(kIdFace), color(data.m_bEnabled ? kIdText : kIdDisabledText),
                         color(COLOR_BTNHIGHLIGHT), color(kIdDisabledText),
                         color(data.m_bSelected ? kIdSelectedText : kIdText)};
    if (data.m_bSelected) {
        colors.background = color(COLOR_HIGHLIGHT);
        colors.text = color(kIdSelectedText);
    }
    return colors;
}

} // namespace

// Works from back to front: fills, texts, arrow, then icon and in-place field. The DC's text
// colour, background mode and font are saved on the way and put back near the end, so a return
// added between those points would leave the caller's DC changed.
void VzPaintMenu::PaintClassicItem(CVzPaintManager& theme, CDC& dc, CVzPaintManager::PAINTMENUITEMDATA& data,
                                   ClassicItemLook look)
{
    if (::IsRectEmpty(&data.m_rcItem))
        return;
    const bool bSystem = look == ClassicItemLook::SystemColors;
    const bool bRTL = IsRightToLeft(data.m_pSource);
    const auto color = [&](int nIndex) { return theme.ColorByIndex(nIndex, data.m_pSource, data.m_lParam); };
    const ItemColors colors = ColorsOf(theme, data, look);
    // The system look leaves the menu's own background alone and keeps clear of the item's inner border.
    RECT rcItemArea = data.m_rcItem;
    // With an in-place field the area keeps its full height and loses only one pixel at each side.
    if (bSystem)
        ::InflateRect(&rcItemArea, -1, ::IsRectEmpty(&data.m_rcInplaceEdit) ? -1 : 0);
    else
        dc.FillSolidRect(&data.m_rcRow, color(kIdFace));
    // Neighbouring rows with this background read as one block: the shadow line is drawn only
    // where no block continues above and the light line only where none continues below, so no
    // line cuts through the middle.
    if (data.m_bAlternativeBackground) {
        if (!bSystem)
            dc.FillRect(&data.m_rcRow, &theme.brushLightFace);
        const RECT& row = data.m_rcRow;
        if (!data.m_bBlockContinuesAbove)
            dc.FillSolidRect(row.left, row.top, row.right - row.left, 1, color(COLOR_BTNSHADOW));
        if (!data.m_bBlockContinuesBelow)
            dc.FillSolidRect(row.left, row.bottom - 1, row.right - row.left, 1, color(COLOR_BTNHIGHLIGHT));
    }
    RECT rcItem = rcItemArea;
    const int w = data.m_nIconAreaWidth;
    const bool bIconSpace = (data.m_pIcon && !data.m_pIcon->IsEmpty()) || data.m_bChecked || data.m_bRadio;
    // With an icon or mark the highlight starts right of the icon area; without, it spans the item.
    if (bIconSpace) {
        (bRTL ? rcItem.right : rcItem.left) += bRTL ? -w : w;
        // With the item's left edge at 0 and an icon area of 24, the left-to-right highlight
        // starts at 25.
        ++rcItem.left;
    }
    if (bSystem) {
        // A split item whose body is the hot part leaves its arrow part unhighlighted.
        if (data.m_bSelected) {
            RECT rcHighlight = rcItem;
            if (data.m_bSplitArrow && !data.m_bHotDropDownPart)
                (bRTL ? rcHighlight.left : rcHighlight.right) += bRTL ? VzPaintMenu::kArrowBox : -VzPaintMenu::kArrowBox;
            dc.FillSolidRect(&rcHighlight, colors.background);
        }
    } else if (!(data.m_bAlternativeBackground && !data.m_bSelected)) {
        // An unselected item on the alternative background skips this fill, which would cover the
        // light brush painted above.
        dc.FillSolidRect(&rcItem, colors.background);
    }
    if (!bIconSpace)
        (bRTL ? rcItem.right : rcItem.left) += bRTL ? -w : w;
    ::InflateRect(&rcItem, -kTextInset, -kTextInset);
    // The text box ends up 6 pixels in from the sides and 3 from top and bottom. With a left edge
    // of 0 and an icon area of 24, text starts at 30 without an icon and at 31 with one.
    const COLORREF clrOldText = dc.SetTextColor(colors.text);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    ::InflateRect(&rcItem, -kTextInset, 0);
    // The font has to be in the DC before PlaceTexts and MeasureLine run, since both measure with
    // whatever font is selected.
    HGDIOBJ hOldFont =
        ::SelectObject(dc.m_hDC, data.m_hFont ? HGDIOBJ(data.m_hFont) : theme.fontNormal.GetSafeHandle());

    RECT rcText, rcSecond;
    PlaceTexts(dc, rcItem, data, bRTL, rcText, rcSecond);
    // The value 0xFFFFFFFF means that no text colour is forced.
    const bool bOverride = data.m_clrForceText != COLORREF(-1);
    if (bOverride)
        dc.SetTextColor(data.m_clrForceText);
    // Shared by the main text and the accelerator. Mirrored text goes through DrawText, which
    // takes the right-to-left flags, and builds its disabled look by hand; left-to-right text
    // leaves that look to DrawState unless a colour is forced.
    const auto drawLine = [&](LPCWSTR lpszText, RECT rc) {
        if (!lpszText || !*lpszText)
            return;
        const SIZE size = MeasureLine(dc, lpszText, bRTL);
        if (bRTL) {
            rc.left = rc.right - size.cx;
            if (data.m_bEnabled) {
                dc.DrawText(lpszText, -1, &rc, DT_SINGLELINE | MirrorFlags(true));
            } else {
                const COLORREF clrCurrent = dc.GetTextColor();
                // The shade goes one pixel right and down and is drawn first, so that the text
                // proper lies on top of it.
                RECT rcShade = rc;
                ::OffsetRect(&rcShade, 1, 1);
                dc.SetTextColor(bOverride ? data.m_clrForceText : colors.disabledShade);
                dc.DrawText(lpszText, -1, &rcShade, DT_SINGLELINE | MirrorFlags(true));
                dc.SetTextColor(colors.disabledText);
                dc.DrawText(lpszText, -1, &rc, DT_SINGLELINE | MirrorFlags(true));
                dc.SetTextColor(clrCurrent);
            }
        } else if (bOverride) {
            dc.DrawText(lpszText, -1, &rc, DT_SINGLELINE);
        } else {
            // DST_PREFIXTEXT reads an ampersand as the mnemonic mark, just as MeasureLine does, so
            // measured and drawn widths agree. The width comes from the measured text, not from
            // the right edge of rc.
            dc.DrawState(CPoint(rc.left, rc.top), CSize(size.cx, size.cy), lpszText,
                         DST_PREFIXTEXT | (data.m_bEnabled ? 0u : UINT(DSS_DISABLED)), TRUE, 0,
                         (CBrush*)nullptr);
        }
    };
    drawLine(data.m_sText, rcText);
    if (data.m_sSecondLineText && *data.m_sSecondLineText) {
        HGDIOBJ hFont = ::SelectObject(dc.m_hDC, theme.fontNormal.GetSafeHandle());
        const COLORREF clrCurrent = dc.GetTextColor();
        if (!bRTL && !data.m_bEnabled)
            dc.SetTextColor(color(COLOR_BTNSHADOW));
        // Unlike the first line, this one shows ampersands literally and, without DT_SINGLELINE,
        // honours line breaks in the text.
        dc.DrawText(data.m_sSecondLineText, -1, &rcSecond, MirrorFlags(bRTL) | DT_NOPREFIX);
        dc.SetTextColor(clrCurrent);
        ::SelectObject(dc.m_hDC, hFont);
    }
    if (data.m_sAccelText && *data.m_sAccelText) {
        // Measured in the item's own font, which is selected again after the second line. With an
        // item ending at 206 in the theme look, the text box ends at 200, so a 40-pixel
        // accelerator covers 144 to 184 and stays clear of the arrow box at 187 to 203.
        const SIZE size = MeasureLine(dc, data.m_sAccelText, bRTL);
        RECT rcAccel = rcItem;
        rcAccel.top += ((rcItem.bottom - rcItem.top) - size.cy) / 2;
        rcAccel.bottom = rcAccel.top + size.cy;
        if (bRTL)
            rcAccel.left = rcItem.left + kAccelGap, rcAccel.right = rcAccel.left + size.cx;
        else
            rcAccel.left = rcItem.right - size.cx - kAccelGap;
        drawLine(data.m_sAccelText, rcAccel);
    }
    dc.SetTextColor(colors.text);

    if (data.m_bPopup) {
        // The arrow keeps the whole item's box: the Marlett arrow does not fit one inset further.
        const RECT rcArrow = ArrowBox(data.m_rcItem, bRTL);
        if (data.m_bArrowAsGlyph) {
            const COLORREF glyphColors[] = {0, colors.glyphArrow};
            theme.PaintGlyphCentered(dc, rcArrow,
                                     data.m_bSplitArrow ? CVzPaintManager::glyphSubmenuArrowSplit
                                                        : CVzPaintManager::glyphSubmenuArrow,
                                     glyphColors);
        } else {
            COLORREF clrArrow = colors.text;
            if (data.m_bSplitArrow) {
                if (data.m_bSelected && bSystem) {
                    // The arrow part lies on the highlight only while it is the hot part;
                    // otherwise the highlight stopped short of it and the arrow needs the button
                    // text colour.
                    clrArrow = ::GetSysColor(data.m_bHotDropDownPart ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
                } else if (data.m_bSelected) {
                    // The theme look's highlight ran across the arrow part as well, so that part
                    // is painted over with the row's background before the arrow is drawn.
                    RECT rcPart = rcItemArea;
                    (bRTL ? rcPart.right : rcPart.left) = bRTL ? rcArrow.right : rcArrow.left;
                    clrArrow = color(data.m_bHotDropDownPart ? kIdLight : kIdText);
                    if (data.m_bAlternativeBackground)
                        dc.FillRect(&rcPart, &theme.brushLightFace);
                    else
                        dc.FillSolidRect(&rcPart, color(kIdFace));
                } else {
                    // A two-pixel separator straddles the arrow box's inner edge, only as tall as
                    // the first text line.
                    const int x = bRTL ? rcArrow.right : rcArrow.left;
                    const RECT rcLine = {x - 1, rcText.top, x + 1, rcText.bottom};
                    theme.PaintSeparator(dc, rcLine, true, true, data.m_pSource, data.m_lParam);
                }
            }
            PaintMarlettArrow(dc, theme, rcArrow, bRTL, clrArrow);
        }
    }
    ::SelectObject(dc.m_hDC, hOldFont);
    dc.SetBkMode(nOldMode);
    dc.SetTextColor(clrOldText);
    // These run after the fills, which would otherwise cover them, and with the DC's font, mode
    // and text colour already restored.
    theme.PaintMenuItemIcon(dc, data);
    theme.PaintMenuItemInplaceEdit(dc, data);
}
