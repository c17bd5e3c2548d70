// Floating-frame metrics and the chevron button in the system's visual styles.
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"

namespace {

// The styled chevron's extent across the bar.
constexpr int kStyledChevronExtent = 15;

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
