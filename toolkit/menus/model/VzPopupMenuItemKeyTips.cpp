// What an item shows of its command node: the key tips of key-tip mode (typed keys narrow them, a
// completed tip activates the item) and the node's rich screen tip; and the keyboard activation of an
// item.
//
// Sections: key tips, screen tip, activation.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/menus/tips/VzKeyTipMatch.h"
#include "toolkit/menus/tips/VzPopupKeyTipWnd.h"
#include "toolkit/menus/tips/VzPopupScreenTipWnd.h"

// ---- Key tips ----

const CVzCustomizeCmdKeyTip* CVzPopupMenuWnd::MENUITEMDATA::GetKeyTip(bool bPrimary) const
{
    // A tip without keys counts as no tip, so callers need only test the answer for null.
    const CVzCustomizeCmdKeyTip* pTip = m_pCmdNode ? m_pCmdNode->GetKeyTip(bPrimary) : nullptr;
    return pTip && !pTip->IsEmpty() ? pTip : nullptr;
}

// Works out the anchor from the item's band in the owner's client area: the primary tip hangs past
// the icon column, the secondary one at the right edge, both at the bottom. A band from 2 to 200
// with a bottom of 40 and an icon column of 24 gives (26, 40) and (200, 40) before the conversion
// to screen. On failure ptScreen is left as it was.
bool CVzPopupMenuWnd::MENUITEMDATA::GetKeyTipPosition(bool bPrimary, POINT& ptScreen) const
{
    CVzPopupMenuWnd* pOwner = GetOwnerWithWindow();
    const int nIndex = pOwner ? pOwner->ItemIndexOf(*this) : -1;
    RECT rcBand;
    if (nIndex < 0 || !pOwner->GetItemRect(nIndex, rcBand, false) || ::IsRectEmpty(&rcBand))
        return false;
    ptScreen = {bPrimary ? rcBand.left + m_nIconColumnWidth : rcBand.right, rcBand.bottom};
    pOwner->ClientToScreen(&ptScreen);
    return true;
}

// A null pTyped shows both tips; otherwise a tip stays only while it begins with all the keys
// typed so far.
void CVzPopupMenuWnd::MENUITEMDATA::ShowKeyTips(bool bShow, const CVzCustomizeCmdKeyTip* pTyped, HDWP* phDwp)
{
    for (int nTip = 0; nTip < 2; ++nTip) {
        const bool bPrimary = nTip == 0;
        // A reference to the slot, so that a new window or the reset to null below lands in the
        // array.
        CVzPopupKeyTipWnd*& rpWnd = m_pKeyTipWnds[nTip];
        const CVzCustomizeCmdKeyTip* pTip = bShow ? GetKeyTip(bPrimary) : nullptr;
        POINT pt = {};
        // The order of the tests matters: a true result means that pTip is not null and that pt
        // has been filled, and the code below relies on both.
        const bool bWanted = pTip && (!pTyped || pTip->StartsWith(*pTyped, pTyped->GetKeyCount())) &&
                             GetKeyTipPosition(bPrimary, pt);
        if (!bWanted) {
            // The window is hidden and not deleted, so it can serve again when the typed keys
            // change.
            if (rpWnd && rpWnd->GetSafeHwnd() && rpWnd->IsWindowVisible())
                rpWnd->Hide();
            continue;
        }
        if (!rpWnd)
            rpWnd = new CVzPopupKeyTipWnd;
        // A window that could not be shown is dropped and its slot cleared, so the next call
        // starts with a new one.
        if (!rpWnd->ShowKeyTip(m_pOwner->GetSafeHwnd(), pt.x, pt.y, pTip->GetText(), IsEnabled(), phDwp)) {
            delete rpWnd;
            rpWnd = nullptr;
        }
    }
}

// Offers one typed character to the item's two tips, the primary first; the first that fits takes
// it and the other is not tried. With the tip "FA" and "F" typed, an A makes typed "FA"; both then
// have two keys and the item is activated. True means that the character was used, even if the tip
// still needs more keys.
bool CVzPopupMenuWnd::MENUITEMDATA::MatchKeyTipChar(WCHAR ch, CVzCustomizeCmdKeyTip& typed, bool* pbActivated)
{
    if (pbActivated)
        *pbActivated = false;
    if (!IsEnabled() || !GetOwnerWithWindow())
        return false;
    for (int nTip = 0; nTip < 2; ++nTip) {
        const bool bPrimary = nTip == 0;
        const CVzCustomizeCmdKeyTip* pTip = GetKeyTip(bPrimary);
        const CVzPopupKeyTipWnd* pWnd = m_pKeyTipWnds[nTip];
        // Only a tip on screen can match, so one that ShowKeyTips has hidden no longer counts.
        if (!pTip || !pWnd || !pWnd->GetSafeHwnd() || !pWnd->IsWindowVisible())
            continue;
        if (!VzKeyTipMatch::ContinuesWith(*pTip, typed, ch))
            continue;
        // The number of keys typed so far is also the index of the tip's next key. The tip's own
        // key is appended, not the raw character.
        typed.AppendKey(pTip->GetKeyAt(typed.GetKeyCount()));
        if (typed.GetKeyCount() == pTip->GetKeyCount()) {
            // Written before Activate, whose tracking can run notifications; nothing of this
            // record is read afterwards.
            if (pbActivated)
                *pbActivated = true;
            Activate(bPrimary);
        }
        return true;
    }
    return false;
}

// ---- Screen tip ----

bool CVzPopupMenuWnd::MENUITEMDATA::ShowScreenTip(CVzPopupScreenTipWnd* pScreenTip)
{
    CVzPopupMenuWnd* pOwner = GetOwnerWithWindow();
    const int nIndex = pOwner ? pOwner->ItemIndexOf(*this) : -1;
    const CVzCustomizeCmdScreenTip* pContent = m_pCmdNode ? m_pCmdNode->GetScreenTip(true) : nullptr;
    RECT rcItem;
    if (!pScreenTip || nIndex < 0 || !pContent || pContent->IsEmpty() || !pOwner->GetItemRect(nIndex, rcItem, true) ||
        ::IsRectEmpty(&rcItem))
        return false;
    pOwner->ClientToScreen(&rcItem);
    // The target is compared in screen coordinates, hence the conversion first. A tip already up
    // for this rectangle is left alone and not hidden and shown again.
    if (pScreenTip->GetSafeHwnd() && pScreenTip->IsWindowVisible() && ::EqualRect(&pScreenTip->GetTarget(), &rcItem))
        return true;
    pScreenTip->Hide();
    CVzCustomizeCmdScreenTip& content = pScreenTip->m_content;
    content.m_sCaptionMain = pContent->m_sCaptionMain;
    content.m_sTextMain = pContent->m_sTextMain;
    content.m_sCaptionSecondary = pContent->m_sCaptionSecondary;
    content.m_sTextSecondary = pContent->m_sTextSecondary;
    content.m_bmpMain = pContent->m_bmpMain;
    content.m_bmpSecondary = pContent->m_bmpSecondary;
    content.m_dwFlags = pContent->m_dwFlags;
    const CVzCmdItem* pCmdItem = GetCmdItem();
    if (pCmdItem && !pCmdItem->m_sAccelText.IsEmpty()) {
        // Changes the tip window's own text, so the node's title does not grow with each showing.
        // "Save" with "Ctrl+S" reads "Save (Ctrl+S)"; without a main caption the main text gets
        // the addition.
        CString& strTitle = content.m_sCaptionMain.IsEmpty() ? content.m_sTextMain : content.m_sCaptionMain;
        strTitle += L" (" + pCmdItem->m_sAccelText + L")";
    }
    return pScreenTip->ShowForRect(pOwner->GetSafeHwnd(), rcItem);
}

// ---- Activation ----

bool CVzPopupMenuWnd::MENUITEMDATA::Activate(bool bOpen)
{
    CVzPopupMenuWnd* pOwner = GetOwnerWithWindow();
    const int nIndex = pOwner ? pOwner->ItemIndexOf(*this) : -1;
    if (nIndex < 0)
        return false;
    const bool bImmediateEdit = m_pCmdNode && (m_pCmdNode->GetStyle() & CVzCustomizeCmdTreeNode::kStyleSplit);
    // A sub-menu item opens its sub-menu, except that a split item asked with bOpen true goes on
    // to run its own command. MatchKeyTipChar passes true for the primary tip, so a split item's
    // secondary tip is the one that opens the sub-menu.
    if ((!bOpen || !bImmediateEdit) && IsSubMenu() && !IsInplaceEdit()) {
        pOwner->TrackItem(nIndex, true, true, true, false);
        return true;
    }
    if (!bOpen)
        return false;
    pOwner->TrackItem(nIndex, false, true, false, false);
    // Tracking may have ended the menu; the request still counts as handled, and no item may be
    // touched any more.
    if (!pOwner->IsAlive())
        return true;
    // Tracking runs notifications: the record is read again through its menu.
    MENUITEMDATA& item = pOwner->ItemGetInfo(nIndex);
    CWnd* pEdit = item.GetInplaceEditWnd();
    // An editable item takes the focus and keeps the menu open instead of ending the tracking with
    // a command.
    if (pEdit && pEdit->GetSafeHwnd() && item.IsInplaceEditAllowed()) {
        RECT rcInner, rcEdit;
        if (!pEdit->IsWindowVisible() && pOwner->GetItemRect(nIndex, rcInner, true)) {
            item.GetContentRect(rcEdit, rcInner, pOwner->IsRightToLeft());
            pEdit->SetWindowPos(nullptr, rcEdit.left, rcEdit.top, rcEdit.right - rcEdit.left,
                                rcEdit.bottom - rcEdit.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
        pEdit->SetFocus();
        return true;
    }
    pOwner->EndTracking(UINT(item.GetEffectiveCmdId()), item.m_hWndCmdTarget);
    return true;
}
