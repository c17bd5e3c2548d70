// CVzGridCellSlider: an integer chosen with a trackbar editor; the cell keeps the editor's line and
// page steps and its range.
#pragma once

#include "toolkit/grid/cells/numbers/VzGridCellVariant.h"

class CVzGridCellSlider : public CVzGridCellVariant
{
    DECLARE_SERIAL(CVzGridCellSlider)
public:
    static constexpr int kDefaultLineSize = 1, kDefaultPageSize = 20, kDefaultMinimum = 0,
                         kDefaultMaximum = 100;

    explicit CVzGridCellSlider(CVzGridDataProvider* pDataProvider = nullptr);

    // The variant, then line step, page step, minimum and maximum.
    void Serialize(CArchive& ar) override;
    // The variant; the four numbers of another slider cell, else the defaults.
    void Assign(const CVzGridCell& other) override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // No editor for a disabled, read-only or editor-less cell; the grid's hook first; else the slider.
    HWND CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                             int nPrevColumn, int nPrevRow) override;
    // The editor ended: applying stores the position; then the grid hears of it as of any edit.
    void OnSliderEditComplete(const GridCellPlace& place, HWND hWndEditor, int nPosition, bool bApply) override;

    // The value as a VT_I4; 0 for a value of another type.
    int GetPosition() const;
    // Stored as a VT_I4; answers the value replaced when it was a VT_I4, else 0.
    int SetPosition(int nPosition);
    int GetLineSize() const { return m_nLineSize; }
    int GetPageSize() const { return m_nPageSize; }
    int GetMinimum() const { return m_nMinimum; }
    int GetMaximum() const { return m_nMaximum; }
    void SetSteps(int nLineSize, int nPageSize)
    {
        m_nLineSize = nLineSize;
        m_nPageSize = nPageSize;
    }
    void SetRange(int nMinimum, int nMaximum)
    {
        m_nMinimum = nMinimum;
        m_nMaximum = nMaximum;
    }

private:
    int m_nLineSize = kDefaultLineSize;
    int m_nPageSize = kDefaultPageSize;
    int m_nMinimum = kDefaultMinimum;
    int m_nMaximum = kDefaultMaximum;
};
