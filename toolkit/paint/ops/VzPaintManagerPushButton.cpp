// Push buttons of the base theme: the geometry every version shares (body, drop-down part, arrow), the
// classic raised and sunken frames with half-tone fills, and the content steps (icon, text, focus).
//
// Sections: geometry, base painting, content.
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/ops/ribbon/VzRibbonHandOff.h"
#include "toolkit/paint/VzPaintRecords.h"

namespace {

// Room around the drop-down arrow along the button.
constexpr int kArrowPadding = 6;
// The focus rectangle lies this far inside the focus area.
constexpr int kFocusInset = 2;
constexpr COLORREF kFocusDots = RGB(0, 0, 0);
// Extended colours of the classic button.
constexpr int kIdFace = 1000, kIdFaceHot = 1001, kIdRaisedLight = 1006, kIdRaisedShadow = 1009;
constexpr int kIdSunkenShadow = 1010, kIdSunkenLight = 1007, kIdOuterShadow = 1012, kIdArrow = 1015;

// A forced background colour overrides transparency, so this holds only when no colour is forced.
// PaintPushButton then skips its fills and whatever already lies under the button shows through.
bool IsTransparentWithoutColor(const CVzPaintManager::PAINTPUSHBUTTONDATA& data)
{
    return data.m_bTransparentBackground && data.m_clrForceBk == COLORREF(-1);
}

} // namespace

// ---- Geometry ----

CVzPaintManager::PushButtonLayout CVzPaintManager::LayoutPushButton(PAINTPUSHBUTTONDATA& data,
                                                                    int nOverlap) const
{
    // The layout also normalises the state flags in the caller's record, so it has to run before
    // any painting code reads hover, focus or indeterminate from that record.
    PushButtonLayout layout;
    layout.bRightToLeft = data.IsRightToLeft();
    // A disabled button loses these flags for good: the content step later finds no focus
    // rectangle to draw, and the frames and fills see no hover.
    if (!data.m_bEnabled) {
        data.m_bDrawFocusRect = 0;
        data.m_bHover = 0;
        data.m_bIndeterminate = 0;
    }
    // A pressed split button gives up its hover, whichever of its two parts is down. The half-tone
    // fills, which need hover, therefore appear only on buttons that are not split.
    if (data.m_bSeparatedDropDown && (data.m_bPushed || data.m_bPushedDropDown))
        data.m_bHover = 0;
    // Pressing the drop-down part always counts as the pushed look, but pressing the body counts
    // only when the button is not split. A split button's arrow part thus stays raised while its
    // body is down.
    layout.bPushedLook = (data.m_bPushed && !data.m_bSeparatedDropDown) || data.m_bPushedDropDown;
    layout.rcBody = data.m_rcButton;
    // Without a drop-down part no arrow glyph is chosen here, so callers check m_bDropDown before
    // they use pArrow or rcDropDown.
    if (!data.m_bDropDown)
        return layout;
    RECT& body = layout.rcBody;
    RECT& part = layout.rcDropDown;
    part = data.m_rcButton;
    if (data.m_bHorz) {
        layout.pArrow = &glyphArrowDownSmall;
        // If the arrow were 5 pixels wide, the extent would be 5 + 6 = 11. On a button from 0 to
        // 80 the body would then end at 69 and, with an overlap of 1, the drop-down part would
        // start at 68.
        const int extent = layout.pArrow->m_nWidth + kArrowPadding;
        if (layout.bRightToLeft) {
            // Right to left, the drop-down part takes the left end, and the overlap again reaches
            // from the part into the body.
            body.left += extent;
            part.right = body.left + nOverlap;
        } else {
            body.right -= extent;
            part.left = body.right - nOverlap;
        }
    } else {
        // A vertical button has its drop-down part at the bottom in either reading direction.
        layout.pArrow = &glyphArrowDownSmallTurned270;
        body.bottom -= layout.pArrow->m_nHeight + kArrowPadding;
        part.top = body.bottom - nOverlap;
    }
    return layout;
}

// Moves and centres the arrow on a copy of the drop-down part, so the layout stays as it was. The
// layout must have come from a button with a drop-down, as pArrow is dereferenced unchecked.
void CVzPaintManager::PaintPushButtonArrow(CDC& dc, const PushButtonLayout& layout, COLORREF color,
                                           bool bGrowEvenWidth, POINT ptShift)
{
    RECT part = layout.rcDropDown;
    if (layout.bPushedLook) {
        const CSize offset = GetPushedContentOffset();
        ::OffsetRect(&part, offset.cx, offset.cy);
    }
    ::OffsetRect(&part, ptShift.x, ptShift.y);
    // Mirrored parts are centred on the same side as unmirrored ones.
    const bool even = ((part.right - part.left) & 1) == 0;
    // Widening by one pixel changes how the centring rounds. The base theme passes false and so
    // grows odd widths, 11 becoming 12; a caller that passes true grows even ones instead.
    if (layout.bRightToLeft && even == bGrowEvenWidth)
        ++part.right;
    const COLORREF colors[2] = {0, color};
    PaintGlyphCentered(dc, part, *layout.pArrow, colors);
}

// ---- Base painting ----

void CVzPaintManager::PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data)
{
    if (::IsRectEmpty(&data.m_rcButton) || VzRibbonHandOff::PaintAsRibbonButton(*this, dc, data))
        return;
    // The overlap of 1 lets the frames of a split button's body and arrow part share one line of
    // pixels instead of drawing a double edge.
    const PushButtonLayout layout = LayoutPushButton(data, 1);
    const COLORREF oldText = dc.GetTextColor(), oldBk = dc.GetBkColor();
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const bool forced = data.m_clrForceBk != COLORREF(-1);
    const COLORREF background = forced ? data.m_clrForceBk
                                : data.m_bHover || data.m_bPushed || data.m_bIndeterminate
                                    ? ColorByIndex(kIdFaceHot)
                                    : ColorByIndex(kIdFace);
    // Hover is read after the layout has normalised it, and a forced colour rules the half-tone
    // out.
    const bool halfTone = data.m_bEnabled && layout.bPushedLook && data.m_bHover && !forced;
    // The order of the tests is the precedence: half-tone first, then the indeterminate brush,
    // then the plain colour. A forced colour always ends up in the last branch, since both callers
    // exclude half-tone for it.
    auto fill = [&](const RECT& rect, bool bHalfTone) {
        if (bHalfTone)
            ::FillRect(dc.m_hDC, &rect, HBRUSH(brushLightFace.GetSafeHandle()));
        else if (data.m_bIndeterminate && !forced)
            ::FillRect(dc.m_hDC, &rect, HBRUSH(brushLightestFaceSys.GetSafeHandle()));
        else
            dc.FillSolidRect(&rect, background);
    };
    const bool framed = !data.m_bFlat || data.m_bDrawBorder;
    // Only a split button treats its body as a separate area. Any other drop-down button is filled
    // and framed over its whole rectangle, and just its content keeps clear of the arrow.
    RECT body = data.m_bSeparatedDropDown ? layout.rcBody : data.m_rcButton;
    if (data.m_bDropDown && !IsTransparentWithoutColor(data)) {
        fill(layout.rcDropDown, halfTone);
        // A flat split button shows the frame of its arrow part only with a border requested and
        // while it is hovered or in the pushed look; a button that is not flat always shows it.
        if (data.m_bSeparatedDropDown &&
            (!data.m_bFlat || (data.m_bDrawBorder && (data.m_bHover || layout.bPushedLook)))) {
            if (layout.bPushedLook)
                dc.Draw3dRect(&layout.rcDropDown, ColorByIndex(kIdSunkenShadow),
                              ColorByIndex(kIdSunkenLight));
            else
                dc.Draw3dRect(&layout.rcDropDown, ColorByIndex(kIdRaisedLight),
                              ColorByIndex(kIdRaisedShadow));
        }
    }
    if (!IsTransparentWithoutColor(data))
        fill(body, data.m_bEnabled && data.m_bPushed && data.m_bHover && !forced);
    // A split button's pressed body sinks although the button as a whole is not in the pushed look.
    if (data.m_bPushed || layout.bPushedLook || data.m_bIndeterminate) {
        // This brush goes over the fill above, so an indeterminate body shows it even when a
        // background colour is forced.
        if (data.m_bIndeterminate && !IsTransparentWithoutColor(data))
            ::FillRect(dc.m_hDC, &body, HBRUSH(brushLightestFaceSys.GetSafeHandle()));
        if (framed)
            dc.Draw3dRect(&body, ColorByIndex(kIdSunkenShadow), ColorByIndex(kIdSunkenLight));
    } else {
        if (!data.m_bFlat || (data.m_bHover && data.m_bDrawBorder))
            dc.Draw3dRect(&body, ColorByIndex(kIdRaisedLight), ColorByIndex(kIdRaisedShadow));
        // The hover frame runs around the entire button, arrow part included, as two nested
        // one-pixel rectangles. It comes after the body's own frame because it overdraws the outer
        // edges of that frame.
        if (!data.m_bFlat && data.m_bHover) {
            RECT outer = data.m_rcButton;
            dc.Draw3dRect(&outer, ColorByIndex(kIdRaisedShadow), ColorByIndex(kIdOuterShadow));
            ::InflateRect(&outer, -1, -1);
            dc.Draw3dRect(&outer, ColorByIndex(kIdRaisedLight), ColorByIndex(kIdRaisedShadow));
        }
    }
    if (data.m_bDropDown && !data.m_bNoDropDownArrow)
        PaintPushButtonArrow(dc, layout, ColorByIndex(data.m_bEnabled ? kIdArrow : kIdRaisedShadow), false);
    // FillSolidRect and Draw3dRect leave their last colour behind as the background colour of the
    // device context, so it is set again before the content is drawn.
    dc.SetBkColor(background);
    PaintPushButtonContent(dc, layout.rcBody, data);
    dc.SetBkMode(oldMode);
    dc.SetBkColor(oldBk);
    dc.SetTextColor(oldText);
}

void CVzPaintManager::PaintPushButtonMdiRight(CDC& dc, PAINTPUSHBUTTONDATA& data)
{
    PaintPushButton(dc, data);
}

// ---- Content ----

void CVzPaintManager::PaintPushButtonContent(CDC& dc, const RECT& rcBody, PAINTPUSHBUTTONDATA& data,
                                             bool bDottedFocus)
{
    RECT content = {rcBody.left + data.m_rcContentMargins.left, rcBody.top + data.m_rcContentMargins.top,
                    rcBody.right - data.m_rcContentMargins.right,
                    rcBody.bottom - data.m_rcContentMargins.bottom};
    if (::IsRectEmpty(&content))
        return;
    // Both areas start as the full content area and the icon step narrows them by reference, so
    // the icon must be painted before the text and the focus rectangle.
    RECT text = content, focus = content;
    PaintPushButtonIcon(dc, content, text, focus, data);
    if (!::IsRectEmpty(&text) && data.HasText())
        PaintPushButtonText(dc, text, data);
    // A button without text shows focus only in focus mode 1. The area is whatever the icon step
    // left in focus; one from 10 to 50 gives a rectangle from 12 to 48.
    if (data.m_bDrawFocusRect && (data.HasText() || data.m_nFocusMode == 1) && !::IsRectEmpty(&focus)) {
        ::InflateRect(&focus, -kFocusInset, -kFocusInset);
        if (!bDottedFocus) {
            dc.DrawFocusRect(&focus);
        } else if (!::IsRectEmpty(&focus)) {
            // The right and bottom edges of a rectangle are exclusive, hence the minus one on the
            // far lines.
            stat_PaintDottedLineH(dc, focus.left, focus.right, focus.top, kFocusDots);
            stat_PaintDottedLineH(dc, focus.left, focus.right, focus.bottom - 1, kFocusDots);
            stat_PaintDottedLineV(dc, focus.left, focus.top, focus.bottom, kFocusDots);
            stat_PaintDottedLineV(dc, focus.right - 1, focus.top, focus.bottom, kFocusDots);
        }
    }
}
