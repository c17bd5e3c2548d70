// Expanding the recent-file placeholder of a menu into one item per recent file of the application, with
// the texts the command items of those files carry.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

#include "framework/include/afxadv.h"

namespace {

constexpr UINT kIdsRecentFileToolbarText = 30004, kIdsRecentFileTip = 30005;
// Highest entry number whose single digit can serve as the access key.
constexpr int kMaxSingleDigitEntry = 9;

CString RecentFileToolbarText(int nEntry)
{
    CString strFormat, strText;
    if (g_ResourceManager->LoadString(strFormat, kIdsRecentFileToolbarText))
        strText.Format(strFormat, nEntry);
    else
        strText.Format(L"Recent file %d", nEntry);
    return strText;
}

// The loaded format receives the number first and the name second, so a translated string must
// keep its placeholders in that order.
CString RecentFileTip(int nEntry, const CString& strTipName)
{
    CString strFormat, strText;
    if (g_ResourceManager->LoadString(strFormat, kIdsRecentFileTip))
        strText.Format(strFormat, nEntry, LPCTSTR(strTipName));
    else
        strText.Format(L"Recent file %d (\"%s\")", nEntry, LPCTSTR(strTipName));
    return strText;
}

} // namespace

bool CVzPopupMenuWnd::ExpandRecentFileList(int nPlaceholderPos)
{
    CRecentFileList* pList = g_pRecentFileList;
    // An application without a recent-file list is no error: nothing is inserted and the caller
    // carries on.
    if (!pList)
        return true;
    LPCTSTR lpszProfile = GetCmdProfileName();
    if (!lpszProfile)
        return false;
    // GetDisplayName compares against this directory to shorten the path of a file that lies in
    // it.
    WCHAR szCurDir[MAX_PATH] = {};
    const int nCurDir = int(::GetCurrentDirectoryW(MAX_PATH, szCurDir));
    int nInserted = 0;
    // GetSize is the capacity of the list, not the number of files in it, so unused slots come up
    // as empty strings and are skipped below.
    for (int nEntry = 1; nEntry <= pList->GetSize(); ++nEntry) {
        const CString strPath = (*pList)[nEntry - 1];
        CString strDisplay;
        pList->GetDisplayName(strDisplay, nEntry - 1, szCurDir, nCurDir);
        if (strPath.IsEmpty() || strDisplay.IsEmpty())
            continue;
        // The id follows the slot, not the place in the menu. If slot 2 is empty, slots 1 and 3
        // get kFirstRecentFileCmd and kFirstRecentFileCmd + 2 and stand next to each other,
        // numbered 1 and 3.
        const UINT nCmdId = kFirstRecentFileCmd - 1 + UINT(nEntry);
        CVzCmdItem* pCmdItem = g_CmdManager->CmdGetPtr(lpszProfile, nCmdId);
        if (!pCmdItem)
            pCmdItem = g_CmdManager->CmdAllocPtr(lpszProfile, nCmdId);
        if (!pCmdItem)
            return false;
        const CString& strName = g_OptMruFullPathText ? strPath : strDisplay;
        // From 10 on only the last digit is the access key: entry 12 reads "1&2" and shares the
        // key 2 with entry 2.
        if (nEntry <= kMaxSingleDigitEntry)
            pCmdItem->m_sMenuText.Format(L"&%d %s", nEntry, LPCTSTR(strName));
        else
            pCmdItem->m_sMenuText.Format(L"%d&%d %s", nEntry / 10, nEntry % 10, LPCTSTR(strName));
        pCmdItem->m_sToolbarText = RecentFileToolbarText(nEntry);
        // The tip has its own full-path option, so it can show the whole path while the menu shows
        // the short name.
        pCmdItem->m_sTipTool = RecentFileTip(nEntry, g_OptMruFullPathTip ? strPath : strDisplay);
        pCmdItem->m_sTipStatus = pCmdItem->m_sTipTool;
        // Skipped entries use up their number but leave no gap among the inserted items.
        if (!ItemInsert(nCmdId, nPlaceholderPos + nInserted))
            return false;
        ++nInserted;
    }
    return true;
}
