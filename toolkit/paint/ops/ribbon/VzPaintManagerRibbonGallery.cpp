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

HFONT CVzPaintManager::GetRibbonGalleryItemFont(const PAINTRIBBONGALLERYITEMDATA&)
{
    return nullptr;
}

CSize CVzPaintManager::MeasureRibbonGalleryItem(CDC&, const PAINTRIBBONGALLERYITEMDATA&)
{
    return CSize(-1, -1);
}

bool CVzPaintManager::PaintRibbonGalleryItem(CDC&, const RECT&, const PAINTRIBBONGALLERYITEMDATA&)
{
    return false;
}

bool CVzPaintManager::PaintRibbonGalleryBackground(CDC& dc, const RECT& rect, CVzRibbonGalleryWnd& gallery)
{
    dc.FillSolidRect(&rect, ColorByIndex(gallery.IsPopupOpen() ? kColorHighlight : kColorWindow, &gallery));
    return true;
}

void CVzPaintManager::AdjustRibbonGalleryItemsRect(RECT& rect, CVzRibbonGalleryWnd& gallery)
{
    const CVzRibbonGalleryInplaceScrollBar* pBar = gallery.GetInplaceScrollBar();
    if (!pBar || !pBar->IsWindowVisible())
        return;
    ++rect.left;
    ++rect.top;
    --rect.bottom;
}

void CVzPaintManager::PaintRibbonGalleryScrollButtonBase(CDC& dc, CVzRibbonGalleryInplaceScrollBar& bar,
                                                         int nButton)
{
    using Bar = CVzRibbonGalleryInplaceScrollBar;
    const int nState = bar.GetPartState(nButton);
    const CVzRibbonGalleryWnd* pGallery = bar.GetGallery();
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
    face.m_sText = kScrollGlyphs[nButton];
    face.m_hFont = HFONT(fontMarlett.GetSafeHandle());
    PaintPushButton(dc, face);
}

void CVzPaintManager::PaintRibbonGalleryScrollButtons(CDC& dc, CVzRibbonGalleryInplaceScrollBar& bar)
{
    for (int nButton = 0; nButton < 3; ++nButton)
        PaintRibbonGalleryScrollButtonBase(dc, bar, nButton);
}
