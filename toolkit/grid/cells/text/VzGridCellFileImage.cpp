/*
 * Shows the icon file named by the cell's text in a framed box. The constructor only presets the
 * file filter; PaintIcon reads the text and loads the file again on each paint, so no icon is
 * cached.
 */
#include "toolkit/grid/cells/text/VzGridCellFileImage.h"

#include "toolkit/grid/windows/VzGridWnd.h"

IMPLEMENT_SERIAL(CVzGridCellFileImage, CVzGridCellFile, VERSIONABLE_SCHEMA | 1)

CVzGridCellFileImage::CVzGridCellFileImage(CVzGridDataProvider* pDataProvider)
    : CVzGridCellFile(pDataProvider)
{
    SetFilter(kIconFilter);
}

void CVzGridCellFileImage::PaintIcon(CDC& dc, const GridCellPlace& place, const CRect& rcIcon)
{
    if (rcIcon.IsRectEmpty())
        return;
    // FillSolidRect and Draw3dRect both leave their own background colour in the DC, so the old
    // one is saved here and put back last.
    const COLORREF clrOldBack = dc.GetBkColor();
    dc.FillSolidRect(rcIcon,
                     place.pGrid ? place.pGrid->GetItemColor(COLOR_WINDOW) : ::GetSysColor(COLOR_WINDOW));
    CString strPath;
    GetText(strPath);
    if (!strPath.IsEmpty()) {
        // Loaded without LR_SHARED, so the handle belongs to this call and must be destroyed after
        // drawing.
        const HICON hIcon = static_cast<HICON>(
            ::LoadImage(nullptr, strPath, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
        if (hIcon) {
            ::DrawIconEx(dc.GetSafeHdc(), rcIcon.left, rcIcon.top, hIcon, rcIcon.Width(), rcIcon.Height(), 0,
                         nullptr, DI_NORMAL);
            ::DestroyIcon(hIcon);
        }
    }
    CRect rcFrame = rcIcon;
    dc.Draw3dRect(rcFrame, RGB(0, 0, 0), RGB(0, 0, 0));
    dc.SetBkColor(clrOldBack);
}

CRect CVzGridCellFileImage::GetContentMargins(const GridCellPlace&) const
{
    return CRect(GetIconSize().cx > 0 ? 6 : 1, 1, 1, 1);
}

CRect CVzGridCellFileImage::GetIconMargins(const GridCellPlace&) const
{
    return CRect(GetIconSize().cx > 0 ? 6 : 1, 1, 1, 1);
}
