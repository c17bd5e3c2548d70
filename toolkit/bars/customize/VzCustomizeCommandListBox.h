// CVzCustomizeCommandListBox: the owner-drawn list of command tree nodes on the commands and keyboard
// pages of the customize dialog. Items are painted as pop-up menu items (a null node is a separator);
// a command is dragged out of the list onto bars and menus, where it is always copied.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/paint/VzPmHolderBridge.h"

class CVzCustomizeCmdTreeNode;
class CVzPaintManager;

class CVzCustomizeCommandListBox : public CListBox,
                                   public CVzCustomizeSite::ICustomizeDropSource,
                                   public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzCustomizeCommandListBox)
public:
    // Option flags: items may be dragged; the selected state comes from ODS_SELECTED (else ODS_FOCUS).
    static constexpr BYTE kOptDraggable = 0x01, kOptSelectedFromState = 0x02;
    // The distance the mouse moves with the button held before a drag starts.
    static constexpr int kDragDistance = 3;

    CVzCustomizeCommandListBox();
    ~CVzCustomizeCommandListBox() override;

    // Appends the node's entry, or inserts it at the position (a null node: a separator); -1 when the
    // node's command is unknown.
    int AddNode(CVzCustomizeCmdTreeNode* pNode, int nPos = -1);
    // Deletes the entry with its node; false out of range.
    bool DeleteNode(int nIndex);
    // The entry keeps its text and shows the node from now on.
    void SetNode(int nIndex, CVzCustomizeCmdTreeNode* pNode);
    // Empties the list and its nodes.
    void ResetList();
    CVzCustomizeCmdTreeNode* GetNode(int nIndex) const;
    CVzCustomizeCmdTreeNode* GetSelectedNode() const { return GetNode(GetCurSel()); }
    const CString& GetProfileName() const { return m_strProfileName; }

    HWND GetBridgeWindow() const override { return m_hWnd; }

    // Commands dragged from the list are only copied.
    bool CanMoveCommand() override { return false; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT) override { return 0; }
    void DeleteItem(LPDELETEITEMSTRUCT) override {}

    BYTE m_nOptions = kOptDraggable;

protected:
    void PreSubclassWindow() override;
    // The node's command in the list's profile, null when it has none.
    CVzCmdItem* GetNodeCommand(const CVzCustomizeCmdTreeNode* pNode) const;
    // What the item shows: its text and icon; false when the node's command is unknown or the node has no
    // place in command lists.
    bool GetItemContent(int nIndex, CString& strText, CVzCmdIcon& icon) const;
    // The input field an input-field node shows in its item: right-aligned beside the text.
    CRect GetFieldRect(CDC& dc, CVzPaintManager& pm, const CRect& rcItem, const CString& strText,
                       bool bSubMenu) const;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

    CString m_strProfileName;
    CArray<CVzCustomizeCmdTreeNode*, CVzCustomizeCmdTreeNode*> m_arrNodes;
    bool m_bArmed = false;
    CPoint m_ptPress;
    int m_nIconColumnWidth = 16;
};
