// Icon, text and close button of the Studio-look tab items.
#include "toolkit/paint/ops/tabs/VzStudioTabContent.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/drawing/VzPrefixText.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Gathers what a tab item shows into one StudioContent value and paints it. The maker copies the
// flags and drops an icon that may not show; the painter reserves room for icon and close button,
// then draws icon, text and button in that order. Horizontal text goes straight to DrawText, while
// vertical text takes a separate path that computes its own position and underline. That path
// relies on the painter having set text colour, background mode and font in the DC.
constexpr int kIconTextGap = 3, kVerticalOverhang = 6;
constexpr int kIconAtStart = 4, kIconCentered = 9, kIconCenteredAcross = 5;
// The turned caption's rectangle is deflated by this; its mnemonic line is placed relative to it.
constexpr int kCaptionInset = 2, kMnemonicOffset = 5, kInvertedShift = 3, kInvertedEnd = 4;

void DrawLine(CDC& dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    // If no pen can be made the line is skipped. LineTo leaves out the end point, so a line from
    // y1 to y2 does not colour the pixel at y2.
    HPEN pen = ::CreatePen(PS_SOLID, 1, color);
    if (!pen)
        return;
    // The previous pen has to be selected back before DeleteObject, since a pen still selected in
    // a DC cannot be deleted.
    HGDIOBJ old = ::SelectObject(dc.m_hDC, pen);
    ::MoveToEx(dc.m_hDC, x1, y1, nullptr);
    ::LineTo(dc.m_hDC, x2, y2);
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(pen);
}

// The caption drawn in the turned font, its mnemonic underlined by hand: DrawText does not resolve
// ampersands for turned fonts, and the resolved text is drawn as it is so a literal "&" stays.
void PaintTurnedCaption(CDC& dc, const VzTabs::StudioContent& c, RECT rcText)
{
    // cxText is the length along the strip, here the vertical direction. In a rectangle 100 high a
    // text of 60 moves down by 20; a text longer than the rectangle gives a negative shift and
    // moves up.
    if (c.bCenteredText)
        ::OffsetRect(&rcText, 0, (rcText.bottom - rcText.top - c.cxText) / 2);
    // Stays -1 when prefixes are off, which also switches off the underline below.
    int mnemonic = -1;
    const CString drawn = c.bNoPrefix ? CString(c.sText) : ResolvePrefixText(c.sText, &mnemonic);
    const int w = rcText.right - rcText.left;
    LOGFONT lf = {};
    if (c.pFont)
        c.pFont->GetLogFont(&lf);
    // Half the room left beside the font height. lfHeight is negative when it gives the character
    // height, hence abs: a width of 20 and a height of -12 give (20 - 12) / 2 = 4.
    const int h = (w - std::abs(int(lf.lfHeight))) / 2;
    // The width is kept but the rectangle starts near the right side. With left 0, right 20 and h
    // 4 it spans 15 to 35, and 17 to 33 after the inset; DT_NOCLIP lets the caption draw beyond
    // it.
    RECT r = {rcText.right - h - 1, rcText.top, rcText.right - h - 1 + w, rcText.bottom};
    ::InflateRect(&r, -kCaptionInset, -kCaptionInset);
    const HFONT hFont = c.pFont ? HFONT(c.pFont->GetSafeHandle()) : nullptr;
    int x = 0, y1 = 0, y2 = 0;
    if (mnemonic >= 0) {
        // The text widths before and including the mnemonic character mark where its underline
        // begins and ends.
        const int e1 = CVzPaintManager::stat_CalcTextWidth(dc, hFont, drawn.Left(mnemonic));
        const int e2 = CVzPaintManager::stat_CalcTextWidth(dc, hFont, drawn.Left(mnemonic + 1));
        RECT measured;
        CVzPaintManager::stat_CalcTextRect(measured, dc, hFont, drawn, DT_CALCRECT | DT_SINGLELINE);
        const int z = (w - (measured.bottom - measured.top)) / 2 + h - kMnemonicOffset;
        // Both branches move r just as the branches without a mnemonic do, so a caption sits in
        // the same place either way.
        if (!c.bInvertedVerticalText) {
            ::OffsetRect(&r, -kCaptionInset, 0);
            x = z + 2 * r.left - r.right + 1;
            y1 = r.top + e1;
            y2 = r.top + e2;
        } else {
            ::OffsetRect(&r, 0, -kCaptionInset);
            x = z + c.cyText - kCaptionInset + 2 * r.left - r.right + 1;
            // Inverted text runs upward, so the distances are subtracted from the text length and
            // y2 lies above y1.
            y1 = r.top + c.cxText - e1 - kInvertedEnd;
            y2 = r.top + c.cxText - e2 - kInvertedEnd;
        }
    } else if (!c.bInvertedVerticalText)
        ::OffsetRect(&r, -kCaptionInset, 0);
    else
        ::OffsetRect(&r, 0, -kCaptionInset);
    // The underline's coordinates were taken from r before this shift and already allow for the
    // text size, so the shift must not move ahead of them.
    if (c.bInvertedVerticalText)
        ::OffsetRect(&r, kInvertedShift - c.cyText, c.cxText - kInvertedShift);
    dc.DrawText(drawn, &r, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    if (mnemonic >= 0)
        DrawLine(dc, x, y1, x, y2, dc.GetTextColor());
}

} // namespace

// The text, font and icons are kept as pointers, so they must outlive the result. The separate
// icon area, centring of a lone icon and the vertical limit at the close button keep their
// defaults, and a caller that needs them sets them afterwards.
VzTabs::StudioContent VzTabs::MakeStudioContent(const CVzPaintManager::TabItemContext& context,
                                                const RECT& rcContent, bool bHorz, bool bCenteredText,
                                                bool bGroupedMode, bool bInGroupActive,
                                                bool bInvertedVerticalText, int cxText, int cyText,
                                                CFont* pFont, LPCWSTR sText, CVzCmdIcon* pIcon,
                                                COLORREF clrText)
{
    StudioContent content;
    content.rcContent = rcContent;
    content.bHorz = bHorz;
    content.bEnabled = context.bEnabled;
    content.bCenteredText = bCenteredText;
    content.bGroupedMode = bGroupedMode;
    content.bInGroupActive = bInGroupActive;
    content.bInvertedVerticalText = bInvertedVerticalText;
    content.bNoPrefix = context.bNoPrefix;
    content.cxText = cxText;
    content.cyText = cyText;
    content.pFont = pFont;
    content.sText = sText;
    // With null here for a missing, empty or disallowed icon, the painter needs just one test and
    // reserves no room for it.
    content.pIcon = pIcon && !pIcon->IsEmpty() && context.bDrawIconAllowed ? pIcon : nullptr;
    content.pCloseIcon = context.pCloseIcon;
    content.nCloseState = context.nCloseState;
    content.rcClose = context.rcClose;
    content.clrText = clrText;
    return content;
}

void VzTabs::PaintStudioContent(CDC& dc, CVzPaintManager& theme, const StudioContent& c)
{
    const SIZE icon = c.pIcon ? c.pIcon->GetSize() : SIZE{0, 0};
    RECT rcText = c.rcContent;
    if (c.bHorz) {
        // Without an icon the gap is dropped too. A content starting at 10 with a 16 pixel icon
        // puts the text at 10 + 16 + 3 = 29.
        if (icon.cx > 0)
            rcText.left += icon.cx + kIconTextGap;
        if (c.pCloseIcon)
            rcText.right = std::min(rcText.right, c.rcClose.left);
    } else {
        if (icon.cy > 0)
            rcText.top += icon.cy + kIconTextGap;
        if (c.pCloseIcon && c.bCloseEndsVerticalText)
            rcText.bottom = std::min(rcText.bottom, c.rcClose.top);
        // Turned text gets 6 more pixels across the strip, on the left when inverted and on the
        // right otherwise. PaintTurnedCaption takes its width from this enlarged rectangle.
        if (c.bInvertedVerticalText)
            rcText.left = c.rcContent.left - kVerticalOverhang;
        else
            rcText.right = c.rcContent.right + kVerticalOverhang;
    }
    // Text without room counts as no text, so the icon is then placed as if it stood alone.
    const bool bText = c.sText && *c.sText && rcText.right > rcText.left && rcText.bottom > rcText.top;

    const RECT& rcIconArea = c.prcIconArea ? *c.prcIconArea : c.rcContent;
    const int along = c.bHorz ? c.rcContent.right - c.rcContent.left : c.rcContent.bottom - c.rcContent.top;
    // The icon is left out when the content is shorter than it along the strip. The test uses the
    // content rectangle even when a separate icon area is given.
    if (c.pIcon && along >= (c.bHorz ? icon.cx : icon.cy)) {
        int align = kIconAtStart;
        RECT rcArea = rcIconArea;
        // An icon without text is centred, except in a grouped strip outside the active item,
        // where it stays at the start.
        if (!bText && !(c.bGroupedMode && !c.bInGroupActive)) {
            if (c.bCenterIconAlone && !c.bCenteredText) {
                // Centred by hand in the content, then placed at the start of that area.
                const int x = (c.rcContent.left + c.rcContent.right - icon.cx) / 2;
                const int y = (c.rcContent.top + c.rcContent.bottom - icon.cy) / 2;
                rcArea = {x, y, x + icon.cx, y + icon.cy};
            } else
                align = c.bCenteredText ? kIconCentered : kIconCenteredAcross;
        }
        theme.PaintIcon(dc, c.bHorz, c.pIcon, rcArea, false, c.bEnabled, false, align, false, nullptr,
                        nullptr);
    }

    if (bText) {
        // Colour, mode and font are put back after drawing, because the DC belongs to the caller.
        const COLORREF oldColor = dc.SetTextColor(c.clrText);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        CFont* pOldFont = c.pFont ? dc.SelectObject(c.pFont) : nullptr;
        if (c.bHorz) {
            UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
            if (c.bCenteredText)
                format |= DT_CENTER;
            if (c.bNoPrefix)
                format |= DT_NOPREFIX;
            dc.DrawText(c.sText, &rcText, format);
        } else
            PaintTurnedCaption(dc, c, rcText);
        if (pOldFont)
            dc.SelectObject(pOldFont);
        dc.SetBkMode(oldMode);
        dc.SetTextColor(oldColor);
    }

    // Drawn last so that it lies over text that a vertical strip may let run beneath it.
    if (c.pCloseIcon && dc.RectVisible(&c.rcClose))
        c.pCloseIcon->PaintRect(&theme, dc.m_hDC, c.rcClose, c.nCloseState);
}
