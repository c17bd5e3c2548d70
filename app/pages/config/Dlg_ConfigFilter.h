// CDlg_ConfigFilter: chooses the values of a configuration that an export or import takes: the
// model's blocks and values as a tree with check boxes; OK writes the values' check states back into
// their selected flags (the caller then drops the unselected ones).
#pragma once

#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"

#include "framework/include/afxcmn.h"

#include <vector>

class ConfigFileModel;

class CDlg_ConfigFilter : public CVzNCW<CVzResizableDialog>
{
public:
    // Posted after the tree changed a check state itself, and for a state icon to remove.
    static constexpr UINT kMsgCheckChanged = 0x800D;
    static constexpr UINT kMsgRemoveStateIcon = 0x800E;
    static constexpr int kImageCount = 9;

    // bSave: the dialog serves an export ("save"), else an import ("load").
    CDlg_ConfigFilter(ConfigFileModel& model, bool bSave, CWnd* pParent);

    // The values' selected flags from their items' check states.
    void StoreChecks();

    CTreeCtrl m_tree;
    ConfigFileModel& m_model;
    CImageList m_images;
    HTREEITEM m_hRoot = nullptr;
    std::vector<HTREEITEM> m_blockItems;
    bool m_bSave;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnClickTree(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnKeyDownTree(NMHDR* pNotify, LRESULT* pResult);
    afx_msg LRESULT OnCheckChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRemoveStateIcon(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
