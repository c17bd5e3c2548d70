// The built-in tree-expand images of the themes, loaded into command icons.
#include "toolkit/paint/VzPaintManager.h"

#include "toolkit/core/commands/VzCmdIcon.h"
#include "toolkit/paint/VzGlyphTreeExpandImages.h"

namespace {

constexpr BYTE kSoftCornerAlpha = 32;
constexpr COLORREF kTreeExpandKeyColor = RGB(255, 0, 255);

} // namespace

// The large image gets its four corner pixels softened after loading, while the small one has its
// key colour handled through the alpha channel. The icon is emptied before loading, so a failed
// load does not bring back what it held.
bool CVzPaintManager::LoadTreeExpandButtonIcon(CVzCmdIcon* pIcon, bool bExpanded, bool bLarge)
{
    if (!pIcon)
        return false;
    pIcon->Empty();
    CVzBitmap& image = pIcon->GetNormalImage();
    if (bLarge) {
        const BYTE* bmp = bExpanded ? kTreeExpandMinusLarge : kTreeExpandPlusLarge;
        // The pointer has lost the array's length, so sizeof names an array; plus and minus images
        // must therefore be equally long.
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
    // A small image that loads can still answer false here, because this step decides the result.
    return image.SetAlphaInColorRange(kTreeExpandKeyColor, 0, 0);
}
