// The ribbon page body under the system's visual styles: the tab pane behind the groups, a body two
// pixels taller above 96 DPI and two more pixels of margin below the groups while the styles are on.
// With the styles off the classic body draws.
#include "toolkit/menus/model/VzPopupMenuWnd.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include <vsstyle.h>

namespace {

// The visual-style levels at which the styles are in force.
constexpr int kFirstStyledLevel = 1, kLastStyledLevel = 6;
constexpr int kStyledExtraBottom = 2, kHighDpiExtraHeight = 2;
constexpr int kPaneSideInset = 2;

} // namespace

int CVzPaintManagerNativeXP::GetRibbonPageBodyHeight(const CVzRibbonButtonGroup* pGroup, LPARAM lParam) const
{
    const int nHeight = CVzPaintManager::GetRibbonPageBodyHeight(pGroup, lParam);
    return g_PaintManagerHolder.m_nDpiY > 96 ? nHeight + kHighDpiExtraHeight : nHeight;
}

RECT CVzPaintManagerNativeXP::GetRibbonPageMargins(RECT& rcMargins, const CVzRibbonPage* pPage,
                                                   LPARAM lParam) const
{
    CVzPaintManager::GetRibbonPageMargins(rcMargins, pPage, lParam);
    const int nLevel = QueryVisualStyleLevel();
    if (nLevel >= kFirstStyledLevel && nLevel <= kLastStyledLevel)
        rcMargins.bottom += kStyledExtraBottom;
    return rcMargins;
}

void CVzPaintManagerNativeXP::PaintRibbonPageBackground(CDC& dc, const RECT& rect, CVzRibbonPage* pPage,
                                                        LPARAM lParam)
{
    if (!AreControlsStyled()) {
        CVzPaintManager::PaintRibbonPageBackground(dc, rect, pPage, lParam);
        return;
    }
    if (!dc.RectVisible(&rect) ||
        (pPage && pPage->GetParent() && pPage->GetParent()->IsKindOf(RUNTIME_CLASS(CVzPopupMenuWnd))))
        return;
    CRect rcPane(rect);
    rcPane.DeflateRect(kPaneSideInset, 0);
    g_PaintManagerHolder.m_uxTheme.DrawClassPart(pPage ? pPage->GetSafeHwnd() : nullptr, VSCLASS_TAB,
                                                 dc.m_hDC, TABP_PANE, 0, rcPane);
}
