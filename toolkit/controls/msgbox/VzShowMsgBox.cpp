// The two show functions of the toolkit message box.
#include "toolkit/controls/msgbox/VzShowMsgBox.h"

#include "toolkit/controls/msgbox/VzMsgBox.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

// Runs a CVzMsgBox that lives on the stack for the length of one modal call and returns DoModal's
// result as an int. Timeout and icon are handed over before DoModal, because the dialog's
// initialisation already measures and lays out with them. The variant taking resource ids only
// resolves its strings and then calls the other, so both share the same setup.
int ShowVzMsgBox(HWND hWndParent, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nStyle, UINT nHelpId,
                 LPCTSTR lpszUniqueId, UINT nStyleEx, int nTimeoutSeconds, bool bLock,
                 const CVzBitmap* pIconImage)
{
    // A window holding the capture would keep the box's buttons from the mouse.
    if (::GetCapture() != NULL)
        ::ReleaseCapture();
    CVzMsgBox box(hWndParent, lpszText, lpszCaption, nStyle, nHelpId, lpszUniqueId, nStyleEx);
    if (nTimeoutSeconds != 0)
        box.SetTimeout(nTimeoutSeconds, bLock);
    if (pIconImage != NULL && !pIconImage->IsEmpty())
        box.GetIconImage().AssignFromOther(*pIconImage);
    return int(box.DoModal());
}

int ShowVzMsgBoxByIds(HWND hWndParent, UINT nTextId, UINT nCaptionId, UINT nStyle, UINT nHelpId,
                      LPCTSTR lpszUniqueId, UINT nStyleEx, int nTimeoutSeconds, bool bLock,
                      const CVzBitmap* pIconImage)
{
    // These strings own the characters passed on as plain pointers, and they outlive the whole
    // modal call.
    CString strText, strCaption;
    g_ResourceManager->LoadString(strText, nTextId);
    if (nCaptionId != 0)
        g_ResourceManager->LoadString(strCaption, nCaptionId);
    else if (AfxGetAppName() != NULL)
        strCaption = AfxGetAppName();
    return ShowVzMsgBox(hWndParent, strText, strCaption, nStyle, nHelpId, lpszUniqueId, nStyleEx,
                        nTimeoutSeconds, bLock, pIconImage);
}
