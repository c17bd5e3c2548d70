// CVzPageContainerWnd: painting. The container paints off screen, without its child windows, and hands
// every part (background, page frames and areas, caption backgrounds and captions, the own scroll area
// and its thumb) to the current theme with itself as the source.
#include "toolkit/controls/pages/VzPageContainerWnd.h"

#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"

namespace {

// Draws the container in two stages. PaintToDC brings the layout up to date, cuts the visible
// child windows out of the clip region and opens a buffer; PaintPages then fills it from back to
// front: background, the bands one after another, the scroll parts last. Each small Paint method
// forwards one part to the theme, fetched anew through Theme(), so a derived container can replace
// one part and keep the others.
CVzPaintManager& Theme()
{
    return *g_PaintManagerHolder.GetPaintManager();
}

} // namespace

void CVzPageContainerWnd::PaintToDC(CDC& dc, const RECT& rect)
{
    // The painting reads rectangles that the layout stored, such as m_rcBand and m_rcScrollArea,
    // so a pending layout has to run first.
    if (m_nState & kStateLayoutDirty)
        RecalcLayout();
    const int nSaved = dc.SaveDC();
    // The page windows paint themselves.
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        if (!pChild->IsWindowVisible())
            continue;
        CRect rcChild;
        pChild->GetWindowRect(&rcChild);
        ScreenToClient(&rcChild);
        dc.ExcludeClipRect(&rcChild);
    }
    {
        // The inner block ends the buffer's life before RestoreDC, while the child windows are
        // still cut out of dc's clip region.
        CVzMemoryDC buffer(&dc, &rect);
        PaintPages(buffer, rect);
    }
    dc.RestoreDC(nSaved);
}

void CVzPageContainerWnd::PaintPages(CDC& dc, const RECT& rect)
{
    if (!dc.RectVisible(&rect))
        return;
    PaintBackground(dc, rect);
    for (auto& pPage : m_pages) {
        PAGE_ITEM_INFO& page = *pPage;
        // A page with an empty band, or with one wholly outside the clip region, costs no theme
        // calls.
        if (!page.IsVisible() || page.m_rcBand.IsRectEmpty() || !dc.RectVisible(&page.m_rcBand))
            continue;
        // The order matters where the rectangles overlap: the caption has to come after its
        // background.
        PaintPageFrame(dc, page, page.m_rcBand, page.m_rcCaption, page.m_rcPage);
        PaintPageArea(dc, page, page.m_rcBand, page.m_rcCaption, page.m_rcPage);
        PaintCaptionBackground(dc, page, page.m_rcCaption);
        PaintCaption(dc, page, page.m_rcCaption);
    }
    if (!m_rcScrollArea.IsRectEmpty()) {
        PaintScrollArea(dc, m_rcScrollArea, m_nScrollPos, m_nMaxScrollPos);
        PaintScrollThumb(dc, m_rcScrollArea, m_nScrollPos, m_nMaxScrollPos);
    }
}

void CVzPageContainerWnd::PaintBackground(CDC& dc, const RECT& rect)
{
    Theme().PaintPageContainerBackground(dc, rect, this);
}

void CVzPageContainerWnd::PaintPageFrame(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcBand, const RECT& rcCaption,
                                         const RECT& rcPage)
{
    Theme().PaintPageFrame(dc, page, rcBand, rcCaption, rcPage, this);
}

void CVzPageContainerWnd::PaintPageArea(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcBand, const RECT& rcCaption,
                                        const RECT& rcPage)
{
    Theme().PaintPageOverlay(dc, page, rcBand, rcCaption, rcPage, this);
}

void CVzPageContainerWnd::PaintCaptionBackground(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcCaption)
{
    Theme().PaintPageCaptionBackground(dc, page, rcCaption, this);
}

void CVzPageContainerWnd::PaintCaption(CDC& dc, PAGE_ITEM_INFO& page, const RECT& rcCaption)
{
    Theme().PaintPageCaption(dc, page, rcCaption, this);
}

void CVzPageContainerWnd::PaintScrollArea(CDC& dc, const RECT& rect, int nPos, int nMaxPos)
{
    Theme().PaintPageContainerScrollTrack(dc, rect, nPos, nMaxPos, this);
}

void CVzPageContainerWnd::PaintScrollThumb(CDC& dc, const RECT& rect, int nPos, int nMaxPos)
{
    Theme().PaintPageContainerScrollThumb(dc, rect, nPos, nMaxPos, this);
}
