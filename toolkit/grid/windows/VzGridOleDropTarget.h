// CVzGridOleDropTarget: registers a grid window for OLE drops once and passes each drop event to the
// grid's OnDropTarget operation of the same role, whose answer it returns.
#pragma once

#include "framework/include/afxole.h"

class CVzGridWnd;

class CVzGridOleDropTarget : public COleDropTarget
{
public:
    static constexpr BYTE kFlagRegistered = 0x1;

    explicit CVzGridOleDropTarget(CVzGridWnd& grid) : m_grid(grid) {}

    // Registers the grid window unless that was done; false when the system refused (OLE not
    // initialised on this thread, or the window taken).
    bool RegisterOnce();
    // Does nothing unless registered.
    void Revoke() override;
    bool IsRegistered() const { return (m_nFlags & kFlagRegistered) != 0; }

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

private:
    CVzGridWnd& m_grid;
    BYTE m_nFlags = 0;
};
