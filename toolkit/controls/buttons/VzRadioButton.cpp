/*
 * Radio behaviour on top of the check box, done with window messages to the group's windows, so
 * the other buttons may be of any class that answers as a radio button. A click or an arrow key
 * clears the group first and then sends BM_SETCHECK to the button to be checked. WindowProc
 * handles that message and moves the tab stop, so the clearing has to come before the checking.
 * The dialog group is the one GetNextDlgGroupItem walks, and without a parent window there is
 * none.
 */
#include "toolkit/controls/buttons/VzRadioButton.h"

IMPLEMENT_DYNCREATE(CVzRadioButton, CVzCheckBox)

namespace {

bool IsRadioItem(HWND hWnd)
{
    return (::SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

bool IsChecked(HWND hWnd)
{
    return ::SendMessageW(hWnd, BM_GETCHECK, 0, 0) != BST_UNCHECKED;
}

} // namespace

template <typename Visitor> void CVzRadioButton::ForEachGroupItem(Visitor visit)
{
    // GetNextDlgGroupItem wraps round at the ends of the group, so both walks can reach the same
    // item. From B in A, B, C the backward walk visits A and C, the forward one C and A. A visitor
    // must therefore bear a second call for an item.
    const HWND hParent = ::GetParent(m_hWnd);
    if (!hParent)
        return;
    for (BOOL previous : {TRUE, FALSE}) {
        HWND hItem = ::GetNextDlgGroupItem(hParent, m_hWnd, previous);
        while (hItem && hItem != m_hWnd) {
            visit(hItem);
            hItem = ::GetNextDlgGroupItem(hParent, hItem, previous);
        }
    }
}

void CVzRadioButton::UncheckGroup()
{
    if (!GetParent() || !IsEnabledOrDesignMode())
        return;
    ForEachGroupItem([](HWND hItem) {
        if (IsRadioItem(hItem) && IsChecked(hItem))
            ::SendMessageW(hItem, BM_SETCHECK, BST_UNCHECKED, 0);
    });
}

LRESULT CVzRadioButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    // The base class stores the new check state first; the tab stops are then set to match it.
    if (message == BM_SETCHECK && IsWindowEnabled() && IsWindowVisible()) {
        const LRESULT result = CVzCheckBox::WindowProc(message, wParam, lParam);
        // The checked radio button is its group's only tab stop.
        ForEachGroupItem([](HWND hItem) {
            if (IsRadioItem(hItem) && !IsChecked(hItem))
                CWnd::ModifyStyle(hItem, WS_TABSTOP, 0, 0);
        });
        ModifyStyle(wParam ? 0 : WS_TABSTOP, wParam ? WS_TABSTOP : 0);
        return result;
    }
    return CVzCheckBox::WindowProc(message, wParam, lParam);
}

void CVzRadioButton::OnClicked(bool bKeyboard, bool bDropDownPart)
{
    if (!IsCheckType()) {
        CVzCheckBox::OnClicked(bKeyboard, bDropDownPart);
        return;
    }
    // A click on a button that is checked already leaves the group alone and only finishes the
    // click.
    if (GetButtonType() == BS_AUTORADIOBUTTON && m_nCheck == 0) {
        UncheckGroup();
        SendMessage(BM_SETCHECK, BST_CHECKED);
    }
    FinishClick();
}

bool CVzRadioButton::MoveInGroup(bool bNext)
{
    const HWND hParent = ::GetParent(m_hWnd);
    if (!hParent)
        return false;
    HWND hFound = nullptr;
    for (HWND hItem = ::GetNextDlgGroupItem(hParent, m_hWnd, !bNext); hItem && hItem != m_hWnd;
         hItem = ::GetNextDlgGroupItem(hParent, hItem, !bNext))
        if (IsRadioItem(hItem) && ::IsWindowVisible(hItem) && ::IsWindowEnabled(hItem)) {
            hFound = hItem;
            break;
        }
    // False leaves the arrow key to the base class in PreTranslateMessage.
    if (!hFound || IsChecked(hFound))
        return false;
    UncheckGroup();
    SendMessage(BM_SETCHECK, BST_UNCHECKED);
    ::SendMessageW(hFound, BM_SETCHECK, BST_CHECKED, 0);
    ::SetFocus(hFound);
    // BM_SETCHECK notifies nobody, so the parent is told of the choice as if the found button had
    // been clicked.
    if (const HWND hFoundParent = ::GetParent(hFound))
        ::SendMessageW(hFoundParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hFound), BN_CLICKED), LPARAM(hFound));
    return true;
}

BOOL CVzRadioButton::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && GetParent()) {
        const WPARAM key = pMsg->wParam;
        if ((key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN) &&
            MoveInGroup(key == VK_RIGHT || key == VK_DOWN))
            return TRUE;
    }
    return CVzCheckBox::PreTranslateMessage(pMsg);
}

void CVzRadioButton::PaintButton(CDC& dc, bool bInMenu, bool bMirror)
{
    if (GetStyle() & BS_PUSHLIKE) {
        CVzButton::PaintButton(dc, bInMenu, bMirror);
        return;
    }
    PaintBoxed(dc, bInMenu, true);
}
