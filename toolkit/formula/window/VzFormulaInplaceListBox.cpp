#include "toolkit/formula/window/VzFormulaInplaceListBox.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/formula/VzFormulaFunction.h"
#include "toolkit/formula/VzFormulaFunctionSet.h"
#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/formula/window/VzFormulaGridWnd.h"
#include "toolkit/formula/window/VzFormulaInplaceEdit.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/data/VzGridDataProvider.h"

#include <algorithm>

namespace
{
// Room beside a name: its icon and the cell's margins.
constexpr int kRowPadding = 40;
} // namespace

bool CVzFormulaInplaceListBox::CreateFunctionList(CVzFormulaInplaceEdit& owner)
{
    m_pOwner = &owner;
    CVzFormulaGridWnd* pGrid = owner.GetFormulaGrid();
    CVzFormulaDataManager& manager = owner.GetDataManager();
    const DWORD dwStyle = pGrid->GetFormulaGridStyle();
    if (dwStyle & CVzFormulaGridWnd::kFgsListFunctions) {
        CVzFormulaFunctionSet& functions = manager.GetFunctionSet();
        INT_PTR nPosition = functions.GetStartPosition();
        while (nPosition)
            if (CVzFormulaFunction* pFunction = functions.GetNext(nPosition, -1))
                m_entries.push_back({pFunction->GetName(), pFunction});
    }
    if (dwStyle & CVzFormulaGridWnd::kFgsListRangeNames) {
        POSITION pos = manager.GetFirstRangeNamePosition();
        CString strName;
        while (pos && manager.GetNextRangeName(pos, strName))
            m_entries.push_back({strName, nullptr});
    }
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.strName.Compare(b.strName) < 0; });

    CWnd* pTop = owner.GetTopLevelParent();
    const CRect rcInitial(0, 0, kInitialWidth, kInitialHeight);
    if (!Create(pTop, rcInitial, 0, kSelectCells | kStyleKeepSelectionUnfocused, WS_POPUP | WS_BORDER | WS_CLIPSIBLINGS | WS_CLIPCHILDREN))
        return false;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    InsertColumns(0, 1, false);
    // A list without its pictures still lists the names.
    if (!LoadIcons())
        TRACE(_T("CVzFormulaInplaceListBox: the name icons are not in the resources\n"));
    m_descriptionTip.SetShapeKind(CVzPopupMenuTipWnd::kShapeBelowNoIcon);
    m_descriptionTip.m_nModeBits |= CVzPopupMenuTipWnd::kModeImmediate;
    return true;
}

bool CVzFormulaInplaceListBox::LoadIcons()
{
    CVzGridDataProvider* pProvider = GetDataProvider();
    if (!pProvider)
        return false;
    for (const UINT nId : {kFunctionIconId, kRangeIconId}) {
        const HBITMAP hBitmap = ::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(nId));
        CVzCmdIcon icon;
        const bool bLoaded = hBitmap && icon.AssignFromHBitmap(hBitmap, kIconKey);
        if (hBitmap)
            ::DeleteObject(hBitmap);
        if (!bLoaded)
            return false;
        pProvider->AddIcon(&icon, -1, true);
    }
    return true;
}

CString CVzFormulaInplaceListBox::GetShownName(int nIndex) const
{
    return nIndex >= 0 && nIndex < int(m_shown.size()) ? m_entries[size_t(m_shown[size_t(nIndex)])].strName
                                                       : CString();
}

bool CVzFormulaInplaceListBox::ApplyFilter(const CString& strPrefix)
{
    m_shown.clear();
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].strName.Left(strPrefix.GetLength()) == strPrefix)
            m_shown.push_back(int(i));
    RemoveRows(0, GetRowCount(), false);
    if (m_shown.empty())
        return false;
    InsertRows(0, int(m_shown.size()), false);
    for (int nRow = 0; nRow < int(m_shown.size()); ++nRow)
        if (CVzGridCell* pCell = GetCell(0, nRow, 0, 0, RUNTIME_CLASS(CVzGridCellString))) {
            pCell->SetText(GetShownName(nRow), false);
            pCell->SetIconIndex(m_entries[size_t(m_shown[size_t(nRow)])].pFunction ? kFunctionIcon : kRangeIcon);
        }
    FocusRow(0);
    return true;
}

void CVzFormulaInplaceListBox::FocusRow(int nRow)
{
    if (m_shown.empty())
        return;
    nRow = std::clamp(nRow, 0, int(m_shown.size()) - 1);
    SetFocusCell(nullptr, CPoint(0, nRow), true, true, true, true);
    Invalidate();
}

CString CVzFormulaInplaceListBox::GetFocusedName() const
{
    return GetShownName(GetFocusCell().y);
}

bool CVzFormulaInplaceListBox::IsFocusedFunction() const
{
    const int nRow = GetFocusCell().y;
    return nRow >= 0 && nRow < int(m_shown.size()) && m_entries[size_t(m_shown[size_t(nRow)])].pFunction;
}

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
        FocusRow(nRow - kMaxVisibleRows);
        break;
    case VK_NEXT:
        FocusRow(nRow + kMaxVisibleRows);
        break;
    default:
        break;
    }
}

void CVzFormulaInplaceListBox::ShowUnder(CPoint ptTopLeft, int nEditorTop)
{
    const int nVisible = std::clamp(int(m_shown.size()), kMinVisibleRows, kMaxVisibleRows);
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(CFont::FromHandle(GetItemFont()));
    int nWidth = kInitialWidth;
    for (int nIndex : m_shown)
        nWidth = std::max<int>(nWidth, dc.GetTextExtent(m_entries[size_t(nIndex)].strName).cx + kRowPadding);
    dc.SelectObject(pOld);
    SetDefaultColumnWidth(nWidth, false);
    CRect rcWindow(0, 0, nWidth, nVisible * GetDefaultRowHeight());
    ::AdjustWindowRectEx(rcWindow, GetStyle(), FALSE, GetExStyle());
    rcWindow.OffsetRect(ptTopLeft - rcWindow.TopLeft());
    MONITORINFO info{sizeof(info)};
    if (::GetMonitorInfo(::MonitorFromPoint(ptTopLeft, MONITOR_DEFAULTTONEAREST), &info)) {
        const CRect rcWork(info.rcWork);
        if (rcWindow.right > rcWork.right)
            rcWindow.OffsetRect(rcWork.right - rcWindow.right, 0);
        if (rcWindow.bottom > rcWork.bottom)
            rcWindow.OffsetRect(0, nEditorTop - rcWindow.Height() - rcWindow.top);
    }
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rcWindow.left, rcWindow.top, rcWindow.Width(), rcWindow.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateScrollBars();
    Invalidate();
    PostMessage(kMsgUpdateDescriptionTip);
}

void CVzFormulaInplaceListBox::UpdateDescriptionTip()
{
    const int nRow = GetFocusCell().y;
    CVzFormulaFunction* pFunction = nRow >= 0 && nRow < int(m_shown.size())
                                        ? m_entries[size_t(m_shown[size_t(nRow)])].pFunction
                                        : nullptr;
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
    CVzGridWnd::OnBaseGridFocusChanged(ptOld, ptNew);
    EnsureRowVisible(ptNew.y, true);
    if (m_hWnd && IsWindowVisible())
        PostMessage(kMsgUpdateDescriptionTip);
}

LRESULT CVzFormulaInplaceListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The list never takes the activation or the focus from the editor.
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case kMsgUpdateDescriptionTip:
        UpdateDescriptionTip();
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW)
            m_descriptionTip.Hide();
        break;
    case WM_DESTROY:
        if (m_descriptionTip.GetSafeHwnd())
            m_descriptionTip.DestroyWindow();
        break;
    default:
        break;
    }
    return CVzGridWnd::WindowProc(message, wParam, lParam);
}
