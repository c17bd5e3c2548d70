// CVzCustomizePageKeyboard: the "Keyboard" page of the customize dialog: the commands of a category,
// the keys a menu context's accelerator table gives the chosen command, and assigning, removing and
// resetting them with the key typed into the shortcut editor.
#pragma once

#include "toolkit/bars/customize/VzCustomizeCommandListBox.h"
#include "toolkit/bars/customize/VzCustomizeKeys.h"
#include "toolkit/bars/customize/VzCustomizeSite.h"
#include "toolkit/controls/edits/VzEditHotKeyBase.h"
#include "toolkit/core/resources/VzResPP.h"

class CustomizeAccelTable;

class CVzCustomizePageKeyboard : public CVzResPP, public CVzCustomizeSite::ICustomizeCategoryEnumSite
{
    DECLARE_DYNCREATE(CVzCustomizePageKeyboard)
public:
    // The shortcut editor: each change of its key refreshes the page's "used by" line and buttons.
    class CInternalHotKeyWnd : public CVzEditHotKeyBase
    {
        DECLARE_DYNCREATE(CInternalHotKeyWnd)
    public:
        void OnAccelChanged() override;
    };

    CVzCustomizePageKeyboard();

    BOOL OnInitDialog() override;
    bool OnCustomizeEnumCategory(int nIndex, CVzCustomizeCmdTreeNode* pTree, bool bListed) override;
    CVzCustomizeCommandListBox& GetCommandList() { return m_wndCommands; }
    CInternalHotKeyWnd& GetHotKeyEditor() { return m_wndHotKey; }
    CListBox& GetCurrentKeys() { return m_wndCurrentKeys; }
    CustomizeAccelTable* GetSelectedTable() const { return m_pTable; }

    afx_msg void OnFillCommands();
    afx_msg void OnSelectTable();
    afx_msg void OnSelectCommand();
    afx_msg void OnUpdateButtons();
    afx_msg void OnAssign();
    afx_msg void OnRemove();
    afx_msg void OnResetAll();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnSyncContent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CVzCustomizeSite* GetSite() const;
    // The key in the shortcut editor, empty when none is typed.
    CVzCustomizeCmdKeyInfo GetTypedKey() const;

    CComboBox m_wndCategories;
    CComboBox m_wndTables;
    CVzCustomizeCommandListBox m_wndCommands;
    CListBox m_wndCurrentKeys;
    CInternalHotKeyWnd m_wndHotKey;
    CVzCustomizeCmdTreeNode* m_pCategory = nullptr;
    CustomizeAccelTable* m_pTable = nullptr;
    UINT m_nCmdId = 0;
    CVzCustomizeCmdKeySet m_keys;
    DWORD m_dwLastKey = 0;
};
