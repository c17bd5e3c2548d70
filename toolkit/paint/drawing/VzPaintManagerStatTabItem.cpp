// The shared classic tab-item painter: the item's shape (a grouped button, a selected tab joined to
// the page, or a separator), its icon, its horizontal or vertical text and its close button. The classic
// themes' tab-item operations choose the colours; the others pass -1 and keep only the content steps.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/drawing/VzPrefixText.h"

#include <algorithm>

namespace {

// Content inset from the item, gap between icon and text, and how far vertical text reaches past it.
constexpr int kContentInset = 2, kIconTextGap = 3, kVerticalTextOverhang = 6;
// A separator stops this far short of the item's ends.
constexpr int kSeparatorInset = 2;
// Vertical text starts this far from the item's start; the mnemonic line stands this far off.
constexpr int kVerticalTextStart = 4, kMnemonicNormalOffset = 6, kMnemonicInvertedOffset = 3;
constexpr int kIconAtStart = 4, kIconCentered = 9, kIconCenteredAcross = 5;
constexpr UINT kGlassTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// The arguments the shape and text steps read, gathered once.
struct TabItem
{
    // The initialiser in stat_PaintTabItemImpl fills these fields by position, so both orders must
    // change together; two swapped flags would still compile.
    bool bTopLeft, bHorz, bSelected, bCenteredText, bGroupedMode, bInvertedVerticalText;
    RECT rcItem;
    int cxText, cyText;
    HFONT hFont;
    LPCWSTR sText;
    bool bNoPrefix;
    // A value of -1 in the background or a border colour switches off the step that uses it. The
    // text colour has no such test.
    COLORREF clrText, clrBk, clrBorderLight, clrBorderDark, clrBorderDarkest;
    bool bTabWindowItem, bOnGlass;
};

// Needs at least one point, since the first is read unconditionally. LineTo leaves out its end
// point, so callers end a path one pixel past the last one they want drawn.
void DrawPath(CDC& dc, COLORREF color, std::initializer_list<POINT> points)
{
    HPEN pen = ::CreatePen(PS_SOLID, 1, color);
    if (!pen)
        return;
    HGDIOBJ old = ::SelectObject(dc.m_hDC, pen);
    auto point = points.begin();
    ::MoveToEx(dc.m_hDC, point->x, point->y, nullptr);
    for (++point; point != points.end(); ++point)
        ::LineTo(dc.m_hDC, point->x, point->y);
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(pen);
}

// A selected tab: outlined on its three free sides and filled up to the page, over the strip's edge.
void PaintSelectedShape(CDC& dc, const TabItem& item)
{
    RECT r = item.rcItem;
    RECT fill;
    // The outline needs both border colours; the fill below depends on the background alone.
    const bool outline = item.clrBorderLight != COLORREF(-1) && item.clrBorderDark != COLORREF(-1);
    if (item.bHorz && item.bTopLeft) {
        // Grows the shape by one pixel to the left and down into the page. An item of {10, 5, 60,
        // 25} becomes {9, 5, 60, 26} and its fill {10, 6, 59, 26}, so row 25, just below the item,
        // is painted over and the tab looks open towards the page.
        --r.left, ++r.bottom;
        if (outline) {
            DrawPath(dc, item.clrBorderLight, {{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}});
            DrawPath(dc, item.clrBorderDark, {{r.right - 1, r.top}, {r.right - 1, r.bottom - 1}});
        }
        fill = {r.left + 1, r.top + 1, r.right - 1, r.bottom};
    } else if (item.bHorz) {
        // Tabs below the page grow upward instead, and the fill starts at the new top row. The
        // dark path comes second and takes over the lower left corner pixel.
        --r.left, --r.top;
        if (outline) {
            DrawPath(dc, item.clrBorderLight, {{r.left, r.top - 1}, {r.left, r.bottom}});
            DrawPath(dc, item.clrBorderDark,
                     {{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top - 1}});
        }
        fill = {r.left + 1, r.top, r.right - 1, r.bottom - 1};
    } else if (item.bTopLeft) {
        // Tabs left of the page grow to the right, and the fill runs to the new right edge without
        // a border there.
        --r.top, ++r.right;
        if (outline) {
            DrawPath(dc, item.clrBorderLight, {{r.right - 1, r.top}, {r.left, r.top}, {r.left, r.bottom}});
            DrawPath(dc, item.clrBorderDark, {{r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}});
        }
        fill = {r.left + 1, r.top + 1, r.right, r.bottom - 1};
    } else {
        // Tabs right of the page grow to the left, and the fill begins at the new left column.
        --r.left, --r.top;
        if (outline) {
            DrawPath(dc, item.clrBorderLight, {{r.left, r.top}, {r.right, r.top}});
            DrawPath(dc, item.clrBorderDark,
                     {{r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}});
        }
        fill = {r.left, r.top + 1, r.right - 1, r.bottom - 1};
    }
    if (item.clrBk != COLORREF(-1))
        dc.FillSolidRect(&fill, item.clrBk);
}

// Grouped mode is tested first, so a selected item in a group gets the button shape, not the
// joined tab. Only an unselected item outside a group gets a separator.
void PaintShape(CDC& dc, const TabItem& item)
{
    const RECT& r = item.rcItem;
    if (item.bGroupedMode) {
        // Reaches two pixels past the item on both sides across the strip and one pixel past its
        // end, so the border overlaps the first pixel row or column of an adjoining item.
        const RECT button = item.bHorz ? RECT{r.left, r.top - 2, r.right + 1, r.bottom + 2}
                                       : RECT{r.left - 2, r.top, r.right + 2, r.bottom + 1};
        if (item.clrBk != COLORREF(-1))
            dc.FillSolidRect(&button, item.clrBk);
        if (item.clrBorderLight != COLORREF(-1) && item.clrBorderDark != COLORREF(-1))
            dc.Draw3dRect(&button, item.clrBorderLight, item.clrBorderDark);
    } else if (item.bSelected)
        PaintSelectedShape(dc, item);
    else if (item.clrBorderDarkest != COLORREF(-1)) {
        // One pixel thick, on the item's trailing edge: right in a horizontal strip, bottom in a
        // vertical one.
        const RECT separator =
            item.bHorz ? RECT{r.right - 1, r.top + kSeparatorInset, r.right, r.bottom - kSeparatorInset}
                       : RECT{r.left + kSeparatorInset, r.bottom - 1, r.right - kSeparatorInset, r.bottom};
        dc.FillSolidRect(&separator, item.clrBorderDarkest);
    }
}

// Draws with the font and text colour the caller has already selected into the DC. The mnemonic
// line is painted by hand afterwards: the marked character's index comes from ResolvePrefixText,
// and its place from the widths of the text before and through it.
void PaintVerticalText(CDC& dc, const TabItem& item, RECT rcText)
{
    int mnemonic = -1;
    const CString shown = item.bNoPrefix ? CString(item.sText) : ResolvePrefixText(item.sText, &mnemonic);
    // ExtTextOut places the baseline, not the middle of the glyphs, at the given point, so the
    // rectangle moves sideways by half the text thickness. The moved rectangle also serves as the
    // clip area.
    const int halfAcross = item.cyText / 2;
    ::OffsetRect(&rcText, item.bInvertedVerticalText ? halfAcross : -halfAcross, 0);
    const UINT oldAlign = ::GetTextAlign(dc.m_hDC);
    if (item.bCenteredText) {
        ::SetTextAlign(dc.m_hDC, TA_CENTER | TA_BASELINE);
        ::ExtTextOutW(dc.m_hDC, (rcText.left + rcText.right) / 2, (rcText.top + rcText.bottom) / 2, ETO_CLIPPED,
                      &rcText, shown, UINT(shown.GetLength()), nullptr);
        ::OffsetRect(&rcText, 0, (rcText.bottom - rcText.top - item.cxText) / 2);
    } else {
        ::SetTextAlign(dc.m_hDC, TA_BASELINE);
        // Inverted text runs upward, so it starts at the far end of its length; normal text runs
        // down from the top.
        const int y = item.bInvertedVerticalText ? rcText.top + item.cxText - kVerticalTextStart
                                                 : rcText.top + kVerticalTextStart;
        ::ExtTextOutW(dc.m_hDC, (rcText.left + rcText.right) / 2, y, ETO_CLIPPED, &rcText, shown,
                      UINT(shown.GetLength()), nullptr);
    }
    ::SetTextAlign(dc.m_hDC, oldAlign);
    if (mnemonic < 0)
        return;
    // Both widths are distances along the text. With before = 12, through = 20 and start = 104,
    // the line spans y 116 to 124; inverted text with start = 150 counts upward and spans 130 to
    // 138.
    const int before = CVzPaintManager::stat_CalcTextWidth(dc, item.hFont, shown.Left(mnemonic));
    const int through = CVzPaintManager::stat_CalcTextWidth(dc, item.hFont, shown.Left(mnemonic + 1));
    RECT whole;
    CVzPaintManager::stat_CalcTextRect(whole, dc, item.hFont, shown, DT_SINGLELINE);
    const int across = rcText.left + (rcText.right - rcText.left - whole.bottom) / 2;
    RECT line;
    if (item.bInvertedVerticalText) {
        const int x = across + item.cyText - kMnemonicInvertedOffset;
        const int start = rcText.top + item.cxText - kVerticalTextStart;
        line = {x, start - through, x + 1, start - before};
    } else {
        const int x = across + kMnemonicNormalOffset;
        const int start = rcText.top + kVerticalTextStart;
        line = {x, start + before, x + 1, start + through};
    }
    // Reads back the colour that stat_PaintTabItemImpl set, so that call must come before this
    // one.
    dc.FillSolidRect(&line, ::GetTextColor(dc.m_hDC));
}

void PaintHorizontalText(CDC& dc, const TabItem& item, RECT rcText)
{
    if (item.bOnGlass) {
        DTTOPTS options = {};
        options.dwSize = sizeof(options);
        // The flags tell the theme call which option fields to read; the glow size keeps its zero
        // from the initialiser.
        options.dwFlags = DTT_TEXTCOLOR | DTT_GLOWSIZE | DTT_COMPOSITED;
        options.crText = item.clrText;
        // Where composited text was not drawn the plain text below stands in: also where the binding
        // had no entry point (S_FALSE, which is no failure code) or no style data was open.
        if (g_PaintManagerHolder.m_uxTheme.DrawThemeTextExString(dc.m_hDC, 0, 0, item.sText, -1, kGlassTextFormat,
                                                                 &rcText, &options) == S_OK)
            return;
    }
    UINT format = DT_SINGLELINE | DT_VCENTER;
    // Other items get no ellipsis: text that is too long is simply clipped at the rectangle.
    if (item.bTabWindowItem)
        format |= DT_END_ELLIPSIS;
    if (item.bNoPrefix)
        format |= DT_NOPREFIX;
    if (item.bCenteredText) {
        RECT measured = {};
        ::DrawTextW(dc.m_hDC, item.sText, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
        // A centred text that does not fit starts at the left.
        if (measured.right - measured.left <= rcText.right - rcText.left)
            format |= DT_CENTER;
    }
    ::DrawTextW(dc.m_hDC, item.sText, -1, &rcText, format);
}

} // namespace

// Paints from back to front: shape, icon, text, close button. The text rectangle is worked out
// before the icon is drawn, because the icon's alignment depends on whether any text will appear.
void CVzPaintManager::stat_PaintTabItemImpl(
    CDC& dc, const RECT& /*rcTabItemsArea*/, bool bTopLeft, bool bHorz, bool bSelected, bool bEnabled,
    bool bCenteredText, bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText, bool bDrawIcon,
    const RECT& rcItem, int cxText, int cyText, CFont* pFont, LPCWSTR sText, bool bNoPrefix,
    CVzCmdIcon* pIcon, CVzCmdIcon* pCloseIcon, int nCloseState, const RECT& rcClose, COLORREF clrText,
    COLORREF clrBk, COLORREF clrBorderLight, COLORREF clrBorderDark, COLORREF clrBorderDarkest,
    bool bTabWindowItem, CObject* /*pHelperSrc*/, bool bOnGlass)
{
    const HFONT hFont = pFont ? HFONT(pFont->GetSafeHandle()) : nullptr;
    const TabItem item = {bTopLeft, bHorz, bSelected, bCenteredText, bGroupedMode, bInvertedVerticalText,
                          rcItem, cxText, cyText, hFont, sText, bNoPrefix, clrText, clrBk, clrBorderLight,
                          clrBorderDark, clrBorderDarkest, bTabWindowItem, bOnGlass};
    PaintShape(dc, item);

    RECT rcContent = rcItem;
    ::InflateRect(&rcContent, -kContentInset, -kContentInset);
    // Stays 0 x 0 without an icon, so no room is reserved for one below.
    const SIZE icon = bDrawIcon && pIcon ? pIcon->GetSize() : SIZE{0, 0};
    RECT rcText = rcContent;
    if (bHorz) {
        // For an item {0, 0, 100, 24} the content is {2, 2, 98, 22}; a 16-pixel icon moves the
        // text's left edge to 2 + 16 + 3 = 21. A close button at 80 then ends the text there.
        if (icon.cx > 0)
            rcText.left += icon.cx + kIconTextGap;
        if (pCloseIcon)
            rcText.right = std::min(rcText.right, rcClose.left);
    } else {
        if (icon.cy > 0)
            rcText.top += icon.cy + kIconTextGap;
        if (pCloseIcon)
            rcText.bottom = std::min(rcText.bottom, rcClose.top);
        // Widens the rectangle on the side opposite to the later baseline shift, which moves its
        // centre back by 3. With normal text and cyText = 14 the centre ends up 3 - 7 = -4 pixels
        // from the middle of the content.
        if (bInvertedVerticalText)
            rcText.left -= kVerticalTextOverhang;
        else
            rcText.right += kVerticalTextOverhang;
    }
    // Empty text, or an icon and close button that leave no room, turn the text step off, and the
    // icon may then be centred.
    const bool drawText = sText && *sText && rcText.right > rcText.left && rcText.bottom > rcText.top;

    CVzPaintManager* pTheme = GetPaintManager();
    const int along = bHorz ? rcContent.right - rcContent.left : rcContent.bottom - rcContent.top;
    // An icon longer than the content is left out. Its text is off as well then, since the room
    // reserved for the icon already exceeds the content.
    if (bDrawIcon && pIcon && pTheme && along >= (bHorz ? icon.cx : icon.cy)) {
        // The icon stays at the start beside text, and also in a grouped item that is not the
        // active one. Otherwise bCenteredText picks between the two centred alignments.
        const int align = drawText || (bGroupedMode && !bInGroupActive) ? kIconAtStart
                          : bCenteredText                               ? kIconCentered
                                                                        : kIconCenteredAcross;
        pTheme->PaintIcon(dc, bHorz, pIcon, rcContent, false, bEnabled, false, align, false, nullptr,
                          nullptr);
    }

    if (drawText) {
        // The colour, background mode and font set here serve both text painters and are put back
        // afterwards, so the caller's DC state is kept.
        const COLORREF oldColor = ::SetTextColor(dc.m_hDC, clrText);
        const int oldMode = ::SetBkMode(dc.m_hDC, TRANSPARENT);
        HGDIOBJ oldFont = hFont ? ::SelectObject(dc.m_hDC, hFont) : nullptr;
        if (bHorz)
            PaintHorizontalText(dc, item, rcText);
        else
            PaintVerticalText(dc, item, rcText);
        if (oldFont)
            ::SelectObject(dc.m_hDC, oldFont);
        ::SetBkMode(dc.m_hDC, oldMode);
        ::SetTextColor(dc.m_hDC, oldColor);
    }

    // Comes last so that it lies over the shape and text; rcClose matters only when there is a
    // close icon. Skipped if the rectangle is entirely outside the clip region.
    if (pCloseIcon && dc.RectVisible(&rcClose))
        pCloseIcon->PaintRect(pTheme, dc.m_hDC, rcClose, nCloseState);
}
