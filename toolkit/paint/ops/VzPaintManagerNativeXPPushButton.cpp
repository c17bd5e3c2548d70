// Push buttons in the system's visual styles: plain buttons as "BUTTON" push buttons, toolbar buttons as
// "TOOLBAR" (split) buttons, menu-bar buttons as a highlight; the classic look where styles are off.
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/ops/ribbon/VzRibbonHandOff.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/VzPaintRecords.h"

#include <vsstyle.h>

namespace {

// KindOf picks one of these per paint call, and PaintPushButton and PaintPushButtonText both ask
// it, so background and text colour agree on the kind.
enum class ButtonKind
{
    Plain,
    Toolbar,
    MenuBar,
};

// The split separator stops this far short of the drop-down part's ends.
constexpr int kSeparatorInset = 4, kSeparatorWidth = 2;

// The order of the tests matters: a popup menu as source is settled first, then sliders, and only
// then the owning bar. A null source falls through to Plain.
ButtonKind KindOf(const CVzPaintManager::PAINTPUSHBUTTONDATA& data)
{
    // A menu's buttons (its scroll and expand buttons) are toolbar buttons of the visual style.
    if (data.m_pSource && data.m_pSource->IsKindOf(RUNTIME_CLASS(CVzPopupMenuWnd)))
        return ButtonKind::Toolbar;
    const CVzBarButton* pButton = data.m_pSource ? DYNAMIC_DOWNCAST(CVzBarButton, data.m_pSource) : nullptr;
    // A slider button is Plain only while m_lParam names its slider part. With another m_lParam it
    // goes on to the bar test below like other bar buttons.
    if (!pButton || (pButton->IsKindOf(RUNTIME_CLASS(CVzBarSliderButton)) &&
                     data.m_lParam == CVzBarSliderButton::kSliderPartParam))
        return ButtonKind::Plain;
    // A bar button away from any bar (a customize list's sample) is drawn as a plain push button.
    CWnd* pBar = pButton->GetBar();
    if (!pBar)
        return ButtonKind::Plain;
    return pBar->IsKindOf(RUNTIME_CLASS(CVzMenuControlBar)) ? ButtonKind::MenuBar : ButtonKind::Toolbar;
}

// Draws through the theme object shared by the paint managers. The result tells whether the part
// was drawn, which the plain case needs to choose its classic fallback.
bool DrawPart(HWND hWnd, LPCWSTR lpszClass, HDC hDC, int nPart, int nState, const RECT& rect)
{
    return g_PaintManagerHolder.m_uxTheme.DrawClassPart(hWnd, lpszClass, hDC, nPart, nState, rect);
}

// Toolbar states: normal, hot, checked and hot checked, or pressed and disabled.
int ToolbarState(bool bEnabled, bool bPressed, bool bHot, bool bChecked)
{
    // Disabled wins over the other flags, so a disabled checked button shows no check state.
    if (!bEnabled)
        return TS_DISABLED;
    // A checked button ignores the press: pressed and checked gives TS_CHECKED, or TS_HOTCHECKED
    // under the mouse, while pressed alone gives TS_PRESSED.
    if (bPressed && !bChecked)
        return TS_PRESSED;
    return bChecked ? (bHot ? TS_HOTCHECKED : TS_CHECKED) : (bHot ? TS_HOT : TS_NORMAL);
}

} // namespace

// Picks the button's kind, draws its background and then its content over it. Once the device
// context's text colour and background mode are saved, each case must leave by break, not return,
// or they would not be restored.
void CVzPaintManagerNativeXP::PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data)
{
    // The ribbon gets the first chance, before the style check, so its buttons are handled even
    // with styles off. True means the button is already painted.
    if (VzRibbonHandOff::PaintAsRibbonButton(*this, dc, data))
        return;
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintPushButton(dc, data);
        return;
    }
    if (::IsRectEmpty(&data.m_rcButton))
        return;
    // An indeterminate button is shown as pressed. The flag goes into the caller's record, so the
    // layout, the state choice and the classic fallback below all see it, and it stays set after
    // the return.
    if (data.m_bIndeterminate)
        data.m_bPushed = 1;
    const PushButtonLayout layout = LayoutPushButton(data, 0);
    const HWND hWnd = WindowOfSource(data.m_pSource);
    const COLORREF oldText = dc.GetTextColor();
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    // A drop-down button with its arrow suppressed is drawn below as an ordinary one-part button.
    const bool arrow = data.m_bDropDown && !data.m_bNoDropDownArrow;
    switch (KindOf(data)) {
    case ButtonKind::Plain: {
        // The first match wins: disabled, pressed, hot, then defaulted. A focused button under the
        // mouse is therefore PBS_HOT. A pressed drop-down part presses the whole button, because
        // one theme part covers both areas.
        const int state = !data.m_bEnabled                              ? PBS_DISABLED
                          : data.m_bPushed || data.m_bPushedDropDown    ? PBS_PRESSED
                          : data.m_bHover                               ? PBS_HOT
                          : data.m_bDrawFocusRect || data.m_bDefaultPushButton ? PBS_DEFAULTED
                                                                        : PBS_NORMAL;
        // If the theme can't draw the part, the classic look paints the complete button. The break
        // skips the arrow and content below, which would otherwise be drawn a second time, and
        // still reaches the restoring calls.
        if (!DrawPart(hWnd, L"BUTTON", dc.m_hDC, BP_PUSHBUTTON, state, data.m_rcButton)) {
            CVzPaintManager::PaintPushButton(dc, data);
            break;
        }
        if (arrow) {
            // The arrow and separator sit one pixel toward the button's start.
            const POINT shift = data.m_bHorz ? POINT{-1, 0} : POINT{0, -1};
            PaintPushButtonArrow(dc, layout, ::GetSysColor(data.m_bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT),
                                 false, shift);
            if (data.m_bSeparatedDropDown) {
                // For a horizontal button with a drop-down part from x 100 and y 0 to 22, the
                // separator starts as 100 to 102, is cut to y 4 to 18, and ends at x 99 to 101
                // after the shift.
                RECT separator = layout.rcDropDown;
                if (data.m_bHorz) {
                    separator.right = separator.left + kSeparatorWidth;
                    ::InflateRect(&separator, 0, -kSeparatorInset);
                } else {
                    separator.bottom = separator.top + kSeparatorWidth;
                    ::InflateRect(&separator, -kSeparatorInset, 0);
                }
                ::OffsetRect(&separator, shift.x, shift.y);
                // At two pixels wide the rectangle has no interior, so its shadow and light edges
                // lie side by side and read as an etched line.
                dc.Draw3dRect(&separator, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_WINDOW));
            }
        }
        PaintPushButtonContent(dc, layout.rcBody, data);
        break;
    }
    case ButtonKind::Toolbar: {
        const bool checked = data.m_bChecked;
        if (!arrow)
            DrawPart(hWnd, L"TOOLBAR", dc.m_hDC, TP_BUTTON,
                     ToolbarState(data.m_bEnabled, data.m_bPushed, data.m_bHover, checked), data.m_rcButton);
        else if (data.m_bSeparatedDropDown) {
            // The body also turns hot while only the drop-down part is pressed, so the two halves
            // still look like one button: body TS_HOT, drop-down TS_PRESSED.
            DrawPart(hWnd, L"TOOLBAR", dc.m_hDC, TP_SPLITBUTTON,
                     ToolbarState(data.m_bEnabled, data.m_bPushed, data.m_bHover || data.m_bPushedDropDown,
                                  checked),
                     layout.rcBody);
            // A pressed drop-down part looks pressed even on a checked button: only the body keeps its check.
            DrawPart(hWnd, L"TOOLBAR", dc.m_hDC, TP_SPLITBUTTONDROPDOWN,
                     data.m_bEnabled && data.m_bPushedDropDown
                         ? TS_PRESSED
                         : ToolbarState(data.m_bEnabled, false, data.m_bHover, checked),
                     layout.rcDropDown);
        } else {
            // Without a separator, the whole rectangle carries the hot, pressed or checked state
            // as one part.
            DrawPart(hWnd, L"TOOLBAR", dc.m_hDC, TP_DROPDOWNBUTTON,
                     ToolbarState(data.m_bEnabled, data.m_bPushed, data.m_bHover, checked), data.m_rcButton);
            // The drop-down part on top stays normal or disabled, so it does not show a second hot
            // or pressed state over the one just drawn.
            DrawPart(hWnd, L"TOOLBAR", dc.m_hDC, TP_SPLITBUTTONDROPDOWN, data.m_bEnabled ? TS_NORMAL : TS_DISABLED,
                     layout.rcDropDown);
        }
        PaintPushButtonContent(dc, layout.rcBody, data);
        break;
    }
    // No theme part is used here. An idle or disabled button gets no fill, so what the bar painted
    // behind it stays visible.
    case ButtonKind::MenuBar:
        if (data.m_bEnabled && (data.m_bHover || data.m_bPushed))
            dc.FillSolidRect(&data.m_rcButton, ::GetSysColor(COLOR_HIGHLIGHT));
        PaintPushButtonContent(dc, layout.rcBody, data);
        break;
    }
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
}

// A colour forced by the record comes first; COLORREF(-1) stands for none, and only then are
// system colours chosen.
void CVzPaintManagerNativeXP::PaintPushButtonText(CDC& dc, const RECT& rcText, PAINTPUSHBUTTONDATA& data)
{
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintPushButtonText(dc, rcText, data);
        return;
    }
    if (::IsRectEmpty(&data.m_rcButton) || ::IsRectEmpty(&rcText) || !data.HasText())
        return;
    COLORREF color = PushButtonForcedTextColor(data);
    // Must be worked out before the colour is replaced below, since it depends on the -1 marker
    // still being there.
    const bool emboss = !data.m_bEnabled && color == COLORREF(-1) && !data.m_bPlainDisabledText;
    if (color == COLORREF(-1)) {
        // Hot menu-bar text has to contrast with the COLOR_HIGHLIGHT fill that PaintPushButton
        // lays under it. The disabled colour still takes precedence.
        const bool menuBarHot = data.m_bHover && KindOf(data) == ButtonKind::MenuBar;
        color = ::GetSysColor(!data.m_bEnabled ? COLOR_3DFACE : menuBarHot ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    }
    DrawPushButtonText(dc, rcText, data, color, emboss, data.m_bPushed);
}

void CVzPaintManagerNativeXP::PaintPushButtonIcon(CDC& dc, const RECT& rcIcon, RECT& rcText, RECT& rcFocus,
                                                  PAINTPUSHBUTTONDATA& data)
{
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintPushButtonIcon(dc, rcIcon, rcText, rcFocus, data);
        return;
    }
    // Document-window glyphs keep their default colour here, whatever text colours the bar gives.
    PAINTPUSHBUTTONDATA plain = data;
    // The colours are cleared in a copy, so the caller's record keeps them for its text. rcText
    // and rcFocus are passed on by reference, so changes the base painter makes to them still
    // reach the caller.
    plain.m_clrForceTextDisabled = plain.m_clrForceTextNormal = plain.m_clrForceTextHover =
        plain.m_clrForceTextPressed = COLORREF(-1);
    CVzPaintManager::PaintPushButtonIcon(dc, rcIcon, rcText, rcFocus, plain);
}
