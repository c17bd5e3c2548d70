// CVzListCtrl, in sections: construction and header; item helpers; sorting; column sizes; column state;
// painting and keys; the window procedure.
#include "toolkit/controls/list/VzListCtrl.h"

#include "toolkit/core/commands/VzCmdProfile.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/core/registry/VzRegistryArchive.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

// Runs a report list whose header is subclassed by the control: header clicks sort the rows,
// double clicks fit a column, and column widths, order, sort rules and view mode travel through an
// archive to the registry. Window messages enter at WindowProc, which answers header
// notifications, keys and painting itself and passes the rest to CListCtrl. The sort rules live in
// the header object, so clicking, sorting again and saving all read them from there. The header is
// attached late, by a posted message or on first use, so code that reaches it must test its window
// handle first.
IMPLEMENT_DYNCREATE(CVzListCtrl, CListCtrl)

namespace {

// The row state a sort moves with the row: everything but the overlay image bits 8 to 11.
constexpr UINT kMovedStateMask = 0xFF0F;
// Column-state mask bits.
constexpr DWORD kStateWidths = 1, kStateOrder = 2, kStateSortOrder = 4, kStateViewMode = 8;
// Accepts view modes 0 to 3, the values that fit LVS_TYPEMASK. A 4 would fall on the LVS_SINGLESEL
// bit when it is merged into the window style.
constexpr DWORD kViewModeCount = 4;

// The high bit of GetKeyState's short result marks a pressed key, hence the test for a negative
// value. It reflects the keyboard as of the message being handled, not the present instant.
bool IsKeyDown(int nVirtualKey)
{
    return ::GetKeyState(nVirtualKey) < 0;
}

} // namespace

// Loading and saving both build their key here, so the same three names lead back to the same
// state. Changing the literal would leave state that is already stored unreachable.
CString MakeListCtrlStateKey(LPCTSTR lpszCompany, LPCTSTR lpszProduct, LPCTSTR lpszProfile)
{
    return MakeProfileRegistryPath(lpszCompany, lpszProduct, lpszProfile, _T("CVzListCtrl"));
}

// ---- Construction and header ----

CVzListCtrl::CVzListCtrl()
{
    RegisterBridge(true);
}

CVzListCtrl::~CVzListCtrl()
{
    UnregisterBridge();
}

// The header may not exist yet at this point, so attaching to it waits for a posted message.
// WM_CREATE posts the same message; the second arrival does nothing, since EnsureHeaderSubclassed
// returns early once attached.
void CVzListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    PostMessage(kMsgSubclassHeader);
}

// Can be called repeatedly and at any time. It returns false while the list has no window or the
// list view has no header, and a later call tries again.
bool CVzListCtrl::EnsureHeaderSubclassed()
{
    if (m_wndHeader.m_hWnd)
        return true;
    if (!m_hWnd)
        return false;
    HWND hWndHeader = ListView_GetHeader(m_hWnd);
    return hWndHeader && m_wndHeader.SubclassWindow(hWndHeader);
}

// The pointer is never null, even when there is no header; callers tell the cases apart by the
// m_hWnd of the returned object.
CVzHeaderCtrl* CVzListCtrl::GetHeaderCtrl()
{
    EnsureHeaderSubclassed();
    return &m_wndHeader;
}

// ---- Item helpers ----

int CVzListCtrl::GetFocusedItem() const
{
    return m_hWnd ? GetNextItem(-1, LVNI_FOCUSED) : -1;
}

// Returns the item that had the focus before the call, or -1 without a window. An index out of
// range changes nothing. Without bExclusive other rows keep their selection; with it every other
// row is deselected, and the target too unless bSelect is set.
int CVzListCtrl::FocusItem(int nItem, bool bSelect, bool bExclusive)
{
    if (!m_hWnd)
        return -1;
    const int nPrevious = GetFocusedItem();
    if (nItem < 0 || nItem >= GetItemCount())
        return nPrevious;
    // A row that already has the focus is touched again only to select it; bSelect false never
    // deselects here.
    if (!bExclusive) {
        if (nItem != nPrevious || bSelect)
            SetItemState(nItem, LVIS_FOCUSED | (bSelect ? LVIS_SELECTED : 0),
                         LVIS_FOCUSED | (bSelect ? LVIS_SELECTED : 0));
        return nPrevious;
    }
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i)
        SetItemState(i, (i == nItem && bSelect) ? LVIS_SELECTED : 0, LVIS_SELECTED);
    SetItemState(nItem, LVIS_FOCUSED, LVIS_FOCUSED);
    return nPrevious;
}

void CVzListCtrl::SetItemSelected(int nItem, bool bSelect)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return;
    // Writing only on a real difference avoids needless state changes and the notifications they
    // would raise.
    const bool bSelected = (GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    if (bSelected != bSelect)
        SetItemState(nItem, bSelect ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

// The list is emptied first, even when there is no window. Rows 2, 5 and 7 come out in that order,
// or as 7, 5, 2 with bAtHead, an order in which rows can be deleted one by one without shifting
// the indexes still to come.
void CVzListCtrl::CollectSelectedItems(CList<int, int>& listItems, bool bAtHead) const
{
    listItems.RemoveAll();
    if (!m_hWnd)
        return;
    for (int nItem = GetNextItem(-1, LVNI_SELECTED); nItem >= 0; nItem = GetNextItem(nItem, LVNI_SELECTED)) {
        if (bAtHead)
            listItems.AddHead(nItem);
        else
            listItems.AddTail(nItem);
    }
}

void CVzListCtrl::ModifyExtendedStyle(DWORD dwRemove, DWORD dwAdd)
{
    const DWORD dwOld = GetExtendedStyle();
    // Removal comes before addition, so a bit named in both arguments ends up set.
    const DWORD dwNew = (dwOld & ~dwRemove) | dwAdd;
    if (dwNew != dwOld)
        SetExtendedStyle(dwNew);
}

// ---- Sorting ----

bool CVzListCtrl::IsSortOrderValid(const CVzListCtrlDataSortOrder& order)
{
    // Without a header the count is 0, so any rule makes the order invalid while an empty order
    // still passes.
    const int nColumns = GetHeaderCtrl()->m_hWnd ? m_wndHeader.GetItemCount() : 0;
    for (int i = 0; i < order.GetCount(); ++i)
        if (order.GetAt(i).m_nColNo < 0 || order.GetAt(i).m_nColNo >= nColumns)
            return false;
    return true;
}

// Rules are tried in order and the first column that differs decides. Text is compared by
// character code, so case matters and numbers are not understood: "10" sorts before "9" when
// ascending. Rows equal in every rule column give 0.
int CVzListCtrl::CompareItems(const CVzListCtrlDataSortOrder& order, int nItemA, int nItemB)
{
    if (nItemA == nItemB)
        return 0;
    for (int i = 0; i < order.GetCount(); ++i) {
        const auto& rule = order.GetAt(i);
        const CString strA = GetItemText(nItemA, rule.m_nColNo), strB = GetItemText(nItemB, rule.m_nColNo);
        const int nCompare = std::wstring_view(strA.GetString()).compare(strB.GetString());
        if (nCompare != 0) {
            const int nSign = nCompare < 0 ? -1 : 1;
            return rule.IsAscending() ? nSign : -nSign;
        }
    }
    return 0;
}

// Exchanges the contents of two rows, since the sort works in place by index. Texts go column by
// column, while image, item data and state go through one LVITEM each, so selection and focus
// follow their row.
void CVzListCtrl::SwapItems(int nItemA, int nItemB)
{
    const int nColumns = GetHeaderCtrl()->m_hWnd ? m_wndHeader.GetItemCount() : 0;
    // Row A's texts are copied out first because the loop below overwrites them with row B's.
    std::vector<CString> textsA(nColumns);
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
        textsA[nColumn] = GetItemText(nItemA, nColumn);
    LVITEM itemA = {}, itemB = {};
    for (LVITEM* pItem : {&itemA, &itemB}) {
        pItem->mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        pItem->stateMask = kMovedStateMask;
    }
    itemA.iItem = nItemA;
    itemB.iItem = nItemB;
    GetItem(&itemA);
    GetItem(&itemB);
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
        SetItemText(nItemA, nColumn, GetItemText(nItemB, nColumn));
    // Each record now carries the other row's index, so setting itemB writes B's image, data and
    // state into row A, and itemA does the reverse.
    std::swap(itemA.iItem, itemB.iItem);
    SetItem(&itemB);
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
        SetItemText(nItemB, nColumn, textsA[nColumn]);
    SetItem(&itemA);
}

// Sorts rows nFirst to nLast in place; a negative nLast means the last row. An empty order or an
// empty list counts as success, but a range of fewer than two rows returns false, so a one-row
// list with a rule does too. Rows with equal keys may change their relative order.
bool CVzListCtrl::QuickSortItems(const CVzListCtrlDataSortOrder& order, int nFirst, int nLast)
{
    if (!m_hWnd)
        return false;
    const int nCount = GetItemCount();
    if (order.IsEmpty() || nCount == 0)
        return true;
    if (!IsSortOrderValid(order))
        return false;
    if (nLast < 0)
        nLast = nCount - 1;
    if (nFirst >= nLast)
        return false;
    // The pivot is a row index, not a saved key, so it must follow its row whenever a swap moves
    // it. For rows 0 to 5 it starts at 2; if rows 2 and 4 are swapped, it becomes 4.
    int nPivot = (nFirst + nLast) / 2, i = nFirst, j = nLast;
    while (j >= i) {
        while (i < nLast && CompareItems(order, i, nPivot) < 0)
            ++i;
        while (nFirst < j && CompareItems(order, j, nPivot) > 0)
            --j;
        if (j < i)
            break;
        // Rows with equal keys are left where they are, as a swap rewrites every column of both
        // rows. The indexes still advance below, so the loop ends even when all keys are equal.
        if (i != j && CompareItems(order, i, j) != 0) {
            SwapItems(i, j);
            if (nPivot == i)
                nPivot = j;
            else if (nPivot == j)
                nPivot = i;
        }
        ++i;
        --j;
    }
    bool bResult = true;
    // Only parts with at least two rows recurse, so the false result for short ranges never comes
    // from here, and nLast is never negative in a nested call.
    if (nFirst < j)
        bResult = QuickSortItems(order, nFirst, j) && bResult;
    if (i < nLast)
        bResult = QuickSortItems(order, i, nLast) && bResult;
    return bResult;
}

// Applies the rules the header already holds, for instance after rows were added or edited; the
// header's own order is left as it is.
bool CVzListCtrl::SortByCurrentOrder(int nFirst, int nLast)
{
    if (!m_hWnd)
        return false;
    CVzListCtrlDataSortOrder order;
    GetHeaderCtrl()->GetSortOrder(order);
    return QuickSortItems(order, nFirst, nLast);
}

// A plain click makes the column the only rule. If the order already consists of just that fresh
// rule, the click turns it descending instead. With Shift, and the option set, the rule is merged
// into the existing ones.
void CVzListCtrl::OnHeaderItemClick(int nColumn)
{
    CVzListCtrlDataSortOrder order;
    m_wndHeader.GetSortOrder(order);
    CVzListCtrlDataSortOrder::COLUMN_INFO rule;
    rule.m_nColNo = nColumn;
    if ((m_nOptions & kShiftClickAddsColumn) && IsKeyDown(VK_SHIFT)) {
        CVzListCtrlDataSortOrder one;
        one.Add(rule);
        order.Merge(one, true);
    } else if (order.GetCount() == 1 && order.GetAt(0) == rule) {
        order.m_arrItems[0].SetAscending(false);
    } else {
        order.RemoveAll();
        order.Add(rule);
    }
    // The header is given the new order whatever the sort returns, so a list with one row or none
    // still records the clicked column.
    QuickSortItems(order, 0, -1);
    Invalidate();
    m_wndHeader.SetSortOrder(order);
}

// ---- Column sizes ----

int CVzListCtrl::GetColumnWidth(int nColumn)
{
    CVzHeaderCtrl* pHeader = GetHeaderCtrl();
    if (!pHeader->m_hWnd || nColumn < 0 || nColumn >= pHeader->GetItemCount())
        return kDefaultColumnWidth;
    return CListCtrl::GetColumnWidth(nColumn);
}

// An index outside the header's columns is ignored, and GetColumnWidth answers the default width
// for one, so callers need no range check of their own.
void CVzListCtrl::SetColumnWidth(int nColumn, int nWidth)
{
    CVzHeaderCtrl* pHeader = GetHeaderCtrl();
    if (pHeader->m_hWnd && nColumn >= 0 && nColumn < pHeader->GetItemCount())
        CListCtrl::SetColumnWidth(nColumn, nWidth);
}

// Fits a column to its widest content, its header or the wider of the two. With both flags off
// nothing happens, which is how a double click has no effect when neither option is set.
void CVzListCtrl::AutoSizeColumn(int nColumn, bool bFitContent, bool bFitHeader)
{
    if ((!bFitContent && !bFitHeader) || !m_hWnd)
        return;
    CVzHeaderCtrl* pHeader = GetHeaderCtrl();
    if (!pHeader->m_hWnd || nColumn < 0 || nColumn >= pHeader->GetItemCount())
        return;
    // Redrawing is off because fitting to content resizes the column at once. With a header of 80
    // and content of 50 the column is first 50 and then 80, and the step between must not show.
    SetRedraw(FALSE);
    const int nBefore = GetColumnWidth(nColumn);
    int nWidth = 0;
    if (bFitHeader) {
        SIZE size = {};
        pHeader->CalcItemBestSize(size, nColumn);
        nWidth = std::max<int>(size.cx, 0);
    }
    if (bFitContent) {
        CListCtrl::SetColumnWidth(nColumn, LVSCW_AUTOSIZE);
        nWidth = std::max(nWidth, GetColumnWidth(nColumn));
    }
    // Fitting to content has already resized the column: the final width is set whenever it differs.
    if (nWidth != GetColumnWidth(nColumn))
        SetColumnWidth(nColumn, nWidth);
    SetRedraw(TRUE);
    // Compared with the width from before any fitting, so a column that ends where it began is not
    // repainted.
    if (nWidth != nBefore)
        Invalidate();
}

// ---- Column state ----

namespace {

struct ColumnWidth
{
    int nWidth, nMin, nMax;
};

// Fills the caller's vector instead of returning one, so the columns read before an exception
// survive it. A column is added only after all three of its values were read.
void ReadColumnWidths(CArchive& ar, int nCount, std::vector<ColumnWidth>& widths)
{
    for (int nColumn = 0; nColumn < nCount; ++nColumn) {
        LONG nWidth = 0, nMin = 0, nMax = 0;
        ar >> nWidth >> nMin >> nMax;
        widths.push_back({int(nWidth), int(nMin), int(nMax)});
    }
}

// The limits are stored before the width, so the resize already runs under the restored ones. The
// vector may be shorter than the column count after a failed read; the remaining columns then keep
// their sizes.
void ApplyColumnWidths(CVzListCtrl& list, const std::vector<ColumnWidth>& widths)
{
    CVzHeaderCtrl* pHeader = list.GetHeaderCtrl();
    for (int nColumn = 0; nColumn < int(widths.size()); ++nColumn) {
        CVzHeaderCtrl::EXTENDED_ITEM_DATA& data = pHeader->GetExtendedItemData(nColumn);
        data.m_nExtentMin = widths[nColumn].nMin;
        data.m_nExtentMax = widths[nColumn].nMax;
        list.SetColumnWidth(nColumn, widths[nColumn].nWidth);
    }
}

// Sorting a copy and comparing it with 0, 1, 2 and so on finds duplicates, gaps and values out of
// range in one pass. {2, 0, 1} passes; {0, 0, 2} sorts to 0, 0, 2, fails at index 1 and throws.
std::vector<int> ReadColumnOrder(CArchive& ar, int nCount)
{
    std::vector<int> order(nCount);
    for (int& nItem : order) {
        LONG nValue = 0;
        ar >> nValue;
        nItem = int(nValue);
    }
    // Only a permutation of the columns is an order the header can take.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < nCount; ++i)
        if (sorted[i] != i)
            AfxThrowArchiveException(CArchiveException::badSchema);
    return order;
}

DWORD ReadViewMode(CArchive& ar)
{
    DWORD dwViewMode = 0;
    ar >> dwViewMode;
    if (dwViewMode >= kViewModeCount)
        AfxThrowUserException();
    return dwViewMode;
}

} // namespace

// Reads the parts in the order SerializeColumnState writes them: header values, widths, column
// order, view mode, sort order. The mask must match the stored one exactly, so state saved with
// widths and order cannot be loaded for widths alone. The column count must match too.
void CVzListCtrl::LoadColumnStateItems(CArchive& ar, DWORD dwMask, int nCount)
{
    DWORD dwReserved = 0, dwStoredMask = 0, dwCount = 0;
    ar >> dwReserved >> dwStoredMask;
    if (dwStoredMask == 0 || dwStoredMask != dwMask)
        AfxThrowUserException();
    ar >> dwCount;
    if (dwCount != DWORD(nCount))
        AfxThrowArchiveException(CArchiveException::badSchema);
    // Each item applies once read, so a failure keeps what came before it. The widths alone wait for a
    // view mode that follows them: outside the report view a column width is the list view's own item
    // width, and widths set before the switch would be lost.
    std::vector<ColumnWidth> widths;
    try {
        if (dwMask & kStateWidths)
            ReadColumnWidths(ar, nCount, widths);
        // Without a view mode to wait for, the widths apply now. The exchange leaves the vector
        // empty, so the later calls to ApplyColumnWidths do nothing.
        if (!(dwMask & kStateViewMode))
            ApplyColumnWidths(*this, std::exchange(widths, {}));
        if (dwMask & kStateOrder) {
            std::vector<int> order = ReadColumnOrder(ar, nCount);
            // The header refuses an order it cannot take; the rest of the state still applies.
            if (nCount > 0)
                m_wndHeader.SetOrderArray(nCount, order.data());
        }
        if (dwMask & kStateViewMode)
            ModifyStyle(LVS_TYPEMASK, ReadViewMode(ar));
    } catch (...) {
        // Widths still waiting are applied before the exception goes on. If reading stopped after
        // three of five columns, those three get their stored widths.
        ApplyColumnWidths(*this, widths);
        throw;
    }
    ApplyColumnWidths(*this, widths);
    if (dwMask & kStateSortOrder) {
        // Each column takes one rule at most: a larger count is damage, not an order.
        CVzListCtrlDataSortOrder sortOrder;
        sortOrder.SerializeBounded(ar, nCount);
        // Checked before the header sees the order, so a rule for a column that does not exist is
        // never installed.
        if (!IsSortOrderValid(sortOrder))
            AfxThrowArchiveException(CArchiveException::badSchema);
        m_wndHeader.SetSortOrder(sortOrder);
        // An empty order clears the header's rules but leaves the rows as they stand.
        if (!sortOrder.IsEmpty())
            QuickSortItems(sortOrder, 0, -1);
    }
}

// Stores or loads the chosen parts, depending on the archive's direction. Choosing none throws in
// both directions. The mask names the parts: widths and sort order give 1 | 4 = 5.
void CVzListCtrl::SerializeColumnState(CArchive& ar, bool bWidths, bool bOrder, bool bSortOrder,
                                       bool bViewMode)
{
    const DWORD dwMask = (bWidths ? kStateWidths : 0) | (bOrder ? kStateOrder : 0) |
                         (bSortOrder ? kStateSortOrder : 0) | (bViewMode ? kStateViewMode : 0);
    if (dwMask == 0)
        AfxThrowUserException();
    CVzHeaderCtrl* pHeader = GetHeaderCtrl();
    const int nCount = pHeader->m_hWnd ? pHeader->GetItemCount() : 0;
    if (ar.IsLoading()) {
        LoadColumnStateItems(ar, dwMask, nCount);
        return;
    }
    // The layout starts with a zero that loading reads and ignores, then the mask and the column
    // count that loading checks. Any change to what is written from here on needs the same change
    // in LoadColumnStateItems.
    ar << DWORD(0) << dwMask << DWORD(nCount);
    if (dwMask & kStateWidths) {
        for (int nColumn = 0; nColumn < nCount; ++nColumn) {
            const CVzHeaderCtrl::EXTENDED_ITEM_DATA& data = pHeader->GetExtendedItemData(nColumn);
            ar << LONG(GetColumnWidth(nColumn)) << LONG(data.m_nExtentMin) << LONG(data.m_nExtentMax);
        }
    }
    if (dwMask & kStateOrder) {
        std::vector<int> order(nCount);
        for (int i = 0; i < nCount; ++i)
            order[i] = i;
        // An order the header cannot report is stored as the natural one.
        if (nCount > 0 && !pHeader->GetOrderArray(order.data(), nCount))
            for (int i = 0; i < nCount; ++i)
                order[i] = i;
        for (int nItem : order)
            ar << LONG(nItem);
    }
    if (dwMask & kStateViewMode)
        ar << DWORD(GetStyle() & LVS_TYPEMASK);
    // The sort order comes last although its mask bit is lower than the view mode's, because
    // loading sorts the rows only after everything else is in place.
    if (dwMask & kStateSortOrder) {
        CVzListCtrlDataSortOrder order;
        pHeader->GetSortOrder(order);
        order.Serialize(ar);
    }
}

namespace {
// The column state to or from the registry key of the names, as an archive of the registry archiver.
bool TransferColumnState(CVzListCtrl& list, LPCTSTR lpszCompany, LPCTSTR lpszProduct, LPCTSTR lpszProfile,
                         HKEY hKeyRoot, bool bStore, bool bWidths, bool bOrder, bool bSortOrder,
                         bool bViewMode)
{
    // Both directions share this call and differ only in bStore. SerializeColumnState returns
    // nothing and reports failure by throwing, so the callback's true means only that it ran to
    // its end.
    return RegistryArchiveTransfer(MakeListCtrlStateKey(lpszCompany, lpszProduct, lpszProfile), hKeyRoot,
                                   bStore, false, [&](CArchive& ar) {
                                       list.SerializeColumnState(ar, bWidths, bOrder, bSortOrder, bViewMode);
                                       return true;
                                   });
}
} // namespace

// The four flags must be the ones used for saving, since a different selection gives a different
// mask and the load is refused.
bool CVzListCtrl::LoadColumnState(LPCTSTR lpszCompany, LPCTSTR lpszProduct, LPCTSTR lpszProfile,
                                  HKEY hKeyRoot, bool bWidths, bool bOrder, bool bSortOrder, bool bViewMode)
{
    return TransferColumnState(*this, lpszCompany, lpszProduct, lpszProfile, hKeyRoot, false, bWidths, bOrder,
                               bSortOrder, bViewMode);
}

bool CVzListCtrl::SaveColumnState(LPCTSTR lpszCompany, LPCTSTR lpszProduct, LPCTSTR lpszProfile,
                                  HKEY hKeyRoot, bool bWidths, bool bOrder, bool bSortOrder, bool bViewMode)
{
    return TransferColumnState(*this, lpszCompany, lpszProduct, lpszProfile, hKeyRoot, true, bWidths, bOrder,
                               bSortOrder, bViewMode);
}

// ---- Painting and keys ----

void CVzListCtrl::Paint()
{
    PAINTSTRUCT ps = {};
    CDC* pDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
    // The header paints itself; the list paints round it.
    CVzPaintManager::stat_ExcludeChildAreas(pDC->m_hDC, m_hWnd);
    RECT rcClient = {};
    GetClientRect(&rcClient);
    {
        // The list draws into this memory DC, and the inner scope destroys it before EndPaint
        // releases the DC it was built on.
        CVzMemoryDC memoryDC(pDC, &rcClient);
        // The background is erased here because WindowProc swallows WM_ERASEBKGND. DefWindowProc
        // goes straight to the list view's own procedure, so neither message comes back to this
        // class.
        CListCtrl::DefWindowProc(WM_ERASEBKGND, WPARAM(memoryDC.m_hDC), 0);
        CListCtrl::DefWindowProc(WM_PAINT, WPARAM(memoryDC.m_hDC), 0);
    }
    ::EndPaint(m_hWnd, &ps);
}

// Gives Enter and Escape their usual dialog meaning, as the list asks for all keys and the dialog
// manager no longer acts on them. Nothing is sent when a modifier is down or when the list or a
// window above it is disabled or hidden.
void CVzListCtrl::ForwardDialogKey(UINT nKey)
{
    if (IsKeyDown(VK_MENU) || IsKeyDown(VK_CONTROL) || IsKeyDown(VK_SHIFT))
        return;
    if (!::IsWindow(m_hWnd) || !IsWindowEnabled() || !IsWindowVisible())
        return;
    HWND hWnd = m_hWnd;
    // Climbs from child to parent until a window without WS_CHILD is reached, so a list nested in
    // child pages still addresses the outer dialog.
    while (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) {
        hWnd = ::GetParent(hWnd);
        if (!hWnd || !::IsWindowEnabled(hWnd) || !::IsWindowVisible(hWnd))
            return;
    }
    if (hWnd == m_hWnd)
        return;
    const int nId = nKey == VK_RETURN ? IDOK : IDCANCEL;
    HWND hWndButton = ::GetDlgItem(hWnd, nId);
    // A disabled or hidden button blocks the command, but a missing one does not: the dialog still
    // gets IDOK or IDCANCEL.
    if (hWndButton && (!::IsWindowEnabled(hWndButton) || !::IsWindowVisible(hWndButton)))
        return;
    if (HMENU hSysMenu = ::GetSystemMenu(hWnd, FALSE)) {
        const UINT nState = ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
        // A greyed Close command blocks both keys. The value -1 means the menu has no such
        // command, which does not block.
        if (nState != UINT(-1) && (nState & (MF_GRAYED | MF_DISABLED)))
            return;
    }
    ::SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0);
}

// True means the key is used up and WindowProc returns 0; false lets default handling go on.
bool CVzListCtrl::OnKeyDown(UINT nKey)
{
    switch (nKey) {
    case VK_TAB:
        // Tab reaches the list because of DLGC_WANTALLKEYS, so moving the focus is done here by
        // asking the parent; Shift gives 1, which means the previous control.
        if (!(GetStyle() & WS_TABSTOP))
            return false;
        if (HWND hWndParent = ::GetParent(m_hWnd))
            ::SendMessage(hWndParent, WM_NEXTDLGCTL, IsKeyDown(VK_SHIFT) ? 1 : 0, 0);
        return true;
    case VK_APPS: {
        const int nItem = GetFocusedItem();
        if (nItem < 0)
            return true;
        EnsureVisible(nItem, TRUE);
        RECT rcIcon = {};
        GetItemRect(nItem, &rcIcon, LVIR_ICON);
        // The menu is anchored at the middle of the focused row's icon: an icon from 4 to 20 gives
        // x = 12. The row is scrolled into view first so that this point lies inside the list.
        POINT pt = {(rcIcon.left + rcIcon.right) / 2, (rcIcon.top + rcIcon.bottom) / 2};
        ClientToScreen(&pt);
        SendMessage(WM_CONTEXTMENU, WPARAM(m_hWnd), MAKELPARAM(pt.x, pt.y));
        return false;
    }
    case VK_F2:
        if (!(GetStyle() & LVS_EDITLABELS) || m_bReadOnlyLabelEdit)
            return false;
        if (GetFocusedItem() >= 0)
            EditLabel(GetFocusedItem());
        return true;
    default:
        return false;
    }
}

// ---- Window procedure ----

bool CVzListCtrl::OnHeaderNotify(NMHEADER& notify, LRESULT* pResult)
{
    switch (notify.hdr.code) {
    case HDN_ITEMCLICK:
        if (notify.iButton == 0 && (m_nOptions & kSortOnHeaderClick))
            OnHeaderItemClick(notify.iItem);
        *pResult = 0;
        // The click counts as handled even when it sorts nothing, so the list view never sees it
        // and does not turn it into LVN_COLUMNCLICK.
        return true;
    case HDN_ITEMDBLCLICK:
        if (notify.iButton == 0)
            AutoSizeColumn(notify.iItem, (m_nOptions & kFitColumnToContent) != 0,
                           (m_nOptions & kFitColumnToHeader) != 0);
        *pResult = 0;
        return true;
    case HDN_BEGINDRAG:
        *pResult = 0;
        // A result of 0 permits the drag; a nonzero one would forbid it.
        return true;
    case HDN_ENDDRAG:
        // The list view learns that its columns moved (its cached column places are stale).
        CListCtrl::WindowProc(WM_NOTIFY, WPARAM(notify.hdr.idFrom), LPARAM(&notify));
        *pResult = 0;
        Invalidate();
        UpdateWindow();
        return true;
    default:
        return false;
    }
}

// Receives the list's own notifications before its parent does; returning TRUE ends them here, so
// the parent does not hear of the start of a label edit either.
BOOL CVzListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == LVN_BEGINLABELEDITW) {
        const LRESULT lResult = OnBeginLabelEdit(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
        if (pResult)
            *pResult = lResult;
        return TRUE;
    }
    // The list owns its rows' deletion notices; the parent does not hear of them.
    if (message == WM_NOTIFY && (reinterpret_cast<NMHDR*>(lParam)->code == LVN_DELETEITEM ||
                                 reinterpret_cast<NMHDR*>(lParam)->code == LVN_DELETEALLITEMS)) {
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

// The edit control already exists when this notice arrives, so it can be made read-only before the
// user types. Returning 0 lets the edit begin, and the text can then be selected and copied but
// not changed.
LRESULT CVzListCtrl::OnBeginLabelEdit(NMLVDISPINFOW& info)
{
    if (m_bReadOnlyLabelEdit)
        if (HWND hWndEdit = ListView_GetEditControl(m_hWnd))
            ::SendMessage(hWndEdit, EM_SETREADONLY, TRUE, 0);
    return 0;
}

LRESULT CVzListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = CListCtrl::WindowProc(message, wParam, lParam);
        if (lResult != -1)
            PostMessage(kMsgSubclassHeader);
        return lResult;
    }
    case kMsgSubclassHeader:
        EnsureHeaderSubclassed();
        break;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 0;
    case WM_WINDOWPOSCHANGING: {
        const LRESULT lResult = CListCtrl::WindowProc(message, wParam, lParam);
        Invalidate(FALSE);
        return lResult;
    }
    case WM_KEYDOWN:
        if (OnKeyDown(UINT(wParam)))
            return 0;
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            // The list view handles the key first, and the result is kept because the forwarded
            // command may close the dialog; no member is used after that.
            const LRESULT lResult = CListCtrl::WindowProc(message, wParam, lParam);
            ForwardDialogKey(UINT(wParam));
            return lResult;
        }
        break;
    case WM_GETDLGCODE:
        // Without this flag the dialog manager would keep Tab, Enter and Escape, and the
        // WM_KEYDOWN branch above would not receive them.
        return CListCtrl::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_HSCROLL: {
        const LRESULT lResult = CListCtrl::WindowProc(message, wParam, lParam);
        // The header is repainted at once so that it stays in step with the scrolled columns.
        if (m_wndHeader.m_hWnd && m_wndHeader.IsWindowVisible()) {
            m_wndHeader.Invalidate();
            m_wndHeader.UpdateWindow();
        }
        return lResult;
    }
    case WM_NOTIFY: {
        auto* pNotify = reinterpret_cast<NMHEADER*>(lParam);
        LRESULT lResult = 0;
        // Only notices from the attached header are taken; those OnHeaderNotify declines go on to
        // the base class.
        if (pNotify && m_wndHeader.m_hWnd && pNotify->hdr.hwndFrom == m_wndHeader.m_hWnd &&
            OnHeaderNotify(*pNotify, &lResult))
            return lResult;
        break;
    }
    default:
        // The header's parent is the list, so its button click is passed up one level with both
        // parameters unchanged and the parent's answer is returned.
        if (message == CVzHeaderCtrl::g_nMsgHeaderButtonClick) {
            HWND hWndParent = ::GetParent(m_hWnd);
            return hWndParent ? ::SendMessage(hWndParent, message, wParam, lParam) : 0;
        }
        break;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}
