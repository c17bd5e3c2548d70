// Ribbon galleries in the Office 2007 and 2010 skinned looks: hovered and selected items framed by the
// gallery item skin, rows of icon and text, the in-place gallery's frame and fill (lighter while it is
// hot), and the in-place scroll bar's three buttons from their skins. In high contrast, and where the
// variant holds no skin, the classic look draws instead.
#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzPaintRibbonGalleryItemData.h"
#include "toolkit/paint/themes/VzRgbHex.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryInplaceScrollBar.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryPopupMenuWnd.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryWnd.h"

#include <algorithm>

namespace {

using Item = CVzPaintManager::PAINTRIBBONGALLERYITEMDATA;
// Gallery item skin frames.
constexpr int kFrameHovered = 0, kFrameSelected = 1, kFrameSelectedHovered = 2;
// Toolbox style bits that inset list rows.
constexpr DWORD kStyleRowInset = 0x5000;
// Toolbox style bits of the caption rows' glyph box: the box itself, and its state from the expanded
// bit (else from the item's bit 4).
constexpr DWORD kStyleGlyphStateExpanded = 0x80, kStyleCaptionGlyphBox = 0x100;
constexpr DWORD kItemGlyphState = 0x10;
// The glyph box is as wide as its row is high, but not narrower than this: a row 12 high gets a
// box 16 wide, a row 22 high one 22 wide.
constexpr int kMinGlyphBox = 16;
// Toolbox style bit that gives caption rows no room.
constexpr DWORD kStyleCaptionRowsHidden = 0x10000;
// A caption row's room around its text.
constexpr SIZE kCaptionRowExtra = {20, 8};
// The gallery's item text by variant.
constexpr COLORREF kGalleryTextLunaBlue = RgbHex(0x14145A), kGalleryTextFirstRelease = RgbHex(0x000080),
                   kGalleryTextOther = RgbHex(0x000000);
// Plain pixels, used without DPI scaling. kMinTextSide is an exclusive limit, so text needs at
// least 7 pixels each way.
constexpr int kRowInset = 2, kContentInsetX = 3, kContentInsetY = 1, kIconGap = 3, kMinTextSide = 6;
// DT_VCENTER takes effect only together with DT_SINGLELINE, so the two must stay paired.
constexpr UINT kItemTextFormat = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
// The file menu's gallery column: its fill and the two lines at its left edge.
constexpr COLORREF kFileColumnFill = RgbHex(0xE9EAEE), kFileColumnLine = RgbHex(0xC5C5C5),
                   kFileColumnLight = RgbHex(0xF5F5F5);
// Scroll-button skins' frame heights when the theme gives none: up, down, drop-down.
constexpr int kScrollFrameHeights[3] = {21, 19, 20};

// Stretches one frame of a vertical strip over rect. nRow is the frame's index and nFrame the
// height of one frame, so row 2 of a strip with 22-pixel frames is taken from y 44 to 66. The
// padding marks the borders of the nine parts.
void DrawFrame(CVzBitmap& skin, CDC& dc, const RECT& rect, int nRow, int nFrame, const RECT& padding)
{
    const SIZE size = skin.GetSize();
    // A row that the strip doesn't fully hold draws nothing instead of reading past the bitmap:
    // row 2 at height 22 needs a strip at least 66 high.
    if (nRow < 0 || nFrame <= 0 || (nRow + 1) * nFrame > size.cy || ::IsRectEmpty(&rect))
        return;
    skin.AlphaBlendNineParts(dc.m_hDC, rect, CRect(0, nRow * nFrame, size.cx, (nRow + 1) * nFrame), padding,
                             CVzBitmap::NinePartsStretch, true, true, 255);
}

// A gallery without a popup menu counts as outside the file menu.
bool IsInFileMenu(CVzRibbonGalleryWnd& gallery)
{
    const CVzRibbonGalleryPopupMenuWnd* pPopup = gallery.GetPopupMenu();
    return pPopup && (pPopup->GetTrackFlags() & CVzPopupMenuWnd::TPMX_FILE_MENU);
}

// Two one-pixel columns side by side, the darker one outermost, over the full height of rect.
void DrawFileColumnLines(CDC& dc, const RECT& rect)
{
    dc.FillSolidRect(rect.left, rect.top, 1, rect.bottom - rect.top, kFileColumnLine);
    dc.FillSolidRect(rect.left + 1, rect.top, 1, rect.bottom - rect.top, kFileColumnLight);
}

} // namespace

// The handle still belongs to the paint manager's font object, so callers may select it but must
// not delete it.
HFONT CVzPaintManagerOffice2007_Impl::GetRibbonGalleryItemFont(CVzRibbonGalleryWnd& gallery,
                                                               const PAINTRIBBONGALLERYITEMDATA& item,
                                                               LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetRibbonGalleryItemFont(gallery, item, lParam);
    return HFONT((item.m_bCaptionRow ? fontBold : fontNormal).GetSafeHandle());
}

// Only caption rows are measured here; other items keep the classic size. The result goes both
// into size and into the return value.
SIZE CVzPaintManagerOffice2007_Impl::MeasureRibbonGalleryItem(SIZE& size, CDC& dc,
                                                              CVzRibbonGalleryWnd& gallery,
                                                              const PAINTRIBBONGALLERYITEMDATA& item,
                                                              LPARAM lParam)
{
    if (IsHighContrast() || !item.m_bCaptionRow)
        return CVzPaintManagerOffice2003::MeasureRibbonGalleryItem(size, dc, gallery, item, lParam);
    // The zero size matches the painting side, where PaintRibbonGalleryItem returns early for an
    // empty rectangle.
    if (gallery.GetToolBoxStyle() & kStyleCaptionRowsHidden) {
        size = SIZE{0, 0};
        return size;
    }
    CFont* pOld = dc.SelectObject(CFont::FromHandle(GetRibbonGalleryItemFont(gallery, item, lParam)));
    CRect rcText(0, 0, 0, 0);
    // DT_CALCRECT draws nothing and only grows rcText to fit, so the caption font has to be
    // selected first. Text of 60 by 13 gives a row of 80 by 21.
    dc.DrawText(item.m_lpszText ? item.m_lpszText : L"", -1, rcText, DT_SINGLELINE | DT_CALCRECT);
    dc.SelectObject(pOld);
    size = SIZE{rcText.Width() + kCaptionRowExtra.cx, rcText.Height() + kCaptionRowExtra.cy};
    return size;
}

// Family 2 takes its text colour from the loaded theme, while the others use fixed constants. The
// Luna blue test counts only outside families 1 and 2.
COLORREF CVzPaintManagerOffice2007_Impl::GetRibbonGalleryTextColor() const
{
    switch (GetRibbonFamily()) {
    case 1:
        return kGalleryTextFirstRelease;
    case 2:
        return m_clrRibbonButtonText;
    default:
        return IsRibbonLunaBlue() ? kGalleryTextLunaBlue : kGalleryTextOther;
    }
}

// Paints in layers: caption background or state frame, then glyph box, icon and text, and last the
// file menu's column lines. On this path it returns true even when nothing was drawn.
bool CVzPaintManagerOffice2007_Impl::PaintRibbonGalleryItem(CDC& dc, CVzRibbonGalleryWnd& gallery,
                                                            const RECT& rect,
                                                            const PAINTRIBBONGALLERYITEMDATA& item,
                                                            LPARAM lParam)
{
    if (IsHighContrast() || m_bmpRibbonLargeWhole.IsEmpty())
        return CVzPaintManagerOffice2003::PaintRibbonGalleryItem(dc, gallery, rect, item, lParam);
    if (!(item.m_dwState & Item::kVisible) || ::IsRectEmpty(&rect) || !dc.RectVisible(&rect))
        return true;
    const bool b2010 = GetRibbonFamily() == 2;
    // A caption row has the menu caption's background and goes on as a list row.
    if (item.m_bCaptionRow)
        PaintMenuCaption(dc, rect, L"", DYNAMIC_DOWNCAST(CVzPopupMenuWnd, gallery.GetParent()));
    else if (item.IsEnabled() && (item.IsHovered() || item.IsSelected())) {
        // Selection is tested first, so an item that is both selected and hovered gets frame 2,
        // not 0. Disabled items get no frame at all.
        const int nFrame = item.IsSelected() ? (item.IsHovered() ? kFrameSelectedHovered : kFrameSelected)
                                             : kFrameHovered;
        const int nPad = b2010 ? 4 : 3;
        DrawFrame(m_bmpRibbonLargeWhole, dc, rect, nFrame, m_arrRibbonMetrics[2], CRect(nPad, nPad, nPad, nPad));
    }
    // An empty icon is treated as no icon, so it leaves no gap before the text.
    CVzCmdIcon* pIcon = item.m_pIcon && !item.m_pIcon->IsEmpty() ? item.m_pIcon : nullptr;
    const int nIconState = item.IsEnabled() ? CVzCmdIcon::stateNormal : CVzCmdIcon::stateDisabled;
    if (item.m_bListRow || item.m_bCaptionRow) {
        CRect rcRow = rect;
        const DWORD dwStyle = gallery.GetToolBoxStyle();
        // Either of the two bits in the mask is enough to inset the row.
        if (dwStyle & kStyleRowInset)
            rcRow.DeflateRect(kRowInset, 0);
        // The box is cut from the row's left side and the content starts after it. For a row from
        // 0 to 200, 22 high and inset by 2, the box spans 2 to 24 and the content 27 to 195.
        if (item.m_bCaptionRow && (dwStyle & kStyleCaptionGlyphBox)) {
            const CRect rcBox(rcRow.left, rcRow.top, rcRow.left + std::max(kMinGlyphBox, rcRow.Height()),
                              rcRow.bottom);
            const DWORD dwStateBit = (dwStyle & kStyleGlyphStateExpanded) ? Item::kExpanded : kItemGlyphState;
            gallery.PaintItemGlyph(rcRow, rcBox, (item.m_dwState & dwStateBit) != 0, dc);
            rcRow.left = rcBox.right;
        }
        CRect rcContent = rcRow;
        rcContent.DeflateRect(kContentInsetX, kContentInsetY);
        if (pIcon) {
            const CSize size(ScaleForDpi(pIcon->GetSize().cx, 0), ScaleForDpi(pIcon->GetSize().cy, 1));
            // An icon that scales to nothing is skipped together with its gap. Otherwise a
            // 16-pixel icon at 27 moves the text to 46.
            if (size.cx > 0 && size.cy > 0) {
                pIcon->Paint(this, dc.m_hDC, rcContent.left, rcContent.top + (rcContent.Height() - size.cy) / 2,
                             size.cx, size.cy, nIconState);
                rcContent.left += size.cx + kIconGap;
            }
        }
        if (rcContent.Width() > kMinTextSide && rcContent.Height() > kMinTextSide && item.m_lpszText &&
            *item.m_lpszText) {
            // A font set on the item wins over the gallery font. The old font is selected back
            // afterwards, so the DC doesn't keep a font it doesn't own.
            CFont* pOld = dc.SelectObject(CFont::FromHandle(
                item.m_hFont ? item.m_hFont : GetRibbonGalleryItemFont(gallery, item, lParam)));
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(GetRibbonGalleryTextColor());
            // Moves the text up one pixel from its true vertical centre.
            rcContent.OffsetRect(0, -1);
            dc.DrawText(item.m_lpszText, -1, rcContent, kItemTextFormat);
            dc.SelectObject(pOld);
        }
    } else if (pIcon) {
        // Items that are neither list nor caption rows show just the icon, centred: 24 pixels wide
        // in a cell of 40, it starts 8 from the left. Their text isn't drawn here.
        const CSize size(ScaleForDpi(pIcon->GetSize().cx, 0), ScaleForDpi(pIcon->GetSize().cy, 1));
        pIcon->Paint(this, dc.m_hDC, rect.left + (rect.right - rect.left - size.cx) / 2,
                     rect.top + (rect.bottom - rect.top - size.cy) / 2, size.cx, size.cy, nIconState);
    }
    // An item's own painting can cover the column lines at the left edge, so they are drawn again
    // after it, over the gallery's full client height and not just this item's. The window check
    // comes first because GetClientRect needs a window.
    if (IsInFileMenu(gallery) && gallery.GetSafeHwnd()) {
        CRect rcClient;
        gallery.GetClientRect(rcClient);
        DrawFileColumnLines(dc, rcClient);
    }
    return true;
}

// A gallery that isn't in place gets a plain fill, with the column lines over it in the file menu.
// An in-place one takes frame and fill from the skin colours: entries 0 and 1 are the frame at
// rest and hot, 2 and 3 the fill.
bool CVzPaintManagerOffice2007_Impl::PaintRibbonGalleryBackground(CDC& dc, const RECT& rcClient,
                                                                  const RECT& rcActive, CRgn* pRgnActive,
                                                                  const RECT& rcCollapsing,
                                                                  CRgn* pRgnCollapsing,
                                                                  CVzRibbonGalleryWnd& gallery, LPARAM lParam)
{
    const auto PaintBase = [&] {
        return CVzPaintManagerOffice2003::PaintRibbonGalleryBackground(
            dc, rcClient, rcActive, pRgnActive, rcCollapsing, pRgnCollapsing, gallery, lParam);
    };
    if (IsHighContrast())
        return PaintBase();
    if (!gallery.IsInplace()) {
        if (IsInFileMenu(gallery)) {
            dc.FillSolidRect(&rcClient, kFileColumnFill);
            DrawFileColumnLines(dc, rcClient);
        } else {
            dc.FillSolidRect(&rcClient, ColorByIndex(COLOR_WINDOW, &gallery, lParam));
        }
        return true;
    }
    const bool bHot = gallery.IsMouseOver();
    const COLORREF clrFrame = m_arrRibbonSkinBColors[bHot ? 1 : 0];
    COLORREF clrFill = m_arrRibbonSkinBColors[bHot ? 3 : 2];
    // Tested before anything is drawn, and before the adjustment below could turn the kNoColor
    // marker into an ordinary colour. Only the pair for the current state has to be present.
    if (clrFrame == kNoColor || clrFill == kNoColor)
        return PaintBase();
    // With its popup open and the pointer elsewhere, the gallery keeps the resting frame but gets
    // an adjusted fill.
    if (!bHot && gallery.IsPopupOpen())
        clrFill = stat_AdjustColorHLS(clrFill, 0.0, 0.5, 0.0);
    dc.FillSolidRect(&rcClient, clrFill);
    CRect rcFrame;
    gallery.GetClientRect(rcFrame);
    // The same colour for both edge pairs makes a plain one-pixel outline. It has to follow the
    // fill, which would otherwise cover it.
    dc.Draw3dRect(rcFrame, clrFrame, clrFrame);
    return true;
}

// Stacks the skinned buttons downwards from the client's top, taking left and right from the bar's
// part rectangles but the height from the skin. Returns the number of buttons.
int CVzPaintManagerOffice2007_Impl::PaintRibbonGalleryScrollButtons(CDC& dc,
                                                                    CVzRibbonGalleryInplaceScrollBar& bar,
                                                                    LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::PaintRibbonGalleryScrollButtons(dc, bar, lParam);
    using Bar = CVzRibbonGalleryInplaceScrollBar;
    CRect rcClient;
    bar.GetClientRect(rcClient);
    if (m_arrRibbonSkinBColors[4] != kNoColor)
        dc.FillSolidRect(rcClient, m_arrRibbonSkinBColors[4]);
    CVzBitmap* skins[3] = {&m_bmpRibbonSkinC1, &m_bmpRibbonSkinC2, &m_bmpRibbonSkinC3};
    const CVzRibbonGalleryWnd* pGallery = bar.GetGallery();
    int nTop = rcClient.top;
    constexpr int kButtons = 3;
    for (int nButton = 0; nButton < kButtons; ++nButton) {
        // A theme height applies to all three buttons alike; without one, each uses its own
        // default.
        const int nSourceHeight = m_arrRibbonSkinBValues[0] > 0 ? m_arrRibbonSkinBValues[0]
                                                                : kScrollFrameHeights[nButton];
        CVzBitmap& skin = *skins[nButton];
        if (skin.IsEmpty()) {
            PaintRibbonGalleryScrollButtonBase(dc, bar, nButton, lParam);
            continue;
        }
        int nState = bar.GetPartState(nButton);
        // While the popup is open its button shows as hot, whatever state the bar reports.
        if (nButton == Bar::kPartPopup && pGallery && pGallery->IsPopupOpen())
            nState = Bar::kStateHot;
        const CRect rcPart = bar.GetPartRect(nButton);
        // The last button is cut to the client area. At 100% scaling the default heights give 0 to
        // 21, 21 to 40 and 40 to 60; in a client 55 high the third ends at 55, with its whole
        // frame squeezed in.
        const CRect rcButton(rcPart.left, nTop, rcPart.right,
                             std::min<int>(rcClient.bottom, nTop + ScaleForDpi(nSourceHeight, 0)));
        // Entry 0 of the values is the frame height, so the frame row for a state is found one
        // entry further on. A negative row draws nothing.
        DrawFrame(skin, dc, rcButton, m_arrRibbonSkinBValues[1 + nState], nSourceHeight, m_rcRibbonSkinBPadding2);
        nTop = rcButton.bottom;
    }
    return kButtons;
}
