/*
 * Turns a pick in a drop-down list into a request to the grid's column chooser: the notification
 * reflected by the parent leads to OnCategorySelected, which passes the selected text on. The box
 * docks itself by answering the parent's layout message. The grid pointer can be cleared from
 * outside, so both paths that use it test it first. When the window goes, the grid hears of it
 * before the object may delete itself.
 */
#include "toolkit/grid/report/VzReportGridCategoryComboBox.h"

#include "framework/include/afxpriv.h"
#include "toolkit/grid/report/VzReportGridColumnChooserWnd.h"
#include "toolkit/grid/report/VzReportGridWnd.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVzReportGridCategoryComboBox, CVzComboBoxBase)

bool CVzReportGridCategoryComboBox::CreateCategoryCombo(CWnd* pParent, bool bVisible)
{
    const DWORD dwStyle = bVisible ? (kStyle | WS_VISIBLE) : kStyle;
    if (!pParent || !Create(dwStyle, CRect(0, 0, 0, kDropHeight), pParent, kControlId))
        return false;
    SetFont(CFont::FromHandle(HFONT(::GetStockObject(DEFAULT_GUI_FONT))));
    // MFC offers the layout message to child windows in Z order, so the topmost one takes its
    // strip first.
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

void CVzReportGridCategoryComboBox::OnCategorySelected()
{
    CVzReportGridColumnChooserWnd* pChooser = m_pGrid ? m_pGrid->GetColumnChooser() : nullptr;
    if (!pChooser)
        return;
    const int nSelected = m_hWnd ? GetCurSel() : CB_ERR;
    if (nSelected == CB_ERR) {
        pChooser->ListCategory(nullptr);
        return;
    }
    CString strCategory;
    GetLBText(nSelected, strCategory);
    pChooser->ListCategory(strCategory);
}

LRESULT CVzReportGridCategoryComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZEPARENT) {
        // Visible, it takes a strip of its own height off the top of its parent's area.
        if (!(GetStyle() & WS_VISIBLE))
            return 0;
        auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        CRect rcStrip(pLayout->rect);
        rcStrip.bottom = std::min<LONG>(rcStrip.top + rcWindow.Height(), pLayout->rect.bottom);
        // The rest is left to the next sibling: an area from 0 to 300 and a box 21 high give a
        // strip from 0 to 21 and a new top of 21.
        pLayout->rect.top = rcStrip.bottom;
        pLayout->sizeTotal.cy += rcStrip.Height();
        // The drop-down list keeps its height beyond the strip.
        CRect rcMove(rcStrip.left, rcStrip.top, rcStrip.right, rcStrip.top + kDropHeight);
        AfxRepositionWindow(pLayout, m_hWnd, &rcMove);
        return 0;
    }
    if (message == WM_DESTROY && m_pGrid)
        m_pGrid->OnCompanionDestroyed(this);
    return CVzComboBoxBase::WindowProc(message, wParam, lParam);
}

BOOL CVzReportGridCategoryComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const BOOL bHandled = CVzComboBoxBase::OnChildNotify(message, wParam, lParam, pResult);
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELENDOK)
        OnCategorySelected();
    return bHandled;
}

void CVzReportGridCategoryComboBox::PostNcDestroy()
{
    // The deletion must stay last, as no member may be touched after it.
    CVzComboBoxBase::PostNcDestroy();
    if (m_bAutoDelete)
        delete this;
}
