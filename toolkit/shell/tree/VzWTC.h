// CVzWTC<TTree>: a toolkit tree whose items are made on demand. An item's children are filled when it
// expands and deleted when it collapses, which keeps its button, so a large hierarchy costs only what
// is open. A derived tree says how children are made (FillItemChildren); this layer decides when.
#pragma once

#include "framework/include/afxcmn.h"

template <class TTree> class CVzWTC : public TTree
{
public:
    // Makes the item's children (TVI_ROOT: the whole tree); bRefill deletes the existing ones first.
    // False when the item could not be filled.
    virtual bool FillItemChildren(HTREEITEM /*hItem*/, bool /*bRefill*/) { return false; }

    // Fills the tree from TVI_ROOT and shows its first item; the horizontal position stays.
    virtual void ExpandRootAndShowFirst()
    {
        OnBeforeReload(TVI_ROOT);
        this->ExpandWithNotify(TVI_ROOT, TVE_EXPAND);
        const int nHorizontal = this->GetScrollPos(SB_HORZ);
        if (const HTREEITEM hFirst = this->GetChildItem(TVI_ROOT))
            this->EnsureVisible(hFirst);
        if (this->GetScrollPos(SB_HORZ) != nHorizontal)
            this->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, nHorizontal), 0);
    }

    // Called before an item (TVI_ROOT: the tree) is filled anew.
    virtual void OnBeforeReload(HTREEITEM /*hItem*/) {}

    // Makes the item's children again (TVI_ROOT: every item); an item without a button is left alone.
    virtual void ReloadItem(HTREEITEM hItem)
    {
        if (hItem == TVI_ROOT) {
            this->DeleteAllItems();
            ExpandRootAndShowFirst();
            return;
        }
        TVITEMW item{};
        item.mask = TVIF_CHILDREN | TVIF_HANDLE;
        item.hItem = hItem;
        if (hItem == NULL || !this->GetItem(&item) || item.cChildren == 0)
            return;
        this->DeleteChildItems(hItem);
        OnBeforeReload(hItem);
        this->ExpandWithNotify(hItem, TVE_EXPAND);
    }

    // A collapse deletes the children and keeps the button; an expansion fills the item first, and an
    // item that turns out to have no children loses its button.
    bool ExpandWithNotify(HTREEITEM hItem, UINT nCode) override
    {
        if (hItem == NULL)
            return false;
        const UINT nAction = nCode & kActionMask;
        if (nAction == TVE_COLLAPSE || (nAction == TVE_TOGGLE && this->IsItemExpanded(hItem))) {
            this->DeleteChildItems(hItem);
            SetChildrenFlag(hItem, 1);
            // Cleared once, so that the native control announces the next expansion again.
            this->SetItemState(hItem, 0, TVIS_EXPANDED | TVIS_EXPANDEDONCE);
            TTree::ExpandWithNotify(hItem, TVE_COLLAPSE | (nCode & ~kActionMask));
            return true;
        }
        const bool bFilled = FillItemChildren(hItem, true);
        // The hidden root has no state of its own to show, and nobody to tell.
        if (hItem == TVI_ROOT)
            return true;
        const bool bHasChild = !this->ItemHasNoChildren(hItem);
        if (bFilled)
            SetChildrenFlag(hItem, bHasChild ? 1 : 0);
        else if (!bHasChild)
            this->SetItemState(hItem, 0, TVIS_EXPANDED);
        TTree::ExpandWithNotify(hItem, TVE_EXPAND);
        return true;
    }

protected:
    bool SetChildrenFlag(HTREEITEM hItem, int nChildren)
    {
        TVITEMW item{};
        item.mask = TVIF_CHILDREN | TVIF_HANDLE;
        item.hItem = hItem;
        item.cChildren = nChildren;
        return this->SetItem(&item) != FALSE;
    }

private:
    static constexpr UINT kActionMask = 0x0003;
};
