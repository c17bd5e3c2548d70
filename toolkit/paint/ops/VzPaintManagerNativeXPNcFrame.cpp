// Floating-frame metrics, bar caption buttons and the chevron button in the system's visual styles.
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"

#include <uxtheme.h>

namespace {

// The styled chevron's extent across the bar.
constexpr int kStyledChevronExtent = 15;
// The small close button of the system's window class, in its normal state.
constexpr int kSmallCloseButtonPart = 19, kSmallCloseButtonNormal = 1;
// Where a styled bar caption button sits from the caption's top-right corner, and its gap to the button
// on its right.
constexpr POINT kBarButtonOffset = {-2, 3};
constexpr int kBarButtonGap = 3;

} // namespace

bool CVzPaintManagerNativeXP::GetMiniFrameNcMetrics(int& nBorderWidth, int& nBorderHeight, int& nCaptionHeight,
                                                    CWnd* pMiniFrame, CObject* pBar, LPARAM lParam)
{
    nBorderWidth = ::GetSystemMetrics(SM_CXFRAME);
    nBorderHeight = ::GetSystemMetrics(SM_CYFRAME);
    nCaptionHeight = ::GetSystemMetrics(SM_CYSMCAPTION);
    return true;
}

bool CVzPaintManagerNativeXP::GetChevronButtonSize(SIZE& size, const SIZE& sizeComputed, CDC& dc, bool bHorz,
                                                   CObject* pButton, LPARAM lParam)
{
    if (!AreControlsStyled())
        return CVzPaintManager::GetChevronButtonSize(size, sizeComputed, dc, bHorz, pButton, lParam);
    size = bHorz ? SIZE{kStyledChevronExtent, sizeComputed.cy} : SIZE{sizeComputed.cx, kStyledChevronExtent};
    return true;
}

bool CVzPaintManagerNativeXP::CalcBarNcButtonRect(RECT& rcButton, const RECT& rcCaption, CObject* pBar,
                                                  const RECT* prcNeighbour, CObject* pButton, LPARAM lParam)
{
    if (!AreControlsStyled())
        return CVzPaintManager::CalcBarNcButtonRect(rcButton, rcCaption, pBar, prcNeighbour, pButton, lParam);
    CVzUxTheme& uxTheme = g_PaintManagerHolder.m_uxTheme;
    if (!uxTheme.OpenThemeForWindow(nullptr, L"WINDOW"))
        return false;
    // The true size, measured on a screen DC: the part's size does not depend on the bar's DC.
    SIZE size = {};
    const HDC hScreenDC = ::GetDC(nullptr);
    const bool bSized = hScreenDC && SUCCEEDED(uxTheme.GetThemePartSize(hScreenDC, kSmallCloseButtonPart,
                                                                         kSmallCloseButtonNormal, nullptr,
                                                                         TS_TRUE, &size));
    if (hScreenDC)
        ::ReleaseDC(nullptr, hScreenDC);
    uxTheme.CloseCurrentTheme(false);
    if (!bSized)
        return false;
    rcButton = {rcCaption.right - size.cx, rcCaption.top, rcCaption.right, rcCaption.top + size.cy};
    ::OffsetRect(&rcButton, kBarButtonOffset.x, kBarButtonOffset.y);
    if (prcNeighbour != nullptr)
        ::OffsetRect(&rcButton, prcNeighbour->right - rcButton.right - kBarButtonGap, 0);
    return true;
}
