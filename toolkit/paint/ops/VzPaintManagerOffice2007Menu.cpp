// Menus in the Office 2007 and 2010 themes: skinned item backgrounds and check areas, the icon-column
// edge, and the skinned border, resizing bar, caption and rounded corners of ribbon-look menus.
//
// Sections: items, frame.
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/docking/VzBarNcAreaButton.h"
#include "toolkit/bars/docking/VzMiniDockFrameWnd.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/paint/ops/VzPaintMenuSource.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/ribbon/page/VzRibbonPopupMenuWnd.h"

namespace {

// Both values are plain pixel counts; the code below uses them without any DPI scaling.
constexpr int kArrowPiece = 16, kCaptionTextInset = 10;
// Blend strength out of 255, so an indeterminate item's check area shows at about a quarter of
// full opacity.
constexpr BYTE kIndeterminateAlpha = 64;

// The first release draws a ribbon's own pop-up menus with the XP frame, square-cornered.
bool IsFirstReleaseRibbonPopup(const CVzPaintManager& theme, CObject* pMenu)
{
    // The theme test also accepts classes derived from the first release. A null menu gives false,
    // which callers treat as an ordinary menu.
    return theme.IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2007_R1)) && pMenu &&
           pMenu->IsKindOf(RUNTIME_CLASS(CVzRibbonPopupMenuWnd));
}
constexpr COLORREF kShadowCornerColor = RGB(164, 164, 164);

// Item skins stack their states from top to bottom, each row as wide as the whole bitmap. With a
// state height of 22, row 2 is the source from y 44 to y 66.
RECT StateRow(const CVzBitmap& skin, int nRow, int nStateHeight)
{
    const SIZE size = skin.GetSize();
    return {0, nRow * nStateHeight, size.cx, (nRow + 1) * nStateHeight};
}

// Decides which row order the item skins follow; see the row choice in
// PaintMenuItemSkinnedBackground.
bool IsOffice2010(const CObject* pTheme)
{
    return pTheme->IsKindOf(RUNTIME_CLASS(CVzPaintManagerOffice2010_Impl));
}

} // namespace

// ---- Items ----

void CVzPaintManagerOffice2007_Impl::PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data)
{
    // COLORREF(-1) means "not set" on both sides: a text colour the caller already forced wins,
    // and a theme without a file menu colour changes nothing. Disabled items keep the text colour
    // the XP code picks for them. The colour is written into the caller's own record, so it is
    // still set there after this call returns.
    if (!IsHighContrast() && data.m_bEnabled && data.m_clrForceText == COLORREF(-1) &&
        m_clrRibbonFileMenuText != COLORREF(-1) && VzPaintMenu::IsRibbonFileMenu(data.m_pSource))
        data.m_clrForceText = m_clrRibbonFileMenuText;
    CVzPaintManagerXP::PaintMenuItem(dc, data);
}

// Draws a two-tone line across the boundary between the icon column and the rest of the item. The
// dark line takes the last pixel inside the column, the light line the first pixel after it: for a
// column from x 0 to 24 they lie at x 23 and x 24.
void CVzPaintManagerOffice2007_Impl::PaintMenuIconColumnEdge(CDC& dc, const PAINTMENUITEMDATA& data,
                                                             const RECT& rcIconColumn, const RECT& rcRest)
{
    if (IsHighContrast() || data.m_bNoIconColumnBackground)
        return;
    const int nHeight = rcIconColumn.bottom - rcIconColumn.top;
    // Each of the two colours is optional by itself, so a theme may show one line, both or
    // neither.
    if (m_clrMenuIconColumnEdgeDark != COLORREF(-1))
        dc.FillSolidRect(rcIconColumn.right - 1, rcIconColumn.top, 1, nHeight, m_clrMenuIconColumnEdgeDark);
    if (m_clrMenuIconColumnEdgeLight != COLORREF(-1))
        dc.FillSolidRect(rcIconColumn.right, rcIconColumn.top, 1, nHeight, m_clrMenuIconColumnEdgeLight);
}

// Returns false before drawing anything when the skins do not apply, so the caller can still paint
// the plain look on an untouched background. True means the background, and the submenu arrow if
// the item has one, are done.
bool CVzPaintManagerOffice2007_Impl::PaintMenuItemSkinnedBackground(CDC& dc, const PAINTMENUITEMDATA& data,
                                                                    const RECT& rcItem)
{
    if (IsHighContrast() || (!m_bSkinAllMenuItems && !VzPaintMenu::IsRibbonLook(data.m_pSource)))
        return false;
    // A skin set missing any of its item skins leaves every item to the XP look, so that normal and large
    // items never mix the two looks.
    if (m_bmpMenuItemLeft.IsEmpty() || m_bmpMenuItemRight.IsEmpty() || m_bmpMenuItemLargeLeft.IsEmpty() ||
        m_bmpMenuItemLargeRight.IsEmpty() || m_bmpMenuSubmenuArrow.IsEmpty())
        return false;
    const bool bLarge = data.m_bLargeItem != 0;
    CVzBitmapCache& left = bLarge ? m_bmpMenuItemLargeLeft : m_bmpMenuItemLeft;
    CVzBitmapCache& right = bLarge ? m_bmpMenuItemLargeRight : m_bmpMenuItemRight;
    const int nStateHeight = bLarge ? m_nMenuItemLargeStateHeight : m_nMenuItemStateHeight;
    // The paddings are copied, not referenced, because the one-piece case below sets their inner
    // edges to zero. Changing the theme's members instead would spoil the next split item.
    RECT leftPadding = bLarge ? m_rcMenuItemLargeLeftPadding : m_rcMenuItemLeftPadding;
    RECT rightPadding = bLarge ? m_rcMenuItemLargeRightPadding : m_rcMenuItemRightPadding;
    const bool bRTL = VzPaintMenu::IsRightToLeft(data.m_pSource);
    const bool b2010 = IsOffice2010(this);
    // The 16-pixel arrow piece lies at the right, in a mirrored menu at the left; each piece takes the
    // skin of its side.
    RECT rcLeft = rcItem, rcRight = rcItem;
    // For an item from x 0 to 200 the left piece is 0 to 184 and the right piece 184 to 200. In a
    // mirrored menu they are 0 to 16 and 16 to 200, so the wide piece is then drawn with the
    // right-hand skin.
    rcLeft.right = rcRight.left = bRTL ? rcItem.left + kArrowPiece : rcItem.right - kArrowPiece;
    const RECT& rcArrow = bRTL ? rcLeft : rcRight;
    int nMainRow = 0, nArrowRow = 0;
    // Row 0 is the unselected look. A selected item takes row 2 in the 2010 themes and row 1 in
    // the others. On a split item the half that is not hot gets the other of these two rows. For
    // example, with the drop-down part hot in a 2007 theme, the arrow stays on row 1 and the main
    // part moves to row 2.
    if (data.m_bSelected) {
        nMainRow = nArrowRow = b2010 ? 2 : 1;
        if (data.m_bSplitArrow)
            (data.m_bHotDropDownPart ? nMainRow : nArrowRow) = b2010 ? 1 : 2;
    }
    // The rows belong to the main and arrow parts, the skins to the left and right sides. In a
    // mirrored menu the arrow part is on the left, so the rows must swap here or the wrong half
    // would light up.
    RECT srcLeft = StateRow(left, bRTL ? nArrowRow : nMainRow, nStateHeight),
         srcRight = StateRow(right, bRTL ? nMainRow : nArrowRow, nStateHeight);
    if (!data.m_bSplitArrow) {
        // One piece: the inner edges lose their paddings so the two skins join without a seam.
        srcLeft.right -= leftPadding.right;
        leftPadding.right = 0;
        srcRight.left += rightPadding.left;
        rightPadding.left = 0;
    }
    left.AlphaBlendNineParts(dc.m_hDC, rcLeft, srcLeft, leftPadding, CVzBitmap::NinePartsStretch, true, true);
    right.AlphaBlendNineParts(dc.m_hDC, rcRight, srcRight, rightPadding, CVzBitmap::NinePartsStretch, true,
                              true);
    if (data.m_bPopup) {
        CVzBitmap mirrored;
        // The flip is done on a local bitmap, since m_bmpMenuSubmenuArrow also serves menus that
        // are not mirrored and has to keep its direction.
        if (bRTL) {
            mirrored = m_bmpMenuSubmenuArrow;
            mirrored.FlipHorizontally();
        }
        CVzBitmap& arrow = bRTL ? mirrored : m_bmpMenuSubmenuArrow;
        const SIZE size = arrow.GetSize();
        // Centres the arrow in its piece at natural size. An arrow 8 pixels wide starts 4 pixels
        // in from the left of the 16-pixel piece.
        const int x = rcArrow.left + (kArrowPiece - size.cx) / 2;
        const int y = rcArrow.top + (rcArrow.bottom - rcArrow.top - size.cy) / 2;
        arrow.AlphaBlendTo(dc.m_hDC, x, y, size.cx, size.cy, 0, 0, size.cx, size.cy);
    }
    return true;
}

bool CVzPaintManagerOffice2007_Impl::PaintMenuItemCheckArea(CDC& dc, const PAINTMENUITEMDATA& data,
                                                            const RECT& rect, bool bMarkArea)
{
    // Both skins are required even though one call draws just one of them, so the mark area and
    // the check frame come from the same look.
    if (IsHighContrast() || m_bmpMenuMarkArea.IsEmpty() || m_bmpMenuCheckFrame.IsEmpty())
        return false;
    CVzBitmapCache& skin = bMarkArea ? m_bmpMenuMarkArea : m_bmpMenuCheckFrame;
    const SIZE cell = bMarkArea ? m_sizeMenuMarkAreaCell : m_sizeMenuCheckFrameCell;
    const int nRow = data.m_bEnabled ? 0 : 1;
    // The enabled cell is on top and the disabled one directly below it, in both skins.
    const RECT source = {0, nRow * cell.cy, cell.cx, (nRow + 1) * cell.cy};
    // The four paddings are ordered check frame enabled, check frame disabled, mark area enabled,
    // mark area disabled. A disabled item's mark area therefore uses index 2 + 1 = 3.
    const RECT& padding = m_arrMenuCheckAreaPadding[(bMarkArea ? 2 : 0) + nRow];
    return skin.AlphaBlendNineParts(dc.m_hDC, rect, source, padding, CVzBitmap::NinePartsStretch, true, true,
                                    data.m_bIndeterminate ? kIndeterminateAlpha : 255);
}

// ---- Frame ----

RECT CVzPaintManagerOffice2007_Impl::GetMenuBorderMetrics(RECT& rcBorders, CObject* pMenu,
                                                          LPARAM lParam) const
{
    if (IsHighContrast() || !VzPaintMenu::IsRibbonLook(pMenu))
        return CVzPaintManagerXP::GetMenuBorderMetrics(rcBorders, pMenu, lParam);
    // The margins go out twice, through the reference and as the return value, so both stay equal.
    rcBorders = VzPaintMenu::IsRibbonFileMenu(pMenu) ? m_rcRibbonFileMenuMargins : m_rcMenuMargins;
    return rcBorders;
}

void CVzPaintManagerOffice2007_Impl::PaintMenuBorder(CDC& dc, const RECT& rect, CObject* pMenu, LPARAM lParam)
{
    if (IsHighContrast() || !VzPaintMenu::IsRibbonLook(pMenu)) {
        CVzPaintManagerXP::PaintMenuBorder(dc, rect, pMenu, lParam);
        return;
    }
    const bool bFileMenu = VzPaintMenu::IsRibbonFileMenu(pMenu);
    // The file menu is tested first, so in the first release it still gets its skinned border
    // while the other ribbon pop-ups drop to the XP frame.
    if (!bFileMenu && IsFirstReleaseRibbonPopup(*this, pMenu)) {
        CVzPaintManagerXP::PaintMenuBorder(dc, rect, pMenu, lParam);
        return;
    }
    CVzBitmapCache& skin = bFileMenu ? m_bmpRibbonFileMenuBorder : m_bmpMenuBorder;
    if (!skin.IsEmpty()) {
        const SIZE size = skin.GetSize();
        // The file menu's margins serve as its nine-part padding as well, so the drawn border is
        // as thick as the space GetMenuBorderMetrics reserves. Other menus keep a separate padding
        // for the skin.
        skin.AlphaBlendNineParts(dc.m_hDC, rect, RECT{0, 0, size.cx, size.cy},
                                 bFileMenu ? m_rcRibbonFileMenuMargins : m_rcMenuBorderPadding,
                                 CVzBitmap::NinePartsStretch, false, true);
    }
    // The file button lies over its menu whether or not the set has a border skin for it.
    if (bFileMenu)
        PaintRibbonFileButtonOverMenu(dc, pMenu);
}

DWORD CVzPaintManagerOffice2007_Impl::GetMenuResizeBarMetrics(int& nHeight, int& nGripperWidth,
                                                              CObject* pMenu, LPARAM lParam) const
{
    // The base call comes first because it supplies the flags and the default sizes, which stand
    // as they are for high contrast and for menus that cannot be resized.
    const DWORD dwTrackFlags =
        CVzPaintManager::GetMenuResizeBarMetrics(nHeight, nGripperWidth, pMenu, lParam);
    if (IsHighContrast() || !(dwTrackFlags & CVzPopupMenuWnd::TPMX_RESIZABLE))
        return dwTrackFlags;
    // An empty skin is measured as the general resizing gripper instead, so a theme without its
    // own bar skin does not end up with a size taken from an empty bitmap.
    const auto sizeOf = [this](const CVzBitmapCache& skin) {
        return (skin.IsEmpty() ? m_bmpResizingGripper : skin).GetSize();
    };
    if (dwTrackFlags & CVzPopupMenuWnd::TPMX_RESIZABLE_VERTICAL) {
        nHeight = sizeOf(m_bmpMenuResizeBarVertical).cy;
        // A bar that resizes vertically has no gripper zone at its end; PaintMenuResizeBar centres
        // the gripper over the whole bar.
        nGripperWidth = 0;
    } else {
        nHeight = sizeOf(m_bmpMenuResizeBar).cy;
        nGripperWidth = sizeOf(m_bmpMenuResizeGripper).cx;
    }
    return dwTrackFlags;
}

void CVzPaintManagerOffice2007_Impl::PaintMenuResizeBar(CDC& dc, const RECT& rect, CObject* pMenu,
                                                        LPARAM lParam)
{
    const DWORD dwTrackFlags = VzPaintMenu::TrackFlags(pMenu);
    const bool bVertical = (dwTrackFlags & CVzPopupMenuWnd::TPMX_RESIZABLE_VERTICAL) != 0;
    CVzBitmapCache& bar = bVertical ? m_bmpMenuResizeBarVertical : m_bmpMenuResizeBar;
    // The bar for the menu's direction must exist before any skinned drawing starts. Without it
    // the base class paints the whole bar, gripper included, so the two looks are not mixed.
    if (IsHighContrast() || bar.IsEmpty() || !(dwTrackFlags & CVzPopupMenuWnd::TPMX_RESIZABLE)) {
        CVzPaintManager::PaintMenuResizeBar(dc, rect, pMenu, lParam);
        return;
    }
    const SIZE sizeBar = bar.GetSize();
    bar.AlphaBlendNineParts(dc.m_hDC, rect, RECT{0, 0, sizeBar.cx, sizeBar.cy},
                            bVertical ? m_rcMenuResizeBarVerticalPadding : m_rcMenuResizeBarPadding,
                            CVzBitmap::NinePartsStretch, true, true);
    CVzBitmapCache& gripper = bVertical ? m_bmpMenuResizeGripperVertical : m_bmpMenuResizeGripper;
    if (gripper.IsEmpty())
        return;
    const SIZE size = gripper.GetSize();
    // The gripper of a two-way bar sits in the bottom right corner. With a bar ending at 200, 50
    // and a 12 by 12 gripper it covers 188, 38 to 200, 50.
    const RECT rcGripper =
        bVertical ? rect : RECT{rect.right - size.cx, rect.bottom - size.cy, rect.right, rect.bottom};
    if (dc.RectVisible(&rcGripper))
        gripper.AlphaBlendNineParts(dc.m_hDC, rcGripper, RECT{0, 0, size.cx, size.cy}, RECT{},
                                    CVzBitmap::NinePartsCentre, true, true);
}

void CVzPaintManagerOffice2007_Impl::PaintMenuCaption(CDC& dc, const RECT& rect, LPCWSTR lpszText,
                                                      CObject* pMenu, LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManager::PaintMenuCaption(dc, rect, lpszText, pMenu, lParam);
        return;
    }
    // An empty or fully clipped caption is skipped before any skin or font is touched.
    if (::IsRectEmpty(&rect) || !dc.RectVisible(&rect))
        return;
    // A release without the caption skin shows the title alone.
    if (!m_bmpMenuCaption.IsEmpty()) {
        const SIZE size = m_bmpMenuCaption.GetSize();
        m_bmpMenuCaption.AlphaBlendNineParts(dc.m_hDC, rect, RECT{0, 0, size.cx, size.cy}, m_rcMenuCaptionPadding,
                                             CVzBitmap::NinePartsStretch, true, true);
    }
    // The inset applies to the text alone, on both sides: a caption from x 0 to 200 has its
    // background over the full width and its text between 10 and 190.
    RECT rc = rect;
    ::InflateRect(&rc, -kCaptionTextInset, 0);
    VzPaintMenu::PaintCaptionText(dc, rc, lpszText, GetMenuCaptionFont(pMenu, lParam), m_clrMenuCaptionText,
                                  VzPaintMenu::IsRightToLeft(pMenu));
}

// Rounds the corners by taking single pixels out of the clip region, so whatever is painted on
// this device context afterwards leaves them alone. The exclusions are still in force when the
// method returns; they work only if it runs before the menu is painted.
void CVzPaintManagerOffice2007_Impl::ClipMenuCorners(CObject* pMenu, CDC& dc, bool bSecondPass, LPARAM lParam)
{
    CVzPopupMenuWnd* pPopup = VzPaintMenu::MenuOf(pMenu);
    if (bSecondPass || IsHighContrast() || !pPopup || !pPopup->IsRibbonLook() ||
        IsFirstReleaseRibbonPopup(*this, pMenu))
        return;
    RECT rc;
    pPopup->GetPopupClientRect(rc);
    dc.ExcludeClipRect(rc.left, rc.top, rc.left + 1, rc.top + 1);
    dc.ExcludeClipRect(rc.left, rc.bottom - 1, rc.left + 1, rc.bottom);
    dc.ExcludeClipRect(rc.right - 1, rc.top, rc.right, rc.top + 1);
    // The bottom right corner loses three pixels in an L shape, the other three corners one pixel
    // each.
    const POINT corner[] = {
        {rc.right - 1, rc.bottom - 1}, {rc.right - 2, rc.bottom - 1}, {rc.right - 1, rc.bottom - 2}};
    if (pPopup->UseBitmapShadow() || pPopup->UseShadowWindow()) {
        // These pixels must be coloured before they are excluded below, because SetPixel has no
        // effect outside the clip region. The colour is first matched to one the device can show.
        const COLORREF clrCorner = dc.GetNearestColor(kShadowCornerColor);
        for (const POINT& pt : corner)
            dc.SetPixel(pt.x, pt.y, clrCorner);
    }
    for (const POINT& pt : corner)
        dc.ExcludeClipRect(pt.x, pt.y, pt.x + 1, pt.y + 1);
}

bool CVzPaintManagerOffice2007_Impl::IsMenuCombinedWithButton(CObject* pOpener)
{
    // In high contrast the answer is true for every opener, a null one included. Otherwise a null
    // opener gives false, and classes derived from those listed count as well.
    if (IsHighContrast())
        return true;
    return pOpener && (pOpener->IsKindOf(RUNTIME_CLASS(CVzToolControlBar)) ||
                       pOpener->IsKindOf(RUNTIME_CLASS(CVzBarNcAreaButton)) ||
                       pOpener->IsKindOf(RUNTIME_CLASS(CVzBarButton)) ||
                       pOpener->IsKindOf(RUNTIME_CLASS(CVzMiniDockFrameWnd)) ||
                       pOpener->IsKindOf(RUNTIME_CLASS(CVzPopupMenuWnd)));
}
