// CVzResPP: the base of the toolkit's property pages. Its template and caption come through the
// resource manager, its font follows the system's property-sheet font, and the user-interface font of
// the resource manager is applied to it once it exists.
#pragma once

#include "framework/include/afxdlgs.h"

#include "toolkit/core/resources/VzDialogTemplateCopy.h"
#include "toolkit/paint/VzPmHolderBridge.h"

class CVzResPP : public CPropertyPage, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzResPP)
public:
    CVzResPP();
    CVzResPP(UINT nIDTemplate, UINT nIDCaption);
    ~CVzResPP() override;

    // Fills m_psp from the resource manager: the template's module, the caption, help, the callback.
    void SetupPageFromResourceManager(UINT nIDTemplate, UINT nIDCaption);
    // The sheet's copy of m_psp gets the template in memory, adjusted for the (wizard) sheet.
    void PreparePageTemplate(PROPSHEETPAGE& psp, DWORD dwWizardFlags);
    void PreProcessPageTemplate(PROPSHEETPAGE& psp, BOOL bWizard) override;
    // The resource manager's replacement, else the theme's, else a copy in the sheet's font; null
    // keeps the template.
    virtual LPCDLGTEMPLATE AdjustPageTemplate(LPCDLGTEMPLATE pTemplate, DWORD dwWizardFlags);
    BOOL OnInitDialog() override;

    // A copy of the template in the sheet's face and size, or null when it already has them or there
    // is no sheet font. The caller frees it.
    static HGLOBAL SubstitutePageFont(LPCDLGTEMPLATE pTemplate, DWORD dwWizardFlags);
    static UINT CALLBACK stat_PropPageCallback(HWND hWnd, UINT message, LPPROPSHEETPAGE pPropPage);

protected:
    // The template whose dialog-init data runs; kept for resource templates so that their data runs.
    LPCTSTR m_lpszKeptTemplateName = NULL;
    // The font-substituted template the sheet is using; it must live as long as the page may be made.
    CVzDialogTemplateCopy m_templateCopy;
};
