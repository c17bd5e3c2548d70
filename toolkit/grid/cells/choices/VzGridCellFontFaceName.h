// CVzGridCellFontFaceName: a combo box whose items are the installed font families, each listed in
// its own face, with a sample of the chosen face in the cell.
#pragma once

#include "toolkit/grid/cells/choices/VzGridCellComboBox.h"

class CVzCmdIcon;
class CVzGridWnd;

class CVzGridCellFontFaceName : public CVzGridCellComboBox
{
    DECLARE_SERIAL(CVzGridCellFontFaceName)
public:
    static constexpr int kSampleWidth = 24, kSampleHeight = 15;
    static constexpr LPCTSTR kSampleText = _T("abcdefgh");

    explicit CVzGridCellFontFaceName(CVzGridDataProvider* pDataProvider = nullptr);

    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // The sample area is kept whether or not a face is chosen.
    CSize GetIconSize() const override { return CSize(kSampleWidth, kSampleHeight); }
    // A sample of the chosen face; a crossed area for a disabled, hidden or empty cell.
    void PaintIcon(CDC& dc, const GridCellPlace& place, const CRect& rcIcon) override;
    CSize GetListItemMargins(GridCellEventInfo& info, int nIndex) override;
    // Every entry in its own face.
    void PaintListItem(CVzPopupInplaceListBox& list, GridCellEventInfo& info,
                       LPDRAWITEMSTRUCT pDraw) override;

    // Lists the families of the screen for the character set, each once and without vertical faces.
    virtual void RefreshFaceList(BYTE nCharSet);
    // Adds the enumerated face unless it is vertical or listed already; 1 to go on. The metric and the
    // font type come with the enumeration and are not needed to list a face.
    virtual int AddFaceFromEnum(const LOGFONT& logFont, const TEXTMETRIC* pMetric = nullptr,
                                DWORD dwFontType = 0);
    // The grid's font in the item's face, a little larger; the caller deletes it; null on failure.
    virtual HFONT CreateItemFont(CVzGridWnd* pGrid, int nIndex) const;
    // The glyph before an entry: one for raster faces, one for the others; null when it is missing.
    virtual CVzCmdIcon* GetFaceTypeIcon(int nIndex) const;

    // The process's face-type glyphs, loaded by the first cell that finds them empty.
    static CVzCmdIcon& stat_GetFaceGlyph(bool bRaster);

    // An item's value: character set, output precision and pitch-and-family bytes of its face.
    static DWORD stat_PackFace(const LOGFONT& logFont)
    {
        return ((DWORD(logFont.lfCharSet) * 256 + logFont.lfOutPrecision) * 256 + logFont.lfPitchAndFamily) *
               2;
    }
    static BYTE stat_CharSetOf(DWORD dwValue) { return BYTE(dwValue >> 17); }
    static BYTE stat_OutPrecisionOf(DWORD dwValue) { return BYTE(dwValue >> 9); }

private:
    // The grid's font in the item's face (enlarged as the list shows it, or at the grid's height);
    // the caller deletes it; null on failure.
    HFONT CreateFaceFont(CVzGridWnd* pGrid, int nIndex, bool bEnlarged) const;
};
