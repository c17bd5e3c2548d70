// Building a menu from a Win32 menu (a menu resource or a handle), level by level, with its commands
// registered in the command profile of the menu's command target.
//
// Sections: loading and registering, rebuilding, one entry.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {

using ITEM = CVzPopupMenuWnd::MENUITEMDATA;
// Counts characters with the terminating null. InitFromMenuItem passes one less as the limit, so a
// longer text is cut and the zero-filled buffer stays terminated.
constexpr int kEntryTextLength = 1024;

bool IsRecentFilePlaceholder(UINT nId)
{
    return nId >= CVzPopupMenuWnd::kFirstRecentFileCmd && nId <= CVzPopupMenuWnd::kLastRecentFileCmd;
}

} // namespace

// ---- Loading and registering ----

bool CVzPopupMenuWnd::LoadMenuResource(HWND hWndCmdTarget, UINT nResourceId, bool bFirstSubMenu,
                                       bool bUnbound)
{
    // This local CMenu owns the loaded handle and destroys it on return, so the whole tree has to
    // be built, with its texts copied, inside the UpdateFromMenu call below.
    CMenu menu;
    if (!g_ResourceManager->LoadMenuById(menu, nResourceId))
        return false;
    return UpdateFromMenu(hWndCmdTarget, &menu, bFirstSubMenu, true, bUnbound);
}

// Registers the commands first and builds the items second, because a bound entry takes its texts
// from its command item and InitFromMenuItem gives up without one. Each failure before the final
// call leaves the existing items untouched, though a non-null command target has already been
// stored by then.
bool CVzPopupMenuWnd::UpdateFromMenu(HWND hWndCmdTarget, CMenu* pMenu, bool bFirstSubMenu, bool bRoot,
                                     bool bUnbound)
{
    if (hWndCmdTarget)
        m_hWndCmdTarget = hWndCmdTarget;
    HMENU hMenu = pMenu ? pMenu->GetSafeHmenu() : nullptr;
    if (!hMenu || !::IsMenu(hMenu))
        return false;
    // A menu resource usually keeps the pop-up under the first entry of a bar. The sub-menu's
    // handle belongs to the outer menu and must not be destroyed here.
    if (bFirstSubMenu) {
        hMenu = ::GetSubMenu(hMenu, 0);
        if (!hMenu || !::IsMenu(hMenu))
            return false;
    }
    if (!bUnbound) {
        LPCTSTR lpszProfile = GetCmdProfileName();
        if (!lpszProfile || !g_CmdManager->UpdateFromMenuHandle(lpszProfile, hMenu, false, true, true))
            return false;
    }
    return UpdateFromMenuHandle(hMenu, bRoot, bUnbound);
}

// ---- Rebuilding ----

bool CVzPopupMenuWnd::UpdateFromMenuHandle(HMENU hMenu, bool bRoot, bool bUnbound)
{
    // The old items go before the handle is looked at, so a null handle empties the menu and still
    // counts as success.
    DestroyAllItems();
    if (!hMenu)
        return true;
    SetRoot(bRoot);
    // Negative until a placeholder is seen. It is an index into the new items, not into hMenu, and
    // the two drift apart once entries are skipped.
    int nPlaceholderPos = -1;
    // GetMenuItemCount gives -1 on failure; the loop then does not run and the menu ends up empty.
    const int nEntries = ::GetMenuItemCount(hMenu);
    for (int nEntry = 0; nEntry < nEntries; ++nEntry) {
        const UINT nId = ::GetMenuItemID(hMenu, nEntry);
        if (IsRecentFilePlaceholder(nId)) {
            // Only the first placeholder fixes the place of the files; further ones are dropped
            // without an item.
            if (nPlaceholderPos < 0)
                nPlaceholderPos = ItemGetCount();
            continue;
        }
        ITEM item(this);
        item.m_hWndCmdTarget = m_hWndCmdTarget;
        item.InitFromMenuItem(m_hWndCmdTarget, hMenu, nEntry, bUnbound);
        // A leading separator stays; the layout hides it.
        if (item.IsSeparator() && ItemGetCount() > 0 && m_arrItems[ItemGetCount() - 1].IsSeparator())
            continue;
        // A sub-menu needs its command target before it is filled, since its own entries are
        // initialised with that target. The recursion enters below UpdateFromMenu, so the
        // registration there is not repeated for each level.
        if (item.IsSubMenu() && item.m_pSubMenu) {
            item.m_pSubMenu->SetCmdTarget(m_hWndCmdTarget);
            item.m_pSubMenu->UpdateFromMenuHandle(::GetSubMenu(hMenu, nEntry), false, bUnbound);
            item.m_pSubMenu->SetParentMenu(this);
        }
        m_arrItems.Add(item);
    }
    // An unbound menu just loses its placeholder, as the file items live on command items, which
    // such a menu does not use.
    if (nPlaceholderPos >= 0 && !bUnbound) {
        const int nBefore = ItemGetCount();
        if (!ExpandRecentFileList(nPlaceholderPos))
            return false;
        const int nInserted = ItemGetCount() - nBefore;
        // Separators on both sides of the placeholder became neighbours above and the second was
        // dropped, so one is put back after the files. With Open, separator, placeholder,
        // separator, Exit the position is 2; two files land at 2 and 3 and the new separator at 4,
        // ahead of Exit. With no file inserted, the single separator left is enough.
        if (nInserted > 0 && !ItemInsert(0, nPlaceholderPos + nInserted))
            return false;
    }
    PrepareItems();
    return true;
}

// ---- One entry ----

bool CVzPopupMenuWnd::MENUITEMDATA::InitFromMenuItem(HWND hWndCmdTarget, HMENU hMenu, int nPos, bool bUnbound)
{
    WCHAR szText[kEntryTextLength] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_FTYPE | MIIM_DATA | MIIM_STRING;
    info.dwTypeData = szText;
    info.cch = kEntryTextLength - 1;
    // TRUE makes the second argument a position; separators and sub-menus could not be told apart
    // reliably by id.
    if (!::GetMenuItemInfoW(hMenu, UINT(nPos), TRUE, &info))
        return false;
    m_nPosition = nPos;
    if (info.fType & MFT_SEPARATOR) {
        SetSeparator(nPos);
        return true;
    }
    if (info.fState & MFS_DEFAULT) {
        m_nFlagsA |= kA_Bold;
        m_nFlagsC |= kC_Default;
    }
    // Tested before the id check, because a sub-menu entry needs no usable id of its own: it gets
    // kCmdSubMenu whatever the menu holds.
    if (info.hSubMenu) {
        m_hWndCmdTarget = hWndCmdTarget;
        CreateSubMenu();
        m_nCmdId = kCmdSubMenu;
        SetTextWithAccel(szText);
        UpdateAccessChar();
        MeasureItem();
        return true;
    }
    // Rejects zero and also ids with the top bit set, which turn negative as int.
    if (int(info.wID) <= 0)
        return false;
    m_nCmdId = int(info.wID);
    // An unbound entry copies its text, enabled state and check mark from the Win32 menu. A bound
    // one reads only text, and that by preference from the command: menu text, then toolbar text,
    // then the entry's own.
    if (bUnbound) {
        m_nFlagsC |= kC_Unbound;
        SetEnabled(!(info.fState & (MFS_GRAYED | MFS_DISABLED)));
        SetChecked((info.fState & MFS_CHECKED) != 0);
        SetTextWithAccel(szText);
    } else {
        const CVzCmdItem* pCmdItem = GetCmdItem();
        if (!pCmdItem)
            return false;
        CString strText = !pCmdItem->m_sMenuText.IsEmpty()      ? pCmdItem->m_sMenuText
                          : !pCmdItem->m_sToolbarText.IsEmpty() ? pCmdItem->m_sToolbarText
                                                                : CString(szText);
        m_sAccelText = pCmdItem->m_sAccelText;
        SetTextWithAccel(strText);
    }
    UpdateAccessChar();
    MeasureItem();
    return true;
}
