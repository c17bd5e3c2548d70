// CVzPropertyGridWndSorted: the property grid view with every value in one list in name order and
// compound parts nested under their compound; categories get no rows.
#pragma once

#include "toolkit/grid/property/windows/VzPropertyGridWnd.h"

class CVzPropertyGridWndSorted : public CVzPropertyGridWnd
{
    DECLARE_DYNCREATE(CVzPropertyGridWndSorted)
public:
    static constexpr int kSortedNameIndent = 14;

    explicit CVzPropertyGridWndSorted(CVzPropertyGridCtrl* pCtrl = nullptr);
    void FillRows(CVzPropertyItem* pItem, CVzPropertyItem* pParent) override;
};
