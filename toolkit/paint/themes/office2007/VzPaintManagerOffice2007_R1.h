// The first-release Office 2007 look: a grey-blue skin set with larger caption glyphs, four-state tab
// items and unframed scroll-bar strips, plus its own ribbon file-button and tab-row skins.
#pragma once

#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"

class CVzPaintManagerOffice2007_R1 : public CVzPaintManagerOffice2007_Impl
{
    DECLARE_SERIAL(CVzPaintManagerOffice2007_R1)
public:
    CVzPaintManagerOffice2007_R1();
    UINT GetThemeNameStringId() const override;
    void InitColorMap() override;
    void PaintPushButton(CDC& dc, PAINTPUSHBUTTONDATA& data) override;
    // The third extra font is larger in this look (its ribbon texts): 13 pixels high.
    void InitAdditionalFonts() override;

    // Two frames of 35 x 22: the ribbon file button normal and pressed; the ribbon tab row.
    CVzBitmapCache m_bmpRibbonFileButton, m_bmpRibbonTabRow;

private:
    void LoadFrameAndCaption();
    void LoadBarsAndMenus();
    void LoadScrollBars();
};
