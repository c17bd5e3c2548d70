#include "toolkit/formula/window/VzFormulaInplaceListBox.h"

#include "toolkit/formula/VzFormulaFunctionSet.h"
#include "toolkit/formula/data/VzFormulaDataManager.h"
#include "toolkit/formula/window/VzFormulaGridWnd.h"
#include "toolkit/formula/window/VzFormulaInplaceEdit.h"
#include "toolkit/grid/cells/text/VzGridCellString.h"

#include <algorithm>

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
                m_entries.push_back({pFunction->GetName(), true});
    }
    if (dwStyle & CVzFormulaGridWnd::kFgsListRangeNames) {
        POSITION pos = manager.GetFirstRangeNamePosition();
        CString strName;
        while (pos && manager.GetNextRangeName(pos, strName))
            m_entries.push_back({strName, false});
    }
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.strName.Compare(b.strName) < 0; });

    CWnd* pTop = owner.GetTopLevelParent();
    const CRect rcInitial(0, 0, kInitialWidth, kInitialHeight);
    if (!Create(pTop, rcInitial, 0, kSelectCells | kStyleKeepSelectionUnfocused, WS_POPUP | WS_BORDER | WS_CLIPSIBLINGS | WS_CLIPCHILDREN))
        return false;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    InsertColumns(0, 1, false);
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
        if (CVzGridCell* pCell = GetCell(0, nRow, 0, 0, RUNTIME_CLASS(CVzGridCellString)))
            pCell->SetText(GetShownName(nRow), false);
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
    return nRow >= 0 && nRow < int(m_shown.size()) && m_entries[size_t(m_shown[size_t(nRow)])].bFunction;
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
        nWidth = std::max<int>(nWidth, dc.GetTextExtent(m_entries[size_t(nIndex)].strName).cx + 24);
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
}

void CVzFormulaInplaceListBox::OnBaseGridFocusChanged(CPoint ptOld, CPoint ptNew)
{
    CVzGridWnd::OnBaseGridFocusChanged(ptOld, ptNew);
    EnsureRowVisible(ptNew.y, true);
}

LRESULT CVzFormulaInplaceListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The list never takes the activation or the focus from the editor.
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return CVzGridWnd::WindowProc(message, wParam, lParam);
}
