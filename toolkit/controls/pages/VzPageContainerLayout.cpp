// CVzPageContainerWnd: layout metrics, caption measuring, the layout of captions, bands and pages,
// placing the page windows, the scroll position and its scroll-bar control, and the hit test. The text
// speaks of horizontal captions (pages stacked top to bottom); vertical captions exchange the axes.
#include "toolkit/controls/pages/VzPageContainerWnd.h"

#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/paint/VzPaintManagerGlyph.h"

#include <algorithm>

namespace {

// Frame insets of framed pages, and of plain pages (a line below each page).
constexpr int kFramedInset = 6, kFramedCaptionInset = 4;
// Caption measuring: margins round the text, the glyph and icon gaps, the smallest thickness, the
// padding on both axes, and the skinnable theme's taller captions.
constexpr int kTextMargin = 4, kGlyphTextMargin = 6, kIconGap = 2, kMinCaptionThickness = 15, kCaptionPadding = 4;
// Length and thickness here are those of the turned caption: the length runs up the screen, the
// thickness goes across it.
constexpr int kVerticalTextWidthMargin = 10, kVerticalTextHeightMargin = 2, kVerticalLengthMargin = 14,
              kVerticalGlyphGap = 2;
constexpr UINT kIdsSkinThemeName = 29769;
constexpr int kSkinMinCaptionThickness = 24;
// Hit test: the caption's content stands this far in, and this much more at both ends.
constexpr int kHitInset = 2, kHitEndInset = 2, kHitGap = 2;

// Axis helpers: "along" is the stacking direction, "across" the other.
LONG& Along0(RECT& r, bool bVertical)
{
    // Returns a reference, so a call can stand on the left of an assignment: Along1(r, false) = 40
    // sets r.bottom, and Along1(r, true) = 40 sets r.right. The layout code can thus be written
    // once for both directions.
    return bVertical ? r.left : r.top;
}
LONG& Along1(RECT& r, bool bVertical)
{
    return bVertical ? r.right : r.bottom;
}
LONG& Across0(RECT& r, bool bVertical)
{
    return bVertical ? r.top : r.left;
}
LONG& Across1(RECT& r, bool bVertical)
{
    return bVertical ? r.bottom : r.right;
}
int AlongSize(const RECT& r, bool bVertical)
{
    return bVertical ? r.right - r.left : r.bottom - r.top;
}
int AcrossSize(const RECT& r, bool bVertical)
{
    return bVertical ? r.bottom - r.top : r.right - r.left;
}
// The frame insets in along/across terms: before and after the band along, left and right across.
int InsetAlongStart(const RECT& insets, bool bVertical)
{
    return bVertical ? insets.left : insets.top;
}
int InsetAlongEnd(const RECT& insets, bool bVertical)
{
    return bVertical ? insets.right : insets.bottom;
}
int InsetAcrossStart(const RECT& insets, bool bVertical)
{
    return bVertical ? insets.top : insets.left;
}
int InsetAcrossEnd(const RECT& insets, bool bVertical)
{
    return bVertical ? insets.bottom : insets.right;
}

void MoveAlong(RECT& r, int nDelta, bool bVertical)
{
    ::OffsetRect(&r, bVertical ? nDelta : 0, bVertical ? 0 : nDelta);
}

} // namespace

// ---- Metrics and measuring ----

void CVzPageContainerWnd::GetLayoutMetrics(CDC&, RECT& rcFrameInsets, SIZE& sizeCaptionInsets, int& nGap,
                                           int& nScrollThickness, bool bVertical)
{
    // Framed pages get 6 pixels on all sides and captions a further 4 at both ends. Plain pages
    // get a single pixel after the page, which is below it for horizontal captions and to its
    // right for vertical ones.
    if (m_dwPageContainerStyle & kStylePageFrames) {
        ::SetRect(&rcFrameInsets, kFramedInset, kFramedInset, kFramedInset, kFramedInset);
        sizeCaptionInsets = {kFramedCaptionInset, kFramedCaptionInset};
    } else {
        ::SetRect(&rcFrameInsets, 0, 0, bVertical ? 1 : 0, bVertical ? 0 : 1);
        sizeCaptionInsets = {0, 0};
    }
    nGap = 1;
    nScrollThickness = 0;
    // Fit mode does not scroll, so no room is set aside for a strip.
    if (IsFitMode())
        return;
    // The scroll-bar control wins when both styles are set. It stands beside the stack, so a stack
    // from top to bottom needs the width of a vertical bar and a sideways stack the height of a
    // horizontal one.
    if (m_dwPageContainerStyle & kStyleScrollBarCtrl)
        nScrollThickness = ::GetSystemMetrics(bVertical ? SM_CYHSCROLL : SM_CXVSCROLL);
    else if (m_dwPageContainerStyle & kStyleScrollArea)
        nScrollThickness = kOwnScrollThickness;
}

void CVzPageContainerWnd::MeasurePageCaption(CDC& dc, bool bVertical, PAGE_ITEM_INFO& page, PAGE_ITEM_INFO*,
                                             CSize& sizeCaption, CSize& sizeText)
{
    const CString strText = page.GetCaptionText();
    CSize sizeMeasured(0, 0);
    if (!strText.IsEmpty()) {
        CRect rcText(0, 0, 0, 0);
        HGDIOBJ hOldFont = ::SelectObject(dc.m_hDC, page.GetCaptionFont(false));
        // DT_CALCRECT draws nothing and just grows the rectangle to the text. The caption font
        // must be in the DC for this, and the old one goes back afterwards because the DC belongs
        // to the caller.
        dc.DrawText(strText, &rcText, DT_CALCRECT | DT_SINGLELINE);
        ::SelectObject(dc.m_hDC, hOldFont);
        sizeMeasured = rcText.Size();
    }
    CSize sizeGlyph(0, 0);
    if (m_dwPageContainerStyle & kStyleExpandGlyph) {
        const CVzPaintManager::GLYPHDATA& glyph = CVzPaintManager::stat_GetGlyph(page.GetExpandGlyphCode());
        sizeGlyph = glyph.GetSize();
    }
    CVzCmdIcon* pIcon = page.GetIcon();
    const CSize sizeIcon = pIcon && !pIcon->IsEmpty() ? CSize(pIcon->GetSize()) : CSize(0, 0);
    const bool bGlyph = sizeGlyph.cx > 0 && sizeGlyph.cy > 0, bIcon = sizeIcon.cx > 0 && sizeIcon.cy > 0;
    int nLength, nThickness;
    if (!bVertical) {
        sizeText = sizeMeasured;
        // For text of 80 x 13, a glyph of 15 x 15 and an icon of 16 x 16, the length is 80 + 15 +
        // 6, then 18 more for the icon, and 4 of padding: 123. The thickness is the largest of 13,
        // 15 and 16, plus 4: 20.
        nLength = bGlyph ? sizeMeasured.cx + sizeGlyph.cx + kGlyphTextMargin : sizeMeasured.cx + kTextMargin;
        nThickness = std::max<int>(sizeMeasured.cy, sizeGlyph.cy);
        if (bIcon) {
            nLength += sizeIcon.cx + kIconGap;
            nThickness = std::max<int>(nThickness, sizeIcon.cy);
        }
    } else {
        // The text size stays in the text's own axes, wide and low, while the caption size below
        // is already turned. Text of 80 x 13 without glyph and icon gives a text size of 90 x 15
        // and a caption of 19 x 98.
        sizeText = CSize(sizeMeasured.cx + kVerticalTextWidthMargin, sizeMeasured.cy + kVerticalTextHeightMargin);
        nLength = sizeMeasured.cx + kVerticalLengthMargin + (bGlyph ? sizeGlyph.cy + kVerticalGlyphGap : 0);
        nThickness = std::max<int>(sizeMeasured.cy + kVerticalTextHeightMargin, sizeGlyph.cx);
        if (bIcon) {
            nLength += sizeIcon.cy + kIconGap;
            nThickness = std::max<int>(nThickness, sizeIcon.cx);
        }
    }
    // The minimum applies before the padding, so a caption is at least 15 + 4 = 19 thick, even
    // with no text. The theme's minimum of 24 below applies after it and is the full thickness.
    nThickness = std::max(nThickness, kMinCaptionThickness) + kCaptionPadding;
    nLength += kCaptionPadding;
    if (g_PaintManagerHolder.GetPaintManager()->GetThemeNameStringId() == kIdsSkinThemeName)
        nThickness = std::max(nThickness, kSkinMinCaptionThickness);
    sizeCaption = bVertical ? CSize(nThickness, nLength) : CSize(nLength, nThickness);
}

// ---- Layout ----

void CVzPageContainerWnd::UpdateLayout(bool bRedraw)
{
    // Without bRedraw or without a window, the mark is all that happens. The pass then runs later:
    // at the next UpdateLayout(true), in a hit test, or when the window procedure meets a suitable
    // message.
    m_nState |= kStateLayoutDirty;
    if (!bRedraw || !m_hWnd || !::IsWindow(m_hWnd))
        return;
    RecalcLayout();
    // Has to follow RecalcLayout, since the bar takes its place, range and position from the
    // values worked out there.
    UpdateScrollBarCtrl();
    Invalidate(TRUE);
    UpdateWindow();
}

void CVzPageContainerWnd::RecalcLayout()
{
    // A clean layout costs nothing, so callers such as HitTest may ask each time. The running flag
    // keeps a nested call from starting over on half-filled rectangles.
    if (!(m_nState & kStateLayoutDirty) || (m_nState & kStateLayoutRunning) || !m_hWnd)
        return;
    // The dirty mark is taken off at the start and not at the end, so a change reported during the
    // pass leaves a new mark and is not lost.
    m_nState = BYTE((m_nState & ~kStateLayoutDirty) | kStateLayoutRunning);
    const bool bVertical = IsVertical(), bFit = IsFitMode();
    m_nMaxScrollPos = 0;
    if (bFit)
        m_nScrollPos = 0;
    CClientDC dc(this);
    int nScrollThickness = 0;
    SIZE sizeCaptionInsets = {};
    GetLayoutMetrics(dc, m_rcFrameInsets, sizeCaptionInsets, m_nGap, nScrollThickness, bVertical);
    m_sizeCaptionInsets = sizeCaptionInsets;
    const RECT& insets = m_rcFrameInsets;

    // 1. The client area less the scroll strip, never narrower than the frame needs.
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcLayout = rcClient;
    // The strip comes off the far side. With a client width of 200 and a bar of 17, the layout
    // gets 0 to 183 and the scroll area 183 to 200.
    Across1(rcLayout, bVertical) -= nScrollThickness;
    const int nMinAcross = InsetAcrossEnd(insets, bVertical) - InsetAcrossStart(insets, bVertical) + 2;
    if (AcrossSize(rcLayout, bVertical) < nMinAcross)
        Across1(rcLayout, bVertical) = Across0(rcLayout, bVertical) + nMinAcross;
    m_rcScrollArea = rcClient;
    Across0(m_rcScrollArea, bVertical) = Across1(rcLayout, bVertical);
    Across1(m_rcScrollArea, bVertical) = Across0(m_rcScrollArea, bVertical) + nScrollThickness;
    if (nScrollThickness <= 0)
        m_rcScrollArea.SetRectEmpty();
    const int nExtent = AcrossSize(rcLayout, bVertical) + InsetAcrossStart(insets, bVertical) -
                        InsetAcrossEnd(insets, bVertical);

    // 2. Captions, bands and pages down the stack.
    int y = 0;
    PAGE_ITEM_INFO* pRemembered = nullptr;
    PAGE_ITEM_INFO* pPrevious = nullptr;
    for (auto& pPage : m_pages) {
        PAGE_ITEM_INFO& page = *pPage;
        // Hidden pages are passed over before anything is stored, so their rectangles keep old
        // values. Readers have to check IsVisible first, as GetPageRects and HitTest do.
        if (!page.IsVisible())
            continue;
        CSize sizeCaption;
        page.MeasureCaption(sizeCaption, dc, bVertical, pPrevious);
        pPrevious = &page;
        int nCaption = bVertical ? sizeCaption.cx : sizeCaption.cy;
        // A caption is at least as thick as the frame's inset before the page, so the frame has
        // room for its leading edge.
        nCaption = std::max(nCaption, InsetAlongStart(insets, bVertical));
        RECT rcCaption = {};
        // For framed pages in a width of 200 without a strip, the caption runs from 6 + 4 = 10 to
        // 190, and the page below it from 6 to 194.
        Across0(rcCaption, bVertical) = sizeCaptionInsets.cx + InsetAcrossStart(insets, bVertical);
        Across1(rcCaption, bVertical) = nExtent - sizeCaptionInsets.cy - InsetAcrossEnd(insets, bVertical);
        Along0(rcCaption, bVertical) = y;
        Along1(rcCaption, bVertical) = y + nCaption;
        // The band takes the caption's place along the stack but the whole client width, including
        // the part under the scroll strip. HitTest therefore has to look at the strip first.
        RECT rcBand = rcCaption;
        Across0(rcBand, bVertical) = Across0(rcClient, bVertical);
        Across1(rcBand, bVertical) = Across1(rcClient, bVertical);
        const int nContent = AlongSize(page.m_rcContent, bVertical);
        RECT rcPage = {};
        Across0(rcPage, bVertical) = InsetAcrossStart(insets, bVertical);
        Across1(rcPage, bVertical) = nExtent - InsetAcrossEnd(insets, bVertical);
        if (page.IsExpanded()) {
            // For a plain page at y = 0 with a caption of 19 and content of 100, the page covers
            // 20 to 120, the band ends at 121, and the next caption starts at 121.
            Along0(rcPage, bVertical) = y + nCaption + m_nGap;
            Along1(rcPage, bVertical) = Along0(rcPage, bVertical) + nContent;
            Along1(rcBand, bVertical) = Along1(rcPage, bVertical) + InsetAlongEnd(insets, bVertical);
            y += nCaption + nContent + m_nGap + InsetAlongEnd(insets, bVertical);
            // Picks the page that fills the spare room in fit mode. Normally this is the last
            // expanded page, as later ones replace it; during an animation the first one stays.
            // With no expanded page there is none, and the captions keep their places from the
            // top.
            if (bFit && (!(m_nState & kStateAnimating) || !pRemembered))
                pRemembered = &page;
        } else {
            // A collapsed page keeps its natural size wholly at negative coordinates.
            const int cx = page.m_rcContent.Width(), cy = page.m_rcContent.Height();
            rcPage = {-cx - 1, -cy - 1, -1, -1};
            Along1(rcBand, bVertical) = Along1(rcCaption, bVertical);
            // The next caption starts after the end inset, but the band of a collapsed page stops
            // at its caption. The pixels between belong to no band, and a hit test there finds no
            // page.
            y += nCaption + InsetAlongEnd(insets, bVertical);
        }
        page.m_rcCaption = rcCaption;
        page.m_rcBand = rcBand;
        page.m_rcPage = rcPage;
    }

    const int nClientAlong = AlongSize(rcClient, bVertical);
    // 3. The scroll range.
    if (!bFit) {
        // A stack of 500 in a client height of 300 gives a range of 0 to 200. The old position is
        // pulled back when the content has become shorter, for example after a page was collapsed.
        m_nMaxScrollPos = std::max(0, y - nClientAlong);
        m_nScrollPos = std::min(m_nScrollPos, m_nMaxScrollPos);
    }
    // 4. A page asked into view.
    if (m_pPageToShow && m_pPageToShow->IsVisible()) {
        // The rectangles still lack the scroll offset at this stage, so a copy is moved by the
        // current position to see where the band would appear. A band of 250 to 420 at position 0
        // in a height of 300 sticks out by 120, so the position becomes 120.
        RECT rcBand = m_pPageToShow->m_rcBand;
        MoveAlong(rcBand, -m_nScrollPos, bVertical);
        if (Along1(rcBand, bVertical) > nClientAlong)
            m_nScrollPos += Along1(rcBand, bVertical) - nClientAlong;
        if (Along0(rcBand, bVertical) < 0)
            m_nScrollPos += Along0(rcBand, bVertical);
        // In fit mode the maximum is 0 here, so the request leaves the position at 0.
        m_nScrollPos = std::clamp(m_nScrollPos, 0, m_nMaxScrollPos);
    }
    // The request counts for a single pass. If it stayed, later layouts would pull the view back
    // to this page while the user scrolls.
    m_pPageToShow = nullptr;
    // 5. Fit mode: the pages after the remembered one stand at the far end, it takes what is left.
    if (bFit && pRemembered) {
        m_nScrollPos = m_nMaxScrollPos = 0;
        // Works backwards from the far end. In a height of 300, a collapsed plain band of 121 to
        // 140 moves by 160 to 281 to 300, and the next free edge is 281 - 1 = 280. If no more
        // pages follow, the remembered band ends at 280 and its page at 279.
        int nBottom = nClientAlong;
        const int nRemembered = FindPage(pRemembered);
        for (int i = GetPageCount() - 1; i > nRemembered; --i) {
            PAGE_ITEM_INFO& page = *m_pages[size_t(i)];
            if (!page.IsVisible())
                continue;
            const int nDelta = nBottom - Along1(page.m_rcBand, bVertical);
            MoveAlong(page.m_rcBand, nDelta, bVertical);
            MoveAlong(page.m_rcCaption, nDelta, bVertical);
            // The page rectangle of a collapsed page is left alone, since it has to stay at its
            // negative coordinates outside the view.
            if (page.IsExpanded())
                MoveAlong(page.m_rcPage, nDelta, bVertical);
            nBottom = Along0(page.m_rcBand, bVertical) - InsetAlongEnd(insets, bVertical);
        }
        Along1(pRemembered->m_rcBand, bVertical) = nBottom;
        Along1(pRemembered->m_rcPage, bVertical) = nBottom - InsetAlongEnd(insets, bVertical);
    }
    // 6. Everything moves by the scroll position.
    for (auto& pPage : m_pages) {
        if (!pPage->IsVisible())
            continue;
        // From here on the rectangles are in client coordinates with the scroll position included.
        // Code that reads them must not subtract it again.
        MoveAlong(pPage->m_rcCaption, -m_nScrollPos, bVertical);
        MoveAlong(pPage->m_rcBand, -m_nScrollPos, bVertical);
        if (pPage->IsExpanded())
            MoveAlong(pPage->m_rcPage, -m_nScrollPos, bVertical);
    }
    // 7. The page windows follow.
    PlacePageWindows();
    // Stays set until the page windows are placed, because moving and showing them sends messages
    // that can come back to RecalcLayout through a hit test.
    m_nState &= ~kStateLayoutRunning;
}

void CVzPageContainerWnd::PlacePageWindows()
{
    struct Move
    {
        HWND hWnd;
        CRect rc;
        bool bShow;
    };
    // Changes are gathered first, so that their number is known for BeginDeferWindowPos and
    // windows already in the right place are not touched.
    std::vector<Move> moves;
    for (auto& pPage : m_pages) {
        const HWND hWnd = pPage->GetPageWindow();
        if (!hWnd)
            continue;
        const bool bVisibleNow = ::IsWindowVisible(hWnd) != FALSE;
        if (!pPage->IsVisible() || !pPage->IsExpanded()) {
            // The empty rectangle is just a filler: the flags for hiding include SWP_NOMOVE and
            // SWP_NOSIZE, so the window keeps its old place and size.
            if (bVisibleNow)
                moves.push_back({hWnd, CRect(), false});
            continue;
        }
        CRect rcNow;
        ::GetWindowRect(hWnd, &rcNow);
        // GetWindowRect answers in screen coordinates, while m_rcPage is relative to the client
        // area; the comparison needs both in the same system.
        ScreenToClient(&rcNow);
        if (!bVisibleNow || rcNow != pPage->m_rcPage)
            moves.push_back({hWnd, pPage->m_rcPage, true});
    }
    if (moves.empty())
        return;
    // The moves are applied together at EndDeferWindowPos, so neighbouring pages do not show in a
    // half-moved state. Without a handle from here, the loop falls back to moving the windows one
    // at a time.
    HDWP hDwp = ::BeginDeferWindowPos(int(moves.size()));
    for (const Move& move : moves) {
        const UINT nFlags = move.bShow ? SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER
                                       : SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW |
                                             SWP_NOOWNERZORDER;
        if (hDwp)
            hDwp = ::DeferWindowPos(hDwp, move.hWnd, nullptr, move.rc.left, move.rc.top, move.rc.Width(),
                                    move.rc.Height(), nFlags);
        else
            ::SetWindowPos(move.hWnd, nullptr, move.rc.left, move.rc.top, move.rc.Width(), move.rc.Height(), nFlags);
    }
    if (hDwp)
        ::EndDeferWindowPos(hDwp);
}

// ---- Scrolling ----

bool CVzPageContainerWnd::EnsurePageVisible(int nIndex, bool bRedraw)
{
    PAGE_ITEM_INFO* pPage = GetPage(nIndex);
    if (!pPage || !pPage->IsVisible())
        return false;
    // Just leaves a request for RecalcLayout, because the right position depends on the new
    // rectangles, for instance when the page has only now been expanded. With bRedraw false, true
    // is returned before any scrolling has taken place.
    m_pPageToShow = pPage;
    UpdateLayout(bRedraw);
    return true;
}

void CVzPageContainerWnd::ScrollBy(int nDelta, bool bRedraw)
{
    // At position 190 with a maximum of 200, a step of 30 ends at 200. The range is the one of the
    // last layout.
    const int nNew = std::clamp(m_nScrollPos + nDelta, 0, std::max(0, m_nMaxScrollPos));
    // At an end nothing is redrawn. OnMouseMoveMsg compares the position before and after the call
    // to notice this case.
    if (nNew == m_nScrollPos)
        return;
    m_nScrollPos = nNew;
    UpdateScrollBarCtrl();
    UpdateLayout(bRedraw);
}

void CVzPageContainerWnd::UpdateScrollBarCtrl()
{
    // Creating, moving or setting the bar can send messages that lead back here, and the handler
    // for the thumb sets the same flag to keep this method out while it scrolls.
    if (m_bScrollBarUpdating)
        return;
    m_bScrollBarUpdating = true;
    const bool bVertical = IsVertical();
    const DWORD dwOrientation = bVertical ? SBS_HORZ : SBS_VERT;
    if (UsesScrollBarCtrl() && m_hWnd && ::IsWindow(m_hWnd)) {
        // A change of direction needs a new window, so the old one is destroyed here. The check
        // below then finds no handle and creates the bar again with the same object.
        if (m_pScrollBar && m_pScrollBar->GetSafeHwnd() &&
            (m_pScrollBar->GetStyle() & SBS_VERT) != (dwOrientation & SBS_VERT))
            m_pScrollBar->DestroyWindow();
        if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) {
            CRect rcNow;
            m_pScrollBar->GetWindowRect(&rcNow);
            ScreenToClient(&rcNow);
            if (rcNow != m_rcScrollArea)
                m_pScrollBar->MoveWindow(&m_rcScrollArea);
        } else {
            if (!m_pScrollBar)
                m_pScrollBar = std::make_unique<CVzScrollBar>();
            // The container places the bar itself; the parent's layout pass must not.
            m_pScrollBar->m_dwBarFlags &= ~CVzScrollBar::kBarPlacesItself;
            m_pScrollBar->Create(WS_CHILD | WS_VISIBLE | dwOrientation, m_rcScrollArea, this, kScrollBarId);
        }
        if (m_pScrollBar->GetSafeHwnd()) {
            CRect rcClient;
            GetClientRect(&rcClient);
            const int nPage = bVertical ? rcClient.Width() : rcClient.Height();
            // A scroll bar can reach nMax - nPage + 1 at most, so the page size less one is added
            // to the range. With a maximum of 200 and a client height of 300, nMax is 499, and 499
            // - 300 + 1 gives 200 again.
            SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                               m_nMaxScrollPos + nPage - 1, UINT(std::max(0, nPage)), m_nScrollPos, 0};
            m_pScrollBar->SetScrollInfo(&info, TRUE);
            // Together with SIF_DISABLENOSCROLL, this leaves the bar in view but disabled when
            // everything fits, so the pages do not change width as it comes and goes.
            m_pScrollBar->EnableWindow(m_nMaxScrollPos > 0);
        }
    } else if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) {
        // The window goes but the object stays, ready for another Create if the style is switched
        // on again.
        m_pScrollBar->DestroyWindow();
    }
    m_bScrollBarUpdating = false;
}

// The result is false just for an index without a page. A hidden page gives true with empty
// rectangles, and a collapsed one an empty page rectangle in place of its negative coordinates.
// Each pointer may be null. No layout is run here, so the values are those of the last pass.
bool CVzPageContainerWnd::GetPageRects(int nIndex, RECT* prcBand, RECT* prcCaption, RECT* prcPage) const
{
    const PAGE_ITEM_INFO* pPage = GetPage(nIndex);
    if (!pPage)
        return false;
    const RECT rcEmpty = {};
    const bool bShown = pPage->IsVisible();
    if (prcBand)
        *prcBand = bShown ? RECT(pPage->m_rcBand) : rcEmpty;
    if (prcCaption)
        *prcCaption = bShown ? RECT(pPage->m_rcCaption) : rcEmpty;
    if (prcPage)
        *prcPage = bShown && pPage->IsExpanded() ? RECT(pPage->m_rcPage) : rcEmpty;
    return true;
}

// ---- Hit test ----

bool CVzPageContainerWnd::HitTestPoint(HitTestInfo& hit, POINT ptClient)
{
    // Clears what an earlier test has left, since HitTest does not reset the code or the page and
    // returns early in several cases.
    hit = HitTestInfo();
    hit.x = ptClient.x;
    hit.y = ptClient.y;
    HitTest(hit);
    return hit.nHitCode != 0;
}

void CVzPageContainerWnd::HitTest(HitTestInfo& hit)
{
    if (!m_hWnd || !IsWindowVisible())
        return;
    // Brings a layout that is marked as dirty up to date, so the point is compared with current
    // rectangles and not with those from before a change.
    RecalcLayout();
    CRect rcClient;
    GetClientRect(&rcClient);
    const CPoint pt(hit.x, hit.y);
    if (rcClient.IsRectEmpty() || !rcClient.PtInRect(pt))
        return;
    // Has to come before the loop, as the bands reach under the scroll strip and would claim its
    // points.
    if (!IsFitMode() && (m_dwPageContainerStyle & (kStyleScrollArea | kStyleScrollBarCtrl)) &&
        m_rcScrollArea.PtInRect(pt)) {
        hit.nHitCode = kHitScrollArea;
        return;
    }
    const bool bVertical = IsVertical();
    const RECT& insets = m_rcFrameInsets;
    for (int i = 0; i < GetPageCount(); ++i) {
        PAGE_ITEM_INFO& page = *m_pages[size_t(i)];
        if (!page.IsVisible() || !page.m_rcBand.PtInRect(pt))
            continue;
        // Set before the part is known, so any hit inside a band carries its page, frame and
        // margins included.
        hit.nPageIndex = i;
        hit.pPage = &page;
        if (page.m_rcCaption.PtInRect(pt)) {
            // The code for the caption as a whole stands unless the glyph or the icon is found
            // below.
            hit.nHitCode = kHitCaption;
            RECT rcContent = page.m_rcCaption;
            ::InflateRect(&rcContent, -kHitInset, -kHitInset);
            if (bVertical)
                ::InflateRect(&rcContent, 0, -kHitEndInset);
            else
                ::InflateRect(&rcContent, -kHitEndInset, 0);
            // Parts at the caption's start (vertical captions: its bottom), centred across.
            auto place = [&](SIZE size) {
                RECT rc;
                if (bVertical) {
                    const int x = rcContent.left + (rcContent.right - rcContent.left - size.cx) / 2;
                    rc = {x, rcContent.bottom - size.cy, x + size.cx, rcContent.bottom};
                    rcContent.bottom = rc.top - kHitGap;
                } else {
                    const int yTop = rcContent.top + (rcContent.bottom - rcContent.top - size.cy) / 2;
                    rc = {rcContent.left, yTop, rcContent.left + size.cx, yTop + size.cy};
                    rcContent.left = rc.right + kHitGap;
                }
                return rc;
            };
            if (m_dwPageContainerStyle & kStyleExpandGlyph) {
                const CVzPaintManager::GLYPHDATA& glyph = CVzPaintManager::stat_GetGlyph(page.GetExpandGlyphCode());
                const RECT rcGlyph = place(glyph.GetSize());
                if (::PtInRect(&rcGlyph, pt)) {
                    hit.nHitCode = kHitCaptionGlyph;
                    return;
                }
            }
            CVzCmdIcon* pIcon = page.GetIcon();
            if (pIcon && !pIcon->IsEmpty()) {
                const RECT rcIcon = place(pIcon->GetSize());
                if (::PtInRect(&rcIcon, pt))
                    hit.nHitCode = kHitCaptionIcon;
            }
            return;
        }
        // The point is in the band but beside the caption. A collapsed page has no other parts, so
        // the whole remainder counts as the caption's side of the frame.
        if (!page.IsExpanded()) {
            hit.nHitCode = bVertical ? kHitBandLeft : kHitBandTop;
            return;
        }
        RECT rcBand = page.m_rcBand;
        // Uses the same lower limit for the caption as the layout, so both agree on where the page
        // part begins.
        const int nCaption = std::max(AlongSize(page.m_rcCaption, bVertical), InsetAlongStart(insets, bVertical));
        const int nAlong = bVertical ? pt.x : pt.y, nAcross = bVertical ? pt.y : pt.x;
        // The order settles the corners: the caption strip comes first, then the two sides, then
        // the far end. In a framed band of 200 x 140, the point (3, 138) lies in both the left and
        // the bottom frame and is reported as left. The gap between caption and page falls through
        // to the page window.
        if (nAlong < Along0(rcBand, bVertical) + nCaption)
            hit.nHitCode = bVertical ? kHitBandLeft : kHitBandTop;
        else if (nAcross < Across0(rcBand, bVertical) + InsetAcrossStart(insets, bVertical))
            hit.nHitCode = bVertical ? kHitBandTop : kHitBandLeft;
        else if (nAcross >= Across1(rcBand, bVertical) - InsetAcrossEnd(insets, bVertical))
            hit.nHitCode = bVertical ? kHitBandBottom : kHitBandRight;
        else if (nAlong >= Along1(rcBand, bVertical) - InsetAlongEnd(insets, bVertical))
            hit.nHitCode = bVertical ? kHitBandRight : kHitBandBottom;
        else
            hit.nHitCode = kHitPageWindow;
        return;
    }
}
