// The Studio 2005 look: the Office 2003 gradients in the paler, warmer colours of the Studio scheme.
#pragma once

#include "VzPaintManagerOffice2003.h"

class CVzPaintManagerStudio2005 : public CVzPaintManagerOffice2003
{
    DECLARE_SERIAL(CVzPaintManagerStudio2005)
public:
    CVzPaintManagerStudio2005();

    UINT GetThemeNameStringId() const override;
    void GetOneNoteTabItemColors(bool bSelected, bool bHover, bool bEnabled, COLORREF& clrBackground,
                                 COLORREF& clrBorder, COLORREF& clrGradientStart, COLORREF& clrGradientEnd,
                                 COLORREF& clrText) override;
    void InitColorMap() override;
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

private:
    void MapThemedColors(COLORREF accent, COLORREF second, int nLevel);
    void MapStudioColors(COLORREF accent, int nLevel);
    void MapTaskPaneColors();
};
