// CVzHeaderCtrl: the toolkit's column header over the system header control. The native control keeps
// the items (widths, texts, formats, display order); this class paints every item through the theme
// (icon, sort arrow, optional button), hit-tests, resizes at dividers within per-item width limits,
// drags columns to a new place with a floating image and a drop marker, and notifies its parent of
// clicks, and shows the items' tips in the menu site's tip window. The list control uses it as its
// header and keeps its sort order in it.
#pragma once

#include "framework/include/afxcmn.h"

#include <vector>

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/controls/list/VzListCtrlDataSortOrder.h"
#include "toolkit/paint/VzPaintHeaderItemData.h"
#include "toolkit/paint/VzPmHolderBridge.h"

class CVzContentExpandWnd;
class CVzPopupMenuTipWnd;

class CVzHeaderCtrl : public CHeaderCtrl, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzHeaderCtrl)
public:
    struct EXTENDED_ITEM_DATA
    {
        static constexpr BYTE kNoDrag = 0x01;

        CVzCmdIcon m_iconItem;
        // An item whose button icon is not empty has a button at its right end.
        CVzCmdIcon m_iconButton;
        CString m_strTip, m_strTipButton;
        // An item with minimum >= maximum cannot be resized.
        int m_nExtentMin = 0, m_nExtentMax = 32767;
        BYTE m_nFlags = 0;

        bool CanResize() const { return m_nExtentMin < m_nExtentMax; }
    };

    // The parts of one item as the theme's metrics lay them out, in the record the theme paints from.
    using ITEM_LAYOUT = CVzPaintManager::PAINTHEADERITEMDATA;

    // Sent to the parent when an item's button is clicked: wParam the item, lParam the header object.
    static const UINT g_nMsgHeaderButtonClick;
    // Pixels on each side of an item boundary that count as its divider.
    static constexpr int kDividerWidth = 2;
    static constexpr int kNoPosition = -32767;
    // A rectangle below the item, without an icon.
    static constexpr int kDefaultTipStyle = 4;
    // Toolkit cursor resources: divider, divider of a zero-width item, drag with no drop position.
    static constexpr UINT kCursorDivider = 30262, kCursorDividerZeroWidth = 30263, kCursorNoDrop = 30290;

    CVzHeaderCtrl();
    ~CVzHeaderCtrl() override;

    // Item under the client point, -1 for none; on a divider of a resizable item the result is the item
    // the divider resizes (zero-width aware: a hidden item following it).
    virtual int HitTestHeader(CPoint point, bool* pbOnButton, bool* pbOnDivider, bool bZeroWidthAware);
    virtual void PaintHeaderBackground(CDC& dc, const RECT& rect);
    // The width and height the item needs to show its parts and whole text.
    virtual void CalcItemBestSize(SIZE& size, int nItem);
    virtual void ComputeItemLayout(int nItem, const RECT& rcItem, ITEM_LAYOUT& layout);
    // The layout through the theme's header metrics: the button cut from the right, the margins, the icon
    // from the left, and the sort arrow (for a sorted column, pSortRule its rule) from the right when it
    // fits. Sets the record's item, index, count, icons, source and part rectangles; the states stay as they
    // are.
    static void LayoutItemParts(CVzPaintManager& theme, CObject* pSource, int nItem, int nCount,
                                const RECT& rcItem, CVzCmdIcon& iconItem, CVzCmdIcon& iconButton,
                                const CVzListCtrlDataSortOrder::COLUMN_INFO* pSortRule, ITEM_LAYOUT& layout);
    virtual void PaintHeaderItem(CDC& dc, const HDITEM& item, int nItem, const RECT& rcItem, bool bDragging);
    // Button 0 left, 1 right, 2 middle.
    virtual void NotifyItemClick(int nItem, int nButton);
    virtual void NotifyButtonClick(int nItem);
    virtual void NotifyItemDblClick(int nItem);
    // Ends any press, resize or hover state.
    virtual void ResetTracking();
    // Screen position; kNoPosition takes the cursor's.
    virtual void UpdateHeaderCursor(int x = kNoPosition, int y = kNoPosition);
    virtual bool IsItemDraggable(int nItem);
    virtual CSize GetDragThreshold();
    // Where a column dropped at the client point goes: before the item answered, after the last item (the
    // item count) or nowhere (-1).
    virtual int GetDropIndex(CPoint point);
    // The modal column drag from the screen point of the press.
    virtual void TrackItemDrag(int nItem, int x, int y, bool bNotify);
    // Moves the item before the target (the item count: to the end) in the display order.
    virtual void MoveItem(int nItem, int nTarget);
    virtual void PaintDragImage(CDC& dc, const RECT& rect);
    virtual void GetSortOrder(CVzListCtrlDataSortOrder& order) const;
    virtual void SetSortOrder(const CVzListCtrlDataSortOrder& order);
    // The item's record, kept in step with the item count; raises CInvalidArgException outside the items.
    virtual EXTENDED_ITEM_DATA& GetExtendedItemData(int nItem);
    virtual int GetItemWidth(int nItem);
    // The menu site's shared tip window; null with tip style 0.
    virtual CVzPopupMenuTipWnd* GetTipWindow();
    // Shows the text for the rectangle (screen coordinates) while tips are on; hides the tip otherwise.
    virtual void ShowItemTip(CVzPopupMenuTipWnd* pTip, const RECT& rcScreen, const CString& strText);
    // Kept within the record's limits (the maximum wins over a larger minimum) and at least 0.
    virtual void SetItemWidth(int nItem, int nWidth, bool bRedraw);

    int ItemIndexToOrder(int nItem) const;
    int OrderToItemIndex(int nOrder) const;

    HWND GetBridgeWindow() const override { return m_hWnd; }
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;

    // State a test or a derived class reads.
    int GetHotItem() const { return m_nHotItem; }
    int GetPressedItem() const { return m_nPressedItem; }
    bool IsResizing() const { return m_nPressedItem >= 0 && (m_nTrackingFlags & kTrackingOnDivider) != 0; }

    // Item tips show only while this is set.
    bool m_bItemTips = true;
    // The shape of the tip window; 0: no tips.
    int m_nTipStyle = kDefaultTipStyle;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    void PostNcDestroy() override;

    static constexpr BYTE kTrackingOnButton = 0x1, kTrackingOnDivider = 0x2, kTrackingResetGuard = 0x4;

    CVzListCtrlDataSortOrder m_sortOrder;
    CArray<EXTENDED_ITEM_DATA, const EXTENDED_ITEM_DATA&> m_arrItemData;
    CPoint m_ptPress{kNoPosition, kNoPosition};
    int m_nHotItem = -1, m_nHotPosition = -1;
    bool m_bHotOnButton = false, m_bHotOnDivider = false;
    int m_nPressedItem = -1, m_nPressedPosition = -1;
    int m_nWidthAtPress = kNoPosition;
    BYTE m_nTrackingFlags = 0;
    // The item a drag image shows, -1 outside a drag.
    int m_nDragItem = -1;
    // The toolkit's own cursors among those below, made for this header and destroyed with it; the
    // system's shared cursors that stand in for a missing picture are not. Declared first: the cursors'
    // loading fills it.
    std::vector<HCURSOR> m_ownedCursors;
    HCURSOR m_hCursorNormal, m_hCursorDivider, m_hCursorDividerZeroWidth, m_hCursorDrag, m_hCursorNoDrop;

private:
    void SyncItemData();
    // The items' indexes in display order; false when there are none or the control does not answer.
    bool GetDisplayOrder(std::vector<int>& order) const;
    void Paint(CDC& dc);
    // The item as the control holds it (text, format, width), painted into the rectangle.
    void PaintItemAt(CDC& dc, int nItem, const RECT& rect, bool bDragging);
    // The HDHITTESTINFO answer of HDM_HITTEST.
    void HitTestItems(HDHITTESTINFO& info);
    // Whether the item at the display position has a readable rectangle of zero width.
    bool IsZeroWidthAt(int nOrder) const;
    bool SharesTopLevelWithActiveWindow() const;
    bool IsUnderPoint(CPoint ptScreen) const;
    LRESULT SendHeaderNotify(UINT nCode, int nItem, int nButton, HDITEM* pItem);
    // HDN_ITEMCHANGEDW with the width the item has (the parent sizes its column by it).
    void NotifyWidthChange(UINT nCode, int nItem, bool bLockParent);
    void RepaintParent();
    void OnLButtonDown(CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(CPoint point);
    void HoverAt(UINT nFlags, CPoint point);
    // The tip of the hot item's button or content, or none.
    void UpdateItemTip();
    // Hides the shared tip when this header shows it.
    void HideItemTip();
    // One step of the drag loop; false when the loop ends.
    bool DragLoopStep(CPoint ptStart, const RECT& rcDragWindow, CVzContentExpandWnd& dragWnd,
                      CVzContentExpandWnd& markerWnd, int& nTarget);
    bool ShowDropMarker(CVzContentExpandWnd& markerWnd, CVzContentExpandWnd& dragWnd, int nTarget);
};
