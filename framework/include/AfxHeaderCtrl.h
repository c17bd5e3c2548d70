// CHeaderCtrl: the common "SysHeader32" control.
#pragma once

#include "framework/include/AfxWnd.h"

// Wraps the header control's HDM_ messages: each inline query or change sends one message and
// casts the answer, so the window must have been created first. Pointers travel in LPARAM and are
// used during the call.
class CImageList;

class CHeaderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const { return int(SendMessage(HDM_GETITEMCOUNT)); }
    // The caller sets the mask in pHeaderItem beforehand to choose the fields to fetch; for text
    // it also supplies the buffer and its length.
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const
    {
        return BOOL(SendMessage(HDM_GETITEM, WPARAM(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
    }
    BOOL SetItem(int nPos, HDITEM* pHeaderItem)
    {
        return BOOL(SendMessage(HDM_SETITEM, WPARAM(nPos), reinterpret_cast<LPARAM>(pHeaderItem)));
    }
    // Returns the index of the new item or -1. A position past the end appends.
    int InsertItem(int nPos, HDITEM* phdi)
    {
        return int(SendMessage(HDM_INSERTITEM, WPARAM(nPos), reinterpret_cast<LPARAM>(phdi)));
    }
    BOOL DeleteItem(int nPos) { return BOOL(SendMessage(HDM_DELETEITEM, WPARAM(nPos))); }
    // Moves nothing itself: it fills the WINDOWPOS in pHeaderLayout, which the caller then
    // applies.
    BOOL Layout(HDLAYOUT* pHeaderLayout)
    {
        return BOOL(SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(pHeaderLayout)));
    }
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo)
    {
        return int(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(pHeaderHitTestInfo)));
    }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const
    {
        return BOOL(SendMessage(HDM_GETITEMRECT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpRect)));
    }
    // Fills piArray with item indexes in display order, left to right; iCount must cover all
    // items. {2, 0, 1} means that item 2 is shown first, and OrderToIndex(0) then gives 2.
    BOOL GetOrderArray(LPINT piArray, int iCount) const
    {
        return BOOL(SendMessage(HDM_GETORDERARRAY, WPARAM(iCount), reinterpret_cast<LPARAM>(piArray)));
    }
    BOOL SetOrderArray(int iCount, LPINT piArray)
    {
        return BOOL(SendMessage(HDM_SETORDERARRAY, WPARAM(iCount), reinterpret_cast<LPARAM>(piArray)));
    }
    int OrderToIndex(int nOrder) const { return int(SendMessage(HDM_ORDERTOINDEX, WPARAM(nOrder))); }
    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
    // TRUE marks the LPARAM as a packed point, FALSE in the overload below as a divider index.
    int SetHotDivider(CPoint pt) { return int(SendMessage(HDM_SETHOTDIVIDER, TRUE, MAKELPARAM(pt.x, pt.y))); }
    int SetHotDivider(int nIndex) { return int(SendMessage(HDM_SETHOTDIVIDER, FALSE, nIndex)); }
    // Override for items with HDF_OWNERDRAW; this version paints nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {}

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
