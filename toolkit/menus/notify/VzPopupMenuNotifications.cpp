// The menus' registered messages, obtained once at start-up under their owners' names, and the notify
// operations of the records.
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/menus/notify/VzRibbonFileButtonData.h"

// Gives the menus their message numbers and sends the notification records to the windows that
// answer them. RegisterWindowMessageW returns the same number for the same string throughout a
// session, so sender and receiver agree only while both use exactly these strings. A Notify method
// passes the record's own address through SendMessage, which returns after the receiver has
// finished; the record can therefore live on the caller's stack and its answer be read straight
// after the send. Where the answer is kept in the record, it is cleared before the send, so
// silence reads as a refusal.
const UINT CVzPopupMenuWnd::g_nMsgPrepareMenu =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgPrepareMenu");
const UINT CVzPopupMenuWnd::g_nMsgPrepareOneMenuLevel =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgPrepareOneMenuLevel");
const UINT CVzPopupMenuWnd::g_nMsgPrepareDesktopBk =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgPrepareDesktopBk");
const UINT CVzPopupMenuWnd::g_nMsgPopupNext = ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgPopupNext");
const UINT CVzPopupMenuWnd::g_nMsgPopupPrev = ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgPopupPrev");
const UINT CVzPopupMenuWnd::g_nMsgNotifyMenuExpanded =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgNotifyMenuExpanded");
const UINT CVzPopupMenuWnd::g_nMsgNotifyMenuClosed =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgNotifyMenuClosed");
const UINT CVzPopupMenuWnd::g_nMsgPopupDrawItem =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgPopupDrawItem");
const UINT CVzPopupMenuWnd::g_nMsgPopupDrawLeftArea =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgPopupDrawLeftArea");
const UINT CVzPopupMenuWnd::g_nMsgPopupDrawBackground =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgPopupDrawBackground");
const UINT CVzPopupMenuWnd::g_nMsgCreateInplaceEdit =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgCreateInplaceEdit");
const UINT CVzPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation");
const UINT CVzPopupMenuWnd::g_nMsgRibbonFileMenuButtonQuery =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgRibbonFileMenuButtonQuery");
const UINT CVzPopupMenuWnd::g_nMsgItemCoveringNotification =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgItemCoveringNotification");
const UINT CVzPopupMenuWnd::g_nMsgInstantiatePopupMenu =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgInstantiatePopupMenu");
const UINT CVzPopupMenuWnd::g_nMsgTearOff = ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgTearOff");
const UINT CVzPopupMenuWnd::g_nMsgCustomFloatPos =
    ::RegisterWindowMessageW(L"CVzPopupMenuWnd::g_nMsgCustomFloatPos");

// Reports through the record only: the caller reads kRelayout and kCancel afterwards. With no live
// target both stay clear, so the menu goes ahead unchanged.
void CVzPopupMenuWnd::PrepareMenuData::Notify()
{
    // Only the two answer bits are dropped. kOneLevel must survive, as it selects the message
    // below: flags 0x07 become 0x04.
    m_nFlags &= BYTE(~(kRelayout | kCancel));
    HWND hWndTarget = m_pMenu ? m_pMenu->GetCmdTarget() : nullptr;
    if (!::IsWindow(hWndTarget))
        return;
    const UINT nMessage = (m_nFlags & kOneLevel) ? g_nMsgPrepareOneMenuLevel : g_nMsgPrepareMenu;
    ::SendMessage(hWndTarget, nMessage, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(m_pMenu));
}

bool CVzPopupMenuWnd::DrawItemData::Notify()
{
    // A null menu gives a null handle, which IsWindow rejects, so the result is false and the
    // caller paints the item itself.
    HWND hWndTarget = m_pMenu ? m_pMenu->GetCmdTarget() : nullptr;
    return ::IsWindow(hWndTarget) &&
           ::SendMessage(hWndTarget, g_nMsgPopupDrawItem, 0, reinterpret_cast<LPARAM>(this)) != 0;
}

bool CVzPopupMenuWnd::DrawLeftAreaData::Notify()
{
    HWND hWndTarget = m_pMenu ? m_pMenu->GetCmdTarget() : nullptr;
    return ::IsWindow(hWndTarget) &&
           ::SendMessage(hWndTarget, g_nMsgPopupDrawLeftArea, 0, reinterpret_cast<LPARAM>(this)) != 0;
}

void CVzPopupMenuWnd::DrawBackgroundData::Notify()
{
    // The bits are cleared even when there is no target, so the caller can test them without
    // knowing whether anything was sent.
    m_nFlags &= BYTE(~(kBackgroundDone | kBorderDone));
    HWND hWndTarget = m_pMenu ? m_pMenu->GetCmdTarget() : nullptr;
    if (::IsWindow(hWndTarget))
        ::SendMessage(hWndTarget, g_nMsgPopupDrawBackground, 0, reinterpret_cast<LPARAM>(this));
}

bool CVzPopupMenuWnd::InstantiateQueryData::Notify(HWND hWnd)
{
    // The answer is the pointer the receiver stores here; the return value of SendMessage is
    // ignored.
    m_pAnswer = nullptr;
    ::SendMessage(hWnd, g_nMsgInstantiatePopupMenu, reinterpret_cast<WPARAM>(this), 0);
    return m_pAnswer != nullptr;
}

bool CVzPopupMenuWnd::ItemCoveringNotificationData::Notify()
{
    HWND hWndTarget = m_pMenu ? m_pMenu->GetCmdTarget() : nullptr;
    // The order matters: a null menu leaves the target null, and the first test then stops the
    // evaluation before m_pMenu is dereferenced.
    if (!::IsWindow(hWndTarget) || m_pMenu->IsHelpMode() || m_pMenu->IsCustomizeMode())
        return false;
    ::SendMessage(hWndTarget, g_nMsgItemCoveringNotification, reinterpret_cast<WPARAM>(this), 0);
    return true;
}

namespace {

// Sends the record to the first window and then the second until the answer bit comes back set.
template <class Data> bool SendUntilAnswered(Data& data, UINT nMessage, HWND hWndFirst, HWND hWndSecond, BYTE nBit)
{
    for (HWND hWnd : {hWndFirst, hWndSecond}) {
        if (!hWnd || !::IsWindow(hWnd))
            continue;
        // Only the answer bit is reset for each receiver. Whatever else the first window wrote
        // into the record is still there when the second one gets it.
        data.m_nFlags &= BYTE(~nBit);
        ::SendMessage(hWnd, nMessage, reinterpret_cast<WPARAM>(&data), 0);
        if (data.m_nFlags & nBit)
            return true;
    }
    return false;
}

} // namespace

bool CVzRibbonFileButtonQueryData::Notify()
{
    // The menu is needed here to find both windows. The invocation record below carries the two
    // handles itself and needs no menu object.
    if (!m_pMenu)
        return false;
    return SendUntilAnswered(*this, CVzPopupMenuWnd::g_nMsgRibbonFileMenuButtonQuery, m_pMenu->GetCmdTarget(),
                             m_pMenu->GetNotificationWnd(), kAnswered);
}

bool CVzRibbonFileButtonInvocationData::Notify()
{
    return SendUntilAnswered(*this, CVzPopupMenuWnd::g_nMsgRibbonFileMenuButtonInvocation, m_hWndCmdTarget,
                             m_hWndNotification, kHandled);
}
