// CMenu: handle ownership, loading, strings and popup tracking.
#include "framework/include/afxwin.h"

// Wraps a Win32 menu handle and maps it back to its object. LoadMenu gets its handle into the
// object through Attach; Detach releases it without destroying the menu. DestroyMenu, which the
// destructor also calls, does both, so a menu that something else is to own must be detached
// before the object goes.
IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    return afxMapHMENU(TRUE)->FromHandle(hMenu);
}

CMenu* PASCAL CMenu::FromHandlePermanent(HMENU hMenu)
{
    CHandleMap<CMenu, HMENU>* pMap = afxMapHMENU();
    return pMap == NULL ? NULL : pMap->LookupPermanent(hMenu);
}

void PASCAL CMenu::DeleteTempMap()
{
    if (CHandleMap<CMenu, HMENU>* pMap = afxMapHMENU())
        pMap->DeleteTemp();
}

HMENU CMenu::GetSafeHmenu() const
{
    return this == NULL ? NULL : m_hMenu;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == NULL)
        return FALSE;
    // The object must be empty, or the handle it held would be lost and never destroyed.
    ENSURE(m_hMenu == NULL);
    m_hMenu = hMenu;
    afxMapHMENU(TRUE)->SetPermanent(m_hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != NULL) {
        // Another object may be the one registered for this handle; its entry is left alone.
        if (CHandleMap<CMenu, HMENU>* pMap = afxMapHMENU())
            if (pMap->LookupPermanent(hMenu) == this)
                pMap->RemoveHandle(hMenu);
    }
    m_hMenu = NULL;
    return hMenu;
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    // If loading fails, the null handle makes Attach return FALSE.
    return Attach(::LoadMenu(hInst, lpszResourceName));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == NULL)
        return FALSE;
    // The map entry is removed before the menu is destroyed, so a reused handle value cannot find
    // this object.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked,
                               const CBitmap* pBmpChecked)
{
    // The menu does not take over the bitmaps: they must live as long as it shows them, and their
    // owner deletes them.
    return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags,
                                static_cast<HBITMAP>(pBmpUnchecked->GetSafeHandle()),
                                static_cast<HBITMAP>(pBmpChecked->GetSafeHandle()));
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    MENUITEMINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    // With no buffer set, this first call only reports the text's length in cch.
    if (!::GetMenuItemInfo(m_hMenu, nIDItem, (nFlags & MF_BYPOSITION) != 0, &info)) {
        rString.Empty();
        return 0;
    }
    const int nLength = int(info.cch);
    info.dwTypeData = rString.GetBuffer(nLength + 1);
    // Going in, cch includes the terminating null; coming out, it does not. For "Open" the first
    // call gives 4, the buffer gets 5, and the second call gives 4 again.
    info.cch = UINT(nLength + 1);
    const BOOL bOk = ::GetMenuItemInfo(m_hMenu, nIDItem, (nFlags & MF_BYPOSITION) != 0, &info);
    rString.ReleaseBuffer(bOk ? int(info.cch) : 0);
    return rString.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // With TPM_RETURNCMD among the flags, the result is the chosen command's identifier, not a
    // success flag.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm)
{
    return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd->GetSafeHwnd(), lptpm);
}
