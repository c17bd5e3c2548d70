// CVzGridInplaceEditSystemNumber: the in-place editor of the system number cells: the plain in-place
// edit's behaviour over the locale number edit, which starts from the cell's number and settings
// rather than from its shown text.
#pragma once

#include "toolkit/controls/edits/VzEditSystemNumber.h"
#include "toolkit/grid/editors/VzGridInplaceEdit.h"

class CVzEditSystemNumberCurrencyBase;

// Hands a system number or currency cell's digit counts, sign rule, part colours (to a rich editor
// only), range and value to the edit; a cell of another kind leaves the edit its own defaults.
void VzHandCellNumberToEdit(CVzEditSystemNumberCurrencyBase& edit, const CVzGridCell* pCell);
// The window class of a number editor: a rich edit, which shows the part colours, when the cell asks
// for one (and the library loads), else a plain edit.
LPCTSTR VzNumberEditorWindowClass(const CVzGridCell* pCell);

class CVzGridInplaceEditSystemNumber : public CVzGridInplaceEditOf<CVzEditSystemNumber>
{
public:
    CVzGridInplaceEditSystemNumber(HWND hWndParent, const GridCellPlace& place, CVzGridCell* pCell,
                                   const CRect& rcEditor, int nPrevColumn, int nPrevRow);

    // An edit left as it was filled stores nothing: the window shows the cell's value in the edit's
    // form, and storing that form would replace the cell's exact value.
    void CompleteEdit(bool bApply, UINT nKey) override;

protected:
    void FillEditor() override;

private:
    // The window's text once filled from the cell.
    CString m_strFilled;
};
