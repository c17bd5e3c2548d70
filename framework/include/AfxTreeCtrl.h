// CTreeCtrl: the common "SysTreeView32" control.
#pragma once

#include "framework/include/AfxWnd.h"

// Drives a tree view by messages; the items live in the control and callers hold only HTREEITEM
// handles, which become invalid once the item is deleted. The short InsertItem overloads feed the
// long one, the navigation methods are GetNextItem with a fixed TVGN_ code, and the selection
// methods are Select with one. A walk over the tree starts at GetRootItem, goes down with
// GetChildItem and across with GetNextSiblingItem until null.
class CImageList;

class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct)
    {
        return reinterpret_cast<HTREEITEM>(
            SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(lpInsertStruct)));
    }
    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                         UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    // The mask holds TVIF_TEXT alone, so the zeros passed for images, state and lParam are ignored
    // rather than stored as values.
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST)
    {
        return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
    }
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST)
    {
        return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0,
                          0, hParent, hInsertAfter);
    }
    // Takes the whole subtree along, so a loop that deletes siblings must fetch the next handle
    // before deleting the current one.
    BOOL DeleteItem(HTREEITEM hItem)
    {
        return BOOL(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hItem)));
    }
    // TVI_ROOT in place of an item handle makes the same message empty the control.
    BOOL DeleteAllItems() { return BOOL(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT))); }
    BOOL Expand(HTREEITEM hItem, UINT nCode)
    {
        return BOOL(SendMessage(TVM_EXPAND, nCode, reinterpret_cast<LPARAM>(hItem)));
    }
    // Null means there is no such item. For codes that ask about the control as a whole, such as
    // TVGN_ROOT or TVGN_CARET, hItem is not used, hence the NULL passed below.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const
    {
        return reinterpret_cast<HTREEITEM>(
            SendMessage(TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
    }
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(NULL, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(NULL, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(NULL, TVGN_DROPHILITE); }
    // Gives only the first top-level item; the others are its next siblings.
    HTREEITEM GetRootItem() const { return GetNextItem(NULL, TVGN_ROOT); }
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    // nCode decides what changes: the selection, the drop highlight or the scroll position. A null
    // hItem with TVGN_CARET leaves nothing selected.
    BOOL Select(HTREEITEM hItem, UINT nCode)
    {
        return BOOL(SendMessage(TVM_SELECTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
    }
    BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
    // The highlight is separate from the selection and stays until another call moves it or passes
    // null, so a drag has to clear it at its end.
    BOOL SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
    BOOL SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }
    // The caller fills in hItem and mask first, and for TVIF_TEXT also a buffer and its size. The
    // control may point pszText at other memory, so read the text through the structure
    // afterwards.
    BOOL GetItem(TVITEM* pItem) const
    {
        return BOOL(SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(pItem)));
    }
    BOOL SetItem(TVITEM* pItem) { return BOOL(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(pItem))); }
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    // Only the bits in nStateMask change; a bit set in nState but absent from the mask has no
    // effect.
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    // The control keeps the value without owning it: memory it points to is not freed when the
    // item goes.
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    UINT GetCount() const { return UINT(SendMessage(TVM_GETCOUNT)); }
    // Counts the items that fit fully in the window's height, not the items currently expanded or
    // shown.
    UINT GetVisibleCount() const { return UINT(SendMessage(TVM_GETVISIBLECOUNT)); }
    UINT GetIndent() const { return UINT(SendMessage(TVM_GETINDENT)); }
    void SetIndent(UINT nIndent) { SendMessage(TVM_SETINDENT, nIndent); }
    int GetItemHeight() const { return int(SendMessage(TVM_GETITEMHEIGHT)); }
    // The signed type lets -1 through, which restores the default height. The result is the
    // previous height.
    int SetItemHeight(SHORT cyHeight) { return int(SendMessage(TVM_SETITEMHEIGHT, WPARAM(cyHeight))); }
    COLORREF GetBkColor() const { return COLORREF(SendMessage(TVM_GETBKCOLOR)); }
    // Returns the previous colour; -1 stands for the system colour, both as argument and as
    // result.
    COLORREF SetBkColor(COLORREF clr) { return COLORREF(SendMessage(TVM_SETBKCOLOR, 0, clr)); }
    COLORREF GetTextColor() const { return COLORREF(SendMessage(TVM_GETTEXTCOLOR)); }
    COLORREF SetTextColor(COLORREF clr) { return COLORREF(SendMessage(TVM_SETTEXTCOLOR, 0, clr)); }
    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = NULL) const;
    // The point is in client coordinates. An item can be returned for a hit on its button or
    // indent too, so check the flags written to the structure.
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const
    {
        return reinterpret_cast<HTREEITEM>(
            SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
    }
    // FALSE is not a failure: it also comes back when nothing had to scroll or when parents were
    // expanded to reveal the item.
    BOOL EnsureVisible(HTREEITEM hItem)
    {
        return BOOL(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem)));
    }
    // Sorts the direct children by text; deeper levels keep their order.
    BOOL SortChildren(HTREEITEM hItem)
    {
        return BOOL(SendMessage(TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(hItem)));
    }
    // The callback receives the two items' lParam values, not their handles, so item data must be
    // set before sorting.
    BOOL SortChildrenCB(LPTVSORTCB pSort)
    {
        return BOOL(SendMessage(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(pSort)));
    }
    CEdit* EditLabel(HTREEITEM hItem);
    CEdit* GetEditControl() const;
    BOOL GetCheck(HTREEITEM hItem) const
    {
        return ((GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) - 1) > 0;
    }
    // The check mark is a state image: 2 (0x2000) is checked, 1 (0x1000) unchecked. The mask
    // confines the change to those bits, leaving selection and expansion alone.
    BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE)
    {
        return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
    }
};
