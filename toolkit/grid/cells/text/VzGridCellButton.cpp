#include "toolkit/grid/cells/text/VzGridCellButton.h"

#include "toolkit/grid/cells/model/GridCellPlace.h"

#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/paint/VzPaintManager.h"

IMPLEMENT_SERIAL(CVzGridCellButton, CVzGridCellString, VERSIONABLE_SCHEMA | 1)

namespace {

// No in-place editor, and the ellipsis button that stands for the whole cell.
constexpr DWORD kButtonCellStyle = kVzCellStyleNoEditor | kVzCellStyleEllipsis;
// The classic look's print and drag passes, which the button face never takes.
constexpr DWORD kClassicPasses = 0x1C00;

} // namespace

CVzGridCellButton::CVzGridCellButton(CVzGridDataProvider* pDataProvider) : CVzGridCellString(pDataProvider)
{
    ModifyStyle(kButtonCellStyle, 0);
}

void CVzGridCellButton::PaintButton(CDC& dc, const GridCellPlace& place, const CRect& rcButton, int nKind,
                                    bool bPressed, bool bHover, bool bFocus, bool bEnabled)
{
    if (rcButton.IsRectEmpty() || !dc.RectVisible(rcButton))
        return;
    dc.FillSolidRect(rcButton,
                     place.pGrid ? place.pGrid->GetItemColor(COLOR_WINDOW) : ::GetSysColor(COLOR_WINDOW));
    GridCellPlace face = place;
    face.dwPaintFlags = (face.dwPaintFlags | CVzPaintManager::kGridPaintNoEllipsis) & ~kClassicPasses;
    CVzGridCellString::PaintButton(dc, face, rcButton, kVzCellButtonEllipsis, bPressed, bHover, bFocus,
                                   bEnabled);
}

void CVzGridCellButton::CalcLayout(CDC& dc, const GridCellPlace& place, const GridCellPartSizes& sizes,
                                   GridCellLayout& layout)
{
    // The base places icon and check mark; the cell's own buttons, arrows and hit parts take no room.
    GridCellPartSizes parts = sizes;
    parts.nUpDownWidth = parts.nDropDownWidth = parts.nEllipsisWidth = 0;
    parts.szSortArrow = parts.szFocusArrow = CSize(0, 0);
    CVzGridCellString::CalcLayout(dc, place, parts, layout);
    CRect rc = place.rcCell;
    if (place.pGrid && place.pGrid->HasGridLines(false))
        --rc.right;
    if (place.pGrid && place.pGrid->HasGridLines(true))
        --rc.bottom;
    layout.rcEllipsis = rc;
    layout.rcSortArrow.SetRectEmpty();
    layout.rcFocusArrow.SetRectEmpty();
    layout.nFocusGlyph = -1;
}

COLORREF CVzGridCellButton::GetTextColorForState(const GridCellPlace& place) const
{
    // Paint flags of the focused window and the pressed lines, which would take the highlight colour.
    constexpr DWORD kLineStates = 0x1C0;
    GridCellPlace plain = place;
    plain.dwPaintFlags &= ~kLineStates;
    return CVzGridCellString::GetTextColorForState(plain);
}
