// CVzGridCellColor: one colour (plain with an optional top byte, a system colour index, or undefined)
// shown as a swatch beside a text in one of nine forms (see VzColorText.h).
#pragma once

#include "toolkit/grid/cells/colors/VzColorNames.h"
#include "toolkit/grid/cells/colors/VzColorText.h"
#include "toolkit/grid/cells/model/VzGridCellEx.h"

class CVzGridCellColor : public CVzGridCellEx
{
    DECLARE_SERIAL(CVzGridCellColor)
public:
    static constexpr int kDefaultSwatchWidth = 20;
    static constexpr int kDefaultSwatchHeight = 13;
    static constexpr int kDefaultTextForm = kVzColorTextNameOrRgb;
    // Text form a cell takes when assigned from a cell of another kind.
    static constexpr int kForeignTextForm = kVzColorTextRgb;

    enum ButtonFlags : BYTE
    {
        kButtonRandom = 0x01,
        kButtonCustom = 0x02,
        kButtonDefault = 0x04,
        kButtonFlagsMask = 0x07,
    };
    // The archive layout; a newer one is refused rather than misread.
    static constexpr UINT kArchiveSchema = 1;

    // The four colour bytes and a kind; GetRaw is the COLORREF with the extra byte on top.
    class ColorValue
    {
    public:
        enum Kind : BYTE
        {
            kPlain = 0,
            kSystemIndex = 0x01,
            kUndefined = 0x02,
        };

        ColorValue(COLORREF colour, bool bWithAlpha) { SetColorValue(colour, bWithAlpha); }
        DWORD GetRaw() const;
        BYTE GetKind() const { return m_nKind; }
        void SetUndefined();
        void SetColorValue(COLORREF colour, bool bWithAlpha);
        void SetSysColorIndex(int nIndex);
        // Each channel from its minimum up to (not including) its maximum.
        void SetRandomValue(int nRedMin, int nRedMax, int nGreenMin, int nGreenMax, int nBlueMin,
                            int nBlueMax);
        void CopyValue(const ColorValue& other);
        // Walks the web table, then the palette table; the first row wins in both maps. The tables never
        // change, so every value shares one pair filled once (VzColorNameOf, VzNamedColorOf).
        static void BuildNameMaps(VzColorNameMaps& maps);
        // Five bytes: extra byte, blue, green, red, kind.
        void Serialize(CArchive& ar);

    private:
        void SetRaw(DWORD dwRaw, BYTE nKind);

        BYTE m_bytes[4] = {}; // extra byte, blue, green, red
        BYTE m_nKind = kUndefined;
    };

    explicit CVzGridCellColor(CVzGridDataProvider* pDataProvider = nullptr, COLORREF colour = 0,
                              int nSwatchWidth = kDefaultSwatchWidth,
                              int nSwatchHeight = kDefaultSwatchHeight, bool bRandomButton = false,
                              bool bCustomButton = true, bool bDefaultButton = false);

    // The extended cell, then the colour record, the swatch size (raw 8), the button flags, the three
    // texts, the default colour and the text form; cells of the first layout load too.
    void Serialize(CArchive& ar) override;
    // Extended bit 0x80 or an undefined value.
    bool IsEmpty() const override;
    void Empty() override;
    void Assign(const CVzGridCell& other) override;
    // By the unsigned 32-bit numbers, then the kind (plain before system), then the layers.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    // Empty for a disabled, hidden or empty cell.
    void GetText(CString& strText) const override;
    void SetText(LPCTSTR pszText, bool bFlag) override;
    // VT_UINT with GetColor.
    void GetVariant(VARIANT& value) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    HRESULT ParseText(LPCTSTR pszText) const override;
    // ---- Swatch (VzGridCellColorSwatch.cpp) ----
    // The swatch size: the icon area is always kept.
    CSize GetIconSize() const override { return CSize(m_nSwatchWidth, m_nSwatchHeight); }
    // The colour in a black frame; a glyph on the button face while there is no colour to show.
    void PaintIcon(CDC& dc, const GridCellPlace& place, const CRect& rcIcon) override;
    // One more pixel left of the swatch than other icons get.
    CRect GetIconMargins(const GridCellPlace& place) const override;
    CRect GetContentMargins(const GridCellPlace& place) const override;
    // F4 in the editor ends it and opens the colour menu, else (without drop-down) the colour dialog.
    bool OnEditorMessage(const GridCellPlace& place, MSG& msg, HWND hWndEditor) override;
    // The ellipsis button opens the colour dialog; the others act as for any cell.
    void OnButtonPressed(const GridCellPlace& place, int nKind, const CRect& rcButton) override;
    // The colour menu, with the default or random button and the custom-colour button as the button
    // flags ask; the custom-colour button opens the colour dialog.
    bool TrackDropDown(const GridCellPlace& place) override;

    virtual int GetTextForm() const { return m_nTextForm; }
    // Answers the old form.
    virtual int SetTextForm(int nForm);
    virtual void SetColorUndefined();
    virtual bool IsSystemColor() const { return (m_value.GetKind() & ColorValue::kSystemIndex) != 0; }
    virtual DWORD GetColorRaw() const { return m_value.GetRaw(); }
    // The system colour for an index, else the stored number with its extra byte.
    virtual COLORREF GetColor() const;
    virtual LPCTSTR LookupColorName(COLORREF colour) const { return VzColorNameOf(colour); }
    virtual COLORREF LookupNamedColor(LPCTSTR pszLowerName) const { return VzNamedColorOf(pszLowerName); }
    virtual void SetSysColor(int nIndex);
    // A negative colour without its extra byte kept makes the cell empty (no colour); (-1, true) is white
    // with the extra byte 0xFF.
    virtual void SetColor(COLORREF colour, bool bWithAlpha);
    virtual void SetRandomColor(int nRedMin, int nRedMax, int nGreenMin, int nGreenMax, int nBlueMin,
                                int nBlueMax);
    virtual bool ParseColorText(LPCTSTR pszText, COLORREF& colour) const;
    virtual void FormatColorText(CString& strText, COLORREF colour) const;
    // The locale's list separator (at most 4 characters), ";" when the locale gives none.
    virtual void GetListSeparator(CString& strSeparator) const;

    BYTE GetButtonFlags() const { return m_nButtonFlags; }
    COLORREF GetDefaultColor() const { return m_defaultColor; }
    void SetDefaultColor(COLORREF colour) { m_defaultColor = colour; }
    SIZE GetSwatchSize() const { return {m_nSwatchWidth, m_nSwatchHeight}; }

private:
    void SetDefaults();
    void StoreColorPart(CArchive& ar);
    void LoadColorPart(CArchive& ar);
    // The colour dialog over the grid, started from the colour without its top byte; on OK the choice
    // is stored and the grid told. False when it was cancelled.
    bool ChooseInDialog(const GridCellPlace& place);

    BYTE m_nButtonFlags = kButtonCustom;
    CString m_strRandomText;
    CString m_strCustomText;
    CString m_strDefaultText;
    COLORREF m_defaultColor = (COLORREF)-1;
    ColorValue m_value;
    int m_nTextForm = kDefaultTextForm;
    int m_nSwatchWidth = kDefaultSwatchWidth;
    int m_nSwatchHeight = kDefaultSwatchHeight;
};
