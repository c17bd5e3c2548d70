// CVzGridCellHeader: the cell of the grid's header rows and columns: a provider-stored caption with
// the extent, proportion, colour, font and join layers. It never counts as empty, so its caption is
// always shown.
#pragma once

#include "VzGCC.h"
#include "VzGCE.h"
#include "VzGCF.h"
#include "VzGCJ.h"
#include "VzGCP.h"
#include "VzGridCellStringDM.h"

using CVzGridCellHeaderBase = CVzGCJ<CVzGCF<CVzGCC<CVzGCP<CVzGCE<CVzGridCellStringDM>>>>>;

class CVzGridCellHeader : public CVzGridCellHeaderBase
{
    DECLARE_SERIAL(CVzGridCellHeader)
public:
    explicit CVzGridCellHeader(CVzGridDataProvider* pDataProvider = nullptr);

    bool IsEmpty() const override { return false; }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
};
