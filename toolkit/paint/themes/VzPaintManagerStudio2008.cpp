#include "toolkit/paint/themes/VzPaintManagerStudio2008.h"

#include <iterator>

IMPLEMENT_SERIAL(CVzPaintManagerStudio2008, CVzPaintManagerStudio2005, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT kThemeNameStudio2008 = 29755;
// Resources of the first five cached images, in member order.
constexpr UINT kImageResources[] = {30616, 30617, 30619, 30618, 30620};
constexpr COLORREF kMagentaKey = RGB(255, 0, 255);

} // namespace

// A missing resource leaves the image empty; its part is then drawn without it.
void CVzPaintManagerStudio2008::LoadKeyedImage(CVzBitmapCache& image, UINT nResourceId)
{
    image.Empty();
    if (image.LoadBmpResource(MAKEINTRESOURCEW(nResourceId), RT_BITMAP, nullptr, true, false))
        image.SetAlphaInColorRange(kMagentaKey, 0, 0);
}

CVzPaintManagerStudio2008::CVzPaintManagerStudio2008()
{
    static_assert(std::size(kImageResources) == kImageCacheCount - 1);
    for (int i = 0; i < kImageCacheCount - 1; ++i)
        LoadKeyedImage(m_arrImageCache[i], kImageResources[i]);
}

UINT CVzPaintManagerStudio2008::GetThemeNameStringId() const
{
    return kThemeNameStudio2008;
}
