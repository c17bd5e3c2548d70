// One customizable command: a tool-bar button, a menu item or a pop-up with its child nodes. A node
// carries its own texts, icon, style bits, key tips and screen tips, so that a customized tree stands
// apart from the command manager's command items. Pop-up menus are filled from nodes. The node owns
// its children and its tips; deleting a node deletes its subtree.
#pragma once

#include <type_traits>

#include "framework/include/afxwin.h"
#include "framework/include/afxtempl.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdKeyTip.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdScreenTip.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

class CVzCmdItem;
class CVzCmdProfile;
class CVzCustomizeCommandListBox;
class CVzCustomizeSite;

class CVzCustomizeCmdTreeNode : public CObject
{
    DECLARE_SERIAL(CVzCustomizeCmdTreeNode)
public:
    // Style bits.
    static constexpr DWORD kStyleDisplayModeMask = 0x3, kStyleDropDown = 0x4, kStyleMenuPopup = 0x8,
                           kStyleGroupStart = 0x10, kStyleSplit = 0x40, kStyleHidden = 0x400,
                           kStyleTextField = 0x800, kStyleReadOnly = 0x1000, kStyleComboField = 0x2000,
                           kStyleResizableField = 0x4000,
                           kStyleColor = 0x8000, kStyleDateField = 0x80000, kStyleUndoRedo = 0x100000,
                           kStyleBold = 0x8000000, kStyleLarge = 0x10000000, kStyleTipsArchived = 0x20000000;
    // Display modes (style bits 0x3): default, text only in menus, text only always, image and text.
    static constexpr DWORD kDisplayDefault = 0, kDisplayTextInMenus = 1, kDisplayTextAlways = 2,
                           kDisplayImageAndText = 3;
    // Tip flags: which tips an archive holds.
    static constexpr DWORD kTipKeyFirst = 0x01, kTipKeySecond = 0x02, kTipScreenFirst = 0x08,
                           kTipScreenSecond = 0x10,
                           kTipPresenceMask = kTipKeyFirst | kTipKeySecond | kTipScreenFirst | kTipScreenSecond;
    // What FindNodeByText compares: the tool-bar text as displayed, the menu text, the name.
    static constexpr int kFindToolbarText = 0, kFindMenuText = 1, kFindName = 2;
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

    // ---- Copies ----
    // Becomes a copy of the other node with clones of its tips and children.
    virtual void Assign(const CVzCustomizeCmdTreeNode& other);
    // Ids, texts, values and style bits from the command item; the icon given, or none.
    virtual void AssignFromCmdItem(const CVzCmdItem& item, const CVzCmdIcon* pIcon = nullptr);
    // A new node like this one (made by the site's factory when one is given), with clones of the
    // children when bDeep is set; tips are not copied.
    virtual CVzCustomizeCmdTreeNode* Clone(CVzCustomizeSite* pSite, bool bDeep) const;
    // Own children replaced by deep clones of the other's; their count.
    virtual INT_PTR CloneChildrenFrom(CVzCustomizeSite* pSite, const CVzCustomizeCmdTreeNode& other);
    // A copy made by writing this node into memory and reading it back (tips included); null when
    // either fails.
    CVzCustomizeCmdTreeNode* CloneBySerialize() const;
    void Serialize(CArchive& ar) override;
    // ---- Tips (bFirst: the first or the second variant) ----
    virtual CVzCustomizeCmdKeyTip* GetKeyTip(bool bFirst) const { return m_pKeyTips[bFirst ? 0 : 1]; }
    // Gives the tip up (the caller owns it) and forgets it.
    virtual CVzCustomizeCmdKeyTip* DetachKeyTip(bool bFirst);
    virtual CVzCustomizeCmdScreenTip* DetachScreenTip(bool bFirst);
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
    virtual DWORD GetTipFlags() const { return m_dwTipFlags; }
    virtual DWORD ModifyTipFlags(DWORD dwAdd, DWORD dwRemove = 0);
    DWORD GetDisplayMode() const { return m_dwStyle & kStyleDisplayModeMask; }

    // ---- Texts and icon ----
    // The first non-empty of the node's tool-bar text, its menu text, the item's tool-bar and menu
    // text; empty in display modes 0 and 1 when the node shows an icon, unless bIgnoreStyle.
    virtual CString GetToolbarText(const CVzCmdItem* pCmdItem, bool bIgnoreStyle = false) const;
    // The first non-empty of the node's menu text, its tool-bar text, the item's menu and tool-bar text.
    virtual CString GetMenuText(const CVzCmdItem* pCmdItem, bool bIgnoreStyle = false) const;
    CString GetOwnToolbarText() const { return m_sToolbarText; }
    CString GetOwnMenuText() const { return m_sMenuText; }
    // The icon a tool bar shows: with bUseCommand the command's own icon first; none in display mode 2
    // with a tool-bar text; else the node's own icon, else the command's.
    virtual CVzCmdIcon* GetToolbarIcon(const CVzCmdItem* pCmdItem, bool bUseCommand = false);
    // The same for menus (display modes 1 and 2 drop the image when there is a menu text).
    virtual CVzCmdIcon* GetMenuIcon(const CVzCmdItem* pCmdItem, bool bUseCommand = false);
    virtual bool HasToolbarImage(const CVzCmdItem* pCmdItem);
    // The icon a menu item shows for the node: none when the tool bar would show none; the command's
    // when the item forces it; the node's own icon (none when bOwnIcon is false and it is empty).
    virtual CVzCmdIcon* GetMenuIconForItem(bool bOwnIcon, const CVzCmdItem* pCmdItem);
    // The text (one line, without "&") and, when pIcon is given, the command's icon of the profile, scaled
    // to nWidth x nHeight when both are positive, that a command list or a command drag shows for the
    // node; false when the site refuses to drag the command or the node has no place in such lists.
    virtual bool QueryDisplayTextAndIcon(LPCTSTR lpszProfileName, CVzCustomizeSite* pSite, const CVzCmdItem* pCmdItem,
                                         CString& strText, CVzCmdIcon* pIcon, int nWidth = 0, int nHeight = 0);
    // Adds the node itself (bSelf; a node without a command as a separator) and, with bRecursive, its
    // children with their subtrees to a command list at nPos (-1 appends); answers the position after
    // the entries added (-1 when appending).
    int AddToListBox(CVzCustomizeCommandListBox& list, int nPos, bool bSelf, bool bRecursive);
    virtual void EmptyIcon() { m_icon.Empty(); }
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
    virtual void InsertNode(CVzCustomizeCmdTreeNode* pNode, INT_PTR nPos = -1, CVzCustomizeSite* pSite = nullptr);
    virtual void AppendNode(CVzCustomizeCmdTreeNode* pNode, CVzCustomizeSite* pSite = nullptr)
    {
        InsertNode(pNode, -1, pSite);
    }
    // Deletes the children in the range (a negative count: to the end); how many went.
    virtual INT_PTR RemoveNodes(INT_PTR nFirst, INT_PTR nCount = -1);
    // Deletes this node from its parent; with bFixGroup the child taking its place no longer begins a
    // group.
    virtual void RemoveFromParent(bool bFixGroup);
    // Deletes this node from its parent, handing a group start on to the node that follows; the first
    // child never starts a group.
    void RemoveFromParentMovingGroupStart();
    // Swaps two children, exchanging the style bits of the mask between them.
    virtual bool SwapNodes(INT_PTR nFirst, INT_PTR nSecond, DWORD dwStyleMask = 0);
    // Deletes the children whose id lies in the range (with bRecursive, in the whole subtree).
    virtual INT_PTR RemoveNodesInIdRange(bool bEffective, UINT nFirstId, UINT nLastId, bool bRecursive);
    // The index of the child with that exact text, searching after (or, backward, before) the start.
    virtual INT_PTR FindNodeByText(LPCTSTR lpszText, int nKind, INT_PTR nStart = -1) const;
    virtual INT_PTR FindNodeByTextBackward(LPCTSTR lpszText, int nKind, INT_PTR nStart = -1) const;
    virtual INT_PTR FindNodeById(UINT nCmdId, INT_PTR nStart = -1, bool bEffective = false) const;
    virtual INT_PTR FindNodeByIdBackward(UINT nCmdId, INT_PTR nStart = -1, bool bEffective = false) const;
    // The node with the id among the children after the start, then depth first below them.
    CVzCustomizeCmdTreeNode* FindNodeByIdDeep(UINT nCmdId, INT_PTR nStart = -1, bool bEffective = false,
                                              bool bRecursive = true) const;
    // A flag given where the start belongs would search from index 0 or 1: refused at compile time.
    template <typename T, typename = std::enable_if_t<std::is_same_v<T, bool>>>
    CVzCustomizeCmdTreeNode* FindNodeByIdDeep(UINT nCmdId, T bNotAStart, bool bEffective = false,
                                              bool bRecursive = true) const = delete;
    virtual bool IsAncestorOf(const CVzCustomizeCmdTreeNode* pNode) const;
    virtual bool HasDropDown() const;
    // Replaces the children by the menu's items (the sub-menu at position 0 with bFirstSubMenu): pop-up
    // items get fresh commands of the frame's profile, separators begin groups. False, with the
    // children read so far kept, at an item that cannot be read or a command item with id 0.
    virtual bool LoadFromMenu(CWnd* pFrame, CVzCustomizeSite* pSite, HMENU hMenu, bool bFirstSubMenu);

    // ---- Command profile ----
    // Registers the subtree's commands in the profile (allocating ids the nodes lack, the node's texts,
    // style and icon given to its commands) or, with bRegister false, removes them and clears the ids.
    virtual bool SyncWithProfile(CVzCmdProfile& profile, bool bRegister);
    // Whether the node has commands of its own to synchronise even with both ids 0 (a ribbon tab page).
    virtual bool IsSyncedWithoutIds() const { return false; }
    bool SyncWithWindowProfile(HWND hWnd, bool bRegister);
    bool SyncWithNamedProfile(LPCTSTR lpszProfileName, bool bRegister);
    // The node's icon becomes its command's (the effective id, else the basic id); with bOnlyIfNotEmpty
    // an empty icon is left out and a failed store answers false.
    virtual bool StoreIconInProfile(CVzCmdProfile& profile, bool bOnlyIfNotEmpty);

    // ---- System changes, passed to the children and then to the node's icon ----
    virtual void OnSysColorChange(CVzPaintManager* pPM);
    virtual void OnSettingChange(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam);
    virtual void OnDisplayChange(CVzPaintManager* pPM, int nBitsPerPixel, int cx, int cy);
    virtual void OnThemeChanged(CVzPaintManager* pPM, WPARAM wParam, LPARAM lParam);
    virtual void OnGlobalPaintManagerChanged() {}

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
    bool LoadMenuItems(CVzCmdProfile& profile, CVzCustomizeSite* pSite, HMENU hMenu);
    void SerializeTips(CArchive& ar);
    CString GetTextOfKind(int nKind) const;

    UINT m_nBasicCmdId;
    UINT m_nEffectiveCmdId;
    CVzCustomizeCmdTreeNode* m_pParent;
    CTypedPtrArray<CPtrArray, CVzCustomizeCmdTreeNode*> m_arrChildren;
    DWORD m_dwStyle;
    CString m_sToolbarText, m_sMenuText, m_sName, m_sDescription, m_sCaption;
    LPARAM m_lUserValue;
    CVzCmdIcon m_icon;
    int m_nFieldWidth, m_nDropDownWidth, m_nDropDownHeight;
    DWORD m_dwTipFlags = 0;
    CVzCustomizeCmdKeyTip* m_pKeyTips[2] = {};
    CVzCustomizeCmdScreenTip* m_pScreenTips[2] = {};
};
