// CVzTabWnd items: the item record and its styles, insertion, deletion, moves and the searches.
#include "toolkit/bars/tabs/VzTabWnd.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <algorithm>

// ---- The item record ----

CVzTabWnd::TAB_ITEM_INFO::TAB_ITEM_INFO(CVzTabWnd* pWndTab, TAB_ITEM_INFO* pPrev, TAB_ITEM_INFO* pNext,
                                        LPCTSTR lpszText, const CVzCmdIcon* pIcon, DWORD dwStyle, LPARAM lParam,
                                        LPCTSTR lpszTooltipText)
    : m_pWndTab(pWndTab), m_dwItemStyle(dwStyle), m_sText(lpszText ? lpszText : _T("")),
      m_sTooltipText(lpszTooltipText ? lpszTooltipText : _T("")), m_lParam(lParam), m_pPrev(pPrev), m_pNext(pNext)
{
    // The record keeps its own copy of the icon, so the caller's object may go away after the
    // insertion. A null or empty icon leaves m_icon empty.
    if (pIcon && !pIcon->IsEmpty())
        m_icon = *pIcon;
    // Linking works from both sides: the new record already points at its neighbours, and here
    // they are made to point back. At either end of the strip one neighbour is null and is
    // skipped.
    if (m_pPrev)
        m_pPrev->m_pNext = this;
    if (m_pNext)
        m_pNext->m_pPrev = this;
}

// Destruction does not unlink the record from its neighbours. DeleteItems mends the chain before
// it deletes; RemoveAllItems need not, as no record outlives it.
CVzTabWnd::TAB_ITEM_INFO::~TAB_ITEM_INFO() = default;

DWORD CVzTabWnd::TAB_ITEM_INFO::GetItemStyle() const
{
    // The hook works on a local copy, so what it changes is seen by this caller only and
    // m_dwItemStyle stays as stored.
    DWORD dwStyle = m_dwItemStyle;
    m_pWndTab->OnQueryItemStyle(this, dwStyle);
    return dwStyle;
}

// Removal is applied before addition, so a bit present in both masks ends up set. Returns the
// stored style from before the change. It may also change the visible count and another item's
// group-active bit, but it never lays out or repaints.
DWORD CVzTabWnd::TAB_ITEM_INFO::ModifyItemStyle(DWORD dwRemove, DWORD dwAdd)
{
    const DWORD dwOld = m_dwItemStyle;
    // The hook runs while the item still has its old style.
    m_pWndTab->OnItemStyleModifying(this, dwOld, dwRemove, dwAdd);
    m_dwItemStyle = (m_dwItemStyle & ~dwRemove) | dwAdd;
    // The XOR leaves the hidden bit only if it really flipped, so hiding a hidden item does not
    // count it twice. The count is held between 0 and the number of items.
    if ((dwOld ^ m_dwItemStyle) & kItemHidden) {
        m_pWndTab->m_nStateFlags |= kStateLayoutDirty;
        int& nVisible = m_pWndTab->m_nVisibleItemCount;
        if (m_dwItemStyle & kItemHidden)
            nVisible = std::max(0, nVisible - 1);
        else
            nVisible = std::min(m_pWndTab->GetItemCount(), nVisible + 1);
    }
    // A selected item is also the active one of its group. Because this follows the removal,
    // taking kItemGroupActive from an item that stays selected has no effect.
    if (m_dwItemStyle & kItemSelected)
        m_dwItemStyle |= kItemGroupActive;
    const bool bBecameActive = !(dwOld & kItemGroupActive) && (m_dwItemStyle & kItemGroupActive);
    // An item with no neighbours has nobody to take the active mark from. The search backwards is
    // skipped for a group start, since whatever precedes it belongs to another group.
    if (bBecameActive && (m_pPrev || m_pNext)) {
        // Only one item of a group is active: the first other active one found loses it.
        if (!(m_dwItemStyle & kItemGroupStart))
            for (TAB_ITEM_INFO* pItem = m_pPrev; pItem; pItem = pItem->m_pPrev) {
                // The active bit is tested before the start bit because the group's start item is
                // itself a member and may be the active one.
                if (pItem->m_dwItemStyle & kItemGroupActive) {
                    // The other item's bit is cleared directly, so OnItemStyleModifying is not
                    // called for it and the search cannot recurse.
                    pItem->m_dwItemStyle &= ~kItemGroupActive;
                    return dwOld;
                }
                if (pItem->m_dwItemStyle & kItemGroupStart)
                    break;
            }
        for (TAB_ITEM_INFO* pItem = m_pNext; pItem && !(pItem->m_dwItemStyle & kItemGroupStart);
             pItem = pItem->m_pNext)
            if (pItem->m_dwItemStyle & kItemGroupActive) {
                pItem->m_dwItemStyle &= ~kItemGroupActive;
                break;
            }
    }
    return dwOld;
}

DWORD CVzTabWnd::TAB_ITEM_INFO::GetItemStyleEx() const
{
    DWORD dwStyleEx = m_dwItemStyleEx;
    m_pWndTab->OnQueryItemStyleEx(this, dwStyleEx);
    return dwStyleEx;
}

// Same order as ModifyItemStyle: hook first, then removal, then addition, with the old value
// returned. No layout flag is touched here, so a caller whose change affects sizes has to ask for
// a layout itself.
DWORD CVzTabWnd::TAB_ITEM_INFO::ModifyItemStyleEx(DWORD dwRemove, DWORD dwAdd)
{
    const DWORD dwOld = m_dwItemStyleEx;
    m_pWndTab->OnItemStyleExModifying(this, dwOld, dwRemove, dwAdd);
    m_dwItemStyleEx = (m_dwItemStyleEx & ~dwRemove) | dwAdd;
    return dwOld;
}

// Returns the visibility before the call, so a caller can restore it later. The layout is only
// marked dirty by ModifyItemStyle; nothing moves on screen until UpdateTabWnd or RecalcLayout
// runs.
bool CVzTabWnd::TAB_ITEM_INFO::SetVisible(bool bShow)
{
    const bool bWasVisible = IsVisible();
    if (bShow)
        ModifyItemStyle(kItemHidden, 0);
    else
        ModifyItemStyle(0, kItemHidden);
    return bWasVisible;
}

// Walks back to the nearest group start. Items before the first start form a group of their own,
// which begins at the first item of the strip. With starts at 0 and 3 among six items, item 4
// gives 3 here and 5 from GetGroupLast.
CVzTabWnd::TAB_ITEM_INFO* CVzTabWnd::TAB_ITEM_INFO::GetGroupFirst()
{
    TAB_ITEM_INFO* pItem = this;
    while (!pItem->IsGroupStart() && pItem->m_pPrev)
        pItem = pItem->m_pPrev;
    return pItem;
}

CVzTabWnd::TAB_ITEM_INFO* CVzTabWnd::TAB_ITEM_INFO::GetGroupLast()
{
    TAB_ITEM_INFO* pItem = this;
    // Looks one item ahead, because the next start already belongs to the following group.
    while (pItem->m_pNext && !pItem->m_pNext->IsGroupStart())
        pItem = pItem->m_pNext;
    return pItem;
}

// The index is not stored, as insertions and deletions would shift it; each call searches the
// array. The result is -1 for a record that is not in the array.
int CVzTabWnd::TAB_ITEM_INFO::GetIndex() const
{
    return m_pWndTab->FindItemIndex(this);
}

CString CVzTabWnd::TAB_ITEM_INFO::GetText() const
{
    LPCTSTR lpszText = m_pWndTab->OnQueryItemText(this);
    // Only a null answer falls back to the stored text; an empty string from the hook counts as an
    // answer. The result is a copy, so it outlives the record.
    return lpszText ? CString(lpszText) : m_sText;
}

CString CVzTabWnd::TAB_ITEM_INFO::GetTooltipText() const
{
    LPCTSTR lpszText = m_pWndTab->OnQueryItemTooltipText(this);
    // Unlike GetText, an empty answer also falls back to the stored tooltip.
    return lpszText && *lpszText ? CString(lpszText) : m_sTooltipText;
}

CVzCmdIcon* CVzTabWnd::TAB_ITEM_INFO::GetIconPtr()
{
    CVzCmdIcon* pIcon = m_pWndTab->OnQueryItemIcon(this);
    // Any non-null answer wins here, even an empty icon, whereas GetIconSize goes on to the item's
    // own icon in that case.
    return pIcon ? pIcon : &m_icon;
}

CSize CVzTabWnd::TAB_ITEM_INFO::GetIconSize()
{
    const CVzCmdIcon* pIcon = m_pWndTab->OnQueryItemIcon(this);
    if (pIcon && !pIcon->IsEmpty())
        return pIcon->GetSize();
    return m_icon.IsEmpty() ? CSize(0, 0) : CSize(m_icon.GetSize());
}

// Marks the item as the last one of its row. The measuring pass of RecalcLayout decides it and
// LayoutRows reads it to cut the rows.
void CVzTabWnd::TAB_ITEM_INFO::SetRowBreak(bool bSet)
{
    m_nLayoutFlags = BYTE(bSet ? (m_nLayoutFlags | kLayoutRowBreak) : (m_nLayoutFlags & ~kLayoutRowBreak));
}

// PlaceItem sets this when an equal share is shorter than the item's measured length, and clears
// it on each placing.
void CVzTabWnd::TAB_ITEM_INFO::SetShrunk(bool bSet)
{
    m_nLayoutFlags = BYTE(bSet ? (m_nLayoutFlags | kLayoutShrunk) : (m_nLayoutFlags & ~kLayoutShrunk));
}

// ---- Insertion and deletion ----

CVzTabWnd::TAB_ITEM_INFO* CVzTabWnd::InsertItem(LPCTSTR lpszText, const CVzCmdIcon& icon, DWORD dwStyle,
                                                int nIndex, LPARAM lParam, bool bRedraw)
{
    const int nCount = GetItemCount();
    // An index out of range, such as -1, means append.
    if (nIndex < 0 || nIndex > nCount)
        nIndex = nCount;
    // The neighbours are looked up before the array changes. GetItemAt gives null outside the
    // array, so with three items and index 3 the new record gets item 2 before it and nothing
    // after it.
    TAB_ITEM_INFO* pItem = CreateItemInfo(GetItemAt(nIndex - 1), GetItemAt(nIndex), lpszText, &icon, dwStyle, lParam);
    m_arrItems.InsertAt(nIndex, pItem);
    // The selected item itself has moved up by one if it stood at or after the insertion point.
    if (m_nSelIndex >= nIndex)
        ++m_nSelIndex;
    if (!(dwStyle & kItemHidden))
        ++m_nVisibleItemCount;
    // The hook sees the array, the selection index and the visible count already updated, but the
    // layout not yet redone.
    OnItemInserted(nIndex, pItem);
    UpdateTabWnd(bRedraw);
    return pItem;
}

CVzTabWnd::TAB_ITEM_INFO* CVzTabWnd::CreateItemInfo(TAB_ITEM_INFO* pPrev, TAB_ITEM_INFO* pNext, LPCTSTR lpszText,
                                                    const CVzCmdIcon* pIcon, DWORD dwStyle, LPARAM lParam)
{
    // The constructor ties the record into the neighbours' chain at once, so it must then go into
    // m_arrItems at the matching place. The array owns it from there: DeleteItems and
    // RemoveAllItems delete it.
    return new TAB_ITEM_INFO(this, pPrev, pNext, lpszText, pIcon, dwStyle, lParam, nullptr);
}

CVzTabWnd::TAB_ITEM_INFO* CVzTabWnd::InsertItemWithHIcon(LPCTSTR lpszText, HICON hIcon, bool bCopyIcon,
                                                         DWORD dwStyle, int nIndex, LPARAM lParam, bool bRedraw)
{
    // Without a handle the icon stays empty, and the record then has no icon. The local may die on
    // return because the record copies it.
    CVzCmdIcon icon;
    if (hIcon)
        icon.AssignFromHIcon(hIcon, bCopyIcon);
    return InsertItem(lpszText, icon, dwStyle, nIndex, lParam, bRedraw);
}

int CVzTabWnd::DeleteItems(int nIndex, int nCount, bool bRedraw)
{
    // The selection is dropped while the item still exists and its index is still valid.
    if (nIndex == m_nSelIndex)
        SelectItem(-1, false, false);
    if (nCount <= 0)
        return nCount;
    const int nItems = GetItemCount();
    if (nItems == 0)
        return 0;
    if (nIndex < 0 || nIndex >= nItems)
        return 0;
    OnItemsRemoving(nIndex, nCount, true);
    nCount = std::min(nCount, nItems - nIndex);
    // A selection behind the deleted range slides down with its item: with 6 selected, deleting
    // two items from index 2 makes it 4.
    if (m_nSelIndex >= nIndex + nCount)
        m_nSelIndex -= nCount;
    for (int i = 0; i < nCount; ++i) {
        // The array closes up after each removal, so the next item to delete is again at nIndex.
        TAB_ITEM_INFO* pItem = m_arrItems[nIndex];
        if (pItem->IsVisible())
            m_nVisibleItemCount = std::max(0, m_nVisibleItemCount - 1);
        // Covers a selected item further inside the range, which the comparison with nIndex at the
        // top does not catch.
        if (pItem->m_dwItemStyle & kItemSelected)
            m_nSelIndex = -1;
        m_arrItems.RemoveAt(nIndex);
        // Both neighbours are joined around the record before it is deleted; otherwise
        // GetGroupFirst and GetGroupLast would walk into freed memory.
        if (pItem->m_pPrev)
            pItem->m_pPrev->m_pNext = pItem->m_pNext;
        if (pItem->m_pNext)
            pItem->m_pNext->m_pPrev = pItem->m_pPrev;
        delete pItem;
    }
    OnItemsRemoving(nIndex, nCount, false);
    UpdateTabWnd(bRedraw);
    return nCount;
}

// Deletes each record and resets the selection and the visible count. An empty strip returns
// before the hooks are called. The layout is only marked dirty, so the caller has to start the
// repaint.
void CVzTabWnd::RemoveAllItems()
{
    if (m_arrItems.GetSize() == 0)
        return;
    OnAllItemsRemoving(true);
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        delete m_arrItems[i];
    m_arrItems.RemoveAll();
    m_arrItems.FreeExtra();
    m_nStateFlags |= kStateLayoutDirty;
    m_nVisibleItemCount = 0;
    m_nSelIndex = -1;
    OnAllItemsRemoving(false);
}

// ---- Moves ----

bool CVzTabWnd::MoveItem(int nIndexFrom, int nIndexTo, bool bRedraw)
{
    const int nCount = GetItemCount();
    if (nCount == 0 || nIndexFrom < 0 || nIndexFrom >= nCount || nIndexTo < 0 || nIndexTo > nCount)
        return false;
    // A move to the count is a move to the end: the target is the index the item then has, and one
    // past the end would be selected with the moved item keeping its selected mark.
    if (nIndexTo == nCount)
        nIndexTo = nCount - 1;
    // Nothing has been changed up to here, so a refusal by CanMoveItem leaves the strip as it was.
    if (nIndexFrom == nIndexTo || !CanMoveItem(nIndexFrom, nIndexTo))
        return false;
    PerformItemMove(nIndexFrom, nIndexTo);
    UpdateTabWnd(bRedraw);
    // The notification comes last, when the array and the selection are final.
    OnItemMoved(nIndexFrom, nIndexTo);
    return true;
}

// Moves by inserting a new record with the old one's contents and deleting the old one, so
// pointers to the moved item are invalid afterwards. The indexes are not checked here; MoveItem
// has done that.
bool CVzTabWnd::PerformItemMove(int nIndexFrom, int nIndexTo)
{
    bool bMovedWasSelected = false;
    if (TAB_ITEM_INFO* pSelected = GetSelectedItem()) {
        bMovedWasSelected = m_nSelIndex == nIndexFrom;
        // The mark is taken off before the styles are read and before DeleteItems runs, which
        // would otherwise see a selected item being deleted.
        pSelected->ModifyItemStyle(kItemSelected, 0);
    }
    TAB_ITEM_INFO* pMoved = GetItemAt(nIndexFrom);
    const CString sText = pMoved->GetText();
    CVzCmdIcon icon;
    if (const CVzCmdIcon* pIcon = OnQueryItemIcon(pMoved))
        icon = *pIcon;
    // InsertItem stores a style as given without touching m_nSelIndex, so the selected bit must
    // not travel with it.
    const DWORD dwStyle = pMoved->GetItemStyle() & ~kItemSelected;
    const DWORD dwStyleEx = pMoved->GetItemStyleEx();
    const LPARAM lParam = pMoved->m_lParam;
    const DWORD dwExtra = pMoved->m_dwExtraData;
    const CString sTip = pMoved->m_sTooltipText;
    const bool bForward = nIndexFrom < nIndexTo;
    // Both records exist for a while, which shifts the indexes. Moving 1 to 3 inserts at 4 and
    // deletes 1, so the new item slides to 3. Moving 3 to 1 inserts at 1 and deletes the old item
    // at 4.
    TAB_ITEM_INFO* pNew = InsertItem(sText, icon, dwStyle, bForward ? nIndexTo + 1 : nIndexTo, lParam, false);
    pNew->m_dwExtraData = dwExtra;
    pNew->m_dwItemStyleEx = dwStyleEx;
    pNew->m_sTooltipText = sTip;
    if (bMovedWasSelected)
        pNew->ModifyItemStyle(0, kItemSelected);
    // The selected index follows the old item until it is deleted; the select below settles it.
    m_nSelIndex = -1;
    DeleteItems(bForward ? nIndexFrom : nIndexFrom + 1, 1, false);
    SelectItem(nIndexTo, false, false);
    return true;
}

// ---- Queries ----

int CVzTabWnd::GetVisibleItemCount() const
{
    int nVisible = 0;
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_arrItems[i]->IsVisible())
            ++nVisible;
    return nVisible;
}

// Gives null for an index out of range instead of failing. InsertItem relies on this at both ends
// of the strip.
CVzTabWnd::TAB_ITEM_INFO* CVzTabWnd::GetItemAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_arrItems[nIndex] : nullptr;
}

int CVzTabWnd::FindItemIndex(const TAB_ITEM_INFO* pItem) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_arrItems[i] == pItem)
            return i;
    return -1;
}

// A bad index throws, because every LPARAM value can be real data and none is free to mean
// failure.
LPARAM CVzTabWnd::GetItemData(int nIndex) const
{
    const TAB_ITEM_INFO* pItem = GetItemAt(nIndex);
    if (!pItem)
        AfxThrowInvalidArgException();
    return pItem->m_lParam;
}

void CVzTabWnd::SetItemText(int nIndex, LPCTSTR lpszText, bool bRedraw)
{
    TAB_ITEM_INFO* pItem = GetItemAt(nIndex);
    if (!pItem)
        AfxThrowInvalidArgException();
    pItem->SetText(lpszText);
    // The new text may change the item's length, so the layout is marked dirty even when bRedraw
    // is false.
    UpdateTabWnd(bRedraw);
}

// The search starts after nStartIndex, so -1 covers the whole strip and passing the last result
// finds the next match. With neither visible nor hidden items asked for, both are searched.
int CVzTabWnd::FindItemByData(LPARAM lParam, int nStartIndex, bool bIncludeVisible, bool bIncludeHidden) const
{
    if (!bIncludeVisible && !bIncludeHidden)
        bIncludeVisible = bIncludeHidden = true;
    for (int i = std::max(nStartIndex + 1, 0); i < GetItemCount(); ++i) {
        const TAB_ITEM_INFO* pItem = m_arrItems[i];
        if (pItem->m_lParam != lParam)
            continue;
        if (pItem->IsVisible() ? bIncludeVisible : bIncludeHidden)
            return i;
    }
    return -1;
}

// An item must have all bits of the first mask and none of the second; a zero mask tests nothing.
// The style comes from GetItemStyle, so the hook's changes count.
int CVzTabWnd::FindItemByStyle(DWORD dwMustHave, DWORD dwMustNotHave, int nStartIndex) const
{
    for (int i = std::max(nStartIndex + 1, 0); i < GetItemCount(); ++i) {
        const DWORD dwStyle = m_arrItems[i]->GetItemStyle();
        if (dwMustHave && (dwStyle & dwMustHave) != dwMustHave)
            continue;
        if (dwMustNotHave && (dwStyle & dwMustNotHave))
            continue;
        return i;
    }
    return -1;
}

// For an invalid index both indexes become -1, since no item matches a null pointer, and the
// optional pointers become null.
void CVzTabWnd::GetItemGroupRange(int nIndex, int& nFirst, int& nLast, TAB_ITEM_INFO** ppFirst,
                                  TAB_ITEM_INFO** ppLast) const
{
    TAB_ITEM_INFO* pItem = GetItemAt(nIndex);
    TAB_ITEM_INFO* pFirst = pItem ? pItem->GetGroupFirst() : nullptr;
    TAB_ITEM_INFO* pLast = pItem ? pItem->GetGroupLast() : nullptr;
    nFirst = FindItemIndex(pFirst);
    nLast = FindItemIndex(pLast);
    if (ppFirst)
        *ppFirst = pFirst;
    if (ppLast)
        *ppLast = pLast;
}

int CVzTabWnd::FindItemByMnemonic(WCHAR chMnemonic, int nStartIndex, bool bWrap) const
{
    // CharUpperW converts a single character when the high part of its pointer argument is zero,
    // hence the casts.
    const WCHAR chWanted = WCHAR(UINT_PTR(::CharUpperW(reinterpret_cast<LPWSTR>(UINT_PTR(chMnemonic)))));
    if (chMnemonic == L'0' || chWanted == 0)
        return -1;
    const int nCount = GetItemCount();
    if (nCount == 0)
        return -1;
    // After the start item to the end, then from the first item up to it; the start item never answers.
    int nFirst = nStartIndex < 0 ? 0 : nStartIndex + 1;
    if (nStartIndex == nCount - 1 && bWrap)
        nFirst = 0;
    const int nStop = nStartIndex < 0 ? nCount : nStartIndex;
    for (int nPass = 0; nPass < 2; ++nPass) {
        const int nFrom = nPass == 0 ? nFirst : 0;
        const int nTo = nPass == 0 ? nCount : nStop;
        // A second pass is needed only if the first did not begin at item 0. With five items,
        // start 2 and wrapping, the first pass tries 3 and 4, the second 0 and 1.
        if (nPass == 1 && (!bWrap || nFirst == 0))
            break;
        for (int i = nFrom; i < nTo; ++i) {
            if (i == nStartIndex)
                continue;
            const TAB_ITEM_INFO* pItem = m_arrItems[i];
            if (!pItem->IsVisible() || !pItem->IsEnabled())
                continue;
            const CString sText = pItem->GetText();
            const int nAmpersand = sText.Find(_T('&'));
            // A text without an ampersand, or with one as its last character, has no mnemonic.
            if (nAmpersand < 0 || nAmpersand == sText.GetLength() - 1)
                continue;
            const WCHAR chItem =
                WCHAR(UINT_PTR(::CharUpperW(reinterpret_cast<LPWSTR>(UINT_PTR(sText[nAmpersand + 1])))));
            if (chItem == 0)
                return -1;
            if (chItem == chWanted)
                return i;
        }
    }
    return -1;
}

// ---- Item queries a derived class may answer ----

CVzCmdIcon* CVzTabWnd::OnQueryItemIcon(const TAB_ITEM_INFO* pItem) const
{
    // The const_cast hands out the record's own icon, so a change made through this pointer
    // changes the item.
    return pItem ? const_cast<CVzCmdIcon*>(&pItem->m_icon) : nullptr;
}

LPCTSTR CVzTabWnd::OnQueryItemText(const TAB_ITEM_INFO* pItem) const
{
    return pItem ? LPCTSTR(pItem->m_sText) : nullptr;
}

LPCTSTR CVzTabWnd::OnQueryItemTooltipText(const TAB_ITEM_INFO* pItem) const
{
    return pItem ? LPCTSTR(pItem->m_sTooltipText) : nullptr;
}

// ---- Item close buttons ----

CSize CVzTabWnd::GetItemCloseButtonSize(const TAB_ITEM_INFO* pItem)
{
    const CVzCmdIcon* pIcon = GetItemCloseButtonIcon(pItem);
    // A zero size means the item has no close button; Measure and CenterCloseButton both test for
    // it.
    if (!pIcon || pIcon->IsEmpty())
        return CSize(0, 0);
    const CSize size = pIcon->GetSize();
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    return CSize(pTheme->ScaleForDpi(size.cx, 0), pTheme->ScaleForDpi(size.cy, 1));
}

CVzCmdIcon* CVzTabWnd::GetItemCloseButtonIcon(const TAB_ITEM_INFO* pItem)
{
    // Group mode and the missing strip style rule the button out for every item, kItemExNoClose
    // for a single one.
    if ((m_dwTabWndStyle & kStyleGroupMode) || !(m_dwTabWndStyleEx & kStyleExItemClose) ||
        (pItem && (pItem->GetItemStyleEx() & kItemExNoClose)))
        return nullptr;
    // The icon is built on first use and then shared by all items. If the bitmap fails to load
    // nothing is cached, so the next call tries again.
    if (m_iconItemClose.IsEmpty()) {
        CVzBitmap strip;
        if (!strip.LoadBmpResource(MAKEINTRESOURCEW(kCloseGlyphBitmapId), RT_BITMAP, nullptr, true, false))
            return nullptr;
        strip.SetAlphaInColorRange(RGB(255, 0, 255), 0, 0);
        constexpr int kFrame = 16;
        CVzBitmap frames[4];
        for (int i = 0; i < 4; ++i) {
            // The four looks lie side by side in the strip: frame 2, for example, covers x from 32
            // to 48.
            const RECT rcFrame = {i * kFrame, 0, (i + 1) * kFrame, kFrame};
            frames[i].AssignFromOtherPart(strip, &rcFrame);
        }
        // Frame 0 is the disabled look, grey and fainter; frame 1 the normal look, a little muted.
        frames[0].AdjustHls(kNoColor, 0, 0.0, 0.0, -1.0);
        frames[0].AdjustAlpha(-0.25);
        frames[1].AdjustHls(kNoColor, 0, 0.0, 0.0, -0.25);
        m_iconItemClose.GetNormalImage() = frames[1];
        m_iconItemClose.SetExplicitStateImage(CVzCmdIcon::stateDisabled, frames[0]);
        m_iconItemClose.SetExplicitStateImage(CVzCmdIcon::stateHover, frames[2]);
        m_iconItemClose.SetExplicitStateImage(CVzCmdIcon::statePressed, frames[3]);
    }
    return &m_iconItemClose;
}

// The order of the tests sets the priority: hidden, disabled, pressed, hovered. An unselected item
// that is neither pressed nor hovered gets the disabled look, though it is enabled.
int CVzTabWnd::GetItemCloseButtonState(const TAB_ITEM_INFO* pItem) const
{
    const int nIndex = FindItemIndex(pItem);
    const bool bSelected = pItem && pItem->IsSelected();
    if ((m_dwTabWndStyleEx & kStyleExCloseOnSelectedOnly) && !bSelected)
        return CVzCmdIcon::stateHidden;
    if (pItem && !pItem->IsEnabled())
        return CVzCmdIcon::stateDisabled;
    if (m_bPressOnItemClose && m_nPressCode == nIndex)
        return CVzCmdIcon::statePressed;
    // An item not in the array has index -1, which must not match a negative hover index.
    if (GetHoverIndex() == nIndex && nIndex >= 0)
        return CVzCmdIcon::stateHover;
    return bSelected ? CVzCmdIcon::stateNormal : CVzCmdIcon::stateDisabled;
}
