// The pop-up menu's frame in the classic, XP and Office 2003 looks: border and its thickness, resizing
// bar, caption row, the joint with the opening button and shadow sizes.
//
// Sections: border, resizing bar, caption, joint, sizes and styles.
#include "toolkit/bars/commandbars/VzBarContentExpandButton.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"
#include "toolkit/paint/ops/VzPaintMenuSource.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/ops/bars/VzPaintBarDocking.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

namespace {

constexpr int kIdFace = 1000, kIdLight = 1006, kIdShadow = 1009, kIdDarkShadow = 1012;
constexpr int kIdXpHotFill = 2000, kIdXpFrame = 2008, kIdOfficeJointFill = 2001, kIdChevronJoint = 3008;
// In both looks the bottom border of a ribbon file menu is 28 pixels deeper than the usual one: 30
// against 2, and 29 against 1.
constexpr int kClassicBorder = 2, kClassicFileMenuBottom = 30, kXpBorder = 1, kXpFileMenuBottom = 29;
constexpr int kResizeBarHeight = 10, kResizeGripperWidth = 10;
// The 20 is what PaintMenuCaption takes off the width, 2 plus 8 at each side. These values have to
// change together, or the text is measured for a different room than it gets.
constexpr SIZE kCaptionPadding = {20, 8};
constexpr int kCaptionInset = 2, kCaptionTextInset = 8;
constexpr int kTipShadow = 3, kMenuShadow = 4;

// Grows the rectangle on the joint side by the given thickness.
void GrowOnSide(RECT& rc, int nSide, const RECT& thickness)
{
    // Moves a single edge outwards, so a second call with the same thickness moves it twice as
    // far, which the classic joint relies on. A side that is none of the four changes nothing.
    switch (nSide) {
    case CVzPopupBaseWnd::kCombineBelow:
        rc.bottom += thickness.bottom;
        break;
    case CVzPopupBaseWnd::kCombineAbove:
        rc.top -= thickness.top;
        break;
    case CVzPopupBaseWnd::kCombineLeft:
        rc.left -= thickness.left;
        break;
    case CVzPopupBaseWnd::kCombineRight:
        rc.right += thickness.right;
        break;
    default:
        break;
    }
}

} // namespace

// ---- Border ----

RECT CVzPaintManager::GetMenuBorderMetrics(RECT& rcBorders, CObject* pMenu, LPARAM lParam) const
{
    // The members hold the thickness of each side, not a position. Four equal values form an empty
    // rectangle, so IsRectEmpty says nothing about whether there is a border.
    rcBorders = {kClassicBorder, kClassicBorder, kClassicBorder,
                 VzPaintMenu::IsRibbonFileMenu(pMenu) ? kClassicFileMenuBottom : kClassicBorder};
    return rcBorders;
}

RECT CVzPaintManagerXP::GetMenuBorderMetrics(RECT& rcBorders, CObject* pMenu, LPARAM lParam) const
{
    rcBorders = {kXpBorder, kXpBorder, kXpBorder,
                 VzPaintMenu::IsRibbonFileMenu(pMenu) ? kXpFileMenuBottom : kXpBorder};
    return rcBorders;
}

// Draws four nested rings, each one pixel further in: two edges with different colours at the top
// left and the bottom right, then two rings wholly in the face colour.
void CVzPaintManager::PaintMenuBorder(CDC& dc, const RECT& rect, CObject* pMenu, LPARAM lParam)
{
    if (::IsRectEmpty(&rect))
        return;
    const auto color = [&](int nIndex) { return ColorByIndex(nIndex, pMenu, lParam); };
    RECT rc = rect;
    dc.Draw3dRect(&rc, color(kIdFace), color(kIdDarkShadow));
    ::InflateRect(&rc, -1, -1);
    dc.Draw3dRect(&rc, color(kIdLight), color(kIdShadow));
    for (int i = 0; i < 2; ++i) {
        ::InflateRect(&rc, -1, -1);
        dc.Draw3dRect(&rc, color(kIdFace), color(kIdFace));
    }
}

void CVzPaintManagerXP::PaintMenuBorder(CDC& dc, const RECT& rect, CObject* pMenu, LPARAM lParam)
{
    if (::IsRectEmpty(&rect))
        return;
    const COLORREF clrFrame = ColorByIndex(kIdXpFrame, pMenu, lParam);
    dc.Draw3dRect(&rect, clrFrame, clrFrame);
}

// ---- Resizing bar ----

DWORD CVzPaintManager::GetMenuResizeBarMetrics(int& nHeight, int& nGripperWidth, CObject* pMenu,
                                               LPARAM lParam) const
{
    // Both sizes are cleared first, so a menu that cannot be resized reports 0 and 0. One that is
    // resizable in height only gets a bar 10 high without a gripper, any other resizable one a
    // gripper 10 wide.
    nHeight = nGripperWidth = 0;
    const DWORD dwTrackFlags = VzPaintMenu::TrackFlags(pMenu);
    if (dwTrackFlags & CVzPopupMenuWnd::TPMX_RESIZABLE) {
        nHeight = kResizeBarHeight;
        if (!(dwTrackFlags & CVzPopupMenuWnd::TPMX_RESIZABLE_VERTICAL))
            nGripperWidth = kResizeGripperWidth;
    }
    // The flags let PaintMenuResizeBar tell these cases apart without asking the menu again.
    return dwTrackFlags;
}

void CVzPaintManager::PaintMenuResizeBar(CDC& dc, const RECT& rect, CObject* pMenu, LPARAM lParam)
{
    int nHeight = 0, nGripperWidth = 0;
    const DWORD dwTrackFlags = GetMenuResizeBarMetrics(nHeight, nGripperWidth, pMenu, lParam);
    if (!(dwTrackFlags & CVzPopupMenuWnd::TPMX_RESIZABLE) || !dc.RectVisible(&rect))
        return;
    // A bar that resizes the height only has no gripper: it looks like a tear-off bar.
    if (dwTrackFlags & CVzPopupMenuWnd::TPMX_RESIZABLE_VERTICAL) {
        PaintMenuTearOffBar(dc, rect, false, false, pMenu, lParam);
        return;
    }
    if (nGripperWidth <= 0)
        return;
    // The gripper takes the rightmost pixels over the full height: in a bar from 0 to 200 it
    // covers 190 to 200.
    const RECT rcGripper = {rect.right - nGripperWidth, rect.top, rect.right, rect.bottom};
    if (dc.RectVisible(&rcGripper))
        PaintResizingGripper(dc, rcGripper, pMenu, lParam);
}

// ---- Caption ----

HFONT CVzPaintManager::GetMenuCaptionFont(CObject* pMenu, LPARAM lParam)
{
    return HFONT(fontNormal.GetSafeHandle());
}

SIZE CVzPaintManager::MeasureMenuCaption(SIZE& size, CDC& dc, LPCWSTR lpszText, CObject* pMenu, LPARAM lParam)
{
    size = {0, 0};
    if (!lpszText || !*lpszText)
        return size;
    RECT rc = {0, 0, 0, 0};
    // The measurement depends on the selected font, so the caption's own is put in for the call.
    // The old one goes back afterwards to leave the caller's context as it was.
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, GetMenuCaptionFont(pMenu, lParam));
    dc.DrawText(lpszText, -1, &rc, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(dc.m_hDC, hOld);
    // Text of 60 by 13 pixels gives 80 by 21. Without text the size stays 0 by 0, with no padding
    // added.
    size = {rc.right - rc.left + kCaptionPadding.cx, rc.bottom - rc.top + kCaptionPadding.cy};
    return size;
}

void CVzPaintManager::PaintMenuCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText, CObject* pMenu,
                                       LPARAM lParam)
{
    if (::IsRectEmpty(&rect) || !dc.RectVisible(&rect))
        return;
    // The fill keeps 2 pixels free at the left, top and right but runs down to the bottom edge. In
    // a caption from 0 to 100 it covers 2 to 98, and the text gets 10 to 90.
    RECT rc = {rect.left + kCaptionInset, rect.top + kCaptionInset, rect.right - kCaptionInset, rect.bottom};
    dc.FillSolidRect(&rc, ColorByIndex(COLOR_BTNSHADOW, pMenu, lParam));
    ::InflateRect(&rc, -kCaptionTextInset, 0);
    VzPaintMenu::PaintCaptionText(dc, rc, lpszText, GetMenuCaptionFont(pMenu, lParam),
                                  ColorByIndex(COLOR_BTNHIGHLIGHT, pMenu, lParam),
                                  VzPaintMenu::IsRightToLeft(pMenu));
}

void CVzPaintManager::ClipMenuCorners(CObject* pMenu, CDC& dc, bool bSecondPass, LPARAM lParam) {}

// ---- Joint ----

bool CVzPaintManager::IsMenuCombinedWithButton(CObject* pOpener)
{
    return false;
}

bool CVzPaintManagerXP::IsMenuCombinedWithButton(CObject* pOpener)
{
    return true;
}

bool CVzPaintManagerStudio2008::IsMenuCombinedWithButton(CObject* pOpener)
{
    return false;
}

void CVzPaintManager::PaintMenuCombinedArea(CDC& dc, const RECT& rcButton, const RECT& rcMenu, int nSide,
                                            CObject* pMenu, LPARAM lParam)
{
    if (::IsRectEmpty(&rcButton))
        return;
    const auto color = [&](int nIndex) { return ColorByIndex(nIndex, pMenu, lParam); };
    RECT thickness;
    GetMenuBorderMetrics(thickness, pMenu, lParam);
    RECT rc = rcButton;
    // Grows the button by one border thickness for the fill and later by another for the rings.
    // With a border of 2 and a menu below a button that ends at 20, the fill ends at 22 and the
    // outer ring at 24.
    GrowOnSide(rc, nSide, thickness);
    dc.FillSolidRect(&rc, color(kIdFace));
    GrowOnSide(rc, nSide, thickness);
    RECT rcInside = rcMenu;
    // Only the borders beside the joint are spared from the exclusion: for a menu above or below,
    // its left and right borders can still be painted, while the area between them is shut out
    // over the full height.
    if (nSide == CVzPopupBaseWnd::kCombineBelow || nSide == CVzPopupBaseWnd::kCombineAbove)
        rcInside.left += thickness.left, rcInside.right -= thickness.right;
    else
        rcInside.top += thickness.top, rcInside.bottom -= thickness.bottom;
    // RestoreDC brings the old clip region back; otherwise the caller could no longer paint inside
    // the menu.
    const int nSaved = dc.SaveDC();
    dc.ExcludeClipRect(&rcInside);
    // Two rings without the joint side: the open side is clipped away by the menu's inside.
    dc.Draw3dRect(&rc, color(kIdFace), color(kIdShadow));
    RECT rcInner = rc;
    ::InflateRect(&rcInner, -1, -1);
    dc.Draw3dRect(&rcInner, color(kIdLight), color(kIdDarkShadow));
    dc.RestoreDC(nSaved);
}

void CVzPaintManagerXP::PaintMenuCombinedArea(CDC& dc, const RECT& rcButton, const RECT& rcMenu, int nSide,
                                              CObject* pMenu, LPARAM lParam)
{
    if (::IsRectEmpty(&rcButton))
        return;
    RECT rc = rcButton;
    // The fill comes before the rectangle grows, so only the frame reaches one pixel further on
    // the joint side.
    dc.FillSolidRect(&rc, ColorByIndex(kIdXpHotFill, pMenu, lParam));
    const RECT one = {1, 1, 1, 1};
    GrowOnSide(rc, nSide, one);
    RECT rcInside = rcMenu;
    ::InflateRect(&rcInside, -1, -1);
    const int nSaved = dc.SaveDC();
    dc.ExcludeClipRect(&rcInside);
    const COLORREF clrFrame = ColorByIndex(kIdXpFrame, pMenu, lParam);
    dc.Draw3dRect(&rc, clrFrame, clrFrame);
    dc.RestoreDC(nSaved);
}

// A menu from a tool bar without its gradient look joins it the XP way; otherwise a plain button's joint
// is filled when the menu asks for it.
void CVzPaintManagerOffice2003::PaintMenuCombinedArea(CDC& dc, const RECT& rcButton, const RECT& rcMenu,
                                                      int nSide, CObject* pMenu, LPARAM lParam)
{
    // The depth is that of the context being painted: bits per pixel times planes. Past this test
    // MenuOf is known to be non-null, which the IsCombinedAreaFilled call below relies on.
    if (IsHighContrast() || !VzPaintMenu::MenuOf(pMenu) ||
        dc.GetDeviceCaps(BITSPIXEL) * dc.GetDeviceCaps(PLANES) <= kPaletteScreenMaxBits) {
        CVzPaintManagerXP::PaintMenuCombinedArea(dc, rcButton, rcMenu, nSide, pMenu, lParam);
        return;
    }
    if (::IsRectEmpty(&rcButton))
        return;
    // The button and its bar may both be null, and each use below tests for that. Without a button
    // the code goes on to the unfilled joint.
    const CVzBarButton* pButton = CVzToolControlBar::g_pTrackingMenuButton;
    const CVzToolControlBar* pBar = pButton ? pButton->GetBar() : nullptr;
    if (pBar && !VzPaintBars::HasGradientLook(*pBar)) {
        CVzPaintManagerXP::PaintMenuCombinedArea(dc, rcButton, rcMenu, nSide, pMenu, lParam);
        return;
    }
    const bool bMenuBar = pBar && pBar->IsKindOf(RUNTIME_CLASS(CVzMenuControlBar));
    // Outside a menu bar, a content expand button gets only its small patches, or nothing under a
    // themed colour scheme. The frame below is skipped either way.
    if (pButton && pButton->IsKindOf(RUNTIME_CLASS(CVzBarContentExpandButton)) && !bMenuBar) {
        if (!IsThemedColorScheme())
            PaintChevronJoint(dc, rcButton, nSide, pMenu, lParam);
        return;
    }
    RECT rc = rcButton;
    const RECT one = {1, 1, 1, 1};
    GrowOnSide(rc, nSide, one);
    RECT rcInside = rcMenu;
    ::InflateRect(&rcInside, -1, -1);
    const CVzCmdIcon* pIcon = pButton ? pButton->GetIcon() : nullptr;
    const bool bFilled = pButton && !bMenuBar && (!pIcon || pIcon->IsEmpty()) &&
                         VzPaintMenu::MenuOf(pMenu)->IsCombinedAreaFilled();
    const int nSaved = dc.SaveDC();
    if (bFilled) {
        // The joint side has already grown by one pixel. At the right, an edge of 50 went to 51
        // and now goes to 49, one short of the button; at the left, 10 went to 9 and returns to
        // 10.
        if (nSide == CVzPopupBaseWnd::kCombineRight) {
            rc.right -= 2;
            rcInside.right -= 2;
        } else if (nSide == CVzPopupBaseWnd::kCombineLeft) {
            rc.left += 1;
            rcInside.left += 1;
        }
        dc.FillSolidRect(&rc, ColorByIndex(kIdXpHotFill, pMenu, lParam));
    } else {
        // Keeps both the fill and the frame off the menu's inside, since the clip lasts until
        // RestoreDC. A filled joint is drawn without it.
        dc.ExcludeClipRect(&rcInside);
        dc.FillSolidRect(&rc, ColorByIndex(kIdOfficeJointFill, pMenu, lParam));
    }
    const COLORREF clrFrame = ColorByIndex(kIdXpFrame, pMenu, lParam);
    dc.Draw3dRect(&rc, clrFrame, clrFrame);
    dc.RestoreDC(nSaved);
}

void CVzPaintManagerOffice2003::PaintChevronJoint(CDC& dc, const RECT& rcButton, int nSide, CObject* pMenu,
                                                  LPARAM lParam)
{
    SIZE outset = {};
    GetContentExpandButtonOutset(outset);
    const COLORREF clrJoint = ColorByIndex(kIdChevronJoint, pMenu, lParam);
    const auto fill = [&](int x, int y, int cx, int cy) { dc.FillSolidRect(x, y, cx, cy, clrJoint); };
    const RECT& b = rcButton;
    switch (nSide) {
    case CVzPopupBaseWnd::kCombineBelow:
        // With an outset of 3 by 2 and a button whose right is 100 and bottom 30, this fills
        // columns 95 to 99 and rows 27 and 28. The last row, 29, stays free.
        fill(b.right - outset.cx - 2, b.bottom - outset.cy - 1, outset.cx + 2, outset.cy);
        break;
    case CVzPopupBaseWnd::kCombineAbove:
        fill(b.right - outset.cx - 2, b.top + 1, outset.cx + 2, outset.cy);
        // A menu above needs two patches: one just under the top edge, and this one near the
        // bottom, the same as for a menu at the left.
        fill(b.right - outset.cx, b.bottom - outset.cy - 1, outset.cx, outset.cy);
        break;
    case CVzPopupBaseWnd::kCombineLeft:
        fill(b.right - outset.cx, b.bottom - outset.cy - 1, outset.cx, outset.cy);
        break;
    case CVzPopupBaseWnd::kCombineRight:
        // Reaches the last row but stops one column short of the right edge: with the same
        // numbers, columns 95 to 98 and rows 28 and 29.
        fill(b.right - outset.cx - 2, b.bottom - outset.cy, outset.cx + 1, outset.cy);
        break;
    }
}

// ---- Sizes and styles ----

bool CVzPaintManager::QueryContentExpandButtonStyle() const
{
    return false;
}

bool CVzPaintManagerXP::QueryContentExpandButtonStyle() const
{
    return true;
}

bool CVzPaintManagerOffice2003::QueryContentExpandButtonStyle() const
{
    return !IsHighContrast();
}

int CVzPaintManager::GetTipShadowSize() const
{
    // Plain pixels, returned without the DPI scaling that the tear-off bar's height gets.
    return kTipShadow;
}

int CVzPaintManager::GetMenuShadowSize() const
{
    return kMenuShadow;
}
