// Tabs of the visual-style look: the system's tab item turned to every strip, text in the system
// colours, the band edge in the edit border colour. Grouped strips and a system without visual styles
// keep the classic look.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/ops/tabs/VzStudioTabContent.h"

#include <algorithm>
#include <vssym32.h>

namespace {

// Draws tab items, the band behind them and the window border with system theme parts, and answers
// the size, gap and hover queries for the same strips. Painting an item first resolves its state
// into a TabItemContext, then draws the system tab part for that state, and last hands text, icon
// and close button to the shared Studio content painter. Drawing and measuring have to agree on
// when the system look applies, so the methods repeat the AreControlsStyled test, and most also
// test for a grouped or OneNote strip. The theme object used for the edge colour is shared through
// g_PaintManagerHolder and is opened and closed within one call.
constexpr int kGrow = 2, kToPage = 2, kContentInset = 2, kAlongExtra = 4, kDefaultItemHeight = 18;
constexpr int kEditBorderPart = 1, kEditBorderState = 0;

} // namespace

void CVzPaintManagerNativeXP::PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz,
                                           bool bSelected, bool bCenteredText, bool bGroupedMode,
                                           bool bInGroupActive, bool bInvertedVerticalText,
                                           const RECT& rcItem, int cxText, int cyText, CFont* pFont,
                                           LPCWSTR sText, CVzCmdIcon* pIcon, CObject* pHelperSrc,
                                           LPARAM lParam, COLORREF clrText, COLORREF clrBk,
                                           COLORREF clrBorderLight, COLORREF clrBorderDark,
                                           COLORREF clrBorderDarkest, bool bOnGlass)
{
    // Grouped strips leave here, so the code below can pass false for both group arguments of
    // MakeStudioContent.
    if (bGroupedMode || !AreControlsStyled()) {
        CVzPaintManager::PaintTabItem(dc, rcTabItemsArea, bTopLeft, bHorz, bSelected, bCenteredText,
                                      bGroupedMode, bInGroupActive, bInvertedVerticalText, rcItem, cxText,
                                      cyText, pFont, sText, pIcon, pHelperSrc, lParam, clrText, clrBk,
                                      clrBorderLight, clrBorderDark, clrBorderDarkest, bOnGlass);
        return;
    }
    TabItemContext context;
    const bool bSelectedColors =
        VzTabs::ResolveTabItemColors(context, bSelected, pHelperSrc, lParam, clrText, clrBk);
    // 0 is a top strip, 1 bottom, 2 left and 3 right; the shifts of the part and of the close
    // button below depend on this numbering.
    const int o = bHorz ? (bTopLeft ? 0 : 1) : (bTopLeft ? 2 : 3);
    // A selected item grows across the strip; along it only toward neighbours its tab window has.
    RECT r = rcItem;
    // A horizontal item at (10, 0, 60, 20) with neighbours on both sides becomes (8, -2, 62, 22);
    // as the first item it keeps its left edge at 10. Growth follows bSelected, while the part's
    // state further down follows bSelectedColors.
    if (bSelected) {
        (bHorz ? (r.top -= kGrow, r.bottom += kGrow) : (r.left -= kGrow, r.right += kGrow));
        if (context.bHasItemBefore)
            (bHorz ? r.left : r.top) -= kGrow;
        if (context.bHasItemAfter)
            (bHorz ? r.right : r.bottom) += kGrow;
    }
    const bool bTint = context.clrTint != kNoColor;
    RECT rcPart = r;
    // Only the skin moves, two pixels toward the page, and only on top and left strips without a
    // tint. The content is laid out from r, so text and icon stay where they are.
    if (!bTint && o == 0)
        ::OffsetRect(&rcPart, 0, kToPage);
    else if (!bTint && o == 2)
        ::OffsetRect(&rcPart, kToPage, 0);
    const int nState =
        VzTabs::SystemTabState(context.bEnabled, bSelectedColors, context.bPressed, context.bHover);
    VzTabs::PaintSystemTabPart(dc, WindowOfSource(pHelperSrc), rcPart, o, nState, context.clrTint);

    // The inset equals the growth, so across the strip a selected item's content has exactly the
    // extent of rcItem, while an unselected one starts two pixels inside it.
    RECT rcContent = r;
    ::InflateRect(&rcContent, -kContentInset, -kContentInset);
    // The system's colours, not the theme's table.
    const COLORREF text =
        clrText != kNoColor ? clrText : ::GetSysColor(context.bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    VzTabs::StudioContent content =
        VzTabs::MakeStudioContent(context, rcContent, bHorz, bCenteredText, false, false,
                                  bInvertedVerticalText, cxText, cyText, pFont, sText, pIcon, text);
    // The icon's area: its size at the content's start, centred across, kept a pixel inside the content.
    RECT rcIcon = rcContent;
    // Without an icon the area stays the whole content rectangle.
    if (content.pIcon) {
        const SIZE icon = content.pIcon->GetSize();
        const RECT& c = rcContent;
        // With content from 0 to 20 across and a 16-pixel icon, the area runs from (0 + 20 - 16) /
        // 2 = 2 to (0 + 20 + 16) / 2 = 18.
        rcIcon = bHorz ? RECT{c.left, (c.top + c.bottom - icon.cy) / 2, c.left + icon.cx,
                              (c.top + c.bottom + icon.cy) / 2}
                       : RECT{(c.left + c.right - icon.cx) / 2, c.top, (c.left + c.right + icon.cx) / 2,
                              c.top + icon.cy};
        // The icon area begins flush with the content along the strip, so this limit always trims
        // its first pixel there: a 16-pixel icon at 0 gets the area 1 to 16. The other limits act
        // only on an icon nearly as large as the content or larger.
        rcIcon.left = std::max(rcIcon.left, c.left + 1);
        rcIcon.top = std::max(rcIcon.top, c.top + 1);
        rcIcon.right = std::min(rcIcon.right, c.right - 1);
        rcIcon.bottom = std::min(rcIcon.bottom, c.bottom - 1);
    }
    // The content keeps a pointer to this local rectangle, so it must be painted before the method
    // returns and must not be stored.
    content.prcIconArea = &rcIcon;
    content.bCenterIconAlone = true;
    content.bCloseEndsVerticalText = true;
    // The close button moves away from the page on bottom and right strips.
    if (o == 1)
        ::OffsetRect(&content.rcClose, 0, 2);
    else if (o == 3)
        ::OffsetRect(&content.rcClose, 2, 0);
    VzTabs::PaintStudioContent(dc, *this, content);
}

bool CVzPaintManagerNativeXP::IsTabItemHoverTracked(CObject* pTabWnd, LPARAM lParam)
{
    // Uses the same two conditions under which PaintTabItem draws the system part, the only path
    // here that shows a hovered state.
    return AreControlsStyled() && !VzTabs::IsGroupedStrip(pTabWnd);
}

void CVzPaintManagerNativeXP::AdjustTabItemSize(CObject* pTabWnd, LPARAM nItem, CDC& dc, SIZE& size)
{
    if (!AreControlsStyled() || VzTabs::IsGroupedStrip(pTabWnd))
        return;
    // The measured thickness is replaced, not enlarged: the system's tab height counts, with 18
    // passed as the default. Along the strip the measured length stays and gains four pixels.
    VzTabs::SetAcross(pTabWnd, size, VzTabs::SystemTabItemHeight(dc, WindowOfSource(pTabWnd), kDefaultItemHeight));
    VzTabs::AddAlongAcross(pTabWnd, size, kAlongExtra, 0);
}

void CVzPaintManagerNativeXP::PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                                 const RECT& rcTabNearBorderArea, int nOrientation,
                                                 bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam)
{
    // A null source goes to the base as well, since the steps below look for a window behind it.
    if (bGroupedMode || !AreControlsStyled() || !pHelperSrc) {
        CVzPaintManager::PaintTabClientArea(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea, nOrientation,
                                            bGroupedMode, pHelperSrc, lParam);
        return;
    }
    if (VzTabs::IsTabWindow(pHelperSrc))
        PaintWindowBackground(true, dc, DYNAMIC_DOWNCAST(CWnd, pHelperSrc), lParam);
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    HWND hWnd = WindowOfSource(pHelperSrc);
    // A source without a window borrows the desktop window to open the theme. If the EDIT theme
    // can't be opened, the background stays and no edge line is drawn.
    if (!uxTheme.OpenThemeForWindow(hWnd ? hWnd : ::GetDesktopWindow(), L"EDIT"))
        return;
    COLORREF color = 0;
    const HRESULT hr = uxTheme.GetThemeColor(kEditBorderPart, kEditBorderState, TMT_BORDERCOLOR, &color);
    // Closed before the result is looked at, so the shared theme object is released whether or not
    // the colour was found.
    uxTheme.CloseCurrentTheme(false);
    // color is still 0 when the lookup fails; without this test the edge would come out black.
    if (hr == S_OK)
        VzTabs::FillEdgeLine(dc, rcTabNearBorderArea, nOrientation, color);
}

void CVzPaintManagerNativeXP::PaintTabNcBorder(CDC& dc, const RECT& rcWindow, CObject* pHelperSrc,
                                               LPARAM lParam)
{
    if (!AreControlsStyled() || !VzTabs::IsTabWindow(pHelperSrc) || VzTabs::IsOneNoteStrip(pHelperSrc))
        CVzPaintManager::PaintTabNcBorder(dc, rcWindow, pHelperSrc, lParam);
    PaintWindowBackground(false, dc, DYNAMIC_DOWNCAST(CWnd, pHelperSrc), lParam);
}

void CVzPaintManagerNativeXP::QueryTabItemLayoutMetrics(CObject* pTabWnd, int& nFirstItemOffset,
                                                        int& nStripExtra, int& nEdgeMargin)
{
    if (!AreControlsStyled() || VzTabs::IsGroupedStrip(pTabWnd)) {
        CVzPaintManager::QueryTabItemLayoutMetrics(pTabWnd, nFirstItemOffset, nStripExtra, nEdgeMargin);
        return;
    }
    // The system look asks for no offset, strip extra or margin. All three outputs are set, so the
    // caller's earlier values don't survive.
    nFirstItemOffset = nStripExtra = nEdgeMargin = 0;
}

bool CVzPaintManagerNativeXP::QueryTabStripPageGap(int& nGap, int nOrientation, CObject* pTabWnd)
{
    // A grouped strip isn't singled out here, unlike in the item metrics: it also gets the
    // one-pixel gap as long as the controls are styled.
    if (!AreControlsStyled() || VzTabs::IsOneNoteStrip(pTabWnd))
        return CVzPaintManager::QueryTabStripPageGap(nGap, nOrientation, pTabWnd);
    nGap = 1;
    return true;
}
