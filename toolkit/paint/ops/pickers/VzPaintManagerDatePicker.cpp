// Date pickers: the frame, the background with its calendar area, the month captions' background, the
// line above the buttons and the two buttons. The classic looks draw sunken 3D frames; the Office 2003
// family draws flat one-pixel frames.
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

constexpr int kIdFace = 1000;
// A fixed white: frame edges drawn with it do not follow the system's highlight colour.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Shrinks the caller's rectangle after drawing, so repeated calls on one variable give nested
// rings.
void FrameOnePixel(CDC& dc, RECT& rect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    dc.Draw3dRect(&rect, clrTopLeft, clrBottomRight);
    ::InflateRect(&rect, -1, -1);
}

} // namespace

void CVzPaintManager::PaintDatePickerBorder(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam)
{
    if (!dc.RectVisible(&rect))
        return;
    const COLORREF face = ColorByIndex(COLOR_3DFACE, pSource, lParam),
                   shadow = ColorByIndex(COLOR_3DSHADOW, pSource, lParam),
                   dark = ColorByIndex(COLOR_3DDKSHADOW, pSource, lParam);
    // A copy is needed because each ring shrinks it. For a rectangle from 0 to 100 the four rings
    // lie at offsets 0 to 3, leaving 4 to 96 inside.
    RECT r = rect;
    // The order runs from the outside in: two raised rings, a flat ring in the face colour and a
    // sunken ring next to the content. Changing the order would change the relief.
    FrameOnePixel(dc, r, face, dark);
    FrameOnePixel(dc, r, kWhite, shadow);
    FrameOnePixel(dc, r, face, face);
    FrameOnePixel(dc, r, shadow, kWhite);
}

void CVzPaintManagerOffice2003::PaintDatePickerBorder(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintDatePickerBorder(dc, rect, pSource, lParam);
        return;
    }
    if (!dc.RectVisible(&rect))
        return;
    // One colour on all sides gives a flat frame that takes up one pixel where the classic border
    // takes four.
    const COLORREF shadow = ColorByIndex(COLOR_3DSHADOW, pSource, lParam);
    dc.Draw3dRect(&rect, shadow, shadow);
}

void CVzPaintManager::PaintDatePickerBackground(CDC& dc, const RECT& rcClient, const RECT& rcCalendar,
                                                CObject* pSource, LPARAM lParam)
{
    if (!dc.RectVisible(&rcClient))
        return;
    const COLORREF window = ColorByIndex(COLOR_WINDOW, pSource, lParam);
    const HWND hWnd = WindowOfSource(pSource);
    // The transparent path needs both a window and a source that reports transparency. The cast to
    // CWnd below also relies on a window having been found for pSource.
    if (hWnd && QueryBackgroundTransparency(pSource, lParam)) {
        // Excluding the child windows changes the clip region, so the state is saved first and
        // restored whether or not the background was painted.
        const int savedDC = dc.SaveDC();
        stat_ExcludeChildAreas(dc.m_hDC, hWnd);
        const bool painted = PaintWindowBackground(true, dc, static_cast<CWnd*>(pSource), lParam);
        // The calendar area is filled while the child areas are still excluded, so the fill cannot
        // cover them.
        if (painted)
            dc.FillSolidRect(&rcCalendar, window);
        dc.RestoreDC(savedDC);
        if (painted)
            return;
    }
    // Reached when there is no transparency or the window background could not be painted. The
    // whole client area is filled first, as it would otherwise cover the calendar.
    dc.FillSolidRect(&rcClient, ColorByIndex(kIdFace, pSource, lParam));
    dc.FillSolidRect(&rcCalendar, window);
}

void CVzPaintManager::PaintDatePickerCaption(bool bFirstMonth, bool bLastMonth, CDC& dc, int nYear, int nMonth,
                                             const RECT& rcCaption, const RECT& rcCaptionInner, const RECT& rcText,
                                             const RECT& rcScrollPrev, const RECT& rcScrollNext, CObject* pSource,
                                             LPARAM lParam)
{
    // Draws a raised frame on the outer rectangle and fills the inner one. The text and scroll
    // rectangles, the date and the first and last flags do not affect this background.
    dc.Draw3dRect(&rcCaption, kWhite, ColorByIndex(COLOR_3DSHADOW, pSource, lParam));
    dc.FillSolidRect(&rcCaptionInner, ColorByIndex(kIdFace, pSource, lParam));
}

void CVzPaintManagerOffice2003::PaintDatePickerCaption(bool bFirstMonth, bool bLastMonth, CDC& dc, int nYear,
                                                       int nMonth, const RECT& rcCaption, const RECT& rcCaptionInner,
                                                       const RECT& rcText, const RECT& rcScrollPrev,
                                                       const RECT& rcScrollNext, CObject* pSource, LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintDatePickerCaption(bFirstMonth, bLastMonth, dc, nYear, nMonth, rcCaption,
                                                  rcCaptionInner, rcText, rcScrollPrev, rcScrollNext, pSource,
                                                  lParam);
        return;
    }
    // Fills the inner rectangle without the raised frame of the classic look.
    dc.FillSolidRect(&rcCaptionInner, ColorByIndex(kIdFace, pSource, lParam));
}

void CVzPaintManager::PaintDatePickerSeparator(CDC& dc, const RECT& rect, CObject* pSource, LPARAM lParam)
{
    // The colour comes straight from the system, not through ColorByIndex, so neither pSource nor
    // lParam can influence it.
    if (dc.RectVisible(&rect))
        dc.FillSolidRect(&rect, ::GetSysColor(COLOR_BTNSHADOW));
}

void CVzPaintManager::PaintDatePickerButton(CDC& dc, const RECT& rect, int nButton, LPCWSTR lpszText, bool bFlat,
                                            bool bBorder, bool bPressed, bool bHovered, HFONT hFont,
                                            CObject* pSource, LPARAM lParam)
{
    if (!dc.RectVisible(&rect))
        return;
    // Null text becomes an empty string, and the content is centred both ways. nButton does not
    // change the drawing; the caller tells the two buttons apart by rectangle and text.
    PAINTPUSHBUTTONDATA data(pSource, true, rect, lpszText ? lpszText : L"", nullptr, bFlat, bHovered, bPressed,
                             false, true, bBorder, false, false, kAlignCenter | kAlignMiddle, hFont, false, 0,
                             false);
    // Set separately because the constructor call does not take it; it must be in place before
    // PaintPushButton reads the data.
    data.m_lParam = lParam;
    // A skinned button paints its window's background behind its corners; this button is only a part
    // of the calendar's window, so that paint must stay inside the button.
    const int nSaved = dc.SaveDC();
    // Intersecting can only narrow the clip region, so any limits the caller has set still hold.
    // RestoreDC then brings back the caller's region.
    dc.IntersectClipRect(&rect);
    PaintPushButton(dc, data);
    dc.RestoreDC(nSaved);
}
