// Grid cells: the small buttons inside cells (ellipsis, drop-down, spin up and down, two image buttons),
// the sort arrows of header cells and the cell text colour. The classic look draws raised faces or the
// visual-style parts; the Office 2007 and 2010 looks draw the buttons as push buttons.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <vsstyle.h>

namespace {

// Glyph codes of the built-in table.
constexpr int kGlyphDropDown = 3, kGlyphSpinUp = 36, kGlyphSpinDown = 37, kGlyphEllipsis = 40;
// These four serve the classic arrow, which takes the caller's colours; the filled ones below
// serve the looks that choose the colour themselves.
constexpr int kGlyphSortUp = 41, kGlyphSortDown = 42, kGlyphSortLeft = 43, kGlyphSortRight = 44;
constexpr int kGlyphFilledUp = 56, kGlyphFilledDown = 57, kGlyphFilledLeft = 58, kGlyphFilledRight = 59;
// The classic glyph area stands this far inside the button; the focus rectangle this far.
constexpr int kGlyphInset = 2, kFocusInset = 3;
// The Office look's header and grid colour for sort arrows.
constexpr int kHeaderColorSortArrow = 4;

// The range test relies on the four types being consecutive. PaintGridCellButton also uses the
// type as an index into its table of theme parts, so they must start at zero and keep the order
// ellipsis, drop-down, spin up, spin down.
bool IsFaceButton(int nType)
{
    return nType >= CVzPaintManager::kGridButtonEllipsis && nType <= CVzPaintManager::kGridButtonSpinDown;
}

bool IsImageButton(int nType)
{
    return nType == CVzPaintManager::kGridButtonImage1 || nType == CVzPaintManager::kGridButtonImage2;
}

// The glyph a button type shows, null for none (image buttons, or a glyph the paint flags leave out).
const CVzPaintManager::GLYPHDATA* ButtonGlyph(int nType, DWORD dwPaintFlags)
{
    switch (nType) {
    case CVzPaintManager::kGridButtonEllipsis:
        return dwPaintFlags & CVzPaintManager::kGridPaintNoEllipsis ? nullptr
                                                                    : &CVzPaintManager::stat_GetGlyph(kGlyphEllipsis);
    case CVzPaintManager::kGridButtonDropDown:
        return dwPaintFlags & CVzPaintManager::kGridPaintNoDropDownArrow
                   ? nullptr
                   : &CVzPaintManager::stat_GetGlyph(kGlyphDropDown);
    // No paint flag leaves out the spin arrows, unlike the two glyphs above.
    case CVzPaintManager::kGridButtonSpinUp:
        return &CVzPaintManager::stat_GetGlyph(kGlyphSpinUp);
    case CVzPaintManager::kGridButtonSpinDown:
        return &CVzPaintManager::stat_GetGlyph(kGlyphSpinDown);
    default:
        return nullptr;
    }
}

} // namespace

// ---- Shared steps ----

const CVzPaintManager::GLYPHDATA& CVzPaintManager::SortTriangleGlyph(bool bTurned, bool bAscending)
{
    // Ascending points up, or left when turned. An ascending arrow that is not turned gives code
    // 56, a turned descending one 59.
    return stat_GetGlyph(bTurned ? (bAscending ? kGlyphFilledLeft : kGlyphFilledRight)
                                 : (bAscending ? kGlyphFilledUp : kGlyphFilledDown));
}

// An enabled glyph is drawn once in the text colour. A disabled one is drawn twice to look
// embossed, in the light colour and then in the shadow colour.
void CVzPaintManager::PaintGridCellButtonGlyph(CDC& dc, const RECT& rcArea, int nButtonType, bool bEnabled,
                                               COLORREF clrLight, COLORREF clrShadow, COLORREF clrText,
                                               DWORD dwPaintFlags)
{
    const GLYPHDATA* pGlyph = ButtonGlyph(nButtonType, dwPaintFlags);
    // Without a glyph the button keeps its plain face.
    if (!pGlyph)
        return;
    if (bEnabled) {
        const COLORREF colors[2] = {0, clrText};
        PaintGlyphCentered(dc, rcArea, *pGlyph, colors);
        return;
    }
    // The light copy sits one pixel right and down: an area starting at 10,10 is drawn from 11,11.
    RECT shifted = rcArea;
    ::OffsetRect(&shifted, 1, 1);
    const COLORREF lightColors[2] = {0, clrLight}, shadowColors[2] = {0, clrShadow};
    // The light copy goes first so that the shadow copy covers it where they overlap and only a
    // light rim remains.
    PaintGlyphCentered(dc, shifted, *pGlyph, lightColors);
    PaintGlyphCentered(dc, rcArea, *pGlyph, shadowColors);
}

void CVzPaintManager::PaintGridCellButtonImage(CDC& dc, const RECT& rect, int nButtonType)
{
    // Every type other than the first image button ends up with the second image, so callers must
    // check IsImageButton beforehand. The reference avoids copying the bitmap.
    CVzBitmap& image = nButtonType == kGridButtonImage1 ? m_imageGridButton1 : m_imageGridButton2;
    if (image.IsEmpty())
        return;
    const SIZE size = image.GetSize();
    // Centres the image at its own size without scaling. A 16 pixel image in a 20 pixel button
    // starts 2 pixels in; in a 12 pixel button it starts 2 pixels before the left edge.
    image.AlphaBlendAt(dc.m_hDC, rect.left + (rect.right - rect.left - size.cx) / 2,
                       rect.top + (rect.bottom - rect.top - size.cy) / 2, size.cx, size.cy, 255);
}

// ---- Cell buttons ----

bool CVzPaintManager::PaintGridCellButton(CDC& dc, const RECT& rect, int nButtonType, bool bPressed, bool bHot,
                                          bool bFocused, bool bEnabled, COLORREF clrFace, COLORREF clrLight,
                                          COLORREF clrShadow, COLORREF clrWindow, COLORREF clrText,
                                          DWORD dwPaintFlags, CObject* pSource, LPARAM lParam)
{
    // Returns before any drawing, so false means the cell is untouched.
    if (!pSource)
        return false;
    const bool image = IsImageButton(nButtonType);
    // An image button shows only its picture while idle or disabled, and gets a face once it is
    // enabled and hot, focused or pressed. The other types have a face in any state.
    const bool background = !(image && (!bEnabled || !(bHot || bFocused || bPressed)));
    if (background)
        dc.FillSolidRect(&rect, clrWindow);
    RECT glyphArea = rect;
    ::InflateRect(&glyphArea, -kGlyphInset, -kGlyphInset);
    // A pressed glyph moves down one pixel but not sideways: in a 16 by 16 button its area goes
    // from 2,2,14,14 to 2,3,14,15.
    if (bPressed)
        ::OffsetRect(&glyphArea, 0, 1);

    // Image buttons have no entry in the parts table, so they take the classic face below even
    // when controls are styled.
    if (background && IsFaceButton(nButtonType) && AreControlsStyled()) {
        static const struct
        {
            LPCWSTR lpszClass;
            int nPart;
        } parts[] = {{L"BUTTON", BP_PUSHBUTTON}, {L"COMBOBOX", CP_DROPDOWNBUTTON}, {L"SPIN", SPNP_UP},
                     {L"SPIN", SPNP_DOWN}};
        // The first match wins: disabled, pressed, hot, then focused. States 1 to 4 mean normal,
        // hot, pressed and disabled in each of these parts; 5, the default look, exists only for
        // push buttons and is therefore kept to the ellipsis.
        const int state = !bEnabled ? 4 : bPressed ? 3 : bHot ? 2 : (nButtonType == kGridButtonEllipsis && bFocused) ? 5 : 1;
        // If the theme part can't be drawn, control falls through to the classic face, which
        // paints over the whole rectangle.
        if (g_PaintManagerHolder.m_uxTheme.DrawClassPart(WindowOfSource(pSource), parts[nButtonType].lpszClass,
                                                          dc.m_hDC, parts[nButtonType].nPart, state, rect)) {
            // The theme's push button part is blank, while the drop-down and spin parts bring
            // their own arrows. A second glyph on those would double the arrow.
            if (nButtonType == kGridButtonEllipsis)
                PaintGridCellButtonGlyph(dc, glyphArea, nButtonType, bEnabled, clrLight, clrShadow, clrText,
                                         dwPaintFlags);
            return true;
        }
    }

    if (background) {
        dc.FillSolidRect(&rect, clrFace);
        // Swapping the light and shadow colours makes a pressed button look sunken.
        dc.Draw3dRect(&rect, bPressed ? clrShadow : clrLight, bPressed ? clrLight : clrShadow);
    }
    // The image gets the full rectangle instead of the shifted glyph area, so a picture stays in
    // place when its button is pressed.
    if (image)
        PaintGridCellButtonImage(dc, rect, nButtonType);
    else
        PaintGridCellButtonGlyph(dc, glyphArea, nButtonType, bEnabled, clrLight, clrShadow, clrText, dwPaintFlags);
    // The focus rectangle comes last because DrawFocusRect inverts the pixels it finds; a face or
    // glyph painted afterwards would cover it.
    if (nButtonType == kGridButtonEllipsis && bFocused) {
        RECT focus = rect;
        ::InflateRect(&focus, -kFocusInset, -kFocusInset);
        if (bPressed) {
            const CSize offset = GetPushedContentOffset();
            ::OffsetRect(&focus, -offset.cx, -offset.cy);
        }
        dc.DrawFocusRect(&focus);
    }
    return true;
}

// Leaves the face to PaintPushButton and adds the image or glyph on top. The caller's face and
// window colours matter only in high contrast, where the call is passed on unchanged.
bool CVzPaintManagerOffice2007_Impl::PaintGridCellButton(CDC& dc, const RECT& rect, int nButtonType, bool bPressed,
                                                         bool bHot, bool bFocused, bool bEnabled, COLORREF clrFace,
                                                         COLORREF clrLight, COLORREF clrShadow, COLORREF clrWindow,
                                                         COLORREF clrText, DWORD dwPaintFlags, CObject* pSource,
                                                         LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::PaintGridCellButton(dc, rect, nButtonType, bPressed, bHot, bFocused,
                                                              bEnabled, clrFace, clrLight, clrShadow, clrWindow,
                                                              clrText, dwPaintFlags, pSource, lParam);
    if (!pSource)
        return false;
    const bool image = IsImageButton(nButtonType);
    // The same rule as in the classic look: an idle or disabled image button gets no face.
    if (!image || (bEnabled && (bHot || bFocused || bPressed))) {
        PAINTPUSHBUTTONDATA data(pSource, true, rect, L"", nullptr, false, bHot, bPressed, false, bEnabled, false,
                                 nButtonType == kGridButtonEllipsis && bFocused, false, kAlignCenter | kAlignMiddle,
                                 nullptr, false, 0, true);
        // The constructor call above does not take lParam, so it has to be set before painting.
        data.m_lParam = lParam;
        PaintPushButton(dc, data);
    }
    // Painted after the face, which would hide it otherwise. The glyph is centred in the full
    // rectangle and does not move when pressed.
    if (image)
        PaintGridCellButtonImage(dc, rect, nButtonType);
    else
        PaintGridCellButtonGlyph(dc, rect, nButtonType, bEnabled, clrLight, clrShadow, clrText, dwPaintFlags);
    return true;
}

// ---- Sort arrows ----

bool CVzPaintManager::PaintGridSortArrow(CDC& dc, const RECT& rect, bool bTurned, bool bAscending,
                                         const COLORREF* pColors, CObject* pSource, LPARAM lParam)
{
    // This look has no arrow colour of its own, so without the caller's colours it draws nothing
    // and reports false.
    if (!pColors)
        return false;
    const int code = bTurned ? (bAscending ? kGlyphSortLeft : kGlyphSortRight)
                             : (bAscending ? kGlyphSortUp : kGlyphSortDown);
    PaintGlyphCentered(dc, rect, stat_GetGlyph(code), pColors);
    return true;
}

// Ignores the caller's colours, so the arrow is drawn and true returned even when pColors is null.
bool CVzPaintManagerNativeXP::PaintGridSortArrow(CDC& dc, const RECT& rect, bool bTurned, bool bAscending,
                                                 const COLORREF* pColors, CObject* pSource, LPARAM lParam)
{
    const COLORREF colors[2] = {0, ::GetSysColor(COLOR_3DSHADOW)};
    PaintGlyphCentered(dc, rect, SortTriangleGlyph(bTurned, bAscending), colors);
    return true;
}

bool CVzPaintManagerOffice2007_Impl::PaintGridSortArrow(CDC& dc, const RECT& rect, bool bTurned, bool bAscending,
                                                        const COLORREF* pColors, CObject* pSource, LPARAM lParam)
{
    // High contrast hands the caller's colours on to the base look in place of the skin's arrow
    // colour.
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::PaintGridSortArrow(dc, rect, bTurned, bAscending, pColors, pSource,
                                                             lParam);
    const COLORREF colors[2] = {0, m_arrScrollHeaderColors[kHeaderColorSortArrow]};
    PaintGlyphCentered(dc, rect, SortTriangleGlyph(bTurned, bAscending), colors);
    return true;
}

// ---- Text colour ----

COLORREF CVzPaintManager::GetGridCellTextColor(CObject* pCell, LONG nColumn, LONG nRow, int nColumnArea,
                                               int nRowArea, DWORD dwAreaCode, DWORD dwStateFlags, bool bEnabled,
                                               CObject* pSource, LPARAM lParam)
{
    // Names no text colour; COLORREF(-1) is the same no-colour value that the grid background code
    // tests for.
    return COLORREF(-1);
}
