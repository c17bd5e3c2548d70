// CVzGridCell sections: colours for a state, DrawText flags, layout, painting the parts (background,
// focus arrow, icon, check mark, buttons, sort arrow, text) and measuring.
#include "toolkit/grid/cells/model/VzGridCell.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/grid/data/VzGridDataProvider.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <algorithm>

namespace {

// Paint flags a cell reads.
constexpr DWORD kHoverColumn = 0x1, kHoverRow = 0x2, kSelectedColumn = 0x4, kSelectedRow = 0x8,
                kFocusColumn = 0x10, kFocusRow = 0x20, kWindowFocused = 0x40, kPressedColumn = 0x80,
                kPressedRow = 0x100, kRaisedFace = 0x200, kPrintOrDrag = 0xC00, kSpecialPass = 0x1C00,
                kNoButtonsInPass = 0x2000, kNoSortGlyph = 0x4000, kNoFocusArrowInPass = 0x8000;
// Colour table entries.
constexpr int kEntryAll = 0, kEntryNormal = 1, kEntrySelected = 2, kEntryHoverCell = 3, kEntryReadOnly = 4,
              kEntryPressed = 5, kEntryFocusLine = 6, kEntrySelectedLine = 7, kEntryHoverLine = 8,
              kEntryPrint = 9;
// Sizes in pixels. The check size is the fallback when no paint manager supplies one; the two
// arrow sizes are fixed.
constexpr int kCheckSize = 13, kSortArrowSize = 14, kFocusArrowSize = 12;
// MeasureCellImpl adds this to the width and height of the text, and once more to the width beside
// an icon when there is no grid.
constexpr int kTextMeasurePad = 4;
// Measured once per process: the height a line of text needs whatever its letters.
constexpr const TCHAR* kSampleText =
    _T("AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz0123456789;[]{}\\/=+-_*&^%$#@!~");

// The text's size in the rectangle, at least one sample line high.
CSize MeasureTextLine(CDC& dc, const CString& strText, const CRect& rcCalc, UINT nFlags)
{
    // Works only with DT_CALCRECT among the flags: DrawText then resizes the rectangle instead of
    // painting.
    CSize size(0, 0);
    if (!strText.IsEmpty()) {
        CRect rcText = rcCalc;
        dc.DrawText(strText, rcText, nFlags);
        size = rcText.Size();
    }
    // The sample uses the DC's current font and the same flags on each call. An empty text thus
    // comes out 0 wide but still one line high.
    CRect rcSample = rcCalc;
    dc.DrawText(kSampleText, rcSample, nFlags);
    size.cy = std::max<LONG>(size.cy, rcSample.Height());
    return size;
}

// The paint manager's state number of a check mark: 0 clear, 1 checked, 2 indeterminate (radio marks
// have none), plus 3 pressed, 6 hovered or 9 disabled, the later ones winning.
int CheckBoxState(DWORD dwStyle, bool bValueHidden, bool bPressed, bool bHover, bool bEnabled)
{
    // A checked box under the pointer gives 1 + 6 = 7, a disabled indeterminate one 2 + 9 = 11;
    // the remainder by 3 gives the mark back.
    const DWORD dwKind = dwStyle & kVzCellStyleCheckKindMask;
    const bool bRadio = dwKind == kVzCellStyleRadio;
    // A hidden value must not show through the mark: a check box looks indeterminate, a radio mark
    // clear.
    const bool bIndeterminate = dwKind == kVzCellStyleCheckKindMask || bValueHidden;
    const int nCheck = bIndeterminate ? (bRadio ? 0 : 2) : ((dwStyle & kVzCellStyleChecked) ? 1 : 0);
    if (!bEnabled)
        return nCheck + 9;
    if (bHover)
        return nCheck + 6;
    return bPressed ? nCheck + 3 : nCheck;
}

// Black is 0 and a real colour, so a missing colour needs a value of its own.
bool IsSet(COLORREF color)
{
    return color != COLORREF(-1) && color != CLR_INVALID;
}

// May be null; the callers test it and fall back to plain drawing.
CVzPaintManager* Theme()
{
    return g_PaintManagerHolder.GetPaintManager();
}

// Without a grid the system colours serve, so a cell can be painted on its own.
COLORREF GridColor(const GridCellPlace& place, int nIndex)
{
    return place.pGrid ? place.pGrid->GetItemColor(nIndex) : ::GetSysColor(nIndex);
}

// Asks the grid's selection, which counts inner cells; a header cell is never selected in this
// sense.
bool IsSelectedInner(const GridCellPlace& place)
{
    return place.pGrid && !place.IsOuter() && place.pGrid->GetSelectionForCell(place.nColumn, place.nRow);
}

// The colour entry of an ordinary state (step 5 of the background choice).
int EntryForState(const GridCellPlace& place, bool bReadOnly)
{
    // The first match wins, so a pressed look beats focus, focus beats selection and selection
    // beats hover. With kHoverColumn and kFocusRow both set the answer is kEntryFocusLine.
    const DWORD f = place.dwPaintFlags;
    if (f & (kPressedColumn | kPressedRow))
        return kEntryPressed;
    if (f & (kFocusColumn | kFocusRow))
        return kEntryFocusLine;
    if (f & (kSelectedColumn | kSelectedRow))
        return kEntrySelectedLine;
    // Hover needs both bits to mean this very cell; one alone means its column or its row.
    if (f & kHoverColumn)
        return (f & kHoverRow) ? kEntryHoverCell : kEntryHoverLine;
    if (f & kHoverRow)
        return kEntryHoverLine;
    // Reached when no state bit matched: the selection itself is asked before the cell counts as
    // plain.
    if (!place.IsOuter() && IsSelectedInner(place))
        return kEntrySelected;
    return bReadOnly ? kEntryReadOnly : kEntryNormal;
}

// Whether a focused window's highlight applies (step 6 of the background choice).
bool TakesHighlight(const GridCellPlace& place)
{
    // Without the focus in the window no highlight colour is used.
    if (!(place.dwPaintFlags & kWindowFocused))
        return false;
    if (!place.IsOuter())
        return IsSelectedInner(place);
    // 0x3F takes in the six hover, selection and focus bits from 0x1 to 0x20; with the pressed
    // bits, any state of its line highlights a header cell.
    return (place.dwPaintFlags & (0x3F | kPressedColumn | kPressedRow)) != 0;
}

// A filled triangle pointing to a side (0 left, 1 right, 2 up, 3 down), centred in the rectangle.
void PaintTriangle(CDC& dc, const CRect& rc, int nSide, int nSize, COLORREF color)
{
    // The base is nSize wide and the depth half of it. For size 8 pointing up, h is 4: the tip
    // lies 2 above the centre and the base runs from 4 left to 4 right, 2 below it.
    const CPoint c = rc.CenterPoint();
    const int h = nSize / 2;
    POINT pts[3];
    switch (nSide) {
    case 0:
        pts[0] = {c.x - h / 2, c.y};
        pts[1] = {c.x + h / 2, c.y - h};
        pts[2] = {c.x + h / 2, c.y + h};
        break;
    case 1:
        pts[0] = {c.x + h / 2, c.y};
        pts[1] = {c.x - h / 2, c.y - h};
        pts[2] = {c.x - h / 2, c.y + h};
        break;
    case 2:
        pts[0] = {c.x, c.y - h / 2};
        pts[1] = {c.x - h, c.y + h / 2};
        pts[2] = {c.x + h, c.y + h / 2};
        break;
    default:
        pts[0] = {c.x, c.y + h / 2};
        pts[1] = {c.x - h, c.y - h / 2};
        pts[2] = {c.x + h, c.y - h / 2};
        break;
    }
    // The pen has the brush's colour so that the outline belongs to the triangle.
    CBrush brush(color);
    CPen pen(PS_SOLID, 1, color);
    CBrush* pOldBrush = dc.SelectObject(&brush);
    CPen* pOldPen = dc.SelectObject(&pen);
    dc.Polygon(pts, 3);
    // Both are selected out before their destructors delete them, as GDI does not delete an object
    // that is still selected.
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

// Places a size in a part by the icon alignment bits of the style.
CRect PlaceByStyle(const CRect& rcPart, CSize size, DWORD dwStyle)
{
    // Starts at the top left and moves from there. With no alignment named the size ends up at the
    // left and vertically in the middle.
    CRect rc(rcPart.TopLeft(), size);
    const DWORD dwVert = dwStyle & kVzCellStyleIconVertMask;
    if (dwVert == kVzCellStyleIconBottom)
        rc.OffsetRect(0, rcPart.bottom - rc.bottom);
    else if (dwVert != kVzCellStyleIconTop)
        rc.OffsetRect(0, (rcPart.Height() - size.cy) / 2);
    const DWORD dwHorz = dwStyle & kVzCellStyleIconHorzMask;
    if (dwHorz == kVzCellStyleIconRight)
        rc.OffsetRect(rcPart.right - rc.right, 0);
    else if (dwHorz == kVzCellStyleIconCenter)
        rc.OffsetRect((rcPart.Width() - size.cx) / 2, 0);
    return rc;
}

} // namespace

// Points into this layout, so the pointer lives no longer than the layout does; null for a kind
// without a rectangle.
CRect* GridCellLayout::ButtonRect(int nKind)
{
    switch (nKind) {
    case kVzCellButtonEllipsis:
        return &rcEllipsis;
    case kVzCellButtonDropDown:
        return &rcDropDown;
    case kVzCellButtonUp:
        return &rcUp;
    case kVzCellButtonDown:
        return &rcDown;
    default:
        return nullptr;
    }
}

// ---- Colours ----

COLORREF CVzGridCell::GetBkColorForState(const GridCellPlace& place) const
{
    // COLORREF(-1) as the result means that the cell has no colour to offer and the caller
    // decides. The hook is asked first, even for a disabled cell.
    if (place.pGrid) {
        const COLORREF hooked = place.pGrid->GetBkColorHook(this, place);
        if (IsSet(hooked))
            return hooked;
    }
    if (IsDisabled())
        return COLORREF(-1);
    // On paper or in a drag image the pointer, focus and selection have no place, so only the
    // print entry and the general one are looked at.
    if (place.dwPaintFlags & kPrintOrDrag) {
        const COLORREF print = GetBkColor(kEntryPrint);
        return IsSet(print) ? print : GetBkColor(kEntryAll);
    }
    // A general colour wins over the state entries, so a cell that has one keeps it when selected
    // or hovered.
    const COLORREF all = GetBkColor(kEntryAll);
    if (IsSet(all))
        return all;
    const bool bReadOnly = (GetStyle() & kVzCellStyleReadOnly) != 0;
    const COLORREF entry = GetBkColor(EntryForState(place, bReadOnly));
    if (IsSet(entry))
        return entry;
    // The highlight comes after the cell's own entries and therefore shows only where the entry
    // for the state is not set.
    if (TakesHighlight(place)) {
        const COLORREF highlight = GridColor(place, COLOR_HIGHLIGHT);
        if (IsSet(highlight))
            return highlight;
    }
    // A read-only cell falls back to the window colour; an ordinary one leaves the choice to the
    // caller.
    return bReadOnly ? GridColor(place, COLOR_WINDOW) : COLORREF(-1);
}

// Follows the same ladder as the background with two differences: printing is settled before the
// grid is asked, and a disabled cell is not turned away but reported to the hook.
COLORREF CVzGridCell::GetTextColorForState(const GridCellPlace& place) const
{
    if (place.dwPaintFlags & kPrintOrDrag) {
        const COLORREF print = GetTextColor(kEntryPrint);
        return IsSet(print) ? print : GetTextColor(kEntryAll);
    }
    if (place.pGrid) {
        const COLORREF themed = place.pGrid->QueryThemeHook(this, place, 0, !IsDisabled());
        if (IsSet(themed))
            return themed;
    }
    const COLORREF all = GetTextColor(kEntryAll);
    if (IsSet(all))
        return all;
    const bool bReadOnly = (GetStyle() & kVzCellStyleReadOnly) != 0;
    const COLORREF entry = GetTextColor(EntryForState(place, bReadOnly));
    if (IsSet(entry))
        return entry;
    if (TakesHighlight(place)) {
        const COLORREF highlight = GridColor(place, COLOR_HIGHLIGHTTEXT);
        if (IsSet(highlight))
            return highlight;
    }
    // Read-only text is drawn in the shadow colour, which greys it; otherwise the DC's current
    // text colour stays in use.
    return bReadOnly ? GridColor(place, COLOR_BTNSHADOW) : COLORREF(-1);
}

// ---- DrawText flags ----

UINT CVzGridCell::GetDrawTextFlags(const GridCellPlace& place, bool bHorz, bool bVert, bool bSingleLine) const
{
    // The three switches pick groups of flags, so a caller can ask for the alignment without the
    // line mode. DT_NOPREFIX goes with each line mode, so an ampersand in a value is drawn as it
    // is.
    const DWORD dwStyle = GetStyle(), dwStyleEx = GetStyleEx();
    UINT nFlags = 0;
    if (bSingleLine) {
        // Word breaking is tested first and wins over multi-line. Multi-line leaves out
        // DT_SINGLELINE so that the line breaks in the text count.
        if (dwStyleEx & kVzCellStyleExWordBreak)
            nFlags = DT_WORDBREAK | DT_NOPREFIX;
        else if (dwStyleEx & kVzCellStyleExMultiLine)
            nFlags = DT_NOPREFIX;
        else
            nFlags = DT_SINGLELINE | DT_NOPREFIX;
        if (dwStyle & kVzCellStyleEndEllipsis)
            nFlags |= DT_END_ELLIPSIS;
    }
    if (bHorz) {
        const DWORD dwHorz = dwStyle & kVzCellStyleAlignHorzMask;
        if (dwHorz == kVzCellStyleAlignRight)
            nFlags |= DT_RIGHT;
        else if (dwHorz == kVzCellStyleAlignCenter)
            nFlags |= DT_CENTER;
    }
    if (bVert) {
        const DWORD dwVert = dwStyle & kVzCellStyleAlignVertMask;
        // Text with no vertical alignment named is centred. DrawText follows DT_VCENTER and
        // DT_BOTTOM only with DT_SINGLELINE, so text of several lines starts at the top.
        if (dwVert == kVzCellStyleAlignBottom)
            nFlags |= DT_BOTTOM;
        else if (dwVert != kVzCellStyleAlignTop)
            nFlags |= DT_VCENTER;
    }
    // Any of the three special pass bits is enough: the text is then drawn whole, without an
    // ellipsis and over the edge if need be.
    if (place.dwPaintFlags & kSpecialPass)
        nFlags = (nFlags & ~UINT(DT_END_ELLIPSIS)) | DT_NOCLIP;
    return nFlags;
}

// In measuring, the multi-line style turns wrapping off, so only the text's own line breaks make
// new lines.
void CVzGridCell::AdjustMeasureTextFlags(UINT& nFlags) const
{
    if (GetStyleEx() & kVzCellStyleExMultiLine)
        nFlags &= ~UINT(DT_WORDBREAK);
}

// The four numbers are distances from the sides, not a rectangle; an icon adds one pixel on the
// left.
CRect CVzGridCell::GetContentMargins(const GridCellPlace&) const
{
    return CRect(GetIconSize().cx > 0 ? 2 : 1, 1, 1, 1);
}

// ---- Icons and fonts ----

CVzCmdIcon* CVzGridCell::GetIcon() const
{
    CVzGridDataProvider* pProvider = GetDataProvider();
    const int nIndex = GetIconIndex();
    // An index that is negative or past the provider's icons means no icon.
    if (!pProvider || nIndex < 0 || nIndex >= pProvider->GetIconCount())
        return nullptr;
    return pProvider->GetIcon(nIndex);
}

// A missing or empty icon measures 0 by 0, which the layout takes as no icon and gives no room.
CSize CVzGridCell::GetIconSize() const
{
    CVzCmdIcon* pIcon = GetIcon();
    if (!pIcon || pIcon->IsEmpty())
        return CSize(0, 0);
    return CSize(pIcon->GetSize());
}

// Null when the cell names no font of its own or its index is out of range; QueryFont then turns
// to the grid.
HFONT CVzGridCell::GetFont() const
{
    CVzGridDataProvider* pProvider = GetDataProvider();
    const int nIndex = GetFontIndex();
    if (!pProvider || nIndex < 0 || nIndex >= pProvider->GetFontCount())
        return nullptr;
    return pProvider->GetFont(nIndex);
}

// Tells through bDelete who owns the font. The provider's font stays with the provider; if the
// grid sets bDelete, the caller must delete the font after selecting it out of the DC.
HFONT CVzGridCell::QueryFont(const GridCellPlace& place, bool& bDelete) const
{
    bDelete = false;
    if (HFONT hFont = GetFont())
        return hFont;
    return place.pGrid ? place.pGrid->QueryCellFont(const_cast<CVzGridCell*>(this), place, bDelete) : nullptr;
}

// ---- Part sizes ----

CSize CVzGridCell::GetSortArrowSize(const GridCellPlace& place) const
{
    // Inner cells get no room for a sort arrow, whatever their style says.
    if (place.IsOuter() && (GetStyle() & kVzCellStyleSortArrow))
        return CSize(kSortArrowSize, kSortArrowSize);
    return CSize(0, 0);
}

// Gives the room for the arrow to header cells with either focus arrow style. A print or drag pass
// drops it if the pass asks for that as well.
CSize CVzGridCell::GetFocusArrowSize(const GridCellPlace& place) const
{
    if (!place.IsOuter() || !(GetStyle() & (kVzCellStyleFocusArrow | kVzCellStyleFocusArrowOnFocus)))
        return CSize(0, 0);
    if ((place.dwPaintFlags & kSpecialPass) && (place.dwPaintFlags & kNoFocusArrowInPass))
        return CSize(0, 0);
    return CSize(kFocusArrowSize, kFocusArrowSize);
}

// The width that the layout reserves for a button; 0 means that the button is not shown now.
// HitTest and Paint both go through it, so a button that is not drawn cannot be hit.
int CVzGridCell::GetButtonWidth(const GridCellPlace& place, int nKind) const
{
    if ((place.dwPaintFlags & kSpecialPass) || !place.pGrid)
        return 0;
    const DWORD dwGrid = place.pGrid->GetGridStyle();
    if (!(dwGrid & CVzGridWnd::kButtonsMask))
        return 0;
    const DWORD dwStyle = GetStyle();
    // Up and down share one style and one width, since they stand one above the other.
    const DWORD dwNeeded = nKind == kVzCellButtonEllipsis   ? kVzCellStyleEllipsis
                           : nKind == kVzCellButtonDropDown ? kVzCellStyleDropDown
                                                            : kVzCellStyleUpDown;
    if (!(dwStyle & dwNeeded))
        return 0;
    // Buttons are as wide as a vertical scroll bar, so they follow the system's setting.
    const int nWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    if (dwGrid & CVzGridWnd::kButtonsAlways)
        return nWidth;
    const CPoint ptFocus = place.pGrid->GetFocusCell();
    const bool bInner = !place.IsOuter();
    // A header cell shows its buttons with the focus in its column (top and bottom rows) or row (left
    // and right columns): only an inner index can name the focus.
    const bool bFocusColumn = place.nColumnType == 0 && ptFocus.x == place.nColumn;
    const bool bFocusRow = place.nRowType == 0 && ptFocus.y == place.nRow;
    const DWORD f = place.dwPaintFlags;
    // One matching option is enough. With kButtonsFocusedRow and the focus at (2, 5), the inner
    // cell (7, 5) shows its buttons, and so does the left header cell of row 5. A top header cell
    // with row index 5 does not, because its index counts header rows.
    const bool bShown =
        ((dwGrid & CVzGridWnd::kButtonsFocusedCell) && bInner && bFocusColumn && bFocusRow) ||
        ((dwGrid & CVzGridWnd::kButtonsFocusedColumn) && bFocusColumn) ||
        ((dwGrid & CVzGridWnd::kButtonsFocusedRow) && bFocusRow) ||
        ((dwGrid & CVzGridWnd::kButtonsHoveredCell) && (f & kHoverColumn) && (f & kHoverRow)) ||
        ((dwGrid & CVzGridWnd::kButtonsHoveredColumn) && (f & kHoverColumn)) ||
        ((dwGrid & CVzGridWnd::kButtonsHoveredRow) && (f & kHoverRow)) ||
        ((dwGrid & CVzGridWnd::kButtonsSelectedCells) && IsSelectedInner(place)) ||
        ((dwGrid & CVzGridWnd::kButtonsSelectedColumns) && (f & kSelectedColumn)) ||
        ((dwGrid & CVzGridWnd::kButtonsSelectedRows) && (f & kSelectedRow));
    return bShown ? nWidth : 0;
}

// Numbers start at 1: side columns count rows and other cells count columns, so the left header
// cell of row 0 shows 1.
CString CVzGridCell::GetNumberingText(const GridCellPlace& place) const
{
    CString strText;
    strText.Format(_T("%ld"), long(place.nColumnType != 0 ? place.nRow + 1 : place.nColumn + 1));
    return strText;
}

// ---- Layout ----

void CVzGridCell::PlaceIconCheckBlock(const GridCellPlace& place, const GridCellPartSizes& sizes, int nInset,
                                      CRect& rc, GridCellLayout& layout) const
{
    // Puts the icon and the check mark side by side as one block and cuts it from rc, so that what
    // follows gets the rest. A centred block leaves rc whole.
    const DWORD dwStyle = GetStyle();
    const bool bIcon = sizes.szIcon.cx > 0 && sizes.szIcon.cy > 0;
    const bool bCheck = sizes.szCheck.cx > 0 && sizes.szCheck.cy > 0;
    if (!bIcon && !bCheck)
        return;
    // The block is as high as the taller of the two, and both parts get that height.
    const int nHeight = std::max(bIcon ? sizes.szIcon.cy : 0, bCheck ? sizes.szCheck.cy : 0);
    // A 16 pixel icon with a 13 pixel mark takes 16 + 13 + 2 = 31; the mark alone takes 13 + 3 =
    // 16.
    int nWidth = (bIcon ? sizes.szIcon.cx : 0) + (bCheck ? sizes.szCheck.cx + (bIcon ? 2 : 3) : 0);
    CRect rcBlock(rc.left + nInset, rc.top, rc.left + nInset + nWidth, rc.top + nHeight);
    // The block stops 2 pixels before the right edge, so the width is taken again afterwards.
    rcBlock.right = std::min(rcBlock.right, rc.right - 2);
    nWidth = rcBlock.Width();
    const DWORD dwVert = dwStyle & kVzCellStyleIconVertMask;
    if (dwVert == kVzCellStyleIconBottom)
        rcBlock.OffsetRect(0, rc.bottom - rcBlock.bottom);
    else if (dwVert != kVzCellStyleIconTop)
        rcBlock.OffsetRect(0, (rc.Height() - nHeight) / 2);
    const DWORD dwHorz = dwStyle & kVzCellStyleIconHorzMask;
    bool bCentred = false;
    // Centring is for cells without text. Where there is text the block stays at the left, as the
    // text would otherwise run over it.
    if (dwHorz == kVzCellStyleIconCenter) {
        CString strText;
        if (LPCTSTR pszOwn = GetTextBuffer())
            strText = pszOwn;
        else
            GetText(strText);
        bCentred = strText.IsEmpty();
    }
    if (dwHorz == kVzCellStyleIconRight) {
        // Two pixels stay free at the right edge, and the text must end where the block begins.
        rcBlock.OffsetRect(rc.right - 2 - rcBlock.right, 0);
        rc.right = rcBlock.left;
    } else if (bCentred) {
        // The inset already in the block's position is taken off again. In a rectangle from 0 to
        // 100 with inset 2 and width 16, the block moves by 42 - 2 = 40 and starts at 42.
        rcBlock.OffsetRect((rc.Width() - nWidth) / 2 - (rcBlock.left - rc.left), 0);
    } else {
        rc.left = rcBlock.right;
    }
    // In a shortened block the icon is cut at the block's right edge, so the mark loses its room
    // first.
    if (bIcon)
        layout.rcIcon = CRect(rcBlock.left, rcBlock.top,
                              std::min(rcBlock.right, rcBlock.left + sizes.szIcon.cx), rcBlock.bottom);
    // The mark starts 2 pixels after the icon and takes the rest. In the block of 31 the icon has
    // 0 to 16 and the mark 18 to 31.
    if (bCheck)
        layout.rcCheck =
            CRect(bIcon ? layout.rcIcon.right + 2 : rcBlock.left, rcBlock.top, rcBlock.right, rcBlock.bottom);
}

// Divides the cell by cutting one part after another from rc: focus arrow, buttons, icon and check
// mark, sort arrow, then text and content. Changing the order changes which part gives way in a
// narrow cell. When the room runs out the method returns, and the parts not yet placed keep empty
// rectangles, which painting and hit testing read as absent.
void CVzGridCell::CalcLayout(CDC& dc, const GridCellPlace& place, const GridCellPartSizes& sizes,
                             GridCellLayout& layout)
{
    layout = GridCellLayout();
    const DWORD dwStyle = GetStyle();
    CRect rc = place.rcCell;
    // The last pixel column, and below it the last pixel row, belong to the grid lines and are
    // kept free of parts.
    if (place.pGrid && place.pGrid->HasGridLines(false))
        --rc.right;
    if (place.pGrid && place.pGrid->HasGridLines(true))
        --rc.bottom;
    if (rc.IsRectEmpty())
        return;

    // Focus arrow: toward the inner area, on the side away from it.
    if (place.IsOuter() && !place.IsCorner() && sizes.szFocusArrow.cx > 0 && place.pGrid &&
        (dwStyle & (kVzCellStyleFocusArrow | kVzCellStyleFocusArrowOnFocus))) {
        const CPoint ptFocus = place.pGrid->GetFocusCell();
        // A side cell is compared by row and a cell of the top or bottom rows by column, as that
        // is the index it shares with the inner area.
        const bool bFocusHere = place.nColumnType != 0 ? ptFocus.y == place.nRow : ptFocus.x == place.nColumn;
        // With kVzCellStyleFocusArrow the strip is kept at all times, so the text does not shift
        // as the focus moves; the other style takes room only in the focused line.
        if ((dwStyle & kVzCellStyleFocusArrow) || bFocusHere) {
            const int w = sizes.szFocusArrow.cx;
            // Cells of the left columns give up the strip at their right edge, all others the one
            // at their left.
            if (place.nColumnType < 0) {
                layout.rcFocusArrow = CRect(rc.right - w, rc.top, rc.right, rc.bottom);
                rc.right -= w;
            } else {
                layout.rcFocusArrow = CRect(rc.left, rc.top, rc.left + w, rc.bottom);
                rc.left += w;
            }
            // The glyph code is set only for the on-focus style in the focused line. Paint turns
            // it into a direction and draws nothing while it is negative.
            if ((dwStyle & kVzCellStyleFocusArrowOnFocus) && bFocusHere)
                layout.nFocusGlyph = place.nColumnType < 0   ? 5
                                     : place.nColumnType > 0 ? 4
                                     : place.nRowType < 0    ? 3
                                                             : 2;
        }
        if (rc.IsRectEmpty())
            return;
    }

    // Buttons from the right inwards.
    const auto TakeRight = [&](int nWidth, CRect& rcPart) {
        // Cuts a strip from the right, but never past the left edge, so in a very narrow cell the
        // first button takes all. From 0 to 100 with 17 pixel buttons, the ellipsis gets 83 to 100
        // and the drop-down 66 to 83.
        if (nWidth <= 0)
            return;
        rcPart = CRect(std::max(rc.left, rc.right - nWidth), rc.top, rc.right, rc.bottom);
        rc.right = rcPart.left;
    };
    TakeRight(sizes.nEllipsisWidth, layout.rcEllipsis);
    TakeRight(sizes.nDropDownWidth, layout.rcDropDown);
    if (sizes.nUpDownWidth > 0) {
        // Here at least one pixel is left over, and without room for the pair both rectangles stay
        // empty.
        CRect rcPair(std::max(rc.left + 1, rc.right - sizes.nUpDownWidth), rc.top, rc.right, rc.bottom);
        if (rcPair.left < rcPair.right) {
            // An odd height gives its extra pixel to the lower button: of 21 rows up gets 10 and
            // down 11.
            const int yMiddle = rcPair.top + rcPair.Height() / 2;
            layout.rcUp = CRect(rcPair.left, rcPair.top, rcPair.right, yMiddle);
            layout.rcDown = CRect(rcPair.left, yMiddle, rcPair.right, rcPair.bottom);
            rc.right = rcPair.left;
        }
    }
    if (rc.Width() <= 2)
        return;

    // Icon and check mark block.
    const bool bIcon = sizes.szIcon.cx > 0 && sizes.szIcon.cy > 0;
    // A check mark without an icon has no icon margin to follow and is set in by 2.
    PlaceIconCheckBlock(place, sizes, bIcon ? GetIconMargins(place).left : 2, rc, layout);

    // Sort arrow.
    if (sizes.szSortArrow.cx > 0 && sizes.szSortArrow.cy > 0) {
        // Centred in the height that is left: in 20 pixels the 14 pixel arrow starts 3 down.
        const int y = rc.top + (rc.Height() - sizes.szSortArrow.cy) / 2;
        layout.rcSortArrow =
            CRect(std::max(rc.left, rc.right - sizes.szSortArrow.cx), y, rc.right, y + sizes.szSortArrow.cy);
        rc.right = layout.rcSortArrow.left;
    }
    if (rc.Width() <= 4 || rc.Height() <= 2)
        return;

    const CRect rcMargins = GetTextMargins(place);
    layout.rcText = CRect(rc.left + rcMargins.left, rc.top + rcMargins.top, rc.right - rcMargins.right,
                          rc.bottom - rcMargins.bottom);
    // With this style the text shrinks to its measured width and the content begins behind it.
    // Without it, text and content are laid over the same remaining area.
    if (GetStyleEx() & kVzCellStyleExTextFitsContent) {
        const CSize szText = MeasureTextExtent(dc, place);
        layout.rcText.right = std::min(layout.rcText.right, layout.rcText.left + szText.cx);
        rc.left = std::min(rc.right, layout.rcText.right + rcMargins.right);
    }
    const CRect rcContent = GetContentMargins(place);
    layout.rcContent = CRect(rc.left + rcContent.left, rc.top + rcContent.top, rc.right - rcContent.right,
                             rc.bottom - rcContent.bottom);
}

// Collects the sizes for the present state and hands them to CalcLayout. HitTest and Paint both
// use it, so they agree on the parts as long as they pass the same paint flags.
void CVzGridCell::ComputeLayout(CDC& dc, const GridCellPlace& place, GridCellLayout& layout)
{
    const DWORD f = place.dwPaintFlags;
    GridCellPartSizes sizes;
    sizes.szIcon = GetIconSize();
    sizes.szFocusArrow = GetFocusArrowSize(place);
    sizes.szSortArrow = GetSortArrowSize(place);
    // Measured with the hover and enabled state that PaintCheckPart will use, so the room fits the
    // mark that is drawn.
    sizes.szCheck =
        MeasureCheck(dc, place, (f & kHoverColumn) && (f & kHoverRow), !(GetStyle() & kVzCellStyleReadOnly));
    sizes.nUpDownWidth = GetButtonWidth(place, kVzCellButtonUp);
    sizes.nDropDownWidth = GetButtonWidth(place, kVzCellButtonDropDown);
    sizes.nEllipsisWidth = GetButtonWidth(place, kVzCellButtonEllipsis);
    CalcLayout(dc, place, sizes, layout);
}

// ---- Painting ----

bool CVzGridCell::PaintBackground(CDC& dc, const GridCellPlace& place)
{
    // True from this method means that the background is dealt with, and an empty area counts as
    // done.
    const CRect& rc = place.rcExtra.IsRectEmpty() ? place.rcCell : place.rcExtra;
    if (rc.IsRectEmpty())
        return true;
    if (place.pGrid && place.pGrid->PaintBackgroundHook(dc, this, place))
        return true;
    const DWORD f = place.dwPaintFlags;
    // The theme comes first for header cells only, and not in a print or drag pass, which uses the
    // cell's own colours.
    if (place.pGrid && (place.pGrid->GetScrollItemExStyle() & CVzGridWnd::kExThemeFirst) &&
        !(f & kSpecialPass) && place.IsOuter()) {
        if (CVzPaintManager* pTheme = Theme()) {
            DWORD dwState = f;
            const DWORD dwSides = place.dwArea;
            // With a bit from each of the two low pairs of dwArea set, the theme is asked without
            // the hover look. Only the local copy of the flags changes.
            if ((dwSides & 0x3) && (dwSides & 0xC))
                dwState &= ~DWORD(kHoverColumn | kHoverRow);
            if (pTheme->PaintGridCellBackground(dc, rc, place.nColumn, place.nRow, place.nColumnType,
                                                place.nRowType, place.dwArea, dwState, place.pGrid))
                return true;
        }
    }
    if (f & kRaisedFace) {
        dc.FillSolidRect(rc, GridColor(place, COLOR_3DFACE));
        dc.Draw3dRect(rc, GridColor(place, COLOR_3DHILIGHT), GridColor(place, COLOR_BTNSHADOW));
        return true;
    }
    // An ordinary pass ends with false, which tells the caller that no background was painted
    // here.
    if (!(f & kPrintOrDrag))
        return false;
    COLORREF fill = GetBkColor(kEntryPrint);
    if (!IsSet(fill))
        fill = GetBkColor(kEntryAll);
    if (!IsSet(fill))
        return false;
    // FillSolidRect changes the DC's background colour, so it is put back for the text that
    // follows.
    const COLORREF old = dc.GetBkColor();
    dc.FillSolidRect(rc, fill);
    dc.SetBkColor(old);
    return true;
}

// Paints the parts over a background that is already there. False comes back for a cell out of
// sight, for a disabled one that the hook did not paint, or as PaintContent's answer.
bool CVzGridCell::Paint(CDC& dc, const GridCellPlace& place)
{
    // A cell outside the clipping area is dropped before the cost of a layout.
    if (place.rcCell.IsRectEmpty() || !dc.RectVisible(place.rcCell))
        return false;
    // The hook may paint the whole cell, and it is asked even for a disabled one.
    if (place.pGrid && place.pGrid->PaintHook(dc, this, place))
        return true;
    if (IsDisabled())
        return false;
    GridCellLayout layout;
    ComputeLayout(dc, place, layout);
    const DWORD f = place.dwPaintFlags;

    if (layout.nFocusGlyph >= 0) {
        COLORREF color = GetTextColorForState(place);
        // Without a colour for the state the arrow takes the one the DC would use for text.
        if (!IsSet(color))
            color = dc.GetTextColor();
        // The arrow points towards the inner area: from the left columns right, from the top rows down.
        const int nSide = layout.nFocusGlyph == 5   ? 1
                          : layout.nFocusGlyph == 4 ? 0
                          : layout.nFocusGlyph == 3 ? 3
                                                    : 2;
        PaintTriangle(dc, layout.rcFocusArrow, nSide, 8, color);
    }
    PaintIconPart(dc, place, layout.rcIcon);
    PaintCheckPart(dc, place, layout.rcCheck);
    static const int kButtonOrder[] = {kVzCellButtonEllipsis, kVzCellButtonDropDown, kVzCellButtonUp,
                                       kVzCellButtonDown};
    for (const int nKind : kButtonOrder) {
        const CRect* pRect = layout.ButtonRect(nKind);
        // An empty rectangle is a button that the layout left out.
        if (!pRect || pRect->IsRectEmpty())
            continue;
        GridCellButtonInfo info;
        // The pressed and enabled looks come from the same query that the clicks use, so a grid
        // that answers it changes both.
        QueryButtonInfo(nKind, place, info);
        // Hover is that of the whole cell, not of the button. The comparison relies on the numeric
        // order of the button kinds, so reordering them changes which ones light up.
        const bool bHover = nKind <= kVzCellButtonDropDown && (f & kHoverColumn) && (f & kHoverRow);
        PaintButton(dc, place, *pRect, nKind, info.bPressed, bHover, false, info.bEnabled);
    }
    // An arrow that lies wholly to the left of the icon is not drawn. This happens with a
    // right-aligned icon, as the layout then ends the arrow where the icon's block begins.
    if (!layout.rcSortArrow.IsRectEmpty() &&
        !(!layout.rcIcon.IsRectEmpty() && layout.rcSortArrow.right <= layout.rcIcon.left))
        PaintSortArrow(dc, place, layout.rcSortArrow);
    // Text comes before content, so content that shares the area is painted over it.
    PaintText(dc, place, layout.rcText);
    return PaintContent(dc, place, layout.rcContent);
}

// Clips only when the icon at its full size would stick out of the cell, which saves the SaveDC
// and RestoreDC pair for the others. A special pass does not clip.
void CVzGridCell::PaintIconPart(CDC& dc, const GridCellPlace& place, const CRect& rcIcon)
{
    if (rcIcon.IsRectEmpty())
        return;
    const CRect rcNatural(rcIcon.TopLeft(), GetIconSize());
    CRect rcInside;
    if (!(place.dwPaintFlags & kSpecialPass) && rcInside.IntersectRect(rcNatural, place.rcCell) &&
        rcInside != rcNatural) {
        // RestoreDC takes the narrower clipping away again, so the parts painted later are not
        // cut.
        const int nSaved = dc.SaveDC();
        dc.IntersectClipRect(rcIcon);
        PaintIcon(dc, place, rcIcon);
        dc.RestoreDC(nSaved);
    } else {
        PaintIcon(dc, place, rcIcon);
    }
}

// Works like PaintIconPart, but clips to the cell instead of the part. The mark of a read-only
// cell is drawn disabled.
void CVzGridCell::PaintCheckPart(CDC& dc, const GridCellPlace& place, const CRect& rcCheck)
{
    if (rcCheck.IsRectEmpty())
        return;
    const DWORD f = place.dwPaintFlags;
    const bool bHover = (f & kHoverColumn) && (f & kHoverRow);
    const bool bEnabled = !(GetStyle() & kVzCellStyleReadOnly);
    const CRect rcMark(rcCheck.TopLeft(), MeasureCheck(dc, place, bHover, bEnabled));
    CRect rcInside;
    if (!(f & kSpecialPass) && rcInside.IntersectRect(rcMark, place.rcCell) && rcInside != rcMark) {
        const int nSaved = dc.SaveDC();
        dc.IntersectClipRect(place.rcCell);
        PaintCheck(dc, place, rcCheck, false, bHover, bEnabled);
        dc.RestoreDC(nSaved);
    } else {
        PaintCheck(dc, place, rcCheck, false, bHover, bEnabled);
    }
}

// Chooses the text in the same order as MeasureTextExtent: the row or column number, the cell's
// own buffer, then GetText. Disabled, hidden and empty cells draw nothing.
void CVzGridCell::PaintText(CDC& dc, const GridCellPlace& place, const CRect& rcText)
{
    if (rcText.IsRectEmpty() || !dc.RectVisible(rcText) || IsDisabled() || IsValueHidden() || IsEmpty())
        return;
    bool bDeleteFont = false;
    const HFONT hFont = QueryFont(place, bDeleteFont);
    const HGDIOBJ hOldFont = hFont ? ::SelectObject(dc.GetSafeHdc(), hFont) : nullptr;
    // The grid is asked twice: with 0 it may draw the text itself, and with 1 it may add to what
    // the cell has drawn. The second call also comes when the text turned out empty.
    if (!place.pGrid || !place.pGrid->PaintTextHook(dc, this, place, rcText, 0)) {
        const UINT nFlags = GetDrawTextFlags(place, true, true, true);
        CString strText;
        if (place.IsOuter() && (GetStyle() & kVzCellStyleNumbering))
            strText = GetNumberingText(place);
        else if (LPCTSTR pszOwn = GetTextBuffer())
            strText = pszOwn;
        else
            GetText(strText);
        if (!strText.IsEmpty()) {
            const COLORREF color = GetTextColorForState(place);
            // With no colour set the DC keeps its text colour, and there is then nothing to put
            // back.
            const COLORREF old = IsSet(color) ? dc.SetTextColor(color) : COLORREF(-1);
            CRect rc = rcText;
            dc.DrawText(strText, rc, nFlags);
            if (IsSet(color))
                dc.SetTextColor(old);
        }
        if (place.pGrid)
            place.pGrid->PaintTextHook(dc, this, place, rcText, 1);
    }
    // The font leaves the DC before it is deleted, since GDI does not delete a selected font.
    if (hOldFont)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    if (hFont && bDeleteFont)
        ::DeleteObject(hFont);
}

// Draws nothing. The answer is true for a cell with nothing to show, being disabled, hidden or
// empty, and Paint passes it on.
bool CVzGridCell::PaintContent(CDC&, const GridCellPlace&, const CRect&)
{
    return IsDisabled() || IsValueHidden() || IsEmpty();
}

// Draws the icon at its full size from the top left corner; rcIcon does not scale it. A cut at the
// edge comes from the clipping in PaintIconPart.
void CVzGridCell::PaintIcon(CDC& dc, const GridCellPlace&, const CRect& rcIcon)
{
    CVzCmdIcon* pIcon = GetIcon();
    if (!pIcon || rcIcon.IsRectEmpty() || !dc.RectVisible(rcIcon))
        return;
    const CSize size = GetIconSize();
    pIcon->Paint(Theme(), dc.GetSafeHdc(), rcIcon.left, rcIcon.top, size.cx, size.cy,
                 CVzCmdIcon::stateNormal);
}

// The size of the mark: 0 by 0 for a cell without one, otherwise always a positive size, so the
// layout never loses an existing mark to a theme that reports none.
CSize CVzGridCell::MeasureCheck(CDC& dc, const GridCellPlace& place, bool bHover, bool bEnabled)
{
    const DWORD dwKind = GetStyle() & kVzCellStyleCheckKindMask;
    if (!dwKind)
        return CSize(0, 0);
    CVzPaintManager* pTheme = Theme();
    if (!pTheme || !place.pGrid)
        return CSize(kCheckSize, kCheckSize);
    CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data;
    data.m_pSource = place.pGrid;
    // A theme may size its boxes by state: asked with the state the mark is painted in.
    data.m_nBoxState = CheckBoxState(GetStyle(), IsValueHidden(), false, bHover, bEnabled);
    data.m_bHover = bHover;
    data.m_bEnabled = bEnabled;
    // Set beforehand, so a theme that leaves the size alone yields the usual 13 by 13.
    SIZE size = {kCheckSize, kCheckSize};
    if (dwKind == kVzCellStyleRadio)
        pTheme->GetRadioButtonBoxSize(size, dc, data);
    else
        pTheme->GetCheckButtonBoxSize(size, dc, data);
    if (size.cx <= 0 || size.cy <= 0)
        return CSize(kCheckSize, kCheckSize);
    return CSize(size);
}

// Draws the mark through the theme, or with the system's frame control when there is no theme or
// grid, or in a print or drag pass.
void CVzGridCell::PaintCheck(CDC& dc, const GridCellPlace& place, const CRect& rcCheck, bool bPressed,
                             bool bHover, bool bEnabled)
{
    const DWORD dwStyle = GetStyle();
    const DWORD dwKind = dwStyle & kVzCellStyleCheckKindMask;
    if (!dwKind || rcCheck.IsRectEmpty() || !dc.RectVisible(rcCheck))
        return;
    // The part can be larger than the mark, for instance as high as a taller icon beside it, so
    // the icon alignment bits place the mark inside it.
    const CRect rcMark = PlaceByStyle(rcCheck, MeasureCheck(dc, place, bHover, bEnabled), dwStyle);
    const bool bRadio = dwKind == kVzCellStyleRadio;
    const int nState = CheckBoxState(dwStyle, IsValueHidden(), bPressed, bHover, bEnabled);
    // Strips the pressed, hover or disabled offset: 7 % 3 = 1 is checked, 11 % 3 = 2
    // indeterminate.
    const int nCheck = nState % 3;
    CVzPaintManager* pTheme = Theme();
    if (!(place.dwPaintFlags & kSpecialPass) && pTheme && place.pGrid) {
        CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data;
        data.m_pSource = place.pGrid;
        data.m_nBoxState = nState;
        data.m_bHover = bHover;
        data.m_bPushed = bPressed;
        data.m_bEnabled = bEnabled;
        data.m_rcClient = place.rcCell;
        data.m_rcBox = rcMark;
        if (bRadio)
            pTheme->PaintRadioButtonBox(dc, data);
        else
            pTheme->PaintCheckButtonBox(dc, data);
        return;
    }
    UINT nFrame = (bRadio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | DFCS_FLAT;
    if (nCheck == 1)
        nFrame |= DFCS_CHECKED;
    // The checked and three-state flags together give the system's indeterminate mark.
    if (nCheck == 2)
        nFrame |= DFCS_CHECKED | DFCS_BUTTON3STATE;
    if (!bEnabled)
        nFrame |= DFCS_INACTIVE;
    else if (bPressed && !bHover)
        nFrame |= DFCS_PUSHED;
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    CRect rc = rcMark;
    dc.DrawFrameControl(rc, DFC_BUTTON, nFrame);
    dc.SetBkMode(nOldMode);
}

// Tries the theme first and draws a plain button if that declines. Print and drag passes go
// straight to the plain button or, if the pass asks for it, show none.
void CVzGridCell::PaintButton(CDC& dc, const GridCellPlace& place, const CRect& rcButton, int nKind,
                              bool bPressed, bool bHover, bool bFocus, bool bEnabled)
{
    if (rcButton.IsRectEmpty() || !dc.RectVisible(rcButton))
        return;
    // A disabled button does not look pressed, even if its pressed bit is still set.
    if (!bEnabled)
        bPressed = false;
    const DWORD f = place.dwPaintFlags;
    const COLORREF clrFace = GridColor(place, COLOR_3DFACE), clrLight = GridColor(place, COLOR_3DHILIGHT),
                   clrShadow = GridColor(place, COLOR_BTNSHADOW), clrText = GridColor(place, COLOR_BTNTEXT);
    if (!(f & kSpecialPass)) {
        CVzPaintManager* pTheme = Theme();
        if (pTheme &&
            pTheme->PaintGridCellButton(dc, rcButton, nKind, bPressed, bHover, bFocus, bEnabled, clrFace,
                                        clrLight, CVzPaintManager::stat_AdjustColorHLS(clrShadow, 0, 0.35, 0),
                                        GridColor(place, COLOR_WINDOW), clrText, f, place.pGrid))
            return;
    } else if (f & kNoButtonsInPass) {
        return;
    }
    // The plain face: the print and drag passes, and a theme that paints no cell buttons.
    const COLORREF oldBk = dc.GetBkColor(), oldText = dc.GetTextColor();
    // The colours and the mode are kept and put back at the end, as FillSolidRect changes the
    // background colour and the text is painted with the same DC later.
    const int nOldMode = dc.GetBkMode();
    dc.FillSolidRect(rcButton, clrFace);
    CRect rcFrame = rcButton;
    rcFrame.DeflateRect(2, 2);
    // A pressed button swaps the light and dark sides, which makes the frame look sunken.
    dc.Draw3dRect(rcFrame, bPressed ? clrShadow : clrLight, bPressed ? clrLight : clrShadow);
    CRect rcGlyph = rcButton;
    // The glyph moves one pixel down with the press.
    if (bPressed)
        rcGlyph.OffsetRect(0, 1);
    const bool bNoGlyph =
        (nKind == kVzCellButtonEllipsis && (f & CVzPaintManager::kGridPaintNoEllipsis)) ||
        (nKind == kVzCellButtonDropDown && (f & CVzPaintManager::kGridPaintNoDropDownArrow));
    if (!bNoGlyph) {
        const auto Glyph = [&](const CRect& rc, COLORREF color) {
            if (nKind == kVzCellButtonEllipsis) {
                const CPoint c = rc.CenterPoint();
                // Three dots of 2 by 2 pixels, starting 4 and 1 left of the centre and 2 right of
                // it.
                for (int i = -1; i <= 1; ++i)
                    dc.FillSolidRect(c.x + i * 3 - 1, c.y, 2, 2, color);
            } else {
                // The drop-down shares the downward triangle with the down button; only up points
                // upwards.
                PaintTriangle(dc, rc, nKind == kVzCellButtonUp ? 2 : 3, 6, color);
            }
        };
        if (bEnabled) {
            Glyph(rcGlyph, clrText);
        } else {
            // A disabled glyph looks engraved: the light copy, one pixel right and down, must be
            // drawn first so that the dark one lies over it.
            CRect rcShifted = rcGlyph;
            rcShifted.OffsetRect(1, 1);
            Glyph(rcShifted, clrLight);
            Glyph(rcGlyph, clrShadow);
        }
    }
    dc.SetBkColor(oldBk);
    dc.SetTextColor(oldText);
    dc.SetBkMode(nOldMode);
}

// Draws the sort arrow of a header cell. The layout may have kept room for it in cases where
// nothing is drawn here, such as printing.
void CVzGridCell::PaintSortArrow(CDC& dc, const GridCellPlace& place, const CRect& rcArrow)
{
    const DWORD f = place.dwPaintFlags, dwStyle = GetStyle();
    if (rcArrow.IsRectEmpty() || !dc.RectVisible(rcArrow) || (f & (kPrintOrDrag | kRaisedFace)) ||
        !place.IsOuter() || !(dwStyle & kVzCellStyleSortArrow) ||
        (GetStyleEx() & kVzCellStyleExNoOuterSortArrow))
        return;
    const bool bAscending = !(dwStyle & kVzCellStyleSortDescending);
    // A theme gets all three colours; the plain triangle uses the first.
    const COLORREF colors[3] = {GridColor(place, COLOR_BTNSHADOW), GridColor(place, COLOR_3DHILIGHT),
                                GridColor(place, COLOR_3DDKSHADOW)};
    // Print and drag have returned above, so of the special pass bits 0x1C00 only 0x1000 can still
    // keep the theme out here.
    if (!(f & kSpecialPass) && place.pGrid &&
        (place.pGrid->GetScrollItemExStyle() & CVzGridWnd::kExThemeFirst)) {
        CVzPaintManager* pTheme = Theme();
        if (pTheme &&
            pTheme->PaintGridSortArrow(dc, rcArrow, place.nColumnType != 0, bAscending, colors, place.pGrid))
            return;
    }
    // Suppresses the plain triangle only; a theme that painted its own arrow has already returned.
    if (f & kNoSortGlyph)
        return;
    // Cells of the side columns sort rows: their arrow points left or right.
    const int nSide = place.nColumnType != 0 ? (bAscending ? 0 : 1) : (bAscending ? 2 : 3);
    PaintTriangle(dc, rcArrow, nSide, 8, colors[0]);
}

// ---- Measuring ----

CSize CVzGridCell::MeasureTextExtent(CDC& dc, const GridCellPlace& place)
{
    // The size of the bare text, without padding or margins, in the font that PaintText would use.
    // The layout and the content expansion both build on it.
    bool bDeleteFont = false;
    HFONT hFont = QueryFont(place, bDeleteFont);
    // Unlike in painting, the DC may come without the grid's font selected, so that font is named
    // here.
    if (!hFont && place.pGrid)
        hFont = place.pGrid->GetItemFont();
    const HGDIOBJ hOldFont = hFont ? ::SelectObject(dc.GetSafeHdc(), hFont) : nullptr;
    UINT nFlags = DT_CALCRECT;
    CRect rcCalc(0, 0, 0, 0);
    if (GetStyleEx() & (kVzCellStyleExWordBreak | kVzCellStyleExMultiLine)) {
        if (GetStyleEx() & kVzCellStyleExWordBreak)
            nFlags |= DT_WORDBREAK;
        // Wrapping needs the cell's width to break the lines at; a single line is measured from an
        // empty rectangle that DrawText widens.
        rcCalc.right = place.rcCell.Width();
        rcCalc.bottom = place.rcCell.Height();
    } else {
        nFlags |= DT_SINGLELINE;
    }
    AdjustMeasureTextFlags(nFlags);
    CString strText;
    if (place.IsOuter() && (GetStyle() & kVzCellStyleNumbering))
        strText = GetNumberingText(place);
    else if (LPCTSTR pszOwn = GetTextBuffer())
        strText = pszOwn;
    else
        GetText(strText);
    // The font is still selected here and must be, since the sample line is measured with it too.
    const CSize size = MeasureTextLine(dc, strText, rcCalc, nFlags);
    if (hOldFont)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    if (hFont && bDeleteFont)
        ::DeleteObject(hFont);
    return size;
}

// Measures without a place or a DC from the caller. A grid without a window gives a null window,
// for which CClientDC takes the DC of the screen.
CSize CVzGridCell::MeasureCellWithDc(CVzGridWnd* pGrid, DWORD dwFlags)
{
    CWnd* pWnd = pGrid && pGrid->GetSafeHwnd() ? pGrid : nullptr;
    CClientDC dc(pWnd);
    return MeasureCellImpl(pGrid, dc, nullptr, dwFlags);
}

// The room for a check mark of either state, with no cell place needed.
CSize CVzGridCell::MeasureCheckInDC(CVzGridWnd* pGrid, CDC* pDC) const
{
    CVzPaintManager* pTheme = Theme();
    if (!pTheme)
        return CSize(kCheckSize, kCheckSize);
    // Stands in when the caller passes no DC; it must live as long as the reference that may point
    // to it.
    CWindowDC screen(nullptr);
    CDC& dc = pDC ? *pDC : screen;
    // A theme may size a checked box apart from a clear one; lists of checks take room for either.
    CSize larger(0, 0);
    for (const int nBoxState : {0, 1}) {
        CVzPaintManager::PAINTCHECKRADIOBUTTONDATA data;
        data.m_pSource = pGrid;
        data.m_nBoxState = nBoxState;
        SIZE size = {kCheckSize, kCheckSize};
        pTheme->GetCheckButtonBoxSize(size, dc, data);
        // Width and height are taken separately: a clear box of 13 by 13 and a checked one of 15
        // by 12 give 15 by 13.
        larger.cx = std::max<LONG>(larger.cx, size.cx);
        larger.cy = std::max<LONG>(larger.cy, size.cy);
    }
    return larger.cx > 0 && larger.cy > 0 ? larger : CSize(kCheckSize, kCheckSize);
}

// The size the cell would like to have, with the widths of all its parts added up and the height
// of the tallest.
CSize CVzGridCell::MeasureCellImpl(CVzGridWnd* pGrid, CDC& dc, const GridCellPlace* pPlace, DWORD dwFlags)
{
    // A grid without a window counts as no grid, so neither its fonts nor its column widths are
    // asked for.
    if (pGrid && !pGrid->GetSafeHwnd())
        pGrid = nullptr;
    GridCellPlace place;
    // A copy, so the caller's place does not see the grid and flags changed below.
    if (pPlace)
        place = *pPlace;
    place.pGrid = pGrid;
    place.dwPaintFlags |= dwFlags;
    const DWORD dwStyle = GetStyle(), dwStyleEx = GetStyleEx();

    CSize szIcon = GetIconSize();
    // Two pixels of distance to the next part; a cell without an icon gets none.
    if (szIcon.cx > 0)
        szIcon.cx += 2;

    bool bDeleteFont = false;
    HFONT hFont = pGrid ? QueryFont(place, bDeleteFont) : nullptr;
    if (!hFont && pGrid)
        hFont = pGrid->GetItemFont();
    const HGDIOBJ hOldFont = hFont ? ::SelectObject(dc.GetSafeHdc(), hFont) : nullptr;
    UINT nFlags = DT_CALCRECT | DT_SINGLELINE;
    CRect rcCalc(0, 0, 0, 0);
    if (pGrid && (dwStyleEx & (kVzCellStyleExWordBreak | kVzCellStyleExMultiLine))) {
        // The flags are set anew and not added to, because DT_SINGLELINE would stop the text from
        // breaking.
        nFlags = DT_CALCRECT | ((dwStyleEx & kVzCellStyleExWordBreak) ? DT_WORDBREAK : 0);
        int nBefore, nAfter;
        // The column's present width is kept and the height left open, so a longer text makes the
        // cell higher, not wider.
        rcCalc.right = place.nColumnType == 0
                           ? pGrid->GetColumnExtent(place.nColumn, nBefore, nAfter)
                           : pGrid->GetOuterColumnWidth(place.nColumnType < 0, place.nColumn, false);
    }
    AdjustMeasureTextFlags(nFlags);
    CString strText;
    if (LPCTSTR pszOwn = GetTextBuffer())
        strText = pszOwn;
    else
        GetText(strText);
    CSize szText = MeasureTextLine(dc, strText, rcCalc, nFlags);
    if (hOldFont)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    if (hFont && bDeleteFont)
        ::DeleteObject(hFont);
    // An empty text stays 0 wide, but its height is that of the sample line and so still gets the
    // padding.
    if (szText.cx > 0)
        szText.cx += kTextMeasurePad;
    if (szText.cy > 0)
        szText.cy += kTextMeasurePad;
    // The margins come with a grid. Without one, a single padding keeps the text off the icon.
    if (pGrid) {
        const CRect rcMargins = GetTextMargins(place);
        szText.cx += rcMargins.left + rcMargins.right;
        szText.cy += rcMargins.top + rcMargins.bottom;
    } else if (szIcon.cx > 0) {
        szText.cx += kTextMeasurePad;
    }

    CSize szButtons(0, 0);
    const bool bAnyButton =
        (dwStyle & (kVzCellStyleEllipsis | kVzCellStyleDropDown | kVzCellStyleUpDown)) != 0;
    // Buttons count only if they are shown at all times, or if there is no grid to ask. Counting
    // those that come with hover or focus would reserve room for buttons that are mostly not
    // there.
    if (bAnyButton && !(place.dwPaintFlags & kSpecialPass) &&
        (!pGrid || (pGrid->GetGridStyle() & CVzGridWnd::kButtonsAlways))) {
        const int nWidth = ::GetSystemMetrics(SM_CXVSCROLL);
        // Each style adds one scroll bar width, and the up and down pair counts once: an ellipsis
        // and a drop-down at 17 pixels make 34.
        for (const DWORD dwKind : {kVzCellStyleEllipsis, kVzCellStyleDropDown, kVzCellStyleUpDown})
            if (dwStyle & dwKind)
                szButtons.cx += nWidth;
        szButtons.cy = nWidth;
    }
    CSize szCheck(0, 0);
    // Asked for the enabled state without hover, so the measured size does not depend on where the
    // pointer is.
    if (dwStyle & kVzCellStyleCheckKindMask)
        szCheck = pGrid ? MeasureCheck(dc, place, false, true) : CSize(kCheckSize, kCheckSize);
    const CSize szSort =
        (dwStyle & kVzCellStyleSortArrow) ? CSize(kSortArrowSize, kSortArrowSize) : CSize(0, 0);
    const CSize szFocus = (dwStyle & (kVzCellStyleFocusArrow | kVzCellStyleFocusArrowOnFocus))
                              ? CSize(kFocusArrowSize, kFocusArrowSize)
                              : CSize(0, 0);
    // A text of 40 by 16 is padded to 44 by 20. Without text margins, with a 16 by 16 icon counted
    // as 18 and a 13 pixel mark, the cell measures 44 + 18 + 13 = 75 by 20.
    const int cx = szSort.cx + szFocus.cx + szCheck.cx + szButtons.cx + szText.cx + szIcon.cx;
    const int cy = std::max({szText.cy, szIcon.cy, szButtons.cy, szCheck.cy, szSort.cy, szFocus.cy});
    return CSize(cx, cy);
}
