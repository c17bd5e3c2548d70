// Task panes in the base, XP and Office 2003 looks: the pane's gradient, a group's body and border, its
// caption bar (background, bold text, expand button with a double chevron) and the pane's metrics.
// XP draws captions as a line under the text; Office 2003 rounds the top-left corner and has no button.
#include "toolkit/paint/VzPaintManagerGlyph.h"
#include "toolkit/paint/ops/panes/VzPanePaintHelpers.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"

#include <cwchar>

namespace {

// These ids go to ColorByIndex. kIdCaptionText is a base: the painters add 1 for hover and 2 for a
// special group, so 1023 to 1026 are all taken and must stay consecutive. A hovered special
// caption uses 1023 + 1 + 2 = 1026.
constexpr int kIdPaneTop = 1021, kIdPaneBottom = 1022, kIdCaptionText = 1023;
// The ids interleave: a normal caption runs from 1027 to 1029 and a special one from 1028 to 1030,
// so two neighbouring ids are not the two ends of one gradient.
constexpr int kIdCaptionLeft = 1027, kIdCaptionRight = 1029, kIdSpecialCaptionLeft = 1028,
              kIdSpecialCaptionRight = 1030;
// The classic expand button: its size and its gap to the caption's right edge.
constexpr int kButtonWidth = 17, kButtonHeight = 16, kButtonGap = 6;
// A split caption gradient is solid over this part of the width.
constexpr int kSplitNumerator = 7, kSplitDenominator = 15;
// A positive lfHeight asks GDI for a cell height, internal leading included, in logical units. No
// scaling is applied to it here.
constexpr int kOffice2003FontHeight = 18;
// These are amounts to take off each side, not coordinates. With the base margins a caption from x
// = 0 to 200 leaves its text the span from 13 to 198.
constexpr RECT kBaseTextMargins = {13, 0, 2, 0}, kXpTextMargins = {0, 0, 2, 0}, kOffice2003TextMargins = {10, 0, 2, 0};
constexpr RECT kBaseOuterMargins = {12, 9, 12, 12}, kOffice2003OuterMargins = {5, 9, 0, 7};
constexpr int kBaseCaptionHeight = 25, kXpCaptionHeight = 18, kGroupGap = 15;

// Reads the font's description, changes only the weight and makes a new font, which the caller
// must delete. The result is null when the CFont holds no handle or its description cannot be
// read.
HFONT CreateBoldFont(const CFont& font)
{
    LOGFONTW logFont = {};
    if (!font.m_hObject || !::GetObjectW(font.m_hObject, sizeof(logFont), &logFont))
        return nullptr;
    logFont.lfWeight = FW_BOLD;
    return ::CreateFontIndirectW(&logFont);
}

// Makes a second font instead of handing out the handle it is given, because the caption text's
// ScopedFont deletes whatever font it receives. Passing on fontNormal's own handle would destroy a
// font that other painting still needs.
HFONT CopyFont(const CFont& font)
{
    LOGFONTW logFont = {};
    if (!font.m_hObject || !::GetObjectW(font.m_hObject, sizeof(logFont), &logFont))
        return nullptr;
    return ::CreateFontIndirectW(&logFont);
}

// The bottom-row line of the XP caption, under which the text stands.
bool PaintXpCaption(CVzPaintManager& pm, CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHover, bool bPressed,
                    bool bSpecial, CObject* pSource)
{
    if (!dc.RectVisible(&rect))
        return false;
    // The bottom edge is exclusive, so the last row is bottom - 1: row 17 for a caption from 0 to
    // 18. The line comes first because the text is then drawn transparently over the same
    // rectangle.
    dc.FillSolidRect(rect.left, rect.bottom - 1, rect.right - rect.left, 1, pm.ColorByIndex(COLOR_3DSHADOW, pSource));
    pm.PaintTaskGroupCaptionText(dc, rect, lpszText, bHover, bPressed, bSpecial, pSource);
    return true;
}

} // namespace

// ---- Pane and group ----

void CVzPaintManager::PaintTaskPaneBackground(CDC& dc, const RECT& rect, CObject* pSource)
{
    if (!dc.RectVisible(&rect))
        return;
    const COLORREF top = ColorByIndex(kIdPaneTop, pSource), bottom = ColorByIndex(kIdPaneBottom, pSource);
    // Equal colours need no gradient, so one fill does the work. Otherwise the gradient helper
    // takes the bottom colour before the top one, and true makes it vertical; swapping the two
    // would turn the pane upside down.
    if (top == bottom)
        dc.FillSolidRect(&rect, top);
    else
        stat_PaintGradientRect(dc, rect, bottom, top, true, PanePaint::kGradientSteps);
}

// The body takes the pane's top colour, so on a pane whose two colours are equal a group has the
// same colour as its surroundings.
void CVzPaintManager::PaintTaskGroupBackground(CDC& dc, const RECT& rect, CObject* pSource)
{
    if (dc.RectVisible(&rect))
        dc.FillSolidRect(&rect, ColorByIndex(kIdPaneTop, pSource));
}

// Shadow on the top and left with the window colour on the bottom and right gives a sunken edge,
// one pixel wide and inside the rectangle.
void CVzPaintManager::PaintTaskGroupBorder(CDC& dc, const RECT& rect, CObject* pSource)
{
    if (dc.RectVisible(&rect))
        dc.Draw3dRect(&rect, ColorByIndex(COLOR_3DSHADOW, pSource), ColorByIndex(COLOR_WINDOW, pSource));
}

void CVzPaintManagerXP::PaintTaskGroupBorder(CDC& dc, const RECT& rect, CObject* pSource)
{
    if (!dc.RectVisible(&rect))
        return;
    // The same colour on all four sides makes the frame flat where the base look has a sunken one.
    const COLORREF frame = ColorByIndex(COLOR_3DSHADOW, pSource);
    dc.Draw3dRect(&rect, frame, frame);
}

// ---- Caption ----

void CVzPaintManager::PaintTaskGroupCaptionBackground(CDC& dc, const RECT& rect, bool bHover, bool bPressed,
                                                      bool bSpecial, bool bRoundTopLeft, bool bRoundTopRight,
                                                      bool bSplitGradient, CObject* pSource)
{
    if (!dc.RectVisible(&rect))
        return;
    // Only bSpecial chooses the pair of colours; hover and pressed leave the background as it is
    // and show in the caption's text colour or button frame instead.
    const COLORREF left = ColorByIndex(bSpecial ? kIdSpecialCaptionLeft : kIdCaptionLeft, pSource);
    const COLORREF right = ColorByIndex(bSpecial ? kIdSpecialCaptionRight : kIdCaptionRight, pSource);
    // A rounded corner leaves out two pixels of the first row and one of the second.
    if (bRoundTopLeft) {
        // Clipping must come before the fill, so that what lies behind shows through the corner.
        // For a caption at (10, 5) this keeps x = 10 and 11 on row 5 and x = 10 on row 6
        // untouched.
        dc.ExcludeClipRect(rect.left, rect.top, rect.left + 2, rect.top + 1);
        dc.ExcludeClipRect(rect.left, rect.top + 1, rect.left + 1, rect.top + 2);
    }
    if (bRoundTopRight) {
        // This mirrors the left corner. With the right edge at 100, columns 98 and 99 are kept out
        // of the first row and column 99 out of the second.
        dc.ExcludeClipRect(rect.right - 2, rect.top, rect.right, rect.top + 1);
        dc.ExcludeClipRect(rect.right - 1, rect.top + 1, rect.right, rect.top + 2);
    }
    // Equal colours give a plain fill, and special or unsplit captions a simple left-to-right
    // gradient. The split form passes the left colour twice, so nothing changes up to 7/15 of the
    // width: a caption 150 wide stays solid for 70 pixels and then fades to the right colour.
    if (left == right)
        dc.FillSolidRect(&rect, left);
    else if (bSpecial || !bSplitGradient)
        stat_PaintGradientRect(dc, rect, left, right, false, PanePaint::kGradientSteps);
    else
        stat_PaintGradientRect3Colors(dc, rect, left, left, right, false, kSplitNumerator, kSplitDenominator,
                                      PanePaint::kGradientSteps);
}

// Paints from back to front: background, button, then text. The result is false only when the
// rectangle is not visible; whether the text was drawn does not affect it.
bool CVzPaintManager::PaintTaskGroupCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHover, bool bPressed,
                                            bool bSpecial, bool bHasExpandButton, bool bExpanded, CObject* pSource)
{
    if (!dc.RectVisible(&rect))
        return false;
    PaintTaskGroupCaptionBackground(dc, rect, bHover, bPressed, bSpecial, false, false, false, pSource);
    RECT text = rect;
    if (bHasExpandButton) {
        // Centres the 16-pixel button with integer division. In a caption 25 high the offset is
        // (25 - 16) / 2 = 4, leaving four rows above the button and five below.
        const int top = rect.top + (rect.bottom - rect.top - kButtonHeight) / 2;
        const RECT box = {rect.right - kButtonGap - kButtonWidth, top, rect.right - kButtonGap, top + kButtonHeight};
        // A caption too narrow for the button gets none, and its text keeps the full width. The
        // button and its gap need 17 + 6 = 23 pixels, so the first width that shows it is 24.
        if (box.left > rect.left) {
            text.right -= kButtonWidth;
            if (bHover)
                dc.Draw3dRect(&box, ColorByIndex(COLOR_3DHIGHLIGHT, pSource), ColorByIndex(COLOR_3DSHADOW, pSource));
            // The chevron uses the same index as the caption text, so the two change colour
            // together on hover and in special groups.
            const COLORREF colors[2] = {0, ColorByIndex(kIdCaptionText + (bHover ? 1 : 0) + (bSpecial ? 2 : 0), pSource)};
            PaintGlyphCentered(dc, box, bExpanded ? glyphDoubleChevronUp : glyphDoubleChevronDown, colors);
        }
    }
    PaintTaskGroupCaptionText(dc, text, lpszText, bHover, bPressed, bSpecial, pSource);
    return true;
}

// The expand arguments have no effect here, as this caption consists only of the line and the
// text. No background is filled, so what was painted before stays visible behind the text.
bool CVzPaintManagerXP::PaintTaskGroupCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHover,
                                              bool bPressed, bool bSpecial, bool bHasExpandButton, bool bExpanded,
                                              CObject* pSource)
{
    return PaintXpCaption(*this, dc, rect, lpszText, bHover, bPressed, bSpecial, pSource);
}

bool CVzPaintManagerOffice2003::PaintTaskGroupCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHover,
                                                      bool bPressed, bool bSpecial, bool bHasExpandButton,
                                                      bool bExpanded, CObject* pSource)
{
    if (IsHighContrast())
        return PaintXpCaption(*this, dc, rect, lpszText, bHover, bPressed, bSpecial, pSource);
    if (!dc.RectVisible(&rect))
        return false;
    // Of the three flags only the first is set, which rounds the top-left corner; the top-right
    // one stays square and the gradient is not split.
    PaintTaskGroupCaptionBackground(dc, rect, bHover, bPressed, bSpecial, true, false, false, pSource);
    PaintTaskGroupCaptionText(dc, rect, lpszText, bHover, bPressed, bSpecial, pSource);
    return true;
}

// Sets the font, background mode and text colour, and puts all three back before returning. It
// returns false, with the device context unchanged, for null text or a rectangle that is not
// visible.
bool CVzPaintManager::PaintTaskGroupCaptionText(CDC& dc, const RECT& rect, LPCWSTR lpszText, bool bHover,
                                                bool bPressed, bool bSpecial, CObject* pSource)
{
    if (!lpszText || !dc.RectVisible(&rect))
        return false;
    // The guard takes ownership of the new font and deletes it when the method ends. If no font
    // could be made it does nothing, and the text is drawn in the font already selected.
    const PanePaint::ScopedFont font(dc, CreateTaskGroupCaptionFont());
    // With an opaque background the text would lay a solid box over the gradient or line beneath
    // it.
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor =
        dc.SetTextColor(ColorByIndex(kIdCaptionText + (bHover ? 1 : 0) + (bSpecial ? 2 : 0), pSource));
    RECT margins;
    GetTaskGroupCaptionTextMargins(margins);
    const RECT text = {rect.left + margins.left, rect.top + margins.top, rect.right - margins.right,
                       rect.bottom - margins.bottom};
    // DT_WORDBREAK lets a long caption wrap, and the wrapped block is centred as a whole. Lines
    // that do not fit the caption's height are cut off.
    PanePaint::DrawCentredText(dc, text, lpszText, 0, DT_WORDBREAK);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    return true;
}

// Tries the system's icon-title font in bold with its own face and height, then a bold version of
// fontNormal. The caller owns the result, which is null if both attempts fail.
HFONT CVzPaintManager::CreateTaskGroupCaptionFont()
{
    if (HFONT hFont = PanePaint::CreateIconTitleFont(nullptr, FW_BOLD, 0))
        return hFont;
    return CreateBoldFont(fontNormal);
}

// Replaces the face and height of the icon-title font as well as its weight. In high contrast it
// uses the base font, matching the switch to the XP caption.
HFONT CVzPaintManagerOffice2003::CreateTaskGroupCaptionFont()
{
    if (IsHighContrast())
        return CVzPaintManager::CreateTaskGroupCaptionFont();
    if (HFONT hFont = PanePaint::CreateIconTitleFont(L"Tahoma", FW_BOLD, kOffice2003FontHeight))
        return hFont;
    return CopyFont(fontNormal);
}

// ---- Metrics ----

RECT CVzPaintManager::GetTaskGroupCaptionTextMargins(RECT& rcMargins) const
{
    return rcMargins = kBaseTextMargins;
}

RECT CVzPaintManagerXP::GetTaskGroupCaptionTextMargins(RECT& rcMargins) const
{
    return rcMargins = kXpTextMargins;
}

RECT CVzPaintManagerOffice2003::GetTaskGroupCaptionTextMargins(RECT& rcMargins) const
{
    // This test must agree with the one in PaintTaskGroupCaption, which draws the XP caption in
    // high contrast; otherwise that caption would be laid out with the 10-pixel left margin.
    return rcMargins = IsHighContrast() ? kXpTextMargins : kOffice2003TextMargins;
}

int CVzPaintManager::GetTaskGroupCaptionHeight() const
{
    return kBaseCaptionHeight;
}

int CVzPaintManagerXP::GetTaskGroupCaptionHeight() const
{
    // The bottom one of these 18 rows holds the line.
    return kXpCaptionHeight;
}

int CVzPaintManager::GetTaskPaneGroupGap() const
{
    return kGroupGap;
}

RECT CVzPaintManager::GetTaskPaneOuterMargins(RECT& rcMargins) const
{
    return rcMargins = kBaseOuterMargins;
}

RECT CVzPaintManagerOffice2003::GetTaskPaneOuterMargins(RECT& rcMargins) const
{
    // Outside high contrast the right margin is 0, so groups may reach the pane's right edge,
    // while 5 pixels stay free on the left.
    return rcMargins = IsHighContrast() ? kBaseOuterMargins : kOffice2003OuterMargins;
}
