// CTabCtrl: the common "SysTabControl32" control.
#pragma once

#include "framework/include/AfxWnd.h"

// Drives a tab control through TCM_ messages, addressing tabs by zero-based index. Tabs, selection
// and sizes are held by the control, so the window must exist first. The control only draws the
// tabs: showing the page that belongs to the selected one is left to its owner, who can use
// AdjustRect to find the room for it.
class CImageList;

class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
    int GetItemCount() const { return int(SendMessage(TCM_GETITEMCOUNT)); }
    // The caller fills in mask first to choose the fields wanted; for text, pszText and cchTextMax
    // must also describe a buffer.
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const
    {
        return BOOL(SendMessage(TCM_GETITEM, WPARAM(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem)
    {
        return BOOL(SendMessage(TCM_SETITEM, WPARAM(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    // Must be called while the control has no tabs, since the size of the per-tab data cannot
    // change afterwards.
    BOOL SetItemExtra(int nBytes) { return BOOL(SendMessage(TCM_SETITEMEXTRA, WPARAM(nBytes))); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const
    {
        return BOOL(SendMessage(TCM_GETITEMRECT, WPARAM(nItem), reinterpret_cast<LPARAM>(lpRect)));
    }
    int GetCurSel() const { return int(SendMessage(TCM_GETCURSEL)); }
    // Answers the previous selection, or -1. The control sends no TCN_SELCHANGE for this, so the
    // caller must switch the page itself.
    int SetCurSel(int nItem) { return int(SendMessage(TCM_SETCURSEL, WPARAM(nItem))); }
    void SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, WPARAM(nItem)); }
    int GetCurFocus() const { return int(SendMessage(TCM_GETCURFOCUS)); }
    // Both sizes travel as 16-bit halves: 80 by 20 is sent as 0x00140050, and the old size is
    // unpacked the same way.
    CSize SetItemSize(CSize size)
    {
        const LRESULT l = SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
        return CSize(LOWORD(l), HIWORD(l));
    }
    void SetPadding(CSize size) { SendMessage(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
    int GetRowCount() const { return int(SendMessage(TCM_GETROWCOUNT)); }
    CToolTipCtrl* GetToolTips() const;
    void SetToolTips(CToolTipCtrl* pWndTip);
    int SetMinTabWidth(int cx) { return int(SendMessage(TCM_SETMINTABWIDTH, 0, cx)); }
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem)
    {
        return LONG(SendMessage(TCM_INSERTITEM, WPARAM(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    LONG InsertItem(int nItem, LPCTSTR lpszItem)
    {
        TCITEM item = {};
        item.mask = TCIF_TEXT;
        // The cast only satisfies TCITEM's non-const field; inserting reads the text and does not
        // write to it.
        item.pszText = const_cast<LPTSTR>(lpszItem);
        return InsertItem(nItem, &item);
    }
    // Later tabs move down by one: after DeleteItem(1), the former tab 2 is tab 1.
    BOOL DeleteItem(int nItem) { return BOOL(SendMessage(TCM_DELETEITEM, WPARAM(nItem))); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(TCM_DELETEALLITEMS)); }
    // Changes lpRect in place: TRUE turns a display area into the window rectangle around it,
    // FALSE does the reverse.
    void AdjustRect(BOOL bLarger, LPRECT lpRect)
    {
        SendMessage(TCM_ADJUSTRECT, bLarger, reinterpret_cast<LPARAM>(lpRect));
    }
    void RemoveImage(int nImage) { SendMessage(TCM_REMOVEIMAGE, WPARAM(nImage)); }
    int HitTest(TCHITTESTINFO* pHitTestInfo) const
    {
        return int(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
    }
    void DeselectAll(BOOL fExcludeFocus) { SendMessage(TCM_DESELECTALL, fExcludeFocus); }
    BOOL HighlightItem(int idItem, BOOL fHighlight = TRUE)
    {
        return BOOL(SendMessage(TCM_HIGHLIGHTITEM, WPARAM(idItem), MAKELPARAM(fHighlight, 0)));
    }
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {}

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
