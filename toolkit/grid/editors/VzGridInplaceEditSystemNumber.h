// CVzGridInplaceEditSystemNumber: the in-place editor of the system number cells: the plain in-place
// edit's behaviour over the locale number edit, which starts from the cell's number and settings
// rather than from its shown text.
#pragma once

#include "VzEditSystemNumber.h"
#include "VzGridInplaceEdit.h"

class CVzEditSystemNumberCurrencyBase;

// Hands a system number or currency cell's range, sign rule, value and digit counts to the edit; a
// cell of another kind leaves the edit its own defaults.
void VzHandCellNumberToEdit(CVzEditSystemNumberCurrencyBase& edit, const CVzGridCell* pCell);

class CVzGridInplaceEditSystemNumber : public CVzGridInplaceEditOf<CVzEditSystemNumber>
{
public:
    using CVzGridInplaceEditOf<CVzEditSystemNumber>::CVzGridInplaceEditOf;

protected:
    void FillEditor() override;
};
