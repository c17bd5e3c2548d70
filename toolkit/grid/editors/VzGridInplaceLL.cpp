/*
 * Runs a latitude/longitude editor over a grid cell and passes its position to the cell as text.
 * CreateEditor loads the cell's settings and records the starting text. From then until the ending
 * begins, OnValueChanging formats each proposed position and CheckWithCell puts it to the cell.
 * ReportEnd hands over the last accepted text, with bApply telling whether to store it.
 */
#include "toolkit/grid/editors/VzGridInplaceLL.h"

#include "toolkit/grid/cells/geo/VzGridCellLL.h"

CVzGridInplaceLL::CVzGridInplaceLL(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                                   const CRect& rcEditor, int nPrevColumn, int nPrevRow)
    : CVzGIED<CVzLLEditWnd>(hWndParent, place, pCell, rcEditor, nPrevColumn, nPrevRow)
{
}

bool CVzGridInplaceLL::CreateEditor()
{
    auto* pPosition = dynamic_cast<CVzGridCellLL*>(m_pCell);
    // The tests run left to right, so the window is created last, once the grid, the cell type and
    // the font are there. A null m_pCell fails here too, since the cast then gives null.
    if (!m_pGrid || !m_pGrid->GetSafeHwnd() || !pPosition || !MakeEditorFont() || !CreateEditorWindow()) {
        if (m_hWnd)
            DestroyWindow();
        delete this;
        return false;
    }
    // The settings are copied without their checks; the text mode then rebuilds the row.
    Assign(*pPosition);
    SetTextMode(pPosition->GetTextMode());
    pPosition->GetText(m_strInitial);
    m_strAccepted = m_strInitial;
    FinishCreation();
    return true;
}

bool CVzGridInplaceLL::CheckWithCell(CString& strText, bool bEnding)
{
    // The handle is kept in a local because the members cannot be read once the hook has destroyed
    // the editor.
    const HWND hWnd = m_hWnd;
    if (!m_pCell || !m_pCell->OnEditNotify(m_place, hWnd, m_strInitial, m_strAccepted, strText, bEnding))
        return false;
    // The cell's hook may have ended the edit and with it this object.
    if (::IsWindow(hWnd))
        m_strAccepted = strText;
    return true;
}

bool CVzGridInplaceLL::ValidateValue(bool bEnding)
{
    CString strText;
    CVzLLBaseControlProperties::GetText(strText);
    return CheckWithCell(strText, bEnding);
}

bool CVzGridInplaceLL::OnValueChanging(double dOldLongitude, double dNewLongitude, double dOldLatitude,
                                       double dNewLatitude, CVzLLBaseControlProperties* pSource)
{
    // While the window is being set up or is ending, the cell is not asked and the change goes
    // straight to the base.
    if (!m_bCreating && !IsEnding()) {
        CString strText =
            VzLL::FormatLatLong(dNewLongitude, dNewLatitude, GetTextMode(), GetTextStyle(), GetFiller());
        if (!CheckWithCell(strText, false))
            return false;
    }
    return CVzLLBaseControlProperties::OnValueChanging(dOldLongitude, dNewLongitude, dOldLatitude,
                                                       dNewLatitude, pSource);
}

void CVzGridInplaceLL::ReportEnd(HWND hWndEditor, bool bApply)
{
    if (m_pCell)
        m_pCell->OnEditComplete(m_place, hWndEditor, m_strAccepted, bApply);
}
