// The Studio 2005 look: the Office 2003 gradients in the paler, warmer colours of the Studio scheme.
#pragma once

#include <vector>

#include "toolkit/paint/themes/VzPaintManagerOffice2003.h"

class CVzPaintManagerStudio2005 : public CVzPaintManagerOffice2003
{
    DECLARE_SERIAL(CVzPaintManagerStudio2005)
public:
    CVzPaintManagerStudio2005();

    UINT GetThemeNameStringId() const override;
    bool IsAutoHideTabTextShown() const override { return !IsHighContrast(); }
    // Tabs: compact outlined items, hot strip buttons with a push-button face.
    void PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorz, bool bSelected,
                      bool bCenteredText, bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText,
                      const RECT& rcItem, int cxText, int cyText, CFont* pFont, LPCWSTR sText, CVzCmdIcon* pIcon,
                      CObject* pHelperSrc, LPARAM lParam, COLORREF clrText, COLORREF clrBk,
                      COLORREF clrBorderLight, COLORREF clrBorderDark, COLORREF clrBorderDarkest,
                      bool bOnGlass) override;
    void AdjustTabItemSize(CObject* pTabWnd, LPARAM nItem, CDC& dc, SIZE& size) override;
    void AdjustTabItemRect(RECT& rcItem, CObject* pTabWnd) override;
    // Tabs: the Office 2003 strip, its band white when an item is selected.
    void PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                            const RECT& rcTabNearBorderArea, int nOrientation, bool bGroupedMode,
                            CObject* pHelperSrc, LPARAM lParam = 0) override;
    void PaintTabClientAreaFlat(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                const RECT& rcTabNearBorderArea, int nOrientation, bool bGroupedMode,
                                CObject* pHelperSrc, LPARAM lParam = 0) override;
    void PaintTabButton(CDC& dc, const RECT& rcButton, int nButtonCode, bool bTopLeft, bool bHorz, bool bEnabled,
                        bool bHover, bool bPushed, bool bGroupedMode, CObject* pHelperSrc, LPARAM lParam,
                        bool bFlat) override;
    void QueryTabItemLayoutMetrics(CObject* pTabWnd, int& nFirstItemOffset, int& nStripExtra,
                                   int& nEdgeMargin) override;
    // The outline (five segments) and the fill region (six points) of a compact tab by orientation.
    static std::vector<POINT> TabOutlinePoints(const RECT& rcItem, int nOrientation);
    static std::vector<POINT> TabRegionPoints(const RECT& rcItem, int nOrientation);
    void GetOneNoteTabItemColors(bool bSelected, bool bHover, bool bEnabled, COLORREF& clrBackground,
                                 COLORREF& clrBorder, COLORREF& clrGradientStart, COLORREF& clrGradientEnd,
                                 COLORREF& clrText) override;
    void InitColorMap() override;
    void TintDockMarkerBitmaps(int nMarkerType, CVzBitmap& bmpHover, COLORREF clrHoverKey,
                               CVzBitmap& bmpNormal, COLORREF clrNormalKey) override;
    void PaintDockingCaptionButton(CDC& dc, PAINTDOCKINGCAPTIONBUTTONDATA& data) override;
    void PaintSeparator(CDC& dc, const RECT& rect, bool bVerticalLine, bool bTransparent, CObject* pSource,
                        LPARAM lParam = 0) override;
    int QueryDockMarkerType() const override;
    int QueryAutoHideAreaTabStyle() const override;
    void GetFaceAndEdgeColors(COLORREF* pclrText, COLORREF* pclrFace, COLORREF* pclrLight, COLORREF* pclrDark,
                              CObject* pHelperSrc = nullptr, LPARAM lParam = 0) const override;
    COLORREF GetDisabledIconTintColor() const override;
    double GetDisabledIconAlphaFactor() const override;
    bool GetThemeAccentColors(COLORREF* pFirst, COLORREF* pSecond) const override;
    // The page body's gradient runs from the face down to the highlight, its frame all shadow.
    void PaintRibbonPageBackground(CDC& dc, const RECT& rect, CVzRibbonPage* pPage,
                                   LPARAM lParam = 0) override;
    void PaintBarFrame(CDC& dc, PAINTGRIPPERDATA& data) override;
    void PaintBarGripper(CDC& dc, PAINTBARCAPTIONDATA& data) override;
    // The XP edit frame, not Office 2003's: no repainted background round it.
    void PaintControlFrame(CDC& dc, PAINTCONTROLFRAMEDATA& data) override;

private:
    void MapThemedColors(COLORREF accent, COLORREF second, int nLevel);
    void MapStudioColors(COLORREF accent, int nLevel);
    void MapTaskPaneColors();
};
