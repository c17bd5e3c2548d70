// CVzPPVW<T>: a window class T made printable. The window behaves as T; the print commands, and while
// a preview covers the window its focus, size, cursor, context menu and key pre-translation, go to the
// printable side. Windows derived from the grid get the grid's renderer (VzPPVW_GridWnd.h), property
// grid controls the property grid's (toolkit/grid/property/print); any other class records no pages.
#pragma once

#include "toolkit/print/VzPPVW_Printable.h"

#include <type_traits>

// The window side shared by every form: T first, the printable form (CVzPPVW_Printable or a renderer
// derived from it) second.
template <class T, class PrintForm> class CVzPPVW_Window : public T, public PrintForm
{
public:
    // The window itself, or its frame when the window is a view.
    CWnd* GetPrintableWnd() override
    {
        CWnd* pWnd = this;
        if (pWnd->IsKindOf(RUNTIME_CLASS(CView)))
            return pWnd->GetParentFrame();
        return pWnd;
    }

    virtual BOOL PreviewPreTranslateMessage(MSG* pMsg)
    {
        return this->PreviewPreTranslate(pMsg) ? TRUE : T::PreTranslateMessage(pMsg);
    }
    virtual BOOL PreviewOnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
    {
        if (this->HandlePrintCommand(nID, nCode, pExtra))
            return TRUE;
        BOOL bResult = FALSE;
        if (this->RouteToPreview(nID, nCode, pExtra, pHandlerInfo, bResult))
            return bResult;
        return T::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    virtual LRESULT PreviewWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        LRESULT lResult = 0;
        if (this->HandlePreviewMessage(message, wParam, lParam, lResult))
            return lResult;
        return T::WindowProc(message, wParam, lParam);
    }

    BOOL PreTranslateMessage(MSG* pMsg) override { return PreviewPreTranslateMessage(pMsg); }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        return PreviewOnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return PreviewWindowProc(message, wParam, lParam);
    }
};

// The generic form: prepares the printer and records no pages.
template <class T, class Form = void> class CVzPPVW : public CVzPPVW_Window<T, CVzPPVW_Printable>
{
public:
    void UpdatePreviewScrollBar() override
    {
        CVzPPVW_Printable::UpdatePreviewScrollBar();
        this->UpdateHostScrollBars();
    }
};

#include "toolkit/print/VzPPVW_GridWnd.h"
