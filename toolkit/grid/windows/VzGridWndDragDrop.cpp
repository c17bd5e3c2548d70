// CVzGridWnd sections: dragging selected cells out with OLE drag and drop and accepting such drops.
// The drag data: three words (the second 0), the column and row where the drag started, the bounds
// of the dragged ranges (left, right, top, bottom), then the ranges and cells of the transfer block.
// A move clears the source cells once, in the source grid or, dropped there, at the drop.
#include "toolkit/grid/windows/VzGridWnd.h"

#include "framework/include/AfxArchive.h"
#include "framework/include/AfxSharedFile.h"
#include "toolkit/grid/cells/model/VzGridCell.h"
#include "toolkit/grid/windows/VzGridCellBlock.h"
#include "toolkit/grid/windows/VzGridOleDropSource.h"
#include "toolkit/grid/windows/VzGridOleDropTarget.h"

#include <vector>

// ---- Registration ----

void CVzGridWnd::UpdateDropTarget()
{
    const bool bWanted = (m_dwGridStyle3 & kAcceptDrops) != 0 && m_hWnd;
    if (bWanted) {
        if (!m_pDropTarget)
            m_pDropTarget = std::make_unique<CVzGridOleDropTarget>(*this);
        // OLE not initialised on this thread, or the window taken: no drops.
        m_pDropTarget->RegisterOnce();
    } else if (m_pDropTarget) {
        m_pDropTarget->Revoke();
    }
}

void CVzGridWnd::PreSubclassWindow()
{
    CVzGridBaseWnd::PreSubclassWindow();
    ResetDragState();
    UpdateDropTarget();
}

void CVzGridWnd::PostNcDestroy()
{
    if (m_pDropTarget)
        m_pDropTarget->Revoke();
    ResetDragState();
    CVzGridBaseWnd::PostNcDestroy();
}

void CVzGridWnd::ResetDragState()
{
    const bool bShown = m_ptDrop.x >= 0 || !m_dropRanges.IsEmpty();
    m_dragSourceRanges.RemoveAll();
    m_dropRanges.RemoveAll();
    m_ptDragOrigin = m_ptPayloadOrigin = m_ptDrop = CPoint(-1, -1);
    if (bShown && m_hWnd)
        Invalidate(FALSE);
}

void CVzGridWnd::MarkDragSource(int nColumn, int nRow)
{
    ResetDragState();
    m_dragSourceRanges.AddCell(nColumn, nRow);
    m_dropRanges.AddCell(nColumn, nRow);
    m_ptDragOrigin = m_ptPayloadOrigin = m_ptDrop = CPoint(nColumn, nRow);
    if (m_hWnd)
        Invalidate(FALSE);
}

// ---- The source ----

void CVzGridWnd::OnBaseGridDragStart(const GridHitInfo& hit)
{
    const UINT nFormat = GridClipboardFormat();
    if (!hit.IsInnerCell() || !hit.IsItemRectValid(false) || !nFormat || (m_dwDragFlags & kDragRunning))
        return;
    GridRangeSet selection;
    GetSelectionRangeSet(selection);
    VzCollectedCells collected;
    if (selection.IsEmpty() || !CollectCells(selection, collected))
        return;
    HGLOBAL hData = nullptr;
    try {
        CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, kVzCellBlockGrowBy);
        {
            CArchive ar(&file, CArchive::store, kVzCellBlockArchiveBuffer);
            VzWriteDragBlock(ar, CPoint(hit.m_nCellColumn, hit.m_nCellRow), selection, collected);
            ar.Close();
        }
        hData = file.Detach();
    } catch (CException* e) {
        e->Delete();
        return;
    }
    ResetDragState();
    COleDataSource source;
    source.CacheGlobalData(CLIPFORMAT(nFormat), hData);
    m_ptDragOrigin = CPoint(hit.m_nCellColumn, hit.m_nCellRow);
    m_dragSourceRanges = selection;
    if (m_dwGridStyle3 & kAcceptDrops)
        m_dropRanges = selection;
    m_dwDragFlags = kDragRunning;
    const HWND hWnd = m_hWnd;
    CVzGridOleDropSource dropSource(*this);
    // The base tracking let the capture go; the drop source waits with it for the pointer to leave
    // the cell (or for the drag delay) before the system's drag starts.
    CRect rcStartDrag = hit.m_rcCellOuter;
    ClientToScreen(&rcStartDrag);
    SetCapture();
    const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, rcStartDrag, &dropSource);
    if (!::IsWindow(hWnd))
        return;
    // A move into another grid (or another program) leaves the source cells to be cleared here.
    if (effect == DROPEFFECT_MOVE && !(m_dwDragFlags & kDragDroppedInSource)) {
        VzCollectedCells moved;
        if (CollectCells(selection, moved))
            ClearCells(selection, moved, kEditClear);
    }
    m_dwDragFlags = 0;
    ResetDragState();
    OnDragEndHook(effect, effect != DROPEFFECT_COPY && effect != DROPEFFECT_MOVE);
}

BOOL CVzGridWnd::OnDropSourceBeginDrag(CVzGridOleDropSource& source, CWnd* pWnd)
{
    const BOOL bStarted = source.DefaultBeginDrag(pWnd);
    if (bStarted && m_hWnd)
        Invalidate(FALSE);
    return bStarted;
}

SCODE CVzGridWnd::OnDropSourceQueryContinue(CVzGridOleDropSource& source, BOOL bEscapePressed,
                                            DWORD dwKeyState)
{
    return source.DefaultQueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CVzGridWnd::OnDropSourceFeedback(CVzGridOleDropSource&, DWORD)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

// ---- The target ----

bool CVzGridWnd::ReadDragData(COleDataObject& data, CPoint& ptOrigin, GridRangeSet& ranges,
                              std::vector<VzLoadedCell>* pLoaded)
{
    const UINT nFormat = GridClipboardFormat();
    if (!nFormat)
        return false;
    HGLOBAL hData = data.GetGlobalData(CLIPFORMAT(nFormat));
    if (!hData)
        return false;
    std::vector<BYTE> bytes;
    if (const BYTE* pBytes = static_cast<const BYTE*>(::GlobalLock(hData))) {
        bytes.assign(pBytes, pBytes + ::GlobalSize(hData));
        ::GlobalUnlock(hData);
    }
    ::GlobalFree(hData);
    return VzReadDragBlock(bytes, ptOrigin, ranges, pLoaded);
}

bool CVzGridWnd::DropOffset(const GridRangeSet& ranges, CPoint ptOrigin, CPoint ptDrop, DWORD dwEffect,
                            CSize& offset) const
{
    if (!VzBlockOffset(ptDrop, ptOrigin, offset))
        return false;
    // A move empties the source: cells that would land past the last column or row would be lost.
    return dwEffect != DROPEFFECT_MOVE ||
           VzMovedRangesFitGrid(ranges, offset, GetColumnCount(), GetRowCount());
}

DWORD CVzGridWnd::OnDropTargetDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                        CPoint point)
{
    if (!(m_dwGridStyle3 & kAcceptDrops))
        return DROPEFFECT_NONE;
    return OnDropTargetDragOver(pWnd, pDataObject, dwKeyState, point);
}

DWORD CVzGridWnd::OnDropTargetDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!(m_dwGridStyle3 & kAcceptDrops) || !GridClipboardFormat() || !pDataObject)
        return DROPEFFECT_NONE;
    GridHitInfo hit(point);
    HitTest(hit, false, false, false);
    const CPoint ptOld = m_ptDrop;
    m_ptDrop = CPoint(-1, -1);
    DWORD dwEffect = DROPEFFECT_NONE;
    if (hit.IsInnerCell() && hit.IsItemRectValid(false)) {
        GridRangeSet ranges;
        CPoint ptOrigin;
        // The cells are read only at the drop; tracking needs the origin and the ranges.
        const CPoint ptHit(hit.m_nCellColumn, hit.m_nCellRow);
        const DWORD dwWanted = (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        CSize offset;
        if (ReadDragData(*pDataObject, ptOrigin, ranges, nullptr) &&
            DropOffset(ranges, ptOrigin, ptHit, dwWanted, offset)) {
            m_dropRanges = ranges;
            m_ptPayloadOrigin = ptOrigin;
            m_ptDrop = ptHit;
            dwEffect = dwWanted;
        }
    }
    if (dwEffect == DROPEFFECT_NONE)
        m_dropRanges.RemoveAll();
    if (m_ptDrop != ptOld && m_hWnd)
        Invalidate(FALSE);
    return dwEffect;
}

bool CVzGridWnd::OnDropTargetDrop(CWnd*, COleDataObject* pDataObject, DWORD dwEffect, CPoint)
{
    const CPoint ptDrop = m_ptDrop;
    std::vector<VzLoadedCell> loaded;
    GridRangeSet ranges;
    CPoint ptOrigin;
    const bool bRead = (m_dwGridStyle3 & kAcceptDrops) && pDataObject &&
                       (dwEffect == DROPEFFECT_COPY || dwEffect == DROPEFFECT_MOVE) && ptDrop.x >= 0 &&
                       ReadDragData(*pDataObject, ptOrigin, ranges, &loaded);
    CSize offset;
    if (!bRead || !DropOffset(ranges, ptOrigin, ptDrop, dwEffect, offset)) {
        // Nothing is cleared and the drop reports no move: the source keeps its cells.
        VzFreeLoadedCells(loaded);
        ResetDragState();
        return false;
    }
    if (m_dwDragFlags & kDragRunning) {
        if (offset == CSize(0, 0)) {
            m_dwDragFlags |= kDragDroppedOnItself;
        } else if (dwEffect == DROPEFFECT_MOVE) {
            // The old places are cleared here, before the cells land, and not again by the source.
            VzCollectedCells source;
            if (CollectCells(m_dragSourceRanges, source))
                ClearCells(m_dragSourceRanges, source, kEditClear);
        }
        m_dwDragFlags |= kDragDroppedInSource;
    }
    if (m_dwDragFlags & kDragDroppedOnItself) {
        VzFreeLoadedCells(loaded);
    } else {
        // A copy may name ranges past the grid (another program's, far past): only what lies in it
        // is selected.
        ranges = VzMovedRangesInGrid(ranges, offset, GetColumnCount(), GetRowCount());
        PlaceLoadedCells(loaded, offset, kVzClipboardDragPaste, ranges);
        // The focus follows without selecting: selecting it would replace the dropped block.
        SetSelectionRangeSet(ranges, false);
        SetFocusCell(nullptr, ptOrigin + offset, true, true, false, false);
        m_dwDragFlags |= kDragDroppedHere;
    }
    ResetDragState();
    RedrawAfterChange(true);
    return true;
}

DWORD CVzGridWnd::OnDropTargetDropEx(CWnd*, COleDataObject*, DWORD, DWORD, CPoint)
{
    return DWORD(-1);
}

DWORD CVzGridWnd::OnDropTargetDragScroll(CWnd*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void CVzGridWnd::OnDropTargetDragLeave(CWnd*)
{
    m_dropRanges.RemoveAll();
    m_ptDrop = m_ptPayloadOrigin = CPoint(-1, -1);
    if (m_hWnd)
        Invalidate(FALSE);
}
