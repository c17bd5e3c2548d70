// CPropertyPage: construction of m_psp, the page callback, the sheet's notifications and the page
// template preparation.
#include "framework/include/afxwin.h"
#include "framework/include/afxdlgs.h"

// Fills in the PROPSHEETPAGE that describes a page and answers the sheet's notifications for it.
// The record carries the object's address in lParam, from which the page callback hooks the window
// about to be created to its object. From then on OnNotify turns the PSN_ codes into virtual calls
// and translates their answers for the system. Leaving a page reads its controls into the members,
// and returning to it fills them again.
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() : m_psp(), m_bFirstSetActive(TRUE)
{
    CommonConstruct(NULL, 0, sizeof(PROPSHEETPAGE));
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, DWORD dwSize)
    : m_psp(), m_bFirstSetActive(TRUE)
{
    CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption, dwSize);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize)
    : m_psp(), m_bFirstSetActive(TRUE)
{
    CommonConstruct(lpszTemplateName, nIDCaption, dwSize);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    // The size is passed by value, so it survives the clearing of m_psp in CommonConstruct.
    CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption, m_psp.dwSize);
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    CommonConstruct(lpszTemplateName, nIDCaption, m_psp.dwSize);
}

void CPropertyPage::CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize)
{
    memset(&m_psp, 0, sizeof(m_psp));
    // The sheet later copies dwSize bytes out of m_psp, so the size may not exceed the structure.
    m_psp.dwSize = dwSize <= sizeof(m_psp) ? dwSize : DWORD(sizeof(m_psp));
    m_psp.dwFlags = PSP_USECALLBACK;
    if (lpszTemplateName != NULL)
        m_psp.hInstance = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    m_psp.pszTemplate = lpszTemplateName;
    m_psp.pfnDlgProc = &AfxDlgProc;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    m_psp.pfnCallback = &PropPageCallback;
    if (nIDCaption != 0) {
        if (!m_strCaption.LoadString(nIDCaption))
            AfxThrowResourceException();
        // The record borrows the string's buffer, so a later change of m_strCaption needs pszTitle
        // set again.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
    if (AfxHelpEnabled())
        m_psp.dwFlags |= PSP_HASHELP;
    // Only a numeric template doubles as the help ID; a named one leaves m_nIDHelp as it was.
    if (lpszTemplateName != NULL && IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    m_lpszTemplateName = m_psp.pszTemplate;
    m_bFirstSetActive = TRUE;
}

UINT CALLBACK CPropertyPage::PropPageCallback(HWND, UINT message, LPPROPSHEETPAGE pPropPage)
{
    switch (message) {
    case PSPCB_CREATE:
        // Called from the system: nothing may be thrown through it.
        try {
            // The hook must be in place before the system creates the page's window. Returning 1
            // lets the creation go on, and 0 refuses the page.
            AfxHookWindowCreate(reinterpret_cast<CPropertyPage*>(pPropPage->lParam));
        } catch (CException* e) {
            e->Delete();
            return 0;
        }
        return 1;
    case PSPCB_RELEASE:
        AfxUnhookWindowCreate();
        return 0;
    default:
        return 0;
    }
}

void CPropertyPage::PreProcessPageTemplate(PROPSHEETPAGE& psp, BOOL)
{
    // A template already in memory needs no lookup, and pszTemplate is then not a resource name.
    if (psp.dwFlags & PSP_DLGINDIRECT)
        return;
    HRSRC hResource = ::FindResource(psp.hInstance, psp.pszTemplate, RT_DIALOG);
    HGLOBAL hTemplate = hResource != NULL ? ::LoadResource(psp.hInstance, hResource) : NULL;
    LPCDLGTEMPLATE pTemplate =
        hTemplate != NULL ? static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate)) : NULL;
    if (pTemplate == NULL)
        AfxThrowResourceException();
    // pResource and pszTemplate share storage in PROPSHEETPAGE, so the flag must change together
    // with the pointer. This alters the caller's copy, which leaves the page's own m_psp reusable.
    psp.pResource = pTemplate;
    psp.dwFlags |= PSP_DLGINDIRECT;
}

CPropertySheet* CPropertyPage::GetParentSheet() const
{
    CWnd* pParent = GetParent();
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CPropertySheet))
               ? static_cast<CPropertySheet*>(pParent)
               : NULL;
}

void CPropertyPage::CancelToClose()
{
    ::SendMessage(::GetParent(m_hWnd), PSM_CANCELTOCLOSE, 0, 0);
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    ::SendMessage(::GetParent(m_hWnd), bChanged ? PSM_CHANGED : PSM_UNCHANGED,
                  reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    // The sheet forwards this to its pages in turn until one answers nonzero, and that answer
    // comes back.
    return ::SendMessage(::GetParent(m_hWnd), PSM_QUERYSIBLINGS, wParam, lParam);
}

BOOL CPropertyPage::OnApply()
{
    // No data exchange is needed here: the system sends PSN_KILLACTIVE before PSN_APPLY, and
    // OnKillActive has already read the controls.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

// A page never ends a dialog: the sheet does.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation only clears the flag; each later one refreshes the controls from the
    // members.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // A failed exchange returns FALSE, which OnNotify turns into 1 to keep the user on this page.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    // Zero lets the wizard move on, -1 holds it on this page; the same holds for OnWizardNext.
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

HWND CPropertyPage::OnWizardFinishEx()
{
    // Any nonzero answer stops the wizard from finishing; 1 serves as that answer and is not a
    // window.
    return OnWizardFinish() ? NULL : reinterpret_cast<HWND>(1);
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // Tab order and accelerators are the sheet's (PSM_ISDIALOGMESSAGE), further up the walk.
    CWnd::PreTranslateMessage(pMsg);
    return FALSE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CDialog::OnNotify(wParam, lParam, pResult))
        return TRUE;
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // Control notifications end here; the PSN_ codes count only when they come from the page or
    // its sheet.
    if (pNMHDR->hwndFrom != m_hWnd && pNMHDR->hwndFrom != ::GetParent(m_hWnd))
        return FALSE;
    // The system's answers differ in sense from the handlers'. TRUE from OnSetActive, OnKillActive
    // or OnQueryCancel becomes 0, while FALSE becomes -1 for activation and 1 for the other two.
    switch (pNMHDR->code) {
    case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        *pResult = !OnKillActive();
        break;
    case PSN_APPLY:
        *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        break;
    case PSN_QUERYCANCEL:
        *pResult = !OnQueryCancel();
        break;
    case PSN_WIZNEXT:
        *pResult = OnWizardNext();
        break;
    case PSN_WIZBACK:
        *pResult = OnWizardBack();
        break;
    case PSN_WIZFINISH:
        *pResult = reinterpret_cast<LRESULT>(OnWizardFinishEx());
        break;
    default:
        return FALSE;
    }
    return TRUE;
}
