// The Office 2007 and 2010 backgrounds: a host's client area cut from the middle of the active window
// frame skin (the variants whose frame and client area are one surface), and the document area as a
// three-colour gradient under the variant's document skin (2007) or that skin stretched (2010). High
// contrast, and a variant without the skins, draw the parent's way.
#include "framework/include/afxwin.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzStretchModeScope.h"
#include "toolkit/paint/themes/office2007/VzPaintManagerOffice2007_Impl.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include <algorithm>

namespace {

constexpr RECT kNoPadding = {0, 0, 0, 0};
constexpr int kDocumentGradientSteps = 256;
// The middle colour of the document gradient is reached at two thirds of its height.
constexpr int kDocumentMiddleNumerator = 2, kDocumentMiddleDenominator = 3;

RECT ClientRectOf(CWnd& wnd)
{
    RECT rect = {};
    ::GetClientRect(wnd.m_hWnd, &rect);
    return rect;
}

} // namespace

bool CVzPaintManagerOffice2007_Impl::PaintClientAreaBackground(bool bClientCoords, CDC& dc, const RECT& rcPaint,
                                                               const RECT& rcWndScreen, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManager::PaintClientAreaBackground(bClientCoords, dc, rcPaint, rcWndScreen, lParam);
    if (!m_bClientAreaFromFrameSkin)
        return CVzPaintManagerOffice2003::PaintClientAreaBackground(bClientCoords, dc, rcPaint, rcWndScreen, lParam);
    // The frame skin without its borders and caption band: the surface the client area continues.
    const SIZE size = m_bmpNcFrameActive.GetSize();
    const RECT& padding = m_rcNcFramePaddingActive;
    const RECT source = {padding.left, padding.top + m_nCaptionHeightActive, size.cx - padding.right,
                         size.cy - padding.bottom};
    bool bDrawn = false;
    if (source.right > source.left && source.bottom > source.top) {
        CVzStretchModeScope stretch(dc);
        // Systems before Windows 2000 blend the image instead of copying it. A blend answers 0 when done;
        // a copy answers the lines it drew, none when it failed.
        if (g_PaintManagerHolder.m_nOsFlagsB & CVzPaintManagerAutoPtr::kOsWin2000OrLater)
            bDrawn = m_bmpNcFrameActive.DrawRects(dc.m_hDC, rcPaint, source, SRCCOPY) > 0;
        else
            bDrawn = m_bmpNcFrameActive.AlphaBlendRects(dc.m_hDC, rcPaint, source, 255) != -1;
    }
    if (!bDrawn)
        CVzPaintManagerOffice2003::PaintClientAreaBackground(bClientCoords, dc, rcPaint, rcWndScreen, lParam);
    return true;
}

// The gradient runs from the top colour through the middle one to the bottom colour; the second-release
// variants put their skin in a strip at the top and the gradient below it, the first release tiles it
// over the gradient. Without a skin, the variant's solid document colour, else the plain face.
bool CVzPaintManagerOffice2007_Impl::PaintDocumentBackground(CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrast() || !pWnd || !pWnd->GetSafeHwnd())
        return CVzPaintManager::PaintDocumentBackground(dc, pWnd, lParam);
    const RECT client = ClientRectOf(*pWnd);
    const bool bGradient =
        m_clrDocumentTop != kNoColor && m_clrDocumentMiddle != kNoColor && m_clrDocumentBottom != kNoColor;
    if (!m_bmpDocumentBackground.IsEmpty() && bGradient) {
        const auto paintGradient = [&](const RECT& rect) {
            if (!::IsRectEmpty(&rect))
                stat_PaintGradientRect3Colors(dc, rect, m_clrDocumentTop, m_clrDocumentMiddle, m_clrDocumentBottom,
                                              true, kDocumentMiddleNumerator, kDocumentMiddleDenominator,
                                              kDocumentGradientSteps);
        };
        if (m_bDocumentSkinTopOnly) {
            RECT strip = client, below = client;
            strip.bottom = below.top = std::min<LONG>(client.bottom, client.top + m_bmpDocumentBackground.GetSize().cy);
            m_bmpDocumentBackground.AlphaBlendNinePartsWhole(dc.m_hDC, strip, kNoPadding, CVzBitmap::NinePartsStretch,
                                                             true, true);
            paintGradient(below);
        } else {
            paintGradient(client);
            m_bmpDocumentBackground.AlphaBlendNinePartsWhole(dc.m_hDC, client, kNoPadding,
                                                             CVzBitmap::NinePartsTileBoth, true, true);
        }
        return true;
    }
    if (m_clrDocumentSolid != kNoColor) {
        dc.FillSolidRect(&client, m_clrDocumentSolid);
        return true;
    }
    return CVzPaintManager::PaintDocumentBackground(dc, pWnd, lParam);
}

// A variant without its document skin paints the base way: the plain face.
bool CVzPaintManagerOffice2010_Impl::PaintDocumentBackground(CDC& dc, CWnd* pWnd, LPARAM lParam)
{
    if (IsHighContrast() || m_bmpDocumentBackground.IsEmpty() || !pWnd || !pWnd->GetSafeHwnd())
        return CVzPaintManager::PaintDocumentBackground(dc, pWnd, lParam);
    CVzStretchModeScope stretch(dc);
    m_bmpDocumentBackground.DrawWhole(dc.m_hDC, ClientRectOf(*pWnd), SRCCOPY);
    return true;
}
