// The ribbon bar's frame in the first-release Office 2007 look: tabs one pixel lower, a line over the
// tab row with the row's skin behind the file button, and the file button as a skinned text button
// with an arrow in the tab row (the bar lays it out). In high contrast the classic answers hold.
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/themes/VzRgbHex.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_R1.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"

namespace {

constexpr COLORREF kFirstReleaseTabRowLine = RgbHex(0xD8D6D6);
constexpr RECT kFirstReleaseTabRowPadding = {0, 0, 10, 0};
// The tab row's skin reaches this far past the file button.
constexpr int kFirstReleaseTabRowSkinReach = 6;
// The file button skin: two frames of 35 x 22, hovered or open and pushed; nothing at rest.
constexpr int kFirstReleaseFileFrameHeight = 22, kFirstReleaseFileHot = 0, kFirstReleaseFilePushed = 1;
constexpr RECT kFirstReleaseFilePadding = {3, 3, 3, 3};

} // namespace

int CVzPaintManagerOffice2007_R1::PaintRibbonTabItem(CDC& dc, const RECT& rcTabRow, bool bSelected, const RECT& rcTab,
                                                     CFont* pFont, const CString& strText, CVzCmdIcon* pIcon,
                                                     CVzBarButton* pTab, LPARAM lParam, COLORREF clrText,
                                                     COLORREF clrBack, COLORREF clrLight, COLORREF clrDark,
                                                     COLORREF clrDarkest)
{
    CRect rc(rcTab);
    if (!IsHighContrast()) {
        rc.top += 1;
        if (!dc.RectVisible(&rc))
            return 0;
    }
    return CVzPaintManagerOffice2007_Impl::PaintRibbonTabItem(dc, rcTabRow, bSelected, rc, pFont, strText, pIcon, pTab,
                                                              lParam, clrText, clrBack, clrLight, clrDark, clrDarkest);
}

void CVzPaintManagerOffice2007_R1::PaintRibbonTabRowFrame(CDC& dc, const RECT& rcClient, const RECT& rcTabRow,
                                                          const RECT& rcBelow, CVzRibbonPage* pPage, LPARAM lParam)
{
    auto* pBar = DYNAMIC_DOWNCAST(CVzRibbonBar, pPage);
    if (IsHighContrast() || !pBar) {
        CVzPaintManagerOffice2003::PaintRibbonTabRowFrame(dc, rcClient, rcTabRow, rcBelow, pPage, lParam);
        return;
    }
    const CRect rcLine(rcClient.left, rcTabRow.top, rcClient.right, rcTabRow.top + 1);
    if (dc.RectVisible(&rcLine))
        dc.FillSolidRect(&rcLine, kFirstReleaseTabRowLine);
    const CVzRibbonButtonFile* pFile = pBar->GetFileButton();
    if (m_bmpRibbonTabRow.IsEmpty() || !pFile)
        return;
    const CRect rcSkin(rcClient.left, rcTabRow.top, pFile->GetRect().right + kFirstReleaseTabRowSkinReach,
                       rcTabRow.bottom);
    if (!dc.RectVisible(&rcSkin))
        return;
    const SIZE size = m_bmpRibbonTabRow.GetSize();
    m_bmpRibbonTabRow.AlphaBlendNineParts(dc.m_hDC, rcSkin, CRect(0, 0, size.cx, size.cy), kFirstReleaseTabRowPadding,
                                          CVzBitmap::NinePartsStretch, true, true, 255);
}

bool CVzPaintManagerOffice2007_R1::LayoutRibbonFileButton(CVzRibbonButtonFile*, LPARAM)
{
    return false;
}

bool CVzPaintManagerOffice2007_R1::PaintRibbonFileButton(CDC& dc, CVzRibbonButtonFile* pButton, LPARAM lParam)
{
    if (IsHighContrast() || !pButton)
        return CVzPaintManagerOffice2003::PaintRibbonFileButton(dc, pButton, lParam);
    CRect rc = pButton->GetRect();
    rc.left -= 2;
    rc.right += 1;
    if (!dc.RectVisible(&rc))
        return true;
    const bool bOpen = CVzToolControlBar::g_pTrackingMenuButton == pButton;
    const bool bEnabled = !pButton->IsDisabled();
    const bool bPushed = bEnabled && pButton->IsPressed() && !bOpen;
    if (!m_bmpRibbonFileButton.IsEmpty() && (bOpen || (bEnabled && (pButton->IsPressed() || pButton->IsHover())))) {
        const int nFrame = bPushed ? kFirstReleaseFilePushed : kFirstReleaseFileHot;
        const SIZE size = m_bmpRibbonFileButton.GetSize();
        if ((nFrame + 1) * kFirstReleaseFileFrameHeight <= size.cy)
            m_bmpRibbonFileButton.AlphaBlendNineParts(
                dc.m_hDC, rc,
                CRect(0, nFrame * kFirstReleaseFileFrameHeight, size.cx, (nFrame + 1) * kFirstReleaseFileFrameHeight),
                kFirstReleaseFilePadding, CVzBitmap::NinePartsStretch, true, true, 255);
    }
    CRect rcText(rc);
    rcText.right -= 3;
    PaintRibbonFileButtonText(dc, *pButton, rcText, true);
    return true;
}
