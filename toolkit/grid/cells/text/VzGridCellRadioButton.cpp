/*
 * Sets up a string cell as a radio button without an in-place editor, and reports its check state
 * as its variant value instead of its text.
 */
#include "toolkit/grid/cells/text/VzGridCellRadioButton.h"

IMPLEMENT_SERIAL(CVzGridCellRadioButton, CVzGridCellString, VERSIONABLE_SCHEMA | 1)

CVzGridCellRadioButton::CVzGridCellRadioButton(CVzGridDataProvider* pDataProvider) : CVzGridCellString(pDataProvider)
{
    ModifyStyle(kVzCheckKindRadio, kVzCheckKindMask);
    ModifyStyle(kVzStyleNoEditor, 0);
}

void CVzGridCellRadioButton::GetVariant(VARIANT& value) const
{
    VariantClear(&value);
    value.vt = VT_UI4;
    value.ulVal = (ULONG)GetCheck();
}
