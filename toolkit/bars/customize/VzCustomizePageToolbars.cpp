// The customize dialog's tool-bars page.
#include "toolkit/bars/customize/VzCustomizePageToolbars.h"

#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"
#include "toolkit/bars/customize/VzCustomizeDialogIds.h"
#include "toolkit/bars/customize/VzCustomizeDlgToolbarName.h"
#include "toolkit/bars/customize/VzCustomizePageSync.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/bars/customize/VzCustomizeTexts.h"
#include "toolkit/core/commands/VzCmdItem.h"

// Fills a list with the bars under customization and a combo with the site's accelerator tables,
// and passes the user's choices on to the customize site serving the window. OnInitDialog fits the
// buttons to the site's flags, then sends the sync message, whose handler OnSyncContent rebuilds
// both controls and ends by refreshing the selection through OnSelectBar. OnSelectBar records the
// selected bar, its name and its user-bar flag and enables the buttons from them; renaming,
// deleting and resetting work on that recorded bar. Code that changes the list or its selection
// therefore has to call OnSelectBar afterwards.
IMPLEMENT_DYNCREATE(CVzCustomizePageToolbars, CVzResPP)

BEGIN_MESSAGE_MAP(CVzCustomizePageToolbars, CVzResPP)
    ON_LBN_SELCHANGE(IDC_VZ_CUSTOMIZE_BAR_LIST, OnSelectBar)
    ON_CBN_SELENDOK(IDC_VZ_CUSTOMIZE_MENU_COMBO, OnSelectMenuContext)
    ON_BN_CLICKED(IDC_VZ_CUSTOMIZE_BAR_CREATE, OnCreateBar)
    ON_BN_CLICKED(IDC_VZ_CUSTOMIZE_BAR_RENAME, OnRenameBar)
    ON_BN_CLICKED(IDC_VZ_CUSTOMIZE_BAR_DELETE, OnDeleteBar)
    ON_BN_CLICKED(IDC_VZ_CUSTOMIZE_BAR_RESET, OnResetBar)
    ON_REGISTERED_MESSAGE(CVzCustomizeSite::g_nMsgSyncContent, OnSyncContent)
END_MESSAGE_MAP()

CVzCustomizePageToolbars::CVzCustomizePageToolbars()
    : CVzResPP(IDD_VZ_CUSTOMIZE_TOOLBARS, IDS_VZ_CUSTOMIZE_PAGE_TOOLBARS)
{
}

// The site is looked up through the parent chain on each call rather than kept, as it can detach
// from its frame while the page still exists. The result is null before the page has a window and
// when no site answers, so callers test it.
CVzCustomizeSite* CVzCustomizePageToolbars::GetSite() const
{
    return m_hWnd ? CVzCustomizeSite::stat_FindForWindow(m_hWnd) : nullptr;
}

void CVzCustomizePageToolbars::DoDataExchange(CDataExchange* pDX)
{
    CVzResPP::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VZ_CUSTOMIZE_BAR_LIST, m_wndBarList);
    DDX_Control(pDX, IDC_VZ_CUSTOMIZE_MENU_COMBO, m_wndMenuCombo);
}

BOOL CVzCustomizePageToolbars::OnInitDialog()
{
    CVzResPP::OnInitDialog();
    CVzCustomizeSite* pSite = GetSite();
    // Without a site the flags are 0, so both tests below find their flag missing and all four
    // buttons end up hidden.
    const DWORD dwFlags = pSite ? pSite->GetSiteFlags() : 0;
    CWnd* pCreate = GetDlgItem(IDC_VZ_CUSTOMIZE_BAR_CREATE);
    CWnd* pReset = GetDlgItem(IDC_VZ_CUSTOMIZE_BAR_RESET);
    if (!(dwFlags & CVzCustomizeSite::kSiteUserToolbars)) {
        // Without user bars "Reset ..." takes the place of "Create ...".
        CRect rcCreate;
        // GetWindowRect gives screen coordinates, but MoveWindow places a child in its parent's
        // client coordinates, hence the conversion.
        pCreate->GetWindowRect(rcCreate);
        ScreenToClient(rcCreate);
        for (UINT nId : {IDC_VZ_CUSTOMIZE_BAR_RENAME, IDC_VZ_CUSTOMIZE_BAR_DELETE, IDC_VZ_CUSTOMIZE_BAR_CREATE})
            GetDlgItem(nId)->ShowWindow(SW_HIDE);
        pReset->MoveWindow(rcCreate);
    }
    if (!(dwFlags & CVzCustomizeSite::kSiteCommandsPage))
        pReset->ShowWindow(SW_HIDE);
    SendMessage(CVzCustomizeSite::g_nMsgSyncContent);
    return TRUE;
}

// Rebuilds both controls from the site. The chosen menu is remembered by its text, because its
// index may shift when tables have come or gone.
LRESULT CVzCustomizePageToolbars::OnSyncContent(WPARAM wParam, LPARAM lParam)
{
    CVzCustomizeSite* pSite = GetSite();
    CString strMenu;
    if (m_wndMenuCombo.GetCurSel() >= 0)
        m_wndMenuCombo.GetLBText(m_wndMenuCombo.GetCurSel(), strMenu);
    m_wndMenuCombo.ResetContent();
    m_wndBarList.ResetContent();
    if (pSite) {
        for (INT_PTR i = 0; i < pSite->GetAccelTableCount(); ++i)
            m_wndMenuCombo.AddString(pSite->GetAccelTableAt(i)->GetName());
        int nSelect = strMenu.IsEmpty() ? CB_ERR : m_wndMenuCombo.FindStringExact(-1, strMenu);
        // The earlier choice wins, then the forced table, then entry 0. With entries A, B, C,
        // nothing chosen before and B forced, nSelect goes from CB_ERR to 1. SetCurSel sends no
        // CBN_SELENDOK, so selecting here does not force a table.
        if (nSelect < 0 && pSite->GetForcedAccelTable())
            nSelect = m_wndMenuCombo.FindStringExact(-1, pSite->GetForcedAccelTable()->GetName());
        m_wndMenuCombo.SetCurSel(nSelect >= 0 ? nSelect : 0);
        // With fewer than two tables there is nothing to choose. Hiding the combo also makes
        // OnSelectMenuContext return early.
        const int nShow = pSite->GetAccelTableCount() < 2 ? SW_HIDE : SW_SHOW;
        m_wndMenuCombo.ShowWindow(nShow);
        GetDlgItem(IDC_VZ_CUSTOMIZE_MENU_LABEL)->ShowWindow(nShow);
        const auto& arrBars = pSite->GetCustomizeBars();
        for (INT_PTR i = 0; i < arrBars.GetSize(); ++i) {
            // A bar the site keeps no name for is listed by its command or window text.
            CString strName;
            if (auto* pToolBar = DYNAMIC_DOWNCAST(CVzToolControlBar, arrBars[i]))
                pSite->GetBarInfo(pToolBar, nullptr, nullptr, &strName, nullptr);
            m_wndBarList.AddBar(arrBars[i], strName);
        }
    }
    m_wndBarList.SetCurSel(0);
    // SetCurSel sends no LBN_SELCHANGE, so the recorded selection and the buttons are refreshed by
    // a direct call, also when the list is empty.
    OnSelectBar();
    VzCustomizeSyncChildren(*this, wParam, lParam);
    return 1;
}

// Starts from an empty selection, so a bar that is no tool bar, or is not registered with the
// site, leaves Rename, Delete and Reset disabled. A user bar gets Rename and Delete, a built-in
// one gets Reset.
void CVzCustomizePageToolbars::OnSelectBar()
{
    m_pSelectedBar = nullptr;
    m_strSelectedName.Empty();
    m_bSelectedUserBar = false;
    CVzCustomizeSite* pSite = GetSite();
    CVzControlBar* pBar = m_wndBarList.GetBar(m_wndBarList.GetCurSel());
    if (pSite && pBar && pBar->IsKindOf(RUNTIME_CLASS(CVzToolControlBar)) &&
        pSite->IsBarRegistered(static_cast<CVzToolControlBar*>(pBar))) {
        m_pSelectedBar = static_cast<CVzToolControlBar*>(pBar);
        pSite->GetBarInfo(m_pSelectedBar, nullptr, nullptr, &m_strSelectedName, &m_bSelectedUserBar);
    }
    GetDlgItem(IDC_VZ_CUSTOMIZE_BAR_CREATE)->EnableWindow(TRUE);
    GetDlgItem(IDC_VZ_CUSTOMIZE_BAR_RENAME)->EnableWindow(m_pSelectedBar && m_bSelectedUserBar);
    GetDlgItem(IDC_VZ_CUSTOMIZE_BAR_DELETE)->EnableWindow(m_pSelectedBar && m_bSelectedUserBar);
    GetDlgItem(IDC_VZ_CUSTOMIZE_BAR_RESET)->EnableWindow(m_pSelectedBar && !m_bSelectedUserBar);
}

void CVzCustomizePageToolbars::OnSelectMenuContext()
{
    CVzCustomizeSite* pSite = GetSite();
    if (!pSite || !m_wndMenuCombo.IsWindowVisible() || pSite->GetAccelTableCount() == 0)
        return;
    CString strName;
    if (m_wndMenuCombo.GetCurSel() >= 0)
        m_wndMenuCombo.GetLBText(m_wndMenuCombo.GetCurSel(), strName);
    CustomizeAccelTable* pTable = pSite->FindAccelTable(strName);
    if (pTable && pTable != pSite->GetForcedAccelTable())
        pSite->SetForcedAccelTable(pTable);
}

bool CVzCustomizePageToolbars::AskBarName(UINT nTemplateId, CString& strName)
{
    CVzCustomizeDlgToolbarName dialog(nTemplateId, this);
    dialog.m_strName = strName;
    if (dialog.DoModal() != IDOK)
        return false;
    // Written after OK alone, so a cancelled dialog leaves the caller's text as it was.
    strName = dialog.m_strName;
    return true;
}

void CVzCustomizePageToolbars::OnCreateBar()
{
    CVzCustomizeSite* pSite = GetSite();
    CString strName;
    if (!pSite || !AskBarName(IDD_VZ_CUSTOMIZE_NEW_TOOLBAR, strName))
        return;
    CVzToolControlBar* pBar = pSite->CreateUserToolbar(strName, 0, false);
    if (!pBar)
        return;
    m_wndBarList.AddBar(pBar, strName);
    m_wndBarList.SendMessage(CVzCustomizeToolbarsListBox::kMsgSyncChecks);
    // Relies on AddBar having put the new entry last; with another order a different bar would be
    // selected.
    m_wndBarList.SetCurSel(m_wndBarList.GetCount() - 1);
    OnSelectBar();
}

void CVzCustomizePageToolbars::OnRenameBar()
{
    CVzCustomizeSite* pSite = GetSite();
    CVzToolControlBar* pBar = m_pSelectedBar;
    // The item is found by the bar's control id, so the bar needs a live window. Without an item
    // there is nothing to rename.
    CVzCmdItem* pItem = pSite && pBar && pBar->m_hWnd ? pSite->GetCmdItem(UINT(pBar->GetDlgCtrlID())) : nullptr;
    if (!pItem)
        return;
    CString strName = pItem->m_sMenuText;
    if (strName.IsEmpty())
        pBar->GetWindowText(strName);
    if (!AskBarName(IDD_VZ_CUSTOMIZE_RENAME_TOOLBAR, strName))
        return;
    const int nIndex = m_wndBarList.FindBar(pBar);
    if (nIndex >= 0) {
        // A list box cannot change an entry's text in place, so the entry is deleted and inserted
        // again at the same index. That loses its check state and item data, which are put back by
        // hand; redrawing is off meanwhile to avoid flicker.
        m_wndBarList.SetRedraw(FALSE);
        const int nCheck = m_wndBarList.GetCheck(nIndex);
        m_wndBarList.DeleteString(UINT(nIndex));
        CString strText = strName;
        // The list shows the name without its mnemonic mark, while the site gets it unchanged:
        // "&Tools" is listed as "Tools".
        strText.Remove(_T('&'));
        m_wndBarList.InsertString(nIndex, strText);
        // The cast to the base class comes first so that the stored number is a CVzControlBar
        // pointer, whatever the layout of the derived class.
        m_wndBarList.SetItemData(nIndex, DWORD_PTR(static_cast<CVzControlBar*>(pBar)));
        m_wndBarList.SetCheck(nIndex, nCheck);
        m_wndBarList.SetRedraw(TRUE);
        m_wndBarList.Invalidate();
    }
    pSite->RenameUserToolbar(pBar, strName);
    m_wndBarList.SetCurSel(m_wndBarList.FindBar(pBar));
    OnSelectBar();
    m_wndBarList.SendMessage(CVzCustomizeToolbarsListBox::kMsgSyncChecks);
}

void CVzCustomizePageToolbars::OnDeleteBar()
{
    CVzCustomizeSite* pSite = GetSite();
    CVzToolControlBar* pBar = m_pSelectedBar;
    if (!pSite || !pBar || !pBar->m_hWnd)
        return;
    CString strName;
    pBar->GetWindowText(strName);
    if (!VzCustomizeAskYesNo(m_hWnd, IDS_VZ_CUSTOMIZE_DELETE_BAR,
                             _T("Are you sure you want to delete the '%s' toolbar?"), strName))
        return;
    // The entry and the recorded selection go before the bar does, so neither is left pointing at
    // a deleted bar. The local pBar keeps the pointer for the site's call.
    const int nIndex = m_wndBarList.FindBar(pBar);
    if (nIndex >= 0)
        m_wndBarList.DeleteString(UINT(nIndex));
    m_pSelectedBar = nullptr;
    pSite->DeleteUserToolbar(pBar, false);
    if (m_wndBarList.GetCount() > 0)
        m_wndBarList.SetCurSel(0);
    OnSelectBar();
}

// Asks and resets through the site, in the same way as the site's own reset command does for its
// active bar.
void CVzCustomizePageToolbars::OnResetBar()
{
    CVzCustomizeSite* pSite = GetSite();
    if (pSite && m_pSelectedBar && pSite->ConfirmResetBar(m_pSelectedBar))
        pSite->ResetBar(m_pSelectedBar, true);
}
