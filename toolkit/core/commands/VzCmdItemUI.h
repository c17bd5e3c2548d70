// CVzCmdItemUI: the framework's command-update request writing into a command item instead of a
// menu item or a control, so that ON_UPDATE_COMMAND_UI handlers set the item's enabled, check and
// text state (CVzCmdItem::UpdateFromCmdUI builds one).
#pragma once

#include "framework/include/afxwin.h"

class CVzCmdItem;

class CVzCmdItemUI : public CCmdUI
{
public:
    CVzCmdItemUI(CVzCmdItem* pCmdItem, UINT nIndexMax);

    void Enable(BOOL bOn = TRUE) override;
    // 0 and 1 uncheck and check; any other value is the indeterminate state.
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;

    CVzCmdItem* m_pCmdItem;
};
