#include "app/pages/common/PageCommon.h"

#include "sensorlink/ShowMessageBox.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

namespace pages {

bool ParseTypedNumber(const CString& text, double& value)
{
    CString number = text;
    number.Replace(L",", L".");
    const wchar_t* start = number.GetString();
    wchar_t* end = nullptr;
    // The C library's reading in the "C" locale: "." is the decimal point, as the pages promise.
    const double parsed = std::wcstod(start, &end);
    if (end == start)
        return false;
    // wcstod would also take "inf", "nan" and hexadecimal numbers, which nobody types as a value.
    for (const wchar_t* p = start; p != end; ++p) {
        if (std::iswalpha(*p) && *p != L'e' && *p != L'E')
            return false;
    }
    // Too large for a double: the refusal would show it as infinity.
    if (!std::isfinite(parsed))
        return false;
    // Whatever follows the number would otherwise be dropped silently: "0abc" is no 0.
    for (const wchar_t* p = end; *p; ++p) {
        if (!std::iswspace(*p))
            return false;
    }
    value = parsed;
    return true;
}

CString ControlText(const CWnd& dialog, int id)
{
    CString text;
    if (CWnd* control = dialog.GetDlgItem(id))
        control->GetWindowText(text);
    return text;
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
    CString text = ControlText(dialog, id);
    if (ParseTypedNumber(text, value))
        return true;
    text.Trim();
    if (text.IsEmpty())
        refusal.Format(L"%s %s needs a number; the field is empty.", kCommandFailedText, field.GetString());
    else
        refusal.Format(L"%s %s needs a number; \"%s\" is none.", kCommandFailedText, field.GetString(),
                       text.GetString());
    return false;
}

void ShowCommandFailed(const CWnd& page)
{
    ShowCommandFailed(page, CString());
}

void ShowCommandFailed(const CWnd& page, const CString& refusalText)
{
    ShowMessageBox(page.m_hWnd, refusalText.IsEmpty() ? CString(kCommandFailedText) : refusalText,
                   kErrorCaption, MB_OK | MB_ICONWARNING);
}

} // namespace pages
