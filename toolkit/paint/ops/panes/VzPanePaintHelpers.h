// Steps the shortcut-bar, navigation-pane and task-pane operations share: their fonts from the system's
// icon-title font, their measured and vertically centred texts, and the screen test for gradients.
#pragma once

#include "framework/include/afxwin.h"

class CVzPaintManager;

namespace PanePaint {

// Every pane gradient is drawn in this many steps.
constexpr int kGradientSteps = 256;

// The icon-title font with the face (null: unchanged), weight (0: unchanged) and height (0: unchanged);
// null when it cannot be read or made. The caller owns it.
HFONT CreateIconTitleFont(LPCWSTR lpszFace, int nWeight, int nHeight);
// Whether the screen is deep enough for gradients.
bool CanPaintGradients();
// A vertical gradient from the bottom colour up to the top one; the fallback colour where the screen
// cannot show gradients.
void PaintVerticalGradient(CDC& dc, const RECT& rect, COLORREF clrBottom, COLORREF clrTop, COLORREF clrFallback);
// The text measured with the format (DT_EXPANDTABS added when it holds a tab), placed nIndent right of
// the rectangle's left edge at the measured width, centred vertically, clipped to the rectangle and
// drawn there with the format. Nothing is drawn for an empty box.
void DrawCentredText(CDC& dc, const RECT& rect, LPCWSTR lpszText, int nIndent, UINT nFormat);

// A navigation-pane section header's expand glyph: the double chevron up (expanded) or down, in the
// dark shadow colour, centred in a box that ends a little left of the header's right edge.
void PaintSectionExpandGlyph(CVzPaintManager& pm, CDC& dc, const RECT& rect, bool bExpanded);

// Selects a font for its scope (when one was made) and deletes it afterwards.
class ScopedFont
{
public:
    ScopedFont(CDC& dc, HFONT hFont);
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;
    ~ScopedFont();

private:
    CDC& m_dc;
    HFONT m_hFont;
    HGDIOBJ m_hOld;
};

} // namespace PanePaint
