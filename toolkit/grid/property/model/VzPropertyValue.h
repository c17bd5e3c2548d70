// CVzPropertyValue: one property, holding the cell with its current value (which also decides how the
// grid edits it) and the cell with its default. The value is modified while the two differ; apply
// writes an edited cell into the value cell and reset writes the default back.
#pragma once

#include "toolkit/grid/property/model/VzPropertyItem.h"

class CVzPropertyValue : public CVzPropertyItem
{
    DECLARE_SERIAL(CVzPropertyValue)
public:
    // The cells are taken over, or cloned when asked; a new value starts collapsed.
    explicit CVzPropertyValue(LPCTSTR pszName = nullptr, CVzGridCell* pValueCell = nullptr,
                              CVzGridCell* pDefaultCell = nullptr, bool bCloneValueCell = false,
                              bool bCloneDefaultCell = false);
    // Deletes both cells.
    ~CVzPropertyValue() override;

    void ResetDefaultFromValue() override;
    void ResetValueFromDefault() override;
    CVzGridCell* GetDefaultCell() override { return m_pDefaultCell; }
    bool SetDefaultCell(CVzGridCell* pCell, bool bClone) override;
    CVzGridCell* GetValueCell() override { return m_pValueCell; }
    bool SetValueCell(CVzGridCell* pCell, bool bClone) override;
    CString GetDefaultText() override;
    CString GetValueText() override;
    // The default cell differs from a distinct value cell.
    bool IsModified() override;
    // Applies the default cell (an override of apply runs) and refreshes the enclosing compounds.
    bool ResetToDefault() override;

    // Makes a cell of the class the value cell; failures leave whatever value cell there is.
    CVzGridCell* CreateValueCell(CRuntimeClass* pCellClass);

protected:
    // The replace rule of both cell members.
    static bool ReplaceCell(CVzGridCell*& pMember, CVzGridCell* pCell, bool bClone);
    // A cell's text with its hidden-text bit ignored, trimmed of blanks and line breaks.
    static CString TrimmedCellText(CVzGridCell* pCell, bool bIgnoreHidden);

private:
    CVzGridCell* m_pDefaultCell = nullptr;
    CVzGridCell* m_pValueCell = nullptr;
};
