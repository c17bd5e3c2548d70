// CMiscStore: the property store of the miscellaneous parameters page ("All parameters"), one row per
// shown parameter (CPropSelectMisc or CPropValueMisc). The page fills and reads it.
#pragma once

#include "toolkit/grid/property/model/VzPropertyStore.h"

class CMiscStore : public CVzPropertyStore
{
public:
    static constexpr wchar_t kName[] = L"All parameters";

    CMiscStore() : CVzPropertyStore(kName) {}

    void RemoveAll() { RemoveItems(0, -1); }
};
