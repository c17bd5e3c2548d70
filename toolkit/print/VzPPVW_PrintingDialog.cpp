// The print job's status dialog: toolkit labels and buttons over the template's children, Cancel.
#include "toolkit/print/VzPPVW_PrintingDialog.h"

#include "framework/include/AfxPrinting.h"

// Shows a print job's status and turns its Cancel into the framework's abort flag. The constructor
// clears that flag, creates the window, then walks the template's children and puts heap objects
// over the plain statics and buttons; these delete themselves when their windows go. If creation
// fails, the object stays without a window, which IsCreated reports.
CVzPPVW_Printable::_PrintingDialog::_PrintingDialog(CWnd* pParent)
{
    AfxSetUserAbort(FALSE);
    if (!Create(kTemplateId, pParent))
        return;
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    TCHAR szClass[16];
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        const HWND hChild = pChild->GetSafeHwnd();
        if (CWnd::FromHandlePermanent(hChild) || !::GetClassName(hChild, szClass, int(std::size(szClass))))
            continue;
        CWnd* pControl = nullptr;
        if (lstrcmpi(szClass, _T("Static")) == 0)
            pControl = new _DynamicLabel;
        else if (lstrcmpi(szClass, _T("Button")) == 0)
            pControl = new _DynamicButton;
        if (pControl && !pControl->SubclassWindow(hChild))
            delete pControl;
    }
}

BOOL CVzPPVW_Printable::_PrintingDialog::OnInitDialog()
{
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pszAppName)
        SetWindowText(pApp->m_pszAppName);
    CenterWindow();
    ShowSizeGripper(false);
    return CVzNCW<CVzResizableDialog>::OnInitDialog();
}

void CVzPPVW_Printable::_PrintingDialog::OnCancel()
{
    // Raised before the base call, so the flag already stands when the base acts on the cancel.
    AfxSetUserAbort(TRUE);
    CVzNCW<CVzResizableDialog>::OnCancel();
}
