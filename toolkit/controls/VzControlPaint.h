// What the themed controls share when they paint: the font they draw in and the background behind
// them, taken from the theme, the parent or a colour of their own.
#pragma once

#include "framework/include/afxwin.h"

class CVzPaintManager;

namespace VzControlPaint {

// The theme's 3D-face colour, where a control has no background of its own.
constexpr int kFaceColorId = 1000;

// The window's font, else its parent's, else DEFAULT_GUI_FONT, else SYSTEM_FONT.
HFONT QueryWindowFont(const CWnd* pWnd);
// The background of a control's rectangle: a colour of its own (-1 for none), or, with a theme that
// takes backgrounds from the parent, the parent's background painted through the window with its
// visible children left out; the theme's face colour when nothing else paints.
void PaintBackground(CVzPaintManager& theme, CDC& dc, CWnd* pWnd, const RECT& rect, COLORREF clrBackground);
// A copy of the font with the weight raised to at least bold when asked; the caller deletes it.
HFONT CopyFont(HFONT hFont, bool bAtLeastBold);
// A copy of the font in exactly the given weight; the caller deletes it.
HFONT CopyFontWithWeight(HFONT hFont, LONG nWeight);

// The font a control's text is painted in: the theme's when it supplies one for the control, else a
// copy of the control's font (at least bold when asked) that lives as long as this object.
class CPaintFont
{
public:
    CPaintFont(CVzPaintManager& theme, CObject* pSource, HFONT hControlFont, bool bAtLeastBold);
    ~CPaintFont();
    CPaintFont(const CPaintFont&) = delete;
    CPaintFont& operator=(const CPaintFont&) = delete;
    HFONT Get() const { return m_hFont; }

private:
    HFONT m_hFont = nullptr;
    // The copy is ours; the theme's font stays the theme's.
    bool m_bOwned = false;
};

// Answers WM_PRINT and WM_PRINTCLIENT: the paint function draws the client rectangle into the DC of
// wParam; the answer is 1.
template <class Paint> LRESULT PrintClient(const CWnd& wnd, WPARAM wParam, Paint paint)
{
    if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
        RECT rcClient;
        wnd.GetClientRect(&rcClient);
        paint(*pDC, rcClient);
    }
    return 1;
}

} // namespace VzControlPaint
