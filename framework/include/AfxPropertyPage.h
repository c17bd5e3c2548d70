// CPropertyPage: one page of a property sheet, a dialog created by the system's property-sheet code
// from m_psp. The page callback hooks the creation so the page's window becomes this object; the
// sheet's PSN_ notifications become the virtual functions below.
#pragma once

#include "framework/include/AfxDialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGE));
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0,
                           DWORD dwSize = sizeof(PROPSHEETPAGE));
    ~CPropertyPage() override;

    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    PROPSHEETPAGE m_psp;
    CString m_strCaption;
    CString m_strHeaderTitle;
    CString m_strHeaderSubTitle;
    BOOL m_bFirstSetActive;

    CPropertySheet* GetParentSheet() const;
    void CancelToClose();
    void SetModified(BOOL bChanged = TRUE);
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

    // The sheet's questions: UpdateData on leaving, OnOK on apply, nothing else by default.
    virtual BOOL OnApply();
    virtual void OnReset();
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnQueryCancel();
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();
    virtual HWND OnWizardFinishEx();

    // The framework's page preparation, run on the sheet's copy of m_psp: a resource template is
    // loaded into memory (PSP_DLGINDIRECT) so that it may be adjusted before creation.
    virtual void PreProcessPageTemplate(PROPSHEETPAGE& psp, BOOL bWizard);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // PSPCB_CREATE hooks the creation of the page's window; PSPCB_RELEASE drops a pending hook.
    static UINT CALLBACK PropPageCallback(HWND hWnd, UINT message, LPPROPSHEETPAGE pPropPage);

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize);
};
