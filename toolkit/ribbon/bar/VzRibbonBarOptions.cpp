// CVzRibbonBar section: the options dialog with its pages.
#include "toolkit/ribbon/bar/VzRibbonBar.h"

#include "toolkit/ribbon/options/VzRibbonOptionsDialog.h"
#include "toolkit/ribbon/options/VzRibbonOptionsPageCustomizeQATB.h"

bool CVzRibbonBar::ShowOptionsDialog(UINT nInitialPageId)
{
    if (!m_hWnd)
        return false;
    CVzRibbonOptionsDialog dialog(nInitialPageId, this, GetParent());
    // DoModal gives -1 when the dialog could not be created, so the result tells only that the
    // dialog ran: closing it with Cancel also returns true.
    return dialog.DoModal() != -1;
}

void CVzRibbonBar::RegisterOptionsPages(CVzRibbonOptionsDialog* pDialog)
{
    pDialog->m_arrPageClasses.Add(RUNTIME_CLASS(CVzRibbonOptionsPageCustomizeQATB));
}
