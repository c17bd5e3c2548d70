// CVzDynamicMDIChildWnd: the MDI document window of a dynamic bar shown as a document. It holds the bar's
// child window while it lives and hands it back to the bar when it goes; closing it hides the document.
#pragma once

#include "framework/include/afxext.h"

class CVzDynamicControlBar;

class CVzDynamicMDIChildWnd : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CVzDynamicMDIChildWnd)
public:
    CVzDynamicMDIChildWnd() = default;

    // Takes the bar's child window in, with the document's own menu and accelerators (null: the
    // frame's); the window owns both.
    void AttachBar(CVzDynamicControlBar* pBar, HMENU hMenu, HACCEL hAccel);
    CVzDynamicControlBar* GetBar() const;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void FitChild();
    void ReturnChild();

    HWND m_hWndBar = nullptr;
    HWND m_hWndChild = nullptr;
    HMENU m_hMenuOwned = nullptr;
    HACCEL m_hAccelOwned = nullptr;
};
