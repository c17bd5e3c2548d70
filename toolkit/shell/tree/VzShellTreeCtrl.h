// CVzShellTreeCtrl: the shell namespace as a tree: one root-level item for the root folder (the desktop
// unless set), the folders (and optionally the files) of every expanded item under it. Children are
// enumerated when an item is expanded and deleted when it is collapsed; expanded folders and their
// visible children are watched on disk, so the tree follows creations and deletions.
// It stands on the toolkit tree control, which paints it: the system's small icons, faded for hidden
// and read-only items, with the shell's link and share overlays.
#pragma once

#include "VzShellBase.h"
#include "VzShellDelayFocus.h"
#include "VzShellItemRecords.h"
#include "VzSCM.h"
#include "VzSWDC.h"
#include "VzTreeCtrl.h"

#include <afxcmn.h>
#include <afxmt.h>

class CVzShellTreeCtrl : public CVzTreeCtrl, public CVzShellLock
{
public:
    // Option bits (m_dwOptions).
    static constexpr BYTE kListFiles = 0x01, kWatching = 0x04, kContextMenu = 0x20;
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

    // Rebuilds the whole tree from the folder (null: the desktop).
    void SetRootFolder(LPCITEMIDLIST pidl);
    virtual bool FillItemChildren(HTREEITEM hItem, bool bRefill);
    bool ExpandItem(HTREEITEM hItem, UINT nCode);
    // Expands the path down to the list's item and selects it; false when it is not under the root.
    bool SelectPidl(LPCITEMIDLIST pidl);
    bool SelectPath(LPCTSTR lpszPath);
    bool DelayFocusPIDL(LPCITEMIDLIST pidl);
    HTREEITEM FindChildItemByPidl(HTREEITEM hParent, LPCITEMIDLIST pidl);
    CVzShellItemData* GetItemRecord(HTREEITEM hItem) const;
    bool GetItemPidl(HTREEITEM hItem, CVzPIDL& pidl) const;
    // Creates a folder of that name under the item's folder and shows it; the new item or null.
    HTREEITEM CreateFolder(HTREEITEM hParent, LPCTSTR lpszName);
    bool IsWatchingEnabled() const { return (m_dwOptions & kWatching) != 0; }
    // Tells the parent that the user opened the item (null: the caret) with Enter (WM_KEYDOWN) or a double
    // click (WM_LBUTTONDBLCLK); true when the parent took it over. The tree opens nothing itself.
    bool ExecuteItem(HTREEITEM hItem, UINT nParameter);
    // The Delete key: moves the selected items' folders to the Recycle Bin (never the root item, a
    // special place, a drive or a volume root) and gives the caret to the nearest unselected item; true
    // when the shell deleted them.
    bool DeleteSelectedItem();
    // The first unselected sibling from the item on (the item included), else the nearest unselected
    // one before it, else its parent; null or a gone item means the caret.
    HTREEITEM FindNearestUnselectedItem(HTREEITEM hItem);
    // Lets go of the item's folder before the shell deletes or moves it: the item is collapsed and its
    // watch stopped, since an open change notification can keep the folder in place. True when the item
    // was watched (its watch, with the children-state notice, may be started again).
    bool ReleaseItemWatches(HTREEITEM hItem);
    // F5: re-reads the children of every expanded item under hItem (TVI_ROOT: the whole tree).
    void RefreshExpandedItems(HTREEITEM hItem);
    // The shell's context menu of the item into an empty menu, the shell's rename left out without
    // TVS_EDITLABELS; false when the shell offers none.
    bool BuildItemContextMenu(HTREEITEM hItem, CMenu& menu, UINT nFlags);
    // The shell's rename command in the tree's context menu: the tree renames in place instead.
    static constexpr UINT kRenameCommand = CVzSCM::kFirstCommand + 18;
    // The watch serving the item, or null; posted notices carry watches that may be gone already.
    CVzSWDCTI* FindLiveWatch(WPARAM wParam) const;

    HWND ShellGetOwnerWindow() const override { return m_hWnd; }

    // The system's small image list is the tree's icon list, so system image indexes are icon indexes;
    // icons the system list gained since are taken over before the next use.
    void OnBeforeIconAccess() override;
    // Hidden and read-only items are painted faded, links and shares with the shell's overlay.
    void PaintItemIcon(HTREEITEM hItem, CDC& dc, CVzCmdIcon& icon, const RECT& rect, BYTE nAlpha) override;
    // The constant alpha of the item's icon: faded for hidden, less so for read-only items.
    BYTE GetItemIconAlpha(HTREEITEM hItem) const;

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

private:
    HTREEITEM InsertRootItem(LPCITEMIDLIST pidl);
    HTREEITEM InsertOrUpdateItem(HTREEITEM hParent, LPCITEMIDLIST pidlParent, LPITEMIDLIST pidlChild,
                                 IShellFolder* pFolder, bool bLookUp);
    HTREEITEM InsertWithRecord(HTREEITEM hParent, const CVzPIDL& pidl, IShellFolder* pFolder,
                               LPCITEMIDLIST pidlRelative, DWORD dwAttributes);
    bool HasChildrenButton(const CVzPIDL& pidl, DWORD dwAttributes) const;
    void RemoveVanishedChildren(HTREEITEM hItem);
    void StartWatchingChildren(HTREEITEM hItem);
    void StopWatchingChildren(HTREEITEM hItem);
    bool CanWatchItem(HTREEITEM hItem) const;
    void OnUpdateItemContent(WPARAM wParam);
    void OnChangeChildrenState(WPARAM wParam);
    bool OnEndLabelEdit(const NMTVDISPINFOW& info);
    void OnContextMenu(CPoint ptScreen);
    void OnContextMenuCommand(UINT nId);

    CVzShellDelayFocus m_delayFocus;
    CVzSCM m_scm;
    // The item whose context menu is up, until its command is carried out.
    HTREEITEM m_hContextItem = NULL;
    bool m_bMenuOpen = false;
    // Set while the tree expands or collapses an item itself: the notices it causes are not the user's.
    bool m_bExpanding = false;
    bool m_bTakingIcons = false;
    // Records of the items, by record; their watches are the live ones.
    CVzShellItemRecords m_records;
};
