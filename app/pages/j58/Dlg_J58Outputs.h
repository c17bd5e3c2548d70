// CDlg_J58Outputs: the outputs page of a J58 meter. A tree lists the control blocks with their output
// levels, a second tree the selected block's parameters (edited in place), and the diagram view shows
// the block network as Graphviz draws it. Over the J58BlockCtrl function object.
#pragma once

#include "app/pages/diagram/ButtonImg.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/buttons/VzCheckBox.h"
#include "toolkit/controls/edits/VzEdit.h"
#include "toolkit/controls/dialogs/VzResizableDialog.h"
#include "app/pages/tree/VzTreeCtrlRA.h"

#include <map>

class CMeterFunctions;

class CDlg_J58Outputs : public CVzResizableDialog
{
public:
    static constexpr COLORREF kBarColor = RGB(166, 198, 58);
    static constexpr COLORREF kNegativeBarColor = RGB(0, 138, 201);
    static constexpr int kLevelWidth = 35;
    static constexpr int kParamWidth = 65;
    static constexpr int kDropDownHeight = 150;
    static constexpr int kWhiteThreshold = 250;

    explicit CDlg_J58Outputs(CWnd* pParent = nullptr);

    LRESULT OnMeterState(WPARAM code, LPARAM check);
    // Draws the block network for the selected block into the view.
    void RenderGraph();

    CButtonImg m_view;
    CVzEdit m_editStatus;
    CVzTreeCtrlRA m_treeBlocks;
    CVzTreeCtrlRA m_treeParams;
    CVzButton m_btnSet;
    CVzButton m_btnRevert;
    CVzCheckBox m_checkSimplify;
    CMeterFunctions* m_pFunctions = nullptr;
    int m_nBlocks = 0;
    int m_nSel = -1;
    std::map<int, HTREEITEM> m_mapBlockItems;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void UpdateControls(bool bNewValuesOnly);

    afx_msg void OnSet();
    afx_msg void OnRevert();
    afx_msg void OnSimplify();
    afx_msg void OnSelChangedBlock(NMHDR* pNotify, LRESULT* pResult);
    afx_msg LRESULT OnParamEdited(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void RebuildBlockTree(int nBlocks);
    void FillParamTree();
    void UpdateNewValues();
    void ShowViewText(const CString& text);
};
