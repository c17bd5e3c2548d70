// CVzGridOleDropTarget: the grid window's registration for OLE drops and the forwarding of the drop
// events to the grid.
#include "toolkit/grid/windows/VzGridOleDropTarget.h"

#include "toolkit/grid/windows/VzGridWnd.h"

// Ties one grid window to OLE drag and drop. RegisterOnce sets the registered flag when the system
// accepts the window, and Revoke clears it; a refused registration leaves the flag clear, so a
// later call tries again. In between, the framework's drop events go with their arguments
// unchanged to the grid, which decides the effect. The grid is held by reference and must outlive
// this object.
bool CVzGridOleDropTarget::RegisterOnce()
{
    if (!IsRegistered() && m_grid.GetSafeHwnd() && Register(&m_grid))
        m_nFlags |= kFlagRegistered;
    return IsRegistered();
}

void CVzGridOleDropTarget::Revoke()
{
    if (!IsRegistered())
        return;
    // Cleared before the base call, so a Revoke arriving during it returns at once.
    m_nFlags &= ~kFlagRegistered;
    COleDropTarget::Revoke();
}

DROPEFFECT CVzGridOleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                             CPoint point)
{
    return m_grid.OnDropTargetDragEnter(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CVzGridOleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                            CPoint point)
{
    return m_grid.OnDropTargetDragOver(pWnd, pDataObject, dwKeyState, point);
}

BOOL CVzGridOleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                                  CPoint point)
{
    return m_grid.OnDropTargetDrop(pWnd, pDataObject, dropEffect, point);
}

DROPEFFECT CVzGridOleDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                          DROPEFFECT dropList, CPoint point)
{
    return m_grid.OnDropTargetDropEx(pWnd, pDataObject, dropDefault, dropList, point);
}

void CVzGridOleDropTarget::OnDragLeave(CWnd* pWnd)
{
    m_grid.OnDropTargetDragLeave(pWnd);
}

DROPEFFECT CVzGridOleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    return m_grid.OnDropTargetDragScroll(pWnd, dwKeyState, point);
}
