// COleDropSource: the source side of drag and drop: decides when a drag starts, continues, drops or
// is cancelled, and gives the cursor feedback. The data-source class that starts DoDragDrop comes
// later with the OLE data classes.
#pragma once

#include "framework/include/AfxCmdTarget.h"

#include <ole2.h>

class CWnd;

typedef DWORD DROPEFFECT;

class COleDropSource : public CCmdTarget
{
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource();

    // Waits for the mouse to leave m_rectStartDrag (or the drag delay) with the button held; FALSE
    // when the button was released or Esc pressed first.
    virtual BOOL OnBeginDrag(CWnd* pWnd);
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);

    BOOL m_bDragStarted;
    DWORD m_dwButtonCancel;
    DWORD m_dwButtonDrop;
    CRect m_rectStartDrag;

    // The COM face for DoDragDrop.
    class XDropSource : public IDropSource
    {
    public:
        explicit XDropSource(COleDropSource* pOwner) : m_pOwner(pOwner) {}
        STDMETHOD(QueryInterface)(REFIID iid, LPVOID* ppvObj) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;
        STDMETHOD(QueryContinueDrag)(BOOL fEscapePressed, DWORD grfKeyState) override;
        STDMETHOD(GiveFeedback)(DWORD dwEffect) override;

    private:
        COleDropSource* m_pOwner;
    };
    XDropSource m_xDropSource;
};
