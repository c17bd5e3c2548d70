// CVzToolBoxWnd: the full text of a hovered node, in the content-expand pop-up or a tool tip, and the
// drag start of a pressed node.
#include "toolkit/toolbox/VzToolBoxWnd.h"

// ---- Which nodes want their text shown ----

bool CVzToolBoxWnd::TOOLBOX_ITEM_DATA::IsTextClipped() const
{
    CRect rect;
    // The rectangle from GetItemRect is compared with the measured width in m_size. With m_size.cx
    // at 95, a node shown 80 pixels wide counts as clipped, and one shown exactly 95 wide does
    // not. The order of the tests matters, because rect holds nothing useful until GetItemRect has
    // succeeded.
    return IsShown() && m_pOwner && m_pOwner->GetItemRect(rect, this) && rect.Width() < m_size.cx;
}

bool CVzToolBoxWnd::TOOLBOX_ITEM_DATA::WantsContentExpand() const
{
    if (!m_pOwner || !IsShown())
        return false;
    const DWORD dwStyle = m_pOwner->m_dwToolBoxStyle;
    if (IsGroup())
        return (dwStyle & kStyleExpandCaption) && IsTextClipped();
    // IsItem has proved that a parent exists before m_pParent is read. Items of a group without
    // kList are tiles, and the pop-up is refused for them.
    return IsItem() && (m_pParent->m_dwFlags & kList) && (dwStyle & kStyleExpandListItem) && IsTextClipped();
}

bool CVzToolBoxWnd::TOOLBOX_ITEM_DATA::WantsToolTip() const
{
    if (!m_pOwner || m_strText.IsEmpty())
        return false;
    const DWORD dwStyle = m_pOwner->m_dwToolBoxStyle;
    if (IsGroup())
        return (dwStyle & kStyleTipCaption) && IsTextClipped();
    if (!IsItem())
        return false;
    if (m_pParent->m_dwFlags & kList)
        return (dwStyle & kStyleTipListItem) && IsTextClipped();
    // A tile shows its icon without text, so clipping is no test here and the style bit alone
    // decides.
    return (dwStyle & kStyleTipTile) != 0;
}

// ---- Hover ----

void CVzToolBoxWnd::HideTips()
{
    if ((m_dwToolBoxStyle & kStyleTips) && m_wndToolTip.GetSafeHwnd())
        m_wndToolTip.DelTool(this, kToolTipToolId);
    CWnd::CancelToolTips(FALSE);
    if (m_wndContentExpand.GetSafeHwnd())
        m_wndContentExpand.Dismiss();
}

void CVzToolBoxWnd::OnHoverChanged(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew)
{
    const bool bTips = (m_dwToolBoxStyle & kStyleTips) && m_wndToolTip.GetSafeHwnd();
    CRect rcVisible;
    // GetItemRect comes last in the condition, so it runs for a node that may be hovered and
    // leaves its rectangle in rcVisible.
    if (pNew && m_hWnd && IsHoverTrackingAllowed() && GetItemRect(rcVisible, pNew)) {
        // Where the node can be seen: items stay within their area, captions are whole.
        if (pNew->IsItem())
            rcVisible.IntersectRect(rcVisible, (m_dwToolBoxStyle & kStyleTreeMode) ? m_rcLayout : m_rcActiveArea);
    } else {
        // An empty rectangle means there is nothing to show. An item scrolled wholly out of its
        // area ends up the same way through the intersection above.
        rcVisible.SetRectEmpty();
    }
    if (!rcVisible.IsRectEmpty()) {
        bool bExpanded = false;
        if (pNew->WantsContentExpand()) {
            CRect rcFull;
            GetItemRect(rcFull, pNew);
            // The pop-up starts from the unclipped rectangle and grows to the right. A node at
            // left 10, 80 wide with a measured width of 95, gets its right edge at 105.
            rcFull.right = rcFull.left + std::max<int>(rcFull.Width(), pNew->m_size.cx);
            bExpanded = m_wndContentExpand.ShowOver(rcFull, this, kContentExpandFlags);
        }
        if (bTips) {
            // The same tool id serves each hovered node, so the previous node's tool must go
            // before the next one is added.
            m_wndToolTip.DelTool(this, kToolTipToolId);
            CWnd::CancelToolTips(FALSE);
            // A clipped caption can want both displays, as kDefaultStyle sets both bits. The tool
            // tip is the fallback for when the pop-up did not appear.
            if (!bExpanded && pNew->WantsToolTip())
                m_wndToolTip.AddTool(this, GetItemTextRef(pNew), rcVisible, kToolTipToolId);
        }
        if (!bExpanded && m_wndContentExpand.GetSafeHwnd())
            m_wndContentExpand.Dismiss();
    } else if (bTips && pOld) {
        HideTips();
    } else if (m_wndContentExpand.GetSafeHwnd()) {
        m_wndContentExpand.Dismiss();
    }
    // A floating palette's frame follows the hover of its toolbox.
    if (m_hWnd && DYNAMIC_DOWNCAST(CMiniFrameWnd, GetParentFrame()))
        StartFrameRedraw();
}

BOOL CVzToolBoxWnd::PreTranslateMessage(MSG* pMsg)
{
    // The tip control learns of mouse movement from the messages relayed here. Without this call
    // it would not notice the pointer resting on its tool.
    if ((m_dwToolBoxStyle & kStyleTips) && m_wndToolTip.GetSafeHwnd())
        m_wndToolTip.RelayEvent(pMsg);
    return CVzScrollWnd::PreTranslateMessage(pMsg);
}

// ---- Drag start ----

bool CVzToolBoxWnd::IsItemDragStart(TOOLBOX_ITEM_DATA* pItem, int xPress, int yPress, int x, int y, UINT)
{
    if (!pItem || pItem == &m_root)
        return false;
    const DWORD dwNeeded = pItem->IsGroup() ? kStyleDragCaptions : kStyleDragItems;
    // The distance must be exceeded on one axis. From a press at x = 50, a move to 59 is still a
    // click, while 60 starts a drag.
    return (m_dwToolBoxStyle & dwNeeded) &&
           (std::abs(x - xPress) > kDragStartDistance || std::abs(y - yPress) > kDragStartDistance);
}
