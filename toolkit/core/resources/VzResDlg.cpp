// CVzResDlg, in sections: construction; creation; the creation steps; the modal run; initialisation;
// dialog units; theme bridge. Fonts are in VzResDlgFont.cpp, dialog-init data in VzResDlgInit.cpp.
#include "toolkit/core/resources/VzResDlg.h"

#include "framework/include/afxpriv.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

IMPLEMENT_DYNCREATE(CVzResDlg, CDialog)

BEGIN_MESSAGE_MAP(CVzResDlg, CDialog)
ON_WM_ACTIVATE()
END_MESSAGE_MAP()

// ---- construction ----

CVzResDlg::CVzResDlg()
{
    RegisterBridge(true);
}

CVzResDlg::CVzResDlg(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd)
{
    RegisterBridge(true);
}

CVzResDlg::~CVzResDlg()
{
    // Unregistering comes first, while the dialog's members are still alive.
    UnregisterBridge();
    m_templateCopy.Free();
}

// ---- creation ----

BOOL CVzResDlg::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

// Finds the template through the resource manager and hands on the module that held it, so the
// window is created against that module. Returns FALSE when the template cannot be found, loaded
// or locked.
BOOL CVzResDlg::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // Only a numeric template id can serve as the help id, and one that is already set is kept.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    // OnInitDialog looks up the dialog-init data by this name. It runs while the window is being
    // created, so the name has to be stored before that.
    m_lpszKeptTemplateName = lpszTemplateName;
    HRSRC hResource = NULL;
    HINSTANCE hModule = g_ResourceManager->FindResourceHandle(RT_DIALOG, lpszTemplateName, NULL, &hResource);
    if (hModule == NULL)
        return FALSE;
    HGLOBAL hTemplate = ::LoadResource(hModule, hResource);
    LPCDLGTEMPLATE pTemplate =
        hTemplate != NULL ? static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate)) : NULL;
    if (pTemplate == NULL)
        return FALSE;
    return CreateIndirectWithModule(pTemplate, pParentWnd, hModule);
}

BOOL CVzResDlg::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    // Stored before creation because OnInitDialog reads it while the window is being made.
    m_lpDialogInit = lpDialogInit;
    return CreateDlgIndirectViaResourceManager(lpDialogTemplate,
                                               pParentWnd != NULL ? pParentWnd : AfxGetMainWnd(), NULL);
}

BOOL CVzResDlg::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    // The memory stays locked until creation has returned, since the template is read from it all
    // that time.
    const LPCDLGTEMPLATE pTemplate = static_cast<LPCDLGTEMPLATE>(::GlobalLock(hDialogTemplate));
    if (pTemplate == NULL)
        return FALSE;
    m_lpDialogInit = NULL;
    const BOOL bResult = CreateDlgIndirectViaResourceManager(
        pTemplate, pParentWnd != NULL ? pParentWnd : AfxGetMainWnd(), NULL);
    ::GlobalUnlock(hDialogTemplate);
    return bResult;
}

BOOL CVzResDlg::CreateIndirectWithModule(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hModule)
{
    // No data pointer goes with a template from a module; its dialog-init data is found by the
    // kept name instead.
    m_lpDialogInit = NULL;
    return CreateDlgIndirectViaResourceManager(lpDialogTemplate,
                                               pParentWnd != NULL ? pParentWnd : AfxGetMainWnd(), hModule);
}

// ---- the creation steps ----

LPCDLGTEMPLATE CVzResDlg::AdjustDialogTemplate(LPCDLGTEMPLATE pTemplate)
{
    // The first source that answers wins. Only the last one leaves its result in m_templateCopy;
    // the caller compares against that before it writes to the template.
    if (LPCDLGTEMPLATE pReplacement = g_ResourceManager->ReplaceDialogTemplate(pTemplate, this, false, 0))
        return pReplacement;
    if (CVzPaintManager* pTheme = ::GetPaintManager())
        if (LPCDLGTEMPLATE pReplacement = pTheme->AdjustDialogTemplate(pTemplate, this, false, 0))
            return pReplacement;
    HGLOBAL hCopy = SubstituteDialogFont(pTemplate);
    // Null here means that copying or setting the font failed. A template that needs no new font
    // still comes back as a plain copy.
    if (hCopy == NULL)
        AfxThrowMemoryException();
    return m_templateCopy.Keep(hCopy);
}

// The modeless creation calls and the modal run all end here. An MFC exception from any step goes
// no further: the caller sees FALSE.
BOOL CVzResDlg::CreateDlgIndirectViaResourceManager(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd,
                                                    HINSTANCE hModule)
{
    BOOL bResult = FALSE;
    try {
        lpDialogTemplate = AdjustDialogTemplate(lpDialogTemplate);
        // Callers with an in-memory template pass no module, so the current resource module stands
        // in, then the program's own instance.
        if (hModule == NULL)
            hModule = AfxGetResourceHandle();
        if (hModule == NULL)
            hModule = AfxGetInstanceHandle();
        // The class must opt in before the language is asked; of the language answer only the
        // lowest bit counts.
        if (AllowRightToLeftLayout() && (g_ResourceManager->IsRightToLeftLanguage() & 1)) {
            // The layout bit goes into a copy this dialog owns, never into a resource.
            if (lpDialogTemplate != m_templateCopy.Get()) {
                // The constructor copies the template, and Detach gives that memory up so that the
                // local object does not free what m_templateCopy now keeps.
                CDialogTemplate copy(lpDialogTemplate);
                if (copy.m_hTemplate == NULL)
                    AfxThrowMemoryException();
                lpDialogTemplate = m_templateCopy.Keep(copy.Detach());
            }
            // The cast is sound because both ways to this point leave the template in the dialog's
            // own writable copy.
            SetTemplateRightToLeft(const_cast<DLGTEMPLATE*>(lpDialogTemplate));
        }
        // The framework's steps: system font where needed, modal state, creation hook, the window.
        bResult = CreateDlgIndirect(lpDialogTemplate, pParentWnd, hModule);
    } catch (CException* e) {
        // A caught MFC exception has to be deleted by its handler. The -1 marks the modal result
        // as failed, as in RunModalLoopFromTemplate.
        e->Delete();
        m_nModalResult = -1;
    }
    // The system keeps no reference to the template once the window exists.
    m_templateCopy.Free();
    return bResult;
}

void SetTemplateRightToLeft(DLGTEMPLATE* pTemplate)
{
    // The extended style is the second DWORD of a plain template, at byte 4. An extended template
    // starts with version, signature and help id, which moves it to the third DWORD, at byte 8.
    DWORD* pdwExStyle = CDialogTemplate::IsDialogEx(pTemplate) ? reinterpret_cast<DWORD*>(pTemplate) + 2
                                                               : reinterpret_cast<DWORD*>(pTemplate) + 1;
    *pdwExStyle |= WS_EX_LAYOUTRTL;
}

bool CVzResDlg::AllowRightToLeftLayout() const
{
    // Right-to-left layout is off unless a derived class overrides this, whatever the language.
    return false;
}

// ---- the modal run ----

INT_PTR CVzResDlg::DoModal()
{
    // Null for a dialog built from memory, which sends OnInitDialog to m_lpDialogInit instead of a
    // named resource.
    m_lpszKeptTemplateName = m_lpszTemplateName;
    return RunModalLoopFromTemplate();
}

// Takes the template from the first source that is set: the resource name, the global handle, or
// the plain pointer. Only a named template brings a module with it; for the others hModule stays
// null and is chosen at creation.
INT_PTR CVzResDlg::RunModalLoopFromTemplate()
{
    LPCDLGTEMPLATE pTemplate = m_lpDialogTemplate;
    HGLOBAL hLockedGlobal = NULL;
    HGLOBAL hResourceData = NULL;
    HINSTANCE hModule = NULL;
    if (m_lpszTemplateName != NULL) {
        HRSRC hResource = NULL;
        hModule = g_ResourceManager->FindResourceHandle(RT_DIALOG, m_lpszTemplateName, NULL, &hResource);
        hResourceData = hModule != NULL ? ::LoadResource(hModule, hResource) : NULL;
        pTemplate = hResourceData != NULL ? static_cast<LPCDLGTEMPLATE>(::LockResource(hResourceData)) : NULL;
    } else if (m_hDialogTemplate != NULL) {
        pTemplate = static_cast<LPCDLGTEMPLATE>(::GlobalLock(m_hDialogTemplate));
        // Remembered only when the lock succeeded, so that each unlock below matches a lock.
        if (pTemplate != NULL)
            hLockedGlobal = m_hDialogTemplate;
    }
    if (pTemplate == NULL) {
        if (hResourceData != NULL)
            ::FreeResource(hResourceData);
        return -1;
    }

    // The callback makes the modal run create its window through this class's own steps, so modal
    // and modeless dialogs get the same template adjustment, layout and error handling.
    const INT_PTR nResult = RunModalIndirect(
        pTemplate, hModule, [](CDialog& dialog, LPCDLGTEMPLATE lpTemplate, CWnd* pParentWnd, HINSTANCE hInst) {
            return static_cast<CVzResDlg&>(dialog).CreateDlgIndirectViaResourceManager(lpTemplate, pParentWnd,
                                                                                        hInst);
        });
    // Released only after the modal run has ended, because the template is in use during it.
    if (hLockedGlobal != NULL)
        ::GlobalUnlock(hLockedGlobal);
    if (hResourceData != NULL)
        ::FreeResource(hResourceData);
    return nResult;
}

// ---- initialisation ----

BOOL CVzResDlg::stat_InitDialogThroughResourceManager(CDialog& dialog, LPCTSTR lpszKeptTemplateName,
                                                      BOOL (*pfnCallBase)(CDialog& dialog))
{
    // Data a control refuses stops the walk but not the dialog: it opens with what was filled in.
    // Data given with an in-memory template runs here too: hidden from the framework below, it would
    // otherwise never run.
    if (lpszKeptTemplateName != NULL) {
        // Named data takes the place of a data pointer. Since this happens before the pointer is
        // saved below, the dialog is left with null afterwards too.
        dialog.m_lpDialogInit = NULL;
        stat_ExecuteDlgInitFromResourceManager(dialog.GetSafeHwnd(), lpszKeptTemplateName);
    } else if (dialog.m_lpDialogInit != NULL) {
        dialog.ExecuteDlgInit(dialog.m_lpDialogInit);
    }
    // The framework would run the template's dialog-init data a second time.
    const LPCTSTR lpszTemplateName = dialog.m_lpszTemplateName;
    // Both fields are hidden only for the base call and put back on the normal and the throwing
    // path, so later code finds the template name again.
    void* const lpDialogInit = dialog.m_lpDialogInit;
    dialog.m_lpszTemplateName = NULL;
    dialog.m_lpDialogInit = NULL;
    BOOL bResult = FALSE;
    try {
        bResult = pfnCallBase(dialog);
    } catch (...) {
        dialog.m_lpszTemplateName = lpszTemplateName;
        dialog.m_lpDialogInit = lpDialogInit;
        throw;
    }
    dialog.m_lpszTemplateName = lpszTemplateName;
    dialog.m_lpDialogInit = lpDialogInit;
    return bResult;
}

BOOL CVzResDlg::OnInitDialog()
{
    return stat_InitDialogThroughResourceManager(*this, m_lpszKeptTemplateName, [](CDialog& dialog) {
        // The qualified name calls the base version directly. A plain virtual call would come back
        // to this override and recurse without end.
        return static_cast<CVzResDlg&>(dialog).CDialog::OnInitDialog();
    });
}

void CVzResDlg::OnActivate(UINT, CWnd*, BOOL)
{
    // Kept from the default dialog processing on purpose.
}

// ---- dialog units ----

int CVzResDlg::DialogUnitsToPixelsX(int nUnits)
{
    // Measures 1000 units once, in both directions, and scales from that, which loses less to
    // rounding than mapping small values. If 1000 units are 1750 pixels, 10 units give 17.5, which
    // MulDiv rounds to 18.
    if (m_nCachedPixelsX1000 == 0) {
        CRect rect(0, 0, 1000, 1000);
        MapDialogRect(&rect);
        m_nCachedPixelsX1000 = rect.Width();
        m_nCachedPixelsY1000 = rect.Height();
    }
    return ::MulDiv(nUnits, m_nCachedPixelsX1000, 1000);
}

int CVzResDlg::DialogUnitsToPixelsY(int nUnits)
{
    // Either method fills both caches, so whichever runs first spares the other its measurement.
    if (m_nCachedPixelsY1000 == 0) {
        CRect rect(0, 0, 1000, 1000);
        MapDialogRect(&rect);
        m_nCachedPixelsX1000 = rect.Width();
        m_nCachedPixelsY1000 = rect.Height();
    }
    return ::MulDiv(nUnits, m_nCachedPixelsY1000, 1000);
}

// ---- theme bridge ----

void CVzResDlg::OnPaintManagerChanged(CVzPaintManager*)
{
    // Child dialogs, dialogs without a parent or owner, and those with no window yet are left
    // alone. For the rest, SWP_FRAMECHANGED has the frame worked out again without moving,
    // resizing or activating the window, and the redraw then covers the children too.
    if (m_hWnd == NULL || !::IsWindow(m_hWnd) || ::GetParent(m_hWnd) == NULL || !(GetStyle() & WS_POPUP))
        return;
    ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                       SWP_NOOWNERZORDER);
    ::RedrawWindow(m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
