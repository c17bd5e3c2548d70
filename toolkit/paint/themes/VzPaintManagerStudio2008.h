// The Studio 2008 look: Studio 2005 with lighter captions and menus and cached images for its tab and
// caption parts.
#pragma once

#include <vector>

#include "toolkit/core/images/VzBitmapCache.h"
#include "toolkit/paint/themes/VzPaintManagerStudio2005.h"

class CVzPaintManagerStudio2008 : public CVzPaintManagerStudio2005
{
    DECLARE_SERIAL(CVzPaintManagerStudio2008)
public:
    static constexpr int kImageCacheCount = 6;

    CVzPaintManagerStudio2008();
    void PaintMenuIconColumnEdge(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rcIconColumn,
                                 const RECT& rcRest) override;
    int GetMenuIconAreaMinWidth() const override;
    // A selected item's background from the selection image of the system's look.
    bool PaintMenuItemSelection(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rcItem) override;
    // The cached image a menu selection uses: the first on Windows Vista or later, else by the
    // visual-style level.
    static int SelectionImageIndex(bool bVistaOrLater, int nVisualStyleLevel);
    bool IsMenuCombinedWithButton(CObject* pOpener) override;

    UINT GetThemeNameStringId() const override;
    // Tabs: the system's tab item, or a plain outline without visual styles.
    void PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz, bool bSelected,
                      bool bCenteredText, bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText,
                      const RECT& rcItem, int cxText, int cyText, CFont* pFont, LPCWSTR sText, CVzCmdIcon* pIcon,
                      CObject* pHelperSrc, LPARAM lParam, COLORREF clrText, COLORREF clrBk,
                      COLORREF clrBorderLight, COLORREF clrBorderDark, COLORREF clrBorderDarkest,
                      bool bOnGlass) override;
    bool IsTabItemHoverTracked(CObject* pTabWnd, LPARAM lParam = 0) override;
    void AdjustTabItemSize(CObject* pTabWnd, LPARAM nItem, CDC& dc, SIZE& size) override;
    void QueryTabItemLayoutMetrics(CObject* pTabWnd, int& nFirstItemOffset, int& nStripExtra,
                                   int& nEdgeMargin) override;
    bool QueryTabStripPageGap(int& nGap, int nOrientation, CObject* pTabWnd) override;
    // The outline points of an item without visual styles; moves and grows the rectangle as the strip asks.
    static std::vector<POINT> PlainTabOutline(RECT& rcItem, int nOrientation, bool bSelected, bool bGroupedMode);
    void InitColorMap() override;
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override;
    int QueryDockMarkerType() const override;
    BYTE GetDockMarkerAlpha(bool bHover, CWnd* pSource, LPARAM lParam = 0) const override;
    bool IsDockMarkerTinted(int nMarkerType) const override;
    void TintDockMarkerBitmaps(int nMarkerType, CVzBitmap& bmpHover, COLORREF clrHoverKey,
                               CVzBitmap& bmpNormal, COLORREF clrNormalKey) override;

    // Menu selection images, one per group of system looks; the last is loaded (and tinted) by the
    // colour map. Absent resources leave an image empty and the selection is drawn without it.
    CVzBitmapCache m_arrImageCache[kImageCacheCount];

private:
    static void LoadKeyedImage(CVzBitmapCache& image, UINT nResourceId);
};
