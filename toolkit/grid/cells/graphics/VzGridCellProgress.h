// CVzGridCellProgress: a position inside a range shown as a progress bar over the cell, horizontal or
// vertical and from either end; themed like the system's progress control while its colours are left
// to the theme, else a plain or gradient bar. A text (the cell's own, the percentage or the position)
// can lie over it, in a second colour over the filled part. The cell has no in-place editor.
#pragma once

#include "toolkit/grid/cells/text/VzGridCellString.h"

class CVzGridCellProgress : public CVzGridCellString
{
    DECLARE_SERIAL(CVzGridCellProgress)
public:
    enum BarFlags : BYTE
    {
        kBarVertical = 0x01,
        // A horizontal bar fills from the right, a vertical one from the top.
        kBarReversed = 0x02,
    };
    enum TextMode : int
    {
        kTextNone = 0,
        kTextOwn = 1,
        kTextPercent = 2,
        kTextPosition = 3,
        kTextOwnAndPercent = 4,
        kTextOwnAndPosition = 5,
    };
    // Text placement bit: the text lies in the filled part only, in the over-the-bar colour.
    static constexpr BYTE kTextInBarOnly = 0x01;
    static constexpr int kDefaultLower = 0, kDefaultUpper = 100, kDefaultPosition = 0, kDefaultStep = 10;
    // The archive layout; a newer one is refused rather than misread.
    static constexpr UINT kArchiveSchema = 1;

    explicit CVzGridCellProgress(CVzGridDataProvider* pDataProvider = nullptr);

    // The string cell, then the text mode, the two direction bytes, range, position, step, the four
    // colours and the two option bytes; cells of the first layout load too.
    void Serialize(CArchive& ar) override;
    // The string cell; the bar's members from another progress cell, else the defaults.
    void Assign(const CVzGridCell& other) override;
    // Stores the text (null as empty); the empty mark stays as it is, the position being the value.
    void SetText(LPCTSTR pszText, bool bFlag) override;
    // By the fractions shown, then as strings.
    int Compare(const CVzGridCell& other, DWORD dwStyleMask, DWORD dwExStyleMask) const override;
    CVzGridCell* Clone(IMalloc* pMalloc) const override { return stat_CloneAs(*this, pMalloc); }
    // The bar and its text over the background the base cell painted.
    void PaintText(CDC& dc, const GridCellPlace& place, const CRect& rcText) override;
    HWND CreateInplaceEditor(const GridCellPlace& place, HWND hWndParent, const CRect& rcEditor,
                             int nPrevColumn, int nPrevRow) override
    {
        return nullptr;
    }

    // The filled share of the range, 0 to 1 (0 for an empty range). Positions outside the range are
    // shown as an empty or a full bar rather than one that leaves the cell.
    double GetFraction() const;
    // The text the bar shows in its text mode; empty for none.
    CString GetBarText() const;
    // The filled part of the rectangle.
    CRect CalcFilledRect(const CRect& rcBar) const;

    void GetTextColors(COLORREF& clrOutside, COLORREF& clrOverBar) const
    {
        clrOutside = m_clrText;
        clrOverBar = m_clrTextOverBar;
    }
    void SetTextColors(COLORREF clrOutside, COLORREF clrOverBar)
    {
        m_clrText = clrOutside;
        m_clrTextOverBar = clrOverBar;
    }
    void GetBarColors(COLORREF& clrFirst, COLORREF& clrSecond) const
    {
        clrFirst = m_clrBar;
        clrSecond = m_clrBar2;
    }
    void SetBarColors(COLORREF clrFirst, COLORREF clrSecond)
    {
        m_clrBar = clrFirst;
        m_clrBar2 = clrSecond;
    }
    BYTE GetBarFlags() const { return m_nBarFlags; }
    void SetBarFlags(BYTE nFlags) { m_nBarFlags = nFlags; }
    void GetRange(int& nLower, int& nUpper) const
    {
        nLower = m_nLower;
        nUpper = m_nUpper;
    }
    void SetRange(int nLower, int nUpper)
    {
        m_nLower = nLower;
        m_nUpper = nUpper;
    }
    int GetPos() const { return m_nPosition; }
    // Answers the old position; the cell then holds a value.
    int SetPos(int nPosition);
    int GetStep() const { return m_nStep; }
    void SetStep(int nStep) { m_nStep = nStep; }
    // Moves the position by one step; answers the old position.
    int StepIt() { return SetPos(m_nPosition + m_nStep); }
    bool IsGradientAcross() const { return m_bGradientAcross != 0; }
    void SetGradientAcross(bool bAcross) { m_bGradientAcross = bAcross ? 1 : 0; }
    BYTE GetTextPlacement() const { return m_nTextPlacement; }
    void SetTextPlacement(BYTE nPlacement) { m_nTextPlacement = nPlacement; }
    int GetTextMode() const { return m_nTextMode; }
    void SetTextMode(int nMode) { m_nTextMode = nMode; }

private:
    void SetDefaults();
    void StoreBar(CArchive& ar) const;
    void LoadBar(CArchive& ar);
    // The themed track and chunks; false when the classic bar is still to be painted.
    bool PaintThemedBar(CDC& dc, const GridCellPlace& place, const CRect& rcBar, const CRect& rcFilled);
    void PaintClassicBar(CDC& dc, CRect rcFilled);
    void PaintBarText(CDC& dc, const GridCellPlace& place, const CRect& rcBar, const CRect& rcFilled);

    BYTE m_nBarFlags = 0;
    int m_nLower = kDefaultLower;
    int m_nUpper = kDefaultUpper;
    int m_nPosition = kDefaultPosition;
    int m_nStep = kDefaultStep;
    COLORREF m_clrBar = COLORREF(-1);
    COLORREF m_clrBar2 = COLORREF(-1);
    COLORREF m_clrText = COLORREF(-1);
    COLORREF m_clrTextOverBar = COLORREF(-1);
    BYTE m_bGradientAcross = 0;
    BYTE m_nTextPlacement = 0;
    int m_nTextMode = kTextNone;
};
