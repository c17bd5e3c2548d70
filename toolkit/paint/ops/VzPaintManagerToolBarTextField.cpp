// Text and combo fields hosted by tool bars: the classic look reuses the edit and combo frames, the XP
// look draws a flat field that shows its frame and button only while hot.
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/core/resources/VzResourceManagerAutoPtr.h"

namespace {

// The text stands this far in from the field's left and top edges.
constexpr int kTextIndentX = 5, kTextIndentY = 2;
// Both are keys of the colour map that the XP theme fills in InitColorMap, so what ColorByIndex
// returns for them depends on high contrast and screen depth.
constexpr int kIdXpFrame = 2004, kIdXpDisabledFrame = 2012;
// The XP button's inner area kept clear of the field fill while the field is cold.
constexpr RECT kXpButtonInnerInset = {3, 1, 1, 1};

void Frame(CDC& dc, const RECT& rect, COLORREF color)
{
    dc.Draw3dRect(&rect, color, color);
}

void PaintArrow(CVzPaintManager& theme, CDC& dc, const RECT& rect, COLORREF color)
{
    const COLORREF colors[2] = {0, color};
    theme.PaintGlyphCentered(dc, rect, CVzPaintManager::glyphArrowDownSmall, colors);
}

} // namespace

// Both looks call this last, because their fills cover the text rectangle. Font, background mode
// and text colour are put back before it returns.
void CVzPaintManager::PaintToolBarTextFieldText(CDC& dc, const PAINTTOOLBARTEXTFIELDDATA& data)
{
    // Returns before the DC is touched, so there is nothing to restore.
    if (data.m_sText.IsEmpty())
        return;
    UINT format = data.m_nDrawTextFlags;
    if (g_ResourceManager->IsRightToLeftLanguage() == 1)
        format |= DT_RTLREADING | DT_RIGHT;
    HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, fontNormal.GetSafeHandle());
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(::GetSysColor(data.m_bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    // Only left and top of this copy move: {10, 10, 110, 30} becomes {15, 12, 110, 30}.
    RECT text = data.m_rcText;
    text.left += kTextIndentX;
    text.top += kTextIndentY;
    ::DrawTextW(dc.m_hDC, data.m_sText, -1, &text, format);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    ::SelectObject(dc.m_hDC, oldFont);
}

void CVzPaintManager::PaintToolBarTextField(CDC& dc, PAINTTOOLBARTEXTFIELDDATA& data)
{
    const COLORREF background = ColorByIndex(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE);
    // A disabled field is framed one pixel further in: {0, 0, 100, 22} becomes {1, 1, 99, 21}.
    RECT frame = data.m_rcField;
    if (!data.m_bEnabled)
        ::InflateRect(&frame, -1, -1);
    if (data.m_bComboField && data.m_bEnabled) {
        dc.FillSolidRect(&frame, background);
        PAINTCOMBOFRAMEDATA combo(data.m_pSource, frame, data.m_bHover, data.m_bPushed, true, false);
        combo.m_bToolBarField = 1;
        // The clip region is dropped right after this call, so the fill and the text below are not
        // cut by a clip still in force.
        PaintComboFrame(dc, combo);
        ::SelectClipRgn(dc.m_hDC, nullptr);
    } else if (data.m_bComboField) {
        Frame(dc, frame, ColorByIndex(COLOR_WINDOW));
        RECT button = frame;
        // The arrow is centred in the rightmost part of the frame: with frame.right at 99 and an
        // extent of 16 it gets the strip from 83 to 99.
        button.left = button.right - GetDropDownButtonExtent(data.m_pSource, data.m_lParam);
        PaintArrow(*this, dc, button, ::GetSysColor(COLOR_WINDOWTEXT));
    } else if (data.m_bEnabled) {
        PAINTCONTROLFRAMEDATA control(data.m_pSource, frame, true, data.m_bHover, true, false, false);
        PaintControlFrame(dc, control);
    } else
        Frame(dc, frame, ColorByIndex(COLOR_WINDOW));
    RECT text = data.m_rcText;
    // Only the fill loses a row at top and bottom; the text is still placed from the unchanged
    // m_rcText.
    if (!data.m_bEnabled)
        ::InflateRect(&text, 0, -1);
    dc.FillSolidRect(&text, background);
    PaintToolBarTextFieldText(dc, data);
}

void CVzPaintManagerXP::PaintToolBarTextField(CDC& dc, PAINTTOOLBARTEXTFIELDDATA& data)
{
    const COLORREF frameColor = ColorByIndex(kIdXpFrame), disabledFrame = ColorByIndex(kIdXpDisabledFrame);
    const bool hot = data.m_bHover || data.m_bPushed;
    const COLORREF fill = ::GetSysColor(data.m_bEnabled ? COLOR_WINDOW : COLOR_3DFACE);
    // Hot and disabled fields grow by one pixel on each side to make room for a frame outside the
    // text rectangle; a cold field has no frame and keeps its size.
    RECT work = data.m_rcText;
    if (hot || !data.m_bEnabled)
        ::InflateRect(&work, 1, 1);
    if (!data.m_bComboField) {
        dc.FillSolidRect(&work, fill);
        if (!data.m_bEnabled)
            Frame(dc, work, disabledFrame);
        else if (hot)
            Frame(dc, work, frameColor);
        PaintToolBarTextFieldText(dc, data);
        return;
    }
    // The button starts where the text area ends, so it must be computed before work is widened
    // over it. A hot {10, 5, 90, 25} with an extent of 12 gives work {9, 4, 91, 26} and button
    // {91, 4, 103, 26}; work.right then becomes 103.
    RECT button = {work.right, work.top, work.right + GetDropDownButtonExtent(data.m_pSource, data.m_lParam),
                   work.bottom};
    work.right = button.right;
    // Saving and restoring limits the exclusion to the fill; if it stayed in force, the arrow
    // would be clipped away. For a cold button {90, 5, 102, 25} the hole is {93, 6, 101, 24}.
    const int saved = ::SaveDC(dc.m_hDC);
    // A cold field's button keeps what lies behind it: only its arrow shows.
    if (data.m_bEnabled && !hot)
        ::ExcludeClipRect(dc.m_hDC, button.left + kXpButtonInnerInset.left, button.top + kXpButtonInnerInset.top,
                          button.right - kXpButtonInnerInset.right, button.bottom - kXpButtonInnerInset.bottom);
    dc.FillSolidRect(&work, fill);
    ::RestoreDC(dc.m_hDC, saved);
    if (data.m_bEnabled && data.m_bHover) {
        PAINTPUSHBUTTONDATA push(data.m_pSource, true, button, L"", nullptr, true, true, data.m_bPushed, false, true,
                                 true, false, false, 1 | 8, nullptr, false, 0, false);
        PaintPushButton(dc, push);
        // Drawn after the push button, so that one outline runs round text and button together.
        Frame(dc, work, frameColor);
    } else if (!data.m_bEnabled)
        Frame(dc, work, disabledFrame);
    ::OffsetRect(&button, data.m_bEnabled ? 0 : 1, 1);
    // The arrow's box has been moved down by one pixel, and in a disabled field also right by one.
    PaintArrow(*this, dc, button,
               !data.m_bEnabled ? ::GetSysColor(COLOR_GRAYTEXT)
                                : ColorByIndex(data.m_bPushed ? COLOR_3DDKSHADOW : COLOR_WINDOWTEXT));
    PaintToolBarTextFieldText(dc, data);
}
