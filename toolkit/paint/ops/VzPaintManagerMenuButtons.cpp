// The buttons a pop-up menu adds around its items: the show-all-items button of a menu that hides rarely
// used items (and its height), the scroll buttons of a menu taller than the screen, and the tear-off
// handle, in the classic, XP, Office 2003, Office 2007 and visual-style looks.
//
// Sections: helpers; show-all-items button; scroll buttons; tear-off bar.
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/ops/VzPaintMenuSource.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
// After the menu, whose item record it completes.
#include "toolkit/menus/model/VzPopupMenuItemData.h"

#include <vsstyle.h>

namespace {

constexpr int kIdLight = 1006, kIdShadow = 1009, kIdText = 1018;
constexpr int kIdXpHotFill = 1001, kIdXpFill = 2000, kIdXpFrame = 2004;
constexpr int kIdOfficeDotShade = 3002, kIdOfficeDot = 3003, kIdOfficeMaskDark = 3037,
              kIdOfficeMaskLight = 3038;
constexpr int kIndexHighlight = COLOR_HIGHLIGHT, kIndexText = COLOR_BTNTEXT, kIndexShadow = COLOR_3DSHADOW;
constexpr int kCentredAlignment = 9;
// Together these give the larger of the system metric and 18: metrics of 17 and 18 both yield 18,
// and from 19 on the metric itself is used. A new minimum needs a floor one above it.
constexpr int kOffice2003MinExpandHeight = 18, kOffice2003ExpandFloor = 19;
// The XP tear-off handle: a bar this wide, inset vertically by 2 pixels when hot and 1 otherwise.
constexpr int kTearOffBarWidth = 33, kTearOffInsetHot = 2, kTearOffInset = 1;
// The Office 2003 tear-off dots: the row keeps this far from the ends (less when that leaves too little).
constexpr int kTearOffDotsInset = 36, kTearOffDotsInsetNarrow = 10, kTearOffDotsMinWidth = 10;
// The shade reaches one pixel past its dot, so a step of 4 leaves one free pixel between
// neighbours. A smaller step would close that gap.
constexpr int kTearOffDot = 2, kTearOffDotStep = 4;
constexpr int kTearOffBarHeight = 8, kAxisV = 1;

// The Office 2003 show-all-items picture: 0xFF transparent, otherwise a blend level from the light
// colour (0) to the dark one (255); one row of 16 pixels per line.
constexpr int kExpandMaskSize = 16;
// Tested before any blending, so level 255 is not available as a colour; 254 is the darkest level
// a pixel can ask for.
constexpr BYTE kExpandMaskTransparent = 0xFF;
constexpr BYTE kExpandMask[kExpandMaskSize][kExpandMaskSize] = {
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEA, 0xEA, 0xC6, 0xC6, 0xC6, 0xC6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF, 0xEA, 0xFC, 0xFC, 0xEA, 0xEA, 0xC6, 0xB4, 0x90, 0x90, 0xC6, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xEA, 0xFC, 0xFC, 0xFC, 0xEA, 0xEA, 0xC6, 0xB4, 0x90, 0x7E, 0x6C, 0xB4, 0xFF, 0xFF},
    {0xFF, 0xEA, 0xFC, 0xFC, 0xFC, 0xFC, 0xEA, 0xEA, 0xC6, 0xB4, 0x90, 0x7E, 0x6C, 0x6C, 0xC6, 0xFF},
    {0xFF, 0xEA, 0xFC, 0xFC, 0xFC, 0xFC, 0xEA, 0xC6, 0xC6, 0xB4, 0x90, 0x7E, 0x6C, 0x5A, 0x5A, 0xFF},
    {0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xC6, 0xB4, 0xB4, 0x90, 0x7E, 0x6C, 0x5A, 0x48, 0xB4},
    {0xC6, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xC6, 0xC6, 0xB4, 0x90, 0x7E, 0x6C, 0x5A, 0x5A, 0x48, 0x6C},
    {0xB4, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xB4, 0xB4, 0x90, 0x7E, 0x7E, 0x6C, 0x5A, 0x48, 0x48, 0x48},
    {0xB4, 0xB4, 0xB4, 0xB4, 0xB4, 0xB4, 0x90, 0x90, 0x7E, 0x7E, 0x6C, 0x5A, 0x5A, 0x48, 0x36, 0x36},
    {0xB4, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x7E, 0x7E, 0x6C, 0x6C, 0x5A, 0x48, 0x36, 0x24, 0x5A},
    {0xC6, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x6C, 0x5A, 0x48, 0x36, 0x36, 0x24, 0x24, 0x7E},
    {0xFF, 0x7E, 0x6C, 0x6C, 0x6C, 0x6C, 0x6C, 0x48, 0x48, 0x36, 0x36, 0x24, 0x24, 0x12, 0x12, 0xFF},
    {0xFF, 0xC6, 0x5A, 0x5A, 0x5A, 0x48, 0x48, 0x36, 0x36, 0x24, 0x24, 0x12, 0x12, 0x00, 0x6C, 0xFF},
    {0xFF, 0xFF, 0x90, 0x36, 0x36, 0x36, 0x24, 0x24, 0x12, 0x12, 0x12, 0x00, 0x00, 0x36, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF, 0x7E, 0x24, 0x24, 0x12, 0x12, 0x12, 0x00, 0x00, 0x00, 0x48, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x5A, 0x24, 0x12, 0x00, 0x00, 0x36, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};

bool DeepScreen()
{
    return CVzPaintManager::stat_GetScreenBitsPerPixel() > CVzPaintManager::kPaletteScreenMaxBits;
}

// Gives null for no source, for a source that is not a window and for a CWnd that has no window
// handle. The visual-style tear-off bar takes null as a reason to fall back.
HWND WindowOf(CObject* pSource)
{
    CWnd* pWnd = pSource ? DYNAMIC_DOWNCAST(CWnd, pSource) : nullptr;
    return pWnd ? pWnd->GetSafeHwnd() : nullptr;
}

// The icon-column width of the menu's last item; 0 for no menu or no items.
int LastItemIconAreaWidth(CObject* pSource)
{
    CVzPopupMenuWnd* pMenu = VzPaintMenu::MenuOf(pSource);
    const int nCount = pMenu ? pMenu->ItemGetCount() : 0;
    // A missing menu also ends up here with a count of 0, and the test keeps ItemGetInfo from
    // being asked for index -1.
    return nCount > 0 ? pMenu->ItemGetInfo(nCount - 1).m_nIconColumnWidth : 0;
}

// An empty, enabled item record over the rectangle, selected as given.
CVzPaintManager::PAINTMENUITEMDATA ItemRecord(CObject* pSource, const RECT& rect, int nIconAreaWidth,
                                              bool bSelected, LPARAM lParam)
{
    CVzPaintManager::PAINTMENUITEMDATA data(pSource, rect, rect, nIconAreaWidth, L"", L"", nullptr, false,
                                            bSelected, false, false, false, true, false, false, false, 0,
                                            nullptr);
    // The constructor call does not carry lParam; without this line the item hooks and painters
    // would not receive the caller's value.
    data.m_lParam = lParam;
    return data;
}

// The XP-family background of a pressed menu button: the item hooks for a selected item, else a flat
// pressed push button. True when a hook painted.
bool PaintPressedMenuButton(CVzPaintManagerXP& theme, CDC& dc, const RECT& rect, CObject* pSource,
                            LPARAM lParam)
{
    // The order counts: the skinned background is offered first, and the selection hook runs only
    // if that one declines. The record is marked selected so that the button is treated like the
    // chosen item.
    const CVzPaintManager::PAINTMENUITEMDATA item = ItemRecord(pSource, rect, 0, true, lParam);
    if (theme.PaintMenuItemSkinnedBackground(dc, item, rect) || theme.PaintMenuItemSelection(dc, item, rect))
        return true;
    CVzPaintManager::PAINTPUSHBUTTONDATA data(pSource, true, rect, L"", nullptr, true, false, true, false,
                                              false, true, false, false, kCentredAlignment, nullptr, false, 0,
                                              false);
    data.m_lParam = lParam;
    theme.PaintPushButton(dc, data);
    // False tells the XP painter that a pushed button lies there and its glyph has to move with
    // it. The Office 2003 painter ignores the result and leaves its glyph in place.
    return false;
}

// The rectangle is taken by value, so the shift moves only this copy. The background must be
// painted already, because the glyph goes on top.
void PaintExpandGlyph(CVzPaintManager& theme, CDC& dc, RECT rect, CSize sizeShift, COLORREF color)
{
    ::OffsetRect(&rect, sizeShift.cx, sizeShift.cy);
    const COLORREF colors[] = {0, color};
    theme.PaintGlyphCentered(dc, rect, CVzPaintManager::glyphChevronRightTurned90, colors);
}

} // namespace

// ---- Show-all-items button ----

int CVzPaintManager::GetMenuExpandButtonHeight() const
{
    return ::GetSystemMetrics(SM_CYMENUCHECK);
}

int CVzPaintManagerOffice2003::GetMenuExpandButtonHeight() const
{
    const int nMetric = ::GetSystemMetrics(SM_CYMENUCHECK);
    // In high contrast PaintMenuExpandButton hands over to the XP look, which draws no 16-pixel
    // picture, so the minimum height is not applied.
    if (IsHighContrast())
        return nMetric;
    return nMetric >= kOffice2003ExpandFloor ? nMetric : kOffice2003MinExpandHeight;
}

// Both backgrounds are laid on a rectangle one pixel narrower at each side. The idle button is
// painted as an empty, unselected menu item without an icon column, and the glyph follows last in
// either state.
void CVzPaintManager::PaintMenuExpandButton(CDC& dc, const RECT& rect, bool bPushed, bool bHover,
                                            CObject* pSource, LPARAM lParam)
{
    RECT rc = rect;
    ::InflateRect(&rc, -1, 0);
    if (bPushed) {
        dc.FillRect(&rc, &brushLightFace);
        dc.Draw3dRect(&rc, ColorByIndex(kIdLight, pSource, lParam), ColorByIndex(kIdShadow, pSource, lParam));
    } else {
        PAINTMENUITEMDATA data = ItemRecord(pSource, rc, 0, false, lParam);
        PaintMenuItem(dc, data);
    }
    PaintExpandGlyph(*this, dc, rc, CSize(0, 0), ColorByIndex(kIdText, pSource, lParam));
}

// The idle button is an empty item with the icon column width of the menu's last item, so that the
// column runs on through it. Hover does not change the look; a pressed button gets its own
// background and needs no width.
void CVzPaintManagerXP::PaintMenuExpandButton(CDC& dc, const RECT& rect, bool bPushed, bool, CObject* pSource,
                                              LPARAM lParam)
{
    CSize sizeShift(0, 0);
    if (bPushed) {
        // The glyph moves only over the pressed push button. When an item hook painted the
        // background, the shift stays at 0, 0.
        if (!PaintPressedMenuButton(*this, dc, rect, pSource, lParam))
            sizeShift = GetPushedContentOffset();
    } else {
        PAINTMENUITEMDATA data = ItemRecord(pSource, rect, LastItemIconAreaWidth(pSource), false, lParam);
        PaintMenuItem(dc, data);
    }
    PaintExpandGlyph(*this, dc, rect, sizeShift, ColorByIndex(kIdText, pSource, lParam));
}

// Paints in three layers: the pressed or item background, then the 16 by 16 picture blended pixel
// by pixel between two theme colours, then the chevron glyph. High contrast and palette screens
// get the XP button, without the picture.
void CVzPaintManagerOffice2003::PaintMenuExpandButton(CDC& dc, const RECT& rect, bool bPushed, bool bHover,
                                                      CObject* pSource, LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintMenuExpandButton(dc, rect, bPushed, bHover, pSource, lParam);
        return;
    }
    // An even width keeps the picture and the glyph centred alike.
    RECT rc = rect;
    if (VzPaintMenu::IsRightToLeft(pSource) && (rc.right - rc.left) % 2 != 0)
        ++rc.left;
    else
        --rc.right;
    if (!DeepScreen()) {
        CVzPaintManagerXP::PaintMenuExpandButton(dc, rect, bPushed, bHover, pSource, lParam);
        return;
    }
    if (bPushed) {
        PaintPressedMenuButton(*this, dc, rc, pSource, lParam);
    } else {
        // Unlike the XP button, this one passes the hover state on as the item's selected flag, so
        // it lights up under the mouse like an item.
        PAINTMENUITEMDATA data = ItemRecord(pSource, rc, LastItemIconAreaWidth(pSource), bHover, lParam);
        PaintMenuItem(dc, data);
    }
    const COLORREF clrLight = ColorByIndex(kIdOfficeMaskLight, pSource, lParam);
    const COLORREF clrDark = ColorByIndex(kIdOfficeMaskDark, pSource, lParam);
    // Works on one colour channel. With light 200, dark 100 and level 144 the result is 200 - 100
    // * 144 / 255 = 200 - 56 = 144. The arithmetic is in signed ints, so a light value below the
    // dark one blends as well: 100 and 200 give 156.
    const auto blend = [](int light, int dark, int level) { return light - (light - dark) * level / 255; };
    // Centres the picture: in a rectangle 30 wide it starts at rc.left + 7. Below 16 the offset
    // turns negative, so at a width of 12 the picture starts 2 pixels outside, where only the clip
    // region holds it back.
    const int x0 = rc.left + ((rc.right - rc.left) - kExpandMaskSize) / 2;
    const int y0 = rc.top + ((rc.bottom - rc.top) - kExpandMaskSize) / 2;
    for (int y = 0; y < kExpandMaskSize; ++y) {
        for (int x = 0; x < kExpandMaskSize; ++x) {
            const BYTE level = kExpandMask[y][x];
            // Skipped pixels keep the background, which is why that has to be painted before the
            // picture.
            if (level == kExpandMaskTransparent)
                continue;
            dc.SetPixelV(x0 + x, y0 + y,
                         RGB(blend(GetRValue(clrLight), GetRValue(clrDark), level),
                             blend(GetGValue(clrLight), GetGValue(clrDark), level),
                             blend(GetBValue(clrLight), GetBValue(clrDark), level)));
        }
    }
    PaintExpandGlyph(*this, dc, rc, CSize(0, 0), ColorByIndex(kIdText, pSource, lParam));
}

void CVzPaintManagerNativeXP::PaintMenuExpandButton(CDC& dc, const RECT& rect, bool bPushed, bool bHover,
                                                    CObject* pSource, LPARAM lParam)
{
    RECT rc = rect;
    ::InflateRect(&rc, -1, 0);
    // Pressed takes precedence over hot. If controls are not styled or the toolbar part cannot be
    // drawn, the classic button is painted instead.
    if (!AreControlsStyled() ||
        !g_PaintManagerHolder.m_uxTheme.DrawClassPart(WindowOf(pSource), VSCLASS_TOOLBAR, dc.m_hDC, TP_BUTTON,
                                                      bPushed  ? TS_PRESSED
                                                      : bHover ? TS_HOT
                                                               : TS_NORMAL,
                                                      rc)) {
        // The original rectangle is passed because the classic painter narrows it by one pixel a
        // side itself; rc would be narrowed twice.
        CVzPaintManager::PaintMenuExpandButton(dc, rect, bPushed, bHover, pSource, lParam);
        return;
    }
    PaintExpandGlyph(*this, dc, rc, CSize(0, 0), ::GetSysColor(COLOR_BTNTEXT));
}

// ---- Scroll buttons ----

void CVzPaintManager::PaintMenuScrollButton(CDC& dc, bool bHover, bool bPushed, bool bTop, const RECT& rect,
                                            CObject* pSource, LPARAM lParam)
{
    // In the Marlett symbol font the letter t is an up arrow and u a down arrow, so the text is
    // the button's picture; in another font the letters themselves would show. Hover and pressed
    // share one pushed look.
    PAINTPUSHBUTTONDATA data(pSource, true, rect, bTop ? L"t" : L"u", nullptr, true, false, bHover || bPushed,
                             false, true, true, false, false, kCentredAlignment,
                             HFONT(fontMarlett.GetSafeHandle()), false, 0, false);
    data.m_lParam = lParam;
    PaintPushButton(dc, data);
}

// Offers a hot or pressed button to the item hooks first, then paints the push button with its
// arrow in every state. An idle button must skip the hooks, or it would look selected.
void CVzPaintManagerXP::PaintMenuScrollButton(CDC& dc, bool bHover, bool bPushed, bool bTop, const RECT& rect,
                                              CObject* pSource, LPARAM lParam)
{
    bool bHooked = false;
    if (bHover || bPushed) {
        const PAINTMENUITEMDATA item = ItemRecord(pSource, rect, 0, true, lParam);
        // PaintPressedMenuButton cannot serve here: when both hooks decline, it paints a push
        // button without text, while the arrow button is painted below in any case.
        bHooked = PaintMenuItemSkinnedBackground(dc, item, rect) || PaintMenuItemSelection(dc, item, rect);
    }
    // Over a hook's selection the button shows only its arrow.
    PAINTPUSHBUTTONDATA data(pSource, true, rect, bTop ? L"t" : L"u", nullptr, true, !bHooked && bHover,
                             !bHooked && bPushed, false, true, !bHooked, false, false, kCentredAlignment,
                             HFONT(fontMarlett.GetSafeHandle()), false, 0, bHooked);
    data.m_lParam = lParam;
    PaintPushButton(dc, data);
}

// Differs from the XP button in that only the selection hook is asked, not the skinned background,
// and that without a painted selection hover and pressed both give the pushed look.
void CVzPaintManagerOffice2007_Impl::PaintMenuScrollButton(CDC& dc, bool bHover, bool bPushed, bool bTop,
                                                           const RECT& rect, CObject* pSource, LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintMenuScrollButton(dc, bHover, bPushed, bTop, rect, pSource, lParam);
        return;
    }
    bool bSelection = false;
    if (bHover || bPushed) {
        const PAINTMENUITEMDATA item = ItemRecord(pSource, rect, 0, true, lParam);
        bSelection = PaintMenuItemSelection(dc, item, rect);
    }
    PAINTPUSHBUTTONDATA data(pSource, true, rect, bTop ? L"t" : L"u", nullptr, true, false,
                             (bHover || bPushed) && !bSelection, false, true, true, false, false,
                             kCentredAlignment, HFONT(fontMarlett.GetSafeHandle()), false, 0, true);
    data.m_lParam = lParam;
    PaintPushButton(dc, data);
}

// ---- Tear-off bar ----

int CVzPaintManager::GetMenuTearOffBarHeight() const
{
    // The height is scaled for DPI, so the painters below work from the height of rcBar and not
    // from the constant.
    return ScaleForDpi(kTearOffBarHeight, kAxisV);
}

void CVzPaintManager::PaintMenuTearOffBar(CDC& dc, const RECT& rcBar, bool, bool, CObject* pSource,
                                          LPARAM lParam)
{
    RECT rc = rcBar;
    ++rc.left;
    --rc.bottom;
    // One column and one row have been taken off, so a bar one pixel wide or high has nothing left
    // to fill.
    if (!::IsRectEmpty(&rc))
        dc.FillSolidRect(&rc, ColorByIndex(kIndexHighlight, pSource, lParam));
}

void CVzPaintManagerXP::PaintMenuTearOffBar(CDC& dc, const RECT& rcBar, bool bHover, bool bPushed,
                                            CObject* pSource, LPARAM lParam)
{
    const bool bHot = bHover || bPushed;
    RECT rc = rcBar;
    --rc.bottom;
    // The fill comes first because the frame and the handle are painted over it. Hover and pressed
    // look the same.
    dc.FillSolidRect(&rc, ColorByIndex(bHot ? kIdXpHotFill : kIdXpFill, pSource, lParam));
    if (bHot) {
        const COLORREF clrFrame = ColorByIndex(kIdXpFrame, pSource, lParam);
        dc.Draw3dRect(&rc, clrFrame, clrFrame);
    }
    RECT rcHandle = rc;
    // In a bar 100 wide the handle runs from rc.left + 33 to rc.left + 66. A bar 8 high leaves rc
    // 7 rows, so the handle is 3 rows high when hot and 5 otherwise.
    rcHandle.left = rc.left + ((rc.right - rc.left) - kTearOffBarWidth) / 2;
    rcHandle.right = rcHandle.left + kTearOffBarWidth;
    ::InflateRect(&rcHandle, 0, bHot ? -kTearOffInsetHot : -kTearOffInset);
    if (!::IsRectEmpty(&rcHandle))
        dc.FillSolidRect(&rcHandle, ColorByIndex(bHot ? kIndexText : kIndexShadow, pSource, lParam));
}

void CVzPaintManagerOffice2003::PaintMenuTearOffBar(CDC& dc, const RECT& rcBar, bool bHover, bool bPushed,
                                                    CObject* pSource, LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintMenuTearOffBar(dc, rcBar, bHover, bPushed, pSource, lParam);
        return;
    }
    const bool bHot = bHover || bPushed;
    RECT rc = rcBar;
    --rc.bottom;
    dc.FillSolidRect(&rc, ColorByIndex(bHot ? kIdXpHotFill : kIdXpFill, pSource, lParam));
    if (bHot) {
        const COLORREF clrFrame = ColorByIndex(kIdXpFrame, pSource, lParam);
        dc.Draw3dRect(&rc, clrFrame, clrFrame);
    }
    RECT rcDots = rcBar;
    ::InflateRect(&rcDots, -kTearOffDotsInset, 0);
    // In a bar 100 wide the row spans 36 to 64. At 80 the wide inset would leave only 8 pixels, so
    // the narrow one applies and the row spans 10 to 70. The change comes just below a width of
    // 82.
    if (rcDots.right - rcDots.left < kTearOffDotsMinWidth) {
        rcDots = rcBar;
        ::InflateRect(&rcDots, -kTearOffDotsInsetNarrow, 0);
    }
    // Centres the dot without its shade: in a bar 8 high the dot covers rows 3 and 4, and the
    // shade rows 4 and 5.
    rcDots.top = rcBar.top + ((rcBar.bottom - rcBar.top) - kTearOffDot) / 2;
    rcDots.bottom = rcDots.top + kTearOffDot;
    const COLORREF clrShade = ColorByIndex(kIdOfficeDotShade, pSource, lParam);
    const COLORREF clrDot = ColorByIndex(kIdOfficeDot, pSource, lParam);
    // The lower square ends one pixel further right than the dot; it must stay inside the area.
    for (int x = rcDots.left; x + 1 + kTearOffDot < rcDots.right; x += kTearOffDotStep) {
        // The shade goes first because the two squares share one pixel, which has to end up in the
        // dot's colour. In a row from 36 to 64 the dots start at 36, 40 and so on up to 60, seven
        // in all.
        dc.FillSolidRect(x + 1, rcDots.top + 1, kTearOffDot, kTearOffDot, clrShade);
        dc.FillSolidRect(x, rcDots.top, kTearOffDot, kTearOffDot, clrDot);
    }
}

void CVzPaintManagerNativeXP::PaintMenuTearOffBar(CDC& dc, const RECT& rcBar, bool bHover, bool bPushed,
                                                  CObject* pSource, LPARAM lParam)
{
    const HWND hWnd = WindowOf(pSource);
    // The rebar background must succeed before the gripper is tried. If either fails, the classic
    // bar is painted over whatever is already there.
    if (AreControlsStyled() && !IsHighContrast() && hWnd &&
        g_PaintManagerHolder.m_uxTheme.DrawClassPart(hWnd, VSCLASS_REBAR, dc.m_hDC, RP_BACKGROUND, 0,
                                                     rcBar)) {
        // An eighth of the width stays free at each side and 2 pixels above and below: a bar of
        // 160 by 8 gives a gripper of 120 by 4.
        RECT rcGripper = rcBar;
        ::InflateRect(&rcGripper, -(rcBar.right - rcBar.left) / 8, -2);
        // A bar with no room for the gripper, such as one 4 pixels high, counts as finished with
        // the background alone.
        if (::IsRectEmpty(&rcGripper) || g_PaintManagerHolder.m_uxTheme.DrawClassPart(
                                             hWnd, VSCLASS_REBAR, dc.m_hDC, RP_GRIPPER, 0, rcGripper))
            return;
    }
    CVzPaintManager::PaintMenuTearOffBar(dc, rcBar, bHover, bPushed, pSource, lParam);
}
