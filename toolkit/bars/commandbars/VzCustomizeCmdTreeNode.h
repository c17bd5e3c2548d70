// One customizable command: a tool-bar button, a menu item or a pop-up with its child nodes. A node
// carries its own texts, icon, style bits, key tips and screen tips, so that a customized tree stands
// apart from the command manager's command items. Pop-up menus are filled from nodes. The node owns
// its children and its tips; deleting a node deletes its subtree.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdKeyTip.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdScreenTip.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

class CVzCmdItem;

class CVzCustomizeCmdTreeNode : public CObject
{
    DECLARE_DYNCREATE(CVzCustomizeCmdTreeNode)
public:
    // Style bits.
    static constexpr DWORD kStyleDisplayModeMask = 0x3, kStyleDropDown = 0x4, kStyleMenuPopup = 0x8,
                           kStyleGroupStart = 0x10, kStyleSplit = 0x40, kStyleHidden = 0x400,
                           kStyleTextField = 0x800, kStyleReadOnly = 0x1000, kStyleComboField = 0x2000,
                           kStyleColor = 0x8000, kStyleDateField = 0x80000, kStyleUndoRedo = 0x100000,
                           kStyleBold = 0x8000000, kStyleLarge = 0x10000000;
    static constexpr int kDefaultFieldWidth = 100, kDropDownWidthOfField = -2, kDefaultDropDownHeight = 250;

    CVzCustomizeCmdTreeNode(UINT nBasicCmdId = 0, UINT nEffectiveCmdId = 0,
                            CVzCustomizeCmdTreeNode* pParent = nullptr, DWORD dwStyle = 0,
                            LPCTSTR lpszToolbarText = nullptr, LPCTSTR lpszMenuText = nullptr,
                            LPCTSTR lpszName = nullptr, LPARAM lUserValue = 0, const CVzCmdIcon* pIcon = nullptr,
                            int nFieldWidth = kDefaultFieldWidth, int nDropDownWidth = kDropDownWidthOfField,
                            int nDropDownHeight = kDefaultDropDownHeight);
    ~CVzCustomizeCmdTreeNode() override;
    CVzCustomizeCmdTreeNode(const CVzCustomizeCmdTreeNode&) = delete;
    CVzCustomizeCmdTreeNode& operator=(const CVzCustomizeCmdTreeNode&) = delete;

    // ---- Ids ----
    // The effective id (the command the node invokes now) or the basic id (the one it was made for).
    virtual UINT GetCmdID(bool bEffective = true) const { return bEffective ? m_nEffectiveCmdId : m_nBasicCmdId; }
    // Sets the effective id, and without bEffectiveOnly the basic id too; the old effective id.
    virtual UINT SetCmdID(UINT nCmdId, bool bEffectiveOnly = false);

    // ---- Tips (bFirst: the first or the second variant) ----
    virtual CVzCustomizeCmdKeyTip* GetKeyTip(bool bFirst) const { return m_pKeyTips[bFirst ? 0 : 1]; }
    // Stores the tip (or a copy of it with bClone); the old one is deleted unless it is the same object.
    virtual void SetKeyTip(bool bFirst, CVzCustomizeCmdKeyTip* pTip, bool bClone);
    // The second variant of a node with style 0x80 and differing ids falls back to the child that holds
    // the effective id; the first variant falls back to the second.
    virtual CVzCustomizeCmdScreenTip* GetScreenTip(bool bFirst) const;
    virtual CVzCustomizeCmdScreenTip* GetOwnScreenTip(bool bFirst) const { return m_pScreenTips[bFirst ? 0 : 1]; }
    virtual void SetScreenTip(bool bFirst, CVzCustomizeCmdScreenTip* pTip, bool bClone);

    // ---- Style ----
    virtual DWORD GetStyle() const { return m_dwStyle; }
    // Style = (style | add) & ~remove; the old style.
    virtual DWORD ModifyStyle(DWORD dwAdd, DWORD dwRemove = 0);

    // ---- Texts and icon ----
    // The first non-empty of the node's menu text, its tool-bar text, the item's menu and tool-bar text.
    virtual CString GetMenuText(const CVzCmdItem* pCmdItem) const;
    virtual void SetMenuText(LPCTSTR lpszText) { m_sMenuText = lpszText ? lpszText : L""; }
    virtual void SetToolbarText(LPCTSTR lpszText) { m_sToolbarText = lpszText ? lpszText : L""; }
    virtual CString GetName() const { return m_sName; }
    virtual void SetName(LPCTSTR lpszName) { m_sName = lpszName ? lpszName : L""; }
    CVzCmdIcon& GetIcon() { return m_icon; }
    const CVzCmdIcon& GetIcon() const { return m_icon; }
    virtual LPARAM GetUserValue() const { return m_lUserValue; }
    virtual LPARAM SetUserValue(LPARAM lValue);
    // The current text of a text-field node.
    CString m_sExtraText;

    // ---- Tree ----
    virtual CVzCustomizeCmdTreeNode* GetParent() const { return m_pParent; }
    virtual CVzCustomizeCmdTreeNode* SetParent(CVzCustomizeCmdTreeNode* pParent);
    virtual INT_PTR GetNodeCount() const { return m_arrChildren.GetSize(); }
    // Raises the framework's invalid-argument exception out of range.
    virtual CVzCustomizeCmdTreeNode* GetNodeAt(INT_PTR nIndex) const;
    virtual INT_PTR GetChildIndex(const CVzCustomizeCmdTreeNode* pNode) const;
    // Takes the node as a child (a negative position or one beyond the end appends) and marks this node
    // as having a drop-down.
    virtual void InsertNode(CVzCustomizeCmdTreeNode* pNode, INT_PTR nPos = -1);
    virtual void AppendNode(CVzCustomizeCmdTreeNode* pNode) { InsertNode(pNode, -1); }
    // Deletes the children in the range (a negative count: to the end); how many went.
    virtual INT_PTR RemoveNodes(INT_PTR nFirst, INT_PTR nCount = -1);
    virtual bool HasDropDown() const;

    // ---- Fields ----
    virtual int GetFieldWidth() const { return m_nFieldWidth; }
    virtual void SetFieldWidth(int nWidth) { m_nFieldWidth = nWidth; }
    virtual int GetDropDownWidth() const { return m_nDropDownWidth; }
    virtual void SetDropDownWidth(int nWidth) { m_nDropDownWidth = nWidth; }
    virtual int GetDropDownHeight() const { return m_nDropDownHeight; }
    virtual void SetDropDownHeight(int nHeight) { m_nDropDownHeight = nHeight; }

    // ---- Menu items built from the node ----
    // Lets a node fill its menu item itself; true when it did, and the menu builder then adds nothing.
    virtual bool OnMenuItemFill(CVzPopupMenuWnd::MENUITEMDATA& /*item*/, HWND /*hWndCmdTarget*/, int /*nPos*/,
                                CVzPopupMenuWnd* /*pParentMenu*/)
    {
        return false;
    }
    // Runs after the builder filled a command item from the node.
    virtual void OnMenuItemFilled(CVzPopupMenuWnd::MENUITEMDATA& /*item*/, HWND /*hWndCmdTarget*/, int /*nPos*/,
                                  CVzPopupMenuWnd* /*pParentMenu*/)
    {
    }
    // The fourth and fifth text: the line shown under the item's text in a menu, and the caption of the
    // node's sub-menu.
    virtual CString GetDescription() const { return m_sDescription; }
    virtual void SetDescription(LPCTSTR lpszText) { m_sDescription = lpszText ? lpszText : L""; }
    virtual CString GetCaption() const { return m_sCaption; }
    virtual void SetCaption(LPCTSTR lpszText) { m_sCaption = lpszText ? lpszText : L""; }

private:
    UINT m_nBasicCmdId;
    UINT m_nEffectiveCmdId;
    CVzCustomizeCmdTreeNode* m_pParent;
    CTypedPtrArray<CPtrArray, CVzCustomizeCmdTreeNode*> m_arrChildren;
    DWORD m_dwStyle;
    CString m_sToolbarText, m_sMenuText, m_sName, m_sDescription, m_sCaption;
    LPARAM m_lUserValue;
    CVzCmdIcon m_icon;
    int m_nFieldWidth, m_nDropDownWidth, m_nDropDownHeight;
    CVzCustomizeCmdKeyTip* m_pKeyTips[2] = {};
    CVzCustomizeCmdScreenTip* m_pScreenTips[2] = {};
};
