// Caption buttons of control bars: a raised classic face in system colours, XP's flat highlighted face
// (with the skinned looks' glyph colours), Studio 2010's palette, and the visual-style close button and
// toolbar faces.
#include "toolkit/bars/controlbar/VzControlBar.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <vsstyle.h>

#include <utility>

namespace {

using Data = CVzPaintManager::PAINTDOCKINGCAPTIONBUTTONDATA;

// Glyph kinds: the bold X of the close button, its medium and thin forms.
constexpr int kKindClose = 1, kGlyphMediumX = 21, kGlyphThinX = 16;
constexpr int kIdFaceHot = 1001, kIdPressed = 2003, kIdHotFrame = 2004;

RECT Normalized(const RECT& rect)
{
    RECT r = rect;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

// An odd width or height loses its first column or row, so that the glyph centres on whole pixels.
void EvenOut(RECT& r)
{
    if ((r.right - r.left) & 1)
        ++r.left;
    if ((r.bottom - r.top) & 1)
        ++r.top;
}

// The classic geometry: even sizes, the close kind as the medium X, one pixel wider (unless asked not
// to), and one more pixel out at the left and top.
RECT ClassicButtonRect(Data& data)
{
    RECT r = Normalized(data.m_rcClient);
    EvenOut(r);
    if (data.m_nButtonKind == kKindClose)
        data.m_nButtonKind = kGlyphMediumX;
    if (!data.m_bNoGlyphWidening)
        ::InflateRect(&r, 1, 1);
    --r.left;
    --r.top;
    return r;
}

void PaintCaptionGlyph(CVzPaintManager& theme, CDC& dc, const RECT& rect, int nKind, COLORREF color)
{
    const COLORREF colors[2] = {0, color};
    theme.PaintGlyphCentered(dc, rect, CVzPaintManager::stat_GetGlyph(nKind), colors);
}

} // namespace

void CVzPaintManager::PaintDockingCaptionButtonClassic(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data)
{
    if (::IsRectEmpty(&data.m_rcClient))
        return;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE), shadow = ::GetSysColor(COLOR_BTNSHADOW),
                   dark = ::GetSysColor(COLOR_3DDKSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    RECT r = ClassicButtonRect(data);
    dc.FillSolidRect(&r, face);
    RECT glyph = r;
    if (data.m_bPushed)
        ::OffsetRect(&glyph, 1, 1);
    PaintCaptionGlyph(*this, dc, glyph, data.m_nButtonKind,
                      ::GetSysColor(data.m_bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    if (data.m_bPushed && data.m_bEnabled) {
        dc.Draw3dRect(&r, shadow, light);
        return;
    }
    if (data.m_bEnabled && data.m_bHover) {
        dc.Draw3dRect(&r, face, dark);
        ::InflateRect(&r, -1, -1);
    }
    dc.Draw3dRect(&r, light, shadow);
}

void CVzPaintManager::PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data)
{
    PaintDockingCaptionButtonClassic(dc, data);
}

namespace {

// The XP face: flat, filled and framed while hovered or pushed, the glyph in the colour given.
void PaintFlatCaptionButton(CVzPaintManager& theme, CDC& dc, Data& data, COLORREF glyph)
{
    RECT r = Normalized(data.m_rcClient);
    if ((data.m_bEnabled && data.m_bHover) || data.m_bPushed) {
        dc.FillSolidRect(&r, theme.ColorByIndex(data.m_bPushed ? kIdPressed : kIdFaceHot));
        RECT frame = r;
        ::InflateRect(&frame, 1, 1);
        const COLORREF edge = theme.ColorByIndex(data.m_bTracked ? kIdPressed : kIdHotFrame);
        dc.Draw3dRect(&frame, edge, edge);
    }
    EvenOut(r);
    // An inactive caption's close button shows the thin X.
    const int kind =
        data.m_nButtonKind == kKindClose && data.m_bInactiveCaption && !data.m_bNoGlyphWidening ? kGlyphThinX
                                                                                                 : data.m_nButtonKind;
    PaintCaptionGlyph(theme, dc, r, kind, glyph);
}

} // namespace

void CVzPaintManagerXP::PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data)
{
    if (::IsRectEmpty(&data.m_rcClient))
        return;
    COLORREF glyph;
    if (!data.m_bEnabled)
        glyph = ColorByIndex(COLOR_3DSHADOW);
    else if (data.m_bHover || data.m_bPushed)
        glyph = RGB(0, 0, 0);
    else
        glyph = ColorByIndex(data.m_bInactiveCaption && !data.m_bTracked ? COLOR_3DDKSHADOW : COLOR_HIGHLIGHTTEXT);
    PaintFlatCaptionButton(*this, dc, data, glyph);
}

// The XP face with the glyph in the variant's colour for the state and the bar's activity.
void CVzPaintManagerOffice2007_Impl::PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data)
{
    const CVzBarNcAreaButton* pButton = DYNAMIC_DOWNCAST(CVzBarNcAreaButton, data.m_pSource);
    if (IsHighContrast() || !pButton) {
        CVzPaintManagerOffice2003::PaintDockingCaptionButton(dc, data);
        return;
    }
    if (::IsRectEmpty(&data.m_rcClient))
        return;
    // Pairs (active bar, inactive bar) for disabled, pushed, hovered and normal buttons.
    const int state = !data.m_bEnabled ? 0 : data.m_bPushed ? 1 : data.m_bHover ? 2 : 3;
    const bool bActive = pButton->GetBar() && pButton->GetBar()->IsBarActive();
    PaintFlatCaptionButton(*this, dc, data, m_arrCaptionButtonGlyphColors[state * 2 + (bActive ? 0 : 1)]);
}

void CVzPaintManagerStudio2005::PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data)
{
    const bool menuButton = data.m_pSource && data.m_pSource->IsKindOf(RUNTIME_CLASS(CVzBarNcAreaButtonMenu));
    if (!IsHighContrast() && data.m_bInactiveCaption && data.m_bNoGlyphWidening && !menuButton)
        PaintDockingCaptionButtonClassic(dc, data);
    else
        CVzPaintManagerOffice2003::PaintDockingCaptionButton(dc, data);
}

void CVzPaintManagerStudio2010::PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data)
{
    if (IsHighContrast()) {
        CVzPaintManagerStudio2005::PaintDockingCaptionButton(dc, data);
        return;
    }
    if (::IsRectEmpty(&data.m_rcClient))
        return;
    // Palette entries: disabled; normal; normal while tracked; hovered; hovered and pushed.
    const int entry = !data.m_bEnabled                  ? 0
                      : data.m_bHover && data.m_bPushed ? 4
                      : data.m_bHover                   ? 3
                      : data.m_bTracked                 ? 2
                                                        : 1;
    const RECT r = ClassicButtonRect(data);
    if (data.m_bEnabled && (data.m_bHover || data.m_bPushed)) {
        dc.FillSolidRect(&r, data.m_bPushed ? m_clrCaptionButtonFacePushed : m_clrCaptionButtonFaceHover);
        dc.Draw3dRect(&r, m_clrCaptionButtonFrame, m_clrCaptionButtonFrame);
    }
    PaintCaptionGlyph(*this, dc, r, data.m_nButtonKind, m_clrCaptionButtonGlyph[entry]);
}

void CVzPaintManagerNativeXP::PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data)
{
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintDockingCaptionButton(dc, data);
        return;
    }
    if (::IsRectEmpty(&data.m_rcClient))
        return;
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    const HWND hWnd = WindowOfSource(data.m_pSource);
    const RECT r = Normalized(data.m_rcClient);
    if (data.m_nButtonKind == kKindClose) {
        const int state = !data.m_bEnabled ? CBS_DISABLED
                          : data.m_bPushed ? CBS_PUSHED
                          : data.m_bHover  ? CBS_HOT
                                           : CBS_NORMAL;
        uxTheme.DrawClassPart(hWnd, L"WINDOW", dc.m_hDC, WP_SMALLCLOSEBUTTON, state, r);
        return;
    }
    if (data.m_bEnabled && (data.m_bHover || data.m_bPushed))
        uxTheme.DrawClassPart(hWnd, L"TOOLBAR", dc.m_hDC, TP_BUTTON, data.m_bPushed ? TS_PRESSED : TS_HOT, r);
    RECT glyph = r;
    if (data.m_bPushed)
        ::OffsetRect(&glyph, 1, 1);
    const int color = !data.m_bEnabled                      ? COLOR_GRAYTEXT
                      : data.m_bHover || data.m_bPushed     ? COLOR_BTNTEXT
                                                            : COLOR_HIGHLIGHTTEXT;
    PaintCaptionGlyph(*this, dc, glyph, data.m_nButtonKind, ::GetSysColor(color));
}
