#include "SubclassControls.h"

#include "VzSubclassChildControls.h"

void SubclassAllControlsDynamically(HWND hDialog)
{
    if (hDialog == nullptr || !::IsWindow(hDialog))
        return;
    SubclassChildControls(hDialog);
}
