// CVzCmdProfile imports: commands from a menu resource or handle, from a toolbar resource with its
// button strip, and from a live common-control toolbar with its image list.
#include "toolkit/core/commands/VzCmdProfile.h"

#include <commctrl.h>

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"
#include "toolkit/core/commands/VzToolbarResourceData.h"

namespace {
// Menu item and toolbar button texts are read into buffers of this many characters.
constexpr int kTextBufferLength = 1024;

// The module and resource handle of a toolkit resource.
struct FoundResource
{
    HMODULE hModule = nullptr;
    HRSRC hResource = nullptr;
};

FoundResource FindToolkitResource(LPCTSTR lpszType, LPCTSTR lpszName)
{
    FoundResource found;
    found.hModule = g_ResourceManager->FindResourceHandle(lpszType, lpszName, nullptr, &found.hResource);
    if (!found.hModule)
        found.hResource = nullptr;
    return found;
}

// Fills the item's texts from a menu item text: the part after the last TAB is the accelerator.
void SetMenuTexts(CVzCmdItem& item, CString strText)
{
    strText.Remove(_T('\n'));
    strText.Remove(_T('\r'));
    strText.Trim();
    const int nTab = strText.ReverseFind(_T('\t'));
    if (strText.IsEmpty() || nTab < 0) {
        item.m_sMenuText = strText;
        return;
    }
    item.m_sMenuText = strText.Left(nTab);
    item.m_sMenuText.Trim();
    item.m_sAccelText = strText.Mid(nTab + 1);
    item.m_sAccelText.Trim();
}
} // namespace

// ---- Menus ----

bool CVzCmdProfile::UpdateFromMenu(UINT nMenuResourceId, bool bReplace, bool bLoadTips)
{
    CMenu menu;
    if (!g_ResourceManager->LoadMenuById(menu, nMenuResourceId))
        return false;
    const bool bImported = UpdateFromMenuHandle(menu.GetSafeHmenu(), bReplace, true, bLoadTips);
    menu.DestroyMenu();
    return bImported;
}

bool CVzCmdProfile::UpdateFromMenuHandle(HMENU hMenu, bool bReplace, bool bRecursive, bool bLoadTips)
{
    if (!hMenu || !::IsMenu(hMenu))
        return false;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int nPosition = 0; nPosition < nCount; ++nPosition) {
        TCHAR szText[kTextBufferLength] = {};
        MENUITEMINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA;
        info.dwTypeData = szText;
        info.cch = kTextBufferLength - 1;
        if (!::GetMenuItemInfo(hMenu, UINT(nPosition), TRUE, &info))
            continue;
        if (info.fType & MFT_SEPARATOR)
            continue;
        if (info.hSubMenu) {
            if (bRecursive)
                UpdateFromMenuHandle(info.hSubMenu, bReplace, true, true);
            continue;
        }
        if (!CVzCmdItem::IsRegistrableId(info.wID))
            continue;
        CVzCmdItem item(info.wID);
        // Bitmap and owner-drawn items put a handle, not text, where the text would be.
        if ((info.fType & (MFT_BITMAP | MFT_OWNERDRAW)) == 0) {
            szText[kTextBufferLength - 1] = 0;
            SetMenuTexts(item, szText);
        }
        if (bLoadTips)
            item.LoadTipTextsFromResource();
        CmdSetup(item, bReplace);
    }
    return true;
}

// ---- Toolbar resources ----

bool CVzCmdProfile::UpdateFromToolBarResource(LPCTSTR lpszResourceName, UINT** ppIds, int* pnCount,
                                              bool bReplace, bool bLoadTips, COLORREF clrTransparent)
{
    if (ppIds)
        *ppIds = nullptr;
    if (pnCount)
        *pnCount = 0;
    if (!lpszResourceName)
        return false;
    const FoundResource toolbar = FindToolkitResource(RT_TOOLBAR, lpszResourceName);
    if (!toolbar.hResource)
        return false;
    const FoundResource strip = FindToolkitResource(RT_BITMAP, lpszResourceName);
    if (!strip.hResource)
        return false;
    ToolbarResourceData data;
    if (!data.Load(toolbar.hModule, toolbar.hResource, strip.hModule, strip.hResource, clrTransparent))
        return false;
    for (int nButton = 0; nButton < data.GetButtonCount(); ++nButton) {
        CVzCmdIcon* pIcon = new CVzCmdIcon;
        CVzCmdItem item(data.ExtractButtonIcon(nButton, *pIcon));
        if (item.m_nCmdId == 0 || pIcon->IsEmpty()) {
            delete pIcon;
            continue;
        }
        if (bLoadTips)
            item.LoadTipTextsFromResource();
        if (!CmdSetup(item, bReplace) || !CmdSetIcon(item.m_nCmdId, pIcon, true))
            delete pIcon;
    }
    data.GetButtonIds(ppIds, pnCount);
    return true;
}

// ---- Live toolbars ----

bool CVzCmdProfile::UpdateFromToolBar(CWnd* pToolBar, bool bReplace, bool bLoadTips)
{
    // Our framework has no CToolBar yet: any window of the common-control toolbar class is read
    // through its messages, the button's own TBBUTTON record serving where the framework's button
    // information would.
    const HWND hWndToolBar = pToolBar ? pToolBar->GetSafeHwnd() : nullptr;
    if (!hWndToolBar)
        return false;
    const HIMAGELIST hImageList = HIMAGELIST(::SendMessage(hWndToolBar, TB_GETIMAGELIST, 0, 0));
    if (!hImageList)
        return false;
    const int nCount = int(::SendMessage(hWndToolBar, TB_BUTTONCOUNT, 0, 0));
    for (int nButton = 0; nButton < nCount; ++nButton) {
        TBBUTTON button = {};
        if (!::SendMessage(hWndToolBar, TB_GETBUTTON, WPARAM(nButton), LPARAM(&button)) ||
            button.idCommand == 0 || (button.fsStyle & BTNS_SEP))
            continue;
        TCHAR szText[kTextBufferLength] = {};
        TBBUTTONINFO info = {};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_IMAGE | TBIF_TEXT | TBIF_BYINDEX;
        info.pszText = szText;
        info.cchText = kTextBufferLength - 1;
        int nImage = button.iBitmap;
        if (::SendMessage(hWndToolBar, TB_GETBUTTONINFO, WPARAM(nButton), LPARAM(&info)) >= 0)
            nImage = info.iImage;
        else
            szText[0] = 0;
        szText[kTextBufferLength - 1] = 0;
        CVzCmdItem item(UINT(button.idCommand));
        item.m_sToolbarText = szText;
        if (bLoadTips)
            item.LoadTipTextsFromResource();
        if (!CmdSetup(item, bReplace) || nImage < 0 || CmdGetIconPtr(item.m_nCmdId))
            continue;
        HICON hIcon = ::ImageList_GetIcon(hImageList, nImage, ILD_NORMAL);
        if (!hIcon)
            continue;
        CVzCmdIcon* pIcon = new CVzCmdIcon;
        pIcon->AssignFromHIcon(hIcon, false);
        if (pIcon->IsEmpty() || !CmdSetIcon(item.m_nCmdId, pIcon, true))
            delete pIcon;
    }
    return true;
}
