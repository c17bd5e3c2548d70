// The ribbon options dialog: opening with its pages, showing a page, OK and Cancel.
#include "toolkit/ribbon/options/VzRibbonOptionsDialog.h"

#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/core/commands/VzCmdManagerAutoPtr.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/options/VzRibbonOptionsPage.h"
#include "toolkit/ribbon/res/RibbonResources.h"


// Shows the option pages of a ribbon bar as child windows of one dialog and passes OK or Cancel on
// to them. Open lets the bar register its page classes, creates the pages over the placeholder's
// area, initialises them and selects one; when it reports failure, the dialog ends with IDABORT.
// GetPages collects the pages from the child windows each time, so their z-order is the page
// order. If the bar has a command profile, the dialog belongs to it from opening until WM_DESTROY.
IMPLEMENT_DYNCREATE(CVzRibbonOptionsDialog, CVzResizableDialog)

CVzRibbonOptionsDialog::CVzRibbonOptionsDialog(UINT nInitialPageId, CVzRibbonBar* pRibbonBar, CWnd* pParent)
    : CVzNCW<CVzResizableDialog>(kIddRibbonOptions, pParent), m_nInitialPageId(nInitialPageId),
      m_pRibbonBar(pRibbonBar)
{
}

void CVzRibbonOptionsDialog::DoDataExchange(CDataExchange* pDX)
{
    // The base OnInitDialog triggers this exchange, so the four control members have no window
    // before that call in Open.
    CVzNCW<CVzResizableDialog>::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_wndOk);
    DDX_Control(pDX, IDCANCEL, m_wndCancel);
    DDX_Control(pDX, IDC_VZ_RIBBON_OPTIONS_PLACEHOLDER, m_wndPlaceholder);
    DDX_Control(pDX, IDC_VZ_RIBBON_OPTIONS_TABS, m_wndTabs);
}

void CVzRibbonOptionsDialog::GetPages(CArray<CVzRibbonOptionsPage*, CVzRibbonOptionsPage*>& arrPages) const
{
    arrPages.RemoveAll();
    if (!m_hWnd)
        return;
    // Walks the direct children from the top of the z-order down. Controls that are not option
    // pages fail the cast and are skipped.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (auto* pPage = DYNAMIC_DOWNCAST(CVzRibbonOptionsPage, CWnd::FromHandlePermanent(hChild)))
            arrPages.Add(pPage);
}

void CVzRibbonOptionsDialog::ShowPage(CVzRibbonOptionsPage* pPage)
{
    if (!m_hWnd || !pPage || !pPage->m_hWnd)
        return;
    // The new page is shown before the others are hidden, so the area is not left empty in
    // between.
    pPage->ShowWindow(SW_SHOW);
    CArray<CVzRibbonOptionsPage*, CVzRibbonOptionsPage*> arrPages;
    GetPages(arrPages);
    for (INT_PTR i = 0; i < arrPages.GetSize(); ++i)
        if (arrPages[i] != pPage)
            arrPages[i]->ShowWindow(SW_HIDE);
}

bool CVzRibbonOptionsDialog::CreatePages(const CRect& rcPageArea, CVzRibbonOptionsPage*& pShown)
{
    CWnd* pAfter = &m_wndTabs;
    for (INT_PTR i = 0; i < m_arrPageClasses.GetSize(); ++i) {
        CRuntimeClass* pClass = m_arrPageClasses[i];
        // One unusable class fails the whole set. Pages already created are child windows and go
        // with the dialog.
        if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CVzRibbonOptionsPage)))
            return false;
        // The page deletes itself when its window goes, also when its creation fails after the window
        // was made: it is not deleted here.
        auto* pPage = static_cast<CVzRibbonOptionsPage*>(pClass->CreateObject());
        if (!pPage || !pPage->Create(pPage->GetPageTemplateId(), this))
            return false;
        // Found by its template id, as the initial page is.
        pPage->SetDlgCtrlID(int(pPage->GetPageTemplateId()));
        pPage->ShowWindow(SW_HIDE);
        if (!m_wndTabs.AddPage(pPage, nullptr, false))
            return false;
        // The first page is the fallback, and the initial page replaces it. With template ids 10,
        // 20 and 30 and initial id 20, the choice goes from 10 to 20 and stays there.
        if (!pShown || pPage->GetPageTemplateId() == m_nInitialPageId)
            pShown = pPage;
        // Placing each page right behind the previous one makes GetPages return them in the order
        // of their classes.
        pPage->SetWindowPos(pAfter, rcPageArea.left, rcPageArea.top, rcPageArea.Width(), rcPageArea.Height(),
                            SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        AnchorControl(pPage->m_hWnd, {0, 0}, {100, 100});
        pAfter = pPage;
    }
    return true;
}

BOOL CVzRibbonOptionsDialog::OnInitDialog()
{
    if (Open())
        return TRUE;
    // A dialog that cannot show its pages does not appear.
    EndDialog(IDABORT);
    return FALSE;
}

bool CVzRibbonOptionsDialog::Open()
{
    // The base call comes last in the test, so the controls are attached only for a bar that has a
    // window.
    if (!m_pRibbonBar || !m_pRibbonBar->m_hWnd || !CVzNCW<CVzResizableDialog>::OnInitDialog())
        return false;
    m_wndTabs.RemoveAllPages();
    // The name is kept because WindowProc uses it to tell whether the dialog has to leave the
    // profile. Without a profile it stays empty.
    if (LPCTSTR lpszProfile = g_CmdManager->ProfileNameFromWnd(m_pRibbonBar->m_hWnd)) {
        m_strProfileName = lpszProfile;
        g_CmdManager->ProfileWndAdd(lpszProfile, m_hWnd);
    }

    // OK and Cancel centred in the band under the page area.
    CRect rcLabel, rcOk, rcClient;
    // In client coordinates this rectangle serves twice: its bottom edge places the buttons, and
    // the whole of it is the area given to the pages.
    m_wndPlaceholder.GetWindowRect(rcLabel);
    ScreenToClient(rcLabel);
    m_wndOk.GetWindowRect(rcOk);
    ScreenToClient(rcOk);
    GetClientRect(rcClient);
    // With the page area ending at 300, a client bottom of 350 and an OK button 24 high at 310,
    // the target top is 300 + (50 - 24) / 2 = 313, so d is 3. Both buttons move by d, which keeps
    // their relative position.
    if (const int d = rcLabel.bottom + (rcClient.bottom - rcLabel.bottom - rcOk.Height()) / 2 - rcOk.top) {
        for (CWnd* pButton : {static_cast<CWnd*>(&m_wndOk), static_cast<CWnd*>(&m_wndCancel)}) {
            CRect rc;
            pButton->GetWindowRect(rc);
            ScreenToClient(rc);
            pButton->SetWindowPos(nullptr, rc.left, rc.top + d, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    CWnd* pOwner = CVzControlBar::stat_GetNonChildAncestor(m_pRibbonBar);
    // The owner's window icon is preferred, then the icon of its class, then a system icon. All
    // three are borrowed handles, so none is destroyed here.
    HICON hIcon = pOwner ? HICON(pOwner->SendMessage(WM_GETICON, ICON_BIG, 0)) : nullptr;
    if (!hIcon && pOwner)
        hIcon = HICON(::GetClassLongPtr(pOwner->m_hWnd, GCLP_HICON));
    if (!hIcon)
        hIcon = ::LoadIcon(nullptr, IDI_WINLOGO);
    SendMessage(WM_SETICON, ICON_BIG, LPARAM(hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, LPARAM(hIcon));

    // Anchors are percentages of the client area: the tabs grow only in height, the placeholder in
    // both directions, and the buttons follow the bottom right corner.
    AnchorControlById(IDC_VZ_RIBBON_OPTIONS_TABS, {0, 0}, {0, 100});
    AnchorControlById(IDC_VZ_RIBBON_OPTIONS_PLACEHOLDER, {0, 0}, {100, 100});
    AnchorControlById(IDOK, {100, 100});
    AnchorControlById(IDCANCEL, {100, 100});
    CRect rcWindow;
    GetWindowRect(rcWindow);
    // The smallest size derives from the opening size: 600 by 480 gives 500 by 420.
    m_sizeMinTrack = CSize(::MulDiv(rcWindow.Width(), 5, 6), ::MulDiv(rcWindow.Height(), 7, 8));
    m_bMinTrackSizeValid = true;

    // Must precede CreatePages, which works through the registered classes.
    m_pRibbonBar->RegisterOptionsPages(this);
    CVzRibbonOptionsPage* pShown = nullptr;
    if (!CreatePages(rcLabel, pShown))
        return false;
    CArray<CVzRibbonOptionsPage*, CVzRibbonOptionsPage*> arrPages;
    GetPages(arrPages);
    // All page windows exist before the first OnPageInit runs. One refusal abandons the dialog.
    for (INT_PTR i = 0; i < arrPages.GetSize(); ++i)
        if (!arrPages[i]->OnPageInit())
            return false;
    if (!m_nInitialPageId)
        m_nInitialPageId = kIddRibbonOptionsCustomizeQATB;
    // This lookup works because CreatePages gave each page its template id as control id. An id
    // that matches no page falls back to the first one.
    auto* pInitial = DYNAMIC_DOWNCAST(CVzRibbonOptionsPage, GetDlgItem(int(m_nInitialPageId)));
    if (!pInitial && !arrPages.IsEmpty())
        pInitial = arrPages[0];
    if (pInitial)
        m_wndTabs.SelectPage(pInitial);
    m_wndTabs.UpdateScrollBars();
    // Without any page the placeholder stays visible.
    if (pShown) {
        m_wndPlaceholder.ShowWindow(SW_HIDE);
        ShowPage(pShown);
    }
    if (!m_strPlacementSection.IsEmpty() && !m_strPlacementEntry.IsEmpty())
        EnableSaveRestore(m_strPlacementSection, m_strPlacementEntry, false);
    // Minimising is switched off in both places, the system menu and the caption; the frame change
    // makes the caption follow the new style.
    if (!(m_pRibbonBar->m_dwBarOptions & CVzRibbonBar::kOptionDialogFlag)) {
        if (CMenu* pMenu = GetSystemMenu(FALSE))
            pMenu->EnableMenuItem(SC_MINIMIZE, MF_BYCOMMAND | MF_DISABLED);
        ModifyStyle(WS_MINIMIZEBOX, 0, SWP_FRAMECHANGED);
    }
    return true;
}

void CVzRibbonOptionsDialog::OnOK()
{
    CArray<CVzRibbonOptionsPage*, CVzRibbonOptionsPage*> arrPages;
    GetPages(arrPages);
    // Pages apply while their windows still exist, since GetPages finds them through these. Their
    // outcome is not consulted, so the dialog closes in any case.
    for (INT_PTR i = 0; i < arrPages.GetSize(); ++i)
        arrPages[i]->OnPageApply();
    CVzNCW<CVzResizableDialog>::OnOK();
}

void CVzRibbonOptionsDialog::OnCancel()
{
    CArray<CVzRibbonOptionsPage*, CVzRibbonOptionsPage*> arrPages;
    GetPages(arrPages);
    // Pages are told before the base class ends the dialog, for the same reason as in OnOK.
    for (INT_PTR i = 0; i < arrPages.GetSize(); ++i)
        arrPages[i]->OnPageCancel();
    CVzNCW<CVzResizableDialog>::OnCancel();
}

LRESULT CVzRibbonOptionsDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Done before the base class handles the message, while m_hWnd is still valid. The second
    // lookup skips a dialog that has already left the profile.
    if (message == WM_DESTROY && !m_strProfileName.IsEmpty() && g_CmdManager->ProfileNameFromWnd(m_hWnd))
        g_CmdManager->ProfileWndRemove(m_hWnd, false);
    return CVzNCW<CVzResizableDialog>::WindowProc(message, wParam, lParam);
}
