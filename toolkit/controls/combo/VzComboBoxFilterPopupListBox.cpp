/*
 * Runs a resizable pop-up list whose entries stand for items of a combo box. WindowProc is the
 * hub: it keeps one record per list string in step with the insert and delete messages, and sends
 * mouse, key and paint messages to the helpers. HitTestSizingZone decides whether a point sizes
 * the window or belongs to the entries, and the cursor, click and move code rely on its answer. A
 * press starts a resize or is swallowed, and a release picks an entry and tells the combo.
 * Painting goes through the combo, so the paint code first asks LiveCombo whether it still exists.
 */
#include "toolkit/controls/combo/VzComboBoxFilterPopupListBox.h"

#include "toolkit/controls/combo/EnabledItemNavigation.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "framework/include/AfxWindowsX.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVzComboBoxFilterPopupListBox, CListBox)

namespace {

// The client area, the rows and the band under them use this same index, so they blend into one
// background.
constexpr int kColorWindow = 5;
// RDW_UPDATENOW makes the repaint happen inside the RedrawWindow call instead of waiting for a
// later WM_PAINT.
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME;

} // namespace

// The combo must already have its window, because its handle is copied here and LiveCombo later
// tests that copy.
CVzComboBoxFilterPopupListBox::CVzComboBoxFilterPopupListBox(CVzComboBoxBase* pCombo)
    : m_hWndCombo(pCombo->m_hWnd), m_pCombo(pCombo), m_hCursorWE(::LoadCursor(NULL, IDC_SIZEWE)),
      m_hCursorNS(::LoadCursor(NULL, IDC_SIZENS)), m_hCursorNWSE(::LoadCursor(NULL, IDC_SIZENWSE))
{
}

CVzComboBoxFilterPopupListBox::~CVzComboBoxFilterPopupListBox()
{
    // Destroying the window here, while m_arrEntries still exists, lets messages sent during
    // destruction reach this class's WindowProc with its members intact. Left to the base
    // destructor, they would come too late for that.
    if (m_hWnd != NULL)
        DestroyWindow();
}

CVzComboBoxBase* CVzComboBoxFilterPopupListBox::LiveCombo() const
{
    // The test uses the stored handle, so the combo object itself is not touched to find out
    // whether its window still exists. DetachCombo clears both fields and makes this return null
    // at once.
    return m_pCombo != nullptr && ::IsWindow(m_hWndCombo) ? m_pCombo : nullptr;
}

CVzComboBoxFilterPopupListBox::LB_ITEM* CVzComboBoxFilterPopupListBox::GetEntryRecord(int nIndex) const
{
    // An index outside the records, including the -1 of an empty selection, gives null. The vector
    // keeps ownership of the returned record, which dies when its string is deleted or the list is
    // reset.
    return nIndex >= 0 && nIndex < int(m_arrEntries.size()) ? m_arrEntries[size_t(nIndex)].get() : nullptr;
}

bool CVzComboBoxFilterPopupListBox::IsEntryEnabled(int nIndex) const
{
    const LB_ITEM* pEntry = GetEntryRecord(nIndex);
    // An entry counts as disabled only if it has a combo item that says so. A missing record or an
    // unset item leaves the entry selectable.
    return pEntry == nullptr || pEntry->m_pComboItem == nullptr || pEntry->m_pComboItem->IsEnabled();
}

void CVzComboBoxFilterPopupListBox::NavigateKey(UINT nVirtKey)
{
    int nNew = -1;
    // The lambda lets the shared search skip disabled entries. nNew starts at -1 and is checked
    // again, since SetCurSel(-1) would clear the selection instead of moving it.
    if (FindEnabledItemForKey(
            nVirtKey, GetCurSel(), GetCount(), [this](int i) { return IsEntryEnabled(i); }, nNew) &&
        nNew >= 0)
        SetCurSel(nNew);
}

UINT CVzComboBoxFilterPopupListBox::HitTestSizingZone(CPoint point) const
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // The zones are measured on the whole window, band included, so the client point is turned
    // into screen coordinates to match GetWindowRect.
    ClientToScreen(&point);
    if (!rcWindow.PtInRect(point))
        return HTNOWHERE;
    const int cxScroll = ::GetSystemMetrics(SM_CXVSCROLL), cyScroll = ::GetSystemMetrics(SM_CYVSCROLL);
    // The corner is tested first because it overlaps both edges; otherwise its outermost pixels
    // would size in one direction only. It is a square the size of the scroll-bar metrics, while
    // the edges are just SM_CXEDGE and SM_CYEDGE thick.
    if (point.x >= rcWindow.right - cxScroll && point.y >= rcWindow.bottom - cyScroll)
        return HTBOTTOMRIGHT;
    if (point.y >= rcWindow.bottom - ::GetSystemMetrics(SM_CYEDGE))
        return HTBOTTOM;
    if (point.x >= rcWindow.right - ::GetSystemMetrics(SM_CXEDGE))
        return HTRIGHT;
    return HTCLIENT;
}

void CVzComboBoxFilterPopupListBox::CancelTracking()
{
    // ReleaseCapture sends WM_CAPTURECHANGED at once, which leads back here through WM_CANCELMODE.
    // The nested call finds the capture gone, so the recursion stops there.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_nResizeMode = 0;
    m_ptLast = CPoint(0, 0);
}

bool CVzComboBoxFilterPopupListBox::OnTrackMouseClick(CPoint point, bool bDown, bool bLeft)
{
    if (!bLeft)
        return false;
    // A press, or any release that ends a resize, is settled in this branch. A release after
    // dragging the grip therefore can't pick an entry.
    if (bDown || m_nResizeMode != 0) {
        const UINT nZone = HitTestSizingZone(point);
        const bool bWasResizing = m_nResizeMode != 0;
        // The mode is cleared before the capture is released, so the cancel messages that follow
        // find no resize in progress.
        m_nResizeMode = 0;
        m_ptLast = CPoint(0, 0);
        if (!bDown) {
            if (bWasResizing && ::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            return nZone == HTCLIENT;
        }
        const BYTE nMode = nZone == HTBOTTOMRIGHT ? BYTE(kResizeWidth | kResizeHeight)
                           : nZone == HTRIGHT     ? kResizeWidth
                           : nZone == HTBOTTOM    ? kResizeHeight
                                                  : 0;
        // A press over the entries starts nothing but is reported as handled. The system list box
        // then never sees it, and the choice waits for the button to come up.
        if (nMode == 0)
            return nZone == HTCLIENT;
        m_nResizeMode = nMode;
        m_ptLast = point;
        // With the capture held, moves keep arriving while the pointer is outside the window,
        // which is needed to drag it larger.
        SetCapture();
        return true;
    }
    const int nCount = GetCount();
    if (nCount == 0)
        return true;
    BOOL bOutside = TRUE;
    const int nIndex = int(ItemFromPoint(point, bOutside));
    // A release past the entries or on a disabled one is swallowed and leaves the selection as it
    // was.
    if (bOutside || nIndex < 0 || nIndex >= nCount || !IsEntryEnabled(nIndex))
        return true;
    // The selection is set before the combo is told, so that the entry under the pointer is
    // current when AcceptFilterSelection runs.
    SetCurSel(nIndex);
    if (CVzComboBoxBase* pCombo = LiveCombo())
        pCombo->AcceptFilterSelection();
    return true;
}

bool CVzComboBoxFilterPopupListBox::OnTrackMouseMove(CPoint point)
{
    // No hot tracking under an open toolkit menu or away from the active window's tree.
    if (!CVzPopupMenuWnd::stat_WindowsShareAncestor(m_hWnd, ::GetActiveWindow(), true, true, true))
        return false;
    if (m_nResizeMode == 0) {
        // Windows can send a move without the pointer having moved. Ignoring an unchanged point
        // keeps such a move from undoing a selection made with the keyboard.
        if (HitTestSizingZone(point) != HTCLIENT || point == m_ptLast)
            return true;
        BOOL bOutside = FALSE;
        int nIndex = int(ItemFromPoint(point, bOutside));
        const int nTop = GetTopIndex(), nCount = GetCount();
        // Outside the entries ItemFromPoint gives the nearest one. With entry 5 at the top and the
        // pointer above it, 5 becomes 4, and selecting 4 scrolls the list up by one.
        if (bOutside && nIndex >= 0 && nIndex < nCount) {
            if (nIndex <= nTop && nTop > 0)
                nIndex -= 1; // above the entries: scroll up one entry per move
            else if (nIndex == nCount - 2)
                nIndex = nCount - 1;
        }
        m_ptLast = point;
        if (nIndex >= 0 && nIndex < nCount && nIndex != GetCurSel()) {
            // Redrawing is off during the change because a list box paints a new selection
            // directly, outside WM_PAINT. The full redraw afterwards shows the result in one step.
            SetRedraw(FALSE);
            SetCurSel(nIndex);
            SetRedraw(TRUE);
            ::RedrawWindow(m_hWnd, NULL, NULL, kRedrawAll);
        }
        return true;
    }
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcNew = rcWindow;
    const CSize sizeMin = m_pCombo != nullptr ? m_pCombo->GetFilterPopupMinSize() : CSize(40, 20);
    // A negative maximum means no limit in that direction, which is also what applies after the
    // combo has been detached.
    const CSize sizeMax = m_pCombo != nullptr ? m_pCombo->GetFilterPopupDefaultSize() : CSize(-1, -1);
    if ((m_nResizeMode & kResizeWidth) != 0 && point.x > sizeMin.cx &&
        (sizeMax.cx < 0 || point.x < sizeMax.cx)) {
        // Only the change since the last accepted point is added: from x 200 to 210 the right edge
        // moves by 10. Client coordinates stay valid during the drag because the top left corner
        // does not move. Outside the limits m_ptLast.x is left alone, so the next accepted move
        // counts from the last accepted position.
        rcNew.right += point.x - m_ptLast.x;
        m_ptLast.x = point.x;
    }
    if ((m_nResizeMode & kResizeHeight) != 0 && point.y > sizeMin.cy &&
        (sizeMax.cy < 0 || point.y < sizeMax.cy)) {
        rcNew.bottom += point.y - m_ptLast.y;
        m_ptLast.y = point.y;
    }
    if (rcNew != rcWindow) {
        // SWP_NOSENDCHANGING leaves out WM_WINDOWPOSCHANGING, so the size computed here is applied
        // without being adjusted by that message.
        SetWindowPos(NULL, 0, 0, rcNew.Width(), rcNew.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
        ::RedrawWindow(m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    }
    return true;
}

LRESULT CVzComboBoxFilterPopupListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_ADDFILE: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        if (lResult >= 0) {
            // The result is the index where the string landed, which in a sorted list need not be
            // the end. The record goes to the same index, clamped to the end of the vector.
            // Negative results are errors and add no record.
            const size_t nAt = std::min(size_t(lResult), m_arrEntries.size());
            m_arrEntries.insert(m_arrEntries.begin() + std::ptrdiff_t(nAt), std::make_unique<LB_ITEM>());
        }
        return lResult;
    }
    case LB_DELETESTRING: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        // The record is removed only after the list box has accepted the deletion, so a refused
        // index leaves both sides unchanged.
        if (lResult != LB_ERR && wParam < m_arrEntries.size())
            m_arrEntries.erase(m_arrEntries.begin() + std::ptrdiff_t(wParam));
        return lResult;
    }
    case LB_RESETCONTENT:
        m_arrEntries.clear();
        return CListBox::WindowProc(message, wParam, lParam);
    case WM_NCCALCSIZE:
        // Whether lParam points to a RECT or to NCCALCSIZE_PARAMS, a RECT comes first, so one cast
        // serves both. Taking the band off before the base class runs places a horizontal scroll
        // bar above it: a height of 200 is handed on as 186.
        reinterpret_cast<RECT*>(lParam)->bottom -= kBandHeight;
        return CListBox::WindowProc(message, wParam, lParam);
    case WM_NCPAINT: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        // The band is painted after the base class, which would otherwise draw over it.
        PaintNonClient();
        return lResult;
    }
    case WM_NCHITTEST: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        ScreenToClient(&point);
        // Sizing zones are reported as client area, so presses there arrive as ordinary button
        // messages and the system starts no sizing of its own.
        return HitTestSizingZone(point) != HTCLIENT ? HTCLIENT : lResult;
    }
    case WM_SETCURSOR: {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        const UINT nZone = HitTestSizingZone(point);
        const HCURSOR hCursor = nZone == HTBOTTOMRIGHT ? m_hCursorNWSE
                                : nZone == HTRIGHT     ? m_hCursorWE
                                : nZone == HTBOTTOM    ? m_hCursorNS
                                                       : NULL;
        // Only the three sizing zones have a cursor here; over the entries the base class chooses
        // it.
        if (hCursor == NULL)
            return CListBox::WindowProc(message, wParam, lParam);
        ::SetCursor(hCursor);
        return TRUE;
    }
    case WM_MOUSEACTIVATE:
        // Without WS_TABSTOP a click is still delivered but does not activate the list, so the
        // active window stays active.
        return (GetStyle() & WS_TABSTOP) != 0 ? CListBox::WindowProc(message, wParam, lParam) : MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        if (OnTrackMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
            return 0;
        return CListBox::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        if (OnTrackMouseClick(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), message != WM_LBUTTONUP,
                              true))
            return 0;
        return CListBox::WindowProc(message, wParam, lParam);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCLBUTTONUP: {
        CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // Non-client button messages carry screen coordinates, whereas OnTrackMouseClick expects
        // client ones.
        ScreenToClient(&point);
        if (OnTrackMouseClick(point, message != WM_NCLBUTTONUP, true))
            return 0;
        return CListBox::WindowProc(message, wParam, lParam);
    }
    case WM_CANCELMODE: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        CancelTracking();
        Invalidate();
        UpdateWindow();
        return lResult;
    }
    case WM_CAPTURECHANGED: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        // Losing the capture to another window ends a resize through the same path as a cancel.
        if (::GetCapture() != m_hWnd)
            SendMessage(WM_CANCELMODE);
        return lResult;
    }
    case WM_ACTIVATEAPP:
        if (wParam == 0)
            SendMessage(WM_CANCELMODE);
        return CListBox::WindowProc(message, wParam, lParam);
    case WM_KEYDOWN:
        // The virtual-key codes from VK_PRIOR to VK_DOWN are contiguous and cover paging, End,
        // Home and the four arrows. These are consumed even when no enabled entry is found.
        if (wParam < VK_PRIOR || wParam > VK_DOWN)
            return CListBox::WindowProc(message, wParam, lParam);
        NavigateKey(UINT(wParam));
        return 0;
    case WM_ERASEBKGND:
        // PaintEntries fills the whole client area, so erasing first would only add flicker.
        return 1;
    case WM_PAINT:
        PaintEntries();
        return 0;
    default:
        return CListBox::WindowProc(message, wParam, lParam);
    }
}

void CVzComboBoxFilterPopupListBox::PaintEntries()
{
    // The paint DC is created before the combo is checked, because it validates the update region.
    // Returning without it would make WM_PAINT come again and again.
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CVzMemoryDC dc(&dcPaint, &rcClient);
    CVzComboBoxBase* pCombo = LiveCombo();
    if (pCombo == nullptr)
        return;
    CVzPaintManager* pTheme = pCombo->GetBridgePaintManager();
    dc.FillSolidRect(&rcClient, pTheme->ColorByIndex(kColorWindow, pCombo));
    CFont* pOldFont = dc.SelectObject(CFont::FromHandle(pCombo->GetItemFont()));
    const int nCount = GetCount(), nCur = GetCurSel();
    for (int i = GetTopIndex(); i >= 0 && i < nCount; ++i) {
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = UINT(GetDlgCtrlID());
        dis.itemID = UINT(i);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (GetSel(i) > 0 ? ODS_SELECTED : 0) | (i == nCur ? ODS_FOCUS : 0);
        // MFC reflects WM_DRAWITEM to the window named here. As that is this list, the message
        // sent below ends up in DrawItem.
        dis.hwndItem = m_hWnd;
        dis.hDC = dc.GetSafeHdc();
        GetItemRect(i, &dis.rcItem);
        if (dis.rcItem.top >= rcClient.bottom)
            break;
        // Sent rather than called, so that a window class wrapped around the list sees each entry.
        SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    }
    dc.SelectObject(pOldFont);
}

void CVzComboBoxFilterPopupListBox::PaintNonClient()
{
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    if (rcWindow == rcClient)
        return;
    // A window DC has its origin at the window's top left corner. The client rectangle must be
    // shifted first, since the next line sets the corner it is shifted by to zero.
    rcClient.OffsetRect(-rcWindow.TopLeft());
    rcWindow.OffsetRect(-rcWindow.TopLeft());
    CVzComboBoxBase* pCombo = LiveCombo();
    const COLORREF clrBack = pCombo != nullptr
                                 ? pCombo->GetBridgePaintManager()->ColorByIndex(kColorWindow, pCombo)
                                 : ::GetSysColor(COLOR_WINDOW);
    CWindowDC dc(this);
    const DWORD dwStyle = GetStyle();
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL), cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
    // Between two scroll bars the square that neither covers takes the band's colour.
    if ((dwStyle & (WS_VSCROLL | WS_HSCROLL)) == (WS_VSCROLL | WS_HSCROLL))
        dc.FillSolidRect(rcClient.right, rcClient.bottom, cxBar, cyBar, clrBack);
    CRect rcExclude = rcClient;
    if ((dwStyle & WS_VSCROLL) != 0)
        rcExclude.right += cxBar;
    if ((dwStyle & WS_HSCROLL) != 0)
        rcExclude.bottom += cyBar;
    // The entries and visible scroll bars are cut out of the clip region, so the fill below
    // reaches only what remains around them.
    dc.ExcludeClipRect(&rcExclude);
    // One pixel on each side is left out, which keeps the outermost line as the base class painted
    // it.
    rcWindow.DeflateRect(1, 1);
    dc.FillSolidRect(&rcWindow, clrBack);
    // The grip sits in the corner of the band under the entries.
    CVzPaintManager* pTheme = pCombo != nullptr ? pCombo->GetBridgePaintManager() : ::GetPaintManager();
    if (pTheme != nullptr)
        pTheme->PaintResizingGripper(dc, rcWindow, this, 0);
}

void CVzComboBoxFilterPopupListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if ((GetStyle() & (LBS_MULTICOLUMN | LBS_HASSTRINGS)) == 0)
        return;
    CVzComboBoxBase* pCombo = LiveCombo();
    const int nItem = int(lpDrawItemStruct->itemID);
    if (pCombo == nullptr || nItem < 0 || nItem >= GetCount())
        return;
    const LB_ITEM* pEntry = GetEntryRecord(nItem);
    if (pEntry == nullptr || pEntry->m_pComboItem == nullptr)
        return;
    // A change of focus alone repaints nothing.
    if ((lpDrawItemStruct->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rcItem = lpDrawItemStruct->rcItem;
    // The last entry's background reaches the list's bottom; its cells stay in the entry's own row.
    CRect rcFill = rcItem;
    if (nItem == GetCount() - 1) {
        CRect rcClient;
        GetClientRect(&rcClient);
        // For a last row from 80 to 100 in a client area 150 high, the background runs from 80 to
        // 150 and the cells stay between 80 and 100.
        rcFill.bottom = std::max(rcFill.bottom, rcClient.bottom);
    }
    pDC->FillSolidRect(&rcFill, pCombo->GetBridgePaintManager()->ColorByIndex(kColorWindow, pCombo));
    pCombo->PaintItemCells(*pDC, rcItem, pCombo->GetItemCellPadding(nItem), lpDrawItemStruct->itemState,
                           pEntry->m_pComboItem);
}

void CVzComboBoxFilterPopupListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // Without a live combo the measurements are left as they came in.
    if (CVzComboBoxBase* pCombo = LiveCombo())
        pCombo->MeasureItemCells(lpMeasureItemStruct);
}
