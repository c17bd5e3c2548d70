// CVzPropertyGridWndCategorized: the property grid view with categories as tree rows, in name order.
#pragma once

#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"

class CVzPropertyGridWndCategorized : public CVzPropertyGridWnd
{
    DECLARE_DYNCREATE(CVzPropertyGridWndCategorized)
public:
    explicit CVzPropertyGridWndCategorized(CVzPropertyGridCtrl* pCtrl = nullptr) : CVzPropertyGridWnd(pCtrl)
    {
    }
};
