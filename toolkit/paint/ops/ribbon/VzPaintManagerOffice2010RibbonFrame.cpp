// The ribbon bar's frame in the Office 2010 looks: the tab row lies on the caption's glass, the quick
// access toolbar starts at a fixed place with a separator after it, and the file button is a tab of the
// tab row. In high contrast the classic answers hold.
#include "toolkit/paint/ops/ribbon/VzRibbonFrameState.h"
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"
#include "toolkit/ribbon/buttons/VzRibbonButton.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonFile.h"

namespace {

// Where the quick access toolbar starts: in a caption the bar draws, else.
constexpr int kOffice2010QuickAccessLeftHosted = 24, kOffice2010QuickAccessLeft = 20;
constexpr int kOffice2010FileButtonLeft = 2;

} // namespace

bool CVzPaintManagerOffice2010_Impl::IsRibbonTabRowOnGlass() const
{
    return !IsHighContrast();
}

bool CVzPaintManagerOffice2010_Impl::HasRibbonQuickAccessSeparator() const
{
    return !IsHighContrast();
}

int CVzPaintManagerOffice2010_Impl::GetRibbonQuickAccessLeft(CVzRibbonBar* pBar, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2007_Impl::GetRibbonQuickAccessLeft(pBar, lParam);
    return VzRibbonFrameState::IsFrameHosted(pBar) ? kOffice2010QuickAccessLeftHosted : kOffice2010QuickAccessLeft;
}

bool CVzPaintManagerOffice2010_Impl::LayoutRibbonFileButton(CVzRibbonButtonFile* pButton, LPARAM lParam)
{
    if (IsHighContrast())
        return CVzPaintManagerOffice2007_Impl::LayoutRibbonFileButton(pButton, lParam);
    CVzRibbonBar* pBar = pButton ? pButton->GetRibbonBar() : nullptr;
    if (!pBar || !pBar->GetSafeHwnd() || m_bmpRibbonFrame.IsEmpty())
        return false;
    int nHeight = ScaleForDpi(GetRibbonFileButtonFrameHeight() - 1, 1);
    for (int i = 0; i < pBar->GetTabButtonCount(); ++i)
        if (CVzRibbonButtonTabPage* pTab = pBar->GetTabButton(i); pTab && pTab->IsVisible()) {
            nHeight = std::max(nHeight, pTab->GetRect().Height());
            break;
        }
    const CSize size(ScaleForDpi(m_bmpRibbonFrame.GetSize().cx, 0), nHeight);
    // The tab row: below the caption the bar draws, one caption row high.
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    const int nRowBottom =
        rcClient.top + pBar->GetCaptionRowTop() + pBar->GetCaptionHeight(nullptr) + GetRibbonCaptionRowHeight(pBar, lParam);
    pButton->SetSize(size);
    pButton->SetRect(CRect(CPoint(rcClient.left + ScaleForDpi(kOffice2010FileButtonLeft, 0), nRowBottom - size.cy),
                           size));
    return true;
}

bool CVzPaintManagerOffice2010_Impl::PaintRibbonFileButton(CDC& dc, CVzRibbonButtonFile* pButton, LPARAM lParam)
{
    if (!CVzPaintManagerOffice2007_Impl::PaintRibbonFileButton(dc, pButton, lParam))
        return false;
    const CRect rc = pButton->GetRect();
    if (!pButton->GetIcon() && dc.RectVisible(&rc))
        PaintRibbonFileButtonText(dc, *pButton, rc, false);
    return true;
}
