/*
 * Keeps an integer position in the variant base's value, and beside it the steps and range for a
 * trackbar editor. CreateInplaceEditor opens that editor, and OnSliderEditComplete takes its
 * result back and informs the grid. SetPosition stores the number as given, without consulting the
 * range.
 */
#include "toolkit/grid/cells/numbers/VzGridCellSlider.h"

#include "framework/include/AfxArchive.h"
#include "toolkit/grid/cells/model/VzGridCellOwnEditor.h"
#include "toolkit/grid/editors/VzGridInplaceSlider.h"

IMPLEMENT_SERIAL(CVzGridCellSlider, CVzGridCellVariant, VERSIONABLE_SCHEMA | 1)

CVzGridCellSlider::CVzGridCellSlider(CVzGridDataProvider* pDataProvider) : CVzGridCellVariant(pDataProvider)
{
    // Starts the value as a VT_I4, the one type GetPosition reads.
    SetPosition(0);
}

int CVzGridCellSlider::GetPosition() const
{
    const VARIANT& value = GetValue();
    // No conversion is tried: a VT_R8 of 5.0 answers 0, not 5.
    return value.vt == VT_I4 ? int(value.lVal) : 0;
}

int CVzGridCellSlider::SetPosition(int nPosition)
{
    const int nOld = GetPosition();
    AssignLong(nPosition, VT_I4);
    return nOld;
}

void CVzGridCellSlider::Serialize(CArchive& ar)
{
    CVzGridCellVariant::Serialize(ar);
    // These fields are read back in the order they were written, so moving or adding one changes
    // the archive layout.
    VzSerializeValue(ar, m_nLineSize);
    VzSerializeValue(ar, m_nPageSize);
    VzSerializeValue(ar, m_nMinimum);
    VzSerializeValue(ar, m_nMaximum);
}

void CVzGridCellSlider::Assign(const CVzGridCell& other)
{
    CVzGridCellVariant::Assign(other);
    if (&other == this)
        return;
    if (const auto* pSlider = dynamic_cast<const CVzGridCellSlider*>(&other)) {
        m_nLineSize = pSlider->m_nLineSize;
        m_nPageSize = pSlider->m_nPageSize;
        m_nMinimum = pSlider->m_nMinimum;
        m_nMaximum = pSlider->m_nMaximum;
        return;
    }
    m_nLineSize = kDefaultLineSize;
    m_nPageSize = kDefaultPageSize;
    m_nMinimum = kDefaultMinimum;
    m_nMaximum = kDefaultMaximum;
}

HWND CVzGridCellSlider::CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent,
                                            const CRect& rcEditor, int nPrevColumn, int nPrevRow)
{
    return VzCreateOwnCellEditor<CVzGridInplaceSlider>(this, place, hWndParent, rcEditor, nPrevColumn,
                                                       nPrevRow);
}

void CVzGridCellSlider::OnSliderEditComplete(const GridCellPlace& place, HWND hWndEditor, int nPosition,
                                             bool bApply)
{
    // The position is stored before the grid's hook runs, so a handler that reads the cell finds
    // the new value. A cancelled edit reaches the hook too, with bApply false and the old position
    // still in the cell.
    if (bApply)
        SetPosition(nPosition);
    if (place.pGrid)
        place.pGrid->OnSliderEditCompleteHook(this, place, hWndEditor, nPosition, bApply);
}
