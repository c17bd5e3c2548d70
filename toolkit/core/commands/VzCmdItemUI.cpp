// CVzCmdItemUI: command-update requests that write into a command item.
#include "toolkit/core/commands/VzCmdItemUI.h"

#include "toolkit/core/commands/VzCmdItem.h"

// Turns the calls an update handler makes on the framework's request into state flags and menu
// text of one command item.
CVzCmdItemUI::CVzCmdItemUI(CVzCmdItem* pCmdItem, UINT nIndexMax) : m_pCmdItem(pCmdItem)
{
    m_nID = pCmdItem->m_nCmdId;
    m_nIndexMax = nIndexMax;
    m_pOther = nullptr;
}

void CVzCmdItemUI::Enable(BOOL bOn)
{
    // Marks the enabled state as decided, so that CCmdUI::DoUpdate does not replace it with its
    // automatic choice.
    m_bEnableChanged = TRUE;
    m_pCmdItem->SetEnabled(bOn != FALSE);
}

void CVzCmdItemUI::SetCheck(int nCheck)
{
    if (nCheck == 0 || nCheck == 1)
        m_pCmdItem->SetChecked(nCheck != 0);
    else
        m_pCmdItem->SetIndeterminate(true);
}

void CVzCmdItemUI::SetRadio(BOOL bOn)
{
    m_pCmdItem->SetRadio(bOn != FALSE);
}

void CVzCmdItemUI::SetText(LPCTSTR lpszText)
{
    m_pCmdItem->m_sMenuText = lpszText ? lpszText : _T("");
}
