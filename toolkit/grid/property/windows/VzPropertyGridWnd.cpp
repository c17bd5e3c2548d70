// CVzPropertyGridWnd, in sections: construction and creation, owner and store, columns, default row
// height, messages. Rows are in VzPropertyGridWndRows.cpp, input and editing in
// VzPropertyGridWndInput.cpp, painting in VzPropertyGridWndPaint.cpp.
#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"

#include "toolkit/grid/cells/text/VzGridCellHeader.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/grid/property/control/VzPropertyGridCtrl.h"
#include "toolkit/grid/property/model/VzPropertyValue.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Sets up a two-column name/value grid window, shares its width between the columns and draws a
// one-pixel frame around it. The widths live in the cells of a zero-height header row: methods
// read them from there, write new ones back and then have the layout renewed. Fitting the columns
// and updating the scroll bars call each other, and the width recorded in m_nFittedWidth brings
// that exchange to an end. Widths pass to the control's other views when kLookSyncWidths is set.
// Menus and the reset command go through the owning control, which may be null.
IMPLEMENT_DYNCREATE(CVzPropertyGridWnd, CVzTreeGridWnd)

BEGIN_MESSAGE_MAP(CVzPropertyGridWnd, CVzTreeGridWnd)
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_SIZE()
ON_WM_SETTINGCHANGE()
ON_WM_CONTEXTMENU()
ON_COMMAND(CVzPropertyGridWnd::kResetCommandId, OnResetCommand)
END_MESSAGE_MAP()

namespace {

// The text the default row height is measured by: every letter, digit and common sign.
constexpr TCHAR kRowHeightSample[] =
    _T("AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz0123456789;[]{}\\/=+-_*&^%$#@!~");
// The map blocks of the node and item maps.
constexpr int kMapBlockSize = 10;

} // namespace

// ---- Construction and creation ----

CVzPropertyGridWnd::CVzPropertyGridWnd(CVzPropertyGridCtrl* pCtrl)
    : m_pCtrl(pCtrl), m_mapNodeToItem(kMapBlockSize), m_mapItemToNode(kMapBlockSize)
{
    ModifyTreeFlags(kTreeButtonAtZeroIndent, kTreeFilledButtons, false);
}

CVzPropertyGridWnd::~CVzPropertyGridWnd() = default;

bool CVzPropertyGridWnd::Create(CWnd* pParent, UINT nId, bool bVisible)
{
    const DWORD dwWindowStyle = WS_CHILD | WS_CLIPSIBLINGS | (bVisible ? WS_VISIBLE : 0);
    // Rows scroll by whole items; the columns always fit the width and follow a dragged divider at once;
    // the focused row stays marked while another window has the focus.
    const DWORD dwStyle = (DWORD(kModeItems) << 2) | kSelectRows | kStyleHorzLines | kStyleVertLines |
                          kStyleResizeInnerColumns | kStyleKeepSelectionUnfocused | kStyleLiveColumnResize;
    if (!CVzGridWnd::Create(pParent, CRect(0, 0, 100, 100), nId, dwStyle, dwWindowStyle))
        return false;
    // The themed bar places itself at the right in every layout pass.
    m_wndScrollBar.m_eOrientation = CVzScrollBar::PaintData::kSideRight;
    // The bar is a child window, so it can be created only after the grid window exists.
    if (!m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SBS_VERT |
                                   SBS_RIGHTALIGN,
                               CRect(0, 0, 0, 0), this, kScrollBarId)) {
        // With kViewAutoDelete set, destroying the window ends in PostNcDestroy deleting this
        // object, so no member may be touched between here and the return.
        DestroyWindow();
        return false;
    }
    ModifyStyle(0, kStyleUniformColumns | kStyleUniformRows, false);
    // Cell buttons show on the focused row only; a press edits any value row, focused or not.
    ModifyGridStyle(kButtonsFocusedRow, kButtonsAlways | kEditOnPressFocusedOnly, false);
    // Theme colours, and the whole text of a cut-off inner cell shown when hovered.
    ModifyExStyle(kExStyleThemeColors | kExExpandInner, 0, false);
    LockUpdate(true);
    RemoveItemRow(nullptr, false);
    SetOuterRowCountTop(1, false);
    // The header row keeps the column widths; it takes no height.
    SetOuterRowHeight(true, 0, 0);
    // The header row has to exist before the columns, and both before the loop below, which
    // fetches the header cell of each column to store its widths.
    InsertColumns(0, kColumnCount, false);
    UpdateDefaultRowHeight(false);
    for (int nColumn = 0; nColumn < kColumnCount; ++nColumn) {
        if (CVzGridCell* pHeader = GetTopOuterCell(nColumn, 0, RUNTIME_CLASS(CVzGridCellHeader))) {
            // The second argument of SetExtent selects the limit: -1 is the minimum, 0 the current
            // width, 1 the maximum. Both columns get a minimum of 30 and start at 100 and 30.
            pHeader->SetExtent(kMinColumnWidth, -1);
            pHeader->SetExtent(nColumn == kNameColumn ? kInitialNameWidth : kMinColumnWidth, 0);
        }
    }
    LockUpdate(false);
    UpdateScrollBars();
    // Comes after the scroll bar pass, which has fitted the columns to the layout. In a layout 98
    // wide, the starting 100 and 30 are first shrunk to 68 and 30, then split here into 49 and 49.
    SetNameColumnProportion(0.5);
    Invalidate();
    return true;
}

CScrollBar* CVzPropertyGridWnd::GetScrollBarCtrl(int nBar) const
{
    // Until the embedded bar has a window of its own, callers get null, as they do for the
    // horizontal bar.
    if (nBar != SB_VERT || !m_wndScrollBar.m_hWnd)
        return nullptr;
    return const_cast<CVzScrollBar*>(&m_wndScrollBar);
}

bool CVzPropertyGridWnd::IsScrollBarVisible(bool bHorz) const
{
    // The columns are fitted to the width, so a horizontal bar is reported as hidden whatever the
    // base would say.
    return !bHorz && CVzTreeGridWnd::IsScrollBarVisible(false);
}

void CVzPropertyGridWnd::InitTree()
{
    CVzTreeGridWnd::InitTree();
    // The indent is set after the base has initialised the tree, and is skipped if there is no
    // provider.
    if (CVzTreeGridDataProvider* pProvider = GetTreeDataProvider())
        pProvider->SetDefaultIndent(kDefaultIndent);
}

void CVzPropertyGridWnd::PostNcDestroy()
{
    CVzTreeGridWnd::PostNcDestroy();
    // Deletion must stay the last step. A window with kViewAutoDelete has to be allocated with new
    // and must not be deleted by its owner as well.
    if (m_nViewFlags & kViewAutoDelete)
        delete this;
}

// ---- Owner and store ----

CVzPropertyGridCtrl* CVzPropertyGridWnd::SetPropertyGridCtrl(CVzPropertyGridCtrl* pCtrl)
{
    CVzPropertyGridCtrl* pPrevious = m_pCtrl;
    m_pCtrl = pCtrl;
    return pPrevious;
}

CVzPropertyStore* CVzPropertyGridWnd::GetPropertyStore()
{
    return m_pCtrl ? m_pCtrl->GetPropertyStore() : nullptr;
}

// ---- Columns ----

namespace {

// One column's widths as held in its header cell; a working copy that has no effect until written
// back.
struct ColumnWidths
{
    int nCurrent = 0, nMin = 0, nMax = 0;
};

bool ReadColumn(CVzGridWnd& grid, int nColumn, ColumnWidths& widths)
{
    // Fails if the header cell is missing or one of the three extents can't be read. The widths
    // may then be partly filled, so callers drop them.
    CVzGridCell* pHeader = grid.GetTopOuterCell(nColumn, 0);
    return pHeader && pHeader->GetExtent(widths.nCurrent, 0) && pHeader->GetExtent(widths.nMin, -1) &&
           pHeader->GetExtent(widths.nMax, 1);
}

// The two columns' widths, for the caller to lay the grid out once after both: each layout runs a
// scroll-bar pass.
void WriteColumns(CVzPropertyGridWnd& grid, int nName, int nValue)
{
    for (const auto& [nColumn, nWidth] : {std::pair{CVzPropertyGridWnd::kNameColumn, nName},
                                          std::pair{CVzPropertyGridWnd::kValueColumn, nValue}}) {
        if (CVzGridCell* pHeader = grid.GetTopOuterCell(nColumn, 0))
            pHeader->SetExtent(nWidth, 0);
    }
}

} // namespace

void CVzPropertyGridWnd::SetNameColumnProportion(double dProportion)
{
    // The proportion must lie strictly between 0 and 1, since either end would leave one column
    // without a share.
    if (dProportion <= 0 || dProportion >= 1 || !GetSafeHwnd() || GetColumnCount() != kColumnCount)
        return;
    ColumnWidths name, value;
    if (!ReadColumn(*this, kNameColumn, name) || !ReadColumn(*this, kValueColumn, value))
        return;
    const int nTotal = name.nCurrent + value.nCurrent;
    if (nTotal <= 0)
        return;
    // Both shares are cut to whole pixels: a total of 301 at 0.5 gives 150 and 150, and the
    // fitting below hands out the lost pixel.
    const int nName = std::clamp(static_cast<int>(nTotal * dProportion), name.nMin, name.nMax);
    const int nValue = std::clamp(static_cast<int>(nTotal * (1 - dProportion)), value.nMin, value.nMax);
    // If either column would keep its width, because of a limit or because it already has its
    // share, nothing is moved.
    if (nName == name.nCurrent || nValue == value.nCurrent)
        return;
    WriteColumns(*this, nName, nValue);
    FitColumnsToClient();
    // Runs after the fitting so that the other views receive the final widths.
    if (m_nLookFlags & kLookSyncWidths)
        SyncColumnWidths();
    if (GetStyle() & WS_VISIBLE)
        Invalidate();
}

void CVzPropertyGridWnd::FitColumnsToClient()
{
    if (!GetSafeHwnd())
        return;
    CRect rcLayout;
    GetClientLayoutRect(rcLayout);
    // Must be recorded before fitting: FitColumnsToRect ends in UpdateScrollBars, which compares
    // the layout width with this value and would otherwise fit again without end.
    m_nFittedWidth = rcLayout.Width();
    FitColumnsToRect(rcLayout);
}

void CVzPropertyGridWnd::UpdateScrollBars()
{
    // Read before the base call, so that a nested pass leaves the refit to the outermost one.
    const bool bOutermost = m_nUpdateScrollBarsLevel == 0;
    CVzTreeGridWnd::UpdateScrollBars();
    if (!bOutermost || !GetSafeHwnd())
        return;
    CRect rcLayout;
    GetClientLayoutRect(rcLayout);
    // A bar that came or went has changed the layout width. The refit comes back into this method,
    // but finds the width already recorded and stops unless it has changed again.
    if (rcLayout.Width() != m_nFittedWidth)
        FitColumnsToClient();
}

void CVzPropertyGridWnd::FitColumnsToRect(const CRect& rect)
{
    const int nCount = GetColumnCount();
    if (nCount <= 0)
        return;
    CArray<ColumnWidths, const ColumnWidths&> arrColumns;
    arrColumns.SetSize(nCount);
    int nSum = 0;
    for (int i = 0; i < nCount; ++i) {
        // One unreadable header abandons the fit before anything is written, so the old widths
        // stay.
        if (!ReadColumn(*this, i, arrColumns[i]))
            return;
        if (i == kNameColumn && m_nFixedNameIndent >= 0) {
            // The fixed indent raises the minimum as well as the width, and the raised minimum is
            // stored in the header below, so later shrinking respects it.
            arrColumns[i].nMin = std::max(arrColumns[i].nMin, m_nFixedNameIndent);
            arrColumns[i].nCurrent = std::max(arrColumns[i].nCurrent, m_nFixedNameIndent);
        }
        nSum += arrColumns[i].nCurrent;
    }
    // For a layout of 200 and columns of 100 and 30 the difference is 70, shared as 35 each: 135
    // and 65. With 71, the name column, being first, gets the odd pixel.
    int nDelta = std::max(0, static_cast<int>(rect.Width())) - nSum;
    // One pixel per resizable column per pass, in column order, until the difference is spent.
    bool bChanged = true;
    // A pass that changes nothing means the columns are at their limits; the loop then ends and
    // the rest of the difference remains.
    while (nDelta != 0 && bChanged) {
        bChanged = false;
        for (int i = 0; i < nCount && nDelta != 0; ++i) {
            ColumnWidths& column = arrColumns[i];
            // Equal limits mark a column of fixed width, which takes no part in the sharing.
            if (column.nMin == column.nMax)
                continue;
            if (nDelta > 0 && column.nCurrent < column.nMax) {
                ++column.nCurrent;
                --nDelta;
                bChanged = true;
            } else if (nDelta < 0 && column.nCurrent > column.nMin) {
                --column.nCurrent;
                ++nDelta;
                bChanged = true;
            }
        }
    }
    for (int i = 0; i < nCount; ++i) {
        if (CVzGridCell* pHeader = GetTopOuterCell(i, 0)) {
            pHeader->SetExtent(arrColumns[i].nMin, -1);
            pHeader->SetExtent(arrColumns[i].nCurrent, 0);
        }
    }
    OnColumnWidthsChanged();
}

void CVzPropertyGridWnd::OnColumnWidthsChanged()
{
    // The grid keeps the column offsets it computed; they are stale now.
    InvalidateLayout();
    // Before the window exists, dropping the stale layout is enough.
    if (GetSafeHwnd()) {
        UpdateScrollBars();
        Invalidate();
    }
}

void CVzPropertyGridWnd::SyncColumnWidths()
{
    if (GetColumnCount() != kColumnCount || !m_pCtrl)
        return;
    ColumnWidths name, value;
    if (!ReadColumn(*this, kNameColumn, name) || !ReadColumn(*this, kValueColumn, value))
        return;
    CTypedPtrArray<CPtrArray, CVzPropertyGridWnd*> arrWindows;
    m_pCtrl->GetGridWindows(arrWindows);
    for (INT_PTR i = 0; i < arrWindows.GetSize(); ++i) {
        CVzPropertyGridWnd* pOther = arrWindows[i];
        if (pOther == this || pOther->GetColumnCount() != kColumnCount)
            continue;
        // Written straight into the other view's headers, not through its OnBaseGridSetExtent,
        // which would sync back to this view and start a loop.
        WriteColumns(*pOther, name.nCurrent, value.nCurrent);
        pOther->OnColumnWidthsChanged();
    }
}

void CVzPropertyGridWnd::OnBaseGridSetExtent(bool bColumns, int nIndex, int nExtent)
{
    // The base goes first so that the sync below reads the new width from the header.
    CVzTreeGridWnd::OnBaseGridSetExtent(bColumns, nIndex, nExtent);
    if (bColumns && (m_nLookFlags & kLookSyncWidths))
        SyncColumnWidths();
}

void CVzPropertyGridWnd::SetColumnExtent(int nColumn, int nWidth)
{
    if (GetSafeHwnd()) {
        CRect rcLayout;
        GetClientLayoutRect(rcLayout);
        // The inner max keeps the upper bound from falling below 0 in a layout narrower than the
        // margin, where std::clamp would be undefined.
        nWidth = std::clamp(nWidth, 0, std::max(0, static_cast<int>(rcLayout.Width()) - kColumnDragMargin));
    }
    if (m_nFixedNameIndent >= 0)
        nWidth += m_nFixedNameIndent;
    OnBaseGridSetExtent(true, nColumn, nWidth);
}

void CVzPropertyGridWnd::OnBaseGridAdjustExtent(int& nExtent, int nMin, int nMax, const GridHitInfo& hit,
                                                bool bColumns)
{
    if (bColumns && GetSafeHwnd()) {
        CRect rcLayout;
        GetClientLayoutRect(rcLayout);
        // Limits the dragged width before the base applies the column's own minimum and maximum.
        nExtent = std::clamp(nExtent, 0, std::max(0, static_cast<int>(rcLayout.Width()) - kColumnDragMargin));
    }
    CVzTreeGridWnd::OnBaseGridAdjustExtent(nExtent, nMin, nMax, hit, bColumns);
}

bool CVzPropertyGridWnd::MoveDivider(bool bRight)
{
    // A step below 1 turns divider keys off. The result is true on every path, so it doesn't tell
    // whether the divider moved.
    if (m_nDividerStep < 1 || GetColumnCount() != kColumnCount)
        return true;
    ColumnWidths name, value;
    if (!ReadColumn(*this, kNameColumn, name) || !ReadColumn(*this, kValueColumn, value))
        return true;
    // Moving the divider takes width from one column for the other, so both must be resizable and
    // within their limits.
    if (name.nMin >= name.nMax || value.nMin >= value.nMax || name.nCurrent < name.nMin ||
        name.nCurrent > name.nMax || value.nCurrent < value.nMin || value.nCurrent > value.nMax)
        return true;
    const int nStep = bRight ? m_nDividerStep : -m_nDividerStep;
    const int nName = std::clamp(name.nCurrent + nStep, name.nMin, name.nMax);
    const int nValue = std::clamp(value.nCurrent - nStep, value.nMin, value.nMax);
    // With one column at its limit the divider stays put. If a limit cuts the step short, fitting
    // evens it out: 100 and 31 with a step of 3 become 103 and 30, then 101 and 30.
    if (nName == name.nCurrent || nValue == value.nCurrent)
        return true;
    WriteColumns(*this, nName, nValue);
    FitColumnsToClient();
    if (m_nLookFlags & kLookSyncWidths)
        SyncColumnWidths();
    Invalidate();
    return true;
}

// ---- Default row height ----

void CVzPropertyGridWnd::UpdateDefaultRowHeight(bool bRedraw)
{
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    int nHeight = 0;
    HFONT hGridFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // Both fonts are measured because categories and modified items are drawn bold in the same
    // rows. The paint manager's normal font stands in when the window reports none.
    HFONT arrFonts[] = {hGridFont ? hGridFont : static_cast<HFONT>(pPM->fontNormal.GetSafeHandle()),
                        static_cast<HFONT>(pPM->fontBold.GetSafeHandle())};
    for (HFONT hFont : arrFonts) {
        HGDIOBJ hOld = hFont ? dc.SelectObject(hFont) : nullptr;
        CRect rcText(0, 0, 0, 0);
        dc.DrawText(kRowHeightSample, -1, &rcText, DT_SINGLELINE | DT_CALCRECT);
        nHeight = std::max(nHeight, static_cast<int>(rcText.Height()));
        if (hOld)
            dc.SelectObject(hOld);
    }
    // The taller font decides: text heights of 13 and 15 give rows of 21.
    nHeight += kRowHeightPadding;
    if (nHeight != GetDefaultRowHeight())
        SetDefaultRowHeight(nHeight, bRedraw);
}

void CVzPropertyGridWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CVzTreeGridWnd::OnSettingChange(uFlags, lpszSection);
    UpdateDefaultRowHeight(true);
}

// ---- Messages ----

void CVzPropertyGridWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The frame is taken off the client rectangle the base has worked out, by the same kFrameWidth
    // that PaintBorder leaves around the client area.
    CVzTreeGridWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    ::InflateRect(&lpncsp->rgrc[0], -kFrameWidth, -kFrameWidth);
}

void CVzPropertyGridWnd::PaintBorder(CDC& dc)
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // Moves the rectangle to the origin, because a window DC counts from the window's top left
    // corner, not the screen's.
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    CRect rcClient(rcWindow);
    rcClient.DeflateRect(kFrameWidth, kFrameWidth);
    // The buffer is copied back around the client area, which keeps what the grid painted there.
    const int nSaved = dc.SaveDC();
    dc.ExcludeClipRect(&rcClient);
    {
        // The inner block ends the buffer's life while the client area is still clipped out;
        // RestoreDC must not come before that.
        CVzMemoryDC dcBuffer(&dc, &rcWindow);
        g_PaintManagerHolder.GetPaintManager()->PaintFrame3dRect(dcBuffer, rcWindow, this);
    }
    dc.RestoreDC(nSaved);
}

void CVzPropertyGridWnd::OnNcPaint()
{
    // Default handling draws first, so that the frame painted afterwards stays on top.
    Default();
    CWindowDC dc(this);
    PaintBorder(dc);
}

void CVzPropertyGridWnd::OnSize(UINT nType, int cx, int cy)
{
    // The scroll window's size handling renews the client layout the columns are fitted to.
    CVzTreeGridWnd::OnSize(nType, cx, cy);
    FitColumnsToClient();
}

LRESULT CVzPropertyGridWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Asks for the arrow keys, which a dialog would otherwise use to move between its controls.
    if (message == WM_GETDLGCODE)
        return CVzTreeGridWnd::WindowProc(message, wParam, lParam) | DLGC_WANTARROWS;
    if (message == WM_PRINT && (lParam & PRF_NONCLIENT)) {
        // The client content stands inside the border, as on the screen.
        const HDC hDC = reinterpret_cast<HDC>(wParam);
        POINT ptOrigin{};
        ::OffsetViewportOrgEx(hDC, kFrameWidth, kFrameWidth, &ptOrigin);
        // The non-client flag is removed so that the base prints only the content; the frame
        // follows once the origin is back at the window's corner.
        const LRESULT lResult = CVzTreeGridWnd::WindowProc(message, wParam, lParam & ~PRF_NONCLIENT);
        ::SetViewportOrgEx(hDC, ptOrigin.x, ptOrigin.y, nullptr);
        if (CDC* pDC = CDC::FromHandle(hDC))
            PaintBorder(*pDC);
        return lResult;
    }
    return CVzTreeGridWnd::WindowProc(message, wParam, lParam);
}

void CVzPropertyGridWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    GridHitInfo hit(ptClient);
    HitTest(hit, false, false, false);
    CVzPropertyItem* pItem = nullptr;
    // A click on the indent or the expand button picks no item, and the menu is then requested
    // with a null item.
    if (hit.m_nCellRow >= 0 && !(hit.m_dwWhereFlags & (kHitIndentArea | kHitExpandButton))) {
        CVzTreeGridCellNode* pNode = GetNodeAtRow(hit.m_nCellRow);
        // Focus moves to the clicked row before the menu opens, because OnResetCommand works on
        // the focused item.
        if (pNode && pNode != GetFocusedNode())
            FocusNode(pNode, true);
        pItem = FindItemOfNode(pNode);
    }
    ShowItemContextMenu(pWnd, ptClient, pItem);
}

void CVzPropertyGridWnd::ShowItemContextMenu(CWnd* pWnd, CPoint ptClient, CVzPropertyItem* pItem)
{
    if (!m_pCtrl)
        return;
    CPoint ptScreen = ptClient;
    ClientToScreen(&ptScreen);
    // The control receives the point in both screen and client coordinates.
    m_pCtrl->ShowItemContextMenu(pWnd, ptScreen.x, ptScreen.y, &ptClient, pItem, this);
}

void CVzPropertyGridWnd::OnResetCommand()
{
    CVzPropertyItem* pItem = GetFocusedItem();
    // The command is ignored for categories, for unmodified values and when no row is focused.
    if (m_pCtrl && pItem && pItem->IsKindOf(RUNTIME_CLASS(CVzPropertyValue)) && pItem->IsModified())
        m_pCtrl->ResetItem(this, pItem);
}
