// The backdrop behind a tool-bar button that hosts a control window: nothing in the classic looks, the
// bar's field gradient in the Office look.
#include "toolkit/bars/commandbars/VzBarButton.h"
#include "toolkit/bars/commandbars/VzMenuControlBar.h"
#include "toolkit/bars/commandbars/buttons/VzBarColorButton.h"
#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"
#include "toolkit/bars/commandbars/VzToolControlBar.h"

#include <algorithm>

namespace {

constexpr int kIdGradientTop = 3043, kIdGradientBottom = 3044, kIdMenuFieldFill = 2001, kIdVerticalFrame = 2008;
constexpr int kMinBandExtent = 21;
constexpr int kGradientSteps = 256;

} // namespace

void CVzPaintManager::PaintBarFieldBackdrop(CDC& dc, CObject* pButton, LPARAM lParam) {}

void CVzPaintManagerOffice2003::PaintBarFieldBackdrop(CDC& dc, CObject* pButton, LPARAM lParam)
{
    // In high contrast, on a screen with too few colours, or for a null or foreign object, nothing
    // is painted here. The class test also makes the cast below valid.
    if (IsHighContrast() || stat_GetScreenBitsPerPixel() <= kPaletteScreenMaxBits || !pButton ||
        !pButton->IsKindOf(RUNTIME_CLASS(CVzBarButton)))
        return;
    auto* pBarButton = static_cast<CVzBarButton*>(pButton);
    CVzToolControlBar* pBar = pBarButton->GetBar();
    // A button without a bar counts as horizontal, but the menu-bar branch below still needs a
    // real bar.
    const bool bHorz = !pBar || pBar->IsHorizontalBar();
    const RECT rect = pBarButton->GetRect();
    const COLORREF top = ColorByIndex(kIdGradientTop, pButton, lParam);
    const COLORREF bottom = ColorByIndex(kIdGradientBottom, pButton, lParam);
    RECT inner = rect;
    ::InflateRect(&inner, -1, -1);
    RECT band = inner;
    // In a horizontal bar the limit exceeds the inner height, so the band equals inner. In a
    // vertical bar it cuts a tall button: for a rect 24 wide and 80 high at 0,0, inner runs from 1
    // to 79 and the band from 1 to min(79, 1 + max(21, 24)) = 25.
    band.bottom = std::min<LONG>(band.bottom,
                                 band.top + std::max<LONG>(kMinBandExtent, bHorz ? rect.bottom - rect.top
                                                                                : rect.right - rect.left));
    if (bHorz && pBar && pBar->IsKindOf(RUNTIME_CLASS(CVzMenuControlBar))) {
        const RECT fill = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom};
        dc.FillSolidRect(&fill, ColorByIndex(kIdMenuFieldFill, pButton, lParam));
        // The band stops above the button's last row, which keeps the fill.
        const int nSaved = dc.SaveDC();
        dc.ExcludeClipRect(band.left, rect.bottom - 1, band.right, std::max(band.bottom, rect.bottom));
        stat_PaintGradientRect(dc, band, bottom, top, true, kGradientSteps);
        // Lifts the clip exclusion again, so that later drawing through the caller's dc can reach
        // that row.
        dc.RestoreDC(nSaved);
    } else if (bHorz) {
        stat_PaintGradientRect(dc, inner, bottom, top, true, kGradientSteps);
    } else {
        stat_PaintGradientRect(dc, band, bottom, top, true, kGradientSteps);
        // The rest runs to rect.bottom, not to inner's bottom: 25 to 80 in the example above.
        // Where a frame follows, it is drawn last and covers the bottom row.
        const RECT below = {band.left, band.bottom, band.right, rect.bottom};
        if (below.top < below.bottom)
            dc.FillSolidRect(&below, bottom);
        // A colour button and a separated drop-down carry frames of their own.
        if (!pButton->IsKindOf(RUNTIME_CLASS(CVzBarColorButton)) && !pBarButton->IsSeparatedDropDown()) {
            const COLORREF frame = ColorByIndex(kIdVerticalFrame, pButton, lParam);
            dc.Draw3dRect(&rect, frame, frame);
        }
    }
}
