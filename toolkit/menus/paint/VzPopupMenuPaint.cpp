// Painting the menu: background, border, caption, resizing bar, items, tear-off bar, expand and scroll
// buttons, the owner's left area, the combined look and the bitmap shadow. Nearly every pixel comes from
// a theme operation or from the owner through the drawing notifications; the menu decides what is drawn,
// in which order, with which rectangles and state flags.
//
// Sections: the whole menu, items, special areas.
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/menus/layout/VzPopupMenuFileButtons.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/VzThemePaletteScope.h"
#include "toolkit/menus/notify/VzPopupMenuNotifications.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"
#include "toolkit/menus/track/VzPopupMenuTearOff.h"

namespace {

using ITEM = CVzPopupMenuWnd::MENUITEMDATA;
using VISIBLE = CVzPopupMenuWnd::VisibleItemDefinition_t;

// Item painter flags.
constexpr BYTE kPaintOwnerDraw = 0x01, kPaintSubMenu = 0x02, kPaintRarelyUsed = 0x04,
               kPaintPreviousRarelyUsed = 0x08, kPaintNextRarelyUsed = 0x10, kPaintNoIcon = 0x20,
               kPaintNoText = 0x40;
// The button layout's background where the theme paints none: the 3D face.
constexpr int kColorButtonLayoutBackground = 1000;
// Tool-button items: text centred both ways (horizontal bit 1, middle bit 8 of the push-button record).
constexpr int kToolButtonTextAlignment = 0x1 | 0x8;

} // namespace

// ---- The whole menu ----

void CVzPopupMenuWnd::PaintContent(CDC& dcTarget, bool bUseMemoryDC)
{
    // Builds the picture from back to front: background, border, caption, resizing bar, items,
    // special areas, left area. With a memory DC all of that is copied to the target in one step,
    // and only then do the combined area and the shadow go onto the target directly.
    CVzPaintManager* pPM = GetPaintManager();
    if (!pPM)
        return;
    if (m_hWnd)
        CVzPaintManager::stat_ExcludeChildAreas(dcTarget.GetSafeHdc(), m_hWnd);
    RECT m;
    // The distances from the edges of q to the item rows. The caption rectangle below ends at
    // q.top + m.top, so m.top already contains the caption's height.
    ApplyBorderMetrics(m);
    const int s = GetShadowSize();
    RECT w = {};
    if (m_hWnd)
        GetClientRect(&w);
    RECT q;
    GetPopupClientRect(q);
    // Without a window, or with an empty client area, the menu rectangle stands in for the client
    // area, so the exclusions below still have an extent to work with.
    if (::IsRectEmpty(&w))
        w = q;
    const CVzThemePaletteScope targetPalette(dcTarget, pPM);
    pPM->ClipMenuCorners(this, dcTarget, false);
    const SIZE sizeCaption = MeasureCaption();

    // The object is constructed in both modes, but dc refers to it only when bUseMemoryDC is set;
    // otherwise the drawing goes straight to dcTarget.
    CVzMemoryDC dcMemory(&dcTarget, &q, bUseMemoryDC ? CVzMemoryDC::MDCOPT_DEFAULT : 0);
    CDC& dc = bUseMemoryDC ? static_cast<CDC&>(dcMemory) : dcTarget;
    // The palette is set up per DC, so the DC actually drawn into needs its own scope besides the
    // target's.
    const CVzThemePaletteScope memoryPalette(dc, pPM);
    if (bUseMemoryDC)
        pPM->ClipMenuCorners(this, dc, true);
    CFont* pOldFont = dc.SelectObject(&pPM->fontNormal);

    DrawBackgroundData background{&dc, q, this};
    background.Notify();
    // The two bits are independent. An owner that sets only kBackgroundDone (0x01) still gets the
    // theme's border; with both bits (0x03) the theme paints neither.
    if (!(background.m_nFlags & DrawBackgroundData::kBackgroundDone)) {
        if (IsButtonLayout() && (m_dwTrackFlags & TPMX_BUTTON_LAYOUT_BACKGROUND)) {
            // Buttons in rows stand on the theme's window background, as on a tool bar.
            const int nSaved = dc.SaveDC();
            // Keeps the theme's painting inside the menu rectangle; RestoreDC lifts this clip
            // again before the border is drawn.
            dc.IntersectClipRect(&q);
            if (!pPM->PaintWindowBackground(true, dc, this))
                dc.FillSolidRect(&q, pPM->ColorByIndex(kColorButtonLayoutBackground, this));
            dc.RestoreDC(nSaved);
        } else {
            // COLORREF(-1) is the theme's way to say there is no fill colour, and the background
            // is then left as it is.
            const COLORREF clrBackground = pPM->GetMenuBackgroundColor(this);
            if (clrBackground != COLORREF(-1))
                dc.FillSolidRect(&q, clrBackground);
        }
    }
    if (!(background.m_nFlags & DrawBackgroundData::kBorderDone))
        pPM->PaintMenuBorder(dc, q, this);

    if (sizeCaption.cy > 0) {
        // The caption takes the lowest part of the top margin, directly above the rows. With q.top
        // 0, m.top 24 and a caption height of 20 it runs from 4 to 24.
        const RECT rcCaption = {q.left + m.left, q.top + m.top - sizeCaption.cy, q.right - m.right,
                                q.top + m.top};
        PaintCaption(dc, rcCaption);
    }
    if (m_dwTrackFlags & TPMX_RESIZABLE) {
        int nBarHeight = 0, nGripperWidth = 0;
        pPM->GetMenuResizeBarMetrics(nBarHeight, nGripperWidth, this);
        RECT rcBorders = {};
        // The bar stands on the bare border, so the theme's border metrics are used and not m.
        // With q.bottom 300, a bottom border of 2 and a bar height of 10 it covers 288 to 298.
        pPM->GetMenuBorderMetrics(rcBorders, this);
        const RECT rcBar = {q.left + rcBorders.left, q.bottom - rcBorders.bottom - nBarHeight,
                            q.right - rcBorders.right, q.bottom - rcBorders.bottom};
        pPM->PaintMenuResizeBar(dc, rcBar, this);
    }

    // Items paint only between the rows above and below them, never over the special areas.
    const int nSaved = dc.SaveDC();
    if (m_nMenuState & kStateExpandButton)
        dc.ExcludeClipRect(w.left, m_rcExpandButton.top, w.right, m_rcExpandButton.bottom);
    if (HasTearOffBar())
        dc.ExcludeClipRect(w.left, m_rcTearOffBar.top, w.right, m_rcTearOffBar.bottom);
    if (m_nMenuState & kStateScrolling) {
        // A scroll button's area is withheld from the items only while that button is drawn. The
        // tests must match those in PaintSpecialAreas, or a gap stays unpainted or an item shows
        // through a button.
        if (m_nScrollOffset != 0)
            dc.ExcludeClipRect(&m_rcScrollUp);
        if (m_nScrollOffset != GetMinScrollOffset())
            dc.ExcludeClipRect(&m_rcScrollDown);
    }
    // Takes away everything above the first row and below the last, so a partly scrolled item
    // cannot run over the border, the caption or the resizing bar.
    dc.ExcludeClipRect(w.left, w.top, w.right, q.top + m.top);
    dc.ExcludeClipRect(w.left, q.bottom - m.bottom, w.right, w.bottom);
    PaintItems(dc);
    // Must come before the special areas are painted, since their rectangles were just excluded
    // from the clip region.
    dc.RestoreDC(nSaved);

    POINT ptCursor = {};
    ::GetCursorPos(&ptCursor);
    // Without a window the point stays in screen coordinates.
    if (m_hWnd)
        ScreenToClient(&ptCursor);
    PaintSpecialAreas(dc, ptCursor);

    // The owner's reply is not looked at: the background is already there, so an owner that paints
    // nothing leaves a plain strip.
    if (m_nLeftAreaWidth > 0) {
        const RECT rcLeft = {q.left + m.left, q.top + m.top, q.left + m.left + m_nLeftAreaWidth,
                             q.bottom - m.bottom};
        DrawLeftAreaData leftArea{&dc, &rcLeft, this};
        leftArea.Notify();
    }
    // The theme's font must not stay selected in a DC that is about to be released, so the old one
    // goes back before the copy and the destructors.
    dc.SelectObject(pOldFont);
    // The combined area and the shadow are drawn on dcTarget, so the copy has to precede them or
    // it could cover what they drew.
    if (bUseMemoryDC)
        dcMemory.FlushToTarget();
    PaintCombinedArea(dcTarget, q);
    // The shadow is left out while an animation runs and when its size is zero.
    if (UseBitmapShadow() && IsAnimationIdle() && s > 0)
        PaintMenuBitmapShadow(dcTarget, q, s);
}

void CVzPopupMenuWnd::PaintCombinedArea(CDC& dcTarget, const RECT& rcClient)
{
    // The opener's area lies outside the menu rectangle a memory DC covers: it is painted on the
    // target, after the menu, so that the joint opens the menu's border.
    CVzPaintManager* pPM = GetPaintManager();
    if (!(m_nPlacementFlags & kPlacementCombined) || !m_hWnd || !pPM)
        return;
    // A copy is converted, because m_rcExclude itself is kept in screen coordinates.
    RECT rcExclude = m_rcExclude;
    ScreenToClient(&rcExclude);
    CFont* pOldTargetFont = dcTarget.SelectObject(&pPM->fontNormal);
    pPM->PaintMenuCombinedArea(dcTarget, rcExclude, rcClient, m_nCombineSide, this);
    // The callback receives the unconverted screen rectangle. A callback such as
    // stat_PaintParentItem converts it itself, so passing rcExclude here would shift its drawing.
    if (m_pfnDrawCallback)
        m_pfnDrawCallback(GetDrawCookie(), dcTarget, this, m_rcExclude, m_nCombineSide);
    dcTarget.SelectObject(pOldTargetFont);
}

void CVzPopupMenuWnd::PaintMenuBitmapShadow(CDC& dc, const RECT& rcClient, int nShadowSize)
{
    // The window a tear-off moves over the menus is left out of their shadows.
    const TEAROFFNOTIFICATON* pTearOff = g_CurrentTearOff;
    // The plain shadow is painted when no tear-off is running, when its state asks for no
    // exclusion, or when its window is gone or hidden.
    if (!pTearOff || (pTearOff->m_nState & TEAROFFNOTIFICATON::kStateSkipHookedInShadows) ||
        !::IsWindow(pTearOff->m_hWndHooked) || !::IsWindowVisible(pTearOff->m_hWndHooked)) {
        PaintBitmapShadow(dc, rcClient, nShadowSize);
        return;
    }
    // The custom rectangle goes along only if it is not empty; a null pointer means that none was
    // given.
    PaintBitmapShadow(dc, rcClient, nShadowSize, pTearOff->m_hWndHooked,
                      ::IsRectEmpty(&pTearOff->m_rcCustomFloat) ? nullptr : &pTearOff->m_rcCustomFloat);
}

void CVzPopupMenuWnd::PaintBitmapShadow(CDC& dc, const RECT& rcClient, int nShadowSize, HWND hWndChild,
                                        const RECT* prcChild)
{
    // Two shadows are needed only for a root menu joined to its opener. In the other cases the
    // base class paints the single shadow around the menu.
    if (!IsRoot() || !(m_nPlacementFlags & kPlacementCombined) || !m_hWnd) {
        CVzPopupBaseWnd::PaintBitmapShadow(dc, rcClient, nShadowSize, hWndChild, prcChild);
        return;
    }
    constexpr int kBrightnessNear = 75, kBrightnessFar = 100;
    RECT rcExclude = m_rcExclude;
    ScreenToClient(&rcExclude);
    // The opener's shadow falls beside the opener only: the part below or beside it is the menu.
    int nSaved = dc.SaveDC();
    // The two passes mirror each other: the opener's shadow is kept off the menu, then the menu's
    // shadow is kept off the opener. Without the exclusions each would darken the other's surface
    // at the joint.
    dc.ExcludeClipRect(&rcClient);
    m_shadowExclude.Paint(GetPaintManager(), dc, rcExclude, rcExclude, rcClient, nShadowSize, kBrightnessNear,
                          kBrightnessFar, true, true, m_hWnd, hWndChild, prcChild);
    dc.RestoreDC(nSaved);
    nSaved = dc.SaveDC();
    dc.ExcludeClipRect(&rcExclude);
    CVzPopupBaseWnd::PaintBitmapShadow(dc, rcClient, nShadowSize, hWndChild, prcChild);
    dc.RestoreDC(nSaved);
}

// ---- Items ----

void CVzPopupMenuWnd::PaintItems(CDC& dc)
{
    if (IsButtonLayout()) {
        PaintItemsButtonLayout(dc);
        return;
    }
    CVzPaintManager* pPM = GetPaintManager();
    if (!pPM)
        return;
    VisibleItems items;
    BuildVisibleItems(&dc, items);
    const bool bHighlightRare = g_OptHighlightRarelyUsed;
    // In customize mode the menu paints its items itself, whatever the owner asked for.
    const bool bOwnerDraw = (m_dwTrackFlags & TPMX_OWNERDRAW) && !IsCustomizeMode();
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const VISIBLE& visible = items[i];
        const ITEM& item = m_arrItems[visible.m_nIndex];
        if (item.IsSeparator()) {
            // The item before is the previous visible one, not the previous one in m_arrItems, so
            // hidden items in between do not change the separator's look. The first visible item
            // has no predecessor.
            const bool bAfterToolButton =
                i > 0 && (m_arrItems[items[i - 1].m_nIndex].m_nFlagsA & ITEM::kA_ToolButton);
            if (bAfterToolButton) {
                pPM->PaintSeparator(dc, visible.m_rcBand, false, true, this);
            } else {
                // Tells the theme to leave out the icon column for file menus and for separators
                // that never count as rarely used.
                const bool bNoColumn = (item.m_nFlagsB & ITEM::kB_NeverRarelyUsed) || IsFileMenuStyle();
                pPM->PaintMenuSeparator(dc, visible.m_rcBand, item.m_nIconColumnWidth,
                                        bHighlightRare && (visible.m_nFlags & VISIBLE::kRarelyUsed),
                                        bNoColumn, this);
            }
            // Separators end here, so they are never offered to the owner through DrawItemData.
            continue;
        }
        BYTE nPaintFlags = bOwnerDraw ? kPaintOwnerDraw : 0;
        if (visible.m_nFlags & VISIBLE::kSubMenu)
            nPaintFlags |= kPaintSubMenu;
        // The neighbours' state goes along with the item's own. A sub-menu item in the middle of a
        // rarely used run gets 0x02 | 0x04 | 0x08 | 0x10 = 0x1E. With the option off none of the
        // three bits is set.
        if (bHighlightRare) {
            if (visible.m_nFlags & VISIBLE::kRarelyUsed)
                nPaintFlags |= kPaintRarelyUsed;
            if (visible.m_nFlags & VISIBLE::kPreviousRarelyUsed)
                nPaintFlags |= kPaintPreviousRarelyUsed;
            if (visible.m_nFlags & VISIBLE::kNextRarelyUsed)
                nPaintFlags |= kPaintNextRarelyUsed;
        }
        PaintItem(dc, visible, nPaintFlags);
    }
    // A second pass over the list, so that no item painted later can cover the marks of the one
    // before it.
    if (IsCustomizeMode())
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            PaintCustomizeMarks(dc, items[i]);
}

void CVzPopupMenuWnd::PaintItemsButtonLayout(CDC& dc)
{
    CVzPaintManager* pPM = GetPaintManager();
    if (!pPM)
        return;
    VisibleItems items;
    BuildVisibleItems(&dc, items);
    CVzPopupMenuWnd* pTop = GetSite().GetTopMenu();
    // The owner-draw flag is read from the top menu here; if there is none, the items are painted
    // by the theme.
    const bool bOwnerDraw = pTop && (pTop->m_dwTrackFlags & TPMX_OWNERDRAW) && !IsCustomizeMode();
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const VISIBLE& visible = items[i];
        const ITEM& item = m_arrItems[visible.m_nIndex];
        if (item.IsSeparator()) {
            pPM->PaintSeparator(dc, visible.m_rcBand, false, true, this);
            continue;
        }
        BYTE nPaintFlags = bOwnerDraw ? kPaintOwnerDraw : 0;
        if (visible.m_nFlags & VISIBLE::kSubMenu)
            nPaintFlags |= kPaintSubMenu;
        // The layout's suppression bits are added to the others: an owner-drawn in-place edit
        // without a sub-menu gets 0x01 | 0x20 | 0x40 = 0x61.
        PaintItem(dc, visible, BYTE(nPaintFlags | ButtonLayoutPaintFlags(item)));
    }
}

BYTE CVzPopupMenuWnd::ButtonLayoutPaintFlags(const MENUITEMDATA& item) const
{
    // Both parts are suppressed for an edit field. Its content still shows, because PaintItem
    // hands it over as m_sInplaceEditText without looking at these bits.
    if (item.IsInplaceEdit())
        return kPaintNoIcon | kPaintNoText;
    // The text is dropped only if the item has an icon object to show in its place.
    if ((item.m_nFlagsC & ITEM::kC_ImageOnly) && item.GetIcon())
        return kPaintNoText;
    return 0;
}

// Draws the parent's item a second time, on the sub-menu's DC, so that item and sub-menu look
// joined. The cookie carries the item's index in the parent, and the drawing state is the
// parent's.
void CVzPopupMenuWnd::stat_PaintParentItem(LPARAM lCookie, CDC& dc, CVzPopupBaseWnd* pPopup,
                                           const RECT& rcExclude, int /*nCombineSide*/)
{
    // Yields null for a null popup or one of another class, and the guard below then leaves the DC
    // untouched.
    auto* pSub = DYNAMIC_DOWNCAST(CVzPopupMenuWnd, pPopup);
    CVzPopupMenuWnd* pParent = pSub ? pSub->m_pParentMenu : nullptr;
    const int nIndex = int(lCookie);
    if (!pParent || !pParent->IsIndexValid(nIndex) || !pSub->m_hWnd)
        return;
    VISIBLE visible;
    visible.m_nIndex = nIndex;
    visible.m_nFlags = VISIBLE::kSubMenu;
    // Both rectangles come back in the parent's coordinates and must be moved together, or the
    // content would drift out of its band.
    if (!pParent->GetItemRect(nIndex, visible.m_rcBand, false) ||
        !pParent->GetItemRect(nIndex, visible.m_rcInner, true))
        return;
    // The exclude area is the item's band with the parent's left area in front: they share the right and
    // top edges.
    RECT rcTarget = rcExclude;
    pSub->ScreenToClient(&rcTarget);
    // Aligns the right and top edges. For a band with right 200 and top 40 and a target with right
    // 0 and top 4, dx is -200 and dy is -36; a band's left of 30 becomes -170.
    const int dx = rcTarget.right - visible.m_rcBand.right, dy = rcTarget.top - visible.m_rcBand.top;
    ::OffsetRect(&visible.m_rcBand, dx, dy);
    ::OffsetRect(&visible.m_rcInner, dx, dy);
    CVzPopupMenuWnd* pTop = GetSite().GetTopMenu();
    BYTE nPaintFlags = kPaintSubMenu;
    if (pTop && (pTop->m_dwTrackFlags & TPMX_OWNERDRAW))
        nPaintFlags |= kPaintOwnerDraw;
    const ITEM& item = pParent->m_arrItems[nIndex];
    // The parent's layout decides, not the sub-menu's, because the item belongs to the parent.
    if (pParent->IsButtonLayout())
        nPaintFlags |= pParent->ButtonLayoutPaintFlags(item);
    RECT rcSubClient;
    pSub->GetPopupClientRect(rcSubClient);
    const int nSaved = dc.SaveDC();
    // The item's band may reach into the sub-menu, whose own picture must not be painted over.
    dc.ExcludeClipRect(&rcSubClient);
    pParent->PaintItem(dc, visible, nPaintFlags);
    dc.RestoreDC(nSaved);
}

void CVzPopupMenuWnd::PaintToolButtonItem(CDC& dc, const VisibleItemDefinition_t& visible, bool bNoText,
                                          CVzCmdIcon* pIcon)
{
    CVzPaintManager* pPM = GetPaintManager();
    const ITEM& item = m_arrItems[visible.m_nIndex];
    const CString strText = bNoText ? CString() : item.GetText();
    // A sub-menu object alone is not enough; it counts as open only while its window exists and is
    // visible.
    const bool bSubMenuOpen = item.m_pSubMenu && item.m_pSubMenu->GetSafeHwnd() &&
                              ::IsWindowVisible(item.m_pSubMenu->GetSafeHwnd());
    // Like a tool-bar button: flat with a border, the background shown only while it is hot.
    const bool bHover = item.IsCurrent() || bSubMenuOpen;
    // The last argument is true for a disabled or cold button. An enabled item whose sub-menu is
    // open counts as hot even when it is not the current one, so the argument is false for it.
    CVzPaintManager::PAINTPUSHBUTTONDATA data(
        this, true, visible.m_rcInner, strText, pIcon, true, bHover, false,
        (item.m_nFlagsB & ITEM::kB_Indeterminate) != 0, item.IsEnabled(), true, false, false,
        kToolButtonTextAlignment, HFONT((item.m_nFlagsA & ITEM::kA_Bold) ? pPM->fontBold.GetSafeHandle() : nullptr),
        item.IsSubMenu(), UINT(item.GetEffectiveCmdId()), !item.IsEnabled() || !bHover);
    data.m_bChecked = (item.m_nFlagsB & ITEM::kB_Checked) != 0;
    data.m_bPushedDropDown = bSubMenuOpen;
    pPM->PaintPushButton(dc, data);
}

// Offers the item to the owner first, then settles icon and text, and ends in one of two theme
// calls: a push button for tool-button items, a menu item for the rest.
void CVzPopupMenuWnd::PaintItem(CDC& dc, const VisibleItemDefinition_t& visible, BYTE nPaintFlags)
{
    CVzPaintManager* pPM = GetPaintManager();
    ITEM& item = m_arrItems[visible.m_nIndex];
    if (nPaintFlags & kPaintOwnerDraw) {
        // The owner sees the paint flags too, including those that suppress icon or text. Only a
        // true answer ends the painting here; otherwise the theme paints the item.
        DrawItemData draw{&dc, &visible.m_rcInner, &visible.m_rcBand, &item, this, nPaintFlags};
        if (draw.Notify())
            return;
    }
    const bool bNoText = (nPaintFlags & kPaintNoText) != 0;
    CVzCmdIcon* pIcon = (nPaintFlags & kPaintNoIcon) ? nullptr : item.GetIcon();
    CVzCmdIcon iconLarge;
    // An empty icon counts as none, so the scaling below never works on it.
    if (pIcon && pIcon->IsEmpty())
        pIcon = nullptr;
    // Painted at the size the item was measured for.
    if (pIcon && g_OptLargeIcons) {
        const SIZE size = pIcon->GetSize();
        // Twice the size each way, so a 16 by 16 icon becomes 32 by 32. The copy is declared at
        // function level because pIcon points to it until the theme has painted; the item's own
        // icon stays unchanged.
        iconLarge.AssignScaled(*pIcon, {size.cx * 2, size.cy * 2});
        pIcon = &iconLarge;
    }
    // An in-place edit skips this branch even when flagged as a tool button, since only the menu
    // item record below carries the field's rectangle and text.
    if ((item.m_nFlagsA & ITEM::kA_ToolButton) && !item.IsInplaceEdit()) {
        PaintToolButtonItem(dc, visible, bNoText, pIcon);
        return;
    }
    const CString strText = bNoText ? CString() : item.GetText();
    // The shortcut text disappears together with the item's text, or alone through the track flag.
    const CString strAccel =
        (bNoText || (m_dwTrackFlags & TPMX_HIDE_ACCEL_TEXT)) ? CString() : item.GetAccelText();
    const bool bSubMenuOpen = item.m_pSubMenu && item.m_pSubMenu->GetSafeHwnd() &&
                              ::IsWindowVisible(item.m_pSubMenu->GetSafeHwnd());
    CVzPaintManager::PAINTMENUITEMDATA data(
        this, visible.m_rcInner, visible.m_rcBand, item.m_nIconColumnWidth, strText, strAccel, pIcon,
        (nPaintFlags & kPaintSubMenu) != 0, item.IsCurrent(), (item.m_nFlagsB & ITEM::kB_Checked) != 0,
        (item.m_nFlagsB & ITEM::kB_Radio) != 0, (item.m_nFlagsB & ITEM::kB_Indeterminate) != 0,
        item.IsEnabled(), (nPaintFlags & kPaintRarelyUsed) != 0,
        (nPaintFlags & kPaintPreviousRarelyUsed) != 0, (nPaintFlags & kPaintNextRarelyUsed) != 0,
        UINT(item.GetEffectiveCmdId()),
        HFONT((item.m_nFlagsA & ITEM::kA_Bold) ? pPM->fontBold.GetSafeHandle() : nullptr));
    data.m_bLargeItem = (item.m_nFlagsB & ITEM::kB_Large) != 0;
    // A split item shows its drop-down part apart; the part is hot while its sub-menu opens or is open.
    data.m_bSplitArrow = item.IsSplit();
    // Covers the wait before the sub-menu opens as well, so the part does not flicker between the
    // pending state and the open window.
    data.m_bHotDropDownPart = item.IsSplit() && (bSubMenuOpen || m_nPendingIndex == visible.m_nIndex);
    data.m_sSecondLineText = item.m_sExtendedText;
    // The field's text shows while its edit window is hidden.
    if (item.IsInplaceEdit()) {
        item.GetContentRect(data.m_rcInplaceEdit, visible.m_rcInner, IsRightToLeft());
        data.m_sInplaceEditText = item.GetInplaceEditText();
    }
    if (item.HasToggleCallback() && !IsHelpMode()) {
        data.m_bToggleBox = 1;
        data.m_bToggledOn = (item.m_nFlagsC & ITEM::kC_ToggleOn) != 0;
    }
    // An open sub-menu keeps its item highlighted.
    if (bSubMenuOpen)
        data.m_bSelected = 1;
    // The fields set after the constructor, m_bSelected among them, take effect only because this
    // call comes last.
    pPM->PaintMenuItem(dc, data);
}

// ---- Special areas ----

void CVzPopupMenuWnd::PaintSpecialAreas(CDC& dc, POINT ptCursor)
{
    // The file buttons take their state from the current index, not from the cursor position
    // passed in here.
    VzPopupMenuFileButtons::Paint(*this, dc, m_nCurrentIndex);
    CVzPaintManager* pPM = GetPaintManager();
    // The tear-off bar is hot and pushed under the cursor, but never while the menu is customized.
    if (HasTearOffBar()) {
        // Uses the real cursor position. The point is moved far off only after this bar is
        // painted, so a running tear-off does not cool it.
        const bool bHover = ::PtInRect(&m_rcTearOffBar, ptCursor) && !IsCustomizeMode();
        pPM->PaintMenuTearOffBar(dc, m_rcTearOffBar, bHover, bHover, this);
    }
    // No hover look on the buttons while a tear-off drags the menu away.
    if (g_CurrentTearOff)
        ptCursor = {-32767, -32767};
    // PtInRect leaves out the right and bottom edges, so a cursor exactly on them gives no hover
    // look. The same result serves as hot and as pushed.
    if (m_nMenuState & kStateExpandButton) {
        const bool bHover = ::PtInRect(&m_rcExpandButton, ptCursor) != FALSE;
        pPM->PaintMenuExpandButton(dc, m_rcExpandButton, bHover, bHover, this);
    }
    if (!(m_nMenuState & kStateScrolling))
        return;
    // A button shows pressed while the scroll timer runs its way.
    if (m_nScrollOffset != 0)
        pPM->PaintMenuScrollButton(dc, ::PtInRect(&m_rcScrollUp, ptCursor) != FALSE, m_nScrollDelta > 0, true,
                                   m_rcScrollUp, this);
    // Zero and the minimum are the two ends of the scroll range. With a minimum of -120, offset 0
    // shows only the down button, -60 shows both and -120 only the up button.
    if (m_nScrollOffset != GetMinScrollOffset())
        pPM->PaintMenuScrollButton(dc, ::PtInRect(&m_rcScrollDown, ptCursor) != FALSE, m_nScrollDelta < 0,
                                   false, m_rcScrollDown, this);
}
