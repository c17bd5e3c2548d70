// The customize dialog's keyboard page.
#include "toolkit/bars/customize/VzCustomizePageKeyboard.h"

#include "toolkit/bars/commandbars/VzCustomizeCmdTreeNode.h"
#include "toolkit/bars/customize/CustomizeAccelTable.h"
#include "toolkit/bars/customize/VzCustomizeDialogIds.h"
#include "toolkit/bars/customize/VzCustomizePageSync.h"
#include "toolkit/bars/customize/VzCustomizeTexts.h"
#include "toolkit/core/commands/VzCmdItem.h"

// Edits the shortcut keys that one accelerator table gives to one command. Choices flow downwards:
// OnSelectTable sets m_pTable and calls OnFillCommands, which refills the command list and calls
// OnSelectCommand, which loads m_nCmdId, m_keys and the list of current keys and ends in
// OnUpdateButtons. OnAssign and OnRemove change the table, the page's own copy in m_keys and the
// list rows together, and the three must stay in step. With a null m_pTable or a zero m_nCmdId
// there is nothing to edit, and both return early.
IMPLEMENT_DYNCREATE(CVzCustomizePageKeyboard, CVzResPP)

BEGIN_MESSAGE_MAP(CVzCustomizePageKeyboard, CVzResPP)
    ON_CBN_SELENDOK(IDC_VZ_CUSTOMIZE_KEY_CATEGORY, OnFillCommands)
    ON_CBN_SELENDOK(IDC_VZ_CUSTOMIZE_ACCEL_COMBO, OnSelectTable)
    ON_LBN_SELCHANGE(IDC_VZ_CUSTOMIZE_CURRENT_KEYS, OnUpdateButtons)
    ON_LBN_SELCHANGE(IDC_VZ_CUSTOMIZE_COMMANDS, OnSelectCommand)
    ON_BN_CLICKED(IDC_VZ_CUSTOMIZE_KEY_ASSIGN, OnAssign)
    ON_BN_CLICKED(IDC_VZ_CUSTOMIZE_KEY_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_VZ_CUSTOMIZE_KEY_RESET_ALL, OnResetAll)
    ON_REGISTERED_MESSAGE(CVzCustomizeSite::g_nMsgSyncContent, OnSyncContent)
END_MESSAGE_MAP()

// The run-time class written out: the framework's macros paste the class name into identifiers, which a
// nested name cannot be.
CObject* PASCAL CVzCustomizePageKeyboard::CInternalHotKeyWnd::CreateObject()
{
    return new CInternalHotKeyWnd;
}

// The schema 0xFFFF is the framework's mark for a class that can be created dynamically but not
// serialized.
CRuntimeClass CVzCustomizePageKeyboard::CInternalHotKeyWnd::classCInternalHotKeyWnd = {
    "CVzCustomizePageKeyboard::CInternalHotKeyWnd", sizeof(CInternalHotKeyWnd), 0xFFFF,
    &CInternalHotKeyWnd::CreateObject, RUNTIME_CLASS(CVzEditHotKeyBase), NULL, NULL};

CRuntimeClass* CVzCustomizePageKeyboard::CInternalHotKeyWnd::GetRuntimeClass() const
{
    return &classCInternalHotKeyWnd;
}

void CVzCustomizePageKeyboard::CInternalHotKeyWnd::OnAccelChanged()
{
    // The cast gives null when the editor sits in some other parent, and the change is then
    // ignored.
    if (auto* pPage = dynamic_cast<CVzCustomizePageKeyboard*>(GetParent()))
        pPage->OnUpdateButtons();
}

CVzCustomizePageKeyboard::CVzCustomizePageKeyboard()
    : CVzResPP(IDD_VZ_CUSTOMIZE_KEYBOARD, IDS_VZ_CUSTOMIZE_PAGE_KEYBOARD)
{
}

CVzCustomizeSite* CVzCustomizePageKeyboard::GetSite() const
{
    // Without a window there is nothing to look the site up by, so callers have to cope with null.
    return m_hWnd ? CVzCustomizeSite::stat_FindForWindow(m_hWnd) : nullptr;
}

void CVzCustomizePageKeyboard::DoDataExchange(CDataExchange* pDX)
{
    CVzResPP::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VZ_CUSTOMIZE_KEY_CATEGORY, m_wndCategories);
    DDX_Control(pDX, IDC_VZ_CUSTOMIZE_ACCEL_COMBO, m_wndTables);
    DDX_Control(pDX, IDC_VZ_CUSTOMIZE_COMMANDS, m_wndCommands);
    DDX_Control(pDX, IDC_VZ_CUSTOMIZE_CURRENT_KEYS, m_wndCurrentKeys);
    DDX_Control(pDX, IDC_VZ_CUSTOMIZE_HOTKEY, m_wndHotKey);
}

BOOL CVzCustomizePageKeyboard::OnInitDialog()
{
    CVzResPP::OnInitDialog();
    SendMessage(CVzCustomizeSite::g_nMsgSyncContent);
    return TRUE;
}

bool CVzCustomizePageKeyboard::OnCustomizeEnumCategory(int /*nIndex*/, CVzCustomizeCmdTreeNode* pTree, bool bListed)
{
    // Unlike the commands page, this one leaves out categories the site reports as not listed.
    if (!bListed)
        return true;
    const int nItem = m_wndCategories.AddString(pTree->GetName());
    if (nItem >= 0)
        m_wndCategories.SetItemData(nItem, DWORD_PTR(pTree));
    return true;
}

CVzCustomizeCmdKeyInfo CVzCustomizePageKeyboard::GetTypedKey() const
{
    // The default key has m_nKey 0, which is what callers test to see that no key is typed.
    if (!m_wndHotKey.m_hWnd || !m_wndHotKey.HasKey())
        return CVzCustomizeCmdKeyInfo();
    ACCEL accel = const_cast<CInternalHotKeyWnd&>(m_wndHotKey).AccelRef();
    // Set on a copy, so the editor's own value is untouched. The bit is part of the packed form,
    // and without it the key would not match a stored virtual-key one. Ctrl+S has fVirt FVIRTKEY |
    // FCONTROL = 0x09 and key 0x53, which packs to 0x00090053.
    accel.fVirt |= FVIRTKEY;
    return CVzCustomizeCmdKeyInfo::FromAccel(accel);
}

LRESULT CVzCustomizePageKeyboard::OnSyncContent(WPARAM wParam, LPARAM lParam)
{
    CVzCustomizeSite* pSite = GetSite();
    m_wndCategories.ResetContent();
    m_wndTables.ResetContent();
    m_wndCommands.ResetList();
    m_wndCurrentKeys.ResetContent();
    m_wndHotKey.ResetKeyAndText();
    // Zero stands for no key, in line with the editor emptied just above.
    m_dwLastKey = 0;
    GetDlgItem(IDC_VZ_CUSTOMIZE_KEY_ASSIGN)->EnableWindow(FALSE);
    if (pSite) {
        pSite->EnumCategories(*this);
        m_wndCategories.SetCurSel(0);
        OnFillCommands();
        for (INT_PTR i = 0; i < pSite->GetAccelTableCount(); ++i)
            m_wndTables.AddString(pSite->GetAccelTableAt(i)->GetName());
        CustomizeAccelTable* pForced = pSite->GetForcedAccelTable();
        // With no forced table, or a name that is not found, the index is -1 and OnSelectTable
        // leaves m_pTable null.
        m_wndTables.SetCurSel(pForced ? m_wndTables.FindStringExact(-1, pForced->GetName()) : -1);
        // Called directly because SetCurSel does not send CBN_SELENDOK. It fills the commands
        // again, this time with the keys of the table just selected.
        OnSelectTable();
        // With fewer than two tables there is no choice to offer, so the combo box and its label
        // are hidden.
        const int nShow = pSite->GetAccelTableCount() < 2 ? SW_HIDE : SW_SHOW;
        m_wndTables.ShowWindow(nShow);
        GetDlgItem(IDC_VZ_CUSTOMIZE_ACCEL_LABEL)->ShowWindow(nShow);
        if (!(pSite->GetSiteFlags() & CVzCustomizeSite::kSiteKeysWithoutModifier))
            m_wndHotKey.SetModifierMask(FCONTROL);
    }
    VzCustomizeSyncChildren(*this, wParam, lParam);
    return 1;
}

void CVzCustomizePageKeyboard::OnSelectTable()
{
    CVzCustomizeSite* pSite = GetSite();
    if (pSite)
        pSite->UpdateCustomizePopups(-2);
    // Dropped before the lookup, so that a missing site or selection cannot leave the previous
    // table in use.
    m_pTable = nullptr;
    m_nCmdId = 0;
    m_keys.RemoveAll();
    CString strName;
    if (m_wndTables.GetCurSel() >= 0)
        m_wndTables.GetLBText(m_wndTables.GetCurSel(), strName);
    // The combo box rows hold just the names, so the table is found again by name. This must come
    // before OnFillCommands, which ends up reading m_pTable.
    if (pSite && !strName.IsEmpty())
        m_pTable = pSite->FindAccelTable(strName);
    OnFillCommands();
}

void CVzCustomizePageKeyboard::OnFillCommands()
{
    if (CVzCustomizeSite* pSite = GetSite())
        pSite->UpdateCustomizePopups(-2);
    const int nCategory = m_wndCategories.GetCurSel();
    m_pCategory = VzCustomizeShowCategory(*this, nCategory >= 0 ? m_wndCategories.GetItemData(nCategory) : 0,
                                          nCategory >= 0, m_wndCommands);
    OnSelectCommand();
}

void CVzCustomizePageKeyboard::OnSelectCommand()
{
    m_wndCurrentKeys.ResetContent();
    // Stays 0 unless both a command item and a table are found below, which keeps the Assign
    // button disabled.
    m_nCmdId = 0;
    m_keys.RemoveAll();
    CVzCustomizeSite* pSite = GetSite();
    const CVzCustomizeCmdTreeNode* pNode = m_wndCommands.GetSelectedNode();
    const CVzCmdItem* pItem = pSite && pNode ? pSite->GetCmdItem(pNode->GetCmdID(false)) : nullptr;
    SetDlgItemText(IDC_VZ_CUSTOMIZE_DESCRIPTION, pItem ? pItem->m_sTipStatus : CString());
    if (pItem && m_pTable) {
        m_nCmdId = pItem->m_nCmdId;
        if (m_pTable->GetKeySet(m_nCmdId, m_keys)) {
            for (INT_PTR i = 0; i < m_keys.GetSize(); ++i) {
                const int nItem = m_wndCurrentKeys.AddString(pSite->FormatKeyText(m_keys[i]));
                // The row carries its packed key, so OnRemove can recover the key whatever the
                // row's text or position.
                if (nItem >= 0)
                    m_wndCurrentKeys.SetItemData(nItem, m_keys[i].Pack());
            }
            m_wndHotKey.ResetKeyAndText();
        }
    }
    OnUpdateButtons();
}

void CVzCustomizePageKeyboard::OnUpdateButtons()
{
    CVzCustomizeSite* pSite = GetSite();
    const CVzCustomizeCmdKeyInfo key = GetTypedKey();
    // The key code has to be tested first: a default key still has m_bVirtKey set, so its packed
    // form would be 0x10000 and not 0.
    const DWORD dwKey = key.m_nKey ? key.Pack() : 0;
    // The owner is looked up again when the typed key differs from the last one seen. Code that
    // changes who owns a key must therefore refresh the text itself or reset m_dwLastKey.
    if (dwKey != m_dwLastKey) {
        m_dwLastKey = dwKey;
        CString strUsedBy;
        const UINT nOwner = dwKey && m_pTable ? m_pTable->GetCommandForKey(key) : 0;
        if (const CVzCmdItem* pOwner = nOwner && pSite ? pSite->GetCmdItem(nOwner) : nullptr) {
            pOwner->GetPreferredText(strUsedBy);
            if (!pOwner->m_sTipStatus.IsEmpty())
                strUsedBy += _T("\r\n(") + pOwner->m_sTipStatus + _T(")");
        }
        SetDlgItemText(IDC_VZ_CUSTOMIZE_KEY_USED_BY, strUsedBy);
    }
    GetDlgItem(IDC_VZ_CUSTOMIZE_KEY_ASSIGN)->EnableWindow(dwKey != 0 && m_nCmdId != 0);
    GetDlgItem(IDC_VZ_CUSTOMIZE_KEY_REMOVE)->EnableWindow(m_wndCurrentKeys.GetCurSel() >= 0);
    GetDlgItem(IDC_VZ_CUSTOMIZE_KEY_RESET_ALL)->EnableWindow(m_pTable != nullptr);
}

void CVzCustomizePageKeyboard::OnAssign()
{
    CVzCustomizeSite* pSite = GetSite();
    const CVzCustomizeCmdKeyInfo key = GetTypedKey();
    if (!pSite || !m_pTable || !m_nCmdId || !key.m_nKey)
        return;
    pSite->UpdateCustomizePopups(-2);
    // Without this check, a key the command already has would get a second row.
    if (m_keys.Find(key) >= 0)
        return;
    m_keys.Add(key);
    m_pTable->AssignKey(m_nCmdId, key, -1);
    const int nItem = m_wndCurrentKeys.AddString(pSite->FormatKeyText(key));
    if (nItem >= 0) {
        m_wndCurrentKeys.SetItemData(nItem, key.Pack());
        // Selecting the new row lets OnUpdateButtons enable the Remove button for it.
        m_wndCurrentKeys.SetCurSel(nItem);
    }
    // The editor is emptied as well, so OnUpdateButtons sees 0 on both sides and leaves the text
    // alone; that is why it is cleared here by hand. Typing the same key again then counts as a
    // change and finds its new owner.
    m_dwLastKey = 0;
    SetDlgItemText(IDC_VZ_CUSTOMIZE_KEY_USED_BY, _T(""));
    m_wndHotKey.ResetKeyAndText();
    OnUpdateButtons();
}

void CVzCustomizePageKeyboard::OnRemove()
{
    CVzCustomizeSite* pSite = GetSite();
    const int nItem = m_wndCurrentKeys.GetCurSel();
    if (!pSite || !m_pTable || !m_nCmdId || nItem < 0)
        return;
    pSite->UpdateCustomizePopups(-2);
    // Read before DeleteString, which discards the row's item data.
    const CVzCustomizeCmdKeyInfo key =
        CVzCustomizeCmdKeyInfo::FromPacked(DWORD(m_wndCurrentKeys.GetItemData(nItem)));
    m_pTable->RemoveKey(key);
    SetDlgItemText(IDC_VZ_CUSTOMIZE_KEY_USED_BY, _T(""));
    const INT_PTR nKey = m_keys.Find(key);
    if (nKey >= 0)
        m_keys.RemoveAt(nKey);
    m_wndCurrentKeys.DeleteString(UINT(nItem));
    OnUpdateButtons();
}

void CVzCustomizePageKeyboard::OnResetAll()
{
    CVzCustomizeSite* pSite = GetSite();
    if (!pSite || !m_pTable)
        return;
    pSite->UpdateCustomizePopups(-2);
    if (!VzCustomizeAskYesNo(m_hWnd, IDS_VZ_CUSTOMIZE_RESET_KEYS,
                             _T("Are you sure you want to reset the key assignments?")))
        return;
    m_pTable->ResetKeys();
    // The reset replaces keys behind the page's back, so m_keys and the rows are loaded again from
    // the table.
    OnSelectCommand();
}
