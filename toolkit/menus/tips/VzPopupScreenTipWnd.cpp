// CVzPopupScreenTipWnd and CVzPopupKeyTipWnd: the rich screen tip and the key tip over the tip window.
#include "toolkit/menus/tips/VzPopupScreenTipWnd.h"

#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/menus/tips/VzPopupKeyTipWnd.h"

IMPLEMENT_DYNCREATE(CVzPopupScreenTipWnd, CVzPopupMenuTipWnd)
IMPLEMENT_DYNCREATE(CVzPopupKeyTipWnd, CVzPopupMenuTipWnd)

// ---- Screen tip ----

CVzPopupScreenTipWnd::CVzPopupScreenTipWnd()
{
    m_nQuickDelay = kScreenTipQuickDelayMs;
    m_nNormalDelay = kScreenTipNormalDelayMs;
    m_nRectMarginX = m_nRectMarginY = 0;
    SetShapeKind(kShapeBelowNoIcon);
    // Without layered windows (an old system, or too few colours) the tip cannot turn opaque by its
    // alpha: it fades in through the show animation instead.
    if (!g_PaintManagerHolder.m_bLayeredWindowsPossible)
        m_nAnimationKind = kAnimationFade;
}

SIZE CVzPopupScreenTipWnd::MeasureContent(CDC& dc)
{
    CVzPaintManager* pPM = GetPaintManager();
    if (m_content.IsEmpty() || !pPM)
        return CVzPopupMenuTipWnd::MeasureContent(dc);
    SIZE size = {};
    pPM->MeasureScreenTip(size, dc, m_content, this);
    return size;
}

void CVzPopupScreenTipWnd::PaintText(CDC& dc, RECT& rcText, UINT nFormat)
{
    CVzPaintManager* pPM = GetPaintManager();
    if (m_content.IsEmpty() || !pPM) {
        CVzPopupMenuTipWnd::PaintText(dc, rcText, nFormat);
        return;
    }
    pPM->PaintScreenTip(dc, rcText, m_content, this);
}

// ---- Key tip ----

CVzPopupKeyTipWnd::CVzPopupKeyTipWnd()
{
    m_nModeBits |= kModeImmediate;
    SetShadowSize(0);
    SetShapeKind(kShapeBelowNoIcon);
}

bool CVzPopupKeyTipWnd::ShowKeyTip(HWND hWndOwner, int x, int y, LPCTSTR lpszText, bool bEnabled, HDWP* phDwp)
{
    SetText(lpszText);
    m_nCentreX = x;
    m_nCentreY = y;
    m_nModeBits |= kModeCallerAlpha;
    m_nAlpha = bEnabled ? 255 : kDisabledAlpha;
    return Show(hWndOwner, RECT{x - 1, y - 1, x + 1, y + 1}, true, phDwp);
}
