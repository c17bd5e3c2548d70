// Appending the MDI window list: one numbered item per visible MDI child (the active one marked), and
// after nine of them the "More Windows" item.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "framework/include/afxext.h"

#include "toolkit/core/commands/VzCmdItem.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {

using ITEM = CVzPopupMenuWnd::MENUITEMDATA;
constexpr UINT kIdsDocumentTip = 30006, kIdsMoreWindows = 30007, kIdsMoreWindowsTip = 30008;

// Climbs from the window to the nearest MDI frame, itself included. From a view the steps are
// view, MDI child frame, MDI frame. Only windows with a permanent MFC object count, so a foreign
// or null handle yields null.
CMDIFrameWnd* FindMdiFrame(HWND hWnd)
{
    for (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd); pWnd;) {
        if (pWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
            return static_cast<CMDIFrameWnd*>(pWnd);
        // GetParentFrame skips non-frame ancestors. When it finds none, a child window still moves
        // up to its direct parent, while a top-level window ends the search.
        CWnd* pFrame = pWnd->GetParentFrame();
        if (!pFrame && (pWnd->GetStyle() & WS_CHILD))
            pFrame = CWnd::FromHandlePermanent(::GetParent(pWnd->GetSafeHwnd()));
        pWnd = pFrame;
    }
    return nullptr;
}

CString LoadOr(UINT nId, LPCTSTR lpszFallback)
{
    CString strText;
    if (!g_ResourceManager->LoadString(strText, nId))
        strText = lpszFallback;
    return strText;
}

// The child's own visible style: the list does not depend on whether the frame shows at the moment.
bool HasVisibleStyle(HWND hWnd)
{
    return (::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// An existing command item is handed out again with its old contents, so callers must rewrite
// every text and state they depend on.
CVzCmdItem* LookUpOrCreate(LPCTSTR lpszProfile, UINT nCmdId)
{
    CVzCmdItem* pCmdItem = g_CmdManager->CmdGetPtr(lpszProfile, nCmdId);
    return pCmdItem ? pCmdItem : g_CmdManager->CmdAllocPtr(lpszProfile, nCmdId);
}

} // namespace

bool CVzPopupMenuWnd::AppendMdiWindowList(HWND hWndFrame)
{
    CMDIFrameWnd* pFrame = FindMdiFrame(hWndFrame ? hWndFrame : m_hWndCmdTarget);
    if (!pFrame || !::IsWindow(pFrame->m_hWndMDIClient))
        return false;
    // The commands are stored in the frame's profile, which need not be that of this menu's
    // target. The same window is therefore passed to ItemInsert for each listed command.
    HWND hWndProfile = pFrame->GetSafeHwnd();
    LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(hWndProfile);
    if (!lpszProfile)
        return false;
    // Sets the list apart from earlier items, but adds nothing to an empty menu or after a
    // separator that is already there.
    if (ItemGetCount() > 0 && !m_arrItems[ItemGetCount() - 1].IsSeparator() && !ItemInsert(0, -1))
        return false;
    CMDIChildWnd* pActive = pFrame->MDIGetActive();
    // A hidden active child is not listed, so it counts as no active child and no item gets the
    // mark.
    const HWND hWndActive =
        pActive && pActive->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) && HasVisibleStyle(pActive->GetSafeHwnd())
            ? pActive->GetSafeHwnd()
            : nullptr;
    int nListed = 0;
    // Windows gives MDI children consecutive ids, so the first id without a window ends the list.
    // A hidden child uses up an id but no number: with the second of three hidden, the first and
    // third are shown as 1 and 2.
    for (UINT nId = kFirstMdiChildCmd;; ++nId) {
        HWND hWndChild = ::GetDlgItem(pFrame->m_hWndMDIClient, int(nId));
        if (!hWndChild)
            break;
        if (!HasVisibleStyle(hWndChild))
            continue;
        // Reached only when one more visible child turns up after the limit, so a list that is
        // exactly full gets no extra item.
        if (nListed == kMaxListedMdiChildren) {
            CVzCmdItem* pMore = LookUpOrCreate(lpszProfile, kMoreWindowsCmd);
            if (!pMore || !ItemInsert(0, -1))
                return false;
            pMore->m_sMenuText = pMore->m_sToolbarText = LoadOr(kIdsMoreWindows, L"More Windows");
            pMore->m_sTipTool = pMore->m_sTipStatus =
                LoadOr(kIdsMoreWindowsTip, L"Manage opened document windows");
            if (!ItemInsert(kMoreWindowsCmd, -1, nullptr, static_cast<const CVzCmdIcon*>(nullptr),
                            hWndProfile))
                return false;
            break;
        }
        ++nListed;
        CString strTitle;
        CWnd::FromHandle(hWndChild)->GetWindowText(strTitle);
        CVzCmdItem* pCmdItem = LookUpOrCreate(lpszProfile, nId);
        if (!pCmdItem)
            return false;
        // The digit becomes the access key: the second listed child, titled Report, reads "&2
        // Report".
        pCmdItem->m_sMenuText.Format(L"&%d %s", nListed, LPCTSTR(strTitle));
        pCmdItem->m_sToolbarText = pCmdItem->m_sMenuText;
        CString strFormat;
        if (g_ResourceManager->LoadString(strFormat, kIdsDocumentTip))
            pCmdItem->m_sTipTool.Format(strFormat, LPCTSTR(strTitle));
        else
            pCmdItem->m_sTipTool.Format(L"Document \"%s\"", LPCTSTR(strTitle));
        pCmdItem->m_sTipStatus = pCmdItem->m_sTipTool;
        const bool bActive = hWndChild == hWndActive;
        // Called for inactive children too, since the command item outlives this menu and could
        // still carry the mark from an earlier activation.
        pCmdItem->SetRadio(bActive);
        if (!ItemInsert(nId, -1, nullptr, static_cast<const CVzCmdIcon*>(nullptr), hWndProfile))
            return false;
        // Position -1 appends, so the item just inserted is the last one.
        ITEM& item = m_arrItems[ItemGetCount() - 1];
        if (bActive)
            item.m_nFlagsB |= g_OptCheckActiveMdiWindow ? ITEM::kB_Checked : ITEM::kB_Radio;
    }
    PrepareItems();
    return true;
}
