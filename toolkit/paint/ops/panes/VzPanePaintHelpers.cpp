// Shared steps of the pane operations.
#include "toolkit/paint/ops/panes/VzPanePaintHelpers.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"

#include <algorithm>
#include <cwchar>

namespace PanePaint {

namespace {
// Glyph codes of the double chevrons of an expanded and a collapsed section.
constexpr int kGlyphChevronsUp = 48, kGlyphChevronsDown = 49;
// The section glyph's box ends this far from the header's right edge.
constexpr int kSectionGlyphGap = 6;
} // namespace

HFONT CreateIconTitleFont(LPCWSTR lpszFace, int nWeight, int nHeight)
{
    LOGFONTW font = {};
    // Failure gives null, which the caption-font methods take as the signal to fall back on
    // fontNormal.
    if (!::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0))
        return nullptr;
    // lstrcpynW cuts a long name to 31 characters and the terminating null, so it cannot overrun
    // the face array.
    if (lpszFace)
        ::lstrcpynW(font.lfFaceName, lpszFace, LF_FACESIZE);
    if (nWeight)
        font.lfWeight = nWeight;
    if (nHeight)
        font.lfHeight = nHeight;
    return ::CreateFontIndirectW(&font);
}

bool CanPaintGradients()
{
    return CVzPaintManager::stat_GetScreenBitsPerPixel() > CVzPaintManager::kPaletteScreenMaxBits;
}

void PaintVerticalGradient(CDC& dc, const RECT& rect, COLORREF clrBottom, COLORREF clrTop, COLORREF clrFallback)
{
    // Both colours are passed on unchanged, the bottom one first; a caller that swaps them inverts
    // the gradient.
    if (CanPaintGradients())
        CVzPaintManager::stat_PaintGradientRect(dc, rect, clrBottom, clrTop, true, kGradientSteps);
    else
        dc.FillSolidRect(&rect, clrFallback);
}

void DrawCentredText(CDC& dc, const RECT& rect, LPCWSTR lpszText, int nIndent, UINT nFormat)
{
    if (wcschr(lpszText, L'\t'))
        nFormat |= DT_EXPANDTABS;
    // DT_CALCRECT wraps at this width and sets the height from the result. An indent wider than
    // the rectangle gives width 0, not a negative one.
    RECT measured = {0, 0, std::max<LONG>(0, rect.right - rect.left - nIndent), 0};
    ::DrawTextW(dc.m_hDC, lpszText, -1, &measured, nFormat | DT_CALCRECT);
    const LONG height = measured.bottom - measured.top;
    RECT box;
    box.left = rect.left + nIndent;
    box.right = box.left + (measured.right - measured.left);
    // Text 13 high in a rectangle 25 high starts (25 - 13) / 2 = 6 rows down. Text taller than the
    // rectangle gives a negative offset, which the intersection below corrects.
    box.top = rect.top + ((rect.bottom - rect.top) - height) / 2;
    box.bottom = box.top + height;
    // Besides clipping, this moves the starting point: a box that began above the rectangle now
    // begins at its top, so overlong text loses its end and not its first line.
    if (!::IntersectRect(&box, &box, &rect))
        return;
    ::DrawTextW(dc.m_hDC, lpszText, -1, &box, nFormat);
}

void PaintSectionExpandGlyph(CVzPaintManager& pm, CDC& dc, const RECT& rect, bool bExpanded)
{
    const CVzPaintManager::GLYPHDATA& glyph =
        CVzPaintManager::stat_GetGlyph(bExpanded ? kGlyphChevronsUp : kGlyphChevronsDown);
    // The box is two pixels wider than the glyph. With the right edge at 200 and a glyph 8 wide it
    // runs from 184 to 194, and takes the header's full height so that the glyph is centred
    // vertically.
    const RECT box = {rect.right - kSectionGlyphGap - (glyph.m_nWidth + 2), rect.top, rect.right - kSectionGlyphGap,
                      rect.bottom};
    const COLORREF colors[2] = {0, pm.ColorByIndex(COLOR_3DDKSHADOW)};
    pm.PaintGlyphCentered(dc, box, glyph, colors);
}

ScopedFont::ScopedFont(CDC& dc, HFONT hFont)
    : m_dc(dc), m_hFont(hFont), m_hOld(hFont ? ::SelectObject(dc.m_hDC, hFont) : nullptr)
{
}

ScopedFont::~ScopedFont()
{
    // The old font goes back first, because GDI fonts must not be deleted while selected into a
    // device context.
    if (m_hOld)
        ::SelectObject(m_dc.m_hDC, m_hOld);
    if (m_hFont)
        ::DeleteObject(m_hFont);
}

} // namespace PanePaint
