// CCommonDialog: the base of the system's common dialogs. They run in the system's own modal loop;
// the framework adds the owner (with the owner's top-level window disabled meanwhile) and keeps the
// results. The dialogs are not subclassed: no message map sees their messages.
#pragma once

#include "framework/include/AfxDialog.h"

#include <commdlg.h>

class CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }

protected:
    // Runs pfnShow(pStruct) between PreModal and PostModal: IDOK when it answered TRUE, else IDCANCEL.
    template <class TStruct>
    INT_PTR RunCommonDialog(BOOL(WINAPI* pfnShow)(TStruct*), TStruct* pStruct, HWND TStruct::*pOwnerMember)
    {
        pStruct->*pOwnerMember = PreModal();
        const BOOL bResult = pfnShow(pStruct);
        PostModal();
        return bResult ? IDOK : IDCANCEL;
    }
};
