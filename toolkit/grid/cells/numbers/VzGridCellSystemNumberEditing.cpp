// The system number and currency cells' in-place editors: the locale number and currency edits.
#include "VzGridCellSystemNumber.h"

#include "VzGridInplaceEditSystemCurrency.h"
#include "VzGridInplaceEditSystemNumber.h"

namespace {

template <class TEditor>
HWND CreateNumberEditor(CVzGridCell* pCell, const GridCellPlace& place, HWND hWndParent,
                        const CRect& rcEditor, int nPrevColumn, int nPrevRow)
{
    try {
        auto* pEditor = new TEditor(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow);
        // A failed creation has deleted the editor.
        if (!pEditor->CreateEditor())
            return nullptr;
        return pEditor->GetSafeHwnd();
    } catch (CException* e) {
        e->Delete();
    }
    return nullptr;
}

} // namespace

HWND CVzGridCellSystemNumber::CreateInplaceEdit(const GridCellPlace& place, HWND hWndParent,
                                                const CRect& rcEditor, int nPrevColumn, int nPrevRow)
{
    return CreateNumberEditor<CVzGridInplaceEditSystemNumber>(this, place, hWndParent, rcEditor, nPrevColumn,
                                                              nPrevRow);
}

HWND CVzGridCellSystemCurrency::CreateInplaceEdit(const GridCellPlace& place, HWND hWndParent,
                                                  const CRect& rcEditor, int nPrevColumn, int nPrevRow)
{
    return CreateNumberEditor<CVzGridInplaceEditSystemCurrency>(this, place, hWndParent, rcEditor,
                                                                nPrevColumn, nPrevRow);
}
