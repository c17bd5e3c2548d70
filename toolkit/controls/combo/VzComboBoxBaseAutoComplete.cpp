// CVzComboBoxBase's typing aids: inline completion of the edit part's text and the autocomplete
// pop-up list with the messages that show, fill, hide and accept it.
#include "toolkit/controls/combo/VzComboBoxBase.h"

#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/controls/combo/VzComboBoxFilterPopupListBox.h"
#include "toolkit/controls/ncscroll/VzNCSB.h"
#include "toolkit/bars/controlbar/VzControlBar.h"

#include <algorithm>

namespace {

// Offers items matching what is typed into the edit part, in two independent ways. OnEditUpdate
// starts both: it strips the selected text and hands the rest to ShowFilterPopup, and it posts a
// message that carries the complete-or-not flag PreTranslateMessage recorded from the last key.
// While the pop-up shows, PreTranslateMessage diverts Return, Escape, the scroll keys and the
// wheel to it, and SelectComboItemFromFilter carries its selection back to the combo. The message
// spy runs from ShowFilterPopup to HideFilterPopup, so hiding has to go through the latter.
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME;
// Prefixes of addresses that the pop-up looks past, in the order they are removed.
constexpr LPCTSTR kAddressPrefixes[] = {_T("http://"),    _T("http://www."), _T("ftp://"),
                                        _T("ftp://www."), _T("file://"),     _T("www.")};

// Case-insensitive comparison of the first n characters (letters A to Z folded).
bool StartsWithNoCase(const CString& strText, LPCTSTR lpszPrefix, int nLength)
{
    return strText.GetLength() >= nLength && _tcsnicmp(strText, lpszPrefix, size_t(nLength)) == 0;
}

// The outside events on which the pop-up goes.
bool IsHidingMessage(UINT message)
{
    // Position and activation messages are absent because their number alone does not decide;
    // OnHookSpyFallback looks at their flags or target window.
    switch (message) {
    case WM_ACTIVATEAPP:
    case WM_CANCELMODE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SYSCOMMAND:
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
    case WM_CLOSE:
    case WM_DESTROY:
    case WM_NCDESTROY:
    case WM_ENABLE:
    case WM_SIZE:
    case WM_NEXTDLGCTL:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

} // namespace

CString CVzComboBoxBase::FilterKeyOf(const CString& strItem)
{
    CString strKey = strItem;
    for (LPCTSTR lpszPrefix : kAddressPrefixes) {
        const int nLength = int(_tcslen(lpszPrefix));
        if (StartsWithNoCase(strKey, lpszPrefix, nLength))
            strKey = strKey.Mid(nLength);
    }
    return strKey;
}

// Returning TRUE consumes the message, so neither the edit part nor a dialog's default button sees
// a key that was meant for the pop-up.
BOOL CVzComboBoxBase::PreTranslateMessage(MSG* pMsg)
{
    // The system tip sees every message while no toolkit menu is open; it shows something only once it
    // has a tool.
    if (!CVzPopupMenuWnd::stat_IsTopMenuOpen()) {
        EnsureTooltipCtrl();
        if (m_wndToolTip.GetSafeHwnd() != NULL)
            m_wndToolTip.RelayEvent(pMsg);
    }
    CVzComboBoxFilterPopupListBox* pPopup = m_pFilterPopup.get();
    if (pPopup != NULL && pPopup->m_hWnd != NULL && pPopup->IsWindowVisible()) {
        const bool bKey = pMsg->message == WM_KEYDOWN;
        if (bKey && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN) && HasFocusWithin()) {
            if (pMsg->wParam == VK_ESCAPE) {
                HideFilterPopup();
            } else {
                // Return without a selection takes the first entry, as accepting needs a current
                // one.
                if (pPopup->GetCount() > 0 && pPopup->GetCurSel() < 0)
                    pPopup->SetCurSel(0);
                AcceptFilterSelection();
            }
            return TRUE;
        }
        const bool bScrollKey = bKey && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT ||
                                         pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN);
        if (bScrollKey || pMsg->message == WM_MOUSEWHEEL) {
            const int nOldSel = pPopup->GetCurSel();
            // The list handles the key or wheel step with drawing off and is then repainted once,
            // frame included, so intermediate states do not flicker.
            pPopup->SetRedraw(FALSE);
            pPopup->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
            pPopup->SetRedraw(TRUE);
            ::RedrawWindow(pPopup->m_hWnd, NULL, NULL, kRedrawAll);
            if (pPopup->GetCurSel() != nOldSel)
                SyncFilterSelection();
            return TRUE;
        }
    }
    if ((m_nOptions & kOptInlineComplete) != 0) {
        if (pMsg->message == WM_SYSCHAR)
            return FALSE;
        // The edit's update notice does not say which key caused it, so the key is remembered
        // here. After Delete or Backspace completion stays off; otherwise the characters just
        // removed would be put straight back.
        if (pMsg->message == WM_KEYDOWN) {
            if (pMsg->wParam == VK_DELETE || pMsg->wParam == VK_BACK)
                m_nOptions &= BYTE(~kOptCompleteNext);
            else
                m_nOptions |= kOptCompleteNext;
        }
    } else {
        m_nOptions &= BYTE(~kOptCompleteNext);
    }
    return CComboBox::PreTranslateMessage(pMsg);
}

void CVzComboBoxBase::OnEditUpdate()
{
    // Completion itself sets the text; that update is not typing.
    if (m_bCompleting)
        return;
    CVzComboEditCtrlHook* pEdit = GetEditCtrl();
    if ((m_nOptions & kOptFilterPopup) != 0 && pEdit != NULL) {
        CString strText;
        pEdit->GetWindowText(strText);
        int nStart = 0, nEnd = 0;
        pEdit->GetSel(nStart, nEnd);
        // The selected part is normally the tail that inline completion appended, not something
        // typed. With "abcd" in the edit and 2 to 4 selected, the pop-up is filled for "ab".
        if (nStart < nEnd)
            strText.Delete(nStart, nEnd - nStart);
        strText.TrimLeft();
        if (!GetDroppedState())
            ShowFilterPopup(strText);
    }
    // Posted rather than called, so that the edit finishes its own update before CompleteInline
    // replaces the text.
    if ((m_nOptions & kOptInlineComplete) != 0)
        PostMessage(kMsgInlineComplete, (m_nOptions & kOptCompleteNext) != 0 ? 1 : 0);
}

// Finds the first item that begins with the edit's text, moves the list's selection to it and, if
// bComplete is set, puts the whole item into the edit. The text is rewritten in every case, which
// is why m_bCompleting must stay set until the end: OnEditUpdate would otherwise take it for
// typing.
void CVzComboBoxBase::CompleteInline(bool bComplete)
{
    const DWORD dwSel = GetEditSel();
    const bool bNoSel = dwSel == DWORD(CB_ERR);
    const int nStart = LOWORD(dwSel), nEnd = HIWORD(dwSel);
    CString strText;
    GetWindowText(strText);
    const int nLength = strText.GetLength();
    int nIndex = FindString(-1, strText);
    // FindString ignores case, so its hit is merely the earliest candidate; nothing before it can
    // match exactly. For "ab" with items "Abc" and "abd" it returns 0, and the scan from there
    // settles on 1.
    if ((m_nOptions & kOptCaseSensitive) != 0 && nIndex >= 0) {
        const int nCount = GetCount();
        const int nFirst = nIndex;
        nIndex = -1;
        for (int i = nFirst; i < nCount; ++i) {
            CString strItem;
            GetLBText(i, strItem);
            if (strItem.GetLength() >= nLength && _tcsncmp(strItem, strText, size_t(nLength)) == 0) {
                nIndex = i;
                break;
            }
        }
    }
    CVzComboEditCtrlHook* pEdit = GetEditCtrl();
    m_bCompleting = true;
    if (pEdit != NULL)
        pEdit->SetRedraw(FALSE);
    // LB_SETCURSEL with -1 clears the selection and returns LB_ERR, so when no item matches the
    // list also scrolls back to its top.
    if (m_hWndDropDownList != NULL && ::IsWindow(m_hWndDropDownList) &&
        ::SendMessage(m_hWndDropDownList, LB_SETCURSEL, WPARAM(nIndex), 0) == LB_ERR)
        ::SendMessage(m_hWndDropDownList, LB_SETTOPINDEX, 0, 0);
    if (nIndex < 0) {
        SetWindowText(strText);
        if (!bNoSel)
            SetEditSel(nStart, nEnd);
    } else {
        CString strItem;
        if (bComplete)
            GetLBText(nIndex, strItem);
        SetWindowText(bComplete ? strItem : strText);
    }
    // With the caret at the end, the appended tail becomes selected and the next character
    // replaces it: "ab" completed to "abcd" selects from 2 to the end. A caret further left is put
    // back where it was.
    if (bNoSel || nEnd >= nLength)
        SetEditSel(nLength, -1);
    else
        SetEditSel(nStart, nEnd);
    if (pEdit != NULL) {
        pEdit->SetRedraw(TRUE);
        ::RedrawWindow(pEdit->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    m_bCompleting = false;
}

CVzComboBoxFilterPopupListBox* CVzComboBoxBase::GetFilterPopup() const
{
    return m_pFilterPopup.get();
}

// Returns the existing pop-up while its window lives and otherwise builds a new one, hidden and of
// zero size; ShowFilterPopup places it. The member is set only once creation has succeeded, and a
// failed window is freed by the local pointer. Callers must expect NULL.
CVzComboBoxFilterPopupListBox* CVzComboBoxBase::CreateFilterPopup()
{
    if (m_pFilterPopup != nullptr && m_pFilterPopup->m_hWnd != NULL && ::IsWindow(m_pFilterPopup->m_hWnd))
        return m_pFilterPopup.get();
    m_pFilterPopup.reset();
    // Toolkit scroll bars, made on the first positioning message rather than during creation.
    auto pPopup = std::make_unique<CVzNCSB<CVzComboBoxFilterPopupListBox>>(true, false, this);
    // LBS_NOINTEGRALHEIGHT keeps the height exactly as set, so the size remembered on hiding is
    // not rounded to whole entries.
    if (!pPopup->CreateEx(WS_EX_TOPMOST | WS_EX_WINDOWEDGE, _T("LISTBOX"), _T(""),
                          WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS |
                              LBS_OWNERDRAWVARIABLE,
                          CRect(0, 0, 0, 0), this, 0))
        return NULL;
    pPopup->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    m_pFilterPopup = std::move(pPopup);
    return m_pFilterPopup.get();
}

// Does nothing unless the pop-up is visible, so repeated calls neither overwrite the remembered
// size nor drop the spy twice. The size saved here is what the next ShowFilterPopup uses.
void CVzComboBoxBase::HideFilterPopup()
{
    CVzComboBoxFilterPopupListBox* pPopup = m_pFilterPopup.get();
    if (pPopup == NULL || pPopup->m_hWnd == NULL || !pPopup->IsWindowVisible())
        return;
    CRect rcWindow;
    pPopup->GetWindowRect(&rcWindow);
    m_nFilterPopupWidth = rcWindow.Width();
    m_nFilterPopupHeight = rcWindow.Height();
    pPopup->SetWindowPos(NULL, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    UnregisterSpy(kCallWndProc);
}

void CVzComboBoxBase::FillFilterPopup(LPCTSTR lpszTyped)
{
    CVzComboBoxFilterPopupListBox* pPopup = m_pFilterPopup.get();
    if (pPopup == NULL || pPopup->m_hWnd == NULL)
        return;
    pPopup->SetRedraw(FALSE);
    pPopup->ResetContent();
    const CString strTyped = lpszTyped;
    if (!strTyped.IsEmpty()) {
        const int nCount = GetCount();
        for (int i = 0; i < nCount; ++i) {
            CString strItem;
            GetLBText(i, strItem);
            const CString strKey = FilterKeyOf(strItem);
            const int nCompare = std::min(strKey.GetLength(), strTyped.GetLength());
            if (strKey.GetLength() < strTyped.GetLength() ||
                _tcsnicmp(strKey, strTyped, size_t(nCompare)) != 0)
                continue;
            const int nEntry = pPopup->AddString(strItem);
            // An entry's index differs from the item's index in the combo, so the entry keeps the
            // combo's record, by which SelectComboItemFromFilter finds the item again.
            if (CVzComboBoxFilterPopupListBox::LB_ITEM* pEntry = pPopup->GetEntryRecord(nEntry))
                pEntry->m_pComboItem = GetItemRecord(i);
        }
    }
    pPopup->SetRedraw(TRUE);
    pPopup->Invalidate();
    pPopup->UpdateWindow();
}

// lpszTyped must not be NULL. Filling comes first because the number of matches decides between
// showing and hiding; a pop-up already on screen gets new entries but keeps its place and size.
void CVzComboBoxBase::ShowFilterPopup(LPCTSTR lpszTyped)
{
    CVzComboBoxFilterPopupListBox* pPopup = CreateFilterPopup();
    if (pPopup == NULL)
        return;
    FillFilterPopup(lpszTyped);
    if (*lpszTyped == 0 || pPopup->GetCount() == 0) {
        HideFilterPopup();
        return;
    }
    if (pPopup->IsWindowVisible())
        return;
    // A remembered size wins. Without one, and with no default size given, a combo 240 wide gets
    // 240 by 160 (two thirds of its width), and one 120 wide gets the minimum of 150 by 100.
    const CSize sizeDefault = GetFilterPopupDefaultSize();
    const int cx = sizeDefault.cx < 1 ? 150 : sizeDefault.cx, cy = sizeDefault.cy < 1 ? 100 : sizeDefault.cy;
    CRect rcCombo;
    GetWindowRect(&rcCombo);
    const int nWidth = m_nFilterPopupWidth >= 0 ? m_nFilterPopupWidth : std::max(cx, rcCombo.Width());
    const int nHeight =
        m_nFilterPopupHeight >= 0 ? m_nFilterPopupHeight : std::max(cy, ::MulDiv(rcCombo.Width(), 2, 3));
    // SWP_NOACTIVATE leaves the focus in the edit part, so typing goes on while the list shows.
    pPopup->SetWindowPos(NULL, rcCombo.left, rcCombo.bottom, nWidth, nHeight,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The messages that hide the pop-up are watched only while it shows: under Wine a window-procedure
    // hook costs server round trips on every message the thread sends.
    RegisterSpy(kCallWndProc, true);
}

// The parent is told last, when the combo already has its new selection and the pop-up is hidden.
void CVzComboBoxBase::AcceptFilterSelection()
{
    if (m_pFilterPopup == nullptr || m_pFilterPopup->m_hWnd == NULL)
        return;
    SelectComboItemFromFilter(true);
    HideFilterPopup();
    NotifyParent(CBN_SELENDOK);
}

void CVzComboBoxBase::SyncFilterSelection()
{
    SelectComboItemFromFilter(false);
}

// Leaves the combo untouched when the pop-up has no current entry or the entry's record is no
// longer found among the items. The edit is not drawn between the change of item and the change of
// its selection.
void CVzComboBoxBase::SelectComboItemFromFilter(bool bKeepEditSelection)
{
    CVzComboBoxFilterPopupListBox* pPopup = m_pFilterPopup.get();
    if (pPopup == NULL || pPopup->m_hWnd == NULL)
        return;
    const CVzComboBoxFilterPopupListBox::LB_ITEM* pEntry = pPopup->GetEntryRecord(pPopup->GetCurSel());
    const int nItem = pEntry != NULL ? FindItemRecord(pEntry->m_pComboItem) : -1;
    if (nItem < 0)
        return;
    CVzComboEditCtrlHook* pEdit = GetEditCtrl();
    if (pEdit != NULL)
        pEdit->SetRedraw(FALSE);
    SetCurSel(nItem);
    // A start of -1 removes the edit's selection, so browsing through entries does not leave the
    // text highlighted.
    if (!bKeepEditSelection)
        SetEditSel(-1, 0);
    if (pEdit != NULL) {
        pEdit->SetRedraw(TRUE);
        ::RedrawWindow(pEdit->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

// Sees messages sent in the thread while the pop-up shows and returns true if it hid it. Only
// messages to the combo, its children or its parent count; the pop-up is not a child window, so
// clicks in it do not close it here.
bool CVzComboBoxBase::OnHookSpyFallback(MSG& msg)
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd) || !IsWindowVisible() || m_pFilterPopup == nullptr)
        return false;
    const HWND hWndParent = ::GetParent(m_hWnd);
    if (msg.hwnd != m_hWnd && !::IsChild(m_hWnd, msg.hwnd) && msg.hwnd != hWndParent)
        return false;
    bool bHide = IsHidingMessage(msg.message);
    if ((msg.message == WM_WINDOWPOSCHANGING || msg.message == WM_WINDOWPOSCHANGED) && msg.lParam != 0) {
        const UINT nFlags = reinterpret_cast<const WINDOWPOS*>(msg.lParam)->flags;
        // A position change counts only if neither flag is set, that is, if the call both moves
        // and sizes.
        bHide = (nFlags & (SWP_NOSIZE | SWP_NOMOVE)) == 0;
    }
    // Activation inside one of the combo's children, such as its edit, keeps the pop-up; on the
    // combo itself or its parent it hides it.
    if (msg.message == WM_ACTIVATE || msg.message == WM_MOUSEACTIVATE)
        bHide = !::IsChild(m_hWnd, msg.hwnd);
    // An open toolkit menu or a control bar being dragged leaves no room for the pop-up either.
    if (CVzPopupMenuWnd::stat_IsTopMenuOpen() || CVzControlBar::stat_GetDraggingBar())
        bHide = true;
    if (!bHide)
        return false;
    HideFilterPopup();
    return true;
}
