// The content of a push button: its text, horizontal or turned for vertical bars, in the state's colour
// (embossed when disabled in the classic look), and its icon or system-command glyph.
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/drawing/VzPrefixText.h"
#include "toolkit/paint/ops/VzPaintMenuSource.h"
#include "toolkit/ribbon/buttons/VzRibbonButton.h"

namespace {

constexpr int kIdTextDisabledXp = 1017;
// Font escapement counts tenths of a degree counterclockwise, so 2700 is 270 degrees and the text
// runs down the button.
constexpr LONG kEscapementDownward = 2700;

// A font the text is drawn in, and the turned copy made for it (deleted when the call ends).
class CButtonFont
{
public:
    // Vertical text needs both fonts: the horizontal one to measure with and the turned one to
    // draw with. A font in the record wins over the theme's, and then the bold choice for default
    // buttons has no effect.
    CButtonFont(const CVzPaintManager& theme, const CVzPaintManager::PAINTPUSHBUTTONDATA& data)
    {
        const bool bold = data.m_bDefaultPushButton;
        m_hHorizontal = data.m_hFont ? data.m_hFont
                                     : HFONT((bold ? theme.fontBold : theme.fontNormal).GetSafeHandle());
        // Horizontal text uses no turned font, so m_hVertical stays null here.
        if (data.m_bHorz)
            return;
        LOGFONTW logFont = {};
        // Only an unturned font is copied and turned. One that already has an escapement is used
        // as it is, because overwriting its angle would discard the caller's choice.
        if (data.m_hFont && ::GetObjectW(data.m_hFont, sizeof(logFont), &logFont) && logFont.lfEscapement == 0) {
            // In the default graphics mode Windows expects escapement and orientation to be equal,
            // so both are set.
            logFont.lfEscapement = logFont.lfOrientation = kEscapementDownward;
            m_turnedCopy = ::CreateFontIndirectW(&logFont);
            m_hVertical = m_turnedCopy;
        } else
            m_hVertical = data.m_hFont ? data.m_hFont
                                       : HFONT((bold ? theme.fontBoldVertRight : theme.fontNormalVertRight)
                                                   .GetSafeHandle());
    }
    // A copied object would delete the same font handle a second time, so copying is ruled out.
    CButtonFont(const CButtonFont&) = delete;
    CButtonFont& operator=(const CButtonFont&) = delete;
    ~CButtonFont()
    {
        // The other handles belong to the record or the theme and must not be deleted here.
        if (m_turnedCopy)
            ::DeleteObject(m_turnedCopy);
    }

    HFONT m_hHorizontal = nullptr, m_hVertical = nullptr;

private:
    HFONT m_turnedCopy = nullptr;
};

// Draws once, or embossed: a highlight copy one pixel down and right under the shadow-coloured text.
template <class Draw> void DrawMaybeEmbossed(CDC& dc, bool bEmboss, COLORREF color, COLORREF light, Draw draw)
{
    // The callback receives the pixel shift of its pass and relies on the text colour set just
    // before it. That colour stays in the device context afterwards; PaintPushButton restores the
    // old one.
    if (bEmboss) {
        dc.SetTextColor(light);
        draw(1);
    }
    dc.SetTextColor(color);
    draw(0);
}

} // namespace

// Returns COLORREF(-1) when the record forces no colour for the state, which leaves the choice to
// the theme. The disabled colour has no fallback, while the others fall from pressed to hover to
// normal: a pushed button with only a hover colour set takes that one, even if the mouse is
// elsewhere.
COLORREF CVzPaintManager::PushButtonForcedTextColor(const PAINTPUSHBUTTONDATA& data)
{
    if (!data.m_bEnabled)
        return data.m_clrForceTextDisabled;
    COLORREF color = data.m_bPushed ? data.m_clrForceTextPressed : COLORREF(-1);
    if (color == COLORREF(-1) && (data.m_bHover || data.m_bPushed))
        color = data.m_clrForceTextHover;
    return color != COLORREF(-1) ? color : data.m_clrForceTextNormal;
}

// Expects a text area already cleared of icon and margins. With embossing the passed colour is
// ignored in favour of the system shadow and highlight colours.
void CVzPaintManager::DrawPushButtonText(CDC& dc, const RECT& rcText, PAINTPUSHBUTTONDATA& data, COLORREF color,
                                         bool bEmboss, bool bApplyPushedOffset)
{
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF light = ColorByIndex(COLOR_3DHIGHLIGHT);
    // Embossed text is drawn light first, then in the shadow colour.
    if (bEmboss)
        color = ColorByIndex(COLOR_3DSHADOW);
    // This object must outlive the selection of its font: the old font is selected back before the
    // function ends, and only then does the destructor delete the turned copy. A font still
    // selected into a device context must not be deleted.
    const CButtonFont font(*this, data);
    const int horz = data.m_nTextAlignment & kAlignHorzMask, vert = data.m_nTextAlignment & kAlignVertMask;
    HGDIOBJ oldFont = nullptr;
    if (data.m_bHorz) {
        oldFont = ::SelectObject(dc.m_hDC, font.m_hHorizontal);
        UINT format = data.m_bMultiLineText ? DT_WORDBREAK : DT_SINGLELINE;
        if (data.m_bRightToLeftReading || data.IsRightToLeft())
            format |= DT_RTLREADING;
        // The width given here is the limit at which multi-line text wraps. DT_CALCRECT draws
        // nothing and only returns the needed size, from which the text is then aligned by hand,
        // also for several lines, where DrawText has no vertical alignment.
        RECT measured = {0, 0, rcText.right - rcText.left, 0};
        ::DrawTextW(dc.m_hDC, data.m_sText, -1, &measured, format | DT_CALCRECT);
        const int cx = measured.right - measured.left, cy = measured.bottom - measured.top;
        const int width = rcText.right - rcText.left, height = rcText.bottom - rcText.top;
        RECT place = rcText;
        // In an area 100 wide, text 40 wide is centred 30 from the left. Text 60 wide in an area
        // of 40 starts at -10 and sticks out equally on both sides, as the rectangle takes the
        // text's size rather than the area's.
        place.left = horz == kAlignRight    ? rcText.right - cx
                     : horz == kAlignCenter ? rcText.left + (width - cx) / 2
                                            : rcText.left;
        place.top = vert == kAlignTop      ? rcText.top
                    : vert == kAlignBottom ? rcText.bottom - cy
                                           : rcText.top + (height - cy) / 2;
        place.right = place.left + cx;
        place.bottom = place.top + cy;
        // Only horizontal text moves with a pushed button.
        if (bApplyPushedOffset) {
            const CSize pushed = GetPushedContentOffset();
            ::OffsetRect(&place, pushed.cx, pushed.cy);
        }
        // Several lines share one measured rectangle, so each shorter line still needs its own
        // alignment inside it.
        format |= horz == kAlignRight ? DT_RIGHT : horz == kAlignCenter ? DT_CENTER : DT_LEFT;
        DrawMaybeEmbossed(dc, bEmboss, color, light, [&](int shift) {
            RECT at = place;
            ::OffsetRect(&at, shift, shift);
            ::DrawTextW(dc.m_hDC, data.m_sText, -1, &at, format);
        });
    } else {
        // The turned text is drawn without prefix handling, so the mnemonic's position is kept
        // here and its underline drawn separately.
        int mnemonic = -1;
        const CString shown = ResolvePrefixText(data.m_sText, &mnemonic);
        RECT measured;
        stat_CalcTextRect(measured, dc, font.m_hHorizontal, shown, DT_SINGLELINE);
        // Turned: the text's width runs down the button.
        const int along = measured.right, across = measured.bottom;
        // Text measuring 60 by 14 gets a rectangle 14 wide and 60 tall, which starts in the top
        // left corner of the area and is then moved by the alignment.
        RECT place = {rcText.left, rcText.top, rcText.left + across, rcText.top + along};
        // Horizontal alignment acts along the running direction, so right-aligned text ends at the
        // bottom of the button.
        if (horz == kAlignRight)
            ::OffsetRect(&place, 0, rcText.bottom - place.bottom);
        else if (horz == kAlignCenter)
            ::OffsetRect(&place, 0, (rcText.bottom - rcText.top - along) / 2);
        // The top of the turned letters faces right, so top alignment moves the text to the right
        // edge. Bottom alignment needs no move, as the rectangle already stands at the left.
        if (vert == kAlignTop)
            ::OffsetRect(&place, rcText.right - place.right, 0);
        else if (vert == kAlignMiddle)
            ::OffsetRect(&place, (rcText.right - rcText.left - across) / 2, 0);
        ::OffsetRect(&place, 1, 0);
        RECT underline = {};
        if (mnemonic >= 0) {
            const int before = stat_CalcTextWidth(dc, font.m_hHorizontal, shown.Left(mnemonic));
            const int through = stat_CalcTextWidth(dc, font.m_hHorizontal, shown.Left(mnemonic + 1));
            // The underline becomes a vertical line one pixel wide on the left, where the feet of
            // the turned letters are. It spans the mnemonic alone: if the text before it is 12
            // long and the text through it 19, the line runs from 12 to 19 below the start.
            underline = {place.left, place.top + before, place.left + 1, place.top + through};
        }
        oldFont = ::SelectObject(dc.m_hDC, font.m_hVertical);
        // A downward font draws leftward from its origin: the origin stands right of the rectangle.
        DrawMaybeEmbossed(dc, bEmboss, color, light, [&](int shift) {
            // The origin is moved past the right side of the text, so the glyphs fall outside the
            // rectangle passed to DrawText; without DT_NOCLIP they would be cut off.
            RECT at = place;
            ::OffsetRect(&at, across + 1 + shift, shift);
            ::DrawTextW(dc.m_hDC, shown, -1, &at, DT_NOCLIP | DT_SINGLELINE | DT_NOPREFIX);
            if (mnemonic >= 0) {
                RECT line = underline;
                ::OffsetRect(&line, shift, shift);
                // Taking the current text colour gives the underline the highlight colour in the
                // first embossed pass and the shadow colour in the second.
                dc.FillSolidRect(&line, dc.GetTextColor());
            }
        });
    }
    ::SelectObject(dc.m_hDC, oldFont);
    dc.SetBkMode(oldMode);
}

void CVzPaintManager::PaintPushButtonText(CDC& dc, const RECT& rcText, PAINTPUSHBUTTONDATA& data)
{
    if (::IsRectEmpty(&data.m_rcButton) || ::IsRectEmpty(&rcText) || !data.HasText())
        return;
    const COLORREF forced = PushButtonForcedTextColor(data);
    // A forced disabled colour or the plain-disabled flag turns embossing off.
    const bool emboss = !data.m_bEnabled && forced == COLORREF(-1) && !data.m_bPlainDisabledText;
    const COLORREF color =
        forced != COLORREF(-1) ? forced : ColorByIndex(data.m_bEnabled ? COLOR_BTNTEXT : COLOR_3DFACE);
    // The pushed offset is left to DrawPushButtonText, which applies it to horizontal text only; a
    // pushed drop-down part alone does not move the text.
    DrawPushButtonText(dc, rcText, data, color, emboss, data.m_bPushed);
}

// Unlike the base version, this one shifts the whole text area itself, so vertical text moves too,
// as does the text of a button whose drop-down part is down. It never embosses.
void CVzPaintManagerXP::PaintPushButtonText(CDC& dc, const RECT& rcText, PAINTPUSHBUTTONDATA& data)
{
    if (::IsRectEmpty(&data.m_rcButton) || ::IsRectEmpty(&rcText) || !data.HasText())
        return;
    RECT text = rcText;
    if (data.m_bPushed || data.m_bPushedDropDown) {
        const CSize offset = GetPushedContentOffset();
        ::OffsetRect(&text, offset.cx, offset.cy);
    }
    const COLORREF forced = PushButtonForcedTextColor(data);
    const COLORREF color = forced != COLORREF(-1) ? forced
                           : data.m_bEnabled      ? ColorByIndex(COLOR_BTNTEXT)
                                                  : ColorByIndex(kIdTextDisabledXp);
    // The last argument is false because the area has already been shifted; true would move
    // horizontal text twice.
    DrawPushButtonText(dc, text, data, color, false, false);
}

// Paints the icon or the command's glyph and reports through rcText and rcFocus what
// PaintPushButtonContent may still use. On the early returns for an empty button or icon area both
// stay as passed in.
void CVzPaintManager::PaintPushButtonIcon(CDC& dc, const RECT& rcIcon, RECT& rcText, RECT& rcFocus,
                                          PAINTPUSHBUTTONDATA& data)
{
    if (::IsRectEmpty(&data.m_rcButton))
        return;
    const bool bIcon = data.m_pIcon && !data.m_pIcon->IsEmpty();
    // A large ribbon button keeps its icon above the text, where the ribbon's metrics place both.
    const CVzRibbonButton* pRibbon = data.m_pSource ? DYNAMIC_DOWNCAST(CVzRibbonButton, data.m_pSource) : nullptr;
    if (pRibbon && pRibbon->GetVisualSize() == 2) {
        const RibbonButtonPlaces places = PlaceRibbonButtonContent(data, 2);
        if (bIcon) {
            // Disabled outranks pushed, and pushed outranks hover, when the image state is chosen.
            const int nState = !data.m_bEnabled ? 1 : data.m_bPushed ? 3 : data.m_bHover ? 2 : 0;
            data.m_pIcon->PaintRect(this, dc.m_hDC, places.rcIcon, nState, 255);
        }
        // The text place is taken as the ribbon layout gives it: the menu insets and text margins
        // below are skipped, and the focus area remains the whole content area.
        rcText = places.rcText;
        return;
    }
    if (::IsRectEmpty(&rcIcon))
        return;
    const bool rtl = data.IsRightToLeft();
    // A menu's buttons keep their text clear of the menu's edges and of the icon.
    const bool bInMenu = VzPaintMenu::MenuOf(data.m_pSource) != nullptr;
    constexpr int kMenuTextInset = 3;
    if (!bIcon) {
        if (bInMenu) {
            // The inset applies to both ends along the button, so a horizontal text area 80 wide
            // keeps 74.
            if (data.m_bHorz)
                ::InflateRect(&rcText, -kMenuTextInset, 0);
            else
                ::InflateRect(&rcText, 0, -kMenuTextInset);
        }
        // A document-window button shows its glyph in the text colour its bar gives it.
        const bool mdiRight = data.m_pSource && data.m_pSource->IsKindOf(RUNTIME_CLASS(CVzBarMdiRightButton));
        PaintSysCmdGlyph(dc, data.m_nCmdId, rcIcon, false, data.m_bPushed, data.m_bEnabled,
                         mdiRight ? PushButtonForcedTextColor(data) : COLORREF(-1));
    } else {
        PaintIcon(dc, data.m_bHorz, data.m_pIcon, rcIcon, data.m_bPushed, data.m_bEnabled, data.m_bHover,
                  data.m_nIconAlignment, rtl, nullptr, &rcText, &data.m_rcIconMargins, data.m_clrForceIcon);
        // The focus area is copied before the menu inset and the text margins are taken off, so in
        // mode 0 the focus rectangle keeps some room around the text. In other modes it still
        // surrounds the icon as well.
        if (data.m_nFocusMode == 0)
            rcFocus = rcText;
        // With an icon only the leading side is inset: the right one when reading right to left,
        // otherwise the left one.
        if (bInMenu && data.m_bHorz) {
            if (rtl)
                rcText.right -= kMenuTextInset;
            else
                rcText.left += kMenuTextInset;
        }
    }
    // The margins below can still use up a small area, which is why PaintPushButtonContent tests
    // the text area again before drawing.
    if (::IsRectEmpty(&rcText))
        return;
    const RECT& m = data.m_rcTextMargins;
    // Vertical text turns its margins with it.
    if (data.m_bHorz) {
        rcText.left += m.left;
        rcText.top += m.top;
        rcText.right -= m.right;
        rcText.bottom -= m.bottom;
    } else {
        rcText.left += m.top;
        rcText.top += m.right;
        rcText.right -= m.bottom;
        rcText.bottom -= m.left;
    }
}
