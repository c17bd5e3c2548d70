/*
 * Builds and runs the popup grid that offers function and range names to the formula editor. The
 * names are inserted once, sorted, and a filter in a header row of no height then narrows them to
 * a prefix, so row numbers refer to the rows left after filtering. The list is sized and placed
 * beside the editor without taking the focus, and the editor's keys move the focused row. A change
 * of the focused row, like showing the list, posts a message that brings the description tip up to
 * date.
 */
#include "toolkit/formula/window/VzFormulaInplaceListBox.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/formula/VzFormulaFunction.h"
#include "toolkit/formula/VzFormulaFunctionSet.h"
#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/formula/window/VzFormulaGridWnd.h"
#include "toolkit/formula/window/VzFormulaInplaceEdit.h"
#include "toolkit/grid/cells/text/VzGridCellHeaderFilter.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/data/VzGridDataProvider.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
// Room beside a name: its icon and the cell's margins.
constexpr int kRowPadding = 40;
} // namespace

// The owner is kept as a plain pointer and must outlive its use by the list. The grid's style
// decides which kinds of names are collected, and either kind may be absent.
bool CVzFormulaInplaceListBox::CreateFunctionList(CVzFormulaInplaceEdit& owner)
{
    m_pOwner = &owner;
    CVzFormulaGridWnd* pGrid = owner.GetFormulaGrid();
    CVzFormulaDataManager& manager = owner.GetDataManager();
    const DWORD dwStyle = pGrid->GetFormulaGridStyle();
    // Each name with whether it names a function.
    std::vector<std::pair<CString, bool>> names;
    if (dwStyle & CVzFormulaGridWnd::kFgsListFunctions) {
        CVzFormulaFunctionSet& functions = manager.GetFunctionSet();
        INT_PTR nPosition = functions.GetStartPosition();
        while (nPosition)
            if (CVzFormulaFunction* pFunction = functions.GetNext(nPosition, -1))
                names.emplace_back(pFunction->GetName(), true);
    }
    if (dwStyle & CVzFormulaGridWnd::kFgsListRangeNames) {
        POSITION pos = manager.GetFirstRangeNamePosition();
        CString strName;
        while (pos && manager.GetNextRangeName(pos, strName))
            names.emplace_back(strName, false);
    }
    // The comparison is case sensitive. Because the sort is stable and functions were collected
    // first, a function comes before a range of the same name.
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });

    CWnd* pTop = owner.GetTopLevelParent();
    const CRect rcInitial(0, 0, kInitialWidth, kInitialHeight);
    if (!Create(pTop, rcInitial, 0, kListScrollItemStyle, kListWindowStyle))
        return false;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    ModifyExStyle(kListScrollItemExStyle, 0, false);
    ModifyGridStyle2(kFitColumns, 0, false);
    // The header row must exist before its filter cell can be fetched below; a height of 0 keeps
    // it out of sight.
    SetOuterRowCountTop(1, false);
    SetOuterRowHeight(true, 0, 0);
    InsertColumns(0, 1, false);
    // A list without its pictures still lists the names.
    if (!LoadIcons())
        TRACE(_T("CVzFormulaInplaceListBox: the name icons are not in the resources\n"));
    // The header's filter cell does the filtering; its weight lets the column fill the list.
    CVzGridCell* pHeader = GetCell(0, 0, 0, -1, RUNTIME_CLASS(CVzGridCellHeaderFilter));
    if (!pHeader)
        return false;
    const double dWeight = 1.0;
    ULONGLONG nWeight = 0;
    // The weight is stored as the bit pattern of the double, 0x3FF0000000000000 for 1.0; a plain
    // conversion would store the integer 1.
    std::memcpy(&nWeight, &dWeight, sizeof(nWeight));
    pHeader->SetData64(nWeight);
    // One call makes all the rows, and the loop below fills them in sorted order.
    if (!names.empty() && !InsertRows(0, int(names.size()), false))
        return false;
    for (int nRow = 0; nRow < int(names.size()); ++nRow)
        if (CVzGridCell* pCell = GetCell(0, nRow, 0, 0, RUNTIME_CLASS(CVzGridCellString))) {
            pCell->SetText(names[size_t(nRow)].first, false);
            // The icon index is also the mark by which GetRowFunction tells functions from ranges,
            // so it is set even if the pictures failed to load.
            pCell->SetIconIndex(names[size_t(nRow)].second ? kFunctionIcon : kRangeIcon);
        }
    m_descriptionTip.SetShapeKind(CVzPopupMenuTipWnd::kShapeBelowNoIcon);
    m_descriptionTip.m_nModeBits |= CVzPopupMenuTipWnd::kModeImmediate;
    return true;
}

// Adds the function picture first and the range picture second; cells refer to them by index, so
// the order matters. A failure at the second leaves the first in the provider.
bool CVzFormulaInplaceListBox::LoadIcons()
{
    CVzGridDataProvider* pProvider = GetDataProvider();
    if (!pProvider)
        return false;
    for (const UINT nId : {kFunctionIconId, kRangeIconId}) {
        const HBITMAP hBitmap = ::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(nId));
        CVzCmdIcon icon;
        const bool bLoaded = hBitmap && icon.AssignFromHBitmap(hBitmap, kIconKey);
        // The bitmap is released whether or not the icon accepted it.
        if (hBitmap)
            ::DeleteObject(hBitmap);
        if (!bLoaded)
            return false;
        pProvider->AddIcon(&icon, -1, true);
    }
    return true;
}

// An index outside the rows, such as the focus row of an empty list, gives an empty name.
CString CVzFormulaInplaceListBox::GetShownName(int nIndex) const
{
    CString strName;
    if (nIndex >= 0 && nIndex < GetRowCount())
        if (const CVzGridCell* pCell = const_cast<CVzFormulaInplaceListBox*>(this)->GetCell(0, nIndex))
            pCell->GetText(strName);
    return strName;
}

// Looks the function up by name, but only for rows with the function icon, so a range that shares
// a function's name does not show that function's description.
CVzFormulaFunction* CVzFormulaInplaceListBox::GetRowFunction(int nRow) const
{
    const CVzGridCell* pCell =
        nRow >= 0 && nRow < GetRowCount() ? const_cast<CVzFormulaInplaceListBox*>(this)->GetCell(0, nRow) : nullptr;
    if (!pCell || pCell->GetIconIndex() != kFunctionIcon || !m_pOwner)
        return nullptr;
    return m_pOwner->GetDataManager().GetFunctionSet().Lookup(GetShownName(nRow));
}

// Sets the new prefix as the filter cell's condition and applies it to the rows. False tells the
// caller that no name is left to offer.
bool CVzFormulaInplaceListBox::ApplyFilter(const CString& strPrefix)
{
    auto* pFilter = FilterCellAt(0, 0, 0, -1);
    if (!pFilter)
        return false;
    pFilter->SetCondition(CVzGridCellHeaderFilter::kBeginsWith, strPrefix);
    ApplyRowFilters(0, true, false);
    if (GetRowCount() == 0)
        return false;
    // The row focused before may have been filtered out, so the focus returns to the first match.
    FocusRow(0);
    return true;
}

void CVzFormulaInplaceListBox::FocusRow(int nRow)
{
    // With no rows the upper limit of the clamp would be -1, below its lower limit, which
    // std::clamp does not allow.
    if (GetRowCount() == 0)
        return;
    nRow = std::clamp(nRow, 0, GetRowCount() - 1);
    SetFocusCell(nullptr, CPoint(0, nRow), true, true, true, true);
    Invalidate();
}

CString CVzFormulaInplaceListBox::GetFocusedName() const
{
    return GetShownName(GetFocusCell().y);
}

bool CVzFormulaInplaceListBox::IsFocusedFunction() const
{
    return GetRowFunction(GetFocusCell().y) != nullptr;
}

// Steps past either end stop at the first or last row through the clamp in FocusRow: with 5 names
// and a page of 8, Page Down from row 0 asks for row 8 and gets row 4.
void CVzFormulaInplaceListBox::MoveFocus(UINT nKey)
{
    const int nRow = GetFocusCell().y;
    switch (nKey) {
    case VK_UP:
        FocusRow(nRow - 1);
        break;
    case VK_DOWN:
        FocusRow(nRow + 1);
        break;
    case VK_PRIOR:
        FocusRow(nRow - m_nMaxVisibleRows);
        break;
    case VK_NEXT:
        FocusRow(nRow + m_nMaxVisibleRows);
        break;
    default:
        break;
    }
}

// Takes screen coordinates: the preferred top left corner, and the editor's top for the case that
// the list has to go above it.
void CVzFormulaInplaceListBox::ShowUnder(CPoint ptTopLeft, int nEditorTop)
{
    // The height follows the number of names within limits: 12 names with a maximum of 8 give 8
    // rows, and the rest is reached by scrolling.
    const int nVisible = std::clamp(GetRowCount(), m_nMinVisibleRows, m_nMaxVisibleRows);
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(CFont::FromHandle(GetItemFont()));
    // Wider than the first size when a name needs it: clipped, two names that differ only at their ends
    // would read the same, and Tab would insert one of them unseen.
    int nWidth = kInitialWidth;
    for (int nRow = 0; nRow < GetRowCount(); ++nRow)
        nWidth = std::max<int>(nWidth, dc.GetTextExtent(GetShownName(nRow)).cx + kRowPadding);
    // The old font goes back before the device context is released.
    dc.SelectObject(pOld);
    CRect rcWindow(0, 0, nWidth + m_rcBorders.left + m_rcBorders.right,
                   nVisible * GetDefaultRowHeight() + m_rcBorders.top + m_rcBorders.bottom);
    rcWindow.OffsetRect(ptTopLeft);
    MONITORINFO info{sizeof(info)};
    if (::GetMonitorInfo(::MonitorFromPoint(ptTopLeft, MONITOR_DEFAULTTONEAREST), &info)) {
        const CRect rcWork(info.rcWork);
        if (rcWindow.right > rcWork.right)
            rcWindow.OffsetRect(rcWork.right - rcWindow.right, 0);
        // The bottom edge is put at the editor's top: a list 200 high with the editor at 500 gets
        // its top at 300.
        if (rcWindow.bottom > rcWork.bottom)
            rcWindow.OffsetRect(0, nEditorTop - rcWindow.Height() - rcWindow.top);
    }
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rcWindow.left, rcWindow.top, rcWindow.Width(), rcWindow.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateScrollBars();
    Invalidate();
    // Rows focused while the list was hidden posted no tip message, so showing the list posts one.
    PostMessage(kMsgUpdateDescriptionTip);
}

// Hides the tip when the list is hidden, the row names a range, the function has no description or
// the row has no rectangle. Otherwise it places the tip and shows it, changing the text only when
// it differs.
void CVzFormulaInplaceListBox::UpdateDescriptionTip()
{
    const int nRow = GetFocusCell().y;
    CVzFormulaFunction* pFunction = GetRowFunction(nRow);
    CString strDescription;
    if (pFunction)
        pFunction->GetDescription(0, strDescription);
    CRect rcRow;
    if (!IsWindowVisible() || strDescription.IsEmpty() || !GetCellRects(0, nRow, 0, 0, &rcRow)) {
        m_descriptionTip.Hide();
        return;
    }
    // The tip's top left corner lies at the list's right edge, level with the focused row.
    CRect rcList;
    GetWindowRect(rcList);
    // The row's rectangle comes in client coordinates, the tip's placement is in screen
    // coordinates.
    ClientToScreen(rcRow);
    m_descriptionTip.m_rcPlacement = CRect(rcList.right + 1, rcRow.top - 1, rcList.right + 2, rcRow.top);
    if (m_descriptionTip.GetText() != strDescription) {
        m_descriptionTip.Hide();
        m_descriptionTip.SetText(strDescription);
    }
    // An opaque tip shown at once is left to its caller to show.
    if (m_descriptionTip.Show(m_hWnd, rcRow, true, nullptr) && m_descriptionTip.GetSafeHwnd() &&
        !m_descriptionTip.IsWindowVisible())
        m_descriptionTip.ShowWindow(SW_SHOWNOACTIVATE);
}

void CVzFormulaInplaceListBox::OnBaseGridFocusChanged(CPoint ptOld, CPoint ptNew)
{
    // The base class handles the change first; then the row is scrolled into view, so that the
    // posted tip update measures its final position.
    CVzGridWnd::OnBaseGridFocusChanged(ptOld, ptNew);
    EnsureRowVisible(ptNew.y, true);
    if (m_hWnd && IsWindowVisible())
        PostMessage(kMsgUpdateDescriptionTip);
}

void CVzFormulaInplaceListBox::PaintBorders()
{
    CWindowDC dc(this);
    CRect rcWindow;
    GetWindowRect(rcWindow);
    // A window device context has its origin at the window's corner, so the rectangle is shifted
    // to start at 0, 0.
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    CRect rcInside(rcWindow);
    rcInside.DeflateRect(m_rcBorders.left, m_rcBorders.top, m_rcBorders.right, m_rcBorders.bottom);
    // With the inside excluded, the fill colours the border alone and does not flicker over the
    // rows.
    dc.ExcludeClipRect(rcInside);
    dc.FillSolidRect(rcWindow, m_clrBorder);
}

LRESULT CVzFormulaInplaceListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The list never takes the activation or the focus from the editor.
    switch (message) {
    case WM_MOUSEACTIVATE:
        // The click still reaches the list, so a row can be chosen with the mouse while the editor
        // stays active.
        return MA_NOACTIVATE;
    case kMsgUpdateDescriptionTip:
        UpdateDescriptionTip();
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW)
            m_descriptionTip.Hide();
        break;
    case WM_NCCALCSIZE: {
        // The border is the list's own, in its own colour.
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        // With wParam set, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the new
        // window; otherwise it points to a single rectangle.
        if (wParam)
            pRect = &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
        pRect->left += m_rcBorders.left;
        pRect->top += m_rcBorders.top;
        // In a window narrower than its borders the client area becomes empty instead of inverted.
        pRect->right = std::max(pRect->left, LONG(pRect->right - m_rcBorders.right));
        pRect->bottom = std::max(pRect->top, LONG(pRect->bottom - m_rcBorders.bottom));
        return 0;
    }
    case WM_NCPAINT:
        PaintBorders();
        return 0;
    case WM_DESTROY:
        // The tip is a window of its own and is destroyed along with the list.
        if (m_descriptionTip.GetSafeHwnd())
            m_descriptionTip.DestroyWindow();
        break;
    default:
        break;
    }
    return CVzGridWnd::WindowProc(message, wParam, lParam);
}
