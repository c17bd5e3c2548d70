// CVzToolBoxWnd::TOOLBOX_ITEM_DATA: one node of the toolbox tree, its links, navigation, flag rules
// (one selected child per group, one active group, one hovered node) and deletion.
#include "toolkit/toolbox/VzToolBoxWnd.h"

#include "toolkit/paint/VzPaintManager.h"

#include <algorithm>

using Item = CVzToolBoxWnd::TOOLBOX_ITEM_DATA;

// pOwner may be null. The node then has no animation site, and the methods that need the toolbox
// test m_pOwner and do nothing or return a default.
Item::TOOLBOX_ITEM_DATA(CVzToolBoxWnd* pOwner)
    : CVzAnimationClient(pOwner ? &pOwner->m_animationSite : nullptr, true, false, 0,
                         CVzToolBoxWnd::kNodeAnimationSteps, CVzToolBoxWnd::kNodeAnimationStepMs),
      m_pOwner(pOwner)
{
}

Item::~TOOLBOX_ITEM_DATA()
{
    // DeleteItem has already emptied the child list when it gets here, so this call serves a node
    // that is destroyed directly, without DeleteItem.
    DeleteChildren();
}

// ---- Animation ----

void Item::CaptureLook(bool bStart, int nType)
{
    CRect rect;
    // Without a visible window and a non-empty rectangle for the node there is nothing to capture,
    // so the flag change goes through without that picture.
    if (!m_pOwner || !m_pOwner->GetSafeHwnd() || !m_pOwner->IsWindowVisible() || !m_pOwner->GetItemRect(rect, this) ||
        rect.IsRectEmpty())
        return;
    SetAnimationRect(&rect);
    AnimationCaptureFromSiteWindow(bStart, nType);
}

void Item::RenderAnimationState(CDC& dc, const RECT&, bool, int)
{
    // Neither the rectangle nor the state arguments choose what is drawn: the toolbox paints its
    // content from the nodes' current flags, which is why ModifyFlags captures once before and
    // once after it writes them.
    if (m_pOwner)
        m_pOwner->PaintContent(dc);
}

CVzAnimationParameters* Item::GetAnimationParameters(int nType) const
{
    CVzPaintManager* pTheme = m_pOwner ? m_pOwner->GetBridgePaintManager() : nullptr;
    return pTheme ? pTheme->GetAnimationParameters(nType, m_pOwner, const_cast<Item*>(this), 0) : nullptr;
}

// ---- Flags ----

Item* Item::FindSiblingWith(DWORD dwFlag) const
{
    // Looks backwards, then forwards, and never at the node itself, so ModifyFlags can call it
    // after setting its own flag and still find the previous holder.
    for (Item* p = m_pPrev; p; p = p->m_pPrev)
        if (p->m_dwFlags & dwFlag)
            return p;
    for (Item* p = m_pNext; p; p = p->m_pNext)
        if (p->m_dwFlags & dwFlag)
            return p;
    return nullptr;
}

DWORD Item::ModifyFlags(DWORD dwAdd, DWORD dwRemove)
{
    const DWORD dwOld = m_dwFlags;
    // Added bits win over removed ones: a flag present in both arguments ends up set.
    const DWORD dwNew = dwAdd | (dwOld & ~dwRemove);
    // A change of the lit states fades from the old look to the new one.
    constexpr DWORD kAnimated = kHovered | kSelected | kPressed;
    // kActive is not among the animated bits, so gaining it alone starts no fade, though it does
    // count in choosing the fade type below.
    const bool bAnimate = ((dwOld ^ dwNew) & kAnimated) && !IsAnimationBlocked();
    const int nType = (dwNew & (kSelected | kActive | kHovered)) ? CVzToolBoxWnd::kNodeAnimLit
                                                                  : CVzToolBoxWnd::kNodeAnimUnlit;
    // The old look has to be captured before m_dwFlags is written. The lock taken here is released
    // at the end of the method under the same condition, so an early return in between would leave
    // it held.
    if (bAnimate) {
        LockAnimation();
        EmptyStateImages();
        CaptureLook(false, nType);
    }
    m_dwFlags = dwNew;
    // Only real transitions notify the owner. Going from kSelected and kHovered to kSelected alone
    // gives dwLost = kHovered and dwGained = 0; setting a flag that is already set gives neither
    // and calls nothing.
    const DWORD dwGained = m_dwFlags & ~dwOld, dwLost = dwOld & ~m_dwFlags;
    CVzToolBoxWnd* pOwner = m_pOwner;
    if (dwGained & kSelected) {
        // The former holder's bit is cleared directly rather than through ModifyFlags, so the
        // owner gets one call with both the old and the new node instead of an extra "lost" call.
        // The former holder therefore starts no fade of its own.
        Item* pOld = FindSiblingWith(kSelected);
        if (pOld)
            pOld->m_dwFlags &= ~kSelected;
        if (pOwner)
            pOwner->OnSelectionChanged(pOld, this);
    } else if ((dwLost & kSelected) && pOwner) {
        pOwner->OnSelectionChanged(this, nullptr);
    }
    if (dwGained & kActive) {
        Item* pOld = FindSiblingWith(kActive);
        if (pOld)
            pOld->m_dwFlags &= ~kActive;
        if (pOwner)
            pOwner->OnActiveGroupChanged(pOld, this);
    } else if ((dwLost & kActive) && pOwner) {
        pOwner->OnActiveGroupChanged(this, nullptr);
    }
    if (pOwner && (dwGained & kHovered)) {
        // Hover is unique in the whole toolbox, not per group, so the former node comes from the
        // owner's m_pHovered and not from a search of the siblings.
        Item* pOld = pOwner->m_pHovered;
        if (pOld && pOld != this)
            pOld->m_dwFlags &= ~kHovered;
        pOwner->m_pHovered = this;
        if (pOld != this)
            pOwner->OnHoverChanged(pOld, this);
    } else if (pOwner && (dwLost & kHovered) && pOwner->m_pHovered == this) {
        // Cleared before the call, so that OnHoverChanged already sees a toolbox with no hovered
        // node.
        pOwner->m_pHovered = nullptr;
        pOwner->OnHoverChanged(this, nullptr);
    }
    if (bAnimate) {
        // Taken after the notifications, so the end picture includes what they changed. It also
        // means they must not delete this node.
        CaptureLook(true, nType);
        UnlockAnimation();
    }
    return dwOld;
}

// ---- Counting ----

int Item::GetChildCount(bool bVisibleOnly) const
{
    int nCount = 0;
    for (const Item* p = m_pFirstChild; p; p = p->m_pNext)
        if (!bVisibleOnly || (p->m_dwFlags & kVisible))
            ++nCount;
    return nCount;
}

int Item::GetSiblingCount(bool bVisibleOnly) const
{
    // The count includes the node itself; the root, having no parent, gets 0.
    return m_pParent ? m_pParent->GetChildCount(bVisibleOnly) : 0;
}

int Item::GetSiblingIndex(bool bVisibleOnly) const
{
    int nIndex = 0;
    for (const Item* p = m_pPrev; p; p = p->m_pPrev)
        if (!bVisibleOnly || (p->m_dwFlags & kVisible))
            ++nIndex;
    return nIndex;
}

// kRowEnd marks the last tile of a row, so the walk back stops at the tile that closes the
// previous row. With A, B, C (kRowEnd), D, E, the column of E is 1. A hidden tile with the flag
// still ends the row.
int Item::GetColumnInRow(bool bVisibleOnly) const
{
    int nColumn = 0;
    for (const Item* p = m_pPrev; p && !(p->m_dwFlags & kRowEnd); p = p->m_pPrev)
        if (!bVisibleOnly || (p->m_dwFlags & kVisible))
            ++nColumn;
    return nColumn;
}

// A selected but hidden child is passed over, so null can also mean that the selection is not
// visible.
Item* Item::GetSelectedChild() const
{
    for (Item* p = m_pFirstChild; p; p = p->m_pNext)
        if ((p->m_dwFlags & (kVisible | kSelected)) == (kVisible | kSelected))
            return p;
    return nullptr;
}

// Returns 0 for the active group, -1 when the active group stands before this one and 1 otherwise,
// which includes the case where no sibling is active.
int Item::GetPlaceVsActiveGroup() const
{
    if (m_dwFlags & kActive)
        return 0;
    for (const Item* p = m_pPrev; p; p = p->m_pPrev)
        if (p->m_dwFlags & kActive)
            return -1;
    return 1;
}

bool Item::IsShown() const
{
    // The root's own kVisible flag is not asked for: a group needs only its own flag, an item its
    // own and its group's. The root itself is never shown.
    return (m_dwFlags & kVisible) && m_pParent && (!m_pParent->m_pParent || (m_pParent->m_dwFlags & kVisible));
}

CSize Item::Measure(CDC& dc)
{
    // The size stays in m_size, from which the page keys and the scroll step later work out their
    // distances.
    if (m_pOwner)
        m_pOwner->MeasureItem(m_size, this, dc);
    return m_size;
}

void Item::Paint(CDC& dc, const CRect& rect)
{
    if (m_pOwner)
        m_pOwner->PaintItem(this, rect, dc);
}

HFONT Item::GetFont() const
{
    return m_pOwner ? m_pOwner->GetItemFont(this) : nullptr;
}

// ---- Navigation ----

namespace
{
bool Counts(const Item* p, bool bVisibleOnly)
{
    return !bVisibleOnly || (p->GetFlags() & Item::kVisible);
}

// count steps forward (> 0) or backward (< 0) among the siblings.
Item* Step(Item* pFrom, int nCount, bool bVisibleOnly)
{
    Item* p = pFrom;
    // Hidden siblings are passed without using up a step. With A, B (hidden), C, one visible step
    // from A gives C, and two give null: running out of siblings does not stop at the last one
    // reached. A count of 0 returns the start itself.
    while (p && nCount != 0) {
        p = nCount > 0 ? p->GetNextSibling() : p->GetPrevSibling();
        while (p && !Counts(p, bVisibleOnly))
            p = nCount > 0 ? p->GetNextSibling() : p->GetPrevSibling();
        nCount += nCount > 0 ? -1 : 1;
    }
    return p;
}

Item* FirstOf(Item* p, bool bVisibleOnly)
{
    while (p && !Counts(p, bVisibleOnly))
        p = p->GetNextSibling();
    return p;
}

Item* LastOf(Item* pFirst, bool bVisibleOnly)
{
    Item* pLast = nullptr;
    for (Item* p = pFirst; p; p = p->GetNextSibling())
        if (Counts(p, bVisibleOnly))
            pLast = p;
    return pLast;
}

// The first tile of the row holding the tile, and the row's last tile.
Item* RowStart(Item* pItem, bool bVisibleOnly)
{
    Item* pStart = pItem;
    for (Item* p = pItem->GetPrevSibling(); p && !(p->GetFlags() & Item::kRowEnd); p = p->GetPrevSibling())
        if (Counts(p, bVisibleOnly))
            pStart = p;
    return pStart;
}

Item* RowEnd(Item* pItem, bool bVisibleOnly)
{
    Item* pEnd = pItem;
    // The walk begins with the tile itself, so a tile that closes its row is its own row end. A
    // last row without kRowEnd ends with the last sibling.
    for (Item* p = pItem; p; p = p->GetNextSibling()) {
        if (!Counts(p, bVisibleOnly))
            continue;
        pEnd = p;
        if (p->GetFlags() & Item::kRowEnd)
            break;
    }
    return pEnd;
}

// The tile in the column of the row that starts at the tile given: the row's last tile past its end.
Item* ColumnOfRow(Item* pRowStart, int nColumn, bool bVisibleOnly)
{
    Item* pTile = pRowStart;
    // Column 2 in a row of two tiles stops at the second one, either on its kRowEnd or because no
    // sibling follows.
    for (int i = 0; i < nColumn; ++i) {
        if (pTile->GetFlags() & Item::kRowEnd)
            break;
        Item* pNext = Step(pTile, 1, bVisibleOnly);
        if (!pNext)
            break;
        pTile = pNext;
    }
    return pTile;
}
} // namespace

Item* Item::GetRelative(int nCode, int nCount, bool bVisibleOnly)
{
    // These codes work for any node; the tile codes come after them, since they need a group with
    // rows. Null means that no such node exists.
    switch (nCode) {
    case kSibling:
        return Step(this, nCount, bVisibleOnly);
    case kChildThenSibling: {
        Item* pFirst = FirstOf(m_pFirstChild, bVisibleOnly);
        return pFirst ? Step(pFirst, nCount, bVisibleOnly) : nullptr;
    }
    case kParent:
        return m_pParent;
    case kFirstSibling:
        return m_pParent ? FirstOf(m_pParent->m_pFirstChild, bVisibleOnly) : nullptr;
    case kLastSibling:
        return m_pParent ? LastOf(m_pParent->m_pFirstChild, bVisibleOnly) : nullptr;
    case kFirstChild:
        return FirstOf(m_pFirstChild, bVisibleOnly);
    case kLastChild:
        return LastOf(m_pFirstChild, bVisibleOnly);
    default:
        break;
    }
    // Codes of tiles: a node of the root or of a group of the root answers itself.
    if (!IsItem())
        return this;
    // The parent is used without a check from here on, so IsItem() must hold only for nodes that
    // have one. In a list each item is a row of its own, and a vertical step past either end gives
    // null, not the item itself.
    if (m_pParent->m_dwFlags & kList) {
        if (nCode == kTileVertical)
            return Step(this, nCount < 0 ? -1 : 1, bVisibleOnly);
        if (nCode == kFirstInRow || nCode == kLastInRow)
            return this;
    }
    switch (nCode) {
    case kFirstInRow:
        return RowStart(this, bVisibleOnly);
    case kLastInRow:
        return RowEnd(this, bVisibleOnly);
    case kTileVertical:
    case kPageUp:
    case kPageDown: {
        // The sign of nCount matters only to kTileVertical, which moves one row whatever the size
        // of the count; the page codes carry their own direction.
        const bool bUp = nCode == kPageUp || (nCode == kTileVertical && nCount < 0);
        int nRows = 1;
        if (nCode != kTileVertical) {
            CRect rcArea;
            if (m_pOwner)
                m_pOwner->GetActiveAreaRect(rcArea);
            const int nArea = rcArea.Height();
            if (nArea <= 0)
                return this;
            // An area of 200 and an item 24 high give 200 / 25 = 8 rows. The outer max makes an
            // area lower than one item still move by one row.
            nRows = std::max(1, nArea / std::max(1, int(m_size.cy) + 1));
        }
        // Only the page codes reach this point for a list. A page that would run past the end
        // lands on the first or last item instead.
        if (m_pParent->m_dwFlags & kList) {
            Item* pTarget = Step(this, bUp ? -nRows : nRows, bVisibleOnly);
            return pTarget ? pTarget : GetRelative(bUp ? kFirstSibling : kLastSibling, 0, bVisibleOnly);
        }
        // Taken once from the starting tile, so crossing a shorter row on the way does not shift
        // the column.
        const int nColumn = GetColumnInRow(bVisibleOnly);
        Item* pRow = RowStart(this, bVisibleOnly);
        for (int i = 0; i < nRows; ++i) {
            // Upwards, the tile before a row's start is the last of the row above, hence the
            // RowStart that follows. When the rows run out, the loop keeps the last row reached,
            // so a page may move by fewer rows than asked.
            Item* pNext = bUp ? Step(pRow, -1, bVisibleOnly) : Step(RowEnd(pRow, bVisibleOnly), 1, bVisibleOnly);
            if (!pNext)
                break;
            pRow = RowStart(pNext, bVisibleOnly);
        }
        // No other row was found in this group. The page codes stop here; only a vertical step may
        // go on into another group, and only with kStyleTilesCrossGroups.
        if (pRow == RowStart(this, bVisibleOnly)) {
            if (nCode != kTileVertical || !m_pOwner || !(m_pOwner->GetToolBoxStyle() & kStyleTilesCrossGroups))
                return this;
            // Into the neighbouring group that has visible items: its last or first row.
            for (Item* pGroup = Step(m_pParent, bUp ? -1 : 1, true); pGroup; pGroup = Step(pGroup, bUp ? -1 : 1, true)) {
                // Groups without visible items are skipped. Crossing considers visible nodes only,
                // whatever bVisibleOnly says.
                Item* pEdge = bUp ? LastOf(pGroup->m_pFirstChild, true) : FirstOf(pGroup->m_pFirstChild, true);
                if (pEdge)
                    return ColumnOfRow(RowStart(pEdge, true), nColumn, true);
            }
            return this;
        }
        return ColumnOfRow(pRow, nColumn, bVisibleOnly);
    }
    default:
        return nullptr;
    }
}

// ---- Deletion ----

void Item::DeleteChildren()
{
    // The list is detached first and each child loses its parent link, so the child's DeleteItem
    // does not write back into this node. The next pointer is read before the child is freed.
    Item* p = m_pFirstChild;
    m_pFirstChild = nullptr;
    while (p) {
        Item* pNext = p->m_pNext;
        p->m_pParent = nullptr;
        p->DeleteItem(false);
        p = pNext;
    }
}

void Item::DeleteItem(bool bRelink)
{
    // Children go first, so the owner is told of each descendant before its parent, and of this
    // node while its own links are still in place.
    DeleteChildren();
    CVzToolBoxWnd* pOwner = m_pOwner;
    if (pOwner)
        pOwner->OnItemRemoved(this);
    if (m_pParent && m_pParent->m_pFirstChild == this)
        m_pParent->m_pFirstChild = m_pNext;
    // The toolbox keeps plain pointers to nodes; every one cleared here would otherwise outlive
    // the node.
    if (pOwner) {
        if (pOwner->m_pActiveGroup == this)
            pOwner->m_pActiveGroup = nullptr;
        if (pOwner->m_pHovered == this)
            pOwner->m_pHovered = nullptr;
        if (pOwner->m_pCollapsing == this)
            pOwner->m_pCollapsing = nullptr;
        if (pOwner->m_pPressed == this) {
            pOwner->m_pPressed = nullptr;
            // Posted, not sent, so the cancelling runs after this deletion is over. It releases
            // the mouse capture that the press had taken.
            if (pOwner->GetSafeHwnd())
                pOwner->PostMessage(WM_CANCELMODE);
        }
    }
    // DeleteChildren passes false because the whole chain goes; for a single node the neighbours
    // must be joined, or they would keep pointing at freed memory.
    if (bRelink) {
        if (m_pPrev)
            m_pPrev->m_pNext = m_pNext;
        if (m_pNext)
            m_pNext->m_pPrev = m_pPrev;
    }
    // The node must come from new, and the caller may not touch it afterwards.
    delete this;
}

void CVzToolBoxWnd::TOOLBOX_ITEM_DATA::DropGeneratedIconImages()
{
    m_icon.DropGeneratedStateImages();
    // A hidden child is skipped together with everything below it.
    for (TOOLBOX_ITEM_DATA* p = m_pFirstChild; p; p = p->m_pNext)
        if (p->m_dwFlags & kVisible)
            p->DropGeneratedIconImages();
}
