// The ribbon bar's frame in the classic themes: the row metrics, the tab item through the shared tab
// painter, the file menu's bottom buttons as push buttons and the margins of a pop-up page. The file
// button, the caption and the quick access row are left to the bar.
#include "toolkit/paint/VzPaintManager.h"

#include "toolkit/menus/notify/VzRibbonFileButtonData.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/paint/themes/VzPaintManagerXP.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include "toolkit/ribbon/bar/VzRibbonBar.h"

#include <vsstyle.h>

namespace {

constexpr int kRibbonQuickAccessBelowHeight = 24;
constexpr int kRibbonCaptionRowExtra = 10;
// The classic tab's top moves down, and an unselected tab's bottom up, so that it stands in the row.
constexpr int kRibbonTabInset = 2;
// Room a classic file menu button adds to its text, and more with an icon.
constexpr int kFileMenuButtonPadding = 10, kFileMenuButtonIconGap = 5;

} // namespace

// ---- Metrics ----

void CVzPaintManager::AdjustRibbonGlassMargins(CVzRibbonBar* pBar, _MARGINS& margins, LPARAM lParam)
{
    if (IsRibbonTabRowOnGlass())
        margins.cyTopHeight += GetRibbonCaptionRowHeight(pBar, lParam);
}

// ---- The frame's questions through the bar ----

// A theme's caption extents are its caption-area regions of the frame window.
HRGN CVzPaintManager::GetRibbonFrameCaptionExtent(CVzRibbonBar*, HWND hWndFrame, LPARAM lParam)
{
    return GetRibbonCaptionAreaRegion(hWndFrame, lParam);
}

HRGN CVzPaintManager::GetRibbonFrameCaptionExtent2(CVzRibbonBar*, HWND hWndFrame, LPARAM lParam)
{
    return GetRibbonCaptionAreaMirrorRegion(hWndFrame, lParam);
}

// The notice comes before the frame extends its glass: the theme widens the margins it will use.
void CVzPaintManager::OnRibbonFrameNotify(CVzRibbonBar* pBar, _MARGINS& margins, LPARAM lParam)
{
    AdjustRibbonGlassMargins(pBar, margins, lParam);
}

int CVzPaintManager::GetRibbonQuickAccessBelowHeight(const CVzRibbonPage*, LPARAM) const
{
    return ScaleForDpi(kRibbonQuickAccessBelowHeight, 1);
}

int CVzPaintManager::GetRibbonCaptionRowHeight(const CVzRibbonPage*, LPARAM) const
{
    return GetRibbonTextHeight(const_cast<CFont&>(fontExtra1)) + ScaleForDpi(kRibbonCaptionRowExtra, 1);
}

RECT CVzPaintManager::GetRibbonPopupPageMargins(RECT& rcMargins, const CVzRibbonPage*, LPARAM) const
{
    rcMargins = RECT{2, 2, 2, 2};
    return rcMargins;
}

RECT CVzPaintManagerXP::GetRibbonPopupPageMargins(RECT& rcMargins, const CVzRibbonPage*, LPARAM) const
{
    rcMargins = RECT{1, 1, 1, 1};
    return rcMargins;
}

// ---- Tab items ----

int CVzPaintManager::PaintRibbonTabItem(CDC& dc, const RECT& rcTabRow, bool bSelected, const RECT& rcTab,
                                        CFont* pFont, const CString& strText, CVzCmdIcon* pIcon, CVzBarButton* pTab,
                                        LPARAM lParam, COLORREF clrText, COLORREF clrBack, COLORREF clrLight,
                                        COLORREF clrDark, COLORREF clrDarkest)
{
    if (!dc.RectVisible(&rcTab))
        return 0;
    if (clrText == COLORREF(-1))
        clrText = ColorByIndex(COLOR_BTNTEXT, pTab);
    if (clrDarkest == COLORREF(-1))
        clrDarkest = ColorByIndex(COLOR_BTNTEXT, pTab);
    CRect rc(rcTab);
    rc.top += kRibbonTabInset;
    if (!bSelected)
        rc.bottom -= kRibbonTabInset;
    PaintRibbonTabThroughTabPainter(dc, rcTabRow, bSelected, rc, pFont, strText, pIcon, pTab, lParam, clrText,
                                    clrBack, clrLight, clrDark, clrDarkest, false);
    return 0;
}

int CVzPaintManagerNativeXP::PaintRibbonTabItem(CDC& dc, const RECT& rcTabRow, bool bSelected, const RECT& rcTab,
                                                CFont* pFont, const CString& strText, CVzCmdIcon* pIcon,
                                                CVzBarButton* pTab, LPARAM lParam, COLORREF clrText,
                                                COLORREF clrBack, COLORREF clrLight, COLORREF clrDark,
                                                COLORREF clrDarkest)
{
    if (!dc.RectVisible(&rcTab))
        return 0;
    if (clrText == COLORREF(-1))
        clrText = ColorByIndex(COLOR_BTNTEXT, pTab);
    if (clrDarkest == COLORREF(-1))
        clrDarkest = ColorByIndex(COLOR_BTNTEXT, pTab);
    // The visual style's tab stands clear of the row's bottom line, selected or not.
    CRect rc(rcTab);
    rc.top += kRibbonTabInset;
    rc.bottom -= kRibbonTabInset;
    PaintRibbonTabThroughTabPainter(dc, rcTabRow, bSelected, rc, pFont, strText, pIcon, pTab, lParam, clrText,
                                    clrBack, clrLight, clrDark, clrDarkest, false);
    return 0;
}

void CVzPaintManager::PaintRibbonTabThroughTabPainter(CDC& dc, const RECT& rcTabRow, bool bSelected,
                                                      const RECT& rcTab, CFont* pFont, const CString& strText,
                                                      CVzCmdIcon* pIcon, CVzBarButton* pTab, LPARAM lParam,
                                                      COLORREF clrText, COLORREF clrBack, COLORREF clrLight,
                                                      COLORREF clrDark, COLORREF clrDarkest, bool bOnGlass)
{
    CRect rcText(0, 0, 0, 0);
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    dc.DrawText(strText, &rcText, DT_CALCRECT | DT_SINGLELINE);
    if (pOld)
        dc.SelectObject(pOld);
    PaintTabItem(dc, rcTabRow, true, true, bSelected, true, false, false, false, rcTab, rcText.Width(),
                 rcText.Height(), pFont, strText, pIcon, pTab, lParam, clrText, clrBack,
                 clrLight, clrDark, clrDarkest, bOnGlass);
}

// ---- Quick access row below the ribbon ----

void CVzPaintManagerNativeXP::PaintRibbonQuickAccessBelowBackground(CDC& dc, const RECT& rect, CVzRibbonPage* pPage,
                                                                    LPARAM)
{
    // Without visual styles, or when the style cannot draw it, the bar's own background stays.
    if (!dc.RectVisible(&rect) || !AreControlsStyled())
        return;
    g_PaintManagerHolder.m_uxTheme.DrawClassPart(pPage ? pPage->GetSafeHwnd() : nullptr, VSCLASS_REBAR,
                                                 dc.m_hDC, RP_BACKGROUND, 0, rect);
}

// ---- File menu bottom buttons ----

int CVzPaintManager::MeasureOrPaintRibbonFileMenuButton(CVzRibbonFileButtonQueryData& data, LPARAM)
{
    data.m_nFlags |= CVzRibbonFileButtonQueryData::kAnswered;
    CVzCmdIcon* pIcon = data.m_icon.IsEmpty() ? nullptr : &data.m_icon;
    if (!data.m_pDC) {
        const int nIcon = pIcon ? int(pIcon->GetSize().cx) : 0;
        data.m_nWidth = MeasureRibbonFileMenuButtonText(fontNormal, data.m_strText) + nIcon + kFileMenuButtonPadding +
                        (pIcon ? kFileMenuButtonIconGap : 0);
        return data.m_nWidth;
    }
    PAINTPUSHBUTTONDATA button(data.m_pMenu, true, data.m_rcButton, data.m_strText, pIcon, false, data.IsHovered(),
                               data.IsPushed(), false, true, true, false, false, 9,
                               HFONT(fontNormal.GetSafeHandle()), false, 0, false);
    PaintPushButton(*data.m_pDC, button);
    return data.m_nWidth;
}

int CVzPaintManager::MeasureRibbonFileMenuButtonText(CFont& font, const CString& strText)
{
    CWindowDC dc(nullptr);
    CFont* pOld = dc.SelectObject(&font);
    CRect rcText(0, 0, 0, 0);
    dc.DrawText(strText, &rcText, DT_SINGLELINE | DT_CALCRECT);
    dc.SelectObject(pOld);
    return rcText.Width();
}
