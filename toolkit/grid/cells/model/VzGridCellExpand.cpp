// CVzGridCell sections: the hover tip's text (in the shared tip window or the grid's own tool tip
// control) and the content expansion, which shows a clipped cell in full over its neighbours. The
// grid decides when (by area and delay); the cell decides whether anything is clipped and paints
// itself into the expansion.
#include "toolkit/grid/cells/model/VzGridCell.h"

#include "toolkit/grid/data/GridHitInfo.h"
#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/grid/windows/VzGridWnd.h"
#include "toolkit/menus/shadows/VzWndShadow.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"

#include "framework/include/afxcmn.h"

namespace {

// The expansion's frame stands this far outside the text.
constexpr int kExpandMargin = 2;
// The content-expand window's options for an expanded cell: the drag-image word, with the window's
// own painting of the owner's area (0x800) under the content.
constexpr DWORD kExpandContentFlags =
    CVzContentExpandWnd::kDragImageFlags | CVzContentExpandWnd::kStartFromScreen;

// The expansion's drop shadow darkens to this per-cent brightness next to the cell, fading to none.
constexpr int kShadowNearBrightness = 75, kShadowFarBrightness = 100;

// The paint flag of a cell painted into the content-expand window: the walk's hover, focus and
// selection looks stay with the cell itself.
constexpr DWORD kPaintExpandContent = 0x80000;

// The text extent placed in the rectangle as DrawText would place it.
CRect PlaceText(const CRect& rcPart, CSize sizeText, UINT nFlags)
{
    CRect rc(rcPart.TopLeft(), sizeText);
    if (nFlags & DT_RIGHT)
        rc.OffsetRect(rcPart.right - rc.right, 0);
    else if (nFlags & DT_CENTER)
        rc.OffsetRect((rcPart.Width() - sizeText.cx) / 2, 0);
    if (nFlags & DT_BOTTOM)
        rc.OffsetRect(0, rcPart.bottom - rc.bottom);
    else if (nFlags & DT_VCENTER)
        rc.OffsetRect(0, (rcPart.Height() - sizeText.cy) / 2);
    return rc;
}

} // namespace

// ---- Tip ----

void CVzGridCell::GetHoverTipText(CVzGridWnd& grid, const GridHitInfo& hit, CString& strText)
{
    strText.Empty();
    // A button has no tip; the grid is not asked for one.
    if (hit.m_dwWhereFlags & GridHitInfo::kPartButton)
        return;
    if (grid.GetHoverTipTextHook(this, hit, strText))
        return;
    GetText(strText);
}

bool CVzGridCell::OnShowHoverTip(CVzGridWnd& grid, const GridHitInfo& hit, CVzPopupMenuTipWnd* pTip)
{
    if (!pTip)
        return false;
    CString strText;
    GetHoverTipText(grid, hit, strText);
    if (strText.IsEmpty()) {
        if (pTip->GetSafeHwnd() && pTip->IsWindowVisible())
            pTip->Hide();
        CWnd::CancelToolTips(FALSE);
        return false;
    }
    pTip->SetText(strText);
    pTip->SetShapeKind(grid.GetTipShape());
    CRect rcTarget = hit.m_rcCellOuter;
    grid.ClientToScreen(rcTarget);
    return grid.ShowTipWindow(*pTip, rcTarget);
}

bool CVzGridCell::OnQueryToolTip(CVzGridWnd& grid, const GridHitInfo& hit, CToolTipCtrl& toolTip)
{
    const UINT_PTR nTool = CVzGridBaseWnd::kToolTipToolId;
    CString strText;
    GetHoverTipText(grid, hit, strText);
    if (strText.IsEmpty()) {
        toolTip.DelTool(&grid, nTool);
        return false;
    }
    CWnd::CancelToolTips(FALSE);
    // One tool for the hovered cell; one already naming this text and rectangle is left to show on.
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    if (!toolTip.GetToolInfo(&info, &grid, nTool))
        return toolTip.AddTool(&grid, strText, hit.m_rcCellOuter, nTool) != FALSE;
    CString strOld;
    toolTip.GetText(strOld, &grid, nTool);
    if (strOld != strText)
        toolTip.UpdateTipText(strText, &grid, nTool);
    if (CRect(info.rect) != hit.m_rcCellOuter)
        toolTip.SetToolRect(&grid, nTool, hit.m_rcCellOuter);
    return true;
}

// ---- Expansion ----

bool CVzGridCell::OnQueryExpandContent(CVzGridWnd& grid, const GridHitInfo& hit, CVzContentExpandWnd& wnd,
                                       int nShadowSize)
{
    if (IsDisabled() || IsValueHidden() || IsEmpty() || grid.GetActiveEditorWindow() ||
        hit.m_rcCellPart.IsRectEmpty())
        return false;
    GridCellPlace place;
    if (!grid.MakeCellPlace(hit.m_nCellColumn, hit.m_nCellRow, hit.GetColumnType(), hit.GetRowType(), place))
        return false;
    CClientDC dc(&grid);
    const HGDIOBJ hOldFont = grid.GetItemFont() ? dc.SelectObject(grid.GetItemFont()) : nullptr;
    const CSize sizeFull = MeasureCellFull(dc, place);
    const CSize sizeText = MeasureTextExtent(dc, place);
    if (hOldFont)
        dc.SelectObject(hOldFont);
    if (place.rcCell.Width() >= sizeFull.cx && place.rcCell.Height() >= sizeFull.cy)
        return false;
    CRect rcExpanded = PlaceText(hit.m_rcCellPart, sizeText, GetDrawTextFlags(place, true, true, true));
    CRect rcVisible;
    grid.GetClientRect(rcVisible);
    CRect rcInside;
    if (hit.m_rcCellPart.Width() >= sizeText.cx && hit.m_rcCellPart.Height() >= sizeText.cy &&
        rcInside.IntersectRect(rcExpanded, rcVisible) && rcInside == rcExpanded)
        return false;
    rcExpanded.InflateRect(kExpandMargin, kExpandMargin);
    if (nShadowSize > 0) {
        rcExpanded.right += nShadowSize;
        rcExpanded.bottom += nShadowSize;
    }
    // Kept on the monitor's work area.
    grid.ClientToScreen(rcExpanded);
    MONITORINFO info = {sizeof(info)};
    if (::GetMonitorInfo(::MonitorFromRect(rcExpanded, MONITOR_DEFAULTTONEAREST), &info)) {
        const CRect rcWork(info.rcWork);
        if (rcExpanded.right > rcWork.right)
            rcExpanded.OffsetRect(rcWork.right - rcExpanded.right, 0);
        if (rcExpanded.bottom > rcWork.bottom)
            rcExpanded.OffsetRect(0, rcWork.bottom - rcExpanded.bottom);
        if (rcExpanded.left < rcWork.left)
            rcExpanded.OffsetRect(rcWork.left - rcExpanded.left, 0);
        if (rcExpanded.top < rcWork.top)
            rcExpanded.OffsetRect(0, rcWork.top - rcExpanded.top);
    }
    grid.ScreenToClient(rcExpanded);
    return wnd.ShowOver(rcExpanded, &grid, kExpandContentFlags);
}

bool CVzGridCell::PaintExpandContent(CDC& dc, CVzGridWnd& grid, const GridHitInfo& hit, const CRect& rcShown,
                                     int nShadowSize)
{
    GridCellPlace place;
    if (!grid.MakeCellPlace(hit.m_nCellColumn, hit.m_nCellRow, hit.GetColumnType(), hit.GetRowType(), place))
        return false;
    // The shadow lies over what the window shows of the screen, right of and below the cell.
    CRect rcItem = rcShown;
    if (nShadowSize > 0 && rcItem.Width() > nShadowSize && rcItem.Height() > nShadowSize) {
        rcItem.right -= nShadowSize;
        rcItem.bottom -= nShadowSize;
        CVzWndShadow shadow;
        shadow.Paint(nullptr, dc, rcItem, CRect(), CRect(), nShadowSize, kShadowNearBrightness,
                     kShadowFarBrightness, false, true);
    }
    place.rcCell = place.rcExtra = place.rcVisible = rcItem;
    place.dwPaintFlags = kPaintExpandContent;
    const COLORREF clrBack = GetBkColorForState(place);
    dc.FillSolidRect(rcItem, clrBack != COLORREF(-1) ? clrBack : grid.GetItemColor(COLOR_INFOBK));
    CRect rcFrame = rcItem;
    dc.Draw3dRect(rcFrame, grid.GetItemColor(COLOR_3DDKSHADOW), grid.GetItemColor(COLOR_3DDKSHADOW));
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const HGDIOBJ hOldFont = grid.GetItemFont() ? dc.SelectObject(grid.GetItemFont()) : nullptr;
    CRect rcText = rcItem;
    rcText.DeflateRect(kExpandMargin, kExpandMargin);
    PaintText(dc, place, rcText);
    if (hOldFont)
        dc.SelectObject(hOldFont);
    dc.SetBkMode(nOldMode);
    return true;
}
