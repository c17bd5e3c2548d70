// CVzCustomizePageToolbars: the "Toolbars" page of the customize dialog. It lists the bars taking
// part in customization with their visibility, creates, renames and deletes user tool bars, resets
// built-in ones and chooses the menu context whose menus the menu bar shows.
#pragma once

#include "toolkit/bars/customize/VzCustomizeToolbarsListBox.h"
#include "toolkit/core/resources/VzResPP.h"

class CVzCustomizeSite;
class CVzToolControlBar;

class CVzCustomizePageToolbars : public CVzResPP
{
    DECLARE_DYNCREATE(CVzCustomizePageToolbars)
public:
    CVzCustomizePageToolbars();

    BOOL OnInitDialog() override;
    CVzCustomizeToolbarsListBox& GetBarList() { return m_wndBarList; }
    CVzToolControlBar* GetSelectedBar() const { return m_pSelectedBar; }

    afx_msg void OnSelectBar();
    afx_msg void OnSelectMenuContext();
    afx_msg void OnCreateBar();
    afx_msg void OnRenameBar();
    afx_msg void OnDeleteBar();
    afx_msg void OnResetBar();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnSyncContent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CVzCustomizeSite* GetSite() const;
    // Shows the name dialog (New or Rename) starting with the text; false when cancelled.
    bool AskBarName(UINT nTemplateId, CString& strName);

    CVzCustomizeToolbarsListBox m_wndBarList;
    CComboBox m_wndMenuCombo;
    CVzToolControlBar* m_pSelectedBar = nullptr;
    CString m_strSelectedName;
    bool m_bSelectedUserBar = false;
};
