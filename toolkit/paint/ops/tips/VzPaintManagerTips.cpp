// Tip windows and screen tips in the classic look: the tip keeps its own info-coloured rectangle and
// font; the screen tip is laid out with fixed margins (captions bold, texts indented under them) and
// painted on the info background.
#include "toolkit/bars/commandbars/VzCustomizeCmdScreenTip.h"
#include "toolkit/paint/ops/tips/VzScreenTipLayout.h"

#include <algorithm>

namespace {

// Supplies the default tip answers and lays out and paints screen tips. The metric methods give
// fonts, margins and colours; LayoutScreenTip combines them with the measured texts and images
// into sizes for a main and a secondary part. Both MeasureScreenTip and PaintScreenTip run that
// same layout, so the measured size and the painted positions agree as long as DC, data and theme
// metrics are the same. A new metric therefore belongs in the layout, not in just one of the two.
constexpr int kOuterMargin = 5, kIconMargin = 2, kTextMargin = 3, kTextIndent = 13, kSeparatorHeight = 11;
// The measuring flags mirror the drawing flags below: captions on one line, texts broken at their
// own line breaks and not wrapped to a width.
constexpr UINT kMeasureCaption = DT_CALCRECT | DT_SINGLELINE, kMeasureText = DT_CALCRECT;
constexpr UINT kDrawCaption = DT_SINGLELINE, kDrawText = 0;
// DT_VCENTER works only together with DT_SINGLELINE.
constexpr UINT kDrawTextAlone = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
// The separator line: dark above, light below, 2 pixels high in the middle of its band.
constexpr COLORREF kSeparatorDark = RGB(0x91, 0x99, 0xA4), kSeparatorLight = RGB(0xE0, 0xE0, 0xE0);

// Adds margins to a measured size; Shrunk takes the same margins off a rectangle, so drawing gets
// back the room that was measured.
SIZE Grown(SIZE size, const RECT& margins)
{
    return {size.cx + margins.left + margins.right, size.cy + margins.top + margins.bottom};
}

RECT Shrunk(RECT rect, const RECT& margins)
{
    return {rect.left + margins.left, rect.top + margins.top, rect.right - margins.right,
            rect.bottom - margins.bottom};
}

} // namespace

// ---- Tip windows ----

void CVzPaintManager::CutTipWindowCorners(HRGN hRgn, const RECT& rcWindow, bool bShadow, int nShadowSize,
                                          CObject* pTipWnd, LPARAM lParam)
{
}

bool CVzPaintManager::PaintTipWindowBackground(CDC& dc, const RECT& rect, bool bFlag, CObject* pTipWnd,
                                               LPARAM lParam)
{
    // False reports that no background was painted.
    return false;
}

CFont* CVzPaintManager::GetTipWindowFont(CObject* pTipWnd, LPARAM lParam)
{
    return nullptr;
}

COLORREF CVzPaintManager::GetTipWindowTextColor(CObject* pTipWnd, LPARAM lParam)
{
    // RGB leaves the top byte zero, so this value cannot be mistaken for a colour built with it.
    return COLORREF(-1);
}

// ---- Screen-tip metrics ----

CFont* CVzPaintManager::GetScreenTipFont(bool bCaption, bool bMainPart, const CVzCustomizeCmdScreenTip& data,
                                         CObject* pWnd, LPARAM lParam)
{
    // Both parts use the same pair of fonts. The pointers refer to existing fonts, so the caller
    // must not delete them.
    return bCaption ? &fontBold : &fontNormal;
}

RECT CVzPaintManager::GetScreenTipOuterMargins(RECT& rcMargins, const CVzCustomizeCmdScreenTip& data,
                                               CObject* pWnd, LPARAM lParam)
{
    // A tip of only a main text is the plain text, without margins.
    const bool bTextOnly = data.m_sCaptionMain.IsEmpty() && data.m_sCaptionSecondary.IsEmpty() &&
                           data.m_sTextSecondary.IsEmpty();
    // Icons are not looked at here: a main text with an icon but no other text also gets margins
    // of 0.
    const int m = bTextOnly ? 0 : kOuterMargin;
    rcMargins = {ScaleForDpi(m, 0), ScaleForDpi(m, 1), ScaleForDpi(m, 0), ScaleForDpi(m, 1)};
    // The result is delivered twice, in the reference and as a copy; LayoutScreenTip uses the
    // reference here and the returned copy for icon and text margins.
    return rcMargins;
}

RECT CVzPaintManager::GetScreenTipIconMargins(RECT& rcMargins, bool bMainPart,
                                              const CVzCustomizeCmdScreenTip& data, CObject* pWnd,
                                              LPARAM lParam)
{
    rcMargins = {ScaleForDpi(kIconMargin, 0), ScaleForDpi(kIconMargin, 1), ScaleForDpi(kIconMargin, 0),
                 ScaleForDpi(kIconMargin, 1)};
    return rcMargins;
}

RECT CVzPaintManager::GetScreenTipTextMargins(RECT& rcMargins, bool bCaption, bool bMainPart,
                                              const CVzCustomizeCmdScreenTip& data, CObject* pWnd,
                                              LPARAM lParam)
{
    // Left margins of 3 for captions and 13 for texts indent a text by 10 units, before DPI
    // scaling.
    rcMargins = {ScaleForDpi(bCaption ? kTextMargin : kTextIndent, 0), ScaleForDpi(kTextMargin, 1),
                 ScaleForDpi(kTextMargin, 0), ScaleForDpi(kTextMargin, 1)};
    return rcMargins;
}

int CVzPaintManager::GetScreenTipSeparatorHeight(const CVzCustomizeCmdScreenTip& data, CObject* pWnd,
                                                 LPARAM lParam)
{
    // Without the flag the height is 0, which also keeps PaintScreenTip from drawing the line.
    return (data.m_dwFlags & CVzCustomizeCmdScreenTip::kSeparator) ? ScaleForDpi(kSeparatorHeight, 1) : 0;
}

COLORREF CVzPaintManager::GetScreenTipTextColor(bool bCaption, bool bMainPart,
                                                const CVzCustomizeCmdScreenTip& data, CObject* pWnd,
                                                LPARAM lParam)
{
    return ColorByIndex(COLOR_INFOTEXT);
}

// ---- Screen-tip layout and measuring ----

void CVzPaintManager::LayoutScreenTip(ScreenTipLayout& layout, CDC& dc, const CVzCustomizeCmdScreenTip& data,
                                      CObject* pWnd, LPARAM lParam)
{
    // Starts from defaults, because the early return for an empty tip leaves several fields unset.
    layout = ScreenTipLayout();
    // Gives the scaled size plus margins, or zero for a missing image. Margins are added only to
    // an image that exists, so a zero width keeps meaning that there is none.
    auto icon = [&](const CVzBitmap& image, bool bMain) {
        const SIZE size = image.IsEmpty() ? SIZE{0, 0} : image.GetSize();
        SIZE scaled = {ScaleForDpi(size.cx, 0), ScaleForDpi(size.cy, 1)};
        if (scaled.cx <= 0 || scaled.cy <= 0)
            return SIZE{0, 0};
        RECT margins;
        return Grown(scaled, GetScreenTipIconMargins(margins, bMain, data, pWnd, lParam));
    };
    // An empty string gives a zero size without margins. For others DT_CALCRECT only computes the
    // rectangle and draws nothing, and the font must be selected first since it decides the
    // result.
    auto text = [&](const CString& s, bool bCaption, bool bMain) {
        if (s.IsEmpty())
            return SIZE{0, 0};
        CFont* pFont = GetScreenTipFont(bCaption, bMain, data, pWnd, lParam);
        RECT measured = {};
        CFont* pOld = dc.SelectObject(pFont);
        dc.DrawText(s, &measured, bCaption ? kMeasureCaption : kMeasureText);
        dc.SelectObject(pOld);
        RECT margins;
        return Grown({measured.right - measured.left, measured.bottom - measured.top},
                     GetScreenTipTextMargins(margins, bCaption, bMain, data, pWnd, lParam));
    };
    layout.iconMain = icon(data.m_bmpMain, true);
    layout.iconSecondary = icon(data.m_bmpSecondary, false);
    layout.captionMain = text(data.m_sCaptionMain, true, true);
    layout.textMain = text(data.m_sTextMain, false, true);
    layout.captionSecondary = text(data.m_sCaptionSecondary, true, false);
    layout.textSecondary = text(data.m_sTextSecondary, false, false);

    // A part exists as soon as one of its elements has a width.
    const bool bMain = layout.captionMain.cx || layout.textMain.cx || layout.iconMain.cx;
    const bool bSecondary = layout.captionSecondary.cx || layout.textSecondary.cx || layout.iconSecondary.cx;
    layout.empty = !bMain && !bSecondary;
    if (layout.empty)
        return;
    GetScreenTipOuterMargins(layout.outer, data, pWnd, lParam);
    // The line separates two parts, so a tip with just one of them reserves no height for it.
    if (bMain && bSecondary)
        layout.separator = GetScreenTipSeparatorHeight(data, pWnd, lParam);
    // The caption spans the top, with icon and text side by side below. A caption of 80 by 20, a
    // text of 100 by 30 and an icon of 36 by 36 give a width of max(80, 136) = 136 and a height of
    // 20 + 36 = 56.
    layout.partMain = {std::max(layout.captionMain.cx, layout.textMain.cx + layout.iconMain.cx),
                       layout.captionMain.cy + std::max(layout.textMain.cy, layout.iconMain.cy)};
    // Here the icon stands beside both caption and text. A caption of 60 by 19, a text of 90 by 30
    // and an icon of 36 by 36 give 90 + 36 = 126 wide and max(49, 36) = 49 high.
    layout.partSecondary = {
        std::max(layout.captionSecondary.cx, layout.textSecondary.cx) + layout.iconSecondary.cx,
        std::max(layout.captionSecondary.cy + layout.textSecondary.cy, layout.iconSecondary.cy)};
    // The parts are stacked: the wider one sets the width and the heights add up. With both
    // examples, margins of 5 and a separator of 11, the total is 146 by 126.
    layout.total = {layout.outer.left + layout.outer.right +
                        std::max(layout.partMain.cx, layout.partSecondary.cx),
                    layout.partMain.cy + layout.partSecondary.cy + layout.outer.top + layout.outer.bottom +
                        layout.separator};
}

SIZE CVzPaintManager::MeasureScreenTip(SIZE& size, CDC& dc, const CVzCustomizeCmdScreenTip& data,
                                       CObject* pWnd, LPARAM lParam)
{
    ScreenTipLayout layout;
    LayoutScreenTip(layout, dc, data, pWnd, lParam);
    // The size goes out through the reference as well as the return value.
    size = layout.total;
    return size;
}

// ---- Screen-tip painting ----

void CVzPaintManager::PaintScreenTipBackground(CDC& dc, const RECT& rect,
                                               const CVzCustomizeCmdScreenTip& data, CObject* pWnd,
                                               LPARAM lParam)
{
    // The frame is drawn after the fill, which covers the full rectangle including its border
    // pixels.
    dc.FillSolidRect(&rect, ColorByIndex(COLOR_INFOBK));
    dc.Draw3dRect(&rect, ColorByIndex(COLOR_3DFACE), ColorByIndex(COLOR_3DSHADOW));
}

void CVzPaintManager::PaintScreenTip(CDC& dc, const RECT& rect, const CVzCustomizeCmdScreenTip& data,
                                     CObject* pWnd, LPARAM lParam)
{
    // Comes before the layout test, so even a tip without content gets its background.
    PaintScreenTipBackground(dc, rect, data, pWnd, lParam);
    ScreenTipLayout layout;
    LayoutScreenTip(layout, dc, data, pWnd, lParam);
    if (layout.empty)
        return;
    // The outer margins are filled in only for a tip with content, so this has to follow the empty
    // test.
    const RECT rcInner = Shrunk(rect, layout.outer);
    // The rectangle is passed by value, so taking off margins does not disturb the caller's.
    // Without margins the text uses the whole rectangle, which is how a lone main text is centred.
    auto drawText = [&](const CString& s, bool bCaption, bool bMain, RECT rc, UINT nFormat, bool bMargins) {
        if (s.IsEmpty())
            return;
        if (bMargins) {
            RECT margins;
            rc = Shrunk(rc, GetScreenTipTextMargins(margins, bCaption, bMain, data, pWnd, lParam));
        }
        // The three previous DC settings are restored below, so one text leaves nothing behind for
        // the next.
        CFont* pOld = dc.SelectObject(GetScreenTipFont(bCaption, bMain, data, pWnd, lParam));
        const COLORREF clrOld = dc.SetTextColor(GetScreenTipTextColor(bCaption, bMain, data, pWnd, lParam));
        const int nOldMode = dc.SetBkMode(TRANSPARENT);
        dc.DrawText(s, &rc, nFormat);
        dc.SetBkMode(nOldMode);
        dc.SetTextColor(clrOld);
        dc.SelectObject(pOld);
    };
    auto drawIcon = [&](const CVzBitmap& image, bool bMain, int x, int y) {
        if (image.IsEmpty())
            return;
        RECT margins;
        GetScreenTipIconMargins(margins, bMain, data, pWnd, lParam);
        // Drawn at its own size; only the room measured for it follows the DPI.
        const SIZE size = image.GetSize();
        RECT rc = {x + margins.left, y + margins.top, x + margins.left + size.cx, y + margins.top + size.cy};
        const_cast<CVzBitmap&>(image).AlphaBlendWhole(dc.m_hDC, rc, 255);
    };

    // Main part: the caption across the top, the icon below it at the left, the text to its right.
    int y = rcInner.top;
    // An absent caption has a height of 0, so y does not advance and the icon and text start at
    // the top.
    drawText(data.m_sCaptionMain, true, true, {rcInner.left, y, rcInner.right, y + layout.captionMain.cy},
             kDrawCaption, true);
    y += layout.captionMain.cy;
    drawIcon(data.m_bmpMain, true, rcInner.left, y);
    const RECT rcTextMain = {rcInner.left + layout.iconMain.cx, y, rcInner.right,
                             rcInner.top + layout.partMain.cy};
    const bool bCaptioned = !data.m_sCaptionMain.IsEmpty();
    // A main text without a caption is centred on one line over all its room; under a caption it
    // is drawn from the top left with the indent.
    drawText(data.m_sTextMain, false, true, rcTextMain, bCaptioned ? kDrawText : kDrawTextAlone, bCaptioned);
    // Taken from the part's height rather than the text's, because the icon may be the taller of
    // the two.
    y = rcInner.top + layout.partMain.cy;

    if (layout.separator > 0) {
        // With y at 61 and a separator of 11 the middle is 61 + 5 = 66, so the line fills rows 65
        // and 66 and the secondary part starts at 72.
        const int middle = y + layout.separator / 2;
        const RECT line = {rcInner.left, middle - 1, rcInner.right, middle + 1};
        dc.Draw3dRect(&line, kSeparatorDark, kSeparatorLight);
        y += layout.separator;
    }

    // Secondary part: the icon at the left, caption and text to its right.
    drawIcon(data.m_bmpSecondary, false, rcInner.left, y);
    // Without a secondary icon this width is 0 and caption and text begin at the inner left edge.
    const int x = rcInner.left + layout.iconSecondary.cx;
    drawText(data.m_sCaptionSecondary, true, false, {x, y, rcInner.right, y + layout.captionSecondary.cy},
             kDrawCaption, true);
    // As in the main part, a missing caption adds nothing and the text moves up into its place.
    y += layout.captionSecondary.cy;
    drawText(data.m_sTextSecondary, false, false, {x, y, rcInner.right, y + layout.textSecondary.cy},
             kDrawText, true);
}
