// CVzResDlg: the base of the toolkit's dialogs. Its template and dialog-init data come through the
// resource manager (so in the manager's language), its font is brought into line with the system's
// property-sheet font, it is laid out right to left where the language asks for it, and as a theme
// bridge it refreshes its frame when the theme changes.
#pragma once

#include "framework/include/afxwin.h"

#include "toolkit/core/resources/VzDialogTemplateCopy.h"
#include "toolkit/paint/VzPmHolderBridge.h"

// The one process-wide record of the property-sheet font: size 0 while not read yet, -1 for none.
struct FAKE_PROPPAGEFONTINFO
{
    CString m_strFaceName;
    short m_nPointSize = 0;
};

class CVzResDlg : public CDialog, public CVzPmHolderBridge
{
    DECLARE_DYNCREATE(CVzResDlg)
public:
    // The resource type of dialog-init data.
    static constexpr WORD kResourceDlgInit = 240;

    CVzResDlg();
    explicit CVzResDlg(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    ~CVzResDlg() override;

    // ---- creation ----
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL) override;
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL) override;
    BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL,
                        void* lpDialogInit = NULL) override;
    BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL) override;
    BOOL CreateIndirectWithModule(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hModule);
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    // ---- overridables ----
    // The resource manager's replacement, else the theme's, else a copy with the sheet's font.
    virtual LPCDLGTEMPLATE AdjustDialogTemplate(LPCDLGTEMPLATE pTemplate);
    // -1 when there is no template or the window cannot be made.
    virtual INT_PTR RunModalLoopFromTemplate();
    virtual bool AllowRightToLeftLayout() const;
    // The kind of dialog this class makes, for diagnostics; null in this class.
    virtual LPCTSTR GetDialogName() const { return NULL; }

    // ---- dialog units ----
    int DialogUnitsToPixelsX(int nUnits);
    int DialogUnitsToPixelsY(int nUnits);

    // ---- theme bridge ----
    // A popup dialog with a parent recalculates its frame and redraws.
    void OnPaintManagerChanged(CVzPaintManager* pTheme) override;

    // ---- templates, fonts and dialog-init data shared with pages and sheets ----
    // The property-sheet font of the common controls (the wizard's with bWizard), read once per
    // process; false when it cannot be read.
    static bool stat_GetPropSheetFont(CString& strFaceName, WORD& nPointSize, bool bWizard);
    // Fills the record with the font of a dialog template of the module in the default language; size
    // -1 when the template or its font cannot be read.
    static void stat_ReadDialogFont(FAKE_PROPPAGEFONTINFO& record, HMODULE hModule, WORD wTemplateId);
    // A copy of the template in global memory, in the sheet's font when it used the old default faces at
    // the sheet's size. The caller frees it.
    static HGLOBAL SubstituteDialogFont(LPCDLGTEMPLATE pTemplate);
    // Runs dialog-init records of nSize bytes on the window's controls; a record running past the end
    // or a control answering -1 stops the walk with false.
    static BOOL ExecuteDlgInitData(HWND hWnd, const void* pData, DWORD nSize);
    using CWnd::ExecuteDlgInit;
    BOOL ExecuteDlgInit(LPVOID lpResource, DWORD nSize);
    // The RT_DLGINIT resource of the template found through the resource manager; none is success.
    BOOL ExecuteDlgInitFromResourceManager(LPCTSTR lpszTemplateName);
    static BOOL stat_ExecuteDlgInitFromResourceManager(HWND hWnd, LPCTSTR lpszTemplateName);
    // The dialog-init step of OnInitDialog for dialogs and pages: the resource manager's data for a kept
    // name, then always the framework's initialisation (run by callBase) with its own data hidden; its
    // result.
    static BOOL stat_InitDialogThroughResourceManager(CDialog& dialog, LPCTSTR lpszKeptTemplateName,
                                                      BOOL (*pfnCallBase)(CDialog& dialog));

protected:
    // Adjusts the template, picks the module, lays out right to left when asked and creates the window
    // as the framework does; the template copy made for the font is freed once the window exists.
    BOOL CreateDlgIndirectViaResourceManager(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd,
                                             HINSTANCE hModule);

    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    DECLARE_MESSAGE_MAP()

    int m_nCachedPixelsX1000 = 0;
    int m_nCachedPixelsY1000 = 0;
    LPCTSTR m_lpszKeptTemplateName = NULL;
    // The font-substituted template, freed once the window exists.
    CVzDialogTemplateCopy m_templateCopy;
};

// Sets WS_EX_LAYOUTRTL in a writable template (plain or extended).
void SetTemplateRightToLeft(DLGTEMPLATE* pTemplate);
