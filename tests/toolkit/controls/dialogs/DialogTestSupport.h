// Shared pieces of the resizable-dialog tests: modeless dialogs made from the test templates, client
// sizes set exactly, and child rectangles in client coordinates.
#pragma once

#include "framework/include/afxwin.h"

#include "tests/toolkit/controls/dialogs/DialogTestResources.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

#include <memory>
#include <ostream>

// Rectangles in failure messages.
inline void PrintTo(const CRect& rect, std::ostream* pStream)
{
    *pStream << "(" << rect.left << "," << rect.top << ")-(" << rect.right << "," << rect.bottom << ")";
}

namespace dialog_test {

// The profile the placement tests write to: the registry key of the test application.
constexpr LPCTSTR kProfileSection = _T("Dialog placement");

// Created from the template, shown, owned by the caller; destroys its window on deletion.
template <class TDialog = CVzResizableDialog> struct DialogDeleter
{
    void operator()(TDialog* pDialog) const
    {
        if (pDialog->GetSafeHwnd() != NULL)
            pDialog->DestroyWindow();
        delete pDialog;
    }
};
template <class TDialog = CVzResizableDialog>
using DialogPtr = std::unique_ptr<TDialog, DialogDeleter<TDialog>>;

template <class TDialog = CVzResizableDialog>
DialogPtr<TDialog> CreateShown(UINT nTemplateId, CWnd* pParent = NULL)
{
    DialogPtr<TDialog> pDialog(new TDialog());
    if (!pDialog->Create(nTemplateId, pParent))
        return nullptr;
    pDialog->ShowWindow(SW_SHOW);
    return pDialog;
}

inline void SetClientSize(CWnd& wnd, int cx, int cy)
{
    CRect window, client;
    wnd.GetWindowRect(&window);
    wnd.GetClientRect(&client);
    wnd.SetWindowPos(NULL, 0, 0, cx + window.Width() - client.Width(), cy + window.Height() - client.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

inline CRect ChildRect(HWND hWndChild)
{
    CRect rect;
    ::GetWindowRect(hWndChild, &rect);
    ::MapWindowPoints(NULL, ::GetParent(hWndChild), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace dialog_test
