/*
 * Starts a currency edit from the cell's number and, when it ends, compares the accepted text with
 * the filled one to decide whether to apply.
 */
#include "toolkit/grid/editors/VzGridInplaceEditSystemCurrency.h"

#include "toolkit/grid/editors/VzGridInplaceEditSystemNumber.h"

CVzGridInplaceEditSystemCurrency::CVzGridInplaceEditSystemCurrency(HWND hWndParent, const GridCellPlace& place,
                                                                   CVzGridCell* pCell, const CRect& rcEditor,
                                                                   int nPrevColumn, int nPrevRow)
    : CVzGridInplaceEditOf<CVzEditSystemCurrency>(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow)
{
    m_strWindowClass = VzNumberEditorWindowClass(pCell);
}

void CVzGridInplaceEditSystemCurrency::FillEditor()
{
    m_pCell->GetShownText(m_strAccepted);
    m_strInitial = m_strAccepted;
    VzHandCellNumberToEdit(*this, m_pCell);
    GetWindowText(m_strFilled);
}

void CVzGridInplaceEditSystemCurrency::CompleteEdit(bool bApply, UINT nKey)
{
    // Only the texts are compared, so a change typed and then undone by hand also ends without
    // applying; the base still completes the edit.
    CVzGridInplaceEditOf<CVzEditSystemCurrency>::CompleteEdit(bApply && m_strAccepted != m_strFilled, nKey);
}
