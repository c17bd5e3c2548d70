// CVzPPVW_HostWnd: placing the page slots by view mode and zoom, hit testing, and painting the pages
// from the page cache through the preview DC.
#include "toolkit/print/VzPPVW_HostWnd.h"

#include "toolkit/menus/shadows/VzWndShadow.h"
#include "toolkit/paint/VzMemoryDC.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/print/VzPPVW_Printable.h"

#include <algorithm>

namespace {
// Space around the layout and the least size of a cell.
constexpr int kLayoutMargin = 16, kCellSlack = 10, kMinCell = 5, kShrunkCell = 4;
// The page rectangle starts at 8 and ends at the scaled size plus 11, so it is 3 pixels larger
// than the scaled page on each axis, which leaves room for the frame.
constexpr int kPageInset = 8, kPageOutset = 11;
constexpr int kShadowSize = 6, kShadowNear = 75, kShadowFar = 100;
constexpr int kBackgroundColorIndex = 1000;

// The magnify numerator of a zoom level for the fit ratio n : d.
int MagnifyNumerator(int nLevel, int n, int d)
{
    // The page is larger than its cell. The scale is the returned value over d: with n = 300 and d
    // = 700, level 8 gives 500, a scale of about 0.71, and level 10 gives 1500, about 2.14.
    if (n < d) {
        switch (nLevel) {
        case 0:
            return (n + d) / 10;
        case 1:
            return (n + d) / 9;
        case 2:
            return (n + d) / 8;
        case 3:
            return (n + d) / 7;
        case 4:
            return (n + d) / 6;
        case 5:
            return (n + d) / 5;
        case 6:
            return (n + d) / 4;
        case 7:
            return (n + d) / 3;
        case 8:
            return (n + d) / 2;
        case 9:
            return d;
        case 10:
            return 3 * (n + d) / 2;
        case 11:
            return 2 * (n + d);
        case 12:
            return 3 * n + 3 * d;
        case 13:
            return 4 * (n + d);
        default:
            return 5 * n + 5 * d;
        }
    }
    // The cell is at least as large as the page, so d is subtracted here instead of added. With n
    // = 900 and d = 500, level 4 gives 200, a scale of 0.4, and level 9 gives 1300, a scale of
    // 2.6.
    switch (nLevel) {
    case 0:
        return (n - d) / 6;
    case 1:
        return (n - d) / 5;
    case 2:
        return (n - d) / 4;
    case 3:
        return (n - d) / 3;
    case 4:
        return (n - d) / 2;
    case 5:
        return (2 * n - d) / 2;
    case 6:
        return (3 * n - d) / 2;
    case 7:
        return (4 * n - d) / 3;
    case 8:
        return (3 * n - d) / 2;
    case 9:
        return 2 * n - d;
    case 10:
        return 3 * n - d;
    case 11:
        return 4 * n - d;
    case 12:
        return 5 * n - d;
    default:
        return 7 * n - d;
    }
}
} // namespace

// ---- Layout ----

CSize CVzPPVW_HostWnd::GetLayoutCellSize() const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const auto Cell = [this](int nClient, int nCount) {
        const int nNumerator = nClient - kLayoutMargin - (nCount + 1) * m_nGap - kCellSlack;
        // A numerator that is not positive is left undivided, since the next line turns it into
        // the least cell anyway. With a client of 1000, two columns and a gap of 10, the numerator
        // is 944 and the cell 472.
        const int nCell = nNumerator > 0 ? nNumerator / nCount : nNumerator;
        return nCell < kMinCell ? kShrunkCell : nCell;
    };
    return CSize(Cell(rcClient.Width(), m_nColumns), Cell(rcClient.Height(), m_nRows));
}

// The ratio comes from the side that limits the page. For a page of 800 x 1100 in a cell of 400 x
// 500, the width at full cell height is 364, which fits, so the ratio is 500 : 1100. In a cell
// only 300 wide it would be 300 : 800.
void CVzPPVW_HostWnd::ComputeFitRatio(const CSize& sizeCell, const CSize& sizePage, CSize& ratio) const
{
    // Without a printer DC the page size is 0, and the 1 : 1 ratio keeps a zero out of the
    // divisors.
    if (sizePage.cx <= 0 || sizePage.cy <= 0) {
        ratio.SetSize(1, 1);
        return;
    }
    if (::MulDiv(sizePage.cx, sizeCell.cy, sizePage.cy) > sizeCell.cx)
        ratio.SetSize(sizeCell.cx, sizePage.cx);
    else
        ratio.SetSize(sizeCell.cy, sizePage.cy);
}

void CVzPPVW_HostWnd::PlacePage(int nSlot)
{
    const CSize sizeCell = GetLayoutCellSize();
    PageRecord& page = m_pages[nSlot];
    const int nPhysWidth = m_dcPrinter.GetSafeHdc() ? m_dcPrinter.GetDeviceCaps(PHYSICALWIDTH) : 0;
    const int nPhysHeight = m_dcPrinter.GetSafeHdc() ? m_dcPrinter.GetDeviceCaps(PHYSICALHEIGHT) : 0;
    // Converts printer units to screen pixels: 5100 units at 600 dpi become 816 on a 96 dpi
    // screen. The lower bound of 1 guards against a resolution that is still 0.
    page.sizeUnscaled.cx = ::MulDiv(nPhysWidth, CVzPPVW_Printable::stat_ScreenPixelsPerInch(LOGPIXELSX),
                                    std::max(1, int(m_sizePrinterDpi.cx)));
    page.sizeUnscaled.cy = ::MulDiv(nPhysHeight, CVzPPVW_Printable::stat_ScreenPixelsPerInch(LOGPIXELSY),
                                    std::max(1, int(m_sizePrinterDpi.cy)));
    // The size and the fit ratio must both be stored before the placement, because
    // ComputeScaleRatio reads them from the page record.
    ComputeFitRatio(sizeCell, page.sizeUnscaled, page.ratioFit);
    PlacePageByViewMode(nSlot);
}

void CVzPPVW_HostWnd::PlacePageByViewMode(int nSlot)
{
    int nKind = m_nViewMode;
    // FitSize has no rectangle formula of its own; it becomes whichever of the two fits scales the
    // page less. Ratios of 700 : 900 and 600 : 1200 choose FitHeight. Both denominators are at
    // least 1, so the divisions are defined.
    if (m_nViewMode == FitSize) {
        const CSize ratioWidth = ComputeScaleRatio(nSlot, FitWidth),
                    ratioHeight = ComputeScaleRatio(nSlot, FitHeight);
        nKind = double(ratioWidth.cx) / ratioWidth.cy < double(ratioHeight.cx) / ratioHeight.cy ? FitWidth
                                                                                                : FitHeight;
    }
    ComputePageRect(nSlot, nKind, m_nViewMode != FitSize);
}

CSize CVzPPVW_HostWnd::ComputeScaleRatio(int nSlot, int nKind) const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const PageRecord& page = m_pages[nSlot];
    CSize ratio;
    switch (nKind) {
    case FitWidth:
        ratio.cx = std::max(0, rcClient.Width() - (m_nGap * m_nColumns + kLayoutMargin));
        // With a client width of 1000, two columns, a gap of 10 and a page of 816, the ratio is
        // 964 : 1684, which scales the page to 467 pixels.
        ratio.cy = m_nColumns * (page.sizeUnscaled.cx + m_nGap) + 2 * kLayoutMargin;
        break;
    case FitHeight:
        ratio.cx = std::max(0, rcClient.Height() - (m_nRows * m_nGap + kLayoutMargin));
        ratio.cy = m_nRows * (page.sizeUnscaled.cy + m_nGap) + 2 * kLayoutMargin;
        break;
    default: {
        const int n = page.ratioFit.cx, d = page.ratioFit.cy;
        // At level 9 a page larger than its cell is shown at its unscaled size.
        if (m_nZoomLevel == 9 && n < d)
            ratio.SetSize(1, 1);
        else
            ratio.SetSize(MagnifyNumerator(m_nZoomLevel, n, d), d);
        break;
    }
    }
    // A numerator of 0 would read as "not placed" and scales nothing: the least page is one unit.
    ratio.cx = std::max(1, int(ratio.cx));
    // Placement divides by cy, and so does the comparison in PlacePageByViewMode, so it must never
    // be 0.
    ratio.cy = std::max(1, int(ratio.cy));
    return ratio;
}

void CVzPPVW_HostWnd::ComputePageRect(int nSlot, int nKind, bool bSetScrollSizes)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const int W = rcClient.Width(), H = rcClient.Height();
    PageRecord& page = m_pages[nSlot];
    // Stored with the page because OnDraw scales the output by the same ratio and HitTestPage
    // inverts it.
    page.ratioScale = ComputeScaleRatio(nSlot, nKind);
    CRect rc(kPageInset, kPageInset,
             ::MulDiv(page.sizeUnscaled.cx, page.ratioScale.cx, page.ratioScale.cy) + kPageOutset,
             ::MulDiv(page.sizeUnscaled.cy, page.ratioScale.cx, page.ratioScale.cy) + kPageOutset);
    int nColumn = nSlot, nRow = 0;
    // Page modes above 3 use a second row. With three columns, slot 3 lands in row 1, column 0.
    if (m_nPageMode > 3 && nSlot >= m_nColumns) {
        nRow = 1;
        nColumn = nSlot - m_nColumns;
    }
    // What the row of pages leaves free; negative when the pages overflow the client area. Two
    // pages 470 wide with a gap of 10 in a client of 1000 leave 24.
    const int nSpareWidth = W - (rc.Width() + m_nGap) * m_nColumns - kLayoutMargin;
    const int nSpareHeight = H - (rc.Height() + m_nGap) * m_nRows - kLayoutMargin;
    int xBase = 0, yBase = 0;
    if (nKind == FitWidth)
        xBase = std::max(0, nSpareWidth / m_nColumns - 1);
    if (nKind == FitHeight)
        yBase = std::max(0, nSpareHeight / m_nRows - 1);
    // An overflowing layout gets no centering offset, so it starts at the inset and scrolling can
    // reach its left and top edges. In the example above, FitWidth puts column 0 at 8 + 11 + 12 =
    // 31 and column 1 at 511.
    rc.OffsetRect(xBase + (nSpareWidth > 0 ? nSpareWidth / 2 : 0) + nColumn * (rc.Width() + m_nGap),
                  yBase + (nSpareHeight > 0 ? nSpareHeight / 2 : 0) + nRow * (rc.Height() + m_nGap));
    // A single column is centered on its real width, replacing the horizontal offset computed
    // above.
    if (m_nColumns == 1 && m_nViewMode == FitWidth)
        rc.OffsetRect((W - rc.Width()) / 2 - rc.left, 0);
    page.rcScreen = rc;
    // FitSize never scrolls. In the other modes the scroll range is the layout size on an axis
    // that overflows and the client size otherwise, so an axis that fits gets no scroll range. The
    // cell size serves as the page step.
    if (bSetScrollSizes && m_nViewMode != FitSize && m_hWnd) {
        const CSize sizeTotal(nSpareWidth < 0 ? (rc.Width() + m_nGap) * m_nColumns + kLayoutMargin : W,
                              nSpareHeight < 0 ? (rc.Height() + m_nGap) * m_nRows + kLayoutMargin : H);
        SetScrollSizes(MM_TEXT, sizeTotal, GetLayoutCellSize(), sizeDefault);
    }
}

// Takes a client point. On a hit it rewrites the point to unscaled page pixels and returns the
// slot; on a miss it returns -1 and leaves the point unchanged.
int CVzPPVW_HostWnd::HitTestPage(CPoint& point) const
{
    CPoint ptTest = point;
    // In the scrolling modes the page rectangles are in layout coordinates, so the scroll position
    // has to be added first.
    if (m_nViewMode != FitSize)
        ptTest += GetDeviceScrollPosition();
    for (int nSlot = 0; nSlot < m_nPagesShown; ++nSlot) {
        const PageRecord& page = m_pages[nSlot];
        if (!page.IsPlaced() || !page.rcScreen.PtInRect(ptTest))
            continue;
        ptTest -= page.rcScreen.TopLeft();
        // Inverts the page scale: at 500 : 1100, an offset of 200 pixels from the page corner
        // becomes 440.
        point.x = ::MulDiv(ptTest.x, page.ratioScale.cy, page.ratioScale.cx);
        point.y = ::MulDiv(ptTest.y, page.ratioScale.cy, page.ratioScale.cx);
        return nSlot;
    }
    return -1;
}

// ---- Painting ----

void CVzPPVW_HostWnd::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // The scroll view's preparation relies on scroll sizes, which are set when a page is placed
    // outside FitSize. Until the first page is placed, neither base version runs.
    if (m_nViewMode == FitSize)
        CView::OnPrepareDC(pDC, pInfo);
    else if (m_pages[0].IsPlaced())
        CScrollView::OnPrepareDC(pDC, pInfo);
}

void CVzPPVW_HostWnd::OnDraw(CDC* pDC)
{
    if (!m_pPrintable || !m_dcPrinter.GetSafeHdc() || !m_pPrintInfo || !m_pPreviewDC)
        return;
    CPen pen(PS_SOLID, 2, ::GetSysColor(COLOR_WINDOWFRAME));
    m_pPrintInfo->m_bContinuePrinting = TRUE;
    const int nMaxPage = int(m_pPrintInfo->GetMaxPage());
    // Slots past the last page stay empty: with page 5 current, 5 as the maximum and two slots,
    // one page is drawn.
    for (int i = 0; m_nCurrentPage + i <= nMaxPage && i < m_nPagesShown; ++i) {
        // Saved and restored per page, so that mapping changes made for one page don't carry over
        // to the next.
        const int nSavedPrinter = m_dcPrinter.SaveDC();
        m_pPrintInfo->m_nCurPage = UINT(m_nCurrentPage + i);
        m_pPrintInfo->m_rectDraw.SetRect(0, 0, m_dcPrinter.GetDeviceCaps(HORZRES),
                                         m_dcPrinter.GetDeviceCaps(VERTRES));
        m_dcPrinter.DPtoLP(&m_pPrintInfo->m_rectDraw);
        PageRecord& page = m_pages[i];
        CPoint ptOrigin(0, 0);
        // Must come before the scroll position and total size are read, since placing a page can
        // set new scroll sizes. The reference taken above then sees the new rectangle.
        if (!page.IsPlaced())
            PlacePage(i);
        if (m_nViewMode != FitSize) {
            ptOrigin = -GetDeviceScrollPosition();
            CRect rcClient;
            GetClientRect(&rcClient);
            if (m_totalDev.cx < rcClient.Width())
                ptOrigin.x = (rcClient.Width() - m_totalDev.cx) / 2;
            if (m_totalDev.cy < rcClient.Height())
                ptOrigin.y = (rcClient.Height() - m_totalDev.cy) / 2;
        }
        const int nSavedPaint = pDC->SaveDC();
        pDC->SetMapMode(MM_TEXT);
        pDC->SetViewportOrg(ptOrigin);
        pDC->SetWindowOrg(0, 0);
        CRect rcPage = page.rcScreen;
        if (!rcPage.IsRectEmpty())
            pDC->FillRect(CRect(rcPage.left + 1, rcPage.top + 1, rcPage.right - 2, rcPage.bottom - 2),
                          CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))));
        OnPageNumberShown(UINT(m_nCurrentPage + i), i + 1);

        m_pPreviewDC->SetOutputDC(pDC->GetSafeHdc());
        if (m_nCurrentPage + i <= nMaxPage)
            m_pPrintable->PrepareDC(m_pPreviewDC, m_pPrintInfo);
        m_pPreviewDC->SetScaleRatio(page.ratioScale.cx, page.ratioScale.cy);
        // Printer coordinates start at the printable area, not the paper edge, so the unprintable
        // margin is added. It is converted after the scale ratio is set, so that it shrinks with
        // the page.
        CPoint ptOffset(m_dcPrinter.GetDeviceCaps(PHYSICALOFFSETX),
                        m_dcPrinter.GetDeviceCaps(PHYSICALOFFSETY));
        m_pPreviewDC->PrinterDPtoScreenDP(&ptOffset);
        // The preview DC gets an absolute device position, so the origin that pDC holds as its
        // viewport is added here by hand.
        ptOffset += rcPage.TopLeft() + ptOrigin + CPoint(1, 1);
        m_pPreviewDC->SetTopLeftOffset(CSize(ptOffset));
        m_pPreviewDC->ClipToPage();
        m_pPrintable->PrintPage(m_pPreviewDC, m_pPrintInfo);
        m_pPreviewDC->ReleaseOutputDC();

        if (!rcPage.IsRectEmpty()) {
            CPen* pOldPen = pDC->SelectObject(&pen);
            CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
            pDC->Rectangle(&rcPage);
            pDC->SelectObject(pOldPen);
            pDC->SelectObject(pOldBrush);
            // A tiny page gets no shadow: each half extent must exceed 6, so a width of 14 passes
            // and 13 does not.
            if (rcPage.Width() / 2 > kShadowSize && rcPage.Height() / 2 > kShadowSize) {
                CVzWndShadow shadow;
                CRect rcShadow = rcPage;
                // The shadow is painted with the viewport back at 0, so the origin moves into the
                // rectangle.
                rcShadow.OffsetRect(ptOrigin);
                pDC->SetViewportOrg(0, 0);
                shadow.Paint(nullptr, *pDC, rcShadow, CRect(), CRect(), kShadowSize, kShadowNear, kShadowFar,
                             false, false);
            }
        }
        pDC->RestoreDC(nSavedPaint);
        m_dcPrinter.RestoreDC(nSavedPrinter);
    }
}

void CVzPPVW_HostWnd::PaintPreview(CDC& dc, bool bCheckPrinting)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CVzMemoryDC dcBuffer(&dc, &rcClient);
    CVzPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    bool bPainted = false;
    if (pPM->QueryBackgroundTransparency(this, 0))
        bPainted = (m_nStyle & kStyleDocumentBackground) ? pPM->PaintDocumentBackground(dcBuffer, this)
                                                         : pPM->PaintWindowBackground(true, dcBuffer, this);
    if (!bPainted)
        dcBuffer.FillSolidRect(&rcClient, pPM->ColorByIndex(kBackgroundColorIndex, this));
    // Only the background is painted during a job. OnDraw overwrites m_nCurPage in the print info,
    // and RunPrintJob uses that field as its loop counter.
    if (bCheckPrinting && m_pPrintable && m_pPrintable->IsPrinting())
        return;
    const CSize sizeCell = GetLayoutCellSize();
    // Draws no pages when even the least cells don't fit. A client 40 wide with two columns and a
    // gap of 10 gets cells of 4, and 2 * 14 + 16 = 44 exceeds it.
    if ((m_nGap + sizeCell.cx) * m_nColumns + kLayoutMargin >= rcClient.Width() ||
        (m_nGap + sizeCell.cy) * m_nRows + kLayoutMargin >= rcClient.Height())
        return;
    dcBuffer.SetViewportOrg(0, 0);
    OnDraw(&dcBuffer);
}
