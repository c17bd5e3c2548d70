// Dialog template replacement: the resource dialogs ask the theme after the resource manager; the base
// theme offers none, so the dialog keeps its template (with the resource manager's font substitution).
#include "toolkit/paint/VzPaintManager.h"

LPCDLGTEMPLATE CVzPaintManager::AdjustDialogTemplate(LPCDLGTEMPLATE pTemplate, CWnd* pWnd, bool bWizard,
                                                      LPARAM lReserved)
{
    return nullptr;
}
