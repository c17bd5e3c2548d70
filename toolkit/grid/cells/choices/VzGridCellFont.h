// CVzGridCellFont: a font description (a LOGFONT) with an optional font colour, shown as "face; size"
// and chosen with the common font dialog from the ellipsis button (or F4 in its read-only editor).
#pragma once

#include "toolkit/grid/cells/model/VzGridCellEx.h"

class CVzGridCellFont : public CVzGridCellEx
{
    DECLARE_SERIAL(CVzGridCellFont)
public:
    // The face names an archive keeps, as LOGFONT holds them.
    static constexpr int kFaceNameLength = LF_FACESIZE;

    explicit CVzGridCellFont(CVzGridDataProvider* pDataProvider = nullptr);

    // The extended cell, the LOGFONT (five numbers, eight bytes, the face name), the font colour.
    void Serialize(CArchive& ar) override;
    // Zeroes the font and marks the cell empty; the colour stays.
    void Empty() override;
    // The font and colour of another font cell; from any other kind no font and no colour.
    void Assign(const CVzGridCell& other) override;
    // Face names without regard to case, then the sizes, then the colours; then the join layer.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    // Empty for a disabled, hidden or empty cell, else FormatFontText of the font.
    void GetText(CString& strText) const override;
    // An OLE font as VT_DISPATCH; VT_EMPTY when it cannot be made.
    void GetVariant(VARIANT& value) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // The ellipsis button runs the font dialog; other buttons act as for any cell.
    void OnButtonPressed(const GridCellPlace& place, int nKind, const CRect& rcButton) override;
    // F4 in the editor opens the dialog.
    bool OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor) override;
    // The editor shows the text and cannot be typed into.
    void QueryEditorOptions(const GridCellPlace& place, HWND hWndEditor, bool& bReadOnly, bool& bPassword,
                            COLORREF& clrBack, COLORREF& clrText) override;

    // "face; N pt" for a font with a face name; the text is left as it was otherwise.
    virtual void FormatFontText(CString& strText, const LOGFONT& font) const;

    void GetLogFont(LOGFONT& font) const { font = m_font; }
    // Hands the old font out, stores the new one and leaves the empty state.
    void SetLogFont(LOGFONT& oldFont, const LOGFONT& newFont);
    COLORREF GetFontColor() const { return m_clrFont; }
    // -1: the cell has no colour and the dialog offers none. Answers the old colour.
    COLORREF SetFontColor(COLORREF colour);

private:
    LOGFONT m_font = {};
    COLORREF m_clrFont = COLORREF(-1);
};
