// CVzSplitterWnd: the theme's splitter colour and pane borders, the background fill, the toolkit's
// scroll bars and the tracking line over the parent. The shared scroll bars are forwarded to the
// panes by the framework splitter, whatever the bars' class.
#include "toolkit/bars/splitter/VzSplitterWnd.h"

#include "toolkit/paint/VzPaintManagerAutoPtr.h"
#include "toolkit/grid/scroll/VzScrollBar.h"
#include "toolkit/bars/tabs/VzTabMdiOneNoteWnd.h"

IMPLEMENT_DYNCREATE(CVzSplitterWnd, CVzSplitterBaseWnd)

namespace {
// Colour index of the theme's window background.
constexpr int kColorBackground = 1000;
// The parent's DC for the tracking line: over the splitter's children and through a window lock.
constexpr DWORD kTrackerDcFlags = DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE;
} // namespace

void CVzSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    if (pDC == NULL) {
        ::RedrawWindow(m_hWnd, rect, NULL, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    CVzPaintManager* pTheme = GetBridgePaintManager();
    if (pTheme == nullptr)
        return;
    if (pTheme->m_clrForceSplitterBk != COLORREF(-1))
        pDC->FillSolidRect(rect, pTheme->m_clrForceSplitterBk);
    if (nType != splitBorder)
        return;
    CRect rectBorder(rect);
    rectBorder.DeflateRect(1, 1);
    pTheme->PaintPaneBorder(*pDC, rectBorder, this);
}

CVzTabMdiOneNoteWnd* CVzSplitterWnd::FindOneNoteMdiTabs(CWnd* pSearch)
{
    if (pSearch == NULL)
        return nullptr;
    for (HWND hWnd = ::GetWindow(pSearch->m_hWnd, GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
        if (auto* pTabs = DYNAMIC_DOWNCAST(CVzTabMdiOneNoteWnd, CWnd::FromHandlePermanent(hWnd)))
            return pTabs;
    return nullptr;
}

void CVzSplitterWnd::DrawAllSplitBars(CDC* pDC, int cxInside, int cyInside)
{
    if (pDC == NULL) {
        ::RedrawWindow(m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    CRect rectClient;
    GetClientRect(rectClient);
    // The window the background comes from: the outermost frame, or the first window that is not a
    // child; without one the bars are drawn over what is there.
    CWnd* pSearch = NULL;
    if (CFrameWnd* pFrame = GetParentFrame()) {
        CFrameWnd* pOuterFrame = pFrame->GetParentFrame();
        pSearch = pOuterFrame != NULL ? pOuterFrame : pFrame;
    } else {
        for (CWnd* pWnd = GetParent(); pWnd != NULL; pWnd = pWnd->GetParent())
            if (!(pWnd->GetStyle() & WS_CHILD)) {
                pSearch = pWnd;
                break;
            }
    }
    CVzPaintManager* pTheme = GetBridgePaintManager();
    // A splitter inside an MDI document under notebook-look document tabs takes its document's colour.
    if (CVzTabMdiOneNoteWnd* pMdiTabs = FindOneNoteMdiTabs(pSearch)) {
        CFrameWnd* pFrame = GetParentFrame();
        const int nIndex = pFrame ? pMdiTabs->FindItemByHwnd(pFrame->m_hWnd, -1, true, false) : -1;
        if (const CVzTabOneNoteWnd::TAB_ITEM_INFO_ONENOTE* pItem = pMdiTabs->GetOneNoteItemAt(nIndex))
            pDC->FillSolidRect(rectClient, pItem->m_clrFill2);
        CVzSplitterBaseWnd::DrawAllSplitBars(pDC, cxInside, cyInside);
        return;
    }
    if (pSearch != NULL && pTheme != nullptr) {
        if (pTheme->m_clrForceSplitterBk != COLORREF(-1)) {
            pDC->FillSolidRect(rectClient, pTheme->m_clrForceSplitterBk);
            return;
        }
        CRect rectSearch;
        pSearch->GetWindowRect(rectSearch);
        ScreenToClient(rectSearch);
        if (!pTheme->QueryBackgroundTransparency(this, 0) ||
            !pTheme->PaintClientAreaBackground(true, *pDC, rectClient, rectSearch))
            pDC->FillSolidRect(rectClient, pTheme->ColorByIndex(kColorBackground, this));
    }
    CVzSplitterBaseWnd::DrawAllSplitBars(pDC, cxInside, cyInside);
}

BOOL CVzSplitterWnd::CreateScrollBarCtrl(DWORD dwStyle, UINT nID)
{
    if (dwStyle & SBS_SIZEBOX)
        return CVzSplitterBaseWnd::CreateScrollBarCtrl(dwStyle, nID);
    CVzScrollBar* pScrollBar = new CVzScrollBar;
    // Deleted with its window; laid out by the splitter, not by itself, in the plain skin.
    pScrollBar->m_dwBarFlags |= CVzScrollBar::kBarDeleteOnDestroy;
    pScrollBar->m_dwBarFlags &= ~(CVzScrollBar::kBarPlacesItself | CVzScrollBar::kBarSkinVariant);
    if (!pScrollBar->Create(dwStyle | WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), this, nID)) {
        delete pScrollBar;
        return FALSE;
    }
    return TRUE;
}

void CVzSplitterWnd::OnInvertTracker(const CRect& rect)
{
    CWnd* pParent = GetParent();
    if (rect.IsRectEmpty() || pParent == NULL)
        return;
    CRect rectParent(rect);
    MapWindowPoints(pParent, rectParent);
    HDC hDC = ::GetDCEx(pParent->m_hWnd, NULL, kTrackerDcFlags);
    if (hDC == NULL)
        return;
    HGDIOBJ hOldBrush = ::SelectObject(hDC, CDC::GetHalftoneBrush()->m_hObject);
    ::PatBlt(hDC, rectParent.left, rectParent.top, rectParent.Width(), rectParent.Height(), PATINVERT);
    ::SelectObject(hDC, hOldBrush);
    ::ReleaseDC(pParent->m_hWnd, hDC);
}
