// CVzCustomizePageCommands: the "Commands" page of the customize dialog: the site's command
// categories, the commands of the chosen one (dragged out onto bars and menus) and the chosen
// command's description.
#pragma once

#include "toolkit/bars/customize/VzCustomizeCommandListBox.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/core/resources/VzResPP.h"

class CVzCustomizePageCommands : public CVzResPP, public CVzCustomizeSite::ICustomizeCategoryEnumSite
{
    DECLARE_DYNCREATE(CVzCustomizePageCommands)
public:
    CVzCustomizePageCommands();

    BOOL OnInitDialog() override;
    bool OnCustomizeEnumCategory(int nIndex, CVzCustomizeCmdTreeNode* pTree, bool bListed) override;
    CVzCustomizeCommandListBox& GetCommandList() { return m_wndCommands; }

    afx_msg void OnFillCommands();
    afx_msg void OnSelectCommand();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnSyncContent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CListBox m_wndCategories;
    CVzCustomizeCommandListBox m_wndCommands;
    CVzCustomizeCmdTreeNode* m_pCategory = nullptr;
};
