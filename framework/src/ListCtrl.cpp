// CListCtrl: creation, item and column helpers, selection walking and owner-draw reflection.
#include "framework/include/afxwin.h"
#include "framework/include/afxcmn.h"

// Turns typed calls into messages for the Win32 list view. Many helpers fill a zeroed LVITEM or
// LVCOLUMN, in which the mask names the fields that count, and send it or pass it to the overload
// that takes the structure. Window and image list handles that come back are turned into objects
// through FromHandle. Owner drawing arrives in OnChildNotify and goes on to DrawItem.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The list view class must be registered before a window of it can be created; if registration
    // fails, no creation is tried.
    return AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG) &&
           CWnd::Create(WC_LISTVIEW, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The extended styles are set by a call to the control, so the window has to exist first.
    if (!Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The list view's own extended styles, not the window's.
    if (dwExStyle != 0)
        SetExtendedStyle(dwExStyle);
    return TRUE;
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    LVITEM item = {};
    // Fields not named in the mask are ignored, which is why SetItemData can pass NULL and zeros
    // for all but lParam.
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.stateMask = nStateMask;
    item.state = nState;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return SetItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEM item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    // The result is the index the item really got, which in a sorted list can differ from nItem,
    // or -1 on failure.
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    LVITEM item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The control reports how much it copied, not how long the text is: grow until it fits.
    CString str;
    for (int nLen = 128;; nLen *= 2) {
        LVITEM item = {};
        item.iSubItem = nSubItem;
        item.cchTextMax = nLen;
        item.pszText = str.GetBufferSetLength(nLen);
        const int nCopied = int(SendMessage(LVM_GETITEMTEXT, WPARAM(nItem), reinterpret_cast<LPARAM>(&item)));
        str.ReleaseBuffer(nCopied);
        // One place is for the null, so a full buffer of 128 reports 127 and the text may have
        // been cut: the loop tries again with 256. A count of 126 or less proves that the text is
        // complete; an item that does not exist gives 0 and so an empty string.
        if (nCopied < nLen - 1)
            return str;
    }
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEM item = {};
    item.iSubItem = nSubItem;
    item.cchTextMax = nLen;
    item.pszText = lpszText;
    // Makes one attempt only: text longer than nLen - 1 characters is cut, and the count copied is
    // returned.
    return int(SendMessage(LVM_GETITEMTEXT, WPARAM(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    // The item's index travels in the message's wParam, so iItem can stay zero here.
    LVITEM item = {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszText);
    return BOOL(SendMessage(LVM_SETITEMTEXT, WPARAM(nItem), reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed lookup also gives 0, so callers cannot tell it from an item whose stored value is
    // 0.
    return GetItem(&item) ? DWORD_PTR(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    return SetItem(nItem, 0, LVIF_PARAM, NULL, 0, 0, 0, LPARAM(dwData));
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM item = {};
    // Only bits in the mask change. With LVIS_SELECTED as state and LVIS_SELECTED | LVIS_FOCUSED
    // as mask, the item is selected and loses the focus.
    item.stateMask = nMask;
    item.state = nState;
    return BOOL(SendMessage(LVM_SETITEMSTATE, WPARAM(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The message reads the wanted part of the item from left before it fills the rectangle, so
    // the caller's old value there is lost even on failure.
    lpRect->left = LONG(nCode);
    return BOOL(SendMessage(LVM_GETITEMRECT, WPARAM(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // Here too the input travels in the rectangle: the area in left and the column in top. A local
    // copy keeps ref unchanged if the call fails.
    RECT rect = {nArea, iSubItem, 0, 0};
    const BOOL bResult =
        BOOL(SendMessage(LVM_GETSUBITEMRECT, WPARAM(iItem), reinterpret_cast<LPARAM>(&rect)));
    if (bResult)
        ref = rect;
    return bResult;
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // A position is the item's index plus one, so that item 0 differs from the NULL that ends the
    // walk. Position 4 returns item 3; if item 7 is selected next, pos becomes 8, and if none is,
    // GetNextItem gives -1 and pos becomes NULL.
    const int nOldPos = int(reinterpret_cast<INT_PTR>(pos)) - 1;
    pos = reinterpret_cast<POSITION>(INT_PTR(1 + GetNextItem(nOldPos, LVNI_SELECTED)));
    return nOldPos;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info = {};
    info.pt = pt;
    const int nResult = HitTest(&info);
    if (pFlags != NULL)
        *pFlags = info.flags;
    return nResult;
}

CEdit* CListCtrl::EditLabel(int nItem)
{
    return static_cast<CEdit*>(
        CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_EDITLABEL, WPARAM(nItem)))));
}

CEdit* CListCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL))));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // For the width and the subitem -1 means not given: the mask bit stays off, and 0 remains a
    // usable value.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) const
{
    // With -1 the header supplies the count, so piArray needs room for one entry per column.
    if (iCount == -1) {
        CHeaderCtrl* pHeader = GetHeaderCtrl();
        if (pHeader == NULL)
            return FALSE;
        iCount = pHeader->GetItemCount();
    }
    return BOOL(SendMessage(LVM_GETCOLUMNORDERARRAY, WPARAM(iCount), reinterpret_cast<LPARAM>(piArray)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    return static_cast<CHeaderCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
}

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, WPARAM(nImageList))));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // The control returns the list it used before, not the new one.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(
        LVM_SETIMAGELIST, WPARAM(nImageListType), reinterpret_cast<LPARAM>(pImageList->GetSafeHandle()))));
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only drawing is handled here; other notifications take the base class's course.
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult != NULL)
        *pResult = TRUE;
    return TRUE;
}
