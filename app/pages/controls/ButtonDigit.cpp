/*
 * Draws a value text, optionally followed by a unit, in the largest font that the control's
 * rectangle allows. DrawItem paints the background first, then lets ChooseSize try the point sizes
 * with fonts made by CreateSizeFont, and finally places the text in one of two layouts. The font
 * made in the constructor is not drawn with; it supplies the face name for the sized fonts.
 */
#include "app/pages/controls/ButtonDigit.h"

#include "app/pages/controls/FrameBackground.h"

namespace {

// Measuring this fixed text instead of the value keeps the font size steady while the number of
// digits changes. The underscore reserves the gap between digits and unit.
constexpr wchar_t kMeasureUnitLayout[] = L"00000_ppm";
constexpr int kBaseFontHeight = 20;
// Rectangles of the texts end this far below the item, so centred text sits this much lower.
constexpr int kTextOffset = 2;

} // namespace

BEGIN_MESSAGE_MAP(CButtonDigit, CVzButton)
END_MESSAGE_MAP()

CButtonDigit::CButtonDigit(bool bParentBackground, COLORREF clrText)
    : m_clrText(clrText), m_bParentBackground(bParentBackground)
{
    LOGFONT lf = {};
    lf.lfHeight = kBaseFontHeight;
    lf.lfWeight = FW_NORMAL;
    m_font.CreateFontIndirect(&lf);
}

CButtonDigit::~CButtonDigit() = default;

bool CButtonDigit::CreateSizeFont(CFont& font, CDC& dc, int pointSize) const
{
    LOGFONT face = {};
    if (m_font.m_hObject != nullptr)
        ::GetObjectW(m_font.m_hObject, sizeof(face), &face);
    return font.CreatePointFont(pointSize, face.lfFaceName, &dc) != FALSE;
}

// The largest size whose measure text fits the space; the smallest when none does.
int CButtonDigit::ChooseSize(CDC& dc, const CString& measure, const CSize& space) const
{
    int chosen = kPointSizes[0];
    // Relies on the ascending order of the sizes: the first one that is too large ends the search.
    // If 240 fits and 300 does not, the result is 240. A size whose font cannot be created is
    // passed over.
    for (int size : kPointSizes) {
        CFont font;
        if (!CreateSizeFont(font, dc, size))
            continue;
        CFont* previous = dc.SelectObject(&font);
        const CSize extent = dc.GetTextExtent(measure);
        // The font goes out of scope in this pass, and GDI does not delete a font that is still
        // selected.
        dc.SelectObject(previous);
        if (extent.cx > space.cx || extent.cy > space.cy)
            return chosen;
        chosen = size;
    }
    return chosen;
}

void CButtonDigit::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (pDC == nullptr)
        return;
    CDC& dc = *pDC;
    if (!m_bParentBackground || !PaintFrameBackgroundUnder(*this, dc))
        CVzButton::DrawItem(lpDrawItemStruct);
    dc.SetBkMode(TRANSPARENT);
    if (m_strValue.IsEmpty())
        return;
    const RECT& item = lpDrawItemStruct->rcItem;
    const CSize space(item.right - item.left - kInnerMargin, item.bottom - item.top - kInnerMargin);
    if (space.cx <= 0)
        return;
    const CString measure = m_bUnitLayout ? CString(kMeasureUnitLayout) : m_strValue;
    if (m_bAutoSize)
        m_nPointSize = ChooseSize(dc, measure, space);
    CFont font;
    if (!CreateSizeFont(font, dc, m_nPointSize))
        return;
    CFont* previousFont = dc.SelectObject(&font);
    const COLORREF previousColor = dc.SetTextColor(m_clrText);
    // Remembers the colour really drawn, so IsColorChanged stays false until m_clrText is set to
    // another one.
    m_clrDrawn = m_clrText;
    constexpr UINT kCentredLine = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    if (m_bUnitLayout) {
        const int w0 = dc.GetTextExtent(CString(kMeasureUnitLayout)).cx;
        const int w1 = dc.GetTextExtent(CString(L"00000")).cx;
        const int w2 = dc.GetTextExtent(CString(L"00000_")).cx;
        const int w3 = dc.GetTextExtent(CString(L"ppm")).cx;
        // Centres the whole digits-and-unit block. For an item 204 wide at 0 and a w0 of 180, left
        // is (200 - 180) / 2 + 2 = 12, which leaves 12 pixels on both sides.
        const int left = item.left + (space.cx - w0) / 2 + kTextOffset;
        RECT digits = {left, item.top + kTextOffset, left + w1, item.bottom + kTextOffset};
        dc.DrawText(m_strValue, &digits, DT_RIGHT | kCentredLine);
        RECT unit = {left + w2, item.top + kTextOffset, left + w2 + w3, item.bottom + kTextOffset};
        dc.DrawText(m_strUnit, &unit, DT_LEFT | kCentredLine);
    } else {
        RECT text = {item.left + kTextOffset, item.top + kTextOffset, item.right - kTextOffset,
                     item.bottom + kTextOffset};
        dc.DrawText(m_strValue, &text, DT_CENTER | kCentredLine);
    }
    dc.SetTextColor(previousColor);
    dc.SelectObject(previousFont);
}
