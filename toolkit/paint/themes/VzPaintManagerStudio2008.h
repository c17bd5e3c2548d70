// The Studio 2008 look: Studio 2005 with lighter captions and menus and cached images for its tab and
// caption parts.
#pragma once

#include "VzBitmapCache.h"
#include "VzPaintManagerStudio2005.h"

class CVzPaintManagerStudio2008 : public CVzPaintManagerStudio2005
{
    DECLARE_SERIAL(CVzPaintManagerStudio2008)
public:
    static constexpr int kImageCacheCount = 6;

    CVzPaintManagerStudio2008();
    void PaintMenuIconColumnEdge(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rcIconColumn,
                                 const RECT& rcRest) override;
    int GetMenuIconAreaMinWidth() const override;
    bool IsMenuCombinedWithButton(CObject* pOpener) override;

    UINT GetThemeNameStringId() const override;
    void InitColorMap() override;
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override;
    int QueryDockMarkerType() const override;

    // Tab and caption images; the last is loaded (and tinted) by the colour map. Absent resources leave
    // an image empty and its part is drawn without it.
    CVzBitmapCache m_arrImageCache[kImageCacheCount];

private:
    static void LoadKeyedImage(CVzBitmapCache& image, UINT nResourceId);
};
