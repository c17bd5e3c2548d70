// CVzPropertyGridCellCompound: the value and default cell of a compound property, a text cell that
// holds the parts' texts joined by the list separator. The compound splits an edited text back into
// its parts.
#pragma once

#include "toolkit/grid/cells/text/VzGridCellString.h"

class CVzPropertyGridCellCompound : public CVzGridCellString
{
    DECLARE_SERIAL(CVzPropertyGridCellCompound)
public:
    explicit CVzPropertyGridCellCompound(CVzGridDataProvider* pDataProvider = nullptr)
        : CVzGridCellString(pDataProvider)
    {
    }

    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
};
