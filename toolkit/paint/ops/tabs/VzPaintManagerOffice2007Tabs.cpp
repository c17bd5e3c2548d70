// Tabs of the Office 2007 and 2010 looks: each item is a frame of its orientation's skin (the content
// then drawn by the shared painter), with a separator skin at its trailing end; the band behind the
// items is the tab-area skin. High contrast keeps the XP look.
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/ribbon/buttons/VzRibbonButton.h"
#include "toolkit/paint/ops/tabs/VzTabItemContext.h"

#include <algorithm>

namespace {

// Paints tab items, the band, the scroll and close glyphs and the border from skin images and
// colours that the loaded theme keeps in members indexed by orientation. An item goes through
// state resolution, the choice of text colour and frame, the skin, the shared content painter and
// finally the separator, each step drawing over the one before. An empty image or a negative frame
// number means the theme lacks that part, and the step is skipped. The methods test for high
// contrast first and then hand over to an older look or leave the size unchanged, so painting and
// measuring switch together.
constexpr int kColorTextDisabled = 1017, kColorTabNcBorder = 3001;
// Item frames keep 3 pixels of their skin free of content; measured items grow by twice that.
constexpr int kContentInset = 3, kSizeExtra = 6;
// The one theme whose top-strip separators end higher (Office 2007 Release 2 Obsidian).
constexpr UINT kThemeNameR2Obsidian = 29759, kThemeNameR3Obsidian = 29762, kThemeNameOffice2010Black = 29767;
constexpr UINT kThemeNameR1 = 29757;
constexpr COLORREF kObsidianGlyph = RGB(0xFF, 0xFF, 0xFF), kOffice2010BlackGlyph = RGB(0xDC, 0xDC, 0xDC);
constexpr COLORREF kDarkGlyphDisabled = RGB(0x8D, 0x8D, 0x8D);

// Gives the source rectangle for skins that hold one picture instead of a stack of frames.
RECT WholeImage(const CVzBitmap& image)
{
    const SIZE size = image.GetSize();
    return {0, 0, size.cx, size.cy};
}

} // namespace

// ---- Items ----

void CVzPaintManagerOffice2007_Impl::PaintTabItem(
    CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz, bool bSelected, bool bCenteredText,
    bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText, const RECT& rcItem, int cxText,
    int cyText, CFont* pFont, LPCWSTR sText, CVzCmdIcon* pIcon, CObject* pHelperSrc, LPARAM lParam,
    COLORREF clrText, COLORREF clrBk, COLORREF clrBorderLight, COLORREF clrBorderDark,
    COLORREF clrBorderDarkest, bool bOnGlass)
{
    if (IsHighContrast()) {
        CVzPaintManagerOffice2003::PaintTabItem(
            dc, rcTabItemsArea, bTopLeft, bHorz, bSelected, bCenteredText, bGroupedMode, bInGroupActive,
            bInvertedVerticalText, rcItem, cxText, cyText, pFont, sText, pIcon, pHelperSrc, lParam, clrText,
            clrBk, clrBorderLight, clrBorderDark, clrBorderDarkest, bOnGlass);
        return;
    }
    TabItemContext context;
    const bool bSelectedColors =
        VzTabs::ResolveTabItemColors(context, bSelected, pHelperSrc, lParam, clrText, clrBk);
    // In a grouped strip no item counts as selected here, so it gets neither the selected frame
    // nor the selected text colour. The content painter still receives the caller's bSelected.
    const bool bSel = bSelectedColors && !bGroupedMode;
    const int o = TabOrientation(bHorz, bTopLeft, bGroupedMode);

    // A theme without a glass colour has kNoColor in these members, and the text then falls
    // through to the ordinary colours below. A glass colour that is set applies to disabled items
    // too.
    COLORREF text = bOnGlass ? (bSel ? m_clrTabItemTextGlassSelected : m_clrTabItemTextGlass) : kNoColor;
    if (text == kNoColor) {
        text = context.bEnabled ? m_clrTabItemText : ColorByIndex(kColorTextDisabled);
        if (bSel && context.bEnabled)
            text = m_clrTabItemTextSelected;
    }
    // The caller's text colour counts only together with a tint; on an untinted item the skin's
    // own text colour stays, so that it fits the frame behind it.
    if (context.clrTint != kNoColor && clrText != kNoColor)
        text = clrText;

    // Pressed wins over hovered. A selected item that is pressed shows the plain selected frame,
    // not the hovered one.
    int n = bSel ? (context.bHover && !context.bPressed ? m_nTabFrameSelectedHover : m_nTabFrameSelected)
                 : (context.bPressed ? m_nTabFramePressed
                    : context.bHover ? m_nTabFrameHover
                                     : m_nTabFrameNormal);
    // The ribbon's selected tab page has frames of its own; without them it shows the hovered frame.
    const auto* pTabPage = pHelperSrc ? DYNAMIC_DOWNCAST(CVzRibbonButtonTabPage, pHelperSrc) : nullptr;
    const bool bSelectedPage = pTabPage && pTabPage->GetPage() && pTabPage->IsSelectedTab();
    const bool bPageFrames = bSelectedPage && !m_arrBmpTabItemSelected[o].IsEmpty();
    // Both image sets are cut with the same frame size and the same number n, so a set of page
    // frames has to match the ordinary set in frame height and order.
    CVzBitmap& frames = bPageFrames ? m_arrBmpTabItemSelected[o] : m_arrBmpTabItem[o];
    // The replacement is the hovered frame of the ordinary set, whatever state was chosen above,
    // even pressed.
    if (bSelectedPage && !bPageFrames)
        n = m_nTabFrameHover;
    // A theme can switch off one state by giving it a negative frame number; text and separator
    // are still drawn.
    if (!frames.IsEmpty() && n >= 0) {
        const SIZE frame = m_sizeTabItemFrame[o];
        // Frames are stacked from top to bottom: with frames 24 pixels high, frame 2 takes rows 48
        // to 72 of the image.
        const RECT rcSource = {0, n * frame.cy, frame.cx, (n + 1) * frame.cy};
        // The skin stops one pixel short of the trailing end, right on horizontal strips and
        // bottom on vertical ones. The separator below reaches the item's full edge and covers
        // that pixel.
        RECT rcDest = rcItem;
        (o < 2 ? rcDest.right : rcDest.bottom) -= 1;
        VzTabs::DrawTabSkin(dc, frames, rcDest, rcSource, m_rcTabItemPadding[o], context.clrTint, bOnGlass);
    }

    // Measured from rcItem and not from the shortened rcDest, so the text doesn't move with the
    // skin's missing pixel. The inset must stay half of what AdjustTabItemSize adds.
    RECT rcContent = rcItem;
    ::InflateRect(&rcContent, -kContentInset, -kContentInset);
    // Only the text colour is forwarded. The caller's border colours are dropped and kNoColor
    // stands in their place, as the frame is already drawn by the skin.
    stat_PaintTabItemImpl(dc, rcTabItemsArea, bTopLeft, bHorz, bSelected, context.bEnabled, bCenteredText,
                          bGroupedMode, bInGroupActive, bInvertedVerticalText, context.DrawsIcon(pIcon),
                          rcContent, cxText, cyText, pFont, sText, context.bNoPrefix, pIcon,
                          context.pCloseIcon, context.nCloseState, context.rcClose, text, kNoColor, kNoColor,
                          kNoColor, kNoColor, context.bTabWindowItem, pHelperSrc, bOnGlass);

    // Drawn last, so the separator lies over the skin and the content at the trailing end.
    CVzBitmap& separator = m_arrBmpTabSeparator[o];
    if (separator.IsEmpty())
        return;
    const SIZE size = m_sizeTabSeparator[o];
    RECT rc = rcItem;
    // The separator keeps its image's thickness along the strip and is stretched across it, ending
    // one pixel before the page side. For a top item at (10, 0, 80, 24) and a separator 2 wide the
    // result is (78, 0, 80, 23), or bottom 21 in the theme with the higher end.
    switch (o) {
    case 0:
        rc.left = rc.right - size.cx;
        rc.bottom -= GetThemeNameStringId() == kThemeNameR2Obsidian ? 3 : 1;
        break;
    case 1:
        rc.left = rc.right - size.cx;
        rc.top += 1;
        break;
    case 2:
        rc.top = rc.bottom - size.cy;
        rc.right -= 1;
        break;
    default:
        rc.top = rc.bottom - size.cy;
        rc.left += 1;
        break;
    }
    // A ribbon tab page fades its separator in and out itself.
    const BYTE nAlpha = pTabPage ? BYTE(std::clamp(pTabPage->GetTabSeparatorAlpha(), 0, 255)) : BYTE(255);
    VzTabs::DrawTabSkin(dc, separator, rc, WholeImage(separator), m_rcTabSeparatorPadding[o], kNoColor,
                        bOnGlass, nAlpha);
}

bool CVzPaintManagerOffice2007_Impl::IsTabItemHoverTracked(CObject* pTabWnd, LPARAM lParam)
{
    // Grouped strips are tracked too, because the frame choice in PaintTabItem shows hover without
    // regard to grouping.
    return !IsHighContrast();
}

void CVzPaintManagerOffice2007_Impl::AdjustTabItemSize(CObject* pTabWnd, LPARAM nItem, CDC& dc, SIZE& size)
{
    if (IsHighContrast())
        return;
    // Both sides grow whatever the strip's direction: a 50 by 16 item becomes 56 by 22, and the
    // inset of 3 on each side gives the content its 50 by 16 back.
    size.cx += kSizeExtra;
    size.cy += kSizeExtra;
}

// ---- Strip parts ----

void CVzPaintManagerOffice2007_Impl::PaintTabClientArea(CDC& dc, const RECT& rcClient,
                                                        const RECT& rcTabItemsArea,
                                                        const RECT& rcTabNearBorderArea, int nOrientation,
                                                        bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam)
{
    // This fallback goes to the XP class, while the flat form below falls back to the Office 2003
    // class.
    if (IsHighContrast()) {
        CVzPaintManagerXP::PaintTabClientArea(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea, nOrientation,
                                              bGroupedMode, pHelperSrc, lParam);
        return;
    }
    // The flat form's steps come first: the base flat look for other windows, the window background.
    CVzPaintManagerOffice2007_Impl::PaintTabClientAreaFlat(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea,
                                                           nOrientation, bGroupedMode, pHelperSrc, lParam);
    // A grouped strip ends with the flat look and gets no band skin.
    if (bGroupedMode)
        return;
    // The mask keeps the index within 0 to 3 for the per-orientation arrays.
    const int o = nOrientation & 3;
    RECT band = VzTabs::BandRect(rcClient, rcTabItemsArea, o, m_nTabItemShift[o]);
    CVzBitmap& image = m_arrBmpTabArea[o];
    if (image.IsEmpty())
        return;
    // The band is no thicker than the image, kept on the items' side.
    const SIZE size = image.GetSize();
    // With an image 24 pixels high, a top band from 0 to 30 is cut to 0 to 24, while one from 0 to
    // 20 stays and the image is squeezed into it. Bottom and right strips keep the far edge and
    // move the near one.
    switch (o) {
    case 0:
        band.bottom = std::min(band.bottom, band.top + size.cy);
        break;
    case 1:
        band.top = std::max(band.top, band.bottom - size.cy);
        break;
    case 2:
        band.right = std::min(band.right, band.left + size.cx);
        break;
    default:
        band.left = std::max(band.left, band.right - size.cx);
        break;
    }
    image.AlphaBlendNinePartsWhole(dc.m_hDC, band, m_rcTabAreaPadding[o], CVzBitmap::NinePartsStretch, true,
                                   false, 255);
}

void CVzPaintManagerOffice2007_Impl::PaintTabClientAreaFlat(CDC& dc, const RECT& rcClient,
                                                            const RECT& rcTabItemsArea,
                                                            const RECT& rcTabNearBorderArea, int nOrientation,
                                                            bool bGroupedMode, CObject* pHelperSrc,
                                                            LPARAM lParam)
{
    if (IsHighContrast()) {
        CVzPaintManagerOffice2003::PaintTabClientAreaFlat(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea,
                                                          nOrientation, bGroupedMode, pHelperSrc, lParam);
        return;
    }
    // There is no return here: a window that isn't a tab window gets the base look and then the
    // background below as well.
    if (!VzTabs::IsTabWindow(pHelperSrc))
        CVzPaintManager::PaintTabClientAreaFlat(dc, rcClient, rcTabItemsArea, rcTabNearBorderArea,
                                                nOrientation, bGroupedMode, pHelperSrc, lParam);
    // The qualified call runs the Office 2003 version directly, even if this class or a derived
    // one overrides PaintWindowBackground. A source that isn't a window skips the step.
    if (CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, pHelperSrc))
        CVzPaintManagerOffice2003::PaintWindowBackground(true, dc, pWnd, lParam);
}

void CVzPaintManagerOffice2007_Impl::PaintTabButton(CDC& dc, const RECT& rcButton, int nButtonCode,
                                                    bool bTopLeft, bool bHorz, bool bEnabled, bool bHover,
                                                    bool bPushed, bool bGroupedMode, CObject* pHelperSrc,
                                                    LPARAM lParam, bool bFlat)
{
    const UINT nName = GetThemeNameStringId();
    const bool bObsidian = nName == kThemeNameR2Obsidian || nName == kThemeNameR3Obsidian;
    const bool bBlack2010 = nName == kThemeNameOffice2010Black;
    // Only the three dark themes go on; the remaining themes use the Office 2003 buttons.
    if (IsHighContrast() || (!bObsidian && !bBlack2010)) {
        CVzPaintManagerOffice2003::PaintTabButton(dc, rcButton, nButtonCode, bTopLeft, bHorz, bEnabled,
                                                  bHover, bPushed, bGroupedMode, pHelperSrc, lParam, bFlat);
        return;
    }
    // The dark looks draw light glyphs, except inside a (light) pop-up menu.
    const bool bInMenu = VzTabs::IsKindOfNamed(pHelperSrc, "CVzPopupMenuWnd");
    // Disabled is tested first, so a disabled button is grey inside a pop-up menu too.
    const COLORREF clrGlyph = !bEnabled ? kDarkGlyphDisabled
                              : bInMenu ? RGB(0, 0, 0)
                                        : (bObsidian ? kObsidianGlyph : kOffice2010BlackGlyph);
    // The highlight and the dark shadow change places when the button is pushed, which turns the
    // raised edge into a sunken one.
    stat_PaintTabButtonGlyph(dc, rcButton, nButtonCode, bHorz, bEnabled, bHover, bPushed, clrGlyph,
                             ColorByIndex(bPushed ? COLOR_3DDKSHADOW : COLOR_3DHIGHLIGHT),
                             ColorByIndex(bPushed ? COLOR_3DHIGHLIGHT : COLOR_3DDKSHADOW), bFlat);
}

void CVzPaintManagerOffice2007_Impl::PaintTabNcBorder(CDC& dc, const RECT& rcWindow, CObject* pHelperSrc,
                                                      LPARAM lParam)
{
    // Three cases: high contrast takes the older look, an ordinary tab window is filled with one
    // theme colour, and OneNote strips and other sources get the base border.
    if (IsHighContrast())
        CVzPaintManagerOffice2003::PaintTabNcBorder(dc, rcWindow, pHelperSrc, lParam);
    else if (VzTabs::IsTabWindow(pHelperSrc) && !VzTabs::IsOneNoteStrip(pHelperSrc))
        dc.FillSolidRect(&rcWindow, ColorByIndex(kColorTabNcBorder));
    else
        CVzPaintManager::PaintTabNcBorder(dc, rcWindow, pHelperSrc, lParam);
}

bool CVzPaintManagerOffice2007_Impl::QueryTabStripPageGap(int& nGap, int nOrientation, CObject* pTabWnd)
{
    // Only this one theme closes the gap between strip and page to 0; the others, high contrast
    // and OneNote strips take the inherited value.
    if (GetThemeNameStringId() != kThemeNameR1 || IsHighContrast() || VzTabs::IsOneNoteStrip(pTabWnd))
        return CVzPaintManagerOffice2003::QueryTabStripPageGap(nGap, nOrientation, pTabWnd);
    nGap = 0;
    return true;
}
