// The system number and currency cells' in-place editors: the locale number and currency edits.
#include "toolkit/grid/cells/numbers/VzGridCellSystemNumber.h"

#include "toolkit/grid/cells/model/VzGridCellOwnEditor.h"
#include "toolkit/grid/editors/VzGridInplaceEditSystemCurrency.h"
#include "toolkit/grid/editors/VzGridInplaceEditSystemNumber.h"

HWND CVzGridCellSystemNumber::CreateInplaceEdit(const GridCellPlace& place, HWND hWndParent,
                                                const CRect& rcEditor, int nPrevColumn, int nPrevRow)
{
    return VzNewCellEditor<CVzGridInplaceEditSystemNumber>(this, place, hWndParent, rcEditor, nPrevColumn,
                                                           nPrevRow);
}

HWND CVzGridCellSystemCurrency::CreateInplaceEdit(const GridCellPlace& place, HWND hWndParent,
                                                  const CRect& rcEditor, int nPrevColumn, int nPrevRow)
{
    return VzNewCellEditor<CVzGridInplaceEditSystemCurrency>(this, place, hWndParent, rcEditor, nPrevColumn,
                                                             nPrevRow);
}
