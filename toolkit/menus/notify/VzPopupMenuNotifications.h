// The records a menu sends its owner with its registered messages: prepare or veto a menu level, paint
// items, the left area or the background, and supply a menu object of the owner's own class. Records
// live on the sender's stack for one send; their answer bits start cleared, so an owner that does not
// know the message answers "not handled".
#pragma once

#include "VzPopupMenuWnd.h"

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
