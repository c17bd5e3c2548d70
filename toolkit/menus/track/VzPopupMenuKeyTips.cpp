// Key-tip mode of a menu: the key tips of the visible items (and of a file menu's bottom buttons) are
// shown together when the menu takes the input, letters and digits typed into the menu narrow them, and
// a completed tip activates its item or chooses its button.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdKeyTip.h"
#include "toolkit/menus/tips/VzPopupKeyTipWnd.h"
#include "toolkit/menus/track/VzPopupMenuFileButtonKeyTips.h"
#include "toolkit/menus/tips/VzPopupScreenTipWnd.h"

namespace {

// Windows one deferred-position batch is opened for.
constexpr int kKeyTipBatchSize = 64;

} // namespace

bool CVzPopupMenuWnd::IsKeyTipModeInChain() const
{
    for (const CVzPopupMenuWnd* pMenu = this; pMenu; pMenu = pMenu->m_pParentMenu)
        if (pMenu->m_dwTrackFlags & TPMX_KEY_TIPS)
            return true;
    return false;
}

const CVzCustomizeCmdKeyTip& CVzPopupMenuWnd::GetTypedKeyTip() const
{
    static const CVzCustomizeCmdKeyTip s_empty;
    return m_pTypedKeyTip ? *m_pTypedKeyTip : s_empty;
}

void CVzPopupMenuWnd::ShowItemKeyTips(bool bShow)
{
    if (!bShow) {
        // Hiding works in any mode: the menu may have left key-tip mode since it showed them.
        if (m_pTypedKeyTip)
            m_pTypedKeyTip->RemoveAllKeys();
        for (int i = 0; i < ItemGetCount(); ++i)
            m_arrItems[i].ShowKeyTips(false);
        VzPopupMenuFileButtonKeyTips::Show(*this, false, nullptr, nullptr);
        return;
    }
    if (!IsKeyTipModeInChain() || IsCustomizeMode() || IsHelpMode() || !IsAlive())
        return;
    if (!m_pTypedKeyTip)
        m_pTypedKeyTip = new CVzCustomizeCmdKeyTip;
    HDWP hDwp = ::BeginDeferWindowPos(kKeyTipBatchSize);
    for (int i = 0; i < ItemGetCount(); ++i) {
        RECT rcBand;
        const bool bVisible = GetItemRect(i, rcBand, false) && !::IsRectEmpty(&rcBand);
        m_arrItems[i].ShowKeyTips(bVisible, m_pTypedKeyTip, hDwp ? &hDwp : nullptr);
    }
    VzPopupMenuFileButtonKeyTips::Show(*this, true, m_pTypedKeyTip, hDwp ? &hDwp : nullptr);
    if (hDwp)
        ::EndDeferWindowPos(hDwp);
    CVzPopupMenuTipWnd::stat_ReapplyLayeredAlphaAll();
}

bool CVzPopupMenuWnd::HandleKeyTipChar(WCHAR ch, int* pnIndex)
{
    if (pnIndex)
        *pnIndex = -1;
    if (GetKeyboardMenu() != this || !IsKeyTipModeInChain() || IsCustomizeMode() || IsHelpMode() ||
        !m_pTypedKeyTip)
        return false;
    for (int i = 0; i < ItemGetCount(); ++i) {
        RECT rcBand;
        if (!GetItemRect(i, rcBand, false) || ::IsRectEmpty(&rcBand))
            continue;
        bool bActivated = false;
        if (!m_arrItems[i].MatchKeyTipChar(ch, *m_pTypedKeyTip, &bActivated))
            continue;
        if (pnIndex)
            *pnIndex = i;
        // An activated item may have ended the tracking and deleted this menu.
        if (!bActivated)
            ShowItemKeyTips(true);
        return true;
    }
    // A partial match counts as handled too: the key must not go on to the mnemonics and run an item.
    switch (VzPopupMenuFileButtonKeyTips::MatchChar(*this, ch, *m_pTypedKeyTip)) {
    case VzPopupMenuFileButtonKeyTips::Match::None:
        return false;
    case VzPopupMenuFileButtonKeyTips::Match::Partial:
        ShowItemKeyTips(true);
        return true;
    case VzPopupMenuFileButtonKeyTips::Match::Chosen:
        // The menu is gone.
        return true;
    }
    return false;
}

CVzPopupScreenTipWnd* CVzPopupMenuWnd::GetScreenTipWnd()
{
    if (!m_pScreenTipWnd)
        m_pScreenTipWnd = new CVzPopupScreenTipWnd;
    return m_pScreenTipWnd;
}
