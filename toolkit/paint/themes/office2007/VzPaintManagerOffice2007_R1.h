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
    // Ribbon bar frame (ops/ribbon/VzPaintManagerOffice2007R1RibbonFrame.cpp).
    int PaintRibbonTabItem(CDC& dc, const RECT& rcTabRow, bool bSelected, const RECT& rcTab, CFont* pFont,
                           const CString& strText, CVzCmdIcon* pIcon, CVzBarButton* pTab, LPARAM lParam = 0,
                           COLORREF clrText = COLORREF(-1), COLORREF clrBack = COLORREF(-1),
                           COLORREF clrLight = COLORREF(-1), COLORREF clrDark = COLORREF(-1),
                           COLORREF clrDarkest = COLORREF(-1)) override;
    void PaintRibbonTabRowFrame(CDC& dc, const RECT& rcClient, const RECT& rcTabRow, const RECT& rcBelow,
                                CVzRibbonPage* pPage, LPARAM lParam = 0) override;
    // The page body, and right of the last group an empty group's skin.
    void PaintRibbonPageBackground(CDC& dc, const RECT& rect, CVzRibbonPage* pPage,
                                   LPARAM lParam = 0) override;
    bool LayoutRibbonFileButton(CVzRibbonButtonFile* pButton, LPARAM lParam = 0) override;
    bool PaintRibbonFileButton(CDC& dc, CVzRibbonButtonFile* pButton, LPARAM lParam = 0) override;
    // The third extra font is larger in this look (its ribbon texts): 13 pixels high.
    void InitAdditionalFonts() override;

    // Two frames of 35 x 22: the ribbon file button normal and pressed; the ribbon tab row.
    CVzBitmapCache m_bmpRibbonFileButton, m_bmpRibbonTabRow;

private:
    void LoadFrameAndCaption();
    void LoadBarsAndMenus();
    void LoadScrollBars();
};
