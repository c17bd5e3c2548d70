// The dialog launcher in a group's caption and the quick access toolbar's expand button in the Office
// 2007 and 2010 skinned looks: sizes and frames from their skins. In high contrast, or where the
// variant holds no usable skin, the classic push buttons draw instead.
#include "toolkit/bars/commandbars/VzToolControlBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/ops/ribbon/VzRibbonFrameState.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"

namespace {

// Frame indexes of the expand button's skin table: at rest, hovered or open, pushed.
constexpr int kExpandTableRest = 0, kExpandTableHot = 1, kExpandTablePushed = 2;
// Frame indexes of the launcher's skin table: disabled, at rest, hovered, pushed.
constexpr int kLauncherTableDisabled = 0, kLauncherTableRest = 1, kLauncherTableHot = 2, kLauncherTablePushed = 3;

void DrawLauncherFrame(CVzBitmap& skin, CDC& dc, const RECT& rect, int nFrame, int nHeight, const RECT& padding)
{
    const SIZE size = skin.GetSize();
    if (nFrame < 0 || nHeight <= 0 || (nFrame + 1) * nHeight > size.cy || ::IsRectEmpty(&rect))
        return;
    skin.AlphaBlendNineParts(dc.m_hDC, rect, CRect(0, nFrame * nHeight, size.cx, (nFrame + 1) * nHeight), padding,
                             CVzBitmap::NinePartsStretch, true, true, 255);
}

} // namespace

// ---- Dialog launcher ----

bool CVzPaintManagerOffice2007_Impl::HasRibbonLauncherSkin() const
{
    if (IsHighContrast() || m_bmpRibbonSkinB.IsEmpty() || m_nRibbonSkinBHeight <= 0)
        return false;
    const int nFrames = m_bmpRibbonSkinB.GetSize().cy / m_nRibbonSkinBHeight;
    for (int nFrame : m_arrRibbonSkinBFrames)
        if (nFrame < 0 || nFrame >= nFrames)
            return false;
    return true;
}

bool CVzPaintManagerOffice2007_Impl::IsRibbonDialogLauncherVisible(CVzBarButton* pLauncher, LPARAM lParam)
{
    if (IsHighContrast() || GetRibbonFamily() == 1)
        return CVzPaintManagerOffice2003::IsRibbonDialogLauncherVisible(pLauncher, lParam);
    return true;
}

SIZE CVzPaintManagerOffice2007_Impl::GetRibbonDialogLauncherSize(SIZE& size, CDC& dc, CVzBarButton* pLauncher,
                                                                 LPARAM lParam)
{
    if (!HasRibbonLauncherSkin())
        return CVzPaintManagerOffice2003::GetRibbonDialogLauncherSize(size, dc, pLauncher, lParam);
    size = SIZE{ScaleForDpi(m_bmpRibbonSkinB.GetSize().cx, 0), ScaleForDpi(m_nRibbonSkinBHeight, 1)};
    return size;
}

void CVzPaintManagerOffice2007_Impl::PaintRibbonDialogLauncher(CDC& dc, CVzBarButton* pLauncher,
                                                               LPARAM lParam)
{
    if (!HasRibbonLauncherSkin()) {
        CVzPaintManagerOffice2003::PaintRibbonDialogLauncher(dc, pLauncher, lParam);
        return;
    }
    if (!pLauncher || !pLauncher->IsVisible())
        return;
    const int nIndex = pLauncher->IsDisabled() ? kLauncherTableDisabled
                       : pLauncher->IsPressed() ? kLauncherTablePushed
                       : pLauncher->IsHover()   ? kLauncherTableHot
                                                : kLauncherTableRest;
    // The skin's frames carry the launcher's glyph.
    DrawLauncherFrame(m_bmpRibbonSkinB, dc, pLauncher->GetRect(), m_arrRibbonSkinBFrames[nIndex],
                      m_nRibbonSkinBHeight, m_rcRibbonSkinBPadding);
}

// ---- Quick access expand button ----

bool CVzPaintManagerOffice2007_Impl::HasRibbonExpandSkin() const
{
    return !IsHighContrast() && !m_bmpRibbonSkinA.IsEmpty() && m_nRibbonSkinAHeight > 0;
}

SIZE CVzPaintManagerOffice2007_Impl::GetRibbonQuickAccessExpandExtra(SIZE& size, CDC& dc,
                                                                     CVzBarButton* pButton, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2003::GetRibbonQuickAccessExpandExtra(size, dc, pButton, lParam);
    // A minimised ribbon in the caption gives the button room from the caption's skin edge.
    const CVzRibbonBar* pBar = VzRibbonFrameState::BarOf(pButton);
    if (!pBar || pBar->IsExpanded() || pBar->GetCaptionHeight(nullptr) <= 0 || !IsRibbonCaptionIntegrated())
        size = SIZE{0, 0};
    else
        size = SIZE{ScaleForDpi(m_arrRibbonSkinAValues[0], 0), ScaleForDpi(m_arrRibbonSkinAValues[1], 1)};
    return size;
}

bool CVzPaintManagerOffice2007_Impl::MeasureRibbonQuickAccessExpandButton(CDC& dc, CVzBarButton* pButton,
                                                                          LPARAM lParam)
{
    if (!HasRibbonExpandSkin())
        return CVzPaintManagerOffice2003::MeasureRibbonQuickAccessExpandButton(dc, pButton, lParam);
    SIZE extra = {};
    if (pButton)
        pButton->SetSize(
            CSize(ScaleForDpi(m_bmpRibbonSkinA.GetSize().cx, 0), ScaleForDpi(m_nRibbonSkinAHeight, 1)) +
            GetRibbonQuickAccessExpandExtra(extra, dc, pButton, lParam));
    return true;
}

bool CVzPaintManagerOffice2007_Impl::PaintRibbonQuickAccessExpandButton(CDC& dc, CVzBarButton* pButton,
                                                                        LPARAM lParam)
{
    if (!HasRibbonExpandSkin())
        return CVzPaintManagerOffice2003::PaintRibbonQuickAccessExpandButton(dc, pButton, lParam);
    if (!pButton)
        return true;
    const bool bEnabled = !pButton->IsDisabled();
    // Pressed under the pointer is the moment its menu opens: it shows as open already. The pushed frame
    // is for a press the pointer has left.
    const int nIndex =
        CVzToolControlBar::g_pTrackingMenuButton == pButton || (bEnabled && pButton->IsHover()) ? kExpandTableHot
        : bEnabled && pButton->IsPressed()                                                     ? kExpandTablePushed
                                                                                                : kExpandTableRest;
    CRect rc = pButton->GetRect();
    SIZE extra = {};
    GetRibbonQuickAccessExpandExtra(extra, dc, pButton, lParam);
    rc.left += extra.cx;
    rc.top += extra.cy;
    if (!dc.RectVisible(&rc))
        return true;
    // The skin's frames carry the button's drop-down arrow.
    DrawLauncherFrame(m_bmpRibbonSkinA, dc, rc, m_arrRibbonSkinAFrames[nIndex], m_nRibbonSkinAHeight,
                      m_rcRibbonSkinAPadding);
    return true;
}
