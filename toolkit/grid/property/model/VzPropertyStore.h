// CVzPropertyStore: the root category of one property tree, the unit a property grid control shows.
// The store owns the tree; the control only points to it.
#pragma once

#include "toolkit/grid/property/model/VzPropertyCategory.h"

class CVzPropertyStore : public CVzPropertyCategory
{
    DECLARE_SERIAL(CVzPropertyStore)
public:
    explicit CVzPropertyStore(LPCTSTR pszName = nullptr) : CVzPropertyCategory(pszName) {}
};
