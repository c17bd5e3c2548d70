// CVzBitmapCache: the premultiplied DIB section kept for alpha drawing.
#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/core/images/VzGdiSupport.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

// Keeps a premultiplied section beside the image and paints from it. The section is built at the
// first AlphaBlendTo that finds none, and dropped by Empty, by an assignment or by
// OnContentChanged. Copying takes over the image but not the section handle, because two owners
// would both delete it.
CVzBitmapCache::CVzBitmapCache(const CVzBitmapCache& other) : CVzBitmap()
{
    AssignFromOther(other, false);
}
CVzBitmapCache::CVzBitmapCache(const CVzBitmap& other) : CVzBitmap()
{
    AssignFromOther(other, false);
}

CVzBitmapCache& CVzBitmapCache::operator=(const CVzBitmapCache& other)
{
    if (this != &other)
        AssignFromOther(other, false);
    return *this;
}

CVzBitmapCache& CVzBitmapCache::operator=(const CVzBitmap& other)
{
    if (this != &other)
        AssignFromOther(other, false);
    return *this;
}

CVzBitmapCache::~CVzBitmapCache()
{
    Empty();
}

void CVzBitmapCache::DropCache()
{
    if (m_hCachedBitmap)
        DeleteObject(m_hCachedBitmap);
    // Null also tells AlphaBlendTo to rebuild.
    m_hCachedBitmap = nullptr;
}

void CVzBitmapCache::Empty()
{
    DropCache();
    CVzBitmap::Empty();
}

bool CVzBitmapCache::AssignFromOther(const CVzBitmap& other, bool throwOnFailure)
{
    // Without this check, self-assignment would empty the source before it is copied.
    if (&other == this)
        return true;
    Empty();
    return CVzBitmap::AssignFromOther(other, throwOnFailure);
}

void CVzBitmapCache::OnContentChanged()
{
    DropCache();
}

void CVzBitmapCache::RebuildCache()
{
    DropCache();
    if (!g_PaintManagerHolder.m_pfnAlphaBlend || IsEmpty() || GetBitsPerPixel() != 32 || GetAlphaMask() == 0)
        return;
    if (IsPreMultiplied()) {
        m_hCachedBitmap = CreateDibSection(false);
        return;
    }
    // This mode premultiplies the image itself instead of a temporary copy; while the flag stays
    // set, later rebuilds take the branch above. The section has to be created last, because
    // PreMultiplyChannels drops the cache.
    if (IsPremultiplyInPlaceEnabled()) {
        SetPreMultipliedFlag(true);
        PreMultiplyChannels(true); // drops the cache, which is still empty
        m_hCachedBitmap = CreateDibSection(false);
        return;
    }
    // The object's own pixels must stay straight here, so a temporary is premultiplied; the
    // section has its own pixels and outlives it.
    CVzBitmap copy(*this);
    copy.SetPreMultipliedFlag(true);
    copy.PreMultiplyChannels(true);
    m_hCachedBitmap = copy.CreateDibSection(false);
}

int CVzBitmapCache::AlphaBlendTo(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                                 BYTE constantAlpha)
{
    if (IsEmpty() || !dc)
        return -1;
    if (!m_hCachedBitmap)
        RebuildCache();
    const auto alphaBlend = g_PaintManagerHolder.m_pfnAlphaBlend;
    // A mirrored DC goes to the base class, as does a missing section or a failed blend.
    if (alphaBlend && m_hCachedBitmap && !(GetLayout(dc) & LAYOUT_RTL)) {
        CVzScopedMemoryDc memoryDc(dc);
        BLENDFUNCTION blend{AC_SRC_OVER, 0, constantAlpha, AC_SRC_ALPHA};
        if (memoryDc.SelectBorrowedBitmap(m_hCachedBitmap) &&
            alphaBlend(dc, x, y, cx, cy, memoryDc.GetDc(), sx, sy, scx, scy, blend))
            return 0;
    }
    return CVzBitmap::AlphaBlendTo(dc, x, y, cx, cy, sx, sy, scx, scy, constantAlpha);
}
