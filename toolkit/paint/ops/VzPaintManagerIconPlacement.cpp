// Icon placement, system-command glyphs, pane borders and face colours: the small operations the
// push buttons, menu items and tab items share. The XP look raises hovered icons over a shadow.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"

namespace {

// Extended colours of the glyphs and borders.
constexpr int kIdGlyphNormal = 1018, kIdGlyphHover = 1019, kIdGlyphDisabledXp = 1020;
constexpr int kIdEmbossLight = 1006, kIdEmbossShadow = 1009, kIdPaneBorder = 1033, kIdFace = 1000;
// Glyph table codes of the system commands.
constexpr int kGlyphClose = 1, kGlyphMinimize = 6, kGlyphRestore = 7, kGlyphMaximize = 8, kGlyphHelp = 9;
// The XP look lifts a hovered icon this far up and left of its shadow.
constexpr int kRaisedIconLift = 2;

// Handles null first, so callers can pass an absent icon without a check of their own.
bool IsEmptyIcon(const CVzCmdIcon* pIcon)
{
    return !pIcon || pIcon->IsEmpty();
}

} // namespace

// ---- Layout ----

bool CVzPaintManager::LayoutIcon(bool bHorz, CVzCmdIcon* pIcon, const RECT& rcArea, bool bPushed, int nAlign,
                                 const RECT* prcIconMargins, RECT& rcIcon, RECT& rcText) const
{
    // Both outputs are set before the first return. Without an icon the caller gets an empty icon
    // rectangle, the whole area for text and false.
    rcIcon = {};
    rcText = rcArea;
    if (IsEmptyIcon(pIcon))
        return false;
    // A null margin pointer means zero on all sides.
    const RECT m = prcIconMargins ? *prcIconMargins : RECT{};
    const SIZE size = pIcon->GetSize();
    const int cx = size.cx, cy = size.cy;
    const int width = rcArea.right - rcArea.left, height = rcArea.bottom - rcArea.top;
    int horz = nAlign & kAlignHorzMask, vert = nAlign & kAlignVertMask;
    int left, top;
    if (bHorz) {
        // Too little room for icon and margins overrides the requested alignment. A 20-pixel width
        // with margins 4 and 2 and a 16-pixel icon needs 22, so the icon is centred.
        if (width < m.left + m.right + cx)
            horz = kAlignCenter;
        if (height < m.top + m.bottom + cy)
            vert = kAlignMiddle;
        // Start values for an alignment that matches none of the cases below: the icon then sits
        // in the top left corner of the area.
        left = rcArea.left;
        top = rcArea.top;
        if (horz == kAlignRight) {
            // The icon takes its end of the area and the text keeps the rest, with the icon's
            // inner margin between them.
            left = rcArea.right - cx - m.right;
            rcText.right = left - m.left;
        } else if (horz == kAlignCenter)
            left = rcArea.left + (width - cx) / 2 + m.left - m.right;
        else if (horz == kAlignLeft) {
            // With margins 4 and 2, a 16-pixel icon and an area starting at 0, the icon starts at
            // 4 and the text at 4 + 16 + 2 = 22.
            left = rcArea.left + m.left;
            rcText.left = left + cx + m.right;
        }
        if (vert == kAlignTop) {
            top = rcArea.top + m.top;
            // Only a horizontally centred icon takes height from the text. At the left or right
            // the text already stands beside it and keeps the full height.
            if (horz == kAlignCenter)
                rcText.top = top + cy + m.bottom;
        } else if (vert == kAlignMiddle)
            top = rcArea.top + (height - cy) / 2 + m.top - m.bottom;
        else if (vert == kAlignBottom) {
            top = rcArea.bottom - cy - m.bottom;
            if (horz == kAlignCenter)
                rcText.bottom = top - m.top;
        }
    } else {
        // Along the height works the horizontal part, across the width the vertical part.
        if (height < m.top + m.bottom + cy)
            horz = kAlignCenter;
        // The same override as in the horizontal layout, now for the width.
        if (width < m.left + m.right + cx)
            vert = kAlignMiddle;
        // In this turned layout the right edge plays the part of the top, so kAlignTop stays near
        // it and kAlignBottom goes to the left edge.
        left = rcArea.right - cx;
        top = rcArea.top;
        // Right means the lower end here and left the upper end; the text gets the remaining
        // stretch of the height.
        if (horz == kAlignRight) {
            top = rcArea.bottom - m.bottom - cy;
            rcText.bottom = top - m.top;
        } else if (horz == kAlignCenter)
            top = rcArea.top + (height - cy) / 2 + m.top - m.bottom;
        else if (horz == kAlignLeft) {
            top = rcArea.top + m.top;
            rcText.top = top + cy;
        }
        if (vert == kAlignTop) {
            left += m.right;
            if (horz == kAlignCenter)
                rcText.right = left;
        } else if (vert == kAlignMiddle)
            left = rcArea.left + (width - cx) / 2 + m.right - m.left;
        else if (vert == kAlignBottom) {
            left = rcArea.left - m.left;
            if (horz == kAlignCenter)
                rcText.left = left + cx;
        }
    }
    // An icon centred both ways leaves no side free for text, and neither does an icon that used
    // up the area. Both cases give an all-zero rectangle instead of an inverted one. The 20-pixel
    // example above, with kAlignMiddle and enough height, therefore ends without text.
    if ((horz == kAlignCenter && vert == kAlignMiddle) || rcText.top >= rcText.bottom ||
        rcText.left >= rcText.right)
        rcText = {};
    // The rectangle always has the icon's own size, even where that is larger than the area;
    // nothing is cut off here.
    rcIcon = {left, top, left + cx, top + cy};
    // Only the icon moves when pushed; rcText stays as computed.
    if (bPushed) {
        const CSize offset = GetPushedContentOffset();
        ::OffsetRect(&rcIcon, offset.cx, offset.cy);
    }
    return true;
}

// ---- PaintIcon ----

void CVzPaintManager::PaintIcon(CDC& dc, bool bHorz, CVzCmdIcon* pIcon, const RECT& rcArea, bool bPushed,
                                bool bEnabled, bool bHover, int nAlign, bool bRTL, RECT* prcIcon, RECT* prcText,
                                const RECT* prcIconMargins, COLORREF clrCustomAccent)
{
    RECT rcIcon, rcText;
    // LayoutIcon fills both rectangles even when it returns false, so the copies at the end hold
    // defined values for an absent icon as well.
    if (LayoutIcon(bHorz, pIcon, rcArea, bPushed, nAlign, prcIconMargins, rcIcon, rcText)) {
        const int cx = rcIcon.right - rcIcon.left, cy = rcIcon.bottom - rcIcon.top;
        // Pushed is asked before hover, so an icon that is both is drawn pressed. A custom accent
        // matters only for disabled icons, which are then embossed in it; bRTL has no effect in
        // this version.
        if (bEnabled)
            pIcon->Paint(this, dc.m_hDC, rcIcon.left, rcIcon.top, cx, cy,
                         bPushed  ? CVzCmdIcon::statePressed
                         : bHover ? CVzCmdIcon::stateHover
                                  : CVzCmdIcon::stateNormal);
        else if (clrCustomAccent != COLORREF(-1))
            pIcon->PaintEmbossed(this, dc.m_hDC, clrCustomAccent, rcIcon.left, rcIcon.top, cx, cy);
        else
            pIcon->Paint(this, dc.m_hDC, rcIcon.left, rcIcon.top, cx, cy, CVzCmdIcon::stateDisabled);
    }
    if (prcIcon)
        *prcIcon = rcIcon;
    if (prcText)
        *prcText = rcText;
}

void CVzPaintManagerXP::PaintIcon(CDC& dc, bool bHorz, CVzCmdIcon* pIcon, const RECT& rcArea, bool bPushed,
                                  bool bEnabled, bool bHover, int nAlign, bool bRTL, RECT* prcIcon, RECT* prcText,
                                  const RECT* prcIconMargins, COLORREF clrCustomAccent)
{
    RECT rcIcon, rcText;
    if (LayoutIcon(bHorz, pIcon, rcArea, bPushed, nAlign, prcIconMargins, rcIcon, rcText)) {
        const int cx = rcIcon.right - rcIcon.left, cy = rcIcon.bottom - rcIcon.top;
        // The flag changes the resting place as well as the hover effect, because the shift below
        // applies to normal and pressed icons too.
        const bool raised = (m_nXpStyleFlags & kXpShadowHotIcons) != 0;
        // Laid out at (10, 10), a raised look draws the resting icon at (11, 11). On hover the
        // shadow takes that place and the icon goes to (9, 9), two pixels up and left. With bRTL
        // the resting x is 9 instead.
        POINT at = {rcIcon.left, rcIcon.top};
        if (raised) {
            at.x += bRTL ? -1 : 1;
            at.y += 1;
        }
        // Disabled icons ignore the shift and start from the layout position; the colorized one is
        // drawn a row higher.
        if (!bEnabled) {
            if (clrCustomAccent != COLORREF(-1))
                pIcon->PaintColorized(this, dc.m_hDC, clrCustomAccent, rcIcon.left, rcIcon.top - 1, cx, cy);
            else
                pIcon->Paint(this, dc.m_hDC, rcIcon.left, rcIcon.top, cx, cy, CVzCmdIcon::stateDisabled);
        } else if (raised && bHover && !bPushed) {
            // An icon with explicit state images shows its own hovered look, without the shadow.
            if (!(pIcon->IsStateImageExplicit(1) || pIcon->IsStateImageExplicit(2) ||
                  pIcon->IsStateImageExplicit(3))) {
                // The monochrome shadow is the icon's darkened shape whatever colour it is given.
                pIcon->PaintMonochrome(this, dc.m_hDC, clrCustomAccent, at.x, at.y, cx, cy);
            }
            // Drawn after the shadow so that the icon covers it. This also runs for icons with
            // explicit state images, which are lifted in the same way.
            pIcon->Paint(this, dc.m_hDC, at.x - kRaisedIconLift, at.y - kRaisedIconLift, cx, cy,
                         CVzCmdIcon::stateHover);
        } else
            pIcon->Paint(this, dc.m_hDC, at.x, at.y, cx, cy,
                         bPushed  ? CVzCmdIcon::statePressed
                         : bHover ? CVzCmdIcon::stateHover
                                  : CVzCmdIcon::stateNormal);
    }
    // Reports the layout rectangle, not the place after the raise or lift, so the value does not
    // change as the mouse enters.
    if (prcIcon)
        *prcIcon = rcIcon;
    if (prcText)
        *prcText = rcText;
}

// ---- Tab item icon ----

void CVzPaintManager::LayoutTabItem(CDC& dc, bool bHorz, CVzCmdIcon* pIcon, const RECT& rcArea, bool bEnabled,
                                    int nAlign, RECT* prcIcon, BYTE nConstantAlpha, CObject*, LPARAM)
{
    RECT rcIcon, rcText;
    // Tab icons use no margins and are never shifted as pushed. The method paints as well as
    // places the icon.
    if (LayoutIcon(bHorz, pIcon, rcArea, false, nAlign, nullptr, rcIcon, rcText)) {
        // The layout can be larger than the area, so clipping keeps the icon from spilling onto
        // neighbouring tabs. The saved state brings the old clip region back; without RestoreDC
        // the narrower clip would affect later drawing.
        const int nSavedDC = dc.SaveDC();
        dc.IntersectClipRect(&rcArea);
        pIcon->Paint(this, dc.m_hDC, rcIcon.left, rcIcon.top, rcIcon.right - rcIcon.left,
                     rcIcon.bottom - rcIcon.top, bEnabled ? CVzCmdIcon::stateNormal : CVzCmdIcon::stateDisabled,
                     nConstantAlpha);
        dc.RestoreDC(nSavedDC);
    }
    // Gets the unclipped rectangle, or an empty one when there is no icon.
    if (prcIcon)
        *prcIcon = rcIcon;
}

// ---- System-command glyphs ----

const CVzPaintManager::GLYPHDATA* CVzPaintManager::SysCmdGlyphArea(UINT nSysCmdId, const RECT& rect, bool bPushed,
                                                                   RECT& rcArea) const
{
    // Set before the command is looked up, so it holds a value even when the result is null.
    rcArea = rect;
    if (bPushed) {
        const CSize offset = GetPushedContentOffset();
        ::OffsetRect(&rcArea, offset.cx, offset.cy);
    }
    // The result points to the shared glyph table entry, so callers must not free it. Any other
    // command gives null, and both painters then draw nothing.
    switch (nSysCmdId) {
    case SC_CLOSE: return &stat_GetGlyph(kGlyphClose);
    case SC_MINIMIZE: return &stat_GetGlyph(kGlyphMinimize);
    case SC_MAXIMIZE: return &stat_GetGlyph(kGlyphMaximize);
    case SC_RESTORE: return &stat_GetGlyph(kGlyphRestore);
    case SC_CONTEXTHELP: return &stat_GetGlyph(kGlyphHelp);
    default: return nullptr;
    }
}

void CVzPaintManager::PaintSysCmdGlyph(CDC& dc, UINT nSysCmdId, const RECT& rect, bool bHover, bool bPushed,
                                       bool bEnabled, COLORREF clrForceGlyph)
{
    RECT area;
    const GLYPHDATA* pGlyph = SysCmdGlyphArea(nSysCmdId, rect, bPushed, area);
    if (!pGlyph)
        return;
    COLORREF colors[2] = {0, clrForceGlyph};
    // A forced colour replaces the state colours altogether: hover makes no difference, and a
    // disabled glyph is drawn once without the embossing.
    if (clrForceGlyph == COLORREF(-1)) {
        if (bEnabled)
            colors[1] = ColorByIndex(bHover ? kIdGlyphHover : kIdGlyphNormal);
        else {
            // Embossed: a light copy one pixel down and right under the shadow-coloured glyph.
            colors[1] = ColorByIndex(kIdEmbossLight);
            RECT light = area;
            ::OffsetRect(&light, 1, 1);
            // Must come before the final call below, whose glyph covers all but the light rim at
            // the lower right.
            PaintGlyphCentered(dc, light, *pGlyph, colors);
            colors[1] = ColorByIndex(kIdEmbossShadow);
        }
    }
    PaintGlyphCentered(dc, area, *pGlyph, colors);
}

void CVzPaintManagerXP::PaintSysCmdGlyph(CDC& dc, UINT nSysCmdId, const RECT& rect, bool bHover, bool bPushed,
                                         bool bEnabled, COLORREF clrForceGlyph)
{
    RECT area;
    const GLYPHDATA* pGlyph = SysCmdGlyphArea(nSysCmdId, rect, bPushed, area);
    if (!pGlyph)
        return;
    COLORREF colors[2] = {0, clrForceGlyph};
    // As in the base, a forced colour skips the state handling, and here also the hover shadow and
    // lift.
    if (clrForceGlyph == COLORREF(-1)) {
        if (!bEnabled)
            colors[1] = ColorByIndex(kIdGlyphDisabledXp);
        else {
            // The shadow is drawn at the normal place and area is then moved, so the last call
            // paints the glyph two pixels up and left: an area starting at (10, 10) becomes (8,
            // 8). Pushed glyphs stay down. Unlike the icons, glyphs have no extra shift at rest.
            if ((m_nXpStyleFlags & kXpShadowHotIcons) && bHover && !bPushed) {
                colors[1] = ColorByIndex(COLOR_3DSHADOW);
                PaintGlyphCentered(dc, area, *pGlyph, colors);
                ::OffsetRect(&area, -kRaisedIconLift, -kRaisedIconLift);
            }
            colors[1] = ColorByIndex(bHover ? kIdGlyphHover : kIdGlyphNormal);
        }
    }
    PaintGlyphCentered(dc, area, *pGlyph, colors);
}

// ---- Pane borders and face colours ----

void CVzPaintManager::PaintPaneBorder(CDC& dc, const RECT& rect, CObject* pHelperSrc, LPARAM lParam)
{
    // The border colour goes to the top and left and the highlight to the bottom and right, so the
    // pane looks slightly sunken.
    dc.Draw3dRect(&rect, ColorByIndex(kIdPaneBorder), ColorByIndex(COLOR_3DHIGHLIGHT));
}

void CVzPaintManagerXP::PaintPaneBorder(CDC& dc, const RECT& rect, CObject* pHelperSrc, LPARAM lParam)
{
    const COLORREF border = ColorByIndex(kIdPaneBorder);
    // One colour on all four sides makes a flat frame in place of the base's two-tone edge.
    dc.Draw3dRect(&rect, border, border);
}

void CVzPaintManager::GetFaceAndEdgeColors(COLORREF* pclrText, COLORREF* pclrFace, COLORREF* pclrLight,
                                           COLORREF* pclrDark, CObject* pHelperSrc, LPARAM lParam) const
{
    // Each pointer is optional, so a caller can ask for a single colour and pass null for the
    // others. The helper source and lParam do not influence the result.
    if (pclrText)
        *pclrText = ColorByIndex(COLOR_BTNTEXT);
    if (pclrFace)
        *pclrFace = ColorByIndex(kIdFace);
    if (pclrLight)
        *pclrLight = ColorByIndex(COLOR_3DHIGHLIGHT);
    if (pclrDark)
        *pclrDark = ColorByIndex(COLOR_3DDKSHADOW);
}

void CVzPaintManagerStudio2005::GetFaceAndEdgeColors(COLORREF* pclrText, COLORREF* pclrFace,
                                                     COLORREF* pclrLight, COLORREF* pclrDark,
                                                     CObject* pHelperSrc, LPARAM lParam) const
{
    // High contrast leaves before any output is written, so the four colours always come from one
    // set.
    if (IsHighContrast()) {
        CVzPaintManagerOffice2003::GetFaceAndEdgeColors(pclrText, pclrFace, pclrLight, pclrDark, pHelperSrc,
                                                        lParam);
        return;
    }
    if (pclrText)
        *pclrText = ColorByIndex(COLOR_BTNTEXT);
    // The face takes the highlight colour, which the base uses for the light edge.
    if (pclrFace)
        *pclrFace = ColorByIndex(COLOR_3DHIGHLIGHT);
    // Light and dark edge get the same shadow colour, so an edge drawn with the pair comes out
    // flat rather than raised.
    if (pclrLight)
        *pclrLight = ColorByIndex(COLOR_3DSHADOW);
    if (pclrDark)
        *pclrDark = ColorByIndex(COLOR_3DSHADOW);
}
