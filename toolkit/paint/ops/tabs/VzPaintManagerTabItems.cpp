// Tab items of the classic themes: default colours chosen here, shape and content drawn by the shared
// painter; and the context every theme's tab item starts from.
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/core/images/VzBitmap.h"
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/ops/tabs/VzTabItemContext.h"
#include "toolkit/bars/tabs/VzTabWnd.h"
#include "toolkit/bars/docking/VzDynAutoHideArea.h"
#include "toolkit/bars/docking/VzDynTabWnd.h"
#include "toolkit/bars/docking/dynamic/VzDynamicControlBar.h"

namespace {

// Resolves what a tab item looks like and picks the colours the classic themes draw it with.
// ResolveTabItemColors is the entry for the painters: it fills a TabItemContext from the strip or
// bar button, then lets a dynamic bar shown by the item override the colours. The XP painter
// replaces missing colours with its own defaults and calls the base painter, which fills what is
// still missing and hands everything to the shared drawing routine. The remaining helpers answer
// questions about a strip, tint and blend skins, and compute lines and bands that depend on the
// orientation.
constexpr int kColorTextDisabled = 1017, kColorXPTabBackground = 2000;
// A tinted skin is a darkened grey before it takes the tint's hue.
constexpr double kTintLightness = -0.5, kTintSaturation = -1.0;

// What a dynamic bar shown by the item makes of the item: see ResolveTabItemColors.
void TakeBarTabColors(CVzPaintManager::TabItemContext& context, CObject* pHelperSrc, LPARAM lParam,
                      COLORREF& clrText, COLORREF& clrBk)
{
    // The docking system's strips keep the bar in the item; other strips keep the page window's handle.
    const CObject* pPage = nullptr;
    // The docking types are tested before CVzTabWnd, because such a strip can be a CVzTabWnd too;
    // in the last branch its item data, which is the bar, would be taken for a window handle.
    if (const auto* pDynTabs = DYNAMIC_DOWNCAST(CVzDynTabWnd, pHelperSrc))
        pPage = pDynTabs->GetBarAt(int(lParam), false);
    else if (const auto* pAutoHide = DYNAMIC_DOWNCAST(CVzDynAutoHideArea, pHelperSrc))
        pPage = pAutoHide->GetBarAt(int(lParam));
    else if (const auto* pTabs = DYNAMIC_DOWNCAST(CVzTabWnd, pHelperSrc)) {
        const CVzTabWnd::TAB_ITEM_INFO* pItem = pTabs->GetItemAt(int(lParam));
        // The handle is plain stored data and may outlive its window, hence the IsWindow test.
        // FromHandlePermanent then finds only existing objects; a temporary CWnd could not be a
        // dynamic bar anyway.
        const HWND hWndPage = pItem ? HWND(pItem->GetData()) : nullptr;
        if (hWndPage && ::IsWindow(hWndPage))
            pPage = CWnd::FromHandlePermanent(hWndPage);
    }
    const auto* pBar = pPage ? DYNAMIC_DOWNCAST(CVzDynamicControlBar, const_cast<CObject*>(pPage)) : nullptr;
    bool bUse = false;
    COLORREF clrBarText = COLORREF(-1), clrBarBk = COLORREF(-1);
    // Unless the bar answers and also sets bUse, the caller's colours and the context stay as they
    // are.
    if (!pBar || !pBar->QueryTabColors(bUse, clrBarText, clrBarBk) || !bUse)
        return;
    // Both colours are replaced, even when the bar leaves one at -1; the caller's colour is then
    // lost and the theme's default takes its place.
    clrText = clrBarText;
    clrBk = clrBarBk;
    context.bBarColors = true;
    // A bar without a background colour still counts as having its own colours, but it leaves the
    // tint as ResolveTabItemContext set it.
    if (clrBk != COLORREF(-1))
        context.clrTint = clrBk;
}

} // namespace

// ---- Helpers of every theme's tab operations ----

bool VzTabs::IsTabWindow(const CObject* pObject)
{
    return pObject && pObject->IsKindOf(RUNTIME_CLASS(CVzTabWnd));
}

bool VzTabs::ResolveTabItemColors(CVzPaintManager::TabItemContext& context, bool bSelected,
                                  CObject* pHelperSrc, LPARAM lParam, COLORREF& clrText, COLORREF& clrBk)
{
    // This call has to come first: it resets the whole context and would wipe out the tint and the
    // bBarColors flag that the bar sets.
    CVzPaintManager::ResolveTabItemContext(context, pHelperSrc, lParam, clrBk);
    TakeBarTabColors(context, pHelperSrc, lParam, clrText, clrBk);
    // A bar with its own colours makes its tab use the selected colours even when it is not
    // selected. Callers keep bSelected apart for the geometry.
    return bSelected || context.bBarColors;
}

// False for null and for objects that are no tab window, such as a bar button.
bool VzTabs::IsGroupedStrip(const CObject* pObject)
{
    const CVzTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CVzTabWnd, const_cast<CObject*>(pObject));
    return pTabWnd && (pTabWnd->GetTabWndStyle() & CVzTabWnd::kStyleGroupMode) != 0;
}

bool VzTabs::IsHorizontalStrip(const CObject* pObject)
{
    const CVzTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CVzTabWnd, const_cast<CObject*>(pObject));
    // Anything that is no tab window, null included, counts as horizontal.
    return !pTabWnd || pTabWnd->IsHorizontal();
}

bool VzTabs::IsOneNoteStrip(const CObject* pObject)
{
    const CVzTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CVzTabWnd, const_cast<CObject*>(pObject));
    return pTabWnd && pTabWnd->IsOneNoteLook();
}

// Along is the direction in which the items follow each other: cx on a horizontal strip, cy on a
// vertical one. With 4 along and 2 across, a vertical strip adds 2 to cx and 4 to cy.
void VzTabs::AddAlongAcross(const CObject* pTabWnd, SIZE& size, int nAlong, int nAcross)
{
    const bool bHorz = IsHorizontalStrip(pTabWnd);
    size.cx += bHorz ? nAlong : nAcross;
    size.cy += bHorz ? nAcross : nAlong;
}

void VzTabs::SetAcross(const CObject* pTabWnd, SIZE& size, int nAcross)
{
    (IsHorizontalStrip(pTabWnd) ? size.cy : size.cx) = nAcross;
}

// Walks from the object's own class up through its bases and compares names, so the caller does
// not need the class declaration. The comparison is case-sensitive, and a null object gives false.
bool VzTabs::IsKindOfNamed(const CObject* pObject, LPCSTR lpszClassName)
{
    for (const CRuntimeClass* pClass = pObject ? pObject->GetRuntimeClass() : nullptr; pClass;
         pClass = pClass->m_pBaseClass)
        if (::lstrcmpA(pClass->m_lpszClassName, lpszClassName) == 0)
            return true;
    return false;
}

// Changes the image in place, so pass a copy of a shared skin. The order matters: taking out the
// saturation after colouring would remove the tint again.
void VzTabs::TintTabImage(CVzBitmap& image, COLORREF clrTint)
{
    image.AdjustHls(kNoColor, 0, 0.0, kTintLightness, kTintSaturation);
    image.ColorizeKeepLightness(kNoColor, clrTint);
}

void VzTabs::DrawTabSkin(CDC& dc, const CVzBitmap& image, const RECT& rcDest, const RECT& rcSource,
                         const RECT& padding, COLORREF clrTint, bool bOnGlass, BYTE nAlpha)
{
    // On glass the DC's layout is set to 0, which turns mirroring off for the blend, and the
    // previous layout is put back afterwards. Both steps depend on bOnGlass, so the 0 in the other
    // case is not used.
    const DWORD oldLayout = bOnGlass ? dc.SetLayout(0) : 0;
    // The caller's skin is shared between paints; tinting it directly would tint it further with
    // each one.
    CVzBitmap copy(image);
    if (clrTint != COLORREF(-1))
        TintTabImage(copy, clrTint);
    copy.AlphaBlendNineParts(dc.m_hDC, rcDest, rcSource, padding, CVzBitmap::NinePartsStretch, true, false,
                             nAlpha);
    if (bOnGlass)
        dc.SetLayout(oldLayout);
}

// Gives a one-pixel line just outside the items on their page side, across the full client area.
// With items from 0 to 24 on a top strip it covers 24 to 25; with items starting at 200 on a
// bottom strip it covers 199 to 200.
RECT VzTabs::LineOutsideItems(const RECT& rcClient, const RECT& rcTabItemsArea, int nOrientation)
{
    RECT line = rcClient;
    switch (nOrientation) {
    case 0:
        line.top = rcTabItemsArea.bottom, line.bottom = line.top + 1;
        break;
    case 1:
        line.bottom = rcTabItemsArea.top, line.top = line.bottom - 1;
        break;
    case 2:
        line.left = rcTabItemsArea.right, line.right = line.left + 1;
        break;
    default:
        line.right = rcTabItemsArea.left, line.left = line.right - 1;
        break;
    }
    return line;
}

// Everything from the items' page side to the far client edge, with nShift moving the start into
// the items. On a top strip with items ending at 24 and a shift of 2, the band starts at 22.
RECT VzTabs::BandRect(const RECT& rcClient, const RECT& rcTabItemsArea, int nOrientation, int nShift)
{
    RECT band = rcClient;
    switch (nOrientation) {
    case 0:
        band.top = rcTabItemsArea.bottom - nShift;
        break;
    case 1:
        band.bottom = rcTabItemsArea.top + nShift;
        break;
    case 2:
        band.left = rcTabItemsArea.right - nShift;
        break;
    default:
        band.right = rcTabItemsArea.left + nShift;
        break;
    }
    return band;
}

// The line lies inside the rectangle, on its top, bottom, left or right edge for orientations 0 to
// 3. For a BandRect of the same orientation that is the edge facing the items.
void VzTabs::FillEdgeLine(CDC& dc, const RECT& rect, int nOrientation, COLORREF color)
{
    RECT line = rect;
    switch (nOrientation) {
    case 0:
        line.bottom = line.top + 1;
        break;
    case 1:
        line.top = line.bottom - 1;
        break;
    case 2:
        line.right = line.left + 1;
        break;
    default:
        line.left = line.right - 1;
        break;
    }
    dc.FillSolidRect(&line, color);
}

// ---- The item context ----

void CVzPaintManager::ResolveTabItemContext(TabItemContext& context, CObject* pHelperSrc, LPARAM lParam,
                                            COLORREF clrBk)
{
    // Starts from the defaults, so nothing from an earlier item remains and branches below need to
    // set only what they know.
    context = TabItemContext();
    if (CVzTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CVzTabWnd, pHelperSrc)) {
        const int nIndex = int(lParam);
        // If there is no item at the index, the item's own fields keep their defaults, while
        // hover, pressed and the strip's styles are still filled in.
        if (CVzTabWnd::TAB_ITEM_INFO* pItem = pTabWnd->GetItemAt(nIndex)) {
            context.bEnabled = pItem->IsEnabled();
            context.pCloseIcon = pTabWnd->GetItemCloseButtonIcon(pItem);
            // The rectangle and state of the close button are set only along with an icon; without
            // one they mean nothing.
            if (context.pCloseIcon) {
                context.rcClose = pItem->GetCloseButtonRect();
                context.nCloseState = pTabWnd->GetItemCloseButtonState(pItem);
            }
            context.bLastItem = nIndex == pTabWnd->GetItemCount() - 1;
            // In a grouped strip the neighbours that count are those of the item's own group.
            const bool bGrouped = VzTabs::IsGroupedStrip(pTabWnd);
            // With the groups A B and C D in one strip, B has an item before it but none after,
            // and C has one after it but none before. Painters widen a selected tab only towards
            // neighbours reported here.
            context.bHasItemBefore = pItem->GetPrev() && !(bGrouped && pItem->IsGroupStart());
            context.bHasItemAfter = pItem->GetNext() && !(bGrouped && pItem->GetNext()->IsGroupStart());
        }
        context.bHover = pTabWnd->GetHoverIndex() == nIndex;
        context.bPressed = pTabWnd->GetPressedIndex() == nIndex;
        context.bNoPrefix = (pTabWnd->GetTabWndStyleEx() & CVzTabWnd::kStyleExNoPrefix) != 0;
        context.bDrawIconAllowed = (pTabWnd->GetTabWndStyle() & CVzTabWnd::kStyleNoIcons) == 0;
    } else if (const CVzBarButton* pButton = pHelperSrc ? DYNAMIC_DOWNCAST(CVzBarButton, pHelperSrc) : nullptr) {
        // A bar button has no strip around it, so the close button, neighbours and tint keep their
        // defaults.
        context.bTabWindowItem = false;
        context.bEnabled = !pButton->IsDisabled();
        context.bHover = pButton->IsHover();
        context.bPressed = pButton->IsPressed();
    }
    // The document tabs of an MDI frame and the tabs of docked and auto-hidden bars take a custom
    // background as a tint.
    const CVzTabWnd* pTabs = DYNAMIC_DOWNCAST(CVzTabWnd, pHelperSrc);
    // On other strips a given background leaves the tint unset.
    if (clrBk != COLORREF(-1) && pTabs &&
        (pTabs->IsMdiTabs() || pTabs->IsKindOf(RUNTIME_CLASS(CVzDynTabWnd)) ||
         pTabs->IsKindOf(RUNTIME_CLASS(CVzDynAutoHideArea))))
        context.clrTint = clrBk;
}

// Horizontal strips give 0 or 1 and vertical ones 2 or 3. Flipping the lowest bit turns 0 into 1
// and 3 into 2 but stays within the pair, so a test such as o < 2 still tells the direction after
// the swap.
int CVzPaintManager::TabOrientation(bool bHorz, bool bTopLeft, bool bGroupedMode)
{
    const int o = bHorz ? (bTopLeft ? 0 : 1) : (bTopLeft ? 2 : 3);
    // Grouped items are buttons standing on the far edge: 0 and 1 swap, 2 and 3 swap.
    return bGroupedMode ? (o ^ 1) : o;
}

// ---- Base theme ----

void CVzPaintManager::PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz,
                                   bool bSelected, bool bCenteredText, bool bGroupedMode, bool bInGroupActive,
                                   bool bInvertedVerticalText, const RECT& rcItem, int cxText, int cyText,
                                   CFont* pFont, LPCWSTR sText, CVzCmdIcon* pIcon, CObject* pHelperSrc,
                                   LPARAM lParam, COLORREF clrText, COLORREF clrBk, COLORREF clrBorderLight,
                                   COLORREF clrBorderDark, COLORREF clrBorderDarkest, bool bOnGlass)
{
    // When the XP painter calls this, the context is resolved a second time, because the colours
    // are passed on but the context is not.
    TabItemContext context;
    const bool bSelectedColors =
        VzTabs::ResolveTabItemColors(context, bSelected, pHelperSrc, lParam, clrText, clrBk);
    const bool bEnabled = context.bEnabled;
    // A given colour wins and -1 selects the default, so defaults chosen by a derived theme pass
    // through unchanged unless a dynamic bar replaces them again.
    auto pick = [&](COLORREF given, int nIndex) {
        return given != COLORREF(-1) ? given : ColorByIndex(nIndex);
    };
    // Unselected tabs of an ungrouped strip stand on its dark background: light text.
    const int nText = !bEnabled ? (!bGroupedMode && !bSelectedColors ? COLOR_3DFACE : kColorTextDisabled)
                                : (!bGroupedMode && !bSelectedColors ? COLOR_3DHIGHLIGHT : COLOR_BTNTEXT);
    // For a grouped item the three border defaults are the same shadow colour, which gives a
    // single-tone frame; an ungrouped tab gets separate light, dark and darkest edges.
    stat_PaintTabItemImpl(dc, rcTabItemsArea, bTopLeft, bHorz, bSelected, bEnabled, bCenteredText,
                          bGroupedMode, bInGroupActive, bInvertedVerticalText, context.DrawsIcon(pIcon),
                          rcItem, cxText, cyText, pFont, sText, context.bNoPrefix, pIcon, context.pCloseIcon,
                          context.nCloseState, context.rcClose, pick(clrText, nText),
                          pick(clrBk, COLOR_3DFACE),
                          pick(clrBorderLight, bGroupedMode ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT),
                          pick(clrBorderDark, bGroupedMode ? COLOR_3DSHADOW : COLOR_3DDKSHADOW),
                          pick(clrBorderDarkest, bGroupedMode ? COLOR_3DSHADOW : COLOR_3DLIGHT),
                          context.bTabWindowItem, pHelperSrc, bOnGlass);
}

// The base theme asks for no repaint on hover; a theme with a hover look overrides this.
bool CVzPaintManager::IsTabItemHoverTracked(CObject* pTabWnd, LPARAM lParam)
{
    return false;
}

// The measured size stays as it is; a theme that needs more room overrides this.
void CVzPaintManager::AdjustTabItemSize(CObject* pTabWnd, LPARAM nItem, CDC& dc, SIZE& size) {}

void CVzPaintManager::AdjustTabItemRect(RECT& rcItem, CObject* pTabWnd) {}

// ---- XP theme (and the Office 2003 themes) ----

void CVzPaintManagerXP::PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz,
                                     bool bSelected, bool bCenteredText, bool bGroupedMode,
                                     bool bInGroupActive, bool bInvertedVerticalText, const RECT& rcItem,
                                     int cxText, int cyText, CFont* pFont, LPCWSTR sText, CVzCmdIcon* pIcon,
                                     CObject* pHelperSrc, LPARAM lParam, COLORREF clrText, COLORREF clrBk,
                                     COLORREF clrBorderLight, COLORREF clrBorderDark,
                                     COLORREF clrBorderDarkest, bool bOnGlass)
{
    TabItemContext context;
    const bool bSelectedColors =
        VzTabs::ResolveTabItemColors(context, bSelected, pHelperSrc, lParam, clrText, clrBk);
    // Disabled is tested first when the text colour is chosen, so a disabled tab looks disabled
    // even when it is selected.
    const bool bEnabled = context.bEnabled;
    auto pick = [&](COLORREF given, int nIndex) {
        return given != COLORREF(-1) ? given : ColorByIndex(nIndex);
    };
    // An enabled, unselected tab of an ungrouped strip gets shadow-coloured text here, where the
    // base theme would use the highlight colour.
    const int nText =
        !bEnabled ? kColorTextDisabled : (bSelectedColors || bGroupedMode ? COLOR_BTNTEXT : COLOR_3DSHADOW);
    // The base painter receives complete colours, so its own defaults do not replace the XP ones.
    // The darkest border is the shadow colour in both modes, while the base theme would take
    // COLOR_3DLIGHT for ungrouped tabs.
    CVzPaintManager::PaintTabItem(dc, rcTabItemsArea, bTopLeft, bHorz, bSelected, bCenteredText, bGroupedMode,
                                  bInGroupActive, bInvertedVerticalText, rcItem, cxText, cyText, pFont, sText,
                                  pIcon, pHelperSrc, lParam, pick(clrText, nText),
                                  pick(clrBk, bGroupedMode ? COLOR_3DFACE : kColorXPTabBackground),
                                  pick(clrBorderLight, bGroupedMode ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT),
                                  pick(clrBorderDark, bGroupedMode ? COLOR_3DSHADOW : COLOR_3DDKSHADOW),
                                  pick(clrBorderDarkest, COLOR_3DSHADOW), bOnGlass);
}
