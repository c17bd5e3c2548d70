// Navigation panes in the base look (also the visual-styles theme's): the content background and
// border, the caption bar, the item buttons with their icon and caption, the section headers, the
// configuration button, the splitter with its grip dots. The outer operations paint a part's
// background and call the inner ones for its content and text.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/ops/panes/VzPanePaintHelpers.h"

#include <cwchar>

namespace {

// Both are passed to ColorByIndex like the system COLOR_ indexes: the first fills the splitter,
// the second colours the pane caption's text.
constexpr int kIdFace = 1000, kIdPaneCaptionText = 1031;
// The configuration glyph's code.
constexpr int kGlyphConfig = 46;
// The pane caption's font and the gap before its text.
constexpr int kCaptionFontHeight = 20, kCaptionTextIndent = 4;
// A section header's text starts this far in.
constexpr int kSectionTextIndent = 7;
// A dot and its shadow cover three of the four pixels of a pitch, so one free pixel separates
// neighbours. Nine dots take 36 pixels.
constexpr int kGripDotCount = 9, kGripDotPitch = 4, kGripDotSize = 2;

// True if some part of the rectangle lies inside the clipping region. Outer and inner operations
// both ask, as an inner one may also be called by itself.
bool IsPaintable(CDC& dc, const RECT& rect)
{
    return dc.RectVisible(&rect) != FALSE;
}

} // namespace

// ---- Background, border and caption ----

void CVzPaintManager::PaintNavigationPaneBackground(CDC& dc, const RECT& rect, CObject* pSource)
{
    if (IsPaintable(dc, rect))
        dc.FillSolidRect(&rect, ColorByIndex(COLOR_WINDOW, pSource));
}

void CVzPaintManager::PaintNavigationPaneBorder(CDC& dc, const RECT& rect)
{
    if (IsPaintable(dc, rect))
        dc.Draw3dRect(&rect, ColorByIndex(COLOR_3DSHADOW), ColorByIndex(COLOR_WINDOW));
}

void CVzPaintManager::PaintNavigationPaneCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText)
{
    if (!IsPaintable(dc, rect))
        return;
    dc.FillSolidRect(&rect, ColorByIndex(COLOR_3DSHADOW));
    // Text comes after the fill, which would otherwise cover it.
    PaintNavigationPaneCaptionText(dc, rect, lpszText);
}

void CVzPaintManager::PaintNavigationPaneCaptionText(CDC& dc, const RECT& rect, LPCWSTR lpszText)
{
    // A null text leaves the DC untouched, so the caller may paint a bare caption bar.
    if (!lpszText || !IsPaintable(dc, rect))
        return;
    const PanePaint::ScopedFont font(dc, PanePaint::CreateIconTitleFont(L"Arial", FW_BOLD, kCaptionFontHeight));
    const COLORREF oldColor = dc.SetTextColor(ColorByIndex(kIdPaneCaptionText));
    // FillSolidRect leaves its colour behind as the DC's background colour; in opaque mode the
    // text would paint that colour behind its letters.
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    PanePaint::DrawCentredText(dc, rect, lpszText, kCaptionTextIndent, DT_END_ELLIPSIS);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
}

// ---- Items ----

void CVzPaintManager::PaintNavigationPaneItem(CDC& dc, const RECT& rect, LPCWSTR lpszText, CVzCmdIcon* pIcon,
                                              bool bLarge, bool bHover, bool bPressed, bool bSelected)
{
    if (!IsPaintable(dc, rect))
        return;
    // A large item gives up a pixel at the left, right and bottom: a rectangle of 0,0 to 100,32
    // has the body 1,0 to 99,31. The top is kept, since the separator line goes there.
    RECT body = rect;
    if (bLarge)
        body.left += 1, body.right -= 1, body.bottom -= 1;
    // Hover, press and selection share one fill; the frame below tells them apart.
    dc.FillSolidRect(&body, ColorByIndex(bSelected || bHover || bPressed ? COLOR_3DSHADOW : COLOR_3DFACE));
    if (bLarge)
        dc.FillSolidRect(rect.left, rect.top, rect.right - rect.left, 1, ColorByIndex(COLOR_3DDKSHADOW));
    // Hover or press wins over selection and looks sunken, dark at the top left; selection alone
    // swaps the two colours and looks raised. On a large item the frame's top edge covers the
    // separator line except for its two end pixels.
    if (bHover || bPressed)
        dc.Draw3dRect(&body, ColorByIndex(COLOR_3DDKSHADOW), ColorByIndex(COLOR_WINDOW));
    else if (bSelected)
        dc.Draw3dRect(&body, ColorByIndex(COLOR_WINDOW), ColorByIndex(COLOR_3DDKSHADOW));
    // The content gets the full rectangle, not the body, so icon and caption don't shift with the
    // large item's margins. COLORREF(-1) leaves the caption's colour to
    // PaintNavigationPaneItemCaption.
    PaintNavigationPaneItemContent(dc, rect, lpszText, pIcon, bLarge, bHover, bPressed, bSelected, true,
                                   COLORREF(-1));
}

void CVzPaintManager::PaintNavigationPaneItemContent(CDC& dc, const RECT& rect, LPCWSTR lpszText,
                                                     CVzCmdIcon* pIcon, bool bLarge, bool bHover, bool bPressed,
                                                     bool bSelected, bool bContrastText, COLORREF clrCaption)
{
    if (!IsPaintable(dc, rect))
        return;
    // Without an icon the size is zero, so the column is too, and the caption starts at the item's
    // left edge.
    const SIZE size = pIcon ? pIcon->GetSize() : SIZE{0, 0};
    // A large item keeps a column one and a half icons wide for its icon; the caption follows it.
    const int column = size.cx + size.cx / 2;
    // Small items show the icon alone, even when a text is passed.
    if (bLarge && lpszText && *lpszText) {
        const RECT caption = {rect.left + column, rect.top, rect.right, rect.bottom};
        PaintNavigationPaneItemCaption(dc, caption, lpszText, bHover, bPressed, bSelected, bContrastText,
                                       clrCaption);
    }
    if (!pIcon)
        return;
    // A large item centres the icon in its column, a small one in the whole width. An icon 24 wide
    // gives a column of 36, so it starts 6 pixels in and the caption 36 pixels in.
    const int left = bLarge ? rect.left + (column - size.cx) / 2 : rect.left + (rect.right - rect.left - size.cx) / 2;
    const int top = rect.top + (rect.bottom - rect.top - size.cy) / 2;
    const RECT box = {left, top, left + size.cx, top + size.cy};
    // The box has exactly the icon's size. Press and selection are passed on, while hover shows
    // just in the background and caption.
    PaintIcon(dc, true, pIcon, box, bPressed, true, bSelected, kAlignTop, false, nullptr, nullptr);
}

void CVzPaintManager::PaintNavigationPaneItemCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHover,
                                                     bool bPressed, bool bSelected, bool bContrastText,
                                                     COLORREF clrCaption)
{
    if (!lpszText || !IsPaintable(dc, rect))
        return;
    // COLORREF(-1) means that the caller gave no colour; RGB values keep their high byte zero, so
    // it can't clash with a real one. The window colour needs hover or press on a selected item
    // and bContrastText; otherwise the button text colour is used.
    if (clrCaption == COLORREF(-1))
        clrCaption = ColorByIndex((bHover || bPressed) && bSelected && bContrastText ? COLOR_WINDOW : COLOR_BTNTEXT);
    const PanePaint::ScopedFont font(dc, PanePaint::CreateIconTitleFont(L"Arial", FW_BOLD, 0));
    const COLORREF oldColor = dc.SetTextColor(clrCaption);
    // The text method sets only the background mode, so font and colour must be in the DC before
    // this call.
    PaintNavigationPaneItemText(dc, rect, lpszText);
    dc.SetTextColor(oldColor);
}

void CVzPaintManager::PaintNavigationPaneItemText(CDC& dc, const RECT& rect, LPCWSTR lpszText)
{
    if (!lpszText || !IsPaintable(dc, rect))
        return;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    // The indent is 0 because the content method has already moved the left edge past the icon
    // column. Word breaks let a long caption run over several lines.
    PanePaint::DrawCentredText(dc, rect, lpszText, 0, DT_WORDBREAK | DT_END_ELLIPSIS);
    dc.SetBkMode(oldMode);
}

// ---- Section headers ----

void CVzPaintManager::PaintNavigationPaneSectionHeader(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHot,
                                                       bool bReserved, bool bHasExpandButton, bool bExpanded,
                                                       bool bTopLine)
{
    if (!IsPaintable(dc, rect))
        return;
    dc.FillSolidRect(&rect, ColorByIndex(COLOR_3DFACE));
    // The line takes the header's last row and is drawn after the fill, which covers that row as
    // well.
    dc.FillSolidRect(rect.left, rect.bottom - 1, rect.right - rect.left, 1, ColorByIndex(COLOR_3DSHADOW));
    if (bHasExpandButton)
        PanePaint::PaintSectionExpandGlyph(*this, dc, rect, bExpanded);
    PaintNavigationPaneSectionCaption(dc, rect, lpszText);
}

void CVzPaintManager::PaintNavigationPaneSectionCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText)
{
    if (!lpszText || !IsPaintable(dc, rect))
        return;
    // No face, weight or height is asked for here, unlike the bold Arial of the pane and item
    // captions.
    const PanePaint::ScopedFont font(dc, PanePaint::CreateIconTitleFont(nullptr, 0, 0));
    const COLORREF oldColor = dc.SetTextColor(ColorByIndex(COLOR_WINDOWTEXT));
    PaintNavigationPaneSectionText(dc, rect, lpszText);
    dc.SetTextColor(oldColor);
}

void CVzPaintManager::PaintNavigationPaneSectionText(CDC& dc, const RECT& rect, LPCWSTR lpszText)
{
    if (!lpszText || !IsPaintable(dc, rect))
        return;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    PanePaint::DrawCentredText(dc, rect, lpszText, kSectionTextIndent, DT_END_ELLIPSIS);
    dc.SetBkMode(oldMode);
}

// ---- Configuration button, splitter and grip ----

void CVzPaintManager::PaintNavigationPaneConfigButton(CDC& dc, const RECT& rect, bool bHover, bool bPressed)
{
    if (!IsPaintable(dc, rect))
        return;
    // The glyph's colour goes into the second entry.
    const COLORREF colors[2] = {0, ColorByIndex(COLOR_BTNTEXT)};
    PaintGlyphCentered(dc, rect, stat_GetGlyph(kGlyphConfig), colors);
}

void CVzPaintManager::PaintNavigationPaneSplitter(CDC& dc, const RECT& rect, bool bGrip)
{
    if (!IsPaintable(dc, rect))
        return;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const COLORREF window = ColorByIndex(COLOR_WINDOW);
    dc.FillSolidRect(&rect, ColorByIndex(kIdFace));
    dc.FillSolidRect(rect.left, rect.top, width, 1, ColorByIndex(COLOR_3DSHADOW));
    dc.FillSolidRect(rect.left, rect.top + 1, width, 1, window);
    // The light column starts in the second row, below the dark line, hence height - 1 to end at
    // the bottom edge. In a splitter 7 high it covers rows 1 to 6.
    dc.FillSolidRect(rect.left, rect.top + 1, 1, height - 1, window);
    if (bGrip)
        PaintNavigationPaneSplitterGrip(dc, rect, 0);
}

void CVzPaintManager::PaintNavigationPaneSplitterGrip(CDC& dc, const RECT& rect, int nOffsetY)
{
    PaintGripDots(dc, rect, ColorByIndex(COLOR_3DDKSHADOW), ColorByIndex(COLOR_WINDOW), nOffsetY, kGripDotCount);
}

void CVzPaintManager::PaintGripDots(CDC& dc, const RECT& rect, COLORREF clrDot, COLORREF clrShadow, int nOffsetY,
                                   int nDotCount)
{
    if (nDotCount <= 0 || !IsPaintable(dc, rect))
        return;
    // Centres the row of dots by its full pitch: nine dots in a width of 200 start at (200 - 36) /
    // 2 = 82.
    const int left = rect.left + (rect.right - rect.left - nDotCount * kGripDotPitch) / 2;
    // The 3 is the height of a dot with its shadow. In a height of 7 the dot starts at 1 + 4 / 2 =
    // 3, before nOffsetY moves it.
    const int top = rect.top + 1 + (rect.bottom - rect.top - 3) / 2 + nOffsetY;
    for (int i = 0; i < nDotCount; ++i) {
        const int x = left + i * kGripDotPitch;
        // The shadow goes first, one pixel right and down; the dot then covers one of its four
        // pixels and leaves an L-shaped edge.
        dc.FillSolidRect(x + 1, top + 1, kGripDotSize, kGripDotSize, clrShadow);
        dc.FillSolidRect(x, top, kGripDotSize, kGripDotSize, clrDot);
    }
}
