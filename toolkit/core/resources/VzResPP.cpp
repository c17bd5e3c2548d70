// CVzResPP, in sections: construction; the page template; initialisation.
#include "toolkit/core/resources/VzResPP.h"

#include "framework/include/afxpriv.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/core/resources/VzResDlg.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

IMPLEMENT_DYNCREATE(CVzResPP, CPropertyPage)

// ---- construction ----

CVzResPP::CVzResPP()
{
    SetupPageFromResourceManager(0, 0);
    RegisterBridge(true);
    m_lpszKeptTemplateName = NULL;
}

CVzResPP::CVzResPP(UINT nIDTemplate, UINT nIDCaption)
{
    SetupPageFromResourceManager(nIDTemplate, nIDCaption);
    RegisterBridge(true);
}

CVzResPP::~CVzResPP()
{
    // The bridge is released before the template copy and the other members go.
    UnregisterBridge();
    m_templateCopy.Free();
}

// Rebuilds m_psp from zero, so whatever was set in it before is lost. An id of 0 leaves out the
// template or the caption.
void CVzResPP::SetupPageFromResourceManager(UINT nIDTemplate, UINT nIDCaption)
{
    memset(&m_psp, 0, sizeof(m_psp));
    m_psp.dwSize = sizeof(m_psp);
    m_psp.dwFlags = PSP_USECALLBACK;
    const LPCTSTR lpszTemplate = nIDTemplate != 0 ? MAKEINTRESOURCE(nIDTemplate) : NULL;
    if (lpszTemplate != NULL)
        m_psp.hInstance = g_ResourceManager->FindResourceHandle(RT_DIALOG, lpszTemplate);
    m_psp.pszTemplate = lpszTemplate;
    m_psp.pfnDlgProc = &AfxDlgProc;
    // Carries the page object along in the structure handed to the property sheet.
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    m_psp.pfnCallback = &stat_PropPageCallback;
    if (nIDCaption != 0 && g_ResourceManager->LoadString(m_strCaption, nIDCaption)) {
        // The structure holds a pointer into m_strCaption, not a copy, so the string must not
        // change while the title is in use. Without a loaded caption the flag stays off and the
        // title comes from the template.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
    if (AfxHelpEnabled())
        m_psp.dwFlags |= PSP_HASHELP;
    if (lpszTemplate != NULL)
        m_nIDHelp = nIDTemplate;
    m_lpszTemplateName = lpszTemplate;
    // Kept separately because the framework's own name field is hidden during initialisation.
    m_lpszKeptTemplateName = lpszTemplate;
    m_bFirstSetActive = TRUE;
}

UINT CALLBACK CVzResPP::stat_PropPageCallback(HWND hWnd, UINT message, LPPROPSHEETPAGE pPropPage)
{
    return CPropertyPage::PropPageCallback(hWnd, message, pPropPage);
}

// ---- the page template ----

HGLOBAL CVzResPP::SubstitutePageFont(LPCDLGTEMPLATE pTemplate, DWORD dwWizardFlags)
{
    CString strSheetFace;
    WORD nSheetSize = 0;
    // Any non-zero wizard flag asks for the wizard font.
    if (!CVzResDlg::stat_GetPropSheetFont(strSheetFace, nSheetSize, dwWizardFlags != 0))
        return NULL;
    CString strFace;
    WORD nSize = 0;
    // Unlike plain dialogs, pages take the sheet's font whatever font they had; only an exact
    // match in face and size is spared the copy.
    if (CDialogTemplate::GetFont(pTemplate, strFace, nSize) && strFace == strSheetFace && nSize == nSheetSize)
        return NULL;
    CDialogTemplate copy(pTemplate);
    // Null makes the caller go on with the unchanged template, so a failed copy costs the font but
    // not the page.
    if (copy.m_hTemplate == NULL || !copy.SetFont(strSheetFace, nSheetSize))
        return NULL;
    return copy.Detach();
}

// Tries the resource manager, then the theme, then the font copy. Only the font copy is kept in
// m_templateCopy.
LPCDLGTEMPLATE CVzResPP::AdjustPageTemplate(LPCDLGTEMPLATE pTemplate, DWORD dwWizardFlags)
{
    const bool bWizard = dwWizardFlags != 0;
    if (LPCDLGTEMPLATE pReplacement = g_ResourceManager->ReplaceDialogTemplate(pTemplate, this, bWizard, 0))
        return pReplacement;
    if (CVzPaintManager* pTheme = ::GetPaintManager())
        if (LPCDLGTEMPLATE pReplacement = pTheme->AdjustDialogTemplate(pTemplate, this, bWizard, 0))
            return pReplacement;
    HGLOBAL hCopy = SubstitutePageFont(pTemplate, dwWizardFlags);
    return hCopy != NULL ? m_templateCopy.Keep(hCopy) : NULL;
}

// Works on the psp passed in and leaves m_psp alone, so when the sheet builds its array again the
// template is looked up afresh by name.
void CVzResPP::PreparePageTemplate(PROPSHEETPAGE& psp, DWORD dwWizardFlags)
{
    LPCDLGTEMPLATE pTemplate = NULL;
    if (psp.dwFlags & PSP_DLGINDIRECT) {
        pTemplate = psp.pResource;
        // A template given in memory has no name, so OnInitDialog must not look for named
        // dialog-init data.
        m_lpszKeptTemplateName = NULL;
    } else {
        HRSRC hResource = NULL;
        HINSTANCE hModule =
            g_ResourceManager->FindResourceHandle(RT_DIALOG, psp.pszTemplate, NULL, &hResource);
        HGLOBAL hData = hModule != NULL ? ::LoadResource(hModule, hResource) : NULL;
        pTemplate = hData != NULL ? static_cast<LPCDLGTEMPLATE>(::LockResource(hData)) : NULL;
        // The page has to use the module its template was really found in, which may differ from
        // the one set at construction.
        if (hModule != NULL)
            psp.hInstance = hModule;
    }
    if (pTemplate == NULL)
        AfxThrowResourceException();
    // The framework has no OLE control container, so there is no control conversion step here.
    if (LPCDLGTEMPLATE pAdjusted = AdjustPageTemplate(pTemplate, dwWizardFlags))
        pTemplate = pAdjusted;
    // pResource shares its storage with pszTemplate, so this overwrites the name, and the flag
    // must be set with it to say which one is valid. The name survives in m_lpszKeptTemplateName.
    psp.pResource = pTemplate;
    psp.dwFlags |= PSP_DLGINDIRECT;
}

void CVzResPP::PreProcessPageTemplate(PROPSHEETPAGE& psp, BOOL bWizard)
{
    // PSH_WIZARD merely stands for "some wizard"; the steps behind it test the flags for non-zero
    // only.
    PreparePageTemplate(psp, bWizard ? PSH_WIZARD : 0);
}

// ---- initialisation ----

BOOL CVzResPP::OnInitDialog()
{
    const BOOL bResult =
        CVzResDlg::stat_InitDialogThroughResourceManager(*this, m_lpszKeptTemplateName, [](CDialog& dialog) {
            // Calls the base version by its qualified name; a virtual call would return to this
            // override.
            return static_cast<CVzResPP&>(dialog).CPropertyPage::OnInitDialog();
        });
    // Comes after the base initialisation, so the font also reaches controls made during it.
    g_ResourceManager->ApplyUiFont(m_hWnd, CVzResourceManager::kWholeWindowTree, true);
    return bResult;
}
