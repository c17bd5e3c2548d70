// CVzGridCellHeader: the cell of the grid's header rows and columns: a provider-stored caption with
// the extent, proportion, colour, font and join layers. It never counts as empty, so its caption is
// always shown.
#pragma once

#include "toolkit/grid/cells/model/VzGCC.h"
#include "toolkit/grid/cells/model/VzGCE.h"
#include "toolkit/grid/cells/model/VzGCF.h"
#include "toolkit/grid/cells/model/VzGCJ.h"
#include "toolkit/grid/cells/model/VzGCP.h"
#include "toolkit/grid/cells/text/VzGridCellStringDM.h"

using CVzGridCellHeaderBase = CVzGCJ<CVzGCF<CVzGCC<CVzGCP<CVzGCE<CVzGridCellStringDM>>>>>;

class CVzGridCellHeader : public CVzGridCellHeaderBase
{
    DECLARE_SERIAL(CVzGridCellHeader)
public:
    explicit CVzGridCellHeader(CVzGridDataProvider* pDataProvider = nullptr);

    bool IsEmpty() const override { return false; }
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
};
