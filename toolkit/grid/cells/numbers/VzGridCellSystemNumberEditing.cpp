// The system number and currency cells' in-place editors: the locale number and currency edits.
#include "toolkit/grid/cells/numbers/VzGridCellSystemNumber.h"

#include "toolkit/grid/cells/model/VzGridCellOwnEditor.h"
#include "toolkit/grid/editors/VzGridInplaceEditSystemCurrency.h"
#include "toolkit/grid/editors/VzGridInplaceEditSystemNumber.h"

// Picks the editor window by the kind the cell reports. GetKind is virtual, so the currency class,
// which answers 1, gets the currency edit, and a cell answering anything else gets the number
// edit. Both branches hand VzNewCellEditor the same arguments, the cell itself first.
HWND CVzGridCellSystemNumberCurrencyBase::CreateInplaceEdit(const GridCellPlace& place, HWND hWndParent,
                                                            const CRect& rcEditor, int nPrevColumn,
                                                            int nPrevRow)
{
    if (GetKind() == 1)
        return VzNewCellEditor<CVzGridInplaceEditSystemCurrency>(this, place, hWndParent, rcEditor,
                                                                 nPrevColumn, nPrevRow);
    return VzNewCellEditor<CVzGridInplaceEditSystemNumber>(this, place, hWndParent, rcEditor, nPrevColumn,
                                                           nPrevRow);
}
