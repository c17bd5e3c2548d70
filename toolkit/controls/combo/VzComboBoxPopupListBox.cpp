// CVzComboBoxPopupListBox. Sections: attaching, messages, painting, mouse, keyboard.
#include "toolkit/controls/combo/VzComboBoxPopupListBox.h"

#include "toolkit/controls/combo/EnabledItemNavigation.h"
#include "toolkit/controls/combo/VzComboBoxBase.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"

#include "framework/include/AfxWindowsX.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVzComboBoxPopupListBox, CWnd)

namespace {

// PaintOwnerDrawn fills the list with this colour before the items are drawn over it.
constexpr int kColorWindow = 5;
// RDW_FRAME includes the non-client area, needed when the list is shown, moved or resized.
// Scrolling uses the set below, which leaves the frame alone.
constexpr UINT kRedrawWithFrame = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME;
constexpr UINT kRedrawClient = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW;

} // namespace

// ---- Attaching ----

void CVzComboBoxPopupListBox::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    // m_hWndOwnerCombo must be set before the window is attached, because the simple style is
    // detected only here. The two low bits are compared as a whole: CBS_DROPDOWNLIST is 3 and
    // contains the bit of CBS_SIMPLE, which is 1, so testing that bit alone would match both.
    if (m_hWndOwnerCombo != NULL && (::GetWindowLongPtr(m_hWndOwnerCombo, GWL_STYLE) & 0x3) == CBS_SIMPLE) {
        m_nListFlags |= kFlagSimpleList;
        ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    }
}

bool CVzComboBoxPopupListBox::IsOwnerAlive() const
{
    // A window handle can be reused after its window is gone, so a valid handle is not enough.
    // MFC's permanent map must still link it to the same object, and looking there creates no
    // temporary wrapper.
    return m_pOwnerCombo != nullptr && m_hWndOwnerCombo != NULL && ::IsWindow(m_hWndOwnerCombo) &&
           CWnd::FromHandlePermanent(m_hWndOwnerCombo) == m_pOwnerCombo;
}

void CVzComboBoxPopupListBox::NotifyOwner(UINT nCode)
{
    // The message goes to the combo's parent in the form a system combo box uses: control id in
    // the low word, notification code in the high word, combo handle in lParam.
    const HWND hWndParent = ::GetParent(m_hWndOwnerCombo);
    if (hWndParent != NULL)
        ::SendMessage(hWndParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWndOwnerCombo), nCode),
                      reinterpret_cast<LPARAM>(m_hWndOwnerCombo));
}

// ---- Messages ----

LRESULT CVzComboBoxPopupListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsOwnerAlive()) {
        LRESULT lFiltered = 0;
        // The owner sees each message first. If it takes one, its result is returned and neither
        // the handling below nor PostFilterDropDownListMessage runs.
        if (m_pOwnerCombo->PreFilterDropDownListMessage(lFiltered, message, wParam, lParam))
            return lFiltered;
    }
    switch (message) {
    case WM_PAINT:
        if (!IsOwnerDrawnList())
            break;
        PaintOwnerDrawn();
        return 1;
    case WM_ERASEBKGND:
        // PaintOwnerDrawn covers the whole client area, so erasing is skipped to avoid flicker.
        if (IsOwnerDrawnList())
            return 1;
        break;
    case WM_NCCALCSIZE:
        if ((m_nListFlags & kFlagSimpleList) && wParam != 0) {
            // A simple combo's list has no border above, below or on the right.
            auto* pParams = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
            // The base class changes the rectangle in place, so the proposed one is copied first.
            // If the base class turns 0 to 100 into 1 to 99, top and bottom go back to 0 and 100;
            // the left side keeps the base result.
            const RECT rcProposed = pParams->rgrc[0];
            const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
            pParams->rgrc[0].top = rcProposed.top;
            pParams->rgrc[0].bottom = rcProposed.bottom;
            pParams->rgrc[0].right += 1;
            return lResult;
        }
        break;
    case WM_PRINT:
    case WM_PRINTCLIENT:
        if (m_nListFlags & kFlagSimpleList)
            break;
        // The system's opening animation prints the list before it is ready: it shows nothing, and the
        // list waits off screen until it is put back.
        if (m_nListFlags & kFlagFirstPrintPending) {
            // Clearing the flag first lets the move off screen happen once; later prints go
            // straight to the empty result.
            m_nListFlags &= BYTE(~kFlagFirstPrintPending);
            GetWindowRect(&m_rcSaved);
            // SWP_NOSIZE is absent, so the list also shrinks to nothing. That is why the whole
            // rectangle was saved and not just the position.
            SetWindowPos(NULL, kOffScreen, kOffScreen, 0, 0,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
            // Posting delays the return until the message queue is served again, after the current
            // print call has ended.
            PostMessage(kMsgMoveBack);
        }
        return 0;
    case kMsgMoveBack:
        MoveWindow(&m_rcSaved, TRUE);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        // Consumed mouse messages reach neither the system list nor the owner's post filter, so a
        // disabled item can't be highlighted or chosen.
        if (ConsumesMouse(lParam))
            return 0;
        break;
    case WM_KEYDOWN:
        if (OnKeyDown(UINT(wParam)))
            return 0;
        break;
    default:
        break;
    }
    // The base call can destroy the window, and PostNcDestroy then deletes this object. The handle
    // is kept in a local so that the check after the call reads no member unless the window still
    // exists.
    const HWND hWnd = m_hWnd;
    const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
    if (!::IsWindow(hWnd) || !IsOwnerAlive())
        return lResult;
    m_pOwnerCombo->PostFilterDropDownListMessage(lResult, message, wParam, lParam);
    if (message == WM_SHOWWINDOW || message == WM_WINDOWPOSCHANGED)
        ::RedrawWindow(hWnd, NULL, NULL, kRedrawWithFrame);
    else if (message == WM_HSCROLL || message == WM_VSCROLL)
        ::RedrawWindow(hWnd, NULL, NULL, kRedrawClient);
    return lResult;
}

// ---- Painting ----

void CVzComboBoxPopupListBox::PaintOwnerDrawn()
{
    // Creating the paint DC validates the update region even if the owner is gone, which stops
    // WM_PAINT from repeating.
    CPaintDC dcPaint(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CVzMemoryDC dc(&dcPaint, &rcClient);
    if (!IsOwnerAlive())
        return;
    CVzPaintManager* pTheme = m_pOwnerCombo->GetBridgePaintManager();
    dc.FillSolidRect(&rcClient, pTheme->ColorByIndex(kColorWindow, m_pOwnerCombo));
    const HGDIOBJ hOldFont = ::SelectObject(dc.m_hDC, m_pOwnerCombo->GetItemFont());
    // The item count and item data come from the combo, while positions, selection and top item
    // come from the list window.
    const int nCount = int(::SendMessage(m_hWndOwnerCombo, CB_GETCOUNT, 0, 0));
    const int nCaret = int(SendMessage(LB_GETCURSEL));
    for (int nItem = std::max(0, int(SendMessage(LB_GETTOPINDEX))); nItem < nCount; ++nItem) {
        RECT rcItem = {};
        if (SendMessage(LB_GETITEMRECT, WPARAM(nItem), reinterpret_cast<LPARAM>(&rcItem)) == LB_ERR ||
            rcItem.top >= rcClient.bottom)
            break;
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_LISTBOX;
        draw.CtlID = UINT(GetDlgCtrlID());
        draw.itemID = UINT(nItem);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = (SendMessage(LB_GETSEL, WPARAM(nItem)) > 0 ? ODS_SELECTED : 0) |
                         (nItem == nCaret ? ODS_FOCUS : 0);
        // The message goes to the combo, but hwndItem names the list, whose coordinates rcItem
        // uses.
        draw.hwndItem = m_hWnd;
        draw.hDC = dc.m_hDC;
        draw.rcItem = rcItem;
        draw.itemData = ULONG_PTR(::SendMessage(m_hWndOwnerCombo, CB_GETITEMDATA, WPARAM(nItem), 0));
        ::SendMessage(m_hWndOwnerCombo, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    }
    ::SelectObject(dc.m_hDC, hOldFont);
}

// ---- Mouse ----

bool CVzComboBoxPopupListBox::ConsumesMouse(LPARAM lParam)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    CRect rcClient;
    GetClientRect(&rcClient);
    // Points outside the client area go to the base class, whether or not the owner is alive, so
    // the system list still gets the clicks made outside it while it holds the capture.
    if (!rcClient.PtInRect(point))
        return false;
    if (!IsOwnerAlive())
        return true;
    // The mouse message packs its client point just as LB_ITEMFROMPOINT expects, so lParam is
    // passed on unchanged.
    const LRESULT lHit = SendMessage(LB_ITEMFROMPOINT, 0, lParam);
    // The high word is set for a point below the last item.
    if (HIWORD(lHit) != 0)
        return true;
    // The low word is the item: for 0x00000004 the message is consumed only if item 4 is disabled,
    // whereas 0x00010004 was already consumed above.
    return !m_pOwnerCombo->IsItemEnabled(int(LOWORD(lHit)));
}

// ---- Keyboard ----

bool CVzComboBoxPopupListBox::OnKeyDown(UINT nVirtKey)
{
    // Returning false leaves the key to the system list, which is also what happens while the list
    // is closed.
    if (nVirtKey < VK_PRIOR || nVirtKey > VK_DOWN || !IsOwnerAlive() || !m_pOwnerCombo->GetDroppedState())
        return false;
    CVzComboBoxBase& combo = *m_pOwnerCombo;
    const int nCount = combo.GetCount();
    const int nOldSel = int(SendMessage(LB_GETCURSEL));
    const bool bListOnly = (combo.GetStyle() & 0x3) == CBS_DROPDOWNLIST;
    int nNewSel = nOldSel;

    if (nVirtKey == VK_PRIOR || nVirtKey == VK_NEXT) {
        SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL};
        ::GetScrollInfo(m_hWnd, SB_VERT, &info);
        const int nPage = int(info.nPage);
        int nNewTop = 0;
        if (nVirtKey == VK_PRIOR) {
            // With position 20 and a page of 8, Page Up makes item 12 both the top and the
            // selection.
            nNewTop = std::max(info.nPos - nPage, 0);
            nNewSel = nNewTop;
        } else {
            nNewTop = info.nPos + nPage;
            // From position 20 with a page of 8, Page Down gives top 28 and selects 35, the last
            // row of the new page. With 50 items the selection stops at 49, and the system limits
            // a top index beyond the scroll range.
            nNewSel = std::min(info.nPos + 2 * nPage - 1, nCount - 1);
        }
        // The early returns come before redrawing is turned off, so they can't leave the list
        // frozen.
        if (nNewSel == nOldSel && nNewTop == info.nPos)
            return true;
        SetRedraw(FALSE);
        // The selection is set before the top item, because CB_SETCURSEL may scroll the list to
        // show the item.
        if (nNewSel != nOldSel)
            combo.SendMessage(CB_SETCURSEL, WPARAM(nNewSel));
        if (nVirtKey == VK_PRIOR)
            SendMessage(LB_SETTOPINDEX, WPARAM(nNewTop));
        else
            combo.SendMessage(CB_SETTOPINDEX, WPARAM(nNewTop));
        // A combo with an edit part gets the item's text, fully selected so that typing replaces
        // it. The index is -1 when the list is empty.
        if (!bListOnly && nNewSel >= 0) {
            CString strText;
            combo.GetLBText(nNewSel, strText);
            combo.SetWindowText(strText);
            combo.SetEditSel(0, -1);
        }
    } else {
        int nFound = -1;
        FindEnabledItemForKey(
            nVirtKey, nOldSel, nCount, [&combo](int i) { return combo.IsItemEnabled(i); }, nFound);
        if (nFound < 0 || nFound == nOldSel)
            return true;
        SetRedraw(FALSE);
        SendMessage(LB_SETCURSEL, WPARAM(nFound));
        // The selection is read back, so a refused change counts as no change and sends no
        // notification.
        nNewSel = int(SendMessage(LB_GETCURSEL));
        if (nNewSel != nOldSel) {
            if (bListOnly) {
                // The top item is saved and restored around CB_SETCURSEL, which updates the
                // combo's own display but may also scroll the list.
                const LRESULT nTop = SendMessage(LB_GETTOPINDEX);
                combo.SendMessage(CB_SETCURSEL, WPARAM(nNewSel));
                SendMessage(LB_SETTOPINDEX, WPARAM(nTop));
            } else {
                CString strText;
                combo.GetLBText(nNewSel, strText);
                combo.SetWindowText(strText);
                combo.SetEditSel(0, -1);
            }
        }
    }
    SetRedraw(TRUE);
    ::RedrawWindow(m_hWnd, NULL, NULL, kRedrawWithFrame);
    // Setting the selection by message sends no CBN_SELCHANGE, so it is sent here unless the
    // option bit is set. The owner is checked before the combo's options are read.
    if (nNewSel != nOldSel && IsOwnerAlive() && !(combo.m_nOptions & CVzComboBoxBase::kOptNotifyProgrammatic))
        NotifyOwner(CBN_SELCHANGE);
    return true;
}
