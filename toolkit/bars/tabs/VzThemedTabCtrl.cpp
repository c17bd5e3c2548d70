// CVzThemedTabCtrl. Sections: construction and subclassing; reading the tabs; painting; messages.
#include "toolkit/bars/tabs/VzThemedTabCtrl.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintRecords.h"

// Draws a system tab control through the current paint manager while the control itself keeps the
// items and the selection. PaintItems and HitTestItem both read the tabs through CollectItems, so
// a click is matched against the same rectangles that are painted. WindowProc answers painting,
// erasing and the left button itself and hands the rest to CTabCtrl, asking for a repaint after
// the messages that change or scroll the tabs. A click becomes TCN_SELCHANGING to the parent,
// TCM_SETCURSEL, then TCN_SELCHANGE.
IMPLEMENT_DYNCREATE(CVzThemedTabCtrl, CTabCtrl)

namespace {

// Without RDW_UPDATENOW the redraw waits for the next WM_PAINT, so several requests in a row can
// end in one painting.
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN;

} // namespace

// ---- Construction and subclassing ----

CVzThemedTabCtrl::CVzThemedTabCtrl()
{
    RegisterBridge(true);
}

CVzThemedTabCtrl::~CVzThemedTabCtrl()
{
    // Done in the body, while m_wndSpin and the other members still exist, so the registration
    // ends before they do.
    UnregisterBridge();
}

void CVzThemedTabCtrl::PreSubclassWindow()
{
    CTabCtrl::PreSubclassWindow();
    // Keeps this window's drawing off its siblings and off the child scroll arrows, which paint
    // themselves.
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // The control's scroll arrows as they are now; arrows it makes later stay the system's.
    for (HWND hWnd = ::GetWindow(m_hWnd, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        TCHAR szClass[32] = {};
        ::GetClassName(hWnd, szClass, 32);
        if (_tcsicmp(szClass, UPDOWN_CLASS) != 0)
            continue;
        if (m_wndSpin.SubclassWindow(hWnd))
            m_wndSpin.ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
        // The search ends at the first up-down control, even when subclassing it failed, because
        // m_wndSpin can be attached to one window only.
        break;
    }
}

void CVzThemedTabCtrl::PostNcDestroy()
{
    CTabCtrl::PostNcDestroy();
    // With m_bAutoDelete the object must have been made with new, and nothing may touch it after
    // this point.
    if (m_bAutoDelete)
        delete this;
}

void CVzThemedTabCtrl::OnPaintManagerChanged(CVzPaintManager* pTheme)
{
    // Painting takes its manager from g_PaintManagerHolder, so news about a different one changes
    // nothing on the screen. For the current one, SWP_FRAMECHANGED has the frame worked out anew
    // without moving or resizing the window.
    if (!m_hWnd || pTheme != g_PaintManagerHolder.GetPaintManager())
        return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER |
                       SWP_NOACTIVATE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, kRedrawAll);
    if (m_wndSpin.m_hWnd)
        ::RedrawWindow(m_wndSpin.m_hWnd, nullptr, nullptr, kRedrawAll);
}

// ---- Reading the tabs ----

int CVzThemedTabCtrl::CollectItems(ItemRecords& records, bool bAdjust)
{
    records.clear();
    if (!m_hWnd)
        return 0;
    const int nCount = int(SendMessage(TCM_GETITEMCOUNT));
    const int nSelected = int(SendMessage(TCM_GETCURSEL));
    // From here on records[i] stands for tab i, whether or not it can be read, and the array keeps
    // its size, so the pointers taken into it below stay valid.
    records.resize(size_t(std::max(nCount, 0)));
    int nValid = 0;
    for (int i = 0; i < nCount; ++i) {
        ITEM_RECORD& record = records[size_t(i)];
        // An empty rectangle makes the gap pass below skip this tab.
        if (!SendMessage(TCM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&record.rcItem)))
            record.rcItem.SetRectEmpty();
        record.rcPainted = record.rcItem;
        TCHAR szText[kTextBufferLength] = {};
        TCITEMW item = {};
        item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM | TCIF_STATE;
        item.dwStateMask = DWORD(-1);
        item.pszText = szText;
        // The length counts the closing zero, so at most 1023 characters of the text are read.
        item.cchTextMax = kTextBufferLength;
        // A tab that can't be read keeps bValid false and nIndex -1; painting and hit testing pass
        // it by, and the answered count leaves it out.
        if (!SendMessage(TCM_GETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item)))
            continue;
        record.sText = szText;
        record.dwState = item.dwState;
        record.nImage = item.iImage;
        record.nIndex = i;
        record.lParam = item.lParam;
        record.bValid = true;
        record.bSelected = i == nSelected;
        ++nValid;
    }
    if (!bAdjust)
        return nValid;
    const bool bFlatSeparators = (SendMessage(TCM_GETEXTENDEDSTYLE) & TCS_EX_FLATSEPARATORS) != 0;
    const ITEM_RECORD* pRowFirst = nullptr;
    ITEM_RECORD* pPrevious = nullptr;
    // A tab whose top or bottom differs from that of the row's first tab starts a new row, so a
    // gap is closed only inside a row, not between the end of one and the start of the next.
    for (ITEM_RECORD& record : records) {
        if (!record.bValid || record.rcItem.IsRectEmpty())
            continue;
        const bool bSameRow = pRowFirst && record.rcItem.top == pRowFirst->rcItem.top &&
                              record.rcItem.bottom == pRowFirst->rcItem.bottom;
        if (!bSameRow) {
            pRowFirst = &record;
        } else if (pPrevious && record.rcPainted.left != pPrevious->rcPainted.right) {
            if (bFlatSeparators) {
                record.rcSeparator.SetRect(pPrevious->rcPainted.left, record.rcPainted.top,
                                           record.rcPainted.right, record.rcPainted.bottom);
            } else {
                // Both tabs meet in the middle of the gap: a right edge of 50 and a left edge of
                // 53 give 50 + 3 / 2 = 51 for both. An overlap is settled the same way, 50 and 48
                // giving 49.
                const int nMiddle =
                    pPrevious->rcPainted.right + (record.rcPainted.left - pPrevious->rcPainted.right) / 2;
                pPrevious->rcPainted.right = nMiddle;
                record.rcPainted.left = nMiddle;
            }
        }
        pPrevious = &record;
    }
    // Growing comes last because the pass above compares edges without padding. With the default
    // padding of 0, 2, 0, 3 a tab reaching from 2 to 20 in height is painted from 0 to 23. Push
    // buttons keep their size.
    if (!(GetStyle() & TCS_BUTTONS))
        for (ITEM_RECORD& record : records) {
            auto grow = [this](CRect& rect) {
                rect.left -= m_rcSelPadding.left;
                rect.top -= m_rcSelPadding.top;
                rect.right += m_rcSelPadding.right;
                rect.bottom += m_rcSelPadding.bottom;
            };
            grow(record.rcPainted);
            if (!record.rcSeparator.IsRectEmpty())
                grow(record.rcSeparator);
        }
    return nValid;
}

// Tests the grown rectangles in index order, so where two overlap the lower index wins. After a
// miss the record holds its defaults, not the data of an earlier call.
int CVzThemedTabCtrl::HitTestItem(int x, int y, ITEM_RECORD& record)
{
    record = ITEM_RECORD();
    ItemRecords records;
    CollectItems(records, true);
    for (const ITEM_RECORD& candidate : records)
        if (candidate.bValid && candidate.rcPainted.PtInRect(CPoint(x, y))) {
            record = candidate;
            return candidate.nIndex;
        }
    return -1;
}

// ---- Painting ----

CRect CVzThemedTabCtrl::GetDisplayRect() const
{
    CRect rect;
    GetClientRect(rect);
    // With FALSE the control turns a window rectangle, here the whole client area, into the
    // display area left beside the tabs, writing it back into rect.
    SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

CRect CVzThemedTabCtrl::GetHeaderRect() const
{
    CRect rect;
    GetClientRect(rect);
    // The max keeps the height from going negative when the display area starts above the client's
    // top.
    rect.bottom = std::max(rect.top, GetDisplayRect().top);
    return rect;
}

bool CVzThemedTabCtrl::IsFocusedItem(const ITEM_RECORD& record) const
{
    return record.bSelected && ::GetFocus() == m_hWnd && !(GetStyle() & TCS_FOCUSNEVER);
}

void CVzThemedTabCtrl::PaintBackground(CDC& dc)
{
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    CRect rcClient;
    GetClientRect(rcClient);
    // The theme may decline to paint the background; the plain face colour then covers the client,
    // so no old pixels are left.
    if (!pTheme->PaintWindowBackground(true, dc, this))
        dc.FillSolidRect(rcClient, pTheme->ColorByIndex(COLOR_3DFACE));
    // Push buttons have no pane to join, so the background is all they need.
    if (GetStyle() & TCS_BUTTONS)
        return;
    const CRect rcHeader = GetHeaderRect();
    // The band straddles the header's lower edge: with the bottom at 24 and a band of 2 it runs
    // from 23 to 25.
    const CRect rcRest(rcHeader.left, rcHeader.bottom - kHeaderEdgeBand / 2, rcHeader.right,
                       rcHeader.bottom + kHeaderEdgeBand / 2);
    pTheme->PaintTabClientArea(dc, rcHeader, rcClient, rcRest, 0, false, this, 0);
}

void CVzThemedTabCtrl::PaintItems(CDC& dc)
{
    // The background has to come before the clipping below, which would keep it out of the display
    // area.
    PaintBackground(dc);
    ItemRecords records;
    CollectItems(records, true);
    CRect rcClient;
    GetClientRect(rcClient);
    const CRect rcDisplay = GetDisplayRect();
    const int nSaved = dc.SaveDC();
    // Painted tabs are grown and may reach past the header; this cuts them off at the display
    // area. RestoreDC at the end lifts the clipping again.
    dc.ExcludeClipRect(rcClient.left, rcDisplay.top, rcClient.right, rcDisplay.bottom);
    // WM_GETFONT answers null while the control uses the system font; the stock GUI font takes its
    // place.
    HFONT hFont = HFONT(SendMessage(WM_GETFONT));
    if (!hFont)
        hFont = HFONT(::GetStockObject(DEFAULT_GUI_FONT));
    CFont* pFont = CFont::FromHandle(hFont);
    CVzPaintManager* pTheme = g_PaintManagerHolder.GetPaintManager();
    const DWORD dwStyle = GetStyle();
    auto paintOne = [&](const ITEM_RECORD& record) {
        const bool bFocused = IsFocusedItem(record);
        if (dwStyle & TCS_BUTTONS) {
            CVzPaintManager::PAINTPUSHBUTTONDATA data(this, true, record.rcPainted, record.sText, nullptr,
                                                      (dwStyle & TCS_FLATBUTTONS) != 0, false,
                                                      record.bSelected, false, true, true, bFocused,
                                                      record.bSelected, 1 | 8, hFont, false, 0, false);
            pTheme->PaintPushButton(dc, data);
        } else {
            RECT rcText = {};
            // DT_CALCRECT only measures: the text's width and height go to PaintTabItem, and
            // nothing is drawn here.
            CVzPaintManager::stat_CalcTextRect(rcText, dc, hFont, record.sText, DT_SINGLELINE | DT_CALCRECT);
            pTheme->PaintTabItem(dc, rcClient, true, true, record.bSelected, true, false, false, false,
                                 record.rcPainted, rcText.right - rcText.left, rcText.bottom - rcText.top,
                                 pFont, record.sText, nullptr, this, record.nIndex, COLORREF(-1),
                                 COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1), false);
            if (bFocused) {
                CRect rcFocus = record.rcPainted;
                rcFocus.DeflateRect(kFocusInsetX, kFocusInsetY);
                dc.DrawFocusRect(rcFocus);
            }
        }
        if (!record.rcSeparator.IsRectEmpty())
            pTheme->PaintSeparator(dc, record.rcSeparator, false, false, this, 0);
    };
    const ITEM_RECORD* pSelected = nullptr;
    for (const ITEM_RECORD& record : records) {
        if (!record.bValid)
            continue;
        if (record.bSelected)
            pSelected = &record;
        else
            paintOne(record);
    }
    // The selected tab last: it overlaps its neighbours.
    if (pSelected)
        paintOne(*pSelected);
    dc.RestoreDC(nSaved);
}

// Draws into a bitmap first and copies it to the given DC in one step. When the memory DC or the
// bitmap can't be made, the client part is left out but the children are still printed.
void CVzThemedTabCtrl::PrintClient(HDC hDC, UINT nFlags)
{
    CRect rcClient;
    GetClientRect(rcClient);
    CDC* pTarget = CDC::FromHandle(hDC);
    CDC dcMemory;
    CBitmap bitmap;
    if (dcMemory.CreateCompatibleDC(pTarget) &&
        bitmap.CreateCompatibleBitmap(pTarget, rcClient.Width(), rcClient.Height())) {
        CBitmap* pOldBitmap = dcMemory.SelectObject(&bitmap);
        PaintBackground(dcMemory);
        PaintItems(dcMemory);
        POINT ptOrigin = {0, 0};
        if (nFlags & PRF_NONCLIENT) {
            // The client area's place inside the window.
            CRect rcWindow;
            GetWindowRect(rcWindow);
            // With the frame included, the DC's origin is the window's corner: a window at 100,
            // 100 whose client starts at 102, 102 on the screen is copied to 2, 2.
            ClientToScreen(&ptOrigin);
            ptOrigin.x -= rcWindow.left;
            ptOrigin.y -= rcWindow.top;
        }
        pTarget->BitBlt(ptOrigin.x, ptOrigin.y, rcClient.Width(), rcClient.Height(), &dcMemory, 0, 0,
                        SRCCOPY);
        // The bitmap is destroyed before the DC and can't be deleted while selected, so the old
        // one goes back first.
        dcMemory.SelectObject(pOldBitmap);
    }
    if (nFlags & PRF_CHILDREN)
        CVzPaintManager::stat_PrintChildWindows(m_hWnd, WM_PRINT, hDC, nFlags, true);
}

// ---- Messages ----

void CVzThemedTabCtrl::OnLButtonDownMsg(CPoint point)
{
    ITEM_RECORD record;
    const int nIndex = HitTestItem(point.x, point.y, record);
    // A click beside the tabs or on the selected one sends the parent nothing.
    if (nIndex < 0 || nIndex == GetCurSel())
        return;
    // Kept in a local because the object itself may be gone once the parent has answered; the
    // IsWindow test must not read a member.
    const HWND hWndSelf = m_hWnd;
    NMHDR header = {hWndSelf, UINT_PTR(GetDlgCtrlID()), UINT(TCN_SELCHANGING)};
    const HWND hWndParent = ::GetParent(hWndSelf);
    // The parent may refuse the change, or destroy the control while it answers.
    if (::SendMessage(hWndParent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) != 0 ||
        !::IsWindow(hWndSelf))
        return;
    // TCM_SETCURSEL sends no notifications of its own, which is why both are sent by hand around
    // it.
    SendMessage(TCM_SETCURSEL, WPARAM(nIndex));
    header.code = UINT(TCN_SELCHANGE);
    ::SendMessage(hWndParent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// The parent's notifications come back here by MFC's reflection, so a change of selection, whether
// by key or click, also repaints the tabs.
BOOL CVzThemedTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY) {
        const UINT nCode = reinterpret_cast<const NMHDR*>(lParam)->code;
        if (nCode == UINT(TCN_SELCHANGING) || nCode == UINT(TCN_SELCHANGE) || nCode == UINT(TCN_KEYDOWN))
            Invalidate();
    }
    return CTabCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CVzThemedTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dcPaint(this);
        CRect rcClient;
        GetClientRect(rcClient);
        // Declared after dcPaint and so destroyed before it, while the paint DC is still open.
        CVzMemoryDC dc(&dcPaint, &rcClient);
        PaintItems(dc);
        return 0;
    }
    case WM_ERASEBKGND:
        // Reported as erased without drawing, since WM_PAINT covers the whole client and erasing
        // first would flicker.
        return 1;
    case WM_PRINT:
    case WM_PRINTCLIENT:
        // A request for neither client nor background goes on to the system control.
        if (lParam & (PRF_CLIENT | PRF_ERASEBKGND)) {
            PrintClient(HDC(wParam), UINT(lParam));
            return 1;
        }
        break;
    case WM_LBUTTONDOWN:
        // The casts to short keep the sign: 0xFFFB is -5, not 65531.
        OnLButtonDownMsg(CPoint(short(LOWORD(lParam)), short(HIWORD(lParam))));
        // Not passed on, or the system control would select the tab and notify the parent a second
        // time.
        return 0;
    case WM_LBUTTONUP:
        return 0;
    default:
        break;
    }
    const LRESULT lResult = CTabCtrl::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_THEMECHANGED:
        ::RedrawWindow(m_hWnd, nullptr, nullptr, kRedrawAll);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
    case TCM_DELETEITEM:
    case TCM_DELETEALLITEMS:
    case TCM_SETCURSEL:
    case TCM_SETITEMW:
    case TCM_INSERTITEMW:
        // The base class has already handled the message, so the repaint reads the new tabs; the
        // window may be gone by now.
        if (m_hWnd)
            Invalidate();
        break;
    default:
        break;
    }
    return lResult;
}
