// Exporting a toolkit menu to a new Win32 pop-up menu (texts and ids; states are not carried over).
#include "toolkit/menus/model/VzPopupMenuWnd.h"

// Copies the items in order into a new menu, calling itself for sub-menus when bRecursive is set.
// The caller owns the result, and DestroyMenu on it also frees the attached sub-menus.
HMENU CVzPopupMenuWnd::ExportToHMENU(bool bRecursive) const
{
    HMENU hMenu = ::CreatePopupMenu();
    if (!hMenu)
        return nullptr;
    const bool bShowAccel = !(m_dwTrackFlags & TPMX_HIDE_ACCEL_TEXT);
    for (int i = 0; i < ItemGetCount(); ++i) {
        const MENUITEMDATA& item = m_arrItems[i];
        if (item.IsSeparator()) {
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        CString strText = item.GetText();
        if (bShowAccel && !item.GetAccelText().IsEmpty())
            strText += L"\t" + item.GetAccelText();
        if (item.IsSubMenu()) {
            HMENU hSubMenu = bRecursive && item.m_pSubMenu ? item.m_pSubMenu->ExportToHMENU(true) : nullptr;
            // An empty pop-up stands in when sub-menus are not exported or the export fails, so
            // the item still appears as a sub-menu.
            if (!hSubMenu)
                hSubMenu = ::CreatePopupMenu();
            // Only a successful append hands the sub-menu to hMenu; otherwise it must be destroyed
            // here or it leaks.
            if (!::AppendMenuW(hMenu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(hSubMenu), strText))
                ::DestroyMenu(hSubMenu);
        } else {
            ::AppendMenuW(hMenu, MF_STRING, UINT_PTR(UINT(item.GetEffectiveCmdId())), strText);
        }
    }
    return hMenu;
}
