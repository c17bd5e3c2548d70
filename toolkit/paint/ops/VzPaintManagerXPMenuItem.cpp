// Menu items in the XP family (XP, Office 2003, the Studio themes and, through their hooks, the Office
// 2007 and 2010 themes): icon column with its optional gradient, framed selection, flat disabled text,
// framed check areas and separators that continue the icon column.
//
// Sections: icon column, item, icon area, in-place field, separator, hooks.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/ops/VzPaintMenuSource.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

namespace {

// These ids are keys of the theme's colour map, not colours. They are resolved through
// ColorByIndex together with the item's source and lParam.
constexpr int kIdFace = 1000, kIdSelectionFill = 1001, kIdText = 1018, kIdSelectedText = 1019,
              kIdDisabledText = 1020;
constexpr int kIdXpRow = 2001, kIdXpSeparator = 2002, kIdXpHotFill = 2003, kIdXpFrame = 2004,
              kIdXpSelectedFrame = 2005, kIdXpAlternativeColumn = 2006, kIdXpFieldFrame = 2011,
              kIdXpFieldFrameDisabled = 2012;
constexpr int kTextInsetH = 3, kTextInsetV = 1, kTextGap = 5, kAccelGap = 16, kMarkInset = 2, kMarkOffset = 3;

// The icon column (on the icon side of the row) and the rest of the row.
void SplitRow(const RECT& rcRow, int nIconAreaWidth, bool bRTL, RECT& rcColumn, RECT& rcRest)
{
    // With a row {0, 0, 200, 22} and a width of 24, the column is 0 to 24 and the rest 24 to 200;
    // right to left, the column is 176 to 200 and the rest 0 to 176. A width of 0 gives an empty
    // column and leaves the whole row as the rest, which separators without a column rely on.
    rcColumn = rcRest = rcRow;
    if (bRTL) {
        rcColumn.left = rcRow.right - nIconAreaWidth;
        rcRest.right = rcColumn.left;
    } else {
        rcColumn.right = rcRow.left + nIconAreaWidth;
        rcRest.left = rcColumn.right;
    }
}

} // namespace

// ---- Icon column ----

namespace {

// Items and separators both paint their column here, so the strip looks continuous down the menu.
// The solid colour goes down first and remains the result whenever the gradient is skipped.
void PaintIconColumn(CVzPaintManagerXP& theme, CDC& dc, const RECT& rcColumn, bool bAlternative,
                     CObject* pSource, LPARAM lParam)
{
    dc.FillSolidRect(&rcColumn,
                     theme.ColorByIndex(bAlternative ? kIdXpAlternativeColumn : kIdFace, pSource, lParam));
    // A negative id means the theme has no such colour; one negative id of the three is enough to
    // keep the column solid.
    const int* ids = bAlternative ? theme.m_arrIdMenuIconColumnAlternative : theme.m_arrIdMenuIconColumn;
    // Asked of the device, not the screen: a palette device keeps the column solid whatever the screen.
    if (ids[0] < 0 || ids[1] < 0 || ids[2] < 0 ||
        dc.GetDeviceCaps(BITSPIXEL) * dc.GetDeviceCaps(PLANES) <= CVzPaintManager::kPaletteScreenMaxBits)
        return;
    CVzPaintManager::stat_PaintGradientRect3Colors(dc, rcColumn, theme.ColorByIndex(ids[0], pSource, lParam),
                                                   theme.ColorByIndex(ids[1], pSource, lParam),
                                                   theme.ColorByIndex(ids[2], pSource, lParam), false, 1, 2,
                                                   256);
}

// A check-box frame or mark area: the theme's check gradient (selected or normal), solid where the theme
// has none.
void FillCheckArea(CVzPaintManagerXP& theme, CDC& dc, const RECT& rect, bool bSelected, COLORREF clrSolid,
                   CObject* pSource, LPARAM lParam)
{
    // Both ids of the chosen pair must be set. A theme that defines only one of them still gets
    // clrSolid.
    const int nFirst = bSelected ? theme.m_nIdMenuGradient3Start : theme.m_nIdMenuGradient2Start;
    const int nSecond = bSelected ? theme.m_nIdMenuGradient3End : theme.m_nIdMenuGradient2End;
    if (nFirst < 0 || nSecond < 0) {
        dc.FillSolidRect(&rect, clrSolid);
        return;
    }
    // The second colour is passed first because the gradient runs from bottom to top here: the
    // pair's Start colour ends up at the top edge.
    CVzPaintManager::stat_PaintGradientRect(dc, rect, theme.ColorByIndex(nSecond, pSource, lParam),
                                            theme.ColorByIndex(nFirst, pSource, lParam), true, 256);
}

} // namespace

// ---- Item ----

void CVzPaintManagerXP::PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data)
{
    // The layers go from back to front: row background, column edge, selection, texts, arrow, then
    // icon and in-place field. Each covers the ones before it, so their order matters.
    if (::IsRectEmpty(&data.m_rcItem))
        return;
    const bool bRTL = VzPaintMenu::IsRightToLeft(data.m_pSource);
    const auto color = [&](int nIndex) { return ColorByIndex(nIndex, data.m_pSource, data.m_lParam); };
    // Disabled wins over selected: a disabled item under the selection keeps the disabled text
    // colour.
    const COLORREF clrText = color(!data.m_bEnabled   ? kIdDisabledText
                                   : data.m_bSelected ? kIdSelectedText
                                                      : kIdText);
    RECT rcColumn, rcRest;
    SplitRow(data.m_rcRow, data.m_nIconAreaWidth, bRTL, rcColumn, rcRest);
    // The flag suppresses the rest of the row as well as the column, so whatever was painted
    // behind the item stays visible.
    if (!data.m_bNoIconColumnBackground) {
        PaintIconColumn(*this, dc, rcColumn, data.m_bAlternativeBackground, data.m_pSource, data.m_lParam);
        dc.FillSolidRect(&rcRest, color(kIdXpRow));
    }
    // Comes after the row fills, which would wipe the edge out, and before the selection, which
    // may cover it.
    PaintMenuIconColumnEdge(dc, data, rcColumn, rcRest);
    // A true result means the theme has painted the item's background itself. Selection fill,
    // selection hook and submenu arrow are then all left out below.
    const bool bSkinned = PaintMenuItemSkinnedBackground(dc, data, data.m_rcItem);
    // A selection hook's highlight covers the hot arrow part of a split item too.
    const bool bHookedSelection =
        !bSkinned && data.m_bSelected && PaintMenuItemSelection(dc, data, data.m_rcItem);
    // The plain framed selection is the fallback when neither hook has taken over. It covers
    // m_rcItem, while the background above covered m_rcRow.
    if (!bSkinned && data.m_bSelected && !bHookedSelection) {
        dc.FillSolidRect(&data.m_rcItem, color(kIdSelectionFill));
        const COLORREF clrFrame = color(kIdXpFrame);
        dc.Draw3dRect(&data.m_rcItem, clrFrame, clrFrame);
    }

    // The text box is the row without the icon column, less the insets and a gap on the icon side.
    // Row {0, 0, 200, 22} with a 24-pixel column gives {27, 1, 197, 21} and then {32, 1, 197, 21};
    // right to left it is {3, 1, 168, 21}.
    RECT rcBox = data.m_rcRow;
    (bRTL ? rcBox.right : rcBox.left) += bRTL ? -data.m_nIconAreaWidth : data.m_nIconAreaWidth;
    ::InflateRect(&rcBox, -kTextInsetH, -kTextInsetV);
    (bRTL ? rcBox.right : rcBox.left) += bRTL ? -kTextGap : kTextGap;
    // COLORREF(-1) means no forced colour. A forced one also overrides the disabled and selected
    // colours.
    const COLORREF clrOldText =
        dc.SetTextColor(data.m_clrForceText != COLORREF(-1) ? data.m_clrForceText : clrText);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    HGDIOBJ hOldFont =
        ::SelectObject(dc.m_hDC, data.m_hFont ? HGDIOBJ(data.m_hFont) : fontNormal.GetSafeHandle());
    const UINT nMirror = VzPaintMenu::MirrorFlags(bRTL);
    RECT rcText, rcSecond;
    // rcText is needed again further down, where it sets the height of the line beside an
    // unselected split arrow.
    VzPaintMenu::PlaceTexts(dc, rcBox, data, bRTL, rcText, rcSecond);
    if (data.m_sText && *data.m_sText)
        dc.DrawText(data.m_sText, -1, &rcText, DT_SINGLELINE | nMirror);
    if (data.m_sSecondLineText && *data.m_sSecondLineText) {
        // The second line uses fontNormal even if the item has its own font. The item's font is
        // selected again afterwards, because the accelerator text is measured and drawn with it.
        HGDIOBJ hFont = ::SelectObject(dc.m_hDC, fontNormal.GetSafeHandle());
        dc.DrawText(data.m_sSecondLineText, -1, &rcSecond, nMirror | DT_NOPREFIX);
        ::SelectObject(dc.m_hDC, hFont);
    }
    if (data.m_sAccelText && *data.m_sAccelText) {
        const SIZE size = VzPaintMenu::MeasureLine(dc, data.m_sAccelText, bRTL);
        // Centred vertically and set against the side away from the icons. In a box {32, 1, 197,
        // 21}, a text of 40 by 14 gives top 4, bottom 18 and left 197 - 40 - 16 = 141; the shift
        // by 5 makes it {136, 4, 192, 18}.
        RECT rcAccel = rcBox;
        rcAccel.top += ((rcBox.bottom - rcBox.top) - size.cy) / 2;
        rcAccel.bottom = rcAccel.top + size.cy;
        if (bRTL)
            rcAccel.right = rcAccel.left + size.cx + kAccelGap;
        else
            rcAccel.left = rcAccel.right - size.cx - kAccelGap;
        ::OffsetRect(&rcAccel, bRTL ? kTextGap : -kTextGap, 0);
        dc.DrawText(data.m_sAccelText, -1, &rcAccel, DT_SINGLELINE | nMirror);
    }

    if (data.m_bPopup && !bSkinned) {
        const RECT rcArrow = VzPaintMenu::ArrowBox(data.m_rcItem, bRTL);
        if (data.m_bArrowAsGlyph) {
            // The glyph form uses the normal text colour in every state, unlike the font arrow
            // below.
            const COLORREF colors[] = {0, color(kIdText)};
            PaintGlyphCentered(dc, rcArrow, data.m_bSplitArrow ? glyphSubmenuArrowSplit : glyphSubmenuArrow,
                               colors);
        } else {
            // Takes the colour the texts were drawn in, so disabled and forced colours carry over
            // to the arrow. This has to happen before the old text colour is restored.
            COLORREF clrArrow = dc.GetTextColor();
            if (data.m_bSplitArrow) {
                // The border between the item's two parts: the arrow box's inner edge, on its left
                // or, right to left, on its right.
                const int x = bRTL ? rcArrow.right : rcArrow.left;
                if (data.m_bSelected) {
                    clrArrow = color(kIdSelectedText);
                    // A highlight painted by the selection hook already includes the hot part, so
                    // filling it here would cover that highlight.
                    if (data.m_bHotDropDownPart && !bHookedSelection) {
                        // The hot part is pulled in by one pixel at the top and outer side to keep
                        // the selection's frame visible there. For an item 24 to 200 with x at 180
                        // it runs from 179 to 199.
                        RECT rcPart = data.m_rcItem;
                        if (bRTL)
                            rcPart.right = x + 1, rcPart.left += 1;
                        else
                            rcPart.left = x - 1, rcPart.right -= 1;
                        rcPart.top += 1;
                        dc.FillSolidRect(&rcPart, color(kIdXpHotFill));
                    }
                    // Must follow the hot fill, which starts one pixel before x and would
                    // otherwise cover this line.
                    dc.FillSolidRect(x, data.m_rcItem.top, 1, data.m_rcItem.bottom - data.m_rcItem.top,
                                     color(kIdXpFrame));
                } else {
                    // Without a selection the parts are divided by a separator two pixels wide and
                    // only as tall as the text.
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
    // Icon and field come last so that they lie on top of the selection. They choose their own
    // colours, so the text settings are already restored.
    PaintMenuItemIcon(dc, data);
    PaintMenuItemInplaceEdit(dc, data);
}

// ---- Icon area ----

void CVzPaintManagerXP::PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (::IsRectEmpty(&data.m_rcItem))
        return;
    const bool bRTL = VzPaintMenu::IsRightToLeft(data.m_pSource);
    const auto color = [&](int nIndex) { return ColorByIndex(nIndex, data.m_pSource, data.m_lParam); };
    // On a selected item the mark needs its own fill and frame colours, because the item's
    // background is by then already filled with kIdSelectionFill.
    const COLORREF clrFill = color(data.m_bSelected ? kIdXpHotFill : kIdSelectionFill);
    const COLORREF clrFrame = color(data.m_bSelected ? kIdXpSelectedFrame : kIdXpFrame);
    // The check-area hook is asked only if the menu's tracking flags contain TPMX_BAR_OWNED; in
    // other menus the fills and frames below are used directly.
    const bool bRibbon = (VzPaintMenu::TrackFlags(data.m_pSource) & CVzPopupMenuWnd::TPMX_BAR_OWNED) != 0;
    const RECT box = VzPaintMenu::PlaceIconBox(data, bRTL);
    if (data.m_bCenterIconBox && data.m_bTallCheckFrame) {
        const RECT rcFrame = VzPaintMenu::TallCheckFrame(data.m_rcItem, bRTL);
        // Here a true result replaces everything: fill, check mark and frame. The mark is placed
        // by its corner, so a frame {2, 2, 22, 38} with centre (12, 20) puts it at (9, 17).
        if (!(bRibbon && PaintMenuItemCheckArea(dc, data, rcFrame, false))) {
            FillCheckArea(*this, dc, rcFrame, data.m_bSelected, clrFill, data.m_pSource, data.m_lParam);
            stat_PaintCheckMark(dc, (rcFrame.left + rcFrame.right) / 2 - kMarkOffset,
                                (rcFrame.top + rcFrame.bottom) / 2 - kMarkOffset, color(kIdText));
            dc.Draw3dRect(&rcFrame, clrFrame, clrFrame);
        }
    }
    // The mark area is larger than the icon box, leaving room for a frame round the icon: {4, 3,
    // 20, 19} becomes {2, 1, 22, 21}.
    RECT rcMark = box;
    ::InflateRect(&rcMark, kMarkInset, kMarkInset);
    const bool bMarked = data.m_bChecked || data.m_bRadio;
    bool bHookedMark = false;
    if (bMarked) {
        bHookedMark = bRibbon && PaintMenuItemCheckArea(dc, data, rcMark, true);
        if (!bHookedMark) {
            // An indeterminate mark gets a lighter solid fill, matched to a colour the device can
            // show. Under a selection it is filled like a checked one.
            if (data.m_bIndeterminate && !data.m_bSelected)
                dc.FillSolidRect(&rcMark, dc.GetNearestColor(stat_AdjustColorHLS(clrFill, 0.0, 0.85, 0.5)));
            else
                FillCheckArea(*this, dc, rcMark, data.m_bSelected, clrFill, data.m_pSource, data.m_lParam);
        }
    }
    // An icon object without an image counts as no icon; the glyph for the command id is tried
    // instead.
    const bool bIcon = data.m_pIcon && !data.m_pIcon->IsEmpty();
    if (bIcon)
        PaintIcon(dc, true, data.m_pIcon, box, bMarked, data.m_bEnabled, data.m_bSelected, kAlignTop, false,
                  nullptr, nullptr, nullptr, data.m_clrForceIcon);
    else
        PaintSysCmdGlyph(dc, data.m_nCmdId, box, data.m_bSelected, false, data.m_bEnabled);
    if (!bMarked)
        return;
    // A skinned mark area is the mark's background and frame only: the mark is still drawn on it.
    if (!bIcon)
        VzPaintMenu::PaintMark(dc, box, data, color(kIdText));
    // The frame goes on after fill and icon so that neither can cut into it.
    if (!bHookedMark)
        dc.Draw3dRect(&rcMark, clrFrame, clrFrame);
}

// ---- In-place field ----

void CVzPaintManagerXP::PaintMenuItemInplaceEdit(CDC& dc, PAINTMENUITEMDATA& data)
{
    if (::IsRectEmpty(&data.m_rcItem) || ::IsRectEmpty(&data.m_rcInplaceEdit))
        return;
    const auto color = [&](int nIndex) { return ColorByIndex(nIndex, data.m_pSource, data.m_lParam); };
    // The frame lies outside the edit rectangle: {40, 4, 120, 18} becomes {39, 2, 121, 20}.
    RECT frame = data.m_rcInplaceEdit;
    ::InflateRect(&frame, 1, 2);
    dc.FillSolidRect(&frame, ::GetSysColor(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE));
    const COLORREF clrFieldFrame = color(data.m_bEnabled ? kIdXpFieldFrame : kIdXpFieldFrameDisabled);
    if (data.m_bPopup) {
        // A popup item's field has a drop-down button beside it. The frame is widened for the
        // combo painting and narrowed again afterwards, so the text keeps clear of the button:
        // with an extent of 13, right goes from 121 to 134 and back.
        const int nDropDown = GetDropDownButtonExtent(data.m_pSource, data.m_lParam);
        frame.right += nDropDown;
        // The combo painter is given the selection as its hover state and the hot drop-down part
        // as its pushed state.
        PAINTCOMBOFRAMEDATA combo(data.m_pSource, frame, data.m_bSelected, data.m_bHotDropDownPart != 0,
                                  data.m_bEnabled != 0, false);
        combo.m_bInMenuItem = 1;
        PaintComboFrame(dc, combo);
        // Without a selection this flat outline replaces the outer edge of the combo frame.
        if (!data.m_bSelected)
            dc.Draw3dRect(&frame, clrFieldFrame, clrFieldFrame);
        frame.right -= nDropDown;
    } else {
        const COLORREF clrFrame = data.m_bSelected ? color(kIdXpFrame) : clrFieldFrame;
        dc.Draw3dRect(&frame, clrFrame, clrFrame);
    }
    // A frame {39, 2, 121, 20} leaves the text {44, 5, 119, 18}.
    PaintMenuItemInplaceEditText(dc, data, RECT{frame.left + 5, frame.top + 3, frame.right - 2, frame.bottom - 2});
}

// ---- Separator ----

void CVzPaintManagerXP::PaintMenuSeparator(CDC& dc, const RECT& rect, int nIconAreaWidth,
                                           bool bAlternativeBackground, bool bNoIconColumn, CObject* pSource,
                                           LPARAM lParam)
{
    if (::IsRectEmpty(&rect))
        return;
    const bool bRTL = VzPaintMenu::IsRightToLeft(pSource);
    RECT rcColumn, rcRest;
    // A width of 0 makes the rest cover the full row, so the row fill below also takes the
    // column's place.
    SplitRow(rect, bNoIconColumn ? 0 : nIconAreaWidth, bRTL, rcColumn, rcRest);
    if (!bNoIconColumn)
        PaintIconColumn(*this, dc, rcColumn, bAlternativeBackground, pSource, lParam);
    dc.FillSolidRect(&rcRest, ColorByIndex(kIdXpRow, pSource, lParam));
    // The edge hook expects an item record, so a temporary one carries the few values a separator
    // has; its other fields keep their defaults.
    PAINTMENUITEMDATA edge;
    edge.m_pSource = pSource;
    edge.m_lParam = lParam;
    edge.m_bNoIconColumnBackground = bNoIconColumn;
    PaintMenuIconColumnEdge(dc, edge, rcColumn, rcRest);
    RECT line = rcRest;
    (bRTL ? line.right : line.left) += bRTL ? -kTextInsetH : kTextInsetH;
    // In a gallery menu the line ignores the icon column and crosses the full width, kept in by
    // the gallery inset plus one at both ends.
    if (VzPaintMenu::IsGalleryMenuWithItems(pSource)) {
        line.left = rect.left;
        line.right = rect.right;
        ::InflateRect(&line, -(VzPaintMenu::kGallerySeparatorInset + 1), 0);
    }
    // One pixel high, just above the middle: a rectangle from 10 to 17 gives 10 + 3 - 1 = 12, so
    // the line fills row 12.
    line.top = rect.top + (rect.bottom - rect.top) / 2 - 1;
    line.bottom = line.top + 1;
    dc.FillSolidRect(&line, ColorByIndex(kIdXpSeparator, pSource, lParam));
}

// ---- Hooks ----

void CVzPaintManagerXP::PaintMenuIconColumnEdge(CDC& dc, const PAINTMENUITEMDATA& data,
                                                const RECT& rcIconColumn, const RECT& rcRest)
{
}

// An override that returns true takes over the item's background, and PaintMenuItem then draws
// neither selection nor submenu arrow. The texts, icon and in-place field are still drawn on top.
bool CVzPaintManagerXP::PaintMenuItemSkinnedBackground(CDC& dc, const PAINTMENUITEMDATA& data,
                                                       const RECT& rcItem)
{
    return false;
}

// Called only for a selected item whose background was not skinned. Returning true replaces the
// plain fill and frame, and also the fill of a hot split arrow.
bool CVzPaintManagerXP::PaintMenuItemSelection(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rcItem)
{
    return false;
}

// bMarkArea tells the override how much to paint. When true, it supplies background and frame and
// the caller still adds the mark; when false, it must paint the tall frame complete with its check
// mark.
bool CVzPaintManagerXP::PaintMenuItemCheckArea(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rect,
                                               bool bMarkArea)
{
    return false;
}
