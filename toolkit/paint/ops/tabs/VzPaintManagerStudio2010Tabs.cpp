// Tabs of the Studio 2010 look: each item is the skin of its state row and orientation, drawn by the
// theme itself; the band behind the items has the selected top tab's lower colour.
#include "toolkit/bars/tabs/VzThemedTabCtrl.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButton.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"
#include "toolkit/paint/ops/tabs/VzTabItemContext.h"

namespace {

// Draws a tab item from a table of skin records, looked up by a state row and an orientation.
// PaintTabItem picks the row from the resolved item context, blends the record's bitmap, and
// leaves text, icon and close button to the shared painter. PaintTabClientArea reads the same
// table, so the band behind the items follows the selected tab's record. In high contrast the
// item, its size, the metrics and the client area go back to the Studio 2005 theme, and the border
// to the XP theme; these tests have to agree, or items are measured for one look and painted in
// another.
constexpr int kRowDisabled = 0, kRowNormal = 1, kRowGrouped = 2, kRowHover = 3, kRowSelected = 4,
              kRowSelectedPage = 5;
constexpr int kAlongExtra = 4, kAcrossExtra = 2;

} // namespace

void CVzPaintManagerStudio2010::PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz,
                                             bool bSelected, bool bCenteredText, bool bGroupedMode,
                                             bool bInGroupActive, bool bInvertedVerticalText,
                                             const RECT& rcItem, int cxText, int cyText, CFont* pFont,
                                             LPCWSTR sText, CVzCmdIcon* pIcon, CObject* pHelperSrc,
                                             LPARAM lParam, COLORREF clrText, COLORREF clrBk,
                                             COLORREF clrBorderLight, COLORREF clrBorderDark,
                                             COLORREF clrBorderDarkest, bool bOnGlass)
{
    // The tabs of a ribbon bar keep the Studio 2005 look.
    const auto* pTabPage = pHelperSrc ? DYNAMIC_DOWNCAST(CVzRibbonButtonTabPage, pHelperSrc) : nullptr;
    // Null when the source is no ribbon tab page or the page has no bar. A tab page on a bar that
    // is not a ribbon bar goes on to the skins below.
    const CVzControlBar* pTabBar = pTabPage ? pTabPage->GetBar() : nullptr;
    if (IsHighContrast() || (pTabBar && pTabBar->IsKindOf(RUNTIME_CLASS(CVzRibbonBar)))) {
        CVzPaintManagerStudio2005::PaintTabItem(
            dc, rcTabItemsArea, bTopLeft, bHorz, bSelected, bCenteredText, bGroupedMode, bInGroupActive,
            bInvertedVerticalText, rcItem, cxText, cyText, pFont, sText, pIcon, pHelperSrc, lParam, clrText,
            clrBk, clrBorderLight, clrBorderDark, clrBorderDarkest, bOnGlass);
        return;
    }
    TabItemContext context;
    const bool bSelectedColors =
        VzTabs::ResolveTabItemColors(context, bSelected, pHelperSrc, lParam, clrText, clrBk);
    // The first match wins, so the order sets the priority. A disabled item shows no hover, a
    // grouped one shows hover but not selection, and a selected ungrouped tab under the mouse gets
    // row 4 rather than row 3.
    const int row = !context.bEnabled                       ? kRowDisabled
                    : bGroupedMode                          ? (context.bHover ? kRowHover : kRowGrouped)
                    : pTabPage && pTabPage->IsSelectedTab() ? kRowSelectedPage
                    : bSelectedColors                       ? kRowSelected
                    : context.bHover                        ? kRowHover
                                                            : kRowNormal;
    // Picks the skin only; a grouped item on a top strip uses orientation 1. The shared painter
    // below still gets the original bHorz and bTopLeft.
    const int o = TabOrientation(bHorz, bTopLeft, bGroupedMode);
    const TabPartRecord& part = GetTabPart(row, o);
    // The mask drops the top byte, which a COLORREF must not carry: 0xFF123456 becomes 0x00123456.
    // A record without a text colour gives black.
    COLORREF text = part.clrText == TabPartRecord::kNone ? RGB(0, 0, 0) : COLORREF(part.clrText & 0x00FFFFFF);
    // A text colour from the caller or from a dynamic bar counts only together with a tint;
    // otherwise the record's colour stays.
    if (context.clrTint != kNoColor && clrText != kNoColor)
        text = clrText;
    // Without a bitmap no background is drawn, but the content still is.
    if (!part.bmpSkin.IsEmpty()) {
        RECT rcDest = rcItem;
        (o < 2 ? rcDest.right : rcDest.bottom) -= 1;
        // The whole bitmap is the source, and rcPadding marks the borders of its nine parts.
        const SIZE size = part.bmpSkin.GetSize();
        VzTabs::DrawTabSkin(dc, part.bmpSkin, rcDest, RECT{0, 0, size.cx, size.cy}, part.rcPadding,
                            context.clrTint, bOnGlass);
    }
    // Gets the full rcItem, not the shortened rcDest, and kNoColor for the background and the
    // three borders.
    stat_PaintTabItemImpl(dc, rcTabItemsArea, bTopLeft, bHorz, bSelected, context.bEnabled, bCenteredText,
                          bGroupedMode, bInGroupActive, bInvertedVerticalText, context.DrawsIcon(pIcon),
                          rcItem, cxText, cyText, pFont, sText, context.bNoPrefix, pIcon, context.pCloseIcon,
                          context.nCloseState, context.rcClose, text, kNoColor, kNoColor, kNoColor, kNoColor,
                          context.bTabWindowItem, pHelperSrc, bOnGlass);
}

bool CVzPaintManagerStudio2010::IsTabItemHoverTracked(CObject* pTabWnd, LPARAM lParam)
{
    // Row 3 exists for hovered items, so they need a repaint when the mouse enters or leaves.
    return !IsHighContrast();
}

void CVzPaintManagerStudio2010::AdjustTabItemSize(CObject* pTabWnd, LPARAM nItem, CDC& dc, SIZE& size)
{
    if (IsHighContrast()) {
        CVzPaintManagerStudio2005::AdjustTabItemSize(pTabWnd, nItem, dc, size);
        return;
    }
    // Adds to the measured size instead of replacing it: 80 x 20 becomes 84 x 22 on a horizontal
    // strip, and 20 x 80 becomes 22 x 84 on a vertical one.
    VzTabs::AddAlongAcross(pTabWnd, size, kAlongExtra, kAcrossExtra);
}

void CVzPaintManagerStudio2010::PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                                   const RECT& rcTabNearBorderArea, int nOrientation,
                                                   bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam)
{
    CVzThemedTabCtrl* pTabCtrl = pHelperSrc ? DYNAMIC_DOWNCAST(CVzThemedTabCtrl, pHelperSrc) : nullptr;
    // A null source also ends up here, because IsTabWindow is false for null; below this point
    // pHelperSrc is set.
    if (IsHighContrast() || (!VzTabs::IsTabWindow(pHelperSrc) && !pTabCtrl)) {
        CVzPaintManagerStudio2005::PaintTabClientArea(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea,
                                                      nOrientation, bGroupedMode, pHelperSrc, lParam);
        return;
    }
    PaintWindowBackground(true, dc, DYNAMIC_DOWNCAST(CWnd, pHelperSrc), lParam);
    // The system tab control's items stand on the document background down to the band.
    if (pTabCtrl) {
        // Reaches from the top of the items to the top of the band. It is empty when the band
        // starts at or above the items' top, and is then skipped.
        const RECT rcDocument = {rcTabItemsArea.left, rcTabItemsArea.top, rcTabItemsArea.right,
                                 rcTabNearBorderArea.top};
        if (!::IsRectEmpty(&rcDocument)) {
            CVzMemoryDC buffer(&dc, &rcDocument);
            PaintDocumentBackground(buffer, pTabCtrl, lParam);
        }
    }
    // Grouped strips have no band, so they end with the backgrounds.
    if (bGroupedMode)
        return;
    // Only the colour counts: the alpha byte the record stores is ignored.
    const DWORD band = GetTabPart(kRowSelected, 0).clrLowerBottom;
    // Painted last, over the backgrounds. The colour comes from orientation 0 whatever
    // nOrientation is, and a record without one leaves the background visible.
    if (band != TabPartRecord::kNone)
        dc.FillSolidRect(&rcTabNearBorderArea, COLORREF(band & 0x00FFFFFF));
}

void CVzPaintManagerStudio2010::PaintTabNcBorder(CDC& dc, const RECT& rcWindow, CObject* pHelperSrc,
                                                 LPARAM lParam)
{
    // Gives null for a null source as well as for an object that is no window, and both go to the
    // XP border.
    CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, pHelperSrc);
    if (IsHighContrast() || !pWnd)
        CVzPaintManagerXP::PaintTabNcBorder(dc, rcWindow, pHelperSrc, lParam);
    else
        PaintWindowBackground(false, dc, pWnd, lParam);
}

bool CVzPaintManagerStudio2010::PaintMdiClientNcArea(CDC& dc, const RECT& rcWindow, const RECT& rcClient,
                                                     const RECT& rcWindowOriginal, HWND hWndMdiClient,
                                                     CObject* pHelperSrc, LPARAM lParam)
{
    // FromHandle may return a temporary CWnd, which must not be kept beyond the current message.
    PaintWindowBackground(false, dc, CWnd::FromHandle(hWndMdiClient), lParam);
    return true;
}

void CVzPaintManagerStudio2010::QueryTabItemLayoutMetrics(CObject* pTabWnd, int& nFirstItemOffset,
                                                          int& nStripExtra, int& nEdgeMargin)
{
    if (IsHighContrast()) {
        CVzPaintManagerStudio2005::QueryTabItemLayoutMetrics(pTabWnd, nFirstItemOffset, nStripExtra,
                                                             nEdgeMargin);
        return;
    }
    // These values hold for grouped and ungrouped strips alike.
    nFirstItemOffset = 4;
    nStripExtra = 4;
    nEdgeMargin = 2;
}
