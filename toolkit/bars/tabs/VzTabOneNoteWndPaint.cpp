// CVzTabOneNoteWnd item painting: the notebook tab drawn by the window itself (the theme's tab painter is
// not used): a two-line outline with a slanted leading edge on selected and first tabs, a gradient fill
// between the tab's two colours, then icon, text and close button.
#include "toolkit/bars/tabs/VzTabOneNoteWnd.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/drawing/VzPrefixText.h"

#include <algorithm>
#include <vector>

namespace {

// The three outlines of one tab in client coordinates.
struct TabShape
{
    // The first two are framed as lines; the third becomes the clip region of the gradient. A
    // region leaves out its right and bottom edges, which is why the coordinates differ by a pixel
    // from side to side.
    std::vector<POINT> outer, inner, fill;
};

// nX is the leading coordinate along the strip (X of horizontal, Y of vertical strips) with the first
// item's shift applied; nX0 is the same without it (the fill's third-from-last point keeps that one).
TabShape BuildShape(int nOrientation, const CRect& rc, int nX, int nX0, bool bSlanted, bool bSelected)
{
    // X and Y hold the same number; the name only shows which axis it is used on. The points of
    // each outline must stay in order, since the region joins them in sequence and closes the last
    // to the first.
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom, X = nX, Y = nX;
    TabShape s;
    switch (nOrientation) {
    case 0: {
        // The outline starts at the page side of the trailing end, goes round the outer edge and
        // comes down at the leading corner in small steps, which round it off.
        s.outer = {{r + 1, b},     {r + 1, t + 2}, {r - 1, t},     {X + 5, t}, {X + 4, t + 1},
                   {X + 3, t + 1}, {X + 2, t + 2}, {X + 1, t + 2}, {X, t + 3}};
        s.inner = {{r, b},         {r, t + 2},     {r - 1, t + 1}, {X + 5, t + 1}, {X + 4, t + 2},
                   {X + 3, t + 2}, {X + 2, t + 3}, {X + 1, t + 3}, {X, t + 4}};
        s.fill = {{r - 1, b},     {r - 1, t + 2}, {X + 5, t + 2}, {X + 4, t + 3},
                  {X + 3, t + 3}, {X + 2, t + 4}, {X + 1, t + 4}, {X, t + 5}};
        // The fill of a selected tab reaches one pixel further towards the page: with b = 20 it
        // includes row 20, where other tabs stop at row 19.
        const int b2 = bSelected ? b + 1 : b;
        if (bSlanted) {
            // The slant runs to 15 or 16 pixels before X. In a tab 19 pixels high it goes from (X,
            // t + 3) to (X - 15, t + 18), which is 45 degrees, so a different item thickness would
            // change the angle.
            s.outer.insert(s.outer.end(), {{X - 15, b - 1}, {X - 16, b - 1}});
            s.inner.push_back({X - 14, b - 1});
            s.fill.insert(s.fill.end(),
                          {{X - 14, b}, {X - 16, b}, {nX0 - 16, b2}, {r + 1, b2}, {r + 1, b - 1}});
        } else {
            // A straight edge needs fewer corners. The repeated point adds no area and only keeps
            // the point count equal to that of the slanted form.
            s.outer.insert(s.outer.end(), {{X, b - 1}, {X, b - 1}});
            s.inner.push_back({X, b - 1});
            s.fill.insert(s.fill.end(), {{X, b}, {X, b}, {nX0, b}, {r - 1, b}, {r + 1, b - 1}});
        }
        break;
    }
    case 1: {
        // The same shape turned over: the page side is now t and the steps lie at b.
        s.outer = {{r, t},         {r, b - 3},     {r - 3, b},     {X + 5, b},    {X + 4, b - 1},
                   {X + 3, b - 1}, {X + 2, b - 2}, {X + 1, b - 2}, {X - 1, b - 4}};
        s.inner = {{r - 1, t},     {r - 1, b - 3}, {r - 3, b - 1}, {X + 5, b - 1}, {X + 4, b - 2},
                   {X + 3, b - 2}, {X + 2, b - 3}, {X + 1, b - 3}, {X - 1, b - 5}};
        s.fill = {{r - 2, t},     {r - 2, b - 2}, {X + 5, b - 2}, {X + 4, b - 3},
                  {X + 3, b - 3}, {X + 2, b - 4}, {X + 1, b - 4}, {X - 1, b - 6}};
        // Here the page lies above, so the selected tab's fill starts at row t and that of the
        // others at t + 1.
        const int t2 = bSelected ? t : t + 1;
        if (bSlanted) {
            s.outer.insert(s.outer.end(), {{X - 16, t + 1}, {X - 17, t + 1}});
            s.inner.push_back({X - 14, t + 1});
            s.fill.insert(s.fill.end(), {{X - 15, t}, {X - 16, t + 1}, {nX0 - 16, t2}, {r, t2}, {r, t + 1}});
        } else {
            s.outer.insert(s.outer.end(), {{X - 1, t + 1}, {X - 1, t + 1}});
            s.inner.push_back({X - 1, t + 1});
            s.fill.insert(s.fill.end(),
                          {{X - 1, t + 1}, {X - 1, t + 1}, {nX0 - 1, t + 1}, {r, t + 1}, {r, t + 1}});
        }
        break;
    }
    case 2: {
        // On vertical strips the steps and the slant run along Y, and the page side is r for this
        // orientation and l for the next.
        s.outer = {{r, b + 1},     {l + 3, b + 1}, {l, b - 2},     {l, Y + 5}, {l + 1, Y + 4},
                   {l + 1, Y + 3}, {l + 2, Y + 2}, {l + 2, Y + 1}, {l + 3, Y}};
        s.inner = {{r, b},         {l + 3, b},     {l + 1, b - 2}, {l + 1, Y + 5}, {l + 2, Y + 4},
                   {l + 2, Y + 3}, {l + 3, Y + 2}, {l + 3, Y + 1}, {l + 4, Y}};
        s.fill = {{r, b - 1},     {l + 3, b - 1}, {l + 2, b - 2}, {l + 2, Y + 5},
                  {l + 3, Y + 4}, {l + 3, Y + 3}, {l + 4, Y + 2}, {l + 4, Y + 1}};
        const int r1 = bSelected ? r + 1 : r, r2 = bSelected ? r : r - 1;
        if (bSlanted) {
            s.outer.insert(s.outer.end(), {{r - 1, Y - 16}, {r - 1, Y - 17}});
            s.inner.push_back({r, Y - 15});
            s.fill.insert(s.fill.end(), {{r, Y - 15}, {r, Y - 16}, {r1, nX0 - 16}, {r2, b + 1}, {r2, b + 1}});
        } else {
            s.outer.insert(s.outer.end(), {{l + 3, Y}, {r, Y}});
            s.inner.push_back({r, Y});
            s.fill.insert(s.fill.end(), {{l + 5, Y}, {r, Y}, {r, b + 1}, {r, b + 1}, {r, b + 1}});
        }
        break;
    }
    default: {
        s.outer = {{l, b},         {r - 3, b},     {r, b - 3},     {r, Y + 5}, {r - 1, Y + 4},
                   {r - 1, Y + 3}, {r - 2, Y + 2}, {r - 2, Y + 1}, {r - 3, Y}};
        s.inner = {{l, b - 1},     {r - 3, b - 1}, {r - 1, b - 3}, {r - 1, Y + 5}, {r - 2, Y + 4},
                   {r - 2, Y + 3}, {r - 3, Y + 2}, {r - 3, Y + 1}, {r - 4, Y}};
        s.fill = {{l + 1, b - 2}, {r - 3, b - 2}, {r - 2, b - 3}, {r - 2, Y + 5},
                  {r - 3, Y + 4}, {r - 3, Y + 3}, {r - 4, Y + 2}, {r - 4, Y + 1}};
        // The page is to the left, so the selected fill starts at column l instead of l + 1.
        const int l1 = bSelected ? l : l + 1;
        if (bSlanted) {
            s.outer.insert(s.outer.end(), {{l + 1, Y - 16}, {l + 1, Y - 17}});
            s.inner.push_back({l + 1, Y - 15});
            s.fill.insert(s.fill.end(), {{l + 1, Y - 14}, {l + 1, Y - 15}, {l1, nX0 - 15}, {l1, b}, {l1, b}});
        } else {
            s.outer.insert(s.outer.end(), {{r - 3, Y}, {l, Y}});
            s.inner.push_back({l + 1, Y});
            s.fill.insert(s.fill.end(), {{r - 5, Y}, {l + 1, Y}, {l + 1, b}, {l + 1, b}, {l + 1, b}});
        }
        break;
    }
    }
    return s;
}

void FramePolygon(CDC& dc, std::vector<POINT>& points, COLORREF color)
{
    CRgn region;
    CBrush brush;
    // When either object cannot be created the line is simply not drawn; the destructors release
    // whatever was made.
    if (!region.CreatePolygonRgn(points.data(), int(points.size()), ALTERNATE) ||
        !brush.CreateSolidBrush(color))
        return;
    dc.FrameRgn(&region, &brush, 1, 1);
}

// Vertical text resolves its own mnemonic (DrawText does not for turned fonts) and underlines it. The
// font's turn decides the direction: downwards from the top, or upwards ending at the top.
void DrawVerticalText(CDC& dc, const CString& sText, const CRect& rcText, bool bNoPrefix, HFONT hFont,
                      COLORREF clrText)
{
    // Escapement counts tenths of a degree anticlockwise, so 2700 is 270 degrees and the text
    // reads downwards. Any other value is treated as upward text.
    constexpr LONG kEscapementDownward = 2700;
    LOGFONT lf = {};
    if (!hFont || !::GetObject(hFont, sizeof(lf), &lf))
        return;
    const bool bDownward = lf.lfEscapement == kEscapementDownward;
    int nMnemonic = -1;
    // With prefixes off the index stays -1, so the text is drawn as it is and no underline
    // follows.
    const CString sShown = bNoPrefix ? sText : ResolvePrefixText(sText, &nMnemonic);
    RECT rcMeasure;
    CVzPaintManager::stat_CalcTextRect(rcMeasure, dc, hFont, sShown, DT_SINGLELINE | DT_CALCRECT);
    const int nLength = rcMeasure.right - rcMeasure.left, nHeight = rcMeasure.bottom - rcMeasure.top;
    // The character cell lies on the glyphs' lower side of the origin: left of it for downward text.
    const int x = bDownward ? rcText.CenterPoint().x + nHeight / 2 : rcText.CenterPoint().x - nHeight / 2;
    // Upward text starts at its lower end. With a top of 10 and a length of 40 it starts at 50 and
    // ends at 10.
    const int y = bDownward ? rcText.top : rcText.top + nLength;
    // The origin computed above is the top left corner of the unturned text, so this alignment has
    // to be in force; the caller's is put back afterwards.
    const UINT nOldAlign = dc.SetTextAlign(TA_TOP | TA_LEFT);
    ::ExtTextOutW(dc.m_hDC, x, y, 0, nullptr, sShown, UINT(sShown.GetLength()), nullptr);
    dc.SetTextAlign(nOldAlign);
    if (nMnemonic < 0)
        return;
    // The two widths bracket the mnemonic's character along the text. For index 0 the underline
    // runs from 0 to the width of the first character.
    const int nBefore = CVzPaintManager::stat_CalcTextWidth(dc, hFont, sShown.Left(nMnemonic));
    const int nThrough = CVzPaintManager::stat_CalcTextWidth(dc, hFont, sShown.Left(nMnemonic + 1));
    // The line lies one pixel inside the lower side of the glyph cell. For downward text with x =
    // 20 and a height of 13 it is column 8. Upward text counts back from y, so the larger width
    // gives the top edge.
    const CRect rcLine = bDownward ? CRect(x - nHeight + 1, y + nBefore, x - nHeight + 2, y + nThrough)
                                   : CRect(x + nHeight - 2, y - nThrough, x + nHeight - 1, y - nBefore);
    dc.FillSolidRect(rcLine, clrText);
}

} // namespace

// The text comes from the item and not from the string parameter, which is ignored like the other
// unnamed ones. The steps build on each other: the outlines and the fill come first, the icon
// decides where the text starts, and the close button limits where it ends.
void CVzTabOneNoteWnd::OnPaintItem(CDC& dc, const CRect&, int nIndex, TAB_ITEM_INFO* pItem, bool, bool bHorz,
                                   bool bSelected, bool, bool bGroupMode, bool, bool, const CRect& rcItem,
                                   CSize, CFont* pFont, LPCTSTR, CVzCmdIcon* pIcon)
{
    if (!pItem)
        return;
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    const int nOrientation = GetOrientation();
    // While an item is being dragged no tab shows the hover colours.
    const bool bHover = nIndex == m_nHoverCode && !IsItemDragging();
    const bool bEnabled = pItem->IsEnabled();
    const bool bPainterFlag =
        (m_dwTabWndStyle & kStyleCenterText) || (pItem->GetItemStyle() & kItemCenterText);
    const bool bFirstVisible = IsFirstVisibleItem(pItem);
    // Only the first visible tab is also moved to make room for its slant. On a selected tab or a
    // group start further along, the slant reaches back over the end of the tab before it.
    const bool bSlanted = bSelected || bFirstVisible || (bGroupMode && pItem->IsGroupStart() && !bSelected);
    COLORREF clrFrameA, clrFrameB, clrFill1, clrFill2, clrText;
    GetItemColors(nIndex, bSelected, bHover, bEnabled, &clrFrameA, &clrFrameB, &clrFill1, &clrFill2,
                  &clrText);

    // The outline: the leading corner sits one pixel in from every item but the first.
    const CRect& rc = rcItem;
    // An item with index 1 at 50 gets 51 here. A first visible item with index 0 at 3 keeps 3 and
    // is then shifted to 19, so the foot of its slant, 16 pixels back, lands on 3 again.
    // Orientation 3 has no extra pixel for later items.
    int nLead = bHorz ? rc.left : rc.top;
    if (nIndex != 0 && nOrientation != 3)
        ++nLead;
    const int nLeadShifted = bFirstVisible ? nLead + kSlantLength : nLead;
    TabShape shape = BuildShape(nOrientation, rc, nLeadShifted, nLead, bSlanted, bSelected);
    // The frames are drawn before the fill, because the fill may cover parts of them at the page
    // side.
    FramePolygon(dc, shape.outer, clrFrameB);
    FramePolygon(dc, shape.inner, clrFrameA);

    CRgn rgnFill;
    if (rgnFill.CreatePolygonRgn(shape.fill.data(), int(shape.fill.size()), ALTERNATE)) {
        // The caller's clip (the items area) comes back for the content.
        const int nSavedDC = dc.SaveDC();
        // Intersecting with the present clip, instead of replacing it, keeps a slant that reaches
        // beyond its item inside the items area.
        dc.SelectClipRgn(&rgnFill, RGN_AND);
        if (CVzPaintManager::stat_GetScreenBitsPerPixel() <= CVzPaintManager::kPaletteScreenMaxBits) {
            dc.FillSolidRect(rc, pTheme->ColorByIndex(bSelected ? COLOR_WINDOW : COLOR_3DFACE));
        } else {
            // The gradient's rectangle is deliberately larger than the tab, as the clip region
            // gives it its shape. With a lead of 51 and a right edge of 120 in orientation 0 it
            // spans 31 to 141, which includes the slant's foot at 35. The added pixel across the
            // strip serves the selected tab's longer fill.
            CRect rcGradient = rc;
            if (bHorz) {
                rcGradient.left = nLeadShifted;
                if (nOrientation == 0)
                    rcGradient.right = rc.right + 1;
                rcGradient.InflateRect(kLeadingExtra, 0);
                if (nOrientation == 0)
                    ++rcGradient.bottom;
            } else {
                rcGradient.top = nLeadShifted;
                if (nOrientation == 2)
                    rcGradient.bottom = rc.bottom + 1;
                rcGradient.InflateRect(0, kLeadingExtra);
                if (nOrientation == 2)
                    ++rcGradient.right;
            }
            // The dark colour lies towards the page.
            const bool bDarkFirst = nOrientation == 0 || nOrientation == 3;
            CVzPaintManager::stat_PaintGradientRect(dc, rcGradient, bDarkFirst ? clrFill2 : clrFill1,
                                                    bDarkFirst ? clrFill1 : clrFill2, bHorz, 256);
        }
        dc.RestoreDC(nSavedDC);
    }

    // Content rectangle.
    CRect rcContent = rc;
    if (nOrientation == 0)
        ++rcContent.top;
    else if (nOrientation == 2)
        rcContent.left += 2;
    else if (nOrientation == 3)
        ++rcContent.left;
    // These are the amounts OnMeasureItemAdjust added: 16 at the start and 4 at the end make up
    // the 20 of a leading tab, and other tabs give back just the 4. Changing one side alone would
    // squeeze or shift the text.
    if (bHorz) {
        rcContent.right -= kItemExtra;
        if (bFirstVisible)
            rcContent.left += kSlantLength;
    } else {
        rcContent.bottom -= kItemExtra;
        if (bFirstVisible)
            rcContent.top += kSlantLength;
    }

    const CString sText = pItem->GetText();
    const bool bIcon = pIcon && !pIcon->IsEmpty() && !(m_dwTabWndStyle & kStyleNoIcons);
    // This start also holds when an icon is present but does not fit; the text then begins at the
    // content's edge.
    int nTextStart = bHorz ? rcContent.left : rcContent.top;
    if (bIcon) {
        const CSize sizeIcon = pIcon->GetSize();
        // An icon that no longer fits along the strip is left out rather than cut.
        if ((bHorz ? rcContent.Width() : rcContent.Height()) >= (bHorz ? sizeIcon.cx : sizeIcon.cy)) {
            // At the content's start, centred across the strip; without text centred both ways.
            const bool bNoText = sText.IsEmpty() && (!bGroupMode || pItem->IsGroupActive());
            // In group mode, an item without text centres its icon only while its group is active.
            const int nAlign = (bNoText ? CVzPaintManager::kAlignCenter : CVzPaintManager::kAlignLeft) |
                               CVzPaintManager::kAlignMiddle;
            CRect rcIcon;
            pTheme->LayoutTabItem(dc, bHorz, pIcon, rcContent, bEnabled, nAlign, &rcIcon, 255, this, nIndex);
            // The text follows the icon's laid-out rectangle: one ending at 40 puts the text at 46
            // on a horizontal strip and at 43 on a vertical one.
            nTextStart = (bHorz ? rcIcon.right : rcIcon.bottom) + (bHorz ? 6 : 3);
        }
    } else if (!bPainterFlag && bHorz) {
        // Centred text gets no inset, since it would push the text off centre.
        nTextStart += 4;
    }

    // Both a rectangle and an icon are needed; otherwise the text may use the full length.
    const bool bClose =
        !pItem->GetCloseButtonRect().IsRectEmpty() && GetItemCloseButtonIcon(pItem) != nullptr;
    // Kept in client coordinates by the layout.
    CRect rcClose = pItem->GetCloseButtonRect();
    if (!sText.IsEmpty()) {
        CRect rcText = rcContent;
        if (bHorz) {
            // With content up to 116 and a close button at 100, the text stops at 100 and DrawText
            // shortens it with an ellipsis.
            rcText.left = nTextStart;
            if (bClose)
                rcText.right = std::min(rcText.right, rcClose.left);
        } else {
            rcText.top = nTextStart;
            if (bClose)
                rcText.bottom = std::min(rcText.bottom, rcClose.top);
        }
        const bool bNoPrefix = (m_dwTabWndStyleEx & kStyleExNoPrefix) != 0;
        // Without a font, horizontal text uses the one already selected, whereas DrawVerticalText
        // gets a null handle and draws nothing.
        CFont* pOldFont = pFont ? dc.SelectObject(pFont) : nullptr;
        const int nOldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF clrOldText = dc.SetTextColor(clrText);
        if (bHorz) {
            UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
            if (bPainterFlag)
                nFormat |= DT_CENTER;
            if (bNoPrefix)
                nFormat |= DT_NOPREFIX;
            dc.DrawText(sText, rcText, nFormat);
        } else {
            // The colour is passed separately because the mnemonic's underline is a filled
            // rectangle, which does not use the text colour set above.
            DrawVerticalText(dc, sText, rcText, bNoPrefix, pFont ? HFONT(pFont->GetSafeHandle()) : nullptr,
                             clrText);
        }
        dc.SetTextColor(clrOldText);
        dc.SetBkMode(nOldMode);
        if (pOldFont)
            dc.SelectObject(pOldFont);
    }

    if (bClose) {
        // The shift follows the pixel by which the content was moved. It is made on a copy and
        // after the text was limited, so the item's stored rectangle stays as the layout set it.
        if (nOrientation == 0)
            rcClose.OffsetRect(0, 1);
        else if (nOrientation == 2)
            rcClose.OffsetRect(1, 0);
        // A button wholly outside the clip is not painted.
        if (dc.RectVisible(rcClose))
            GetItemCloseButtonIcon(pItem)->PaintRect(pTheme, dc.m_hDC, rcClose,
                                                     GetItemCloseButtonState(pItem), 255);
    }
}
