// CVzGridCellFileImage: a file cell for icon files that shows the chosen icon in the cell.
#pragma once

#include "toolkit/grid/cells/text/VzGridCellFile.h"

class CVzGridCellFileImage : public CVzGridCellFile
{
    DECLARE_SERIAL(CVzGridCellFileImage)
public:
    static constexpr LPCTSTR kIconFilter = _T("Supported Image Files (*.ico)|*.ico|All Files (*.*)|*.*||");
    static constexpr int kIconWidth = 20, kIconHeight = 13;

    explicit CVzGridCellFileImage(CVzGridDataProvider* pDataProvider = nullptr);

    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // The icon area is kept whether or not the text names an icon.
    CSize GetIconSize() const override { return CSize(kIconWidth, kIconHeight); }
    // The framed icon keeps more room on its left than other icons.
    CRect GetIconMargins(const GridCellPlace& place) const override;
    CRect GetContentMargins(const GridCellPlace& place) const override;
    // The icon file the text names, stretched over the framed area; a file that does not load leaves
    // the area blank.
    void PaintIcon(CDC& dc, const GridCellPlace& place, const CRect& rcIcon) override;
};
