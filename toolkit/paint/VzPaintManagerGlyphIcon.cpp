// Theme operations on command icons: the built-in tree-expand images and the base theme's disabled look
// (a grey copy of the normal image at a quarter of its opacity).
#include "VzPaintManager.h"

#include "VzCmdIcon.h"
#include "VzGlyphTreeExpandImages.h"

namespace {

constexpr BYTE kSoftCornerAlpha = 32;
constexpr COLORREF kTreeExpandKeyColor = RGB(255, 0, 255);
constexpr double kDisabledAlphaChange = -0.75;

} // namespace

bool CVzPaintManager::LoadTreeExpandButtonIcon(CVzCmdIcon* pIcon, bool bExpanded, bool bLarge)
{
    if (!pIcon)
        return false;
    pIcon->Empty();
    CVzBitmap& image = pIcon->GetNormalImage();
    if (bLarge) {
        const BYTE* bmp = bExpanded ? kTreeExpandMinusLarge : kTreeExpandPlusLarge;
        if (!image.LoadBmpFromMemory(bmp, sizeof(kTreeExpandPlusLarge)))
            return false;
        const CSize size = image.GetSize();
        for (const POINT corner :
             {POINT{0, 0}, POINT{size.cx - 1, 0}, POINT{0, size.cy - 1}, POINT{size.cx - 1, size.cy - 1}})
            image.SetPixelColorAlpha(corner.x, corner.y, kNoColor, kSoftCornerAlpha);
        return true;
    }
    const BYTE* bmp = bExpanded ? kTreeExpandMinusSmall : kTreeExpandPlusSmall;
    if (!image.LoadBmpFromMemory(bmp, sizeof(kTreeExpandPlusSmall)))
        return false;
    return image.SetAlphaInColorRange(kTreeExpandKeyColor, 0, 0);
}

bool CVzPaintManager::BuildIconDisabledImage(CVzCmdIcon* pIcon)
{
    if (!pIcon || pIcon->IsStateImageExplicit(CVzCmdIcon::stateDisabled))
        return false;
    CVzBitmap& disabled = pIcon->StateImage(CVzCmdIcon::stateDisabled);
    disabled.Empty();
    const CVzBitmap& normal = pIcon->GetNormalImage();
    if (normal.IsEmpty())
        return true;
    // A copy that cannot be made leaves no disabled image; the icon then paints its normal one.
    if (!disabled.AssignFromOther(normal) || !disabled.Make32()) {
        disabled.Empty();
        return false;
    }
    disabled.MakeGrayscale();
    disabled.AdjustAlpha(kDisabledAlphaChange);
    return true;
}
