/*
 * Starts a masked edit from a grid cell: the constructor copies the mask settings before any
 * window exists, and filling then lets the mask shape the cell's text.
 */
#include "toolkit/grid/editors/VzGridInplaceEditMasked.h"

#include "toolkit/grid/cells/text/VzGridCellStringMasked.h"

CVzGridInplaceEditMasked::CVzGridInplaceEditMasked(HWND hWndParent, const GridCellPlace& place,
                                                   CVzGridCell* pCell, const CRect& rcEditor, int nPrevColumn,
                                                   int nPrevRow)
    : CVzGridInplaceEditOf<CVzEditMasked>(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow)
{
    if (auto* pMasked = dynamic_cast<CVzGridCellStringMasked*>(pCell))
        CVzGridCellStringMasked::stat_CopyMaskSettings(*this, *pMasked);
}

void CVzGridInplaceEditMasked::FillEditor()
{
    CVzGridInplaceEditOf<CVzEditMasked>::FillEditor();
    // The text the mask shapes becomes the text the cell's validation starts from.
    ReapplyBehavior();
    CString strMasked;
    GetWindowText(strMasked);
    if (strMasked != m_strInitial) {
        m_strInitial = m_strAccepted = strMasked;
        // Sent straight to the edit control's own procedure, past this class's WindowProc, so the
        // shaped text is not handled as a change.
        CWnd::DefWindowProc(WM_SETTEXT, 0, LPARAM(LPCTSTR(strMasked)));
    }
}
