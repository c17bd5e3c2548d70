// A drop target that stands for another: everything dragged over the window it is registered for
// goes to the other target, as if that window were not there. The content-expand pop-up registers
// one so that its owner keeps receiving drags under the pop-up.
#pragma once

#include "framework/include/afxole.h"

class CVzRedirectOleDropTarget : public COleDropTarget
{
public:
    // Registers for pWnd at once; pWndValue (when not null) replaces the window argument passed on.
    CVzRedirectOleDropTarget(CWnd* pWnd, COleDropTarget* pTarget, CWnd* pWndValue);

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

private:
    CWnd* Target(CWnd* pWnd) const { return m_pWndValue ? m_pWndValue : pWnd; }

    COleDropTarget* m_pTarget;
    CWnd* m_pWndValue;
};
