// CVzCustomizeDlgToolbarName: asks for a tool bar's name ("New Toolbar" or "Rename Toolbar"). The name
// is trimmed; a blank one is refused with a message and the dialog stays open.
#pragma once

#include "toolkit/core/resources/VzResDlg.h"

class CVzCustomizeDlgToolbarName : public CVzResDlg
{
    DECLARE_DYNCREATE(CVzCustomizeDlgToolbarName)
public:
    // Made by the run-time class: the "New Toolbar" form without a parent.
    CVzCustomizeDlgToolbarName();
    CVzCustomizeDlgToolbarName(UINT nTemplateId, CWnd* pParent);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
