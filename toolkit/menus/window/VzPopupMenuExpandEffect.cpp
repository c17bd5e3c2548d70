// The expand effect of a menu (animation kind -2): when a menu that hid its rarely used items expands,
// the bands of the items it reveals grow to their height while the others keep theirs, stacked from the
// top of the item area, each growing band showing its upper part first.
#include "toolkit/menus/model/VzPopupMenuWnd.h"

#include "toolkit/paint/VzPaintManager.h"

void CVzPopupMenuWnd::stat_CalcExpandEffectRects(const VisibleItems& items, int nProgress,
                                                 bool bEndAtFullStack, ExpandEffectRectsArray& rects)
{
    rects.RemoveAll();
    if (items.IsEmpty())
        return;
    const int nTop = items[0].m_rcBand.top;
    int y = nTop, nFullBottom = nTop;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const RECT& rcBand = items[i].m_rcBand;
        const int nHeight = rcBand.bottom - rcBand.top;
        const int nShown =
            (items[i].m_nFlags & VisibleItemDefinition_t::kRarelyUsed) ? nHeight * nProgress / 100 : nHeight;
        rects.Add(ExpandEffectRects_t({rcBand.left, rcBand.top, rcBand.right, rcBand.top + nShown},
                                      {rcBand.left, y, rcBand.right, y + nShown}));
        y += nShown;
        nFullBottom += nHeight;
    }
    // A menu above its opener grows upwards: the stack ends where the full one does.
    if (bEndAtFullStack)
        for (INT_PTR i = 0; i < rects.GetSize(); ++i)
            ::OffsetRect(&rects[i].m_rcTo, 0, nFullBottom - y);
}

void CVzPopupMenuWnd::PaintExpandEffectFrame(CDC& dc, CDC& dcContent, const RECT& rcClient, int nProgress)
{
    RECT q, m;
    GetPopupClientRect(q);
    ApplyBorderMetrics(m);
    const RECT rcItems = {q.left + m.left, q.top + m.top, q.right - m.right, q.bottom - m.bottom};
    const int cx = rcClient.right - rcClient.left, cy = rcClient.bottom - rcClient.top;
    // Everything but the item area shows as it will be.
    int nSaved = dc.SaveDC();
    dc.ExcludeClipRect(&rcItems);
    dc.BitBlt(rcClient.left, rcClient.top, cx, cy, &dcContent, 0, 0, SRCCOPY);
    dc.RestoreDC(nSaved);
    CVzPaintManager* pPM = GetPaintManager();
    const COLORREF clrBackground = pPM ? pPM->GetMenuBackgroundColor(this) : COLORREF(-1);
    if (clrBackground != COLORREF(-1))
        dc.FillSolidRect(&rcItems, clrBackground);

    VisibleItems items;
    BuildVisibleItems(&dcContent, items);
    if (items.IsEmpty()) {
        const int nHeight = (rcItems.bottom - rcItems.top) * nProgress / 100;
        dc.StretchBlt(rcItems.left, rcItems.top, rcItems.right - rcItems.left, nHeight, &dcContent,
                      rcItems.left, rcItems.top, rcItems.right - rcItems.left, rcItems.bottom - rcItems.top,
                      SRCCOPY);
        return;
    }
    ExpandEffectRectsArray rects;
    stat_CalcExpandEffectRects(
        items, nProgress, (m_nPlacementFlags & kPlacementCombined) && m_nCombineSide == kCombineAbove, rects);
    nSaved = dc.SaveDC();
    dc.IntersectClipRect(&rcItems);
    for (INT_PTR i = 0; i < rects.GetSize(); ++i) {
        const ExpandEffectRects_t& r = rects[i];
        if (::IsRectEmpty(&r.m_rcTo))
            continue;
        dc.BitBlt(r.m_rcTo.left, r.m_rcTo.top, r.m_rcTo.right - r.m_rcTo.left, r.m_rcTo.bottom - r.m_rcTo.top,
                  &dcContent, r.m_rcFrom.left, r.m_rcFrom.top, SRCCOPY);
    }
    dc.RestoreDC(nSaved);
}
