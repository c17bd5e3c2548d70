// The command-update request of one menu item: the command target's ON_UPDATE_COMMAND_UI handlers
// enable, check or rename the item through it.
#pragma once

#include "toolkit/menus/model/VzPopupMenuWnd.h"

class CVzPopupMenuWnd::CVzPopupMenuCmdUI : public CCmdUI
{
public:
    MENUITEMDATA* m_pItem = nullptr;

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;
};
