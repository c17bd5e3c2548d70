#include "toolkit/grid/cells/text/VzGridCellPassword.h"

IMPLEMENT_SERIAL(CVzGridCellPassword, CVzGridCellString, VERSIONABLE_SCHEMA | 1)

CVzGridCellPassword::CVzGridCellPassword(CVzGridDataProvider* pDataProvider) : CVzGridCellString(pDataProvider) {}

int CVzGridCellPassword::Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const
{
    if (!other.IsKindOf(RUNTIME_CLASS(CVzGridCellPassword)))
        return 0;
    CString strThis;
    CString strOther;
    GetText(strThis);
    other.GetText(strOther);
    if (strThis.GetLength() != strOther.GetLength())
        return strThis.GetLength() < strOther.GetLength() ? -1 : 1;
    return CVzGridCellString::Compare(other, dwStyleMask, dwExStyleMask);
}

void CVzGridCellPassword::GetClipboardText(CString& strText) const
{
    CString strPassword;
    GetText(strPassword);
    strText = CString(GetPasswordChar(), strPassword.GetLength());
}
