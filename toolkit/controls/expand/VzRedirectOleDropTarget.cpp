/*
 * Forwards OLE drag-and-drop calls to another drop target. Each call replaces the window argument
 * through Target and returns the other target's answer unchanged; data, keys and point go on as
 * they came. The other target is used without a null check and is not owned, so it must outlive
 * this one.
 */
#include "toolkit/controls/expand/VzRedirectOleDropTarget.h"

CVzRedirectOleDropTarget::CVzRedirectOleDropTarget(CWnd* pWnd, COleDropTarget* pTarget, CWnd* pWndValue)
    : m_pTarget(pTarget), m_pWndValue(pWndValue)
{
    // Without OLE on this thread the pop-up simply takes no drops.
    Register(pWnd);
}

DROPEFFECT CVzRedirectOleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                                 CPoint point)
{
    return m_pTarget->OnDragEnter(Target(pWnd), pDataObject, dwKeyState, point);
}

DROPEFFECT CVzRedirectOleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                                CPoint point)
{
    return m_pTarget->OnDragOver(Target(pWnd), pDataObject, dwKeyState, point);
}

BOOL CVzRedirectOleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                                      CPoint point)
{
    return m_pTarget->OnDrop(Target(pWnd), pDataObject, dropEffect, point);
}

// MFC tries OnDropEx first and calls OnDrop only when that answers -1, so both have to be
// forwarded for the other target to keep its choice.
DROPEFFECT CVzRedirectOleDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                              DROPEFFECT dropList, CPoint point)
{
    return m_pTarget->OnDropEx(Target(pWnd), pDataObject, dropDefault, dropList, point);
}

void CVzRedirectOleDropTarget::OnDragLeave(CWnd* pWnd)
{
    m_pTarget->OnDragLeave(Target(pWnd));
}

DROPEFFECT CVzRedirectOleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    return m_pTarget->OnDragScroll(Target(pWnd), dwKeyState, point);
}
