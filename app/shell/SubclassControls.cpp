#include "app/shell/SubclassControls.h"

#include "toolkit/controls/dialogs/VzSubclassChildControls.h"

void SubclassAllControlsDynamically(HWND hDialog)
{
    if (hDialog == nullptr || !::IsWindow(hDialog))
        return;
    SubclassChildControls(hDialog);
}
