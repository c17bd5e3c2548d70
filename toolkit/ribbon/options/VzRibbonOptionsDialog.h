// CVzRibbonOptionsDialog: the ribbon's modal "Options" dialog (template 30524): the list of pages on
// the left, the page area on the right, OK and Cancel below. The ribbon bar fills its list of page
// classes; the dialog makes one page per class, shows the requested page first, applies every page on
// OK and cancels them on Cancel. Its placement is kept in the profile.
#pragma once

#include "framework/include/afxtempl.h"

#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/controls/frame/VzNCW.h"
#include "toolkit/controls/statics/VzLabel.h"
#include "toolkit/ribbon/options/VzRibbonOptionsTabsWnd.h"

class CVzRibbonBar;
class CVzRibbonOptionsPage;

class CVzRibbonOptionsDialog : public CVzNCW<CVzResizableDialog>
{
    DECLARE_DYNCREATE(CVzRibbonOptionsDialog)
public:
    CVzRibbonOptionsDialog() : CVzRibbonOptionsDialog(0, nullptr, nullptr) {}
    // An initial page id of 0 means the quick access toolbar page.
    CVzRibbonOptionsDialog(UINT nInitialPageId, CVzRibbonBar* pRibbonBar, CWnd* pParent);

    CVzRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }
    // Shows the page and hides every other.
    virtual void ShowPage(CVzRibbonOptionsPage* pPage);
    // The dialog's pages in child-window order.
    void GetPages(CArray<CVzRibbonOptionsPage*, CVzRibbonOptionsPage*>& arrPages) const;
    CVzRibbonOptionsTabsWnd& GetTabs() { return m_wndTabs; }

    CString m_strProfileName;
    CString m_strPlacementSection = _T("ResizableDialogs");
    CString m_strPlacementEntry = _T("RibbonOptionsDialog");
    UINT m_nInitialPageId = 0;
    CVzRibbonBar* m_pRibbonBar = nullptr;
    CArray<CRuntimeClass*, CRuntimeClass*> m_arrPageClasses;
    CVzButton m_wndOk;
    CVzButton m_wndCancel;
    CVzLabel m_wndPlaceholder;
    CVzRibbonOptionsTabsWnd m_wndTabs;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Everything the opening does; false when the dialog must not appear.
    bool Open();
    // Makes the pages of the class list; false when one cannot be made or listed.
    bool CreatePages(const CRect& rcPageArea, CVzRibbonOptionsPage*& pShown);
};
