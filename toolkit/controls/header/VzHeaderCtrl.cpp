// CVzHeaderCtrl, in sections: construction and records; item widths and display order; layout and
// painting; hit testing and cursor; notifications; mouse (press, hover, resize, release); item tips;
// column drag; the window procedure.
#include "toolkit/controls/header/VzHeaderCtrl.h"

#include "toolkit/controls/expand/VzContentExpandWnd.h"
#include "toolkit/core/resources/VzRawCursor.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintHeaderItemData.h"
#include "toolkit/controls/VzPaintMessages.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/tips/VzPopupMenuTipWnd.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "framework/include/AfxWindowsX.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// Replaces the header control's own painting, hit testing and mouse handling with theme-drawn
// items that can carry an icon, a button, tips and width limits. WindowProc takes the messages
// first and keeps one extra record per item in step with insertions and deletions. A press, a
// hover and a resize share the tracking bits and the hot and pressed indices, which ResetTracking
// clears together. A press that moves far enough turns into a modal drag loop, which ends in a new
// display order. Item indices and display positions are different numbers throughout, converted
// through the control's order array.
IMPLEMENT_DYNCREATE(CVzHeaderCtrl, CHeaderCtrl)

const UINT CVzHeaderCtrl::g_nMsgHeaderButtonClick =
    ::RegisterWindowMessage(_T("CVzHeaderCtrl::g_nMsgHeaderButtonClick"));

namespace {

// Counts the terminator too, so a text buffer holds at most 1023 characters.
constexpr int kItemTextMax = 1024;
// Pixels in either direction: a press at x 100 is still a click at 102 and becomes a drag at 103.
constexpr int kDragThreshold = 3;
constexpr UINT kAllItemFields =
    HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_BITMAP | HDI_IMAGE | HDI_ORDER;

// A toolkit cursor from the program's resources, recorded as owned; else the system's shared one.
HCURSOR LoadToolkitCursor(UINT nId, LPCTSTR lpszFallback, std::vector<HCURSOR>& owned)
{
    // The vector is filled from the constructor's member initialisers, so the class has to declare
    // it ahead of the cursor members: members are initialised in declaration order, and the push
    // would otherwise go into a vector not yet constructed.
    if (HCURSOR hCursor = LoadRawCursorResource(nId)) {
        owned.push_back(hCursor);
        return hCursor;
    }
    return ::LoadCursor(nullptr, lpszFallback);
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

// Keeps the horizontal extent and centres the given height. In an area from 0 to 20, a height of
// 16 gives 2 to 18; a height of 24 sticks out evenly, from -2 to 22.
RECT CentredVertically(const RECT& area, int nHeight)
{
    RECT rect = area;
    rect.top = area.top + (area.bottom - area.top - nHeight) / 2;
    rect.bottom = rect.top + nHeight;
    return rect;
}

} // namespace

// ---- Construction and records ----

CVzHeaderCtrl::CVzHeaderCtrl()
    : m_hCursorNormal(::LoadCursor(nullptr, IDC_ARROW)),
      m_hCursorDivider(LoadToolkitCursor(kCursorDivider, IDC_SIZEWE, m_ownedCursors)),
      m_hCursorDividerZeroWidth(LoadToolkitCursor(kCursorDividerZeroWidth, IDC_SIZEWE, m_ownedCursors)),
      m_hCursorDrag(::LoadCursor(nullptr, IDC_ARROW)),
      m_hCursorNoDrop(LoadToolkitCursor(kCursorNoDrop, IDC_NO, m_ownedCursors))
{
    RegisterBridge(true);
}

// Destroys just the cursors that were created from the program's resources. Those from LoadCursor
// are shared by the system and must not be destroyed, which is why they are never put in the
// vector.
CVzHeaderCtrl::~CVzHeaderCtrl()
{
    UnregisterBridge();
    for (HCURSOR hCursor : m_ownedCursors)
        ::DestroyCursor(hCursor);
}

// Brings the number of records to the number of items, and to none without a window. It adds and
// cuts at the end, so it cannot tell which item came or went. The insert and delete cases in
// WindowProc therefore change the record at the right index themselves; without them the later
// items would take over their neighbours' icons, tips and limits.
void CVzHeaderCtrl::SyncItemData()
{
    const int nCount = m_hWnd ? std::max(GetItemCount(), 0) : 0;
    while (m_arrItemData.GetSize() < nCount)
        m_arrItemData.Add(EXTENDED_ITEM_DATA());
    if (m_arrItemData.GetSize() > nCount)
        m_arrItemData.SetSize(nCount);
}

// Throws on an index outside the items instead of returning a dummy record. The reference points
// into the array, so it must not be kept across an insertion or deletion of items.
CVzHeaderCtrl::EXTENDED_ITEM_DATA& CVzHeaderCtrl::GetExtendedItemData(int nItem)
{
    SyncItemData();
    if (nItem < 0 || nItem >= m_arrItemData.GetSize())
        AfxThrowInvalidArgException();
    return m_arrItemData[nItem];
}

void CVzHeaderCtrl::PreSubclassWindow()
{
    CHeaderCtrl::PreSubclassWindow();
    // Records of a window this object was attached to before say nothing about the new one.
    // SyncItemData later makes default records for items the new window already has.
    m_arrItemData.RemoveAll();
    ResetTracking();
}

void CVzHeaderCtrl::PostNcDestroy()
{
    m_arrItemData.RemoveAll();
    // The fields are set directly instead of through ResetTracking: with the window gone there is
    // no one to notify, no capture to release and nothing to repaint.
    m_nHotItem = m_nHotPosition = m_nPressedItem = m_nPressedPosition = -1;
    m_nTrackingFlags = 0;
    m_ptPress = CPoint(kNoPosition, kNoPosition);
    m_nWidthAtPress = kNoPosition;
    CHeaderCtrl::PostNcDestroy();
}

void CVzHeaderCtrl::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    CVzPmHolderBridge::OnPaintManagerChanged(pTheme);
    // The parent's whole client area is marked, not just the header's strip, and it is painted
    // when its next WM_PAINT arrives.
    if (m_hWnd && ::GetParent(m_hWnd))
        ::InvalidateRect(::GetParent(m_hWnd), nullptr, TRUE);
}

void CVzHeaderCtrl::GetSortOrder(CVzListCtrlDataSortOrder& order) const
{
    order = m_sortOrder;
}

void CVzHeaderCtrl::SetSortOrder(const CVzListCtrlDataSortOrder& order)
{
    m_sortOrder = order;
    if (m_hWnd) {
        Invalidate();
        // Paints the new arrows at once instead of when the message queue runs empty.
        UpdateWindow();
    }
}

// ---- Item widths and display order ----

int CVzHeaderCtrl::GetItemWidth(int nItem)
{
    // A failed query gives 0, the same answer as for a hidden column.
    HDITEM item = {};
    item.mask = HDI_WIDTH;
    return GetItem(nItem, &item) ? item.cxy : 0;
}

// Applies the item's limits before the control sees the width, so callers that need the real
// result read it back with GetItemWidth.
void CVzHeaderCtrl::SetItemWidth(int nItem, int nWidth, bool bRedraw)
{
    const EXTENDED_ITEM_DATA& data = GetExtendedItemData(nItem);
    // With limits 50 and 200, a request for 30 gives 50 and one for 500 gives 200. The maximum is
    // applied after the minimum and so wins if the two contradict each other; the outer bound
    // keeps the width from going negative.
    nWidth = std::max(std::min(std::max(nWidth, data.m_nExtentMin), data.m_nExtentMax), 0);
    if (nWidth == GetItemWidth(nItem))
        return;
    HDITEM item = {};
    item.mask = HDI_WIDTH;
    item.cxy = nWidth;
    SetItem(nItem, &item);
    if (bRedraw) {
        Invalidate();
        UpdateWindow();
    }
}

// Fills the vector so that the element at a display position is the index of the item shown there.
// It returns false for a header without items as well as for a failed query.
bool CVzHeaderCtrl::GetDisplayOrder(std::vector<int>& order) const
{
    order.assign(std::max(GetItemCount(), 0), 0);
    return !order.empty() && GetOrderArray(order.data(), int(order.size()));
}

// Searches the display order for the item and returns its position, or -1 for an unknown item. In
// the order 2, 0, 1 item 0 is at position 1.
int CVzHeaderCtrl::ItemIndexToOrder(int nItem) const
{
    std::vector<int> order;
    if (nItem < 0 || !GetDisplayOrder(order))
        return -1;
    const auto found = std::find(order.begin(), order.end(), nItem);
    return found == order.end() ? -1 : int(found - order.begin());
}

int CVzHeaderCtrl::OrderToItemIndex(int nOrder) const
{
    std::vector<int> order;
    if (nOrder < 0 || !GetDisplayOrder(order) || nOrder >= int(order.size()))
        return -1;
    return order[nOrder];
}

// Positions before the first or after the last item answer false, so callers can ask about a
// neighbour without checking the range first.
bool CVzHeaderCtrl::IsZeroWidthAt(int nOrder) const
{
    const int nItem = OrderToItemIndex(nOrder);
    RECT rect = {};
    return nItem >= 0 && GetItemRect(nItem, &rect) && Width(rect) == 0;
}

// Places the item in front of nTarget, which is an item index and not a position; the item count
// as target means the end.
void CVzHeaderCtrl::MoveItem(int nItem, int nTarget)
{
    const int nCount = GetItemCount();
    const int nFrom = ItemIndexToOrder(nItem);
    const int nTo = nTarget == nCount ? nCount : ItemIndexToOrder(nTarget);
    // In front of itself and in front of its right neighbour are both the place the item already
    // has, so the order array is left alone.
    if (nFrom < 0 || nTo < 0 || nTo == nFrom || nTo == nFrom + 1)
        return;
    std::vector<int> order;
    if (!GetDisplayOrder(order))
        return;
    // The rotation shifts the items in between by one place. In the order 0, 1, 2, 3, moving item
    // 3 in front of item 1 gives 0, 3, 1, 2; moving item 0 in front of item 3 gives 1, 2, 0, 3,
    // where the item lands just before the target.
    if (nTo < nFrom)
        std::rotate(order.begin() + nTo, order.begin() + nFrom, order.begin() + nFrom + 1);
    else
        std::rotate(order.begin() + nFrom, order.begin() + nFrom + 1, order.begin() + nTo);
    SetOrderArray(nCount, order.data());
}

// ---- Layout and painting ----

void CVzHeaderCtrl::LayoutItemParts(CVzPaintManager& theme, CObject* pSource, int nItem, int nCount,
                                    const RECT& rcItem, CVzCmdIcon& iconItem, CVzCmdIcon& iconButton,
                                    const CVzListCtrlDataSortOrder::COLUMN_INFO* pSortRule,
                                    ITEM_LAYOUT& layout)
{
    // Divides the item from the outside in: the button takes its strip at the right edge, the
    // margins shrink what is left, then the icon takes the left side and the sort arrow the right
    // side of the text area. The layout keeps pointers to the two icons, so it is good only as
    // long as the item's record stays where it is.
    layout.m_rcItem = rcItem;
    layout.m_rcIcon = layout.m_rcSortArrow = layout.m_rcButton = layout.m_rcButtonIcon = RECT{};
    layout.m_bSorted = layout.m_bAscending = false;
    layout.m_nItem = nItem;
    layout.m_nCount = nCount;
    layout.m_pIcon = &iconItem;
    layout.m_pButtonIcon = &iconButton;
    layout.m_pSource = pSource;
    RECT content = rcItem;
    if (!iconButton.IsEmpty()) {
        const SIZE size = iconButton.GetSize();
        int nLeft = 0, nRight = 0;
        theme.GetHeaderButtonMargins(nLeft, nRight, nItem, nCount, pSource);
        // The strip comes off before the item margins, so the button reaches the item's right edge
        // and full height. For an item from 0 to 100 with a 16 pixel icon and margins of 2 and 2,
        // the content ends at 80, the button covers 80 to 100 and its icon 82 to 98.
        content.right -= size.cx + nLeft + nRight;
        layout.m_rcButton = RECT{content.right, rcItem.top, rcItem.right, rcItem.bottom};
        layout.m_rcButtonIcon =
            RECT{layout.m_rcButton.left + nLeft, rcItem.top, layout.m_rcButton.right - nRight, rcItem.bottom};
        if (layout.m_rcButtonIcon.bottom - layout.m_rcButtonIcon.top != size.cy)
            layout.m_rcButtonIcon = CentredVertically(layout.m_rcButtonIcon, size.cy);
    }
    RECT margins = {};
    theme.GetHeaderItemMargins(margins, nItem, nCount, pSource);
    content.left += margins.left;
    content.top += margins.top;
    content.right -= margins.right;
    content.bottom -= margins.bottom;
    layout.m_rcContent = content;
    layout.m_rcText = content;
    if (!iconItem.IsEmpty()) {
        const SIZE size = iconItem.GetSize();
        layout.m_rcText.left += size.cx + theme.GetHeaderIconSpacing(nItem, nCount, pSource);
        layout.m_rcIcon = CentredVertically(
            RECT{content.left, content.top, content.left + size.cx, content.bottom}, size.cy);
    }
    if (!pSortRule)
        return;
    const int nArrowWidth = theme.GetHeaderSortArrowWidth(nItem, nCount, pSource);
    const RECT arrow = {layout.m_rcText.right - nArrowWidth, layout.m_rcText.top, layout.m_rcText.right,
                        layout.m_rcText.bottom};
    // The arrow is left out where the text area would become narrower than the arrow.
    if (layout.m_rcText.left <= arrow.left) {
        // With a text area from 10 to 60, an arrow 8 wide and a spacing of 4, the arrow covers 52
        // to 60 and the text ends at 48. If there is no room, m_bSorted stays false and the item
        // is painted like an unsorted one.
        layout.m_rcSortArrow = arrow;
        layout.m_rcText.right = arrow.left - theme.GetHeaderSortArrowSpacing(nItem, nCount, pSource);
        layout.m_bSorted = true;
        layout.m_bAscending = pSortRule->IsAscending();
    }
}

void CVzHeaderCtrl::ComputeItemLayout(int nItem, const RECT& rcItem, ITEM_LAYOUT& layout)
{
    EXTENDED_ITEM_DATA& data = GetExtendedItemData(nItem);
    // A negative result means that the column takes no part in the sort, and the layout then gets
    // no rule and no arrow.
    const int nRule = m_sortOrder.IndexOfColumn(nItem);
    LayoutItemParts(*GetBridgePaintManager(), this, nItem, GetItemCount(), rcItem, data.m_iconItem,
                    data.m_iconButton, nRule >= 0 ? &m_sortOrder.GetAt(nRule) : nullptr, layout);
}

// Adds up the widths of the parts that LayoutItemParts places side by side and takes the tallest
// for the height, then adds the margins. A 20 pixel button strip, a 50 pixel text and margins of 4
// on both sides give 78. A part added to the layout has to be added here too.
void CVzHeaderCtrl::CalcItemBestSize(SIZE& size, int nItem)
{
    CVzPaintManager* pTheme = GetBridgePaintManager();
    EXTENDED_ITEM_DATA& data = GetExtendedItemData(nItem);
    const int nCount = GetItemCount();
    int cx = 0, cy = 0;
    if (!data.m_iconButton.IsEmpty()) {
        int nLeft = 0, nRight = 0;
        pTheme->GetHeaderButtonMargins(nLeft, nRight, nItem, nCount, this);
        cx += data.m_iconButton.GetSize().cx + nLeft + nRight;
        cy = std::max(cy, int(data.m_iconButton.GetSize().cy));
    }
    if (!data.m_iconItem.IsEmpty()) {
        cx += data.m_iconItem.GetSize().cx + pTheme->GetHeaderIconSpacing(nItem, nCount, this);
        cy = std::max(cy, int(data.m_iconItem.GetSize().cy));
    }
    // Counted for every sorted column, even if the arrow is left out at the present width, so that
    // it fits once the item has its best size.
    if (m_sortOrder.IndexOfColumn(nItem) >= 0)
        cx += pTheme->GetHeaderSortArrowSpacing(nItem, nCount, this) +
              pTheme->GetHeaderSortArrowWidth(nItem, nCount, this);
    WCHAR szText[kItemTextMax] = {};
    HDITEM item = {};
    item.mask = HDI_TEXT;
    item.pszText = szText;
    item.cchTextMax = kItemTextMax;
    // An item without text adds neither width nor height, and no device context is fetched for it.
    if (GetItem(nItem, &item) && szText[0]) {
        CClientDC dc(this);
        RECT rcText = {};
        CVzPaintManager::stat_CalcTextRect(rcText, dc, HFONT(pTheme->fontNormal.GetSafeHandle()), szText,
                                           DT_SINGLELINE | DT_CALCRECT);
        cx += Width(rcText);
        cy = std::max(cy, int(rcText.bottom - rcText.top));
    }
    RECT margins = {};
    pTheme->GetHeaderItemMargins(margins, nItem, nCount, this);
    size.cx = cx + margins.left + margins.right;
    size.cy = std::max(cy, 0) + margins.top + margins.bottom;
}

void CVzHeaderCtrl::PaintHeaderBackground(CDC& dc, const RECT& rect)
{
    GetBridgePaintManager()->PaintHeaderBackground(dc, rect, this);
}

void CVzHeaderCtrl::PaintHeaderItem(CDC& dc, const HDITEM& item, int nItem, const RECT& rcItem,
                                    bool bDragging)
{
    CVzPaintManager::PAINTHEADERITEMDATA paint;
    ComputeItemLayout(nItem, rcItem, paint);
    // A drag picture shows no hover or press state, nor does any item while the pointer is on a
    // divider: a resize concerns the edge and not the item's face.
    const bool bStates = !bDragging && !(m_nTrackingFlags & kTrackingOnDivider);
    // During a press no other item lights up. With item 2 pressed and the pointer over item 3,
    // item 3 is the hot item but is painted plain, and item 2 keeps its pressed look.
    paint.m_bHot = bStates && nItem == m_nHotItem && (m_nPressedItem < 0 || m_nPressedItem == nItem);
    paint.m_bPressed = bStates && nItem == m_nPressedItem;
    paint.m_bButtonStates = bStates && (m_nTrackingFlags & kTrackingOnButton) != 0;
    paint.m_lpszText = (item.mask & HDI_TEXT) ? item.pszText : nullptr;
    paint.PaintWith(*GetBridgePaintManager(), dc);
}

void CVzHeaderCtrl::PaintItemAt(CDC& dc, int nItem, const RECT& rect, bool bDragging)
{
    WCHAR szText[kItemTextMax] = {};
    HDITEM item = {};
    item.mask = kAllItemFields;
    item.pszText = szText;
    item.cchTextMax = kItemTextMax;
    if (GetItem(nItem, &item))
        PaintHeaderItem(dc, item, nItem, rect, bDragging);
}

void CVzHeaderCtrl::Paint(CDC& dc)
{
    RECT rcClient = {};
    GetClientRect(&rcClient);
    // Background and items are composed here first. This goes with WM_ERASEBKGND, which is
    // answered without drawing: the background painted below covers the whole client area.
    CVzMemoryDC memoryDC(&dc, &rcClient);
    PaintHeaderBackground(memoryDC, rcClient);
    const int nCount = GetItemCount();
    for (int nItem = 0; nItem < nCount; ++nItem) {
        RECT rcItem = {};
        if (GetItemRect(nItem, &rcItem) && memoryDC.RectVisible(&rcItem))
            PaintItemAt(memoryDC, nItem, rcItem, false);
    }
}

// Called when a CVzContentExpandWnd asks the header for its content during a drag. Outside a drag
// m_nDragItem is -1 and the background alone is painted.
void CVzHeaderCtrl::PaintDragImage(CDC& dc, const RECT& rect)
{
    PaintHeaderBackground(dc, rect);
    if (m_nDragItem >= 0 && m_nDragItem < GetItemCount())
        PaintItemAt(dc, m_nDragItem, rect, true);
}

// ---- Hit testing and cursor ----

void CVzHeaderCtrl::HitTestItems(HDHITTESTINFO& info)
{
    info.iItem = -1;
    info.flags = HHT_NOWHERE;
    RECT rcClient = {};
    GetClientRect(&rcClient);
    if (info.pt.y < rcClient.top || info.pt.y >= rcClient.bottom) {
        // Above and below are told apart, but a point beside the items on the header's own height
        // stays HHT_NOWHERE.
        info.flags = info.pt.y < rcClient.top ? HHT_ABOVE : HHT_BELOW;
        return;
    }
    const int nCount = GetItemCount();
    for (int nItem = 0; nItem < nCount; ++nItem) {
        RECT rcItem = {};
        // PtInRect leaves out the right edge, so a zero-width item is never the one found. It
        // shows itself just through the HHT_ONDIVOPEN flag of the items next to it.
        if (!GetItemRect(nItem, &rcItem) || !::PtInRect(&rcItem, info.pt))
            continue;
        info.iItem = nItem;
        info.flags = 0;
        const int nOrder = ItemIndexToOrder(nItem);
        if (info.pt.x < rcItem.left + kDividerWidth) {
            info.flags |= HHT_ONDIVIDER;
            if (nOrder > 0 && IsZeroWidthAt(nOrder - 1))
                info.flags |= HHT_ONDIVOPEN;
        }
        if (info.pt.x >= rcItem.right - kDividerWidth) {
            info.flags |= HHT_ONDIVIDER;
            if (nOrder >= 0 && IsZeroWidthAt(nOrder + 1))
                info.flags |= HHT_ONDIVOPEN;
        }
        return;
    }
}

// Returns the item an action at the point would concern, which on a divider is the one to be
// resized and not always the one under the point. With items A and B side by side, the first
// pixels of B answer A with the divider flag set. Both flag pointers may be null.
int CVzHeaderCtrl::HitTestHeader(CPoint point, bool* pbOnButton, bool* pbOnDivider, bool bZeroWidthAware)
{
    bool bOnButton = false, bOnDivider = false;
    HDHITTESTINFO info = {};
    info.pt = point;
    HitTestItems(info);
    int nResult = info.iItem;
    if (nResult >= 0) {
        RECT rcItem = {};
        GetItemRect(nResult, &rcItem);
        ITEM_LAYOUT layout;
        ComputeItemLayout(nResult, rcItem, layout);
        bOnButton = ::PtInRect(&layout.m_rcButton, point) != FALSE;
        const int nOrder = ItemIndexToOrder(nResult);
        int nDivider = -1;
        // The right edge is checked first, so it wins in an item so narrow that both edge zones
        // overlap. The left edge of the first item has no neighbour to resize and counts as the
        // item's face.
        if (point.x >= rcItem.right - kDividerWidth)
            nDivider = nResult;
        else if (nOrder > 0 && point.x < rcItem.left + kDividerWidth)
            nDivider = OrderToItemIndex(nOrder - 1);
        // An item that may not be resized offers no divider: the edge answers with that item and
        // the divider flag stays false, so no resize can start from it.
        if (nDivider >= 0 && !GetExtendedItemData(nDivider).CanResize()) {
            nResult = nDivider;
        } else if (nDivider >= 0) {
            // Hidden columns after the divider are the ones a drag there can widen again; the walk
            // stops before item 0.
            for (int nNext = ItemIndexToOrder(nDivider) + 1;
                 bZeroWidthAware && OrderToItemIndex(nNext) != 0 && IsZeroWidthAt(nNext); ++nNext)
                nDivider = OrderToItemIndex(nNext);
            nResult = nDivider;
            bOnDivider = true;
            bOnButton = false;
        }
    }
    if (pbOnButton)
        *pbOnButton = bOnButton;
    if (pbOnDivider)
        *pbOnDivider = bOnDivider;
    return nResult;
}

bool CVzHeaderCtrl::SharesTopLevelWithActiveWindow() const
{
    HWND hWndActive = ::GetActiveWindow();
    if (!hWndActive || !m_hWnd)
        return false;
    // Comparing root owners makes the header respond also while a dialog owned by the same main
    // window is active. GetActiveWindow knows just the calling thread's windows and gives null
    // while another program is in front, so hovering has no effect then.
    return ::GetAncestor(hWndActive, GA_ROOTOWNER) == ::GetAncestor(m_hWnd, GA_ROOTOWNER);
}

bool CVzHeaderCtrl::IsUnderPoint(CPoint ptScreen) const
{
    // False where another window covers the header, even if the point lies inside its rectangle.
    // With the mouse captured, moves over other windows arrive here too, which is why the check is
    // needed.
    return ::WindowFromPoint(ptScreen) == m_hWnd;
}

void CVzHeaderCtrl::UpdateHeaderCursor(int x, int y)
{
    CPoint ptScreen(x, y);
    // Either coordinate left at kNoPosition makes the real cursor position count; otherwise the
    // values are screen coordinates.
    if (x == kNoPosition || y == kNoPosition)
        ::GetCursorPos(&ptScreen);
    if (!IsUnderPoint(ptScreen))
        return;
    HCURSOR hCursor = m_hCursorNormal;
    // The divider cursor is kept without a hit test, because the pointer leaves the edge once the
    // width stops at its limit.
    if (IsResizing()) {
        hCursor = m_hCursorDivider;
    } else if (SharesTopLevelWithActiveWindow()) {
        CPoint point = ptScreen;
        ScreenToClient(&point);
        bool bOnDivider = false;
        const int nItem = HitTestHeader(point, nullptr, &bOnDivider, true);
        RECT rcItem = {};
        if (bOnDivider && ItemIndexToOrder(nItem) >= 0 && GetItemRect(nItem, &rcItem))
            hCursor = Width(rcItem) == 0 ? m_hCursorDividerZeroWidth : m_hCursorDivider;
    }
    ::SetCursor(hCursor);
}

// ---- Notifications ----

LRESULT CVzHeaderCtrl::SendHeaderNotify(UINT nCode, int nItem, int nButton, HDITEM* pItem)
{
    HWND hWndParent = ::GetParent(m_hWnd);
    if (!hWndParent)
        return 0;
    HDITEM empty = {};
    NMHEADER notify = {};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = UINT_PTR(::GetDlgCtrlID(m_hWnd));
    notify.hdr.code = nCode;
    notify.iItem = nItem;
    notify.iButton = nButton;
    // The parent always gets a valid item pointer. Without data it points to an item whose mask is
    // 0, meaning that no field is filled.
    notify.pitem = pItem ? pItem : &empty;
    return ::SendMessage(hWndParent, WM_NOTIFY, notify.hdr.idFrom, LPARAM(&notify));
}

void CVzHeaderCtrl::NotifyWidthChange(UINT nCode, int nItem, bool bLockParent)
{
    HDITEM item = {};
    item.mask = HDI_WIDTH;
    // The width the item got after its limits, which the parent's column must follow.
    item.cxy = GetItemWidth(nItem);
    HWND hWndParent = ::GetParent(m_hWnd);
    // Holds back the parent's drawing while it handles the notification. Just one window in the
    // system can be locked this way at a time, so the lock is lifted straight after the call.
    if (bLockParent && hWndParent)
        ::LockWindowUpdate(hWndParent);
    SendHeaderNotify(nCode, nItem, 0, &item);
    if (bLockParent && hWndParent)
        ::LockWindowUpdate(nullptr);
}

void CVzHeaderCtrl::RepaintParent()
{
    HWND hWndParent = ::GetParent(m_hWnd);
    if (hWndParent && ::IsWindowVisible(hWndParent))
        ::RedrawWindow(hWndParent, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// nButton is 0 for the left, 1 for the right and 2 for the middle mouse button.
void CVzHeaderCtrl::NotifyItemClick(int nItem, int nButton)
{
    SendHeaderNotify(HDN_ITEMCLICK, nItem, nButton, nullptr);
}

void CVzHeaderCtrl::NotifyButtonClick(int nItem)
{
    // The message carries the item index and the address of this control object, which has meaning
    // only inside the same process.
    if (HWND hWndParent = ::GetParent(m_hWnd))
        ::SendMessage(hWndParent, g_nMsgHeaderButtonClick, WPARAM(nItem), LPARAM(this));
}

void CVzHeaderCtrl::NotifyItemDblClick(int nItem)
{
    SendHeaderNotify(HDN_ITEMDBLCLICK, nItem, 0, nullptr);
}

// ---- Mouse ----

void CVzHeaderCtrl::ResetTracking()
{
    // ReleaseCapture below sends WM_CAPTURECHANGED to this window, and that leads back here; the
    // parent's handlers may do so as well. The guard bit turns such nested calls into no-ops.
    if (m_nTrackingFlags & kTrackingResetGuard)
        return;
    m_nTrackingFlags |= kTrackingResetGuard;
    // A finished resize is reported first, while m_nPressedItem still names the column. A divider
    // that was merely hovered has no pressed item and sends nothing.
    if ((m_nTrackingFlags & kTrackingOnDivider) && m_nPressedItem >= 0 && m_hWnd && ::GetParent(m_hWnd)) {
        NotifyWidthChange(HDN_ENDTRACK, m_nPressedItem, true);
        NotifyWidthChange(HDN_ITEMCHANGED, m_nPressedItem, false);
        RepaintParent();
    }
    const bool bHadState = m_nHotItem >= 0 || m_nPressedItem >= 0;
    m_nHotItem = m_nHotPosition = m_nPressedItem = m_nPressedPosition = -1;
    m_ptPress = CPoint(kNoPosition, kNoPosition);
    m_nWidthAtPress = kNoPosition;
    // Drops the button and divider bits but keeps the guard until the capture is released.
    m_nTrackingFlags = kTrackingResetGuard;
    if (m_hWnd && bHadState)
        Invalidate();
    if (m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_nTrackingFlags = 0;
}

void CVzHeaderCtrl::OnLButtonDown(CPoint point)
{
    // The old press is cleared before the hit test, so a press beside the items leaves no stale
    // item behind for the following moves.
    m_nPressedItem = m_nPressedPosition = -1;
    m_ptPress = CPoint(kNoPosition, kNoPosition);
    m_nWidthAtPress = kNoPosition;
    m_nTrackingFlags &= ~(kTrackingOnButton | kTrackingOnDivider);
    HWND hWndForeground = ::GetForegroundWindow();
    if (hWndForeground != m_hWnd && !::IsChild(hWndForeground, m_hWnd))
        ::SetForegroundWindow(::GetAncestor(m_hWnd, GA_ROOT));
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    UpdateHeaderCursor(ptScreen.x, ptScreen.y);
    bool bOnButton = false, bOnDivider = false;
    const int nItem = HitTestHeader(point, &bOnButton, &bOnDivider, true);
    if (nItem < 0)
        return;
    m_nPressedItem = nItem;
    m_nPressedPosition = ItemIndexToOrder(nItem);
    // Screen coordinates, so that the distance moved stays right even if the header itself shifts
    // during the press.
    m_ptPress = ptScreen;
    // A resize works from this width and not from the last one, so steps lost at a width limit do
    // not add up.
    m_nWidthAtPress = GetItemWidth(nItem);
    if (bOnButton)
        m_nTrackingFlags |= kTrackingOnButton;
    if (bOnDivider)
        m_nTrackingFlags |= kTrackingOnDivider;
    Invalidate();
    UpdateWindow();
    // A hovered header holds the capture already: taking it again would report a capture change to the
    // header itself, which ends the press at once.
    if (::GetCapture() != m_hWnd)
        ::SetCapture(m_hWnd);
    HideItemTip();
    if (bOnDivider)
        SendHeaderNotify(HDN_BEGINTRACK, nItem, 0, nullptr);
}

// With an item pressed, a move continues a resize or, past the threshold, starts a drag. Any other
// move is treated as hovering.
void CVzHeaderCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_nPressedItem >= 0) {
        HideItemTip();
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (m_nTrackingFlags & kTrackingOnDivider) {
            // A column 100 wide pressed at x 400 becomes 130 wide when the pointer reaches 430,
            // before the limits in SetItemWidth.
            SetItemWidth(m_nPressedItem, m_nWidthAtPress + ptScreen.x - m_ptPress.x, true);
            UpdateHeaderCursor(ptScreen.x, ptScreen.y);
            NotifyWidthChange(HDN_TRACK, m_nPressedItem, true);
            NotifyWidthChange(HDN_ITEMCHANGED, m_nPressedItem, false);
            RepaintParent();
            return;
        }
        const CSize threshold = GetDragThreshold();
        if (!(m_nTrackingFlags & kTrackingOnButton) && IsItemDraggable(m_nPressedItem) &&
            (std::abs(ptScreen.x - m_ptPress.x) >= threshold.cx ||
             std::abs(ptScreen.y - m_ptPress.y) >= threshold.cy)) {
            // Runs the whole drag and returns when it is over. The window may be gone by then, so
            // nothing may follow but the return.
            TrackItemDrag(m_nPressedItem, m_ptPress.x, m_ptPress.y, true);
            return;
        }
    }
    HoverAt(nFlags, point);
}

// Finds the item under the pointer and, only if something changed, updates the hot item, the
// capture, the tip and the cursor. During a press it leaves the button and divider bits alone,
// because they then describe where the press began.
void CVzHeaderCtrl::HoverAt(UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    int nHot = -1;
    bool bOnButton = false, bOnDivider = false;
    // A covered header or one in an inactive window has no hot item, which also lets go of the
    // capture below.
    if (SharesTopLevelWithActiveWindow() && IsUnderPoint(ptScreen))
        nHot = HitTestHeader(point, &bOnButton, &bOnDivider, true);
    const bool bPressed = m_nPressedItem >= 0;
    bool bChanged = nHot != m_nHotItem;
    if (!bPressed) {
        // Without a press the hover state lives in the tracking bits that painting reads.
        bChanged = bChanged || bOnButton != ((m_nTrackingFlags & kTrackingOnButton) != 0) ||
                   (bOnDivider != ((m_nTrackingFlags & kTrackingOnDivider) != 0) && !(nFlags & MK_LBUTTON));
    }
    if (!bChanged)
        return;
    m_nHotItem = nHot;
    m_nHotPosition = ItemIndexToOrder(nHot);
    if (!bPressed) {
        m_nTrackingFlags &= ~(kTrackingOnButton | kTrackingOnDivider);
        m_nTrackingFlags |= (bOnButton ? kTrackingOnButton : 0) | (bOnDivider ? kTrackingOnDivider : 0);
    }
    if (bOnDivider && nHot >= 0)
        SendHeaderNotify(HDN_BEGINTRACK, nHot, 0, nullptr);
    if (!bPressed) {
        // The capture lets the header see the pointer leave: the first move outside finds no item,
        // and the capture is given up again. Without it the last item would stay lit.
        if (nHot >= 0 && ::GetCapture() != m_hWnd)
            ::SetCapture(m_hWnd);
        else if (nHot < 0 && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        UpdateItemTip();
    }
    // The notification above runs the parent's code, which may have destroyed the header.
    if (::IsWindow(m_hWnd)) {
        Invalidate();
        UpdateHeaderCursor(ptScreen.x, ptScreen.y);
    }
}

// ---- Item tips ----

CVzPopupMenuTipWnd* CVzHeaderCtrl::GetTipWindow()
{
    // The tip window comes from the menu site and is not this header's own, so it can be showing
    // something for another window. A style of 0 turns the header's tips off.
    return m_nTipStyle != 0 ? CVzPopupMenuWnd::GetSite().GetTipWnd() : nullptr;
}

void CVzHeaderCtrl::ShowItemTip(CVzPopupMenuTipWnd* pTip, const RECT& rcScreen, const CString& strText)
{
    // An empty text hides the tip, which is how UpdateItemTip removes it when no item is hot.
    if (!m_bItemTips || strText.IsEmpty()) {
        HideItemTip();
        return;
    }
    pTip->SetText(strText);
    pTip->SetShapeKind(m_nTipStyle);
    pTip->ShowForRect(m_hWnd, rcScreen);
}

void CVzHeaderCtrl::UpdateItemTip()
{
    if (!m_bItemTips || CVzPopupMenuWnd::stat_IsTopMenuOpen())
        return;
    CVzPopupMenuTipWnd* pTip = GetTipWindow();
    if (pTip == nullptr)
        return;
    CString strText;
    RECT rcSpan = {};
    RECT rcItem = {};
    if (m_nHotItem >= 0 && GetItemRect(m_nHotItem, &rcItem)) {
        ITEM_LAYOUT layout;
        ComputeItemLayout(m_nHotItem, rcItem, layout);
        const bool bOnButton = (m_nTrackingFlags & kTrackingOnButton) != 0;
        const EXTENDED_ITEM_DATA& data = GetExtendedItemData(m_nHotItem);
        // The button has its own text and its own rectangle; elsewhere in the item the tip belongs
        // to the content area, which leaves the button's strip out.
        strText = bOnButton ? data.m_strTipButton : data.m_strTip;
        rcSpan = bOnButton ? layout.m_rcButton : layout.m_rcContent;
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rcSpan), 2);
    }
    ShowItemTip(pTip, rcSpan, strText);
}

void CVzHeaderCtrl::HideItemTip()
{
    CVzPopupMenuTipWnd* pTip = GetTipWindow();
    // Hides the tip only if this header was the last to show it, so that another window's tip is
    // not taken away.
    if (pTip != nullptr && pTip->GetSafeHwnd() != nullptr && pTip->GetOwnerWnd() == m_hWnd)
        pTip->Hide();
}

void CVzHeaderCtrl::OnLButtonUp(CPoint point)
{
    if (m_nPressedItem < 0)
        return;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // A release outside the header gives -1, which never equals the pressed item, so moving off
    // before letting go cancels the click.
    const int nItem = IsUnderPoint(ptScreen) ? HitTestHeader(point, nullptr, nullptr, true) : -1;
    const bool bClick = nItem == m_nPressedItem && !(m_nTrackingFlags & kTrackingOnDivider);
    const bool bOnButton = (m_nTrackingFlags & kTrackingOnButton) != 0;
    // The answers are taken before this clears the tracking bits, and the click is sent after it.
    // The parent's handler then finds the capture released and may open a dialog or change the
    // items. For a resize this call reports the end of the track.
    ResetTracking();
    if (!bClick)
        return;
    if (bOnButton)
        NotifyButtonClick(nItem);
    else
        NotifyItemClick(nItem, 0);
}

// ---- Column drag ----

bool CVzHeaderCtrl::IsItemDraggable(int nItem)
{
    HWND hWndParent = ::GetParent(m_hWnd);
    TCHAR szClass[32] = {};
    bool bAllowed = false;
    if (hWndParent && ::GetClassName(hWndParent, szClass, int(std::size(szClass))) &&
        lstrcmpi(szClass, WC_LISTVIEW) == 0)
        bAllowed =
            (::SendMessage(hWndParent, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_HEADERDRAGDROP) != 0;
    else
        bAllowed = (GetStyle() & HDS_DRAGDROP) != 0;
    if (!bAllowed)
        return false;
    if (nItem < 0)
        return true;
    return nItem < GetItemCount() && !(GetExtendedItemData(nItem).m_nFlags & EXTENDED_ITEM_DATA::kNoDrag);
}

CSize CVzHeaderCtrl::GetDragThreshold()
{
    return CSize(kDragThreshold, kDragThreshold);
}

// Returns the item in front of which a drop would land, the item count for the end, or -1 where
// dropping is not possible. This is the form that MoveItem takes as its target.
int CVzHeaderCtrl::GetDropIndex(CPoint point)
{
    const int nCount = GetItemCount();
    if (nCount <= 0)
        return -1;
    HDHITTESTINFO info = {};
    info.pt = point;
    HitTestItems(info);
    if (info.iItem >= 0) {
        RECT rcItem = {};
        GetItemRect(info.iItem, &rcItem);
        // The nearer edge decides, and the exact middle goes to the left one. In an item from 100
        // to 200, x 150 means in front of this item and x 151 in front of the next one in display
        // order.
        if (point.x - rcItem.left <= rcItem.right - point.x)
            return info.iItem;
        const int nNext = ItemIndexToOrder(info.iItem) + 1;
        return nNext < nCount ? OrderToItemIndex(nNext) : nCount;
    }
    RECT rcClient = {}, rcLast = {};
    GetClientRect(&rcClient);
    if (point.y >= rcClient.top && point.y < rcClient.bottom &&
        GetItemRect(OrderToItemIndex(nCount - 1), &rcLast) && point.x >= rcLast.right)
        return nCount;
    return -1;
}

bool CVzHeaderCtrl::ShowDropMarker(CVzContentExpandWnd& markerWnd, CVzContentExpandWnd& dragWnd, int nTarget)
{
    const int nCount = GetItemCount();
    RECT rcItem = {};
    if (!GetItemRect(nTarget == nCount ? OrderToItemIndex(nCount - 1) : nTarget, &rcItem))
        return false;
    // The end has no item to stand in front of, so the marker goes to the right edge of the last
    // one. The rectangle passed on has no width, just the place and the height.
    const int x = nTarget == nCount ? rcItem.right : rcItem.left;
    if (!markerWnd.ShowOver(RECT{x, rcItem.top, x, rcItem.bottom}, this,
                            CVzContentExpandWnd::kDropMarkerFlags))
        return false;
    ::SetWindowPos(markerWnd.m_hWnd, dragWnd.m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

// Handles one message of the drag and returns false when the loop has to end. Messages are looked
// at before they are removed, so one that ends the drag without being taken out stays queued for
// its own window.
bool CVzHeaderCtrl::DragLoopStep(CPoint ptStart, const RECT& rcDragWindow, CVzContentExpandWnd& dragWnd,
                                 CVzContentExpandWnd& markerWnd, int& nTarget)
{
    if (!::IsWindow(m_hWnd))
        return false;
    MSG msg = {};
    if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        ::WaitMessage();
        // Nothing was queued: WaitMessage sleeps until something arrives, and the next step looks
        // at it.
        return true;
    }
    const bool bForHeader = msg.hwnd == m_hWnd;
    switch (msg.message) {
    case WM_MOUSEMOVE: {
        if (!bForHeader)
            return false;
        ::PeekMessage(&msg, m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
        // The message's own position, not the cursor's now: the drag follows the moves in order.
        const CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        ::SetWindowPos(dragWnd.m_hWnd, nullptr, rcDragWindow.left + ptScreen.x - ptStart.x,
                       rcDragWindow.top + ptScreen.y - ptStart.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const int nNewTarget = GetDropIndex(point);
        // The marker is placed again only when the target changes. If it cannot be shown, the
        // target becomes -1 and the next move tries again.
        if (nNewTarget != nTarget) {
            if (nNewTarget >= 0 && ShowDropMarker(markerWnd, dragWnd, nNewTarget)) {
                nTarget = nNewTarget;
                ::SetCursor(m_hCursorDrag);
            } else {
                markerWnd.Dismiss();
                nTarget = -1;
                ::SetCursor(m_hCursorNoDrop);
            }
        }
        // Both small windows and the header are painted here at once, since a steady stream of
        // mouse moves would hold back their WM_PAINT.
        dragWnd.UpdateWindow();
        if (markerWnd.m_hWnd)
            markerWnd.UpdateWindow();
        UpdateWindow();
        return true;
    }
    case WM_MOUSEWHEEL:
        // Wheel messages for the header are thrown away, so they scroll nothing during the drag.
        if (!bForHeader)
            return false;
        ::PeekMessage(&msg, m_hWnd, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE);
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        ::PeekMessage(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
        // The release is taken out of the queue, so OnLButtonUp never sees it and no click follows
        // the drop.
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_ACTIVATEAPP:
    case WM_CANCELMODE:
    case WM_CONTEXTMENU:
    case WM_SYSCOMMAND:
    case WM_QUIT:
        return false;
    case WM_KILLFOCUS:
        return !bForHeader;
    case WM_COMMAND:
        // Menus (0) and accelerators (1) end the drag; control notifications do not.
        return HIWORD(msg.wParam) > 1;
    case WM_CAPTURECHANGED:
        return HWND(msg.lParam) == m_hWnd;
    default:
        break;
    }
    // A key ends the loop and is removed, so the window with the focus does not act on it as well.
    if ((msg.message >= WM_KEYFIRST && msg.message <= WM_UNICHAR)) {
        ::PeekMessage(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
        return false;
    }
    if (msg.message >= WM_NCLBUTTONDOWN && msg.message <= WM_NCMBUTTONDBLCLK)
        return false;
    // Everything else is dispatched normally, which keeps other windows painting. A handler may
    // destroy the header, hence the second check.
    return AfxPumpMessage() && ::IsWindow(m_hWnd);
}

// Runs the drag from the parent's permission to the new order. x and y are the screen position of
// the press, the point from which the drag window's movement is measured.
void CVzHeaderCtrl::TrackItemDrag(int nItem, int x, int y, bool bNotify)
{
    // A nonzero answer from the parent refuses the drag before anything is shown. The press then
    // stays as it was.
    if (bNotify && ::GetParent(m_hWnd) && SendHeaderNotify(HDN_BEGINDRAG, nItem, 0, nullptr) != 0)
        return;
    RECT rcItem = {};
    if (!GetItemRect(nItem, &rcItem))
        return;
    HideItemTip();
    CVzContentExpandWnd dragWnd, markerWnd;
    // Set before the drag window appears, because that window gets its picture from the header
    // through PaintDragImage, which reads this index.
    m_nDragItem = nItem;
    dragWnd.ShowOver(rcItem, this, CVzContentExpandWnd::kDragImageFlags);
    RECT rcDragWindow = rcItem;
    if (dragWnd.m_hWnd)
        dragWnd.GetWindowRect(&rcDragWindow);
    ::SetCursor(m_hCursorDrag);
    int nTarget = -1;
    while (DragLoopStep(CPoint(x, y), rcDragWindow, dragWnd, markerWnd, nTarget)) {
    }
    markerWnd.Dismiss();
    dragWnd.Dismiss();
    m_nDragItem = -1;
    // The two helper windows are dismissed in any case, but the steps after this need the header's
    // window.
    if (!::IsWindow(m_hWnd))
        return;
    // Comes before the move, so that no hot or pressed position from the old order survives it.
    ResetTracking();
    UpdateHeaderCursor();
    if (nTarget >= 0)
        MoveItem(nItem, nTarget);
    if (bNotify)
        SendHeaderNotify(HDN_ENDDRAG, nItem, 0, nullptr);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---- Window procedure ----

LRESULT CVzHeaderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (AnswerPaintMessage(m_hWnd, message, wParam, [this](CDC& dc) { Paint(dc); }))
        return 0;
    // Computed for every message but meaningful only for client mouse messages. The macros keep
    // the sign, which matters because captured moves left of or above the header have negative
    // coordinates.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case HDM_HITTEST: {
        auto* pInfo = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (!pInfo)
            return -1;
        HitTestItems(*pInfo);
        return pInfo->iItem;
    }
    case HDM_INSERTITEM: {
        SyncItemData();
        // An index past the end appends: with 3 records, index 10 becomes 3.
        const int nIndex = std::clamp(int(wParam), 0, int(m_arrItemData.GetSize()));
        m_arrItemData.InsertAt(nIndex, EXTENDED_ITEM_DATA());
        const LRESULT lResult = CHeaderCtrl::WindowProc(message, wParam, lParam);
        // The control refused the item, so its record goes again and the later ones return to
        // their places.
        if (lResult < 0)
            m_arrItemData.RemoveAt(nIndex);
        ResetTracking();
        return lResult;
    }
    case HDM_DELETEITEM: {
        SyncItemData();
        if (int(wParam) >= 0 && int(wParam) < m_arrItemData.GetSize())
            m_arrItemData.RemoveAt(int(wParam));
        const LRESULT lResult = CHeaderCtrl::WindowProc(message, wParam, lParam);
        ResetTracking();
        return lResult;
    }
    case WM_LBUTTONDOWN:
        OnLButtonDown(point);
        // Not passed on, so the control's built-in click, resize and drag handling never starts
        // beside this one.
        return 0;
    case WM_LBUTTONDBLCLK: {
        bool bOnDivider = false;
        const int nItem = HitTestHeader(point, nullptr, &bOnDivider, true);
        if (nItem >= 0 && bOnDivider)
            NotifyItemDblClick(nItem);
        else
            // The second press of a quick double click arrives as this message.
            OnLButtonDown(point);
        return 0;
    }
    case WM_MOUSEMOVE:
        OnMouseMove(UINT(wParam), point);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(point);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        const int nItem = HitTestHeader(point, nullptr, nullptr, true);
        if (nItem >= 0) {
            // Any left press or resize is ended before the parent hears of the other button. These
            // clicks are reported on the press, not on the release.
            ResetTracking();
            NotifyItemClick(nItem, message == WM_RBUTTONDOWN ? 1 : 2);
        }
        return 0;
    }
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        // Since the right button's release is swallowed, default processing makes no
        // WM_CONTEXTMENU from it.
        return 0;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        ResetTracking();
        break;
    case WM_SETCURSOR:
        UpdateHeaderCursor();
        // TRUE stops further processing, which would otherwise put the class cursor back over the
        // one just set.
        return TRUE;
    case WM_WINDOWPOSCHANGING: {
        const LRESULT lResult = CHeaderCtrl::WindowProc(message, wParam, lParam);
        Invalidate();
        return lResult;
    }
    default:
        // A registered message has no constant value and cannot be a case label, so it is compared
        // here. wParam points to the device context and rectangle to paint.
        if (message == CVzContentExpandWnd::g_nMsgPaintItemContent && wParam) {
            const auto* pData = reinterpret_cast<const CVzContentExpandWnd::PAINTITEMCONTENTDATA*>(wParam);
            PaintDragImage(*pData->m_pDC, pData->m_rcItem);
            return 1;
        }
        break;
    }
    return CHeaderCtrl::WindowProc(message, wParam, lParam);
}
