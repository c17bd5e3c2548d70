#include "toolkit/grid/cells/model/VzCellArchiveSchema.h"

#include "framework/include/AfxArchive.h"

UINT VzLoadedCellSchema(CArchive& ar, UINT nCurrent)
{
    // GetObjectSchema hands the schema to one reader only; put it back for the next layer.
    const UINT nSchema = ar.GetObjectSchema();
    ar.SetObjectSchema(nSchema);
    if (nSchema == UINT(-1))
        return nCurrent;
    if (nSchema == 0 || nSchema > nCurrent)
        AfxThrowArchiveException(CArchiveException::badSchema);
    return nSchema;
}
