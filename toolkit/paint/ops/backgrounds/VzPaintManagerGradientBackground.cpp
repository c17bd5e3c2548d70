// The three-colour gradient and the gradient backgrounds of bars and panes in the Office 2003 branch.
#include "toolkit/paint/themes/VzPaintManagerStudio2010.h"

namespace {

constexpr int kGradientSteps = 256;
// The themed three-colour gradient turns at 5/11 of its extent.
constexpr int kThemedSplitNumerator = 5, kThemedSplitDenominator = 11;

} // namespace

// The rectangle is cut at nNumerator/nDenominator of its extent and color2 meets itself at the
// cut, so no edge shows. color1 is at the top or left. With 5/11, a height of 110 turns at 50.
void CVzPaintManager::stat_PaintGradientRect3Colors(CDC& dc, const RECT& rect, COLORREF color1,
                                                    COLORREF color2, COLORREF color3, bool bVertical,
                                                    int nNumerator, int nDenominator, int nSteps)
{
    RECT first = rect, second = rect;
    if (bVertical) {
        // MulDiv rounds to the nearest pixel and multiplies in 64 bits, so a large extent does not
        // overflow.
        first.bottom = second.top = rect.top + ::MulDiv(rect.bottom - rect.top, nNumerator, nDenominator);
        // A vertical gradient runs from its first colour at the bottom to its second at the top.
        stat_PaintGradientRect(dc, first, color2, color1, true, nSteps);
        stat_PaintGradientRect(dc, second, color3, color2, true, nSteps);
    } else {
        first.right = second.left = rect.left + ::MulDiv(rect.right - rect.left, nNumerator, nDenominator);
        stat_PaintGradientRect(dc, first, color1, color2, false, nSteps);
        stat_PaintGradientRect(dc, second, color2, color3, false, nSteps);
    }
}

void CVzPaintManagerOffice2003::PaintGradientBackground(PAINTGRADIENTBACKGROUNDDATA& data)
{
    if (!data.m_pDC)
        return;
    COLORREF first = data.m_clrFirst, second = data.m_clrSecond;
    // One missing colour is enough to discard both, so a caller must set the pair to have it used.
    if (first == COLORREF(-1) || second == COLORREF(-1)) {
        if (IsThemedColorScheme()) {
            stat_PaintGradientRect3Colors(*data.m_pDC, data.m_rcArea,
                                          ColorByIndex(3039, data.m_pSource, data.m_lParam),
                                          ColorByIndex(3040, data.m_pSource, data.m_lParam),
                                          ColorByIndex(3041, data.m_pSource, data.m_lParam), data.m_bVertical,
                                          kThemedSplitNumerator, kThemedSplitDenominator, kGradientSteps);
            return;
        }
        // The ids swap with the direction because a vertical gradient starts at the bottom: 3015
        // thus ends up at the top or at the left.
        first = ColorByIndex(data.m_bVertical ? 3017 : 3015, data.m_pSource, data.m_lParam);
        second = ColorByIndex(data.m_bVertical ? 3015 : 3017, data.m_pSource, data.m_lParam);
    }
    stat_PaintGradientRect(*data.m_pDC, data.m_rcArea, first, second, data.m_bVertical, kGradientSteps);
}

// Drawing nothing here means that inherited code ending in this call, such as PaintToolBarLook,
// adds no Office gradient.
void CVzPaintManagerStudio2010::PaintGradientBackground(PAINTGRADIENTBACKGROUNDDATA& data) {}
