// CCmdUI: the command-update request. A frame fills one per menu item (or a control bar per button,
// a dialog per control) and asks the command targets' ON_UPDATE_COMMAND_UI handlers to enable,
// check or rename the item; DoUpdate also disables commands nobody handles.
#pragma once

#include "framework/include/afx.h"

class CMenu;
class CWnd;
class CCmdTarget;

class CCmdUI
{
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    UINT m_nID;
    UINT m_nIndex;
    // The menu item (by position m_nIndex) or the control being updated; m_pSubMenu is set when the
    // item opens a popup, whose first command stands for it.
    CMenu* m_pMenu;
    CMenu* m_pSubMenu;
    CMenu* m_pParentMenu;
    CWnd* m_pOther;
    BOOL m_bEnableChanged;
    BOOL m_bContinueRouting;
    UINT m_nIndexMax;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    // Called by a handler that wants the next command target asked as well.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's update handlers; with bDisableIfNoHndler, an item whose state no handler set and
    // for which pTarget has no command handler is disabled. TRUE when an update handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
