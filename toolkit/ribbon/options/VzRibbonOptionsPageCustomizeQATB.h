// CVzRibbonOptionsPageCustomizeQATB: the options page (template 30525) on which the user chooses the
// quick access toolbar's commands: the commands of a tab page, the file menu or all of them on the
// left, the toolbar's on the right, with add, remove, move and reset, the toolbar's place and the
// keyboard shortcuts. It edits a copy of the ribbon's quick access collection; the ribbon changes only
// on OK.
#pragma once

#include "toolkit/controls/buttons/VzCheckBox.h"
#include "toolkit/controls/combo/VzComboBox.h"
#include "toolkit/ribbon/options/VzRibbonOptionsPage.h"

#include <memory>

class CVzRibbonNodeQuickAccessButtonsCollection;

class CVzRibbonOptionsPageCustomizeQATB : public CVzRibbonOptionsPage
{
    DECLARE_DYNCREATE(CVzRibbonOptionsPageCustomizeQATB)
public:
    CVzRibbonOptionsPageCustomizeQATB();
    ~CVzRibbonOptionsPageCustomizeQATB() override;

    UINT GetPageTemplateId() const override;
    bool OnPageInit() override;
    void OnPageApply() override;

    // The copy of the ribbon's quick access collection the page edits; null before initialisation.
    CVzRibbonNodeQuickAccessButtonsCollection* GetWorkingList() const { return m_pWorkingList.get(); }

    afx_msg void OnCommandSourceChanged();
    afx_msg void OnListSelectionChanged();
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnReset();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnCustomizeKeyboard();
    afx_msg void OnNothing() {}
    void UpdateButtons();

    CVzRibbonOptionsPage::CConsistentLabel m_wndSourceLabel;
    CVzComboBox m_wndSource;
    CVzRibbonOptionsPage::CSimpleButton m_wndAdd, m_wndRemove;
    CVzRibbonOptionsPage::CConsistentLabel m_wndTargetLabel;
    CVzComboBox m_wndTarget;
    CVzRibbonOptionsPage::CSimpleButton m_wndReset, m_wndModify;
    CVzRibbonOptionsPage::CSimpleMarlettButton m_wndUp, m_wndDown;
    CVzCheckBox m_wndBelow;
    CVzLabel m_wndKeysLabel;
    CVzRibbonOptionsPage::CSimpleButton m_wndKeyboard;
    CVzRibbonOptionsPage::CSimpleCommandsListBox m_wndCommands, m_wndToolbar;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

    // Whether a page action may run: a ribbon bar with a quick access collection and a working list.
    bool CanAct() const;
    // Whether a child of the working list has the command id.
    bool IsInWorkingList(UINT nCmdId) const;
    // Fills the toolbar list from the working list. A child the list refuses (no command id, or no
    // command in the profile) stays in the working list unlisted, so that OK keeps it on the toolbar.
    void FillToolbarList();
    // The working child the toolbar list's item shows; -1 when none.
    INT_PTR WorkingIndexOf(int nItem) const;
    // Moves toolbar item i to j (adjacent), its working child next to j's, through a copy; false, with
    // nothing changed, without one.
    bool MoveItem(int nFrom, int nTo);

    std::unique_ptr<CVzRibbonNodeQuickAccessButtonsCollection> m_pWorkingList;
};
