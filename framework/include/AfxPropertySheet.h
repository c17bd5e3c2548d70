// CPropertySheet: a property sheet over the system's property-sheet code, modeless (Create) or modal
// (DoModal, a modeless sheet with the framework's modal loop). BuildPropPageArray makes the array of
// PROPSHEETPAGE copies the system gets; the sheet callback applies the sheet's window styles.
#pragma once

#include "framework/include/afxcoll.h"
#include "framework/include/AfxWnd.h"
#include "framework/include/AfxPropertyPage.h"

class CTabCtrl;

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void Construct(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

    PROPSHEETHEADER m_psh;
    CPtrArray m_pages;
    CString m_strCaption;
    CWnd* m_pParentWnd;
    BOOL m_bStacked;
    BOOL m_bModeless;

    // ---- pages ----
    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const { return static_cast<CPropertyPage*>(m_pages.GetAt(nPage)); }
    int GetPageIndex(CPropertyPage* pPage);
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    CTabCtrl* GetTabControl() const;

    // ---- sheet ----
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    void SetFinishText(LPCTSTR lpszText)
    {
        SendMessage(PSM_SETFINISHTEXT, 0, reinterpret_cast<LPARAM>(lpszText));
    }
    void SetWizardButtons(DWORD dwFlags) { PostMessage(PSM_SETWIZBUTTONS, 0, LPARAM(dwFlags)); }
    void EnableStackedTabs(BOOL bStacked) { m_bStacked = bStacked; }
    BOOL PressButton(int nButton) { return BOOL(SendMessage(PSM_PRESSBUTTON, WPARAM(nButton))); }
    void EndDialog(int nEndID);

    // Modeless sheet; dwStyle (DWORD)-1 takes the usual popup sheet styles.
    virtual BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = DWORD(-1), DWORD dwExStyle = 0);
    virtual INT_PTR DoModal();
    // Frees the previous array and builds one copy of each page's PROPSHEETPAGE (with header titles)
    // prepared by the page; sets the page count.
    virtual void BuildPropPageArray();
    virtual BOOL OnInitDialog();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ContinueModal() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // The sheet callback: PSCB_PRECREATE gives the sheet's template the styles asked for.
    static int CALLBACK PropSheetCallback(HWND hWnd, UINT message, LPARAM lParam);

protected:
    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    afx_msg void OnClose();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
