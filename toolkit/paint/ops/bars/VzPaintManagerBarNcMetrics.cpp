// The base theme's bar non-client metrics: it leaves separators, grippers, caption text and caption
// buttons to the bars' own defaults and insets docked fixed-size bars a little.
#include "toolkit/paint/VzPaintManager.h"

#include "framework/include/afxext.h"

namespace {
// A docked fixed-size bar's inset along and across its dock side.
constexpr int kFixedBarInsetAlong = 2;
constexpr int kFixedBarInsetAcross = 1;
} // namespace

int CVzPaintManager::GetSeparatorWidthFor(const CObject*, LPARAM) const
{
    return -1;
}

int CVzPaintManager::GetSeparatorHeightFor(const CObject*, LPARAM) const
{
    return -1;
}

int CVzPaintManager::GetGripperWidthFor(const CObject*, LPARAM) const
{
    return -1;
}

int CVzPaintManager::GetGripperHeightFor(const CObject*, LPARAM) const
{
    return -1;
}

void CVzPaintManager::AdjustFixedBarNcRect(const CObject* pBar, RECT& rcNc) const
{
    // The bar's alignment style tells the dock side; anything that is no bar counts as docked
    // horizontally.
    const bool bVertical = pBar && pBar->IsKindOf(RUNTIME_CLASS(CControlBar)) &&
                           (static_cast<const CControlBar*>(pBar)->m_dwStyle & CBRS_ORIENT_VERT) != 0;
    if (bVertical)
        ::InflateRect(&rcNc, -kFixedBarInsetAcross, -kFixedBarInsetAlong);
    else
        ::InflateRect(&rcNc, -kFixedBarInsetAlong, -kFixedBarInsetAcross);
}

void CVzPaintManager::GetCaptionTextMargins(int& nLeft, int& nTop, int& nRight, int& nBottom, const CObject*,
                                            LPARAM) const
{
    nLeft = nTop = nRight = nBottom = 0;
}

bool CVzPaintManager::LayoutNcButtonInCaption(RECT&, const RECT&, const CObject*, const CObject*, LPARAM)
{
    return false;
}

void CVzPaintManager::NotifyAfterPaint(CObject*, LPARAM) {}
