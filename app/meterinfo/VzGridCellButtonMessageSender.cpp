/*
 * Turns a button press in a grid cell into a grid action whose code is the cell's user data.
 */
#include "app/meterinfo/VzGridCellButtonMessageSender.h"

#include "app/meterinfo/MeterInfoTarget.h"

IMPLEMENT_SERIAL(CVzGridCellButtonMessageSender, CVzGridCellButton, VERSIONABLE_SCHEMA | 1)

CVzGridCellButtonMessageSender::CVzGridCellButtonMessageSender(CVzGridDataProvider* pDataProvider)
    : CVzGridCellButton(pDataProvider)
{
}

void CVzGridCellButtonMessageSender::OnButtonPressed(const GridCellPlace& place, int nKind,
                                                     const CRect& rcButton)
{
    // Checked before the base call, so a refused press neither reaches the toolkit's handling nor
    // sends an action.
    if ((GetStyle() & kVzCellStyleReadOnly) != 0 || IsDisabled())
        return;
    CVzGridCellButton::OnButtonPressed(place, nKind, rcButton);
    SendGridAction(GetUserData());
}
