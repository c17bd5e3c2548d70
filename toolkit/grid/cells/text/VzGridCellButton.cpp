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
// The icon-and-check block starts this far into the face (a plain cell's starts 2 pixels in).
constexpr int kBlockInset = 3;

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

void CVzGridCellButton::CalcLayout(CDC&, const GridCellPlace& place, const GridCellPartSizes& sizes,
                                   GridCellLayout& layout)
{
    // The whole cell is the button; its own buttons, the arrows and the hit parts take no room.
    layout = GridCellLayout();
    CRect rc = place.rcCell;
    if (place.pGrid && place.pGrid->HasGridLines(false))
        --rc.right;
    if (place.pGrid && place.pGrid->HasGridLines(true))
        --rc.bottom;
    if (rc.IsRectEmpty())
        return;
    layout.rcEllipsis = rc;
    if (rc.Width() <= 2)
        return;
    PlaceIconCheckBlock(place, sizes, kBlockInset, rc, layout);
    if (rc.Width() <= 4 || rc.Height() <= 2)
        return;
    const CRect rcMargins = GetTextMargins(place);
    layout.rcText = CRect(rc.left + rcMargins.left, rc.top + rcMargins.top, rc.right - rcMargins.right,
                          rc.bottom - rcMargins.bottom);
}

bool CVzGridCellButton::Paint(CDC& dc, const GridCellPlace& place)
{
    if (place.rcCell.IsRectEmpty() || !dc.RectVisible(place.rcCell))
        return false;
    if (place.pGrid && place.pGrid->PaintHook(dc, this, place))
        return true;
    if (IsDisabled())
        return false;
    GridCellLayout layout;
    ComputeLayout(dc, place, layout);
    // The face first: the icon, the check mark and the text are drawn on it.
    GridCellButtonInfo info;
    QueryButtonInfo(kVzCellButtonEllipsis, place, info);
    const DWORD dwHover = CVzGridBaseWnd::kPaintHoverColumn | CVzGridBaseWnd::kPaintHoverRow;
    PaintButton(dc, place, layout.rcEllipsis, kVzCellButtonEllipsis,
                (GetStyle() & kVzCellStyleEllipsisPressed) != 0, (place.dwPaintFlags & dwHover) == dwHover,
                false, info.bEnabled);
    PaintIconPart(dc, place, layout.rcIcon);
    PaintCheckPart(dc, place, layout.rcCheck);
    if (!IsValueHidden() && !IsEmpty())
        PaintText(dc, place, layout.rcText);
    return true;
}

COLORREF CVzGridCellButton::GetTextColorForState(const GridCellPlace& place) const
{
    // Paint flags of the focused window and the pressed lines, which would take the highlight colour.
    constexpr DWORD kLineStates = 0x1C0;
    GridCellPlace plain = place;
    plain.dwPaintFlags &= ~kLineStates;
    return CVzGridCellString::GetTextColorForState(plain);
}
