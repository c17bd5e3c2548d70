// CVzShellTreeCtrl: the shell namespace as a tree: one root-level item for the root folder (the desktop
// unless set), the folders (and optionally the files) of every expanded item under it. Children are
// enumerated when an item is expanded and deleted when it is collapsed; expanded folders and their
// visible children are watched on disk, so the tree follows creations and deletions.
// It stands on the toolkit tree control, made lazy by CVzWTC, which paints it: the system's small icons,
// faded for hidden and read-only items, with the shell's link and share overlays.
#pragma once

#include "toolkit/shell/base/VzShellBase.h"
#include "toolkit/shell/messages/VzShellDelayFocus.h"
#include "toolkit/shell/list/VzShellItemRecords.h"
#include "toolkit/shell/menu/VzSCM.h"
#include "toolkit/shell/watch/VzSWDC.h"
#include "toolkit/controls/tree/VzTreeCtrl.h"
#include "toolkit/shell/tree/VzWTC.h"

#include "framework/include/afxcmn.h"
#include "framework/include/afxmt.h"

class CVzShellTreeCtrl : public CVzWTC<CVzTreeCtrl>, public CVzShellLock
{
    DECLARE_DYNCREATE(CVzShellTreeCtrl)
public:
    // Option and state bits (m_dwOptions).
    static constexpr BYTE kListFiles = 0x01, kWatching = 0x04, kIconListDirty = 0x08, kContextMenu = 0x20,
                          kBusy = 0x40;
    static constexpr DWORD kDefaultShowAttributes = 0xFF378177;

    // The watch of one tree item: its folder path is set before it is registered and changed only
    // while it is not.
    class CVzSWDCTI : public CVzSWDC
    {
    public:
        CVzSWDCTI(HWND hWndTree, HTREEITEM hItem, const CString& strPath)
            : m_hWndTree(hWndTree), m_hItem(hItem), m_strPath(strPath)
        {
        }
        ~CVzSWDCTI() override { StopWatching(); }
        CString GetWatchPath() override { return m_strPath; }
        HWND GetNotifyWindow() override { return m_hWndTree; }

        HWND m_hWndTree;
        HTREEITEM m_hItem;
        CString m_strPath;
    };

    // Items are selected as in the toolkit tree: with Ctrl and Shift, several at once.
    CVzShellTreeCtrl() { m_dwTreeStyle |= kStyleMultiSelect; }
    ~CVzShellTreeCtrl() override;

    // ---- Filling (lazy layer) ----
    // Rebuilds the whole tree from the folder (null: the desktop).
    void SetRootFolder(LPCITEMIDLIST pidl);
    // TVI_ROOT: the root folder's item with its children; another item: its folder's children, which
    // without bRefill are updated in place and the vanished ones removed.
    bool FillItemChildren(HTREEITEM hItem, bool bRefill) override;
    // Around the lazy expansion: watching stops with a collapse and starts with an expansion.
    bool ExpandWithNotify(HTREEITEM hItem, UINT nCode) override;
    // F5: re-reads the children of the expanded items among hItem, the siblings after it and everything
    // below them (TVI_ROOT: the first root-level item, so the whole tree).
    void RefreshExpandedItems(HTREEITEM hItem);
    bool GetFlag0() const { return (m_dwOptions & kListFiles) != 0; }
    // Lists files too (or no longer); with bRebuild the tree is filled anew. Nothing for the same value.
    void SetFlag0AndRebuild(bool bFiles, bool bRebuild);
    bool IsWatchingEnabled() const { return (m_dwOptions & kWatching) != 0; }
    bool IsContextMenuEnabled() const { return (m_dwOptions & kContextMenu) != 0; }

    // ---- Icons ----
    // The system's small image list is the tree's icon list, so system image indexes are icon indexes.
    // With bDefer the icons are taken over before their next use, else at once.
    virtual void InvalidateIconList(bool bDefer);
    virtual void RebuildIconList();
    void OnQueryIconList() override;
    // Hidden and read-only items are painted faded, links and shares with the shell's overlay.
    void PaintItemIcon(HTREEITEM hItem, CDC& dc, CVzCmdIcon& icon, const RECT& rect, BYTE nAlpha) override;
    // The constant alpha of the item's icon, nAlpha when its attributes do not fade it.
    BYTE GetItemIconAlpha(HTREEITEM hItem, BYTE nAlpha) const;

    // ---- Items ----
    CVzShellItemData* GetItemRecord(HTREEITEM hItem) const;
    bool GetItemPidl(HTREEITEM hItem, CVzPIDL& pidl) const;
    CVzSWDCTI* GetItemWatch(HTREEITEM hItem) const;
    // pFolder, when given, is the folder the list's last item is in (saves binding it).
    HTREEITEM FindChildItemByPidl(HTREEITEM hParent, LPCITEMIDLIST pidl, IShellFolder* pFolder = nullptr);
    // The watch serving the item, or null; posted notices carry watches that may be gone already.
    CVzSWDCTI* FindLiveWatch(WPARAM wParam) const;

    // ---- Locations ----
    // Expands the path down to the list's item; with bApply it becomes the caret (bFocus), selected
    // (bSelect, others cleared with bClear) and scrolled into view. The item, or null when it is not
    // under the root; the caret's own list answers the caret and changes nothing.
    HTREEITEM SelectPidl(LPCITEMIDLIST pidl, bool bFocus = true, bool bSelect = true, bool bClear = true,
                         bool bApply = true);
    // The same for a path ("" stands for "."); null when it does not parse.
    HTREEITEM SelectPath(LPCTSTR lpszPath, bool bFocus = true, bool bSelect = true, bool bClear = true,
                         bool bApply = true);
    bool DelayFocusPIDL(LPCITEMIDLIST pidl);
    // Creates a folder of that name under the item's folder (null: the caret's) and selects it; the new
    // item or null.
    virtual HTREEITEM CreateFolder(LPCTSTR lpszName, HTREEITEM hParent = NULL);

    // ---- Commands ----
    // Tells the parent that the user opened the item (null: every selected item) with Enter
    // (WM_KEYDOWN) or a double click (WM_LBUTTONDBLCLK); true when the parent took it over. The tree
    // opens nothing itself.
    virtual bool ExecuteItem(HTREEITEM hItem, UINT nParameter);
    // The Delete key: moves the selected items' folders to the Recycle Bin (never the root item, a
    // special place, a drive or a volume root) and gives the caret to the nearest unselected item; true
    // when the shell deleted them.
    bool DeleteSelectedItems();
    // The first unselected sibling from the item on (the item included), else the nearest unselected
    // one before it, else its parent; null or a gone item means the caret.
    virtual HTREEITEM FindNearestUnselectedItem(HTREEITEM hItem);
    // Lets go of the item's folder before the shell deletes or moves it: the item is collapsed and its
    // watch stopped, since an open change notification can keep the folder in place. True when the item
    // was watched (its watch, with the children-state notice, may be started again).
    bool ReleaseItemWatches(HTREEITEM hItem);
    // The shell's context menu of the item into an empty menu, the shell's rename left out without
    // TVS_EDITLABELS; false when the shell offers none. With Ctrl held, an item the shell could not be
    // asked about still gets a menu: the greyed "---" entry, so that the click visibly did something.
    bool BuildItemContextMenu(HTREEITEM hItem, CMenu& menu, UINT nFlags, bool bCtrlDown = false);
    // The context-menu object prepared for the items, which must share one parent item; false for none.
    virtual bool BuildItemsContextMenu(const std::list<HTREEITEM>& items, CVzSCM& scm);
    // The shell's rename command in the tree's context menu: the tree renames in place instead.
    static constexpr UINT kRenameCommand = CVzSCM::kFirstCommand + 18;
    // The greyed entry of an empty context menu; outside the shell's range, so it runs nothing.
    static constexpr UINT kNoCommandsItem = 0x8009;
    // Enter opens, Delete deletes, F5 and Ctrl+R refresh; false for any other key, or while the tree
    // is hidden, not focused, busy or under a pop-up menu.
    bool OnHookKeyDown(UINT nKey);

    HWND ShellGetOwnerWindow() const override { return m_hWnd; }
    // Fills what the item's mask asks: the text (kept in strText), the normal and open icons, and the
    // children button, for the absolute list, whose last part is pidlRelative in pFolder
    // (or the whole list in the desktop folder).
    virtual void FillItemInfo(TVITEMW& item, const CVzPIDL& pidl, IShellFolder* pFolder, LPCITEMIDLIST pidlRelative,
                              CString& strText);

    BYTE m_dwOptions = kWatching | kContextMenu;
    CVzPIDL m_pidlRoot;
    DWORD m_dwAttributesShow = kDefaultShowAttributes;
    DWORD m_dwAttributesRequire = 0;
    DWORD m_dwAttributesHide = 0;
    BYTE m_nAlphaHidden = 0x48;
    BYTE m_nAlphaReadOnly = 0x90;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    void OnItemContextMenu(HTREEITEM hItem, int x, int y, UINT nHit) override;
    bool OnItemClick(HTREEITEM hItem, UINT nHit, int nButton, int nEvent, UINT nFlags, int x, int y) override;
    // A finished label edit renames the item through the shell.
    void ApplyEditedText(const CString& strText, bool bLabelMode) override;
    bool OnHookSpyKeyMsg(MSG& msg) override;

    virtual HTREEITEM InsertRootItem(LPCITEMIDLIST pidl);
    // The child list passes to the operation.
    virtual HTREEITEM InsertOrUpdateItem(HTREEITEM hParent, LPCITEMIDLIST pidlParent, LPITEMIDLIST pidlChild,
                                         IShellFolder* pFolder, bool bLookUp);
    virtual void RemoveVanishedChildren(HTREEITEM hItem);
    virtual void RemoveChildrenWithLostWatchPath(HTREEITEM hItem);
    virtual void StartWatchingChildren(HTREEITEM hItem);
    virtual void StopWatchingChildren(HTREEITEM hItem);
    virtual bool CanWatchItem(HTREEITEM hItem) const;

private:
    HTREEITEM InsertWithRecord(HTREEITEM hParent, const CVzPIDL& pidl, IShellFolder* pFolder,
                               LPCITEMIDLIST pidlRelative, DWORD dwAttributes);
    bool HasChildrenButton(const CVzPIDL& pidl, DWORD dwAttributes, IShellFolder* pParentFolder = nullptr) const;
    void OnUpdateItemContent(WPARAM wParam);
    void OnChangeChildrenState(WPARAM wParam);
    void OnDeletingItem(HTREEITEM hItem);
    bool RenameItem(HTREEITEM hItem, const CString& strTyped);
    bool RunKeyCommand(UINT nKey);
    void TrackContextMenu(HTREEITEM hItem, CPoint ptScreen);
    void OnContextMenuCommand(UINT nId);

    CVzShellDelayFocus m_delayFocus;
    CVzSCM m_scm;
    // The item whose context menu is up, until its command is carried out.
    HTREEITEM m_hContextItem = NULL;
    // Depth of the tree's own expansions: the notices they cause are not the user's, and only the
    // outermost switches drawing off and on.
    int m_nExpandDepth = 0;
    // Records of the items, by record; their watches are the live ones.
    CVzShellItemRecords m_records;
    // The record of the pseudo item TVI_ROOT: no list, no watch.
    mutable CVzShellItemData m_recordRoot;
};
