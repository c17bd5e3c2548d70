// The system number and currency cells' in-place editors: the locale number and currency edits.
#include "VzGridCellSystemNumber.h"

#include "VzGridCellOwnEditor.h"
#include "VzGridInplaceEditSystemCurrency.h"
#include "VzGridInplaceEditSystemNumber.h"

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
