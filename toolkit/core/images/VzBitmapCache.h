// CVzBitmapCache: a CVzBitmap that keeps a ready premultiplied 32-bit DIB section for AlphaBlend,
// so a repeated paint costs one AlphaBlend call. The cache is dropped on every change of the image.
// The themes' skin members are of this type.
#pragma once

#include "toolkit/core/images/VzBitmap.h"

class CVzBitmapCache : public CVzBitmap
{
public:
    CVzBitmapCache() = default;
    CVzBitmapCache(const CVzBitmapCache& other);
    CVzBitmapCache(const CVzBitmap& other);
    CVzBitmapCache& operator=(const CVzBitmapCache& other);
    CVzBitmapCache& operator=(const CVzBitmap& other);
    ~CVzBitmapCache() override;

    void Empty() override;
    bool AssignFromOther(const CVzBitmap& other, bool throwOnFailure = false) override;
    int AlphaBlendTo(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                     BYTE constantAlpha = 255) override;
    void OnContentChanged() override;

    // Rebuilds the premultiplied bitmap (only for a 32-bit image with an alpha mask).
    void RebuildCache();
    HBITMAP GetCachedBitmap() const { return m_hCachedBitmap; }

private:
    void DropCache();

    HBITMAP m_hCachedBitmap = nullptr;
};
