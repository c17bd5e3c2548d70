// CButtonDigit: the large read-only value display of the CO2, temperature and FRAC pages. It draws its
// value text as large as its rectangle allows, over the frame's themed background: right-aligned
// digits with a unit after them, or (as the pages use it) the text centred.
#pragma once

#include "toolkit/controls/buttons/VzButton.h"

class CButtonDigit : public CVzButton
{
public:
    // Point sizes tried, in tenths of a point, smallest first.
    static constexpr int kPointSizes[] = {40, 60, 80, 100, 120, 140, 180, 240, 300, 360,
                                          480, 600, 700, 800, 900, 1000, 1200};
    // The rectangle's text space leaves this many pixels in width and height.
    static constexpr int kInnerMargin = 4;

    CButtonDigit(bool bParentBackground, COLORREF clrText);
    ~CButtonDigit() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // The text colour differs from the one of the last drawing (always so before the first).
    bool IsColorChanged() const { return m_clrText != m_clrDrawn; }

    bool m_bUnitLayout = true;
    bool m_bAutoSize = true;
    int m_nPointSize = 0;
    CString m_strValue;
    CString m_strUnit;

protected:
    DECLARE_MESSAGE_MAP()

private:
    int ChooseSize(CDC& dc, const CString& measure, const CSize& space) const;
    bool CreateSizeFont(CFont& font, CDC& dc, int pointSize) const;

    CFont m_font;
    COLORREF m_clrDrawn = CLR_INVALID;
    COLORREF m_clrText;
    bool m_bParentBackground;
};
