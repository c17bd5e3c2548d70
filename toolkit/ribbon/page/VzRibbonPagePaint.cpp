// The ribbon page's painting: the background with the group area, the tab row and the quick access row
// below the ribbon through the theme, then the groups, the tabs (the selected one last, over its
// neighbours), the right buttons and the quick access buttons, all through one off-screen buffer.
#include "toolkit/ribbon/page/VzRibbonPage.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManager.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"

namespace {

// The theme's colour of the page's text.
constexpr int kPageTextColor = 1015;

void PaintIfShown(CDC& dc, CVzBarButton* pButton)
{
    if (!pButton->IsVisible() || (pButton->GetStyle() & CVzBarButton::kStyleHidden))
        return;
    pButton->Paint(dc);
}

} // namespace

void CVzRibbonPage::PaintBarBackground(CDC& dc)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    CRect rcClient;
    GetClientRect(&rcClient);
    if (m_bGlassPainting) {
        // The glass rows (the caption, and the tab row where the theme puts it on the glass) stay clear.
        CRect rcBody = rcClient;
        rcBody.top += GetCaptionHeight(nullptr) + (pPM && pPM->IsRibbonTabRowOnGlass() ? GetTabRowHeight() : 0);
        if (!rcBody.IsRectEmpty()) {
            const int nSaved = dc.SaveDC();
            dc.IntersectClipRect(rcBody);
            CVzMenuControlBar::PaintBarBackground(dc);
            dc.RestoreDC(nSaved);
        }
    } else {
        CVzMenuControlBar::PaintBarBackground(dc);
    }
    if (!pPM)
        return;
    const int nOffset = GetTopOffset(), nReserve = GetBottomReservedHeight();
    const CRect rcArea = GetGroupAreaRect();
    if (IsExpanded() && dc.RectVisible(&rcArea))
        pPM->PaintRibbonPageBackground(dc, rcArea, this);
    CRect rcTabRow(rcClient.left, rcClient.top + nOffset - GetTabRowHeight(), rcClient.right,
                   rcClient.top + nOffset);
    AdjustTabRowRect(rcTabRow);
    const CRect rcBelow(rcTabRow.left, rcTabRow.bottom, rcTabRow.right, rcTabRow.bottom + GetTabOverlap());
    if (dc.RectVisible(&rcClient) || dc.RectVisible(&rcTabRow) || dc.RectVisible(&rcBelow))
        pPM->PaintRibbonTabRowFrame(dc, rcClient, rcTabRow, rcBelow, this);
    const CRect rcQuickAccess(rcClient.left, rcClient.bottom - nReserve, rcClient.right, rcClient.bottom);
    if (!IsQuickAccessToolbarAbove() && nReserve > 0 && dc.RectVisible(&rcQuickAccess))
        pPM->PaintRibbonQuickAccessBelowBackground(dc, rcQuickAccess, this);
}

void CVzRibbonPage::DoPaint(CDC* pDC)
{
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (!pDC || !pPM)
        return;
    // Hosted controls paint themselves; the buffer's copy must leave them alone.
    CVzPaintManager::stat_ExcludeChildAreas(pDC->GetSafeHdc(), m_hWnd);
    CRect rcClient;
    GetClientRect(&rcClient);
    CVzMemoryDC memory(pDC, &rcClient);
    CDC& dc = memory;
    // All bits zero: the composition shows the glass through.
    if (m_bGlassPainting)
        dc.FillSolidRect(rcClient, RGB(0, 0, 0));
    PaintBarBackground(dc);
    dc.SetTextColor(pPM->ColorByIndex(kPageTextColor, this));
    dc.SetBkMode(TRANSPARENT);
    CFont* pOld = dc.SelectObject(GetButtonFont(true));
    if (IsExpanded())
        for (INT_PTR i = 0; i < m_arrGroups.GetSize(); ++i)
            PaintIfShown(dc, m_arrGroups[i]);
    CVzRibbonButtonTabPage* pSelected = nullptr;
    for (INT_PTR i = 0; i < m_arrTabs.GetSize(); ++i) {
        if (m_arrTabs[i]->IsSelectedTab())
            pSelected = m_arrTabs[i];
        else
            PaintIfShown(dc, m_arrTabs[i]);
    }
    if (pSelected)
        PaintIfShown(dc, pSelected);
    for (INT_PTR i = 0; i < m_arrRight.GetSize(); ++i)
        PaintIfShown(dc, m_arrRight[i]);
    PaintQuickAccessButtons(dc);
    dc.SelectObject(pOld);
    pPM->NotifyAfterPaint(this, 0);
}

void CVzRibbonPage::PaintQuickAccessButtons(CDC& dc)
{
    for (INT_PTR i = 0; i < m_arrQuickAccess.GetSize(); ++i)
        PaintIfShown(dc, m_arrQuickAccess[i]);
}
