#include "app/pages/common/PageCommon.h"

#include "sensorlink/ShowMessageBox.h"

namespace pages {

CString ControlText(const CWnd& dialog, int id)
{
    CString text;
    if (CWnd* control = dialog.GetDlgItem(id))
        control->GetWindowText(text);
    return text;
}

bool ShowPolledText(CWnd& dialog, int id, const CString& text)
{
    CWnd* control = dialog.GetDlgItem(id);
    if (control == nullptr)
        return false;
    const HWND focus = ::GetFocus();
    if (focus != nullptr && (focus == control->m_hWnd || ::IsChild(control->m_hWnd, focus)))
        return false;
    if (control->SendMessage(EM_GETMODIFY) != 0)
        return false;
    if (ControlText(dialog, id) != text)
        control->SetWindowText(text);
    return true;
}

void EnableControl(CWnd& dialog, int id, bool bEnable)
{
    CWnd* control = dialog.GetDlgItem(id);
    if (control == nullptr)
        return;
    // A disabled window loses the focus to nobody: a Set that disables itself when pressed from the
    // keyboard would leave Tab, typing and the page's keys without a window. The focus moves on first,
    // to the next control, as the dialog's own Tab would take it.
    const HWND focus = ::GetFocus();
    if (!bEnable && focus != nullptr && (focus == control->m_hWnd || ::IsChild(control->m_hWnd, focus)))
        dialog.SendMessage(WM_NEXTDLGCTL, 0, FALSE);
    control->EnableWindow(bEnable);
}

bool IsControlEnabled(const CWnd& dialog, int id)
{
    const CWnd* control = dialog.GetDlgItem(id);
    return control != nullptr && control->IsWindowEnabled();
}

bool IsChecked(const CWnd& dialog, int id)
{
    return ::SendDlgItemMessageW(dialog.m_hWnd, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(CWnd& dialog, int id, bool bChecked)
{
    ::SendDlgItemMessageW(dialog.m_hWnd, id, BM_SETCHECK, bChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool ReadFieldNumber(const CWnd& dialog, int id, const CString& field, double& value, CString& refusal)
{
    return ReadTypedNumber(field, ControlText(dialog, id), value, refusal);
}

void ShowCommandFailed(const CWnd& page)
{
    ShowCommandFailed(page, CString());
}

void ShowCommandFailed(const CWnd& page, const CString& reason)
{
    CString text = kCommandFailedText;
    if (!reason.IsEmpty())
        text += L"\n\n" + reason;
    ShowMessageBox(page.m_hWnd, text, kErrorCaption, MB_OK | MB_ICONWARNING);
}

} // namespace pages
