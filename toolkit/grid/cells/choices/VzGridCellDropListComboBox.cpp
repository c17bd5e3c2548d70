#include "VzGridCellDropListComboBox.h"

#include "VzCheckState.h"

IMPLEMENT_SERIAL(CVzGridCellDropListComboBox, CVzGridCellComboBox, VERSIONABLE_SCHEMA | 1)

CVzGridCellDropListComboBox::CVzGridCellDropListComboBox(CVzGridDataProvider* pDataProvider)
    : CVzGridCellComboBox(pDataProvider)
{
    ModifyStyle(kVzStyleNoEditor, 0);
}
