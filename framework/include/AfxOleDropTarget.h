// COleDropTarget: makes a window a drop target. Register hands the system an IDropTarget that
// forwards the drag events to the virtual functions; Revoke (or the window's destruction) ends it.
// Grids build one and register it only when asked to.
#pragma once

#include "framework/include/AfxCmdTarget.h"
#include "framework/include/AfxOleDataObject.h"

class CWnd;

typedef DWORD DROPEFFECT;

class COleDropTarget : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    ~COleDropTarget() override;

    // FALSE when the window cannot accept drops (OLE not initialised on its thread, say).
    BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    // The effect the drop would have; DROPEFFECT_NONE by default (views add theirs later).
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // (DROPEFFECT)-1 lets OnDrop decide.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    HWND m_hWnd;

protected:
    // The COM face the system calls; it lives inside the target and counts no references of its own.
    class XDropTarget : public IDropTarget
    {
    public:
        explicit XDropTarget(COleDropTarget* pOwner) : m_pOwner(pOwner) {}
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(DragEnter)
        (LPDATAOBJECT lpDataObject, DWORD dwKeyState, POINTL pt, LPDWORD pdwEffect) override;
        STDMETHOD(DragOver)(DWORD dwKeyState, POINTL pt, LPDWORD pdwEffect) override;
        STDMETHOD(DragLeave)() override;
        STDMETHOD(Drop)(LPDATAOBJECT lpDataObject, DWORD dwKeyState, POINTL pt, LPDWORD pdwEffect) override;

    private:
        COleDropTarget* m_pOwner;
    };
    XDropTarget m_xDropTarget;
    LPDATAOBJECT m_lpDataObject; // during a drag over the window
    ULONG m_nRefs;

    friend class XDropTarget;
};
