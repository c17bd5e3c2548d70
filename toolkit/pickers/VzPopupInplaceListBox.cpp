// CVzPopupInplaceListBox sections: registered messages and item records, the selection protocol
// (change, click, end with OK or cancel, exactly once), keys and type-ahead, mouse, painting.
#include "toolkit/pickers/VzPopupInplaceListBox.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/site/VzMenuBarsLink.h"
#include "toolkit/menus/model/VzPopupMenuItemData.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"

#include <algorithm>

#include "framework/include/AfxWindowsX.h"

IMPLEMENT_DYNCREATE(CVzPopupInplaceListBox, CListBox)

const UINT CVzPopupInplaceListBox::g_nMsgPopupListBoxInitContent =
    ::RegisterWindowMessage(_T("CVzPopupInplaceListBox::g_nMsgPopupListBoxInitContent"));
// The id belongs to the string: another module that registers the same text gets the same number.
// It is known only at run time, so such messages are compared with "if" and cannot be case labels.
const UINT CVzPopupInplaceListBox::g_nMsgPopupListBoxItemMeasure =
    ::RegisterWindowMessage(_T("CVzPopupInplaceListBox::g_nMsgPopupListBoxItemMeasure"));
const UINT CVzPopupInplaceListBox::g_nMsgPopupListBoxItemDraw =
    ::RegisterWindowMessage(_T("CVzPopupInplaceListBox::g_nMsgPopupListBoxItemDraw"));
const UINT CVzPopupInplaceListBox::g_nMsgPopupListBoxSelChange =
    ::RegisterWindowMessage(_T("CVzPopupInplaceListBox::g_nMsgPopupListBoxSelChange"));
const UINT CVzPopupInplaceListBox::g_nMsgPopupListBoxItemClick =
    ::RegisterWindowMessage(_T("CVzPopupInplaceListBox::g_nMsgPopupListBoxItemClick"));
const UINT CVzPopupInplaceListBox::g_nMsgPopupListBoxSelEndOK =
    ::RegisterWindowMessage(_T("CVzPopupInplaceListBox::g_nMsgPopupListBoxSelEndOK"));
const UINT CVzPopupInplaceListBox::g_nMsgPopupListBoxSelEndCancel =
    ::RegisterWindowMessage(_T("CVzPopupInplaceListBox::g_nMsgPopupListBoxSelEndCancel"));

namespace {

bool IsKeyDown(int nVirtKey)
{
    // The high bit of the SHORT that GetKeyState returns marks a key held down, which makes the
    // value negative.
    return ::GetKeyState(nVirtKey) < 0;
}

// The character type-ahead never searches for.
constexpr TCHAR kNoSearchCharacter = _T('~');

} // namespace

// ---- Item records ----

bool CVzPopupInplaceListBox::IsItemEnabled(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return false;
    // An entry without a record counts as enabled; with 3 records and 5 strings, entries 3 and 4
    // can be selected.
    return size_t(nIndex) >= m_items.size() || (m_items[size_t(nIndex)].dwFlags & kItemEnabled) != 0;
}

CVzPopupInplaceListBox::POPUPLISTBOXITEM* CVzPopupInplaceListBox::GetItemRecord(int nIndex)
{
    return nIndex >= 0 && size_t(nIndex) < m_items.size() ? &m_items[size_t(nIndex)] : nullptr;
}

// An index without a record is ignored, and nothing is repainted: the caller invalidates the list
// if the change must show at once.
void CVzPopupInplaceListBox::EnableItem(int nIndex, bool bEnable)
{
    if (POPUPLISTBOXITEM* pItem = GetItemRecord(nIndex))
        pItem->dwFlags = bEnable ? (pItem->dwFlags | kItemEnabled) : (pItem->dwFlags & ~kItemEnabled);
}

// COLORREF(-1) stands for an index that has no record, so a caller must test for it before
// painting with the result.
COLORREF CVzPopupInplaceListBox::GetItemTextColor(int nIndex) const
{
    return nIndex >= 0 && size_t(nIndex) < m_items.size() ? m_items[size_t(nIndex)].clrText : COLORREF(-1);
}

COLORREF CVzPopupInplaceListBox::GetItemBkColor(int nIndex) const
{
    return nIndex >= 0 && size_t(nIndex) < m_items.size() ? m_items[size_t(nIndex)].clrBack : COLORREF(-1);
}

void CVzPopupInplaceListBox::SetItemTextColor(int nIndex, COLORREF color)
{
    if (POPUPLISTBOXITEM* pItem = GetItemRecord(nIndex))
        pItem->clrText = color;
}

void CVzPopupInplaceListBox::SetItemBkColor(int nIndex, COLORREF color)
{
    if (POPUPLISTBOXITEM* pItem = GetItemRecord(nIndex))
        pItem->clrBack = color;
}

// ---- Selection protocol ----

LRESULT CVzPopupInplaceListBox::Notify(UINT nMessage, WPARAM wParam)
{
    // SendMessage returns only after the target has answered, so callers can pass records on their
    // stack; a receiver must not keep the pointer. Without a target the result is 0, which reads
    // as "not handled".
    return m_hWndCommandTarget ? ::SendMessage(m_hWndCommandTarget, nMessage, wParam, m_lNotifyParam) : 0;
}

void CVzPopupInplaceListBox::CloseHost()
{
    // A pop-up menu that fades out goes at once; anything else is ended like a cancelled mode.
    CWnd* pHost = GetParent();
    auto* pMenu = dynamic_cast<CVzPopupMenuWnd*>(pHost);
    // A list in a sub-menu closes its own level only.
    auto* pControlMenu = dynamic_cast<CVzPopupControlMenuWnd*>(pHost);
    // This test comes first because the branches below act on the host as a whole, while a
    // sub-menu list must leave the menu above it running.
    if (pControlMenu && !pControlMenu->IsRoot() && pControlMenu->GetParentMenu())
        pControlMenu->CloseLevel();
    else if (pMenu && pMenu->IsFadeOutWanted())
        pMenu->DestroyWindow();
    else if (pHost)
        pHost->SendMessage(WM_CANCELMODE);
    // The host may have taken the list's window with it, and an auto-deleting list is then gone as
    // well. Only a static call that touches no member can follow here.
    CVzMenuBarsLink::ReleasePressedButtons();
}

void CVzPopupInplaceListBox::OnSelChange()
{
    // A hook that returns true has dealt with the change: neither the parent item's text nor the
    // command target is updated.
    if (m_pSelectionHook && m_pSelectionHook(*this, m_pSelectionCookie, kSelChange))
        return;
    // The hook may have destroyed the list, so the window is checked before anything reads the
    // selection.
    if (!::IsWindow(m_hWnd))
        return;
    ShowTextInParentItem();
    ListNotify notify = {this, GetCurSel()};
    Notify(g_nMsgPopupListBoxSelChange, WPARAM(&notify));
}

// Gives the menu above only for a list in a live sub-menu; a root menu, another kind of parent or
// a dead parent menu gives null, which callers take as "no item to update or return to".
CVzPopupMenuWnd* CVzPopupInplaceListBox::GetParentMenuOfList() const
{
    auto* pMenu = dynamic_cast<CVzPopupMenuWnd*>(GetParent());
    if (!pMenu || pMenu->IsRoot())
        return nullptr;
    CVzPopupMenuWnd* pParent = pMenu->GetParentMenu();
    return pParent && pParent->IsAlive() ? pParent : nullptr;
}

void CVzPopupInplaceListBox::ShowTextInParentItem()
{
    // The item that opened the list shows the current entry as its own edit text.
    CVzPopupMenuWnd* pParent = GetParentMenuOfList();
    if (!pParent)
        return;
    // The item the parent tracks at this moment is taken as the one that opened the list; the
    // range test covers a parent that tracks none.
    const int nItem = pParent->GetTrackedItem();
    if (nItem < 0 || nItem >= pParent->ItemGetCount())
        return;
    CString strText;
    const int nCurrent = GetCurSel();
    // Without LBS_HASSTRINGS the list box holds item data instead of text, so the string stays
    // empty. The same happens with no current entry, and the item's text is then cleared.
    if ((GetStyle() & LBS_HASSTRINGS) && nCurrent >= 0)
        GetText(nCurrent, strText);
    pParent->ItemGetInfo(nItem).SetInplaceEditText(strText);
    pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// True means the click was consumed and the list stays open; on false the button-up handler goes
// on to OnSelEndOK. With a hook set, its answer is final and the command target is not asked.
bool CVzPopupInplaceListBox::OnItemClick()
{
    if (m_pItemClickHook)
        return m_pItemClickHook(*this, m_pItemClickCookie);
    if (!m_hWnd)
        return false;
    ListNotify notify = {this, GetCurSel()};
    return Notify(g_nMsgPopupListBoxItemClick, WPARAM(&notify)) > 0;
}

void CVzPopupInplaceListBox::OnSelEndOK()
{
    if (m_bEnded)
        return;
    // Set before any outside code runs: the hook, the target or CloseHost may destroy the list or
    // cancel its mode, which leads back into OnSelEndCancel. The flag makes that second end return
    // at once.
    m_bEnded = true;
    if (m_pSelectionHook && m_pSelectionHook(*this, m_pSelectionCookie, kSelEndOK))
        return;
    // The handle is copied because the notification may destroy the window and, with auto-delete,
    // the object; the check after it must not read a member.
    const HWND hWnd = m_hWnd;
    if (!::IsWindow(hWnd))
        return;
    ListNotify notify = {this, GetCurSel()};
    Notify(g_nMsgPopupListBoxSelEndOK, WPARAM(&notify));
    if (::IsWindow(hWnd))
        CloseHost();
}

void CVzPopupInplaceListBox::OnSelEndCancel(bool bDestroying)
{
    if (m_bEnded)
        return;
    // The same guard as in OnSelEndOK, on the same flag, so an OK that closes the host is not
    // followed by a cancel.
    m_bEnded = true;
    if (bDestroying) {
        // Only the list of the tracked top menu reports its end as code 3; a list in a sub-menu (a
        // filter's value list) goes with its level while the menu above still runs, and leaves the
        // hooks to its menu. A list outside any pop-up has no menu to ask and reports code 3.
        auto* pMenu = dynamic_cast<CVzPopupControlMenuWnd*>(GetParent());
        if (pMenu && CVzPopupMenuWnd::GetSite().GetTopMenu() != pMenu) {
            pMenu->OnHostedListReset();
            return;
        }
        if (m_pSelectionHook)
            m_pSelectionHook(*this, m_pSelectionCookie, kDestroyedWhileTracked);
        return;
    }
    if (m_pSelectionHook && m_pSelectionHook(*this, m_pSelectionCookie, kSelEndCancel))
        return;
    const HWND hWnd = m_hWnd;
    if (!::IsWindow(hWnd))
        return;
    ListNotify notify = {this, GetCurSel()};
    Notify(g_nMsgPopupListBoxSelEndCancel, WPARAM(&notify));
    if (::IsWindow(hWnd))
        CloseHost();
}

// ---- Keys ----

int CVzPopupInplaceListBox::EnabledFrom(int nFrom, int nStep) const
{
    const int nCount = GetCount();
    for (int i = nFrom; i >= 0 && i < nCount; i += nStep)
        if (IsItemEnabled(i))
            return i;
    return -1;
}

// SetCurSel sends no selection notification, so a caller that must report the change calls
// OnSelChange itself. False means nothing moved: no entry, the current one or a disabled one.
bool CVzPopupInplaceListBox::SelectItem(int nIndex)
{
    if (nIndex < 0 || nIndex == GetCurSel() || !IsItemEnabled(nIndex))
        return false;
    SetCurSel(nIndex);
    return true;
}

void CVzPopupInplaceListBox::TypeAhead(TCHAR ch)
{
    const int nCount = GetCount();
    if (ch == kNoSearchCharacter || nCount <= 0)
        return;
    const int nCurrent = GetCurSel();
    // The search starts after the current entry and wraps, so repeating a letter cycles through
    // its matches. With Apple, Bar, Beta and Bar current, "b" starts at 2 and finds Beta; the next
    // "b" starts at 0 and finds Bar.
    const int nStart = nCurrent < 0 || nCurrent >= nCount - 1 ? 0 : nCurrent + 1;
    // CharUpper converts a single character when it is passed in place of the pointer, and returns
    // it the same way; hence the casts.
    const TCHAR chUpper =
        TCHAR(reinterpret_cast<UINT_PTR>(::CharUpper(reinterpret_cast<LPTSTR>(UINT_PTR(ch)))));
    for (int n = 0; n < nCount; ++n) {
        const int i = (nStart + n) % nCount;
        if (!IsItemEnabled(i))
            continue;
        CString strText;
        GetText(i, strText);
        if (strText.IsEmpty())
            continue;
        const TCHAR chFirst =
            TCHAR(reinterpret_cast<UINT_PTR>(::CharUpper(reinterpret_cast<LPTSTR>(UINT_PTR(strText[0])))));
        if (chFirst == chUpper) {
            SelectItem(i);
            return;
        }
    }
}

void CVzPopupInplaceListBox::Navigate(UINT nVirtKey)
{
    const int nCount = GetCount(), nCurrent = GetCurSel();
    switch (nVirtKey) {
    case VK_PRIOR:
    case VK_HOME:
        SelectItem(EnabledFrom(0, 1));
        break;
    case VK_NEXT:
    case VK_END:
        SelectItem(EnabledFrom(nCount - 1, -1));
        break;
    case VK_DOWN:
    case VK_RIGHT:
        // Disabled entries are stepped over: from entry 2 with 3 disabled, the search starts at 3
        // and selects 4. From the last entry it gets -1 and SelectItem leaves the selection alone.
        SelectItem(EnabledFrom(nCurrent < 0 ? 0 : nCurrent + 1, 1));
        break;
    case VK_UP:
    case VK_LEFT:
        SelectItem(EnabledFrom(nCurrent < 0 ? nCount - 1 : nCurrent - 1, -1));
        break;
    default:
        break;
    }
}

LRESULT CVzPopupInplaceListBox::HandleKey(UINT nVirtKey, UINT nRepeat, UINT nFlags)
{
    // Tested before the other modifiers, so a key caught with Alt held cancels the list even if
    // Ctrl or Shift is down too.
    if (IsKeyDown(VK_MENU)) {
        OnSelEndCancel(false);
        return 1;
    }
    const bool bShift = IsKeyDown(VK_SHIFT);
    // Combinations with Ctrl or Shift are left unhandled; Shift+Tab is the exception, since it
    // moves upwards below.
    if (IsKeyDown(VK_CONTROL) || (bShift && nVirtKey != VK_TAB))
        return 0;
    switch (nVirtKey) {
    case VK_RETURN:
        OnSelEndOK();
        return 1;
    case VK_ESCAPE:
        OnSelEndCancel(false);
        return 1;
    case VK_SPACE:
        // The result is ignored: Space toggles or clicks the entry but, unlike a mouse click, does
        // not end the list.
        OnItemClick();
        return 1;
    case VK_RIGHT:
        return 1;
    case VK_LEFT:
        // A list in a sub-menu gives the keyboard back to the item that opened it.
        if (GetParentMenuOfList())
            if (auto* pMenu = dynamic_cast<CVzPopupControlMenuWnd*>(GetParent()))
                pMenu->CloseLevel();
        return 1;
    case VK_TAB:
        // Tab becomes an arrow key and takes the same path as a real one, so it skips disabled
        // entries too.
        nVirtKey = bShift ? VK_UP : VK_DOWN;
        break;
    default:
        break;
    }
    const int nBefore = GetCurSel();
    // Rebuilds the lParam of a key message: the repeat count in the low word, the flags with the
    // scan code in the high word, where the WM_KEYDOWN case reads it for ToUnicode.
    SendMessage(WM_KEYDOWN, nVirtKey, LPARAM(nRepeat) | (LPARAM(nFlags) << 16));
    // Type-ahead and navigation only move the selection; comparing it before and after gives one
    // OnSelChange per key that really moved it.
    if (::IsWindow(m_hWnd) && GetCurSel() != nBefore)
        OnSelChange();
    return 0;
}

// ---- Mouse ----

int CVzPopupInplaceListBox::ItemAt(CPoint pt, bool* pbInside) const
{
    CRect rcClient;
    GetClientRect(rcClient);
    const bool bInside = rcClient.PtInRect(pt) != FALSE;
    if (pbInside)
        *pbInside = bInside;
    BOOL bOutside = TRUE;
    const UINT nItem = ItemFromPoint(pt, bOutside);
    if (GetCount() <= 0)
        return -1;
    return int(LOWORD(nItem));
}

void CVzPopupInplaceListBox::OnMouseMoveTo(CPoint pt)
{
    const int nCount = GetCount();
    if (nCount <= 0)
        return;
    bool bInside = false;
    int nItem = ItemAt(pt, &bInside);
    if (!bInside) {
        // Without the capture a move outside is ignored, so the selection stays where the pointer
        // left the list.
        if (::GetCapture() != m_hWnd)
            return;
        // Outside while pressed: the list scrolls towards the pointer.
        const int nTop = GetTopIndex();
        if (nItem > nTop && nItem >= nCount - 2 && nItem + 1 < nCount)
            ++nItem;
        else if (nItem <= nTop && nTop > 0)
            --nItem;
    }
    // SetCurSel also scrolls the entry into view. Comparing with the current entry first keeps
    // small moves within one entry from reporting a change again.
    if (nItem >= 0 && nItem != GetCurSel() && IsItemEnabled(nItem)) {
        SetCurSel(nItem);
        OnSelChange();
    }
}

// ---- Wheel ----

LRESULT CVzPopupInplaceListBox::HandleWheel(const CVzPopupControlMenuWnd::ControlInputRetranslateData& data)
{
    if (!(g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsWin2000OrLater))
        return 0;
    if (data.pbPassOn)
        *data.pbPassOn = true;
    const auto* pHook = reinterpret_cast<const MOUSEHOOKSTRUCTEX*>(data.pWheelData);
    // The high word of mouseData is the signed wheel delta; the cast to short keeps a turn towards
    // the user negative.
    const int nDelta = pHook ? short(HIWORD(pHook->mouseData)) : 0;
    const int nCount = GetCount();
    if (!(GetStyle() & WS_VSCROLL) || nCount <= 0 || nDelta == 0)
        return 1;
    const int nLines = g_PaintManagerHolder.GetWheelScrollLines();
    // Above two lines the step is one less than the system setting: 3 lines scroll by 2, while 1
    // and 2 stay. Only the delta's sign counts, so with top entry 5 of 10 and a negative delta the
    // top becomes 7.
    const int nStep = nLines > 2 ? nLines - 1 : nLines;
    const int nTop = std::clamp(GetTopIndex() + (nDelta < 0 ? nStep : -nStep), 0, nCount - 1);
    SetTopIndex(nTop);
    // The entry now under the pointer becomes current, as if the pointer had moved.
    POINT pt;
    if (::GetCursorPos(&pt)) {
        ScreenToClient(&pt);
        // The point next to the pointer is sent first, then the pointer's own position, so the
        // entry under it is evaluated last.
        SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x + 1, pt.y));
        SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    }
    Invalidate();
    return 1;
}

LRESULT CVzPopupInplaceListBox::HandleMove(const CVzPopupControlMenuWnd::ControlInputRetranslateData& data)
{
    // The caught position is in the list's client coordinates; the screen form is needed for the
    // hit test and for the non-client message below.
    POINT ptScreen = {data.x, data.y};
    ClientToScreen(&ptScreen);
    // Another window at this point owns the move; 0 reports it as not handled.
    if (::WindowFromPoint(ptScreen) != m_hWnd)
        return 0;
    if (data.pbPassOn)
        *data.pbPassOn = false;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.PtInRect(CPoint(data.x, data.y)))
        SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(data.x, data.y));
    else
        SendMessage(WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(ptScreen.x, ptScreen.y));
    return 1;
}

// ---- Window procedure ----

LRESULT CVzPopupInplaceListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The hook sees a message before any handling here, including creation and destruction, and
    // can replace the result by returning true.
    if (m_pMessageHook) {
        LRESULT lResult = 0;
        if (m_pMessageHook(*this, m_pMessageCookie, lResult, message, wParam, lParam))
            return lResult;
    }
    if (message == CVzPopupControlMenuWnd::g_nMsgControlInputRetranslate && wParam) {
        // Keys, wheel turns and moves the pop-up caught; clicks reach the list as its own messages.
        using Data = CVzPopupControlMenuWnd::ControlInputRetranslateData;
        const auto& data = *reinterpret_cast<const Data*>(wParam);
        if (data.nKind == Data::kMouseWheel)
            return HandleWheel(data);
        if (data.nKind == Data::kMouseMove)
            return HandleMove(data);
        if (data.nKind != Data::kKeyDown)
            return 0;
        return HandleKey(data.nVirtKey, data.nRepeat, data.nMessageOrFlags);
    }
    switch (message) {
    case WM_CREATE: {
        // Cleared on each creation, so an object whose window is created again can end its
        // selection again.
        m_bEnded = false;
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        if (lResult != -1)
            if (CVzPaintManager* pPM = GetPaintManager())
                SetFont(&pPM->fontNormal, FALSE);
        // The content is requested after the font is set. A hook that returns true has filled the
        // list, and the command target is then not asked.
        if (lResult != -1 && (!m_pInitContentHook || !m_pInitContentHook(*this, m_pInitContentCookie)))
            Notify(g_nMsgPopupListBoxInitContent, WPARAM(this));
        return lResult;
    }
    case WM_MOUSEACTIVATE:
        // A click must not activate the list and take the activation from the window that opened
        // the menu; the click itself is still delivered.
        return MA_NOACTIVATE;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return 0;
    case WM_LBUTTONDOWN: {
        const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        bool bInside = false;
        const int nItem = ItemAt(pt, &bInside);
        if (GetCount() > 0 && bInside && IsItemEnabled(nItem)) {
            // The capture keeps moves coming while the button is held, which the scrolling in
            // OnMouseMoveTo depends on. The base class is not called, so its own mouse tracking
            // does not start.
            SetCapture();
            OnMouseMoveTo(pt);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        OnMouseMoveTo(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONUP: {
        // Released before the click is reported, because the code below may close the list.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        bool bInside = false;
        const int nItem = ItemAt(pt, &bInside);
        if (GetCount() > 0 && bInside && IsItemEnabled(nItem)) {
            // The button may be released over an entry no move has selected yet; the change is
            // then reported before the click.
            if (nItem != GetCurSel()) {
                SetCurSel(nItem);
                OnSelChange();
            }
            // OnSelChange may have destroyed the window, hence the check before the click.
            if (::IsWindow(m_hWnd) && !OnItemClick())
                OnSelEndOK();
        }
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        bool bInside = false;
        const int nItem = ItemAt(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), &bInside);
        if (bInside && IsItemEnabled(nItem))
            return CListBox::WindowProc(message, wParam, lParam);
        return 0;
    }
    case WM_KEYDOWN: {
        // Type-ahead first, then navigation that skips disabled items.
        BYTE state[256] = {};
        ::GetKeyboardState(state);
        WCHAR chars[4] = {};
        const int nChars = ::ToUnicode(UINT(wParam), UINT((lParam >> 16) & 0xFF), state, chars, 4, 0);
        // Arrow keys yield no character, and the lower bound keeps control characters such as
        // Backspace (8) out of the search.
        if (nChars == 1 && chars[0] >= _T(' '))
            TypeAhead(TCHAR(chars[0]));
        switch (wParam) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
            Navigate(UINT(wParam));
            return 0;
        default:
            return nChars == 1 ? 0 : CListBox::WindowProc(message, wParam, lParam);
        }
    }
    case WM_CANCELMODE:
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        OnSelEndCancel(false);
        return 0;
    case WM_DESTROY:
    case WM_NCDESTROY:
        OnSelEndCancel(false);
        break;
    case WM_ERASEBKGND:
        // PaintItems fills the whole client area itself, so erasing first would only add flicker.
        if (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))
            return 1;
        break;
    case WM_PAINT:
        if (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
            CPaintDC dc(this);
            PaintItems(dc);
            return 0;
        }
        break;
    case WM_DRAWITEM:
        // PaintItems sends this message to the list itself for each entry it draws.
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    default:
        break;
    }
    // On WM_NCDESTROY this call can end in PostNcDestroy and delete the object, so the code that
    // runs after it for that message must not touch a member.
    const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
    // The records follow the list's strings.
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_ADDFILE:
        if (lResult >= 0) {
            // The result is the position the list box chose, which in a sorted list need not be
            // the end: a string placed at 1 gets its record at 1 and later records move up. The
            // cap keeps the insertion within the vector when it holds fewer records than strings.
            const size_t nAt = std::min(size_t(lResult), m_items.size());
            m_items.insert(m_items.begin() + std::ptrdiff_t(nAt), POPUPLISTBOXITEM());
        }
        break;
    case LB_DELETESTRING:
        if (lResult != LB_ERR && wParam < m_items.size())
            m_items.erase(m_items.begin() + std::ptrdiff_t(wParam));
        break;
    case LB_RESETCONTENT:
        m_items.clear();
        break;
    default:
        break;
    }
    return lResult;
}

void CVzPopupInplaceListBox::PostNcDestroy()
{
    CListBox::PostNcDestroy();
    // The window is fully gone by now, so a list created on the heap with auto-delete set can free
    // itself; one owned by another object must leave the flag off.
    if (m_bAutoDelete)
        delete this;
}

// ---- Painting ----

void CVzPopupInplaceListBox::PaintItems(CDC& dc)
{
    CRect rcClient;
    GetClientRect(rcClient);
    CVzMemoryDC memory(&dc, &rcClient);
    memory.FillSolidRect(rcClient, ::GetSysColor(COLOR_WINDOW));
    // With no font set, SelectObject gets null and returns null, and the restore at the end is
    // skipped.
    const HGDIOBJ hOldFont =
        ::SelectObject(memory.GetSafeHdc(), GetFont() ? GetFont()->GetSafeHandle() : nullptr);
    const int nCount = GetCount(), nCurrent = GetCurSel();
    for (int i = GetTopIndex(); i >= 0 && i < nCount; ++i) {
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_LISTBOX;
        draw.CtlID = UINT(GetDlgCtrlID());
        draw.itemID = UINT(i);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.hwndItem = m_hWnd;
        draw.hDC = memory.GetSafeHdc();
        GetItemRect(i, &draw.rcItem);
        // Entries follow one another downwards, so the first one below the client area ends the
        // loop.
        if (draw.rcItem.top > rcClient.bottom)
            break;
        // LB_GETSEL covers the selected entries of a multiple-selection list; the current entry is
        // drawn as selected in either case.
        if (SendMessage(LB_GETSEL, WPARAM(i)) > 0 || i == nCurrent)
            draw.itemState |= ODS_SELECTED;
        if (i == nCurrent)
            draw.itemState |= ODS_FOCUS;
        draw.itemData = GetItemData(i);
        // Sent as a message instead of calling DrawItem directly, so the message hook can take
        // over the drawing of an entry.
        SendMessage(WM_DRAWITEM, WPARAM(draw.CtlID), LPARAM(&draw));
    }
    if (hOldFont)
        ::SelectObject(memory.GetSafeHdc(), hOldFont);
}

void CVzPopupInplaceListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // The hook comes first, and the command target draws only if it declines; the drawing and
    // measuring hooks share one cookie.
    if (m_pDrawItemHook && m_pDrawItemHook(*this, m_pItemHookCookie, lpDrawItemStruct))
        return;
    ItemDrawNotify notify = {this, lpDrawItemStruct};
    Notify(g_nMsgPopupListBoxItemDraw, WPARAM(&notify));
}

void CVzPopupInplaceListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // As with drawing, the owner fills in the size in the structure itself; the result of the
    // notification is not used.
    if (m_pMeasureItemHook && m_pMeasureItemHook(*this, m_pItemHookCookie, lpMeasureItemStruct))
        return;
    ItemMeasureNotify notify = {this, lpMeasureItemStruct};
    Notify(g_nMsgPopupListBoxItemMeasure, WPARAM(&notify));
}
