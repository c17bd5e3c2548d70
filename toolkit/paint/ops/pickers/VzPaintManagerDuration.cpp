// Duration and date-time fields: the margins round the field and beside its buttons, the widths of its
// spin and drop-down buttons and the buttons themselves. The classic looks draw the buttons as spin
// buttons; the visual-styles look draws the system's spin and combo-box parts.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"

#include <vsstyle.h>

namespace {

// Also the width the styled look falls back on when the theme gives no usable size.
constexpr int kButtonWidth = 15;
constexpr RECT kFieldMargins = {1, 1, 1, 1}, kButtonMargins = {1, 1, 1, 1};
// The styled field has no margins, and its buttons keep only one pixel on their left.
constexpr RECT kStyledFieldMargins = {0, 0, 0, 0}, kStyledButtonMargins = {1, 0, 0, 0};

// Visual-style states: disabled, pressed, hot, normal.
int StyledState(bool bEnabled, bool bPressed, bool bHot)
{
    // The order of the tests sets the priority: disabled beats pressed, and pressed beats hot. A
    // button both pressed and hot gives 3, while a disabled one gives 4 whatever else is set. The
    // spin and combo-box parts share this numbering.
    return !bEnabled ? 4 : bPressed ? 3 : bHot ? 2 : 1;
}

} // namespace

// ---- Margins and widths ----

RECT CVzPaintManager::GetDurationMargins(RECT& rcMargins, CObject* pSource, LPARAM lParam) const
{
    // Fills the caller's structure and also returns a copy of it, so either can be used; the other
    // margin methods here do the same.
    rcMargins = kFieldMargins;
    return rcMargins;
}

RECT CVzPaintManagerNativeXP::GetDurationMargins(RECT& rcMargins, CObject* pSource, LPARAM lParam) const
{
    rcMargins = kStyledFieldMargins;
    return rcMargins;
}

RECT CVzPaintManager::GetDurationButtonMargins(RECT& rcMargins, CObject* pSource, LPARAM lParam) const
{
    rcMargins = kButtonMargins;
    return rcMargins;
}

RECT CVzPaintManagerNativeXP::GetDurationButtonMargins(RECT& rcMargins, CObject* pSource, LPARAM lParam) const
{
    rcMargins = kStyledButtonMargins;
    return rcMargins;
}

int CVzPaintManager::GetDurationSpinButtonWidth(CObject* pSource, LPARAM lParam) const
{
    return kButtonWidth;
}

int CVzPaintManager::GetDurationDropDownButtonWidth(CObject* pSource, LPARAM lParam) const
{
    return kButtonWidth;
}

// Asks the theme for the size of a spin part and falls back on 15 if the theme does not open or
// the size cannot be read. Without styled controls the classic width applies.
int CVzPaintManagerNativeXP::GetDurationSpinButtonWidth(CObject* pSource, LPARAM lParam) const
{
    if (!AreControlsStyled())
        return CVzPaintManager::GetDurationSpinButtonWidth(pSource, lParam);
    // The theme wrapper is shared through the global holder, so the theme opened here must be
    // closed again before the method returns.
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    if (!uxTheme.OpenThemeForWindow(WindowOfSource(pSource), L"SPIN"))
        return kButtonWidth;
    SIZE size = {};
    // The method receives no device context, so it borrows the screen's for measuring and must
    // release it.
    const HDC hScreenDC = ::GetDC(nullptr);
    // The && keeps the theme from being asked for a size when no screen context could be had.
    const bool sized = hScreenDC && SUCCEEDED(uxTheme.GetThemePartSize(hScreenDC, SPNP_UPHORZ, 0, nullptr, TS_TRUE, &size));
    if (hScreenDC)
        ::ReleaseDC(nullptr, hScreenDC);
    uxTheme.CloseCurrentTheme(false);
    // The height of the horizontal up part serves as the button's width: a cy of 17 gives 17,
    // while a cy of 0 or a failed query gives 15.
    return sized && size.cy > 0 ? size.cy : kButtonWidth;
}

int CVzPaintManagerNativeXP::GetDurationDropDownButtonWidth(CObject* pSource, LPARAM lParam) const
{
    // Drop-down and spin buttons share one measured width, so both kinds of field line up.
    return GetDurationSpinButtonWidth(pSource, lParam);
}

// ---- Buttons ----

bool CVzPaintManager::PaintDurationSpinButton(CDC& dc, const RECT& rect, bool bUp, bool bEnabled, bool bPressed,
                                              bool bHot, CObject* pSource, LPARAM lParam)
{
    if (!dc.RectVisible(&rect))
        return false;
    return PaintSpinButton(dc, rect, bUp, false, bEnabled, false, false, bPressed, bHot, false, pSource, lParam);
}

bool CVzPaintManager::PaintDurationDropDownButton(CDC& dc, const RECT& rect, bool bEnabled, bool bPressed,
                                                  bool bHot, CObject* pSource, LPARAM lParam)
{
    // The drop-down button is a spin button with bUp false, so it shows the down arrow.
    return PaintSpinButton(dc, rect, false, false, bEnabled, false, false, bPressed, bHot, false, pSource, lParam);
}

bool CVzPaintManagerNativeXP::PaintDurationSpinButton(CDC& dc, const RECT& rect, bool bUp, bool bEnabled,
                                                      bool bPressed, bool bHot, CObject* pSource, LPARAM lParam)
{
    if (!AreControlsStyled())
        return CVzPaintManager::PaintDurationSpinButton(dc, rect, bUp, bEnabled, bPressed, bHot, pSource, lParam);
    // The part grows by one pixel to the left and right and moves one pixel outwards. An up button
    // of 15 x 10 at (0, 0) is drawn from (-1, -1) to (16, 9); a down button there would span rows
    // 1 to 11.
    RECT part = rect;
    ::InflateRect(&part, 1, 0);
    ::OffsetRect(&part, 0, bUp ? -1 : 1);
    // The theme drawing's own result is returned, so the caller learns whether the part was
    // painted.
    return g_PaintManagerHolder.m_uxTheme.DrawClassPart(WindowOfSource(pSource), L"SPIN", dc.m_hDC,
                                                        bUp ? SPNP_UP : SPNP_DOWN,
                                                        StyledState(bEnabled, bPressed, bHot), part);
}

bool CVzPaintManagerNativeXP::PaintDurationDropDownButton(CDC& dc, const RECT& rect, bool bEnabled, bool bPressed,
                                                          bool bHot, CObject* pSource, LPARAM lParam)
{
    if (!AreControlsStyled())
        return CVzPaintManager::PaintDurationDropDownButton(dc, rect, bEnabled, bPressed, bHot, pSource, lParam);
    // A copy, because systems before Vista need a larger part: a button from 0 to 15 is then drawn
    // from -1 to 16, which puts the part's own frame just outside the button's rectangle. From
    // Vista on it is used unchanged.
    RECT part = rect;
    // Before Windows Vista the combo-box button's part has a frame of its own one pixel wide.
    if (!(g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManager::CVzPaintManagerAutoPtr::kOsVistaOrLater))
        ::InflateRect(&part, 1, 1);
    return g_PaintManagerHolder.m_uxTheme.DrawClassPart(WindowOfSource(pSource), L"COMBOBOX", dc.m_hDC,
                                                        CP_DROPDOWNBUTTON, StyledState(bEnabled, bPressed, bHot),
                                                        part);
}
