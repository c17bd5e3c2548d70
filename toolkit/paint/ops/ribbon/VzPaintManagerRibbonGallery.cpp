// Ribbon galleries in the classic look: the gallery paints and measures its own items, its background
// is the window colour (the highlight while its drop-down is open), and the in-place scroll bar's three
// buttons are flat push buttons with the symbol glyphs of up, down and the drop-down.
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/VzPaintRibbonGalleryItemData.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryInplaceScrollBar.h"
#include "toolkit/ribbon/gallery/VzRibbonGalleryWnd.h"

namespace {

constexpr int kColorWindow = COLOR_WINDOW, kColorHighlight = COLOR_HIGHLIGHT;
// The symbol font's up, down and drop-down glyphs.
constexpr LPCWSTR kScrollGlyphs[3] = {L"t", L"u", L"7"};

} // namespace

HFONT CVzPaintManager::GetRibbonGalleryItemFont(CVzRibbonGalleryWnd&, const PAINTRIBBONGALLERYITEMDATA&,
                                                LPARAM)
{
    // The classic look offers no item font of its own; item, gallery and lParam play no part in
    // the answer.
    return nullptr;
}

SIZE CVzPaintManager::MeasureRibbonGalleryItem(SIZE& size, CDC&, CVzRibbonGalleryWnd&,
                                               const PAINTRIBBONGALLERYITEMDATA&, LPARAM)
{
    // No real item has an extent of -1, so this pair says that the theme has no size to give. It
    // overwrites the caller's size as well as being returned.
    size = SIZE{-1, -1};
    return size;
}

bool CVzPaintManager::PaintRibbonGalleryItem(CDC&, CVzRibbonGalleryWnd&, const RECT&,
                                             const PAINTRIBBONGALLERYITEMDATA&, LPARAM)
{
    // False reports the item as not painted here, in step with the -1 size above: both measuring
    // and painting stay with the gallery.
    return false;
}

bool CVzPaintManager::PaintRibbonGalleryBackground(CDC& dc, const RECT& rcClient, const RECT&, CRgn*,
                                                   const RECT&, CRgn*, CVzRibbonGalleryWnd& gallery,
                                                   LPARAM lParam)
{
    // The whole client rectangle is filled; the other rectangles and both regions are ignored, so
    // this fill is not limited to them. It covers what was there, so items must be painted after
    // it.
    dc.FillSolidRect(&rcClient,
                     ColorByIndex(gallery.IsPopupOpen() ? kColorHighlight : kColorWindow, &gallery, lParam));
    return true;
}

void CVzPaintManager::AdjustRibbonGalleryItemsRect(RECT& rect, CVzRibbonGalleryWnd& gallery, LPARAM)
{
    const CVzRibbonGalleryInplaceScrollBar* pBar = gallery.GetInplaceScrollBar();
    // Without a visible scroll bar the items keep the full rectangle.
    if (!pBar || !pBar->IsWindowVisible())
        return;
    // One pixel is kept free at the left, top and bottom, while the right side is left as it came:
    // (0, 0, 100, 60) becomes (1, 1, 100, 59).
    ++rect.left;
    ++rect.top;
    --rect.bottom;
}

void CVzPaintManager::PaintRibbonGalleryScrollButtonBase(CDC& dc, CVzRibbonGalleryInplaceScrollBar& bar,
                                                         int nButton, LPARAM lParam)
{
    using Bar = CVzRibbonGalleryInplaceScrollBar;
    const int nState = bar.GetPartState(nButton);
    const CVzRibbonGalleryWnd* pGallery = bar.GetGallery();
    // The drop-down button stays hot as long as its pop-up is open, even when the mouse has left
    // it. The bar may have no gallery, hence the null test.
    const bool bOpen = nButton == Bar::kPartPopup && pGallery && pGallery->IsPopupOpen();
    PAINTPUSHBUTTONDATA face;
    face.m_pSource = &bar;
    face.m_bHorz = true;
    face.m_bFlat = true;
    face.m_bHover = nState == Bar::kStateHot || bOpen;
    face.m_bPushed = nState == Bar::kStatePressed;
    face.m_bEnabled = nState != Bar::kStateDisabled;
    face.m_bDrawBorder = true;
    face.m_nTextAlignment = kAlignCenter | kAlignMiddle;
    face.m_rcButton = bar.GetPartRect(nButton);
    // The part number is also the glyph index, so nButton must be 0, 1 or 2.
    face.m_sText = kScrollGlyphs[nButton];
    // The glyph strings are plain characters that turn into symbols only in this font; any other
    // would show "t", "u" and "7".
    face.m_hFont = HFONT(fontMarlett.GetSafeHandle());
    face.m_lParam = lParam;
    PaintPushButton(dc, face);
}

int CVzPaintManager::PaintRibbonGalleryScrollButtons(CDC& dc, CVzRibbonGalleryInplaceScrollBar& bar,
                                                     LPARAM lParam)
{
    constexpr int kButtons = 3;
    for (int nButton = 0; nButton < kButtons; ++nButton)
        PaintRibbonGalleryScrollButtonBase(dc, bar, nButton, lParam);
    return kButtons;
}
