// CVzGridBaseWnd: the paint entry, area backgrounds, paint flags and the base cell painter (fills,
// selection, focus frame and grid lines; a grid with data paints the cell contents on top).
#include "toolkit/grid/windows/VzGridBaseWnd.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

// Extended style bits that choose the highlight paint flags.
constexpr DWORD kExHoverRowInner = 0x4, kExHoverRowOuter = 0x8, kExHoverColumnInner = 0x10,
                kExHoverColumnOuter = 0x20, kExHoverInnerCells = 0x40, kExHoverOuterCells = 0x80,
                kExSelColumnInner = 0x100, kExSelColumnOuter = 0x200, kExSelRowInner = 0x400,
                kExSelRowOuter = 0x800, kExFocusColumnInner = 0x1000, kExFocusColumnOuter = 0x2000,
                kExFocusRowInner = 0x4000, kExFocusRowOuter = 0x8000;
// Extended style bits of the outer separators (bit 27 alone flattens the corners).
constexpr DWORD kExOuterSeparators = 0x4000000, kExOuterSeparatorsFlat = 0x8000000;

// Compares for equality, so an area value that carries any further bit beside a corner value is no
// corner here; PaintAreaBackground tests the frozen bits separately for that reason.
bool IsOuterCorner(DWORD dwArea)
{
    return dwArea == CVzGridBaseWnd::kAreaCornerTopLeft || dwArea == CVzGridBaseWnd::kAreaCornerTopRight ||
           dwArea == CVzGridBaseWnd::kAreaCornerBottomLeft || dwArea == CVzGridBaseWnd::kAreaCornerBottomRight;
}

// Parts and states of the visual styles' header class: an item, and the empty room beside the items.
constexpr int kHeaderItemPart = 1, kHeaderEmptyPart = 3;
// DrawHeaderPart takes these as nState: area backgrounds use the normal state, and PaintCell picks
// among all three.
constexpr int kHeaderNormal = 1, kHeaderHot = 2, kHeaderPressed = 3;
// Paint flags derived windows set on outer cells they paint in a special pass of their own.
constexpr DWORD kPaintSpecialPasses = 0x1C00;

// The header part an outer area is drawn as; 0 for an area that is no header.
int HeaderPartOfArea(DWORD dwArea)
{
    // The right corners share the empty part with the top strip, while the left corners look like
    // an item. Any other area yields 0, which makes DrawHeaderPart return false, so
    // PaintAreaBackground goes on to its flat fill.
    switch (dwArea) {
    case CVzGridBaseWnd::kAreaTop:
    case CVzGridBaseWnd::kAreaCornerTopRight:
    case CVzGridBaseWnd::kAreaCornerBottomRight:
        return kHeaderEmptyPart;
    case CVzGridBaseWnd::kAreaCornerTopLeft:
    case CVzGridBaseWnd::kAreaCornerBottomLeft:
        return kHeaderItemPart;
    default:
        return 0;
    }
}

} // namespace

// Sets up the drawing state shared by the whole pass, then lets the area walk do the painting.
// SaveDC and RestoreDC bracket it, so the font, text colour and background mode selected here do
// not leak into the caller's DC.
void CVzGridBaseWnd::PaintItems(CDC& dc, bool bFocused)
{
    const int nSaved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetItemColor(COLOR_BTNTEXT));
    ::SelectObject(dc.GetSafeHdc(), GetItemFont());
    WalkAreasPaintOrHitTest(&dc, bFocused, nullptr);
    dc.RestoreDC(nSaved);
}

// ---- Selection state of whole lines ----

bool CVzGridBaseWnd::IsWholeColumnSelected(int nColumn) const
{
    // Without this check an empty grid would pass the test below: with 0 rows, rc.bottom >= -1
    // holds for any range that starts at row 0.
    if (m_nRowCount <= 0)
        return false;
    // A single range must span all rows. In a grid of 10 rows, one range over rows 0 to 9 counts,
    // but two ranges over 0 to 4 and 5 to 9 do not, although together they cover the column.
    for (int i = 0; i < m_arrSelection.GetSize(); ++i) {
        CRect rc = m_arrSelection[i];
        // Works on a copy, so the stored range keeps its own orientation; the comparisons below
        // need left <= right and top <= bottom, with both ends inclusive.
        NormalizeRangeRect(rc);
        if (rc.left <= nColumn && nColumn <= rc.right && rc.top <= 0 && rc.bottom >= m_nRowCount - 1)
            return true;
    }
    return false;
}

// Row counterpart of IsWholeColumnSelected, with the same limits: a grid without columns reports
// false, and one range must reach from column 0 to the last column by itself.
bool CVzGridBaseWnd::IsWholeRowSelected(int nRow) const
{
    if (m_nColumnCount <= 0)
        return false;
    for (int i = 0; i < m_arrSelection.GetSize(); ++i) {
        CRect rc = m_arrSelection[i];
        NormalizeRangeRect(rc);
        if (rc.top <= nRow && nRow <= rc.bottom && rc.left <= 0 && rc.right >= m_nColumnCount - 1)
            return true;
    }
    return false;
}

// Collects the highlight flags PaintCell turns into fills. Hover, whole-line selection and focus
// line are judged independently and may all be set at once; PaintCell decides which one wins. Type
// 0 means the inner part of that axis, so a cell with both types nonzero is a corner, and the only
// highlight it can get is the exact-cell hover.
DWORD CVzGridBaseWnd::ComputePaintFlags(int nColumn, int nRow, int nColumnType, int nRowType, bool bFocused) const
{
    const DWORD dwEx = m_dwScrollItemExStyle;
    const bool bInner = nColumnType == 0 && nRowType == 0;
    const bool bInHeaderOrFooter = nRowType != 0 && nColumnType == 0;
    const bool bInSideColumns = nColumnType != 0 && nRowType == 0;
    DWORD dwFlags = bFocused ? kPaintFocused : 0;

    const GridHitInfo& hover = m_hitHover;
    // Both indices negative means nothing is hovered. One valid index is enough, since an outer
    // cell can have an index on one axis only.
    if (hover.m_nCellColumn >= 0 || hover.m_nCellRow >= 0) {
        const int nHoverColumnType = hover.GetColumnType(), nHoverRowType = hover.GetRowType();
        const bool bHoverInner = (hover.m_dwWhereFlags & GridHitInfo::kInner) && nHoverColumnType == 0 &&
                                 nHoverRowType == 0;
        const bool bSameColumn = hover.m_nCellColumn == nColumn;
        const bool bSameRow = hover.m_nCellRow == nRow;
        // kExHoverInner enables the reaction to an inner hover, and kExHoverInnerCells is needed
        // as well before inner cells change. Say column 3, row 5 is hovered and kExHoverRowInner
        // is the only line bit: column 7, row 5 gets the row flag, column 3, row 5 gets both
        // flags, and column 3, row 6 gets none.
        if (bHoverInner && (dwEx & kExHoverInner)) {
            if (bInner && (dwEx & kExHoverInnerCells)) {
                if (bSameRow && (dwEx & kExHoverRowInner))
                    dwFlags |= kPaintHoverRow;
                if (bSameColumn && (dwEx & kExHoverColumnInner))
                    dwFlags |= kPaintHoverColumn;
                if (bSameRow && bSameColumn)
                    dwFlags |= kPaintHoverRow | kPaintHoverColumn;
            }
            // Side, header and footer cells follow an inner hover through their own Outer bits,
            // without kExHoverInnerCells. They receive one flag, not both, so PaintCell does not
            // treat them as hot.
            if (bInSideColumns && bSameRow && (dwEx & kExHoverRowOuter))
                dwFlags |= kPaintHoverRow;
            if (bInHeaderOrFooter && bSameColumn && (dwEx & kExHoverColumnOuter))
                dwFlags |= kPaintHoverColumn;
        } else if (!bHoverInner && (dwEx & kExHoverOuter) && (dwEx & kExHoverOuterCells)) {
            // The kind of outer row or column is not compared for the line flags, just that it is
            // nonzero. Hovering the header of column 2 therefore lights the footer of column 2
            // too, and a left side cell lights its partner on the right.
            const bool bHoverHeader = nHoverRowType != 0 && nHoverColumnType == 0;
            const bool bHoverSide = nHoverColumnType != 0 && nHoverRowType == 0;
            if (bHoverHeader && bInHeaderOrFooter && bSameColumn)
                dwFlags |= kPaintHoverColumn;
            if (bHoverSide && bInSideColumns && bSameRow)
                dwFlags |= kPaintHoverRow;
            // Here the types must match exactly, so both flags together single out the one cell
            // under the mouse. PaintCell relies on that pair for the hot header state.
            if (nColumnType == nHoverColumnType && nRowType == nHoverRowType && bSameColumn && bSameRow)
                dwFlags |= kPaintHoverRow | kPaintHoverColumn;
        }
    }
    // The style bits are tested first because IsWholeColumnSelected walks all selection ranges,
    // and this method runs per cell.
    if ((bInner && (dwEx & kExSelColumnInner)) || (bInHeaderOrFooter && (dwEx & kExSelColumnOuter))) {
        if (IsWholeColumnSelected(nColumn))
            dwFlags |= kPaintSelectedColumn;
    }
    if ((bInner && (dwEx & kExSelRowInner)) || (bInSideColumns && (dwEx & kExSelRowOuter))) {
        if (IsWholeRowSelected(nRow))
            dwFlags |= kPaintSelectedRow;
    }
    // The focus line does not depend on bFocused; that state travels separately as kPaintFocused.
    if (nColumn == m_nFocusColumn &&
        ((bInner && (dwEx & kExFocusColumnInner)) || (bInHeaderOrFooter && (dwEx & kExFocusColumnOuter))))
        dwFlags |= kPaintFocusColumn;
    if (nRow == m_nFocusRow &&
        ((bInner && (dwEx & kExFocusRowInner)) || (bInSideColumns && (dwEx & kExFocusRowOuter))))
        dwFlags |= kPaintFocusRow;
    return dwFlags;
}

// ---- Backgrounds ----

bool CVzGridBaseWnd::DrawHeaderPart(CDC& dc, const CRect& rect, int nPart, int nState)
{
    // Returns false for part 0, for a missing style bit or when the theme call fails, and the
    // caller must then draw the area itself.
    return nPart != 0 && (m_dwScrollItemExStyle & kExHeaderVisualStyle) &&
           g_PaintManagerHolder.m_uxTheme.DrawClassPart(m_hWnd, L"HEADER", dc.GetSafeHdc(), nPart, nState, rect);
}

bool CVzGridBaseWnd::PaintThroughThemeHook(CDC& dc, const CRect& rect, int nColumn, int nRow, int nColumnType,
                                           int nRowType, DWORD dwArea, DWORD dwPaintFlags)
{
    // True means the hook has painted the background and the caller must stop. A grid without
    // theme colours, a null paint manager or a hook that declines all give false and lead to the
    // caller's own drawing.
    if (!(m_dwScrollItemExStyle & kExStyleThemeColors))
        return false;
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    return pTheme && pTheme->PaintGridCellBackground(dc, rect, nColumn, nRow, nColumnType, nRowType, dwArea,
                                                     dwPaintFlags, this);
}

// Tries the theme hook, then the header part, then flat colours; the first that succeeds ends the
// work, so separator edges appear only on flat outer areas. The hook gets -1 for column and row
// because no cell is involved. The inner area is left unfilled here, while other areas that are
// not outer get the window colour, or the face colour when disabled.
void CVzGridBaseWnd::PaintAreaBackground(CDC& dc, const CRect& rect, DWORD dwArea)
{
    const bool bOuter = (dwArea & GridHitInfo::kOuter) != 0;
    if (bOuter && PaintThroughThemeHook(dc, rect, -1, -1, 0, 0, dwArea, 0))
        return;
    if (bOuter && DrawHeaderPart(dc, rect, HeaderPartOfArea(dwArea), kHeaderNormal))
        return;
    if (bOuter) {
        dc.FillSolidRect(rect, GetItemColor(COLOR_3DFACE));
    } else if (dwArea != kAreaInner) {
        dc.FillSolidRect(rect, GetItemColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_3DFACE));
    }
    if (bOuter && (m_dwScrollItemExStyle & kExOuterSeparators) &&
        (IsOuterCorner(dwArea) || (dwArea & (GridHitInfo::kFrozenLeft | GridHitInfo::kFrozenRight |
                                             GridHitInfo::kFrozenTop | GridHitInfo::kFrozenBottom))))
        PaintSeparatorEdges(dc, rect, dwArea);
}

// The edges of an outer corner (or of an outer piece beside a frozen band, as the corner it touches)
// where a frozen band beside it is missing. Flat separators draw the edges toward the inner area
// dotted while cells are scrolled away behind them, so that the view shows there is more.
void CVzGridBaseWnd::PaintSeparatorEdges(CDC& dc, const CRect& rect, DWORD dwArea)
{
    // An outer piece beside a frozen band carries the frozen bit instead of the second outer one,
    // so either bit decides the side. Whatever is not left counts as right, and whatever is not
    // top counts as bottom.
    const bool bLeft = (dwArea & (GridHitInfo::kOuterLeft | GridHitInfo::kFrozenLeft)) != 0;
    const bool bTop = (dwArea & (GridHitInfo::kOuterTop | GridHitInfo::kFrozenTop)) != 0;
    // The rectangle holds counts, not coordinates: left is the number of frozen columns at the
    // left, top the number of frozen rows at the top, and so on. With bands on both axes the
    // corner gets no edges.
    const CRect rcFrozen = GetFrozenCountsInUse();
    const int nFrozenAcross = bLeft ? rcFrozen.left : rcFrozen.right;
    const int nFrozenAlong = bTop ? rcFrozen.top : rcFrozen.bottom;
    if (nFrozenAcross > 0 && nFrozenAlong > 0)
        return;
    const COLORREF clrOuter = GetItemColor(COLOR_3DHILIGHT), clrInner = GetItemColor(COLOR_3DSHADOW);
    if (!(m_dwScrollItemExStyle & kExOuterSeparatorsFlat)) {
        dc.Draw3dRect(rect, clrOuter, clrInner);
        return;
    }
    // Cells are scrolled away beside the corner: before the view at a near corner, after it at a far one.
    const auto IsScrolledAway = [this](bool bHorz, bool bNear) {
        // Without a visible scroll bar nothing can be scrolled away, so the edge stays solid. With
        // position 0 and limit 20, a left corner gives false and a right corner true; at position
        // 20 it is the reverse.
        if (!IsScrollBarVisible(bHorz))
            return false;
        const int nBar = bHorz ? SB_HORZ : SB_VERT;
        const int nPos = GetScrollBarPos(nBar, false);
        return bNear ? nPos > 0 : nPos < GetScrollBarLimit(nBar);
    };
    // A frozen band on an axis keeps that axis's edge solid, since the cells next to the corner
    // are then frozen ones that do not scroll.
    const bool bDottedAcross = nFrozenAcross == 0 && IsScrolledAway(true, bLeft);
    const bool bDottedAlong = nFrozenAlong == 0 && IsScrolledAway(false, bTop);
    const auto Line = [&dc](int x, int y, int cx, int cy, COLORREF clr, bool bDotted) {
        if (!bDotted) {
            dc.FillSolidRect(x, y, cx, cy, clr);
            return;
        }
        for (int i = 0; i < (cx > cy ? cx : cy); i += 2)
            dc.SetPixel(cx > cy ? x + i : x, cx > cy ? y : y + i, clr);
    };
    const int w = rect.Width(), h = rect.Height();
    // The outer edges, then those toward the inner area.
    Line(bLeft ? rect.left : rect.right - 1, rect.top, 1, h, clrOuter, false);
    // For a top left corner the outer edges are the left and top ones and the inner edges the
    // right and bottom ones; the other corners mirror this. The inner edges come last and so win
    // where they cross an outer edge.
    Line(rect.left, bTop ? rect.top : rect.bottom - 1, w, 1, clrOuter, false);
    Line(bLeft ? rect.right - 1 : rect.left, rect.top, 1, h, clrInner, bDottedAcross);
    Line(rect.left, bTop ? rect.bottom - 1 : rect.top, w, 1, clrInner, bDottedAlong);
}

// The default asks for no lines but still fills in the sizes, so an override can call it first,
// then set the directions it wants and return true.
bool CVzGridBaseWnd::OnBaseGridQueryEmptyAreaLines(bool& bVert, bool& bHorz, int& nWidth, int& nHeight) const
{
    bVert = bHorz = false;
    nWidth = m_nDefaultColumnWidth;
    nHeight = m_nDefaultRowHeight;
    return false;
}

void CVzGridBaseWnd::PaintEmptyAreaLines(CDC& dc)
{
    bool bVert = false, bHorz = false;
    int nWidth = 0, nHeight = 0;
    // Both answers count: an override that returns true with neither direction set still draws
    // nothing.
    if (!OnBaseGridQueryEmptyAreaLines(bVert, bHorz, nWidth, nHeight) || (!bVert && !bHorz))
        return;
    CRect rcInner;
    GetClientLayoutRect(rcInner);
    const COLORREF clrLine = GetItemColor(COLOR_3DFACE);
    // A line on the last pixel of every column and row of the inner area, across all of it, so the dividers
    // go on below the last row and right of the last column; then on through the empty part.
    int nFirst, nLast, xAt, yAt;
    if (bVert) {
        // x starts at the first visible column's left edge and moves to each column's right edge,
        // the line going on x - 1. Columns of extent 0 add no line, and an edge at or before the
        // inner area's left side is skipped.
        GetVisibleColumnRange(nFirst, nLast, xAt);
        int x = xAt;
        for (int i = nFirst; i <= nLast && x < rcInner.right; ++i) {
            int nBefore, nAfter;
            const int nExtent = GetColumnExtent(i, nBefore, nAfter);
            x += nExtent;
            if (nExtent > 0 && x > rcInner.left)
                dc.FillSolidRect(x - 1, rcInner.top, 1, rcInner.Height(), clrLine);
        }
        // Carries on from the last column's edge with the queried width. From x = 150 with width
        // 40 and a right limit of 240, lines land on 189 and 229. The nWidth > 0 test prevents an
        // endless loop.
        for (int xLine = x + nWidth; nWidth > 0 && xLine - 1 < rcInner.right; xLine += nWidth)
            dc.FillSolidRect(xLine - 1, rcInner.top, 1, rcInner.Height(), clrLine);
    }
    if (bHorz) {
        // Same walk for rows, reusing nFirst and nLast; the nHeight > 0 test below guards its
        // second loop likewise.
        GetVisibleRowRange(nFirst, nLast, yAt);
        int y = yAt;
        for (int i = nFirst; i <= nLast && y < rcInner.bottom; ++i) {
            int nBefore, nAfter;
            const int nExtent = GetRowExtent(i, nBefore, nAfter);
            y += nExtent;
            if (nExtent > 0 && y > rcInner.top)
                dc.FillSolidRect(rcInner.left, y - 1, rcInner.Width(), 1, clrLine);
        }
        for (int yLine = y + nHeight; nHeight > 0 && yLine - 1 < rcInner.bottom; yLine += nHeight)
            dc.FillSolidRect(rcInner.left, yLine - 1, rcInner.Width(), 1, clrLine);
    }
}

// ---- Cells ----

COLORREF CVzGridBaseWnd::OnBaseGridQueryCellBackColor(int, int, int, int) const
{
    // -1 means the cell has no colour of its own, and PaintCell then chooses by highlight. Black
    // is 0 and so remains usable as a real colour.
    return COLORREF(-1);
}

COLORREF CVzGridBaseWnd::OnBaseGridQueryGridLineColor() const
{
    return GetItemColor(COLOR_3DFACE);
}

bool CVzGridBaseWnd::HasGridLines(bool bHorz) const
{
    return (m_dwScrollItemStyle & (bHorz ? kStyleHorzLines : kStyleVertLines)) != 0;
}

void CVzGridBaseWnd::PaintCell(CDC& dc, int nColumn, int nRow, int nColumnType, int nRowType, const CRect& rcCell,
                               const CRect&, DWORD dwArea, DWORD dwPaintFlags)
{
    // A hidden cell must stop here, since the grid lines below are one pixel longer than the cell
    // and would still leave marks for an empty rectangle.
    if (rcCell.IsRectEmpty())
        return;
    // An own colour beats the focus, selected and hover line fills, and replaces the highlight
    // colour of a selected cell as well.
    const COLORREF clrCell = OnBaseGridQueryCellBackColor(nColumn, nRow, nColumnType, nRowType);
    const bool bPressed = (dwPaintFlags & (kPaintPressedRight | kPaintPressedBottom)) != 0;
    // Leaves one pixel free on each flagged side: with kPaintPressedRight alone, a cell from x =
    // 10 to 50 is darkened on pixels 10 to 48.
    if (bPressed) {
        CRect rc = rcCell;
        if (dwPaintFlags & kPaintPressedRight)
            --rc.right;
        if (dwPaintFlags & kPaintPressedBottom)
            --rc.bottom;
        dc.FillSolidRect(rc, GetItemColor(COLOR_3DDKSHADOW));
    }
    const bool bFocusLine = (dwPaintFlags & (kPaintFocusColumn | kPaintFocusRow)) != 0;
    const bool bSelectedLine = (dwPaintFlags & (kPaintSelectedColumn | kPaintSelectedRow)) != 0;
    const bool bHovered = (dwPaintFlags & (kPaintHoverColumn | kPaintHoverRow)) != 0;
    if (nColumnType != 0 || nRowType != 0) {
        // Outer cells, pressed ones too: the theme's look, else a line highlight and the raised frame.
        const bool bOuterByOuter = nColumnType != 0 && nRowType != 0;
        const DWORD dwFlatCorners = kExOuterSeparators | kExOuterSeparatorsFlat;
        // Both separator bits without a theme style mean a flat corner: returning keeps the fills
        // and the raised frame off it, as its edges come from PaintSeparatorEdges.
        if (IsOuterCorner(dwArea) && (m_dwScrollItemExStyle & dwFlatCorners) == dwFlatCorners &&
            !(m_dwScrollItemExStyle & (kExHeaderVisualStyle | kExStyleThemeColors)))
            return;
        // Cells marked for a special pass skip the theme hook but can still get the header part or
        // the plain fill.
        if (!(dwPaintFlags & kPaintSpecialPasses) &&
            PaintThroughThemeHook(dc, rcCell, nColumn, nRow, nColumnType, nRowType, dwArea, dwPaintFlags))
            return;
        // Needs both hover flags, so a header that merely shares the hovered column stays normal.
        // Pressed takes precedence over hot.
        const bool bHot = (dwPaintFlags & (kPaintHoverColumn | kPaintHoverRow)) == (kPaintHoverColumn | kPaintHoverRow);
        if (DrawHeaderPart(dc, rcCell, kHeaderItemPart, bPressed ? kHeaderPressed : bHot ? kHeaderHot : kHeaderNormal))
            return;
        // The first match wins: own colour, focus line, selected line, hover. Outer cells use the
        // negative brush numbers and inner cells the positive ones. Corners are left out of the
        // hover brush.
        if (clrCell != COLORREF(-1))
            dc.FillSolidRect(rcCell, clrCell);
        else if (bFocusLine)
            ::FillRect(dc.GetSafeHdc(), rcCell, GetItemBrush(-3));
        else if (bSelectedLine)
            ::FillRect(dc.GetSafeHdc(), rcCell, GetItemBrush(-2));
        else if (bHovered && !bOuterByOuter)
            ::FillRect(dc.GetSafeHdc(), rcCell, GetItemBrush(-1));
        dc.Draw3dRect(rcCell, GetItemColor(COLOR_3DHILIGHT), GetItemColor(COLOR_3DSHADOW));
        // Outer cells end here, so the selection fill, focus frame and grid lines below apply to
        // inner cells alone.
        return;
    }
    // Same precedence as for outer cells. If nothing matches, the background already in the DC
    // stays visible.
    if (clrCell != COLORREF(-1))
        dc.FillSolidRect(rcCell, clrCell);
    else if (bFocusLine)
        ::FillRect(dc.GetSafeHdc(), rcCell, GetItemBrush(3));
    else if (bSelectedLine)
        ::FillRect(dc.GetSafeHdc(), rcCell, GetItemBrush(2));
    else if (bHovered)
        ::FillRect(dc.GetSafeHdc(), rcCell, GetItemBrush(1));

    const bool bHasFocus = (dwPaintFlags & kPaintFocused) != 0;
    // Without the focus, the selection and focus frame show only if the style keeps them, and the
    // selection then turns from the highlight colour to the face colour. This fill lies over the
    // line highlights above.
    if (bHasFocus || (m_dwScrollItemStyle & kStyleKeepSelectionUnfocused)) {
        if (!bPressed && GetSelectionForCell(nColumn, nRow))
            dc.FillSolidRect(rcCell, clrCell != COLORREF(-1)
                                         ? clrCell
                                         : GetItemColor(bHasFocus ? COLOR_HIGHLIGHT : COLOR_3DFACE));
        const bool bHorzLines = HasGridLines(true), bVertLines = HasGridLines(false);
        const DWORD dwKind = GetSelectionKind();
        // The frame gives up its last pixel column or row where a grid line will be drawn, because
        // the lines painted at the end would otherwise cover that side.
        if (dwKind == kSelectCells && nColumn == m_nFocusColumn && nRow == m_nFocusRow) {
            CRect rcFocus = rcCell;
            if (bVertLines)
                --rcFocus.right;
            if (bHorzLines)
                --rcFocus.bottom;
            DrawFocusRectOnDc(dc, rcFocus);
        } else if (dwKind == kSelectRows && nRow == m_nFocusRow) {
            // In row mode the frame surrounds the whole row, so each cell contributes its top and
            // bottom strip. The first visible column adds the left end, which thus stays in view
            // when scrolled, and the grid's last column adds the right end.
            DrawFocusRectOnDc(dc, CRect(rcCell.left, rcCell.top, rcCell.right, rcCell.top + 1));
            DrawFocusRectOnDc(dc, CRect(rcCell.left, rcCell.bottom - 1, rcCell.right, rcCell.bottom));
            int nFirst, nLast, xFirst;
            GetVisibleColumnRange(nFirst, nLast, xFirst);
            if (nColumn == nFirst)
                DrawFocusRectOnDc(dc, CRect(rcCell.left, rcCell.top, rcCell.left + 1, rcCell.bottom));
            if (nColumn == m_nColumnCount - 1)
                DrawFocusRectOnDc(dc, CRect(rcCell.right - 1, rcCell.top, rcCell.right, rcCell.bottom));
        } else if (dwKind == kSelectColumns && nColumn == m_nFocusColumn) {
            // Column mode turns this around: each cell gives the left and right strips, the first
            // visible row closes the top and the grid's last row closes the bottom.
            DrawFocusRectOnDc(dc, CRect(rcCell.left, rcCell.top, rcCell.left + 1, rcCell.bottom));
            DrawFocusRectOnDc(dc, CRect(rcCell.right - 1, rcCell.top, rcCell.right, rcCell.bottom));
            int nFirst, nLast, yFirst;
            GetVisibleRowRange(nFirst, nLast, yFirst);
            if (nRow == nFirst)
                DrawFocusRectOnDc(dc, CRect(rcCell.left, rcCell.top, rcCell.right, rcCell.top + 1));
            if (nRow == m_nRowCount - 1)
                DrawFocusRectOnDc(dc, CRect(rcCell.left, rcCell.bottom - 1, rcCell.right, rcCell.bottom));
        }
    }
    // Lines come after all fills, which cover the full cell and would erase them.
    const COLORREF clrLine = OnBaseGridQueryGridLineColor();
    if (HasGridLines(true)) {
        // The lines lie on the cell's last pixel and on the one just before it, which belongs to
        // the neighbour. A cell from (10, 20) to (50, 40) gets horizontal lines at y = 19 and 39
        // and vertical ones at x = 9 and 49. A neighbour starting at x = 50 draws on 49 again, so
        // the lines coincide instead of doubling.
        dc.FillSolidRect(rcCell.left - 1, rcCell.top - 1, rcCell.Width() + 1, 1, clrLine);
        dc.FillSolidRect(rcCell.left - 1, rcCell.bottom - 1, rcCell.Width() + 1, 1, clrLine);
    }
    if (HasGridLines(false)) {
        dc.FillSolidRect(rcCell.left - 1, rcCell.top - 1, 1, rcCell.Height() + 1, clrLine);
        dc.FillSolidRect(rcCell.right - 1, rcCell.top - 1, 1, rcCell.Height() + 1, clrLine);
    }
}

// Invalidates whatever ComputePaintFlags could highlight for this one hit, so the two must be
// changed together. When the hover moves, the cell it left and the cell it enters each need a
// call.
void CVzGridBaseWnd::InvalidateHoverHighlight(const GridHitInfo& hit)
{
    const DWORD dwEx = m_dwScrollItemExStyle;
    if (!m_hWnd || hit.IsHitNowhere() || !(dwEx & (kExHoverInner | kExHoverOuter)) ||
        !(dwEx & (kExHoverRowInner | kExHoverRowOuter | kExHoverColumnInner | kExHoverColumnOuter |
                  kExHoverInnerCells | kExHoverOuterCells)))
        return;
    CRect rcClient, rcCell;
    GetClientRect(rcClient);
    // If the cell's rectangle cannot be determined now, the one stored with the hit is used.
    if (!GetCellRects(hit.m_nCellColumn, hit.m_nCellRow, hit.GetColumnType(), hit.GetRowType(), &rcCell))
        rcCell = hit.m_rcCellOuter;
    // The cell's grid lines lie left of and above it.
    rcCell.left--;
    rcCell.top--;
    // The strips span the whole client area, so header, footer, side and frozen cells on the same
    // line are repainted along with the inner ones.
    const CRect rcColumn(rcCell.left, rcClient.top, rcCell.right, rcClient.bottom);
    const CRect rcRow(rcClient.left, rcCell.top, rcClient.right, rcCell.bottom);
    if (dwEx & (kExHoverRowInner | kExHoverRowOuter | kExHoverColumnInner | kExHoverColumnOuter)) {
        // With both column and row bits set, both strips are invalidated, and the hovered cell
        // lies in each.
        if (dwEx & (kExHoverColumnInner | kExHoverColumnOuter))
            InvalidateRect(rcColumn, TRUE);
        if (dwEx & (kExHoverRowInner | kExHoverRowOuter))
            InvalidateRect(rcRow, TRUE);
    } else if ((dwEx & kExHoverInnerCells) && (hit.m_dwWhereFlags & GridHitInfo::kInner)) {
        // With no line bits set, an inner hover changes just the cell itself, so the smaller
        // rectangle is enough.
        InvalidateRect(rcCell, TRUE);
    } else if ((dwEx & kExHoverOuterCells) && (hit.m_dwWhereFlags & GridHitInfo::kOuter)) {
        // An outer hover highlights its column in header and footer alike, its row in both side
        // columns: the band is repainted, or the far cell would keep the highlight.
        bool bInSideColumns = false;
        if (!hit.IsOuterCell(&bInSideColumns))
            InvalidateRect(rcCell, TRUE);
        else
            InvalidateRect(bInSideColumns ? rcRow : rcColumn, TRUE);
    }
}
