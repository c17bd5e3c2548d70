/*
 * Keeps COM set up around the whole modal run and fills the caller's buffer with a resizable
 * template before the dialog reads it.
 */
#include "ShellDialogModal.h"

#include "ShellDialogTemplate.h"

INT_PTR RunShellDialogModal(CDialog& dialog, std::vector<BYTE>& dialogTemplate, WORD cxDlu, WORD cyDlu,
                            CWnd* pParent)
{
    const HRESULT hrCom = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    dialogTemplate = MakeShellDialogTemplate(cxDlu, cyDlu, true);
    INT_PTR nResult = -1;
    // CDialog::DoModal is named outright, so an override in the dialog's class is not entered from
    // here.
    if (dialog.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(dialogTemplate.data()), pParent))
        nResult = dialog.CDialog::DoModal();
    if (SUCCEEDED(hrCom))
        ::CoUninitialize();
    return nResult;
}
