// CVzCustomizeForm: the modeless customize dialog, a property sheet without OK and Apply whose Cancel
// button becomes "Close". It owns its pages and deletes itself after its window is gone; closing it
// ends the site's customize mode.
#pragma once

#include "framework/include/afxtempl.h"

#include "toolkit/core/resources/VzResPS.h"

class CVzCustomizeForm : public CVzResPS
{
    DECLARE_DYNCREATE(CVzCustomizeForm)
public:
    // PSH_PROPSHEETPAGE, PSH_NOAPPLYNOW, PSH_MODELESS.
    static constexpr DWORD kSheetFlags = 0x488;
    // The Close button keeps this far from the sheet's right and bottom edges.
    static constexpr int kCloseButtonMargin = 10;

    CVzCustomizeForm();
    ~CVzCustomizeForm() override;

    // Adds the page to the sheet; the form owns it from then on.
    virtual void AddPageTracked(CPropertyPage* pPage);
    // Makes the first tool-bars page's list re-read every bar's visibility.
    virtual void RefreshToolbarsPage();
    virtual bool CanClose() { return true; }
    // The site's news of a bar that moved, showed or hid: the tool-bars page re-reads its checks.
    virtual void OnBarChanged(LPARAM /*lBar*/) { RefreshToolbarsPage(); }

    BOOL OnInitDialog() override;

    bool m_bAutoDelete = true;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // Ends customize mode and closes the sheet, when it may close.
    void CloseForm();
    // A tick of the site's timer while a button context menu is tracked: a form the site keeps in front
    // takes the activation back from another window of the application; the menu's own windows keep it.
    void OnButtonContextMenuTick();

    CTypedPtrList<CPtrList, CPropertyPage*> m_listPages;
};
