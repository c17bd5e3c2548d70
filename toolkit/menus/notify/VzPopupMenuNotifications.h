// The records a menu sends its owner with its registered messages: prepare or veto a menu level, paint
// items, the left area or the background, and supply a menu object of the owner's own class. Records
// live on the sender's stack for one send; their answer bits start cleared, so an owner that does not
// know the message answers "not handled".
#pragma once

#include "toolkit/menus/model/VzPopupMenuWnd.h"

struct CVzPopupMenuWnd::PrepareMenuData
{
    static constexpr BYTE kRelayout = 0x01, kCancel = 0x02, kOneLevel = 0x04;
    BYTE m_nFlags;
    CVzPopupMenuWnd* m_pMenu;

    PrepareMenuData(CVzPopupMenuWnd* pMenu, bool bOneLevel)
        : m_nFlags(bOneLevel ? kOneLevel : 0), m_pMenu(pMenu)
    {
    }
    // Sends the message chosen by the one-level bit to the menu's command target.
    void Notify();
};

struct CVzPopupMenuWnd::DrawItemData
{
    CDC* m_pDC;
    const RECT* m_prcItem;
    const RECT* m_prcBand;
    MENUITEMDATA* m_pItem;
    CVzPopupMenuWnd* m_pMenu;
    BYTE m_nFlags;

    // True when the owner painted the item.
    bool Notify();
};

struct CVzPopupMenuWnd::DrawLeftAreaData
{
    CDC* m_pDC;
    const RECT* m_prcLeftArea;
    CVzPopupMenuWnd* m_pMenu;

    bool Notify();
};

struct CVzPopupMenuWnd::DrawBackgroundData
{
    static constexpr BYTE kBackgroundDone = 0x01, kBorderDone = 0x02;
    CDC* m_pDC;
    RECT m_rcClient;
    CVzPopupMenuWnd* m_pMenu;
    BYTE m_nFlags = 0;

    void Notify();
};

struct CVzPopupMenuWnd::InstantiateQueryData
{
    CRuntimeClass* m_pClass;
    LPARAM m_lCookie;
    LPARAM m_lExtra;
    CVzPopupMenuWnd* m_pAnswer = nullptr;

    InstantiateQueryData(CRuntimeClass* pClass, LPARAM lCookie, LPARAM lExtra)
        : m_pClass(pClass), m_lCookie(lCookie), m_lExtra(lExtra)
    {
    }
    // Sends the query to the window; true when it answered with a menu object.
    bool Notify(HWND hWnd);
};

struct CVzPopupMenuWnd::ItemCoveringNotificationData
{
    // Events of a menu item.
    static constexpr int kEventLeft = 0, kEventCurrent = 1, kEventSubMenuPending = 2;
    // Flags: for kEventCurrent the sub-menu opens at once, its first item is selected; the receiver
    // sets kSuppressTip to keep the tip of the item away.
    static constexpr BYTE kOpensAtOnce = 0x01, kSelectsFirst = 0x02, kSuppressTip = 0x04;
    CVzPopupMenuWnd* m_pMenu;
    // A bar button that became hot or stopped being hot; not sent by menus.
    CObject* m_pBarButton = nullptr;
    int m_nIndex;
    int m_nEvent;
    BYTE m_nFlags;

    ItemCoveringNotificationData(CVzPopupMenuWnd* pMenu, int nIndex, int nEvent, BYTE nFlags)
        : m_pMenu(pMenu), m_nIndex(nIndex), m_nEvent(nEvent), m_nFlags(BYTE(nFlags & ~kSuppressTip))
    {
    }
    // Sends to the menu's command target, except in help or customize mode; true when it sent.
    bool Notify();
};

class CVzPopupMenuWnd::ItemFocusTracker_t
{
public:
    explicit ItemFocusTracker_t(CVzPopupMenuWnd* pMenu);
    ~ItemFocusTracker_t() { Release(); }
    ItemFocusTracker_t(const ItemFocusTracker_t&) = delete;
    ItemFocusTracker_t& operator=(const ItemFocusTracker_t&) = delete;
    // Ends the hold; later calls do nothing.
    void Release();

private:
    const CVzPopupMenuWnd* m_pMenu;
};

// The owner may create an item's in-place edit field itself and store it in the item.
struct CVzPopupMenuWnd::CreateInplaceEditData
{
    CWnd** m_ppEdit;
    HWND m_hWndParent;
    MENUITEMDATA* m_pItem;
    CString* m_pBuffer;
    MENUITEMDATA::ValidateProc m_pfnValidate;
    MENUITEMDATA::CommitProc m_pfnCommit;
    MENUITEMDATA::MessageProc m_pfnMessage;
    LPVOID m_pCookie;
    RECT m_rcEdit;
};
