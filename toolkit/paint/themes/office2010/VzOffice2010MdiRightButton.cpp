// The Office 2010 themes' document-window buttons on a ribbon: the ribbon's button frame, slightly
// larger than the caption button, and the theme's minimize, restore or close image inside it.
#include "toolkit/paint/themes/office2010/VzPaintManagerOffice2010.h"

#include "toolkit/bars/commandbars/VzBarMdiDocButton.h"
#include "toolkit/paint/VzPaintRecords.h"
#include "toolkit/ribbon/bar/VzRibbonBar.h"

namespace {

// The frame reaches this far beyond the caption button: more to the top left, where the glyph's light
// edge lies.
constexpr int kFrameGrowLeftTop = 3, kFrameGrowRightBottom = 1;

// The image index of the caption button's command; -1 for any other command.
int MdiImageIndex(UINT nCmdId)
{
    switch (nCmdId) {
    case SC_MINIMIZE:
        return 0;
    case SC_MAXIMIZE:
    case SC_RESTORE:
        return 1;
    case SC_CLOSE:
        return 2;
    default:
        return -1;
    }
}

// Whether the record paints the document-window buttons of a ribbon bar that shows them.
bool IsRibbonMdiButton(const CVzPaintManager::PAINTPUSHBUTTONDATA& data)
{
    auto* pButton = data.m_pSource ? DYNAMIC_DOWNCAST(CVzBarMdiRightButton, data.m_pSource) : nullptr;
    auto* pBar = pButton ? DYNAMIC_DOWNCAST(CVzRibbonBar, CVzBarButton::stat_GetBarSafe(pButton)) : nullptr;
    return pBar && pBar->GetMdiRightButton() == pButton;
}

} // namespace

void CVzPaintManagerOffice2010_Impl::PaintPushButtonMdiRight(CDC& dc, PAINTPUSHBUTTONDATA& data)
{
    const int nImage = MdiImageIndex(data.m_nCmdId);
    if (nImage < 0 || !IsRibbonMdiButton(data)) {
        PaintPushButton(dc, data);
        return;
    }
    data.m_pIcon = nullptr;
    const RECT rcButton = data.m_rcButton;
    data.m_rcButton.left -= kFrameGrowLeftTop;
    data.m_rcButton.top -= kFrameGrowLeftTop;
    data.m_rcButton.right += kFrameGrowRightBottom;
    data.m_rcButton.bottom += kFrameGrowRightBottom;
    PaintRibbonButton(dc, data);
    data.m_rcButton = rcButton;
    const RECT& margins = data.m_rcContentMargins;
    const RECT rcContent = {rcButton.left + margins.left, rcButton.top + margins.top,
                            rcButton.right - margins.right, rcButton.bottom - margins.bottom};
    RECT rcText = rcContent, rcFocus = rcContent;
    data.m_pIcon = &m_arrMdiButtonIcons[nImage];
    PaintPushButtonIcon(dc, rcContent, rcText, rcFocus, data);
    data.m_pIcon = nullptr;
}
